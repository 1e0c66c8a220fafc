// Editing a list view item's caption in place: an edit over the caption that Enter or leaving
// it accepts and Esc drops.
#include <algorithm>

#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/ListView.h"

namespace vcl {

// The edit over the caption: it keeps Enter and Esc from the form, and ends the editing when
// the focus leaves it.
class TListViewEditor : public TCustomEdit {
  VCL_CLASS(TListViewEditor, TCustomEdit)
 public:
  explicit TListViewEditor(TComponent* owner) : TCustomEdit(owner) {}
  TCustomListView* View = nullptr;

 protected:
  void KeyDown(Word& key, TShiftState shift) override {
    if ((key == VK_RETURN || key == VK_ESCAPE) && View) {
      const bool accept = key == VK_RETURN;
      key = 0;
      View->EndEditing(accept);
      return;
    }
    inherited::KeyDown(key, shift);
  }
  void KeyPress(Char& key) override {
    // The keys that ended the editing type nothing.
    if (key == '\r' || key == 27) {
      key = 0;
      return;
    }
    inherited::KeyPress(key);
  }
  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(WM_KILLFOCUS, WMKillFocus, TWMKillFocus)
};

void TListViewEditor::WMGetDlgCode(TWMGetDlgCode& message) {
  Inherited(message);
  message.Result |= DLGC_WANTALLKEYS;
}

void TListViewEditor::WMKillFocus(TWMKillFocus& message) {
  Inherited(message);
  if (View) View->EndEditing(true);
}

bool TListViewItem::EditCaption() {
  TCustomListView* view = ListView();
  return view && view->EditItem(this);
}

void TCustomListView::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  if (value && FEditItem) EndEditing(false);
}

TWinControl* TCustomListView::EditControl() const { return FEditItem ? FEditor : nullptr; }

bool TCustomListView::CanEdit(TListViewItem* item) {
  bool allow = !FReadOnly;
  if (allow && OnEditing) OnEditing(this, item, allow);
  return allow;
}

void TCustomListView::Edit(TListViewItem* item, String& text) {
  if (OnEdited) OnEdited(this, item, text);
}

bool TCustomListView::EditItem(TListViewItem* item) {
  if (!item || item->ListView() != this || !HandleAllocated()) return false;
  if (FEditItem) EndEditing(true);
  auto alive = AliveToken();
  if (!CanEdit(item) || !*alive || item->ListView() != this) return false;
  ScrollIntoView(item->Index(), false);
  if (!FEditor) {
    FEditor = TListViewEditor::Create(nullptr);
    FEditor->View = this;
    FEditor->SetVisible(false);
    FEditor->SetParent(this);
  }
  // Over the caption, wide enough to type in, inside the view.
  const TRect label = item->DisplayRect(drLabel);
  const Integer height = RowHeight() + ScaleValue(4);
  const Integer width = std::min<Integer>(std::max<Integer>(label.Width() + ScaleValue(16), ScaleValue(80)),
                                          ClientWidth() - label.Left);
  FEditor->Font()->Assign(Font());
  FEditor->SetBounds(label.Left, label.Top + (label.Height() - height) / 2, std::max<Integer>(width, 1), height);
  FEditor->SetText(item->Caption());
  FEditItem = item;
  FEditor->SetVisible(true);
  FEditor->SetFocus();
  FEditor->SelectAll();
  return true;
}

void TCustomListView::EndEditing(bool accept) {
  TListViewItem* item = FEditItem;
  if (!item) return;
  // Cleared first: hiding the edit and moving the focus come back here.
  FEditItem = nullptr;
  String text = FEditor->Text();
  const bool hadFocus = FEditor->Focused();
  FEditor->SetVisible(false);
  auto alive = AliveToken();
  if (hadFocus && CanFocus()) SetFocus();
  if (!*alive || !accept || item->ListView() != this) return;
  Edit(item, text);
  if (*alive && item->ListView() == this) item->SetCaption(text);
}

}  // namespace vcl
