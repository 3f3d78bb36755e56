// Arbitrary settings files through the online settings reader: it never throws, and a base URL it
// keeps is always one it would accept.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/OnlineServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvanta::OnlineServiceSettings;
  std::vector<std::string> problems;
  OnlineServiceSettings settings =
      OnlineServiceSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &problems);
  for (const std::string* url : {&settings.cloud.baseUrl, &settings.identity.baseUrl, &settings.spreadsheet.baseUrl,
                                 &settings.worldTime.primaryUrl, &settings.worldTime.fallbackUrl})
    if (!url->empty() && !OnlineServiceSettings::CheckBaseUrl(*url).empty()) std::abort();
  if (!settings.spreadsheet.documentId.empty() && !corvanta::SpreadsheetSettings::IsDocumentId(settings.spreadsheet.documentId)) std::abort();
  if (!OnlineServiceSettings::CheckPageUrl(settings.storePageUrl).empty()) std::abort();
  if (settings.cloud.retry.maxAttempts < 1) std::abort();
  return 0;
}
