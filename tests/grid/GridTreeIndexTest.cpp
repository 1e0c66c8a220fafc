// The tree index: keys kept as numbers (a dense range indexed by number, scattered numbers
// hashed) give the shape the same keys give as texts, and a key text finds its record only in
// the form IntToStr writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <utility>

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

// A forest of shuffled records checked against the tree's own definition: a record's place is
// the chain of scan places from its root down to it, so that the depth-first order is the order
// of those chains; its level is its count of ancestors and its children link up in scan order.
// Parents nobody has, records without a key and lone records make roots; a record of its own
// parent is a cut loop's root, whose subtree follows all others; zero and one record make the
// smallest trees.
TEST(GridTreeIndex, AShuffledForestTakesTheOrderOfItsAncestorChains) {
  struct TForest {
    const char* Name;
    size_t Count;
  };
  for (const TForest forest : {TForest{"no record", 0}, TForest{"one record", 1}, TForest{"a few", 7},
                               TForest{"thousands", 5000}}) {
    SCOPED_TRACE(forest.Name);
    std::mt19937 random(7);
    // Keys 1..count in a shuffled scan order; each record's parent a smaller key or none, so
    // that no parent chain loops.
    std::vector<Int64> keys(forest.Count), parents(forest.Count, 0);
    std::iota(keys.begin(), keys.end(), 1);
    std::shuffle(keys.begin(), keys.end(), random);
    for (size_t i = 0; i < forest.Count; ++i) {
      const Int64 key = keys[i];
      const unsigned pick = random() % 10;
      if (key > 1 && pick < 7) parents[i] = 1 + static_cast<Int64>(random() % static_cast<unsigned>(key - 1));
      else if (pick == 7) parents[i] = key;  // its own parent
      else if (pick == 8) parents[i] = static_cast<Int64>(forest.Count) + 5;  // a parent nobody has
    }
    if (forest.Count > 3) keys[3] = 0;  // no key: its children become roots
    for (const TKeySpread& spread : kSpreads) {
      SCOPED_TRACE(spread.Name);
      TVnTreeIndex index;
      index.Build(Numbers(keys, spread), Numbers(parents, spread));
      ASSERT_EQ(index.Count(), static_cast<Integer>(forest.Count));
      std::map<Int64, Integer> recordOf;
      for (size_t i = 0; i < forest.Count; ++i)
        if (keys[i] != 0) recordOf[keys[i]] = static_cast<Integer>(i);
      std::vector<Integer> parentRecords(forest.Count);
      std::vector<std::vector<Integer>> childrenOf(forest.Count);
      for (size_t i = 0; i < forest.Count; ++i) {
        const auto found = recordOf.find(parents[i]);
        parentRecords[i] =
            parents[i] == 0 || found == recordOf.end() || found->second == static_cast<Integer>(i) ? -1 : found->second;
        if (parentRecords[i] >= 0) childrenOf[static_cast<size_t>(parentRecords[i])].push_back(static_cast<Integer>(i));
      }
      auto parentOf = [&](size_t i) { return parentRecords[i]; };
      std::vector<std::vector<Integer>> chains(forest.Count);
      for (size_t i = 0; i < forest.Count; ++i) {
        for (Integer n = static_cast<Integer>(i); n >= 0; n = parentOf(static_cast<size_t>(n))) chains[i].push_back(n);
        std::reverse(chains[i].begin(), chains[i].end());
      }
      auto inLoop = [&](size_t i) {
        const size_t root = static_cast<size_t>(chains[i].front());
        return keys[root] != 0 && parents[root] == keys[root];
      };
      std::vector<Integer> expected(forest.Count);
      std::iota(expected.begin(), expected.end(), 0);
      std::sort(expected.begin(), expected.end(), [&](Integer a, Integer b) {
        const size_t x = static_cast<size_t>(a), y = static_cast<size_t>(b);
        return std::make_pair(inLoop(x), chains[x]) < std::make_pair(inLoop(y), chains[y]);
      });
      ASSERT_EQ(index.Preorder(), expected);
      std::vector<Integer> rankOf(forest.Count);
      for (size_t r = 0; r < expected.size(); ++r) rankOf[static_cast<size_t>(expected[r])] = static_cast<Integer>(r);
      Integer maxLevel = 0;
      for (size_t i = 0; i < forest.Count; ++i) {
        const TVnTreeNode& node = index.Node(static_cast<Integer>(i));
        const std::vector<Integer>& children = childrenOf[i];
        EXPECT_EQ(node.Parent, parentOf(i)) << i;
        EXPECT_EQ(node.Level, static_cast<Integer>(chains[i].size()) - 1) << i;
        EXPECT_EQ(node.Rank, rankOf[i]) << i;
        EXPECT_EQ(node.InLoop, inLoop(i)) << i;
        EXPECT_EQ(node.Expandable, !children.empty()) << i;
        EXPECT_EQ(node.FirstChild, children.empty() ? -1 : children.front()) << i;
        for (size_t c = 0; c < children.size(); ++c)
          EXPECT_EQ(index.Node(children[c]).NextSibling, c + 1 < children.size() ? children[c + 1] : -1) << children[c];
        maxLevel = std::max(maxLevel, node.Level);
      }
      EXPECT_EQ(index.MaxLevel(), maxLevel);
    }
  }
}

}  // namespace
