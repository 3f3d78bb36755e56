#pragma once
// What the consent dialogs need from the device: opening a link (web pages and "mailto:" mails),
// the device's unique identifier, its advertising identifier (asked for asynchronously, as
// platforms give it) and its id at the attribution service. Links are checked before they are
// opened (http, https and mailto only, no spaces or control characters) and every one is recorded
// for the driver. Identifiers are made once and kept in the device preferences.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

// Opens a checked link through the current game's opener; false (logged) when refused or failed.
bool OpenConsentLink(std::string_view url);
// The links asked for in this game, oldest first.
const std::vector<std::string>& OpenedConsentLinks();
// The desktop's opener (the system's own, never a shell); without one links are only recorded.
void SetConsentLinkOpener(std::function<bool(const std::string& url, std::string* error)> opener);

std::string ConsentDeviceId();
// The advertising identifier in a later frame, or an error text.
void RequestAdvertisingId(std::function<void(const std::string& id, const std::string& error)> done);
std::string ConsentAttributionId();

// Form encoding of a text for a URL (UTF-8 bytes): letters, digits and "-._*" stay, a space is "+",
// every other byte "%XX" with upper-case digits.
std::string FormEscape(std::string_view text);
// A support address as remote settings give it, kept only when it is a plain address (so it cannot
// add a subject or body of its own to a mail); empty otherwise.
std::string PlainMailAddress(std::string_view address);

}  // namespace corvanta
