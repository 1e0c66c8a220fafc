// TBookmarkArray: the packed list must hold what a vector of bookmarks holds through inserts,
// erasures and sorts, also when widths differ and it switches to an end offset per bookmark.
#include <random>

#include "platform/db/BookmarkArray.h"
#include "tests/platform/db/DbTestSupport.h"

namespace {

using namespace vcl;

TBookmark Mark(std::mt19937& random, size_t width) {
  TBookmark mark(width);
  for (Byte& b : mark) b = static_cast<Byte>(random() % 4);  // few values: equal bookmarks happen
  return mark;
}

TEST(BookmarkArray, HoldsWhatAVectorHoldsThroughEveryChange) {
  struct Case {
    unsigned Seed;
    std::vector<size_t> Widths;  // the widths bookmarks are drawn from
  };
  const Case cases[] = {{1, {4}}, {2, {4}}, {3, {4, 0, 3}}, {4, {8, 4}}, {5, {0}}};
  for (const Case& c : cases) {
    std::mt19937 random(c.Seed);
    TBookmarkArray array;
    std::vector<TBookmark> model;
    for (int step = 0; step < 400; ++step) {
      const unsigned action = random() % 10;
      if (action < 6 || model.empty()) {
        const TBookmark mark = Mark(random, c.Widths[random() % c.Widths.size()]);
        const size_t at = random() % (model.size() + 1);
        array.insert(at, mark);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), mark);
      } else if (action < 9) {
        const size_t at = random() % model.size();
        array.erase(at);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        auto less = [](const TBookmark& a, const TBookmark& b) { return a < b; };
        array.Sort(less);
        std::stable_sort(model.begin(), model.end(), less);
        EXPECT_TRUE(array.IsSorted(less));
      }
      ASSERT_EQ(array.ToVector(), model) << "seed " << c.Seed << " step " << step;
    }
    for (size_t i = 0; i < model.size(); ++i) EXPECT_TRUE(array.Equals(i, model[i]));
    TBookmarkArray copy(model), other;
    EXPECT_TRUE(copy == array);
    copy.swap(other);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(other == array);
  }
}

}  // namespace
