#pragma once

#include <algorithm>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace vcl {

// The classes an application declared plain for a fast path: matched by exact type, since a
// descendant of a declared class may override what the declaration vouched for.
class TPlainClassSet {
 public:
  void Declare(const std::type_info& type) {
    if (!Holds(type)) FClasses.emplace_back(type);
  }
  bool Holds(const std::type_info& type) const {
    return std::find(FClasses.begin(), FClasses.end(), std::type_index(type)) != FClasses.end();
  }

 private:
  std::vector<std::type_index> FClasses;
};

}  // namespace vcl
