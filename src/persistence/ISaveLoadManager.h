#pragma once
// What PData needs of the save orchestrator: a full save and a wipe. The orchestrator component
// implements it, which keeps the data store free of scene code.

namespace corvanta {

class ISaveLoadManager {
 public:
  virtual ~ISaveLoadManager() = default;
  // The full save: location records into the record, then the record to every storage. Throws on failure.
  virtual void SaveData() = 0;
  // Empties the current record, then saves it to every storage.
  virtual void DeleteAll() = 0;
};

}  // namespace corvanta
