// The memory dataset's reads of whole columns: the view's row ids and the table's arrays handed
// over as they are, and the view's bookmarks (a bookmark is a row id). Only for the platform's
// own classes (DataSetClass.h): a descendant's GetFieldData may make other values than the table
// keeps, and its scroll steps may want to hear the walk a view's bookmarks stand in for.
#include <algorithm>
#include <cstring>

#include "platform/db/DataSetClass.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/db/FieldValues.h"
#include "platform/db/MemoryDataSet.h"

namespace vcl {

namespace {

// The form the field reads the column's values in; vkNone where the field converts them in a
// way the read would not (a single-precision field over doubles, bytes over text).
TFieldValues::TKind ValueKind(TMemoryTable::TStorage storage, TFieldLayout layout) {
  switch (storage) {
    case TMemoryTable::stInt32:
    case TMemoryTable::stInt64:
      switch (layout) {
        case flInt8: case flUInt8: case flInt16: case flUInt16: case flInt32: case flUInt32: case flInt64:
          return TFieldValues::vkInteger;
        default: return TFieldValues::vkNone;
      }
    case TMemoryTable::stBoolean: return layout == flBoolean ? TFieldValues::vkBoolean : TFieldValues::vkNone;
    case TMemoryTable::stDouble: return layout == flDouble ? TFieldValues::vkFloat : TFieldValues::vkNone;
    case TMemoryTable::stCurrency: return layout == flCurrency ? TFieldValues::vkCurrency : TFieldValues::vkNone;
    case TMemoryTable::stText:
      return layout == flText || layout == flString ? TFieldValues::vkText : TFieldValues::vkNone;
    default: return TFieldValues::vkNone;
  }
}

}  // namespace

bool TMemoryDataSet::ReadColumnValues(TField* field, TFieldValues& values, const uint32_t* rows, size_t count) {
  values.Clear();
  // Data and internal-calculated fields read what the table keeps (ColumnOf: -1 for others).
  if (!Active() || !field || !IsPlatformDataSetClass(*this)) return false;
  const Integer column = ColumnOf(field);
  if (column < 0) return false;
  const TFieldLayout layout = FieldTypeInfo(field->DataType()).Layout;
  const TFieldValues::TKind kind = ValueKind(FTable.Storage(column), layout);
  if (kind == TFieldValues::vkNone) return false;
  const size_t textLimit = layout == flText ? static_cast<size_t>(std::max(field->DataSize(), 1)) : 0;
  values.Assign(kind, FTable.ColumnArrays(column), rows, count, textLimit);
  return true;
}

bool TMemoryDataSet::ReadFieldValues(TField* field, TFieldValues& values, const TBookmarkArray* bookmarks) {
  values.Clear();
  // While a record is edited or inserted its values are not in the table yet.
  if (State() != dsBrowse || !ReadColumnValues(field, values, FView.data(), FView.size())) return false;
  if (!bookmarks) return true;
  std::vector<uint32_t> rows;
  std::vector<size_t> indexes;
  rows.reserve(bookmarks->size());
  indexes.reserve(bookmarks->size());
  for (size_t i = 0; i < bookmarks->size(); ++i) {
    const std::span<const Byte> bookmark = bookmarks->Bytes(i);
    if (bookmark.size() != sizeof(TRowId)) continue;
    TRowId row;
    std::memcpy(&row, bookmark.data(), sizeof(TRowId));
    if (FTable.IsDeleted(row) || PositionOf(row) < 0) continue;
    rows.push_back(row);
    indexes.push_back(i);
  }
  values.AssignOwned(std::move(rows), std::move(indexes));
  return true;
}

bool TMemoryDataSet::BookmarksInScanOrder(const TBookmarkArray& bookmarks) {
  if (!Active() || State() != dsBrowse) return false;
  Integer previous = -1;
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    TRowId row;
    if (!LiveRowOf(bookmarks.Bytes(i), row)) return false;
    const Integer position = PositionOf(row);
    if (position < 0 || position < previous) return false;
    previous = position;
  }
  return true;
}

bool TMemoryDataSet::ReadViewBookmarks(TBookmarkArray& bookmarks, const std::vector<uint32_t>* places) {
  bookmarks.clear();
  if (!Active() || State() != dsBrowse || !IsPlatformDataSetClass(*this)) return false;
  TBookmark bookmark(sizeof(TRowId));
  auto add = [&](TRowId row) {
    std::memcpy(bookmark.data(), &row, sizeof(TRowId));
    bookmarks.push_back(bookmark);
  };
  if (!places) {
    bookmarks.reserve(FView.size(), sizeof(TRowId));
    for (const TRowId row : FView) add(row);
    return true;
  }
  bookmarks.reserve(places->size(), sizeof(TRowId));
  for (const uint32_t place : *places) {
    if (place >= FView.size()) {
      bookmarks.clear();
      return false;
    }
    add(FView[place]);
  }
  return true;
}

}  // namespace vcl
