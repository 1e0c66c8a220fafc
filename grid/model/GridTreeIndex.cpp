#include "grid/model/GridTreeIndex.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "grid/model/TextSet.h"
#include "platform/db/DBConsts.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {
size_t TreeKeyTableSize(size_t count) {
  size_t size = 16;
  while (size < count * 2) size *= 2;
  return size;
}
size_t TreeKeyHash(const String& key) { return static_cast<size_t>(TextHash(key)); }
size_t TreeNumberHash(Int64 key) {
  const uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ULL;
  return static_cast<size_t>(h ^ (h >> 29));
}
}  // namespace

// The arrays go back whole: a cleared index keeps no room sized by the records.
void TVnTreeIndex::Clear() { *this = TVnTreeIndex(); }

Integer TVnTreeIndex::Find(const String& key) const {
  if (key.empty()) return -1;
  if (!FNumbers) return FindText(key);
  // Only the text IntToStr writes names a number ("007" and "+7" name no record).
  Int64 number = 0;
  if (!TryStrToInt64(key, number) || IntToStr(number) != key) return -1;
  return FindNumber(number);
}

Integer TVnTreeIndex::FindText(const String& key) const {
  if (FKeyTable.empty()) return -1;
  const size_t mask = FKeyTable.size() - 1;
  for (size_t slot = TreeKeyHash(key) & mask;; slot = (slot + 1) & mask) {
    const Integer index = FKeyTable[slot];
    if (index < 0) return -1;
    if (FKeys[static_cast<size_t>(index)] == key) return index;
  }
}

Integer TVnTreeIndex::FindNumber(Int64 key) const {
  if (!FNumberRecords.empty()) {
    const uint64_t at = static_cast<uint64_t>(key) - static_cast<uint64_t>(FNumberBase);
    return at < FNumberRecords.size() ? FNumberRecords[static_cast<size_t>(at)] : -1;
  }
  if (FNumberTable.empty()) return -1;
  const size_t mask = FNumberTable.size() - 1;
  for (size_t slot = TreeNumberHash(key) & mask;; slot = (slot + 1) & mask) {
    const TNumberSlot& entry = FNumberTable[slot];
    if (entry.Index < 0) return -1;
    if (entry.Key == key) return entry.Index;
  }
}

void TVnTreeIndex::DuplicateKey(const String& key) {
  const String message = "The tree view needs unique key values; \"" + key + "\" occurs more than once.";
  Clear();
  DatabaseError(message);
}

void TVnTreeIndex::Build(std::vector<String>&& keys, const std::vector<String>& parents) {
  Clear();
  const size_t count = keys.size();
  FKeys = std::move(keys);
  const std::vector<String>& keyTexts = FKeys;
  FKeyTable.assign(TreeKeyTableSize(count), -1);
  const size_t mask = FKeyTable.size() - 1;
  for (size_t i = 0; i < count; ++i) {
    const String& key = keyTexts[i];
    if (key.empty()) continue;
    size_t slot = TreeKeyHash(key) & mask;
    while (FKeyTable[slot] >= 0) {
      if (FKeys[static_cast<size_t>(FKeyTable[slot])] == key) DuplicateKey(key);
      slot = (slot + 1) & mask;
    }
    FKeyTable[slot] = static_cast<Integer>(i);
  }
  Shape(count, [&](size_t n) { return parents[n].empty() ? -1 : FindText(parents[n]); });
}

void TVnTreeIndex::Build(const TVnTreeNumbers& keys, const TVnTreeNumbers& parents) {
  Clear();
  FNumbers = true;
  const size_t count = keys.Values.size();
  VCL_ASSERT(keys.Missing.size() == count && parents.Values.size() == count && parents.Missing.size() == count);
  size_t present = 0;
  Int64 low = 0, high = 0;
  for (size_t i = 0; i < count; ++i) {
    if (keys.Missing[i]) continue;
    const Int64 key = keys.Values[i];
    if (present == 0 || key < low) low = key;
    if (present == 0 || key > high) high = key;
    ++present;
  }
  // Numbers that fill most of their range (record numbers, counters) index an array.
  const uint64_t range = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  if (present > 0 && range < static_cast<uint64_t>(present) * 4) {
    FNumberBase = low;
    FNumberRecords.assign(static_cast<size_t>(range) + 1, -1);
    for (size_t i = 0; i < count; ++i) {
      if (keys.Missing[i]) continue;
      Integer& record = FNumberRecords[static_cast<size_t>(static_cast<uint64_t>(keys.Values[i]) - static_cast<uint64_t>(low))];
      if (record >= 0) DuplicateKey(IntToStr(keys.Values[i]));
      record = static_cast<Integer>(i);
    }
  } else {
    FNumberTable.assign(TreeKeyTableSize(present), TNumberSlot{});
    const size_t mask = FNumberTable.size() - 1;
    for (size_t i = 0; i < count; ++i) {
      if (keys.Missing[i]) continue;
      const Int64 key = keys.Values[i];
      size_t slot = TreeNumberHash(key) & mask;
      while (FNumberTable[slot].Index >= 0) {
        if (FNumberTable[slot].Key == key) DuplicateKey(IntToStr(key));
        slot = (slot + 1) & mask;
      }
      FNumberTable[slot] = TNumberSlot{key, static_cast<Integer>(i)};
    }
  }
  Shape(count, [&](size_t n) { return parents.Missing[n] ? -1 : FindNumber(parents.Values[n]); });
}

template <class TParentOf>
void TVnTreeIndex::Shape(size_t count, const TParentOf& parentOf) {
  FNodes.resize(count);
  // The children of each record lie together in scan order (a count per parent, then each child
  // in its parent's run), so that the walk reads a record's children from one place instead of
  // following links through the whole node array.
  TTreeArray<Integer> childEnd(count + 1, 0);
  for (size_t n = 0; n < count; ++n) {
    // A record that is its own parent is a loop of one: it is cut below, a root marked so.
    const Integer parent = parentOf(n);
    FNodes[n].Parent = parent;
    if (parent >= 0) ++childEnd[static_cast<size_t>(parent) + 1];
  }
  for (size_t n = 0; n < count; ++n) childEnd[n + 1] += childEnd[n];
  TTreeArray<Integer> children(static_cast<size_t>(childEnd[count]));
  for (size_t n = 0; n < count; ++n)
    if (const Integer parent = FNodes[n].Parent; parent >= 0)
      children[static_cast<size_t>(childEnd[static_cast<size_t>(parent)]++)] = static_cast<Integer>(n);
  // childEnd[n] is now where the children of n end, and childEnd[n - 1] where they begin.
  const TChildRuns runs{childEnd, children};
  std::vector<TWalkStep> walk;
  FPreorder.reserve(count);
  for (size_t i = 0; i < count; ++i)
    if (FNodes[i].Parent < 0) Visit(static_cast<Integer>(i), false, runs, walk);
  // What is left hangs below a loop of parents. Walking up from such a record repeats a record
  // R; the record whose parent is R becomes a root, which cuts the loop.
  if (FPreorder.size() == count) return;
  std::vector<bool> visited(count, false);
  for (Integer index : FPreorder) visited[static_cast<size_t>(index)] = true;
  std::vector<Integer> walkMark(count, -1);
  const size_t loopsStart = FPreorder.size();
  std::vector<std::pair<Integer, size_t>> loopRoots;  // each cut loop's root and where its walk starts
  for (size_t i = 0; i < count; ++i) {
    if (visited[i]) continue;
    Integer below = -1;
    Integer current = static_cast<Integer>(i);
    while (walkMark[static_cast<size_t>(current)] != static_cast<Integer>(i)) {
      walkMark[static_cast<size_t>(current)] = static_cast<Integer>(i);
      below = current;
      current = FNodes[static_cast<size_t>(current)].Parent;
    }
    FNodes[static_cast<size_t>(below)].Parent = -1;
    const size_t before = FPreorder.size();
    loopRoots.emplace_back(below, before);
    Visit(below, true, runs, walk);
    for (size_t k = before; k < FPreorder.size(); ++k) visited[static_cast<size_t>(FPreorder[k])] = true;
  }
  // The cut loops follow one another by their roots' places, as their order texts sort.
  std::vector<Integer> loops(FPreorder.begin() + static_cast<std::ptrdiff_t>(loopsStart), FPreorder.end());
  std::vector<size_t> ends;
  for (size_t k = 1; k < loopRoots.size(); ++k) ends.push_back(loopRoots[k].second);
  ends.push_back(FPreorder.size());
  std::vector<size_t> byRoot(loopRoots.size());
  for (size_t k = 0; k < byRoot.size(); ++k) byRoot[k] = k;
  std::sort(byRoot.begin(), byRoot.end(), [&](size_t a, size_t b) { return loopRoots[a].first < loopRoots[b].first; });
  FPreorder.resize(loopsStart);
  for (size_t k : byRoot)
    for (size_t at = loopRoots[k].second; at < ends[k]; ++at) {
      const Integer node = loops[at - loopsStart];
      FNodes[static_cast<size_t>(node)].Rank = static_cast<Integer>(FPreorder.size());
      FPreorder.push_back(node);
    }
}

// Depth first with a stack of its own (a deep tree must not exhaust the call stack), each record
// taking its children from its run. A child in the run of a record it no longer names as parent
// (the cut loop's root) is passed over. The children are linked as they are visited (first
// child, next sibling), for the toggles that walk a subtree later.
void TVnTreeIndex::Visit(Integer root, bool inLoop, const TChildRuns& runs, std::vector<TWalkStep>& walk) {
  const auto runOf = [&runs](Integer index) {
    const size_t n = static_cast<size_t>(index);
    return TWalkStep{index, n == 0 ? 0 : runs.End[n - 1], runs.End[n], -1};
  };
  auto enter = [&](Integer index, Integer level) {
    TVnTreeNode& node = FNodes[static_cast<size_t>(index)];
    node.Level = level;
    node.Rank = static_cast<Integer>(FPreorder.size());
    node.InLoop = inLoop;
    node.FirstChild = -1;
    node.NextSibling = -1;
    FPreorder.push_back(index);
    if (level > FMaxLevel) FMaxLevel = level;
    walk.push_back(runOf(index));
  };
  walk.clear();
  enter(root, 0);
  while (!walk.empty()) {
    TWalkStep& step = walk.back();
    Integer child = -1;
    while (step.Next < step.End) {
      const Integer candidate = runs.Children[static_cast<size_t>(step.Next++)];
      if (FNodes[static_cast<size_t>(candidate)].Parent == step.Index) {
        child = candidate;
        break;
      }
    }
    if (child < 0) {
      walk.pop_back();
      continue;
    }
    TVnTreeNode& parent = FNodes[static_cast<size_t>(step.Index)];
    if (step.LastChild < 0) {
      parent.FirstChild = child;
      parent.Expandable = true;
    } else {
      FNodes[static_cast<size_t>(step.LastChild)].NextSibling = child;
    }
    step.LastChild = child;
    const Integer level = static_cast<Integer>(walk.size());
    enter(child, level);
  }
}

}  // namespace VnDBGrids
