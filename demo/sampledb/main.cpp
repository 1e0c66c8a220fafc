// varnix-sampledb: writes the sample SQLite database (see SampleData.h for its tables).
//
//   varnix-sampledb [--rows N] [--out FILE] [--seed S] [--verify]
//
// --rows is the number of orders (default 5000; 1000000 for the benchmarks); the other tables
// grow with it. The file is written under a temporary name and renamed when complete, so an
// interrupted run never leaves a half-made database behind.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "SampleData.h"

namespace {

void Usage(std::FILE* to) {
  std::fputs("usage: varnix-sampledb [--rows N] [--out FILE] [--seed S] [--verify]\n"
             "  --rows N    orders to write (default 5000)\n"
             "  --out FILE  the database file (default varnix-sample.db); replaced when it exists\n"
             "  --seed S    the generator's seed (default 2024); the same seed gives the same file\n"
             "  --verify    check the written database (counts, keys, trees, totals, pictures)\n",
             to);
}

bool ParseCount(const char* text, long long minimum, long long maximum, long long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtoll(text, &end, 10);
  return errno == 0 && end != text && *end == '\0' && value >= minimum && value <= maximum;
}

}  // namespace

int main(int argc, char** argv) {
  long long rows = 5000, seed = 2024;
  std::string out = "varnix-sample.db";
  bool verify = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--rows" && hasValue) {
      if (!ParseCount(argv[++i], 1, 100000000, rows)) {
        std::fprintf(stderr, "varnix-sampledb: --rows wants a number from 1 to 100000000\n");
        return 2;
      }
    } else if (arg == "--seed" && hasValue) {
      if (!ParseCount(argv[++i], 0, 0x7FFFFFFFFFFFFFFFLL, seed)) {
        std::fprintf(stderr, "varnix-sampledb: --seed wants a non-negative number\n");
        return 2;
      }
    } else if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--verify") {
      verify = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage(stdout);
      return 0;
    } else {
      Usage(stderr);
      return 2;
    }
  }

  namespace fs = std::filesystem;
  const std::string partial = out + ".part";
  try {
    const fs::path folder = fs::path(out).parent_path();
    if (!folder.empty()) fs::create_directories(folder);
    fs::remove(partial);
    const sampledb::SampleSizes sizes = sampledb::SizesFor(rows);
    {
      vcl::TSQLiteDatabase database(partial, vcl::omCreate, 0);
      sampledb::WriteSampleDatabase(database, sizes, static_cast<uint64_t>(seed));
      if (verify) sampledb::VerifySampleDatabase(database, sizes);
    }
    fs::rename(partial, out);
    std::printf("%s: %lld orders, %lld customers, %lld products, %lld employees\n", out.c_str(),
                static_cast<long long>(sizes.Orders), static_cast<long long>(sizes.Customers),
                static_cast<long long>(sizes.Products), static_cast<long long>(sizes.Employees));
    if (verify) std::printf("checked: ok\n");
    return 0;
  } catch (const std::exception& e) {
    std::error_code ignored;
    fs::remove(partial, ignored);
    std::fprintf(stderr, "varnix-sampledb: %s\n", e.what());
    return 1;
  }
}
