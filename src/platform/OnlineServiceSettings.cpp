/*
 * Builds the URLs, ids and timeouts of the online services from a JSON text and from environment
 * values laid over it. Reading is lenient: a wrong or unknown entry adds a message to the problem
 * list and leaves the value held before, so one mistake does not lose the rest. Load reads the
 * file first and then applies the environment, and a URL passes the same check from either source.
 * Base URLs are stored without trailing slashes, which the methods that append a path count on.
 */
#include "platform/OnlineServiceSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace corvanta {

namespace {

using nlohmann::json;

// Apart from the two fixed names, only digits and dots may follow "127.", so a domain name that
// merely begins that way is not taken for this machine.
bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  return host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string_view::npos;
}

// SetUrl calls this after the check has found a host, so the slashes of the scheme itself are not
// reached. A base ending in "/api//" is left ending in "/api".
std::string TrimTrailingSlashes(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

void Problem(std::vector<std::string>* problems, std::string text) {
  if (problems) problems->push_back(std::move(text));
}

// Both bounds are inclusive, and NaN needs its own test because it compares false with either.
// Rounding gives whole milliseconds: 2.5 becomes 2500 and 0.1 becomes 100.
std::optional<std::chrono::milliseconds> Seconds(const json& value, double lowest, double highest) {
  if (!value.is_number()) return std::nullopt;
  const double s = value.get<double>();
  if (!std::isfinite(s) || s < lowest || s > highest) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(s * 1000.0)));
}

// An empty text is refused like any other URL without a scheme, so it cannot clear a value set
// earlier.
void SetUrl(std::string& target, const std::string& value, const std::string& where, std::vector<std::string>* problems) {
  if (std::string why = OnlineServiceSettings::CheckBaseUrl(value); !why.empty()) {
    Problem(problems, where + ": " + why);
    return;
  }
  target = TrimTrailingSlashes(value);
}

void ReadCloud(const json& object, CloudBackendSettings& cloud, std::vector<std::string>* problems) {
  for (const auto& [name, value] : object.items()) {
    const std::string where = "cloudBackend." + name;
    if (name == "baseUrl" || name == "titleId") {
      if (!value.is_string()) {
        Problem(problems, where + " must be a text");
        continue;
      }
      if (name == "baseUrl") SetUrl(cloud.baseUrl, value.get<std::string>(), where, problems);
      else cloud.titleId = value.get<std::string>();
    } else if (name == "timeoutSeconds" || name == "connectTimeoutSeconds") {
      auto ms = Seconds(value, 0.1, 300);
      if (!ms) Problem(problems, where + " must be a number of seconds from 0.1 to 300");
      else (name == "timeoutSeconds" ? cloud.timeout : cloud.connectTimeout) = *ms;
    } else if (name == "maxAttempts") {
      // A JSON 3.0 does not count as an integer and is refused. The 64-bit value is checked before
      // get<int>() narrows it.
      if (!value.is_number_integer() || value.get<std::int64_t>() < 1 || value.get<std::int64_t>() > 10)
        Problem(problems, where + " must be an integer from 1 to 10");
      else cloud.retry.maxAttempts = value.get<int>();
    } else if (name == "retryBaseDelaySeconds" || name == "retryMaxDelaySeconds") {
      auto ms = Seconds(value, 0, 600);
      if (!ms) Problem(problems, where + " must be a number of seconds from 0 to 600");
      else (name == "retryBaseDelaySeconds" ? cloud.retry.baseDelay : cloud.retry.maxDelay) = *ms;
    } else {
      Problem(problems, where + " is not a known setting");
    }
  }
}

void ReadIdentity(const json& object, IdentityProviderSettings& identity, std::vector<std::string>* problems) {
  for (const auto& [name, value] : object.items()) {
    const std::string where = "identityProvider." + name;
    if (name == "baseUrl") {
      if (!value.is_string()) Problem(problems, where + " must be a text");
      else SetUrl(identity.baseUrl, value.get<std::string>(), where, problems);
    } else if (name == "timeoutSeconds") {
      auto ms = Seconds(value, 0.1, 300);
      if (!ms) Problem(problems, where + " must be a number of seconds from 0.1 to 300");
      else identity.timeout = *ms;
    } else {
      Problem(problems, where + " is not a known setting");
    }
  }
}

// Serves both the "worldTime" object and a whole text given to ParseWorldTime. Names that begin
// with an underscore are skipped here only; the other sections report them as unknown.
void ReadWorldTime(const json& object, WorldTimeSettings& worldTime, std::vector<std::string>* problems) {
  for (const auto& [name, value] : object.items()) {
    const std::string where = "worldTime." + name;
    if (name.rfind('_', 0) == 0) continue;  // a comment
    if (name == "primaryUrl" || name == "fallbackUrl") {
      if (!value.is_string()) Problem(problems, where + " must be a text");
      else SetUrl(name == "primaryUrl" ? worldTime.primaryUrl : worldTime.fallbackUrl, value.get<std::string>(), where, problems);
    } else if (name == "timeoutSeconds" || name == "connectTimeoutSeconds") {
      auto ms = Seconds(value, 0.1, 60);
      if (!ms) Problem(problems, where + " must be a number of seconds from 0.1 to 60");
      else (name == "timeoutSeconds" ? worldTime.timeout : worldTime.connectTimeout) = *ms;
    } else {
      Problem(problems, where + " is not a known setting");
    }
  }
}

void ReadSpreadsheet(const json& object, SpreadsheetSettings& sheet, std::vector<std::string>* problems) {
  for (const auto& [name, value] : object.items()) {
    const std::string where = "spreadsheet." + name;
    if (name == "baseUrl") {
      if (!value.is_string()) Problem(problems, where + " must be a text");
      else SetUrl(sheet.baseUrl, value.get<std::string>(), where, problems);
    } else if (name == "documentId") {
      // SheetUrl puts the id into the path unescaped, so its characters are limited before it is
      // stored.
      if (!value.is_string() || !SpreadsheetSettings::IsDocumentId(value.get<std::string>()))
        Problem(problems, where + " must be a document id (letters, digits, - and _)");
      else sheet.documentId = value.get<std::string>();
    } else if (name == "timeoutSeconds") {
      auto ms = Seconds(value, 0.1, 300);
      if (!ms) Problem(problems, where + " must be a number of seconds from 0.1 to 300");
      else sheet.timeout = *ms;
    } else {
      Problem(problems, where + " is not a known setting");
    }
  }
}

void ReadAdverts(const json& object, std::string& gameId, std::vector<std::string>* problems) {
  for (const auto& [name, value] : object.items()) {
    if (name == "gameId" && value.is_string()) gameId = value.get<std::string>();
    else if (name == "gameId") Problem(problems, "adverts.gameId must be a text");
    else Problem(problems, "adverts." + name + " is not a known setting");
  }
}

// The URL is stored as given, without trimming: it may end in a query, where a trailing slash can
// matter.
void SetPageUrl(std::string& target, const std::string& value, const std::string& where, std::vector<std::string>* problems) {
  if (std::string why = OnlineServiceSettings::CheckPageUrl(value); !why.empty()) {
    Problem(problems, where + ": " + why);
    return;
  }
  target = value;
}

}  // namespace

// Accepts 1 to 200 characters. The explicit ranges give the same answer in any locale, unlike
// isalnum().
bool SpreadsheetSettings::IsDocumentId(std::string_view id) {
  if (id.empty() || id.size() > 200) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Percent-encodes the sheet name byte by byte, so a UTF-8 letter becomes several escapes: a space
// (0x20) gives "%20" and é (0xC3 0xA9) gives "%C3%A9".
std::string SpreadsheetSettings::SheetUrl(std::string_view sheet) const {
  std::string url = baseUrl + "/spreadsheets/d/" + documentId + "/gviz/tq?tqx=out:csv&sheet=";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Where char is signed, a byte from 0x80 up would be negative and its shift would index outside
  // kHex; unsigned char keeps it within 0 to 15.
  for (unsigned char c : sheet) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.') {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 0xF]);
    }
  }
  return url;
}

std::string CloudBackendSettings::OperationUrl(std::string_view operation) const {
  return baseUrl + "/Client/" + std::string(operation);
}

// Returns the reason for a refusal, or an empty text when the URL is accepted. For plain http to
// localhost, port 8080, path /api, the authority is "localhost:8080" and the host left after
// cutting the port is "localhost", so it passes; a host elsewhere needs https.
std::string OnlineServiceSettings::CheckBaseUrl(std::string_view url) {
  std::string_view rest;
  bool secure = false;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
    secure = true;
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return "the URL must start with http:// or https://";
  }
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // An '@' would put a user name before the host, and the loopback test would then look at the
  // wrong part. The empty case must be ruled out here as well, because host.front() below needs a
  // character.
  if (authority.empty() || authority.find('@') != std::string_view::npos) return "the URL has no plain host";
  if (url.find_first_of("?# \t\r\n") != std::string_view::npos) return "the URL must not hold a query, a fragment or spaces";
  std::string_view host = authority;
  // An IPv6 host has colons of its own, so the cut is made after the bracket: "[::1]:8080" gives
  // "[::1]".
  if (host.front() == '[') {
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
    host = host.substr(0, colon);
  }
  if (!secure && !IsLoopbackHost(host)) return "plain http is allowed only to this machine (use https)";
  return {};
}

// Spaces and control characters are looked for in the whole URL, because CheckBaseUrl gets only
// the part before the query or fragment, which it would refuse. A URL ending in "/app?id=5" is
// passed on ending in "/app".
std::string OnlineServiceSettings::CheckPageUrl(std::string_view url) {
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return "the URL must not hold spaces or control characters";
  const std::string_view base = url.substr(0, url.find_first_of("?#"));
  return CheckBaseUrl(base);
}

OnlineServiceSettings OnlineServiceSettings::Parse(std::string_view text, std::vector<std::string>* problems) {
  OnlineServiceSettings settings;
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem(problems, "the settings are not a JSON object");
    return settings;
  }
  // The branches that also test the type come first, so a known name that reaches the later ones
  // has the wrong type and is reported as such, not as unknown.
  for (const auto& [name, value] : root.items()) {
    if (name == "cloudBackend" && value.is_object()) ReadCloud(value, settings.cloud, problems);
    else if (name == "identityProvider" && value.is_object()) ReadIdentity(value, settings.identity, problems);
    else if (name == "worldTime" && value.is_object()) ReadWorldTime(value, settings.worldTime, problems);
    else if (name == "adverts" && value.is_object()) ReadAdverts(value, settings.advertsGameId, problems);
    else if (name == "spreadsheet" && value.is_object()) ReadSpreadsheet(value, settings.spreadsheet, problems);
    else if (name == "storePageUrl" && value.is_string()) SetPageUrl(settings.storePageUrl, value.get<std::string>(), name, problems);
    else if (name == "storePageUrl") Problem(problems, name + " must be a text");
    else if (name == "cloudBackend" || name == "identityProvider" || name == "spreadsheet" || name == "worldTime" || name == "adverts")
      Problem(problems, name + " must be an object");
    else Problem(problems, name + " is not a known setting");
  }
  return settings;
}

OnlineServiceSettings OnlineServiceSettings::Load(const std::filesystem::path& dataDirectory, const Environment& environment,
                                                  std::vector<std::string>* problems) {
  // An empty variable counts as unset, so it neither overrides nor clears a value from the file.
  auto env = [&](std::string_view name) -> std::optional<std::string> {
    if (!environment) return std::nullopt;
    auto value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
  };
  std::filesystem::path file;
  // A file named by the environment replaces the one in the data directory altogether; the two are
  // not merged.
  if (auto named = env("CORVANTA_SERVICES_FILE")) file = *named;
  else if (!dataDirectory.empty()) file = dataDirectory / FileName;

  OnlineServiceSettings settings;
  std::error_code ec;
  if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> found;
    settings = Parse(text.str(), &found);
    for (std::string& p : found) Problem(problems, file.filename().string() + ": " + p);
  } else if (env("CORVANTA_SERVICES_FILE")) {
    // Only a file asked for by name is reported as missing; a data directory without a settings
    // file is a normal case.
    Problem(problems, "the settings file " + file.string() + " does not exist");
  }
  // Applied after the file, so the environment wins; a URL that is refused leaves the file's value
  // in force.
  if (auto url = env("CORVANTA_BACKEND_URL")) SetUrl(settings.cloud.baseUrl, *url, "CORVANTA_BACKEND_URL", problems);
  if (auto title = env("CORVANTA_TITLE_ID")) settings.cloud.titleId = *title;
  if (auto url = env("CORVANTA_IDENTITY_URL")) SetUrl(settings.identity.baseUrl, *url, "CORVANTA_IDENTITY_URL", problems);
  if (auto url = env("CORVANTA_SHEET_URL")) SetUrl(settings.spreadsheet.baseUrl, *url, "CORVANTA_SHEET_URL", problems);
  if (auto id = env("CORVANTA_SHEET_DOCUMENT")) {
    if (SpreadsheetSettings::IsDocumentId(*id)) settings.spreadsheet.documentId = *id;
    else Problem(problems, "CORVANTA_SHEET_DOCUMENT must be a document id (letters, digits, - and _)");
  }
  if (auto url = env("CORVANTA_STORE_PAGE_URL")) SetPageUrl(settings.storePageUrl, *url, "CORVANTA_STORE_PAGE_URL", problems);
  // Must follow both URL overrides above: any earlier, the identity provider would take the file's
  // backend URL and miss the one from CORVANTA_BACKEND_URL.
  if (settings.identity.baseUrl.empty()) settings.identity.baseUrl = settings.cloud.baseUrl;
  if (auto id = env("CORVANTA_ADVERTS_GAME_ID")) settings.advertsGameId = *id;
  if (auto url = env("CORVANTA_WORLD_TIME_URL")) SetUrl(settings.worldTime.primaryUrl, *url, "CORVANTA_WORLD_TIME_URL", problems);
  if (auto url = env("CORVANTA_WORLD_TIME_FALLBACK_URL")) {
    SetUrl(settings.worldTime.fallbackUrl, *url, "CORVANTA_WORLD_TIME_FALLBACK_URL", problems);
  }
  return settings;
}

// Lays the text over `into`: fields it does not name, or gets wrong, keep the values they had.
void OnlineServiceSettings::ParseWorldTime(std::string_view text, WorldTimeSettings& into, std::vector<std::string>* problems) {
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem(problems, "the world time sources are not a JSON object");
    return;
  }
  ReadWorldTime(root, into, problems);
}

}  // namespace corvanta
