#pragma once
// A one-line text field: a tap gives it the keyboard's focus (one field at a time per game); typed
// text goes in at the end, Backspace takes the last character away, Return submits. Control
// characters never go in, and at most characterLimit characters (code points) do. The typed text
// shows in `textComponent`, the placeholder while it is empty; the front-end draws the caret.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "engine/KeyCode.h"
#include "engine/Selectable.h"

namespace corvanta {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
 public:
  static constexpr double CaretBlinkSeconds = 0.53;

  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  std::size_t characterLimit = 0;  // 0: no limit

  Event<const std::string&> onValueChanged;
  // Return while focused, with the text.
  Event<const std::string&> onSubmit;

  const std::string& GetText() const { return text_; }
  // Replaces the text (cut at the limit, control characters dropped) and tells onValueChanged.
  void SetText(std::string_view text);

  // The focused field of the current game, or null.
  static InputField* Focused();
  bool IsFocused() const { return Focused() == this; }
  void ActivateInputField();
  void DeactivateInputField();
  // Whether the caret shows now (it blinks while the field has the focus).
  bool CaretVisible() const;

  // What typing does, for the keyboard's path and tests.
  void Type(std::string_view utf8);
  void Backspace();

  void OnPointerClick(PointerEventData& eventData) override;
  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void OnKey(KeyCode key);

  std::string text_;
  Connection textConnection_;
  Connection keyConnection_;
  double focusedAt_ = 0;
};

}  // namespace corvanta
