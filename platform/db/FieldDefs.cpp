/*
 * Keeps field and index definitions as collection items, separate from the field objects a dataset
 * shows. Field definitions nest: ChildDefs is a TFieldDefs owned by its parent definition, so
 * TFieldDefs::DataSet walks up through owners to the top dataset, while FindFieldDef walks down
 * along a field's parent chain. CreateField turns a definition into a field object and recurses
 * into child or array element definitions. Each Update method asks the dataset for one refresh and
 * then sets a flag that suppresses further refreshes until SetUpdated(false). Index definitions
 * are found by name or by their leading fields.
 */
#include "platform/db/FieldDefs.h"

#include "platform/db/DataSet.h"
#include "platform/db/FieldTypes.h"
#include "platform/rtl/TextFaults.h"

namespace vcl {

// ---- TFieldDef ---------------------------------------------------------------------------

TFieldDef::TFieldDef(TCollection* collection) : TCollectionItem(collection) {}

// The definition owns the child collection that ChildDefs creates on first use.
TFieldDef::~TFieldDef() { vcl::Free(FChildDefs); }

void TFieldDef::Assign(TPersistent* source) {
  auto* def = dynamic_cast<TFieldDef*>(source);
  if (!def) {
    inherited::Assign(source);
    return;
  }
  FName = def->FName;
  FDataType = def->FDataType;
  FSize = def->FSize;
  FPrecision = def->FPrecision;
  FAttributes = def->FAttributes;
  FInternalCalcField = def->FInternalCalcField;
  // Only a source that has child definitions makes this definition create its own child
  // collection; otherwise an existing one is emptied rather than freed.
  if (def->HasChildDefs())
    ChildDefs()->Assign(def->FChildDefs);
  else if (FChildDefs)
    FChildDefs->Clear();
  // Called once, after every member has been copied, rather than once per member.
  Changed();
}

void TFieldDef::Changed() { TCollectionItem::Changed(false); }

void TFieldDef::SetName(const String& value) {
  if (value == FName) return;
  // The duplicate check runs only inside a TFieldDefs; a definition held in another kind of
  // collection takes any name.
  if (auto* defs = dynamic_cast<TFieldDefs*>(Collection())) {
    const Integer other = defs->IndexOf(value);
    // IndexOf compares case-insensitively, and the other != Index() test lets a definition change
    // only the case of its own name: renaming "id" to "ID" passes the exact comparison above,
    // finds itself and is accepted.
    if (other >= 0 && other != Index()) DatabaseErrorFmt(SDuplicateFieldName, {value}, defs->DataSet());
  }
  FName = value;
  Changed();
}

void TFieldDef::SetDataType(TFieldType value) {
  if (value == FDataType) return;
  FDataType = value;
  Changed();
}

void TFieldDef::SetSize(Integer value) {
  if (value == FSize) return;
  FSize = value;
  Changed();
}

void TFieldDef::SetPrecision(Integer value) {
  if (value == FPrecision) return;
  FPrecision = value;
  Changed();
}

void TFieldDef::SetAttributes(TFieldAttributes value) {
  if (value == FAttributes) return;
  FAttributes = value;
  Changed();
}

// Goes through SetAttributes, so setting the flag it already has reports no change.
void TFieldDef::SetRequired(bool value) {
  TFieldAttributes attributes = FAttributes;
  if (value)
    attributes.Include(faRequired);
  else
    attributes.Exclude(faRequired);
  SetAttributes(attributes);
}

void TFieldDef::SetInternalCalcField(bool value) {
  if (value == FInternalCalcField) return;
  FInternalCalcField = value;
  Changed();
}

TFieldDefs* TFieldDef::ChildDefs() {
  // The new collection's owner is this definition, which is how its DataSet and ParentDef find
  // their way back up.
  if (!FChildDefs) FChildDefs = TFieldDefs::Create(this);
  return FChildDefs;
}

bool TFieldDef::HasChildDefs() const { return FChildDefs && FChildDefs->Count() > 0; }

TFieldDef* TFieldDef::ParentDef() const {
  auto* defs = dynamic_cast<TFieldDefs*>(Collection());
  return defs ? defs->ParentDef() : nullptr;
}

std::vector<TFieldDef*> TFieldDef::ArrayElementDefs() {
  const Integer childCount = HasChildDefs() ? FChildDefs->Count() : 0;
  // A positive Size gives the element count; otherwise there is one element per child definition.
  const Integer count = FSize > 0 ? FSize : childCount;
  // Valid shapes: one child repeated count times, or exactly one child per element. Size 3 with
  // one child gives three entries of child 0; Size 0 with two children gives children 0 and 1;
  // Size 3 with two children raises, and so does any array with no children.
  if (childCount == 0 || (childCount != 1 && childCount != count))
    DatabaseErrorFmt("Array field '%s' has %d element definitions for %d elements",
                     {FName, childCount, count});
  std::vector<TFieldDef*> elements;
  for (Integer i = 0; i < count; ++i) elements.push_back(FChildDefs->Items(childCount == 1 ? 0 : i));
  return elements;
}

TFieldClass TFieldDef::FieldClass() const { return DefaultFieldClass(FDataType); }

String ArrayElementName(const String& arrayName, Integer index) { return arrayName + "[" + IntToStr(index) + "]"; }

namespace {
// Returns nil for a missing name, where TFieldDefs::Find would raise.
TFieldDef* DefNamed(TFieldDefs* defs, const String& name) {
  const Integer index = defs->IndexOf(name);
  return index >= 0 ? defs->Items(index) : nullptr;
}
}  // namespace

TFieldDef* FindFieldDef(TFieldDefs* defs, const TField* field) {
  if (!defs || !field) return nullptr;
  // A child field is resolved by first finding its parent's definition (recursively) and then
  // looking inside that definition's children.
  if (const TObjectField* parent = field->ParentField()) {
    TFieldDef* parentDef = FindFieldDef(defs, parent);
    if (!parentDef || !parentDef->HasChildDefs()) return nullptr;
    // ADT members are found by name. Array elements are named "<array>[i]", which no child
    // definition carries, so they are found by their position among the parent's fields.
    if (parentDef->DataType() != ftArray) return DefNamed(parentDef->ChildDefs(), field->FieldName());
    const Integer index = parent->Fields()->IndexOf(field);
    // May raise when the array definition's child count fits neither valid shape.
    const std::vector<TFieldDef*> elements = parentDef->ArrayElementDefs();
    return index >= 0 && index < static_cast<Integer>(elements.size()) ? elements[static_cast<size_t>(index)] : nullptr;
  }
  return DefNamed(defs, field->FieldName());
}

namespace {
// Whether the field class takes its size from the definition.
bool TakesSize(const TField* field) {
  // The string test also covers TWideStringField and TGuidField, since both derive from
  // TStringField.
  return Is<TStringField>(field) || Is<TBytesField>(field) || Is<TBCDField>(field) ||
         Is<TFMTBCDField>(field);
}
}  // namespace

TField* TFieldDef::CreateField(TComponent* owner, TObjectField* parentField, const String& fieldName,
                               bool checkType) {
  TDataSet* dataSet = nullptr;
  if (auto* defs = dynamic_cast<TFieldDefs*>(Collection())) dataSet = defs->DataSet();
  const TFieldClass fieldClass = FieldClass();
  if (!fieldClass) {
    if (FDataType == ftUnknown) DatabaseErrorFmt(SFieldTypeNotSet, {FName}, dataSet);
    DatabaseErrorFmt(SUnsupportedFieldType, {FieldTypeName(FDataType), FName}, dataSet);
  }
  TField* field = fieldClass->Create<TField>(owner);
  try {
    // Size is applied only when positive; a GUID field takes it only when it is 38, and any other
    // size leaves the class default in place.
    if (TakesSize(field) && FSize > 0 && !(Is<TGuidField>(field) && FSize != 38)) field->SetSize(FSize);
    // Precision is passed only when positive, and only to the three classes that have it; every
    // other class ignores it.
    if (FPrecision > 0) {
      if (auto* f = dynamic_cast<TFloatField*>(field)) f->SetPrecision(FPrecision);
      if (auto* f = dynamic_cast<TBCDField*>(field)) f->SetPrecision(FPrecision);
      if (auto* f = dynamic_cast<TFMTBCDField*>(field)) f->SetPrecision(FPrecision);
    }
    // The override lets array elements carry generated names while sharing one definition.
    field->SetFieldName(fieldName.empty() ? FName : fieldName);
    field->SetRequired(FAttributes.Contains(faRequired));
    field->SetReadOnly(FAttributes.Contains(faReadonly));
    // Hidden columns only turn visibility off; a definition never turns it back on.
    if (FAttributes.Contains(faHiddenCol)) field->SetVisible(false);
    if (FInternalCalcField) field->SetFieldKind(fkInternalCalc);
    // A child field attaches to its parent only; top-level fields join the dataset directly.
    if (parentField)
      field->SetParentField(parentField);
    else
      field->SetDataSet(dataSet);
    auto* object = dynamic_cast<TObjectField*>(field);
    if (object && FDataType == ftArray) {
      const std::vector<TFieldDef*> elements = ArrayElementDefs();
      // Element names are built from the field's final name, so an overridden fieldName also
      // renames its elements.
      for (size_t i = 0; i < elements.size(); ++i)
        elements[i]->CreateField(owner, object, ArrayElementName(field->FieldName(), static_cast<Integer>(i)),
                                 checkType);
    } else if (object && FDataType != ftDataSet && HasChildDefs()) {
      for (Integer i = 0; i < FChildDefs->Count(); ++i) FChildDefs->Items(i)->CreateField(owner, object, String(), checkType);
    }
  } catch (...) {
    field->Free();
    throw;
  }
  return field;
}

// ---- TFieldDefs --------------------------------------------------------------------------

TFieldDefs::TFieldDefs(TPersistent* owner) : TOwnedCollection(owner, TFieldDef::StaticClass()) {}

TFieldDef* TFieldDefs::Items(Integer index) const {
  return static_cast<TFieldDef*>(TCollection::Items(index));
}

TFieldDef* TFieldDefs::AddFieldDef() { return static_cast<TFieldDef*>(TCollection::Add()); }

void TFieldDefs::Add(const String& name, TFieldType dataType, Integer size, bool required) {
  // The checks run before BeginUpdate, so a rejected name adds nothing.
  if (name.empty()) DatabaseError(SFieldNameMissing, DataSet());
  if (IndexOf(name) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {name}, DataSet());
  BeginUpdate();
  // EndUpdate runs even if a setter raises, so the collection never stays in update mode.
  auto end = Finally([&] { EndUpdate(); });
  TFieldDef* def = AddFieldDef();
  def->SetName(name);
  def->SetDataType(dataType);
  def->SetSize(size);
  def->SetRequired(required);
}

Integer TFieldDefs::IndexOf(const String& name) const {
  // Linear scan; the first case-insensitive match wins.
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiSameText(Items(i)->Name(), name)) return i;
  return -1;
}

TFieldDef* TFieldDefs::Find(const String& name) const {
  const Integer index = IndexOf(name);
  if (index < 0) DatabaseErrorFmt(SFieldNotFound, {TextForMessage(name)}, DataSet());
  return Items(index);
}

void TFieldDefs::Update() {
  // The flag is set only after InitFieldDefs returns, so a refresh that raises is retried on the
  // next call. Without a dataset the flag is still set.
  if (FUpdated) return;
  if (TDataSet* dataSet = DataSet()) dataSet->InitFieldDefs();
  FUpdated = true;
}

TDataSet* TFieldDefs::DataSet() const {
  TPersistent* owner = const_cast<TFieldDefs*>(this)->GetOwner();
  // Walks up the owners: the dataset itself, or a parent definition whose collection is asked in
  // turn, so child collections at any depth report the top dataset. Any other owner gives nil.
  if (auto* dataSet = dynamic_cast<TDataSet*>(owner)) return dataSet;
  if (auto* def = dynamic_cast<TFieldDef*>(owner))
    if (auto* defs = dynamic_cast<TFieldDefs*>(def->Collection())) return defs->DataSet();
  return nullptr;
}

TFieldDef* TFieldDefs::ParentDef() const {
  return dynamic_cast<TFieldDef*>(const_cast<TFieldDefs*>(this)->GetOwner());
}

void TFieldDefs::Update(TCollectionItem*) {
  // Nested collections pass themselves to DefChanged, not their top-level collection.
  if (TDataSet* dataSet = DataSet()) dataSet->DefChanged(this);
}

// ---- TIndexDef ---------------------------------------------------------------------------

TIndexDef::TIndexDef(TCollection* collection) : TCollectionItem(collection) {}

void TIndexDef::Assign(TPersistent* source) {
  auto* def = dynamic_cast<TIndexDef*>(source);
  if (!def) {
    inherited::Assign(source);
    return;
  }
  FName = def->FName;
  FFields = def->FFields;
  FDescFields = def->FDescFields;
  FCaseInsFields = def->FCaseInsFields;
  FExpression = def->FExpression;
  FSource = def->FSource;
  FOptions = def->FOptions;
  FGroupingLevel = def->FGroupingLevel;
  Changed(false);
}

void TIndexDef::SetName(const String& value) {
  if (value == FName) return;
  if (auto* defs = dynamic_cast<TIndexDefs*>(Collection())) {
    const Integer other = defs->IndexOf(value);
    if (other >= 0 && other != Index()) DatabaseErrorFmt(SDuplicateFieldName, {value}, defs->DataSet());
  }
  FName = value;
  Changed(false);
}

// Unlike the field definition setters, the index definition setters report a change even when the
// value is unchanged.
void TIndexDef::SetFields(const String& value) {
  FFields = value;
  Changed(false);
}

void TIndexDef::SetDescFields(const String& value) {
  FDescFields = value;
  Changed(false);
}

void TIndexDef::SetCaseInsFields(const String& value) {
  FCaseInsFields = value;
  Changed(false);
}

void TIndexDef::SetOptions(TIndexOptions value) {
  FOptions = value;
  Changed(false);
}

void TIndexDef::SetExpression(const String& value) {
  FExpression = value;
  Changed(false);
}

void TIndexDef::SetSource(const String& value) {
  FSource = value;
  Changed(false);
}

void TIndexDef::SetGroupingLevel(Integer value) {
  FGroupingLevel = value;
  Changed(false);
}

// ---- TIndexDefs --------------------------------------------------------------------------

TIndexDefs::TIndexDefs(TDataSet* dataSet)
    : TOwnedCollection(dataSet, TIndexDef::StaticClass()), FDataSet(dataSet) {}

TIndexDef* TIndexDefs::Items(Integer index) const {
  return static_cast<TIndexDef*>(TCollection::Items(index));
}

TIndexDef* TIndexDefs::AddIndexDef() { return static_cast<TIndexDef*>(TCollection::Add()); }

// Unlike TFieldDefs::Add, an empty name is not rejected here.
void TIndexDefs::Add(const String& name, const String& fields, TIndexOptions options) {
  if (IndexOf(name) >= 0) DatabaseErrorFmt(SDuplicateFieldName, {name}, FDataSet);
  BeginUpdate();
  auto end = Finally([&] { EndUpdate(); });
  TIndexDef* def = AddIndexDef();
  def->SetName(name);
  def->SetFields(fields);
  def->SetOptions(options);
}

Integer TIndexDefs::IndexOf(const String& name) const {
  for (Integer i = 0; i < Count(); ++i)
    if (AnsiSameText(Items(i)->Name(), name)) return i;
  return -1;
}

TIndexDef* TIndexDefs::Find(const String& name) const {
  const Integer index = IndexOf(name);
  if (index < 0) DatabaseErrorFmt(SIndexNotFound, {name}, FDataSet);
  return Items(index);
}

TIndexDef* TIndexDefs::GetIndexForFields(const String& fields, bool caseInsensitive) const {
  const std::vector<String> wanted = SplitFieldNames(fields);
  // An empty or blank field list never matches any index.
  if (wanted.empty()) return nullptr;
  for (Integer i = 0; i < Count(); ++i) {
    TIndexDef* def = Items(i);
    // The case-insensitive option must match the request exactly, in both directions.
    if (caseInsensitive != def->Options().Contains(ixCaseInsensitive)) continue;
    const std::vector<String> have = SplitFieldNames(def->Fields());
    // Prefix match in field order: a request for "Name" matches an index on "Name;City", but not
    // one on "City;Name" or on "Name" alone when "Name;City" is requested.
    if (have.size() < wanted.size()) continue;
    bool match = true;
    for (size_t k = 0; match && k < wanted.size(); ++k) match = AnsiSameText(have[k], wanted[k]);
    if (match) return def;
  }
  return nullptr;
}

void TIndexDefs::Update() {
  // Same pattern as TFieldDefs::Update: one refresh, retried only if UpdateIndexDefs raises.
  if (FUpdated) return;
  if (FDataSet) FDataSet->UpdateIndexDefs();
  FUpdated = true;
}

}  // namespace vcl
