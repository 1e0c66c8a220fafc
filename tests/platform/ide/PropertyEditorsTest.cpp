// The standard property editors over one and two selected components: texts, value lists,
// errors, sub-properties, dialogs and the default drawing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/db/ClientDataSet.h"
#include "platform/gfx/Images.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/rtl/Registry.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform/ide/Gadget.h"
#include "tests/platform/ide/IdeTestSupport.h"
#include "tests/support/Owned.h"

namespace vcltest {
namespace {

using namespace vcl;

struct PropertyEditors : ::testing::Test {
  TComponent* root = TComponent::Create(nullptr);
  TGadget* one = Make<TGadget>("Gadget1");
  TGadget* two = Make<TGadget>("Gadget2");
  TBigGadget* big = Make<TBigGadget>("Big1");
  THeadlessDesigner designer{root};

  PropertyEditors() { root->SetName("Form1"); }
  ~PropertyEditors() override { root->Free(); }

  template <class T>
  T* Make(const char* name) {
    T* t = T::Create(root);
    t->SetName(name);
    return t;
  }
  // The editor of a property of the given objects; freed with the test.
  TPropertyEditor* Editor(const char* prop, TDesignerSelections selection) {
    TPropertyEditor* editor = CreatePropertyEditor(selection, prop, &designer);
    if (editor) editors.emplace_back(editor);
    return editor;
  }
  std::vector<String> Values(TPropertyEditor* editor) {
    std::vector<String> values;
    editor->GetValues([&](const String& v) { values.push_back(v); });
    return values;
  }
  std::vector<Owned<TPropertyEditor>> editors;
};

// Typed in for both gadgets, shown back, and what the objects then hold.
TEST_F(PropertyEditors, TextsRoundTripOverTwoComponents) {
  struct Case {
    const char* prop;
    const char* typed;
    const char* shown;
  } cases[] = {
      {"Count", " -12 ", "-12"},        {"Letter", "z", "z"},
      {"Letter", "#9", "#9"},           {"Shade", "GSDARK", "gsDark"},
      {"Enabled", "false", "False"},    {"Ratio", "2.5", "2.5"},
      {"Scale", "0.1", "0.1"},          {"Big", "9000000000", "9000000000"},
      {"Caption", " padded ", " padded "}, {"Color", "clRed", "clRed"},
      {"Color", "$00123456", "$00123456"}, {"Cursor", "crHandPoint", "crHandPoint"},
      {"Value", "text", "text"},        {"Buddy", "big1", "Big1"},
  };
  for (const Case& c : cases) {
    TPropertyEditor* editor = Editor(c.prop, {one, two});
    ASSERT_NE(editor, nullptr) << c.prop;
    editor->SetValue(c.typed);
    EXPECT_EQ(editor->GetValue(), c.shown) << c.prop;
    EXPECT_TRUE(editor->AllEqual()) << c.prop;
    EXPECT_EQ(Editor(c.prop, {two})->GetValue(), c.shown) << c.prop << " reached both";
  }
  EXPECT_EQ(one->Buddy(), big);
  EXPECT_EQ(two->Count, -12);
  EXPECT_EQ(designer.ModifiedCount(), static_cast<Integer>(std::size(cases)));
}

// The inspector shows the common value, and nothing where the objects differ.
TEST_F(PropertyEditors, DifferingValuesShowEmpty) {
  one->Count = 3;
  two->Count = 4;
  one->Shade = two->Shade = gsMedium;
  one->Caption = "a";
  two->Caption = "b";
  one->Ratio = two->Ratio = 1.5;
  one->Marks = TGadgetMarks{gmBold};
  two->Marks = TGadgetMarks{gmBold, gmItalic};
  one->SetBuddy(big);
  struct Case {
    const char* prop;
    const char* visual;
  } cases[] = {{"Count", ""}, {"Shade", "gsMedium"}, {"Caption", ""}, {"Ratio", "1.5"},
               {"Marks", ""}, {"Buddy", ""},         {"Enabled", "True"}};
  for (const Case& c : cases) EXPECT_EQ(Editor(c.prop, {one, two})->GetVisualValue(), c.visual) << c.prop;
  EXPECT_EQ(Editor("Count", {one, two})->GetValue(), "3") << "the value itself is the first object's";
}

// A text that is no value raises, and no object changes.
TEST_F(PropertyEditors, InvalidTextsRaiseAndChangeNothing) {
  struct Case {
    const char* prop;
    const char* typed;
  } cases[] = {{"Count", "12x"}, {"Count", "40000"},   {"Letter", "ab"},  {"Letter", "#x"},
               {"Shade", "gsPurple"}, {"Enabled", "yes"}, {"Ratio", "1,2,3"}, {"Color", "clNoSuch"},
               {"Cursor", "crNoSuch"}, {"Buddy", "Nobody"}, {"Buddy", "Form1"}, {"Big", ""}};
  for (const Case& c : cases) {
    TPropertyEditor* editor = Editor(c.prop, {one, two});
    const String before = editor->GetValue();
    EXPECT_THROW(editor->SetValue(c.typed), EPropertyError) << c.prop << " = " << c.typed;
    EXPECT_EQ(editor->GetValue(), before) << c.prop;
  }
  EXPECT_EQ(designer.ModifiedCount(), 0);
}

TEST_F(PropertyEditors, ValueListsAndAttributes) {
  EXPECT_EQ(Values(Editor("Shade", {one})), (std::vector<String>{"gsLight", "gsMedium", "gsDark"}));
  EXPECT_EQ(Values(Editor("Enabled", {one})), (std::vector<String>{"False", "True"}));
  // The designer's components of the property's class, in the form's order.
  EXPECT_EQ(Values(Editor("Buddy", {one})), (std::vector<String>{"Gadget1", "Gadget2", "Big1"}));
  const auto colors = Values(Editor("Color", {one}));
  EXPECT_NE(std::find(colors.begin(), colors.end(), "clBtnFace"), colors.end());
  const auto cursors = Values(Editor("Cursor", {one}));
  EXPECT_NE(std::find(cursors.begin(), cursors.end(), "crHandPoint"), cursors.end());

  EXPECT_TRUE(Editor("Shade", {one})->GetAttributes().Contains(paValueList));
  EXPECT_TRUE(Editor("Color", {one})->GetAttributes().Contains(paDialog));
  EXPECT_TRUE(Editor("Items", {one})->GetAttributes().Contains(paDialog));
  EXPECT_TRUE(Editor("ReadOnlyText", {one})->Attributes().Contains(paReadOnly));
  EXPECT_FALSE(Editor("Caption", {one})->Attributes().Contains(paReadOnly));
  EXPECT_EQ(Editor("Caption", {one})->GetName(), "Caption");
  EXPECT_EQ(Editor("Caption", {one, two})->PropCount(), 2);
  EXPECT_EQ(Editor("Caption", {one, two})->GetComponent(1), two);
  EXPECT_EQ(Editor("Caption", {one})->Designer(), &designer);
  // The collection editor edits one collection: not offered for two objects.
  EXPECT_EQ(Editor("Items", {one, two}), nullptr);
  EXPECT_EQ(Editor("NoSuchProperty", {one}), nullptr);
  EXPECT_EQ(Editor("Caption", {one, root}), nullptr) << "not every object has it";
}

TEST_F(PropertyEditors, EditStepsThroughAValueList) {
  TPropertyEditor* shade = Editor("Shade", {one, two});
  two->Shade = gsDark;
  shade->Edit();
  shade->Edit();
  shade->Edit();
  EXPECT_EQ(one->Shade, gsLight) << "light, medium, dark and round again";
  EXPECT_EQ(two->Shade, gsLight);
}

// Each element is a True/False sub-property; switching one keeps the others of each object.
TEST_F(PropertyEditors, SetElementsAsSubProperties) {
  one->Marks = TGadgetMarks{gmBold};
  two->Marks = TGadgetMarks{gmBold, gmUnderline};
  TPropertyEditor* marks = Editor("Marks", {one, two});
  EXPECT_EQ(Editor("Marks", {one})->GetValue(), "[gmBold]");
  std::vector<Owned<TPropertyEditor>> elements;
  marks->GetProperties([&](TPropertyEditor* e) { elements.emplace_back(e); });
  ASSERT_EQ(elements.size(), 3u);
  EXPECT_EQ(elements[2]->GetName(), "gmUnderline");
  EXPECT_EQ(elements[0]->GetVisualValue(), "True");
  EXPECT_EQ(elements[2]->GetVisualValue(), "") << "the objects differ";
  elements[1]->SetValue("True");
  EXPECT_EQ(one->Marks, (TGadgetMarks{gmBold, gmItalic}));
  EXPECT_EQ(two->Marks, (TGadgetMarks{gmBold, gmItalic, gmUnderline}));
  elements[0]->SetValue("False");
  EXPECT_EQ(one->Marks, TGadgetMarks{gmItalic});
  EXPECT_THROW(elements[0]->SetValue("maybe"), EPropertyError);
}

// A sub-object's published properties, with their own editors (the font name lists fonts).
TEST_F(PropertyEditors, ClassSubPropertiesReachEveryObject) {
  TPropertyEditor* font = Editor("Font", {one, two});
  EXPECT_EQ(font->GetValue(), "(TFont)");
  std::vector<Owned<TPropertyEditor>> subs;
  font->GetProperties([&](TPropertyEditor* e) { subs.emplace_back(e); });
  TPropertyEditor* name = nullptr;
  TPropertyEditor* color = nullptr;
  for (auto& e : subs) {
    if (e->GetName() == "Name") name = e.get();
    if (e->GetName() == "Color") color = e.get();
  }
  ASSERT_NE(name, nullptr);
  ASSERT_NE(color, nullptr);
  EXPECT_EQ(name->ClassType(), TFontNameProperty::StaticClass());
  EXPECT_EQ(color->ClassType(), TColorProperty::StaticClass());
  color->SetValue("clNavy");
  EXPECT_EQ(one->Font()->Color(), clNavy);
  EXPECT_EQ(two->Font()->Color(), clNavy);
}

// A setter that refuses part-way: the components before it keep the value, the designer hears
// of them, and the message names the one that refused.
TEST_F(PropertyEditors, ARefusalPartWayStillReportsWhatWasWritten) {
  TPropertyEditor* buddy = Editor("Buddy", {one, two});
  ASSERT_NE(buddy, nullptr);
  try {
    buddy->SetValue("Gadget2");
    ADD_FAILURE() << "Gadget2 took itself as its buddy";
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "Gadget2: A gadget cannot be its own buddy");
  }
  EXPECT_EQ(one->Buddy(), two);
  EXPECT_EQ(two->Buddy(), nullptr);
  EXPECT_EQ(designer.ModifiedCount(), 1);
  // Refused by the first: nothing was written, nothing is reported.
  EXPECT_THROW(Editor("Buddy", {one, two})->SetValue("Gadget1"), EPropertyError);
  EXPECT_EQ(designer.ModifiedCount(), 1);
  // One component alone: its own message, unchanged.
  try {
    Editor("Buddy", {two})->SetValue("Gadget2");
    ADD_FAILURE();
  } catch (const EPropertyError& e) {
    EXPECT_EQ(e.Message(), "A gadget cannot be its own buddy");
  }
}

// A dataset that cannot open, alone or among others, is named once with the reason.
TEST_F(PropertyEditors, ADatasetThatCannotOpenIsNamedOnce) {
  Owned<TClientDataSet> people(TClientDataSet::Create(nullptr));
  people->SetName("People");
  people->SetFileName("/nonexistent/people.cds");
  Owned<TClientDataSet> other(TClientDataSet::Create(nullptr));
  other->SetName("Other");
  other->FieldDefs()->Add("Name", ftString, 20);
  other->CreateDataSet();
  other->Close();
  for (const TDesignerSelections& selection : {TDesignerSelections{people.get()}, TDesignerSelections{other.get(), people.get()}}) {
    try {
      Editor("Active", selection)->SetValue("True");
      ADD_FAILURE() << "People opened";
    } catch (const EPropertyError& e) {
      EXPECT_EQ(e.Message().rfind("Opening People: ", 0), 0u) << e.Message();
      EXPECT_EQ(e.Message().find("People", 9), String::npos) << e.Message();
    }
    EXPECT_FALSE(people->Active());
  }
}

TEST_F(PropertyEditors, DialogsOfFontAndColourKeepingCustomColours) {
  UseMemoryRegistry();
  TDialogScript script;
  script.AnswerFont("Verdana", 14).AnswerColor(clTeal).Answer(mrCancel);
  Editor("Font", {one, two})->Edit();
  EXPECT_EQ(two->Font()->Name(), "Verdana");
  EXPECT_EQ(two->Font()->Size(), 14);
  TPropertyEditor* color = Editor("Color", {one, two});
  color->Edit();
  EXPECT_EQ(two->Color, clTeal);
  color->Edit();  // cancelled: the colour stays
  EXPECT_EQ(one->Color, clTeal);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(designer.ModifiedCount(), 2);
}

TEST_F(PropertyEditors, CollectionEditOpensTheEditorOfItsClass) {
  TPropertyEditor* items = Editor("Items", {one});
  EXPECT_EQ(items->GetValue(), "(TCollection)");
  struct TCall {
    IDesigner* designer;
    TClass editorClass;
    TComponent* component;
    TCollection* collection;
    String prop;
  } call{};
  SetShowCollectionEditorProc([&](IDesigner* d, TClass cls, TComponent* c, TCollection* coll, const String& p,
                                  TColOptions) { call = {d, cls, c, coll, p}; });
  SetDefaultCollectionEditorClass(TGadget::StaticClass());  // any class stands for the window here
  items->Edit();
  SetShowCollectionEditorProc(nullptr);
  SetDefaultCollectionEditorClass(nullptr);
  EXPECT_EQ(call.designer, &designer);
  EXPECT_EQ(call.editorClass, TGadget::StaticClass());
  EXPECT_EQ(call.component, one);
  EXPECT_EQ(call.collection, one->Items());
  EXPECT_EQ(call.prop, "Items");
  EXPECT_THROW(items->Edit(), EPropertyError) << "no collection editor to open";
}

// The colour editor draws a swatch of the value left of its text; other editors draw text only.
TEST_F(PropertyEditors, ColourSwatchAndDefaultDrawing) {
  Owned<TBitmap> bitmap(TBitmap::Create());
  bitmap->SetSize(120, 16);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(clWhite);
  canvas->FillRect(TRect(0, 0, 120, 16));
  one->Color = clRed;
  TPropertyEditor* color = Editor("Color", {one});
  DrawPropertyValue(color, canvas, TRect(0, 0, 120, 16), false);
  EXPECT_EQ(canvas->Pixels(8, 8), clRed);
  EXPECT_EQ(canvas->Pixels(1, 1), clBlack) << "the swatch's frame";
  EXPECT_GT(MeasurePropertyListWidth(color, "clRed", canvas),
            MeasurePropertyListWidth(Editor("Caption", {one}), "clRed", canvas));

  one->Caption = "abc";
  canvas->FillRect(TRect(0, 0, 120, 16));
  DrawPropertyValue(Editor("Caption", {one}), canvas, TRect(0, 0, 120, 16), false);
  EXPECT_EQ(canvas->Pixels(8, 8) == clRed, false);
  EXPECT_EQ(PropertyValueRect(Editor("Caption", {one}), TRect(1, 2, 3, 4)), TRect(1, 2, 3, 4));
}

// A value far longer than its cell draws as its start does: what is past the cell is not laid
// out, whether the text is of one-byte or of several-byte characters.
TEST_F(PropertyEditors, ALongValueDrawsAsItsStart) {
  auto picture = [this](const String& caption, const String& listValue) {
    Owned<TBitmap> bitmap(TBitmap::Create());
    bitmap->SetSize(120, 32);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clWhite);
    canvas->FillRect(TRect(0, 0, 120, 32));
    one->Caption = caption;
    DrawPropertyValue(Editor("Caption", {one}), canvas, TRect(0, 0, 120, 16), false);
    DrawPropertyListValue(Editor("Caption", {one}), listValue, canvas, TRect(0, 16, 120, 32), false);
    std::vector<TColor> pixels;
    for (Integer y = 0; y < 32; ++y)
      for (Integer x = 0; x < 120; ++x) pixels.push_back(canvas->Pixels(x, y));
    return pixels;
  };
  for (const String& letter : {String("W"), String("\xC3\xA9"), String("\xE2\x82\xAC")}) {
    SCOPED_TRACE(letter);
    String start, whole;
    for (int i = 0; i < 60; ++i) start += letter;
    for (int i = 0; i < 200000; ++i) whole += letter;
    const auto expected = picture(start, start);
    EXPECT_EQ(picture(whole, whole), expected);
    EXPECT_EQ(one->Caption, whole) << "the value itself is whole";
  }
}

// A string editor whose value is of its own making.
class TBracketProperty : public TStringProperty {
  VCL_CLASS(TBracketProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  String GetValue() override { return "<" + GetStrValue() + ">"; }
};

// What a row shows of a text: its start, cut at a character's start; nothing where the objects
// differ; and an editor's own value where it makes one.
TEST_F(PropertyEditors, ARowShowsTheStartOfTheVisualValue) {
  one->Caption = "a\xC3\xA9\xC3\xA9z";
  two->Caption = "other";
  struct Case {
    TDesignerSelections selection;
    size_t room;
    const char* shown;
  } cases[] = {{{one}, 4, "a\xC3\xA9"},        {{one}, 5, "a\xC3\xA9\xC3\xA9"}, {{one}, 6, "a\xC3\xA9\xC3\xA9z"},
               {{one}, 100, "a\xC3\xA9\xC3\xA9z"}, {{one}, 0, ""},             {{one, two}, 100, ""}};
  for (const Case& c : cases) EXPECT_EQ(Editor("Caption", c.selection)->GetVisualValuePart(c.room), c.shown) << c.room;
  two->Caption = one->Caption;
  EXPECT_EQ(Editor("Caption", {one, two})->GetVisualValuePart(4), "a\xC3\xA9");

  Owned<TBracketProperty> bracket(TBracketProperty::Create(&designer, 1));
  bracket->SetPropEntry(0, one, GetPropInfo(one->ClassType(), "Caption"));
  EXPECT_EQ(bracket->GetVisualValuePart(100), "<a\xC3\xA9\xC3\xA9z>");
  EXPECT_EQ(bracket->GetVisualValuePart(2), "<a");
}

}  // namespace
}  // namespace vcltest
