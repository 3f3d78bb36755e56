// The location's per-class changes of single interface objects: the comic stands in the middle of
// a tall phone's screen and where it was designed on the others.

#include <gtest/gtest.h>

#include "core/ChainGame.h"
#include "engine/RectTransform.h"
#include "presentation/SetScaleObject.h"

namespace corvanta::chain_test {
namespace {

class ScreenClassLayout : public ChainGame {};

TEST_F(ScreenClassLayout, TheComicMovesDownOnATallPhoneOnly) {
  const struct {
    int width, height;
    float slideY;
  } screens[] = {{1080, 1920, 720}, {1080, 2400, 960}, {1080, 1440, 720}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    GetEngine().SetScreenSize(s.width, s.height);
    Load();
    SceneObject* slide = nullptr;
    GetEngine().ForEachObject([&](SceneObject& o) {
      if (slide == nullptr && o.Name() == "Slide1" && o.Parent() != nullptr && o.Parent()->Name() == "Comix") slide = &o;
    });
    ASSERT_NE(slide, nullptr);
    ASSERT_NE(slide->GetComponent<SetScaleObject>(), nullptr);
    // As the comic shows it: its page, then the slide.
    slide->SetActive(false);
    slide->Parent()->SetActive(true);
    slide->SetActive(true);
    EXPECT_FLOAT_EQ(slide->GetComponent<RectTransform>()->AnchoredPosition().y, s.slideY);
  }
}

}  // namespace
}  // namespace corvanta::chain_test
