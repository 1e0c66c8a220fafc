// The combo box: its items, the chosen item and the text, its parts and their places, and the
// CB_ queries.
#include "platform/stdctrls/ComboBox.h"

#include <algorithm>

#include "platform/rtl/Math.h"
#include "platform/stdctrls/ComboBoxParts.h"
#include "platform/stdctrls/ExtCtrlsDrawing.h"

namespace vcl {

// The height comes from FaceHeight because SetBounds forces it for every style except csSimple.
// CreateParts then makes the edit or inner list that the default style needs.
TCustomComboBox::TCustomComboBox(TComponent* owner)
    : TCustomControl(owner), FItems(TListItems::Create(static_cast<TListItemsOwner*>(this))) {
  // No csClickEvents: OnClick fires when the user chooses an item.
  FControlStyle = {csCaptureMouse, csSetCaption, csDoubleClicks, csFixedHeight, csOpaque, csGestures};
  FWidth = 145;
  FHeight = FaceHeight();
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  CreateParts();
}

// Each part is freed only if the pointer is still held. Notification clears a pointer when that
// part goes first, so nothing is freed twice.
TCustomComboBox::~TCustomComboBox() {
  // The parts go first (they are children: the window's release usually took them already).
  if (FEdit) FreeAndNil(FEdit);
  if (FList) FreeAndNil(FList);
  FreeAndNil(FItems);
}

void TCustomComboBox::Notification(TComponent* component, TOperation operation) {
  inherited::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FEdit) FEdit = nullptr;
  if (component == FList) {
    FList = nullptr;
    // A removed list can't be open, so the dropped state is cleared with it.
    FDroppedDown = false;
  }
}

// The preprocessor is removed only when an id was registered and Application exists. Zeroing the
// id keeps it from being removed a second time.
void TCustomComboBox::BeforeDestruction() {
  // No events while the box goes: the list just disappears.
  if (FPreprocessorId && Application) Application->RemoveMessagePreprocessor(FPreprocessorId);
  FPreprocessorId = 0;
  FDroppedDown = false;
  inherited::BeforeDestruction();
}

void TCustomComboBox::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  params.Style |= CBS_HASSTRINGS | CBS_AUTOHSCROLL;
  switch (FStyle) {
    case csDropDown: params.Style |= CBS_DROPDOWN; break;
    case csSimple: params.Style |= CBS_SIMPLE; break;
    case csDropDownList: params.Style |= CBS_DROPDOWNLIST; break;
    // Owner-drawn styles are drop-down lists too, with the owner-draw flag added.
    case csOwnerDrawFixed: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED; break;
    case csOwnerDrawVariable: params.Style |= CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE; break;
  }
  if (Sorted()) params.Style |= CBS_SORT;
}

void TCustomComboBox::CreateWnd() {
  inherited::CreateWnd();
  LayoutParts();
}

void TCustomComboBox::DestroyWnd() {
  CloseList();
  inherited::DestroyWnd();
}

void TCustomComboBox::Loaded() {
  inherited::Loaded();
  // If an edit text was loaded and no item is chosen, the item with exactly that text is picked.
  // SetBounds then reapplies the height rule after the font and item height were loaded.
  if (HasEdit() && FItemIndex < 0) MarkSelected(FItems->FindExact(GetText()));
  SyncEditLook();
  SetBounds(Left(), Top(), Width(), Height());
}

// ---- Parts ---------------------------------------------------------------------------------------

void TCustomComboBox::CreateParts() {
  // This runs again on every style change. It creates only the missing parts and frees only those
  // the new style lacks.
  if (HasEdit() && !FEdit) {
    FEdit = TComboEdit::Create(this);
    FEdit->SetParent(this);
  } else if (!HasEdit() && FEdit) {
    FreeAndNil(FEdit);
  }
  // The simple style keeps its list inside; the others make a popup when they open.
  if (FList && FList->Popup() != (FStyle != csSimple)) FreeAndNil(FList);
  if (FStyle == csSimple && !FList) {
    FList = TComboListBox::Create(this, false);
    FList->SetParent(this);
    FillList();
  }
  SyncEditLook();
  LayoutParts();
}

TCustomEdit* TCustomComboBox::EditControl() const { return FEdit; }

TCustomListBox* TCustomComboBox::ListControl() const {
  if (!FList) return nullptr;
  // A popup list counts only while it is open.
  return FList->Popup() && !FDroppedDown ? nullptr : FList;
}

Integer TCustomComboBox::ButtonWidth() {
  return GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<Cardinal>(FCurrentPPI));
}

Integer TCustomComboBox::FaceHeight() {
  // Owner-drawn boxes are at least as tall as an item. A font of 13 with an item height of 16
  // gives 16 + 6 = 22, and a plain box with a font of 13 gives 13 + 8 = 21.
  return std::max<Integer>(FontCharHeight(Font()), OwnerDrawn() ? FItemHeight : 0) + (OwnerDrawn() ? 6 : 8);
}

TRect TCustomComboBox::ButtonRect() {
  if (FStyle == csSimple) return TRect();
  const Integer width = ButtonWidth();
  const Integer w = Width(), h = Height();
  if (UseRightToLeftAlignment()) return TRect(2, 2, std::min(w - 2, 2 + width), h - 2);
  // The button is inset 2 pixels, so with width 145 and a 17 pixel button it spans 126 to 143.
  // std::max keeps it from starting left of 2 in a very narrow box.
  return TRect(std::max(2, w - 2 - width), 2, w - 2, h - 2);
}

TRect TCustomComboBox::FaceTextRect() {
  const TRect button = ButtonRect();
  // A csSimple box's own height is free and also holds the list, so only the face height is used
  // for the text.
  const Integer h = FStyle == csSimple ? FaceHeight() : Height();
  if (UseRightToLeftAlignment()) return TRect(button.Right + 1, 3, Width() - 3, h - 3);
  return TRect(3, 3, std::max(3, button.Left - 1), h - 3);
}

void TCustomComboBox::LayoutParts() {
  if (FEdit) {
    const TRect r = FaceTextRect();
    FEdit->SetBounds(r.Left, r.Top, std::max(0, r.Width()), std::max(0, r.Height()));
  }
  if (FList && !FList->Popup()) {
    const Integer top = FaceHeight();
    FList->SetBounds(0, top, Width(), std::max(0, Height() - top));
  }
}

// Outside csSimple, every height asked for is replaced by FaceHeight. This is why height-changing
// setters call SetBounds with the current bounds.
void TCustomComboBox::SetBounds(Integer left, Integer top, Integer width, Integer height) {
  // The box's height follows its items, as the system's does; the simple style's is free.
  if (FStyle != csSimple) height = FaceHeight();
  inherited::SetBounds(left, top, width, height);
}

void TCustomComboBox::Resize() {
  inherited::Resize();
  LayoutParts();
}

void TCustomComboBox::SyncEditLook() {
  if (!FEdit) return;
  const TListLook look = Look();
  FEdit->SetEnabled(Enabled());
  FEdit->SetColor(!Enabled() && look.Kind == llClassic ? clBtnFace : look.Back);
  FEdit->Font()->Assign(Font());
  FEdit->Font()->SetColor(look.Text);
  FEdit->SetMaxLength(FMaxLength);
  FEdit->SetCharCase(FCharCase);
  FEdit->SetBiDiMode(BiDiMode());
}

// ---- Items ---------------------------------------------------------------------------------------

void TCustomComboBox::MarkSelected(Integer index) {
  // The flag keeps the choice on its item when the items move or are sorted.
  if (FItemIndex >= 0 && FItemIndex < Count()) FItems->Item(FItemIndex).Selected = false;
  FItemIndex = index;
  // Index -1 clears the choice without flagging any item.
  if (index >= 0) FItems->Item(index).Selected = true;
}

void TCustomComboBox::ItemInserted(Integer index) {
  // The chosen item shifts with an insert at or before it: index 3 becomes 4 after an insert at 3
  // or at 2.
  if (FItemIndex >= index) ++FItemIndex;
  ItemsChanged();
}

void TCustomComboBox::ItemDeleted(Integer index) {
  if (FItemIndex == index) {
    FItemIndex = -1;
    // Only list styles repaint, because an edit keeps showing its text.
    if (!HasEdit()) Invalidate();
  } else if (FItemIndex > index) {
    --FItemIndex;
  }
  ItemsChanged();
}

void TCustomComboBox::ItemChanged(Integer index) {
  if (index == FItemIndex && !HasEdit()) Invalidate();
  ItemsChanged();
}

void TCustomComboBox::ItemsReordered() {
  // The Selected flag travels with its item, so after sorting the chosen item is found again by
  // scanning for it.
  FItemIndex = -1;
  for (Integer i = 0; i < Count(); ++i)
    if (FItems->Item(i).Selected) {
      FItemIndex = i;
      break;
    }
  Invalidate();
  ItemsChanged();
}

void TCustomComboBox::ItemsUpdating(bool updating) {
  // Counts nested updates; ItemsChanged refills the list only once the count is back to zero.
  FUpdating += updating ? 1 : -1;
  if (!updating) ItemsChanged();
}

void TCustomComboBox::ItemsChanged() {
  if (FUpdating) return;
  if (FList && (!FList->Popup() || FDroppedDown)) FillList();
}

void TCustomComboBox::FillList() {
  if (!FList) return;
  TListBoxStyle style = lbStandard;
  if (FStyle == csOwnerDrawFixed) style = lbOwnerDrawFixed;
  if (FStyle == csOwnerDrawVariable) style = lbOwnerDrawVariable;
  Integer highlight = FItemIndex;
  // An edit with no exact match highlights whatever item FindPrefix finds for the typed text.
  if (highlight < 0 && FEdit) highlight = FItems->FindPrefix(FEdit->Text());
  FList->TakeItems(FItems, style, ItemHeight(), highlight);
}

void TCustomComboBox::Clear() {
  FItems->Clear();
  SetItemIndex(-1);
}

// ---- Selection and text --------------------------------------------------------------------------

void TCustomComboBox::SetEditText(const String& value) {
  if (!FEdit) return;
  FSettingEditText = true;
  // Finally clears the flag even when SetText raises, so the flag covers only this one text
  // change.
  auto done = Finally([&] { FSettingEditText = false; });
  FEdit->SetText(value);
}

void TCustomComboBox::SetItemIndex(Integer value) {
  // Any out-of-range value, including -1, means no choice.
  if (value < 0 || value >= Count()) value = -1;
  const bool changed = value != FItemIndex;
  MarkSelected(value);
  if (FEdit) {
    const String text = value >= 0 ? FItems->Item(value).Text : String();
    // The edit is rewritten only when the choice changed or its text differs, so setting the same
    // item again leaves the caret and selection alone.
    if (changed || FEdit->Text() != text) {
      SetEditText(text);
      if (FEdit->Focused()) FEdit->SelectAll();
    }
  }
  if (FList && (!FList->Popup() || FDroppedDown)) FList->SetItemIndex(value);
  if (changed) Invalidate();
}

String TCustomComboBox::GetText() {
  if (FEdit) return FEdit->Text();
  // List styles answer the chosen item's text, or an empty string when none is chosen.
  return FItemIndex >= 0 && FItemIndex < Count() ? FItems->Item(FItemIndex).Text : String();
}

void TCustomComboBox::SetTextValue(const String& value) {
  // Edit styles keep the text even if no item matches it; the choice follows whatever exact match
  // the text has.
  if (FEdit) {
    SetEditText(value);
    MarkSelected(FItems->FindExact(FEdit->Text()));
    if (FList && !FList->Popup()) FList->SetItemIndex(FItemIndex);
    return;
  }
  // The list styles show an item: the one with this text, or none.
  SetItemIndex(FItems->IndexOf(value));
}

void TCustomComboBox::EditChanged() {
  MarkSelected(FItems->FindExact(FEdit->Text()));
  // The list follows what is typed.
  if (FList && (!FList->Popup() || FDroppedDown)) {
    // The list follows the exact match first, then the prefix match, and otherwise clears its
    // highlight.
    const Integer follow = FItemIndex >= 0 ? FItemIndex : FItems->FindPrefix(FEdit->Text());
    if (follow >= 0) FList->SetItemIndex(follow);
    else FList->SetItemIndex(-1);
  }
  Change();
}

Integer TCustomComboBox::SelStart() const { return FEdit ? FEdit->SelStart() : 0; }
void TCustomComboBox::SetSelStart(Integer value) {
  if (FEdit) FEdit->SetSelStart(value);
}
Integer TCustomComboBox::SelLength() const { return FEdit ? FEdit->SelLength() : 0; }
void TCustomComboBox::SetSelLength(Integer value) {
  if (FEdit) FEdit->SetSelLength(value);
}
String TCustomComboBox::SelText() const { return FEdit ? FEdit->SelText() : String(); }
void TCustomComboBox::SetSelText(const String& value) {
  if (FEdit) FEdit->SetSelText(value);
}
void TCustomComboBox::SelectAll() {
  if (FEdit) FEdit->SelectAll();
}

void TCustomComboBox::SetMaxLength(Integer value) {
  CheckPropertyRange("MaxLength", value, 0, MaxInt);
  FMaxLength = value;
  if (FEdit) FEdit->SetMaxLength(FMaxLength);
}

void TCustomComboBox::SetCharCase(TEditCharCase value) {
  FCharCase = value;
  if (FEdit) FEdit->SetCharCase(value);
}

// ---- Looks ---------------------------------------------------------------------------------------

void TCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (value == FStyle) return;
  CloseList();
  // The text is read before the parts change, because switching style may free the edit that holds
  // it.
  const String text = GetText();
  FStyle = value;
  CreateParts();
  if (HasEdit()) {
    SetEditText(FItemIndex >= 0 ? FItems->Item(FItemIndex).Text : text);
  } else if (FItemIndex < 0) {
    // A list style with no choice selects the item whose text the old edit held.
    MarkSelected(FItems->IndexOf(text));
  }
  if (HandleAllocated()) RecreateWnd();
  SetBounds(Left(), Top(), Width(), Height());
  LayoutParts();
  Invalidate();
}

Integer TCustomComboBox::ItemHeight() {
  // At least 1, even for a font that reports zero height.
  return OwnerDrawn() ? FItemHeight : std::max<Integer>(FontCharHeight(Font()), 1);
}

void TCustomComboBox::SetItemHeight(Integer value) {
  CheckPropertyRange("ItemHeight", value, 1, MaxControlExtent);
  if (value == FItemHeight) return;
  FItemHeight = value;
  if (!OwnerDrawn()) return;
  SetBounds(Left(), Top(), Width(), Height());
  Invalidate();
}

void TCustomComboBox::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  if (m == d) return;
  // Scaled with a floor of 1, so 16 with m 144 and d 96 gives MulDiv(16, 144, 96) = 24.
  FItemHeight = std::max(1, MulDiv(FItemHeight, m, d));
  SetBounds(Left(), Top(), Width(), Height());
}

void TCustomComboBox::SetDropDownCount(Integer value) {
  CheckPropertyRange("DropDownCount", value, 1, MaxControlExtent);
  FDropDownCount = value;
}

void TCustomComboBox::SetDropDownWidth(Integer value) {
  CheckPropertyRange("DropDownWidth", value, 0, MaxControlExtent);
  FDropDownWidth = value;
}

Integer TCustomComboBox::ItemWidth(Integer index) {
  // The text with the list's margins on both sides.
  return MeasureText(Font(), FItems->Item(index).Text).cx + ScaleValue(2) * 2 + 2;
}

Integer TCustomComboBox::DropDownWidth() {
  // An explicit width never goes below the box's own width.
  if (FDropDownWidth > 0) return std::max(FDropDownWidth, Width());
  Integer widest = 0;
  for (Integer i = 0; i < Count(); ++i) widest = std::max(widest, ItemWidth(i));
  // A scroll bar appears once the items exceed DropDownCount, so its width is added. A widest item
  // of 100 and a 17 pixel button give 117 + 2 = 119, or Width if that is larger.
  if (Count() > FDropDownCount) widest += ButtonWidth();
  return std::max(widest + 2, Width());
}

TListLook TCustomComboBox::Look() { return ListLookFor(this, true); }

void TCustomComboBox::CMFontChanged(TMessage& message) {
  Inherited(message);
  SyncEditLook();
  SetBounds(Left(), Top(), Width(), Height());
  LayoutParts();
}

void TCustomComboBox::CMColorChanged(TMessage& message) {
  Inherited(message);
  SyncEditLook();
}

void TCustomComboBox::CMStyleChanged(TMessage& message) {
  Inherited(message);
  SyncEditLook();
}

void TCustomComboBox::CMEnabledChanged(TMessage& message) {
  // The list is closed before the change is handled, so a disabled box never keeps an open list.
  if (!Enabled()) CloseList();
  Inherited(message);
  SyncEditLook();
  if (FList && !FList->Popup()) FList->SetEnabled(Enabled());
  Invalidate();
}

void TCustomComboBox::CMVisibleChanged(TMessage& message) {
  if (!Visible()) CloseList();
  Inherited(message);
}

// ---- Events --------------------------------------------------------------------------------------

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  // Without an OnSelect handler, a choice is reported as a change.
  if (OnSelect) OnSelect(this);
  else Change();
}

void TCustomComboBox::DropDown() {
  if (OnDropDown) OnDropDown(this);
}

void TCustomComboBox::CloseUp() {
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::ChooseItem(Integer index) {
  if (index < 0 || index >= Count()) return;
  SetItemIndex(index);
  if (FEdit && FEdit->Focused()) FEdit->SelectAll();
  // The Click handler may free the box, so Select runs only if the box is still alive.
  auto alive = AliveToken();
  Click();
  if (*alive) Select();
}

// ---- What the box answers ------------------------------------------------------------------------

void TCustomComboBox::DefaultHandler(TMessage& message) {
  const Integer index = static_cast<Integer>(message.WParam);
  const bool valid = index >= 0 && index < Count();
  switch (message.Msg) {
    case CB_GETCOUNT: message.Result = Count(); return;
    case CB_GETCURSEL: message.Result = FItemIndex; return;
    // An invalid index still clears the choice, even though CB_ERR is answered.
    case CB_SETCURSEL: SetItemIndex(index); message.Result = valid ? index : CB_ERR; return;
    case CB_GETLBTEXT:
      if (!valid) {
        message.Result = CB_ERR;
        return;
      }
      // LParam is read as a String pointer; a null pointer only asks for the length.
      if (auto* text = reinterpret_cast<String*>(message.LParam)) *text = FItems->Item(index).Text;
      message.Result = Length(FItems->Item(index).Text);
      return;
    case CB_GETLBTEXTLEN: message.Result = valid ? Length(FItems->Item(index).Text) : CB_ERR; return;
    case CB_SHOWDROPDOWN: SetDroppedDown(message.WParam != 0); message.Result = 1; return;
    case CB_GETDROPPEDSTATE: message.Result = FDroppedDown ? 1 : 0; return;
    case CB_GETDROPPEDWIDTH: message.Result = DropDownWidth(); return;
    // WParam -1 asks for the face height, and any other value asks for an item's height.
    case CB_GETITEMHEIGHT: message.Result = index == -1 ? FaceHeight() : ItemHeight(); return;
    default: break;
  }
  inherited::DefaultHandler(message);
}

}  // namespace vcl
