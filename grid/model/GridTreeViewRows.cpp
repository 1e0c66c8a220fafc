// The tree view's rows: rebuilding the tree fields of every record from one scan and a
// key-to-record index, and opening, closing and showing rows through that index, so that a
// toggle writes only the records of its subtree.
#include "grid/control/ChangeOrder.h"
#include "grid/control/DBGrid.h"
#include "grid/model/ColumnFieldText.h"
#include "grid/model/GridHelpers.h"
#include "grid/model/GridTreeStates.h"
#include "grid/model/GridTreeView.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldValues.h"
#include "platform/db/Fields.h"
#include "platform/db/MemoryDataSet.h"
#include "platform/rtl/SysUtils.h"

namespace VnDBGrids {

namespace {
// A record's key (or parent) as one text; empty when a value is missing.
String TreeKeyText(const std::vector<TField*>& fields) {
  String text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i]->IsNull()) return String();
    if (i > 0) text += '\x1f';
    text += fields[i]->AsString();
  }
  return text;
}

// The key (or parent) texts of the view's records as TreeKeyText makes them, read as columns
// where the dataset keeps its records; false where it cannot (integer and text fields only, of
// the platform's own classes: another class's AsString may make another text).
bool ReadTreeKeyTexts(TDataSet* dataSet, const std::vector<TField*>& fields, std::vector<String>& texts) {
  std::vector<TFieldValues> columns(fields.size());
  for (size_t f = 0; f < fields.size(); ++f) {
    if (!FieldClassIsOwn(fields[f]) || !dataSet->ReadFieldValues(fields[f], columns[f])) return false;
    const TFieldValues::TKind kind = columns[f].Kind();
    if (kind != TFieldValues::vkInteger && kind != TFieldValues::vkText) return false;
  }
  const size_t count = columns.empty() ? 0 : columns.front().Count();
  texts.assign(count, String());
  for (size_t i = 0; i < count; ++i) {
    String& text = texts[i];
    for (size_t f = 0; f < columns.size(); ++f) {
      const TFieldValues& values = columns[f];
      if (values.IsNull(i)) {
        text.clear();
        break;
      }
      if (f > 0) text += '\x1f';
      if (values.Kind() == TFieldValues::vkText)
        text += values.AsText(i);
      else
        text += IntToStr(values.AsInteger(i));
    }
  }
  return true;
}

// The key (or parent) values of the view's records as numbers, where they are one integer field
// the dataset keeps as a column; false otherwise (texts are read then).
bool ReadTreeKeyNumbers(TDataSet* dataSet, const std::vector<TField*>& fields, TVnTreeNumbers& numbers) {
  TFieldValues values;
  if (fields.size() != 1 || !FieldClassIsOwn(fields.front()) || !dataSet->ReadFieldValues(fields.front(), values) ||
      values.Kind() != TFieldValues::vkInteger)
    return false;
  const size_t count = values.Count();
  numbers.Values.resize(count);
  numbers.Missing.assign(count, false);
  for (size_t i = 0; i < count; ++i) {
    const bool missing = values.IsNull(i);
    numbers.Missing[i] = missing;
    numbers.Values[i] = missing ? 0 : values.AsInteger(i);
  }
  return true;
}

// The order text of a record: the numbers of its ancestors from the root down and its own,
// each the record's place in the scan (from 1) right-aligned in a fixed width, so that sorted
// texts list every subtree after its root and siblings in the order the scan met them. The root
// of a cut loop starts with a tilde, which sorts it and its subtree after every other record.
void TreeOrderNumberInto(String& text, size_t start, const TVnTreeIndex& index, Integer node, Integer width) {
  const size_t end = start + static_cast<size_t>(width);
  Integer number = node + 1;
  for (size_t at = end; number > 0 && at > start; number /= 10) text[--at] = static_cast<char>('0' + number % 10);
  if (index.Node(node).Parent < 0 && index.Node(node).InLoop) text[start] = '~';
}

void TreeOrderTextInto(String& text, const TVnTreeIndex& index, Integer node, Integer width) {
  text.assign(static_cast<size_t>((index.Node(node).Level + 1) * width), ' ');
  size_t end = text.size();
  for (Integer n = node; n >= 0; n = index.Node(n).Parent) {
    VCL_ASSERT(end >= static_cast<size_t>(width));
    end -= static_cast<size_t>(width);
    TreeOrderNumberInto(text, end, index, n, width);
  }
}

// The same for a record visited in depth-first order, from the text of the record visited last
// (which holds its parent's at the start).
void TreeOrderTextFromParent(String& text, const TVnTreeIndex& index, Integer node, Integer width) {
  const size_t start = static_cast<size_t>(index.Node(node).Level * width);
  VCL_ASSERT(text.size() >= start);
  text.resize(start);
  text.append(static_cast<size_t>(width), ' ');
  TreeOrderNumberInto(text, start, index, node, width);
}

Integer TreeOrderWidth(Integer count) { return Length(IntToStr(std::max<Integer>(count, 1))) + 1; }

// While the tree view works on every record: the dataset unfiltered, the user's place kept;
// afterwards the filter back (also after an error) and the position lock released.
class TTreeRowsScope {
 public:
  TTreeRowsScope(TVnCustomDBGrid* grid, TDataSet* dataSet, bool& useCurrentRec)
      : FGrid(grid), FDataSet(dataSet), FUseCurrentRec(useCurrentRec) {
    FGrid->DisablePosition();
    FFiltered = dataSet->Filtered();
    if (FFiltered) dataSet->SetFiltered(false);
  }
  ~TTreeRowsScope() {
    try {
      if (FFiltered && FDataSet->Active()) {
        // Filtering again starts from the first record: the record reached stays when it shows.
        const TBookmark reached = FDataSet->IsEmpty() ? TBookmark() : FDataSet->Bookmark();
        FDataSet->SetFiltered(true);
        if (!reached.empty() && FDataSet->BookmarkValid(reached)) FDataSet->GotoBookmark(reached);
      }
    } catch (...) {
    }
    try {
      if (FDataSet->Active()) {
        FGrid->SelectedRows()->Refresh();
        if (FDataSet->RecordCount() != FGrid->RecCount()) FGrid->UpdateSequenceValues();
      }
    } catch (...) {
    }
    FGrid->EnablePosition(FUseCurrentRec);
  }
  TTreeRowsScope(const TTreeRowsScope&) = delete;
  TTreeRowsScope& operator=(const TTreeRowsScope&) = delete;

 private:
  TVnCustomDBGrid* FGrid;
  TDataSet* FDataSet;
  bool& FUseCurrentRec;
  bool FFiltered = false;
};

// The tree's fields live in the records alone: an order in the command's SQL would run the
// command again and lose them. A dataset that sorts its records in memory takes the tree's
// order there instead (nil: the grid's order writer does).
TMemoryDataSet* TreeOrderInMemory(TDataSet* dataSet) {
  const TChangeOrderItem* item = ChangeOrderList().Find(dataSet, true);
  return item && item->ChangeOrder == coChangeSQLOrderFields ? dynamic_cast<TMemoryDataSet*>(dataSet) : nullptr;
}

// The records already come in the tree's order (each parent before its children, siblings in
// scan order), as in a list filled from a tree: a dataset that nothing can sort shows them so.
bool InTreeOrder(const TVnTreeIndex& index) {
  const std::vector<Integer>& preorder = index.Preorder();
  for (size_t i = 0; i < preorder.size(); ++i)
    if (preorder[i] != static_cast<Integer>(i)) return false;
  return true;
}

bool OrderNamesField(const String& order, const String& name) {
  try {
    for (const TOrderItem& item : ParseOrderItems(order))
      if (AnsiSameText(item.FieldName, name)) return true;
  } catch (const EDatabaseError&) {
  }
  return false;
}
}  // namespace

// ---- The current record ----

Integer TVnDBGridTreeView::RowState() {
  return FActive && FRowState && LinkedDataSet() ? TreeStateOf(FRowState) : 0;
}

Integer TVnDBGridTreeView::Level() { return FActive && FRowLevel && LinkedDataSet() && !FRowLevel->IsNull() ? FRowLevel->AsInteger() : 0; }
bool TVnDBGridTreeView::IsRowExpanded() { return (RowState() & TreeStateOpen) != 0; }
bool TVnDBGridTreeView::IsRowExpandable() { return (RowState() & TreeStateParent) != 0; }
bool TVnDBGridTreeView::IsRowVisible() {
  if (!FActive || !LinkedDataSet()) return false;
  const Integer state = RowState();
  return state == 0 || (state & TreeStateShown) != 0;
}

void TVnDBGridTreeView::ExpandRow(bool recurse) {
  if (IsRowExpandable() && !IsRowExpanded()) ToggleRow(recurse);
}
void TVnDBGridTreeView::CollapseRow(bool recurse) {
  if (IsRowExpandable() && IsRowExpanded()) ToggleRow(recurse);
}

Integer TVnDBGridTreeView::CurrentNode() {
  TDataSet* dataSet = LinkedDataSet();
  if (!dataSet || dataSet->IsEmpty()) return -1;
  const Integer node = FIndex.Find(TreeKeyText(dataSet->GetFieldList(KeyFields())));
  // A record added since the last rebuild may carry a key the index gives to another record.
  if (node < 0 || dataSet->CompareBookmarks(dataSet->Bookmark(), FBookmarks[static_cast<size_t>(node)]) != 0) return -1;
  return node;
}

bool TVnDBGridTreeView::CanRowExpand(bool expand) {
  bool allow = true;
  FGrid->RowExpanding(expand, allow);
  return allow;
}

void TVnDBGridTreeView::DoRowExpand(bool expand) { FGrid->RowExpand(expand); }

bool TVnDBGridTreeView::CanNodeExpand(TDataSet* dataSet, Integer node, bool expand) {
  const TBookmark bookmark = FBookmarks[static_cast<size_t>(node)];
  if (!dataSet->BookmarkValid(bookmark)) return false;
  dataSet->GotoBookmark(bookmark);
  return CanRowExpand(expand);
}

void TVnDBGridTreeView::WriteStates(TDataSet* dataSet, std::vector<Integer>& nodes) {
  if (nodes.empty()) return;
  TBookmarkArray bookmarks;
  for (Integer node : nodes) bookmarks.push_back(FBookmarks[static_cast<size_t>(node)]);
  const auto write = [&](size_t index) {
    const Integer state = FStates[static_cast<size_t>(nodes[index])];
    if (TreeStateOf(FRowState) != state) FRowState->SetAsInteger(state);
  };
  if (!WritesUnseen(dataSet)) {
    PostRecords(dataSet, bookmarks, write);
    nodes.clear();
    return;
  }
  // A dataset that keeps its records elsewhere (a list of tree items) cannot go to a record its
  // filter hides: its filter is off while the states are written.
  const bool filterOff = dataSet->Filtered() && !dynamic_cast<TMemoryDataSet*>(dataSet);
  if (filterOff) dataSet->SetFiltered(false);
  auto refilter = Finally([&] {
    if (filterOff) dataSet->SetFiltered(true);
  });
  // Written in place and tested again on their own: the dataset does not filter every record.
  dataSet->RefilterRecords(bookmarks, write);
  nodes.clear();
}

// ---- Rebuilding ----

void TVnDBGridTreeView::UpdateTreeView(bool flag) {
  TDataSet* dataSet = LinkedDataSet();
  if (!FActive || !dataSet || FInUpdate) return;
  String problem;
  {
    const String keyFields = KeyFields();
    const Variant keyValues = dataSet->IsEmpty() ? Variant() : dataSet->FieldValues(keyFields);
    bool useCurrentRec = true;
    TTreeRowsScope scope(FGrid, dataSet, useCurrentRec);
    try {
      UpdateTreeFields(flag);
    } catch (const Exception& e) {
      problem = e.Message();
      useCurrentRec = false;  // back to the record the user had
    }
    if (problem.empty() && !VarIsNull(keyValues) && !VarIsEmpty(keyValues)) dataSet->Locate(keyFields, keyValues, TLocateOptions{});
  }
  // A tree that cannot be shown right is not shown at all.
  if (!problem.empty()) Refuse(problem);
}

void TVnDBGridTreeView::UpdateTreeFields(bool flag) {
  TDataSet* dataSet = LinkedDataSet();
  if (!FActive || !dataSet || FInUpdate) return;
  FInUpdate = true;
  auto done = Finally([this] { FInUpdate = false; });
  ++FRebuildCount;
  FMaxLevel = 0;
  dataSet->CheckBrowseMode();
  // Writing order texts into a dataset sorted by them would move every record as it is
  // written: the grid's own order goes back first.
  TMemoryDataSet* inMemory = TreeOrderInMemory(dataSet);
  const String currentOrder = inMemory ? String() : FGrid->CurrentDataSetOrder();
  if (inMemory)
    inMemory->SetIndexFieldNames(String());  // the records in the command's order
  else if (OrderNamesField(currentOrder, RowOrderFieldName()) || OrderNamesField(currentOrder, RowStateFieldName()) ||
           OrderNamesField(currentOrder, RowLevelFieldName()))
    FGrid->WriteDataSetOrder(String());

  // Where an application could see the writes, each record is cleared and later written by an
  // edit and a post; the states are read once cleared.
  const bool inPlace = WritesUnseen(dataSet);
  if (!inPlace) ClearTreeFields(flag);

  // One scan in the dataset's order, which becomes the order of siblings.
  const std::vector<TField*> keyFields = dataSet->GetFieldList(KeyFields());
  const std::vector<TField*> parentFields = dataSet->GetFieldList(FParentFields);
  std::vector<String> keys, parents;
  TVnTreeNumbers keyNumbers, parentNumbers;
  bool byNumbers = false;  // keys and parents are one integer field each, read as numbers
  TTreeArray<Integer> oldStates;
  std::vector<bool> oldLoop;
  FBookmarks.clear();
  TFieldValues states, orders, levels;
  // Where the dataset keeps its records and nothing hears the walk, the fields are read as
  // columns, else record by record.
  const bool byColumns =
      inPlace && DataSetWalkUnheard(dataSet) && !keyFields.empty() && !parentFields.empty() &&
      ((byNumbers = ReadTreeKeyNumbers(dataSet, keyFields, keyNumbers) &&
                    ReadTreeKeyNumbers(dataSet, parentFields, parentNumbers)) ||
       (ReadTreeKeyTexts(dataSet, keyFields, keys) && ReadTreeKeyTexts(dataSet, parentFields, parents))) &&
      dataSet->ReadFieldValues(FRowState, states) &&
      states.Kind() == TFieldValues::vkInteger && dataSet->ReadFieldValues(FRowOrder, orders) &&
      orders.Kind() == TFieldValues::vkText && dataSet->ReadFieldValues(FRowLevel, levels) &&
      levels.Kind() == TFieldValues::vkInteger && dataSet->ReadViewBookmarks(FBookmarks);
  if (byColumns) {
    oldStates.resize(states.Count());
    oldLoop.resize(orders.Count());
    for (size_t i = 0; i < states.Count(); ++i) {
      oldStates[i] = states.IsNull(i) ? 0 : static_cast<Integer>(states.AsInteger(i));
      oldLoop[i] = !orders.IsNull(i) && orders.AsText(i).starts_with("~");
    }
  } else {
    keys.clear();
    parents.clear();
    byNumbers = false;
    FBookmarks.clear();
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next()) {
      keys.push_back(TreeKeyText(keyFields));
      parents.push_back(TreeKeyText(parentFields));
      oldStates.push_back(TreeStateOf(FRowState));
      oldLoop.push_back(!FRowOrder->IsNull() && FRowOrder->AsString().starts_with("~"));
      FBookmarks.push_back(dataSet->Bookmark());
    }
  }
  if (byNumbers)
    FIndex.Build(keyNumbers, parentNumbers);
  else
    FIndex.Build(std::move(keys), parents);
  const Integer count = FIndex.Count();
  const Integer width = TreeOrderWidth(count);
  // A text cut to the field's size would sort wrongly: a tree too deep for the field is refused.
  const Integer longest = (FIndex.MaxLevel() + 1) * width;
  if (FRowOrder->Size() > 0 && longest > FRowOrder->Size())
    DatabaseError("The tree view's order field " + FRowOrder->FieldName() + " holds " + IntToStr(FRowOrder->Size()) +
                  " characters; this tree needs " + IntToStr(longest) + ".");

  // States in depth-first order, so that a parent is done before its children: a record keeps
  // the open bit it had (all open with flag, for new records and below cut loops; once cleared
  // the record holds that bit already) and shows exactly when its parent shows and is open.
  FStates.assign(static_cast<size_t>(count), 0);
  for (Integer node : FIndex.Preorder()) {
    const size_t n = static_cast<size_t>(node);
    const TVnTreeNode& info = FIndex.Node(node);
    const bool fresh = inPlace && (flag || oldStates[n] == 0 || oldLoop[n]);
    Integer state = fresh ? TreeStateOpen : (oldStates[n] & TreeStateOpen);
    if (FIndex.HasChildren(node)) state |= TreeStateParent;
    const Integer parentState = info.Parent >= 0 ? FStates[static_cast<size_t>(info.Parent)] : TreeStateShown | TreeStateOpen;
    if ((parentState & TreeStateShown) && (parentState & TreeStateOpen)) state |= TreeStateShown;
    FStates[n] = state;
  }
  FMaxLevel = FIndex.MaxLevel();

  // Written in place, in one pass: the dataset's order does not depend on these fields now,
  // and the filter is off while the tree is rebuilt. Read as columns, the records that already
  // hold their values are left out: which of the fields differ is known ahead, and only those
  // are written.
  constexpr uint8_t kWriteLevel = 1, kWriteState = 2, kWriteOrder = 4;
  TTreeArray<uint8_t> writes;  // per record
  size_t changedCount = 0, levelCount = 0, stateCount = 0, orderCount = 0, orderBytes = 0;
  if (byColumns) {
    // In depth-first order each text extends its parent's: the texts are made a number each.
    writes.assign(static_cast<size_t>(count), 0);
    String path;
    for (Integer n : FIndex.Preorder()) {
      const size_t i = static_cast<size_t>(n);
      TreeOrderTextFromParent(path, FIndex, n, width);
      uint8_t write = 0;
      if (levels.IsNull(i) || levels.AsInteger(i) != FIndex.Node(n).Level) write |= kWriteLevel;
      if ((states.IsNull(i) ? 0 : states.AsInteger(i)) != FStates[i]) write |= kWriteState;
      if (orders.IsNull(i) || orders.AsText(i) != path) write |= kWriteOrder;
      writes[i] = write;
      if (!write) continue;
      ++changedCount;
      levelCount += (write & kWriteLevel) ? 1 : 0;
      stateCount += (write & kWriteState) ? 1 : 0;
      if (write & kWriteOrder) {
        ++orderCount;
        orderBytes += path.size();
      }
    }
  }
  // The records written, by their bookmarks: every record (the first activation) by the list
  // read, else those that change, in depth-first order.
  const bool allChanged = byColumns && changedCount == static_cast<size_t>(count);
  TBookmarkArray changedBookmarks;
  TTreeArray<Integer> changed;  // the record of each bookmark written, where not all are
  std::vector<TFieldWrite> columnWrites{TFieldWrite(FRowLevel), TFieldWrite(FRowState), TFieldWrite(FRowOrder)};
  if (byColumns) {
    columnWrites[0].Reserve(levelCount);
    columnWrites[1].Reserve(stateCount);
    columnWrites[2].Reserve(orderCount, orderBytes);
    if (!allChanged) changed.reserve(changedCount);
    String path;
    for (Integer n : FIndex.Preorder()) {
      const size_t i = static_cast<size_t>(n);
      const uint8_t write = writes[i];
      TreeOrderTextFromParent(path, FIndex, n, width);
      if (!write) continue;
      size_t k = i;
      if (!allChanged) {
        k = changed.size();
        changed.push_back(n);
        changedBookmarks.push_back(FBookmarks[i]);
      }
      if (write & kWriteLevel) columnWrites[0].AddInteger(k, FIndex.Node(n).Level);
      if (write & kWriteState) columnWrites[1].AddInteger(k, FStates[i]);
      if (write & kWriteOrder) columnWrites[2].AddText(k, path);
    }
  }
  const TBookmarkArray& written = byColumns && !allChanged ? changedBookmarks : FBookmarks;
  // Record by record, where the dataset cannot write columns: a record whose rank follows the
  // last one written extends its text, the others walk up to their root.
  String order;
  Integer lastRank = -2;
  const auto writeRecord = [&](size_t k) {
    const size_t n = byColumns && !allChanged ? static_cast<size_t>(changed[k]) : k;
    const TVnTreeNode& info = FIndex.Node(static_cast<Integer>(n));
    if (info.Rank == lastRank + 1)
      TreeOrderTextFromParent(order, FIndex, static_cast<Integer>(n), width);
    else
      TreeOrderTextInto(order, FIndex, static_cast<Integer>(n), width);
    lastRank = info.Rank;
    if (byColumns) {
      const uint8_t write = writes[n];
      if (write & kWriteLevel) FRowLevel->SetAsInteger(info.Level);
      if (write & kWriteState) FRowState->SetAsInteger(FStates[n]);
      if (write & kWriteOrder) FRowOrder->SetAsString(order);
      return;
    }
    if (FRowLevel->IsNull() || FRowLevel->AsInteger() != info.Level) FRowLevel->SetAsInteger(info.Level);
    if (TreeStateOf(FRowState) != FStates[n]) FRowState->SetAsInteger(FStates[n]);
    if (FRowOrder->AsString() != order) FRowOrder->SetAsString(order);
  };
  if (!inPlace) {
    PostRecords(dataSet, written, writeRecord);
  } else if (!(byColumns && (changedCount == 0 || dataSet->WriteFieldValues(written, columnWrites)))) {
    std::vector<TFieldWrite>().swap(columnWrites);  // the record by record writes need none of it
    dataSet->RefilterRecords(written, writeRecord);
  }
  // The records sorted by their order texts come depth first: a memory dataset takes that
  // order once it has checked it, without sorting.
  auto* memory = dynamic_cast<TMemoryDataSet*>(dataSet);
  if (memory) memory->ExpectViewOrder(FBookmarks, FIndex.Preorder());
  auto forget = Finally([memory] {
    if (memory) memory->ExpectViewOrder(TBookmarkArray(), {});  // where no sort took it
  });
  if (inMemory)
    inMemory->SetIndexFieldNames(RowOrderFieldName());
  else if (!(InTreeOrder(FIndex) && !ChangeOrderList().Find(dataSet, true)) &&
           !FGrid->ChangeDataSetOrder(RowOrderFieldName()))
    DatabaseError("The tree view cannot order " + DataSetTitle(dataSet) + " by its field " + RowOrderFieldName() +
                  ": the records do not come parent before child, and the grid knows no way to sort the dataset.");
  dataSet->First();
}

// ---- Opening and closing ----

void TVnDBGridTreeView::ToggleRow(bool recurse) {
  if (!IsRowExpandable()) return;
  const bool expand = !IsRowExpanded();
  if (!CanRowExpand(expand)) return;
  TDataSet* dataSet = LinkedDataSet();
  const Integer toggled = CurrentNode();
  if (toggled < 0) {
    // The record came after the last rebuild: only its own bit changes.
    dataSet->Edit();
    FRowState->SetAsInteger(RowState() ^ TreeStateOpen);
    dataSet->Post();
    DoRowExpand(expand);
    return;
  }
  const TBookmark bookmark = dataSet->Bookmark();
  {
    FGrid->DisablePosition();
    // The controls come on again in a clean-up of their own, also when going back fails.
    auto enable = Finally([&] { FGrid->EnablePosition(true); });
    auto back = Finally([&] {
      if (dataSet->Active() && dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
      RowsChanged(dataSet);
    });
    ToggleNode(dataSet, toggled, expand, recurse);
  }
  DoRowExpand(expand);
}

void TVnDBGridTreeView::ToggleNode(TDataSet* dataSet, Integer toggled, bool expand, bool recurse) {
  Integer& own = FStates[static_cast<size_t>(toggled)];
  own = expand ? (own | TreeStateOpen) : (own & ~TreeStateOpen);
  std::vector<Integer> pending{toggled};  // states changed and not yet written
  // Only the subtree, depth first: each record whose parent opened shows; below a closed record
  // everything hides. With recurse each record with children is asked (as the current record,
  // shown) whether it opens or closes too, and once its own subtree followed it is told so.
  struct TWalk {
    Integer Node;
    Integer NextChild;
    bool Followed;  // asked and said yes: told when its subtree is done
  };
  // Between questions the cursor stays on the toggled record, which shows throughout: states
  // are written with the cursor on a record that does not hide under it.
  auto backToToggled = [&] {
    const TBookmark& bookmark = FBookmarks[static_cast<size_t>(toggled)];
    if (dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
  };
  std::vector<TWalk> walk{{toggled, FIndex.Node(toggled).FirstChild, false}};
  while (!walk.empty()) {
    const Integer parent = walk.back().Node;
    const Integer child = walk.back().NextChild;
    if (child < 0) {
      const TWalk done = walk.back();
      walk.pop_back();
      if (done.Followed) {
        TellNode(dataSet, done.Node, expand, pending);
        backToToggled();
      }
      continue;
    }
    walk.back().NextChild = FIndex.Node(child).NextSibling;
    if (FIndex.Node(child).Parent != parent) continue;
    Integer& state = FStates[static_cast<size_t>(child)];
    if (((state & TreeStateShown) != 0) == expand) continue;
    state = expand ? (state | TreeStateShown) : (state & ~TreeStateShown);
    pending.push_back(child);
    if (!FIndex.HasChildren(child)) continue;
    bool followed = false;
    if (recurse) {
      // An opening row shows before it is asked; a closing one is asked while it still shows.
      if (expand) WriteStates(dataSet, pending);
      followed = CanNodeExpand(dataSet, child, expand);
      backToToggled();
      if (followed) {
        state = expand ? (state | TreeStateOpen) : (state & ~TreeStateOpen);
        pending.push_back(child);
      }
    }
    if (!expand || (state & TreeStateOpen))
      walk.push_back({child, FIndex.Node(child).FirstChild, followed});
    else if (followed) {
      TellNode(dataSet, child, expand, pending);
      backToToggled();
    }
  }
  WriteStates(dataSet, pending);
}

void TVnDBGridTreeView::TellNode(TDataSet* dataSet, Integer node, bool expand, std::vector<Integer>& pending) {
  // The handler reads the row's new state; a closing row hides only after it was told.
  Integer& state = FStates[static_cast<size_t>(node)];
  if (state & TreeStateShown) {
    WriteStates(dataSet, pending);
  } else {
    state |= TreeStateShown;
    pending.push_back(node);
    WriteStates(dataSet, pending);
    state &= ~TreeStateShown;
    pending.push_back(node);
  }
  const TBookmark& bookmark = FBookmarks[static_cast<size_t>(node)];
  if (dataSet->BookmarkValid(bookmark)) dataSet->GotoBookmark(bookmark);
  DoRowExpand(expand);
}

void TVnDBGridTreeView::RowsChanged(TDataSet* dataSet) {
  if (!dataSet->Active()) return;
  FGrid->SelectedRows()->Refresh();
  // More rows as well as fewer: numbers that stop short of the rows shown are as wrong as
  // numbers past them.
  if (dataSet->RecordCount() != FGrid->RecCount()) FGrid->UpdateSequenceValues();
}

Integer TVnDBGridTreeView::NodeOfKeyValues(const Variant& keyValues) {
  if (VarIsNull(keyValues) || VarIsEmpty(keyValues)) return -1;
  String text;
  if (VarIsArray(keyValues)) {
    for (Integer i = 0; i <= VarArrayHighBound(keyValues, 1); ++i) {
      const Variant value = VarArrayGet(keyValues, i);
      if (VarIsNull(value)) return -1;
      if (i > 0) text += '\x1f';
      text += VarToStr(value);
    }
  } else {
    text = VarToStr(keyValues);
  }
  return FIndex.Find(text);
}

// Rows are reached as a walk through the shown rows reaches them, parents first: each toggle
// writes only the records it shows or hides, so the dataset never tests every record again.
void TVnDBGridTreeView::ShowToLevel(Integer level) {
  TDataSet* dataSet = LinkedDataSet();
  if (!FActive || !dataSet || FInUpdate || FIndex.Count() == 0) return;
  const Integer remembered = CurrentNode();
  {
    FGrid->DisablePosition();
    auto enable = Finally([&] { FGrid->EnablePosition(false); });
    auto end = Finally([&] { RowsChanged(dataSet); });
    for (Integer node : FIndex.Preorder()) {
      const Integer state = FStates[static_cast<size_t>(node)];
      if (!FIndex.HasChildren(node) || !(state & TreeStateShown)) continue;
      const bool open = level < 0 || FIndex.Node(node).Level < level;
      if (((state & TreeStateOpen) != 0) == open || !CanNodeExpand(dataSet, node, open)) continue;
      ToggleNode(dataSet, node, open, !open);
      std::vector<Integer> written;
      TellNode(dataSet, node, open, written);
    }
    // The remembered record, or the row that hides it.
    GoToShownNode(dataSet, remembered >= 0 ? remembered : FIndex.Preorder().front());
  }
}

void TVnDBGridTreeView::GoToShownNode(TDataSet* dataSet, Integer node) {
  while (FIndex.Node(node).Parent >= 0 && !(FStates[static_cast<size_t>(node)] & TreeStateShown))
    node = FIndex.Node(node).Parent;
  const TBookmark bookmark = FBookmarks[static_cast<size_t>(node)];
  if (!dataSet->BookmarkValid(bookmark)) return;
  dataSet->GotoBookmark(bookmark);
  FGrid->FLastBookmark = bookmark;
}

void TVnDBGridTreeView::FocusRow() {
  TDataSet* dataSet = LinkedDataSet();
  if (!FActive || !dataSet || dataSet->IsEmpty()) return;
  ShowRecord(dataSet->FieldValues(KeyFields()), true);
}

void TVnDBGridTreeView::ShowRecord(const Variant& keyValues, bool focusRow) {
  TDataSet* dataSet = LinkedDataSet();
  if (!FActive || !dataSet || FInUpdate || FIndex.Count() == 0) return;
  Integer target = NodeOfKeyValues(keyValues);
  if (target < 0) {
    // Key values the index cannot read as text: the record is looked for among all of them.
    bool useCurrentRec = false;
    TTreeRowsScope scope(FGrid, dataSet, useCurrentRec);
    if (dataSet->Locate(KeyFields(), keyValues, TLocateOptions{})) target = CurrentNode();
  }
  if (target < 0) return;
  bool expandable = false, expanded = false;
  {
    FGrid->DisablePosition();
    auto enable = Finally([&] { FGrid->EnablePosition(false); });
    auto end = Finally([&] { RowsChanged(dataSet); });
    if (focusRow) {
      for (Integer node : FIndex.Preorder()) {
        const Integer state = FStates[static_cast<size_t>(node)];
        if (!FIndex.HasChildren(node) || !(state & TreeStateShown) || !(state & TreeStateOpen)) continue;
        if (!CanNodeExpand(dataSet, node, false)) continue;
        ToggleNode(dataSet, node, false, true);
        std::vector<Integer> written;
        TellNode(dataSet, node, false, written);
      }
    }
    // The closed ancestors open from the top, each asked and told as it opens. Opened from the
    // record up, an ancestor that refuses above one that opened would leave the record on show
    // under a hidden row; from the top a refusal leaves everything below it as it was.
    std::vector<Integer> ancestors;
    for (Integer node = FIndex.Node(target).Parent; node >= 0; node = FIndex.Node(node).Parent)
      ancestors.push_back(node);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
      const Integer state = FStates[static_cast<size_t>(*it)];
      if (state & TreeStateOpen) continue;
      if (!(state & TreeStateShown) || !CanNodeExpand(dataSet, *it, true)) break;
      ToggleNode(dataSet, *it, true, false);
      std::vector<Integer> written;
      TellNode(dataSet, *it, true, written);
    }
    GoToShownNode(dataSet, target);
    expandable = FIndex.HasChildren(target);
    expanded = (FStates[static_cast<size_t>(target)] & TreeStateOpen) != 0;
  }
  if (focusRow && expandable) DoRowExpand(expanded);
}

}  // namespace VnDBGrids
