// Sorted TStringList against its plain baseline, std::vector<std::string> + std::sort +
// std::lower_bound with the same case-insensitive comparison, on 100,000 lines.
// Read the pairs side by side: SortedAdd/VectorSort and IndexOf/VectorLowerBound.
//
// Lines handed over from one text in a shuffled order (as a list of distinct values gets them
// after its sort): StringList_AddLines makes a string per line, PackedStrings_TakeText takes
// the text over and keeps each line's place; the baseline makes a std::vector<std::string> of
// the lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/PackedStrings.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace {

using vcl::String;

constexpr int LineCount = 100000;

// Mixed-case lines, some with accented letters, in random order.
const std::vector<String>& Lines() {
  static const std::vector<String> lines = [] {
    std::mt19937 random(2024);
    const char* const pieces[] = {"a", "B", "c", "D", "e", "F", "g", "h", "I", "j", "k", "L", "m",
                                  "n", "O", "p", "q", "R", "s", "t", "U", "v", "w", "x", "Y", "z",
                                  "\xC3\xA9", "\xC3\x84", "\xC3\xB6", " ", "-", "1", "7"};
    std::vector<String> result;
    result.reserve(LineCount);
    for (int i = 0; i < LineCount; ++i) {
      String line;
      for (int k = 8 + static_cast<int>(random() % 17); k > 0; --k) line += pieces[random() % std::size(pieces)];
      result.push_back(line + std::to_string(i));
    }
    return result;
  }();
  return lines;
}

// The lines in another random order, for lookups.
const std::vector<String>& Probes() {
  static const std::vector<String> probes = [] {
    std::vector<String> result = Lines();
    std::shuffle(result.begin(), result.end(), std::mt19937(99));
    return result;
  }();
  return probes;
}

bool LessText(const String& a, const String& b) { return vcl::AnsiCompareText(a, b) < 0; }

vcl::TStringList* SortedList() {
  auto* list = vcl::TStringList::Create(vcl::dupAccept, true, false);
  for (const String& line : Lines()) list->Add(line);
  return list;
}

void BM_StringList_SortedAdd(benchmark::State& state) {
  for (auto _ : state) {
    vcl::TStringList* list = SortedList();
    benchmark::DoNotOptimize(list->Count());
    list->Free();
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_StringList_SortedAdd)->Unit(benchmark::kMillisecond);

void BM_Baseline_VectorSort(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<String> v;
    for (const String& line : Lines()) v.push_back(line);
    std::sort(v.begin(), v.end(), LessText);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_Baseline_VectorSort)->Unit(benchmark::kMillisecond);

void BM_StringList_IndexOf(benchmark::State& state) {
  vcl::TStringList* list = SortedList();
  for (auto _ : state) {
    long found = 0;
    for (const String& probe : Probes()) found += list->IndexOf(probe) >= 0;
    if (found != LineCount) state.SkipWithError("a line was not found");
  }
  list->Free();
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_StringList_IndexOf)->Unit(benchmark::kMillisecond);

void BM_Baseline_VectorLowerBound(benchmark::State& state) {
  std::vector<String> v = Lines();
  std::sort(v.begin(), v.end(), LessText);
  for (auto _ : state) {
    long found = 0;
    for (const String& probe : Probes()) {
      auto it = std::lower_bound(v.begin(), v.end(), probe, LessText);
      found += it != v.end() && vcl::AnsiCompareText(*it, probe) == 0;
    }
    if (found != LineCount) state.SkipWithError("a line was not found");
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_Baseline_VectorLowerBound)->Unit(benchmark::kMillisecond);

// The lines one after another in a text, and their places in a shuffled order.
struct TLinesText {
  String Text;
  std::vector<vcl::TPackedStrings::TLine> Places;
};
const TLinesText& LinesText() {
  static const TLinesText text = [] {
    TLinesText result;
    for (const String& line : Lines()) {
      result.Places.push_back({result.Text.size(), line.size()});
      result.Text += line;
    }
    std::shuffle(result.Places.begin(), result.Places.end(), std::mt19937(7));
    return result;
  }();
  return text;
}

std::string_view LineAt(const TLinesText& text, size_t i) {
  return std::string_view(text.Text).substr(text.Places[i].At, text.Places[i].Length);
}

void BM_StringList_AddLines(benchmark::State& state) {
  const TLinesText& text = LinesText();
  for (auto _ : state) {
    vcl::TStringList* list = vcl::TStringList::Create();
    list->AddLines(text.Places.size(), [&](size_t i) { return LineAt(text, i); });
    benchmark::DoNotOptimize(list->Count());
    list->Free();
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_StringList_AddLines)->Unit(benchmark::kMillisecond);

void BM_PackedStrings_TakeText(benchmark::State& state) {
  const TLinesText& text = LinesText();
  for (auto _ : state) {
    state.PauseTiming();
    String copy = text.Text;  // the text the list takes over, made beforehand
    std::vector<vcl::TPackedStrings::TLine> places = text.Places;
    state.ResumeTiming();
    vcl::TPackedStrings* list = vcl::TPackedStrings::Create();
    list->TakeText(std::move(copy), std::move(places));
    benchmark::DoNotOptimize(list->Count());
    list->Free();
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_PackedStrings_TakeText)->Unit(benchmark::kMillisecond);

void BM_Baseline_VectorOfLines(benchmark::State& state) {
  const TLinesText& text = LinesText();
  for (auto _ : state) {
    std::vector<std::string> lines;
    lines.reserve(text.Places.size());
    for (size_t i = 0; i < text.Places.size(); ++i) lines.emplace_back(LineAt(text, i));
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_Baseline_VectorOfLines)->Unit(benchmark::kMillisecond);

}  // namespace
