// A text store of an earlier version under a long name: the name fits a store's journal, so the
// store must be readable and writable as any other (carried into a database under that name).
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Registry.h"
#include "tests/platform/rtl/RegistryTestSupport.h"
#include "tests/platform/rtl/RtlTestSupport.h"

using namespace vcl;

namespace {

// Names of 234 to 247 bytes take a journal ("-journal") within 255 bytes, but the carry's own
// database beside the store (".<name>.carry-XXXXXX-journal") does not fit.
TEST(RegistryLongTextName, ATextStoreWhoseNameFitsItsJournalIsCarriedAndWritten) {
  for (const size_t length : {230u, 236u, 240u, 247u}) {
    SCOPED_TRACE(length);
    vcltest::TempDir dir;
    const std::string store = (dir.path / std::string(length, 'r')).string();
    vcltest::WriteBytes(store, "Varnix registry 2\nkey 1 \"S\"\nvalue \"V\" string \"old\"\n");
    EXPECT_EQ(vcltest::ValueReadAfresh(store, "S", "V"), "old");
    EXPECT_EQ(vcltest::WriteMessageAfresh(store, "S", "V", "new"), "");
    EXPECT_EQ(vcltest::ValueReadAfresh(store, "S", "V"), "new");
    EXPECT_EQ(vcltest::FileBytes(store).rfind("SQLite format 3", 0), 0u) << "still a text store";
  }
}

}  // namespace
