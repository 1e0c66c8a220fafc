// Unit VnDBFilter, the filter data: a read-only dataset over a string list whose lines are the
// distinct values of a column, as the filter list and the filter form offer them.
//
// A line holds an optional sort key, the item text the user sees and an optional key text that
// the filter compares:  [sort key] #26 ' ' ] item [ #27 ' ' key ]
// A line without a key gives its item text to both fields. The sort key only orders the lines
// of the list and is never shown.
//
// TFilterValueCollector gathers such lines from a scan of a dataset: one line per value (lines
// equal but for case count once, the first one met stays), sorted once at the end, so a column
// of a million distinct values fills its list in O(n + d log d).
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "editors/VnDBCustData.h"

namespace vcl {
class TStrings;
}
namespace VnDBGrids {
class TVnColumn;
}

namespace VnDBFilter {
using namespace vcl;
using VnDBCustData::TVnDBCustomData;

// ---- The line layout ----

// Ends the sort key of a line.
extern const String FilterSortKeySeparator;  // #26 ' '
// Stands between the item text and the key text.
extern const String FilterKeySeparator;  // #27 ' '

// One line of the layout; the key is left out when it equals the item text.
String FilterDataLine(const String& sortKey, const String& item, const String& key);
// Appends that line to out.
void AppendFilterDataLine(String& out, const String& sortKey, const String& item, const String& key);
// The item text and the key text of a line.
String FilterDataItem(const String& line);
// The item text of a line, read in place.
std::string_view FilterDataItemOf(std::string_view line);
String FilterDataKey(const String& line);
// The text with every character case-folded: texts equal but for case fold to the same bytes.
String FoldedFilterText(const String& text);

// A key of fixed-width upper-case hexadecimal digits whose text order is the order of the
// values: every integer type (signed, unsigned, 64-bit), floats of both signs, currency and
// BCD; dates as yyyymmddhhnnsszzz; Booleans "0" and "1". Empty for Null, texts and anything
// that cannot be converted: such values sort by their item text.
String FilterOrderKey(const Variant& value);
// Appends that key to out, in place.
void AppendFilterOrderKey(String& out, const Variant& value);

// ---- Unit items ----

// The item text of a value whose display text is empty.
extern String SEmptyFilterItem;
// The field kinds whose columns offer the filter form.
extern TFieldKinds FilterFormFieldKinds;
// Fields of these types hold data that lists no values (blobs, memos, objects); wide memos do.
bool FilterValuesRefused(TFieldType type);

// ---- The dataset ----

class TVnDBFilterData : public TVnDBCustomData {
  VCL_CLASS(TVnDBFilterData, TVnDBCustomData)
 public:
  explicit TVnDBFilterData(TComponent* owner);
  // The dataset over the list (not owned).
  static TVnDBFilterData* CreateList(TComponent* owner, TStrings* listInstance);

  static constexpr Integer DefaultFieldSize = 20;

  // Each setter needs the dataset closed (the open-dataset error otherwise, the value stays).
  // A new name or size builds the fields again at the next opening; an empty name becomes
  // "Item" or "Key", a size of 0 or less DefaultFieldSize.
  const String& ListFieldName() const { return FListFieldName; }
  void SetListFieldName(const String& value);
  Integer ListFieldSize() const { return FListFieldSize; }
  void SetListFieldSize(Integer value);
  const String& KeyFieldName() const { return FKeyFieldName; }
  void SetKeyFieldName(const String& value);
  Integer KeyFieldSize() const { return FKeyFieldSize; }
  void SetKeyFieldSize(Integer value);
  TStrings* ListInstance() const { return FListInstance; }
  void SetListInstance(TStrings* value);

 protected:
  // The item field, then the key field: read-only wide strings.
  virtual void InitFieldDefsFromList();
  void InternalInitFieldDefs() override;
  void DoOnCountRecords(Integer& count) override;
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override;

 private:
  // Checks the dataset is closed, runs the change and drops the field definitions.
  template <class Change>
  void ChangeFieldSetting(Change change);

  TStrings* FListInstance = nullptr;
  String FListFieldName = "Item";
  Integer FListFieldSize = DefaultFieldSize;
  String FKeyFieldName = "Key";
  Integer FKeyFieldSize = DefaultFieldSize;
};

// ---- Gathering the lines ----

// A sort key with the index of what it stands for.
struct TKeyAt {
  UInt64 Key;
  Cardinal Index;
};
// Sorts by the keys' unsigned order, equal keys in the order they come (a radix sort).
void SortByKeys(std::vector<TKeyAt>& items);

// Calls add for the values of a text field over the dataset's view, each in the order of its
// first record (Null apart from the empty text), the values read as one column where the dataset
// keeps them (FieldValues.h). A value is handed on once, unless the column has so many distinct
// values that they hardly repeat: then the later records' values come unchecked (`checked`
// false) and may come again. False, without a call, where the dataset cannot read so.
bool ForEachDistinctText(TDataSet* dataSet, TField* field,
                         const std::function<void(std::string_view text, bool null, bool checked)>& add);

// Calls visit with the fields reading a record of each distinct value of the field that alone
// decides the column's texts and the key text (see ColumnTextSource), the cursor still: lookups,
// pick lists and formatting run once per value, and `distinct` is set (two values may still
// show the same text: their lines are merged later, see AddUnmerged). Where no such field can be
// read as a column, the dataset is walked from its first record and visit runs on each (the
// caller keeps the grid's place).
void ForEachColumnValueRecord(TDataSet* dataSet, VnDBGrids::TVnColumn* column, TField* keyField,
                              const std::function<void(bool distinct)>& visit);

// Calls add for the distinct numbers of a number field over the dataset's view, read as one
// column where the dataset keeps them (FieldValues.h): Null first when a record holds none, then
// each number once in ascending order, as the field's Value would read on its first record. False,
// without a call, where the dataset or the field cannot read so.
bool ForEachDistinctNumber(TDataSet* dataSet, TNumericField* field, const std::function<void(const Variant& value)>& add);

// One value of a column as its filter lists offer it: the key text the filter compares, the
// text the column shows, the value it sorts by, and whether it is known to be distinct (as in
// ForEachColumnValueRecord).
struct TColumnValue {
  String Key;
  String Item;
  Variant Order;
  bool Distinct = false;
};

// Calls add for the values of the column as ForEachColumnValueRecord visits them, with the key
// text of keyField, the column's display text and orderField's value (each left empty without
// its field). A number column whose texts follow its field alone lists its distinct numbers
// without a visit to a record of each (ForEachDistinctNumber).
void ForEachColumnValue(TDataSet* dataSet, VnDBGrids::TVnColumn* column, TField* keyField, TField* orderField,
                        const std::function<void(const TColumnValue& value)>& add);

class TFilterValueCollector {
 public:
  // Adds the line of a value unless a line equal but for case is there already.
  void Add(const String& sortKey, const String& item, const String& key);
  // Adds the line without looking for an equal one, for values that hardly repeat (a look in a
  // table of a million lines costs more than the sort): MoveTo merges equal lines then, the
  // first one added staying as with Add.
  void AddUnmerged(const String& sortKey, const String& item, const String& key);
  // As Add (merge) or AddUnmerged, the sort key written straight into the line: the prefix,
  // then the order key of the value (AppendFilterOrderKey; nothing for Unassigned).
  void AddValue(std::string_view prefix, const Variant& order, const String& item, const String& key, bool merge);
  // The lines gathered (lines added unmerged count until MoveTo merges them).
  Integer Count() const { return static_cast<Integer>(FEntries.size()); }
  void Clear();
  // Room for this many lines, made once instead of as they come.
  void Reserve(size_t lines);
  // The longest item and key texts added (in characters).
  Integer MaxItemLength() const { return FMaxItemLength; }
  Integer MaxKeyLength() const { return FMaxKeyLength; }
  // Replaces the list's lines with the gathered ones in the order of a sorted string list
  // (case-insensitive), inside one update; the collector is empty afterwards.
  void MoveTo(TStrings* list);

 private:
  // Where a gathered line lies in FLineTexts and its case-folded text in FFoldedTexts; a line
  // of ASCII characters alone keeps no folded copy (FoldedAt is Lowered): its folded text is its
  // own with A to Z read as a to z.
  static constexpr size_t Lowered = static_cast<size_t>(-1);
  struct TEntry {
    size_t LineAt;
    size_t LineLength;
    size_t FoldedAt;
    size_t FoldedLength;
  };
  std::string_view LineOf(const TEntry& entry) const {
    return std::string_view(FLineTexts).substr(entry.LineAt, entry.LineLength);
  }
  // The folded text's bytes and whether A to Z in them still read as a to z.
  std::string_view FoldedOf(const TEntry& entry, bool& lowered) const {
    lowered = entry.FoldedAt == Lowered;
    return lowered ? LineOf(entry) : std::string_view(FFoldedTexts).substr(entry.FoldedAt, entry.FoldedLength);
  }
  // Keeps the line just appended at lineAt to FLineTexts, unless merge finds an equal one
  // gathered (Add's rule).
  void PlaceLine(size_t lineAt, const String& item, const String& key, bool merge);
  // The order of two lines' folded texts (< 0, 0, > 0).
  int CompareFolded(const TEntry& a, const TEntry& b) const;
  // Eight bytes of the line's folded text from the given one on, big-endian (zeros past its
  // end).
  UInt64 FoldedWord(const TEntry& entry, size_t from) const;
  // The entries of the lines in the order of their folded texts, each text once (the first
  // line added of equal ones).
  std::vector<TKeyAt> LinesInOrder() const;
  // The slot holding the folded text, or the empty slot where it goes.
  size_t FindSlot(std::string_view folded, size_t hash) const;
  // Doubles the slots, placing the entries again by their kept hashes.
  void GrowSlots();
  // Counts the item's and key's characters into the longest ones.
  void NoteLengths(const String& item, const String& key);

  // The lines and their folded texts, one after another (a block each instead of a string a
  // line: no allocation per value).
  String FLineTexts;
  String FFoldedTexts;
  std::vector<TEntry> FEntries;
  bool FUnmerged = false;  // lines were added without a look for equal ones
  size_t FHashed = 0;      // lines placed in the slots
  // Open addressing with linear probing, at most half full; the size is a power of two. A slot
  // keeps the hash of its entry's folded text, so most probes compare no text.
  struct TSlot {
    size_t Hash = 0;
    Cardinal Entry = 0;  // index + 1; 0: empty
  };
  std::vector<TSlot> FSlots;
  Integer FMaxItemLength = 0;
  Integer FMaxKeyLength = 0;
};

}  // namespace VnDBFilter
