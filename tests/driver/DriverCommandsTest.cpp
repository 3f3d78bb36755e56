/*
 * Sends JSON requests through a driver attached to the demo scene and checks the replies together
 * with the game state behind them. The fixture has already loaded the scene and carried out the
 * load when a test body starts, so the tap count begins at zero. A request expected to work goes
 * through Data, which records a test failure on an error reply but lets the test run on; one
 * expected to fail goes through ErrorType. Within a test the steps build on each other: taps add
 * up, time accumulates and preferences stay, so their order matters.
 */
#include <gtest/gtest.h>

#include "driver/DemoGame.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"

namespace corvanta::driver_test {
namespace {

// Keeps the order of the reply, so comparing against a list checks the sequence as well as the
// members. A null reply gives an empty list.
std::vector<std::string> Names(const DriverJson& objects) {
  std::vector<std::string> names;
  for (const auto& o : objects) names.push_back(o["name"].get<std::string>());
  return names;
}

using DriverCommands = DemoGame;

TEST_F(DriverCommands, FindObjectsWalksTheScenesAsPathsShowThem) {
  // A single slash steps to a direct child, a double slash searches at any depth, /.. goes from
  // the match to its parent, and [-1] counts from the end, so it picks the last child of Canvas.
  // Conditions in brackets filter by component, tag or property value.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"/Demo/Canvas/Counter", {"Counter"}},
      {"/Canvas", {}},  // paths start with the scene, as an object's path does
      {"//World/*", {"RedBox", "BlueBox"}},  // the inactive box is hidden
      {"//*[@component=DemoTapTarget]", {"RedBox", "BlueBox"}},
      {"//*[@component=Text]", {"Counter", "Clock", "Label"}},
      {"//*[@text=Tap me]/..", {"TapButton"}},
      {"//*[@count=0]", {"Counter"}},  // a component's driver property
      {"//Canvas/*[-1]", {"Volume"}},
      {"//*[@tag=MainCamera]", {"Main Camera"}},
  };
  // The path is pasted into the JSON text unescaped, so a new case must not contain quotes or
  // backslashes.
  for (const auto& [path, expected] : cases) {
    DriverJson data = Data(R"({"commandName":"findObjects","path":")" + path + R"("})");
    EXPECT_EQ(Names(data), expected) << path;
  }
  // The same path as in the table, now with the inactive box, which comes last because the
  // children keep their order.
  EXPECT_EQ(Names(Data(R"({"commandName":"findObjects","path":"//World/*","includeInactive":true})")),
            (std::vector<std::string>{"RedBox", "BlueBox", "HiddenBox"}));
}

TEST_F(DriverCommands, ObjectDescriptionHasIdPathTypesAndScreenPoint) {
  DriverJson counter = Data(R"({"commandName":"findObject","path":"//Counter"})");
  EXPECT_EQ(counter["name"], "Counter");
  EXPECT_EQ(counter["path"], "/Demo/Canvas/Counter");
  // Compared as a JSON array, so the order of the components counts too.
  EXPECT_EQ(counter["type"], DriverJson::parse(R"(["RectTransform","Text","DemoCounter"])"));
  EXPECT_EQ(counter["active"], true);
  // Its rectangle: 800 x 120 at 200 px from the top, centred on a 1080 px wide screen.
  EXPECT_NEAR(counter["x"].get<double>(), 540, 0.5);
  // Screen y is measured downward from the top edge, so 200 px from the top reads as 200.
  EXPECT_NEAR(counter["y"].get<double>(), 200, 0.5);

  // The box lives in the world, not on the canvas, so its screen point has to come from projecting
  // its position through the camera.
  DriverJson box = Data(R"({"commandName":"findObject","path":"//RedBox"})");
  // Left of the centre and in the upper half of the screen: world y grows upward.
  EXPECT_LT(box["x"].get<double>(), 540);
  EXPECT_LT(box["y"].get<double>(), 960);

  // Same object, by id, in getTree.
  DriverJson tree = Data(R"({"commandName":"getTree","id":)" + std::to_string(counter["id"].get<std::int64_t>()) +
                         R"(,"properties":true})");
  // With an id the reply is that object's own node, without the list of scenes around it;
  // properties adds the component values, keyed by component type.
  EXPECT_EQ(tree["name"], "Counter");
  EXPECT_EQ(tree["components"]["DemoCounter"]["count"], 0);
}

TEST_F(DriverCommands, GetTreeShowsEveryLoadedSceneAndInactiveObjects) {
  // With no options the tree includes inactive objects, whereas findObjects leaves them out unless
  // asked.
  DriverJson tree = Data(R"({"commandName":"getTree"})");
  ASSERT_EQ(tree["scenes"].size(), 1u);
  EXPECT_EQ(tree["scenes"][0]["scene"], "Demo");
  EXPECT_EQ(tree["scenes"][0]["activeScene"], true);
  EXPECT_EQ(Names(tree["scenes"][0]["children"]), (std::vector<std::string>{"Main Camera", "Canvas", "World"}));
  const DriverJson& world = tree["scenes"][0]["children"][2];
  // Stops the test here if the count is wrong, because the next line indexes the third child of a
  // const JSON value, which must exist.
  ASSERT_EQ(world["children"].size(), 3u);
  EXPECT_EQ(world["children"][2]["active"], false);

  DriverJson shallow = Data(R"({"commandName":"getTree","depth":1,"includeInactive":false})");
  // Depth 1 reaches the root objects but not their children. World has two active boxes, so the
  // empty list comes from the depth and not from hiding inactive objects; truncated tells a client
  // that something was cut.
  EXPECT_TRUE(shallow["scenes"][0]["children"][2]["children"].empty());
  EXPECT_EQ(shallow["scenes"][0]["children"][2]["truncated"], true);
}

// The running total is the thread of this test: one tap on the button, two on the red box and one
// on the blue box make 4, and the tap on the covered box must leave it there.
TEST_F(DriverCommands, TapsGoThroughTheSameHitTestAsAFinger) {
  DriverJson tap = Data(R"({"commandName":"tapElement","path":"//TapButton"})");
  // The two fields answer different questions: hit is the object found under the point, reached is
  // whether the tap arrived at the requested element. Here they differ, since the label is hit and
  // the button still gets its click.
  EXPECT_EQ(tap["reached"], true);
  EXPECT_EQ(tap["hit"]["name"], "Label");  // the caption over the button takes the finger, the button the click
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Counter"})"), "Taps: 1");

  Data(R"({"commandName":"tapElement","path":"//RedBox","count":2})");  // a world collider through the camera
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Counter"})"), "Taps: 3");

  DriverJson box = Data(R"({"commandName":"findObject","path":"//BlueBox"})");
  // Feeds the reported screen point straight back in, which shows that findObject and
  // tapCoordinates use the same coordinates.
  DriverJson byPoint = Data(R"({"commandName":"tapCoordinates","x":)" + box["x"].dump() + R"(,"y":)" +
                            box["y"].dump() + "}");
  EXPECT_EQ(byPoint["hit"]["name"], "BlueBox");
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Counter"})"), "Taps: 4");
  // A point near the lower left corner with nothing under it: the request still succeeds, and hit
  // is null.
  EXPECT_EQ(Data(R"({"commandName":"tapCoordinates","x":5,"y":1900})")["hit"], nullptr);

  // A panel laid over the box takes the tap, as it would from a finger: the box counts nothing.
  SceneObject& canvas = *GetEngine().FindObjectById(IdOf("//Canvas"));
  // Added as the last child of the canvas and stretched over it; the image gives the hit test
  // something to find in front of the world.
  SceneObject& panel = SceneObject::Create("Panel", &canvas);
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>();
  DriverJson covered = Data(R"({"commandName":"tapElement","path":"//RedBox"})");
  EXPECT_EQ(covered["reached"], false);
  EXPECT_EQ(covered["hit"]["name"], "Panel");
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Counter"})"), "Taps: 4");

  // The counter also writes its total to the preferences, and the driver reads the same store as
  // the game code.
  EXPECT_EQ(CurrentPreferences().GetInt(DemoTapsKey), 4);
  EXPECT_EQ(Data(R"({"commandName":"getPrefs","key":"DemoTaps"})"), 4);
}

// A drag is sent as separate pointer requests that must come in the order down, move, up. All of
// them use the slider's own y, so the pointer stays on its centre line.
TEST_F(DriverCommands, DragMovesTheSlider) {
  DriverJson slider = Data(R"({"commandName":"findObject","path":"//Volume"})");
  const double y = slider["y"].get<double>();
  // The slider is 800 px wide around the centre: from its left end to three quarters along.
  Data(R"({"commandName":"pointerDown","x":145,"y":)" + std::to_string(y) + "}");
  Data(R"({"commandName":"pointerMove","x":400,"y":)" + std::to_string(y) + "}");
  Data(R"({"commandName":"pointerMove","x":740,"y":)" + std::to_string(y) + "}");
  Data(R"({"commandName":"pointerUp","x":740,"y":)" + std::to_string(y) + "}");
  // The track runs from 540 - 400 = 140 to 940, so releasing at 740 is (740 - 140) / 800 = 0.75 of
  // the way, or 7.5 here. The tolerance also accepts the neighbouring whole values 7 and 8.
  EXPECT_NEAR(Data(R"({"commandName":"getProperty","path":"//Volume","component":"Slider","property":"value"})")
                  .get<double>(),
              7.5, 0.51);
}

TEST_F(DriverCommands, GetPropertyReadsObjectAndComponentFields) {
  EXPECT_EQ(Data(R"({"commandName":"getProperty","path":"//Counter","component":"DemoCounter","property":"count"})"), 0);
  // Without a component name the property is looked for on the object and its components: count is
  // found on DemoCounter, activeSelf on the object itself.
  EXPECT_EQ(Data(R"({"commandName":"getProperty","path":"//Counter","property":"count"})"), 0);
  EXPECT_EQ(Data(R"({"commandName":"getProperty","path":"//Counter","property":"activeSelf"})"), true);
  // The expected value is a float literal on purpose: the position is stored in single precision,
  // and -1.2f widened to double is not equal to the double -1.2.
  EXPECT_EQ(Data(R"({"commandName":"getProperty","path":"//RedBox","property":"position"})")["x"].get<double>(), -1.2f);
  // With neither component nor property the reply holds everything, keyed by type, with the
  // object's own fields under SceneObject.
  DriverJson all = Data(R"({"commandName":"getProperty","path":"//Counter"})");
  EXPECT_TRUE(all.contains("SceneObject"));
  EXPECT_TRUE(all.contains("Text"));
  EXPECT_EQ(Data(R"({"commandName":"getProperty","path":"//Counter","component":"Text","property":"text"})"),
            "Taps: 0");
}

TEST_F(DriverCommands, TimeMovesOnlyWithAdvanceTime) {
  const std::int64_t frames = GetEngine().FrameCount();
  Data(R"({"commandName":"findObjects","path":"//*"})");
  // Answering a query must not run a frame, or looking at the game would change it.
  EXPECT_EQ(GetEngine().FrameCount(), frames);

  // No frame length is given, so the default applies: 120 frames for 2 seconds is 1/60 s each.
  DriverJson advanced = Data(R"({"commandName":"advanceTime","seconds":2})");
  EXPECT_EQ(advanced["frames"], 120);
  EXPECT_NEAR(advanced["time"].get<double>(), 2.0, 1e-9);
  EXPECT_EQ(advanced["now"], "01/01/2024 12:00:02");
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Clock"})"), "Time: 2.0 s");

  EXPECT_EQ(Data(R"({"commandName":"setTimeScale","timeScale":3})"), 3.0);
  EXPECT_EQ(Data(R"({"commandName":"getTimeScale"})"), 3.0);
  // One second in steps of 0.25 s gives 4 frames. Game time goes from 2.0 to 2.0 + 1 x 3 = 5.0
  // under the time scale, while the clock gains a single second.
  advanced = Data(R"({"commandName":"advanceTime","seconds":1,"frame":0.25})");
  EXPECT_EQ(advanced["frames"], 4);
  EXPECT_NEAR(advanced["time"].get<double>(), 5.0, 1e-9);  // scaled game time
  EXPECT_EQ(advanced["now"], "01/01/2024 12:00:03");       // the clock moves in real seconds
}

TEST_F(DriverCommands, SetClockReadsBothDateForms) {
  EXPECT_EQ(Data(R"({"commandName":"setClock","dateTime":"03/15/2025 08:30:00"})")["now"], "03/15/2025 08:30:00");
  // Either form is accepted, but the reply is written month first. This moment is chosen so that
  // one more second carries through every field into the new year.
  EXPECT_EQ(Data(R"({"commandName":"setClock","dateTime":"2025-12-31T23:59:59"})")["now"], "12/31/2025 23:59:59");
  Data(R"({"commandName":"advanceTime","seconds":1})");
  EXPECT_EQ(Data(R"({"commandName":"getClock"})")["now"], "01/01/2026 00:00:00");
}

TEST_F(DriverCommands, AppEventsReachTheComponents) {
  Data(R"({"commandName":"appEvent","event":"pause"})");
  EXPECT_TRUE(GetEngine().IsPaused());
  Data(R"({"commandName":"appEvent","event":"resume"})");
  EXPECT_FALSE(GetEngine().IsPaused());
  EXPECT_FALSE(GetDriver().QuitRequested());
  // Quitting raises a flag on the driver and informs the components; the driver goes on answering,
  // which the getLog request below depends on.
  DriverJson quit = Data(R"({"commandName":"appEvent","event":"quit"})");
  EXPECT_EQ(quit["quit"], true);
  EXPECT_TRUE(GetDriver().QuitRequested());

  DriverJson log = Data(R"({"commandName":"getLog"})");
  std::vector<std::string> lines;
  for (const auto& l : log["lines"]) lines.push_back(l["line"]);
  // Matches part of a line, so extra text around the message does no harm.
  auto has = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("Demo: paused"));
  EXPECT_TRUE(has("Demo: resumed"));
  EXPECT_TRUE(has("Demo: quit after 0 taps"));
  // Incremental reading from a sequence number.
  const std::uint64_t last = log["lastSequence"];
  // The after value is exclusive: asking from the last sequence number returns nothing new.
  EXPECT_TRUE(Data(R"({"commandName":"getLog","after":)" + std::to_string(last) + "}")["lines"].empty());
}

TEST_F(DriverCommands, LoadSceneBuildsTheSceneAfresh) {
  Data(R"({"commandName":"tapElement","path":"//TapButton"})");
  // Taken before the reload, because the new scene's objects get new ids and an id held from
  // earlier no longer finds its object.
  const std::int64_t before = IdOf("//Counter");
  DriverJson loaded = Data(R"({"commandName":"loadScene","scene":"Demo"})");
  EXPECT_EQ(loaded["activeScene"], "Demo");
  EXPECT_NE(IdOf("//Counter"), before);
  // The count came back from the preferences.
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Counter"})"), "Taps: 1");
}

TEST_F(DriverCommands, PrefsCanBeSetAndDeleted) {
  DriverJson prefs = Data(R"({"commandName":"setPrefs","values":{"PolicyAgreement":1,"Name":"x"}})");
  EXPECT_EQ(prefs["PolicyAgreement"], 1);
  EXPECT_EQ(CurrentPreferences().GetString("Name"), "x");
  // The valid entry stands before the bad one, so this would catch an implementation that stores
  // values while it is still checking them. 1.5 is refused because it is not a whole number.
  EXPECT_EQ(ErrorType(R"({"commandName":"setPrefs","values":{"ok":1,"bad":1.5}})"), "invalidCommand");
  EXPECT_FALSE(CurrentPreferences().HasKey("ok"));  // a bad entry changes nothing
  Data(R"({"commandName":"deletePrefs","keys":["Name"]})");
  EXPECT_FALSE(CurrentPreferences().HasKey("Name"));
  // Without keys the request clears the whole store, including PolicyAgreement, which is still
  // there at this point.
  Data(R"({"commandName":"deletePrefs"})");
  EXPECT_TRUE(Data(R"({"commandName":"getPrefs"})").empty());
}

TEST_F(DriverCommands, EveryErrorTypeFromTheRealCommands) {
  // The type shows how far a request got. A hidden box is objectNotFound while inactive objects
  // are left out, but couldNotPerformOperation once it is found and cannot be tapped. Index 1 asks
  // for a second Text, since indexes start at 0. An advance of 1e12 seconds is refused up front
  // instead of being run frame by frame.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"commandName":"tapElement","id":999999})", "objectNotFound"},
      {R"({"commandName":"findObject","path":"//Nothing"})", "objectNotFound"},
      {R"({"commandName":"getText","path":"//HiddenBox"})", "objectNotFound"},  // inactive, not asked for
      {R"({"commandName":"getProperty","path":"//Counter","component":"Text","property":"nope"})", "propertyNotFound"},
      {R"({"commandName":"getProperty","path":"//Counter","property":"nope"})", "propertyNotFound"},
      {R"({"commandName":"getPrefs","key":"missing"})", "propertyNotFound"},
      {R"({"commandName":"getProperty","path":"//Counter","component":"Slider"})", "componentNotFound"},
      {R"({"commandName":"getProperty","path":"//Counter","component":"Text","index":1})", "componentNotFound"},
      {R"({"commandName":"getText","path":"//RedBox"})", "componentNotFound"},
      {R"({"commandName":"tapElement"})", "invalidCommand"},
      {R"({"commandName":"tapElement","id":"12"})", "invalidCommand"},
      {R"({"commandName":"tapElement","path":"//TapButton","count":0})", "invalidCommand"},
      {R"({"commandName":"tapCoordinates","x":1})", "invalidCommand"},
      {R"({"commandName":"advanceTime"})", "invalidCommand"},
      {R"({"commandName":"advanceTime","seconds":-1})", "invalidCommand"},
      {R"({"commandName":"advanceTime","seconds":1,"frame":0})", "invalidCommand"},
      {R"({"commandName":"advanceTime","seconds":1e12})", "invalidCommand"},
      {R"({"commandName":"setTimeScale","timeScale":-1})", "invalidCommand"},
      {R"({"commandName":"setClock","dateTime":"yesterday"})", "invalidCommand"},
      {R"({"commandName":"setClock","dateTime":"13/45/2024 10:00:00"})", "invalidCommand"},
      {R"({"commandName":"appEvent","event":"explode"})", "invalidCommand"},
      {R"({"commandName":"getTree","depth":-1})", "invalidCommand"},
      {R"({"commandName":"flyToTheMoon"})", "invalidCommand"},
      {R"({"commandName":"findObjects","path":"Counter"})", "invalidPath"},
      {R"({"commandName":"findObject","path":"//Counter[@text="})", "invalidPath"},
      {R"({"commandName":"tapElement","path":"//[3]x"})", "invalidPath"},
      {R"({"commandName":"tapElement","path":"//HiddenBox","includeInactive":true})", "couldNotPerformOperation"},
      {R"({"commandName":"loadScene","scene":"Nowhere"})", "couldNotPerformOperation"},
      {R"({"commandName":"getPNGScreenshot"})", "couldNotPerformOperation"},
  };
  // The cases share one game, so a refused request that still had an effect, such as a tap, would
  // show in the count checked afterwards.
  for (const auto& [request, type] : cases) {
    EXPECT_EQ(ErrorType(request), type) << request;
  }
  // The demo is untouched by all that.
  EXPECT_EQ(Data(R"({"commandName":"getText","path":"//Counter"})"), "Taps: 0");
}

TEST_F(DriverCommands, SystemsAddTheirOwnCommands) {
  EXPECT_EQ(ErrorType(R"({"commandName":"getPlayerData"})"), "invalidCommand");
  {
    // The command lasts as long as its handle, so the inner block sets its lifetime.
    DriverCommandHandle handle = DriverCommandRegistry::Current().RegisterScoped(
        "getPlayerData", [](const DriverRequest& r) { return DriverJson{{"key", r.RequireString("key")}}; });
    EXPECT_EQ(Data(R"({"commandName":"getPlayerData","key":"hardCash"})")["key"], "hardCash");
    // A registered command can stand in for a built-in one (the desktop's screenshots).
    DriverCommandHandle shot = DriverCommandRegistry::Current().RegisterScoped(
        "getPNGScreenshot", [](const DriverRequest&) { return DriverJson("png"); });
    EXPECT_EQ(Data(R"({"commandName":"getPNGScreenshot"})"), "png");
  }
  // Both handles are gone: the added command is unknown again, and the screenshot request is back
  // to the built-in answer.
  EXPECT_EQ(ErrorType(R"({"commandName":"getPlayerData"})"), "invalidCommand");
  EXPECT_EQ(ErrorType(R"({"commandName":"getPNGScreenshot"})"), "couldNotPerformOperation");
}

}  // namespace
}  // namespace corvanta::driver_test
