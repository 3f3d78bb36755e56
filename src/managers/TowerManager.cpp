/*
 * Seats or clears the tower's manager; assigning null, or having no customer pool, only replaces
 * the stored pointer.
 */
#include "managers/TowerManager.h"

#include "core/CustmerPoolManager.h"
#include "core/Customer.h"

namespace corvanta {

void TowerManager::AssignManagerEntity(ManagerEntityPtr entity) {
  if (entity != nullptr && customerPoolManager != nullptr) {
    for (Customer* customer : customerPoolManager->CurrentActiveCustomers()) customer->StartShoping();
  }
  entity_ = std::move(entity);
}

}  // namespace corvanta
