#pragma once
// The driver command that writes the player record, location records included: setPlayerData.

namespace corvanta {

// Registers the command in the current runtime's driver registry.
void RegisterLocationRecordDriverCommands();

}  // namespace corvanta
