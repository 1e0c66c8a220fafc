// libFuzzer target: arbitrary text into the form reader. Anything but a clean read or an
// exception of the platform is a finding; a clean read must write back text that reads back
// to the same text.
// Build (clang): compile platform/rtl/*.cpp with -fsanitize=fuzzer-no-link,address,undefined,
// then link this file with -fsanitize=fuzzer,address,undefined.
#include <cstdint>
#include <cstdlib>

#include "platform/rtl/Collections.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"

namespace fuzz {
using namespace vcl;

// Declared to VCL_ENUM so the Kind and Kinds properties below have named values to read and write.
enum TFuzzKind { fkOne, fkTwo, fkThree };
VCL_ENUM(TFuzzKind, fkOne, fkTwo, fkThree)
using TFuzzKinds = Set<TFuzzKind>;

// A nested persistent object, read and written as the Look sub-properties of a part.
class TFuzzLook : public TPersistent {
  VCL_CLASS(TFuzzLook, TPersistent)
 public:
  TFuzzLook() = default;
  String Face;
  Integer Size = 8;
};
VCL_PUBLISHED(TFuzzLook, property("Face", &TFuzzLook::Face), property("Size", &TFuzzLook::Size));

// The item class of the Items collection, giving each item a string, a variant and a set to read.
class TFuzzItem : public TCollectionItem {
  VCL_CLASS(TFuzzItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  String Text;
  Variant Value;
  TFuzzKinds Kinds;
};
VCL_PUBLISHED(TFuzzItem, property("Text", &TFuzzItem::Text), property("Value", &TFuzzItem::Value),
              property("Kinds", &TFuzzItem::Kinds));

// Publishes properties of many kinds the form reader handles: text, integers, floating point,
// char, bool, enumeration, set, variant, component reference, event, nested object, string list,
// collection and binary data.
class TFuzzPart : public TComponent {
  VCL_CLASS(TFuzzPart, TComponent)
 public:
  explicit TFuzzPart(TComponent* owner)
      : TComponent(owner),
        FLook(TFuzzLook::Create()),
        FLines(TStringList::Create()),
        FItems(TCollection::Create(TFuzzItem::StaticClass())) {}
  // Frees the three objects the constructor created, which the getters hand out.
  ~TFuzzPart() override {
    FLook->Free();
    FLines->Free();
    FItems->Free();
  }
  String Caption;
  Integer Count = 0;
  Int64 Big = 0;
  double Ratio = 0;
  Char Accel = 0;
  bool Flag = false;
  TFuzzKind Kind = fkOne;
  TFuzzKinds Kinds;
  Variant Value;
  TFuzzPart* Buddy = nullptr;
  TNotifyEvent OnPoke;
  TFuzzLook* Look() const { return FLook; }
  TStrings* Lines() const { return FLines; }
  TCollection* Items() const { return FItems; }
  TBytes Data;
  // Data is written only when it is not empty (the last argument); reading sizes it to the stream,
  // and an empty stream reads nothing.
  void DefineProperties(TFiler* filer) {
    filer->DefineBinaryProperty(
        "Data",
        [this](TStream* s) {
          Data.resize(static_cast<size_t>(s->Size()));
          if (!Data.empty()) s->ReadBuffer(Data.data(), s->Size());
        },
        [this](TStream* s) { s->WriteBuffer(Data.data(), static_cast<Int64>(Data.size())); }, !Data.empty());
  }

 private:
  TFuzzLook* FLook;
  TStringList* FLines;
  TCollection* FItems;
};
VCL_PUBLISHED(TFuzzPart, property("Caption", &TFuzzPart::Caption), property("Count", &TFuzzPart::Count),
              property("Big", &TFuzzPart::Big), property("Ratio", &TFuzzPart::Ratio),
              property("Accel", &TFuzzPart::Accel), property("Flag", &TFuzzPart::Flag),
              property("Kind", &TFuzzPart::Kind), property("Kinds", &TFuzzPart::Kinds),
              property("Value", &TFuzzPart::Value), property("Buddy", &TFuzzPart::Buddy),
              property("OnPoke", &TFuzzPart::OnPoke), property("Look", &TFuzzPart::Look),
              property("Lines", &TFuzzPart::Lines), property("Items", &TFuzzPart::Items),
              defineProperties(&TFuzzPart::DefineProperties));

// The root a text is read into; its published Poke gives an OnPoke value a method to name.
class TFuzzRoot : public TFuzzPart {
  VCL_CLASS(TFuzzRoot, TFuzzPart)
 public:
  using TFuzzPart::TFuzzPart;
  void Poke(TObject*) {}
};
VCL_PUBLISHED(TFuzzRoot, method("Poke", &TFuzzRoot::Poke));

// Registered at load, so texts can name both classes from the first input on.
const bool registered = (RegisterClasses({TFuzzPart::StaticClass(), TFuzzRoot::StaticClass()}), true);

// Reads text into a fresh root; "" when the text does not read (or does not write back).
bool RoundTrip(const String& text, String& written) {
  // A fresh root per read, so nothing of an earlier read carries over; the root is freed whether
  // the read succeeded or raised.
  TFuzzRoot* root = TFuzzRoot::Create(nullptr);
  bool ok = true;
  try {
    ReadComponentFromText(text, root);
    written = ComponentToText(root);
  } catch (const Exception&) {
    ok = false;
  }
  root->Free();
  return ok;
}

}  // namespace fuzz

// Input that does not read is no finding; text that read once must read again and write the same
// text. Only the two writes are compared, as the input's own layout need not match the writer's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!fuzz::registered) return 0;
  const vcl::String text(reinterpret_cast<const char*>(data), size);
  vcl::String first, second;
  if (!fuzz::RoundTrip(text, first)) return 0;
  if (!fuzz::RoundTrip(first, second) || first != second) std::abort();
  return 0;
}
