#pragma once
// A currency counter that counts up to a higher amount instead of jumping to it. Its own text
// always holds the true amount (whoever reads the counter reads that); while it counts, that text
// is hidden and a second text over it shows the amount on its way, a little brighter. A lower
// amount (a purchase) shows at once.

#include <functional>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace corvanta {

class Text;

class CountingCounter : public Component {
 public:
  static constexpr float CountSeconds = 0.5f;

  Text* text = nullptr;     // the true amount
  Text* rolling = nullptr;  // the amount on its way, drawn in its place
  std::function<std::string(double)> format;

  // The counter's new amount.
  void Show(double amount);
  bool Counting() const { return counting_; }
  double ShownAmount() const { return counting_ ? shown_ : to_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  std::string Format(double amount) const;
  void Finish();

  Color textColor_{};
  double from_ = 0;
  double to_ = 0;
  double shown_ = 0;
  float age_ = 0;
  bool known_ = false;
  bool counting_ = false;
};

}  // namespace corvanta
