// TField, the base of every field class, and the field lists of a dataset.
//
// A field reads and writes its value through its dataset (GetFieldData/SetFieldData) in the
// field type's native buffer layout:
//   ftString, ftFixedChar, ftGuid, ftWideString, ftFixedWideChar: zero-terminated UTF-8 text,
//     DataSize = Size * 4 + 1 bytes (ANSI fields keep at most Size bytes, wide fields at most
//     Size characters; see AnsiFieldText and WideFieldText);
//   ftSmallint int16, ftInteger/ftAutoInc int32, ftWord uint16, ftLongWord uint32, ftShortint
//     int8, ftByte uint8, ftLargeint int64;
//   ftBoolean uint16 (0 false, anything else true);
//   ftFloat, ftCurrency, ftExtended double; ftSingle float; ftBCD Currency; ftFMTBcd TBcd;
//   ftDate, ftTime, ftDateTime TDateTime (a double);
//   ftTimeStamp TSQLTimeStamp; ftTimeStampOffset TSQLTimeStampOffset;
//   ftBytes Size bytes; ftVarBytes a uint16 length and then Size bytes;
//   blob types: their content travels through CreateBlobStream; datasets that keep blobs as
//     values (TMemoryDataSet) take and give a String through these calls;
//   ftDataSet: a String holding the nested records (their dataset's own encoding);
//   ftADT, ftArray: none (their child fields hold the values).
// FieldTypeFacts.h gives each type's layout and size.
// A null buffer pointer in GetFieldData asks only whether the field has a value.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/DBConsts.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace vcl {

class TBasicAction;
class TDataSet;
class TField;
class TFields;
class TObjectField;
class TLookupList;
class TStringsBase;

using TFieldClass = TClass;

class TField : public TComponent {
  VCL_CLASS(TField, TComponent)
 public:
  explicit TField(TComponent* owner);
  ~TField() override;
  // Closes the dataset and leaves it while the field is still whole.
  void BeforeDestruction() override;

  // From another field: its value. Otherwise the platform's fallback.
  void Assign(TPersistent* source) override;
  // Sets the value to Null.
  virtual void Clear();
  // Asks the dataset's links to focus the control that shows this field.
  void FocusControl();
  // Runs (updates) a dataset action that takes this field as its target; false when none does.
  bool ExecuteAction(TBasicAction* action);
  bool UpdateAction(TBasicAction* action);
  // The value in the native layout of DataType (see the top of this file); nil only asks
  // whether there is a value. False for Null.
  bool GetData(void* buffer) const;
  // Stores a native value; nil stores Null.
  void SetData(const void* buffer);
  // Whether the character may be typed into this field's editor.
  virtual bool IsValidChar(Char c) const;
  // Runs OnValidate with the new value readable through the field.
  void Validate(const void* buffer);
  void RefreshLookupList();

  // ---- The value in its several forms ----
  Variant Value() const { return GetAsVariant(); }
  void SetValue(const Variant& value) { SetAsVariant(value); }
  Variant AsVariant() const { return GetAsVariant(); }
  // Null and Empty clear the field.
  virtual void SetAsVariant(const Variant& value);
  String AsString() const { return GetAsString(); }
  virtual void SetAsString(const String& value);
  String AsWideString() const { return GetAsString(); }
  void SetAsWideString(const String& value) { SetAsString(value); }
  Integer AsInteger() const { return GetAsInteger(); }
  virtual void SetAsInteger(Integer value);
  Int64 AsLargeInt() const { return GetAsLargeInt(); }
  virtual void SetAsLargeInt(Int64 value);
  double AsFloat() const { return GetAsFloat(); }
  virtual void SetAsFloat(double value);
  Single AsSingle() const { return static_cast<Single>(GetAsFloat()); }
  void SetAsSingle(Single value) { SetAsFloat(value); }
  Extended AsExtended() const { return GetAsFloat(); }
  void SetAsExtended(Extended value) { SetAsFloat(value); }
  Currency AsCurrency() const { return GetAsCurrency(); }
  virtual void SetAsCurrency(Currency value);
  TBcd AsBCD() const { return GetAsBCD(); }
  virtual void SetAsBCD(const TBcd& value);
  TDateTime AsDateTime() const { return GetAsDateTime(); }
  virtual void SetAsDateTime(TDateTime value);
  TSQLTimeStamp AsSQLTimeStamp() const { return GetAsSQLTimeStamp(); }
  virtual void SetAsSQLTimeStamp(const TSQLTimeStamp& value);
  TSQLTimeStampOffset AsSQLTimeStampOffset() const { return GetAsSQLTimeStampOffset(); }
  virtual void SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& value);
  bool AsBoolean() const { return GetAsBoolean(); }
  virtual void SetAsBoolean(bool value);
  TBytes AsBytes() const { return GetAsBytes(); }
  virtual void SetAsBytes(const TBytes& value);
  bool IsNull() const { return GetIsNull(); }
  // The value before the current edit (the stored record), Null for a new record.
  Variant OldValue() const;

  // The edit text: OnGetText/GetText without display formatting. Writing runs OnSetText or the
  // field's text conversion; an empty text clears the field.
  String Text() const;
  void SetText(const String& value);
  // The text shown in controls: OnGetText or GetText with display formatting.
  String DisplayText() const;

  // ---- Identity ----
  TDataSet* DataSet() const { return FDataSet; }
  // Moves the field to another dataset; both must be closed.
  virtual void SetDataSet(TDataSet* value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& value);
  // The name with the parent fields' names in front ("Address.City"); array elements are named
  // after their array ("Tags[0]", "Address.Phones[1]").
  String FullName() const;
  // DisplayLabel when set, else FieldName.
  String DisplayName() const;
  String DisplayLabel() const { return DisplayName(); }
  void SetDisplayLabel(const String& value);
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind value);
  TFieldType DataType() const { return FDataType; }
  // Bytes of the native buffer (see the top of this file).
  Integer DataSize() const { return GetDataSize(); }
  // One-based position of the field's definition; 0 for calculated and lookup fields.
  Integer FieldNo() const { return FFieldNo; }
  // Position in the dataset's Fields; setting it moves the field.
  Integer Index() const;
  void SetIndex(Integer value);
  Integer Size() const { return FSize; }
  // Only while the dataset is closed; each class checks the value.
  void SetSize(Integer value);
  virtual bool IsBlob() const { return false; }
  bool Calculated() const { return FFieldKind == fkCalculated; }
  bool Lookup() const { return FFieldKind == fkLookup; }
  TObjectField* ParentField() const { return FParentField; }
  void SetParentField(TObjectField* value);
  TFieldLifeCycle LifeCycle() const { return FLifeCycle; }
  void SetLifeCycle(TFieldLifeCycle value) { FLifeCycle = value; }
  // The slot of a calculated or lookup field in the dataset's calculated values; -1 otherwise.
  Integer Offset() const { return FOffset; }

  // ---- Appearance and rules ----
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  Integer DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : GetDefaultWidth(); }
  void SetDisplayWidth(Integer value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool Required() const { return FRequired; }
  void SetRequired(bool value) { FRequired = value; }
  // Writable now: not read-only, on an open dataset that can be modified, and a data field
  // (or any field while its dataset calculates).
  virtual bool CanModify() const;
  const String& EditMask() const { return FEditMask; }
  void SetEditMask(const String& value);

  // ---- Lookup definition ----
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* value);
  const String& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const String& value);
  const String& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const String& value);
  const String& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const String& value);
  bool LookupCache() const { return FLookupCache; }
  void SetLookupCache(bool value);
  // The cached key/result pairs (filled by RefreshLookupList when LookupCache is on).
  TLookupList* LookupList() const { return FLookupList; }

  TFieldNotifyEvent OnChange;
  TFieldNotifyEvent OnValidate;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;

 protected:
  void Notification(TComponent* component, TOperation operation) override;

  friend class TDataSet;
  friend class TFields;

  // Each class reads the types it supports and raises the access error for the others.
  virtual bool GetAsBoolean() const;
  virtual Integer GetAsInteger() const;
  virtual Int64 GetAsLargeInt() const;
  virtual double GetAsFloat() const;
  virtual Currency GetAsCurrency() const;
  virtual TBcd GetAsBCD() const;
  virtual TDateTime GetAsDateTime() const;
  virtual TSQLTimeStamp GetAsSQLTimeStamp() const;
  virtual TSQLTimeStampOffset GetAsSQLTimeStampOffset() const;
  virtual String GetAsString() const;
  virtual TBytes GetAsBytes() const;
  virtual Variant GetAsVariant() const;
  virtual bool GetIsNull() const;
  // Stores a value that is neither Null nor Empty.
  virtual void SetVarValue(const Variant& value);
  // The text of the value; displayText selects the display formatting.
  virtual void GetText(String& text, bool displayText) const;
  // Converts an edit text into the value (the default: AsString).
  virtual void SetTextValue(const String& text);
  // The size of the type's native buffer (FieldDataSize).
  virtual Integer GetDataSize() const;
  virtual Integer GetDefaultWidth() const { return 10; }
  // Called when the dataset binds (true) or unbinds its fields.
  virtual void Bind(bool binding);
  // Runs OnChange.
  virtual void Change();
  // Tells the dataset's links: layout changes (true) or a repaint (false).
  void PropertyChanged(bool layoutAffected);
  // Raises the dataset's open-dataset error when it is active.
  void CheckInactive() const;
  [[noreturn]] void AccessError(const char* typeName) const;
  [[noreturn]] void ConversionError(const String& format, const String& text) const;
  // Raises when the field may not be written now (read-only, or calculated outside calculation).
  void CheckCanWrite() const;
  void SetDataType(TFieldType value) { FDataType = value; }
  // Gives the size for the data type; raises SInvalidFieldSize for a wrong one.
  virtual void CheckTypeSize(Integer value) const;
  // Gets a lookup field's value from its lookup dataset or cache (during calculation).
  void CalcLookupValue();
  // The current record's values of KeyFields: one value, or an array of them for several.
  Variant LookupKeyValue() const;

  TDataSet* FDataSet = nullptr;
  String FFieldName;
  String FDisplayLabel;
  String FEditMask;
  TFieldType FDataType = ftUnknown;
  TFieldKind FFieldKind = fkData;
  TFieldLifeCycle FLifeCycle = lcPersistent;
  Integer FFieldNo = 0;
  Integer FOffset = -1;
  Integer FSize = 0;
  Integer FDisplayWidth = 0;
  TAlignment FAlignment = taLeftJustify;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FRequired = false;
  TObjectField* FParentField = nullptr;
  TDataSet* FLookupDataSet = nullptr;
  String FKeyFields;
  String FLookupKeyFields;
  String FLookupResultField;
  bool FLookupCache = false;
  TLookupList* FLookupList = nullptr;
  // A lookup's key fields while it is bound: found by name once per open, not per record.
  std::vector<TField*> FKeyFieldList;
  // While OnValidate runs: the value being validated.
  const void* FValidating = nullptr;

 private:
  // Sets the dataset of this field and of its child fields.
  void AttachToDataSet(TDataSet* dataSet);
  // Leaves the parent's or the dataset's field list.
  void LeaveLists();
};

// Copies a native field value (strings up to their terminator, at most DataSize bytes).
void CopyFieldBuffer(const TField* field, void* dest, const void* source);

// The fields of a dataset (or the child fields of an object field), in display order. The list
// does not own its fields: their owner frees them, and the dataset the ones without an owner.
class TFields : public TObject {
  VCL_CLASS(TFields, TObject)
 public:
  explicit TFields(TDataSet* dataSet);
  ~TFields() override;

  Integer Count() const { return static_cast<Integer>(FList.size()); }
  TField* Fields(Integer index) const;
  TField* operator[](Integer index) const { return Fields(index); }
  Integer IndexOf(const TField* field) const;
  // By field name, or by full name for child fields ("Address.City", "Tags[0]");
  // case-insensitive; nil when missing.
  TField* FindField(const String& fieldName) const;
  // Raises "Field 'X' not found".
  TField* FieldByName(const String& fieldName) const;
  TField* FieldByNumber(Integer fieldNo) const;
  void GetFieldNames(TStringsBase* list) const;
  // Raise on an empty or duplicate name / an unknown name in a ";"-list.
  void CheckFieldName(const String& fieldName) const;
  void CheckFieldNames(const String& fieldNames) const;

  void Add(TField* field);
  void Remove(TField* field);
  // Frees every field.
  void Clear();
  // Empties the list when its dataset or parent field goes: frees the fields nobody else
  // answers for (no owner, or owned by the dataset) and leaves the ones another component owns
  // (a form) detached, for that owner to free.
  void Release();
  // Frees the default fields (life cycle lcAutomatic) and keeps the persistent ones.
  void ClearAutomatic();

  // The life cycles of the fields present; setting it to one without lcAutomatic makes every
  // field persistent (it then survives closing).
  TFieldLifeCycles LifeCycles() const;
  void SetLifeCycles(TFieldLifeCycles value);

  TDataSet* DataSet() const { return FDataSet; }
  TObjectField* ParentField() const { return FParentField; }
  void SetParentField(TObjectField* value) { FParentField = value; }

  std::vector<TField*>::const_iterator begin() const { return FList.begin(); }
  std::vector<TField*>::const_iterator end() const { return FList.end(); }

 protected:
  friend class TField;
  // The dataset rebuilds its flat list and tells its links of the new layout.
  virtual void Changed();
  void SetFieldIndex(TField* field, Integer value);

 private:
  // A field of this list took a new name.
  void FieldRenamed(TField* field, const String& oldName);

  TDataSet* FDataSet;
  TObjectField* FParentField = nullptr;
  std::vector<TField*> FList;
  // The fields by their case-folded names, kept in step with FList so that looking up every
  // field of a wide dataset stays linear. A name may repeat (fields added before they were
  // named); the first in FList then wins, as in a scan of the list.
  std::unordered_multimap<std::u32string, TField*> FNames;
  // The name last found and its field: a record's lookups and calculations ask for the same
  // names record after record. Forgotten whenever a field comes, goes, moves or is renamed.
  mutable String FLastName;
  mutable TField* FLastFound = nullptr;
  void ForgetLastFound() const { FLastFound = nullptr; }
};

// The flat list of a dataset's fields: top-level fields followed in place by the child fields
// of object fields.
class TFieldList : public TObject {
  VCL_CLASS(TFieldList, TObject)
 public:
  explicit TFieldList(TDataSet* dataSet) : FDataSet(dataSet) {}

  Integer Count() const;
  TField* Fields(Integer index) const;
  TField* operator[](Integer index) const { return Fields(index); }
  Integer IndexOfObject(const TField* field) const;
  // By full name ("Address.City"), case-insensitive; nil when missing.
  TField* Find(const String& fullName) const;
  TField* FieldByName(const String& fullName) const;
  // False after fields were added, removed or moved; the list rebuilds on its next use.
  bool Updated() const { return FUpdated; }
  void SetUpdated(bool value) { FUpdated = value; }

 private:
  void Update() const;
  TDataSet* FDataSet;
  mutable std::vector<TField*> FList;
  mutable bool FUpdated = false;
};

// Key/result pairs of a lookup field with a cache.
class TLookupList : public TObject {
  VCL_CLASS(TLookupList, TObject)
 public:
  TLookupList() = default;
  void Add(const Variant& key, const Variant& value);
  void Clear();
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  // Null when the key is missing; the first item of the key where several have it.
  Variant ValueOfKey(const Variant& key) const;

 private:
  std::vector<std::pair<Variant, Variant>> FItems;
  // While every key is a whole number (keys numbered by the database), the first item of each:
  // a record's lookup finds its key at once rather than comparing it with every item.
  std::unordered_map<Int64, size_t> FItemOfNumber;
  bool FNumberKeys = true;
};

}  // namespace vcl
