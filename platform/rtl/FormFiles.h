// Form files: a component tree and its published properties as text, and back.
//
//   object OrdersForm: TOrdersForm
//     Caption = 'Orders'                      strings in quotes, '' for a quote, #13 for controls
//     Options = [soAutoSize, soShowMarks]     sets by member names
//     Font.Name = 'Tahoma'                    persistent sub-objects as dotted properties
//     Ratio = 1.5                             numbers; Variants mark currency 1.5c and dates 2.0d
//     Lines.Strings = (                       string lists
//       'first'
//       'second')
//     Columns = <                             collections, read in place
//       item
//         FieldName = 'Amount'
//       end>
//     Data = {0A0B0C}                         binary data (DefineBinaryProperty)
//     OnClick = OrdersFormClick               events by the root's published method name
//     DataSource = DataSource1                component references by name
//     object Button1: TButton                 children
//     end
//   end
//
// Writing: published properties in declaration order, then the class's DefineProperties
// entries, then the children. A property is left out when its stored rule says so, when it
// has no writer (persistent sub-objects excepted: they are written through), and when its value
// equals the ancestor's value or, without an ancestor, its declared default (strings, floats,
// Variants, events and references without a declared default: when empty).
//
// Reading (into an existing root, or a new one made through the class registry): every
// component read gets csLoading from before its first property until its Loaded, and csReading
// while its own properties and children are read. Setters run in stream order. Collections
// are emptied and refilled in place. Children are created through the class registry (a class
// named by one of the root's published fields first, or a same-named descendant of it that
// replaced it in the class registry) with the TComponent virtual constructor.
// References are resolved after the whole stream, among the root, the components it owns and
// the components of the root's owner (never globally); names nobody answers stay unassigned.
// Then Loaded runs once per component. Malformed text (a value a setter refuses and a reference
// to a component of the wrong class included) raises EReadError naming the line and what was
// expected; the components the reader created are freed again and the states cleared.
//
// Event handlers: a handler name the root has no published method for is an error, except in
// design mode (the root, or the component that owns it, is csDesigning): a design host runs no
// handlers, so the reader leaves the event unassigned and keeps the name with the component
// (DesignHandlerName), and the writer writes the kept name back for an event bound to no method.
#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/rtl/Component.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"

namespace vcl {

class TCollection;
class TReader;
class TWriter;
namespace detail {
class TFormParser;
}

enum TValueType {
  vaNull, vaList, vaInt8, vaInt16, vaInt32, vaExtended, vaString, vaIdent, vaFalse, vaTrue, vaBinary,
  vaSet, vaLString, vaNil, vaCollection, vaSingle, vaCurrency, vaDate, vaWString, vaInt64, vaUTF8String,
  vaDouble
};

using TReaderProc = std::function<void(TReader* reader)>;
using TWriterProc = std::function<void(TWriter* writer)>;
using TStreamProc = std::function<void(TStream* stream)>;

// What readers and writers share: the stream, the root and the DefineProperties protocol.
class TFiler : public TObject {
  VCL_CLASS(TFiler, TObject)
 public:
  explicit TFiler(TStream* stream);

  TStream* Stream() const { return FStream; }
  TComponent* Root() const { return FRoot; }
  // The component whose owned components references are named relative to.
  TComponent* LookupRoot() const { return FLookupRoot; }
  // While writing: the ancestor's counterpart of the object being written (nil for none).
  TPersistent* Ancestor() const { return FAncestor; }
  void SetAncestor(TPersistent* value) { FAncestor = value; }

  // An extra entry of the object being read or written. The writer writes it when hasData;
  // the reader calls readData when the stream holds it.
  virtual void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData, bool hasData) = 0;
  virtual void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                                    bool hasData) = 0;

 protected:
  TStream* FStream;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
  TPersistent* FAncestor = nullptr;
};

class TReader : public TFiler {
  VCL_CLASS(TReader, TFiler)
 public:
  // Reads the text from the stream's position; the position ends after the root's "end".
  explicit TReader(TStream* stream);
  // Reads text given whole, as if the stream held it from its position (a big form's text is
  // not copied into a stream and out again).
  TReader(TStream* stream, String text);
  ~TReader() override;

  // Reads the stream's root component into root (nil: creates it through the class registry).
  TComponent* ReadRootComponent(TComponent* root);

  // The owner of components being created, and the component they are read inside.
  TComponent* Owner() const { return FOwner; }
  TComponent* Parent() const { return FParent; }

  // ---- Values, for DefineProperties readers ----
  // The kind of the next value, without reading it.
  TValueType NextValue();
  // The same, and steps over the opening '<' of a collection or '(' of a list.
  TValueType ReadValue();
  // True before the ')' or '>' that closes a list or collection (and at the end of the text).
  bool EndOfList();
  void ReadListBegin();
  void ReadListEnd();
  String ReadString();
  Char ReadChar();
  String ReadIdent();
  Integer ReadInteger();
  Int64 ReadInt64();
  bool ReadBoolean();
  Extended ReadFloat();
  Currency ReadCurrency();
  TDateTime ReadDate();
  Variant ReadVariant();
  TBytes ReadBinary();
  // Reads items into the collection after its opening '<' (ReadValue), up to the closing '>'.
  // The collection is emptied first, inside one BeginUpdate/EndUpdate.
  void ReadCollection(TCollection* collection);
  void SkipValue();
  // The line of the next token (1-based), for messages.
  Integer Line();

  void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData, bool hasData) override;
  void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                            bool hasData) override;

  // References nobody answered, as written ("DataSource1").
  const std::vector<String>& UnresolvedReferences() const { return FUnresolved; }
  // The same with what holds each one: the object read and its property.
  struct TUnresolvedReference {
    TObject* Instance;
    String Property;
    String Name;
  };
  const std::vector<TUnresolvedReference>& UnresolvedProperties() const { return FUnresolvedProperties; }

 private:
  struct TFixup {
    TObject* Instance;
    PPropInfo Prop;
    String Name;
    Integer Line;
  };

  void Load();
  void ReadComponentBody(TComponent* component, Integer depth);
  void ReadChild(TComponent* parent, Integer depth);
  void ReadProperties(TPersistent* instance, Integer depth);
  void ReadProperty(TObject* instance, const String& path, Integer depth);
  void ReadPropValue(TObject* instance, PPropInfo prop, Integer depth);
  void ReadCollectionItems(TCollection* collection, Integer depth);
  void ResolveFixups();
  TComponent* FindReference(const String& name) const;
  void SkipValueAt(Integer depth);
  [[noreturn]] void Error(const String& message);
  [[noreturn]] void Expected(const String& what);

  std::unique_ptr<detail::TFormParser> FParser;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  std::vector<char> FClosers;            // ')' or '>' of the lists opened by ReadValue/ReadListBegin
  std::vector<TComponent*> FLoaded;      // every component read, in order
  std::vector<TComponent*> FCreated;     // the components this reader created
  std::vector<TFixup> FFixups;
  std::vector<String> FUnresolved;
  std::vector<TUnresolvedReference> FUnresolvedProperties;
  String FDefinedName;                   // the entry DefineProperty is asked for
  bool FDefinedFound = false;
  Int64 FStart = 0;
};

class TWriter : public TFiler {
  VCL_CLASS(TWriter, TFiler)
 public:
  explicit TWriter(TStream* stream);
  ~TWriter() override;

  void WriteRootComponent(TComponent* root);
  // Writes root as a descendant of ancestor: values equal to the ancestor's are left out and
  // children the ancestor has are written as "inherited".
  void WriteDescendent(TComponent* root, TComponent* ancestor);
  // The text WriteRootComponent writes, handed over whole rather than copied through a stream.
  // The root's own properties (published or defined) named in leftOut are not written: a design
  // host keeps the form's place apart from its text without cutting a big text afterwards.
  static String ComponentText(TComponent* root, std::initializer_list<const char*> leftOut = {});
  // Writes one child block ("object Name: TClass ... end").
  void WriteComponent(TComponent* component);

  // ---- Values, for DefineProperties writers: each entry writes exactly one value ----
  void WriteListBegin();
  void WriteListEnd();
  void WriteString(const String& value);
  void WriteChar(Char value);
  void WriteIdent(const String& value);
  void WriteInteger(Int64 value);
  void WriteBoolean(bool value);
  void WriteFloat(Extended value);
  void WriteCurrency(Currency value);
  void WriteDate(TDateTime value);
  void WriteVariant(const Variant& value);
  void WriteBinary(const TBytes& value);
  // Writes the items between '<' and '>' ("<>" when empty).
  void WriteCollection(TCollection* collection);

  void DefineProperty(const String& name, TReaderProc readData, TWriterProc writeData, bool hasData) override;
  void DefineBinaryProperty(const String& name, TStreamProc readData, TStreamProc writeData,
                            bool hasData) override;

  // Writes the text gathered so far to the stream.
  void FlushBuffer();
  // Names references relative to root when writing values without a root component.
  void SetLookupRoot(TComponent* root) { FRoot = FLookupRoot = root; }

 private:
  void WriteComponentBlock(TComponent* component, TComponent* ancestor, bool isRoot);
  void WriteProperties(TPersistent* instance, TPersistent* ancestor, const String& prefix);
  void WriteProperty(TPersistent* instance, PPropInfo prop, TPersistent* ancestor, const String& prefix);
  void WriteObjectProperty(TPersistent* instance, PPropInfo prop, TPersistent* ancestor, const String& prefix);
  void WriteChildren(TComponent* component);
  String ReferenceName(TComponent* component, TComponent* lookupRoot) const;
  bool LeftOut(const String& name) const;
  void BeginProperty(const String& name);
  void BeginValue();
  void NewLine();

  String FText;
  bool FKeepText = false;                // ComponentText: the text is handed over, not flushed
  std::vector<String> FRootLeftOut;      // the root's own properties ComponentText leaves out
  bool FWritingRootOwn = false;          // the properties being written are the root's own
  Integer FIndent = 0;
  std::vector<char> FLists;              // '(' for lists (values on their own lines), '<' for collections
  Integer FValues = 0;                   // values written at FValueLevel by a DefineProperty entry
  size_t FValueLevel = 0;                // the list depth of that entry's own value
  TComponent* FAncestorRoot = nullptr;
  std::vector<TObject*> FWriting;        // objects being written, against cycles
  String FPrefix;                        // the dotted prefix of DefineProperties entries
};

// ---- Streams and texts ----

void WriteComponent(TStream* stream, TComponent* instance);
void WriteDescendent(TStream* stream, TComponent* instance, TComponent* ancestor);
// Reads into instance (nil: a new component of the stream's class, without owner).
TComponent* ReadComponent(TStream* stream, TComponent* instance);
String ComponentToText(TComponent* instance);
TComponent* ReadComponentFromText(String text, TComponent* instance);

// ---- Handler names kept in design mode ----

// The handler name kept for the event of instance (a component, or an object of its published
// properties); "" when none is kept.
String DesignHandlerName(TObject* instance, const String& eventName);
// Keeps (or, with "", forgets) the handler name for the event of instance, which belongs to
// owner: the names of owner's objects go when owner goes.
void SetDesignHandlerName(TComponent* owner, TObject* instance, const String& eventName, const String& handler);

// True when the collections hold the same items with the same written properties (references
// named relative to their roots).
bool CollectionsEqual(TCollection* c1, TCollection* c2, TComponent* root1, TComponent* root2);

// ---- One component tree read from several streams ----

// A form is read from its ancestors' form files and then its own, one after the other, into
// the same root (InitInheritedComponent). Between BeginGlobalLoading and EndGlobalLoading the
// readers keep csLoading on what they read and leave Loaded to NotifyGlobalLoading, which calls
// it once per component, in reading order, after the last stream (raising the first error at
// the end). EndGlobalLoading takes the loading state off components that were not notified
// (when a stream failed). Brackets nest; each reader resolves its own references.
void BeginGlobalLoading();
void NotifyGlobalLoading();
void EndGlobalLoading();

// Called with the components of one batch before their Loaded calls (begin) and after them
// (end; also when a Loaded raised). The control layer installs it: a windowed control holds
// the alignment of its children over the batch and aligns them once at its end.
using TLoadedBatchHook = void (*)(const std::vector<TComponent*>& components, bool begin);
void SetLoadedBatchHook(TLoadedBatchHook hook);

// ---- The class registry: the classes form files may name ----

// Registering the same class again counts. A descendant of the registered class with the same
// name (a replacement, such as a unit's own TCheckListBox built on the platform's) takes the
// name over: form files read afterwards create the descendant, and unregistering it gives the
// name back to the class it replaced. Any other class under a taken name raises EFilerError.
// UnRegisterClass undoes one registration.
void RegisterClass(TClass cls);
void RegisterClasses(std::initializer_list<TClass> classes);
void UnRegisterClass(TClass cls);
void UnRegisterClasses(std::initializer_list<TClass> classes);
// nil when no class of that name (ignoring case) is registered.
TClass GetClass(const String& name);
// Raises EClassNotFound.
TClass FindClass(const String& name);

// ---- How a class streams its children (controls register theirs) ----

struct TStreamingHooks {
  // The components written inside component. Default: for the root, the components it owns
  // (sub-components excepted, they are written as properties); none for the others.
  std::function<void(TComponent* component, TComponent* root, const std::function<void(TComponent*)>& proc)>
      GetChildren;
  // The owner of components read inside component. Default (empty or nil result): the root.
  std::function<TComponent*(TComponent* component, TComponent* root)> GetChildOwner;
  // Called on a child right after it is created (or found) and named, before its properties:
  // controls take their Parent here.
  std::function<void(TComponent* child, TComponent* parent)> SetParentComponent;
};
// Each hook applies to the class and its descendants, unless a descendant registers its own.
void RegisterStreamingHooks(TClass cls, TStreamingHooks hooks);

namespace detail {
// The nearest registered hooks of each kind (empty functions when none).
TStreamingHooks FindStreamingHooks(TClass cls);
}  // namespace detail

}  // namespace vcl
