// Long random user sessions over the grid: a client dataset kept in memory, and a client-cursor
// query over a table of an SQLite file. Each ends with the dataset (and the file) holding
// exactly what the user left in it.
#include "tests/soak/SoakSession.h"

namespace soaktest {
namespace {

// GAP: an SQLite session of an earlier build (2a4455a, seed 20261215, after its client session)
// stopped at event 69499 (69472 with a check after every event): a new record showed a customer
// key at its post that no write of this insert had given it, the database stored the columns the
// insert wrote (name, status) and gave its null back. Where the value in the new record came
// from is not found yet. Replay on that build: VARNIX_SOAK_SEED=20261215
// VARNIX_SOAK_EVENTS=200000 VARNIX_SOAK_TRACE=1 test_soak (both sessions).
// GAP: seed 7's new record given values the user did not type (event 152726) did not come back
// in the client session of c0ce249 (152,727 events); the build and session it was found on are
// not known.

TEST_F(SoakSession, AClientDataSetKeepsWhatTheUserLeft) { RunSession(MakeClientRows(60)); }

TEST_F(SoakSession, AnSQLiteFileKeepsWhatTheUserLeft) { RunSession(MakeSQLiteRows(60)); }

}  // namespace
}  // namespace soaktest
