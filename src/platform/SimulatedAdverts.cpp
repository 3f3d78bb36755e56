/*
 * Runs a make-believe rewarded advert through two objects that point at each other: a service that
 * keeps the load state, and an overlay component that owns the screen and supplies the clock. The
 * overlay's Update drives both, first the service's load timer, then the seconds left of a running
 * advert. Showing an advert uses up its readiness and begins the overlay; its end, by countdown or
 * skip button, returns through Ended, which starts the next load. Each side clears the other's
 * pointer when it is destroyed, so either may go first.
 */
#include "platform/SimulatedAdverts.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace corvanta {

namespace {

SceneObject& Node(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  SceneObject& object = SceneObject::Create(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size);
  return object;
}

Image& Picture(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size, const std::string& sprite,
               Color color, bool raycast = false) {
  Image& image = Node(name, parent, anchor, position, size).AddComponent<Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
  image.SetRaycastTarget(raycast);
  return image;
}

Text& Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size, const std::string& text,
            int fontSize, Color color = Color::White()) {
  Text& label = Node(name, parent, anchor, position, size).AddComponent<Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetRaycastTarget(false);
  return label;
}

// The advert itself: a card for a make-believe product of the game's world.
SimulatedAdvertOverlay& BuildOverlay(SimulatedAdvertService& service) {
  SceneObject& root = SceneObject::Create("AdvertOverlay");
  DontDestroyOnLoad(root);
  SimulatedAdvertOverlay& overlay = root.AddComponent<SimulatedAdvertOverlay>();
  overlay.service = &service;
  SceneObject& canvasObject = SceneObject::Create("Canvas", &root);
  canvasObject.AddComponent<Canvas>().SetSortingOrder(2000);  // over every panel and the loading curtain
  overlay.canvas = &canvasObject;
  // The curtain takes every tap: the game behind waits for the advert.
  SceneObject& curtain = SceneObject::Create("Curtain", &canvasObject);
  curtain.AddComponent<RectTransform>().Stretch();
  Image& back = curtain.AddComponent<Image>();
  back.SetSprite("ui/backdrop");
  back.SetColor(Color(0.03f, 0.04f, 0.08f, 0.97f));
  Label("Sponsored", canvasObject, {0.5f, 0}, {0, 90}, {600, 60}, "Advert", 38, Color(0.7f, 0.74f, 0.85f));
  SceneObject& card = Picture("Card", canvasObject, {0.5f, 0.47f}, {0, 0}, {900, 1100}, "ui/window", Color(0.95f, 0.62f, 0.2f)).Object();
  Picture("Truck", card, {0.5f, 0.3f}, {0, 0}, {520, 400}, "ui/truck_delivery", Color::White());
  Text& title = Label("Title", card, {0.5f, 0.62f}, {0, 0}, {820, 110}, "Crate Express", 76);
  title.SetBold(true);
  Label("Pitch", card, {0.5f, 0.74f}, {0, 0}, {820, 140}, "Every crate, every floor,\ndelivered before lunch.", 44);
  Picture("Play", card, {0.5f, 0.89f}, {0, 0}, {150, 150}, "ui/video_play", Color::White());
  overlay.countdown = &Label("Countdown", canvasObject, {0.5f, 1}, {0, -150}, {900, 90}, "", 50);
  overlay.countdown->SetBold(true);
  SceneObject& skipObject = Node("Skip", canvasObject, {1, 0}, {-140, 90}, {220, 100});
  Image& skipImage = skipObject.AddComponent<Image>();
  skipImage.SetSprite("ui/button");
  skipImage.SetColor(Color(0.35f, 0.38f, 0.48f));
  overlay.skip = &skipObject.AddComponent<Button>();
  SceneObject& skipLabel = SceneObject::Create("Text", &skipObject);
  skipLabel.AddComponent<RectTransform>().Stretch();
  Text& skipText = skipLabel.AddComponent<Text>();
  skipText.SetText("Skip");
  skipText.SetFontSize(40);
  skipText.SetRaycastTarget(false);
  // The root stays active, because the overlay on it also has to run the load timer while no
  // advert shows.
  canvasObject.SetActive(false);
  overlay.Bind();  // made outside a scene build, the overlay woke before its parts were there
  return overlay;
}

}  // namespace

// ---------------------------------------------------------------- the overlay

void SimulatedAdvertOverlay::Bind() {
  // Dropping the earlier subscription first lets Bind run again, even with a skip that is now
  // null, without the old button still ending adverts.
  skipClick_.Disconnect();
  if (skip != nullptr) skipClick_ = skip->onClick.Subscribe([this] { End(AdvertResult::Skipped); });
}

// Tells the service to forget this overlay, so that its next use builds a new one instead of
// following a dangling pointer.
void SimulatedAdvertOverlay::OnDestroy() {
  skipClick_.Disconnect();
  if (service != nullptr) service->OverlayGone(this);
}

void SimulatedAdvertOverlay::Begin(const std::string& placement, double seconds) {
  placement_ = placement;
  secondsLeft_ = seconds;
  showing_ = true;
  if (canvas != nullptr) canvas->SetActive(true);
  ShowCountdown();
}

void SimulatedAdvertOverlay::End(AdvertResult result) {
  // The skip button and the countdown can both ask for an end; the first one wins and a later call
  // reports nothing, so an advert has one result.
  if (!showing_) return;
  showing_ = false;
  if (canvas != nullptr) canvas->SetActive(false);
  if (service != nullptr) service->Ended(placement_, result);
}

void SimulatedAdvertOverlay::ShowCountdown() {
  if (countdown == nullptr) return;
  // Rounds up so the number matches whole seconds still to wait: 4.2 shows 5 and 4.0 shows 4. The
  // floor of 1 keeps "0 s" off the screen when an advert begins with no time.
  const int whole = static_cast<int>(std::ceil(secondsLeft_));
  countdown->SetText("Reward in " + std::to_string(whole < 1 ? 1 : whole) + " s");
}

void SimulatedAdvertOverlay::Update() {
  const double dt = Time::UnscaledDeltaTime();
  // Ticks even with no advert on screen, since that is when the next one loads. It comes before
  // the countdown, so a load started by the countdown's end below loses none of this frame's time.
  if (service != nullptr) service->Tick(dt);
  if (!showing_) return;
  secondsLeft_ -= dt;
  if (secondsLeft_ <= 0) {
    End(AdvertResult::Finished);
    return;
  }
  ShowCountdown();
}

void SimulatedAdvertOverlay::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("showing", showing_);
  // The fields keep the last advert's values after it ends, so they are blanked here while nothing
  // shows.
  sink.Set("secondsLeft", showing_ ? secondsLeft_ : 0.0);
  sink.Set("placement", showing_ ? placement_ : "");
}

// ---------------------------------------------------------------- the service

SimulatedAdvertService::SimulatedAdvertService(double advertSeconds, double loadSeconds)
    : advertSeconds_(advertSeconds), loadSeconds_(loadSeconds) {}

// The overlay can outlive the service. With its pointer cleared it can still count down and hide
// its canvas, but it reports to nobody.
SimulatedAdvertService::~SimulatedAdvertService() {
  if (overlay_ != nullptr) overlay_->service = nullptr;
}

void SimulatedAdvertService::Initialize(std::string_view /*gameId*/, bool /*testMode*/) {
  initialized_ = true;
  loading_ = loadSeconds_;
  // Built now and not at the first show: the overlay's Update is what calls Tick, so without it
  // the first advert would never become ready.
  Overlay();
}

bool SimulatedAdvertService::IsReady(std::string_view placement) const {
  return initialized_ && ready_ && placement == RewardedPlacement;
}

SimulatedAdvertOverlay* SimulatedAdvertService::Overlay() {
  if (overlay_ == nullptr) overlay_ = &BuildOverlay(*this);
  return overlay_;
}

void SimulatedAdvertService::OverlayGone(const SimulatedAdvertOverlay* overlay) {
  // The comparison keeps an overlay that is no longer the current one from clearing the pointer to
  // its successor.
  if (overlay_ == overlay) overlay_ = nullptr;
}

void SimulatedAdvertService::Tick(double realSeconds) {
  // A negative value means that no load is running. A load time of 0 is not negative, so it still
  // completes, on the next tick.
  if (loading_ < 0 || IsShowing()) return;
  loading_ -= realSeconds;
  // With a load of 1 second and ticks of 0.4, the value goes 0.6, 0.2, -0.2 and the third tick
  // completes it. Both fields are set before the report, so a listener that asks IsReady at once
  // gets the new state.
  if (loading_ <= 0) {
    loading_ = -1;
    ready_ = true;
    ReportReady(std::string(RewardedPlacement));
  }
}

void SimulatedAdvertService::DoShow(const std::string& placement) {
  // Readiness is used up before anyone is told of the start, so one load serves one advert.
  ready_ = false;
  ReportStart(placement);
  Overlay()->Begin(placement, advertSeconds_);
}

void SimulatedAdvertService::Ended(const std::string& placement, AdvertResult result) {
  // Restarts the load before the report, whether the advert was watched or skipped, so listeners
  // run with the next load already under way.
  loading_ = loadSeconds_;
  ReportFinish(placement, result);
}

}  // namespace corvanta
