/*
 * Tests that the form-file reader refuses bad text with an EReadError whose message starts with
 * the line at fault, and that the writer refuses values the reader could not take back. A small
 * set of published classes is registered once by the initializer of registered, which each reading
 * test asserts first: a gadget with every kind of property, a host that publishes methods, and a
 * sprocket whose parent hook accepts only gadgets. The parameterized test reads each bad text into
 * a host that already owns one component, then checks the tree and the state flags. The last test
 * shows that a failed read leaves nothing behind that spoils a later read.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Collections.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"

using namespace vcl;

namespace {

enum TGadgetKind { gkPlain, gkFancy };
// Gives the reader the names it accepts for Kind; any other identifier, such as gkPurple, fails
// with "invalid value".
VCL_ENUM(TGadgetKind, gkPlain, gkFancy)
enum TGadgetFlag { gfOne, gfTwo };
// Gives the reader the member names it accepts inside Flags brackets, so gfSix is refused as a set
// member.
VCL_ENUM(TGadgetFlag, gfOne, gfTwo)
using TGadgetFlags = Set<TGadgetFlag>;

// A collection item with one settable property, so "Parts = < item ... end >" has something to
// set. It is never registered, so naming it as a component class fails with "class TPart not
// found".
class TPart : public TCollectionItem {
  VCL_CLASS(TPart, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  Integer Size() const { return FSize; }
  void SetSize(Integer value) { FSize = value; }

 private:
  Integer FSize = 0;
};
VCL_PUBLISHED(TPart, property("Size", &TPart::Size, &TPart::SetSize));

class TGadget : public TComponent {
  VCL_CLASS(TGadget, TComponent)
 public:
  // The gadget creates its Parts collection of TPart items and frees it in its destructor; Parts
  // is published without a setter, so the reader fills this same collection.
  explicit TGadget(TComponent* owner) : TComponent(owner), FParts(TCollection::Create(TPart::StaticClass())) {}
  ~TGadget() override { FParts->Free(); }
  String Caption;
  Integer Count = 0;
  TGadgetKind Kind = gkPlain;
  TGadgetFlags Flags;
  TGadget* Ref = nullptr;
  TNotifyEvent OnPing;
  TCollection* Parts() const { return FParts; }
  // Published with a nullptr setter, so "Size = 3" in text fails as read-only.
  Integer Size() const { return 1; }
  Integer Limit() const { return FLimit; }
  void SetLimit(Integer value) {
    if (value > 10) throw EInvalidOperation("Limit must be at most 10");
    FLimit = value;
  }
  // Counts Loaded calls, so tests can check that a failed read never calls Loaded and a successful
  // read calls it exactly once.
  int LoadedCalls = 0;
  void Loaded() override {
    ++LoadedCalls;
    inherited::Loaded();
  }

 private:
  TCollection* FParts;
  Integer FLimit = 0;
};
VCL_PUBLISHED(TGadget,
  property("Caption", &TGadget::Caption),
  property("Count", &TGadget::Count),
  property("Kind", &TGadget::Kind),
  property("Flags", &TGadget::Flags),
  property("Ref", &TGadget::Ref),
  property("OnPing", &TGadget::OnPing),
  property("Parts", &TGadget::Parts),
  property("Size", &TGadget::Size, nullptr),
  property("Limit", &TGadget::Limit, &TGadget::SetLimit));

// Ping has the TNotifyEvent shape (one TObject* argument), so "OnPing = Ping" fits. Other takes an
// extra Integer and is refused as "does not fit".
class TGadgetHost : public TGadget {
  VCL_CLASS(TGadgetHost, TGadget)
 public:
  using TGadget::TGadget;
  void Ping(TObject*) {}
  void Other(TObject*, Integer) {}
};
VCL_PUBLISHED(TGadgetHost, method("Ping", &TGadgetHost::Ping), method("Other", &TGadgetHost::Other));

// A component of another kind, for references of the wrong class.
class TSprocket : public TComponent {
  VCL_CLASS(TSprocket, TComponent)
 public:
  using TComponent::TComponent;
};

// The comma expression registers the classes and the sprocket hook, then yields true. Tests assert
// it, which also makes them use the initializer.
const bool registered =
    (RegisterClasses({TGadget::StaticClass(), TGadgetHost::StaticClass(), TSprocket::StaticClass()}),
     // A sprocket takes its place under a gadget only.
     RegisterStreamingHooks(TSprocket::StaticClass(),
                            TStreamingHooks{nullptr, nullptr,
                                            [](TComponent*, TComponent* parent) {
                                              // The parent hook runs when the reader places a
                                              // sprocket under its parent. Throwing aborts the
                                              // read, and the reader reports the hook's message
                                              // with the line.
                                              if (!Is<TGadget>(parent))
                                                throw EInvalidOperation("A sprocket sits on gadgets only");
                                            }}),
     true);

// One case: name becomes the test's suffix, text is read as the form text, and message is only a
// prefix of the expected message.
struct BadText {
  const char* name;
  const char* text;
  const char* message;  // the start of the expected message
};

class FormFileErrors : public ::testing::TestWithParam<BadText> {};

// Malformed text raises EReadError naming the line; the components the reader made are gone,
// the ones that existed are still there, and no state flag is left behind.
TEST_P(FormFileErrors, RaiseNamingTheLineAndLeaveTheTreeConsistent) {
  ASSERT_TRUE(registered);
  // The host has no owner and is freed at the end. Keep is a child that exists before the read and
  // must survive it.
  TGadgetHost* host = TGadgetHost::Create(nullptr);
  host->SetName("Host");
  TGadget* keep = TGadget::Create(host);
  keep->SetName("Keep");
  try {
    // The text's root must match host: same name handling and TGadgetHost class, otherwise
    // WrongRootClass.
    ReadComponentFromText(GetParam().text, host);
    ADD_FAILURE() << "no exception";
  } catch (const EReadError& e) {
    // rfind(prefix, 0) returns 0 only when the message begins with the prefix, so anything after
    // the prefix is not checked.
    EXPECT_EQ(e.Message().rfind(GetParam().message, 0), 0u) << e.Message();
  }
  // Exactly one component is left, and it is Keep: anything the reader created before the error,
  // such as A and B in ErrorAfterChildren, has been freed.
  EXPECT_EQ(host->ComponentCount(), 1);
  EXPECT_EQ(host->Components(0), keep);
  // Empty state sets show that csLoading and csReading were cleared on the error path. LoadedCalls
  // of 0 shows that Loaded does not run after a failed read.
  EXPECT_TRUE(host->ComponentState().Empty());
  EXPECT_TRUE(keep->ComponentState().Empty());
  EXPECT_EQ(keep->LoadedCalls, 0);
  host->Free();
}

String DeepText() {
  String text = "object Host: TGadgetHost\n";
  for (int i = 0; i < 300; ++i) text += "object G" + std::to_string(i) + ": TGadget\n";
  return text;
}
// Kept at namespace scope because BadText stores only the c_str pointer, which must outlive the
// test run.
const String deep = DeepText();

INSTANTIATE_TEST_SUITE_P(
    Cases, FormFileErrors,
    ::testing::Values(
        BadText{"Empty", "", "Line 1: 'object' expected but end of text found"},
        BadText{"NoEnd", "object Host: TGadgetHost\n  Caption = 'x'\n", "Line 3: a property name, 'object' or 'end' expected"},
        BadText{"WrongRootClass", "object Host: TPart\nend", "Line 1: a TGadgetHost expected but TPart found"},
        BadText{"UnknownProperty", "object Host: TGadgetHost\n object G: TGadget\n  Colour = 1\n end\nend",
                "Line 3: property Colour does not exist in TGadget"},
        BadText{"UnknownEnumName", "object Host: TGadgetHost\n Kind = gkPurple\nend", "Line 2: invalid value 'gkPurple'"},
        BadText{"UnknownSetMember", "object Host: TGadgetHost\n Flags = [gfOne, gfSix]\nend",
                "Line 2: invalid set member 'gfSix'"},
        BadText{"OpenSet", "object Host: TGadgetHost\n Flags = [gfOne\nend", "Line 3: ',' or ']' expected"},
        BadText{"IntegerOutOfRange", "object Host: TGadgetHost\n Count = 99999999999\nend", "Line 2: Invalid property value"},
        BadText{"HugeNumber", "object Host: TGadgetHost\n Count = 999999999999999999999\nend", "Line 2: number too large"},
        BadText{"StringForInteger", "object Host: TGadgetHost\n Count = 'x'\nend", "Line 2: invalid value a string"},
        BadText{"NumberGlued", "object Host: TGadgetHost\n Count = 12abc\nend", "Line 2: invalid number"},
        BadText{"UnterminatedString", "object Host: TGadgetHost\n Caption = 'abc\nend", "Line 2: unterminated string"},
        BadText{"NotUtf8InString", "object Host: TGadgetHost\n Caption = 'ab\xFF\xFE'\nend",
                "Line 2: a quoted string holds bytes that are not UTF-8 at character 3"},
        BadText{"BadCharacterCode", "object Host: TGadgetHost\n Caption = #1114112\nend", "Line 2: invalid character code #1114112"},
        BadText{"LongCharacterCode", "object Host: TGadgetHost\n Caption = #4294967296\nend",
                "Line 2: invalid character code #4294967296"},
        BadText{"LongHexCharacterCode", "object Host: TGadgetHost\n Caption = 'a'#$100000000000041\nend",
                "Line 2: invalid character code #$100000000000041"},
        BadText{"NulCharacterCode", "object Host: TGadgetHost\n Caption = 'a'#0'b'\nend",
                "Line 2: a quoted string holds a NUL character (#0)"},
        BadText{"PlusWithoutString", "object Host: TGadgetHost\n Caption = 'a' +\n 5\nend", "Line 3: string expected after '+'"},
        BadText{"UnknownClass", "object Host: TGadgetHost\n object X: TNoSuchThing\n end\nend", "Line 2: class TNoSuchThing not found"},
        BadText{"NotAComponentClass", "object Host: TGadgetHost\n object X: TPart\n end\nend", "Line 2: class TPart not found"},
        BadText{"DuplicateName", "object Host: TGadgetHost\n object G: TGadget\n end\n object G: TGadget\n end\nend",
                "Line 4: A component named G already exists"},
        BadText{"MissingInherited", "object Host: TGadgetHost\n inherited Gone: TGadget\n end\nend",
                "Line 2: inherited component Gone not found"},
        BadText{"MissingEquals", "object Host: TGadgetHost\n Caption 'x'\nend", "Line 2: '=' expected"},
        BadText{"ReadOnly", "object Host: TGadgetHost\n Size = 3\nend", "Line 2: property Size is read-only"},
        BadText{"NilOnPath", "object Host: TGadgetHost\n Ref.Caption = 'x'\nend", "Line 2: property Ref of TGadgetHost is nil"},
        BadText{"UnknownMethod", "object Host: TGadgetHost\n OnPing = Pong\nend", "Line 2: method Pong not found"},
        BadText{"MethodOfOtherType", "object Host: TGadgetHost\n OnPing = Other\nend", "Line 2: method Other does not fit"},
        BadText{"BadItem", "object Host: TGadgetHost\n Parts = <\n thing\n end>\nend", "Line 3: 'item' or '>' expected"},
        BadText{"ItemWithoutEnd", "object Host: TGadgetHost\n Parts = <\n item\n Size = 1\n", "Line 5: a property name or 'end' expected"},
        BadText{"OddBinary", "object Host: TGadgetHost\n Caption = {ABC}\nend", "Line 2: hexadecimal digit pairs expected"},
        BadText{"StrayCharacter", "object Host: TGadgetHost\n Caption = @\nend", "Line 2: unexpected '@'"},
        BadText{"ControlByte", "object Host: TGadgetHost\n\x01\nend", "Line 2: unexpected byte $01"},
        BadText{"TooDeep", deep.c_str(), "Line 202: components nested too deeply"},
        BadText{"SetterRefuses", "object Host: TGadgetHost\n object G: TGadget\n  Limit = 11\n end\nend",
                "Line 3: Limit must be at most 10"},
        BadText{"ParentRefused", "object Host: TGadgetHost\n object S: TSprocket\n  object T: TSprocket\n  end\n end\nend",
                "Line 3: A sprocket sits on gadgets only"},
        BadText{"ReferenceOfWrongClass",
                "object Host: TGadgetHost\n object W: TSprocket\n end\n object G: TGadget\n  Ref = Keep\n end\n Ref = W\nend",
                "Line 7: Invalid property value"},
        BadText{"ErrorAfterChildren",
                "object Host: TGadgetHost\n object A: TGadget\n  object B: TGadget\n  end\n end\n inherited Keep: TGadget\n "
                "Count = 'no'\n end\nend",
                "Line 7: invalid value a string"}),
    [](const ::testing::TestParamInfo<BadText>& p) { return std::string(p.param.name); });

// A NUL inside quotes would cut the text short wherever it goes: refused with its line, as any
// other byte the text cannot hold.
TEST(FormFileErrors, ANulInsideAQuotedStringIsRefused) {
  ASSERT_TRUE(registered);
  TGadgetHost* host = TGadgetHost::Create(nullptr);
  host->SetName("Host");
  try {
    ReadComponentFromText(String("object Host: TGadgetHost\n Caption = 'ab'\n Caption = 'x", 54) + String(1, '\0') +
                              "y'\nend",
                          host);
    ADD_FAILURE() << "no exception";
  } catch (const EReadError& e) {
    // Unlike NulCharacterCode, where #0 is written as a code, here the NUL is a raw byte inside
    // the quotes and gets its own message.
    EXPECT_EQ(e.Message().rfind("Line 3: a quoted string holds a NUL byte at character 2", 0), 0u) << e.Message();
  }
  host->Free();
}

// The writer keeps to what the reader takes: a NUL and bytes that are not UTF-8 (which have no
// form in the file) are refused naming the property.
TEST(FormFileErrors, TheWriterWritesNoTextTheReaderRefuses) {
  ASSERT_TRUE(registered);
  TGadgetHost* host = TGadgetHost::Create(nullptr);
  host->SetName("Host");
  // The explicit length 3 keeps the NUL, which the pointer constructor would stop at. The second
  // text ends in a byte that is not UTF-8.
  for (const String& text : {String("a\0b", 3), String("ab\xFF")}) {
    host->Caption = text;
    try {
      // The writer must throw EWriteError naming Caption instead of returning text.
      ComponentToText(host);
      ADD_FAILURE() << "a text the reader refuses was written";
    } catch (const EWriteError& e) {
      EXPECT_EQ(e.Message().rfind("Cannot write Caption: ", 0), 0u) << e.Message();
    }
  }
  host->Free();
}

TEST(FormFileErrorRecovery, ALaterReadStillWorks) {
  TGadgetHost* host = TGadgetHost::Create(nullptr);
  EXPECT_THROW(ReadComponentFromText("object H: TGadgetHost\n object G: TGadget\n Count = x\n end\nend", host), EReadError);
  // Reads the same names again. If G had been left behind by the failed read, this would fail as a
  // duplicate name. OnPing = Ping resolves against the root's published method.
  ReadComponentFromText("object H: TGadgetHost\n object G: TGadget\n Count = 2\n OnPing = Ping\n end\nend", host);
  auto* g = static_cast<TGadget*>(host->FindComponent("G"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Count, 2);
  EXPECT_TRUE(g->OnPing);
  // One Loaded call each, both from the successful read only.
  EXPECT_EQ(g->LoadedCalls, 1);
  EXPECT_EQ(host->LoadedCalls, 1);
  host->Free();
}

}  // namespace
