/*
 * Builds a colour combo box on top of the owner-drawn combo box. PopulateList fills the items from
 * the style, with each item's object holding its colour, and then reselects the previous colour.
 * SetSelected maps a colour to an item and uses item 0 as a writable slot when the custom entry
 * exists. DropDown, Select and ComboKeyDown send a choice of that entry through PickCustomColor,
 * which runs the colour dialog; cancelling restores FColorBeforeList. DrawItem paints each row as
 * a square swatch beside its name.
 */
#include "platform/stdctrls/ColorBox.h"

#include <cstdio>

#include "platform/ui/Dialogs.h"

namespace vcl {

namespace {

bool IsStandardColor(TColor color) {
  static constexpr TColor standard[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                        clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
  for (TColor c : standard)
    if (c == color) return true;
  return false;
}

bool IsExtendedColor(TColor color) {
  return color == clMoneyGreen || color == clSkyBlue || color == clCream || color == clMedGray;
}

// True only when the top eight bits are all set. PopulateList falls back to this test for colours
// that passed none of the earlier ones.
bool IsSystemColorValue(TColor color) { return (static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u; }

// "clMoneyGreen" as "Money Green": without the prefix, a blank before each capital.
String PrettyColorName(const String& name) {
  // Only a leading cl is dropped, and each capital after the first gets a blank before it:
  // clMoneyGreen gives Money Green, and a run ABC gives A B C.
  const String bare = name.rfind("cl", 0) == 0 ? name.substr(2) : name;
  String pretty;
  for (char c : bare) {
    if (c >= 'A' && c <= 'Z' && !pretty.empty()) pretty += ' ';
    pretty += c;
  }
  return pretty;
}

// The colour box's border for a swatch: dark around light colours, light on a selected row.
TColor SwatchBorder(TColor color, bool selected) {
  const TColorRef rgb = ColorToRGB(color);
  // Any channel above 192 counts as light, so RGB (200, 10, 10) gets a black frame. Otherwise the
  // frame is white when the row is selected, and the swatch's own colour when it is not.
  if (GetRValue(rgb) > 192 || GetGValue(rgb) > 192 || GetBValue(rgb) > 192) return clBlack;
  return selected ? clWhite : color;
}

}  // namespace

TCustomColorBox::TCustomColorBox(TComponent* owner) : TCustomComboBox(owner) {
  // The call is qualified because this class's own SetStyle takes colour-box styles. Owner drawing
  // is what lets DrawItem paint the swatches.
  TCustomComboBox::SetStyle(csOwnerDrawFixed);
  PopulateList();
  SetSelected(NoColorSelected);
}

void TCustomColorBox::Loaded() {
  inherited::Loaded();
  // Events and the style came from the file: fill the list for them.
  PopulateList();
}

void TCustomColorBox::SetStyle(TColorBoxStyle value) {
  if (value == FStyle) return;
  FStyle = value;
  PopulateList();
}

void TCustomColorBox::SetDefaultColorColor(TColor value) {
  if (value == FDefaultColorColor) return;
  FDefaultColorColor = value;
  Invalidate();
}

void TCustomColorBox::SetNoneColorColor(TColor value) {
  if (value == FNoneColorColor) return;
  FNoneColorColor = value;
  Invalidate();
}

TColor TCustomColorBox::Colors(Integer index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return ObjectToColor(ListItems()->Item(index).Object);
}

String TCustomColorBox::ColorNames(Integer index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return ListItems()->Item(index).Text;
}

TColor TCustomColorBox::Selected() const {
  const Integer index = ItemIndex();
  return index >= 0 ? Colors(index) : NoColorSelected;
}

void TCustomColorBox::SetSelected(TColor value) {
  // With the custom entry, the search starts at 1 so item 0 never matches. An unlisted colour is
  // then written into item 0 and chosen. Without the entry, nothing is chosen.
  const bool custom = FStyle.Contains(cbCustomColor) && Count() > 0;
  Integer index = -1;
  for (Integer i = custom ? 1 : 0; i < Count(); ++i)
    if (Colors(i) == value) {
      index = i;
      break;
    }
  if (index < 0 && custom) {
    Items()->SetObjects(0, ColorToObject(value));
    index = 0;
  }
  SetItemIndex(index);
  Invalidate();
}

void TCustomColorBox::PopulateList() {
  // Read before Clear, which drops the choice; SetSelected puts it back at the end.
  const TColor keep = Selected();
  TStrings* items = Items();
  items->BeginUpdate();
  auto end = Finally([&] { items->EndUpdate(); });
  items->Clear();
  if (FStyle.Contains(cbCustomColor)) items->AddObject(SColorBoxCustomCaption, ColorToObject(clBlack));
  GetColorValues([&](const String& name) {
    TColor color;
    if (!IdentToColor(name, color)) return;
    bool wanted;
    // clNone and clDefault are tested first, so only their own flags decide whether they are
    // listed.
    if (color == clNone) wanted = FStyle.Contains(cbIncludeNone);
    else if (color == clDefault) wanted = FStyle.Contains(cbIncludeDefault);
    else if (IsStandardColor(color)) wanted = FStyle.Contains(cbStandardColors);
    else if (IsExtendedColor(color)) wanted = FStyle.Contains(cbExtendedColors);
    else wanted = IsSystemColorValue(color) && FStyle.Contains(cbSystemColors);
    if (wanted) items->AddObject(FStyle.Contains(cbPrettyNames) ? PrettyColorName(name) : name, ColorToObject(color));
  });
  if (FStyle.Contains(cbCustomColors)) GetColors(items);
  SetSelected(keep);
}

void TCustomColorBox::GetColors(TStrings* items) {
  if (OnGetColors) OnGetColors(this, items);
}

// ---- The custom colour ---------------------------------------------------------------------------

bool TCustomColorBox::PickCustomColor() {
  if (!FStyle.Contains(cbCustomColor) || Count() == 0) return false;
  TColorDialog* dialog = TColorDialog::Create(nullptr);
  auto release = Finally([&] { dialog->Free(); });
  // The current colour also seeds the dialog's custom colours as eight hex digits, so 0x00FF8000
  // becomes ColorA=00FF8000.
  const TColorRef current = ColorToRGB(Colors(0));
  char line[32];
  std::snprintf(line, sizeof line, "ColorA=%.8X", static_cast<unsigned>(current));
  dialog->SetColor(static_cast<TColor>(current));
  dialog->CustomColors()->SetText(line);
  // The box may be destroyed while the modal dialog runs. If the token says so, nothing of this
  // object is touched afterwards.
  auto alive = AliveToken();
  if (!dialog->Execute() || !*alive) return false;
  Items()->SetObjects(0, ColorToObject(dialog->Color()));
  SetItemIndex(0);
  Invalidate();
  return true;
}

void TCustomColorBox::DropDown() {
  FColorBeforeList = Selected();
  inherited::DropDown();
}

void TCustomColorBox::Select() {
  // Only a choice of item 0 from the list opens the dialog. A confirmed pick falls through, so the
  // usual select events fire.
  if (ChoosingFromList() && FStyle.Contains(cbCustomColor) && ItemIndex() == 0 && !PickCustomColor()) {
    // Cancelled: the colour chosen before stays, and nobody hears of a choice.
    SetSelected(FColorBeforeList);
    return;
  }
  inherited::Select();
}

bool TCustomColorBox::ComboKeyDown(Word& key, TShiftState shift) {
  // The key counts as handled even when the dialog is cancelled. Click and Select may each free
  // the box, hence the token checks between them.
  if (key == VK_RETURN && shift.Empty() && !DroppedDown() && FStyle.Contains(cbCustomColor) && ItemIndex() == 0) {
    auto alive = AliveToken();
    if (PickCustomColor() && *alive) {
      Click();
      if (*alive) inherited::Select();
    }
    return true;
  }
  return inherited::ComboKeyDown(key, shift);
}

// ---- Drawing -------------------------------------------------------------------------------------

Integer TCustomColorBox::ItemWidth(Integer index) { return inherited::ItemWidth(index) + ItemHeight() + ScaleValue(4); }

void TCustomColorBox::DrawItem(Integer index, TRect rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    inherited::DrawItem(index, rect, state);
    return;
  }
  TCanvas* canvas = Canvas();
  const bool opaque = canvas->Brush()->Style() != bsClear;
  if (opaque) canvas->FillRect(rect);
  const TColor background = canvas->Brush()->Color();
  const bool rightToLeft = UseRightToLeftAlignment();
  const Integer side = rect.Height();
  // The swatch is a square as tall as the row, placed at the reading start. A row (0, 0, 120, 16)
  // gives (0, 0, 16, 16), which shrinks to (1, 1, 15, 15).
  TRect swatch = rightToLeft ? TRect(rect.Right - side, rect.Top, rect.Right, rect.Bottom)
                             : TRect(rect.Left, rect.Top, rect.Left + side, rect.Bottom);
  InflateRect(swatch, -1, -1);
  TColor color = Colors(index);
  if (color == clDefault) color = FDefaultColorColor;
  else if (color == clNone) color = FNoneColorColor;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(swatch);
  canvas->Brush()->SetColor(SwatchBorder(color, state.Contains(odSelected)));
  // FrameRect draws with the brush, so the brush takes the border colour here and is set back to
  // the row background afterwards.
  canvas->FrameRect(swatch);
  canvas->Brush()->SetColor(background);
  const String text = ColorNames(index);
  const TSize size = canvas->TextExtent(text);
  const Integer gap = ScaleValue(5);
  const Integer x = rightToLeft ? swatch.Left - gap - size.cx : swatch.Right + gap;
  canvas->Brush()->SetStyle(bsClear);
  // The text is centred, so a 16 pixel row with 13 pixel text starts 1 pixel below the top. The
  // clear brush keeps the text from painting a background over the row.
  canvas->TextRect(rect, x, rect.Top + (rect.Height() - size.cy) / 2, text);
  canvas->Brush()->SetStyle(opaque ? bsSolid : bsClear);
}

}  // namespace vcl
