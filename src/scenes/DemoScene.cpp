/*
 * Builds a small tap-counting scene in one pass: camera, canvas with its texts, button and slider,
 * then the world boxes. A click on the button or a tap on a box ends in DemoCounter::Increment,
 * which raises the count, stores it and redraws the label. The counter sits on the counter text's
 * own object, and the button's handler and the boxes keep its bare address. It is therefore
 * created before them and has to stay alive as long as they can be tapped.
 */
#include "scenes/DemoScene.h"

#include <string>

#include "base/Event.h"
#include "base/NumberFormat.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/CustomDebug.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/SceneRegistry.h"
#include "engine/Slider.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/Preferences.h"

namespace corvanta {

namespace {

// The scene's tap counter: shows "Taps: N" and keeps N in the preferences.
class DemoCounter final : public Component {
 public:
  Text* label = nullptr;   // scene reference
  Text* clock = nullptr;   // scene reference, optional: game time in seconds
  Connection buttonClick;  // the button that counts as well

  const std::string& TypeName() const override {
    static const std::string name = "DemoCounter";
    return name;
  }
  int Count() const { return count_; }

  // Stores the count on each tap, so nothing is left to write at quit. With 4 stored, a tap makes
  // it 5, stores 5 and shows "Taps: 5"; source goes only into the log line.
  void Increment(const std::string& source) {
    ++count_;
    CurrentPreferences().SetInt(DemoTapsKey, count_);
    Show();
    CustomDebug::Log("Demo: tap " + std::to_string(count_) + " on " + source, LogColor::Green, LogType_::Debug);
  }

  // Adds the count to the base's properties, so a reader gets a number and need not parse the
  // label text.
  void DescribeProperties(PropertySink& sink) const override {
    Component::DescribeProperties(sink);
    sink.Set("count", count_);
  }

 protected:
  // Goes on from the stored count, or from 0 when the key has no value yet.
  void Awake() override {
    count_ = CurrentPreferences().GetInt(DemoTapsKey, 0);
    Show();
  }
  void Update() override {
    if (clock != nullptr) clock->SetText("Time: " + fmt::Fixed(Time::GameTime(), 1) + " s");
  }
  void OnApplicationPause(bool paused) override {
    CustomDebug::Log(paused ? "Demo: paused" : "Demo: resumed", LogColor::Grey, LogType_::Debug);
  }
  void OnApplicationQuit() override {
    CustomDebug::Log("Demo: quit after " + std::to_string(count_) + " taps", LogColor::Grey, LogType_::Debug);
  }

 private:
  // Skips the text while label is null; counting and storing work without one.
  void Show() {
    if (label != nullptr) label->SetText("Taps: " + std::to_string(count_));
  }
  int count_ = 0;
};

// A world object whose collider counts a tap (a press and release over it) on the counter.
class DemoTapTarget final : public Component {
 public:
  DemoCounter* counter = nullptr;  // scene reference

  const std::string& TypeName() const override {
    static const std::string name = "DemoTapTarget";
    return name;
  }

 protected:
  // Passes the object's own name, so the log tells RedBox from BlueBox although both raise the
  // same count.
  void OnMouseUpAsButton() override {
    if (counter != nullptr) counter->Increment(Object().Name());
  }
};

// The sprite and the collider get the same 1.5 x 1.5 size, so the area that takes taps matches the
// picture; change both together. The upper boxes have centres 2.4 apart, which leaves 0.9 between
// them.
SceneObject& MakeBox(const char* name, SceneObject& parent, Vector3 position, const char* sprite, DemoCounter& counter) {
  SceneObject& box = SceneObject::Create(name, &parent);
  box.GetTransform().SetLocalPosition(position);
  auto& renderer = box.AddComponent<SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetSize({1.5f, 1.5f});
  box.AddComponent<Collider2D>().SetBox({1.5f, 1.5f});
  box.AddComponent<DemoTapTarget>().counter = &counter;
  return box;
}

Text& MakeText(const char* name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size, std::string text,
               int fontSize) {
  SceneObject& object = SceneObject::Create(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size);
  auto& label = object.AddComponent<Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  return label;
}

}  // namespace

void BuildDemoScene(Scene&) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetLocalPosition({0, 0, -10});
  // This is half the visible height, so 10 world units fit from top to bottom. On a 9:16 screen
  // about 2.8 units fit on either side of the centre, and the boxes reach out to 1.2 + 0.75 =
  // 1.95.
  cameraObject.AddComponent<Camera>().SetOrthographicSize(5);

  SceneObject& canvasObject = SceneObject::Create("Canvas");
  canvasObject.AddComponent<Canvas>();

  Text& counterText = MakeText("Counter", canvasObject, {0.5f, 0}, {0, 200}, {800, 120}, "Taps: 0", 72);
  auto& counter = counterText.Object().AddComponent<DemoCounter>();
  counter.label = &counterText;
  counter.clock = &MakeText("Clock", canvasObject, {0.5f, 0}, {0, 330}, {800, 80}, "Time: 0.0 s", 48);

  SceneObject& button = SceneObject::Create("TapButton", &canvasObject);
  button.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -300}, {500, 160});
  button.AddComponent<Image>().SetSprite("demo/button");
  // The connection is kept in the same counter that the lambda captures by reference, so handler
  // and target are tied to one object.
  counter.buttonClick = button.AddComponent<Button>().onClick.Subscribe([&counter] { counter.Increment("TapButton"); });
  SceneObject& caption = SceneObject::Create("Label", &button);
  caption.AddComponent<RectTransform>().Stretch();
  caption.AddComponent<Text>().SetText("Tap me");

  SceneObject& sliderObject = SceneObject::Create("Volume", &canvasObject);
  sliderObject.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -600}, {800, 60});
  sliderObject.AddComponent<Image>().SetSprite("demo/slider");
  auto& slider = sliderObject.AddComponent<Slider>();
  slider.SetRange(0, 10);
  slider.SetWholeNumbers(true);

  SceneObject& world = SceneObject::Create("World");
  MakeBox("RedBox", world, {-1.2f, 2, 0}, "demo/box_red", counter);
  MakeBox("BlueBox", world, {1.2f, 2, 0}, "demo/box_blue", counter);
  // Wired to the counter like the others before it is switched off, so it needs only activating to
  // take taps.
  MakeBox("HiddenBox", world, {0, -2, 0}, "demo/box_grey", counter).SetActive(false);
}

int RegisterDemoScene(SceneRegistry& registry) { return registry.Register(std::string(DemoSceneName), BuildDemoScene); }

}  // namespace corvanta
