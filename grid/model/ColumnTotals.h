// Unit VnDBGrids: the total cells of a column: one in the total header row, one per total value
// row (a collection), one definition for the rows of the totals data source, and one in the
// total footer row. A cell shows nothing, a caption, a field of the grid's dataset, a field of
// the totals data source, or a value calculated over the records.
#pragma once
#include <functional>

#include "grid/model/ColumnTypes.h"
#include "grid/model/LoopIterator.h"
#include "platform/db/FieldValues.h"
#include "platform/gfx/Graphics.h"
#include "platform/rtl/Collections.h"
#include "platform/rtl/Variant.h"

namespace vcl {
class TField;
class TPopupMenu;
}  // namespace vcl

namespace VnDBGrids {
using namespace vcl;

class TVnColumn;
class TVnColumnTotalValues;

// One record's value of a field that the native path of several total cells reads: the grid
// reads it once per record for all of them (ColumnTotalsCalc.cpp).
struct TVnTotalFieldReading {
  TVnTotalFieldReading() = default;
  // floatField: a float field (its value goes to F); moneyField: a BCD field (its value goes to
  // I in ten-thousandths); else an integer field (to I).
  TVnTotalFieldReading(TField* field, bool floatField, bool moneyField = false);
  // Reads the field's value of the record the fields read now.
  void Read();
  // The kind of the field's values read as a column (TDataSet::ReadFieldValues).
  static TFieldValues::TKind ColumnKind(bool floatField, bool moneyField) {
    return floatField ? TFieldValues::vkFloat : moneyField ? TFieldValues::vkCurrency : TFieldValues::vkInteger;
  }

  TField* Field = nullptr;
  bool FloatField = false;
  bool MoneyField = false;
  bool Null = true;
  double F = 0;
  Int64 I = 0;

 private:
  // The field's native buffer holds a double or a 32-bit integer: one read gives the value and
  // whether it is Null.
  bool FDirect = false;
};

// The part of a caption or format with "|" for the column's grid's current totals (before the
// bar: over the whole dataset; after it: over a selection).
String TotalTextPart(TVnColumn* column, const String& text);

class TVnColumnTotal : public TCollectionItem {
  VCL_CLASS(TVnColumnTotal, TCollectionItem)
 public:
  // An item of a column's value collection: the column is the collection's.
  explicit TVnColumnTotal(TCollection* collection);
  // A cell without a collection (header, fields, footer).
  explicit TVnColumnTotal(TVnColumn* column);
  ~TVnColumnTotal() override;

  void Assign(TPersistent* source) override;
  virtual void RestoreDefaults();

  TVnColumn* Column() const { return FColumn; }

  TAlignment Alignment();
  void SetAlignment(TAlignment value);
  TColor Color();
  void SetColor(TColor value);
  TFont* Font();
  void SetFont(TFont* value);
  const String& Caption() const { return FCaption; }
  virtual void SetCaption(const String& value);
  // The caption's part for the current totals: the text before the first "|" while the totals
  // cover the whole dataset, after it while they cover a selection; a text without "|" whole.
  String GetCaption() const;
  TVnColumnValues AssignedValues() const { return FAssignedValues; }
  void RefreshDefaultFont();

  TAlignment DefaultAlignment();
  TColor DefaultColor();
  TFont* DefaultFont();

  // Binds the field named FieldName (or the column's) on first use.
  TField* Field();
  virtual void SetField(TField* value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& value);
  String DisplayText() { return GetDisplayText(); }

  bool Ellipsis() const { return FEllipsis; }
  void SetEllipsis(bool value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& value) { FHint = value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer value);
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* value);
  bool ToolTips() const { return FToolTips; }
  void SetToolTips(bool value);
  TToolTipsWidth ToolTipsWidth() const { return FToolTipsWidth; }
  void SetToolTipsWidth(TToolTipsWidth value);
  TTotalBox TotalBox() const { return FTotalBox; }
  void SetTotalBox(TTotalBox value);
  TTotalResult TotalResult() const { return FTotalResult; }
  void SetTotalResult(TTotalResult value);
  TVAlignment VAlignment() const { return FVAlignment; }
  void SetVAlignment(TVAlignment value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);

 protected:
  friend class TVnCustomDBGrid;
  virtual String GetDisplayText();
  bool IsAlignmentStored();
  bool IsColorStored();
  bool IsFontStored() const { return FAssignedValues.Contains(cvTotalFont); }
  bool IsCaptionStored() const { return FAssignedValues.Contains(cvTotalCaption); }
  // Tells the column of a change of this cell.
  void TotalChanged();
  void FontChanged(TObject* sender);
  void CopyDefaultFont();
  template <class T>
  void ChangeValue(T& field, const T& value) {
    if (field == value) return;
    field = value;
    TotalChanged();
  }

  TVnColumn* FColumn = nullptr;
  String FCaption;
  TFont* FFont = nullptr;
  TColor FColor = clBtnFace;
  TAlignment FAlignment = taLeftJustify;
  TVnColumnValues FAssignedValues;
  TField* FField = nullptr;
  String FFieldName;
  bool FEllipsis = true;
  bool FWordWrap = true;
  TVAlignment FVAlignment = tvCenter;
  String FHint;
  bool FToolTips = true;
  TToolTipsWidth FToolTipsWidth = ttAutoWidth;
  Integer FImageIndex = -1;
  TPopupMenu* FPopupMenu = nullptr;
  TTotalBox FTotalBox = tbAuto;
  TTotalResult FTotalResult = trCaption;
  bool FVisible = true;

 private:
  void CreateFont();
};

class TVnColumnTotalValue : public TVnColumnTotal {
  VCL_CLASS(TVnColumnTotalValue, TVnColumnTotal)
 public:
  explicit TVnColumnTotalValue(TCollection* collection) : TVnColumnTotal(collection) {}
  explicit TVnColumnTotalValue(TVnColumn* column) : TVnColumnTotal(column) {}

  void Assign(TPersistent* source) override;
  void SetCaption(const String& value) override;
  // This cell's part of one pass of the grid's calculation; true when the cell took part.
  // A step that fails (an overflow, values that do not compare, a raising OnTotalCalcValue)
  // marks the cell failed until the next reset: it shows no value rather than a partial one.
  virtual bool DoCalcValue(TCalcPass pass);
  // The value's text by Format (Unassigned: empty; Null: NullValueString); never raises.
  virtual String FormatValue(const Variant& value);

  TCalcApply CalcApply() const { return FCalcApply; }
  void SetCalcApply(TCalcApply value);
  TCalcValue CalcValue() const { return FCalcValue; }
  void SetCalcValue(TCalcValue value);
  // The last calculation failed; FailText holds the failure's message.
  bool Failed() const { return FFailed; }
  const String& FailText() const { return FFailText; }
  const String& Format() const { return FFormat; }
  // Format's part for the current totals, split as GetCaption splits the caption.
  String GetFormat() const;
  void SetFormat(const String& value);
  bool FormatAsFloat() const { return FFormatAsFloat; }
  void SetFormatAsFloat(bool value);
  TNullValue NullValue() const { return FNullValue; }
  void SetNullValue(TNullValue value);
  Integer TotalRecNo() const { return FTotalRecNo; }
  void SetTotalRecNo(Integer value);
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& value);
  const Variant& TempValue() const { return FTempValue; }
  void SetTempValue(const Variant& value) { FTempValue = value; }
  Integer Counter() const { return FCounter; }
  void SetCounter(Integer value) { FCounter = value; }
  // The field the native path reads in this calculation, nil when the path does not run.
  TField* NativeField() const { return FNative.Active ? FNative.Field : nullptr; }
  bool NativeFloatField() const { return FNative.FloatField; }
  bool NativeMoneyField() const { return FNative.MoneyField; }
  // Lets the native path take the field's value from a reading the grid fills for every
  // record of the pass (nil: the cell reads the field itself again).
  void ShareNativeReading(const TVnTotalFieldReading* reading) { FNative.Shared = reading; }
  // The step of every record of a pass at once, on the native path, from the values of its
  // field read as one column (in the pass's record order); as each record's step would do.
  // False, without a step, where the native path is off, the values are not of the field's kind
  // or a Null the cell counts is among them (that needs the Variant path and the record).
  bool CalcNativeValues(const vcl::TFieldValues& values);

 protected:
  String GetDisplayName() override;
  String GetDisplayText() override;
  bool IsValueStored() const;
  // Asks the grid for a new calculation when this cell is calculated.
  void CalcSettingChanged();
  // Formats Value again when it is shown.
  void Reformat();
  void CalcRecord();
  void Fail(const String& text);
  // Runs the handler of the reset or final pass; a raise fails the total and goes on.
  void FailOnRaise(const std::function<void()>& callHandler);

  String FFormat;
  bool FFormatAsFloat = false;
  Variant FValue;
  Integer FTotalRecNo = 1;
  TCalcApply FCalcApply = caBoth;
  TCalcValue FCalcValue = cvSum;
  TNullValue FNullValue = nvExclude;
  Variant FTempValue;
  Integer FCounter = 0;
  bool FFailed = false;
  String FFailText;

 private:
  // The running value of a sum, average, count, maximum or minimum of a plain integer, float or
  // BCD field, kept natively while no handler takes part (ColumnTotalsCalc.cpp).
  struct TTotalNativeState {
    bool Active = false;
    bool Taken = false;  // a value was taken
    bool Float = false;  // F holds it, else I
    bool Wide = false;   // I left the 32-bit range: the result is Int64
    bool Money = false;  // I holds an amount in ten-thousandths: the result is Currency
    bool FloatField = false;
    bool MoneyField = false;
    double F = 0;
    Int64 I = 0;
    TField* Field = nullptr;
    const TVnTotalFieldReading* Shared = nullptr;  // the grid's reading of Field, when shared
  };
  void StartNative();
  // Hands the native value over to TempValue.
  void EndNative();
  // False when the record needs the Variant path.
  bool CalcNative();
  // One value of the native path (null: a Null); false when the Variant path must take it.
  bool TakeNative(bool null, double f, Int64 i);
  // The steps of a whole column in one loop; false, without a step, where a sum leaves its
  // range (the steps one by one then raise where they did).
  bool TakeColumn(const vcl::TFieldValues& values);
  TTotalNativeState FNative;
};

class TVnColumnTotalHeader : public TVnColumnTotalValue {
  VCL_CLASS(TVnColumnTotalHeader, TVnColumnTotalValue)
 public:
  using TCtorArgs = std::tuple<TVnColumn*>;
  explicit TVnColumnTotalHeader(TVnColumn* column) : TVnColumnTotalValue(column) {}
};

class TVnColumnTotalFooter : public TVnColumnTotalValue {
  VCL_CLASS(TVnColumnTotalFooter, TVnColumnTotalValue)
 public:
  using TCtorArgs = std::tuple<TVnColumn*>;
  explicit TVnColumnTotalFooter(TVnColumn* column) : TVnColumnTotalValue(column) {}
};

class TVnColumnTotalFields : public TVnColumnTotal {
  VCL_CLASS(TVnColumnTotalFields, TVnColumnTotal)
 public:
  using TCtorArgs = std::tuple<TVnColumn*>;
  explicit TVnColumnTotalFields(TVnColumn* column) : TVnColumnTotal(column) { FTotalResult = trTotalField; }
};

class TVnColumnTotalValues;

// Over the total values of a column, in collection order.
class TVnColumnTotalValuesEnumerator : public TCollectionEnumerator {
  VCL_CLASS(TVnColumnTotalValuesEnumerator, TCollectionEnumerator)
 public:
  explicit TVnColumnTotalValuesEnumerator(TVnColumnTotalValues* values);
  TVnColumnTotalValue* GetCurrent() override;
  TVnColumnTotalValue* Current() { return GetCurrent(); }
};

class TVnColumnTotalValues : public TCollection {
  VCL_CLASS(TVnColumnTotalValues, TCollection)
 public:
  TVnColumnTotalValues(TVnColumn* column, TClass itemClass);
  // A new enumerator the caller frees; range-for gives the values typed.
  TVnColumnTotalValuesEnumerator* GetEnumerator() { return TVnColumnTotalValuesEnumerator::Create(this); }
  TVnLoopIterator<TVnColumnTotalValuesEnumerator> begin() { return TVnLoopIterator(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

  TVnColumn* Column() const { return FColumn; }
  TVnColumnTotalValue* Items(Integer index) const;
  void SetItems(Integer index, TVnColumnTotalValue* value);
  TVnColumnTotalValue* Add();
  TVnColumnTotalValue* GetValue(Integer index) const { return Items(index); }
  virtual void RestoreDefaults();
  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* item) override;

 private:
  TVnColumn* FColumn;
};

using TVnColumnTotalValueClass = TClass;

}  // namespace VnDBGrids
