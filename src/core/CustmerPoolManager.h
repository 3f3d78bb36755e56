#pragma once
// The fixed set of customers of the scene: calls one to the counter after each purchase.

#include <vector>

#include "engine/Component.h"

namespace corvanta {

class Customer;
class GameManager;
class SceneObject;
class Transform;

class CustmerPoolManager : public Component {
 public:
  GameManager* gameManager = nullptr;
  SceneObject* customersRoot = nullptr;
  Transform* instatiateCustomerPos = nullptr;  // where customers appear

  const std::vector<Customer*>& Customers() const { return customers_; }
  // Customers active in the scene and waiting at the counter.
  std::vector<Customer*> CurrentActiveCustomers() const;
  // Calls a hidden customer of the kind the bought lines ask for. When none is free the call is
  // kept and made again as soon as a customer comes back to the pool.
  void RandomCustomer();
  void ReturnCustomer(Customer& customer);
  // Makes the calls that found no free customer, now that one may be back.
  void CallPending();
  int PendingCalls() const { return pendingCalls_; }

  void DescribeProperties(PropertySink& sink) const override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool CallOne();

  std::vector<Customer*> customers_;
  int pendingCalls_ = 0;
};

}  // namespace corvanta
