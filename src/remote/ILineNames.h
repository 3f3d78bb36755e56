#pragma once
// What the published sheet of line names may change in a line's balance asset: its display name
// and its product's alias. Implemented by the asset (BaseStats), which lives above this folder.

#include <string>

namespace corvanta {

class ILineNames {
 public:
  virtual void SetLineNameAndAlias(const std::string& lineName, const std::string& lineAlias) = 0;

 protected:
  ILineNames() = default;
  ILineNames(const ILineNames&) = default;
  ILineNames& operator=(const ILineNames&) = default;
  ~ILineNames() = default;
  // Nothing of its own to compare: assets compare by their values.
  bool operator==(const ILineNames&) const = default;
};

}  // namespace corvanta
