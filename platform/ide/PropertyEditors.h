// Property editors: how the Object Inspector shows and edits one published property of the
// selected objects, and the standard editors of the property kinds.
//
// An editor is made for a property of one or more selected objects (PropCount entries; entry
// i is GetComponent(i) and its property). GetValue shows the first object's value; the
// inspector shows GetVisualValue, which is empty when the objects' values differ. SetValue and
// the typed setters write every selected object, then tell the designer (Modified). A text that
// is no valid value raises EPropertyError (nothing is written).
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/gfx/Canvas.h"
#include "platform/ide/DesignIntf.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

// The error of a value a property does not take, as the object inspector reports it; with a
// kind ("integer") the text is named as no valid value of that kind.
[[noreturn]] void RaiseInvalidPropertyValue(const String& text, const char* kind = nullptr);

// The start of text, at most room bytes, cut at a character's start: what of a long value the
// inspector shows.
String TextStart(std::string_view text, size_t room);

class TCustomImageList;
class TCollection;
class TPropertyEditor;

enum TPropertyAttribute {
  paValueList,      // offers a list of values (GetValues)
  paSubProperties,  // has sub-properties (GetProperties)
  paDialog,         // Edit opens a dialog (the inspector shows an ellipsis button)
  paMultiSelect,    // shown when several objects are selected
  paAutoUpdate,     // SetValue on every change of the text
  paSortList,       // the inspector sorts the value list
  paReadOnly,       // the text cannot be edited
  paRevertable,     // can go back to its inherited value
  paFullWidthName,  // the name takes the whole row
  paVolatileSubProperties,  // the sub-properties change with the value
  paNotNestable,    // not shown as a sub-property
  paValueEditable   // the value text can be typed even with a value list
};
using TPropertyAttributes = Set<TPropertyAttribute>;

// Receives editors the caller hands over; the receiver owns each (Free it).
using TGetPropProc = std::function<void(TPropertyEditor* editor)>;

// Options of the collection editor.
enum TColOption { coAdd, coDelete, coMove };
using TColOptions = Set<TColOption>;

class TPropertyEditor : public TObject {
  VCL_CLASS(TPropertyEditor, TObject)
 public:
  using TCtorArgs = std::tuple<IDesigner*, Integer>;

  TPropertyEditor(IDesigner* designer, Integer propCount);

  // Binds entry index (0..PropCount-1) to the property of instance; done by the code that
  // makes the editor, before Initialize.
  void SetPropEntry(Integer index, TPersistent* instance, PPropInfo prop);
  virtual void Initialize() {}

  virtual TPropertyAttributes GetAttributes() { return {paRevertable}; }
  // GetAttributes, plus paReadOnly for a property without a writer.
  TPropertyAttributes Attributes();
  // The value of the first object as text.
  virtual String GetValue() { return "(unknown)"; }
  // Writes the value text to every object; raises EPropertyError for a text that is no value.
  virtual void SetValue(const String& value) {}
  // The values the list offers, one call each.
  virtual void GetValues(const TGetStrProc& proc) {}
  // A double click or the ellipsis button. The base steps to the next value of the list.
  virtual void Edit();
  // The declared name of the property.
  virtual String GetName();
  // True when every selected object has the same value.
  virtual bool AllEqual() { return PropCount() == 1; }
  // What the inspector shows: GetValue when all values are equal, else "".
  String GetVisualValue();
  // The start of GetVisualValue a row can show: at most room bytes, cut at a character's start.
  // A text its object holds is cut where it is rather than copied whole.
  virtual String GetVisualValuePart(size_t room);
  // The longest text the inspector lets the user type (0: no limit).
  virtual Integer GetEditLimit() { return 255; }
  // Sub-properties (paSubProperties): one new editor each, handed to proc.
  virtual void GetProperties(const TGetPropProc& proc) {}

  TPersistent* GetComponent(Integer index) const;
  Integer PropCount() const { return static_cast<Integer>(FEntries.size()); }
  IDesigner* Designer() const { return FDesigner; }
  PPropInfo GetPropInfo() const;
  // The property of entry index (the same name and type as the first one's).
  PPropInfo GetPropInfoAt(Integer index) const;
  PTypeInfo GetPropType() const;
  bool IsWritable() const;

  // Typed access: the getters read the first object (or entry index), the setters write every
  // object and then call Modified.
  Int64 GetOrdValue() const { return GetOrdValueAt(0); }
  Int64 GetOrdValueAt(Integer index) const;
  void SetOrdValue(Int64 value);
  String GetStrValue() const { return GetStrValueAt(0); }
  String GetStrValueAt(Integer index) const;
  void SetStrValue(const String& value);
  Extended GetFloatValue() const { return GetFloatValueAt(0); }
  Extended GetFloatValueAt(Integer index) const;
  void SetFloatValue(Extended value);
  Int64 GetInt64Value() const { return GetInt64ValueAt(0); }
  Int64 GetInt64ValueAt(Integer index) const;
  void SetInt64Value(Int64 value);
  Variant GetVarValue() const { return GetVarValueAt(0); }
  Variant GetVarValueAt(Integer index) const;
  void SetVarValue(const Variant& value);
  TObject* GetObjValue() const { return GetObjValueAt(0); }
  TObject* GetObjValueAt(Integer index) const;
  void SetObjValue(TObject* value);

  // Tells the designer that the selected objects changed.
  void Modified();

 protected:
  [[noreturn]] static void InvalidValue(const String& text);
  // Whether every selected object holds the first one's value (valueAt(index) reads one).
  template <class F, class Same = std::equal_to<>>
  bool AllSame(F&& valueAt, Same same = {}) {
    const auto first = valueAt(0);
    for (Integer i = 1; i < PropCount(); ++i)
      if (!same(valueAt(i), first)) return false;
    return true;
  }

 private:
  struct TEntry {
    TPersistent* Instance = nullptr;
    PPropInfo Prop = nullptr;
  };
  const TEntry& Entry(Integer index) const;
  template <class F>
  void WriteAll(F&& write);

  IDesigner* FDesigner;
  std::vector<TEntry> FEntries;
};

// ---- Ordinal kinds ---------------------------------------------------------------------------

class TOrdinalProperty : public TPropertyEditor {
  VCL_CLASS(TOrdinalProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  bool AllEqual() override;
  Integer GetEditLimit() override { return 63; }
};

// Decimal text, checked against the type's range.
class TIntegerProperty : public TOrdinalProperty {
  VCL_CLASS(TIntegerProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  String GetValue() override;
  void SetValue(const String& value) override;
};

// A printable character as itself, any other as "#<code>".
class TCharProperty : public TOrdinalProperty {
  VCL_CLASS(TCharProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  String GetValue() override;
  void SetValue(const String& value) override;
};

// The names of the enumeration.
class TEnumProperty : public TOrdinalProperty {
  VCL_CLASS(TEnumProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paSortList, paRevertable}; }
  String GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
};

// "False" and "True".
class TBoolProperty : public TEnumProperty {
  VCL_CLASS(TBoolProperty, TEnumProperty)
 public:
  using TEnumProperty::TEnumProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paRevertable}; }
  String GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
};

// "[a,b]", with one True/False sub-property per element.
class TSetProperty : public TOrdinalProperty {
  VCL_CLASS(TSetProperty, TOrdinalProperty)
 public:
  using TOrdinalProperty::TOrdinalProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paSubProperties, paReadOnly, paRevertable}; }
  String GetValue() override;
  void GetProperties(const TGetPropProc& proc) override;
};

// One element of a set property: its name, and whether the set holds it.
class TSetElementProperty : public TPropertyEditor {
  VCL_CLASS(TSetElementProperty, TPropertyEditor)
 public:
  TSetElementProperty(IDesigner* designer, Integer propCount) : TPropertyEditor(designer, propCount) {}
  // Which element (its ordinal) of the set this editor shows.
  void SetElement(Integer element) { FElement = element; }
  Integer Element() const { return FElement; }

  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paSortList}; }
  String GetName() override;
  String GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
  bool AllEqual() override;

 private:
  bool HasElement(Integer index) const;
  Integer FElement = 0;
};

// 64-bit integers.
class TInt64Property : public TPropertyEditor {
  VCL_CLASS(TInt64Property, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  bool AllEqual() override;
  String GetValue() override;
  void SetValue(const String& value) override;
};

// ---- Floats, strings and variants ------------------------------------------------------------

// The shortest text that reads back as the same value, in the locale.
class TFloatProperty : public TPropertyEditor {
  VCL_CLASS(TFloatProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  bool AllEqual() override;
  String GetValue() override;
  void SetValue(const String& value) override;
};

class TStringProperty : public TPropertyEditor {
  VCL_CLASS(TStringProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  bool AllEqual() override;
  String GetValue() override { return GetStrValue(); }
  String GetVisualValuePart(size_t room) override;
  // A component's Name: a control whose caption (or text) still is its name takes the new name
  // as its caption in the same write; a name refused leaves both as they were.
  void SetValue(const String& value) override;
  Integer GetEditLimit() override { return 0; }
};

// A variant shown and typed as text (an empty text is Unassigned).
class TVariantProperty : public TPropertyEditor {
  VCL_CLASS(TVariantProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paRevertable}; }
  bool AllEqual() override;
  String GetValue() override;
  void SetValue(const String& value) override;
};

// ---- Objects ---------------------------------------------------------------------------------

// An object the property holds: "(TClassName)", its published properties as sub-properties.
class TClassProperty : public TPropertyEditor {
  VCL_CLASS(TClassProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paSubProperties, paReadOnly}; }
  String GetValue() override;
  void GetProperties(const TGetPropProc& proc) override;
};

// A reference to another component of the designed form, by the name the designer knows.
class TComponentProperty : public TPropertyEditor {
  VCL_CLASS(TComponentProperty, TPropertyEditor)
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override {
    return {paMultiSelect, paValueList, paSortList, paRevertable, paVolatileSubProperties};
  }
  bool AllEqual() override;
  String GetValue() override;
  // The designer's components of the property's class.
  void GetValues(const TGetStrProc& proc) override;
  // "" is nil; another name must be a component of the property's class.
  void SetValue(const String& value) override;
  Integer GetEditLimit() override { return 127; }
};

// Opens the collection editor (GetEditorClass) on the collection the property holds.
class TCollectionProperty : public TClassProperty {
  VCL_CLASS(TCollectionProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
  void Edit() override;
  // The window class that edits the collection (a TCollectionEditor descendant).
  virtual TClass GetEditorClass();
  virtual TColOptions GetColOptions() { return {coAdd, coDelete, coMove}; }
};

// How TCollectionProperty opens its window; the collection editor unit installs it.
using TShowCollectionEditorProc = std::function<void(IDesigner* designer, TClass editorClass, TComponent* component,
                                                     TCollection* collection, const String& propertyName,
                                                     TColOptions options)>;
void SetShowCollectionEditorProc(TShowCollectionEditorProc proc);
// The class GetEditorClass answers by default (nil until the collection editor unit is in).
void SetDefaultCollectionEditorClass(TClass editorClass);

// A font: sub-properties, and Edit opens the font dialog.
class TFontProperty : public TClassProperty {
  VCL_CLASS(TFontProperty, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paSubProperties, paDialog, paReadOnly}; }
  void Edit() override;
};

// ---- Custom drawing ----------------------------------------------------------------------------

// An editor that draws its own name and value cells in the inspector.
class ICustomPropertyDrawing {
 public:
  virtual ~ICustomPropertyDrawing() = default;
  virtual void PropDrawName(TCanvas* canvas, const TRect& rect, bool selected) = 0;
  virtual void PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) = 0;
};

// The same, also choosing the rectangles the cells take.
class ICustomPropertyDrawing80 : public ICustomPropertyDrawing {
 public:
  virtual TRect PropDrawNameRect(const TRect& rect) = 0;
  virtual TRect PropDrawValueRect(const TRect& rect) = 0;
};

// An editor that measures and draws the rows of its value list.
class ICustomPropertyListDrawing {
 public:
  virtual ~ICustomPropertyListDrawing() = default;
  virtual void ListMeasureWidth(const String& value, TCanvas* canvas, Integer& width) = 0;
  virtual void ListMeasureHeight(const String& value, TCanvas* canvas, Integer& height) = 0;
  virtual void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) = 0;
};

// The inspector's own drawing: the name or visual value as text in the canvas's font, clipped
// to the rectangle, one pixel in from its top-left corner.
void DefaultPropertyDrawName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect);
void DefaultPropertyDrawValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect);
// A list row: the background in the brush, the text two pixels in from the left.
void DefaultPropertyListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected);
// A list row's default size: the text's width, the font's height plus two.
Integer DefaultPropertyListMeasureWidth(const String& value, TCanvas* canvas);
Integer DefaultPropertyListMeasureHeight(const String& value, TCanvas* canvas);

// What the inspector calls: the editor's own drawing when it offers it, else the default.
void DrawPropertyName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect, bool selected);
void DrawPropertyValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect, bool selected);
TRect PropertyNameRect(TPropertyEditor* editor, const TRect& rect);
TRect PropertyValueRect(TPropertyEditor* editor, const TRect& rect);
Integer MeasurePropertyListWidth(TPropertyEditor* editor, const String& value, TCanvas* canvas);
Integer MeasurePropertyListHeight(TPropertyEditor* editor, const String& value, TCanvas* canvas);
void DrawPropertyListValue(TPropertyEditor* editor, const String& value, TCanvas* canvas, const TRect& rect,
                           bool selected);

// ---- Colours, cursors, fonts, images -------------------------------------------------------------

// A colour by name ("clRed") or number, with a swatch in the list and the value cell, and the
// colour dialog (keeping the custom colours under the IDE's registry key).
class TColorProperty : public TIntegerProperty, public ICustomPropertyListDrawing, public ICustomPropertyDrawing80 {
  VCL_CLASS(TColorProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paDialog, paValueList, paRevertable}; }
  String GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
  void Edit() override;

  void ListMeasureWidth(const String& value, TCanvas* canvas, Integer& width) override;
  void ListMeasureHeight(const String& value, TCanvas* canvas, Integer& height) override;
  void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) override;
  void PropDrawName(TCanvas* canvas, const TRect& rect, bool selected) override;
  void PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) override;
  TRect PropDrawNameRect(const TRect& rect) override { return rect; }
  TRect PropDrawValueRect(const TRect& rect) override { return rect; }
};

// The registry section (under BaseRegistryKey) that keeps the colour dialog's custom colours.
extern const char* const SCustomColors;

// A cursor by name ("crHandPoint").
class TCursorProperty : public TIntegerProperty {
  VCL_CLASS(TCursorProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paSortList, paValueList, paRevertable}; }
  String GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
};

// A font name, listing the screen's fonts.
class TFontNameProperty : public TStringProperty {
  VCL_CLASS(TFontNameProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paSortList, paValueList, paRevertable}; }
  void GetValues(const TGetStrProc& proc) override;
};

// An image index into the image list the edited object uses (GetImageListAt); lists -1 and
// every index, each row drawn with its image.
class TImageIndexProperty : public TIntegerProperty, public ICustomPropertyListDrawing {
  VCL_CLASS(TImageIndexProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override { return {paMultiSelect, paValueList, paRevertable}; }
  void GetValues(const TGetStrProc& proc) override;
  // The image list of entry index; nil here (descendants know where their objects keep it).
  virtual TCustomImageList* GetImageListAt(Integer index) { return nullptr; }

  void ListMeasureWidth(const String& value, TCanvas* canvas, Integer& width) override;
  void ListMeasureHeight(const String& value, TCanvas* canvas, Integer& height) override;
  void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) override;
};

// ---- Making editors for a selection --------------------------------------------------------------

// For every published property that all the selected objects have (same name and type, kind in
// kinds), in the first object's order, makes its editor (GetEditorClass of the first object's
// class) and hands it to proc. With several objects only editors with paMultiSelect are made.
void GetComponentProperties(const TDesignerSelections& selection, TTypeKinds kinds, IDesigner* designer,
                            const TGetPropProc& proc);
// The editor of one property (a plain name) of the selected objects; nil when they do not all
// have it or it has no editor. The caller frees it.
TPropertyEditor* CreatePropertyEditor(const TDesignerSelections& selection, const String& propertyName,
                                      IDesigner* designer);

inline constexpr TTypeKinds tkProperties{tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass,
                                         tkWChar, tkLString, tkWString, tkVariant, tkInt64, tkUString};

}  // namespace vcl
