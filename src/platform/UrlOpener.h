#pragma once
// Opening a web page or a "mailto:" link in the system: the desktop hands it to the system's opener
// (never through a shell); the headless program opens nothing. Every request is recorded for the
// driver, opened or not.
//
// Only http(s) and mailto links are opened, and only without spaces or control characters: a link
// from a remote setting can never name a local file or start a program.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"

namespace corvanta {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Asks the system to open a checked link; false with the reason when it could not.
  virtual bool Open(const std::string& url, std::string* error) = 0;
};

// Opens nothing (the headless program): the request is only recorded.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool Open(const std::string& /*url*/, std::string* /*error*/) override { return true; }
};

struct UrlRequest {
  DateTime time;
  std::string url;
  bool opened = false;
  std::string refusal;  // why it was not opened
};

// Empty when `url` may be opened, else why not.
std::string CheckOpenableUrl(std::string_view url);

// Checks, records and opens. An empty link does nothing visible (it is recorded as refused).
bool OpenUrl(std::string_view url);
// The requests of this game, oldest first (the most recent 200).
const std::vector<UrlRequest>& UrlRequests();

// The current runtime's opener (default: RecordingUrlOpener).
UrlOpener& CurrentUrlOpener();
void SetCurrentUrlOpener(std::unique_ptr<UrlOpener> opener);

// Form encoding of a text for a URL (UTF-8 bytes): letters, digits and "-._*" stay, a space becomes
// "+", every other byte "%XX" with upper-case hexadecimal digits.
std::string EscapeUrl(std::string_view text);

}  // namespace corvanta
