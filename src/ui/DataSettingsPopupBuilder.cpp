/*
 * Builds the data settings dialog in code: a dimmed layer, a window with three titled cards
 * (analytics switch, cloud data, attribution data), a note, the terms button and the X. A
 * DataSettingsPopup component is added to the dialog early, and the parts it works on are handed
 * to it as they are made. The click handlers do no work of their own but forward to the popup's
 * methods. They refer to the popup and are kept in its own bindings list, so the popup must stay
 * where it was created.
 */
#include "ui/DataSettingsPopupBuilder.h"

#include "ui/DataSettingsPopup.h"
#include "ui/PanelColors.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kMuted;
using panel_colors::kWindow;

constexpr Color kSection{0.2f, 0.24f, 0.34f, 1};
// The blue marks the two requests for a copy and the terms; the red below is for the two deletion
// requests.
constexpr Color kLink{0.24f, 0.42f, 0.72f, 1};
constexpr Color kRed{0.72f, 0.26f, 0.26f, 1};

// A titled block of the dialog with a line of explanation.
SceneObject& Section(SceneObject& window, const std::string& name, float y, float height, const std::string& title,
                     const std::string& body) {
  SceneObject& block = MakeImage(name, window, {0.5f, y}, {0, 0}, {860, height}, "ui/data_section_card", kSection).Object();
  // Positions are centres measured from the card's top left corner, hence the sums: 30 + 390 puts
  // the left edge of the 780 wide title at 30, and 30 + 290 does the same for the 580 wide body.
  // The body is narrower to leave the right side to a button.
  Text& heading = MakeText("Title", block, {0, 0}, {30 + 390, 45}, {780, 60}, title, 40);
  heading.SetAlignment(TextAnchor::MiddleLeft);
  heading.SetBold(true);
  Text& text = MakeText("Body", block, {0, 0}, {30 + 290, 45 + 75}, {580, 100}, body, 30, kMuted);
  text.SetAlignment(TextAnchor::UpperLeft);
  return block;
}

}  // namespace

// The cards are placed by fractions of the 1480 high window, so their heights and fractions belong
// together: centres at 296, 651 and 1014 with heights 300, 330 and 330 leave gaps of about 40 and
// 33. A taller card needs new fractions below it.
void BuildDataSettings(SceneObject& root) {
  SceneObject& dialog = Filling("DataSettingsPopup", root);
  Backdrop(dialog, Color(0, 0, 0, 0.7f));
  SceneObject& window = MakeImage("Window", dialog, {0.5f, 0.5f}, {0, 0}, {940, 1480}, "ui/window", kWindow, true).Object();
  MakeText("Title", window, {0.5f, 0.05f}, {0, 0}, {700, 90}, "Data settings", 58).SetBold(true);
  Button& close = MakeButton("Close", window, {0.93f, 0.045f}, {0, 0}, {110, 110}, "", "ui/close", Color(0.75f, 0.25f, 0.25f));

  DataSettingsPopup& popup = dialog.AddComponent<DataSettingsPopup>();
  popup.menu = &root;
  // Both orientation pointers name the same window, as the other pairs below name one widget, so a
  // change made through one of them is seen through the other.
  popup.dataSettingsPortrait = &window;
  popup.dataSettingsLandscape = &window;

  // ---- The social network's analytics ----
  SceneObject& analytics = Section(window, "Analytics", 0.2f, 300, "Analytics",
                                   "The social network's automatic analytics of this app.");
  Button& toggle = MakeButton("SwitchButton", analytics, {1, 0.5f}, {-150, 20}, {240, 110}, DataSettingsPopup::TurnOffCaption);
  // The label is found by its child name and used unchecked, so "Text" must match the name
  // MakeButton gives it.
  Text* caption = toggle.Object().FindChild("Text")->GetComponent<Text>();
  caption->SetBold(true);
  popup.facebookAnalyticsBtnPortrait = popup.facebookAnalyticsBtnLandscape = &toggle.Object();
  popup.facebookSwitchAnalyticsImgPortrait = popup.facebookSwitchAnalyticsImgLandScape = toggle.GetComponent<Image>();
  popup.facebookSwitchAnalyticsTextPortrait = popup.facebookSwitchAnalyticsTextLandscape = caption;
  Text& note = MakeText("Notification", analytics, {0.5f, 1}, {0, -40}, {800, 50},
                        "The game's own statistics of play do not change.", 28, kMuted);
  popup.switchAnalyticsNotificationPortrait = popup.switchAnalyticsNotificationLandscape = &note;
  popup.bindings.push_back(toggle.onClick.Subscribe([&popup] { popup.FacebookSwitchAnalytics(); }));

  // ---- The cloud backend's data ----
  SceneObject& cloud = Section(window, "CloudData", 0.44f, 330, "Your cloud data",
                               "Ask for a copy of the data the cloud keeps about you, or for its deletion.");
  // The pair hangs under one node so that a single pointer covers both buttons, while the card's
  // title and text stay outside it. In the 800 wide node they span 10 to 390 and 410 to 790.
  SceneObject& cloudButtons = Node("Buttons", cloud, {0.5f, 1}, {0, -75}, {800, 110});
  Button& cloudCopy = MakeButton("Download", cloudButtons, {0.25f, 0.5f}, {0, 0}, {380, 110}, "Request a copy", "ui/button", kLink);
  Button& cloudDelete = MakeButton("Delete", cloudButtons, {0.75f, 0.5f}, {0, 0}, {380, 110}, "Request deletion", "ui/button", kRed);
  popup.playFabBtnPortrait = popup.playFabBtnLandscape = &cloudButtons;
  popup.bindings.push_back(cloudCopy.onClick.Subscribe([&popup] { popup.PlayFabDownloadDataAsync(); }));
  popup.bindings.push_back(cloudDelete.onClick.Subscribe([&popup] { popup.PlayFabRemoveDataAsync(); }));

  // ---- The attribution service's data ----
  SceneObject& attribution = Section(window, "AttributionData", 0.685f, 330, "Your attribution data",
                                     "Ask for a copy of what the install attribution service keeps, or for its deletion.");
  // Laid out like the cloud pair, but no field of the popup points to this node.
  SceneObject& attributionButtons = Node("Buttons", attribution, {0.5f, 1}, {0, -75}, {800, 110});
  Button& attributionCopy =
      MakeButton("Download", attributionButtons, {0.25f, 0.5f}, {0, 0}, {380, 110}, "Request a copy", "ui/button", kLink);
  Button& attributionDelete =
      MakeButton("Delete", attributionButtons, {0.75f, 0.5f}, {0, 0}, {380, 110}, "Request deletion", "ui/button", kRed);
  popup.bindings.push_back(attributionCopy.onClick.Subscribe([&popup] { popup.AppsFlyerDownloadDataAsync(); }));
  popup.bindings.push_back(attributionDelete.onClick.Subscribe([&popup] { popup.AppsFlyerRemoveDataAsync(); }));

  MakeText("MailNote", window, {0.5f, 0.845f}, {0, 0}, {820, 80}, "A request opens a mail to our support in your mail app.",
           30, kMuted);
  Button& terms = MakeButton("Terms", window, {0.5f, 0.93f}, {0, 0}, {420, 100}, "Terms of use", "ui/button", kLink);
  popup.bindings.push_back(terms.onClick.Subscribe([&popup] { popup.GoToURL({}); }));
  popup.bindings.push_back(close.onClick.Subscribe([&popup] { popup.TerminageMenu(); }));
}

}  // namespace corvanta
