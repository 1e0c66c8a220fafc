// Long random user sessions over the grid: a client dataset kept in memory, and a client-cursor
// query over a table of an SQLite file. Each ends with the dataset (and the file) holding
// exactly what the user left in it.
#include "tests/soak/SoakSession.h"

namespace soaktest {
namespace {

// GAP: the long runs of the default seed stop at two faults not mended yet.
// - An SQLite file, event 69499 (and 23749 before the filter events came): the dataset holds a
//   record's customer key that the table lost (null in the file).
// Replay: VARNIX_SOAK_SEED=20261215 VARNIX_SOAK_EVENTS=64035 (or 69500) VARNIX_SOAK_TRACE=1.

TEST_F(SoakSession, AClientDataSetKeepsWhatTheUserLeft) { RunSession(MakeClientRows(60)); }

TEST_F(SoakSession, AnSQLiteFileKeepsWhatTheUserLeft) { RunSession(MakeSQLiteRows(60)); }

}  // namespace
}  // namespace soaktest
