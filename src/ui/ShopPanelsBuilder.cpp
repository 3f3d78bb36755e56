/*
 * Builds the shop, booster, advert and daily reward widgets of a location scene as a tree of scene
 * objects, then hands pointers to them to the components that drive them. BuildShopOverlay runs
 * the builders in a fixed order: the shop has to exist before the calendar, whose button opens it,
 * and panels made later lie over earlier ones. Buttons are either bound here through one shared
 * ButtonBindings or stored in a component's field. Panels and the views made for single boosters
 * start hidden. Boosters are kept by pointer, so the lists that own them must stay in place while
 * the scene lives.
 */
#include "ui/ShopPanelsBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameBooster.h"
#include "core/GameManager.h"
#include "core/LineHolder.h"
#include "core/LinesManager.h"
#include "core/LocationBase.h"
#include "engine/Animator.h"
#include "engine/GridLayoutGroup.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollRect.h"
#include "progression/ActiveBooster.h"
#include "progression/BoosterBuyViewScript.h"
#include "progression/BoosterCatalog.h"
#include "progression/BoosterListPanel.h"
#include "progression/BoosterView.h"
#include "progression/RefusalFeedback.h"
#include "shop/AdsManager.h"
#include "shop/DailyReward.h"
#include "shop/DailyRewardInShop.h"
#include "shop/DailyRewardsBlock.h"
#include "shop/DailyRewardsController.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopManager.h"
#include "ui/ButtonBindings.h"
#include "ui/PanelBackdrop.h"
#include "ui/PanelColors.h"
#include "ui/UiManager.h"
#include "ui/UiManagerWidgets.h"

namespace corvanta {

namespace {

using namespace widgets;
using panel_colors::kGold;
using panel_colors::kMuted;
using panel_colors::kRow;
using panel_colors::kWindow;

// The hard pair is given to the shop as the two colours of a buy button, kHard for an affordable
// price and kHardShort for one the player is short of. kHard is also the starting colour, so a
// button looks affordable until its owner first refreshes it.
constexpr Color kGreen{0.45f, 0.9f, 0.45f, 1};
constexpr Color kHard{0.3f, 0.45f, 0.85f, 1};
constexpr Color kHardShort{0.32f, 0.34f, 0.42f, 1};
constexpr Color kClose{0.75f, 0.25f, 0.25f, 1};
constexpr Color kVideo{0.85f, 0.55f, 0.15f, 1};
constexpr Color kUse{0.25f, 0.6f, 0.3f, 1};

// The day sprites serve both the calendar's cells and the shop's daily entry, so a change here
// shows in both places. The common day and the disabled claim button are the starting pictures,
// and the components swap in the others through the fields they are given.
constexpr const char* kDayCurrent = "ui/day_yellow";
constexpr const char* kDayCommon = "ui/day_blue";
constexpr const char* kClaimOn = "ui/button_claim_green";
constexpr const char* kClaimOff = "ui/button_claim_disabled";

// A node placed by another point than its middle (a list's top edge).
SceneObject& PivotNode(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  // Anchors are fractions of the parent and y grows downwards from its top edge. With pivot {0.5,
  // 0} the position names the top centre: the shop's list at y 250 and 1400 high ends at 1650,
  // inside the window's 1680. A middle pivot would put half of it above that point.
  SceneObject& object = SceneObject::Create(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, position, size, pivot);
  return object;
}

// Relies on the button having a child called "Text" that carries a Text component. The result is
// not tested, so use this only on buttons from the Make functions, which the rest of this code
// also expects to have that child.
Text& Caption(Button& button) { return *button.Object().FindChild("Text")->GetComponent<Text>(); }

// A window on a dimmed backdrop, with its title and a close control at the top right.
struct Window {
  // The panel is the full-screen object that is switched on and off, backdrop included. The window
  // is the framed part inside it, and content is added there. Hiding only the window would leave
  // the dimmed backdrop on screen.
  SceneObject* panel = nullptr;
  SceneObject* window = nullptr;
  Button* close = nullptr;
};

// `close` runs for the close control, a tap on the backdrop and the back key alike.
Window MakeWindow(UiManager& ui, ButtonBindings& bindings, SceneObject& panelsRoot, const std::string& name, Vector2 size,
                  const std::string& title, std::function<void()> close) {
  Window out;
  SceneObject& panel = Filling(name, panelsRoot);
  // The same function is copied to the backdrop and to the close control, and only its last use,
  // in SetPanelCloseAction, may move it. A use added after that move would get an emptied
  // function.
  Backdrop(panel).Object().AddComponent<PanelBackdrop>().onTap = close;
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, size, "ui/window", kWindow, true).Object();
  Text& heading = MakeText("Title", window, {0.5f, 0}, {0, 70}, {size.x - 260, 90}, title, 58);
  heading.SetBold(true);
  out.close = &MakeButton("Close", window, {1, 0}, {-75, 70}, {110, 110}, "X", "ui/close", kClose);
  bindings.Bind(*out.close, close);
  ui.SetPanelCloseAction(&panel, std::move(close));
  // Hidden once the frame is complete. Callers go on filling the window while it is inactive, so
  // components added later are added under an inactive parent.
  panel.SetActive(false);
  out.panel = &panel;
  out.window = &window;
  return out;
}

// A button of the HUD row: a picture at its left and a caption beside it.
Button& RowButton(SceneObject& row, const std::string& name, float x, float width, const std::string& caption,
                  const std::string& icon, Color color) {
  // Here x is the button's left edge, while the node is placed by its middle, hence the added half
  // width. The shop button with x 466 and width 160 has its middle at 546 and ends at 626, which
  // leaves 18 before the calendar button at 644.
  Button& button = MakeButton(name, row, {0, 0.5f}, {x + width / 2, 0}, {width, 100}, "", "ui/button", color);
  Text& text = Caption(button);
  text.SetText(caption);
  text.SetFontSize(28);
  text.SetBold(true);
  // The caption's box runs from 62 to 4 short of the right edge, whatever the width. For a width
  // of 160 it is 94 wide with its middle at 109, so it covers 62 to 156, beside the icon centred
  // at 38.
  text.GetComponent<RectTransform>()->Place({0, 0.5f}, {62 + (width - 66) / 2, 0}, {width - 66, 80});
  MakeImage("Icon", button.Object(), {0, 0.5f}, {38, 0}, {56, 56}, icon);
  return button;
}

// A hard-cash price on a button: the gem and the amount.
Text& GemPrice(SceneObject& button, const std::string& price, int fontSize) {
  // Both parts are anchored by fractions, so one layout fits buttons of different widths. On a 400
  // wide booster button the gem stands at 120 and the price at 248; on a 300 wide package button
  // they stand at 90 and 186. The returned text is what the owner updates and what the refusal
  // feedback points to.
  MakeImage("Gem", button, {0.3f, 0.5f}, {0, 0}, {58, 58}, "ui/hard_cash");
  Text& text = MakeText("Price", button, {0.62f, 0.5f}, {0, 0}, {200, 70}, price, fontSize);
  text.SetBold(true);
  return text;
}

// A booster day shows the booster's own icon. An index past the end of the list, or an empty slot
// in it, falls back to the gem picture instead of being dereferenced. Keep the test the same as in
// DayRewardAmount, or a day could show one reward's icon with another's text.
std::string DayRewardIcon(const DailyRewardDay& day, const std::vector<GameBooster*>& boosters) {
  if (day.IsBooster() && static_cast<std::size_t>(day.booster) < boosters.size() && boosters[static_cast<std::size_t>(day.booster)]) {
    return boosters[static_cast<std::size_t>(day.booster)]->Icon();
  }
  return "ui/hard_cash";
}

// Gives the booster's name for a booster day and the plain number of hard cash otherwise, under
// the same test as the icon. The result carries no sign or count, because the calendar shows it as
// it is and the reveal puts its own prefix before it.
std::string DayRewardAmount(const DailyRewardDay& day, const std::vector<GameBooster*>& boosters) {
  if (day.IsBooster() && static_cast<std::size_t>(day.booster) < boosters.size() && boosters[static_cast<std::size_t>(day.booster)]) {
    return boosters[static_cast<std::size_t>(day.booster)]->Name();
  }
  return std::to_string(day.hardCash);
}

// ---------------------------------------------------------------- the shop

BoosterBuyViewScript& BuildBoosterTile(SceneObject& content, GameBooster& booster, Vector2 at) {
  // The position is the tile's middle, measured from the content's top left corner. Parts inside
  // are anchored by fractions of the tile: the buy button at 0.8 of 330 has its middle at 264 and,
  // being 104 high, spans 212 to 316. Changing the tile's size therefore moves every part but
  // resizes none.
  SceneObject& tile = Node(booster.SaveName(), content, {0, 0}, at, {450, 330});
  MakeImage("Back", tile, {0.5f, 0.5f}, {0, 0}, {450, 330}, "ui/row", kRow);
  BoosterBuyViewScript& view = tile.AddComponent<BoosterBuyViewScript>();
  view.icon = &MakeImage("Icon", tile, {0.2f, 0.32f}, {0, 0}, {140, 140}, booster.Icon());
  view.typeIcon = &MakeImage("Type", tile, {0.33f, 0.14f}, {0, 0}, {56, 56}, booster.typeIcon);
  view.nameText = &MakeText("Name", tile, {0.68f, 0.17f}, {0, 0}, {270, 60}, booster.Name(), 34);
  view.nameText->SetBold(true);
  // The time and the owned count start empty and the view gets pointers to fill them. Only the
  // name, the pictures and the price are known when the tile is built.
  view.timeText = &MakeText("Time", tile, {0.68f, 0.34f}, {0, 0}, {270, 50}, "", 32, kMuted);
  view.ownedText = &MakeText("Owned", tile, {0.68f, 0.5f}, {0, 0}, {270, 50}, "", 30, kGreen);
  Button& buy = MakeButton("BuyButton", tile, {0.5f, 0.8f}, {0, 0}, {400, 104}, "", "ui/button", kHard);
  view.buyButton = &buy;
  view.buyButtonImage = buy.GetComponent<Image>();
  view.affordableColor = kHard;
  view.shortColor = kHardShort;
  view.priceText = &GemPrice(buy.Object(), std::to_string(booster.HardPrice()), 44);
  RefusalFeedback& refusal = tile.AddComponent<RefusalFeedback>();
  // The view and the refusal feedback share one price text, so whatever the feedback does to it
  // happens on the price the player has just tapped.
  refusal.priceText = view.priceText;
  view.refusal = &refusal;
  tile.SetActive(false);  // the shop sets it up and shows it
  return view;
}

// Returns the item by value. The widgets belong to the scene tree and the item holds only pointers
// to them, so it can be copied into the shop's list while the row stays where it is.
DaysItem BuildPackage(SceneObject& content, const DaysPackage& package, int index, Vector2 at, const std::string& coin) {
  SceneObject& row = Node("Package" + std::to_string(index + 1), content, {0, 0}, at, {940, 170});
  MakeImage("Back", row, {0.5f, 0.5f}, {0, 0}, {940, 170}, "ui/row", kRow);
  MakeImage("Coin", row, {0.08f, 0.5f}, {0, 0}, {110, 110}, coin);
  DaysItem item;
  item.saveCount = package.saveCount;
  item.hardPrice = package.hardPrice;
  // The price is kept both as a number and as text, and the text is also what the button starts
  // with. The two must be changed together if the price ever varies.
  item.tempPrice = std::to_string(package.hardPrice);
  // The amount is a placeholder until the shop fills it in. The package itself knows only a number
  // of days of income, so the sum in cash cannot be written at this point.
  item.cashCountText = &MakeText("Cash", row, {0.38f, 0.36f}, {0, 0}, {420, 70}, "0", 52, kGold);
  item.cashCountText->SetBold(true);
  MakeText("Days", row, {0.38f, 0.72f}, {0, 0}, {420, 50},
           package.saveCount == 1 ? "1 day of income" : std::to_string(package.saveCount) + " days of income", 30, kMuted);
  Button& buy = MakeButton("BuyButton", row, {0.81f, 0.5f}, {0, 0}, {300, 124}, "", "ui/button", kHard);
  item.buttons.push_back(&buy);
  item.buttonImage = buy.GetComponent<Image>();
  Text& price = GemPrice(buy.Object(), item.tempPrice, 44);
  item.buttonTexts.push_back(&price);
  RefusalFeedback& refusal = row.AddComponent<RefusalFeedback>();
  refusal.priceText = &price;
  item.refusal = &refusal;
  return item;
}

DailyRewardInShop& BuildDailyEntry(SceneObject& content, Vector2 at) {
  SceneObject& row = Node("DailyReward", content, {0, 0}, at, {940, 180});
  // The row itself carries the picture and the button, so the whole strip can be tapped and the
  // sprite swapped by the entry is the row's own background. It starts with the disabled look. The
  // calendar is built later than this row, so nothing here ties the two together.
  Image& back = row.AddComponent<Image>();
  back.SetSprite(kDayCommon);
  Button& button = row.AddComponent<Button>();
  DailyRewardInShop& entry = row.AddComponent<DailyRewardInShop>();
  entry.buttonImg = &back;
  entry.enabledSprite = kDayCurrent;
  entry.disabledSprite = kDayCommon;
  entry.button = &button;
  MakeImage("Gift", row, {0.1f, 0.5f}, {0, 0}, {130, 130}, "ui/daily_gift");
  entry.dailyRewardText = &MakeText("Text", row, {0.58f, 0.5f}, {0, 0}, {720, 130}, "Free Daily Reward", 40);
  entry.dailyRewardText->SetBold(true);
  return entry;
}

// Set session.currentLocationBase before this runs if the balance and the packages are to show the
// location's own coin; with a null location they use the general soft cash picture. The coin is
// chosen once and does not follow a later change of location.
ShopManager& BuildShop(GameManager& session, UiManager& ui, SceneObject& panelsRoot, ButtonBindings& bindings) {
  SceneObject& owner = SceneObject::Create("ShopManager");
  ShopManager& shop = owner.AddComponent<ShopManager>();
  shop.gm = &session;
  shop.packageColor = kHard;
  shop.packageShortColor = kHardShort;

  // The close action holds a reference to the shop component, which sits on an object of its own
  // outside the panel. Hiding the panel therefore leaves the shop itself active.
  Window w = MakeWindow(ui, bindings, panelsRoot, "ShopPanel", {1000, 1680}, "Shop", [&shop] { shop.CloseShop(); });
  shop.shopPanel = w.panel;

  // The balances under the title.
  const std::string coin = session.currentLocationBase != nullptr ? session.currentLocationBase->produceCashIcon : "ui/soft_cash";
  SceneObject& balances = MakeImage("Balances", *w.window, {0.5f, 0}, {0, 180}, {900, 96}, "ui/name_pill", Color(0.08f, 0.1f, 0.16f, 0.7f)).Object();
  MakeImage("SoftCashIcon", balances, {0.08f, 0.5f}, {0, 0}, {70, 70}, coin);
  shop.softCashText = &MakeText("SoftCash", balances, {0.3f, 0.5f}, {0, 0}, {320, 80}, "0", 46);
  MakeImage("HardCashIcon", balances, {0.6f, 0.5f}, {0, 0}, {70, 70}, "ui/hard_cash");
  shop.hardCashText = &MakeText("HardCash", balances, {0.8f, 0.5f}, {0, 0}, {280, 80}, "0", 46);

  // The scrolled list: boosters, then the cash packages, then the daily reward.
  SceneObject& scrollObject = PivotNode("Scroll", *w.window, {0.5f, 0}, {0, 250}, {940, 1400}, {0.5f, 0});
  Image& view = scrollObject.AddComponent<Image>();  // takes the drags between the tiles
  view.SetSprite("ui/scroll_view");
  view.SetColor(Color(0, 0, 0, 0));
  ScrollRect& scroll = scrollObject.AddComponent<ScrollRect>();
  shop.scrollView = &scroll;

  BoosterCatalog& boosters = BoosterCatalog::Current();
  const ShopCatalog& catalog = ShopCatalog::Current();
  // The layout is worked out from the top down before anything is placed. Adding one before
  // halving rounds an odd count up: 5 boosters take 3 rows, so the packages start at 90 + 1050 +
  // 40 = 1180. With 3 packages the daily part starts at 1180 + 50 + 570 + 40 = 1840 and the
  // content is 2110 high. The loops below repeat these row heights, so change them together.
  const float tileRows = static_cast<float>((boosters.sale.size() + 1) / 2);
  const float packagesTop = 90 + tileRows * 350 + 40;
  const float dailyTop = packagesTop + 50 + static_cast<float>(catalog.packages.size()) * 190 + 40;
  const float height = dailyTop + 50 + 180 + 40;
  SceneObject& content = PivotNode("Content", scrollObject, {0, 0}, {0, 0}, {940, height}, {0, 0});
  // The scroll and the shop get the same rectangle, the scroll to move it and the shop for its own
  // use. The top left pivot keeps the content's top edge fixed when its height depends on the
  // catalog.
  scroll.SetContent(content.GetComponent<RectTransform>());
  shop.shopContentTransform = content.GetComponent<RectTransform>();

  Text& boostersHeader = MakeText("BoostersHeader", content, {0, 0}, {470, 40}, {900, 60}, "Boosters", 44, kGold);
  boostersHeader.SetBold(true);
  std::size_t i = 0;
  for (GameBooster& booster : boosters.sale) {
    // Two columns of 450 wide tiles with their middles at 225 and 715 cover 0 to 450 and 490 to
    // 940, which fills the width with a gap of 40. The 165 is half a tile's height, since y names
    // the middle: the third booster, index 2, lands at x 225 and y 90 + 350 + 165 = 605.
    const float x = (i % 2 == 0) ? 225 : 715;
    const float y = 90 + static_cast<float>(i / 2) * 350 + 165;
    BoosterBuyViewScript& tile = BuildBoosterTile(content, booster, {x, y});
    // The two lists are filled in step, so an index means the same booster in both; never add to
    // one alone. The pointer goes to the catalog's own element, which must not move or be removed
    // while the shop uses it.
    shop.boostersForSale.push_back(&booster);
    shop.boosterSaleView.push_back(&tile);
    ++i;
  }
  Text& cashHeader = MakeText("CashHeader", content, {0, 0}, {470, packagesTop}, {900, 60}, "Cash packs", 44, kGold);
  cashHeader.SetBold(true);
  for (std::size_t k = 0; k < catalog.packages.size(); ++k) {
    // Rows are 170 high on a pitch of 190, which leaves 20 between them, and 85 is half a row. The
    // first package's middle is thus 135 below the header's line.
    const float y = packagesTop + 50 + static_cast<float>(k) * 190 + 85;
    shop.products.push_back(BuildPackage(content, catalog.packages[k], static_cast<int>(k), {470, y}, coin));
  }
  Text& dailyHeader = MakeText("DailyHeader", content, {0, 0}, {470, dailyTop}, {900, 60}, "Daily reward", 44, kGold);
  dailyHeader.SetBold(true);
  BuildDailyEntry(content, {470, dailyTop + 50 + 90});
  // The header is 60 high with its middle at dailyTop, so 30 less is its top edge. Scrolling to
  // this offset brings the header into view together with the entry under it.
  shop.dailyRewardScroll = dailyTop - 30;

  // These hooks let the UI manager open the shop without knowing its type. They hold a reference
  // to the shop, so they must not be called once it has been destroyed.
  ui.openShop = [&shop](bool open, bool fromCalendar) { shop.OpenShop(open, fromCalendar); };
  ui.openShopWithOffset = [&shop](float offset) { shop.OpenShopWithOffset(offset); };
  return shop;
}

// ---------------------------------------------------------------- boosters in play

BoosterListPanel& BuildBoosterList(GameManager& session, SceneObject& panelsRoot, ButtonBindings& bindings, UiManager& ui) {
  // The panel is made by MakeWindow, after its close action: the action finds it through the slot.
  auto listPanel = std::make_shared<SceneObject*>(nullptr);
  Window w = MakeWindow(ui, bindings, panelsRoot, "BoostersPanel", {1000, 1400}, "Your boosters", [listPanel] {
    if (*listPanel != nullptr) (*listPanel)->SetActive(false);
  });
  *listPanel = w.panel;
  // The slot filled just above is shared by the close action and the shop button below. The close
  // action tests it because it is created while the slot is still empty.
  MakeText("Hint", *w.window, {0.5f, 0}, {0, 160}, {900, 60}, "Use a booster to speed up this location for a while.", 32, kMuted);
  SceneObject& list = PivotNode("List", *w.window, {0.5f, 0}, {0, 220}, {900, 1120}, {0.5f, 0});
  GridLayoutGroup& grid = list.AddComponent<GridLayoutGroup>();
  // Two cells of 440 and a gap of 20 make exactly the list's width of 900. A wider cell or gap
  // needs a wider list.
  grid.SetColumnCount(2);
  grid.SetCellSize({440, 250});
  grid.SetSpacing({20, 20});
  session.boostersViewRoot = &list;
  // One view per booster of the session, in its order; only boosters for sale are ever shown.
  for (GameBooster* booster : session.boosters) {
    // Views are made once, for the boosters the session holds now, so its list has to be filled
    // beforehand and contain no null. A booster added to it later would have no view.
    SceneObject& entry = Node(booster->SaveName(), list, {0, 0}, {0, 0}, {440, 250});
    MakeImage("Back", entry, {0.5f, 0.5f}, {0, 0}, {440, 250}, "ui/row", kRow);
    BoosterView& view = entry.AddComponent<BoosterView>();
    view.icon = &MakeImage("Icon", entry, {0.2f, 0.36f}, {0, 0}, {130, 130}, booster->Icon());
    view.typeImage = &MakeImage("Type", entry, {0.33f, 0.14f}, {0, 0}, {52, 52}, booster->typeIcon);
    view.typeSprites = {"booster/type_capacity", "booster/type_cash", "booster/type_speed", "booster/type_work"};
    view.nameText = &MakeText("Name", entry, {0.68f, 0.18f}, {0, 0}, {270, 56}, booster->Name(), 32);
    view.nameText->SetBold(true);
    view.timeText = &MakeText("Time", entry, {0.68f, 0.38f}, {0, 0}, {270, 50}, "", 32, kMuted);
    MakeText("Times", entry, {0.11f, 0.8f}, {0, 0}, {60, 60}, "x", 34, kGold);
    view.countText = &MakeText("Count", entry, {0.22f, 0.8f}, {0, 0}, {90, 70}, "0", 46, kGold);
    view.countText->SetBold(true);
    Button& use = MakeButton("UseButton", entry, {0.66f, 0.78f}, {0, 0}, {250, 96}, "Use", "ui/button", kUse);
    Caption(use).SetBold(true);
    view.button = &use;
    entry.SetActive(false);
  }
  // This arranger and the one for the running boosters are the same component with different parts
  // set: here the session and the text for an empty list, there a marker object.
  BoosterListPanel& panel = w.panel->AddComponent<BoosterListPanel>();
  panel.grid = &grid;
  panel.session = &session;
  SceneObject& empty = Node("Empty", *w.window, {0.5f, 0.45f}, {0, 0}, {900, 400});
  MakeImage("Icon", empty, {0.5f, 0.2f}, {0, 0}, {150, 150}, "booster/speed");
  MakeText("Text", empty, {0.5f, 0.55f}, {0, 0}, {860, 120}, "No boosters yet.\nGet them in the shop or from the daily reward.", 36, kMuted);
  Button& toShop = MakeButton("ShopButton", empty, {0.5f, 0.9f}, {0, 0}, {420, 120}, "To the shop", "ui/button", kHard);
  Caption(toShop).SetBold(true);
  // The list is hidden before the shop opens, so the two panels are not left open together and
  // closing the shop leads back to the main screen.
  bindings.Bind(toShop, [listPanel, &ui] {
    (*listPanel)->SetActive(false);
    ui.OpenGameShop();
  });
  panel.emptyText = &empty;
  return panel;
}

void BuildActiveBoosters(GameManager& session, SceneObject& hud) {
  // A row between the map and prestige entries, under the bar and the boosts' band.
  SceneObject& column = PivotNode("ActiveBoosters", hud, {0.5f, 0}, {0, 384}, {736, 80}, {0.5f, 0});
  GridLayoutGroup& grid = column.AddComponent<GridLayoutGroup>();
  // Four cells of 178 and three gaps of 8 make 712 + 24 = 736, the row's width. A fifth running
  // booster starts a second line, 88 below the first.
  grid.SetColumnCount(4);
  grid.SetCellSize({178, 80});
  grid.SetSpacing({8, 8});
  session.activeBoostersIconsRoot = &column;
  for (GameBooster* booster : session.boosters) {
    // Each booster of the session gets a hidden icon from the start, in the session's order, so
    // starting a booster only has to show an object that already exists. The texts stay empty
    // until then.
    SceneObject& icon = Node(booster->SaveName(), column, {0, 0}, {0, 0}, {178, 80});
    MakeImage("Back", icon, {0.5f, 0.5f}, {0, 0}, {178, 80}, "ui/name_pill", Color(0.08f, 0.1f, 0.16f, 0.82f));
    ActiveBooster& active = icon.AddComponent<ActiveBooster>();
    active.icon = &MakeImage("Icon", icon, {0.19f, 0.5f}, {0, 0}, {64, 64}, booster->Icon());
    active.typeText = &MakeText("Type", icon, {0.64f, 0.3f}, {0, 0}, {116, 36}, "", 26);
    active.typeText->SetBold(true);
    active.timeText = &MakeText("Time", icon, {0.64f, 0.7f}, {0, 0}, {116, 36}, "", 26);
    active.colors = {Color(0.95f, 0.6f, 0.3f), Color(0.45f, 0.9f, 0.5f), Color(0.75f, 0.6f, 1.0f), Color(0.45f, 0.75f, 1.0f)};
    icon.SetActive(false);
  }
  // The arranger sits on the row itself and gets no session or empty text. The band it is given
  // below has the same place and size as the row's first line, so both must be moved together.
  BoosterListPanel& arranger = column.AddComponent<BoosterListPanel>();
  arranger.grid = &grid;
  // The row's first line as a band of its own, shown while a booster runs.
  SceneObject& band = PivotNode("ActiveBoostersBand", hud, {0.5f, 0}, {0, 384}, {736, 80}, {0.5f, 0});
  band.SetActive(false);
  arranger.shownMarker = &band;
}

// ---------------------------------------------------------------- adverts

AdsManager& BuildAdverts(GameManager& session, UiManager& ui, SceneObject& row, SceneObject& panelsRoot, ButtonBindings& bindings) {
  SceneObject& owner = SceneObject::Create("AdsManager");
  AdsManager& ads = owner.AddComponent<AdsManager>();
  ads.gm = &session;
  GameBooster& booster = BoosterCatalog::Current().advert;
  // The advert booster is the catalog's own object, apart from the boosters for sale, so it never
  // appears among the shop's tiles.
  ads.adsBooster = &booster;

  // The HUD entry: "BOOST X2", or the time the booster has left.
  Button& open = RowButton(row, "AdsBoostButton", 0, 250, std::string(AdsManager::BoostButtonText), "ui/video_play",
                           Color(0.85f, 0.3f, 0.55f));
  // The caption is handed over because the same text serves as the button's name and as its
  // countdown. The panel's title is a separate text that keeps the name.
  ads.openBoostPanelButtonText = &Caption(open);
  bindings.Bind(open, [&ads] { ads.OpenAdsBoostPanel(); });

  Window w = MakeWindow(ui, bindings, panelsRoot, "AdsBoostPanel", {940, 1180}, std::string(AdsManager::BoostButtonText),
                        [&ads] { ads.CloseAdsBoostPanel(); });
  ads.adsBoosterPanel = w.panel;
  // The booster's advert picture and description are optional: an empty one is replaced by its
  // ordinary icon or description, each on its own.
  MakeImage("Picture", *w.window, {0.5f, 0.25f}, {0, 0}, {240, 240}, booster.adsBoosterUISprite.empty() ? booster.Icon() : booster.adsBoosterUISprite);
  MakeText("Description", *w.window, {0.5f, 0.42f}, {0, 0}, {840, 120},
           booster.adsBoosterDescription.empty() ? booster.Description() : booster.adsBoosterDescription, 38, kMuted);
  ads.timerText = &MakeText("Timer", *w.window, {0.5f, 0.52f}, {0, 0}, {600, 90}, "", 64, kGold);
  ads.timerText->SetBold(true);
  // The timer starts hidden, so no empty line shows before the manager has a time to put there.
  ads.timerText->Object().SetActive(false);
  // This bar has to be made first, since the other one is drawn over it. Its paler fill is then
  // seen only where it reaches further than the upper bar's fill.
  ads.futureSlider = &MakeBar("FutureSlider", *w.window, {0.5f, 0.62f}, {0, 0}, {760, 48}, Color(0.7f, 1.0f, 0.6f, 0.55f));
  ads.currentSlider = &MakeBar("CurrentSlider", *w.window, {0.5f, 0.62f}, {0, 0}, {760, 48});
  // The second bar lies over the first: only the first bar's back shows.
  ads.currentSlider->GetComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  // The scale and the line about hours are fixed texts, not read from the booster or the manager.
  // If the step or the limit changes, these have to be edited by hand.
  MakeText("From", *w.window, {0.1f, 0.68f}, {0, 0}, {120, 50}, "0h", 30, kMuted);
  MakeText("To", *w.window, {0.9f, 0.68f}, {0, 0}, {120, 50}, "8h", 30, kMuted);
  MakeText("PerAdvert", *w.window, {0.5f, 0.72f}, {0, 0}, {840, 50}, "+4 hours for every advert, up to 8 hours", 30, kMuted);
  // The button starts with the text for no advert, so it promises nothing before the service has
  // reported one ready.
  Button& watch = MakeVideoButton("WatchAdButton", *w.window, {0.5f, 0.86f}, {0, 0}, {600, 150}, std::string(AdsManager::NoAdText), kVideo);
  Text& watchText = Caption(watch);
  watchText.SetBold(true);
  watchText.SetFontSize(46);
  ads.watchAdButton = &watch;
  return ads;
}

// ---------------------------------------------------------------- the reward calendar

DailyRewardsBlock& BuildReveal(UiManager& ui, SceneObject& panelsRoot, const std::vector<DailyRewardDay>& days,
                               const std::vector<GameBooster*>& boosters) {
  SceneObject& panel = Filling("DailyRewardReveal", panelsRoot);
  DailyRewardsBlock& block = panel.AddComponent<DailyRewardsBlock>();
  // The reveal closes only once the reward has been shown (its button comes last).
  auto close = [&block] {
    if (!block.showInProgress) block.Close();
  };
  Backdrop(panel, Color(0, 0, 0, 0.75f)).Object().AddComponent<PanelBackdrop>().onTap = close;
  ui.SetPanelCloseAction(&panel, close);
  SceneObject& window = MakeImage("Window", panel, {0.5f, 0.5f}, {0, 0}, {820, 940}, "ui/window", kWindow, true).Object();
  block.rewardBlockPanel = &window;
  Animator& animator = window.AddComponent<Animator>();
  animator.SetController("ui/panel");
  block.rewardBlockAnimator = &animator;
  Text& title = MakeText("Title", window, {0.5f, 0.1f}, {0, 0}, {700, 90}, "Your reward", 58, kGold);
  title.SetBold(true);
  MakeImage("Glow", window, {0.5f, 0.45f}, {0, 0}, {520, 520}, "ui/glow_shine", Color(1, 0.9f, 0.5f, 0.7f));
  // One hidden view per calendar day, all in the same spot, so the day's index picks the view and
  // only one should be shown at a time. The list must keep the order of the days, including days
  // with equal rewards.
  for (std::size_t i = 0; i < days.size(); ++i) {
    SceneObject& view = Node("Reward" + std::to_string(i + 1), window, {0.5f, 0.45f}, {0, 0}, {600, 500});
    MakeImage("Icon", view, {0.5f, 0.42f}, {0, 0}, {280, 280}, DayRewardIcon(days[i], boosters));
    // A booster day reads "1 x " and the name, a cash day "+" and the number, so a day worth 50
    // shows "+50".
    const std::string amount = days[i].IsBooster() ? "1 x " + DayRewardAmount(days[i], boosters) : "+" + DayRewardAmount(days[i], boosters);
    Text& text = MakeText("Amount", view, {0.5f, 0.88f}, {0, 0}, {600, 80}, amount, 50);
    text.SetBold(true);
    view.SetActive(false);
    block.rewardsViews.push_back(&view);
  }
  ParticleEffect& effect = Node("Effect", window, {0.5f, 0.4f}, {0, 0}, {500, 500}).AddComponent<ParticleEffect>();
  effect.SetEffect("ui/coins");
  effect.SetDuration(1.2f);
  // The effect and the button below are kept hidden for the reveal to switch on at its own
  // moments. Showing them here would give away the end of the sequence.
  effect.Object().SetActive(false);
  block.showRewardEffect = &effect;
  Button& collect = MakeButton("ClaimButton", window, {0.5f, 0.88f}, {0, 0}, {480, 140}, "Collect");
  Caption(collect).SetBold(true);
  Caption(collect).SetFontSize(46);
  collect.Object().SetActive(false);
  block.claimButton = &collect;
  panel.SetActive(false);
  return block;
}

DailyRewardsController& BuildCalendar(UiManager& ui, SceneObject& row, SceneObject& panelsRoot, ShopManager& shop, ButtonBindings& bindings) {
  SceneObject& owner = SceneObject::Create("DailyRewardsController");
  DailyRewardsController& calendar = owner.AddComponent<DailyRewardsController>();
  const ShopCatalog& catalog = ShopCatalog::Current();
  // Fill this list before the cells and the reveal are built, because both look up icons and names
  // in it. With an empty list every booster day would fall back to the cash look.
  calendar.boosters = catalog.DailyBoosters(BoosterCatalog::Current());
  calendar.rewards = catalog.days;
  calendar.currentDayImg = kDayCurrent;
  calendar.commonDayImg = kDayCommon;
  calendar.currentDayColor = Color(0.25f, 0.16f, 0.02f);
  calendar.commonDayColor = Color::White();
  calendar.enabledSprite = kClaimOn;
  calendar.disabledSprite = kClaimOff;

  // The main screen's calendar button: only while a claim is open. It opens the shop at its daily
  // reward entry.
  Button& entry = RowButton(row, "CalendarButton", 644, 160, "Daily", "ui/daily_gift", Color(0.95f, 0.55f, 0.2f));
  bindings.Bind(entry, [&shop] { shop.OpenShopFromCalendar(); });
  // Hidden by default, so the button does not flash up before the controller has decided whether a
  // claim is open. The shop needs no such step, as its own button is always there.
  entry.Object().SetActive(false);
  calendar.calendarButton = &entry.Object();

  Window w = MakeWindow(ui, bindings, panelsRoot, "DailyRewardsPopup", {1000, 1380}, "Daily Rewards", [&calendar] { calendar.ClosePopup(); });
  // Both fields point to the same panel, so showing or hiding it through one of them affects the
  // other as well.
  calendar.dailyRewardsPopup = w.panel;
  calendar.dailyRewardPopup = w.panel;
  MakeText("Hint", *w.window, {0.5f, 0}, {0, 160}, {900, 60}, "Come back every day: day 7 pays the best.", 34, kMuted);
  const std::size_t count = catalog.days.size();
  SceneObject& days = PivotNode("Days", *w.window, {0.5f, 0}, {0, 220}, {920, 840}, {0.5f, 0});
  for (std::size_t i = 0; i < count; ++i) {
    // Four to a row, the last row centred.
    const std::size_t row = i / 4;
    // The name row here hides the HUD row parameter inside the loop. The subtraction cannot go
    // below zero, because row * 4 is at most i, which is less than count. For 7 days the first row
    // holds 4 cells and the second 3.
    const std::size_t inRow = std::min<std::size_t>(4, count - row * 4);
    // Cells are spread around the middle, 460, at a pitch of 225. A full row starts at 460 - 1.5 *
    // 225 = 122.5, and a row of three stands at 235, 460 and 685. For y, 195 is half a cell's
    // height, so the second row's middle is at 615 and its bottom at 810, inside the 840 high
    // area.
    const float x = 460 + (static_cast<float>(i % 4) - (static_cast<float>(inRow) - 1) / 2) * 225;
    const float y = 195 + static_cast<float>(row) * 420;
    SceneObject& cellObject = Node("Day" + std::to_string(i + 1), days, {0, 0}, {x, y}, {205, 390});
    DailyReward& cell = cellObject.AddComponent<DailyReward>();
    cell.background = &cellObject.AddComponent<Image>();
    cell.background->SetSprite(kDayCommon);
    // The cell is only a picture of the day, so it takes no taps; claiming goes through the one
    // button below the days.
    cell.background->SetRaycastTarget(false);
    cell.dayNum = &MakeText("DayNum", cellObject, {0.5f, 0.12f}, {0, 0}, {200, 60}, "Day " + std::to_string(i + 1), 36);
    cell.dayNum->SetBold(true);
    MakeImage("Icon", cellObject, {0.5f, 0.48f}, {0, 0}, {150, 150}, DayRewardIcon(catalog.days[i], calendar.boosters));
    Text& amount = MakeText("Amount", cellObject, {0.5f, 0.82f}, {0, 0}, {200, 90}, DayRewardAmount(catalog.days[i], calendar.boosters),
                            catalog.days[i].IsBooster() ? 28 : 44);
    amount.SetBold(true);
    // Made after the icon and the amount so that it darkens them, and before the tick so that the
    // tick stays bright on top. Both start hidden.
    SceneObject& shadow = MakeImage("Shadow", cellObject, {0.5f, 0.5f}, {0, 0}, {205, 390}, "ui/backdrop", Color(0, 0, 0, 0.5f)).Object();
    shadow.SetActive(false);
    cell.shadow = &shadow;
    SceneObject& tick = MakeImage("Tick", cellObject, {0.5f, 0.48f}, {0, 0}, {140, 140}, "ui/check", kGreen).Object();
    tick.SetActive(false);
    cell.tick = &tick;
    // The cells are stored in day order, so index i here matches index i in calendar.rewards and
    // in the reveal's views.
    calendar.buttons.push_back(&cell);
  }
  // Anchored to the window's bottom edge, hence the negative offset, so it keeps its distance from
  // there if the window's height changes. White leaves the sprite's own colours as they are, and
  // the button starts with the disabled picture.
  Button& claim = MakeButton("ClaimButton", *w.window, {0.5f, 1}, {0, -130}, {560, 150}, std::string(DailyRewardsController::ClaimText),
                             kClaimOff, Color::White());
  Text& claimText = Caption(claim);
  claimText.SetBold(true);
  claimText.SetFontSize(48);
  calendar.claimButton = &claim;
  calendar.buttonImg = claim.GetComponent<Image>();
  calendar.dailyRewardText = &claimText;
  RefusalFeedback& refusal = claim.Object().AddComponent<RefusalFeedback>();
  refusal.priceText = &claimText;
  calendar.refusal = &refusal;

  // Built after the popup, so the reveal lies over the calendar it is started from.
  calendar.rewardsBlockController = &BuildReveal(ui, panelsRoot, catalog.days, calendar.boosters);
  return calendar;
}

}  // namespace

ShopOverlay BuildShopOverlay(GameManager& session, UiManager& ui, SceneObject& hud, SceneObject& panelsRoot) {
  ShopOverlay out;
  // One object holds the bindings of all the builders, apart from the panels, so hiding a panel
  // does not touch them.
  ButtonBindings& bindings = SceneObject::Create("ShopBindings").AddComponent<ButtonBindings>();

  // The row of entries between the map and prestige entries, under the bar and the boosts' band:
  // the advert booster, the booster list, the shop and (while open) the daily reward, with room
  // between them.
  SceneObject& row = PivotNode("HudRow", hud, {0.5f, 0}, {0, 260}, {804, 100}, {0.5f, 0});
  out.hudRow = &row;

  BuildActiveBoosters(session, hud);
  out.ads = &BuildAdverts(session, ui, row, panelsRoot, bindings);
  out.shop = &BuildShop(session, ui, panelsRoot, bindings);
  out.boosterList = &BuildBoosterList(session, panelsRoot, bindings, ui);
  // The calendar and its reveal come last: they open over the shop.
  out.calendar = &BuildCalendar(ui, row, panelsRoot, *out.shop, bindings);
  out.reveal = out.calendar->rewardsBlockController;

  Button& boostersButton = RowButton(row, "BoostersButton", 268, 180, "Boosts", "booster/speed", Color(0.25f, 0.6f, 0.3f));
  BoosterListPanel* list = out.boosterList;
  // The panel is captured as a plain pointer copied from the result, since the result itself is a
  // local that is gone by the time of a tap.
  bindings.Bind(boostersButton, [list, &ui] {
    ui.PlaySound(UiManager::ButtonSound);
    list->Object().SetActive(true);
  });
  Button& shopButton = RowButton(row, "ShopButton", 466, 160, "Shop", "ui/hard_cash", Color(0.3f, 0.45f, 0.85f));
  bindings.Bind(shopButton, [&ui] { ui.OpenGameShop(); });

  // Every advert button of the scene follows the service's readiness.
  if (session.linesManager != nullptr) {
    // The lines are read once, so they must already exist when the overlay is built. Empty slots
    // and lines with no advert button are skipped. The advert panel's own button is not in this
    // list, as the manager has it in a field of its own.
    for (LineHolder* holder : session.linesManager->lines)
      if (holder != nullptr && holder->watchAdButton != nullptr) out.ads->adsSceneButtons.push_back(holder->watchAdButton);
  }
  // The row and the running boosters stand under the panels.
  out.activeBoosters = hud.FindChild("ActiveBoosters");
  // Found by the names given in BuildActiveBoosters, so a rename there has to be repeated here;
  // otherwise these stay null and the move below skips the row.
  out.activeBoostersBand = hud.FindChild("ActiveBoostersBand");
  // The panels' index is read again for each object, because moving the first one can shift it.
  for (SceneObject* object : {&row, out.activeBoosters})
    if (object != nullptr) object->SetSiblingIndex(panelsRoot.SiblingIndex());
  return out;
}

}  // namespace corvanta
