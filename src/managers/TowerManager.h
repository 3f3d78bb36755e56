#pragma once
// The shop tower's manager seat: a seated manager makes customers buy by themselves. Seating one
// sends every customer waiting at the counter to it again (so they buy); there are no workers to
// start.

#include "managers/BaseManager.h"

namespace corvanta {

class CustmerPoolManager;

class TowerManager : public BaseManager {
 public:
  CustmerPoolManager* customerPoolManager = nullptr;

  ManagerEntityPtr ManagerEntity() const override { return entity_; }
  const corvanta::ManagerEntity* SeatedEntity() const override { return entity_.get(); }
  void AssignManagerEntity(ManagerEntityPtr entity) override;
  bool Active() const override { return entity_ != nullptr; }

 private:
  ManagerEntityPtr entity_;
};

}  // namespace corvanta
