#pragma once
// Where the game's online services are: the cloud backend (base URL and title id) and the sign-in
// provider. Read from a JSON settings file and the environment, which wins:
//
//   {"cloudBackend": {"baseUrl": "http://127.0.0.1:8700", "titleId": "C0RV4",
//                     "timeoutSeconds": 15, "connectTimeoutSeconds": 5, "maxAttempts": 4},
//    "identityProvider": {"baseUrl": "http://127.0.0.1:8700"},
//    "worldTime": {"primaryUrl": "https://time.example.org/", "fallbackUrl": "https://other.example.org/",
//                  "timeoutSeconds": 5, "connectTimeoutSeconds": 3},
//    "adverts": {"gameId": "1234567"},
//    "spreadsheet": {"baseUrl": "https://docs.google.com", "documentId": "...", "timeoutSeconds": 15},
//    "storePageUrl": "https://..."}
//
//   CORVANTA_SERVICES_FILE   the settings file (default: services.json in the data directory)
//   CORVANTA_BACKEND_URL, CORVANTA_TITLE_ID, CORVANTA_IDENTITY_URL
//   CORVANTA_WORLD_TIME_URL, CORVANTA_WORLD_TIME_FALLBACK_URL, CORVANTA_ADVERTS_GAME_ID
//   CORVANTA_SHEET_URL, CORVANTA_SHEET_DOCUMENT, CORVANTA_STORE_PAGE_URL
//
// The world time sources are any web servers whose answers carry the standard date field; the
// daily rewards count their 24 hours by it. Without one the rewards cannot be claimed.
//
// Without a base URL and a title id the cloud is simply not configured and the game plays offline.
// The sign-in provider defaults to the backend's base URL (the local backend serves both). Plain
// http is accepted only for this machine (loopback): a session ticket never crosses a network in
// the clear.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

struct CloudRetryPolicy {
  int maxAttempts = 4;  // the first try included
  std::chrono::milliseconds baseDelay{500};
  std::chrono::milliseconds maxDelay{30000};
};

struct CloudBackendSettings {
  std::string baseUrl;  // without "/Client"; the operations go to baseUrl + "/Client/" + name
  std::string titleId;
  std::chrono::milliseconds timeout{15000};
  std::chrono::milliseconds connectTimeout{5000};
  CloudRetryPolicy retry;

  bool Configured() const { return !baseUrl.empty() && !titleId.empty(); }
  std::string OperationUrl(std::string_view operation) const;
};

struct IdentityProviderSettings {
  std::string baseUrl;
  std::chrono::milliseconds timeout{15000};
  bool Configured() const { return !baseUrl.empty(); }
};

struct WorldTimeSettings {
  std::string primaryUrl;
  std::string fallbackUrl;  // the primary's when not given
  std::chrono::milliseconds timeout{5000};
  std::chrono::milliseconds connectTimeout{3000};
  bool Configured() const { return !primaryUrl.empty(); }
};

// The published spreadsheet of the line names: its service's scheme and host (plain http only to
// this machine) and the document's id (letters, digits, "-" and "_" only, so it stays one path part).
struct SpreadsheetSettings {
  static constexpr std::string_view DefaultBaseUrl = "https://docs.google.com";
  std::string baseUrl{DefaultBaseUrl};
  std::string documentId;
  std::chrono::milliseconds timeout{15000};

  bool Configured() const { return !baseUrl.empty() && !documentId.empty(); }
  // baseUrl + "/spreadsheets/d/" + documentId + "/gviz/tq?tqx=out:csv&sheet=" + the sheet's name.
  std::string SheetUrl(std::string_view sheet) const;
  static bool IsDocumentId(std::string_view id);
};

struct OnlineServiceSettings {
  static constexpr std::string_view DefaultStorePageUrl = "https://play.google.com/store/apps/details?id=com.corvanta.game";

  CloudBackendSettings cloud;
  IdentityProviderSettings identity;
  WorldTimeSettings worldTime;
  std::string advertsGameId;  // the advertising service's identifier of this game
  SpreadsheetSettings spreadsheet;
  // The game's page in the store, where "Rate" leads when the in-app review is not available.
  std::string storePageUrl{DefaultStorePageUrl};

  static constexpr std::string_view FileName = "services.json";
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;

  // Reads the settings file's text. Every problem (bad JSON, a wrong type, an unknown member, a URL
  // that is not http(s) or is plain http to another machine) is named in `problems` and leaves
  // that value unset; nothing throws.
  static OnlineServiceSettings Parse(std::string_view json, std::vector<std::string>* problems);
  // The file (when it exists), then the environment. `dataDirectory` may be empty.
  static OnlineServiceSettings Load(const std::filesystem::path& dataDirectory, const Environment& environment,
                                    std::vector<std::string>* problems);
  // The "worldTime" object alone (the form of the game's default sources), into `into`.
  static void ParseWorldTime(std::string_view json, WorldTimeSettings& into, std::vector<std::string>* problems);

  // Empty when the URL is usable, else why not.
  static std::string CheckBaseUrl(std::string_view url);
  // Empty when the store page may be opened (https, or http to this machine; a query is allowed).
  static std::string CheckPageUrl(std::string_view url);
};

}  // namespace corvanta
