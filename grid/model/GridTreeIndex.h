// TVnTreeIndex: the shape of a self-referencing record set, built in one pass from the key and
// parent values of the records in scan order: each record's parent, children (in scan order),
// level and a depth-first rank that places every subtree right after its root. A hash map from
// key to record replaces a search per record, so a build is linear in the record count. Keys
// of one integer field are kept as numbers (no texts made, and numbered records that fill a
// range are found by their number alone); other keys as texts.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/db/CellAllocator.h"
#include "platform/rtl/Types.h"

namespace VnDBGrids {
using namespace vcl;

// An array of a value per record, mapped apart where large (CellAllocator.h): made on a few huge
// pages and handed back whole when freed, as the tree is built again or switched off.
template <class T>
using TTreeArray = std::vector<T, TCellAllocator<T>>;

struct TVnTreeNode {
  Integer Parent = -1;       // -1: a root
  Integer FirstChild = -1;   // children in scan order, linked through NextSibling
  Integer NextSibling = -1;
  Integer Level = 0;
  Integer Rank = 0;          // position in depth-first order, from 0
  bool InLoop = false;       // the parent chain looped; the node belongs below a cut loop
  bool Expandable = false;   // it has children in the tree
};

// The keys (or parents) of the records as whole numbers; Missing[i]: record i has no value.
struct TVnTreeNumbers {
  TTreeArray<Int64> Values;
  std::vector<bool> Missing;
};

class TVnTreeIndex {
 public:
  // keys[i] empty: record i has no key and so no children; parents[i] empty: a root. A parent
  // text no record has as key also makes a root. Two records with one key raise
  // EDatabaseError naming the key (the tree could not be shown right). The index keeps the keys.
  void Build(std::vector<String>&& keys, const std::vector<String>& parents);
  // The same for keys that are numbers; Find then takes a number's text as IntToStr writes it.
  void Build(const TVnTreeNumbers& keys, const TVnTreeNumbers& parents);
  void Clear();

  Integer Count() const { return static_cast<Integer>(FNodes.size()); }
  const TVnTreeNode& Node(Integer index) const { return FNodes[static_cast<size_t>(index)]; }
  bool HasChildren(Integer index) const { return Node(index).Expandable; }
  // The record with the key, -1 for none.
  Integer Find(const String& key) const;
  Integer MaxLevel() const { return FMaxLevel; }
  // The records in depth-first order (roots in scan order, then the cut loops by the scan
  // places of their roots).
  const std::vector<Integer>& Preorder() const { return FPreorder; }

 private:
  struct TNumberSlot {
    Int64 Key = 0;
    Integer Index = -1;  // -1: free
  };
  Integer FindText(const String& key) const;
  Integer FindNumber(Int64 key) const;
  [[noreturn]] void DuplicateKey(const String& key);
  // The children of every record, each record's in one run in scan order: those of record n
  // from End[n - 1] (0 for the first record) to End[n] in Children.
  struct TChildRuns {
    const TTreeArray<Integer>& End;
    const TTreeArray<Integer>& Children;
  };
  // A record on the walk's way down: the rest of its run and the child visited last.
  struct TWalkStep {
    Integer Index;
    Integer Next, End;
    Integer LastChild;
  };
  // Links every record below its parent (parentOf(n): the record, -1 for none) and visits the
  // tree; the keys are in place.
  template <class TParentOf>
  void Shape(size_t count, const TParentOf& parentOf);
  void Visit(Integer root, bool inLoop, const TChildRuns& runs, std::vector<TWalkStep>& walk);

  TTreeArray<TVnTreeNode> FNodes;
  std::vector<Integer> FPreorder;
  bool FNumbers = false;
  // Text keys: open addressing over the key texts (record index or -1).
  TTreeArray<Integer> FKeyTable;
  std::vector<String> FKeys;
  // Number keys in a dense range: the record of each number from FNumberBase (or -1); others:
  // open addressing over the numbers.
  TTreeArray<Integer> FNumberRecords;
  Int64 FNumberBase = 0;
  TTreeArray<TNumberSlot> FNumberTable;
  Integer FMaxLevel = 0;
};

}  // namespace VnDBGrids
