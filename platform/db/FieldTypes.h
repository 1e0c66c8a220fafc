// The field classes: one per kind of value (see Fields.h for their buffer layouts).
#pragma once
#include "platform/db/FieldValues.h"
#include "platform/db/Fields.h"

namespace vcl {

class TStream;
class TStrings;

// Text of at most Size bytes (ANSI; see AnsiFieldText).
class TStringField : public TField {
  VCL_CLASS(TStringField, TField)
 public:
  explicit TStringField(TComponent* owner);
  void SetAsString(const String& value) override;
  void SetAsInteger(Integer value) override { SetAsString(IntToStr(value)); }
  void SetAsLargeInt(Int64 value) override { SetAsString(IntToStr(value)); }
  void SetAsFloat(double value) override { SetAsString(FloatToStr(value)); }
  void SetAsBoolean(bool value) override { SetAsString(value ? STextTrue : STextFalse); }
  void SetAsDateTime(TDateTime value) override;
  bool FixedChar() const { return DataType() == ftFixedChar || DataType() == ftFixedWideChar; }

 protected:
  String GetAsString() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override;
  bool GetAsBoolean() const override;
  TDateTime GetAsDateTime() const override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& value) override { SetAsString(value.AsString()); }
  void GetText(String& text, bool displayText) const override;
  Integer GetDefaultWidth() const override { return Size(); }
  void CheckTypeSize(Integer value) const override;
  // The text as the field keeps it.
  virtual String FitText(const String& text) const { return AnsiFieldText(text, Size()); }
};

// Text of at most Size characters.
class TWideStringField : public TStringField {
  VCL_CLASS(TWideStringField, TStringField)
 public:
  explicit TWideStringField(TComponent* owner);

 protected:
  String FitText(const String& text) const override { return WideFieldText(text, Size()); }
};

// A GUID in its 38-character text form "{...}".
class TGuidField : public TStringField {
  VCL_CLASS(TGuidField, TStringField)
 public:
  explicit TGuidField(TComponent* owner);

 protected:
  void CheckTypeSize(Integer value) const override;
};

// The base of the number fields: right-aligned, with display and edit formats.
class TNumericField : public TField {
  VCL_CLASS(TNumericField, TField)
 public:
  explicit TNumericField(TComponent* owner);
  // FormatFloat patterns ("#,##0.00"); empty for the plain text.
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& value);
  const String& EditFormat() const { return FEditFormat; }
  void SetEditFormat(const String& value);
  // Whether Text and DisplayText read alike for every value (one format for both, or none and
  // no money shown in the display text).
  virtual bool TextsAlike() const { return FDisplayFormat == FEditFormat; }
  // The Value of a record whose number a read of this field's column (TFieldValues) gives in
  // that kind: integer for the integer and currency kinds (currency in ten-thousandths), number
  // for floats. Lists of a column's distinct numbers format each once, without a visit to its
  // record. False where the field does not read its numbers in that kind.
  virtual bool ColumnValue(TFieldValues::TKind kind, Int64 integer, double number, Variant& value) const;
  // The text GetText makes of a record holding the value (one ColumnValue gives, or Null).
  virtual String ValueText(const Variant& value, bool displayText) const;

 protected:
  String FDisplayFormat;
  String FEditFormat;
};

// 32-bit signed integers; the smaller integer classes narrow the range and the buffer.
class TIntegerField : public TNumericField {
  VCL_CLASS(TIntegerField, TNumericField)
 public:
  explicit TIntegerField(TComponent* owner);
  // A range check applies when either bound is non-zero.
  Integer MinValue() const { return FMinValue; }
  void SetMinValue(Integer value) { FMinValue = value; }
  Integer MaxValue() const { return FMaxValue; }
  void SetMaxValue(Integer value) { FMaxValue = value; }
  bool IsValidChar(Char c) const override;

  void SetAsInteger(Integer value) override { StoreValue(value); }
  void SetAsLargeInt(Int64 value) override { StoreValue(value); }
  void SetAsFloat(double value) override;
  void SetAsCurrency(Currency value) override;
  void SetAsBoolean(bool value) override { StoreValue(value ? 1 : 0); }
  void SetAsString(const String& value) override;

 protected:
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override;
  Currency GetAsCurrency() const override;
  bool GetAsBoolean() const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      StoreValue(value.AsInt64());
  }
  void GetText(String& text, bool displayText) const override;
  bool ColumnValue(TFieldValues::TKind kind, Int64 integer, double number, Variant& value) const override;
  String ValueText(const Variant& value, bool displayText) const override;
  Integer GetDefaultWidth() const override { return 11; }

  // The value widened to 64 bits, read in the type's width; false for Null.
  virtual bool ReadValue(Int64& value) const;
  // Checks the range (the type's and MinValue/MaxValue) and stores the value.
  void StoreValue(Int64 value);
  virtual void WriteValue(Int64 value);

 private:
  Integer FMinValue = 0;
  Integer FMaxValue = 0;
};

class TSmallintField : public TIntegerField {
  VCL_CLASS(TSmallintField, TIntegerField)
 public:
  explicit TSmallintField(TComponent* owner);

 protected:
  Integer GetDefaultWidth() const override { return 6; }
};

class TShortintField : public TIntegerField {
  VCL_CLASS(TShortintField, TIntegerField)
 public:
  explicit TShortintField(TComponent* owner);

 protected:
  Integer GetDefaultWidth() const override { return 4; }
};

class TWordField : public TIntegerField {
  VCL_CLASS(TWordField, TIntegerField)
 public:
  explicit TWordField(TComponent* owner);

 protected:
  Integer GetDefaultWidth() const override { return 5; }
};

class TByteField : public TIntegerField {
  VCL_CLASS(TByteField, TIntegerField)
 public:
  explicit TByteField(TComponent* owner);

 protected:
  Integer GetDefaultWidth() const override { return 3; }
};

// An integer the dataset numbers by itself when a new record leaves it empty.
class TAutoIncField : public TIntegerField {
  VCL_CLASS(TAutoIncField, TIntegerField)
 public:
  explicit TAutoIncField(TComponent* owner);
};

// 64-bit signed integers.
class TLargeintField : public TNumericField {
  VCL_CLASS(TLargeintField, TNumericField)
 public:
  explicit TLargeintField(TComponent* owner);
  Int64 MinValue() const { return FMinValue; }
  void SetMinValue(Int64 value) { FMinValue = value; }
  Int64 MaxValue() const { return FMaxValue; }
  void SetMaxValue(Int64 value) { FMaxValue = value; }
  bool IsValidChar(Char c) const override;

  void SetAsInteger(Integer value) override { SetAsLargeInt(value); }
  void SetAsLargeInt(Int64 value) override;
  void SetAsFloat(double value) override;
  void SetAsCurrency(Currency value) override;
  void SetAsBoolean(bool value) override { SetAsLargeInt(value ? 1 : 0); }
  void SetAsString(const String& value) override;

 protected:
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override { return static_cast<double>(GetAsLargeInt()); }
  Currency GetAsCurrency() const override;
  bool GetAsBoolean() const override { return GetAsLargeInt() != 0; }
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsLargeInt(value.AsInt64());
  }
  void GetText(String& text, bool displayText) const override;
  bool ColumnValue(TFieldValues::TKind kind, Int64 integer, double number, Variant& value) const override;
  String ValueText(const Variant& value, bool displayText) const override;
  Integer GetDefaultWidth() const override { return 15; }

 private:
  Int64 FMinValue = 0;
  Int64 FMaxValue = 0;
};

// 32-bit unsigned integers.
class TLongWordField : public TNumericField {
  VCL_CLASS(TLongWordField, TNumericField)
 public:
  explicit TLongWordField(TComponent* owner);
  bool IsValidChar(Char c) const override;

  void SetAsInteger(Integer value) override { SetAsLargeInt(value); }
  void SetAsLargeInt(Int64 value) override;
  void SetAsFloat(double value) override;
  void SetAsBoolean(bool value) override { SetAsLargeInt(value ? 1 : 0); }
  void SetAsString(const String& value) override;

 protected:
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  double GetAsFloat() const override { return static_cast<double>(GetAsLargeInt()); }
  bool GetAsBoolean() const override { return GetAsLargeInt() != 0; }
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsLargeInt(value.AsInt64());
  }
  void GetText(String& text, bool displayText) const override;
  bool ColumnValue(TFieldValues::TKind kind, Int64 integer, double number, Variant& value) const override;
  String ValueText(const Variant& value, bool displayText) const override;
  Integer GetDefaultWidth() const override { return 10; }
};

// Double-precision numbers; Currency shows them as money.
class TFloatField : public TNumericField {
  VCL_CLASS(TFloatField, TNumericField)
 public:
  explicit TFloatField(TComponent* owner);
  // Significant digits of the plain text (2..15).
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer value);
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool value);
  // A range check applies when either bound is non-zero.
  double MinValue() const { return FMinValue; }
  void SetMinValue(double value) { FMinValue = value; }
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double value) { FMaxValue = value; }
  bool IsValidChar(Char c) const override;

  void SetAsFloat(double value) override;
  void SetAsInteger(Integer value) override { SetAsFloat(value); }
  void SetAsLargeInt(Int64 value) override { SetAsFloat(static_cast<double>(value)); }
  void SetAsCurrency(vcl::Currency value) override { SetAsFloat(CurrToDouble(value)); }
  void SetAsBCD(const TBcd& value) override { SetAsFloat(value.ToDouble()); }
  void SetAsString(const String& value) override;

 protected:
  double GetAsFloat() const override;
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  vcl::Currency GetAsCurrency() const override;
  TBcd GetAsBCD() const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsFloat(value.AsDouble());
  }
  void GetText(String& text, bool displayText) const override;
  bool ColumnValue(TFieldValues::TKind kind, Int64 integer, double number, Variant& value) const override;
  String ValueText(const Variant& value, bool displayText) const override;
  bool TextsAlike() const override;
  Integer GetDefaultWidth() const override { return 10; }
  // The stored value; false for Null.
  virtual bool ReadFloat(double& value) const;
  virtual void WriteFloat(double value);

 private:
  Integer FPrecision = 15;
  bool FCurrency = false;
  double FMinValue = 0;
  double FMaxValue = 0;
};

class TCurrencyField : public TFloatField {
  VCL_CLASS(TCurrencyField, TFloatField)
 public:
  explicit TCurrencyField(TComponent* owner);
};

class TExtendedField : public TFloatField {
  VCL_CLASS(TExtendedField, TFloatField)
 public:
  explicit TExtendedField(TComponent* owner);
};

// Single-precision numbers (a float buffer).
class TSingleField : public TFloatField {
  VCL_CLASS(TSingleField, TFloatField)
 public:
  explicit TSingleField(TComponent* owner);

 protected:
  bool ReadFloat(double& value) const override;
  void WriteFloat(double value) override;
};

// Fixed-point numbers kept as Currency (four decimals); Size is the scale (0..4).
class TBCDField : public TNumericField {
  VCL_CLASS(TBCDField, TNumericField)
 public:
  explicit TBCDField(TComponent* owner);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer value) { FPrecision = value; }
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool value);
  bool IsValidChar(Char c) const override;

  void SetAsCurrency(vcl::Currency value) override;
  void SetAsFloat(double value) override { SetAsCurrency(DoubleToCurr(value)); }
  void SetAsInteger(Integer value) override;
  void SetAsLargeInt(Int64 value) override;
  void SetAsBCD(const TBcd& value) override { SetAsCurrency(value.ToCurrency()); }
  void SetAsString(const String& value) override;

 protected:
  vcl::Currency GetAsCurrency() const override;
  double GetAsFloat() const override { return CurrToDouble(GetAsCurrency()); }
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override;
  TBcd GetAsBCD() const override { return TBcd::FromCurrency(GetAsCurrency()); }
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsCurrency(value.AsCurrency());
  }
  void GetText(String& text, bool displayText) const override;
  bool ColumnValue(TFieldValues::TKind kind, Int64 integer, double number, Variant& value) const override;
  String ValueText(const Variant& value, bool displayText) const override;
  bool TextsAlike() const override;
  Integer GetDefaultWidth() const override { return FPrecision > 0 ? FPrecision + 2 : 10; }
  void CheckTypeSize(Integer value) const override;

 private:
  Integer FPrecision = 0;
  bool FCurrency = false;
};

// Exact decimals (TBcd); Size is the scale, Precision the significant digits.
class TFMTBCDField : public TNumericField {
  VCL_CLASS(TFMTBCDField, TNumericField)
 public:
  explicit TFMTBCDField(TComponent* owner);
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer value) { FPrecision = value; }
  bool Currency() const { return FCurrency; }
  void SetCurrency(bool value);
  bool IsValidChar(Char c) const override;

  void SetAsBCD(const TBcd& value) override;
  void SetAsCurrency(vcl::Currency value) override { SetAsBCD(TBcd::FromCurrency(value)); }
  void SetAsFloat(double value) override { SetAsBCD(TBcd::FromDouble(value)); }
  void SetAsInteger(Integer value) override { SetAsBCD(TBcd(value)); }
  void SetAsLargeInt(Int64 value) override { SetAsBCD(TBcd(value)); }
  void SetAsString(const String& value) override;

 protected:
  TBcd GetAsBCD() const override;
  vcl::Currency GetAsCurrency() const override { return GetAsBCD().ToCurrency(); }
  double GetAsFloat() const override { return GetAsBCD().ToDouble(); }
  Integer GetAsInteger() const override;
  Int64 GetAsLargeInt() const override { return GetAsBCD().ToInt64(); }
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsBCD(value.AsBcd());
  }
  void GetText(String& text, bool displayText) const override;
  bool TextsAlike() const override;
  Integer GetDefaultWidth() const override { return FPrecision > 0 ? FPrecision + 2 : 20; }
  void CheckTypeSize(Integer value) const override;

 private:
  Integer FPrecision = 15;
  bool FCurrency = false;
};

class TBooleanField : public TField {
  VCL_CLASS(TBooleanField, TField)
 public:
  explicit TBooleanField(TComponent* owner);
  // "TrueText;FalseText" (either may be empty, not both); default STextTrue;STextFalse.
  String DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const String& value);

  void SetAsBoolean(bool value) override;
  void SetAsInteger(Integer value) override { SetAsBoolean(value != 0); }
  void SetAsLargeInt(Int64 value) override { SetAsBoolean(value != 0); }
  void SetAsString(const String& value) override;

 protected:
  bool GetAsBoolean() const override;
  Integer GetAsInteger() const override { return GetAsBoolean() ? 1 : 0; }
  Int64 GetAsLargeInt() const override { return GetAsBoolean() ? 1 : 0; }
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsBoolean(value.AsBoolean());
  }
  Integer GetDefaultWidth() const override;

 private:
  String FDisplayValues;
  String FTrueText;
  String FFalseText;
};

// Date-times; TDateField keeps the date only, TTimeField the time of day only.
class TDateTimeField : public TField {
  VCL_CLASS(TDateTimeField, TField)
 public:
  explicit TDateTimeField(TComponent* owner);
  // A FormatDateTime pattern; empty for the locale's text.
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& value);
  // Digits, the locale's date and time separators, blanks and letters (month names, AM/PM).
  bool IsValidChar(Char c) const override;

  void SetAsDateTime(TDateTime value) override;
  void SetAsSQLTimeStamp(const TSQLTimeStamp& value) override;
  void SetAsFloat(double value) override { SetAsDateTime(value); }
  void SetAsString(const String& value) override;

 protected:
  TDateTime GetAsDateTime() const override;
  double GetAsFloat() const override { return GetAsDateTime(); }
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsDateTime(value.AsDateTime());
  }
  void GetText(String& text, bool displayText) const override;
  Integer GetDefaultWidth() const override { return 18; }
  // The text of a value without a display format.
  virtual String DefaultText(TDateTime value) const;
  virtual TDateTime ParseText(const String& text) const;
  // What the class keeps of a value (all of it, the date or the time).
  virtual TDateTime Normalize(TDateTime value) const { return value; }

  String FDisplayFormat;
};

class TDateField : public TDateTimeField {
  VCL_CLASS(TDateField, TDateTimeField)
 public:
  explicit TDateField(TComponent* owner);

 protected:
  Integer GetDefaultWidth() const override { return 10; }
  String DefaultText(TDateTime value) const override;
  TDateTime ParseText(const String& text) const override;
  TDateTime Normalize(TDateTime value) const override;
};

class TTimeField : public TDateTimeField {
  VCL_CLASS(TTimeField, TDateTimeField)
 public:
  explicit TTimeField(TComponent* owner);

 protected:
  Integer GetDefaultWidth() const override { return 10; }
  String DefaultText(TDateTime value) const override;
  TDateTime ParseText(const String& text) const override;
  TDateTime Normalize(TDateTime value) const override;
};

class TSQLTimeStampField : public TField {
  VCL_CLASS(TSQLTimeStampField, TField)
 public:
  explicit TSQLTimeStampField(TComponent* owner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& value);

  void SetAsSQLTimeStamp(const TSQLTimeStamp& value) override;
  void SetAsDateTime(TDateTime value) override { SetAsSQLTimeStamp(DateTimeToSQLTimeStamp(value)); }
  void SetAsString(const String& value) override;

 protected:
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  TDateTime GetAsDateTime() const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  // Texts go through the field's text conversion and its messages.
  void SetVarValue(const Variant& value) override {
    if (VarIsStr(value))
      SetAsString(value.AsString());
    else
      SetAsSQLTimeStamp(value.AsSQLTimeStamp());
  }
  void GetText(String& text, bool displayText) const override;
  Integer GetDefaultWidth() const override { return 22; }

 private:
  String FDisplayFormat;
};

class TSQLTimeStampOffsetField : public TField {
  VCL_CLASS(TSQLTimeStampOffsetField, TField)
 public:
  explicit TSQLTimeStampOffsetField(TComponent* owner);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& value);

  void SetAsSQLTimeStampOffset(const TSQLTimeStampOffset& value) override;
  void SetAsSQLTimeStamp(const TSQLTimeStamp& value) override;
  void SetAsDateTime(TDateTime value) override;
  void SetAsString(const String& value) override;

 protected:
  TSQLTimeStampOffset GetAsSQLTimeStampOffset() const override;
  TSQLTimeStamp GetAsSQLTimeStamp() const override;
  TDateTime GetAsDateTime() const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& value) override;
  void GetText(String& text, bool displayText) const override;
  Integer GetDefaultWidth() const override { return 29; }

 private:
  String FDisplayFormat;
};

// Fixed-length binary data (Size bytes); TVarBytesField keeps a length of up to Size.
class TBytesField : public TField {
  VCL_CLASS(TBytesField, TField)
 public:
  explicit TBytesField(TComponent* owner);
  void SetAsBytes(const TBytes& value) override;
  void SetAsString(const String& value) override;

 protected:
  TBytes GetAsBytes() const override;
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& value) override;
  void CheckTypeSize(Integer value) const override;
  virtual bool VariableLength() const { return false; }
};

class TVarBytesField : public TBytesField {
  VCL_CLASS(TVarBytesField, TBytesField)
 public:
  explicit TVarBytesField(TComponent* owner);

 protected:
  bool VariableLength() const override { return true; }
};

// Binary large objects: their content travels through the dataset's blob streams.
class TBlobField : public TField {
  VCL_CLASS(TBlobField, TField)
 public:
  explicit TBlobField(TComponent* owner);
  bool IsBlob() const override { return true; }
  // From another blob field (its content), a TStrings (its text), a TPicture or any TGraphic
  // (the picture's file bytes; an empty picture clears the field); else the fallback.
  // AssignTo gives a TStrings the text and a TPicture or TGraphic the stored picture (see
  // BlobPictures.h), so `picture->Assign(field)` shows it.
  void Assign(TPersistent* source) override;
  void Clear() override;
  Integer BlobSize() const;
  // Replaces the content with the stream's bytes from its position / the file's bytes.
  void LoadFromStream(TStream* stream);
  void LoadFromFile(const String& fileName);
  void SaveToStream(TStream* stream) const;
  void SaveToFile(const String& fileName) const;

  void SetAsString(const String& value) override;
  void SetAsBytes(const TBytes& value) override;

 protected:
  void AssignTo(TPersistent* dest) override;
  String GetAsString() const override;
  TBytes GetAsBytes() const override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& value) override { SetAsString(value.AsString()); }
  // DisplayText: the class's placeholder (non-empty or empty form); edit text: the content.
  void GetText(String& text, bool displayText) const override;
  virtual String Placeholder(bool empty) const;
};

class TMemoField : public TBlobField {
  VCL_CLASS(TMemoField, TBlobField)
 public:
  explicit TMemoField(TComponent* owner);

 protected:
  String Placeholder(bool empty) const override;
};

class TWideMemoField : public TMemoField {
  VCL_CLASS(TWideMemoField, TMemoField)
 public:
  explicit TWideMemoField(TComponent* owner);

 protected:
  String Placeholder(bool empty) const override;
};

class TGraphicField : public TBlobField {
  VCL_CLASS(TGraphicField, TBlobField)
 public:
  explicit TGraphicField(TComponent* owner);

 protected:
  String Placeholder(bool empty) const override;
};

// A field made of child fields (an ADT's members, an array's elements). Its value is a variant
// array of the children's values; it is Null when every child is.
class TObjectField : public TField {
  VCL_CLASS(TObjectField, TField)
 public:
  explicit TObjectField(TComponent* owner);
  ~TObjectField() override;
  void BeforeDestruction() override;
  TFields* Fields() const { return FFields; }
  Integer FieldCount() const { return FFields->Count(); }
  // Clears every child that may be written.
  void Clear() override;

 protected:
  String GetAsString() const override;
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& value) override;
  bool GetIsNull() const override;

 private:
  TFields* FFields;
};

class TADTField : public TObjectField {
  VCL_CLASS(TADTField, TObjectField)
 public:
  explicit TADTField(TComponent* owner);
};

class TArrayField : public TObjectField {
  VCL_CLASS(TArrayField, TObjectField)
 public:
  explicit TArrayField(TComponent* owner);
};

// A field whose value is a set of records: the records of the current record, shown by its
// nested dataset. The value is kept by the field's dataset (the memory engine keeps the records
// in the record); the nested dataset reads them when the parent's record changes and writes
// them back, putting the parent into edit state, when they change.
class TDataSetField : public TObjectField {
  VCL_CLASS(TDataSetField, TObjectField)
 public:
  explicit TDataSetField(TComponent* owner);
  ~TDataSetField() override;
  void BeforeDestruction() override;
  // The dataset of the records; made by the field's dataset on first use (then owned by this
  // field and opened when the parent is open). Nil when the dataset makes none.
  TDataSet* NestedDataSet() const;
  // Shows the records in the given closed dataset instead (nil: none).
  void SetNestedDataSet(TDataSet* value);
  // Removes the stored records.
  void Clear() override { TField::Clear(); }

 protected:
  friend class TDataSet;
  void Notification(TComponent* component, TOperation operation) override;
  bool GetIsNull() const override { return TField::GetIsNull(); }
  // The stored records (an opaque text), Null for none.
  Variant GetAsVariant() const override;
  void SetVarValue(const Variant& value) override;

 private:
  void ReleaseNested();
  TDataSet* FNestedDataSet = nullptr;
  bool FOwnsNested = false;
};

// The class a field definition of each type creates (nil where there is none).
TFieldClass DefaultFieldClass(TFieldType type);

}  // namespace vcl
