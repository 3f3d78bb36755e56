/*
 * Opens links for the consent dialogs, supplies stored identifiers and prepares text for mail
 * links. OpenConsentLink records a link, checks it and hands it to the opener kept in the
 * runtime's state. The three identifier functions share Kept, which generates a value on first use
 * and reads it back from the preferences afterwards.
 */
#include "ui/ConsentLinks.h"

#include <cstdio>
#include <random>

#include "engine/CustomDebug.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {

struct ConsentLinksState {
  std::vector<std::string> opened;
  std::function<bool(const std::string&, std::string*)> opener;
};
ConsentLinksState& State() { return Runtime::Current().State<ConsentLinksState>(); }

std::string CheckLink(std::string_view url) {
  const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!scheme) return "only http, https and mailto links are opened";
  // Read as unsigned, UTF-8 bytes from 0x80 up are not mistaken for control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return "a link may not hold spaces or control characters";
  return {};
}

std::string Hex(std::size_t digits) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < digits; ++i) out.push_back(Digits[random() % 16]);
  return out;
}

// A value made once and kept in the device preferences under `key`.
std::string Kept(std::string_view key, const std::function<std::string()>& make) {
  Preferences& prefs = CurrentPreferences();
  std::string value = prefs.GetString(key);
  // An empty stored value counts as missing and is replaced.
  if (value.empty()) {
    value = make();
    prefs.SetString(key, value);
  }
  return value;
}

}  // namespace

bool OpenConsentLink(std::string_view url) {
  ConsentLinksState& state = State();
  // Recorded before the check, so refused links appear in the list too.
  state.opened.emplace_back(url);
  // Keeps the latest 200: the 201st link pushes out the first.
  if (state.opened.size() > 200) state.opened.erase(state.opened.begin());
  if (std::string refusal = CheckLink(url); !refusal.empty()) {
    CustomDebug::Error("Link not opened: " + refusal);
    return false;
  }
  // Without an opener, a link that passed the check counts as opened.
  if (!state.opener) return true;
  std::string error;
  if (!state.opener(std::string(url), &error)) {
    CustomDebug::Error("The link could not be opened: " + error);
    return false;
  }
  return true;
}

const std::vector<std::string>& OpenedConsentLinks() { return State().opened; }

void SetConsentLinkOpener(std::function<bool(const std::string&, std::string*)> opener) { State().opener = std::move(opener); }

std::string ConsentDeviceId() { return Kept("DeviceUniqueIdentifier", [] { return Hex(32); }); }

void RequestAdvertisingId(std::function<void(const std::string&, const std::string&)> done) {
  const std::string id = Kept("DeviceAdvertisingIdentifier", [] {
    // Lower-case hex digits in the 8-4-4-4-12 grouping of a UUID, 36 characters with the hyphens.
    return Hex(8) + "-" + Hex(4) + "-" + Hex(4) + "-" + Hex(4) + "-" + Hex(12);
  });
  // The id is copied and the callback moved into the task, so neither depends on the caller still
  // being there.
  Engine::Current().GetMainThreadQueue()->Post([done = std::move(done), id] { done(id, {}); });
}

std::string ConsentAttributionId() {
  return Kept("DeviceAttributionId", [] {
    std::string digits;
    // Turns a hex character into a decimal digit by its character code: 'a' is 97 and becomes '7'.
    for (char c : Hex(19)) digits.push_back(static_cast<char>('0' + (c % 10)));
    return "1700000000000-" + digits;
  });
}

std::string FormEscape(std::string_view text) {
  std::string out;
  // Room for the worst case, where each byte grows to three characters.
  out.reserve(text.size() * 3);
  // Unsigned, so a byte such as 0xC3 prints as "%C3" and fits the buffer of three characters and a
  // terminator.
  for (unsigned char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '*';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      char buffer[4];
      std::snprintf(buffer, sizeof buffer, "%%%02X", c);
      out.append(buffer);
    }
  }
  return out;
}

std::string PlainMailAddress(std::string_view address) {
  const std::size_t at = address.find('@');
  // Requires exactly one '@' with something on both sides; "a@" fails because nothing follows it.
  if (at == std::string_view::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string_view::npos) {
    return {};
  }
  for (unsigned char c : address) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    std::string_view("@.-_+").find(static_cast<char>(c)) != std::string_view::npos;
    if (!ok) return {};
  }
  return std::string(address);
}

}  // namespace corvanta
