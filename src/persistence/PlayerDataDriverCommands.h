#pragma once
// Driver commands that read and write the player record: getPlayerData, setPlayerData.

namespace corvanta {

// Registers the commands in the current runtime's driver registry.
void RegisterPlayerDataDriverCommands();

}  // namespace corvanta
