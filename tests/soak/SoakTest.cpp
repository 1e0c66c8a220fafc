// Long random user sessions over the grid: a client dataset kept in memory, and a client-cursor
// query over a table of an SQLite file. Each ends with the dataset (and the file) holding
// exactly what the user left in it.
#include "tests/soak/SoakSession.h"

namespace soaktest {
namespace {

// Two faults of earlier long runs are kept as focused tests: a value whose change notice raised
// stayed in a new record and was never written (the data-access tests' EditingFixture.
// AValueKeptWhenItsChangeNoticeRaisesReachesTheFile), and a text typed before a filter ended the
// edit went into the next new record (SoakFoundFaultsTest.cpp).

TEST_F(SoakSession, AClientDataSetKeepsWhatTheUserLeft) { RunSession(MakeClientRows(60)); }

TEST_F(SoakSession, AnSQLiteFileKeepsWhatTheUserLeft) { RunSession(MakeSQLiteRows(60)); }

}  // namespace
}  // namespace soaktest
