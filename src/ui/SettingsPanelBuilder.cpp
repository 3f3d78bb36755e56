#include "ui/SettingsPanelBuilder.h"

#include <string>

#include "core/GameManager.h"
#include "core/Settings.h"
#include "engine/Animator.h"
#include "engine/EventBindings.h"
#include "remote/WebRequestsManager.h"
#include "services/ServiceManager.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kWindow;

constexpr Color kOn{0.25f, 0.62f, 0.32f, 1};
constexpr Color kOff{0.42f, 0.45f, 0.52f, 1};
constexpr Color kLink{0.24f, 0.42f, 0.72f, 1};
constexpr Color kCaption{0.72f, 0.76f, 0.86f, 1};

// A big switch: an icon over a caption. Shown alone; its partner takes its place when tapped.
Button& SwitchButton(const std::string& name, SceneObject& parent, Vector2 anchor, const std::string& icon,
                     const std::string& caption, Color color) {
  Button& button = MakeButton(name, parent, anchor, {0, 0}, {270, 230}, caption, "ui/button", color);
  Text* text = button.Object().FindChild("Text")->GetComponent<Text>();
  text->GetComponent<RectTransform>()->Place({0.5f, 0.8f}, {0, 0}, {256, 60});
  text->SetFontSize(36);
  MakeImage("Icon", button.Object(), {0.5f, 0.38f}, {0, 0}, {120, 120}, icon);
  return button;
}

// A wide button with an icon at its left.
Button& RowButton(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 size, const std::string& icon,
                  const std::string& caption, Color color) {
  Button& button = MakeButton(name, parent, anchor, {0, 0}, size, caption, "ui/button", color);
  if (!icon.empty()) {
    Text* text = button.Object().FindChild("Text")->GetComponent<Text>();
    text->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {30, 0}, {size.x - 120, size.y});
    MakeImage("Icon", button.Object(), {0, 0.5f}, {58, 0}, {70, 70}, icon);
  }
  return button;
}

}  // namespace

SettingsPanelParts BuildSettingsPanel(UiManager& ui, SceneObject& root, SceneObject& panelsRoot, GameManager* session,
                                      WebRequestsManager* webRequests, ServiceManager* serviceManager) {
  SettingsPanelParts out;
  EventBindings& bindings = root.GetComponent<EventBindings>() != nullptr ? *root.GetComponent<EventBindings>()
                                                                          : root.AddComponent<EventBindings>();

  SceneObject& panel = Filling("SettingsPanel", panelsRoot);
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController("ui/panel");
  auto closePanel = [&ui, &animator] {
    ui.PlaySound(UiManager::ButtonSound);
    ui.ClosePanel(&animator);
  };
  // A tap beside the window, or the back key, closes it as the X does.
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = closePanel;
  ui.SetPanelCloseAction(&panel, closePanel);
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {920, 1300}, "ui/window", kWindow, true).Object();
  MakeText("Title", window, {0.5f, 0.06f}, {0, 0}, {600, 90}, "Settings", 60).SetBold(true);
  Button& close = MakeButton("Close", window, {0.93f, 0.05f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));
  bindings.Keep(close.onClick.Subscribe(closePanel));

  // ---- Sound ----
  MakeText("SoundTitle", window, {0.5f, 0.135f}, {0, 0}, {800, 60}, "Sound and motion", 40, kCaption);
  Button& musicOff = SwitchButton("MusicOffButton", window, {0.19f, 0.25f}, "ui/music", "Music On", kOn);
  Button& musicOn = SwitchButton("MusicOnButton", window, {0.19f, 0.25f}, "ui/music_off", "Music Off", kOff);
  Button& effectsOff = SwitchButton("EffectsOffButton", window, {0.5f, 0.25f}, "ui/sound", "Effects On", kOn);
  Button& effectsOn = SwitchButton("EffectsOnButton", window, {0.5f, 0.25f}, "ui/sound_off", "Effects Off", kOff);
  // Reduced motion keeps every sound and counter but nothing flies or shakes.
  Button& motionOff = SwitchButton("MotionOffButton", window, {0.81f, 0.25f}, "ui/motion", "Motion Full", kOn);
  Button& motionOn = SwitchButton("MotionOnButton", window, {0.81f, 0.25f}, "ui/motion_off", "Motion Calm", kOff);

  // The settings holder lives on the overlay, which is always active, so it wakes with the scene.
  SceneObject& holder = SceneObject::Create("Settings", &root);
  Settings& settings = holder.AddComponent<Settings>();
  settings.onMusicButton = &musicOn.Object();
  settings.offMusicButton = &musicOff.Object();
  settings.onAudioEffects = &effectsOn.Object();
  settings.offAudioEffects = &effectsOff.Object();
  settings.reducedMotionOnButton = &motionOff.Object();
  settings.reducedMotionOffButton = &motionOn.Object();
  out.settings = &settings;
  // A tap plays its click after the switch, so turning effects on is heard and turning them off is not.
  bindings.Keep(musicOn.onClick.Subscribe([&settings, &ui] {
    settings.MusicOn(true);
    ui.PlaySound(UiManager::ButtonSound);
  }));
  bindings.Keep(musicOff.onClick.Subscribe([&settings, &ui] {
    settings.MusicOn(false);
    ui.PlaySound(UiManager::ButtonSound);
  }));
  bindings.Keep(effectsOn.onClick.Subscribe([&settings, &ui] {
    settings.EffectsOn(true);
    ui.PlaySound(UiManager::ButtonSound);
  }));
  bindings.Keep(effectsOff.onClick.Subscribe([&settings, &ui] {
    settings.EffectsOn(false);
    ui.PlaySound(UiManager::ButtonSound);
  }));
  bindings.Keep(motionOff.onClick.Subscribe([&settings, &ui] {
    settings.ReducedMotion(true);
    ui.PlaySound(UiManager::ButtonSound);
  }));
  bindings.Keep(motionOn.onClick.Subscribe([&settings, &ui] {
    settings.ReducedMotion(false);
    ui.PlaySound(UiManager::ButtonSound);
  }));

  // ---- Links, feedback and the store ----
  MakeText("MoreTitle", window, {0.5f, 0.38f}, {0, 0}, {800, 60}, "Help and support", 40, kCaption);
  Button& privacy = RowButton("Privacy", window, {0.27f, 0.46f}, {400, 110}, "ui/privacy", "Privacy", kLink);
  Button& terms = RowButton("Terms", window, {0.73f, 0.46f}, {400, 110}, "ui/terms", "Terms", kLink);
  Button& feedback = RowButton("Feedback", window, {0.5f, 0.56f}, {820, 110}, "ui/mail", "Send feedback", kLink);
  Button& rate = RowButton("RateUs", window, {0.5f, 0.66f}, {820, 110}, "ui/star", "Rate the game", Color(0.85f, 0.55f, 0.15f));
  if (webRequests != nullptr) {
    bindings.Keep(privacy.onClick.Subscribe([webRequests, &ui] {
      ui.PlaySound(UiManager::ButtonSound);
      webRequests->OnPrivacyClicked();
    }));
    bindings.Keep(terms.onClick.Subscribe([webRequests, &ui] {
      ui.PlaySound(UiManager::ButtonSound);
      webRequests->OnTermsClicked();
    }));
    bindings.Keep(feedback.onClick.Subscribe([webRequests, &ui] {
      ui.PlaySound(UiManager::ButtonSound);
      webRequests->SendEmail();
    }));
    bindings.Keep(rate.onClick.Subscribe([webRequests, &ui] {
      ui.PlaySound(UiManager::ButtonSound);
      webRequests->RateGame();
    }));
  } else {
    for (Button* b : {&privacy, &terms, &feedback, &rate}) b->SetInteractable(false);
  }

  // ---- Account and game ----
  // New game shares the sign-in row: the panel hides it whenever it opens.
  MakeText("AccountTitle", window, {0.5f, 0.745f}, {0, 0}, {800, 60}, "Account", 40, kCaption);
  ui.loginButton = &RowButton("Login", window, {0.27f, 0.83f}, {400, 110}, "", "Sign in", Color(0.23f, 0.35f, 0.65f));
  ui.logoutButton = &RowButton("Logout", window, {0.27f, 0.83f}, {400, 110}, "", "Sign out", Color(0.23f, 0.35f, 0.65f));
  ui.newGameButton = &RowButton("NewGame", window, {0.27f, 0.83f}, {400, 110}, "", "New game", Color(0.75f, 0.25f, 0.25f));
  // The consent's data settings: the analytics switch and the personal data requests.
  ui.dataSettingsButton = &RowButton("DataSettings", window, {0.73f, 0.83f}, {400, 110}, "", "Data settings", kLink);
  if (session != nullptr) bindings.Keep(ui.newGameButton->onClick.Subscribe([session] { session->NewGame(); }));

  // ---- The game's version and the time played ----
  // The version has room for the cloud player id after it while one is signed in.
  MakeText("VersionLabel", window, {0.14f, 0.94f}, {0, 0}, {200, 50}, "Version", 32, kCaption);
  Text& version = MakeText("Version", window, {0, 0.94f}, {205 + 210, 0}, {420, 50}, GameManager::ApplicationVersion, 30, kCaption);
  version.SetAlignment(TextAnchor::MiddleLeft);
  if (session != nullptr) session->versionText = &version;
  ui.versionText = &version;
  MakeText("PlayedLabel", window, {0.745f, 0.94f}, {0, 0}, {160, 50}, "Played", 32, kCaption);
  Text& played = MakeText("PlayTime", window, {0.9f, 0.94f}, {0, 0}, {170, 50}, "00:00:00", 32, kCaption);
  if (serviceManager != nullptr) serviceManager->timerText = &played;

  ui.settingsPanel = &panel;
  panel.SetActive(false);
  out.panel = &panel;

  // The gear on the main screen: a round button in the bottom left corner, clear of the column of
  // round buttons under the top bar (map, airport, achievements, offers).
  Button& open = MakeButton("SettingsButton", root, {0, 1}, {95, -110}, {130, 130}, "", "ui/hud_disc", Color(0.36f, 0.4f, 0.5f));
  Text& caption = *open.Object().FindChild("Text")->GetComponent<Text>();
  caption.SetText("Settings");
  caption.SetFontSize(26);
  caption.SetBold(true);
  caption.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, 4}, {150, 40});
  MakeImage("Icon", open.Object(), {0.5f, 0.45f}, {0, 0}, {84, 84}, "ui/gear", Color(0.93f, 0.95f, 1.0f));
  // The panels come after the main screen's buttons, so they draw over them.
  open.Object().SetSiblingIndex(panelsRoot.SiblingIndex());
  bindings.Keep(open.onClick.Subscribe([&ui] { ui.OpenSettingsPanel(); }));
  out.openButton = &open.Object();
  return out;
}

}  // namespace corvanta
