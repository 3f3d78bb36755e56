#pragma once
// PData's state, one per game: a slot of the current Runtime.

#include <memory>

#include "persistence/ISaveLoadManager.h"
#include "persistence/PlayerDataContainer.h"

namespace corvanta {

struct PDataState {
  // The current record; none until the save orchestration has chosen one.
  std::shared_ptr<PlayerDataContainer> playerDataContainer;
  // The save orchestrator, used by Save and DeleteAll; not owned.
  ISaveLoadManager* saveLoadManager = nullptr;
  bool isSaving = false;
};

}  // namespace corvanta
