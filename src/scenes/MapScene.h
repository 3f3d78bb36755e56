#pragma once
// The world map ("Map"): a landscape strip with the twelve locations' sites along a winding road
// and the airport at its start, seen by a camera that scrolls sideways under a full-screen scroll
// view; the location menu as a card by the chosen pin; the currency counters along the top.
// World: 100 pixels a unit on a 1080 x 1920 screen, the strip running to the right.

#include <string_view>

namespace corvanta {

class Scene;

inline constexpr std::string_view MapSceneName = "Map";

namespace MapLayout {
inline constexpr float OrthographicSize = 9.6f;
inline constexpr float FirstSiteX = 1.2f;
inline constexpr float SiteSpacing = 4.6f;
inline constexpr float AirportX = -3.2f;
inline constexpr float AirportY = -1.8f;
// The camera's travel: from the airport's side to the last site.
inline constexpr float LeftBorderX = 0;
inline constexpr float RightBorderX = FirstSiteX + 11 * SiteSpacing;
float SiteX(int locationIndex);
float SiteY(int locationIndex);
}  // namespace MapLayout

void BuildMapScene(Scene& scene);

}  // namespace corvanta
