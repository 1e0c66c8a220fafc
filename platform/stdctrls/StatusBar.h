// The status bar: a row of panels (each with a text, a width, a bevel and an alignment, or drawn
// by the program), or one simple text across the bar, with a size grip in the corner.
//
// The bar paints itself as the system control would, in its default handling of WM_PAINT
// (classic, themed, or in the custom style that applies), with its background exactly the
// resolved Color, so that a descendant may recolour those pixels after the control painted.
// Owner-drawn panels are asked for as the system does: WM_DRAWITEM to the parent, reflected back
// as CN_DRAWITEM, which calls DrawPanel (OnDrawPanel) with Canvas on the paint DC.
//
// Layout: panel i starts where panel i-1 ends (each Width pixels wide); the last panel reaches
// the right edge (short of the size grip). A panel's face is its rectangle from row 2 down, less
// a 2-pixel gap on its right; texts are inset by 2 pixels inside the bevel.
#pragma once
#include "platform/rtl/Collections.h"
#include "platform/ui/Controls.h"

namespace vcl {

class TStatusBar;

enum TStatusPanelStyle { psText, psOwnerDraw };
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
VCL_ENUM(TStatusPanelStyle, psText, psOwnerDraw)
VCL_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusPanel : public TCollectionItem {
  VCL_CLASS(TStatusPanel, TCollectionItem)
 public:
  explicit TStatusPanel(TCollection* collection);
  void Assign(TPersistent* source) override;

  const String& Text() const { return FText; }
  void SetText(const String& value);
  // Pixels; negative widths count as 0.
  Integer Width() const { return FWidth; }
  void SetWidth(Integer value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel value);
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode value);
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool value);

  // The status bar the panel belongs to (nil for a free-standing panel).
  TStatusBar* StatusBar() const;

 protected:
  String GetDisplayName() override;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed(false);
  }

  String FText;
  Integer FWidth = 50;
  TStatusPanelStyle FStyle = psText;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
};

class TStatusPanels : public TCollection {
  VCL_CLASS(TStatusPanels, TCollection)
 public:
  TStatusPanels(TStatusBar* statusBar, TClass panelClass);
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  TStatusPanel* Items(Integer index) const { return static_cast<TStatusPanel*>(TCollection::Items(index)); }
  TStatusBar* StatusBar() const { return FStatusBar; }
  TPersistent* GetOwner() override;

 protected:
  // Repaints the bar.
  void Update(TCollectionItem* item) override;

 private:
  TStatusBar* FStatusBar;
};

using TDrawPanelEvent = TEvent<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;
using TSBCreatePanelClassEvent = TEvent<void(TStatusBar* Sender, TClass& PanelClass)>;

class TStatusBar : public TWinControl {
  VCL_CLASS(TStatusBar, TWinControl)
 public:
  explicit TStatusBar(TComponent* owner);
  ~TStatusBar() override;

  // Made on first use, of the class OnCreatePanelClass chooses (TStatusPanel by default).
  TStatusPanels* Panels();
  void SetPanels(TStatusPanels* value) { Panels()->Assign(value); }
  // True: one text (SimpleText) across the bar instead of the panels.
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool value);
  const String& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool value);
  // True: the bar follows the system's status font; assigning Font turns it off.
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool value);
  // Form files keep the font only when it is the bar's own (neither the parent's nor the system's).
  bool IsFontStored() const { return !ParentFont() && !FUseSystemFont; }
  // True: hints the application shows (ShowHintText) appear in the bar.
  bool AutoHint() const { return FAutoHint; }
  void SetAutoHint(bool value) { FAutoHint = value; }
  // The application's current hint: with AutoHint it goes to OnHint when assigned, else into
  // SimpleText (simple bar or no panels) or the first panel's text. True when the bar took it.
  bool ShowHintText(const String& hint);

  // The canvas owner-drawn panels paint on.
  TCanvas* Canvas() const { return FCanvas; }

  // Client rectangles of a panel (by index, EListError outside), of the simple text, and of the
  // size grip (empty when there is none).
  TRect PanelRect(Integer index);
  TRect SimpleRect();
  TRect SizeGripRect();

  TDrawPanelEvent OnDrawPanel;
  TNotifyEvent OnHint;
  // Asked once, when the panels are first needed (by a form file or by code), for their class.
  TSBCreatePanelClassEvent OnCreatePanelClass;

 protected:
  // Draws an owner-drawn panel: fires OnDrawPanel.
  virtual void DrawPanel(TStatusPanel* panel, const TRect& rect);
  // Fires OnHint; true when it is assigned.
  virtual bool DoHint();
  // The system control's drawing: background, panels or simple text, size grip.
  virtual void DrawStatusBar(HDC dc);
  void DrawPanelFace(HDC dc, Integer index, const TRect& rect);
  bool SizeGripShown();
  // The grip answers the mouse: shown, and the form may be sized by it now.
  bool SizeGripActive();

  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;
  void DefaultHandler(TMessage& message) override;

  // The status bar's own WM_PAINT: the window's painting (children included).
  VCL_MESSAGE(WM_PAINT, WMPaint, TWMPaint)
  VCL_MESSAGE(CN_DRAWITEM, CNDrawItem, TMessage)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)

 private:
  void UseSystemFontNow();

  TStatusPanels* FPanels = nullptr;
  TCanvas* FCanvas = nullptr;
  bool FSimplePanel = false;
  String FSimpleText;
  bool FSizeGrip = true;
  bool FUseSystemFont = true;
  bool FAutoHint = false;
  bool FSettingSystemFont = false;
};

}  // namespace vcl
