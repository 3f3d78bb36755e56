#pragma once

namespace corvanta {

// The steps of a location's prestige reset that other subsystems carry out, in the reset's order:
// the manager grid empties its slots, the achievements clear their partial progress.
enum class PrestigeResetStep { ManagerGrid = 0, Achievements = 1 };

}  // namespace corvanta
