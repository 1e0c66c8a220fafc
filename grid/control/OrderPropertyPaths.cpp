// Property paths of the order writers: "DataSet.CommandText" reads CommandText of the object
// in the DataSet property. A nil object on the way is reported like a missing property, so that
// a writer never mistakes it for an empty order.
#include "grid/control/ChangeOrder.h"
#include "platform/rtl/TypInfo.h"

namespace VnDBGrids {

namespace {
// The object holding the path's last name, and that name; raises for anything missing.
TObject* PathTarget(TObject* instance, const String& path, String& name) {
  if (!instance) throw EPropertyError("Cannot access property " + path + " of nil");
  TObject* target = vcl::ResolvePropPath(instance, path, name);
  if (!target) throw EPropertyError("Property " + path + " does not exist: an object on the path is nil");
  return target;
}
}  // namespace

TObject* ResolvePropPath(TObject* instance, String& path) {
  String name;
  TObject* target = PathTarget(instance, path, name);
  path = name;
  return target;
}

String GetPathStrProp(TObject* instance, const String& path) {
  String name;
  TObject* target = PathTarget(instance, path, name);
  return GetStrProp(target, name);
}

String GetPathEnumProp(TObject* instance, const String& path) {
  String name;
  TObject* target = PathTarget(instance, path, name);
  return GetEnumProp(target, name);
}

void SetPathStrProp(TObject* instance, const String& path, const String& value) {
  String name;
  TObject* target = PathTarget(instance, path, name);
  SetStrProp(target, name, value);
}

bool HasPathProp(TObject* instance, const String& path) {
  return instance && !path.empty() && GetPropInfo(instance, path) != nullptr;
}

}  // namespace VnDBGrids
