// Unit VnDBGrids: the change-order registry, which maps dataset classes to a way of writing
// and reading their sort order, and the property-path routines the order writers use.
//
// An entry names a dataset class, exactly or (with a leading "*") as the class or an ancestor
// of a dataset that publishes the entry's property. The grid asks for the last registered entry
// that matches its dataset and passes its own test; later registrations therefore win.
#pragma once
#include <functional>
#include <vector>

#include "platform/rtl/Types.h"

namespace vcl {
class TDataSet;
class TObject;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

// How an entry writes the order.
enum TChangeOrder : Byte {
  coChangeIndexFields,     // an index-field-names text of the open dataset ("IndexFieldNames")
  coChangeOrderFields,     // the "ORDER BY " of a command text; closed and reopened ("CommandText")
  coChangeSQLOrderFields,  // the "ORDER BY " of a SQL string list; closed and reopened ("SQL")
  coCustomChangeOrder,     // the entry's own routines
};

// An entry's extra acceptance test; called with the entry's own kind.
using TValidChangeOrder = std::function<bool(TDataSet* dataSet, TChangeOrder changeOrder)>;
// Writes an order text (already checked against the dataset) for the grid's dataset; false
// when the write failed (after putting the old order back and reporting the error).
using TCustomChangeOrder = std::function<bool(TVnCustomDBGrid* grid, const WideString& orderFields)>;
// The dataset's current order as order text.
using TCustomCurrentOrder = std::function<WideString(TVnCustomDBGrid* grid)>;

struct TChangeOrderItem {
  String DSClassName;
  TChangeOrder ChangeOrder = coChangeIndexFields;
  bool AscendOnly = false;  // this way of ordering cannot sort descending
  TValidChangeOrder IsValid;
  String PropName;  // empty: the kind's default property; a dotted path for the first two kinds
  String Suffix;    // index kind only: "ascending;descending;other" suffixes, as ":A;:D;:N"
  TCustomChangeOrder CustomChangeOrder;
  TCustomCurrentOrder CustomCurrentOrder;
};

class TChangeOrderList {
 public:
  // With the built-in entries.
  TChangeOrderList();

  TChangeOrderItem& Add(const String& className, TChangeOrder changeOrder, bool ascendOnly,
                        const TValidChangeOrder& isValid, const String& propName, const String& suffix);
  // The last registered entry that matches the dataset (nil for none). forChange asks for a
  // custom entry's change routine, otherwise for its current-order routine.
  const TChangeOrderItem* Find(TDataSet* dataSet, bool forChange);
  // Removes every entry with exactly this class name (case-sensitive) and kind.
  void Remove(const String& className, TChangeOrder changeOrder);

  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  const TChangeOrderItem& Items(Integer index) const { return FItems.at(static_cast<size_t>(index)); }
  // The index of the entry found last, -1 for none.
  Integer CacheIndex() const { return FCacheIndex; }

 private:
  std::vector<TChangeOrderItem> FItems;
  Integer FCacheIndex = -1;
};

// The unit's registry, created with the built-in entries on first use.
TChangeOrderList& ChangeOrderList();
// Frees the registry (the unit's finalization); the next use builds it afresh.
void FreeChangeOrderList();

// Appends an entry; a coCustomChangeOrder kind registers nothing.
void RegisterChangeOrder(const String& className, TChangeOrder changeOrder, bool ascendOnly,
                         const TValidChangeOrder& isValid = nullptr, const String& propName = String(),
                         const String& suffix = String());
void RegisterCustomChangeOrder(const String& className, const TCustomChangeOrder& changeOrder,
                               const TCustomCurrentOrder& currentOrder, bool ascendOnly,
                               const TValidChangeOrder& isValid = nullptr);
// Removes the entries of that class name and kind, built-in ones included; nothing when the
// registry was never built.
void UnRegisterChangeOrder(const String& className, TChangeOrder changeOrder);

// The acceptance tests of the built-in entries.
bool ValidADODataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder);
bool ValidClientDataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder);
bool ValidSimpleDataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder);
bool ValidSQLClientDataSetOrder(TDataSet* dataSet, TChangeOrder changeOrder);

// ---- Property paths ----
// A path names object properties separated by "." and ends with the property read or written
// ("DataSet.CommandText"). An unknown name, or a nil object on the way, raises EPropertyError
// naming the path: a missing object counts as a missing property.

// Walks the object parts of the path; `path` keeps the last name.
TObject* ResolvePropPath(TObject* instance, String& path);
String GetPathStrProp(TObject* instance, const String& path);
// An enumerated value as the name of its member, as "clUseClient".
String GetPathEnumProp(TObject* instance, const String& path);
void SetPathStrProp(TObject* instance, const String& path, const String& value);
// Whether the object at the end of the path exists and publishes the last name.
bool HasPathProp(TObject* instance, const String& path);

}  // namespace VnDBGrids
