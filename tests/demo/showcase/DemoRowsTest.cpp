// varnix-demo --rows N: a sample database of N orders of its own beside the default one, made
// once and never replaced, shown by the grid and trees pages.
#include <cstdio>

#include "demo/showcase/DemoOptions.h"
#include "tests/demo/showcase/ShowcaseFormFixture.h"

namespace showcasetest {
namespace {

// Each case gives the arguments, whether ParseDemoOptions accepts them, and the Rows it must then
// hold; Rows stays 0 when --rows is absent.
TEST(DemoRowsOption, TakesAWholeNumberWithinTheSampleGeneratorsRange) {
  struct TCase {
    std::vector<std::string> Args;
    bool Valid;
    long long Rows;
  };
  // Accepted values run from 1 to 100000000. Zero, a sign, leading space, trailing letters,
  // exponent form, one past the top, an overflowing number, a missing value and another option in
  // the value's place are all refused.
  const TCase cases[] = {
      {{}, true, 0},
      {{"--rows", "1000000"}, true, 1000000},
      {{"--headless", "--rows", "1", "--out", "pages"}, true, 1},
      {{"--rows", "100000000"}, true, 100000000},
      {{"--rows", "7", "--rows", "9"}, true, 9},  // the last one holds, as for the other options
      {{"--rows"}, false, 0},
      {{"--rows", ""}, false, 0},
      {{"--rows", "0"}, false, 0},
      {{"--rows", "-5"}, false, 0},
      {{"--rows", "+5"}, false, 0},
      {{"--rows", " 5"}, false, 0},
      {{"--rows", "12x"}, false, 0},
      {{"--rows", "1e6"}, false, 0},
      {{"--rows", "100000001"}, false, 0},
      {{"--rows", "99999999999999999999"}, false, 0},  // beyond long long
      {{"--rows", "--headless"}, false, 0},
  };
  for (const TCase& c : cases) {
    std::string joined;
    // Brackets make empty and spaced arguments visible in failure output, e.g. {"--rows", ""}
    // prints "[--rows][]".
    for (const std::string& a : c.Args) joined += "[" + a + "]";
    TDemoOptions options;
    std::string error;
    ASSERT_EQ(ParseDemoOptions(c.Args, options, error), c.Valid) << joined;
    // A refusal must name the option in its message, so the user knows which argument was wrong.
    if (c.Valid)
      EXPECT_EQ(options.Rows, c.Rows) << joined;
    else
      EXPECT_NE(error.find("--rows"), std::string::npos) << joined << ": " << error;
  }
}

TEST(DemoRowsOption, TheUsageDocumentsIt) {
  // A temporary file catches PrintUsage's output; rewind moves back to the start before reading,
  // and only the first 4096 bytes are searched.
  std::FILE* to = std::tmpfile();
  ASSERT_NE(to, nullptr);
  PrintUsage(to);
  std::rewind(to);
  std::string text(4096, '\0');
  text.resize(std::fread(text.data(), 1, text.size(), to));
  std::fclose(to);
  EXPECT_NE(text.find("[--rows N]"), std::string::npos) << text;
  EXPECT_NE(text.find("varnix-sample-N.db"), std::string::npos) << text;
}

TEST(DemoRowsOption, EachSizeHasAFileOfItsOwnBesideTheDefault) {
  const std::filesystem::path standard = DefaultSampleDatabasePath("pages");
  // A size of 0 must give the same path as calling with no size.
  EXPECT_EQ(DefaultSampleDatabasePath("pages", 0), standard.string());
  for (const long long rows : {1LL, 5000LL, 1000000LL}) {
    const std::filesystem::path sized = DefaultSampleDatabasePath("pages", rows);
    EXPECT_EQ(sized.parent_path(), standard.parent_path());
    // For example, 5000 rows gives "varnix-sample-5000.db" in the default database's folder.
    EXPECT_EQ(sized.filename().string(), "varnix-sample-" + std::to_string(rows) + ".db");
  }
}

class DemoRowsRun : public ShowcaseFormRun {
 protected:
  // Opens the file read-only and returns the orders count, or -1 when the query yields no row.
  long long StoredOrders(const std::string& path) {
    TSQLiteDatabase database(path, omReadOnly, 0);
    TSQLiteStatement statement(database, "SELECT count(*) FROM orders");
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  }
};

TEST_F(DemoRowsRun, TheFormShowsADatabaseOfTheAskedSizeMadeOnceAndKept) {
  const std::string sized = (folder / "varnix-sample-70.db").string();
  std::string message;
  // The file does not exist yet, so this call creates it with 70 orders.
  ASSERT_TRUE(form->OpenSampleDatabase(sized, message, 70)) << message;
  EXPECT_EQ(Query()->RecordCount(), 70);
  EXPECT_EQ(StoredOrders(sized), 70);
  EXPECT_EQ(StoredOrders(databasePath), 60) << "the other database stays as it was";

  // Opened again with another size, the file is used as it is.
  ASSERT_TRUE(form->OpenSampleDatabase(sized, message, 90)) << message;
  EXPECT_EQ(Query()->RecordCount(), 70);
  EXPECT_EQ(StoredOrders(sized), 70);
}

}  // namespace
}  // namespace showcasetest
