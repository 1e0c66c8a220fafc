// The out-of-line half of the registration helpers (Published.h): building property infos,
// the entries' special members, and the catalogues of shared entries.
#include "platform/rtl/Published.h"

namespace vcl {
namespace detail {

TPublishedEntry::TPublishedEntry() = default;
TPublishedEntry::TPublishedEntry(std::shared_ptr<TPropInfo> property, std::shared_ptr<TMethodInfo> method,
                                 std::shared_ptr<TFieldInfo> field,
                                 std::function<void(TObject*, TFiler*)> defineProperties)
    : Property(std::move(property)),
      Method(std::move(method)),
      Field(std::move(field)),
      DefineProperties(std::move(defineProperties)) {}
TPublishedEntry::TPublishedEntry(const TPublishedEntry&) = default;
TPublishedEntry::TPublishedEntry(TPublishedEntry&&) noexcept = default;
TPublishedEntry& TPublishedEntry::operator=(const TPublishedEntry&) = default;
TPublishedEntry& TPublishedEntry::operator=(TPublishedEntry&&) noexcept = default;
TPublishedEntry::~TPublishedEntry() = default;

TPublishedRegistrar::TPublishedRegistrar(TClass cls, std::initializer_list<TPublishedEntry> entries) {
  RegisterPublished(cls, TPublishedEntries(entries));
}

void RaiseWrongEvent() { throw EPropertyConvertError("The handler does not fit the event's type"); }

void RaiseCatalogueMisuse(const TPropInfo* prop, const char* what) {
  throw EPropertyError(String("Catalogue entry ") + (prop ? prop->Name() : String("(a run)")) + ": " + what);
}

// ---- Property infos ------------------------------------------------------------------------------

TPropInfo* TPropInfoAccess::New(const char* name, PTypeInfo (*type)(), TClass (*accessClass)()) {
  // Both functions are called here rather than in the header template, so property() passes only
  // their addresses, such as &TypeInfoOf<V> and &MemberClassOf<G>::StaticClass.
  const PTypeInfo typeInfo = type();
  const TClass cls = accessClass();
  // The info starts default-constructed with only name, type and access class set; Bind fills in
  // the reader, writer and thunks next, and property() wraps the raw pointer in a
  // TPropertyBuilder, whose holder adopts it into a shared_ptr.
  auto* p = new TPropInfo();
  p->FName = name;
  p->FType = typeInfo;
  p->FAccessClass = cls;
  return p;
}

std::shared_ptr<TPropInfo> TPropInfoAccess::Copy(const TPropInfo& p) {
  // Every field is copied, accessors, default and stored rule included, so a copy reads and writes
  // exactly as the catalogue's own info does.
  std::shared_ptr<TPropInfo> copy(new TPropInfo(p));
  // The owner is cleared so the copy carries none until SetOwner gives it the class that takes it;
  // the catalogue's own info keeps whatever it had.
  copy->FDeclaringClass = nullptr;
  copy->FNameIndex = 0;
  return copy;
}

void TPropInfoAccess::SetType(TPropInfo& p, PTypeInfo type) { p.FType = type; }

// noDefault passes false with an empty Variant; defaultValue passes true with the value made by
// DefaultOf.
void TPropInfoAccess::SetDefault(TPropInfo& p, bool has, Variant value) {
  p.FHasDefault = has;
  p.FDefault = std::move(value);
}

// stored(bool) passes its value with an empty predicate, and SetStoredBy passes true with a
// predicate.
void TPropInfoAccess::SetStored(TPropInfo& p, bool constant, std::function<bool(TObject*)> predicate) {
  p.FStoredConstant = constant;
  p.FStored = std::move(predicate);
}

void TPropInfoAccess::SetStoredBy(TPropInfo& p, bool (*thunk)(const TMemberBytes&, TObject*),
                                  TMemberBytes predicate) {
  // The lambda captures the thunk and the predicate's bytes by value, so the member pointer
  // outlives the builder that named it.
  SetStored(p, true, [thunk, predicate](TObject* instance) { return thunk(predicate, instance); });
}

void TPropInfoAccess::SetOwner(TPropInfo& p, TClass cls, Integer index) {
  p.FDeclaringClass = cls;
  p.FNameIndex = index;
}

// ---- Catalogues ----------------------------------------------------------------------------------

TPublishedCatalogue::TPublishedCatalogue(std::initializer_list<TPublishedEntry> entries) {
  // The catalogue is flattened: each entry's Property and then its Run are appended in list order,
  // and any method, field or DefineProperties part of an entry is left out.
  for (const TPublishedEntry& entry : entries) {
    if (entry.Property) FEntries.push_back(entry.Property);
    FEntries.insert(FEntries.end(), entry.Run.begin(), entry.Run.end());
  }
}

published::TCatalogueProperties TPublishedCatalogue::Take(std::initializer_list<const char*> names) const {
  std::vector<std::shared_ptr<TPropInfo>> run;
  // Copies come in the order the names are asked for; a name asked twice yields two separate
  // copies.
  for (const char* name : names) {
    const std::shared_ptr<TPropInfo>* found = nullptr;
    for (const auto& entry : FEntries)
      if (SameText(entry->Name(), name)) found = &entry;
    // The first missing name raises before anything is returned, so no partial run is handed out.
    if (!found) throw EPropertyError(String("The catalogue has no property ") + name);
    run.push_back(TPropInfoAccess::Copy(**found));
  }
  return published::TCatalogueProperties(std::move(run));
}

}  // namespace detail

namespace published {

// Copies of a holder share one info, so a modifier applied through any copy changes the same
// property.
TPropertyHolder::TPropertyHolder(TPropInfo* adopted) : FInfo(adopted) {}
TPropertyHolder::TPropertyHolder(const TPropertyHolder&) = default;
TPropertyHolder::~TPropertyHolder() = default;

TPropertyHolder::operator detail::TPublishedEntry() const {
  // The entry shares the holder's info rather than copying it.
  return detail::TPublishedEntry{FInfo, nullptr, nullptr, nullptr};
}

detail::TPublishedEntry entries(std::initializer_list<detail::TPublishedEntry> list) {
  detail::TPublishedEntry run;
  // Nested runs are flattened, so entries({a, entries({b, c})}) gives the run a, b, c; an empty
  // list gives an entry with no Property and an empty Run.
  for (const detail::TPublishedEntry& entry : list) {
    if (entry.Method || entry.Field || entry.DefineProperties)
      throw EPropertyError("A run of entries holds properties only");
    if (entry.Property) run.Run.push_back(entry.Property);
    run.Run.insert(run.Run.end(), entry.Run.begin(), entry.Run.end());
  }
  return run;
}

TCatalogueProperties::TCatalogueProperties(std::vector<std::shared_ptr<TPropInfo>> run) : FRun(std::move(run)) {}
TCatalogueProperties::TCatalogueProperties(const TCatalogueProperties&) = default;
TCatalogueProperties::~TCatalogueProperties() = default;

TCatalogueProperties::operator detail::TPublishedEntry() const {
  detail::TPublishedEntry entry;
  // Only the pointers are copied; the entry and this object point at the same infos.
  entry.Run = FRun;
  return entry;
}

TPropInfo& TCatalogueProperties::Single() {
  // A null prop makes the message read "Catalogue entry (a run): ...". An empty run also raises
  // here, so front() is never reached on an empty vector.
  if (FRun.size() != 1) detail::RaiseCatalogueMisuse(nullptr, "a modifier applies to one property only");
  return *FRun.front();
}

void TCatalogueProperties::CheckDefaultType(PTypeInfo type) {
  PTypeInfo own = Single().PropType();
  auto integerLike = [](TTypeKind k) { return k == tkInteger || k == tkInt64 || k == tkChar || k == tkWChar; };
  // Integer-like kinds may stand for one another: an int default (tkInteger) is accepted for a
  // tkChar or tkInt64 property, but a double default for an integer property is not.
  const bool sameKind = own->Kind == type->Kind || (integerLike(own->Kind) && integerLike(type->Kind));
  // Enumerations must share EnumNames and sets must share CompType; for other kinds the matching
  // kind alone is enough.
  const bool sameMembers = (own->Kind != tkEnumeration || own->EnumNames == type->EnumNames) &&
                           (own->Kind != tkSet || own->CompType == type->CompType);
  if (!sameKind || !sameMembers) detail::RaiseCatalogueMisuse(&Single(), "the default is of another type");
}

}  // namespace published
}  // namespace vcl
