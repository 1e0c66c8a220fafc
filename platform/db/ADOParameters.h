// The parameters of ADO commands: named values that SQLite binds to ":name" placeholders (and,
// in order, to "?" placeholders). Values never become SQL text.
#pragma once
#include "platform/db/DBConsts.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/Variant.h"

namespace vcl {

class TSQLiteStatement;

class TParameter : public TCollectionItem {
  VCL_CLASS(TParameter, TCollectionItem)
 public:
  explicit TParameter(TCollection* collection) : TCollectionItem(collection) {}
  void Assign(TPersistent* source) override;

  const String& Name() const { return FName; }
  void SetName(const String& value);
  // ftUnknown: the value's own kind decides how it is bound.
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType value);
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& value);

 protected:
  String GetDisplayName() override { return FName; }

 private:
  String FName;
  TFieldType FDataType = ftUnknown;
  Variant FValue;
};

class TParameters : public TOwnedCollection {
  VCL_CLASS(TParameters, TOwnedCollection)
 public:
  explicit TParameters(TPersistent* owner) : TOwnedCollection(owner, TParameter::StaticClass()) {}

  TParameter* Items(Integer index) const { return static_cast<TParameter*>(TCollection::Items(index)); }
  TParameter* operator[](Integer index) const { return Items(index); }
  TParameter* AddParameter() { return static_cast<TParameter*>(TCollection::Add()); }
  TParameter* CreateParameter(const String& name, TFieldType dataType, const Variant& value);
  // nil when missing (case-insensitive).
  TParameter* FindParam(const String& name) const;
  // Raises EDatabaseError when missing.
  TParameter* ParamByName(const String& name) const;
  // Makes the list match the ":name" placeholders of the SQL text (outside quotes and
  // comments), keeping the values of parameters that stay; returns the names found.
  std::vector<String> ParseSQL(const String& sql, bool doCreate);
  // Binds every placeholder of the statement (or its first `count`, the rest being the caller's);
  // raises for one without a parameter.
  void BindTo(TSQLiteStatement& statement, Integer count = -1) const;
};

// The ":name" placeholders of an SQL text, in order of first appearance.
std::vector<String> SQLParameterNames(const String& sql);

}  // namespace vcl
