#include "ShowcaseForm.h"

#include <algorithm>
#include <vector>

#include "ControlsPage.h"
#include "Placement.h"
#include "platform/styles/StyleManager.h"

namespace showcase {
using namespace vcl;
using namespace VktCtrls;

namespace {
constexpr Integer SwitcherWidth = 140;
constexpr Integer Margin = 8;
constexpr Integer StatusHeight = 22;
}  // namespace

TShowcaseForm::TShowcaseForm(TComponent* owner) : TForm(owner) {
  SetCaption("Varnix Components - showcase");
  SetPosition(poDesigned);
  SetBorderStyle(bsSingle);

  const std::vector<String> styles = TStyleManager::StyleNames();
  const Integer switcherHeight = 28 + 24 * static_cast<Integer>(styles.size());
  const Integer clientWidth = ControlsPageWidth + SwitcherWidth + Margin;
  const Integer clientHeight = std::max(ControlsPageHeight, switcherHeight + 2 * Margin) + StatusHeight;
  // The client size allows for the frame, also before the window exists.
  SetClientWidth(clientWidth);
  SetClientHeight(clientHeight);

  BuildControlsPage(this);

  FStyleSwitcher = Place<TVkRadioGroup>(this, ControlsPageWidth, Margin, SwitcherWidth, switcherHeight, "Style");
  UseFlatBackground(FStyleSwitcher);
  for (const String& name : styles) FStyleSwitcher->Items()->Add(name);
  FStyleSwitcher->OnClick = TNotifyEvent(this, &TShowcaseForm::StyleClicked);

  FStatusBar = Place<TVkStatusBar>(this, 0, clientHeight - StatusHeight, clientWidth, StatusHeight);
  FStatusBar->SetAlign(alBottom);
  FStatusBar->Panels()->Add()->SetWidth(200);
  FStatusBar->Panels()->Add()->SetText("Varnix Components for C++");

  ReflectActiveStyle();
}

void TShowcaseForm::ShowStyle(const String& name) {
  TStyleManager::SetStyle(name);
  ReflectActiveStyle();
}

void TShowcaseForm::StyleClicked(TObject*) {
  const Integer index = FStyleSwitcher->ItemIndex();
  if (index < 0) return;
  const String name = FStyleSwitcher->Items()->Strings(index);
  if (TStyleManager::ActiveStyle() == TStyleManager::Style(name)) return;
  ShowStyle(name);
}

void TShowcaseForm::ReflectActiveStyle() {
  const std::vector<String> styles = TStyleManager::StyleNames();
  String active = TStyleManager::SystemStyleName;
  for (const String& name : styles)
    if (TStyleManager::Style(name) == TStyleManager::ActiveStyle()) active = name;
  const Integer index = FStyleSwitcher->Items()->IndexOf(active);
  if (FStyleSwitcher->ItemIndex() != index) FStyleSwitcher->SetItemIndex(index);
  FStatusBar->Panels()->Items(0)->SetText("Style: " + active);
  // Under a custom style the status bar's hook shows its caption, not its panels.
  FStatusBar->SetCaption("Style: " + active);
  // Forms have no style hook of their own: the client area takes the style's face colour here.
  SetColor(TStyleManager::ActiveStyle()->GetSystemColor(clBtnFace));
}

}  // namespace showcase
