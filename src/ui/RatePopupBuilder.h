#pragma once
// The rate-the-game popup the session opens when line 4 is bought: five stars to pick, the rate
// button (live once a star is picked; "Rate in Store" for five), and the block shown after a low
// rating, which offers the feedback mail instead of the store.

namespace corvanta {

class GameManager;
class SceneObject;
class UiManager;
class WebRequestsManager;

SceneObject& BuildRatePopup(UiManager& ui, SceneObject& panelsRoot, GameManager& session, WebRequestsManager* webRequests);

}  // namespace corvanta
