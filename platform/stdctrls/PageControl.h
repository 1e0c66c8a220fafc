// The page control: a row of tabs on top and, under them, the sheet of the active tab.
//
// Pages and tabs: Pages[] lists every sheet in page order (PageIndex, writable: it moves the
// sheet and its tab). A sheet whose TabVisible is off has no tab; the others are the tabs, in
// page order (TabIndex, IndexOfTabAt and TabRect count tabs, not pages). The active sheet is the
// one shown: the page control shows it and hides the others through their Visible, as the
// platform does, so a program that hides the active sheet (Visible false) keeps its tab and gets
// an empty page; activating the sheet again shows it.
//
// The user changes the page by a click on a tab, the arrow keys on the focused control and
// Ctrl+Tab / Ctrl+Shift+Tab from anywhere inside it (the innermost page control around the focus
// takes the key); OnChanging may refuse, OnChange follows. Changes made in code fire neither.
// Tabs that do not fit wrap into more rows with MultiLine (the row of the active tab next to the
// page), or scroll with two arrow buttons at the right end of the row.
//
// Dragging tabs (as a designer does): the page control is an ordinary drag source and target:
// OnMouseDown may call BeginDrag(false) (the drag starts past the mouse's threshold), OnDragOver
// accepts the page control itself, and OnDragDrop moves ActivePage to IndexOfTabAt's page.
//
// Painting follows the look: classic 3-D tabs and frame, or the tab elements of the theme or the
// custom style that applies; the page area is the resolved Color.
#pragma once
#include <vector>

#include "platform/ui/CustomControl.h"
#include "platform/ui/MessageRecords.h"

namespace vcl {

class TPageControl;
class TCustomImageList;

class TTabSheet : public TCustomControl {
  VCL_CLASS(TTabSheet, TCustomControl)
 public:
  explicit TTabSheet(TComponent* owner);
  void BeforeDestruction() override;

  TPageControl* PageControl() const { return FPageControl; }
  // Moves the sheet to another page control (nil: none).
  void SetPageControl(TPageControl* value);
  void SetParent(TWinControl* value) override;
  // The sheet's place among the pages (-1 outside a page control); setting it moves the sheet
  // and its tab, the others shift.
  Integer PageIndex() const;
  void SetPageIndex(Integer value);
  // The sheet's place among the tabs (-1 without a tab).
  Integer TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool value);

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;

 protected:
  void Paint() override;
  // The sheet's face in the style's colour, also for children that show their parent's background.
  VCL_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged, TMessage)

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
  Integer FImageIndex = -1;
  bool FHighlighted = false;
};

using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
  VCL_CLASS(TPageControl, TCustomControl)
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;

  Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
  // Raises EListError outside 0..PageCount-1.
  TTabSheet* Pages(Integer index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // Shows the sheet (nil: none); a sheet of another page control raises EInvalidOperation.
  void SetActivePage(TTabSheet* value);
  Integer ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }
  void SetActivePageIndex(Integer value);
  // The sheet after (or before) current in page order, wrapping around; with checkTabVisible
  // only sheets with a tab count. Nil when there is none.
  TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
  // Activates the next (previous) tab as the user does: OnChanging may refuse, OnChange follows.
  void SelectNextPage(bool goForward, bool checkTabVisible = true);

  // ---- Tabs --------------------------------------------------------------------------------------
  Integer TabCount() const;
  // The sheet of a tab (nil outside the tabs).
  TTabSheet* TabSheet(Integer tabIndex) const;
  // The tab under a client point (-1: none; scrolled-out tabs are not under any point).
  Integer IndexOfTabAt(Integer x, Integer y);
  // A tab's rectangle in client coordinates (empty for a tab scrolled out or out of range).
  TRect TabRect(Integer tabIndex);
  // The area the sheets fill.
  TRect DisplayRect();
  // The number of tab rows (1 without MultiLine).
  Integer RowCount();
  // The first tab shown when the tabs scroll (0 when they fit or wrap).
  Integer FirstVisibleTab();
  // The scroll arrows' rectangles (empty when the tabs need none).
  TRect ScrollLeftRect();
  TRect ScrollRightRect();

  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value);
  // Pixels; 0: from the font (and the images).
  Integer TabHeight() const { return FTabHeight; }
  void SetTabHeight(Integer value);
  Integer TabWidth() const { return FTabWidth; }
  void SetTabWidth(Integer value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  // The tab under the mouse while HotTrack is on (-1: none).
  Integer HotTab() const { return FHotTab; }

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

 protected:
  friend class TTabSheet;
  virtual bool CanChange();
  virtual void Change();
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void MovePage(TTabSheet* page, Integer index);
  void TabsChanged();

  void Paint() override;
  void AlignControls(TControl* control, TRect& rect) override;
  void ShowControl(TControl* control) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  // Fixed tab sizes follow the pixel density.
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;

  VCL_MESSAGE(WM_GETDLGCODE, WMGetDlgCode, TWMGetDlgCode)
  VCL_MESSAGE(CM_DIALOGKEY, CMDialogKey, TCMDialogKey)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  // A designer lets a click on a tab (or a scroll arrow) through: the page changes as it would
  // for the program's user.
  VCL_MESSAGE(CM_DESIGNHITTEST, CMDesignHitTest, TCMDesignHitTest)

 private:
  struct TTabPlace {
    TTabSheet* Sheet;
    TRect Rect;  // before scrolling
    Integer Row;
  };
  // The tabs laid out for the current size (rows counted from the page upwards).
  const std::vector<TTabPlace>& Layout();
  // Puts the tabs on rows in their order (rows counted from the first); returns the rows.
  Integer WrapTabs(std::vector<TTabPlace>* places);
  Integer TabAreaHeight();
  Integer RowHeight();
  Integer TabTextWidth(TTabSheet* sheet);
  bool TabsScroll();
  Integer ScrollOffset();
  void ScrollTabs(Integer delta);
  void MakeTabVisible(Integer tabIndex);
  // The user's change of page: OnChanging, the change, OnChange. False when refused.
  bool UserSelect(TTabSheet* sheet);
  void ShowActivePage(TTabSheet* old);
  void SetHotTab(Integer value);
  void PaintTab(Integer tabIndex, const TRect& r);
  void PaintScrollArrows();

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  bool FHotTrack = false;
  bool FMultiLine = false;
  Integer FTabHeight = 0;
  Integer FTabWidth = 0;
  TCustomImageList* FImages = nullptr;
  Integer FHotTab = -1;
  Integer FFirstTab = 0;
  std::vector<TTabPlace> FLayout;
  bool FLayoutValid = false;
  Integer FLayoutWidth = -1;
};

}  // namespace vcl
