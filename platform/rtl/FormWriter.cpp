// Writing form files: TWriter.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/rtl/Collections.h"
#include "platform/rtl/FormDesignInfoImpl.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/FormHandlerNamesImpl.h"
#include "platform/rtl/FormTextRuns.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/TextFaults.h"
#include "platform/rtl/Utf8.h"

namespace vcl {

namespace {

// Deeper nesting of sub-objects only comes from objects that publish their own owners.
constexpr size_t MaxWriteDepth = 64;

// A string literal: printable text in quotes ('' for a quote), control characters as #n.
// Bytes that are not UTF-8 have no form in the file (a #n code is a character, not a byte), nor
// has a NUL, which would cut the text short wherever it goes next: such a text is refused here
// rather than written as one the reader refuses. Else the literal's length, worked out first so
// that the literal is written in one pass into room made once.
struct TQuotedLength {
  // Counts characters of the finished literal, quotes and #n codes included, so AppendQuoted can
  // check its output against it.
  size_t Length = 0;
  bool Plain = false;  // the value in one pair of quotes, as it is
};

// Walks the text once, in the same steps AppendQuoted takes, and adds up what each step writes.
// For example, "x" then a tab then "y" counts 2 for 'x, then 3 for the closing quote and #9, then
// 2 for 'y, then 1 for the final quote: 8, the length of 'x'#9'y'.
TQuotedLength QuotedLength(const String& value) {
  auto refuse = [&value](const char* what, size_t at) {
    throw EWriteError(String("A text holding ") + what + " cannot be written (at byte " + std::to_string(at + 1) +
                      " of '" + TextForMessage(value.substr(0, at)) + "...')");
  };
  size_t length = 0;
  // open tells whether a quote has been opened and not yet closed. plain stays true only while no
  // quote or control character has been seen.
  bool open = false, plain = true;
  for (size_t i = 0; i < value.size();) {
    // With stopAtNonAscii set, bytes of 0x80 and up end the run, so each one is checked as UTF-8
    // below before it is counted.
    const size_t end = detail::PlainRunEnd(value, i, true);
    if (end > i) {
      length += (open ? 0 : 1) + (end - i);
      open = true;
      i = end;
      continue;
    }
    const auto u = static_cast<unsigned char>(value[i]);
    size_t step = 1;
    // A NUL would otherwise fall into the #n branch below as #0.
    if (u == 0) refuse("a NUL character", i);
    if (u >= 0x80) {
      // A decode that gives the replacement character after one byte marks bytes that are not
      // UTF-8. A well-formed U+FFFD takes three bytes, so it is still accepted.
      if (utf8::Decode(value, i, step) == utf8::kReplacement && step == 1) {
        // A NUL anywhere is named first.
        if (const size_t nul = value.find('\0', i); nul != String::npos) refuse("a NUL character", nul);
        refuse("bytes that are not UTF-8", i);
      }
      // A valid sequence counts as its step bytes, written inside the quotes as they are, so plain
      // stays true.
      length += (open ? 0 : 1) + step;
      open = true;
    } else if (u == '\'') {
      // A quote is written doubled inside the literal, so it counts 2, plus 1 for the opening
      // quote if none is open.
      length += (open ? 0 : 1) + 2;
      open = true;
      plain = false;
    } else {
      // #n, after the closing quote of the run before.
      length += (open ? 1 : 0) + 1 + (u < 10 ? 1 : u < 100 ? 2 : 3);
      // Examples: a tab adds #9, 2 characters, and 0x7F adds #127, 4 characters, plus 1 for a
      // closing quote when a run was open.
      open = false;
      plain = false;
    }
    i += step;
  }
  // The loop adds nothing for an empty value, which is written as '' (2 characters).
  if (value.empty()) return {2, true};
  // The final 1 closes a literal that ends inside quotes. One that ends with #n needs none.
  return {length + (open ? 1 : 0), plain};
}

// The literal of value after what out holds; quoted is QuotedLength(value). Room is made once,
// with as much again for what follows a long value: the text is not moved again.
void AppendQuoted(String& out, const String& value, TQuotedLength quoted) {
  // needed is the exact size after the append, checked by the assert at the end.
  const size_t needed = out.size() + quoted.Length;
  // Room grows to at least twice the old capacity, so a run of appends to the form's text does not
  // reallocate each time.
  if (needed > out.capacity()) out.reserve(std::max(needed + quoted.Length, 2 * out.capacity()));
  // A plain value was checked by QuotedLength to hold only printable text and valid UTF-8, so it
  // goes between two quotes unchanged.
  if (quoted.Plain) {
    out += '\'';
    out += value;
    out += '\'';
    return;
  }
  bool open = false;
  for (size_t i = 0; i < value.size();) {
    // Bytes of 0x80 and up stay in runs here, since QuotedLength has already accepted them as
    // UTF-8. Only quotes and control characters stop a run.
    const size_t end = detail::PlainRunEnd(value, i, false);
    if (end > i) {
      if (!open) out += '\'';
      open = true;
      out.append(value, i, end - i);
      i = end;
      continue;
    }
    const auto u = static_cast<unsigned char>(value[i]);
    if (u == '\'') {
      // With no quote open, the first of the three quotes opens one and the other two are the
      // doubled quote.
      out += open ? "''" : "'''";
      open = true;
    } else {
      if (open) out += '\'';
      open = false;
      out += '#';
      out += std::to_string(u);
    }
    ++i;
  }
  if (open) out += '\'';
  // Holds only if this walk matches QuotedLength step for step. A change to one needs the same
  // change in the other.
  VCL_ASSERT(out.size() == needed);
}

// Raises EWriteError, from QuotedLength, for a text holding a NUL or bytes that are not UTF-8.
String QuoteString(const String& value) {
  const TQuotedLength quoted = QuotedLength(value);
  String out;
  AppendQuoted(out, value, quoted);
  return out;
}

// The shortest text that reads back as the same double, always with a '.' or an exponent.
String FloatText(double value) {
  // Infinities and NaN have no literal a reader turns back into a number.
  if (!std::isfinite(value)) throw EWriteError("Cannot write the number " + FloatToStr(value));
  char buffer[64];
  // to_chars with no format gives the shortest text that reads back to the same double, and 64
  // bytes is ample for it.
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
  String text(buffer, r.ptr);
  // Keeps a whole number a float when read back: 100 becomes "100.0" and -0 becomes "-0.0", while
  // "1e+20" is left as it is.
  if (text.find_first_of(".e") == String::npos) text += ".0";
  return text;
}

String CurrencyText(Currency value) {
  const bool negative = value.Scaled < 0;
  // The negation is done on the unsigned value, so the most negative Scaled also gives its exact
  // magnitude without overflow.
  const UInt64 magnitude = negative ? 0 - static_cast<UInt64>(value.Scaled) : static_cast<UInt64>(value.Scaled);
  String text = std::to_string(magnitude / 10000);
  String fraction = std::to_string(magnitude % 10000);
  // Pads to four places before trimming, so Scaled = 5 gives "0005", which is trimmed to nothing
  // shorter.
  fraction.insert(0, 4 - fraction.size(), '0');
  while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
  // Examples: Scaled -15000 gives "-1.5c", 12345 gives "1.2345c", and 0 gives "0.0c", since
  // trimming keeps at least one digit.
  return (negative ? "-" : "") + text + "." + fraction + "c";
}

bool SameOrdinalValues(TObject* a, TObject* b, PPropInfo prop) { return GetOrdProp(a, prop) == GetOrdProp(b, prop); }

// Variants carry their kind: currency as 1.5c, dates as 45000.5d, singles as 1.5s.
String VariantText(const Variant& value) {
  switch (VarType(value)) {
    case varEmpty:
      return "Unassigned";
    case varNull:
      return "Null";
    case varBoolean:
      return value.AsBoolean() ? "True" : "False";
    case varShortInt:
    case varSmallint:
    case varInteger:
    case varByte:
    case varWord:
    case varLongWord:
    case varInt64:
      return IntToStr(value.AsInt64());
    case varUInt64:
      // Only values that fit in Int64 are written, since AsInt64 is used to print them.
      if (value.AsUInt64() > static_cast<UInt64>(std::numeric_limits<Int64>::max()))
        throw EWriteError("Cannot write the Variant value " + value.AsString());
      return IntToStr(value.AsInt64());
    case varSingle:
      return FloatText(value.AsDouble()) + "s";
    case varDouble:
      return FloatText(value.AsDouble());
    case varCurrency:
      return CurrencyText(value.AsCurrency());
    case varDate:
      return FloatText(value.AsDateTime()) + "d";
    case varString:
    case varUString:
    case varOleStr:
      return QuoteString(value.AsString());
    default:
      throw EWriteError("Cannot write a Variant of type " + VarTypeAsText(VarType(value)));
  }
}

}  // namespace

TWriter::TWriter(TStream* stream) : TFiler(stream) {}

TWriter::~TWriter() {
  try {
    // FlushBuffer can raise from the stream's WriteBuffer. It is swallowed here.
    FlushBuffer();
  } catch (...) {
    // A destructor never raises; writers that care call FlushBuffer themselves.
  }
}

void TWriter::FlushBuffer() {
  // With FKeepText set the text stays in FText for the caller, and the stream is never written.
  if (FText.empty() || FKeepText) return;
  FStream->WriteBuffer(FText.data(), static_cast<Int64>(FText.size()));
  FText.clear();
}

// Produces the text of a whole component without writing a stream. Properties of the root whose
// names are in leftOut are skipped.
String TWriter::ComponentText(TComponent* root, std::initializer_list<const char*> leftOut) {
  TStringStream unused;
  TWriter writer(&unused);
  // Keeps both the flush in WriteDescendent and the one in the destructor from emptying FText into
  // the throwaway stream.
  writer.FKeepText = true;
  writer.FRootLeftOut.assign(leftOut.begin(), leftOut.end());
  writer.WriteDescendent(root, nullptr);
  return std::move(writer.FText);
}

// Two spaces for each level of FIndent.
void TWriter::NewLine() {
  FText += sLineBreak;
  FText.append(static_cast<size_t>(FIndent) * 2, ' ');
}

// Values inside a list stand on lines of their own.
void TWriter::BeginValue() {
  // Only '(' lists put each value on its own line. Inside a collection, whose marker is '<',
  // values stay on the property's line.
  if (!FLists.empty() && FLists.back() == '(') NewLine();
  // Counts only values written at the list depth that DefineProperty recorded, so values nested in
  // a list the callback opens are not counted.
  if (FLists.size() == FValueLevel) ++FValues;
}

// Applies only while the root's own properties are being written (FWritingRootOwn), never to
// nested objects or children.
bool TWriter::LeftOut(const String& name) const {
  return FWritingRootOwn && std::find(FRootLeftOut.begin(), FRootLeftOut.end(), name) != FRootLeftOut.end();
}

void TWriter::BeginProperty(const String& name) {
  NewLine();
  FText += name + " = ";
}

// ---- Components ----------------------------------------------------------------------------------

void TWriter::WriteRootComponent(TComponent* root) { WriteDescendent(root, nullptr); }

void TWriter::WriteDescendent(TComponent* root, TComponent* ancestor) {
  if (!root) throw EWriteError("No component to write");
  // References are named relative to FLookupRoot, and ancestor references relative to
  // FAncestorRoot.
  FRoot = FLookupRoot = root;
  FAncestorRoot = ancestor;
  FIndent = 0;
  // The root block starts without a line break, so the text does not begin with an empty line.
  WriteComponentBlock(root, ancestor, true);
  FText += sLineBreak;
  FlushBuffer();
}

void TWriter::WriteComponent(TComponent* component) {
  TComponent* ancestor = nullptr;
  // A child is matched to the ancestor by name, so an unnamed child is always written as a new
  // "object".
  if (FAncestorRoot && !component->Name().empty()) ancestor = FAncestorRoot->FindComponent(component->Name());
  WriteComponentBlock(component, ancestor, false);
}

void TWriter::WriteComponentBlock(TComponent* component, TComponent* ancestor, bool isRoot) {
  // The Finally resets the writing state even when a property raises part-way through.
  component->SetWritingState(true);
  auto done = Finally([component] { component->SetWritingState(false); });
  if (!isRoot) NewLine();
  // "inherited" marks a component whose values were compared with its ancestor's, so only its
  // differences follow.
  FText += ancestor ? "inherited " : "object ";
  if (!component->Name().empty()) FText += component->Name() + ": ";
  FText += component->ClassName();
  ++FIndent;
  WriteProperties(component, ancestor, "");
  WriteChildren(component);
  --FIndent;
  NewLine();
  FText += "end";
}

void TWriter::WriteChildren(TComponent* component) {
  auto write = [this](TComponent* child) { WriteComponent(child); };
  const TStreamingHooks hooks = detail::FindStreamingHooks(component->ClassType());
  // A class with a GetChildren hook chooses its children itself and writes them through the same
  // WriteComponent path.
  if (hooks.GetChildren) {
    hooks.GetChildren(component, FRoot, write);
    return;
  }
  // Without a hook, only the root writes the components it owns. Subcomponents are skipped here
  // because they are written as properties of their owner.
  if (component != FRoot) return;
  for (Integer i = 0; i < component->ComponentCount(); ++i) {
    TComponent* child = component->Components(i);
    if (!child->ComponentStyle().Contains(csSubComponent)) write(child);
  }
}

// ---- Properties ----------------------------------------------------------------------------------

void TWriter::WriteProperties(TPersistent* instance, TPersistent* ancestor, const String& prefix) {
  // FWriting holds the objects whose properties are being written. Meeting one of them again, or
  // nesting 64 deep, means a loop of object properties and raises EWriteError.
  if (FWriting.size() >= MaxWriteDepth || std::find(FWriting.begin(), FWriting.end(), instance) != FWriting.end())
    throw EWriteError("Cannot write " + instance->ClassName() + ": its properties lead back to itself");
  // An ancestor of an unrelated class has nothing to compare, so every value is written as if
  // there were none.
  if (ancestor && !ancestor->InheritsFrom(instance->ClassType()) && !instance->InheritsFrom(ancestor->ClassType()))
    ancestor = nullptr;
  FWriting.push_back(instance);
  const bool savedRootOwn = FWritingRootOwn;
  // True only for the root itself with no prefix, and saved and restored around nested objects so
  // LeftOut does not reach them.
  FWritingRootOwn = instance == FRoot && prefix.empty();
  auto pop = Finally([this, savedRootOwn] {
    FWriting.pop_back();
    FWritingRootOwn = savedRootOwn;
  });
  for (PPropInfo prop : GetPropList(instance)) WriteProperty(instance, prop, ancestor, prefix);
  auto define = FindDefineProperties(instance->ClassType());
  // A component written in its own block also keeps its design info (its Left and Top).
  auto* component = prefix.empty() ? dynamic_cast<TComponent*>(instance) : nullptr;
  // FAncestor and FPrefix are set only for callbacks that go through DefineProperty or
  // DefineBinaryProperty.
  if (!define && !component) return;
  TPersistent* savedAncestor = FAncestor;
  const String savedPrefix = FPrefix;
  FAncestor = ancestor;
  FPrefix = prefix;
  auto restore = Finally([&] {
    FAncestor = savedAncestor;
    FPrefix = savedPrefix;
  });
  // DefineProperties callbacks run after the published properties, so their entries always follow
  // them in the block.
  if (define) define(instance, this);
  if (component) detail::DefineDesignInfo(component, this);
}

void TWriter::WriteProperty(TPersistent* instance, PPropInfo prop, TPersistent* ancestor, const String& prefix) {
  // Left-out and unstored properties write nothing, whatever their value.
  if (LeftOut(prop->Name()) || !IsStoredProp(instance, prop)) return;
  // Compares with the ancestor only when both classes share the same property info. Otherwise the
  // value is treated as new.
  if (ancestor && GetPropInfo(ancestor->ClassType(), prop->Name()) != prop) ancestor = nullptr;
  const TTypeKind kind = prop->Kind();
  // Object properties are handled before the writability check, because a read-only property can
  // still hold an object whose own properties are written.
  if (kind == tkClass) return WriteObjectProperty(instance, prop, ancestor, prefix);
  if (!prop->IsWritable()) return;

  if (kind == tkMethod) {
    const std::any event = GetMethodProp(instance, prop);
    const String name = detail::WrittenHandlerName(FLookupRoot, instance, prop, event);
    // With an ancestor, a cleared handler is written as nil, so the reader clears the inherited
    // one. Without an ancestor, an empty handler writes nothing.
    if (ancestor) {
      const String ancestorName = detail::WrittenHandlerName(FAncestorRoot, ancestor, prop, GetMethodProp(ancestor, prop));
      if (SameText(name, ancestorName)) return;
    } else if (name.empty()) {
      return;
    }
    BeginProperty(prefix + prop->Name());
    WriteIdent(name.empty() ? "nil" : name);
    return;
  }

  if (ancestor) {
    bool same;
    switch (kind) {
      case tkFloat:
        same = GetFloatProp(instance, prop) == GetFloatProp(ancestor, prop);
        break;
      case tkString:
      case tkLString:
      case tkWString:
      case tkUString: {
        String made, ancestorMade;
        same = GetStrPropRef(instance, prop, made) == GetStrPropRef(ancestor, prop, ancestorMade);
        break;
      }
      case tkVariant: {
        const Variant a = GetVariantProp(instance, prop), b = GetVariantProp(ancestor, prop);
        try {
          // Values of different types, or ones that cannot be compared, count as different and are
          // written.
          same = a.VType() == b.VType() && VarSameValue(a, b);
        } catch (const EVariantError&) {
          same = false;
        }
        break;
      }
      default:
        same = SameOrdinalValues(instance, ancestor, prop);
    }
    if (same) return;
  }
  const bool isText = kind == tkString || kind == tkLString || kind == tkWString || kind == tkUString;
  // A text is read once, for its default and for writing it, and where its object holds it: a
  // long caption is not copied.
  String made;
  // made is declared first so that the reference stays valid whenever GetStrPropRef builds the
  // text into it.
  const String& textValue = isText ? GetStrPropRef(instance, prop, made) : made;
  // Defaults are checked only without an ancestor. A value that differs from its ancestor is
  // written even when it equals the default.
  if (isText && !ancestor) {
    if (prop->HasDefault() ? textValue == prop->Default().AsString() : textValue.empty()) return;
  } else if (!isText && !ancestor && IsDefaultPropValue(instance, prop)) {
    return;
  }

  // Work out the text first, so that a value that cannot be written leaves nothing behind.
  String text;
  TQuotedLength quoted;
  switch (kind) {
    case tkInteger: {
      const Int64 value = GetOrdProp(instance, prop);
      String ident;
      // A value with a name for its type (IntToIdentOf) is written as that identifier, else as a
      // number.
      if (IntToIdentOf(prop->PropType(), static_cast<Integer>(value), ident))
        text = ident;
      else
        text = IntToStr(value);
      break;
    }
    case tkInt64:
      text = IntToStr(GetOrdProp(instance, prop));
      break;
    case tkChar:
    case tkWChar:
      text = QuoteString(CharToString(static_cast<Char>(GetOrdProp(instance, prop))));
      break;
    case tkEnumeration:
      text = GetEnumProp(instance, prop);
      break;
    case tkSet: {
      text = GetSetProp(instance, prop, true);
      String spaced;
      // Adds a space after each comma of the set text.
      for (char c : text) {
        spaced += c;
        if (c == ',') spaced += ' ';
      }
      text = spaced;
      break;
    }
    case tkFloat:
      text = FloatText(GetFloatProp(instance, prop));
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      // Quoted straight into the form's text once it is known to go there.
      try {
        // Only the length is worked out here. The error is given the property's name so the
        // message says which property failed.
        quoted = QuotedLength(textValue);
      } catch (const EWriteError& e) {
        throw EWriteError("Cannot write " + prop->Name() + ": " + e.Message());
      }
      break;
    case tkVariant:
      text = VariantText(GetVariantProp(instance, prop));
      break;
    // Other kinds are not written at all.
    default:
      return;
  }
  // Reached only after every check that can raise, so a refused value never leaves "Name = " in
  // the text.
  BeginProperty(prefix + prop->Name());
  if (isText)
    AppendQuoted(FText, textValue, quoted);
  else
    FText += text;
}

void TWriter::WriteObjectProperty(TPersistent* instance, PPropInfo prop, TPersistent* ancestor, const String& prefix) {
  TObject* value = GetObjectProp(instance, prop);
  TObject* ancestorValue = ancestor ? GetObjectProp(ancestor, prop) : nullptr;
  auto* component = dynamic_cast<TComponent*>(value);
  // A component-typed property names another component unless its value is a subcomponent, which
  // is written inline like any object.
  const bool isReference = prop->PropType()->ClassType->InheritsFrom(TComponent::StaticClass()) &&
                           !(component && component->ComponentStyle().Contains(csSubComponent));
  if (isReference) {
    if (!prop->IsWritable()) return;
    const String name = component ? ReferenceName(component, FLookupRoot) : String();
    if (ancestor) {
      auto* ancestorComponent = dynamic_cast<TComponent*>(ancestorValue);
      const String ancestorName = ancestorComponent ? ReferenceName(ancestorComponent, FAncestorRoot) : String();
      // Unchanged from the ancestor, whether both are nil or both name the same component
      // (case-insensitive), so nothing is written.
      if (SameText(name, ancestorName) && (component == nullptr) == (ancestorComponent == nullptr)) return;
      // The ancestor held a component and this one holds none, so nil is written to clear it.
      if (!component) {
        BeginProperty(prefix + prop->Name());
        FText += "nil";
        return;
      }
    }
    // A component that cannot be named from the lookup root is not written.
    if (name.empty()) return;
    BeginProperty(prefix + prop->Name());
    FText += name;
    return;
  }
  if (auto* collection = dynamic_cast<TCollection*>(value)) {
    auto* ancestorCollection = dynamic_cast<TCollection*>(ancestorValue);
    // Without an ancestor collection, only a non-empty collection is written.
    if (ancestorCollection ? CollectionsEqual(collection, ancestorCollection, FLookupRoot, FAncestorRoot)
                           : collection->Count() == 0)
      return;
    BeginProperty(prefix + prop->Name());
    WriteCollection(collection);
    return;
  }
  // Nested objects, subcomponents among them, write their properties in this block with a dotted
  // prefix, as Font.Size.
  if (auto* persistent = dynamic_cast<TPersistent*>(value))
    WriteProperties(persistent, dynamic_cast<TPersistent*>(ancestorValue), prefix + prop->Name() + ".");
}

// The name a reader resolves back to the component: relative to the lookup root, then to the
// root's owner, else qualified by the component's owner. Empty when it cannot be named.
String TWriter::ReferenceName(TComponent* component, TComponent* lookupRoot) const {
  // Example: with lookup root Form1, a button owned by Form1 gives "Button1", and a button owned
  // by Frame1, itself owned by Form1, gives "Frame1.Button1".
  if (!component || component->Name().empty()) return String();
  if (!lookupRoot) return component->Name();
  if (component == lookupRoot || component->Owner() == lookupRoot) return component->Name();
  if (lookupRoot->Owner() && component->Owner() == lookupRoot->Owner()) return component->Name();
  TComponent* owner = component->Owner();
  if (owner && !owner->Name().empty() &&
      (owner->Owner() == lookupRoot || (lookupRoot->Owner() && owner->Owner() == lookupRoot->Owner())))
    return owner->Name() + "." + component->Name();
  return String();
}

// hasData false, a missing callback or a left-out name writes nothing.
void TWriter::DefineProperty(const String& name, TReaderProc, TWriterProc writeData, bool hasData) {
  if (!hasData || !writeData || LeftOut(name)) return;
  BeginProperty(FPrefix + name);
  const Integer savedValues = FValues;
  const size_t savedLevel = FValueLevel;
  FValues = 0;
  // Saved and reset so that a DefineProperty reached inside the callback, for example through a
  // collection, keeps its own count.
  FValueLevel = FLists.size();
  writeData(this);
  const Integer written = FValues;
  const bool closed = FLists.size() == FValueLevel;
  FValues = savedValues;
  FValueLevel = savedLevel;
  // Every list the callback opened must be closed, and exactly one value written at the starting
  // depth.
  if (written != 1 || !closed) throw EWriteError("The entry " + name + " must write exactly one value");
}

void TWriter::DefineBinaryProperty(const String& name, TStreamProc, TStreamProc writeData, bool hasData) {
  if (!hasData || !writeData || LeftOut(name)) return;
  // Freed by the Finally even when the callback raises.
  TMemoryStream* stream = TMemoryStream::Create();
  auto freeStream = Finally([stream] { stream->Free(); });
  writeData(stream);
  TBytes bytes(static_cast<size_t>(stream->Size()));
  stream->SetPosition(0);
  if (!bytes.empty()) stream->ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  BeginProperty(FPrefix + name);
  // The binary value is kept out of the count of an enclosing DefineProperty.
  const Integer savedValues = FValues;
  WriteBinary(bytes);
  FValues = savedValues;
}

// ---- Values --------------------------------------------------------------------------------------

void TWriter::WriteListBegin() {
  BeginValue();
  FText += '(';
  FLists.push_back('(');
  ++FIndent;
}

void TWriter::WriteListEnd() {
  // A '<' on top belongs to a collection, which is closed only inside WriteCollection.
  if (FLists.empty() || FLists.back() != '(') throw EWriteError("WriteListEnd without WriteListBegin");
  FLists.pop_back();
  --FIndent;
  // The ')' follows the last value directly, on its line.
  FText += ')';
}

void TWriter::WriteString(const String& value) {
  BeginValue();
  // Raises for a text that QuoteString refuses.
  FText += QuoteString(value);
}

void TWriter::WriteChar(Char value) { WriteString(CharToString(value)); }

void TWriter::WriteIdent(const String& value) {
  BeginValue();
  FText += value;
}

void TWriter::WriteInteger(Int64 value) {
  BeginValue();
  FText += IntToStr(value);
}

void TWriter::WriteBoolean(bool value) { WriteIdent(value ? "True" : "False"); }

void TWriter::WriteFloat(Extended value) {
  // The text is made before BeginValue, so a refused number adds nothing to the text.
  const String text = FloatText(value);
  BeginValue();
  FText += text;
}

void TWriter::WriteCurrency(Currency value) {
  BeginValue();
  FText += CurrencyText(value);
}

void TWriter::WriteDate(TDateTime value) {
  const String text = FloatText(value);
  BeginValue();
  FText += text + "d";
}

void TWriter::WriteVariant(const Variant& value) {
  const String text = VariantText(value);
  BeginValue();
  FText += text;
}

void TWriter::WriteBinary(const TBytes& value) {
  BeginValue();
  static const char digits[] = "0123456789ABCDEF";
  FText += '{';
  ++FIndent;
  for (size_t i = 0; i < value.size(); ++i) {
    // More than 32 bytes go in rows of 32 on lines of their own. For 40 bytes that is one row of
    // 32 and one of 8, while 32 or fewer stay on the property's line.
    if (i % 32 == 0 && value.size() > 32) NewLine();
    FText += digits[value[i] >> 4];
    FText += digits[value[i] & 15];
  }
  --FIndent;
  FText += '}';
}

void TWriter::WriteCollection(TCollection* collection) {
  BeginValue();
  // Null and empty are written alike as "<>".
  if (!collection || collection->Count() == 0) {
    FText += "<>";
    return;
  }
  FText += '<';
  // The '<' on FLists keeps BeginValue from breaking lines for values inside items, and raises in
  // WriteListEnd if it is met there.
  FLists.push_back('<');
  ++FIndent;
  const Integer savedValues = FValues;
  for (Integer i = 0; i < collection->Count(); ++i) {
    NewLine();
    FText += "item";
    ++FIndent;
    WriteProperties(collection->Items(i), nullptr, "");
    --FIndent;
    NewLine();
    FText += "end";
  }
  // Restored so that values written inside the items do not count toward an enclosing
  // DefineProperty.
  FValues = savedValues;
  --FIndent;
  FLists.pop_back();
  FText += '>';
}

}  // namespace vcl
