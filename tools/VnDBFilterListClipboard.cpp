// TVnDBPopupFilterList: copying rows as "key<TAB>item" (or the item alone) and ticking the rows
// of pasted lines.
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
// case, else the first whose item is. The rows' texts are read once into tables of their folded
// texts rather than searched line by line, and the rows found are ticked in one walk of the
// list. Escape stops a long paste before it ticks anything.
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
    // The rows' places in the list's order, by their folded key and item texts.
    std::unordered_map<String, Integer> byKey, byItem;
    Integer rows = 0;
    // A Null (nil) is no text: no line's cell finds it.
    const auto add = [&](const String* key, const String* item) {
      if (key) byKey.try_emplace(FoldedFilterText(*key), rows);
      if (item) byItem.try_emplace(FoldedFilterText(*item), rows);
      ++rows;
    };
    if (TStrings* list = data->ListInstance(); list && !data->Filtered()) {
      // Every line is a row, in order: its texts are read from the line as the fields read them.
      for (Integer i = 0; i < list->Count(); ++i) {
        if (EscapeDue(i)) return;
        const String& line = list->Strings(i);
        const String item = FilterDataItem(line);
        const String key = line.find(FilterKeySeparator) == String::npos ? item : FilterDataKey(line);
        add(&key, &item);
      }
    } else {
      TField* keyField = data->FieldByName(data->KeyFieldName());
      TField* itemField = data->FieldByName(data->ListFieldName());
      for (data->First(); !data->Eof(); data->Next()) {
        if (EscapeDue(rows)) return;
        const String key = keyField->AsString(), item = itemField->AsString();
        add(keyField->IsNull() ? nullptr : &key, itemField->IsNull() ? nullptr : &item);
      }
    }
    std::vector<char> found(static_cast<size_t>(rows), 0);
    for (Integer i = 0; i < lines->Count(); ++i) {
      if (EscapeDue(i)) return;
      const String& line = lines->Strings(i);
      const String first = FoldedFilterText(line.substr(0, line.find('\t')));
      if (const auto key = byKey.find(first); key != byKey.end())
        found[static_cast<size_t>(key->second)] = 1;
      else if (const auto item = byItem.find(first); item != byItem.end())
        found[static_cast<size_t>(item->second)] = 1;
    }
    Integer place = 0;
    for (data->First(); !data->Eof() && place < rows; data->Next(), ++place)
      if (found[static_cast<size_t>(place)]) SelectedRows()->SetCurrentRowSelected(true);
  }
  SelectedRowsChanged();
}

}  // namespace VnDBFilter
