#pragma once
// Driver commands that read the player record: getPlayerData.

namespace corvanta {

// Registers the commands in the current runtime's driver registry.
void RegisterPlayerDataDriverCommands();

}  // namespace corvanta
