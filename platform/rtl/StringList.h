// String lists: TStrings and TWideStrings (abstract), TStringList and TWideStringList.
//
// TStrings and TWideStrings have the same interface but are distinct classes, so that code can
// tell them apart with Is<>. Both descend from TStringsBase, which holds that interface and
// its behaviour; user code names one of the two.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

namespace vcl {

class TStream;
class TStringsBase;

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Delphi-style enumerator: `while (e.MoveNext()) use(e.Current());`. It rereads the count at
// every step, so removing lines while enumerating never reads past the end.
class TStringsEnumerator {
 public:
  explicit TStringsEnumerator(const TStringsBase* strings) : FStrings(strings) {}
  bool MoveNext();
  String Current() const;

 private:
  const TStringsBase* FStrings;
  Integer FIndex = -1;
};

// Iterator for range-for over the lines (by value); it ends when the index reaches the count
// of the moment.
class TStringsIterator {
 public:
  struct End {};
  TStringsIterator(const TStringsBase* strings, Integer index) : FStrings(strings), FIndex(index) {}
  String operator*() const;
  TStringsIterator& operator++() {
    ++FIndex;
    return *this;
  }
  bool operator!=(End) const;
  bool operator==(End e) const { return !(*this != e); }

 private:
  const TStringsBase* FStrings;
  Integer FIndex;
};

// The interface and behaviour shared by TStrings and TWideStrings. Descendants store the lines:
// they implement Get, GetCount, Insert, Delete and Clear, and usually GetObject, PutObject,
// Put and SetUpdateState.
class TStringsBase : public TPersistent {
  VCL_CLASS(TStringsBase, TPersistent)
 public:
  TStringsBase() = default;

  Integer Count() const { return GetCount(); }
  // Index errors raise EStringListError "List index out of bounds (n)".
  String Strings(Integer index) const { return Get(index); }
  // Calls visit with each line in order; a string list hands over its own lines, so a reader
  // of millions of lines copies only those it keeps.
  virtual void VisitLines(const std::function<void(std::string_view line)>& visit) const;
  void SetStrings(Integer index, const String& s) { Put(index, s); }
  TObject* Objects(Integer index) const { return GetObject(index); }
  void SetObjects(Integer index, TObject* object) { PutObject(index, object); }

  // Returns the index of the new line.
  virtual Integer Add(const String& s);
  virtual Integer AddObject(const String& s, TObject* object);
  Integer AddPair(const String& name, const String& value);
  void Append(const String& s) { Add(s); }
  // Adds every line (and object) of the other list, in one update.
  virtual void AddStrings(const TStringsBase* strings);
  void AddStrings(std::initializer_list<String> strings);
  virtual void Insert(Integer index, const String& s) = 0;
  virtual void InsertObject(Integer index, const String& s, TObject* object);
  virtual void Delete(Integer index) = 0;
  virtual void Clear() = 0;
  virtual void Move(Integer curIndex, Integer newIndex);
  virtual void Exchange(Integer index1, Integer index2);

  // First line equal to s under CompareStrings (case-insensitive unless the list says so).
  virtual Integer IndexOf(const String& s) const;
  // First line whose name matches under CompareStrings; -1 when none.
  virtual Integer IndexOfName(const String& name) const;
  Integer IndexOfObject(const TObject* object) const;

  // Copies the lines and objects of another TStrings or TWideStrings with one change notice.
  // The receiver keeps its own settings (sorting, duplicates, delimiters).
  void Assign(TPersistent* source) override;
  // Same count and the same lines in order, compared exactly.
  bool Equals(const TStringsBase* strings) const;

  // ---- Name=value lines ----
  Char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(Char value) { FNameValueSeparator = value; }
  // The text before the first separator; empty when the line has none.
  String Names(Integer index) const;
  // The text after the first separator; empty when the line has none.
  String ValueFromIndex(Integer index) const;
  // An empty value deletes the line.
  void SetValueFromIndex(Integer index, const String& value);
  // The value of the first line whose name matches; empty when none.
  String Values(const String& name) const;
  // Replaces the value or adds a line; an empty value deletes the line.
  void SetValues(const String& name, const String& value);

  // ---- Whole text ----
  // Every line followed by LineBreak, the last included.
  String Text() const { return GetTextStr(); }
  // Splits at CR, LF and CR LF (at LineBreak when it was set to something else).
  void SetText(const String& value) { SetTextStr(value); }
  const String& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const String& value) { FLineBreak = value; }

  // Items joined by Delimiter. An item is put in QuoteChar (inner quote characters doubled)
  // when it is empty or holds the delimiter, the quote character or a line break, and, unless
  // StrictDelimiter, any character up to the blank. QuoteChar #0 never quotes. The setter is
  // the inverse; without StrictDelimiter, blanks outside quotes also separate items.
  String DelimitedText() const;
  void SetDelimitedText(const String& value);
  Char Delimiter() const { return FDelimiter; }
  void SetDelimiter(Char value) { FDelimiter = value; }
  Char QuoteChar() const { return FQuoteChar; }
  void SetQuoteChar(Char value) { FQuoteChar = value; }
  bool StrictDelimiter() const { return FStrictDelimiter; }
  void SetStrictDelimiter(bool value) { FStrictDelimiter = value; }
  // DelimitedText with ',' and '"', not strict.
  String CommaText() const;
  void SetCommaText(const String& value);

  // ---- Updates ----
  // Nest; the list reports one change at the end of the outermost update.
  void BeginUpdate();
  void EndUpdate();

  // ---- Files and streams ----
  // Writes UTF-8 with a byte order mark. Reads from the position to the end: UTF-8 or UTF-16
  // (LE or BE) by their byte order marks, UTF-8 without one. File errors raise EFOpenError or
  // EFCreateError naming the file.
  void LoadFromFile(const String& fileName);
  void SaveToFile(const String& fileName) const;
  void LoadFromStream(TStream* stream);
  void SaveToStream(TStream* stream) const;

  TStringsEnumerator GetEnumerator() const { return TStringsEnumerator(this); }
  TStringsIterator begin() const { return TStringsIterator(this, 0); }
  TStringsIterator::End end() const { return {}; }

 protected:
  virtual String Get(Integer index) const = 0;
  virtual Integer GetCount() const = 0;
  virtual TObject* GetObject(Integer index) const;
  virtual void Put(Integer index, const String& s);
  virtual void PutObject(Integer index, TObject* object);
  // Called with true when the outermost update begins and false when it ends.
  virtual void SetUpdateState(bool updating);
  virtual Integer CompareStrings(const String& s1, const String& s2) const;
  virtual String GetTextStr() const;
  virtual void SetTextStr(const String& value);

  Integer UpdateCount() const { return FUpdateCount; }
  [[noreturn]] static void ListIndexError(Integer index);

 private:
  String JoinDelimited(Char delimiter, Char quote, bool strict) const;
  void SplitDelimited(const String& value, Char delimiter, Char quote, bool strict);

  Integer FUpdateCount = 0;
  Char FNameValueSeparator = U'=';
  Char FDelimiter = U',';
  Char FQuoteChar = U'"';
  bool FStrictDelimiter = false;
  String FLineBreak = sLineBreak;
};

class TStrings : public TStringsBase {
  VCL_CLASS(TStrings, TStringsBase)
 public:
  TStrings() = default;
};

class TWideStrings : public TStringsBase {
  VCL_CLASS(TWideStrings, TStringsBase)
 public:
  TWideStrings() = default;
};

namespace detail {

struct TStringItem {
  String FString;
  TObject* FObject = nullptr;
};

// The lines of a string list: a sequence kept in blocks of limited size, so that inserting in
// the middle of a long sorted list moves a few hundred items rather than all that follow. A copy
// of another list's items shares its blocks until either side changes one: that block alone is
// copied then.
class TStringItems {
 public:
  using TBlock = std::vector<TStringItem>;

  Integer Count() const { return FCount; }
  // Unchecked: callers check the index. The writable item is in a block of this list's own.
  TStringItem& operator[](Integer index);
  const TStringItem& operator[](Integer index) const;
  void Insert(Integer index, TStringItem item);
  void Erase(Integer index);
  void Clear();
  // Moves every item out into one vector (leaving this empty) and back.
  std::vector<TStringItem> TakeAll();
  void Assign(std::vector<TStringItem> items);
  // Adds count items after the last, made from the texts text(i), without objects.
  void Append(size_t count, const std::function<std::string_view(size_t index)>& text);
  // Adds the lines after the last, moved in, without objects.
  void Append(std::vector<String> lines);
  // Adds the items of other after the last, sharing its blocks.
  void AppendCopies(const TStringItems& other);

  // For bisection: the blocks in order, each non-empty.
  size_t BlockCount() const { return FBlocks.size(); }
  const TBlock& Block(size_t b) const { return *FBlocks[b]; }
  Integer BlockStart(size_t b) const { return FStarts[b]; }

 private:
  size_t BlockOf(Integer index) const;
  // The block to change: copied first when another list shares it.
  TBlock& Writable(size_t b);
  void Renumber(size_t fromBlock);
  // Adds count items, item(i) for each i, in half-full blocks after the last.
  template <class MakeItem>
  void AppendBlocks(size_t count, MakeItem item);

  std::vector<std::shared_ptr<TBlock>> FBlocks;
  std::vector<Integer> FStarts;  // index of each block's first item
  Integer FCount = 0;
  mutable size_t FLastBlock = 0;  // speeds up runs of nearby accesses
};

// The string list proper, shared by TStringList (Base = TStrings) and TWideStringList
// (Base = TWideStrings). Final is the concrete class handed to sort callbacks.
template <class Base, class Final>
class TStringListOf : public Base {
 public:
  // Compares the lines at two indexes: < 0, 0 or > 0.
  using TSortCompare = std::function<Integer(Final* list, Integer index1, Integer index2)>;

  TStringListOf() = default;
  explicit TStringListOf(bool ownsObjects) : FOwnsObjects(ownsObjects) {}
  TStringListOf(TDuplicates duplicates, bool sorted, bool caseSensitive)
      : FDuplicates(duplicates), FSorted(sorted), FCaseSensitive(caseSensitive) {}
  ~TStringListOf() override;

  // On a sorted list Add inserts at the sorted place (after equal lines); a line equal to one
  // already there is dropped under dupIgnore (the index of that one is returned) and raises
  // under dupError. Unsorted lists accept every line.
  Integer Add(const String& s) override;
  Integer AddObject(const String& s, TObject* object) override;
  void VisitLines(const std::function<void(std::string_view line)>& visit) const override;
  // Insert, Move and Exchange raise on a sorted list, which must keep its order.
  void Insert(Integer index, const String& s) override;
  void InsertObject(Integer index, const String& s, TObject* object) override;
  // Delete and Clear free the objects when OwnsObjects.
  void Delete(Integer index) override;
  void Clear() override;
  void Move(Integer curIndex, Integer newIndex) override;
  void Exchange(Integer index1, Integer index2) override;

  // Adds many lines in one step, with one change notice: an unsorted list appends them in
  // their order; a sorted list merges them into their places as Add would put them one by one
  // (after equal lines already there, equal new lines in their order), dropping duplicates under
  // dupIgnore and, under dupError, raising before it adds any.
  void AddLines(std::vector<String> lines);
  // As AddLines, the lines made from texts the caller holds (line(i) for each i below count):
  // an unsorted list stores them straight into its blocks, no vector of lines between.
  void AddLines(size_t count, const std::function<std::string_view(size_t index)>& line);
  // Replaces the lines and objects by those of source, as Assign does, moving them: source is
  // left empty. A sorted list, or a list owning objects on either side, assigns a copy instead
  // and leaves source as it was. For a list that was read only to be handed over.
  void TakeLines(Final* source);
  // Adds copies of the lines and objects of source (another list) after the last, block by
  // block, with one change notice. For an unsorted list.
  void AddItemsOf(const Final& source);

  Integer IndexOf(const String& s) const override;
  // On a sorted list: bisection; true when found, index = the first equal line or the place
  // where s would go. On an unsorted list: a plain search; index = Count when not found.
  virtual bool Find(const String& s, Integer& index) const;
  // Sorts by CompareStrings (stable); nothing to do on a sorted list.
  virtual void Sort();
  // Sorts by the given comparison (stable); nothing to do on a sorted list.
  virtual void CustomSort(const TSortCompare& compare);

  bool Sorted() const { return FSorted; }
  // Switching on sorts the lines; switching off keeps their order.
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates value) { FDuplicates = value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  // A sorted list sorts again under the new comparison.
  void SetCaseSensitive(bool value);
  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool value) { FOwnsObjects = value; }

  // OnChanging before a change and OnChange after it; inside BeginUpdate/EndUpdate each fires
  // once at most (OnChange at the end of the outermost update).
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  String Get(Integer index) const override;
  Integer GetCount() const override { return FItems.Count(); }
  TObject* GetObject(Integer index) const override;
  // Raises on a sorted list.
  void Put(Integer index, const String& s) override;
  void PutObject(Integer index, TObject* object) override;
  void SetUpdateState(bool updating) override;
  Integer CompareStrings(const String& s1, const String& s2) const override;

  virtual void Changing();
  virtual void Changed();

 private:
  void CheckIndex(Integer index) const;
  void CheckUnsorted() const;
  // Index of the first line >= s (upper: > s) by bisection over a sorted list.
  Integer Bound(const String& s, bool upper) const;
  Integer InsertSorted(const String& s, TObject* object);
  void InsertItem(Integer index, const String& s, TObject* object);
  void SortItems();

  TStringItems FItems;
  TDuplicates FDuplicates = dupIgnore;
  bool FSorted = false;
  bool FCaseSensitive = false;
  bool FOwnsObjects = false;
  bool FChangedInUpdate = false;
};

}  // namespace detail

class TStringList : public detail::TStringListOf<TStrings, TStringList> {
  VCL_CLASS(TStringList, TStrings)
 public:
  using TStringListOf::TStringListOf;
};

class TWideStringList : public detail::TStringListOf<TWideStrings, TWideStringList> {
  VCL_CLASS(TWideStringList, TWideStrings)
 public:
  using TStringListOf::TStringListOf;
};

using TStringListSortCompare = TStringList::TSortCompare;

extern template class detail::TStringListOf<TStrings, TStringList>;
extern template class detail::TStringListOf<TWideStrings, TWideStringList>;

}  // namespace vcl
