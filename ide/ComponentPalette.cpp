#include "ComponentPalette.h"

#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"
#include "platform/ide/Registration.h"

namespace vnide {

namespace {

inline constexpr Integer cButtonSize = 28;

// The generic icon: a framed square with the class's initial.
void DrawGenericIcon(TBitmap* glyph, TClass cls) {
  glyph->SetSize(24, 24);
  TCanvas* c = glyph->Canvas();
  c->Brush()->SetColor(clWindow);
  c->FillRect(TRect(0, 0, 24, 24));
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect(TRect(2, 2, 22, 22));
  String name = cls->ClassName();
  const String initial = name.size() > 1 && name[0] == 'T' ? name.substr(1, 1) : name.substr(0, 1);
  c->Brush()->SetStyle(bsClear);
  c->TextOut((24 - c->TextWidth(initial)) / 2, (24 - c->TextHeight(initial)) / 2, initial);
}

}  // namespace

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
      try {
        if (FindResource(cls->ClassName(), RT_BITMAP)) glyph->LoadFromResourceName(AllModules, cls->ClassName());
        else DrawGenericIcon(glyph, cls);
      } catch (const Exception&) {
        // A resource that cannot be read shows as the generic icon.
        DrawGenericIcon(glyph, cls);
      }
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
  if (OnChoose) OnChoose(button->Down() ? reinterpret_cast<TClass>(button->Tag()) : nullptr);
}

}  // namespace vnide
