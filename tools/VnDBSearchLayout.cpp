// TVnDBGridSearchPanel: the layout of the strip (boxes sized to their captions, what does not fit
// moved into the options menu), the reading direction, the glyphs, the gradient, scaling, and
// what the panel does when it shows or hides.
#include "platform/gfx/Images.h"
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/Windows.h"
#include "tools/VnDBSearch.h"

namespace VnDBSearch {

namespace {

// The options menu's separator between the finds and the options.
constexpr Integer kSeparatorItem = 4;

// Positions along the reading direction: in a right-to-left panel the "left" of a control is
// measured from the panel's right edge, so one layout serves both directions.
class TReadingAxis {
 public:
  TReadingAxis(TControl* panel, bool rightToLeft) : FPanel(panel), FRightToLeft(rightToLeft) {}
  Integer Start(TControl* c) const { return FRightToLeft ? FPanel->Width() - c->Left() - c->Width() : c->Left(); }
  Integer End(TControl* c) const { return Start(c) + c->Width(); }
  void SetStart(TControl* c, Integer start) const {
    c->SetLeft(FRightToLeft ? FPanel->Width() - start - c->Width() : start);
  }
  // Widens (or, with a negative amount, narrows) c at its end.
  void Widen(TControl* c, Integer amount) const {
    if (FRightToLeft) c->SetLeft(c->Left() - amount);
    c->SetWidth(c->Width() + amount);
  }
  // The anchor at the end of the reading direction.
  TAnchorKind EndAnchor() const { return FRightToLeft ? akLeft : akRight; }

 private:
  TControl* FPanel;
  bool FRightToLeft;
};

TAnchors MirrorAnchors(TAnchors anchors) {
  const bool left = anchors.Contains(akLeft);
  const bool right = anchors.Contains(akRight);
  if (left == right) return anchors;
  return left ? anchors - akLeft + akRight : anchors - akRight + akLeft;
}

}  // namespace

// ---- Layout ----

void TVnDBGridSearchPanel::UpdateControls() {
  if (!HandleAllocated() || !Visible() || FLockUpdate || !FCloseSearch) return;
  Canvas()->Font()->Assign(Font());
  const TVnSearchOptions visible = FDBGrid ? FDBGrid->Search()->VisibleOptions() : DefaultVisibleSearchOptions;
  const TReadingAxis axis(this, BiDiMode() == bdRightToLeft);
  Integer start = axis.Start(FCaseSensitive);
  for (TVnSearchOption option : {soCaseSensitive, soWholeWords, soWrapAround, soCurrentCol, soFilterRows}) {
    TVkCheckBox* box = OptionBox(option);
    const Integer width = visible.Contains(option)
                              ? MulDiv(24, CurrentPPI(), 96) + Canvas()->TextWidth(StripHotkey(box->Caption()))
                              : 0;
    // The first box keeps its edge at the start of the reading direction.
    box->SetWidth(width);
    axis.SetStart(box, start);
    start += width;
  }
  axis.SetStart(FMoreOptions, start);
  FCloseSearch->SetLeft(BiDiMode() == bdRightToLeft ? MulDiv(4, CurrentPPI(), 96) : Width() - MulDiv(27, CurrentPPI(), 96));
  ResizeControls();
}

void TVnDBGridSearchPanel::ResizeControls() {
  if (!HandleAllocated() || !Visible() || FLockUpdate || !FCloseSearch) return;
  const TReadingAxis axis(this, BiDiMode() == bdRightToLeft);
  TMenuItem* items = FSearchMenu->Items();
  const Integer pitch = axis.Start(FFindPrev) - axis.Start(FFindNext);
  const Integer closeStart = axis.Start(FCloseSearch);
  // The options button follows the last box; whatever reaches past the close button goes into
  // the menu, the boxes from the end first.
  axis.SetStart(FMoreOptions, axis.End(FFilterRows));
  bool overflow = closeStart < axis.Start(FMoreOptions);
  FMoreOptions->SetVisible(overflow);
  static constexpr TVnSearchOption fromEnd[] = {soFilterRows, soCurrentCol, soWrapAround, soWholeWords,
                                                soCaseSensitive};
  Integer item = 9;
  for (TVnSearchOption option : fromEnd) {
    TVkCheckBox* box = OptionBox(option);
    const bool offered = box->Width() > 0;
    box->SetVisible(!overflow && offered);
    items->Items(item--)->SetVisible(overflow && offered);
    if (overflow) {
      axis.SetStart(FMoreOptions, axis.Start(box));
      overflow = closeStart < axis.Start(FMoreOptions) + pitch;
    }
  }
  // Without room even for the options button, the menu stays reachable as the box's menu.
  if (overflow) FMoreOptions->SetVisible(false);
  items->Items(kSeparatorItem)->SetVisible(overflow);
  TListButton* finds[] = {FFindLast, FFindFirst, FFindPrev, FFindNext};
  item = 3;
  for (TListButton* button : finds) {
    if (overflow) overflow = closeStart < axis.Start(button) + pitch;
    button->SetVisible(!overflow);
    items->Items(item--)->SetVisible(overflow);
  }
  if (overflow) overflow = closeStart < axis.Start(FFindNext);
  // The search box gives up what the down button lacks, and follows the panel's width until
  // there is room again.
  const TAnchorKind endAnchor = axis.EndAnchor();
  const bool anchored = FSearchList->Anchors().Contains(endAnchor);
  if (overflow && !anchored) {
    axis.Widen(FSearchList, closeStart - axis.Start(FFindNext));
    FSearchList->SetAnchors(FSearchList->Anchors() + endAnchor);
  } else if (!overflow && anchored) {
    axis.Widen(FSearchList, axis.Start(FFindNext) - closeStart);
    FSearchList->SetAnchors(FSearchList->Anchors() - endAnchor);
  }
}

void TVnDBGridSearchPanel::Resize() {
  inherited::Resize();
  UpdateControls();
}

// ---- Reading direction, glyphs and gradient ----

void TVnDBGridSearchPanel::UpdateBiDiMode() {
  if (!FDBGrid || FDBGrid->BiDiMode() == BiDiMode()) return;
  FLockUpdate = true;
  {
    auto unlock = Finally([this] { FLockUpdate = false; });
    SetBiDiMode(FDBGrid->BiDiMode());
    for (Integer i = 0; i < ControlCount(); ++i) {
      TControl* child = Controls(i);
      child->SetLeft(Width() - child->Left() - child->Width());
      child->SetAnchors(MirrorAnchors(child->Anchors()));
    }
    UpdateGlyphs();
  }
  UpdateControls();
}

void TVnDBGridSearchPanel::UpdateGlyphs() {
  if (!FDBGrid || !FCloseSearch) return;
  TCustomImageList* indicators = FDBGrid->GetIndicators();
  if (!indicators) return;
  const struct {
    TListButton* Button;
    Integer Frame;
  } glyphs[] = {{FFindNext, 23}, {FFindPrev, 22},    {FFindFirst, 24}, {FFindLast, 25},
                {FMoreOptions, BiDiMode() == bdRightToLeft ? 10 : 11}, {FCloseSearch, 26}};
  TBitmap* bitmap = TBitmap::Create();
  auto free = Finally([bitmap] { bitmap->Free(); });
  for (const auto& glyph : glyphs) {
    if (glyph.Frame >= indicators->Count()) continue;
    bitmap->SetSize(indicators->Width(), indicators->Height());
    bitmap->Canvas()->Brush()->SetColor(clOlive);
    bitmap->Canvas()->FillRect(TRect(0, 0, indicators->Width(), indicators->Height()));
    indicators->Draw(bitmap->Canvas(), 0, 0, glyph.Frame, true);
    bitmap->SetTransparentColor(clOlive);
    bitmap->SetTransparent(true);
    glyph.Button->SetGlyph(bitmap);
  }
}

void TVnDBGridSearchPanel::UpdateGradient() {
  if (!FDBGrid) return;
  switch (FDBGrid->DrawingStyle()) {
    case gdsClassic: Gradient()->SetActive(false); break;
    case gdsGradient: Gradient()->SetActive(true); break;
    case gdsThemed: Gradient()->SetActive(!TVnCustomDBGrid::GetFlatActiveStyle()); break;
    default: break;
  }
}

void TVnDBGridSearchPanel::Update() {
  UpdateBiDiMode();
  UpdateGradient();
  inherited::Update();
}

// ---- Scaling and fonts ----

void TVnDBGridSearchPanel::ScaleForPPI(Integer newPPI) {
  if (newPPI == CurrentPPI()) return;
  if (FDBGrid && FDBGrid->SearchPanelHeight() > 0) SetHeight(FDBGrid->SearchPanelHeight());
  inherited::ScaleForPPI(newPPI);
  if (FDBGrid && FDBGrid->SearchPanelVisible()) FDBGrid->SetSearchPanelHeight(Height());
}

void TVnDBGridSearchPanel::ChangeScale(Integer m, Integer d, bool isDpiChange) {
  inherited::ChangeScale(m, d, isDpiChange);
  if (isDpiChange) UpdateGlyphs();
}

void TVnDBGridSearchPanel::CMParentFontChanged(TMessage& message) {
  const Integer oldHeight = Font()->Height();
  Inherited(message);
  const Integer newHeight = Font()->Height();
  if (!ParentFont() || newHeight == oldHeight || oldHeight == 0 || !FDBGrid ||
      Font()->PixelsPerInch() != CurrentPPI()) {
    UpdateControls();
    return;
  }
  // The strip grows with the text it holds.
  FLockUpdate = true;
  {
    auto unlock = Finally([this] { FLockUpdate = false; });
    if (FDBGrid->SearchPanelHeight() > 0) SetHeight(FDBGrid->SearchPanelHeight());
    ChangeScale(newHeight, oldHeight, false);
    if (FDBGrid->SearchPanelVisible()) {
      FDBGrid->SetSearchPanelHeight(Height());
      UpdateFrame();
    }
  }
  UpdateControls();
}

void TVnDBGridSearchPanel::CMStyleChanged(TMessage& message) {
  Inherited(message);
  UpdateGlyphs();
}

// ---- Showing and hiding ----

void TVnDBGridSearchPanel::UpdateFrame() {
  if (!FDBGrid || !FDBGrid->HandleAllocated()) return;
  SetWindowPos(FDBGrid->Handle(), 0, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

// The panel takes the grid's search state when it shows and gives it back when it hides; the
// grid's search text goes with it, and so does the highlight of the matches.
void TVnDBGridSearchPanel::CMVisibleChanged(TMessage& message) {
  Inherited(message);
  if (!FDBGrid || !FSearchList || FDBGrid->ComponentState().Contains(csDestroying)) return;
  TVnDBGridSearch* search = FDBGrid->Search();
  auto alive = AliveToken();
  if (Visible()) {
    ChangeListQuietly([this, search] {
      FSearchList->SetPickList(search->List());
      FSearchList->SetText(search->Text());
    });
    SetSearchOptions(search->Options());
  } else {
    search->SetText("");
    if (!*alive) return;
    search->List()->Assign(FSearchList->PickList());
    search->SetOptions(GetSearchOptions());
    if (!*alive) return;
  }
  UpdateFrame();
  if (*alive && Visible()) UpdateControls();
}

}  // namespace VnDBSearch
