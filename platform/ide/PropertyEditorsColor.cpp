// The editors of colours, cursors, font names and image indexes.
#include <algorithm>

#include "platform/gfx/Colors.h"
#include "platform/gfx/ImageList.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Screen.h"

namespace vcl {

// The section name is used both for reading and for writing back the colour dialog's custom
// colours.
const char* const SCustomColors = "Custom Colors";

namespace {

// The value a conversion makes of the typed text; a text it cannot convert is refused as the
// inspector refuses any value.
template <class Convert>
Int64 ConvertOrRefuse(const String& value, Convert convert) {
  // Surrounding spaces are trimmed before converting. An EConvertError becomes the inspector's
  // invalid-value error, with the untrimmed text in the message; any other exception passes
  // through.
  try {
    return convert(Trim(value));
  } catch (const EConvertError&) {
    RaiseInvalidPropertyValue(value);
  }
}

}  // namespace

// ---- Colours ---------------------------------------------------------------------------------

String TColorProperty::GetValue() { return ColorToString(static_cast<TColor>(GetOrdValue())); }

void TColorProperty::GetValues(const TGetStrProc& proc) { GetColorValues(proc); }

// SetOrdValue writes the colour to every selected object, then calls Modified.
void TColorProperty::SetValue(const String& value) { SetOrdValue(ConvertOrRefuse(value, &StringToColor)); }

void TColorProperty::Edit() {
  // Finally frees the ini (still nil when there is no key) and the dialog even if Execute or a
  // write throws.
  auto* dialog = TColorDialog::Create(nullptr);
  TRegistryIniFile* ini = nullptr;
  auto cleanUp = Finally([&] {
    vcl::Free(ini);
    dialog->Free();
  });
  // With an empty key no custom colours are read or saved; the dialog keeps its own.
  const String key = Designer() ? Designer()->GetBaseRegKey() : BaseRegistryKey();
  if (!key.empty()) {
    ini = TRegistryIniFile::Create(key);
    try {
      ini->ReadSectionValues(SCustomColors, dialog->CustomColors());
    } catch (const Exception&) {
      // Unreadable custom colours leave the dialog's own.
    }
  }
  // The dialog starts from the first selected object's colour.
  dialog->SetColor(static_cast<TColor>(GetOrdValue()));
  if (dialog->Execute()) SetOrdValue(dialog->Color());
  // Custom colours are saved whether or not the dialog was confirmed. Only lines holding "=" are
  // written, each as its name and value.
  if (ini) {
    TStrings* lines = dialog->CustomColors();
    for (Integer i = 0; i < lines->Count(); ++i)
      if (Pos("=", lines->Strings(i)) > 0) ini->WriteString(SCustomColors, lines->Names(i), lines->ValueFromIndex(i));
  }
}

void TColorProperty::ListMeasureWidth(const String&, TCanvas* canvas, Integer& width) {
  // The added width equals the text height of "M", matching the swatch, which is as wide as the
  // row is high.
  width += canvas->TextHeight("M");  // the swatch is square
}

// The row height is left as the caller measured it.
void TColorProperty::ListMeasureHeight(const String&, TCanvas*, Integer&) {}

void TColorProperty::ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) {
  // The swatch is square. For a rect with Left 10 and height 16, it spans x 10..26 and the text
  // begins at 26.
  const Integer right = rect.Left + rect.Height();
  // The pen and brush are saved here and restored before the text is drawn, so the caller's canvas
  // is left unchanged.
  const TColor penColor = canvas->Pen()->Color();
  const TColor brushColor = canvas->Brush()->Color();
  // Clear the swatch's place, then draw the colour framed so that it shows on any background.
  canvas->Pen()->SetColor(brushColor);
  canvas->Rectangle(rect.Left, rect.Top, right, rect.Bottom);
  TColor color = brushColor;
  try {
    color = StringToColor(value);
  } catch (const EConvertError&) {
    // A text that is no colour keeps the background.
  }
  canvas->Brush()->SetColor(color);
  // The frame is white on a selected (highlighted) row, black otherwise.
  canvas->Pen()->SetColor(selected ? clWhite : clBlack);
  canvas->Rectangle(rect.Left + 1, rect.Top + 1, right - 1, rect.Bottom - 1);
  canvas->Brush()->SetColor(brushColor);
  canvas->Pen()->SetColor(penColor);
  DefaultPropertyListDrawValue(value, canvas, TRect(right, rect.Top, rect.Right, rect.Bottom), selected);
}

void TColorProperty::PropDrawName(TCanvas* canvas, const TRect& rect, bool) {
  DefaultPropertyDrawName(this, canvas, rect);
}

void TColorProperty::PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) {
  // An empty visual value means the selected objects differ; the cell is then drawn plainly,
  // without a swatch.
  const String value = GetVisualValue();
  if (value.empty())
    DefaultPropertyDrawValue(this, canvas, rect);
  else
    ListDrawValue(value, canvas, rect, selected);
}

// ---- Cursors ---------------------------------------------------------------------------------

String TCursorProperty::GetValue() { return CursorToString(static_cast<TCursor>(GetOrdValue())); }

void TCursorProperty::GetValues(const TGetStrProc& proc) { GetCursorValues(proc); }

void TCursorProperty::SetValue(const String& value) { SetOrdValue(ConvertOrRefuse(value, &StringToCursor)); }

// ---- Font names ------------------------------------------------------------------------------

void TFontNameProperty::GetValues(const TGetStrProc& proc) {
  TStrings* fonts = Screen->Fonts();
  // Every screen font is offered in the screen's order; paSortList leaves sorting to the
  // inspector.
  for (Integer i = 0; i < fonts->Count(); ++i) proc(fonts->Strings(i));
}

// ---- Image indexes ---------------------------------------------------------------------------

void TImageIndexProperty::GetValues(const TGetStrProc& proc) {
  // Only the first entry's image list is consulted, for every list row.
  TCustomImageList* images = GetImageListAt(0);
  // "-1" is always offered first, even when there is no image list.
  proc("-1");
  if (images)
    for (Integer i = 0; i < images->Count(); ++i) proc(IntToStr(i));
}

void TImageIndexProperty::ListMeasureWidth(const String&, TCanvas*, Integer& width) {
  // The 4 pixels leave room for the 2-pixel inset and a gap before the text.
  if (TCustomImageList* images = GetImageListAt(0)) width += images->Width() + 4;
}

void TImageIndexProperty::ListMeasureHeight(const String&, TCanvas*, Integer& height) {
  // The row is never made shorter. With 16-pixel images a row measured at 14 becomes 20.
  if (TCustomImageList* images = GetImageListAt(0)) height = std::max(height, images->Height() + 4);
}

void TImageIndexProperty::ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) {
  TCustomImageList* images = GetImageListAt(0);
  if (!images) {
    DefaultPropertyListDrawValue(value, canvas, rect, selected);
    return;
  }
  canvas->FillRect(rect);
  // Text that is no number maps to -1, so that row draws no image, only its text.
  const Integer index = static_cast<Integer>(StrToInt64Def(value, -1));
  if (index >= 0 && index < images->Count())
    images->Draw(canvas, rect.Left + 2, rect.Top + (rect.Height() - images->Height()) / 2, index);
  // The text starts after the image width plus 4 even on rows that draw no image, so all rows stay
  // aligned.
  DefaultPropertyListDrawValue(value, canvas, TRect(rect.Left + images->Width() + 4, rect.Top, rect.Right, rect.Bottom),
                               selected);
}

}  // namespace vcl
