// TVnDBPopupCalculator: the display dataset, the key pad, the popup's size and the keys' colours.
#include "editors/DataListPopupSetup.h"
#include "editors/VnDBDataList.h"
#include "platform/rtl/Math.h"
#include "platform/styles/StyleServices.h"

namespace VnDBDataList {

// ---- The display dataset ----

TVnDBDisplayData::TVnDBDisplayData(TComponent* owner) : TVnDBCustomData(owner) {
  // The display dataset is read-only, with one wide-string field of 40 characters that nobody can
  // edit.
  SetReadOnly(true);
  FieldDefs()->Add("DisplayText", ftWideString, 40);
  FieldDefs()->Items(0)->SetAttributes({faReadonly});
}

void TVnDBDisplayData::SetDisplayText(const String& value) {
  FDisplayText = value;
  // Refresh makes an open dataset fetch the field again through DoOnGetFieldData; while it is
  // closed, the new text is read when it opens.
  if (Active()) Refresh();
}

// Every field read returns FDisplayText, whatever the record, so the display column always shows
// the current text.
void TVnDBDisplayData::DoOnGetFieldData(Integer, TField*, Variant& value) { value = FDisplayText; }

// ---- The key pad ----

const TVnDBPopupCalculator::TKeyInfo TVnDBPopupCalculator::Keys[KeyCount] = {
    {"OK", 10, 4, 30, 30, 2},       {"Back", 8, 40, 30, 50, 1},    {"CE", 127, 94, 30, 50, 1},
    {"C", 27, 148, 30, 50, 1},      {"MC", 12, 4, 56, 30, 1},      {"7", U'7', 40, 56, 30, 0},
    {"8", U'8', 72, 56, 30, 0},     {"9", U'9', 104, 56, 30, 0},   {"/", U'/', 136, 56, 30, 1},
    {"sqrt", U'@', 168, 56, 30, 0}, {"MR", 18, 4, 80, 30, 1},      {"4", U'4', 40, 80, 30, 0},
    {"5", U'5', 72, 80, 30, 0},     {"6", U'6', 104, 80, 30, 0},   {"*", U'*', 136, 80, 30, 1},
    {"%", U'%', 168, 80, 30, 0},    {"MS", 19, 4, 104, 30, 1},     {"1", U'1', 40, 104, 30, 0},
    {"2", U'2', 72, 104, 30, 0},    {"3", U'3', 104, 104, 30, 0},  {"-", U'-', 136, 104, 30, 1},
    {"1/x", U'R', 168, 104, 30, 0}, {"M+", 16, 4, 128, 30, 1},     {"0", U'0', 40, 128, 30, 0},
    {"+/-", U'_', 72, 128, 30, 0},  {",", U',', 104, 128, 30, 0},  {"+", U'+', 136, 128, 30, 1},
    {"=", U'=', 168, 128, 30, 1}};

namespace {
// The tag holds the key kind in its high byte and the key code in its low byte: kind 0 keys are
// blue, kind 1 red, and anything else (the OK key, kind 2) black. For example '/' has kind 1 and
// code 47, so its tag is 303, and 303 / 256 = 1 gives red.
TColor CalculatorKeyColor(NativeInt tag) {
  switch (tag / 256) {
    case 0: return clBlue;
    case 1: return clRed;
    default: return clBlack;
  }
}
}  // namespace

// ---- Construction ----

TVnDBPopupCalculator::TVnDBPopupCalculator(TComponent* owner) : TVnDBPopupList(owner) {
  // Created with no owner, so the destructor has to free it.
  FDisplayData = TVnDBDisplayData::Create(nullptr);
}

TVnDBPopupCalculator::~TVnDBPopupCalculator() {
  // The dataset is closed and unhooked from the list's data source before it is freed, so the
  // source is never left pointing at a freed dataset.
  FDisplayData->Close();
  if (ListSource()) ListSource()->SetDataSet(nullptr);
  FreeAndNil(FDisplayData);
}

void TVnDBPopupCalculator::CreateControls(TWinControl* parent) {
  // ParentFont stays off while the controls are built, so the fixed 96-dpi sizes below apply; it
  // is turned back on once the keys exist.
  SetParentFont(false);
  SetBounds(0, 0, 207, 153);
  inherited::CreateControls(parent);
  const Integer ppi = CurrentPPI();
  // The 96-dpi base size is rescaled to the current PPI: at 192 dpi, 207 x 153 becomes 414 x 306
  // and the font height -11 becomes -22.
  SetBounds(0, 0, MulDiv(207, ppi, 96), MulDiv(153, ppi, 96));
  Font()->SetHeight(MulDiv(-11, ppi, 96));

  SetDataColLineColor(clNone);
  SetDataRowLineColor(clDefault);
  GridStyle()->SetDataRowSpace(GridStyle()->DataRowSpace() - 1);
  SetupDataListPopupGrid(this,
                         {dgEditing, dgTitles, dgIndicator, dgColumnResize, dgRowResize, dgForceSequence, dgThumbTracking},
                         {dgRowSelect, dgAlwaysShowSelection});
  // The display dataset is attached and opened so that the display column added next has its
  // DisplayText field to bind to.
  ListSource()->SetDataSet(FDisplayData);
  FDisplayData->Open();

  // One column: the display. Its footer row, as tall as the key pad, holds the keys.
  TVnColumn* display = Columns()->Add();
  display->SetFieldName("DisplayText");
  display->SetAlignment(taRightJustify);
  // The footer font height sets how tall the footer row is; ChangeGridSize later reduces it by the
  // blank row's height.
  display->TotalFooter()->Font()->SetHeight(-103);
  display->SetWidthBase(204);

  for (const TKeyInfo& info : Keys) {
    TListButton* button = TListButton::Create(this);
    // Each key is 22 pixels tall and sits 5 pixels above the table's Top; the bottom anchor keeps
    // it on the footer when the popup's height changes.
    button->SetBounds(info.Left + 1, info.Top - 5, info.Width, 22);
    button->SetAnchors({akLeft, akBottom});
    // For example the OK key gets 2 * 256 + 10 = 522, whose low byte 10 is the code Operate treats
    // as OK.
    button->SetTag(info.Kind * 256 + static_cast<NativeInt>(info.Key));
    button->SetCaption(info.Caption);
    button->SetFlat(FlatButtons() || FineButtons());
    button->SetFine(FineButtons());
    button->Font()->SetColor(CalculatorKeyColor(button->Tag()));
    button->OnClick = TNotifyEvent(this, &TVnDBPopupCalculator::ButtonClick);
    button->SetParent(this);
  }
  SetParentFont(true);
  // Colours the keys for the current style, puts the locale's decimal separator on the comma key,
  // and resets the calculator to 0 with an empty memory of operations.
  ChangeButtonsFontColor();
  ShowDecimalSeparator();
  Clear(true);
}

void TVnDBPopupCalculator::ShowDecimalSeparator() {
  // The comma key keeps ',' as its tag code; only its caption shows the locale's separator, and
  // Operate maps ',' to that separator.
  if (TListButton* decimal = KeyButton(U',')) decimal->SetCaption(StringOfChar(FormatSettings.DecimalSeparator, 1));
}

// Scans the child controls for the first list button whose tag's low byte equals the key, and
// returns nullptr when there is none.
TListButton* TVnDBPopupCalculator::KeyButton(Char key) const {
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* button = dynamic_cast<TListButton*>(Controls(i)))
      if (static_cast<Char>(button->Tag() & 0xFF) == key) return button;
  return nullptr;
}

// ---- Size, fonts and colours ----

void TVnDBPopupCalculator::CalcSize() { ChangeGridSize(); }

void TVnDBPopupCalculator::ChangeGridSize() {
  // Nothing to size before CreateControls has added the display column.
  if (Columns()->Count() == 0) return;
  const bool themed = DataListPopupThemed(this);
  TVnColumn* display = Columns()->GetColumn(0);
  TFont* footer = display->TotalFooter()->Font();
  // The footer font shrinks by the blank row's height, and by one more pixel when unthemed; the
  // display column then spans the client width, one pixel less when themed.
  footer->SetHeight(footer->Height() - GetBlankHeight() - (themed ? 0 : 1));
  display->SetWidthBase(themed ? ClientWidth() - 1 : ClientWidth());
}

void TVnDBPopupCalculator::CMParentFontChanged(TMessage& message) {
  // The old height is read before the inherited handler can take over the parent's font.
  const Integer oldHeight = Font()->Height();
  Inherited(message);
  if (!ParentFont()) return;
  // A height change scales the popup by the ratio of new to old height, so -11 to -22 doubles it;
  // a zero old height would divide by zero and is skipped.
  if (Font()->Height() != oldHeight && oldHeight != 0) {
    ScaleBy(Font()->Height(), oldHeight);
    ChangeGridSize();
  }
  // Buttons take the new font but keep the colour that ChangeButtonsFontColor gave them.
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* button = dynamic_cast<TListButton*>(Controls(i))) {
      const TColor color = button->Font()->Color();
      button->Font()->Assign(Font());
      button->Font()->SetColor(color);
    }
}

void TVnDBPopupCalculator::CMStyleChanged(TMessage& message) {
  Inherited(message);
  ChangeButtonsFontColor();
}

void TVnDBPopupCalculator::ChangeButtonsFontColor() {
  // Under a custom style that paints fonts and client, the key colours are left alone. Under a
  // system style covering fixed cells and text, keys take the style's button text colour;
  // otherwise they take their kind's colour from the tag.
  if (IsCustomStyle({seFont, seClient})) return;
  const bool systemStyle = IsSystemStyle({sseFixed, sseText});
  for (Integer i = 0; i < ControlCount(); ++i)
    if (auto* button = dynamic_cast<TListButton*>(Controls(i)))
      button->Font()->SetColor(systemStyle ? StyleServices(this)->GetStyleFontColor(sfButtonTextNormal)
                                           : CalculatorKeyColor(button->Tag()));
}

}  // namespace VnDBDataList
