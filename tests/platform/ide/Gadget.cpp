/*
 * Builds the test gadget: the constructor creates an owned font and an owned collection of
 * TGadgetItem, and the destructor frees both. The buddy link relies on free notifications, so
 * freeing the buddy clears it. The published table exposes each field or accessor under a property
 * name; Color and Cursor get the TColor and TCursor type names over their plain integers.
 */
#include "tests/platform/ide/Gadget.h"

#include "platform/rtl/Published.h"

namespace vcltest {

TGadget::TGadget(vcl::TComponent* owner)
    : TComponent(owner), FFont(vcl::TFont::Create()), FItems(vcl::TOwnedCollection::Create(this, TGadgetItem::StaticClass())) {}

TGadget::~TGadget() {
  FItems->Free();
  FFont->Free();
}

// Throws before changing anything. The old buddy's notification is dropped before registering with
// the new one; null just clears the link.
void TGadget::SetBuddy(TGadget* value) {
  if (value == this) throw vcl::EPropertyError("A gadget cannot be its own buddy");
  if (FBuddy) FBuddy->RemoveFreeNotification(this);
  FBuddy = value;
  if (FBuddy) FBuddy->FreeNotification(this);
}

void TGadget::Notification(vcl::TComponent* component, vcl::TOperation operation) {
  inherited::Notification(component, operation);
  if (operation == vcl::opRemove && component == FBuddy) FBuddy = nullptr;
}

using namespace vcl;

// ReadOnlyText gets no setter, so its property is read-only.
VCL_PUBLISHED(TGadget,
  property("Count", &TGadget::Count),
  property("Letter", &TGadget::Letter),
  property("Shade", &TGadget::Shade),
  property("Enabled", &TGadget::Enabled),
  property("Marks", &TGadget::Marks),
  property("Ratio", &TGadget::Ratio),
  property("Scale", &TGadget::Scale),
  property("Big", &TGadget::Big),
  property("Caption", &TGadget::Caption),
  property("Color", &TGadget::Color).typeName("TColor"),
  property("Cursor", &TGadget::Cursor).typeName("TCursor"),
  property("Value", &TGadget::Value),
  property("ReadOnlyText", &TGadget::GetReadOnlyText, nullptr),
  property("Picture", &TGadget::Picture),
  property("Font", &TGadget::Font, &TGadget::SetFont),
  property("Buddy", &TGadget::Buddy, &TGadget::SetBuddy),
  property("Items", &TGadget::Items, &TGadget::SetItems));

}  // namespace vcltest
