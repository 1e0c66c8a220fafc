/*
 * Tests the form-file writer and reader on a tree of published test classes: a form owning
 * widgets, a box holding widgets that are written inside it, and widgets carrying a collection of
 * notes with nested looks. Setters, Loaded and a stored function append entries to the shared Log,
 * together with the component's state letters. Tests can therefore check which calls ran, in what
 * order, and under csLoading, csReading or csWriting. The streaming hooks registered at start-up
 * choose which children each component writes and record where the reader places a widget, through
 * the shared Boxes map that the fixture clears. Further tests cover string literals, descendant
 * writing, reference resolution and the class registry's counting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/rtl/Collections.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"

using namespace vcl;

namespace {

// What the setters, Loaded and the reference writer saw, in order.
std::vector<String> Log;

// Letters in fixed order L, R, W for csLoading, csReading, csWriting. A setter running during a
// read logs "LR"; no flags gives "".
String States(TComponent* c) {
  String s;
  if (c->ComponentState().Contains(csLoading)) s += "L";
  if (c->ComponentState().Contains(csReading)) s += "R";
  if (c->ComponentState().Contains(csWriting)) s += "W";
  return s;
}

enum TWidgetOption { woBorder, woShadow, woWrap, woFocus };
VCL_ENUM(TWidgetOption, woBorder, woShadow, woWrap, woFocus)
using TWidgetOptions = Set<TWidgetOption>;
VCL_SET(TWidgetOptions)
enum TWidgetAlign { waNone, waTop, waClient };
VCL_ENUM(TWidgetAlign, waNone, waTop, waClient)

class TLook : public TPersistent {
  VCL_CLASS(TLook, TPersistent)
 public:
  TLook() = default;
  const String& FaceName() const { return FFaceName; }
  void SetFaceName(const String& value) { FFaceName = value; }
  Integer Size() const { return FSize; }
  void SetSize(Integer value) { FSize = value; }
  TWidgetOptions Marks() const { return FMarks; }
  void SetMarks(TWidgetOptions value) { FMarks = value; }
  // Copies all three fields from another TLook; any other source goes to the inherited Assign.
  void Assign(TPersistent* source) override {
    if (auto* look = dynamic_cast<TLook*>(source)) {
      FFaceName = look->FFaceName;
      FSize = look->FSize;
      FMarks = look->FMarks;
      return;
    }
    inherited::Assign(source);
  }

 private:
  // These start values equal the published defaults, so a new look writes nothing, and only
  // changed parts appear, as "Look.FaceName = 'Mono'".
  String FFaceName = "Sans";
  Integer FSize = 8;
  TWidgetOptions FMarks;
};
VCL_PUBLISHED(TLook,
  property("FaceName", &TLook::FaceName, &TLook::SetFaceName).defaultValue(String("Sans")),
  property("Size", &TLook::Size, &TLook::SetSize).defaultValue(8),
  property("Marks", &TLook::Marks, &TLook::SetMarks).defaultValue(TWidgetOptions{}));

class TNote : public TCollectionItem {
  VCL_CLASS(TNote, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  const String& Text() const { return FText; }
  void SetText(const String& value) { FText = value; }
  Integer Weight() const { return FWeight; }
  void SetWeight(Integer value) { FWeight = value; }
  const Variant& Amount() const { return FAmount; }
  void SetAmount(const Variant& value) { FAmount = value; }
  TLook* Look() const { return FLook; }
  // Copies into the note's own look instead of taking the pointer, so FLook stays owned by the
  // note and is freed in its destructor.
  void SetLook(TLook* value) { FLook->Assign(value); }
  ~TNote() override { FLook->Free(); }

 private:
  String FText;
  // Starts at its default of 1, so Weight is written only when changed, as "Weight = 7" in the
  // sample.
  Integer FWeight = 1;
  Variant FAmount;
  TLook* FLook = TLook::Create();
};
VCL_PUBLISHED(TNote,
  property("Text", &TNote::Text, &TNote::SetText),
  property("Weight", &TNote::Weight, &TNote::SetWeight).defaultValue(1),
  property("Amount", &TNote::Amount, &TNote::SetAmount),
  property("Look", &TNote::Look, &TNote::SetLook));

class TWidget : public TComponent {
  VCL_CLASS(TWidget, TComponent)
  VCL_PUBLISHED_ACCESS(TWidget)
 public:
  // The widget owns its look, string list and notes collection; the destructor frees all three.
  explicit TWidget(TComponent* owner)
      : TComponent(owner),
        FLook(TLook::Create()),
        FLines(TStringList::Create()),
        FNotes(TOwnedCollection::Create(this, TNote::StaticClass())) {}
  ~TWidget() override {
    FLook->Free();
    FLines->Free();
    FNotes->Free();
  }

  const String& Caption() const { return FCaption; }
  // Each setter goes through Set, so every assignment the reader makes shows up in Log.
  void SetCaption(const String& value) { Set("Caption", FCaption, value); }
  TWidgetOptions Options() const { return FOptions; }
  void SetOptions(TWidgetOptions value) { Set("Options", FOptions, value); }
  TWidgetAlign Align() const { return FAlign; }
  void SetAlign(TWidgetAlign value) { Set("Align", FAlign, value); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { Set("Enabled", FEnabled, value); }
  double Scale() const { return FScale; }
  void SetScale(double value) { Set("Scale", FScale, value); }
  Char Accel() const { return FAccel; }
  void SetAccel(Char value) { Set("Accel", FAccel, value); }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 value) { Set("Big", FBig, value); }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& value) { Set("Value", FValue, value); }
  TLook* Look() const { return FLook; }
  void SetLook(TLook* value) { FLook->Assign(value); }
  TStrings* Lines() const { return FLines; }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  TCollection* Notes() const { return FNotes; }
  TWidget* Buddy() const { return FBuddy; }
  void SetBuddy(TWidget* value) { Set("Buddy", FBuddy, value); }
  const String& Secret() const { return FSecret; }
  void SetSecret(const String& value) { FSecret = value; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& value) { FHint = value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }
  // Published with a nullptr setter and always returns 3, so it never appears in written text.
  Integer Count() const { return 3; }
  // A plain field published with typeName TTint, so the integer-constant names registered for
  // TTint are used when reading and writing it.
  Integer Tint = 0;
  TBytes Data;

  TNotifyEvent OnChange;

  // Logs the states and, when set, the buddy's name, which shows that references are resolved
  // before Loaded.
  void Loaded() override {
    Log.push_back(Name() + ".Loaded:" + States(this) + (FBuddy ? " buddy=" + FBuddy->Name() : String()));
    inherited::Loaded();
  }

 protected:
  // The stored function for Hint logs this widget's and its owner's states, then returns
  // FShowHint. Hint is therefore written only while ShowHint is on.
  bool IsHintStored() const {
    Log.push_back(Name() + ".stored:" + States(const_cast<TWidget*>(this)) + "/" + (Owner() ? States(Owner()) : ""));
    return FShowHint;
  }
  // Adds Data, which is not published, as binary. The reader resizes Data to the stream's size
  // before reading into it. The last argument makes the writer skip Data when it is empty.
  void DefineProperties(TFiler* filer) {
    filer->DefineBinaryProperty(
        "Data", [this](TStream* s) { Data.resize(static_cast<size_t>(s->Size())); if (!Data.empty()) s->ReadBuffer(Data.data(), s->Size()); },
        [this](TStream* s) { s->WriteBuffer(Data.data(), static_cast<Int64>(Data.size())); }, !Data.empty());
  }

 private:
  template <class T>
  void Set(const char* name, T& field, const T& value) {
    Log.push_back(Name() + "." + name + ":" + States(this));
    field = value;
  }

  String FCaption;
  // Starts as {woBorder}, matching the default, so "Options = []" is a real change: written, and
  // set when read.
  TWidgetOptions FOptions{woBorder};
  TWidgetAlign FAlign = waNone;
  bool FEnabled = true;
  double FScale = 0;
  Char FAccel = 0;
  Int64 FBig = 0;
  Variant FValue;
  TLook* FLook;
  TStringList* FLines;
  TOwnedCollection* FNotes;
  TWidget* FBuddy = nullptr;
  String FSecret;
  String FHint;
  bool FShowHint = false;
};
// Secret is stored(false) and never written. OnChange is written as the handler's method name.
// Data comes from DefineProperties, not from a published entry.
VCL_PUBLISHED(TWidget,
  property("Caption", &TWidget::Caption, &TWidget::SetCaption),
  property("Options", &TWidget::Options, &TWidget::SetOptions).defaultValue(TWidgetOptions{woBorder}),
  property("Align", &TWidget::Align, &TWidget::SetAlign).defaultValue(waNone),
  property("Enabled", &TWidget::Enabled, &TWidget::SetEnabled).defaultValue(true),
  property("Scale", &TWidget::Scale, &TWidget::SetScale),
  property("Accel", &TWidget::Accel, &TWidget::SetAccel).defaultValue(Char(0)),
  property("Big", &TWidget::Big, &TWidget::SetBig).defaultValue(0),
  property("Value", &TWidget::Value, &TWidget::SetValue),
  property("Look", &TWidget::Look, &TWidget::SetLook),
  property("Lines", &TWidget::Lines, &TWidget::SetLines),
  property("Notes", &TWidget::Notes),
  property("Buddy", &TWidget::Buddy, &TWidget::SetBuddy),
  property("Secret", &TWidget::Secret, &TWidget::SetSecret).stored(false),
  property("ShowHint", &TWidget::ShowHint, &TWidget::SetShowHint).defaultValue(false),
  property("Hint", &TWidget::Hint, &TWidget::SetHint).stored(&TWidget::IsHintStored),
  property("Count", &TWidget::Count, nullptr),
  property("Tint", &TWidget::Tint).typeName("TTint").defaultValue(0),
  property("OnChange", &TWidget::OnChange),
  defineProperties(&TWidget::DefineProperties));

// A container: the widgets it holds are written inside it and get it back as their box.
class TBox : public TWidget {
  VCL_CLASS(TBox, TWidget)
 public:
  using TWidget::TWidget;
  // The widgets in this box. Filled by the parent hook when reading, or by hand in BuildSample;
  // the box's child hook writes them inside the box.
  std::vector<TWidget*> Held;
};

class TForm : public TComponent {
  VCL_CLASS(TForm, TComponent)
 public:
  explicit TForm(TComponent* owner) : TComponent(owner) {}
  const String& Title() const { return FTitle; }
  void SetTitle(const String& value) { FTitle = value; }
  TWidget* Main() const { return FMain; }
  void SetMain(TWidget* value) { FMain = value; }
  // Records the sender's name; the sample wires Alpha's OnChange to it.
  void WidgetChange(TObject* sender) { Changes.push_back(static_cast<TComponent*>(sender)->Name()); }
  void Loaded() override {
    Log.push_back(Name() + ".Loaded:" + States(this));
    inherited::Loaded();
  }
  std::vector<String> Changes;
  // Published as a field: reading a component named First sets it, and anything else leaves it
  // nullptr.
  TWidget* First = nullptr;  // a published field

 private:
  String FTitle;
  TWidget* FMain = nullptr;
};
VCL_PUBLISHED(TForm,
  property("Title", &TForm::Title, &TForm::SetTitle),
  property("Main", &TForm::Main, &TForm::SetMain),
  method("WidgetChange", &TForm::WidgetChange),
  field("First", &TForm::First));

// Maps each boxed widget to its box. The form's child hook skips widgets found here, so each is
// written once, inside its box.
std::map<TWidget*, TBox*> Boxes;

struct RegisterTestClasses {
  RegisterTestClasses() {
    // Names for TTint: tiRed is 1 and tiBlue is 2, matched without case by SameText. Values
    // without a name make both lambdas return false, so the number is used as is.
    RegisterIntegerConsts(
        "TTint",
        [](const String& ident, Integer& value) {
          if (SameText(ident, "tiRed")) value = 1;
          else if (SameText(ident, "tiBlue")) value = 2;
          else return false;
          return true;
        },
        [](Integer value, String& ident) {
          if (value == 1) ident = "tiRed";
          else if (value == 2) ident = "tiBlue";
          else return false;
          return true;
        });
    RegisterClasses({TWidget::StaticClass(), TBox::StaticClass(), TForm::StaticClass()});
    RegisterStreamingHooks(TBox::StaticClass(),
                           TStreamingHooks{[](TComponent* box, TComponent*, const std::function<void(TComponent*)>& proc) {
                                             // A box's children are exactly its Held widgets, in
                                             // the order they were added.
                                             for (TWidget* w : static_cast<TBox*>(box)->Held) proc(w);
                                           },
                                           nullptr, nullptr});
    RegisterStreamingHooks(TForm::StaticClass(),
                           TStreamingHooks{[](TComponent* form, TComponent*, const std::function<void(TComponent*)>& proc) {
                                             // A form's children are its owned components, except
                                             // widgets listed in Boxes.
                                             for (Integer i = 0; i < form->ComponentCount(); ++i) {
                                               auto* w = dynamic_cast<TWidget*>(form->Components(i));
                                               if (!w || !Boxes.count(w)) proc(form->Components(i));
                                             }
                                           },
                                           nullptr, nullptr});
    // When the reader places a widget under a box, the widget is appended to Held and mapped in
    // Boxes. Under any other parent nothing happens.
    RegisterStreamingHooks(TWidget::StaticClass(), TStreamingHooks{nullptr, nullptr, [](TComponent* child, TComponent* parent) {
                                                     auto* box = dynamic_cast<TBox*>(parent);
                                                     auto* widget = static_cast<TWidget*>(child);
                                                     if (!box) return;
                                                     box->Held.push_back(widget);
                                                     Boxes[widget] = box;
                                                   }});
  }
} registerTestClasses;

struct FormFixture : ::testing::Test {
  // Clears the shared Log and Boxes so no test sees another test's entries.
  FormFixture() {
    Log.clear();
    Boxes.clear();
  }
  ~FormFixture() override {
    // Frees every form made by NewForm, which also frees the widgets they own.
    for (TForm* f : forms) f->Free();
    Boxes.clear();
  }
  TForm* NewForm(const String& name = "") {
    TForm* form = TForm::Create(nullptr);
    if (!name.empty()) form->SetName(name);
    forms.push_back(form);
    return form;
  }
  // nullptr when no component has that name or it is not a TWidget.
  static TWidget* Widget(TForm* form, const String& name) { return dynamic_cast<TWidget*>(form->FindComponent(name)); }
  // Drops carriage returns so expected texts can use plain '\n' whatever line ending the writer
  // uses.
  static String Normalized(String text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
  }
  std::vector<TForm*> forms;
};

// A tree with every kind of value, built in code.
TForm* BuildSample(FormFixture& fx) {
  TForm* form = fx.NewForm("Form1");
  form->SetTitle("It's \"quoted\"\tand tabbed, ünïcödé");
  TWidget* a = TWidget::Create(form);
  a->SetName("Alpha");
  // Empty, as in a new widget, so Caption is not written.
  a->SetCaption("");
  a->SetOptions({woShadow, woFocus});
  a->SetAlign(waClient);
  a->SetEnabled(false);
  a->SetScale(0.1);
  a->SetAccel(U'é');
  a->SetBig(-9000000000LL);
  // The scaled value 123456 is 12.3456, written as "12.3456c".
  a->SetValue(Variant(Currency::FromScaled(123456)));
  a->Look()->SetFaceName("Mono");
  a->Look()->SetMarks({woWrap});
  a->Lines()->AddStrings({"first line", "", "l'ast, with = and \"quotes\""});
  auto* n1 = static_cast<TNote*>(a->Notes()->Add());
  n1->SetText("one");
  n1->SetAmount(Null());
  auto* n2 = static_cast<TNote*>(a->Notes()->Add());
  n2->SetWeight(7);
  // A date variant, written as "45000.25d" and read back as varDate.
  n2->SetAmount(Variant::FromDate(45000.25));
  n2->Look()->SetSize(12);
  a->SetSecret("not written");
  a->SetHint("not stored while ShowHint is off");
  a->Data = {0x00, 0x7F, 0xFF, 0x10};
  a->OnChange = TNotifyEvent(form, &TForm::WidgetChange);

  TBox* box = TBox::Create(form);
  box->SetName("Box");
  box->SetShowHint(true);
  box->SetHint("a hint");
  box->SetValue(Variant(true));
  // Inner is owned by the form but held by the box. The Held and Boxes entries are set by hand, as
  // the parent hook would set them when reading.
  TWidget* inner = TWidget::Create(form);
  inner->SetName("Inner");
  inner->SetValue(Variant("text"));
  inner->SetBuddy(a);
  box->Held.push_back(inner);
  Boxes[inner] = box;
  // Alpha and Inner point at each other, so one of the two references always comes before the
  // component it names.
  a->SetBuddy(inner);
  form->SetMain(box);
  return form;
}

TEST_F(FormFixture, TextLeavesOutDefaultsAndUnstoredValues) {
  TForm* form = BuildSample(*this);
  const String text = Normalized(ComponentToText(form));
  // Alpha writes no Caption, Secret, Hint, Count or Tint. Data is its four bytes in hex, 00 7F FF
  // 10. Inner appears inside Box, not at form level.
  EXPECT_EQ(text,
            "object Form1: TForm\n"
            "  Title = 'It''s \"quoted\"'#9'and tabbed, ünïcödé'\n"
            "  Main = Box\n"
            "  object Alpha: TWidget\n"
            "    Options = [woShadow, woFocus]\n"
            "    Align = waClient\n"
            "    Enabled = False\n"
            "    Scale = 0.1\n"
            "    Accel = 'é'\n"
            "    Big = -9000000000\n"
            "    Value = 12.3456c\n"
            "    Look.FaceName = 'Mono'\n"
            "    Look.Marks = [woWrap]\n"
            "    Lines.Strings = (\n"
            "      'first line'\n"
            "      ''\n"
            "      'l''ast, with = and \"quotes\"')\n"
            "    Notes = <\n"
            "      item\n"
            "        Text = 'one'\n"
            "        Amount = Null\n"
            "      end\n"
            "      item\n"
            "        Weight = 7\n"
            "        Amount = 45000.25d\n"
            "        Look.Size = 12\n"
            "      end>\n"
            "    Buddy = Inner\n"
            "    OnChange = WidgetChange\n"
            "    Data = {007FFF10}\n"
            "  end\n"
            "  object Box: TBox\n"
            "    Value = True\n"
            "    ShowHint = True\n"
            "    Hint = 'a hint'\n"
            "    object Inner: TWidget\n"
            "      Value = 'text'\n"
            "      Buddy = Alpha\n"
            "    end\n"
            "  end\n"
            "end\n");
}

TEST_F(FormFixture, TreeReadsBackEqual) {
  TForm* original = BuildSample(*this);
  const String text = ComponentToText(original);
  // Cleared, so Inner can only get back into Boxes through the reader's parent hook.
  Boxes.clear();
  TForm* copy = NewForm();
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->Name(), "Form1");
  EXPECT_EQ(ComponentToText(copy), text);

  TWidget* alpha = Widget(copy, "Alpha");
  ASSERT_NE(alpha, nullptr);
  // Nothing named First is in the text, so the published field stays nullptr.
  EXPECT_EQ(copy->First, nullptr) << "no component is named First";
  EXPECT_EQ(alpha->Lines()->Count(), 3);
  EXPECT_EQ(alpha->Notes()->Count(), 2);
  EXPECT_TRUE(VarIsNull(static_cast<TNote*>(alpha->Notes()->Items(0))->Amount()));
  EXPECT_EQ(VarType(static_cast<TNote*>(alpha->Notes()->Items(1))->Amount()), varDate);
  EXPECT_EQ(VarType(alpha->Value()), varCurrency);
  EXPECT_EQ(alpha->Value().AsCurrency(), Currency::FromScaled(123456));
  EXPECT_EQ(alpha->Data, (TBytes{0x00, 0x7F, 0xFF, 0x10}));
  EXPECT_EQ(alpha->Secret(), "");
  EXPECT_EQ(alpha->Hint(), "");
  TWidget* inner = Widget(copy, "Inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(alpha->Buddy(), inner);
  EXPECT_EQ(inner->Buddy(), alpha);
  EXPECT_EQ(Boxes[inner], copy->Main()) << "the child hook placed Inner in its box";
  ASSERT_TRUE(alpha->OnChange);
  // The handler must be bound to the copy form: calling it records "Alpha" in copy->Changes.
  alpha->OnChange(alpha);
  EXPECT_EQ(copy->Changes, std::vector<String>{"Alpha"});
  // All three components end with no state flags after the read.
  for (TComponent* c : {static_cast<TComponent*>(copy), static_cast<TComponent*>(alpha), static_cast<TComponent*>(inner)})
    EXPECT_EQ(States(c), "");
}

// The text handed over whole and the text read from it whole are those of the stream.
TEST_F(FormFixture, TextsGivenWholeAreTheStreamsTexts) {
  TForm* original = BuildSample(*this);
  // Two 70000-byte runs around a tab, quotes and CRLF give a long literal with escapes on both
  // sides of the middle.
  Widget(original, "Inner")->SetCaption(String("\t'") + String(70000, 'x') + "''\r\n" + String(70000, 'y'));
  TStringStream stream;
  WriteComponent(&stream, original);
  const String text = ComponentToText(original);
  EXPECT_EQ(text, stream.DataString());
  // The second prefix is the UTF-8 byte order mark, which the reader must skip.
  for (const String& prefix : {String(), String("\xEF\xBB\xBF")}) {
    SCOPED_TRACE(prefix.empty() ? "plain" : "byte order mark");
    TForm* copy = NewForm();
    ReadComponentFromText(prefix + text, copy);
    EXPECT_EQ(Widget(copy, "Inner")->Caption(), Widget(original, "Inner")->Caption());
    EXPECT_EQ(ComponentToText(copy), text);
  }
}

// Every string comes back as it was, whatever it holds and wherever in the eight-byte words the
// writer and the reader scan its special characters fall; the literal is the one expected.
TEST_F(FormFixture, StringsRoundTripAsWritten) {
  const String plain = "abcdefghijklmnopqrstuvwxyz";
  // 3 << 20 is 3145728 x's, then a quote, five y's, an é and 1000003 z's. The quote and é fall
  // deep inside one long line.
  const String longLine = String(3 << 20, 'x') + "'" + String(5, 'y') + "\xC3\xA9" + String(1000003, 'z');
  // "1234567\t" puts the tab at byte 7, the last byte of the first eight-byte word; "12345678\t"
  // puts it at byte 8, the first byte of the next word. "1234567" plus é splits the two bytes of é
  // across that boundary.
  const struct {
    String Value, Literal;
  } cases[] = {
      {"a", "'a'"},
      {"'", "''''"},
      {"''", "''''''"},
      {"it's", "'it''s'"},
      {plain + "'", "'" + plain + "'''"},
      {"'" + plain, "'''" + plain + "'"},
      {"\t", "#9"},
      {"a\tb", "'a'#9'b'"},
      {"\r\n", "#13#10"},
      {"line 1\r\nline 2\n", "'line 1'#13#10'line 2'#10"},
      {"\x01\x1F\x7F", "#1#31#127"},
      {"x\x7F'", "'x'#127''''"},
      {"1234567\t", "'1234567'#9"},
      {"12345678\t", "'12345678'#9"},
      {"123456789'", "'123456789'''"},
      {"\xC3\xBCn\xC3\xAF", "'\xC3\xBCn\xC3\xAF'"},
      {"1234567\xC3\xA9" "89", "'1234567\xC3\xA9" "89'"},
      {"\xF0\x9F\x98\x80'\t\xE2\x82\xAC", "'\xF0\x9F\x98\x80'''#9'\xE2\x82\xAC'"},
      {" \"quoted\" ", "' \"quoted\" '"},
      {longLine, "'" + String(3 << 20, 'x') + "''" + String(5, 'y') + "\xC3\xA9" + String(1000003, 'z') + "'"},
      {String(1 << 20, 'x') + "\xC3\xA9", "'" + String(1 << 20, 'x') + "\xC3\xA9'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Literal.substr(0, 40));
    TForm* original = NewForm("Form1");
    original->SetTitle(c.Value);
    const String text = Normalized(ComponentToText(original));
    const String expected = "object Form1: TForm\n  Title = " + c.Literal + "\nend\n";
    // Finds the first differing byte, so a failure prints its offset and 40 bytes instead of
    // megabytes of text.
    const auto differ = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end());
    EXPECT_TRUE(text == expected) << "from byte " << differ.first - text.begin() << ": "
                                  << text.substr(differ.first - text.begin(), 40);
    TForm* copy = NewForm();
    ReadComponentFromText(text, copy);
    EXPECT_EQ(copy->Title(), c.Value);
  }
}

// Literals written by hand or by other tools: pieces joined directly and across lines by '+',
// codes in decimal and hexadecimal, text that is not ASCII.
TEST_F(FormFixture, StringLiteralsOfOtherWritersReadAsOneValue) {
  // Each literal is read as the Title value. '+' joins pieces even across CRLF line breaks, and #$
  // codes are hexadecimal. #$1F600 becomes its four-byte UTF-8 form.
  const struct {
    String Literal, Value;
  } cases[] = {
      {"'ab' + 'cd'", "abcd"},
      {"'ab' +\n    'cd' +\r\n    #13#10", "abcd\r\n"},
      {"#65#$42'c'''#$e9", "ABc'\xC3\xA9"},
      {"#$1F600", "\xF0\x9F\x98\x80"},
      {"'tab\there'", "tab\there"},
      {"''", ""},
      {"'\xE2\x82\xAC' + ''''", "\xE2\x82\xAC'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Literal);
    TForm* form = NewForm();
    ReadComponentFromText("object Form1: TForm\n  Title = " + c.Literal + "\nend\n", form);
    EXPECT_EQ(form->Title(), c.Value);
  }
}

// The root's own properties named are left out, published or defined; the same names on its
// children and in their sub-objects stay.
TEST_F(FormFixture, ComponentTextLeavesOutTheRootsOwnNamedProperties) {
  TForm* form = BuildSample(*this);
  // The root's design info is written as "Left = 3" and "Top = 4", which the named list then
  // drops.
  form->SetDesignInfo(MakeDesignInfo(3, 4));
  Widget(form, "Alpha")->SetCaption("kept");
  Widget(form, "Alpha")->SetDesignInfo(MakeDesignInfo(5, 6));
  const String full = Normalized(ComponentToText(form));
  String expected = full;
  for (const String line : {"  Title = 'It''s \"quoted\"'#9'and tabbed, ünïcödé'\n", "  Left = 3\n", "  Top = 4\n"}) {
    const size_t at = expected.find(line);
    ASSERT_NE(at, String::npos) << line;
    expected.erase(at, line.size());
  }
  // Title, Left and Top are the root's own and are dropped. Caption, Data and FaceName belong only
  // to children and sub-objects there, so they stay, as the checks below show.
  const String text = Normalized(TWriter::ComponentText(form, {"Title", "Left", "Top", "Caption", "Data", "FaceName"}));
  EXPECT_EQ(text, expected);
  EXPECT_NE(text.find("    Left = 5\n    Top = 6\n"), String::npos);
  EXPECT_NE(text.find("    Caption = 'kept'\n"), String::npos);
  EXPECT_NE(text.find("    Look.FaceName = 'Mono'\n"), String::npos);
  EXPECT_NE(text.find("    Data = {"), String::npos);
}

TEST_F(FormFixture, IntegerConstantsAreWrittenAndReadByName) {
  TForm* form = NewForm("F");
  TWidget* w = TWidget::Create(form);
  w->SetName("W");
  w->Tint = 2;
  // 2 has the name tiBlue; 7 has no name and is written as a number.
  EXPECT_NE(ComponentToText(form).find("Tint = tiBlue"), String::npos);
  w->Tint = 7;
  EXPECT_NE(ComponentToText(form).find("Tint = 7"), String::npos);
  // "inherited W" reuses the existing W, and TIRED matches tiRed regardless of case.
  ReadComponentFromText("object F: TForm\n inherited W: TWidget\n Tint = TIRED\n end\nend", form);
  EXPECT_EQ(w->Tint, 1);
  // tiGreen has no name, so the read fails and Tint keeps its previous value of 1.
  EXPECT_THROW(ReadComponentFromText("object F: TForm\n inherited W: TWidget\n Tint = tiGreen\n end\nend", form),
               EReadError);
  EXPECT_EQ(w->Tint, 1);
}

TEST_F(FormFixture, PublishedFieldsAreSetAndNameTheClass) {
  TForm* form = NewForm();
  ReadComponentFromText("object F: TForm\n object First: TWidget\n end\nend", form);
  ASSERT_NE(form->First, nullptr);
  // The field points at the component the reader created under that name.
  EXPECT_EQ(form->First, form->FindComponent("First"));
}

// Setters run in stream order under csLoading and csReading, references are resolved after
// the whole stream, then every component gets Loaded once with csReading already cleared.
TEST_F(FormFixture, ReadingOrderAndStates) {
  TForm* form = NewForm();
  ReadComponentFromText(
      "object F: TForm\n"
      "  object A: TWidget\n"
      "    Buddy = B\n"
      "    Caption = 'a'\n"
      "    Align = waTop\n"
      "    Enabled = False\n"
      "  end\n"
      "  object B: TWidget\n"
      "    Options = []\n"
      "    Buddy = A\n"
      "  end\n"
      "end\n",
      form);
  // A's "Buddy = B" comes first in the text but is logged after every plain setter, with L only.
  // References wait for the whole stream, and csReading is already cleared by then. Loaded then
  // runs for F, A and B in that order, with the buddies set.
  EXPECT_EQ(Log, (std::vector<String>{"A.Caption:LR", "A.Align:LR", "A.Enabled:LR", "B.Options:LR", "A.Buddy:L",
                                      "B.Buddy:L", "F.Loaded:L", "A.Loaded:L buddy=B", "B.Loaded:L buddy=A"}));
  for (TComponent* c : {static_cast<TComponent*>(form), form->FindComponent("A"), form->FindComponent("B")})
    EXPECT_EQ(States(c), "");
}

TEST_F(FormFixture, CollectionsAreReadInPlace) {
  TForm* form = NewForm();
  TWidget* w = TWidget::Create(form);
  w->SetName("W");
  TCollection* notes = w->Notes();
  notes->Add();
  notes->Add();
  notes->Add();
  // Reading replaces the three existing items with one, in the same collection object.
  ReadComponentFromText("object F: TForm\n inherited W: TWidget\n Notes = <\n item\n Text = 'x'\n end>\n end\nend", form);
  EXPECT_EQ(w->Notes(), notes);
  ASSERT_EQ(notes->Count(), 1);
  EXPECT_EQ(static_cast<TNote*>(notes->Items(0))->Text(), "x");
  // An empty "<>" clears the collection.
  ReadComponentFromText("object F: TForm\n inherited W: TWidget\n Notes = <>\n end\nend", form);
  EXPECT_EQ(notes->Count(), 0);
}

TEST_F(FormFixture, WritingSetsCsWritingOnTheRootAndTheComponentBeingWritten) {
  TForm* form = NewForm("F");
  TWidget::Create(form)->SetName("W");
  Log.clear();
  ComponentToText(form);
  // The only entry is Hint's stored function for W. During the write, W and its owner, the root
  // form, both carry csWriting. No setter or Loaded runs.
  EXPECT_EQ(Log, std::vector<String>{"W.stored:W/W"});
  EXPECT_EQ(States(form), "");
  EXPECT_EQ(States(form->FindComponent("W")), "");
}

TEST_F(FormFixture, ReferencesResolveOnlyNearTheRoot) {
  TForm* outer = NewForm("Outer");
  TWidget* sibling = TWidget::Create(outer);
  sibling->SetName("Sibling");
  TForm* stranger = NewForm("Stranger");
  TWidget* far = TWidget::Create(stranger);
  far->SetName("Far");
  // The inner form is owned by Outer, which lets names owned by Outer resolve.
  TForm* inner = TForm::Create(outer);
  inner->SetName("InnerForm");
  TStringStream stream(
      "object InnerForm: TForm\n"
      "  object A: TWidget\n"
      "    Buddy = Sibling\n"
      "  end\n"
      "  object B: TWidget\n"
      "    Buddy = Far\n"
      "  end\n"
      "  object C: TWidget\n"
      "    Buddy = A\n"
      "  end\n"
      "end\n");
  TReader reader(&stream);
  // Reads into an existing root, keeping the reader so its unresolved names can be queried.
  reader.ReadRootComponent(inner);
  EXPECT_EQ(Widget(inner, "A")->Buddy(), sibling);
  // Far belongs to an unrelated form, so B's Buddy stays nil and Far is reported by name.
  EXPECT_EQ(Widget(inner, "B")->Buddy(), nullptr);
  EXPECT_EQ(Widget(inner, "C")->Buddy(), Widget(inner, "A"));
  EXPECT_EQ(reader.UnresolvedReferences(), std::vector<String>{"Far"});
}

TEST_F(FormFixture, ReadingANewRootThroughTheClassRegistry) {
  // With a nullptr root, the reader makes a TForm from the registered class name. The caller owns
  // it, so it is added to forms to be freed.
  TComponent* made = ReadComponentFromText("object Made: TForm\n Title = 'x'\n object W: TWidget\n end\nend", nullptr);
  ASSERT_NE(made, nullptr);
  forms.push_back(static_cast<TForm*>(made));
  EXPECT_EQ(made->ClassType(), TForm::StaticClass());
  EXPECT_EQ(static_cast<TForm*>(made)->Title(), "x");
  EXPECT_EQ(made->ComponentCount(), 1);
}

// Also after a literal that is most of the text, with more to read after it.
TEST_F(FormFixture, StreamPositionEndsAfterTheRoot) {
  const String big(100000, 'a');
  // Two roots back to back; the first carries a 100000-byte title.
  TStringStream stream("object A: TForm\n Title = '" + big + "'\n object W: TWidget\n  Caption = 'w'\n end\nend\n" +
                       "object B: TForm\n Title = 'b'\nend\n");
  TForm* a = NewForm();
  TForm* b = NewForm();
  ReadComponent(&stream, a);
  // Starts where the first read stopped, so the first read must end right after A's closing "end".
  ReadComponent(&stream, b);
  EXPECT_EQ(a->Name(), "A");
  EXPECT_EQ(a->Title(), big);
  ASSERT_NE(Widget(a, "W"), nullptr);
  EXPECT_EQ(Widget(a, "W")->Caption(), "w");
  EXPECT_EQ(b->Title(), "b");
}

TEST_F(FormFixture, DescendantsWriteOnlyWhatDiffersFromTheAncestor) {
  TForm* ancestor = NewForm("Base");
  ancestor->SetTitle("same");
  TWidget* aw = TWidget::Create(ancestor);
  aw->SetName("W");
  aw->SetCaption("base caption");
  aw->Lines()->Add("x");
  static_cast<TNote*>(aw->Notes()->Add())->SetText("n");

  TForm* derived = NewForm("Derived");
  derived->SetTitle("same");
  TWidget* dw = TWidget::Create(derived);
  dw->SetName("W");
  dw->SetCaption("base caption");
  dw->Lines()->Add("x");
  static_cast<TNote*>(dw->Notes()->Add())->SetText("n");
  dw->SetAlign(waTop);
  TWidget* extra = TWidget::Create(derived);
  extra->SetName("Extra");

  TStringStream stream;
  // Compares derived with ancestor. W is written as inherited with only its changed Align; Extra,
  // unknown to the ancestor, is written as a new object.
  WriteDescendent(&stream, derived, ancestor);
  EXPECT_EQ(Normalized(stream.DataString()),
            "inherited Derived: TForm\n"
            "  inherited W: TWidget\n"
            "    Align = waTop\n"
            "  end\n"
            "  object Extra: TWidget\n"
            "  end\n"
            "end\n");

  // Compares items by their properties. Setting one Weight to 2 makes the collections differ.
  EXPECT_TRUE(CollectionsEqual(aw->Notes(), dw->Notes(), ancestor, derived));
  static_cast<TNote*>(dw->Notes()->Items(0))->SetWeight(2);
  EXPECT_FALSE(CollectionsEqual(aw->Notes(), dw->Notes(), ancestor, derived));
  // Emptied lists now differ from the ancestor's one item each, so they are written out explicitly
  // as empty.
  dw->Lines()->Clear();
  dw->Notes()->Clear();
  TStringStream second;
  WriteDescendent(&second, derived, ancestor);
  EXPECT_NE(second.DataString().find("Lines.Strings = ()"), String::npos);
  EXPECT_NE(second.DataString().find("Notes = <>"), String::npos);
}

class TStray : public TComponent {
  VCL_CLASS(TStray, TComponent)
 public:
  using TComponent::TComponent;
};
namespace other {
class TWidget : public TComponent {
  VCL_CLASS(TWidget, TComponent)
 public:
  using TComponent::TComponent;
};
}  // namespace other

TEST(FormFileClassRegistry, RegistrationCountsAndRefusesNameClashes) {
  // Not registered yet, so GetClass gives nullptr.
  EXPECT_EQ(GetClass("TStray"), nullptr);
  RegisterClass(TStray::StaticClass());
  // Registering twice counts twice: the first UnRegisterClass keeps the class, and the second
  // removes it.
  RegisterClass(TStray::StaticClass());
  // Lookup ignores case.
  EXPECT_EQ(FindClass("tstray"), TStray::StaticClass());
  UnRegisterClass(TStray::StaticClass());
  EXPECT_EQ(GetClass("TStray"), TStray::StaticClass());
  UnRegisterClass(TStray::StaticClass());
  // After removal, FindClass throws EClassNotFound, where GetClass would give nullptr.
  EXPECT_THROW(FindClass("TStray"), EClassNotFound);
  // other::TWidget has the same class name as the registered TWidget but is a different class, so
  // it is refused.
  EXPECT_THROW(RegisterClass(other::TWidget::StaticClass()), EFilerError) << "another class is registered as TWidget";
}

namespace replacing {
// A unit's own TStray built on the one above.
class TStray : public ::TStray {
  VCL_CLASS(TStray, ::TStray)
 public:
  using ::TStray::TStray;
};
}  // namespace replacing

TEST(FormFileClassRegistry, ASameNamedDescendantTakesTheNameOverUntilItIsUnregistered) {
  RegisterClass(TStray::StaticClass());
  // A descendant with the same name takes the name over. It is registered twice, so it needs two
  // unregisters.
  RegisterClass(replacing::TStray::StaticClass());
  RegisterClass(replacing::TStray::StaticClass());
  EXPECT_EQ(GetClass("TSTRAY"), replacing::TStray::StaticClass());
  TComponent* made = ReadComponentFromText("object S: TStray\nend", nullptr);
  EXPECT_EQ(made->ClassType(), replacing::TStray::StaticClass());
  made->Free();
  RegisterClass(TStray::StaticClass());  // counted for the class it names, the name stays taken over
  EXPECT_EQ(GetClass("TStray"), replacing::TStray::StaticClass());
  UnRegisterClass(replacing::TStray::StaticClass());
  // One unregister of the descendant leaves its second count, so the name stays with it.
  EXPECT_EQ(GetClass("TStray"), replacing::TStray::StaticClass());
  UnRegisterClass(replacing::TStray::StaticClass());
  // The descendant is gone, and the name returns to the base class, which still holds two counts.
  EXPECT_EQ(GetClass("TStray"), TStray::StaticClass());
  UnRegisterClass(TStray::StaticClass());
  UnRegisterClass(TStray::StaticClass());
  // Both counts of the base class are removed, so the name is free again.
  EXPECT_EQ(GetClass("TStray"), nullptr);
}

}  // namespace
