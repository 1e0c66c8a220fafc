// Form-file round trips for the tests of published classes: a new instance writes only what
// differs from its defaults, and what an instance writes reads back into a new instance that
// writes the same again.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/rtl/FormFiles.h"

namespace vcltest {

// One class's case: how to make a new instance, the properties a new one writes (names, in
// order: those without a default, or whose default does not hold for a new instance), and a
// few settings (property paths with values) for the round trip.
struct TRoundTripCase {
  const char* Class;
  std::function<vcl::TComponent*()> Create;
  std::vector<vcl::String> WrittenWhenNew;
  std::vector<std::pair<vcl::String, vcl::Variant>> Settings;
};

inline std::ostream& operator<<(std::ostream& out, const TRoundTripCase& c) { return out << c.Class; }

// The names of the properties a form-file text holds at its first level, in order.
inline std::vector<vcl::String> WrittenNames(const vcl::String& text) {
  std::vector<vcl::String> names;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == vcl::String::npos) end = text.size();
    vcl::String line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const size_t equals = line.find(" = ");
    if (equals != vcl::String::npos) names.push_back(line.substr(2, equals - 2));
  }
  return names;
}

// Runs the case: checks what a new instance writes, applies the settings, writes, reads the
// text into another new instance and checks that it writes the same text and holds the same
// values. Returns the written text of the configured instance.
inline vcl::String RunRoundTrip(const TRoundTripCase& c) {
  using namespace vcl;
  TComponent* original = c.Create();
  TComponent* copy = c.Create();
  auto release = Finally([&] {
    copy->Free();
    original->Free();
  });
  const String fresh = ComponentToText(original);
  EXPECT_EQ(WrittenNames(fresh), c.WrittenWhenNew) << c.Class << " new:\n" << fresh;

  for (const auto& [path, value] : c.Settings) SetPropValue(original, path, value);
  const String text = ComponentToText(original);
  ReadComponentFromText(text, copy);
  EXPECT_EQ(ComponentToText(copy), text) << c.Class;
  for (const auto& [path, value] : c.Settings)
    EXPECT_EQ(GetPropValue(copy, path).AsString(), GetPropValue(original, path).AsString()) << c.Class << "." << path;
  return text;
}

}  // namespace vcltest
