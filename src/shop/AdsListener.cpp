/*
 * Relays the current advert service's events through one listener per runtime, so subscribers stay
 * attached to the listener when the service behind it is replaced. Current and Service compare the
 * service in place with the bound one and rebind when they differ.
 */
#include "shop/AdsListener.h"

#include <memory>

#include "engine/Runtime.h"

namespace corvanta {

namespace {
struct AdsListenerState {
  std::unique_ptr<AdsListener> listener;
};
}  // namespace

AdsListener& AdsListener::Current(std::string_view gameId) {
  auto& state = Runtime::Current().State<AdsListenerState>();
  // Only the first call's gameId counts; later calls return the existing listener and ignore
  // theirs.
  if (!state.listener) state.listener = std::make_unique<AdsListener>(std::string(gameId));
  state.listener->Service();  // follows a service put in place since
  return *state.listener;
}

bool AdsListener::Exists() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr && runtime->State<AdsListenerState>().listener != nullptr;
}

AdsListener::AdsListener(std::string gameId) : gameId_(std::move(gameId)) { Bind(); }

Adverts& AdsListener::Service() {
  if (&CurrentAdverts() != bound_) Bind();
  return *bound_;
}

void AdsListener::Bind() {
  Adverts& service = CurrentAdverts();
  bound_ = &service;
  // The old service's connections go first, so it can no longer raise events here after a switch,
  // even when the new one is unsupported.
  ready_.Disconnect();
  start_.Disconnect();
  finish_.Disconnect();
  error_.Disconnect();
  // An unsupported device gets no listener and no initialisation: no advert ever becomes ready.
  if (!service.IsSupported()) return;
  ready_ = service.onReady.Subscribe([this](const std::string& placement) { OnAdsReadyEvent.Raise(placement); });
  start_ = service.onStart.Subscribe([this](const std::string& placement) { OnAdsDidStartEvent.Raise(placement); });
  finish_ = service.onFinish.Subscribe(
      [this](const std::string& placement, AdvertResult result) { OnAdsDidFinishEvent.Raise(placement, result); });
  error_ = service.onError.Subscribe([this](const std::string& message) { OnAdsDidErrorEvent.Raise(message); });
  // Comes after the subscriptions, so events raised during initialisation are relayed too.
  if (!service.IsInitialized()) service.Initialize(gameId_, false);
}

}  // namespace corvanta
