// The combo-box kinds: List, Enum, Curs, Link, FontName, FieldName and ImageIndex.
#include "design/PropItemsList.h"

#include <algorithm>

#include "design/PropList.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/gfx/GraphicsObjects.h"
#include "platform/gfx/ImageList.h"
#include "platform/ide/DesignIntf.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Keys.h"
#include "platform/ui/SystemMetrics.h"

using namespace vcl;

namespace IDEPropList {

namespace {
// The place of the one box whose list is open; put back when the list closes.
struct {
  Integer Left = 0;
  Integer Width = 0;
} gOpenListBox;
}  // namespace

// ---- List ----------------------------------------------------------------------------------------

TListPropItem::TListPropItem(const String& propName, TComboBox* editControl) : TPropItem(propName, editControl) {}

// The constructor only accepts a TComboBox, so this static cast matches what FEditControl was
// given.
TComboBox* TListPropItem::EditControl() const { return static_cast<TComboBox*>(FEditControl); }

// The plain List kind adds no rows and asks for csSimple, a text field with no drop-down, so
// InitEditControl wires only the typing gestures.
TComboBoxStyle TListPropItem::AddListValues(TStrings*) { return csSimple; }

void TListPropItem::InitEditControl() {
  inherited::InitEditControl();
  // A reload that the item's own save caused leaves the list and its position alone.
  if (FSelfChange) return;
  TComboBox* combo = EditControl();
  TComboBoxStyle style;
  // Filled unsorted, so that the rows keep the order AddListValues gives them; the styles that
  // leave Sorted alone get the former value back.
  const bool wasSorted = combo->Sorted();
  // Repaints are held off while the rows are rebuilt, and the Finally guard makes sure EndUpdate
  // runs even if AddListValues throws.
  combo->Items()->BeginUpdate();
  {
    auto end = Finally([&] { combo->Items()->EndUpdate(); });
    combo->SetSorted(false);
    combo->Items()->Clear();
    style = AddListValues(combo->Items());
  }
  combo->SetStyle(style);
  if (style == csSimple || style == csOwnerDrawVariable) combo->SetSorted(wasSorted);
  const TNotifyEvent select(this, &TListPropItem::ComboBoxSelect);
  // InitEditControl runs again on every load, and a kind such as FieldName can switch between
  // csSimple and csDropDown from one load to the next. Each case therefore sets or clears every
  // handler the other styles use. csDropDown commits on list events and on typing, csSimple only
  // on typing, and the list-only styles only on a choice. For the three sorting styles,
  // AddListValues has already set FSorted.
  switch (style) {
    case csDropDown:
      combo->SetSorted(FSorted);
      combo->OnSelect = select;
      combo->OnCloseUp = TNotifyEvent(this, &TListPropItem::ComboBoxCloseUp);
      combo->OnDropDown = TNotifyEvent(this, &TListPropItem::ComboBoxDropDown);
      combo->OnDblClick = select;
      combo->OnExit = select;
      combo->OnKeyPress = TKeyPressEvent(this, &TListPropItem::ComboBoxKeyPress);
      break;
    case csSimple:
      combo->OnSelect = nullptr;
      combo->OnCloseUp = nullptr;
      combo->OnDropDown = nullptr;
      combo->OnDblClick = select;
      combo->OnExit = select;
      combo->OnKeyPress = TKeyPressEvent(this, &TListPropItem::ComboBoxKeyPress);
      break;
    case csDropDownList:
    case csOwnerDrawFixed:
      combo->SetSorted(FSorted);
      combo->OnSelect = select;
      combo->OnCloseUp = TNotifyEvent(this, &TListPropItem::ComboBoxCloseUp);
      combo->OnDropDown = TNotifyEvent(this, &TListPropItem::ComboBoxDropDown);
      combo->OnDblClick = nullptr;
      combo->OnExit = nullptr;
      combo->OnKeyPress = nullptr;
      break;
    case csOwnerDrawVariable:
      break;
  }
  // This must come before GetDropDownWidth, which reads DropDownCount to decide whether a scroll
  // bar adds to the width.
  combo->SetDropDownCount(GetDropDownCount());
  FDropDownWidth = GetDropDownWidth();
}

void TListPropItem::LoadEditControl() {
  TComboBox* combo = EditControl();
  const String text = GetPropText();
  switch (combo->Style()) {
    case csDropDown: {
      // An exact match selects that row. Any other text is shown as typed, because csDropDown also
      // accepts free text.
      const Integer index = combo->Items()->IndexOf(text);
      if (index >= 0)
        combo->SetItemIndex(index);
      else
        combo->SetText(text);
      break;
    }
    case csSimple:
      combo->SetText(text);
      // Selecting the reloaded text means the next keystroke replaces it rather than appending to
      // it.
      if (combo->Focused()) combo->SelectAll();
      break;
    case csDropDownList:
    case csOwnerDrawFixed:
      // A text that is not in the list gives IndexOf -1, which leaves no row selected.
      combo->SetItemIndex(combo->Items()->IndexOf(text));
      break;
    case csOwnerDrawVariable:
      break;
  }
  SetDefault(IsDefault());
}

void TListPropItem::SaveEditControl() {
  // The flag is raised only around the write. If that write leads back into InitEditControl, the
  // list is not rebuilt under the user. The Finally guard lowers the flag again even when
  // SetPropText throws, as TLinkPropItem does for an unknown name.
  FSelfChange = true;
  auto clear = Finally([&] { FSelfChange = false; });
  SetPropText(EditControl()->Text());
  FPropList->PropItemChanged(this);
}

void TListPropItem::CommitPending() {
  // The write happens only when the text differs from the property. Repeated select, double-click
  // and exit events then neither write nor report a change again. FEditControl is checked first
  // because the control may already be gone.
  if (FEditControl && EditControl()->Text() != GetPropText()) SaveEditControl();
}

void TListPropItem::ComboBoxSelect(TObject*) {
  // This is the single commit path for selection, double click, exit and Enter.
  TrySave([this] { CommitPending(); });
}

void TListPropItem::ComboBoxKeyPress(TObject* sender, Char& key) {
  // Any OnChange handler is dropped at each key press, so typing alone never writes the property.
  EditControl()->OnChange = nullptr;
  // While the list is open, Escape is left to the box to close the list. Setting key to 0 below
  // stops the box from acting on it as well.
  if (key == VK_ESCAPE && !EditControl()->DroppedDown()) {
    // Escape takes back what was typed, as in the object inspector.
    key = 0;
    LoadEditControl();
    if (EditControl()->Focused()) EditControl()->SelectAll();
    return;
  }
  // Only Enter (character 13) commits; every other key reaches the box unchanged.
  if (key != 13) return;
  key = 0;
  ComboBoxSelect(sender);
}

void TListPropItem::ComboBoxDropDown(TObject*) {
  // The default marking is set to true while the list is open and recomputed from the property
  // when the list closes up.
  SetDefault(true);
  SetListWidth(true);
}

void TListPropItem::ComboBoxCloseUp(TObject*) {
  SetListWidth(false);
  SetDefault(IsDefault());
}

Integer TListPropItem::GetDropDownCount() {
  // An empty list still drops down one row.
  return std::clamp(EditControl()->Items()->Count(), 1, MaxPropDropDownCount);
}

Integer TListPropItem::GetDropDownWidth() {
  TComboBox* combo = EditControl();
  TStrings* items = combo->Items();
  Integer width = 0;
  // Each row is measured with the combo box's own canvas, so the box's font decides the width.
  for (Integer i = 0; i < items->Count(); ++i) width = std::max(width, combo->Canvas()->TextWidth(items->Strings(i)));
  // A scroll bar appears only when there are more rows than DropDownCount shows. For example, a
  // 150-pixel widest row with 30 rows and 20 shown, plus a 17-pixel scroll bar and the 4-pixel
  // margin, gives 171.
  if (items->Count() > combo->DropDownCount()) width += GetSystemMetrics(SM_CXVSCROLL);
  width += 4;
  // Against a 120-pixel box that example returns 171. A list that already fits returns 0, which
  // makes SetListWidth do nothing.
  return width > combo->Width() ? width : 0;
}

void TListPropItem::SetListWidth(bool open) {
  if (FDropDownWidth == 0) return;
  TComboBox* combo = EditControl();
  if (open) {
    // The box's place is saved in the shared record, so closing restores whichever box opened
    // last.
    gOpenListBox.Left = combo->Left();
    gOpenListBox.Width = combo->Width();
    // The list's own width: what its widest item needs, never less than the box.
    const Integer width = combo->DropDownWidth();
    // The box grows to the left. With Left 200, Width 120 and a list width of 171, the new Left is
    // 149 and the right edge stays at 320.
    combo->SetBounds(gOpenListBox.Left + gOpenListBox.Width - width, combo->Top(), width, combo->Height());
  } else {
    combo->SetBounds(gOpenListBox.Left, combo->Top(), gOpenListBox.Width, combo->Height());
  }
}

// ---- Enum ----------------------------------------------------------------------------------------

String TEnumPropItem::GetPropText() { return GetEnumProp(); }

void TEnumPropItem::SetPropText(const String& value) { SetEnumProp(value); }

TComboBoxStyle TEnumPropItem::AddListValues(TStrings* items) {
  PTypeInfo type = GetPropInfo()->PropType();
  // Names are added in ordinal order from MinValue to MaxValue inclusive. Because FSorted is true,
  // InitEditControl then sorts them alphabetically.
  for (Int64 value = type->MinValue; value <= type->MaxValue; ++value) items->Add(GetEnumName(type, value));
  FSorted = true;
  return csDropDownList;
}

// ---- Curs ----------------------------------------------------------------------------------------

String TCursPropItem::GetPropText() { return CursorToString(static_cast<TCursor>(GetPropValue())); }

void TCursPropItem::SetPropText(const String& value) {
  Integer cursor = 0;
  if (IdentToCursor(value, cursor)) SetPropValue(cursor);
}

void TCursPropItem::GetCursorNameProc(const String& name) { FCursorNames->Add(name); }

TComboBoxStyle TCursPropItem::AddListValues(TStrings* items) {
  // FCursorNames points at the combo's rows only while GetCursorValues runs, because the callback
  // appends through it. The Finally guard resets it even if the enumeration throws.
  FCursorNames = items;
  auto clear = Finally([&] { FCursorNames = nullptr; });
  GetCursorValues([this](const String& name) { GetCursorNameProc(name); });
  FSorted = true;
  return csDropDownList;
}

// ---- Link ----------------------------------------------------------------------------------------

String TLinkPropItem::GetPropText() {
  // A nil object, or one that is not a component, shows as an empty text.
  auto* component = dynamic_cast<TComponent*>(GetObjectProp());
  if (!component) return String();
  IDesigner* designer = FPropList->FormDesigner();
  // Without a form designer, the component's own Name is shown instead.
  return designer ? designer->GetComponentName(component) : component->Name();
}

void TLinkPropItem::SetPropText(const String& value) {
  TComponent* component = nullptr;
  // An empty text leaves component nil, so SetObjectProp clears the reference.
  if (!value.empty()) {
    IDesigner* designer = FPropList->FormDesigner();
    // Without a designer no name can be looked up, so every non-empty text is refused.
    component = designer ? designer->GetComponent(value) : nullptr;
    const TClass cls = GetObjectPropClass();
    // Refused as the object inspector refuses it.
    if (!component || !component->InheritsFrom(cls)) RaiseInvalidPropertyValue(value);
  }
  SetObjectProp(component);
}

void TLinkPropItem::GetLinkNameProc(const String& name) { FLinkNames->Add(name); }

TComboBoxStyle TLinkPropItem::AddListValues(TStrings* items) {
  FLinkNames = items;
  auto clear = Finally([&] { FLinkNames = nullptr; });
  // Without a designer the list stays empty, but the style is still csDropDown, so a name can be
  // typed.
  if (IDesigner* designer = FPropList->FormDesigner())
    designer->GetComponentNames(GetObjectPropClass(), [this](const String& name) { GetLinkNameProc(name); });
  FSorted = true;
  return csDropDown;
}

// ---- FontName ------------------------------------------------------------------------------------

String TFontNamePropItem::GetEditHint() { return "   (Click right mouse button to select font from FontDialog)"; }

// The comparison ignores case, so a differently cased default name still counts as the default.
bool TFontNamePropItem::IsDefault() { return SameText(GetPropText(), DefaultFontName); }

TComboBoxStyle TFontNamePropItem::AddListValues(TStrings* items) {
  items->Assign(Screen->Fonts());
  FSorted = true;
  return csDropDownList;
}

void TFontNamePropItem::InitEditControl() {
  inherited::InitEditControl();
  // OnContextPopup sets handled, so this menu is not shown from this box; the right click opens
  // the font dialog instead.
  EditControl()->SetPopupMenu(FPropList->PopupMenu());
  EditControl()->OnContextPopup = TContextPopupEvent(this, &TFontNamePropItem::ComboBoxContextPopup);
}

void TFontNamePropItem::ComboBoxContextPopup(TObject*, TPoint, bool& handled) {
  handled = true;
  TComboBox* combo = EditControl();
  // A right click while the list is open does nothing.
  if (combo->DroppedDown()) return;
  if (combo->CanFocus()) combo->SetFocus();
  String fontPath = FPropName;
  // The last ".Name" is cut off, so "TitleFont.Name" becomes "TitleFont". A path without ".Name"
  // is used whole.
  const size_t dot = fontPath.rfind(".Name");
  if (dot != String::npos) fontPath.erase(dot);
  String name = fontPath;
  // PropInstance walks the dotted path and leaves only the last segment in name. For example,
  // "Title.Font" gives owner = the Title object and name = "Font".
  TObject* owner = FPropList->PropInstance(name);
  auto* font = dynamic_cast<TFont*>(vcl::GetObjectProp(owner, name));
  if (!font) return;
  TFontDialog* dialog = TFontDialog::Create(nullptr);
  // The dialog is freed on every return path, including a cancelled Execute.
  auto release = Finally([&] { dialog->Free(); });
  dialog->SetFont(font);
  if (!dialog->Execute()) return;
  // A font property without a setter (a sub-object's read-only Font) would refuse the object
  // write; the chosen font is copied into the object it returns instead, which is what the
  // setter of a writable one does too.
  if (vcl::GetPropInfo(owner, name)->IsWritable())
    vcl::SetObjectProp(owner, name, dialog->Font());
  else
    font->Assign(dialog->Font());
  // The change is reported to the designer first, and then the box is reloaded to show the chosen
  // font's name.
  FPropList->PropItemChanged(this);
  if (FEditControl) LoadEditControl();
}

// ---- FieldName -----------------------------------------------------------------------------------

TDataSource* TFieldNamePropItem::GetDataSource() {
  TObject* instance = FPropList->Instance();
  // The property is checked first, so an object with no DataSource property yields nil instead of
  // reaching GetObjectProp.
  if (!instance || !vcl::IsPublishedProp(instance, "DataSource")) return nullptr;
  return dynamic_cast<TDataSource*>(vcl::GetObjectProp(instance, "DataSource"));
}

TDataSet* TFieldNamePropItem::GetDataSet() {
  TDataSource* source = GetDataSource();
  return source ? source->DataSet() : nullptr;
}

TComboBoxStyle TFieldNamePropItem::AddListValues(TStrings* items) {
  TDataSet* dataSet = GetDataSet();
  // With no dataset the box falls back to a plain text field, and InitEditControl clears the list
  // handlers to match.
  if (!dataSet) return csSimple;
  dataSet->GetFieldNames(items);
  FSorted = true;
  return csDropDown;
}

// ---- ImageIndex ----------------------------------------------------------------------------------

String TImageIndexPropItem::GetPropText() { return IntToStr(GetPropValue()); }

void TImageIndexPropItem::SetPropText(const String& value) {
  Integer index = -1;
  // Surrounding spaces are trimmed first, so " 3 " writes 3.
  if (!TryStrToInt(Trim(value), index)) index = -1;
  SetPropValue(index);
}

TComboBoxStyle TImageIndexPropItem::AddListValues(TStrings* items) {
  if (TCustomImageList* images = GetImageList())
    for (Integer i = 0; i < images->Count(); ++i) items->Add(IntToStr(i));
  if (TCustomImageList* indicators = GetIndicators()) {
    items->Add("-1");
    for (Integer i = 0; i < indicators->Count(); ++i) items->Add(IntToStr(-(i + 2)));
  }
  // The rows are left unsorted because sorting them as strings would put "-1" before "0".
  FSorted = false;
  // The owner-drawn style makes the combo box call ComboBoxDrawItem for every row.
  return csOwnerDrawFixed;
}

void TImageIndexPropItem::InitEditControl() {
  inherited::InitEditControl();
  EditControl()->OnDrawItem = TDrawItemEvent(this, &TImageIndexPropItem::ComboBoxDrawItem);
}

void TImageIndexPropItem::ComboBoxDrawItem(TWinControl*, Integer index, TRect rect, TOwnerDrawState) {
  TComboBox* combo = EditControl();
  if (index < 0 || index >= combo->Items()->Count()) return;
  const String text = combo->Items()->Strings(index);
  Integer number = 0;
  // A row whose text is not a number is left undrawn.
  if (!TryStrToInt(text, number)) return;
  TCustomImageList* images = number < 0 ? GetIndicators() : GetImageList();
  // Negative rows map onto indicator images: "-2" gives 0 and "-3" gives 1. "-1" gives -2, which
  // the range check below skips, so no picture is drawn, but the text is still indented.
  const Integer imageIndex = number < 0 ? -2 - number : number;
  // Indicator rows get no extra gap after the picture; image rows get 4 pixels.
  const Integer gap = number < 0 ? 0 : 4;
  // With no list for this row, even the background is not filled.
  if (!images) return;
  TCanvas* canvas = combo->Canvas();
  canvas->FillRect(rect);
  Integer textLeft = rect.Left;
  // Lists taller than 16 pixels get no picture, and their text starts at the row's left edge.
  if (images->Height() <= 16) {
    if (imageIndex >= 0 && imageIndex < images->Count())
      images->Draw(canvas, rect.Left + 2, rect.Top + (rect.Height() - images->Height()) / 2, imageIndex, true);
    textLeft += images->Width() + gap + 2;
  }
  canvas->TextOut(textLeft + 2, rect.Top + 1, text);
}

}  // namespace IDEPropList
