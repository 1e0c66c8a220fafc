/*
 * Records units and runs their init and fini functions in an order taken only from their declared
 * dependencies. Initialize asks DependencyOrder for that order, which also rejects bad
 * declarations, and runs the pending inits; if one raises, RunFinis undoes that call's inits.
 * Finalize counts down the shared FInitCount and runs the finis in reverse init order once it
 * reaches zero. A TRunningGuard on FRunning stops an init or fini from re-entering either call.
 */
#include "platform/rtl/UnitInit.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>

namespace vcl {

namespace {

// Marks a registry busy for the length of a call; an init or fini calling back in is refused.
class TRunningGuard {
 public:
  explicit TRunningGuard(bool& flag) : FFlag(flag) {
    // The throw comes before the flag is set, and a constructor that throws never runs its
    // destructor, so the outer call's flag stays true until that call ends.
    if (FFlag) throw EUnitError("Units cannot be initialized or finalized from inside an init or fini");
    FFlag = true;
  }
  ~TRunningGuard() { FFlag = false; }
  // A copy would clear the shared flag a second time, possibly while the outer call is still
  // running.
  TRunningGuard(const TRunningGuard&) = delete;
  TRunningGuard& operator=(const TRunningGuard&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

void TUnitRegistry::Register(const String& name, std::vector<String> dependsOn, TUnitProc init,
                             TUnitProc fini) {
  FUnits.push_back(TUnit{name, std::move(dependsOn), std::move(init), std::move(fini)});
}

std::vector<size_t> TUnitRegistry::DependencyOrder() const {
  std::map<String, size_t> byName;
  for (size_t i = 0; i < FUnits.size(); ++i)
    if (!byName.emplace(FUnits[i].Name, i).second)
      throw EUnitError("Unit " + FUnits[i].Name + " is registered twice");

  // Kahn's algorithm; the ready units wait in name order so that the result never depends on
  // the order of registration.
  std::vector<size_t> pendingDeps(FUnits.size(), 0);
  std::vector<std::vector<size_t>> dependents(FUnits.size());
  for (size_t i = 0; i < FUnits.size(); ++i) {
    std::set<size_t> seen;
    for (const String& dep : FUnits[i].DependsOn) {
      auto found = byName.find(dep);
      if (found == byName.end())
        throw EUnitError("Unit " + FUnits[i].Name + " depends on unknown unit " + dep);
      // A dependency listed twice counts as one edge.
      if (!seen.insert(found->second).second) continue;
      ++pendingDeps[i];
      dependents[found->second].push_back(i);
    }
  }
  std::set<std::pair<String, size_t>> ready;
  for (size_t i = 0; i < FUnits.size(); ++i)
    if (pendingDeps[i] == 0) ready.emplace(FUnits[i].Name, i);

  std::vector<size_t> order;
  while (!ready.empty()) {
    // Names are unique, so the set's (name, index) order is name order: A, B and C with no
    // dependencies come out A, B, C whatever their registration order.
    const size_t unit = ready.begin()->second;
    ready.erase(ready.begin());
    order.push_back(unit);
    for (size_t next : dependents[unit])
      if (--pendingDeps[next] == 0) ready.emplace(FUnits[next].Name, next);
  }
  // Units still waiting are in a cycle or depend on one: A needing B and B needing A leave both at
  // 1, and the message lists them in registration order.
  if (order.size() != FUnits.size()) {
    String cycle;
    for (size_t i = 0; i < FUnits.size(); ++i)
      if (pendingDeps[i] != 0) cycle += (cycle.empty() ? "" : ", ") + FUnits[i].Name;
    throw EUnitError("Units caught in a dependency cycle: " + cycle);
  }
  return order;
}

void TUnitRegistry::Initialize() {
  TRunningGuard running(FRunning);
  // The order is checked before any init runs, so a bad declaration raises with nothing started.
  const std::vector<size_t> order = DependencyOrder();
  std::vector<size_t> done;
  try {
    for (size_t index : order) {
      TUnit& unit = FUnits[index];
      // Units initialized by an earlier call are skipped, so a later call runs only newly
      // registered units.
      if (unit.Initialized) continue;
      if (unit.Init) unit.Init();
      unit.Initialized = true;
      done.push_back(index);
      FInitOrder.push_back(index);
    }
  } catch (...) {
    // raise is false so the init's own exception propagates, not a fini's.
    RunFinis(done, false);
    // This call's units were appended last, so trimming the tail removes exactly them.
    FInitOrder.resize(FInitOrder.size() - done.size());
    throw;
  }
  ++FInitCount;
}

void TUnitRegistry::Finalize() {
  TRunningGuard running(FRunning);
  if (FInitCount == 0) return;
  if (--FInitCount > 0) return;
  std::vector<size_t> all;
  // FInitOrder is emptied before any fini runs, so it stays empty even when a fini raises.
  all.swap(FInitOrder);
  RunFinis(all, true);
}

void TUnitRegistry::RunFinis(const std::vector<size_t>& initialized, bool raise) {
  std::exception_ptr firstError;
  for (auto it = initialized.rbegin(); it != initialized.rend(); ++it) {
    TUnit& unit = FUnits[*it];
    // The flag is cleared before the fini runs, so a unit whose fini raises still reads as not
    // initialized.
    unit.Initialized = false;
    try {
      if (unit.Fini) unit.Fini();
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
    }
  }
  if (raise && firstError) std::rethrow_exception(firstError);
}

bool TUnitRegistry::IsInitialized(const String& name) const {
  return std::any_of(FUnits.begin(), FUnits.end(),
                     [&](const TUnit& unit) { return unit.Initialized && unit.Name == name; });
}

std::vector<String> TUnitRegistry::InitializedUnits() const {
  std::vector<String> names;
  for (size_t index : FInitOrder) names.push_back(FUnits[index].Name);
  return names;
}

TUnitRegistry& Units() {
  // Built on first use, so registrations from any static object find it ready.
  static TUnitRegistry units;
  return units;
}

TUnitRegistration::TUnitRegistration(const char* name, std::initializer_list<const char*> dependsOn,
                                     void (*init)(), void (*fini)()) {
  std::vector<String> deps(dependsOn.begin(), dependsOn.end());
  // Null pointers register as empty procs, which Initialize and RunFinis skip.
  Units().Register(name, std::move(deps), init ? TUnitProc(init) : TUnitProc(),
                   fini ? TUnitProc(fini) : TUnitProc());
}

}  // namespace vcl
