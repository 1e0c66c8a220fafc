// Menus: menu items in a tree, and the popup menu that shows them on the desktop.
//
// A popup menu opens with Popup(X, Y) (or on a right click on a control whose PopupMenu it is,
// when AutoPopup is on) as a top-most window at that screen point, kept on the desktop. It
// does not block: Popup returns at once, the menu then holds the mouse capture and takes the
// keys (arrows, Home/End, Enter, Esc, Left/Right for sub-menus, accelerator letters) until an
// item is chosen or the menu is cancelled (Esc, a click outside, cancel mode). A chosen item's
// OnClick runs after the menu has closed.
#pragma once
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/rtl/TypInfo.h"
#include "platform/stdctrls/ActnList.h"

namespace vcl {

class TMenu;
class TMenuItem;
class TCustomImageList;

VCL_EXCEPTION(EMenuError, Exception)

// ---- Captions and shortcuts -----------------------------------------------------------------------

inline const String cLineCaption = "-";
inline const String cHotkeyPrefix = "&";

// "Ctrl+Shift+F5" and back; TextToShortCut gives scNone for text it does not know.
String ShortCutToText(TShortCut shortCut);
TShortCut TextToShortCut(const String& text);
// The accelerator character of a caption (0 when it has none). StripHotkey (SysUtils.h) and
// IsAccel (both SysUtils.h) serve menus too.
Char GetHotkey(const String& text);

enum TMenuBreak { mbNone, mbBreak, mbBarBreak };
VCL_ENUM(TMenuBreak, mbNone, mbBreak, mbBarBreak)
enum TPopupAlignment { paLeft, paRight, paCenter };
VCL_ENUM(TPopupAlignment, paLeft, paRight, paCenter)
enum TTrackButton { tbRightButton, tbLeftButton };
VCL_ENUM(TTrackButton, tbRightButton, tbLeftButton)

using TMenuChangeEvent = TEvent<void(TObject* Sender, TMenuItem* Source, bool Rebuild)>;
using TMenuMeasureItemEvent = TEvent<void(TObject* Sender, TCanvas* ACanvas, Integer& Width, Integer& Height)>;
using TMenuDrawItemEvent = TEvent<void(TObject* Sender, TCanvas* ACanvas, TRect ARect, bool Selected)>;

// Keeps a menu item in step with its action.
class TMenuActionLink : public TActionLink {
  VCL_CLASS(TMenuActionLink, TActionLink)
 public:
  explicit TMenuActionLink(TObject* client);
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsAutoCheckLinked() override;
  bool IsGroupIndexLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const String& value) override;
  void SetChecked(bool value) override;
  void SetEnabled(bool value) override;
  void SetHint(const String& value) override;
  void SetImageIndex(Integer value) override;
  void SetShortCut(TShortCut value) override;
  void SetVisible(bool value) override;
  void SetAutoCheck(bool value) override;
  void SetGroupIndex(Integer value) override;
  void SetOnExecute(const TNotifyEvent& value) override;

 private:
  TMenuItem* Item() const;
  TCustomAction* Custom() const;
};

class TMenuItem : public TComponent {
  VCL_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* owner);
  ~TMenuItem() override;
  void BeforeDestruction() override;

  // ---- The tree -------------------------------------------------------------------------------
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Raises EMenuError for an index out of range.
  TMenuItem* Items(Integer index) const;
  TMenuItem* Parent() const { return FParent; }
  // The menu the tree belongs to (nil when none).
  TMenu* GetParentMenu() const;
  Integer MenuIndex() const;
  void SetMenuIndex(Integer value);
  // Adds at the end; raises EMenuError for nil, for an item that has a parent already and for
  // an item that would contain itself.
  void Add(TMenuItem* item);
  void Insert(Integer index, TMenuItem* item);
  // Takes the item at index out of the tree without freeing it.
  void Delete(Integer index);
  void Remove(TMenuItem* item);
  // Frees every sub-item.
  void Clear();
  Integer IndexOf(const TMenuItem* item) const;
  // The sub-item whose caption without accelerators equals caption, ignoring case.
  TMenuItem* Find(const String& caption) const;
  // A separator: the caption is "-".
  bool IsLine() const { return FCaption == cLineCaption; }
  // Visible sub-items.
  Integer VisibleCount() const;

  // ---- Properties -----------------------------------------------------------------------------
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& value);
  bool Checked() const { return FChecked; }
  // Checking a radio item unchecks the radio items of its group among its siblings.
  void SetChecked(bool value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  // The default item shows in bold.
  bool Default() const { return FDefault; }
  void SetDefault(bool value);
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool value);
  Byte GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(Byte value);
  bool AutoCheck() const { return FAutoCheck; }
  void SetAutoCheck(bool value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value);
  TMenuBreak Break() const { return FBreak; }
  void SetBreak(TMenuBreak value);
  // Images of the sub-items (nil: those of the parent, up to the menu's).
  TCustomImageList* SubMenuImages() const { return FSubMenuImages; }
  void SetSubMenuImages(TCustomImageList* value);
  // The images this item's picture comes from.
  TCustomImageList* GetImageList() const;
  TBasicAction* Action() const;
  void SetAction(TBasicAction* value);
  TBasicActionLink* ActionLink() const { return FActionLink; }

  // What choosing the item does: toggles an auto-check item, then OnClick or the action.
  virtual void Click();
  // Lets the linked action update the item.
  void InitiateAction();
  // InitiateAction for every sub-item.
  void InitiateActions();

  TNotifyEvent OnClick;
  TMenuMeasureItemEvent OnMeasureItem;
  TMenuDrawItemEvent OnDrawItem;
  TMenuChangeEvent OnChange;

 protected:
  friend class TMenu;
  friend class TMenuActionLink;
  void Notification(TComponent* component, TOperation operation) override;
  // Tells the parent item (up to the menu) that this item or the tree changed.
  virtual void MenuChanged(bool rebuild);
  virtual void ActionChange(TBasicAction* sender, bool checkDefaults);
  virtual TMenuActionLink* CreateActionLink();

 private:
  void TurnSiblingsOff();
  void InsertAt(Integer index, TMenuItem* item);

  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu
  std::vector<TMenuItem*> FItems;
  String FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  bool FDefault = false;
  bool FRadioItem = false;
  Byte FGroupIndex = 0;
  bool FAutoCheck = false;
  Integer FImageIndex = -1;
  TShortCut FShortCut = scNone;
  String FHint;
  TMenuBreak FBreak = mbNone;
  TCustomImageList* FSubMenuImages = nullptr;
  TMenuActionLink* FActionLink = nullptr;
};

class TMenu : public TComponent {
  VCL_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* owner);
  ~TMenu() override;
  void BeforeDestruction() override;

  // The root item; its sub-items are the menu's items.
  TMenuItem* Items() const { return FItems; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* value);
  // With OwnerDraw, items with OnMeasureItem/OnDrawItem measure and draw themselves.
  bool OwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool value);
  // The item factory: a new item owned by the menu. Descendants may make their own class.
  virtual TMenuItem* CreateMenuItem();
  // The item (at any depth) with this shortcut that is enabled; nil when none.
  TMenuItem* FindShortCutItem(TShortCut shortCut) const;
  // Clicks the enabled item with the shortcut of key and shift; true when one was found.
  bool IsShortCut(Word key, TShiftState shift);

  TMenuChangeEvent OnChange;

 protected:
  friend class TMenuItem;
  // An item of the tree changed (rebuild: items came, went or moved).
  virtual void MenuChanged(TObject* sender, TMenuItem* source, bool rebuild);
  void Notification(TComponent* component, TOperation operation) override;

 private:
  TMenuItem* FItems = nullptr;
  TCustomImageList* FImages = nullptr;
  bool FOwnerDraw = false;
};

class TPopupMenuWindow;

class TPopupMenu : public TMenu {
  VCL_CLASS(TPopupMenu, TMenu)
 public:
  explicit TPopupMenu(TComponent* owner);
  void BeforeDestruction() override;

  // Shows the menu with its top-left corner (see Alignment) at a screen point. OnPopup runs
  // first and the linked actions update the items; a menu without visible items shows nothing.
  virtual void Popup(Integer X, Integer Y);
  // Closes the menu without choosing anything (nothing happens when it is not showing).
  void CloseMenu();
  bool IsShowing() const;

  // Shown on a right click on a control whose PopupMenu this is.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool value) { FAutoPopup = value; }
  // The component the menu was last shown for.
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* value);
  // The point of the last Popup (screen coordinates).
  TPoint PopupPoint() const { return FPopupPoint; }
  // Where X lies on the menu: its left edge, its right edge or its middle.
  TPopupAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TPopupAlignment value) { FAlignment = value; }
  // The mouse button that chooses items besides the left one (tbRightButton: both).
  TTrackButton TrackButton() const { return FTrackButton; }
  void SetTrackButton(TTrackButton value) { FTrackButton = value; }

  // ---- What is on screen (for hosts and tests) ------------------------------------------------
  // The windows showing now: the menu first, then each open sub-menu.
  std::vector<TPopupMenuWindow*> Windows() const;
  // The screen rectangle of an item showing now (empty when it is not on screen).
  TRect ItemScreenRect(const TMenuItem* item) const;
  // The highlighted item of the deepest open level (nil when none).
  TMenuItem* SelectedItem() const;

  TNotifyEvent OnPopup;
  TNotifyEvent OnClose;

 protected:
  virtual void DoPopup(TObject* sender);
  virtual void DoClose();
  void MenuChanged(TObject* sender, TMenuItem* source, bool rebuild) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TMenuTracker;
  bool FAutoPopup = true;
  TComponent* FPopupComponent = nullptr;
  TPoint FPopupPoint;
  TPopupAlignment FAlignment = paLeft;
  TTrackButton FTrackButton = tbRightButton;
};

}  // namespace vcl
