#pragma once
// One row of the upgrade panel: an icon, a title, the value now and what the step adds, and the
// prestige badge of the capacity row.

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace corvanta {

class Image;
class SceneObject;
class Text;

class UpgradePanelAbilityElement : public Component {
 public:
  Image* abilityImage = nullptr;
  Text* abilityNameText = nullptr;
  Text* currentValueText = nullptr;
  Text* plusValueText = nullptr;
  SceneObject* crowBlock = nullptr;  // the prestige badge
  Text* prestigeText = nullptr;

  // Shows the row. The added value is written after "+".
  void SetAbility(const std::string& image, const std::string& abilityName, const std::string& currentValue,
                  const std::string& newValue);
  void SetAbilitColor(Color color);
  // The badge shows "x<count>" when the count is above 0.
  void SetPrestigeActive(double prestigeCount);
  void Disable();

  void DescribeProperties(PropertySink& sink) const override;
};

}  // namespace corvanta
