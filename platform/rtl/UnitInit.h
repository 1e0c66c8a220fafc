// Explicit initialization and finalization of units.
//
// A unit registers a name, the units it depends on, and init and fini functions (usually from
// its .cpp through a static TUnitRegistration). Registration only records; nothing runs until
// InitializeUnits(). The order comes from the declared dependencies alone: a unit initializes
// after every unit it depends on and finalizes before them; units with no path between them go
// by name. Static-initialization order and C++ static destructors play no part.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Object.h"

namespace vcl {

// Duplicate names, unknown dependencies, dependency cycles, re-entrant calls.
VCL_EXCEPTION(EUnitError, Exception)

using TUnitProc = std::function<void()>;

class TUnitRegistry : public TObject {
  VCL_CLASS(TUnitRegistry, TObject)
 public:
  TUnitRegistry() = default;

  // Records a unit; init and fini may be empty. Checked by the next Initialize.
  void Register(const String& name, std::vector<String> dependsOn, TUnitProc init, TUnitProc fini);

  // The first call (and any call after units were registered since) runs the inits of the
  // units not yet initialized, in dependency order. Every call counts. When an init raises,
  // the units this call initialized are finalized again and the count stays as it was.
  void Initialize();
  // Counts down; the call that brings the count to 0 runs the finis in the reverse order of
  // the inits. A fini that raises does not stop the others; the first error is raised after.
  // Does nothing when the count is already 0.
  void Finalize();

  Integer InitCount() const { return FInitCount; }
  bool IsInitialized(const String& name) const;
  // The names of the initialized units in the order their inits ran.
  std::vector<String> InitializedUnits() const;

 private:
  struct TUnit {
    String Name;
    std::vector<String> DependsOn;
    TUnitProc Init;
    TUnitProc Fini;
    bool Initialized = false;
  };

  // Indexes of FUnits, every unit after its dependencies; raises EUnitError on bad declarations.
  std::vector<size_t> DependencyOrder() const;
  // Runs the finis of the given units (indexes into FUnits) from the last to the first.
  void RunFinis(const std::vector<size_t>& initialized, bool raise);

  std::vector<TUnit> FUnits;
  std::vector<size_t> FInitOrder;  // indexes of initialized units, in init order
  Integer FInitCount = 0;
  bool FRunning = false;
};

// The process's units.
TUnitRegistry& Units();
inline void InitializeUnits() { Units().Initialize(); }
inline void FinalizeUnits() { Units().Finalize(); }

// Registers a unit with the process's units from a static object in the unit's .cpp:
//   static const vcl::TUnitRegistration unit("VnDBGridsADO", {"VnDBGrids"}, &Init, &Fini);
struct TUnitRegistration {
  TUnitRegistration(const char* name, std::initializer_list<const char*> dependsOn, void (*init)(),
                    void (*fini)());
};

}  // namespace vcl
