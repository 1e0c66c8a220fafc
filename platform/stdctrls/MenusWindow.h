// The window that shows one level of an open popup menu, and the tracker that runs an open
// menu: its windows, the highlighted items, the keys and the mouse.
#pragma once
#include <vector>

#include "platform/stdctrls/Menus.h"
#include "platform/ui/Controls.h"

namespace vcl {

class TCustomStyleServices;

// Whether the item opens a sub-menu (it has a visible sub-item); false for no item.
inline bool HasSubMenu(const TMenuItem* item) { return item && item->VisibleCount() > 0; }

// One level of an open menu: the visible sub-items of an item, in rows and columns.
class TPopupMenuWindow : public TCustomControl {
  VCL_CLASS(TPopupMenuWindow, TCustomControl)
 public:
  explicit TPopupMenuWindow(TComponent* owner);

  TPopupMenu* Menu() const { return FMenu; }
  TMenuItem* ParentItem() const { return FParentItem; }
  // Takes the items of parentItem and measures them; the window's size follows.
  void Setup(TPopupMenu* menu, TMenuItem* parentItem);
  // Measures again (items changed); keeps the highlighted item when it is still shown.
  void Relayout();

  Integer RowCount() const { return static_cast<Integer>(FRows.size()); }
  TMenuItem* RowItem(Integer row) const;
  // Client coordinates.
  TRect RowRect(Integer row) const;
  Integer RowOf(const TMenuItem* item) const;
  // The row at a client point (-1 on the border, a separator or outside).
  Integer RowAt(TPoint clientPoint) const;
  Integer Selected() const { return FSelected; }
  void SetSelected(Integer row);
  TMenuItem* SelectedItem() const { return RowItem(FSelected); }
  // The next row that can be highlighted from `from` in steps of +1/-1, wrapping around
  // (-1 when none can).
  Integer NextSelectable(Integer from, Integer step) const;
  // Rows whose caption marks ch as accelerator.
  std::vector<Integer> AccelRows(Char ch) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  bool CanShowWithoutParent() const override { return true; }
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

  VCL_MESSAGE(CN_KEYDOWN, CNKeyDown, TWMKeyDown)
  VCL_MESSAGE(CN_SYSKEYDOWN, CNSysKeyDown, TWMKeyDown)
  VCL_MESSAGE(CN_CHAR, CNChar, TWMChar)
  VCL_MESSAGE(CN_SYSCHAR, CNSysChar, TWMChar)
  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)
  VCL_MESSAGE(WM_CAPTURECHANGED, WMCaptureChanged, TMessage)
  VCL_MESSAGE(WM_MOUSEACTIVATE, WMMouseActivate, TWMMouseActivate)

 private:
  struct TRow {
    TMenuItem* Item = nullptr;
    TRect Rect;
    bool BarBefore = false;  // a vertical bar separates this row's column from the previous one
    Integer ShortCutLeft = 0;  // where the shortcut text starts, from the row's left edge
  };
  struct TLook;
  TLook MakeLook();
  void PaintRow(const TRow& row, bool selected, const TLook& look);
  void PaintCheck(const TRect& box, const TMenuItem* item, TColor color);
  bool OwnerDrawn(const TMenuItem* item) const;
  void Measure();
  TControl* StyleSource() const;

  TPopupMenu* FMenu = nullptr;
  TMenuItem* FParentItem = nullptr;
  std::vector<TRow> FRows;
  Integer FSelected = -1;
  Integer FGutter = 0;  // width of the check/image column
};

// Runs the one open popup menu.
class TMenuTracker {
 public:
  static void Start(TPopupMenu* menu, TPoint at);
  // Closes every window; chosen (when not nil) is clicked after OnClose.
  static void Close(TMenuItem* chosen);
  // Closes without telling anyone (the menu is going).
  static void Abandon();
  static bool IsTracking(const TPopupMenu* menu);
  static TPopupMenu* ActiveMenu();
  static std::vector<TPopupMenuWindow*> Windows();
  // The menu's items changed while it shows.
  static void MenuChanged(bool rebuild);

  // Input from the windows (screen coordinates); true when the key was taken.
  static bool KeyDown(Word key, TShiftState shift);
  static bool CharTyped(Char ch);
  static void MouseMove(TPoint screenPoint);
  static void MouseDown(TPoint screenPoint, TMouseButton button);
  static void MouseUp(TPoint screenPoint, TMouseButton button);

 private:
  static void OpenSubMenu(Integer level, bool selectFirst);
  static void CloseLevelsAbove(Integer level);
  static void Choose(Integer level, bool selectFirstOfSubMenu);
  static Integer LevelAt(TPoint screenPoint);
};

}  // namespace vcl
