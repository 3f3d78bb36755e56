/*
 * Fills one entry of the list from its achievement and from the controller's measurement of it.
 * Binding an achievement refreshes the entry at once, and a timer repeats the refresh every second
 * while the component is enabled. Both the achievement and the controller are held as plain
 * pointers, so they must outlive the refreshes that read them.
 */
#include "progression/AchievementView.h"

#include <algorithm>

#include "core/MyMath.h"
#include "engine/Image.h"
#include "engine/PropertySink.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "progression/Achievement.h"
#include "progression/AchievementsController.h"

namespace corvanta {

void AchievementView::SetAchievement(Achievement& achievement, const AchievementsController* controller) {
  achievement_ = &achievement;
  controller_ = controller;
  RefreshView();
}

void AchievementView::OnEnable() {
  // A handle that is still set means the timer is running, so a repeated enable does not start a
  // second one.
  if (!refresh_) refresh_ = InvokeRepeating([this] { RefreshView(); }, 1, 1);
}

void AchievementView::OnDisable() {
  if (refresh_) CancelInvoke(refresh_);
  refresh_ = {};
}

void AchievementView::RefreshView() {
  if (achievement_ == nullptr) return;
  const Achievement& a = *achievement_;
  if (nameText != nullptr) nameText->SetText(a.Name());
  if (descriptionText != nullptr) descriptionText->SetText(a.DescriptionText());
  if (iconImage != nullptr) iconImage->SetSprite(a.Icon());
  const int grades = a.Progress();
  // With 2 grades reached, stars 0 and 1 are on and the rest are off.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i] != nullptr) stars[i]->SetActive(static_cast<int>(i) < grades);

  const AchievementMeasure measure = controller_ != nullptr ? controller_->Measure(a) : AchievementMeasure{};
  const bool done = a.IsDone();
  if (progressBar != nullptr) {
    progressBar->Object().SetActive(measure.measured || done);
    // 30 toward a target of 120 fills a quarter of the bar; a target of 0 leaves it empty instead
    // of dividing by zero.
    const double fraction = done ? 1 : (measure.target > 0 ? measure.current / measure.target : 0);
    progressBar->SetValueWithoutNotify(static_cast<float>(std::clamp(fraction, 0.0, 1.0)));
  }
  if (progressText != nullptr) {
    if (done) {
      progressText->SetText("Complete");
    } else if (measure.measured) {
      // The current value is capped at the target, so 500 toward 200 reads as 200 / 200.
      progressText->SetText(MyMath::ToMyString(std::min(measure.current, measure.target)) + " / " + MyMath::ToMyString(measure.target));
    } else {
      progressText->SetText("");
    }
  }
}

void AchievementView::DescribeProperties(PropertySink& sink) const {
  Component::DescribeProperties(sink);
  sink.Set("achievement", achievement_ != nullptr ? achievement_->saveProgressTag : "");
  sink.Set("grades", achievement_ != nullptr ? achievement_->Progress() : 0);
  sink.Set("progress", progressText != nullptr ? progressText->GetText() : "");
}

}  // namespace corvanta
