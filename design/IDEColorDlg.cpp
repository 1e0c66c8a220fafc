/*
 * A colour property editor for gradient colours in which clDefault means a colour the gradient
 * computes. The swatch drawing and the colour dialog both resolve clDefault through
 * GetDefaultColor. Edit loads the IDE's custom colours from the registry into the dialog and
 * writes them back. Register attaches the editor to three gradient colour properties.
 */
#include "design/IDEColorDlg.h"

#include "base/VktGraphGradient.h"
#include "platform/gfx/Colors.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"

using namespace vcl;

namespace IDEColorDlg {

using VktGraph::TVkGradient;

TColor SwatchFrameColor(TColor swatch, bool selected) {
  const TColorRef rgb = ColorToRGB(swatch);
  // A light colour has at least one channel above 192. Yellow, for example, gets a black frame; a
  // dark blue gets white on a selected row and its own colour elsewhere, so its frame does not
  // show.
  if (GetRValue(rgb) > 192 || GetGValue(rgb) > 192 || GetBValue(rgb) > 192) return clBlack;
  return selected ? clWhite : swatch;
}

TColor TVkColorProperty::GetDefaultColor() {
  // Only the first selected component is consulted. Anything that is not a gradient, and any other
  // property name, yields clDefault.
  auto* gradient = dynamic_cast<TVkGradient*>(GetComponent(0));
  if (!gradient) return clDefault;
  const String name = GetName();
  if (name == "EndColor") return clBtnFace;
  if (name == "HotColor") return gradient->DefaultHotColor();
  if (name == "StepColor") return clHighlight;
  return clDefault;
}

void TVkColorProperty::Edit() {
  auto* dialog = TColorDialog::Create(Application);
  TRegistryIniFile* ini = nullptr;
  // Frees the registry file and the dialog on every path, including a throw from Execute.
  auto cleanUp = Finally([&] {
    vcl::Free(ini);
    dialog->Free();
  });
  const String key = Designer() ? Designer()->GetBaseRegKey() : BaseRegistryKey();
  // With an empty key, no custom colours are read or written.
  if (!key.empty()) {
    ini = TRegistryIniFile::Create(key);
    try {
      ini->ReadSectionValues(SCustomColors, dialog->CustomColors());
    } catch (const Exception&) {
      // Unreadable custom colours leave the dialog's own.
    }
  }
  const auto value = static_cast<TColor>(GetOrdValue());
  // The dialog opens on the colour clDefault resolves to. Confirming stores that explicit colour
  // rather than clDefault.
  dialog->SetColor(value == clDefault ? GetDefaultColor() : value);
  dialog->SetHelpContext(25010);
  dialog->SetOptions({cdShowHelp});
  if (dialog->Execute()) SetOrdValue(dialog->Color());
  // Custom colours are written back whether or not the dialog was confirmed. Lines without "=" are
  // skipped, and existing entries are overwritten but not removed.
  if (ini) {
    TStrings* lines = dialog->CustomColors();
    for (Integer i = 0; i < lines->Count(); ++i)
      if (Pos("=", lines->Strings(i)) > 0) ini->WriteString(SCustomColors, lines->Names(i), lines->ValueFromIndex(i));
  }
}

void TVkColorProperty::ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) {
  // The swatch is a square whose side equals the row height; a row 16 pixels high gets a swatch up
  // to Left+16.
  const Integer right = rect.Left + (rect.Bottom - rect.Top);
  const TColor penColor = canvas->Pen()->Color();
  const TColor brushColor = canvas->Brush()->Color();
  // Clear the swatch's place in the background colour.
  canvas->Pen()->SetColor(brushColor);
  canvas->Rectangle(rect.Left, rect.Top, right, rect.Bottom);

  // clNone is drawn crossed out only when SpecialNoneColor says so; otherwise it is converted like
  // any other colour name.
  const bool crossed = value == "clNone" && SpecialNoneColor();
  TColor swatch = brushColor;
  if (value == "clDefault") {
    swatch = GetDefaultColor();
  } else if (!crossed) {
    try {
      swatch = StringToColor(value);
    } catch (const EConvertError&) {
      // A text that is no colour keeps the background.
    }
  }
  canvas->Pen()->SetColor(SwatchFrameColor(swatch, selected));
  canvas->Brush()->SetColor(swatch);
  // The swatch sits one pixel inside the cleared square.
  canvas->Rectangle(rect.Left + 1, rect.Top + 1, right - 1, rect.Bottom - 1);
  if (crossed) {
    // Two diagonals drawn with the frame colour over a background-coloured swatch.
    canvas->MoveTo(rect.Left + 1, rect.Top + 1);
    canvas->LineTo(right - 1, rect.Bottom - 1);
    canvas->MoveTo(right - 2, rect.Top + 1);
    canvas->LineTo(rect.Left, rect.Bottom - 1);
  }
  // Pen and brush are restored before the text is drawn to the right of the swatch.
  canvas->Brush()->SetColor(brushColor);
  canvas->Pen()->SetColor(penColor);
  DefaultPropertyListDrawValue(value, canvas, TRect(right, rect.Top, rect.Right, rect.Bottom), selected);
}

// An empty value falls back to the default drawing. Any other value is drawn like a selected list
// row, which ignores the selected argument.
void TVkColorProperty::PropDrawValue(TCanvas* canvas, const TRect& rect, bool) {
  const String value = GetVisualValue();
  if (value.empty())
    DefaultPropertyDrawValue(this, canvas, rect);
  else
    ListDrawValue(value, canvas, rect, true);
}

void Register() {
  // Type info for TColor, built as an Integer type of that name, so the registration matches
  // colour-typed properties.
  PTypeInfo color = NamedTypeInfo(TypeInfoOf<Integer>(), "TColor");
  for (const char* name : {"EndColor", "HotColor", "StepColor"})
    RegisterPropertyEditor(color, TVkGradient::StaticClass(), name, TVkColorProperty::StaticClass());
}

}  // namespace IDEColorDlg
