#include "ui/ModalDialog.h"

#include "engine/Engine.h"
#include "engine/Runtime.h"

namespace corvanta {

namespace {
struct OpenDialogs {
  int count = 0;
};
OpenDialogs* Open() {
  Runtime* runtime = Runtime::CurrentOrNull();
  return runtime != nullptr ? &runtime->State<OpenDialogs>() : nullptr;
}
}  // namespace

bool ModalDialog::AnyOpen() {
  OpenDialogs* open = Open();
  return open != nullptr && open->count > 0;
}

void ModalDialog::OnEnable() {
  if (OpenDialogs* open = Open()) ++open->count;
  // Acted on in Update, after every key handler of the frame has seen the dialog open, so the same
  // press does not also close the panel under it.
  keyConnection_ = GetEngine().GetInput().keyDown.Subscribe([this](KeyCode key) {
    if (key == KeyCode::Escape) backPressed_ = true;
  });
}

void ModalDialog::OnDisable() {
  keyConnection_.Disconnect();
  backPressed_ = false;
  if (OpenDialogs* open = Open(); open != nullptr && open->count > 0) --open->count;
}

void ModalDialog::Update() {
  if (!backPressed_) return;
  backPressed_ = false;
  if (onBack) onBack();
}

}  // namespace corvanta
