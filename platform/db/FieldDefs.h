// Field and index definitions: what a dataset stores, independent of the field objects that
// show it.
#pragma once
#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Collections.h"

namespace vcl {

class TDataSet;
class TFieldDefs;
class TObjectField;

class TFieldDef : public TCollectionItem {
  VCL_CLASS(TFieldDef, TCollectionItem)
 public:
  explicit TFieldDef(TCollection* collection);
  ~TFieldDef() override;
  void Assign(TPersistent* source) override;

  const String& Name() const { return FName; }
  void SetName(const String& value);
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType value);
  // Characters or bytes of strings, bytes of binary fields, the scale of BCD fields, the
  // element count of arrays.
  Integer Size() const { return FSize; }
  void SetSize(Integer value);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer value);
  TFieldAttributes Attributes() const { return FAttributes; }
  void SetAttributes(TFieldAttributes value);
  bool Required() const { return FAttributes.Contains(faRequired); }
  void SetRequired(bool value);
  // A definition of an internal-calculated field (stored with the record, computed by code).
  bool InternalCalcField() const { return FInternalCalcField; }
  void SetInternalCalcField(bool value);
  // One-based position among the definitions of its collection.
  Integer FieldNo() const { return Index() + 1; }
  // The definitions of the children of ADT and array fields and of the records of a nested
  // dataset field (created on first use).
  TFieldDefs* ChildDefs();
  bool HasChildDefs() const;
  // An array definition's element definitions, one per element: Size elements of its one child
  // definition, or one per child definition. Raises for a count that fits neither.
  std::vector<TFieldDef*> ArrayElementDefs();
  TFieldDef* ParentDef() const;
  // The field class for DataType (DefaultFieldClass).
  TFieldClass FieldClass() const;

  // Creates the field for this definition on the collection's dataset (children included:
  // array elements are named "<array>[i]"; a nested dataset field gets none, its records have
  // their own dataset); owner becomes the field's owner. fieldName defaults to Name.
  TField* CreateField(TComponent* owner, TObjectField* parentField = nullptr,
                      const String& fieldName = String(), bool checkType = true);

 protected:
  String GetDisplayName() override { return FName; }

 private:
  void Changed();
  String FName;
  TFieldType FDataType = ftUnknown;
  Integer FSize = 0;
  Integer FPrecision = 0;
  TFieldAttributes FAttributes;
  bool FInternalCalcField = false;
  TFieldDefs* FChildDefs = nullptr;
};

class TFieldDefs : public TOwnedCollection {
  VCL_CLASS(TFieldDefs, TOwnedCollection)
 public:
  // owner is the dataset, or the parent TFieldDef of child definitions.
  explicit TFieldDefs(TPersistent* owner);

  TFieldDef* Items(Integer index) const;
  TFieldDef* operator[](Integer index) const { return Items(index); }
  TFieldDef* AddFieldDef();
  void Add(const String& name, TFieldType dataType, Integer size = 0, bool required = false);
  // -1 when missing (case-insensitive).
  Integer IndexOf(const String& name) const;
  // Raises "Field 'X' not found".
  TFieldDef* Find(const String& name) const;
  // Runs the dataset's definition refresh unless the definitions are up to date.
  void Update();
  bool Updated() const { return FUpdated; }
  void SetUpdated(bool value) { FUpdated = value; }
  TDataSet* DataSet() const;
  TFieldDef* ParentDef() const;
  bool HiddenFields() const { return FHiddenFields; }
  void SetHiddenFields(bool value) { FHiddenFields = value; }

 protected:
  // Tells the dataset (DefChanged) after a change.
  void Update(TCollectionItem* item) override;

 private:
  bool FUpdated = false;
  bool FHiddenFields = false;
};

// The name of element `index` of an array field ("Tags[0]").
String ArrayElementName(const String& arrayName, Integer index);
// The definition behind a field: found by the field's name in `defs` or, for a child field,
// among its parent's child or element definitions. Nil when there is none.
TFieldDef* FindFieldDef(TFieldDefs* defs, const TField* field);

class TIndexDef : public TCollectionItem {
  VCL_CLASS(TIndexDef, TCollectionItem)
 public:
  explicit TIndexDef(TCollection* collection);
  void Assign(TPersistent* source) override;

  const String& Name() const { return FName; }
  void SetName(const String& value);
  // ";"-separated field names.
  const String& Fields() const { return FFields; }
  void SetFields(const String& value);
  // The fields sorted descending / compared case-insensitively (";"-lists).
  const String& DescFields() const { return FDescFields; }
  void SetDescFields(const String& value);
  const String& CaseInsFields() const { return FCaseInsFields; }
  void SetCaseInsFields(const String& value);
  TIndexOptions Options() const { return FOptions; }
  void SetOptions(TIndexOptions value);
  const String& Expression() const { return FExpression; }
  void SetExpression(const String& value);
  const String& Source() const { return FSource; }
  void SetSource(const String& value);
  Integer GroupingLevel() const { return FGroupingLevel; }
  void SetGroupingLevel(Integer value);

 protected:
  String GetDisplayName() override { return FName; }

 private:
  String FName;
  String FFields;
  String FDescFields;
  String FCaseInsFields;
  String FExpression;
  String FSource;
  TIndexOptions FOptions;
  Integer FGroupingLevel = 0;
};

class TIndexDefs : public TOwnedCollection {
  VCL_CLASS(TIndexDefs, TOwnedCollection)
 public:
  explicit TIndexDefs(TDataSet* dataSet);

  TIndexDef* Items(Integer index) const;
  TIndexDef* operator[](Integer index) const { return Items(index); }
  TIndexDef* AddIndexDef();
  void Add(const String& name, const String& fields, TIndexOptions options);
  // -1 when missing (case-insensitive).
  Integer IndexOf(const String& name) const;
  // Raises "Index 'X' not found".
  TIndexDef* Find(const String& name) const;
  // The first index whose leading fields are these (case-insensitive); nil when none.
  TIndexDef* GetIndexForFields(const String& fields, bool caseInsensitive) const;
  // Asks the dataset to refresh the definitions unless they are up to date.
  void Update();
  bool Updated() const { return FUpdated; }
  void SetUpdated(bool value) { FUpdated = value; }
  TDataSet* DataSet() const { return FDataSet; }

 protected:
  using TOwnedCollection::Update;

 private:
  TDataSet* FDataSet;
  bool FUpdated = false;
};

}  // namespace vcl
