#include "platform/db/PlainValueFields.h"

#include <algorithm>
#include <typeindex>
#include <vector>

#include "platform/db/Fields.h"
#include "platform/db/FieldTypes.h"

namespace vcl {

namespace {
std::vector<std::type_index>& DeclaredPlainClasses() {
  static std::vector<std::type_index> classes;
  return classes;
}
}  // namespace

// The class itself, not "is a": a descendant may override a setter.
bool FieldValueSettersAreOwn(const TField* field) {
  if (!field || field->OnValidate || field->OnChange) return false;
  const std::type_info& type = typeid(*field);
  if (type == typeid(TBlobField) || type == typeid(TMemoField) || type == typeid(TWideMemoField) ||
      type == typeid(TGraphicField))
    return true;
  const std::vector<std::type_index>& declared = DeclaredPlainClasses();
  return std::find(declared.begin(), declared.end(), std::type_index(type)) != declared.end();
}

void DeclarePlainValueFieldClass(const std::type_info& type) {
  std::vector<std::type_index>& declared = DeclaredPlainClasses();
  if (std::find(declared.begin(), declared.end(), std::type_index(type)) == declared.end()) declared.emplace_back(type);
}

}  // namespace vcl
