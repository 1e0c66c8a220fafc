// The tree index: keys kept as numbers (a dense range indexed by number, scattered numbers
// hashed) give the shape the same keys give as texts, and a key text finds its record only in
// the form IntToStr writes.
#include <gtest/gtest.h>

#include "grid/model/GridTreeIndex.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/SysUtils.h"

using namespace vcl;
using namespace VnDBGrids;

namespace {

struct TTreeCase {
  const char* Name;
  std::vector<Int64> Keys;     // 0: no key
  std::vector<Int64> Parents;  // 0: a root
};

// Keys mapped to numbers that fill a range or lie far apart (and below zero), which the index
// keeps in different ways.
struct TKeySpread {
  const char* Name;
  Int64 Scale, Offset;
};

TVnTreeNumbers Numbers(const std::vector<Int64>& values, const TKeySpread& spread) {
  TVnTreeNumbers numbers;
  for (Int64 value : values) {
    numbers.Values.push_back(value == 0 ? 0 : value * spread.Scale + spread.Offset);
    numbers.Missing.push_back(value == 0);
  }
  return numbers;
}

std::vector<String> Texts(const std::vector<Int64>& values, const TKeySpread& spread) {
  std::vector<String> texts;
  for (Int64 value : values) texts.push_back(value == 0 ? String() : IntToStr(value * spread.Scale + spread.Offset));
  return texts;
}

const TKeySpread kSpreads[] = {{"dense", 1, 0}, {"scattered", 1000000007, -5000000000000LL}};

TEST(GridTreeIndex, NumberKeysShapeTheTreeAsTheirTextsDo) {
  const TTreeCase cases[] = {
      {"two roots out of order", {4, 1, 6, 2, 5, 3}, {2, 0, 5, 1, 0, 1}},
      {"no key and an unknown parent", {1, 0, 3, 4}, {0, 1, 99, 3}},
      {"own parent", {1, 2, 3}, {1, 1, 2}},
      {"loop with a branch", {1, 2, 3, 4, 5}, {3, 1, 2, 2, 0}},
      {"two loops", {1, 2, 3, 4, 5}, {2, 1, 4, 3, 1}},
  };
  for (const TKeySpread& spread : kSpreads)
    for (const TTreeCase& c : cases) {
      SCOPED_TRACE(String(c.Name) + ", " + spread.Name);
      TVnTreeIndex byText, byNumber;
      byText.Build(Texts(c.Keys, spread), Texts(c.Parents, spread));
      byNumber.Build(Numbers(c.Keys, spread), Numbers(c.Parents, spread));
      ASSERT_EQ(byNumber.Count(), byText.Count());
      EXPECT_EQ(byNumber.Preorder(), byText.Preorder());
      EXPECT_EQ(byNumber.MaxLevel(), byText.MaxLevel());
      for (Integer i = 0; i < byText.Count(); ++i) {
        const TVnTreeNode& a = byText.Node(i);
        const TVnTreeNode& b = byNumber.Node(i);
        EXPECT_EQ(b.Parent, a.Parent) << i;
        EXPECT_EQ(b.Level, a.Level) << i;
        EXPECT_EQ(b.Rank, a.Rank) << i;
        EXPECT_EQ(b.InLoop, a.InLoop) << i;
        EXPECT_EQ(b.Expandable, a.Expandable) << i;
      }
      const std::vector<String> keys = Texts(c.Keys, spread);
      for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(byNumber.Find(keys[i]), keys[i].empty() ? -1 : static_cast<Integer>(i)) << keys[i];
    }
}

TEST(GridTreeIndex, AKeyTextFindsItsNumberOnlyAsWritten) {
  TVnTreeIndex index;
  index.Build(Numbers({7, 12, 3}, kSpreads[0]), Numbers({0, 7, 12}, kSpreads[0]));
  const struct {
    const char* Text;
    Integer Record;
  } finds[] = {{"7", 0}, {"12", 1}, {"3", 2}, {"007", -1}, {"+7", -1}, {" 7", -1}, {"7 ", -1},
               {"$C", -1}, {"8", -1}, {"-7", -1}, {"", -1}, {"99999999999999999999", -1}};
  for (const auto& find : finds) EXPECT_EQ(index.Find(find.Text), find.Record) << find.Text;
}

TEST(GridTreeIndex, ARepeatedNumberKeyIsRefusedByName) {
  for (const TKeySpread& spread : kSpreads) {
    SCOPED_TRACE(spread.Name);
    TVnTreeIndex index;
    const String repeated = IntToStr(2 * spread.Scale + spread.Offset);
    try {
      index.Build(Numbers({1, 2, 3, 2}, spread), Numbers({0, 1, 1, 1}, spread));
      ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find("\"" + repeated + "\""), String::npos) << e.Message();
    }
    EXPECT_EQ(index.Count(), 0);
    EXPECT_EQ(index.Find(repeated), -1);
  }
}

}  // namespace
