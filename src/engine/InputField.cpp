/*
 * Edits a UTF-8 string from the dispatcher's text and key events, which reach a field only while
 * it has focus. Activation takes the focus from the previous field and subscribes; deactivation,
 * also run on disable and destroy, undoes both. Edits pass through Clean or remove a whole code
 * point, then Refresh updates the shown text and placeholder before onValueChanged is raised, so
 * listeners find the display up to date.
 */
#include "engine/InputField.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/PropertySink.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"

namespace corvanta {

namespace {

struct FocusState {
  InputField* focused = nullptr;
};
// Focus is kept per runtime; without one this is null and no field can be focused.
FocusState* Focus() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<FocusState>() : nullptr;
}

// Continuation bytes have the form 10xxxxxx, so C3 A9 counts as one code point: only C3 is a lead.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Code points of valid-looking UTF-8 (each lead byte starts one).
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if (!IsContinuation(c)) ++count;
  return count;
}

// The text without control characters, one code point at a time, up to `room` of them.
std::string Clean(std::string_view text, std::size_t room) {
  std::string out;
  std::size_t taken = 0;
  std::size_t i = 0;
  while (i < text.size() && taken < room) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t end = i + 1;
    while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    // C2 80 to C2 9F encode the control characters U+0080 to U+009F; C2 A0 is already text.
    const bool control = lead < 0x20 || lead == 0x7F || (lead == 0xC2 && end - i == 2 &&
                                                          static_cast<unsigned char>(text[i + 1]) < 0xA0);
    // Dropped characters and stray continuation bytes use up no room.
    if (!control && !IsContinuation(lead)) {
      out.append(text.substr(i, end - i));
      ++taken;
    }
    i = end;
  }
  return out;
}

}  // namespace

InputField* InputField::Focused() {
  FocusState* state = Focus();
  return state != nullptr ? state->focused : nullptr;
}

void InputField::SetText(std::string_view text) {
  // A limit of 0 means none: size + 1 is more than the code points the text can hold.
  std::string cleaned = Clean(text, characterLimit > 0 ? characterLimit : text.size() + 1);
  if (cleaned == text_) {
    Refresh();
    return;
  }
  text_ = std::move(cleaned);
  Refresh();
  onValueChanged.Raise(text_);
}

void InputField::Type(std::string_view utf8) {
  const std::size_t used = CodePoints(text_);
  // Also guards the subtraction below, which would wrap if the limit was lowered beneath the
  // length.
  if (characterLimit > 0 && used >= characterLimit) return;
  const std::string added = Clean(utf8, characterLimit > 0 ? characterLimit - used : utf8.size() + 1);
  if (added.empty()) return;
  text_ += added;
  Refresh();
  onValueChanged.Raise(text_);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back to the lead byte, so a multi-byte character goes whole.
  std::size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  Refresh();
  onValueChanged.Raise(text_);
}

void InputField::ActivateInputField() {
  FocusState* state = Focus();
  if (state == nullptr || !IsInteractableNow()) return;
  if (state->focused == this) return;
  if (state->focused != nullptr) state->focused->DeactivateInputField();
  state->focused = this;
  focusedAt_ = GetEngine().GetClock().UnscaledTime();
  InputDispatcher& input = GetEngine().GetInput();
  textConnection_ = input.textInput.Subscribe([this](const std::string& text) { Type(text); });
  keyConnection_ = input.keyDown.Subscribe([this](KeyCode key) { OnKey(key); });
}

void InputField::DeactivateInputField() {
  textConnection_.Disconnect();
  keyConnection_.Disconnect();
  // Leaves the focus alone if another field holds it.
  if (FocusState* state = Focus(); state != nullptr && state->focused == this) state->focused = nullptr;
}

void InputField::OnKey(KeyCode key) {
  if (key == KeyCode::Backspace) Backspace();
  else if (key == KeyCode::Return) onSubmit.Raise(text_);
}

bool InputField::CaretVisible() const {
  if (!IsFocused()) return false;
  const double since = GetEngine().GetClock().UnscaledTime() - focusedAt_;
  // Shown in the first half of each cycle: were the blink 0.5 s, 1.2 s after focus gives 0.2,
  // visible.
  return std::fmod(since, 2 * CaretBlinkSeconds) < CaretBlinkSeconds;
}

void InputField::OnPointerClick(PointerEventData& /*eventData*/) { ActivateInputField(); }

void InputField::OnEnable() { Refresh(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnDestroy() { DeactivateInputField(); }

void InputField::Refresh() {
  if (textComponent != nullptr) textComponent->SetText(text_);
  if (placeholder != nullptr && placeholder->Object().ActiveSelf() != text_.empty()) placeholder->Object().SetActive(text_.empty());
}

void InputField::DescribeProperties(PropertySink& sink) const {
  Selectable::DescribeProperties(sink);
  sink.Set("text", text_);
  sink.Set("focused", IsFocused());
  sink.Set("characterLimit", characterLimit);
}

}  // namespace corvanta
