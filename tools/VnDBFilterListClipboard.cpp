// TVnDBPopupFilterList: copying rows as "key<TAB>item" (or the item alone) and ticking the rows
// of pasted lines.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "grid/model/Column.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/PendingInput.h"
#include "tools/VnDBFilterList.h"

namespace VnDBFilter {

namespace {

// The lines of one copy, shared by all popups: a copy visits its cells one by one.
struct TFilterCopyText {
  TStringList* Lines = nullptr;
  String Line;
  void Reset() {
    FreeAndNil(Lines);
    Line.clear();
  }
  ~TFilterCopyText() { Reset(); }
};
TFilterCopyText& FilterCopyText() {
  static TFilterCopyText copy;
  return copy;
}

String CopyCell(const String& text) { return StringReplace(text, "\t", " ", {rfReplaceAll}); }

}  // namespace

TVnDBFilterData* TVnDBPopupFilterList::FilterData() const { return As<TVnDBFilterData>(DataLink()->DataSet()); }

void TVnDBPopupFilterList::DoCopyToClipboard(TVnColumn* column, TForEachCellFlags flags) {
  TFilterCopyText& copy = FilterCopyText();
  if (flags.Contains(feFirstCol)) {
    if (flags.Contains(feFirstRow)) {
      copy.Reset();
      copy.Lines = TStringList::Create();
    }
    copy.Line.clear();
  }
  if (!copy.Lines) return;  // a copy that began elsewhere
  if (TField* field = column->Field()) {
    if (CopyKeyField) {
      TField* key = field->DataSet()->FindField(FilterData()->KeyFieldName());
      copy.Line.append(CopyCell(key ? key->Text() : String())).append("\t");
    }
    copy.Line += CopyCell(field->Text());
    if (!flags.Contains(feLastCol)) copy.Line += "\t";
  }
  if (!flags.Contains(feLastCol)) return;
  copy.Lines->Add(copy.Line);
  copy.Line.clear();
  if (!flags.Contains(feLastRow)) return;
  const String text = copy.Lines->Text();
  copy.Reset();
  Clipboard()->SetAsText(text);
}

void TVnDBPopupFilterList::PasteFromClipboard() {
  const TBusyCursor busy;  // a paste may hold many lines
  TStringList* lines = TStringList::Create();
  auto done = Finally([lines] { lines->Free(); });
  lines->SetText(Clipboard()->AsText());
  TickKeys(lines);
}

namespace {

// Escape is looked for every so many lines or rows: a look costs more than a line.
constexpr Integer EscapeLookEvery = 1024;

bool EscapeDue(Integer step) { return step % EscapeLookEvery == EscapeLookEvery - 1 && EscapePending(); }

}  // namespace

// A line's first cell is looked for among the keys; a value the user copied from a column that
// shows other texts than its keys (a number with a display format, say) is found by its item
// text, so a copied row pastes back whether or not the copy held the key. As a search of each
// line would: the first row (in the list's order, of those shown) whose key is the cell but for
// case, else the first whose item is. The rows are read once into tables of their folded texts
// rather than searched line by line. Escape stops a long paste before it ticks anything.
void TVnDBPopupFilterList::TickKeys(const TStrings* lines) {
  TVnDBFilterData* data = FilterData();
  const bool autoApply = AutoApplyList();
  SetAutoApplyList(false);
  DisablePosition();
  {
    auto done = Finally([this, autoApply] {
      EnablePosition(false);
      SetAutoApplyList(autoApply);
    });
    if (!data->Active()) return;
    data->CheckBrowseMode();
    TField* keyField = data->FieldByName(data->KeyFieldName());
    TField* itemField = data->FieldByName(data->ListFieldName());
    // The rows' places in the list's order, by their folded key and item texts.
    std::unordered_map<String, Integer> byKey, byItem;
    std::vector<TBookmark> rows;
    for (data->First(); !data->Eof(); data->Next()) {
      if (EscapeDue(static_cast<Integer>(rows.size()))) return;
      const Integer place = static_cast<Integer>(rows.size());
      rows.push_back(data->Bookmark());
      if (!keyField->IsNull()) byKey.try_emplace(FoldedFilterText(keyField->AsString()), place);
      if (!itemField->IsNull()) byItem.try_emplace(FoldedFilterText(itemField->AsString()), place);
    }
    std::vector<Integer> ticked;
    for (Integer i = 0; i < lines->Count(); ++i) {
      if (EscapeDue(i)) return;
      const String& line = lines->Strings(i);
      const String first = FoldedFilterText(line.substr(0, line.find('\t')));
      if (const auto key = byKey.find(first); key != byKey.end())
        ticked.push_back(key->second);
      else if (const auto item = byItem.find(first); item != byItem.end())
        ticked.push_back(item->second);
    }
    // In the list's order: each tick lands after those made before it.
    std::sort(ticked.begin(), ticked.end());
    ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
    for (Integer place : ticked) {
      data->GotoBookmark(rows[static_cast<size_t>(place)]);
      SelectedRows()->SetCurrentRowSelected(true);
    }
  }
  SelectedRowsChanged();
}

}  // namespace VnDBFilter
