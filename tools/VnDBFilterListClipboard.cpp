// TVnDBPopupFilterList: copying rows as "key<TAB>item" (or the item alone) and ticking the rows
// of pasted lines.
#include "grid/model/Column.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Clipboard.h"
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
  TStringList* lines = TStringList::Create();
  auto done = Finally([lines] { lines->Free(); });
  lines->SetText(Clipboard()->AsText());
  TickKeys(lines);
}

// A line's first cell is looked for among the keys; a value the user copied from a column that
// shows other texts than its keys (a number with a display format, say) is found by its item
// text, so a copied row pastes back whether or not the copy held the key.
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
    for (Integer i = 0; i < lines->Count(); ++i) {
      const String line = lines->Strings(i);
      const String first = line.substr(0, line.find('\t'));
      if (data->Locate(data->KeyFieldName(), first, {loCaseInsensitive}) ||
          data->Locate(data->ListFieldName(), first, {loCaseInsensitive}))
        SelectedRows()->SetCurrentRowSelected(true);
    }
  }
  SelectedRowsChanged();
}

}  // namespace VnDBFilter
