// TCustomColorBox and TColorBox: a drop-down list of colours, each with a swatch and its name.
//
// Style chooses the entries, in this order: the custom-colour entry ("Custom...", cbCustomColor)
// first, then the standard colours, the extended ones (money green, sky blue, cream, medium
// gray), the system colours, None (clNone) and Default (clDefault), then the colours the program
// supplies through OnGetColors (cbCustomColors). The names are the platform's ("clRed"), or
// with cbPrettyNames the readable ones ("Red", "Money Green"). Every item carries its colour as
// its object (ColorToObject / ObjectToColor); None and Default show their swatches in
// NoneColorColor and DefaultColorColor.
//
// Choosing the custom-colour entry from the list, or Enter on it, opens the platform's colour
// dialog on the entry's colour; confirming makes the picked colour the entry's and the box's
// Selected colour, cancelling leaves the colour chosen before.
#pragma once
#include "platform/stdctrls/ComboBox.h"

namespace vcl {

enum TColorBoxStyles {
  cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault, cbCustomColor, cbPrettyNames,
  cbCustomColors
};
using TColorBoxStyle = Set<TColorBoxStyles>;
VCL_ENUM(TColorBoxStyles, cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault,
         cbCustomColor, cbPrettyNames, cbCustomColors)
VCL_SET(TColorBoxStyle)

class TCustomColorBox;
using TGetColorsEvent = TEvent<void(TCustomColorBox* Sender, TStrings* Items)>;

// A colour as an item's object and back.
inline TObject* ColorToObject(TColor color) {
  return reinterpret_cast<TObject*>(static_cast<NativeUInt>(static_cast<uint32_t>(color)));
}
inline TColor ObjectToColor(const TObject* object) {
  return static_cast<TColor>(static_cast<uint32_t>(reinterpret_cast<NativeUInt>(object)));
}

// The custom-colour entry's caption.
inline constexpr const char* SColorBoxCustomCaption = "Custom...";
// What Selected answers when no colour is chosen.
inline constexpr TColor NoColorSelected = clBlack;

class TCustomColorBox : public TCustomComboBox {
  VCL_CLASS(TCustomColorBox, TCustomComboBox)
 public:
  explicit TCustomColorBox(TComponent* owner);

  // The entries (this hides the combo box's style, which stays owner-drawn fixed).
  TColorBoxStyle Style() const { return FStyle; }
  void SetStyle(TColorBoxStyle value);
  // The chosen colour (NoColorSelected when none). Setting a colour that is not listed puts
  // it into the custom-colour entry when there is one, else chooses nothing.
  TColor Selected() const;
  void SetSelected(TColor value);
  TColor DefaultColorColor() const { return FDefaultColorColor; }
  void SetDefaultColorColor(TColor value);
  TColor NoneColorColor() const { return FNoneColorColor; }
  void SetNoneColorColor(TColor value);
  // Raise EListError for an index outside the items.
  TColor Colors(Integer index) const;
  String ColorNames(Integer index) const;

  TGetColorsEvent OnGetColors;

 protected:
  // Fills the items for the style, keeping the chosen colour.
  virtual void PopulateList();
  // Asks the colour dialog for the custom-colour entry's colour; true when the user confirmed.
  virtual bool PickCustomColor();
  // Fires OnGetColors.
  virtual void GetColors(TStrings* items);

  void DrawItem(Integer index, TRect rect, TOwnerDrawState state) override;
  Integer ItemWidth(Integer index) override;
  void Select() override;
  void DropDown() override;
  bool ComboKeyDown(Word& key, TShiftState shift) override;
  void Loaded() override;

 private:
  TColorBoxStyle FStyle{cbStandardColors, cbExtendedColors, cbSystemColors};
  TColor FColorBeforeList = NoColorSelected;
  TColor FDefaultColorColor = clBlack;
  TColor FNoneColorColor = clBlack;
};

class TColorBox : public TCustomColorBox {
  VCL_CLASS(TColorBox, TCustomColorBox)
 public:
  using TCustomColorBox::TCustomColorBox;
};

}  // namespace vcl
