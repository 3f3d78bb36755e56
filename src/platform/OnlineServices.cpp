#include "platform/OnlineServices.h"

#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "platform/CloudBackendClient.h"
#include "platform/CurlHttpClient.h"
#include "platform/DataDirectory.h"
#include "platform/LocalIdentitySignIn.h"

namespace corvanta {

namespace {
struct OnlineServiceSettingsState {
  OnlineServiceSettings settings;
};
}  // namespace

const OnlineServiceSettings& CurrentOnlineServiceSettings() {
  return Runtime::Current().State<OnlineServiceSettingsState>().settings;
}

void SetCurrentOnlineServiceSettings(OnlineServiceSettings settings) {
  Runtime::Current().State<OnlineServiceSettingsState>().settings = std::move(settings);
}

OnlineServiceSettings InstallOnlineServices(const DataDirectory* dataDirectory,
                                            const OnlineServiceSettings::Environment& environment) {
  std::vector<std::string> problems;
  OnlineServiceSettings settings =
      OnlineServiceSettings::Load(dataDirectory ? dataDirectory->Path() : std::filesystem::path(), environment, &problems);
  for (const std::string& problem : problems) CustomDebug::Error("Online settings: " + problem);
  SetCurrentOnlineServiceSettings(settings);

  SetCurrentHttpClient(std::make_unique<CurlHttpClient>());
  HttpClient& http = CurrentHttpClient();
  if (settings.cloud.Configured()) {
    SetCurrentCloudBackend(std::make_unique<CloudBackendClient>(http, settings.cloud));
    CustomDebug::Log("Cloud backend at " + settings.cloud.baseUrl + ", title " + settings.cloud.titleId);
  }
  if (settings.identity.Configured()) {
    std::filesystem::path tokenFile;
    if (dataDirectory) tokenFile = dataDirectory->File(LocalIdentitySignIn::TokenFileName).value_or(tokenFile);
    SetCurrentSocialSignIn(std::make_unique<LocalIdentitySignIn>(http, settings.identity, tokenFile));
  }
  return settings;
}

}  // namespace corvanta
