#pragma once
// The airport ("Airport"): the airfield above (sky, runway, hangar, control tower and the plane)
// and below it the board with two tabs: the expeditions (three offers, the pilot choice, the
// start, the flight's countdown) and the pilots (the merge grid, the stack and hiring). The
// rewards of a returned expedition are revealed over both. A 1080 x 1920 screen, 100 pixels a
// world unit.
//
// Also the airport's notice in a location's overlay: the airport button with its badge.

#include <string_view>

namespace corvanta {

class GameManager;
class Scene;
class UiManager;
struct LocationSceneObjects;

inline constexpr std::string_view AirportSceneName = "Airport";

namespace AirportLayout {
inline constexpr float OrthographicSize = 9.6f;
inline constexpr int Columns = 4;
inline constexpr int Rows = 3;
inline constexpr int CellCount = Columns * Rows;
inline constexpr float CellSpacing = 205;  // canvas units between cell centres
inline constexpr float RunwayY = 2.55f;    // world units
}  // namespace AirportLayout

void BuildAirportScene(Scene& scene);

// The airport button of a location's overlay (shown with a badge once the map is unlocked), and
// the map button shown only from then on.
void BuildAirportNotice(LocationSceneObjects& built);

}  // namespace corvanta
