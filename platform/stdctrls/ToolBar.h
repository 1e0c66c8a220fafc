// The tool bar and its buttons.
//
// A tool bar lines its buttons up left to right in their order (Buttons[], a button's Index),
// all of one size: ButtonWidth x ButtonHeight, wider where a caption needs it (ShowCaptions puts
// the captions under the images), with room for bigger images in the large-buttons state.
// Separators and dividers keep their own width. With Wrapable a button that does not fit starts
// a new row, as does the one after a button whose Wrap is on; AutoSize makes the bar as high as
// its rows.
//
// A button shows Images[ImageIndex] (DisabledImages[ImageIndex], or the image greyed, while it
// is disabled). Styles: a push button, a check button (Down toggles on each click; Grouped check
// buttons side by side act as one choice, AllowAllUp lets the last one go up), a separator or a
// divider (space, with a line for a divider and on flat bars), and a drop-down button whose arrow
// part opens DropdownMenu. A button linked to an action shows its caption, hint, image, enabling,
// check state and visibility and follows them; the action's OnUpdate runs when the application
// is idle (ActionIdle.cpp). Hints show as tool tips while the bar's ShowHint is on.
//
// GAP: only tool buttons take part in the rows; other controls put on a bar stay where they are.
//
// Painting follows the look: classic edges (on a flat bar only under the mouse, pressed or
// down), or the tool-bar button elements of the theme or the custom style that applies.
#pragma once
#include <vector>

#include "platform/ui/CustomControl.h"

namespace vcl {

class TToolBar;
class TCustomImageList;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
VCL_ENUM(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)

class TToolButton : public TGraphicControl {
  VCL_CLASS(TToolButton, TGraphicControl)
 public:
  explicit TToolButton(TComponent* owner);
  void BeforeDestruction() override;

  TToolBar* ToolBar() const { return FToolBar; }
  void SetToolBar(TToolBar* value);
  void SetParent(TWinControl* value) override;
  // The button's place on its bar (-1 on none); setting it moves the button.
  Integer Index() const;
  void SetIndex(Integer value);

  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle value);
  bool Down() const { return FDown; }
  void SetDown(bool value);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool value) { FGrouped = value; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool value) { FAllowAllUp = value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  // True: the next button starts a new row.
  bool Wrap() const { return FWrap; }
  void SetWrap(bool value);
  // The popup menu (a TPopupMenu) the arrow of a drop-down button opens.
  TComponent* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TComponent* value);

  // True while the mouse is over the button (it is drawn raised on a flat bar).
  bool Hot() const { return FHot; }
  // True while the left button holds it down.
  bool Pressed() const { return FPressed; }
  // The arrow part of a drop-down button (client coordinates; empty for other styles).
  TRect DropDownRect() const;
  // Drops the menu down under the button: OnDropDown may fill it; true when a menu showed.
  bool CheckMenuDropdown();

  TNotifyEvent OnDropDown;

 protected:
  void Paint() override;
  void Click() override;
  void ActionChange(TBasicAction* sender, bool checkDefaults) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void Notification(TComponent* component, TOperation operation) override;
  VCL_MESSAGE(CM_MOUSEENTER, CMMouseEnter, TCMMouseEnter)
  VCL_MESSAGE(CM_MOUSELEAVE, CMMouseLeave, TCMMouseLeave)
  VCL_MESSAGE(CM_TEXTCHANGED, CMTextChanged, TMessage)
  VCL_MESSAGE(CM_DIALOGCHAR, CMDialogChar, TCMDialogChar)
  VCL_MESSAGE(CM_VISIBLECHANGED, CMVisibleChanged, TMessage)
  VCL_MESSAGE(CM_ENABLEDCHANGED, CMEnabledChanged, TMessage)

 private:
  friend class TToolBar;
  void Changed();
  void PaintFace(HDC dc, const TRect& r);
  void PaintContent(HDC dc, const TRect& r);

  TToolBar* FToolBar = nullptr;
  TToolButtonStyle FStyle = tbsButton;
  bool FDown = false;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  Integer FImageIndex = -1;
  bool FWrap = false;
  TComponent* FDropdownMenu = nullptr;
  bool FHot = false;
  bool FPressed = false;
  bool FMouseInside = false;
};

class TToolBar : public TCustomControl {
  VCL_CLASS(TToolBar, TCustomControl)
 public:
  explicit TToolBar(TComponent* owner);
  ~TToolBar() override;

  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  // Raises EListError outside 0..ButtonCount-1.
  TToolButton* Buttons(Integer index) const;

  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer value);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool value);
  bool Wrapable() const { return FWrapable; }
  void SetWrapable(bool value);
  // Pixels before the first button of each row.
  Integer Indent() const { return FIndent; }
  void SetIndent(Integer value);
  // The large-buttons state: images at twice their size, the buttons grown to hold them.
  bool LargeButtons() const { return FLargeButtons; }
  void SetLargeButtons(bool value);
  void SetAutoSize(bool value) override;

  // The size every push, check and drop-down button has now (the arrow of a drop-down button
  // comes on top of the width).
  TSize ButtonSize();
  // The size images are drawn at.
  TSize ImageSize();
  Integer RowCount();
  // Lines the buttons up again (done on every change that moves them).
  void ArrangeButtons();

 protected:
  friend class TToolButton;
  void InsertButton(TToolButton* button);
  void RemoveButton(TToolButton* button);
  void MoveButton(TToolButton* button, Integer index);
  // Draws image `index` of the bar's images (or disabled images) at (x, y), at the image size.
  void DrawImage(TCanvas* canvas, Integer x, Integer y, Integer index, bool enabled);
  // The button that a grouped check button goes down with: the others of its group go up.
  void GroupDown(TToolButton* button);
  bool CanAutoSize(Integer& newWidth, Integer& newHeight) override;
  // The button size and the indent follow the pixel density.
  void ChangeScale(Integer m, Integer d, bool isDpiChange) override;

  void Paint() override;
  void AlignControls(TControl* control, TRect& rect) override;
  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;
  VCL_MESSAGE(WM_SIZE, WMSize, TWMSize)
  VCL_MESSAGE(CM_FONTCHANGED, CMFontChanged, TMessage)

 private:
  // Where each button goes for a client width; the rows' count comes back.
  Integer PlaceButtons(Integer width, std::vector<TRect>* places);
  Integer ButtonWidthOf(TToolButton* button, const TSize& size);
  TCustomImageList* LargeList(TCustomImageList* source, TCustomImageList*& cache);
  Integer NeededHeight();

  std::vector<TToolButton*> FButtons;
  Integer FButtonWidth = 23;
  Integer FButtonHeight = 22;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FDisabledImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FLargeDisabledImages = nullptr;
  bool FShowCaptions = false;
  bool FFlat = true;
  bool FWrapable = true;
  Integer FIndent = 0;
  bool FLargeButtons = false;
  bool FArranging = false;
};

}  // namespace vcl
