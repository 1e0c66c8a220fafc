// Runs as an ordinary user while alive, so that file permissions hold for a test run as root.
#pragma once
#include <unistd.h>

#include <cstdlib>

namespace vcltest {

class TOrdinaryUser {
 public:
  TOrdinaryUser() : FWasRoot(::geteuid() == 0) {
    if (FWasRoot) FActive = ::seteuid(65534) == 0;
  }
  ~TOrdinaryUser() {
    if (FWasRoot && FActive && ::seteuid(0) != 0) std::abort();
  }
  TOrdinaryUser(const TOrdinaryUser&) = delete;
  TOrdinaryUser& operator=(const TOrdinaryUser&) = delete;
  // False when a root run could not give up its rights (permissions cannot be shown then).
  bool Holds() const { return !FWasRoot || FActive; }

 private:
  bool FWasRoot;
  bool FActive = false;
};

}  // namespace vcltest
