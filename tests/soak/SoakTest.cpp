// Long random user sessions over the grid: a client dataset kept in memory, and a client-cursor
// query over a table of an SQLite file. Each ends with the dataset (and the file) holding
// exactly what the user left in it.
#include "tests/soak/SoakSession.h"

namespace soaktest {
namespace {

// GAP: an SQLite session of an earlier build (seed 20261215) once found a record's customer key
// in the dataset but null in the file at event 69499, and seed 7 a new record given values the
// user did not type at event 152726. Both seeds now run 200,000 events clean on both datasets
// and the cause of the first was not found; the sanitizer build's long runs are to be repeated.
// Replay: VARNIX_SOAK_SEED=20261215 VARNIX_SOAK_EVENTS=69500 VARNIX_SOAK_TRACE=1.

TEST_F(SoakSession, AClientDataSetKeepsWhatTheUserLeft) { RunSession(MakeClientRows(60)); }

TEST_F(SoakSession, AnSQLiteFileKeepsWhatTheUserLeft) { RunSession(MakeSQLiteRows(60)); }

}  // namespace
}  // namespace soaktest
