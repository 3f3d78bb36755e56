#pragma once
// Keeps the carried-goods counts of a line's workers from running together: when workers walk or
// work side by side, only the count of the first one in a group shows (the others' would be drawn
// over it and read as one long number). Runs after the workers have moved each frame.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class BaseController;
class Camera;

class WorkerCountLabels : public Component {
 public:
  // The stages whose workers' counts are spaced (the lines of the column).
  std::vector<BaseController*> stages;
  // When set, only the stages within half a screen of what it shows are spaced: the others are not
  // seen, and are spaced the frame they come that near (this runs after everything that moves the
  // camera in a frame, and a glide moves far less than half a screen in one).
  const Camera* camera = nullptr;
  // Room kept between two counts (world units), beyond their own widths.
  float margin = 0.4f;
  // A count's width per character, per unit of font size (a bold digit with its shadow is about 0.72 em wide; a world
  // text's size is in hundredths of a unit).
  float characterWidth = 0.0072f;

 protected:
  void Update() override;
};

}  // namespace corvanta
