// A component with one published property of every kind the standard property editors serve.
#pragma once
#include "platform/gfx/GraphicsObjects.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/TypInfo.h"
#include "platform/ui/Cursors.h"

namespace vcltest {

enum TGadgetShade { gsLight, gsMedium, gsDark };
// The listed names are the texts the editor offers and accepts, in this order.
VCL_ENUM(TGadgetShade, gsLight, gsMedium, gsDark)
enum TGadgetMark { gmBold, gmItalic, gmUnderline };
VCL_ENUM(TGadgetMark, gmBold, gmItalic, gmUnderline)
using TGadgetMarks = vcl::Set<TGadgetMark>;
VCL_SET(TGadgetMarks)

class TGadgetItem : public vcl::TCollectionItem {
  VCL_CLASS(TGadgetItem, vcl::TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
};

// The fields are public, so tests set and read values directly.
class TGadget : public vcl::TComponent {
  VCL_CLASS(TGadget, vcl::TComponent)
 public:
  explicit TGadget(vcl::TComponent* owner);
  ~TGadget() override;

  // A SmallInt, so typed values outside its range, such as 40000, are refused.
  vcl::SmallInt Count = 0;
  char32_t Letter = U'A';
  TGadgetShade Shade = gsLight;
  bool Enabled = true;
  TGadgetMarks Marks;
  double Ratio = 0;
  float Scale = 0;
  vcl::Int64 Big = 0;
  vcl::String Caption;
  vcl::Integer Color = 0;
  vcl::Integer Cursor = 0;
  vcl::Variant Value;
  vcl::String ReadOnlyText = "fixed";
  vcl::Integer Picture = -1;

  vcl::TFont* Font() const { return FFont; }
  // Copies the given font's values into the owned font; the pointer itself never changes.
  void SetFont(vcl::TFont* value) { FFont->Assign(value); }
  TGadget* Buddy() const { return FBuddy; }
  // Refuses the gadget itself.
  void SetBuddy(TGadget* value);
  vcl::TCollection* Items() const { return FItems; }
  // Copies the given collection into the owned one, in the same way as SetFont.
  void SetItems(vcl::TCollection* value) { FItems->Assign(value); }
  const vcl::String& GetReadOnlyText() const { return ReadOnlyText; }

 protected:
  // Clears FBuddy when the buddy is removed, so Buddy() never returns a freed gadget.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  // Created in the constructor and freed in the destructor, as is FItems.
  vcl::TFont* FFont;
  TGadget* FBuddy = nullptr;
  vcl::TCollection* FItems;
};

// A descendant, for registrations that serve descendants.
class TBigGadget : public TGadget {
  VCL_CLASS(TBigGadget, TGadget)
 public:
  using TGadget::TGadget;
};

}  // namespace vcltest
