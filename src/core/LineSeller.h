#pragma once
// A buy button of the next line to buy: each follows its balance and looks active when it can be
// afforded; the hard-cash one shows the line's hard price.

#include <string>

#include "base/Event.h"
#include "engine/Component.h"

namespace corvanta {

class LineController;
class SpriteRenderer;
class Text;

class LineSeller : public Component {
 public:
  LineController* ctrl = nullptr;
  Text* priceText = nullptr;
  SpriteRenderer* button = nullptr;
  std::string activeButton;
  std::string disabledButton;
  bool isHardPricedSeller = false;

  // The price this seller asks (soft cash, or hard cash for the hard seller).
  double Price() const;
  bool IsButtonActive() const { return buttonActive_; }
  // What a tap does.
  void OnSellerTap();

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnMouseUpAsButton() override { OnSellerTap(); }

 private:
  void RefreshView(double softCash);
  void SetButtonActive(bool active);

  Connection cashConnection_;
  bool buttonActive_ = true;
};

}  // namespace corvanta
