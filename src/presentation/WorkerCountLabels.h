#pragma once
// Keeps the carried-goods counts of a line's workers from running together: when workers walk or
// work side by side, only the count of the first one in a group shows (the others' would be drawn
// over it and read as one long number). Runs after the workers have moved each frame.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class BaseController;

class WorkerCountLabels : public Component {
 public:
  // The stages whose workers' counts are spaced (the lines of the column).
  std::vector<BaseController*> stages;
  // Room kept between two counts (world units), beyond their own widths.
  float margin = 0.4f;
  // A count's width per character, per unit of font size (a bold digit with its shadow is about 0.72 em wide; a world
  // text's size is in hundredths of a unit).
  float characterWidth = 0.0072f;

 protected:
  void Update() override;
};

}  // namespace corvanta
