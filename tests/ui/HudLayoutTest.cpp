// The round entries and the rows over the factory as a player with everything unlocked sees them:
// on a phone, a tall phone and a tablet, no entry or its caption covers another, and all stay on
// the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PastTutorial.h"
#include "TestGame.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "core/LevelDataHolder.h"
#include "persistence/PData.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/StorageKeys.h"
#include "ui/UiManager.h"

namespace corvanta {
namespace {

using testing_support::TestGame;

// Loads the main scene at three screen sizes, gathers the shown buttons that sit directly under
// the HUD, and checks their rectangles against one another and against the screen. Each button's
// rectangle is first grown to take in its shown caption, so the later checks treat the two as one
// area. The screen size and the stored progress are set before the scene loads, and the entries
// are measured after it has run for a second.
struct Entry {
  std::string name;
  Rect rect;
};

// The smallest box around both: a button at y 0 to 100 with a caption at y 90 to 130 gives y 0 and
// height 130.
Rect Union(const Rect& a, const Rect& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.XMax(), b.XMax()) - x, std::max(a.YMax(), b.YMax()) - y};
}

// The strict comparisons let neighbours share an edge: spans 0 to 100 and 100 to 200 do not meet,
// because 100 < 100 is false.
bool Intersect(const Rect& a, const Rect& b) { return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax(); }

// Every shown button straight under the HUD, with its caption.
std::vector<Entry> HudEntries(const SceneObject& hud) {
  std::vector<Entry> out;
  for (const SceneObject* child : hud.Children()) {
    if (!child->ActiveInHierarchy() || child->GetComponent<Button>() == nullptr) continue;
    Rect rect = RectTransform::ScreenRectOf(*child);
    if (const SceneObject* caption = child->FindChild("Text"); caption != nullptr && caption->ActiveInHierarchy())
      rect = Union(rect, RectTransform::ScreenRectOf(*caption));
    out.push_back({child->Name(), rect});
  }
  return out;
}

class HudLayout : public TestGame {};

TEST_F(HudLayout, NoEntryCoversAnotherOnPhonesAndTablets) {
  struct Screen {
    int width, height;
  };
  for (const Screen screen : {Screen{1080, 1920}, Screen{1080, 2400}, Screen{1536, 2048}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    GetEngine().SetScreenSize(screen.width, screen.height);
    // A fresh container for each size keeps one pass's progress out of the next, so it goes in
    // before the records and flags are set up.
    PData::SetDataContainer(std::make_shared<PlayerDataContainer>());
    LevelDataHolder::Init();
    testing_support::MarkPastTheTutorial();
    PData::SetBool(keys::IsMapUnlocked, true);
    GetEngine().GetSceneManager().LoadScene("MainScene");
    GetEngine().GetSceneManager().CarryOutPending();
    Advance(1.0);
    UiManager* ui = UiManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->mapButton, nullptr);
    SceneObject& hud = *ui->mapButton->Object().Parent();
    // The fast boost's entry stands in the same column while it is offered.
    if (SceneObject* fastBoost = hud.FindChild("FastBoost"); fastBoost != nullptr) fastBoost->SetActive(true);

    const std::vector<Entry> entries = HudEntries(hud);
    const auto has = [&](const std::string& name) {
      return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    };
    // Without this check an empty list would pass the loops below with nothing to compare.
    for (const char* name : {"MapButton", "AirportButton", "AchievementsButton", "SettingsButton"}) EXPECT_TRUE(has(name)) << name;
    const Rect screenRect{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Rect& r = entries[i].rect;
      EXPECT_TRUE(r.x >= screenRect.x && r.y >= screenRect.y && r.XMax() <= screenRect.XMax() && r.YMax() <= screenRect.YMax())
          << entries[i].name << " leaves the screen";
      // Starting at i + 1 compares each pair once and no entry with itself: four entries give six
      // pairs.
      for (std::size_t j = i + 1; j < entries.size(); ++j)
        EXPECT_FALSE(Intersect(r, entries[j].rect)) << entries[i].name << " covers " << entries[j].name;
    }
  }
}

}  // namespace
}  // namespace corvanta
