#include "platform/rtl/FormDesignInfoImpl.h"

#include <algorithm>

namespace vcl::detail {

namespace {

// A value out of the word's range (an edited or hostile file) is held to its nearest end.
SmallInt ReadCoordinate(TReader* reader) {
  return static_cast<SmallInt>(std::clamp<Int64>(reader->ReadInt64(), -32768, 32767));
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
        component->SetDesignInfo(MakeDesignInfo(ReadCoordinate(reader), DesignInfoTop(component->DesignInfo())));
      },
      [info](TWriter* writer) { writer->WriteInteger(DesignInfoLeft(info)); },
      DesignInfoLeft(info) != DesignInfoLeft(ancestorInfo));
  filer->DefineProperty(
      "Top",
      [component](TReader* reader) {
        component->SetDesignInfo(MakeDesignInfo(DesignInfoLeft(component->DesignInfo()), ReadCoordinate(reader)));
      },
      [info](TWriter* writer) { writer->WriteInteger(DesignInfoTop(info)); },
      DesignInfoTop(info) != DesignInfoTop(ancestorInfo));
}

}  // namespace vcl::detail
