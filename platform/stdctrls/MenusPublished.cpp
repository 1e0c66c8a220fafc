// The published properties of menus, menu items, actions and action lists (form files and
// the designer reach them by name).
#include "platform/gfx/ImageList.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Menus.h"

namespace vcl {

using namespace published;

// Each entry binds a name to a getter and setter, or to the event member alone for the On...
// handlers. An ImageIndex of -1 means no picture, since PaintRow draws one only for indexes inside
// the image list.
VCL_PUBLISHED(TMenuItem,
  property("Action", &TMenuItem::Action, &TMenuItem::SetAction),
  property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).defaultValue(false),
  property("Break", &TMenuItem::Break, &TMenuItem::SetBreak).defaultValue(mbNone),
  property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption),
  property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).defaultValue(false),
  property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).defaultValue(false),
  property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).defaultValue(true),
  property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).defaultValue(0),
  property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint),
  property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).defaultValue(-1),
  property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).defaultValue(false),
  property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).defaultValue(0),
  property("SubMenuImages", &TMenuItem::SubMenuImages, &TMenuItem::SetSubMenuImages),
  property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).defaultValue(true),
  property("OnClick", &TMenuItem::OnClick),
  property("OnDrawItem", &TMenuItem::OnDrawItem),
  property("OnMeasureItem", &TMenuItem::OnMeasureItem));

// With OwnerDraw set, the popup window passes items to their OnMeasureItem and OnDrawItem
// handlers.
VCL_PUBLISHED(TMenu,
  property("Images", &TMenu::Images, &TMenu::SetImages),
  property("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).defaultValue(false),
  property("OnChange", &TMenu::OnChange));

// Alignment paLeft puts the menu's left edge at the point. With AutoPopup, the installed handler
// opens the menu on context requests. With TrackButton tbRightButton, a right-button release can
// choose items.
VCL_PUBLISHED(TPopupMenu,
  property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).defaultValue(paLeft),
  property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).defaultValue(true),
  property("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).defaultValue(tbRightButton),
  property("OnClose", &TPopupMenu::OnClose),
  property("OnPopup", &TPopupMenu::OnPopup));

// Only the two events live here; the derived action classes below list their own properties.
VCL_PUBLISHED(TBasicAction,
  property("OnExecute", &TBasicAction::OnExecute),
  property("OnUpdate", &TBasicAction::OnUpdate));

VCL_PUBLISHED(TContainedAction,
  property("Category", &TContainedAction::Category, &TContainedAction::SetCategory));

// Uses the same names and defaults as TMenuItem for the properties both share.
VCL_PUBLISHED(TCustomAction,
  property("AutoCheck", &TCustomAction::AutoCheck, &TCustomAction::SetAutoCheck).defaultValue(false),
  property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption),
  property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked).defaultValue(false),
  property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled).defaultValue(true),
  property("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex).defaultValue(0),
  property("HelpContext", &TCustomAction::HelpContext, &TCustomAction::SetHelpContext).defaultValue(0),
  property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint),
  property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex).defaultValue(-1),
  property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut).defaultValue(0),
  property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible).defaultValue(true));

// The lists publish Images, State (asNormal by default) and their own events.
VCL_PUBLISHED(TCustomActionList,
  property("Images", &TCustomActionList::Images, &TCustomActionList::SetImages),
  property("State", &TCustomActionList::State, &TCustomActionList::SetState).defaultValue(asNormal),
  property("OnExecute", &TCustomActionList::OnExecute),
  property("OnUpdate", &TCustomActionList::OnUpdate),
  property("OnChange", &TCustomActionList::OnChange));

}  // namespace vcl
