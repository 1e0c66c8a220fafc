// The IDE's registries: palette pages, component editors, property editors with their
// precedence, and categories; and what a registration owner leaves behind when it goes.
#include <gtest/gtest.h>

#include "platform/ide/ComponentEditors.h"
#include "platform/ide/DesignHooks.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/Menus.h"
#include "tests/platform/ide/Gadget.h"
#include "tests/support/Owned.h"

namespace vcltest {
namespace {

using namespace vcl;

// Declares an empty TStringProperty subclass with its own metaclass and inherited constructors, so
// each name below registers as a distinct editor class that behaves like the standard string
// editor.
#define TEST_EDITOR(Name)                 \
  class Name : public TStringProperty {   \
    VCL_CLASS(Name, TStringProperty)      \
   public:                                \
    using TStringProperty::TStringProperty; \
  };
// TEditorA to TEditorF do nothing of their own: the precedence tests only check which class a
// lookup returns.
TEST_EDITOR(TEditorA)
TEST_EDITOR(TEditorB)
TEST_EDITOR(TEditorC)
TEST_EDITOR(TEditorD)
TEST_EDITOR(TEditorE)
TEST_EDITOR(TEditorF)

// Every test registers in the name of its own owner, which goes at the end.
struct Registrations : ::testing::Test {
  // The char's address, not its value, names this test's registrations, and each fixture instance
  // has its own address.
  const char ownerTag = 0;
  // Declared after ownerTag, so the scope receives the address of a member that is already
  // constructed.
  TRegistrationScope scope{&ownerTag};
  // Empties the registries for the next test even when assertions failed. Tests that already
  // called RemoveRegistrationsOf reach here with nothing left to remove.
  ~Registrations() override { RemoveRegistrationsOf(&ownerTag); }
};

// The design hooks: the nearest class's answers, and none once their owner went.
TEST_F(Registrations, DesignHooksAnswerForTheNearestClassAndGoWithTheirOwner) {
  // Records which hook ran and in what order, so the test can show that an ancestor's hook is not
  // also called.
  std::vector<std::string> ran;
  RegisterBeforeDesignChange(TGadget::StaticClass(), [&](IDesigner*, TPersistent*) {
    ran.push_back("gadget");
    return false;
  });
  RegisterBeforeDesignChange(TBigGadget::StaticClass(), [&](IDesigner*, TPersistent*) {
    ran.push_back("big");
    return true;
  });
  Owned<TGadget> gadget(TGadget::Create(nullptr));
  Owned<TBigGadget> big(TBigGadget::Create(nullptr));
  Owned<TComponent> plain(TComponent::Create(nullptr));
  // TGadget's own hook logs "gadget" and answers false.
  EXPECT_FALSE(BeforeDesignChange(nullptr, gadget.get()));
  // TBigGadget's hook is nearer than TGadget's, so it alone runs, logs "big" and answers true. The
  // final ran check shows TGadget's hook was not chained after it.
  EXPECT_TRUE(BeforeDesignChange(nullptr, big.get()));
  // No class in TComponent's ancestry has a hook, so the answer is false and nothing is logged.
  EXPECT_FALSE(BeforeDesignChange(nullptr, plain.get()));
  EXPECT_EQ(ran, (std::vector<std::string>{"gadget", "big"}));

  // Registered on TWinControl. Points left of X = 10 are refused and leave the cursor alone; other
  // points choose the cursor by whether the button is pressed.
  RegisterDesignHitTest(TWinControl::StaticClass(), [](IDesigner*, TControl*, TPoint p, bool press, TCursor& cursor) {
    if (p.X < 10) return false;
    cursor = press ? crHSplit : crVSplit;
    return true;
  });
  Owned<TWinControl> control(TWinControl::Create(nullptr));
  EXPECT_TRUE(HasDesignHitTest(control.get()));
  TCursor cursor = crDefault;
  // X = 5 is under 10, so the hook refuses and cursor keeps crDefault.
  EXPECT_FALSE(DesignHitTest(nullptr, control.get(), TPoint(5, 5), true, cursor));
  EXPECT_EQ(cursor, crDefault);
  // X = 20 passes, and press is false, so the cursor becomes crVSplit.
  EXPECT_TRUE(DesignHitTest(nullptr, control.get(), TPoint(20, 5), false, cursor));
  EXPECT_EQ(cursor, crVSplit);
  EXPECT_TRUE(DesignHitTest(nullptr, control.get(), TPoint(20, 5), true, cursor));
  EXPECT_EQ(cursor, crHSplit);

  // Only TBigGadget answers false. TGadget has no hook, so IsDesignWritten falls back to true for
  // it.
  RegisterDesignWritten(TBigGadget::StaticClass(), [](TPersistent*) { return false; });
  EXPECT_FALSE(IsDesignWritten(big.get()));
  EXPECT_TRUE(IsDesignWritten(gadget.get()));

  // Removing in mid-test: written falls back to true, the hit test is gone, and BeforeDesignChange
  // answers false. The unchanged ran size shows that the removed hook was not called.
  RemoveRegistrationsOf(&ownerTag);
  EXPECT_TRUE(IsDesignWritten(big.get()));
  EXPECT_FALSE(HasDesignHitTest(control.get()));
  EXPECT_FALSE(BeforeDesignChange(nullptr, big.get()));
  EXPECT_EQ(ran.size(), 2u);
}

// A name registration outranks any class registration. Among class registrations the nearest class
// wins, and among equal ranks the later one wins.
TEST_F(Registrations, PropertyEditorPrecedence) {
  PTypeInfo str = StringTypeInfo();
  // A null class with an empty name applies to every string property of every class.
  RegisterPropertyEditor(str, nullptr, "", TEditorA::StaticClass());
  RegisterPropertyEditor(str, TGadget::StaticClass(), "", TEditorB::StaticClass());
  RegisterPropertyEditor(str, TBigGadget::StaticClass(), "", TEditorC::StaticClass());
  // Registered as "caption" yet matched to the property "Caption", so property names are compared
  // ignoring case.
  RegisterPropertyEditor(str, TGadget::StaticClass(), "caption", TEditorD::StaticClass());
  RegisterPropertyEditor(str, nullptr, "", TEditorE::StaticClass());  // later, same rank as A
  // Keyed by TPersistent's class type info; the Font case shows it serves a property whose class
  // type descends from TPersistent.
  RegisterPropertyEditor(ClassTypeInfo(TPersistent::StaticClass()), TGadget::StaticClass(), "",
                         TEditorF::StaticClass());

  // cls is the class the property is looked up on, and expected is the editor class, or nullptr
  // for none.
  struct Case {
    TClass cls;
    const char* prop;
    TClass expected;
  } cases[] = {
      {TGadget::StaticClass(), "Caption", TEditorD::StaticClass()},      // a name beats any class
      {TBigGadget::StaticClass(), "Caption", TEditorD::StaticClass()},   // and serves descendants
      {TBigGadget::StaticClass(), "ReadOnlyText", TEditorC::StaticClass()},  // the nearest class
      {TGadget::StaticClass(), "ReadOnlyText", TEditorB::StaticClass()},
      {TComponent::StaticClass(), "Name", TEditorE::StaticClass()},      // later beats earlier
      {TGadget::StaticClass(), "Font", TEditorF::StaticClass()},         // an ancestor class type
      {TGadget::StaticClass(), "Count", nullptr},                        // another type
  };
  // ASSERT stops the loop when Gadget.h does not publish the name, because a null prop would make
  // the lookup meaningless. The streamed text names the failing case.
  for (const Case& c : cases) {
    PPropInfo prop = GetPropInfo(c.cls, c.prop);
    ASSERT_NE(prop, nullptr) << c.prop;
    // Only registered editors are consulted: Count, an integer, gets nullptr here rather than
    // TIntegerProperty. The TComponent.Name case shows why: TGadget's registrations don't reach an
    // ancestor, which leaves only A and E, and E is later.
    EXPECT_EQ(FindRegisteredEditorClass(prop, c.cls), c.expected) << c.cls->ClassName() << "." << c.prop;
  }
}

// GetEditorClass falls back to the IDE's built-in editors. They are chosen by type kind, and for
// Color, Cursor, Font, Buddy and Items by the property's specific type.
TEST_F(Registrations, StandardEditorsByTypeAndKind) {
  struct Case {
    const char* prop;
    TClass expected;
  } cases[] = {
      {"Count", TIntegerProperty::StaticClass()},   {"Letter", TCharProperty::StaticClass()},
      {"Shade", TEnumProperty::StaticClass()},      {"Enabled", TBoolProperty::StaticClass()},
      {"Marks", TSetProperty::StaticClass()},       {"Ratio", TFloatProperty::StaticClass()},
      {"Big", TInt64Property::StaticClass()},       {"Caption", TStringProperty::StaticClass()},
      {"Color", TColorProperty::StaticClass()},     {"Cursor", TCursorProperty::StaticClass()},
      {"Value", TVariantProperty::StaticClass()},   {"Font", TFontProperty::StaticClass()},
      {"Buddy", TComponentProperty::StaticClass()}, {"Items", TCollectionProperty::StaticClass()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetEditorClass(GetPropInfo(TGadget::StaticClass(), c.prop), TGadget::StaticClass()), c.expected)
        << c.prop;
  // The IDE ships an editor for TFont's Name property by class and name, which is more specific
  // than a type-only editor.
  EXPECT_EQ(GetEditorClass(GetPropInfo(TFont::StaticClass(), "Name"), TFont::StaticClass()),
            TFontNameProperty::StaticClass());
  // A package's editor for every string property of a class beats the IDE's font-name editor
  // only where it is more specific.
  RegisterPropertyEditor(StringTypeInfo(), nullptr, "", TEditorA::StaticClass());
  // TEditorA, registered for every string with no class or name, stays below the IDE's
  // class-and-name editor.
  EXPECT_EQ(GetEditorClass(GetPropInfo(TFont::StaticClass(), "Name"), TFont::StaticClass()),
            TFontNameProperty::StaticClass());
  // Caption had only the generic TStringProperty, which the package registration outranks.
  EXPECT_EQ(GetEditorClass(GetPropInfo(TGadget::StaticClass(), "Caption"), TGadget::StaticClass()),
            TEditorA::StaticClass());
  // Only registrations made through RegisterPropertyEditor are listed, so the count is exactly
  // TEditorA.
  EXPECT_EQ(RegisteredPropertyEditors().size(), 1u) << "the IDE's own editors are not listed";
}

TEST_F(Registrations, RegistrationErrorsLeaveNothingBehind) {
  // A class that is not a property editor, a null type, and a property editor offered as a
  // component editor are each refused.
  EXPECT_THROW(RegisterPropertyEditor(StringTypeInfo(), nullptr, "", TGadget::StaticClass()), EDesignRegistrationError);
  EXPECT_THROW(RegisterPropertyEditor(nullptr, nullptr, "", TEditorA::StaticClass()), EDesignRegistrationError);
  EXPECT_THROW(RegisterComponentEditor(TGadget::StaticClass(), TEditorA::StaticClass()), EDesignRegistrationError);
  // One bad class refuses the whole list. The GetClass check below shows that TGadget was not
  // registered on the way.
  EXPECT_THROW(RegisterComponents("Page", {TGadget::StaticClass(), TFont::StaticClass()}), EDesignRegistrationError);
  // An empty category name is refused.
  EXPECT_THROW(RegisterPropertiesInCategory("", TGadget::StaticClass(), {"Caption"}), EDesignRegistrationError);
  EXPECT_TRUE(RegisteredPropertyEditors().empty());
  EXPECT_TRUE(RegisteredComponents().empty());
  EXPECT_TRUE(RegisteredComponentEditors().empty());
  EXPECT_TRUE(RegisteredPropertyCategories().empty());
  EXPECT_EQ(GetClass("TGadget"), nullptr) << "the good class of a refused list is not registered either";
}

// Pages are listed in the order they were first used. Registering a component also makes its class
// findable by name, which form files need for loading.
TEST_F(Registrations, PalettePagesInOrderAndClassesForFormFiles) {
  RegisterComponents("Data Controls", {TGadget::StaticClass()});
  RegisterComponents("Varnix", {TBigGadget::StaticClass()});
  EXPECT_EQ(GetPalettePages(), (std::vector<String>{"Data Controls", "Varnix"}));
  EXPECT_EQ(GetPaletteComponents("Data Controls"), std::vector<TClass>{TGadget::StaticClass()});
  EXPECT_EQ(GetPalettePage(TBigGadget::StaticClass()), "Varnix");
  EXPECT_EQ(GetClass("TBigGadget"), TBigGadget::StaticClass());
  // A class already on one page cannot be put on another.
  EXPECT_THROW(RegisterComponents("Other", {TGadget::StaticClass()}), EDesignRegistrationError);
  // Removing the owner's registrations drops the pages and the name lookup together.
  RemoveRegistrationsOf(&ownerTag);
  EXPECT_TRUE(GetPalettePages().empty());
  EXPECT_EQ(GetClass("TGadget"), nullptr);
}

// Category lookups match property names ignoring case, apply to the registering class and its
// descendants, and return categories in registration order.
TEST_F(Registrations, CategoriesMatchNamesIgnoringCaseAndServeDescendants) {
  RegisterPropertiesInCategory(sVisualCategoryName, TGadget::StaticClass(), {"Color", "Font"});
  RegisterPropertiesInCategory("Varnix", TGadget::StaticClass(), {"color", "onShow"});
  RegisterPropertiesInCategory(sLocalizableCategoryName, TBigGadget::StaticClass(), {"Caption"});
  struct Case {
    TClass cls;
    const char* prop;
    std::vector<String> categories;
  } cases[] = {
      {TGadget::StaticClass(), "COLOR", {"Visual", "Varnix"}},
      {TBigGadget::StaticClass(), "Color", {"Visual", "Varnix"}},
      {TGadget::StaticClass(), "OnShow", {"Varnix"}},
      {TGadget::StaticClass(), "Caption", {}},  // registered for the descendant only
      {TBigGadget::StaticClass(), "caption", {"Localizable"}},
      {TComponent::StaticClass(), "Color", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPropertyCategories(c.cls, c.prop), c.categories) << c.prop;
  // Category names appear in the order of their first registration.
  EXPECT_EQ(GetPropertyCategoryNames(), (std::vector<String>{"Visual", "Varnix", "Localizable"}));
}

// ---- Component editors ---------------------------------------------------------------------

struct TVerbLog {
  // A function-local static, so every editor instance writes to one list that outlives each
  // editor. Tests must clear it before use.
  static std::vector<String>& Runs() {
    static std::vector<String> runs;
    return runs;
  }
};

// Three verb slots: "-" at index 1 is reported as a separator, and "Columns..." at index 2 is
// disabled in menus by PrepareItem.
class TTwoVerbEditor : public TComponentEditor {
  VCL_CLASS(TTwoVerbEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 3; }
  String GetVerb(Integer index) override {
    static const char* verbs[] = {"About", "-", "Columns..."};
    // An out-of-range index yields an empty caption.
    return index >= 0 && index < 3 ? verbs[index] : "";
  }
  void ExecuteVerb(Integer index) override {
    // Logs "Name:Verb" and calls Modified, which the headless designer counts.
    TVerbLog::Runs().push_back(Component()->Name() + ":" + GetVerb(index));
    Modified();
  }
  // Only item 2 is disabled; items 0 and 1 stay enabled.
  void PrepareItem(Integer index, TMenuItem* item) override { item->SetEnabled(index != 2); }
};

// Same behaviour as its parent, but a distinct class, so the tests can tell which registration
// won.
class TOtherEditor : public TTwoVerbEditor {
  VCL_CLASS(TOtherEditor, TTwoVerbEditor)
 public:
  using TTwoVerbEditor::TTwoVerbEditor;
};

TEST_F(Registrations, ComponentEditorsForTheNearestClassLaterWinning) {
  // TGadget gets two registrations, and the later one, TTwoVerbEditor, must win.
  RegisterComponentEditor(TGadget::StaticClass(), TOtherEditor::StaticClass());
  RegisterComponentEditor(TGadget::StaticClass(), TTwoVerbEditor::StaticClass());
  RegisterComponentEditor(TComponent::StaticClass(), TOtherEditor::StaticClass());
  // TBigGadget has no registration of its own, and TGadget's is nearer than TComponent's.
  EXPECT_EQ(GetComponentEditorClass(TBigGadget::StaticClass()), TTwoVerbEditor::StaticClass());
  // TFont gets the default editor even though an editor is registered for TComponent, so that
  // registration does not reach it. A property-editor class does not reach it either.
  EXPECT_EQ(GetComponentEditorClass(TFont::StaticClass()), TDefaultEditor::StaticClass());
  EXPECT_EQ(GetComponentEditorClass(TEditorA::StaticClass()), TDefaultEditor::StaticClass());
  RemoveRegistrationsOf(&ownerTag);
  EXPECT_EQ(GetComponentEditorClass(TGadget::StaticClass()), TDefaultEditor::StaticClass());
}

TEST_F(Registrations, VerbsSeparatorsAndTheDefaultEdit) {
  RegisterComponentEditor(TGadget::StaticClass(), TTwoVerbEditor::StaticClass());
  auto* root = TComponent::Create(nullptr);
  auto freeRoot = Finally([&] { root->Free(); });
  auto* gadget = TGadget::Create(root);
  gadget->SetName("Gadget1");
  // The designer counts Modified calls made by the editors it hands out.
  THeadlessDesigner designer(root);
  // The log is static and shared with any earlier test, so it is emptied first.
  TVerbLog::Runs().clear();

  // Creates an instance of the registered editor class bound to gadget and designer. The caller
  // frees it.
  TComponentEditor* editor = GetComponentEditor(gadget, &designer);
  auto freeEditor = Finally([&] { editor->Free(); });
  ASSERT_EQ(editor->ClassType(), TTwoVerbEditor::StaticClass());
  EXPECT_EQ(editor->Component(), gadget);
  EXPECT_EQ(editor->Designer(), &designer);
  const auto verbs = editor->Verbs();
  ASSERT_EQ(verbs.size(), 3u);
  EXPECT_EQ(verbs[1].Caption, "-");
  EXPECT_TRUE(verbs[1].Separator);
  EXPECT_FALSE(verbs[2].Separator);

  // The context menu: an item a verb, the separator a line, choosing one runs its verb.
  Owned<TPopupMenu> menu(TPopupMenu::Create(nullptr));
  // Adds one menu item per verb, turns "-" into a line, and lets PrepareItem adjust each item.
  AddVerbsToMenu(editor, menu->Items(), menu.get());
  ASSERT_EQ(menu->Items()->Count(), 3);
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  EXPECT_FALSE(menu->Items()->Items(2)->Enabled()) << "prepared by the editor";
  // Clicking item 0 runs ExecuteVerb(0) on gadget.
  menu->Items()->Items(0)->Click();
  EXPECT_EQ(TVerbLog::Runs(), std::vector<String>{"Gadget1:About"});
  TVerbLog::Runs().clear();

  // Neither RunVerb(1), the separator, nor RunVerb(7), out of range, reaches ExecuteVerb. Only
  // RunVerb(2) and Edit, which runs verb 0, add entries.
  editor->RunVerb(1);  // the separator
  editor->RunVerb(7);  // no such verb
  editor->RunVerb(2);
  editor->Edit();      // the double click runs the first verb
  EXPECT_EQ(TVerbLog::Runs(), (std::vector<String>{"Gadget1:Columns...", "Gadget1:About"}));
  // Three modifications: the menu click, RunVerb(2) and Edit. The two refused runs add none.
  EXPECT_EQ(designer.ModifiedCount(), 3);

  // A component without an editor of its own gets the default one: no verbs, Edit does nothing.
  TComponentEditor* plain = GetComponentEditor(root, &designer);
  // root's class has no editor registered in this test, so it gets the default editor.
  auto freePlain = Finally([&] { plain->Free(); });
  EXPECT_EQ(plain->GetVerbCount(), 0);
  plain->Edit();
  // The default Edit runs no verb, so the log stays at the two entries from the previous step.
  EXPECT_EQ(TVerbLog::Runs().size(), 2u);
}

}  // namespace
}  // namespace vcltest
