/*
 * Drives a text field with taps, typed text and key presses, and checks its text, placeholder,
 * submit event and focus. The fixture makes one canvas, and Field hangs a complete field under it.
 * Input goes through the engine's dispatcher, either handled at once or queued until the next
 * Frame.
 */
#include "engine/InputField.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {
namespace {

class InputFieldTest : public engine_test::EngineTest {
 protected:
  // Fields are anchored at mid-width, so a tap at x 540 and the same y lands on them. They are 100
  // high, so the y values must be far enough apart not to overlap.
  InputField& Field(const std::string& name, float y) {
    SceneObject& object = SceneObject::Create(name, &canvas);
    object.AddComponent<RectTransform>().Place({0.5f, 0}, {0, y}, {600, 100});
    object.AddComponent<Image>();
    InputField& field = object.AddComponent<InputField>();
    SceneObject& text = SceneObject::Create("Text", &object);
    field.textComponent = &text.AddComponent<Text>();
    // Children draw over their parent, so without this the label would be hit in place of the
    // field's Image.
    text.GetComponent<Text>()->SetRaycastTarget(false);
    SceneObject& hint = SceneObject::Create("Placeholder", &object);
    field.placeholder = &hint.AddComponent<Text>();
    hint.GetComponent<Text>()->SetRaycastTarget(false);
    return field;
  }

  // A reference member must be bound during construction, hence the lambda called on the spot. The
  // base class is built first, so the runtime is already current.
  SceneObject& canvas = [] () -> SceneObject& {
    SceneObject& c = SceneObject::Create("Canvas");
    c.AddComponent<Canvas>();
    return c;
  }();
};

TEST_F(InputFieldTest, ATapFocusesItAndTheKeyboardEditsIt) {
  InputField& name = Field("Name", 200);
  InputField& other = Field("Other", 600);
  name.characterLimit = 5;
  std::vector<std::string> submitted;
  Connection c = name.onSubmit.Subscribe([&](const std::string& text) { submitted.push_back(text); });
  Frame();
  EXPECT_TRUE(name.placeholder->Object().ActiveSelf());

  InputDispatcher& input = engine().GetInput();
  input.DispatchText("ignored");  // nothing has the focus yet
  EXPECT_EQ(name.GetText(), "");
  input.Tap({540, 200});
  EXPECT_TRUE(name.IsFocused());
  input.DispatchText("Zoë");
  input.DispatchText("\x01\n\x7f");  // control characters never go in
  input.DispatchText("abc");          // only up to the limit of characters
  // The limit counts characters, not bytes: "Zoë" is three characters in four bytes, which leaves
  // room for "ab" only.
  EXPECT_EQ(name.GetText(), "Zoëab");
  EXPECT_EQ(name.textComponent->GetText(), "Zoëab");
  EXPECT_FALSE(name.placeholder->Object().ActiveSelf());
  input.DispatchKey(KeyCode::Backspace);
  input.DispatchKey(KeyCode::Backspace);
  input.DispatchKey(KeyCode::Backspace);
  EXPECT_EQ(name.GetText(), "Zo") << "a character of two bytes goes at once";
  input.DispatchKey(KeyCode::Return);
  EXPECT_EQ(submitted, (std::vector<std::string>{"Zo"}));

  // Queued text keeps its place among the key presses of the frame.
  input.EnqueueText("x");
  // Removes the "x" just queued: Zo, Zox, Zo, Zoyz. Handling all the text before the keys would
  // give "Zoxy" instead.
  input.EnqueueKey(KeyCode::Backspace);
  input.EnqueueText("yz");
  Frame();
  EXPECT_EQ(name.GetText(), "Zoyz");

  // One field at a time.
  input.Tap({540, 600});
  EXPECT_TRUE(other.IsFocused());
  EXPECT_FALSE(name.IsFocused());
  input.DispatchText("q");
  EXPECT_EQ(other.GetText(), "q");
  EXPECT_EQ(name.GetText(), "Zoyz");
  other.Object().SetActive(false);
  EXPECT_EQ(InputField::Focused(), nullptr) << "a hidden field lets the focus go";
}

}  // namespace
}  // namespace corvanta
