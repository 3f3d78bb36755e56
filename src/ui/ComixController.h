#pragma once
// The intro comic: full-screen slides, each with its caption, shown one at a time over the first
// location on the very first run. The next button (a tap anywhere) is held back for
// buttonBlockTime after each slide appears, so a hurried double tap cannot skip a slide unread;
// the last slide has a button of its own instead. After the last slide the comic closes for good
// ("IsComixDone"); a run quit during it shows it again from the first slide.

#include <vector>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class Button;
class SceneObject;

class ComixController : public Component {
 public:
  static ComixController* Instance();
  static bool IsComixDone();
  static void SetIsComixDone(bool done);

  // ---- Scene references and design values ----
  std::vector<SceneObject*> ComixSlides;
  std::vector<SceneObject*> ComixTexts;  // one caption per slide, same order
  SceneObject* comixContainer = nullptr;
  Button* nextButtonPanel = nullptr;
  Button* lastSlideButton = nullptr;  // the last slide's own control (the next button is hidden there)
  SceneObject* tapToContinue = nullptr;
  float buttonBlockTime = 1.5f;

  // ---- State ----
  bool waitingForInput = false;
  int currentSlide = -1;  // -1 while no slide is shown

  bool IsRunning() const { return running_; }
  void StartComix();
  // The comic's controls: a tap on the next button or the last slide's button.
  void OnPanelClick();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Coroutine ShowComix();
  Coroutine ShowSlide(int index);
  Coroutine UnblockLater(Button* button, int index);
  bool running_ = false;
  std::vector<Connection> buttonConnections_;
};

}  // namespace corvanta
