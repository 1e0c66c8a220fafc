/*
 * Tests for the unit registry. Each test creates a TUnitRegistry and registers units by name, with
 * the names of their dependencies and init and fini callbacks. It then calls Initialize and
 * Finalize and checks the callbacks recorded in the shared unitTrace. Inits are expected in
 * dependency order and finis in reverse. Calls are counted, so only the first Initialize and the
 * last matching Finalize run callbacks. Bad declarations must raise EUnitError before any init
 * runs, and a failing init must undo what its call started. The last test uses the process-wide
 * Units(), filled by a static TUnitRegistration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/Lists.h"
#include "platform/rtl/UnitInit.h"

using namespace vcl;

namespace {

// Shared by every test that uses RegisterTraced, so each such test clears it first; leftover
// entries from an earlier test would break its equality checks.
std::vector<std::string> unitTrace;

// A unit that only writes its init and fini into the trace.
void RegisterTraced(TUnitRegistry* units, const std::string& name, std::vector<String> deps) {
  // Both lambdas capture name by value, so the callbacks do not depend on the caller's string
  // outliving this call.
  units->Register(name, std::move(deps), [name] { unitTrace.push_back("init " + name); },
                  [name] { unitTrace.push_back("fini " + name); });
}

// Registered from a static object, as a unit's .cpp does.
int staticInits = 0;
// Constructed during static initialization, before any test runs; the last test expects this
// registration alone to run nothing, leaving the init to InitializeUnits.
const TUnitRegistration staticUnit("UnitInitTest.Static", {}, [] { ++staticInits; }, [] { --staticInits; });

}  // namespace

TEST(UnitOrder, DependenciesAloneDecideWhateverTheRegistrationOrder) {
  // Grids depends on Classes; Adapter on Grids and Classes; Graphics on Classes only.
  struct Unit {
    const char* name;
    std::vector<String> deps;
  };
  const std::vector<Unit> units = {
      {"Adapter", {"Grids", "Classes"}}, {"Grids", {"Classes", "Graphics"}}, {"Classes", {}}, {"Graphics", {"Classes"}}};
  // Indices into units. Starting from the sorted 0..3, next_permutation visits all 24 registration
  // orders, and every one must give the same trace. The dependencies force Classes, then Graphics,
  // then Grids, then Adapter, so only one init order is valid.
  std::vector<size_t> order = {0, 1, 2, 3};
  do {
    unitTrace.clear();
    // A fresh registry for each permutation, freed at the end of the iteration, so no counts or
    // units carry into the next order.
    auto* registry = TUnitRegistry::Create();
    for (size_t i : order) RegisterTraced(registry, units[i].name, units[i].deps);
    registry->Initialize();
    registry->Finalize();
    EXPECT_EQ(unitTrace, (std::vector<std::string>{"init Classes", "init Graphics", "init Grids", "init Adapter",
                                               "fini Adapter", "fini Grids", "fini Graphics", "fini Classes"}));
    registry->Free();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(UnitOrder, AnAdapterUnregistersBeforeTheRegistryIsFreed) {
  // The registry unit owns a list that adapters join at init and leave at fini.
  TList* registered = nullptr;
  bool leftBeforeFree = false;
  auto* units = TUnitRegistry::Create();
  // Adapter is registered first but depends on Registry, so its init must see the list already
  // created and its fini must run before Registry's fini frees it; the address of registered is
  // just some pointer to store.
  units->Register("Adapter", {"Registry"}, [&] { registered->Add(&registered); },
                  [&] { registered->Remove(&registered); });
  units->Register("Registry", {}, [&] { registered = TList::Create(); },
                  [&] {
                    // True only if the adapter's fini already removed its entry, that is, if
                    // Adapter was finalized before Registry.
                    leftBeforeFree = registered->Count() == 0;
                    FreeAndNil(registered);
                  });
  units->Initialize();
  EXPECT_EQ(registered->Count(), 1);
  units->Finalize();
  EXPECT_TRUE(leftBeforeFree);
  EXPECT_EQ(registered, nullptr);
  units->Free();
}

TEST(UnitCounters, OnlyTheFirstInitAndTheLastFiniRun) {
  unitTrace.clear();
  auto* units = TUnitRegistry::Create();
  RegisterTraced(units, "A", {});
  units->Finalize();  // nothing to finalize yet: ignored
  units->Initialize();
  // The second call only raises the count to 2; the trace must still hold a single init.
  units->Initialize();
  EXPECT_EQ(units->InitCount(), 2);
  // The count drops from 2 to 1, so no fini runs yet and A stays initialized.
  units->Finalize();
  EXPECT_EQ(unitTrace, (std::vector<std::string>{"init A"}));
  EXPECT_TRUE(units->IsInitialized("A"));
  // This call takes the count to 0 and runs the fini; the next call finds nothing to finalize and
  // is ignored.
  units->Finalize();
  units->Finalize();
  EXPECT_EQ(unitTrace, (std::vector<std::string>{"init A", "fini A"}));
  EXPECT_FALSE(units->IsInitialized("A"));

  units->Initialize();  // a new round runs the init again
  EXPECT_EQ(unitTrace.back(), "init A");
  units->Finalize();
  units->Free();
}

TEST(UnitCounters, UnitsRegisteredLaterAreInitializedByTheNextCall) {
  unitTrace.clear();
  auto* units = TUnitRegistry::Create();
  RegisterTraced(units, "Base", {});
  units->Initialize();
  // Late is registered after the first round. The second Initialize runs only Late's init, since
  // Base is already up. The count is then 2, so two Finalize calls are needed before the finis
  // run, Late first because it depends on Base.
  RegisterTraced(units, "Late", {"Base"});
  units->Initialize();
  EXPECT_EQ(units->InitializedUnits(), (std::vector<String>{"Base", "Late"}));
  units->Finalize();
  units->Finalize();
  EXPECT_EQ(unitTrace, (std::vector<std::string>{"init Base", "init Late", "fini Late", "fini Base"}));
  units->Free();
}

TEST(UnitErrors, BadDeclarationsRaiseBeforeAnythingRuns) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::vector<String>>> units;
  };
  // Each case breaks one rule: a name used twice, a dependency nobody registered, a cycle through
  // A, C and B, and a unit depending on itself. D in the cycle case is valid, and its init must
  // not run either.
  const Case cases[] = {
      {"duplicate", {{"A", {}}, {"A", {}}}},
      {"unknown dependency", {{"A", {}}, {"B", {"Missing"}}}},
      {"cycle", {{"A", {"C"}}, {"B", {"A"}}, {"C", {"B"}}, {"D", {}}}},
      {"itself", {{"A", {"A"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unitTrace.clear();
    auto* units = TUnitRegistry::Create();
    for (const auto& [name, deps] : c.units) RegisterTraced(units, name, deps);
    // Registering accepts the bad declarations; the error is expected only from Initialize, with
    // no init run and the count left at 0.
    EXPECT_THROW(units->Initialize(), EUnitError);
    EXPECT_TRUE(unitTrace.empty());
    EXPECT_EQ(units->InitCount(), 0);
    units->Free();
  }
}

TEST(UnitErrors, AFailingInitUndoesTheUnitsItsCallInitialized) {
  unitTrace.clear();
  bool fail = true;
  auto* units = TUnitRegistry::Create();
  RegisterTraced(units, "A", {});
  RegisterTraced(units, "B", {"A"});
  // C depends on B, so A and B have already run when C throws; the expected trace then shows their
  // finis in reverse order and the count back at 0.
  units->Register("C", {"B"}, [&] {
    if (fail) throw EConvertError("C cannot start");
    unitTrace.push_back("init C");
  }, nullptr);
  EXPECT_THROW(units->Initialize(), EConvertError);
  EXPECT_EQ(unitTrace, (std::vector<std::string>{"init A", "init B", "fini B", "fini A"}));
  EXPECT_EQ(units->InitCount(), 0);
  EXPECT_TRUE(units->InitializedUnits().empty());

  // After the rollback, a second Initialize starts over and runs all three inits again.
  fail = false;
  unitTrace.clear();
  units->Initialize();
  EXPECT_EQ(unitTrace, (std::vector<std::string>{"init A", "init B", "init C"}));
  units->Finalize();
  units->Free();
}

TEST(UnitErrors, AFailingFiniStopsNoOtherAndIsRaisedAfter) {
  unitTrace.clear();
  auto* units = TUnitRegistry::Create();
  RegisterTraced(units, "A", {});
  // B has no init, so only A and C show init entries. B's fini throws, yet A's fini must still run
  // after it.
  units->Register("B", {"A"}, nullptr, [] { throw EConvertError("B cannot stop"); });
  RegisterTraced(units, "C", {"B"});
  units->Initialize();
  // The fini's exception is raised only after the remaining finis ran, and A is no longer marked
  // initialized.
  EXPECT_THROW(units->Finalize(), EConvertError);
  EXPECT_EQ(unitTrace, (std::vector<std::string>{"init A", "init C", "fini C", "fini A"}));
  EXPECT_FALSE(units->IsInitialized("A"));
  units->Free();
}

TEST(UnitErrors, InitAndFiniCannotCallBackIn) {
  auto* units = TUnitRegistry::Create();
  // The init calls Initialize again on the same registry while the outer call is still running;
  // EUnitError is expected from the outer call, with the count left at 0.
  units->Register("A", {}, [&] { units->Initialize(); }, nullptr);
  EXPECT_THROW(units->Initialize(), EUnitError);
  EXPECT_EQ(units->InitCount(), 0);
  units->Free();
}

TEST(ProcessUnits, StaticRegistrationRunsOnlyWhenAsked) {
  // The process registry may already be initialized when this test runs. before records that, and
  // staticInits is expected to be 1 if so and 0 if not.
  const Integer before = Units().InitCount();
  EXPECT_EQ(staticInits, before == 0 ? 0 : 1);  // registering ran nothing
  InitializeUnits();
  EXPECT_EQ(staticInits, 1);
  EXPECT_TRUE(Units().IsInitialized("UnitInitTest.Static"));
  // FinalizeUnits undoes only this round, so the counter returns to where it started.
  FinalizeUnits();
  EXPECT_EQ(staticInits, before == 0 ? 0 : 1);
}
