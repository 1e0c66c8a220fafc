// Stored forms: form classes created from form files embedded as resources (tests/platform/ui/
// forms, embedded into this program), with form inheritance and same-named replacement classes.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/gfx/ComponentResources.h"
#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"
#include "platform/ui/Forms.h"

namespace storedtest {
using namespace vcl;

// A control of the stored forms; it notes how often it was loaded and whether it was still
// loading at the time.
class TStoredBox : public TCustomControl {
  VCL_CLASS(TStoredBox, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  // Number of Loaded calls; the tests expect exactly 1 per component, even when a form reads two
  // files.
  Integer LoadedCount = 0;
  bool LoadingWhenLoaded = false;

 protected:
  void Loaded() override {
    ++LoadedCount;
    // Taken before inherited::Loaded runs, so it shows the state on entry; the tests expect
    // csLoading set here and cleared once creation ends.
    LoadingWhenLoaded = ComponentState().Contains(csLoading);
    inherited::Loaded();
  }
};
// Publishes Caption and OnClick by name so a form file can set them; OnClick takes a method of the
// form, such as HeaderClick.
VCL_PUBLISHED(TStoredBox,
  property("Caption", &TStoredBox::Caption, &TStoredBox::SetCaption),
  property("OnClick", &TStoredBox::OnClick));

// A component without a parent: the form holds it after its controls.
class TStoredMarker : public TComponent {
  VCL_CLASS(TStoredMarker, TComponent)
 public:
  using TComponent::TComponent;
  // Set from the form file; the base file gives "base note", and the derived one leaves it alone.
  String Note;
};
VCL_PUBLISHED(TStoredMarker, property("Note", &TStoredMarker::Note));

class TBaseStoredForm : public TForm {
  VCL_CLASS(TBaseStoredForm, TForm)
 public:
  using TForm::TForm;
  // Filled by the reader through the published fields below, matched by component name; after
  // CreateNew they stay null.
  TStoredBox* Header = nullptr;
  TStoredBox* Body = nullptr;
  TStoredMarker* Marker = nullptr;
  Integer HeaderClicks = 0;
  // Stays "(not created)" unless DoCreate runs.
  String HeaderAtCreate = "(not created)";
  // Counts DoDestroy calls across all instances, so a test can see whether a form's destruction
  // handler ran.
  static inline Integer Destroyed = 0;
  void HeaderClick(TObject*) { ++HeaderClicks; }

 protected:
  void DoCreate() override {
    // Records the header caption at creation, after the file is read, or "(no header)" when
    // nothing was read.
    HeaderAtCreate = Header ? Header->Caption() : "(no header)";
    inherited::DoCreate();
  }
  void DoDestroy() override {
    ++Destroyed;
    inherited::DoDestroy();
  }
};
// method() lets "OnClick = HeaderClick" in a file bind to this form's member; each field() lets a
// named child fill its pointer.
VCL_PUBLISHED(TBaseStoredForm,
  property("Caption", &TBaseStoredForm::Caption, &TBaseStoredForm::SetCaption),
  method("HeaderClick", &TBaseStoredForm::HeaderClick),
  field("Header", &TBaseStoredForm::Header),
  field("Body", &TBaseStoredForm::Body),
  field("Marker", &TBaseStoredForm::Marker));

class TDerivedStoredForm : public TBaseStoredForm {
  VCL_CLASS(TDerivedStoredForm, TBaseStoredForm)
 public:
  using TBaseStoredForm::TBaseStoredForm;
  // Footer exists only in the derived form's file, inside Body.
  TStoredBox* Footer = nullptr;
};
VCL_PUBLISHED(TDerivedStoredForm, field("Footer", &TDerivedStoredForm::Footer));

// Its form file names a property its controls do not have.
class TBrokenStoredForm : public TBaseStoredForm {
  VCL_CLASS(TBrokenStoredForm, TBaseStoredForm)
 public:
  using TBaseStoredForm::TBaseStoredForm;
};

// No stored form at all.
class TLonelyForm : public TForm {
  VCL_CLASS(TLonelyForm, TForm)
 public:
  using TForm::TForm;
  // Set by DoCreate; shows that creation still runs under CreateNew.
  bool Created = false;

 protected:
  void DoCreate() override {
    Created = true;
    inherited::DoCreate();
  }
};

}  // namespace storedtest

// A unit's own TStoredBox built on the one above, as a unit replaces a platform class.
namespace replacement {
// Same class name as storedtest::TStoredBox, so once registered, a lookup of "TStoredBox" by name
// finds this class instead.
class TStoredBox : public storedtest::TStoredBox {
  VCL_CLASS(TStoredBox, storedtest::TStoredBox)
 public:
  using storedtest::TStoredBox::TStoredBox;
};
}  // namespace replacement

namespace {
using namespace vcl;
using namespace storedtest;

class StoredForms : public uitest::DesktopTest {
 protected:
  // Registers the stored classes once per suite so the reader can make them by class name;
  // TearDownTestSuite removes them again.
  static void SetUpTestSuite() { RegisterClasses({TStoredBox::StaticClass(), TStoredMarker::StaticClass()}); }
  static void TearDownTestSuite() { UnRegisterClasses({TStoredBox::StaticClass(), TStoredMarker::StaticClass()}); }
  // Hands the form to the fixture's FOwned and returns it, so a call can wrap Create directly.
  template <class T>
  T* Own(T* form) {
    FOwned.Adopt(form);
    return form;
  }
};

TEST_F(StoredForms, AFormWithAnAncestorLoadsFromResources) {
  auto* form = Own(TDerivedStoredForm::Create(nullptr));
  // The name, caption and bounds come from the derived file, or from the base file wherever the
  // derived one sets nothing.
  EXPECT_EQ(form->Name(), "DerivedStoredForm");
  EXPECT_EQ(form->Caption(), "Derived");
  EXPECT_EQ(form->BoundsRect(), TRect(10, 20, 310, 220)) << "the ancestor's values stay where the form changes none";
  ASSERT_NE(form->Header, nullptr);
  ASSERT_NE(form->Body, nullptr);
  ASSERT_NE(form->Footer, nullptr);
  ASSERT_NE(form->Marker, nullptr);
  EXPECT_EQ(form->Header->Caption(), "Derived header");
  EXPECT_EQ(form->Body->Caption(), "Body");
  EXPECT_EQ(form->Marker->Note, "base note");
  // Four components: Header, Body and Marker from the base file, and Footer from the derived one.
  EXPECT_EQ(form->ComponentCount(), 4) << "inherited blocks change the ancestor's components, they add none";
  EXPECT_EQ(form->Header->Parent(), form);
  EXPECT_EQ(form->Footer->Parent(), form->Body) << "a new control inside an inherited one";
  EXPECT_EQ(form->Footer->Owner(), form);
  EXPECT_EQ(form->Footer->BoundsRect(), TRect(5, 100, 55, 120));
  // The ancestor's event binding reaches the method of the form being made.
  ASSERT_TRUE(form->Header->OnClick);
  // Calls the handler directly; what is checked is the binding, not a click.
  form->Header->OnClick(form->Header);
  EXPECT_EQ(form->HeaderClicks, 1);
  // Both files read before Loaded, which runs once per component; OnCreate after all of it.
  for (TStoredBox* box : {form->Header, form->Body, form->Footer}) {
    EXPECT_EQ(box->LoadedCount, 1) << box->Name();
    EXPECT_TRUE(box->LoadingWhenLoaded) << box->Name();
    EXPECT_FALSE(box->ComponentState().Contains(csLoading)) << box->Name();
  }
  EXPECT_FALSE(form->ComponentState().Contains(csLoading));
  EXPECT_EQ(form->HeaderAtCreate, "Derived header");
}

TEST_F(StoredForms, TheAncestorAloneLoadsItsOwnFile) {
  auto* form = Own(TBaseStoredForm::Create(nullptr));
  EXPECT_EQ(form->Caption(), "Base");
  ASSERT_NE(form->Header, nullptr);
  EXPECT_EQ(form->Header->Caption(), "Base header");
  // The base file has no Footer, so none is found.
  EXPECT_EQ(form->FindComponent("Footer"), nullptr);
}

TEST_F(StoredForms, ASameNamedDescendantRegisteredLaterIsWhatFormsReadAfterwardsCreate) {
  RegisterClass(replacement::TStoredBox::StaticClass());
  // Finally unregisters if an assertion ends the test early; Dismiss below hands that job to the
  // explicit call.
  auto unregister = Finally([] { UnRegisterClass(replacement::TStoredBox::StaticClass()); });
  EXPECT_EQ(GetClass("TStoredBox"), replacement::TStoredBox::StaticClass());
  auto* replaced = Own(TDerivedStoredForm::Create(nullptr));
  // Both an inherited control and the one new in the derived file are made as the replacement
  // class.
  for (TComponent* c : {static_cast<TComponent*>(replaced->Header), static_cast<TComponent*>(replaced->Footer)})
    EXPECT_EQ(c->ClassType(), replacement::TStoredBox::StaticClass()) << c->Name();
  EXPECT_EQ(replaced->Header->Caption(), "Derived header");

  unregister.Dismiss();
  UnRegisterClass(replacement::TStoredBox::StaticClass());
  EXPECT_EQ(GetClass("TStoredBox"), TStoredBox::StaticClass()) << "the replaced class has its name back";
  // With the name back, a new form again gets the plain class.
  auto* plain = Own(TDerivedStoredForm::Create(nullptr));
  EXPECT_EQ(plain->Header->ClassType(), TStoredBox::StaticClass());
}

TEST_F(StoredForms, AFormWithoutAStoredFormIsRefusedUnlessMadeWithCreateNew) {
  try {
    // Create looks for a stored form under the class name and is expected to raise EResNotFound
    // naming TLonelyForm when there is none.
    TLonelyForm::Create(nullptr);
    ADD_FAILURE() << "a form class without a stored form was created";
  } catch (const EResNotFound& e) {
    EXPECT_NE(e.Message().find("TLonelyForm"), String::npos) << e.Message();
  }
  auto* lonely = Own(CreateNew<TLonelyForm>(nullptr));
  EXPECT_TRUE(lonely->Created);
  // Nothing was read, so the form owns no components.
  EXPECT_EQ(lonely->ComponentCount(), 0);
  // CreateNew reads nothing even where a stored form exists; plain TForm never reads one.
  auto* empty = Own(CreateNew<TDerivedStoredForm>(nullptr));
  EXPECT_EQ(empty->Header, nullptr);
  EXPECT_EQ(empty->HeaderAtCreate, "(no header)");
  auto* after = Own(TDerivedStoredForm::Create(nullptr));
  EXPECT_NE(after->Header, nullptr) << "CreateNew's request ends with the form it made";
  Own(TForm::Create(nullptr));
}

TEST_F(StoredForms, ADamagedFormFileRaisesWithItsLineAndLeavesNothingBehind) {
  const Integer destroyed = TBaseStoredForm::Destroyed;
  try {
    TBrokenStoredForm::Create(nullptr);
    ADD_FAILURE() << "a damaged form was created";
  } catch (const EReadError& e) {
    // The error names the line of the damaged file and the property it could not set.
    EXPECT_NE(e.Message().find("Line 6"), String::npos) << e.Message();
    EXPECT_NE(e.Message().find("Colour"), String::npos) << e.Message();
  }
  // The sanitizers check that the form and everything read into it went again, without the
  // OnDestroy of a form that never had its OnCreate.
  EXPECT_EQ(TBaseStoredForm::Destroyed, destroyed);
  // A sound Create and Free runs DoDestroy exactly once, so the unchanged count above shows it did
  // not run for the damaged form.
  TBaseStoredForm::Create(nullptr)->Free();
  EXPECT_EQ(TBaseStoredForm::Destroyed, destroyed + 1);
  // Reading a resource that does not exist raises EResNotFound as well.
  EXPECT_THROW(ReadComponentRes("TNoSuchStoredForm", nullptr), EResNotFound);
}

TEST_F(StoredForms, WrittenDifferencesReadBackOverTheAncestorGiveTheSameForm) {
  auto* base = Own(TBaseStoredForm::Create(nullptr));
  auto* derived = Own(TDerivedStoredForm::Create(nullptr));
  TStringStream stream;
  // WriteDescendent writes only what derived changes against base: inherited blocks with the
  // differing values, and object blocks for new components.
  WriteDescendent(&stream, derived, base);
  const String text = stream.DataString();
  EXPECT_EQ(text.find("inherited DerivedStoredForm: TDerivedStoredForm"), 0u) << text;
  EXPECT_NE(text.find("inherited Header: TStoredBox"), String::npos) << text;
  EXPECT_NE(text.find("'Derived header'"), String::npos) << text;
  EXPECT_EQ(text.find("'Body'"), String::npos) << "values equal to the ancestor's are left out\n" << text;
  EXPECT_EQ(text.find("'base note'"), String::npos) << text;
  const size_t body = text.find("inherited Body: TStoredBox");
  const size_t footer = text.find("object Footer: TStoredBox");
  ASSERT_NE(body, String::npos) << text;
  EXPECT_GT(footer, body) << "the new control is written inside its parent\n" << text;

  // Read over a fresh copy of the ancestor's form, as the derived class's file is.
  auto* copy = Own(CreateNew<TDerivedStoredForm>(nullptr));
  // Global loading holds Loaded back until NotifyGlobalLoading, so the two reads below count as
  // one load; Finally ends the loading state even if a read raises.
  BeginGlobalLoading();
  auto end = Finally([] { EndGlobalLoading(); });
  // The base resource first, then the differences, in the order a derived form's own creation
  // reads them.
  ReadComponentRes("TBaseStoredForm", copy);
  ReadComponentFromText(text, copy);
  NotifyGlobalLoading();
  EXPECT_EQ(copy->Caption(), "Derived");
  ASSERT_NE(copy->Footer, nullptr);
  EXPECT_EQ(copy->Footer->Parent(), copy->Body);
  EXPECT_EQ(copy->Header->Caption(), "Derived header");
  EXPECT_EQ(copy->Header->LoadedCount, 1);
  // The rebuilt form writes out the same text as the one made by Create.
  EXPECT_EQ(ComponentToText(copy), ComponentToText(derived));
}

TEST_F(StoredForms, AFormWritesItsControlsInsideTheirParentsAndItsOtherComponentsAfter) {
  auto* base = Own(TBaseStoredForm::Create(nullptr));
  const String text = ComponentToText(base);
  // The newline and two spaces match only blocks directly inside the form, not nested ones.
  const size_t header = text.find("\n  object Header: TStoredBox");
  const size_t body = text.find("\n  object Body: TStoredBox");
  const size_t marker = text.find("\n  object Marker: TStoredMarker");
  ASSERT_NE(header, String::npos) << text;
  EXPECT_LT(header, body) << text;
  // Marker has no parent, so it is written after all the controls.
  EXPECT_LT(body, marker) << text;
  EXPECT_NE(text.find("OnClick = HeaderClick"), String::npos) << text;
  auto* copy = Own(CreateNew<TBaseStoredForm>(nullptr));
  // Reading the text into an empty form and writing it again must give the same text.
  ReadComponentFromText(text, copy);
  EXPECT_EQ(ComponentToText(copy), text);
  EXPECT_EQ(copy->Body->Parent(), copy);
}

}  // namespace
