#pragma once
// Plays the intro comic and the main tutorial as a new player would, for scripts and tools that
// start from a fresh game (a balance run, a test of what comes after): frame by frame on the
// engine's clock, it taps, through the game's own input, whatever the comic or the tutorial's hand
// asks for once it is there to take the tap: the comic's next button after its pause, line 1's
// seller, the worker, the lift, the customer at the counter, the upgrade button and the panel's
// Level Up, the seats and the hire button, and the last hint's button. The game ends up where a
// player's first minutes leave it: line 1 at level 2 with managers on the line, the lift and the
// shop, the tutorial stored as done.
//
// The driver's "playTutorial" command runs it (headless, on the virtual clock).

namespace corvanta {

class DriverCommandRegistry;
class Engine;

struct TutorialPlaythroughResult {
  bool finished = false;  // the tutorial is done (also when it already was)
  int step = 0;           // the tutorial's step at the end
  double seconds = 0;     // game time played
  int taps = 0;
};

// Plays for at most `maxSeconds` of game time in frames of `frameSeconds`. Needs a location scene
// with its tutorial (nothing is played when the tutorial is done already).
TutorialPlaythroughResult PlayTutorialThrough(Engine& engine, double maxSeconds = 600, double frameSeconds = 1.0 / 30.0);

// "playTutorial" {maxSeconds, frame}: the playthrough above; refused on the real clock.
void RegisterTutorialDriverCommands(DriverCommandRegistry& registry);

}  // namespace corvanta
