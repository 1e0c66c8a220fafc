#include "platform/rtl/FormDesignInfoImpl.h"

namespace vcl::detail {

namespace {

// The place is kept in two words: a value out of their range (an edited or hostile file) is
// refused by name, and the reader adds the line that holds it.
SmallInt ReadCoordinate(TReader* reader, const char* name) {
  const Int64 value = reader->ReadInt64();
  if (value < -32768 || value > 32767)
    throw EPropertyConvertError(String(name) + " must be from -32768 to 32767, not " + IntToStr(value));
  return static_cast<SmallInt>(value);
}

}  // namespace

void DefineDesignInfo(TComponent* component, TFiler* filer) {
  if (GetPropInfo(component->ClassType(), "Left")) return;
  Integer ancestorInfo = 0;
  if (auto* ancestor = dynamic_cast<TComponent*>(filer->Ancestor())) ancestorInfo = ancestor->DesignInfo();
  const Integer info = component->DesignInfo();
  filer->DefineProperty(
      "Left",
      [component](TReader* reader) {
        component->SetDesignInfo(MakeDesignInfo(ReadCoordinate(reader, "Left"), DesignInfoTop(component->DesignInfo())));
      },
      [info](TWriter* writer) { writer->WriteInteger(DesignInfoLeft(info)); },
      DesignInfoLeft(info) != DesignInfoLeft(ancestorInfo));
  filer->DefineProperty(
      "Top",
      [component](TReader* reader) {
        component->SetDesignInfo(MakeDesignInfo(DesignInfoLeft(component->DesignInfo()), ReadCoordinate(reader, "Top")));
      },
      [info](TWriter* writer) { writer->WriteInteger(DesignInfoTop(info)); },
      DesignInfoTop(info) != DesignInfoTop(ancestorInfo));
}

}  // namespace vcl::detail
