/*
 * Checks links, passes the accepted ones to the runtime's opener and keeps a log of the requests.
 * An empty refusal text means accepted throughout: the check returns it, and OpenUrl fills it in
 * later if the opener fails. The opener and the log live in the runtime's state, so each runtime
 * has its own.
 */
#include "platform/UrlOpener.h"

#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace corvanta {

namespace {

constexpr std::size_t KeptRequests = 200;

struct UrlOpenerState {
  std::unique_ptr<UrlOpener> opener;
  std::vector<UrlRequest> requests;
};

UrlOpenerState& State() { return Runtime::Current().State<UrlOpenerState>(); }

bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string CheckOpenableUrl(std::string_view url) {
  if (url.empty()) return "the link is empty";
  // Read as unsigned, so UTF-8 bytes from 0x80 up are not negative and do not count as control
  // characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return "the link holds a space or a control character";
  }
  if (StartsWith(url, "https://") || StartsWith(url, "http://")) {
    const std::string_view rest = url.substr(url.find("//") + 2);
    if (rest.empty() || rest.front() == '/') return "the link has no host";
    return {};
  }
  if (StartsWith(url, "mailto:")) return {};
  return "only http, https and mailto links are opened";
}

bool OpenUrl(std::string_view url) {
  UrlOpenerState& state = State();
  UrlRequest request;
  request.time = Time::Now();
  request.url = std::string(url);
  request.refusal = CheckOpenableUrl(url);
  if (request.refusal.empty()) {
    std::string error;
    request.opened = CurrentUrlOpener().Open(request.url, &error);
    if (!request.opened) request.refusal = error.empty() ? "the system could not open it" : error;
  }
  // An empty link is what the game asks for while a remote link is missing: nothing to report.
  if (!request.opened && !url.empty()) CustomDebug::Error("Link not opened (" + request.refusal + "): " + request.url);
  const bool opened = request.opened;
  state.requests.push_back(std::move(request));
  // One request is added per call, so removing one is enough to hold the limit.
  if (state.requests.size() > KeptRequests) state.requests.erase(state.requests.begin());
  return opened;
}

const std::vector<UrlRequest>& UrlRequests() { return State().requests; }

UrlOpener& CurrentUrlOpener() {
  UrlOpenerState& state = State();
  if (!state.opener) state.opener = std::make_unique<RecordingUrlOpener>();
  return *state.opener;
}

void SetCurrentUrlOpener(std::unique_ptr<UrlOpener> opener) { State().opener = std::move(opener); }

std::string EscapeUrl(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '*';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      // The high four bits come first: the byte 0x2B, a plus sign, becomes "%2B" and so stays
      // distinct from an encoded space. A character of several UTF-8 bytes gives one such group
      // per byte.
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace corvanta
