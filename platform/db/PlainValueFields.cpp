/*
 * Answers yes only for a field with no OnValidate or OnChange whose exact class is one of four
 * blob classes or was declared through DeclarePlainValueFieldClass.
 */
#include "platform/db/PlainValueFields.h"

#include "platform/db/FieldTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/PlainClassSet.h"

namespace vcl {

namespace {
TPlainClassSet& DeclaredPlainClasses() {
  // A local static, built on first use, so declarations made during unit initialization find it
  // ready.
  static TPlainClassSet classes;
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
  return DeclaredPlainClasses().Holds(type);
}

void DeclarePlainValueFieldClass(const std::type_info& type) {
  DeclaredPlainClasses().Declare(type);
}

}  // namespace vcl
