// What form files read and write of the list box, the check list box, the combo box and the
// colour box. The style comes before the items and the items before the chosen item, so that a
// choice read from a file finds its item. The combo box's edit and list belong to it: form files
// never hold them.
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/CheckLst.h"
#include "platform/stdctrls/ColorBox.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/ui/ControlsPublished.h"

namespace vcl {

namespace {
using namespace published;

// The entries of a windowed control every list control publishes, then the class's own.
detail::TPublishedEntries Join(detail::TPublishedEntries base, std::initializer_list<detail::TPublishedEntry> own) {
  // Entries keep their order, base first, and the order is the order form files read them in.
  base.insert(base.end(), own.begin(), own.end());
  return base;
}

detail::TPublishedEntries WinControlEntries() {
  // The entries shared by the list box, the check list box, the combo box and the colour box.
  return {common({"Align", "Anchors", "BiDiMode", "Color", "Constraints", "DragCursor", "DragKind", "DragMode",
                  "Enabled", "ParentBiDiMode", "ParentColor", "ParentFont", "ParentShowHint", "ShowHint",
                  "StyleElements", "StyleName", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
                  "OnMouseUp", "OnMouseEnter", "OnMouseLeave", "OnContextPopup", "OnResize", "Ctl3D",
                  "DoubleBuffered", "Padding", "ParentBackground", "ParentCtl3D", "TabOrder", "TabStop", "OnEnter",
                  "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver"})};
}

detail::TPublishedEntries ListBoxEntries() {
  // Style precedes Items here; the list box publishes no ItemIndex. ItemHeight's default of 16
  // matches the field's starting value.
  return Join(
      WinControlEntries(),
      {property("AutoComplete", &TCustomListBox::AutoComplete, &TCustomListBox::SetAutoComplete).defaultValue(true),
       property("AutoCompleteDelay", &TCustomListBox::AutoCompleteDelay, &TCustomListBox::SetAutoCompleteDelay)
           .defaultValue(500),
       property("BorderStyle", &TWinControl::BorderStyle, &TWinControl::SetBorderStyle).defaultValue(bsSingle),
       property("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect)
           .defaultValue(true),
       common("Font"),
       property("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight)
           .stored(&TCustomListBox::IsItemHeightStored)
           .defaultValue(16),
       property("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle).defaultValue(lbStandard),
       property("Items", &TCustomListBox::Items, &TCustomListBox::SetItems),
       property("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect).defaultValue(false),
       common("PopupMenu"),
       property("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted).defaultValue(false),
       property("OnDrawItem", &TCustomListBox::OnDrawItem),
       property("OnMeasureItem", &TCustomListBox::OnMeasureItem)});
}

// The comma expression registers the entries while this constant is initialized and yields 0.
const int listBoxRegistration = (detail::RegisterPublished(TListBox::StaticClass(), ListBoxEntries()), 0);

// The check list box reads every list box entry first, then its own.
const int checkListBoxRegistration = (detail::RegisterPublished(TCheckListBox::StaticClass(),
    Join(ListBoxEntries(),
         {property("AllowGrayed", &TCustomCheckListBox::AllowGrayed, &TCustomCheckListBox::SetAllowGrayed)
              .defaultValue(false),
          property("Flat", &TCustomCheckListBox::Flat, &TCustomCheckListBox::SetFlat).defaultValue(true),
          property("HeaderColor", &TCustomCheckListBox::HeaderColor, &TCustomCheckListBox::SetHeaderColor)
              .typeName("TColor")
              .defaultValue(clInfoText),
          property("HeaderBackgroundColor", &TCustomCheckListBox::HeaderBackgroundColor,
                   &TCustomCheckListBox::SetHeaderBackgroundColor)
              .typeName("TColor")
              .defaultValue(clInfoBk),
          property("OnClickCheck", &TCustomCheckListBox::OnClickCheck)})), 0);

// What every combo box publishes, its style and items apart.
detail::TPublishedEntries ComboEntries() {
  // Each combo box class appends its own Style and ItemHeight, so they come after these shared
  // entries.
  return Join(
      WinControlEntries(),
      {property("AutoComplete", &TCustomComboBox::AutoComplete, &TCustomComboBox::SetAutoComplete).defaultValue(true),
       property("AutoCompleteDelay", &TCustomComboBox::AutoCompleteDelay, &TCustomComboBox::SetAutoCompleteDelay)
           .defaultValue(500),
       property("AutoDropDown", &TCustomComboBox::AutoDropDown, &TCustomComboBox::SetAutoDropDown).defaultValue(false),
       property("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount).defaultValue(8),
       property("DropDownWidth", &TCustomComboBox::DropDownWidth, &TCustomComboBox::SetDropDownWidth)
           .stored(&TCustomComboBox::IsDropDownWidthStored),
       common("Font"),
       common("PopupMenu"),
       property("OnChange", &TCustomComboBox::OnChange),
       property("OnSelect", &TCustomComboBox::OnSelect),
       property("OnDropDown", &TCustomComboBox::OnDropDown),
       property("OnCloseUp", &TCustomComboBox::OnCloseUp)});
}

// Items comes before Text and ItemIndex, so that a chosen item read from a file finds its item.
const int comboBoxRegistration = (detail::RegisterPublished(TComboBox::StaticClass(),
    Join(ComboEntries(),
         {property("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle).defaultValue(csDropDown),
          property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
              .stored(&TCustomComboBox::IsItemHeightStored)
              .defaultValue(16),
          property("Items", &TCustomComboBox::Items, &TCustomComboBox::SetItems),
          property("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted).defaultValue(false),
          property("Text", &TControl::Text, &TControl::SetText),
          property("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex).defaultValue(-1),
          property("MaxLength", &TCustomComboBox::MaxLength, &TCustomComboBox::SetMaxLength).defaultValue(0),
          property("OnDrawItem", &TCustomComboBox::OnDrawItem),
          property("OnMeasureItem", &TCustomComboBox::OnMeasureItem)})), 0);

// Style comes before Selected: the style picks the colour groups, and a chosen colour follows
// them.
const int colorBoxRegistration = (detail::RegisterPublished(TColorBox::StaticClass(),
    Join(ComboEntries(),
         {property("Style", &TCustomColorBox::Style, &TCustomColorBox::SetStyle)
              .defaultValue(TColorBoxStyle{cbStandardColors, cbExtendedColors, cbSystemColors}),
          property("DefaultColorColor", &TCustomColorBox::DefaultColorColor, &TCustomColorBox::SetDefaultColorColor)
              .typeName("TColor")
              .defaultValue(clBlack),
          property("NoneColorColor", &TCustomColorBox::NoneColorColor, &TCustomColorBox::SetNoneColorColor)
              .typeName("TColor")
              .defaultValue(clBlack),
          property("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
              .stored(&TCustomComboBox::IsItemHeightStored)
              .defaultValue(16),
          property("Selected", &TCustomColorBox::Selected, &TCustomColorBox::SetSelected)
              .typeName("TColor")
              .defaultValue(clBlack),
          property("OnGetColors", &TCustomColorBox::OnGetColors)})), 0);

// A GetChildren hook that reports nothing keeps a combo box's child components out of form files;
// the lambda runs once when this constant is initialized.
const bool comboPartsNotStreamed = [] {
  TStreamingHooks hooks;
  hooks.GetChildren = [](TComponent*, TComponent*, const std::function<void(TComponent*)>&) {};
  RegisterStreamingHooks(TCustomComboBox::StaticClass(), std::move(hooks));
  return true;
}();

}  // namespace

}  // namespace vcl
