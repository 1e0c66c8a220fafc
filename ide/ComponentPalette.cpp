/*
 * Builds one tab per palette page, each holding a flat speed button per registered class. The
 * button's Tag holds the class pointer, and ButtonOf and ButtonClick read it back from there. All
 * buttons share group index 1 and allow all up, so at most one is down and a second click lets it
 * up.
 */
#include "ComponentPalette.h"

#include "PaletteIcons.h"
#include "platform/ide/Registration.h"

using namespace vcl;

namespace vnide {

namespace {

inline constexpr Integer cButtonSize = 28;
inline constexpr Integer cIconSize = 24;

}  // namespace

// 28 for the buttons plus 34, giving 62 pixels for the tab row and one row of buttons.
TComponentPalette::TComponentPalette(TComponent* owner) : TPageControl(owner) { SetHeight(cButtonSize + 34); }

void TComponentPalette::Rebuild() {
  while (PageCount() > 0) Pages(PageCount() - 1)->Free();
  for (const String& page : GetPalettePages()) {
    auto* sheet = TTabSheet::Create(this);
    sheet->SetCaption(page);
    sheet->SetPageControl(this);
    Integer left = 2;
    for (TClass cls : GetPaletteComponents(page)) {
      auto* button = TSpeedButton::Create(this);
      button->SetParent(sheet);
      button->SetBounds(left, 2, cButtonSize, cButtonSize);
      button->SetGroupIndex(1);
      button->SetAllowAllUp(true);
      button->SetFlat(true);
      button->SetHint(cls->ClassName());
      button->SetShowHint(true);
      button->SetTag(reinterpret_cast<NativeInt>(cls));
      auto* glyph = TBitmap::Create();
      LoadPaletteIcon(glyph, cls, cIconSize);
      button->SetGlyph(glyph);
      glyph->Free();
      button->OnClick = TNotifyEvent(this, &TComponentPalette::ButtonClick);
      left += cButtonSize;
    }
  }
  if (PageCount() > 0) SetActivePageIndex(0);
}

TSpeedButton* TComponentPalette::ButtonOf(TClass cls) const {
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(Components(i)); b && b->Tag() == reinterpret_cast<NativeInt>(cls)) return b;
  return nullptr;
}

void TComponentPalette::Release() {
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TSpeedButton*>(Components(i))) b->SetDown(false);
}

void TComponentPalette::ButtonClick(TObject* sender) {
  auto* button = static_cast<TSpeedButton*>(sender);
  // A click that let the button up hands nil to OnChoose.
  if (OnChoose) OnChoose(button->Down() ? reinterpret_cast<TClass>(button->Tag()) : nullptr);
}

}  // namespace vnide
