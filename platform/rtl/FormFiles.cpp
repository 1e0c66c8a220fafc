// Form files: the filer base, the class registry, the streaming hooks, stream helpers and the
// string lists' "Strings" entry.
#include "platform/rtl/FormFiles.h"

#include <map>

#include "platform/rtl/Collections.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"

namespace vcl {

// A nil stream raises EFilerError when the filer is built, rather than at its first read or write.
TFiler::TFiler(TStream* stream) : FStream(stream) {
  if (!stream) throw EFilerError("A filer needs a stream");
}

// ---- Class registry ----------------------------------------------------------------------------

namespace {

// Count is how many RegisterClass calls for this class have not yet been undone by
// UnRegisterClass.
struct TRegisteredClass {
  TClass Class;
  Integer Count;
};

// Keyed by the upper-cased class name; the last entry of a name is the class that name stands
// for, the ones before it the same-named ancestors it replaced.
std::map<String, std::vector<TRegisteredClass>>& ClassRegistry() {
  // Allocated on first use and never freed, so registrations made from other files' static objects
  // find it already built, and unregistering during finalization still reaches it.
  static auto* registry = new std::map<String, std::vector<TRegisteredClass>>();
  return *registry;
}

std::map<TClass, TStreamingHooks>& HooksRegistry() {
  static auto* registry = new std::map<TClass, TStreamingHooks>();
  return *registry;
}

}  // namespace

void RegisterClass(TClass cls) {
  if (!cls) throw EFilerError("Cannot register a nil class");
  // operator[] creates an empty list for a new name, so a first registration falls through to
  // push_back; names are matched case-insensitively by upper-casing them.
  std::vector<TRegisteredClass>& entries = ClassRegistry()[UpperCase(cls->ClassName())];
  // A class already in the list only gains a count, even when a replacement has taken its name
  // over.
  for (TRegisteredClass& entry : entries)
    if (entry.Class == cls) {
      ++entry.Count;
      return;
    }
  // Only a descendant of the current holder (the last entry) may take the name over; any unrelated
  // class under that name is refused.
  if (!entries.empty() && !cls->InheritsFrom(entries.back().Class))
    throw EFilerError("A class named " + cls->ClassName() + " already exists");
  entries.push_back(TRegisteredClass{cls, 1});
}

void RegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass cls : classes) RegisterClass(cls);
}

void UnRegisterClass(TClass cls) {
  if (!cls) return;
  auto& registry = ClassRegistry();
  auto it = registry.find(UpperCase(cls->ClassName()));
  if (it == registry.end()) return;
  std::vector<TRegisteredClass>& entries = it->second;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry)
    if (entry->Class == cls) {
      // Erasing keeps the order, so removing a replacement gives the name back to the entry before
      // it; break follows because erase invalidates the loop iterator.
      if (--entry->Count <= 0) entries.erase(entry);
      break;
    }
  // A name with no entries left is dropped, so GetClass can call back() on every stored list.
  if (entries.empty()) registry.erase(it);
}

void UnRegisterClasses(std::initializer_list<TClass> classes) {
  for (TClass cls : classes) UnRegisterClass(cls);
}

TClass GetClass(const String& name) {
  auto& registry = ClassRegistry();
  auto it = registry.find(UpperCase(name));
  return it == registry.end() ? nullptr : it->second.back().Class;
}

TClass FindClass(const String& name) {
  if (TClass cls = GetClass(name)) return cls;
  throw EClassNotFound("Class " + name + " not found");
}

// ---- Streaming hooks ---------------------------------------------------------------------------

void RegisterStreamingHooks(TClass cls, TStreamingHooks hooks) {
  if (!cls) throw EFilerError("Cannot register hooks for a nil class");
  // Registering again for the same class replaces its earlier hooks.
  HooksRegistry()[cls] = std::move(hooks);
}

namespace detail {

TStreamingHooks FindStreamingHooks(TClass cls) {
  TStreamingHooks result;
  const auto& registry = HooksRegistry();
  // Walks from the class up through its parents, filling only hook slots that are still empty, so
  // each kind comes from the nearest class that set it: a class setting only GetChildren, under a
  // parent setting all three, gets its own GetChildren and the parent's other two.
  for (TClass c = cls; c; c = c->ClassParent()) {
    auto it = registry.find(c);
    if (it == registry.end()) continue;
    if (!result.GetChildren) result.GetChildren = it->second.GetChildren;
    if (!result.GetChildOwner) result.GetChildOwner = it->second.GetChildOwner;
    if (!result.SetParentComponent) result.SetParentComponent = it->second.SetParentComponent;
  }
  return result;
}

}  // namespace detail

// ---- Stream helpers ----------------------------------------------------------------------------

void WriteComponent(TStream* stream, TComponent* instance) { WriteDescendent(stream, instance, nullptr); }

// With a nil ancestor, WriteComponent above uses this same path.
void WriteDescendent(TStream* stream, TComponent* instance, TComponent* ancestor) {
  TWriter writer(stream);
  writer.WriteDescendent(instance, ancestor);
}

TComponent* ReadComponent(TStream* stream, TComponent* instance) {
  TReader reader(stream);
  return reader.ReadRootComponent(instance);
}

String ComponentToText(TComponent* instance) { return TWriter::ComponentText(instance); }

TComponent* ReadComponentFromText(String text, TComponent* instance) {
  TStringStream stream;
  TReader reader(&stream, std::move(text));
  return reader.ReadRootComponent(instance);
}

bool CollectionsEqual(TCollection* c1, TCollection* c2, TComponent* root1, TComponent* root2) {
  // The same object, or two nils, counts as equal; class and item count are compared before any
  // text is written.
  if (c1 == c2) return true;
  if (!c1 || !c2 || c1->ClassType() != c2->ClassType() || c1->Count() != c2->Count()) return false;
  auto text = [](TCollection* c, TComponent* root) {
    TStringStream stream;
    {
      TWriter writer(&stream);
      // References are named relative to each side's own root, so items pointing at same-named
      // components in different roots compare equal.
      writer.SetLookupRoot(root);
      writer.WriteCollection(c);
    }
    return stream.DataString();
  };
  return text(c1, root1) == text(c2, root2);
}

// ---- String lists: their lines as the "Strings" entry ------------------------------------------

namespace {

void DefineStrings(TObject* instance, TFiler* filer) {
  // The entry is registered below for TStringsBase, so instance is taken to be one.
  auto* strings = static_cast<TStringsBase*>(instance);
  bool hasData;
  // Against an ancestor list the lines are written only when the lists differ; without an
  // ancestor, only when there is at least one line.
  if (auto* ancestor = dynamic_cast<TStringsBase*>(filer->Ancestor()))
    hasData = !strings->Equals(ancestor);
  else
    hasData = strings->Count() > 0;
  filer->DefineProperty(
      "Strings",
      [strings](TReader* reader) {
        reader->ReadListBegin();
        strings->BeginUpdate();
        // EndUpdate runs when the read returns and also when a read in the loop raises.
        auto end = Finally([strings] { strings->EndUpdate(); });
        // Lines already in the list are replaced, not appended to.
        strings->Clear();
        while (!reader->EndOfList()) strings->Add(reader->ReadString());
        reader->ReadListEnd();
      },
      [strings](TWriter* writer) {
        writer->WriteListBegin();
        for (Integer i = 0; i < strings->Count(); ++i) writer->WriteString(strings->Strings(i));
        writer->WriteListEnd();
      },
      hasData);
}

const detail::TPublishedRegistrar stringsEntries(TStringsBase::StaticClass(),
                                                 {detail::TPublishedEntry{nullptr, nullptr, nullptr, &DefineStrings}});

}  // namespace

}  // namespace vcl
