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

void TVnTreeIndex::Clear() {
  FNodes.clear();
  FPreorder.clear();
  FNumbers = false;
  FKeyTable.clear();
  FKeys.clear();
  FNumberRecords.clear();
  FNumberTable.clear();
  FNumberBase = 0;
  FMaxLevel = 0;
}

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
  // Children are linked back to front so that each list keeps the scan order.
  for (size_t n = count; n-- > 0;) {
    const Integer parent = parentOf(n);
    if (parent < 0 || parent == static_cast<Integer>(n)) continue;
    TVnTreeNode& node = FNodes[n];
    node.Parent = parent;
    node.NextSibling = FNodes[static_cast<size_t>(parent)].FirstChild;
    FNodes[static_cast<size_t>(parent)].FirstChild = static_cast<Integer>(n);
  }
  FPreorder.reserve(count);
  std::vector<bool> visited(count, false);
  for (size_t i = 0; i < count; ++i)
    if (FNodes[i].Parent < 0) Visit(static_cast<Integer>(i), false);
  // What is left hangs below a loop of parents. Walking up from such a record repeats a record
  // R; the record whose parent is R becomes a root, which cuts the loop.
  if (static_cast<Integer>(FPreorder.size()) == static_cast<Integer>(count)) return;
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
    Visit(below, true);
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

// Depth-first without a stack (a deep tree must not exhaust the call stack): down to the first
// child, else on to the next sibling of the record or of its nearest ancestor that has one. A
// record leaves the cache seldom between its visit and the step past it. A child listed under a
// record it no longer names as parent (the cut loop's root) is passed over.
Integer TVnTreeIndex::FirstChildOf(Integer index) const {
  Integer child = Node(index).FirstChild;
  while (child >= 0 && Node(child).Parent != index) child = Node(child).NextSibling;
  return child;
}

Integer TVnTreeIndex::NextSiblingOf(Integer index) const {
  const Integer parent = Node(index).Parent;
  Integer next = Node(index).NextSibling;
  while (next >= 0 && Node(next).Parent != parent) next = Node(next).NextSibling;
  return next;
}

void TVnTreeIndex::Visit(Integer root, bool inLoop) {
  FNodes[static_cast<size_t>(root)].Level = 0;
  Integer index = root;
  while (true) {
    TVnTreeNode& node = FNodes[static_cast<size_t>(index)];
    node.Rank = static_cast<Integer>(FPreorder.size());
    node.InLoop = inLoop;
    FPreorder.push_back(index);
    if (node.Level > FMaxLevel) FMaxLevel = node.Level;
    if (const Integer child = FirstChildOf(index); child >= 0) {
      node.Expandable = true;
      FNodes[static_cast<size_t>(child)].Level = node.Level + 1;
      index = child;
      continue;
    }
    for (;;) {
      if (index == root) return;
      if (const Integer next = NextSiblingOf(index); next >= 0) {
        FNodes[static_cast<size_t>(next)].Level = Node(index).Level;
        index = next;
        break;
      }
      index = Node(index).Parent;
    }
  }
}

}  // namespace VnDBGrids
