// Format("%s=%d") against snprintf on the same arguments, in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/rtl/SysUtils.h"

namespace {

// Built once at startup, so constructing the key string is timed in neither benchmark.
const vcl::String kKey = "ColumnWidth";

void BM_Format(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) {
    // The value changes on every iteration, so each call formats a different number.
    vcl::String text = vcl::Format("%s=%d", {kKey, ++value});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Format);

void BM_Snprintf(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) {
    char buffer[64];
    // "ColumnWidth=" plus at most 11 characters of an int fits the 64-byte buffer, so n is the
    // full length written.
    const int n = std::snprintf(buffer, sizeof buffer, "%s=%d", kKey.c_str(), ++value);
    // Copying into a std::string gives both sides an owned string as the result.
    std::string text(buffer, static_cast<size_t>(n));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Snprintf);

void BM_FormatFloat(benchmark::State& state) {
  double value = 0.25;
  for (auto _ : state) {
    // The value steps by 1.5 (1.75, 3.25, 4.75 and so on), so each call rounds a new number.
    vcl::String text = vcl::Format("%.2f", {value += 1.5});
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FormatFloat);

void BM_SnprintfFloat(benchmark::State& state) {
  double value = 0.25;
  for (auto _ : state) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%.2f", value += 1.5);
    std::string text(buffer, static_cast<size_t>(n));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SnprintfFloat);

}  // namespace
