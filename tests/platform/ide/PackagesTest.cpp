// Design-time packages loaded and unloaded: what they register is found through the registries
// while they are in, their verbs run against a headless designer, and nothing stays once they
// are out; failures name the library and the reason.
#include <gtest/gtest.h>

#include "platform/ide/ComponentEditors.h"
#include "platform/ide/HeadlessDesigner.h"
#include "platform/ide/IdeServices.h"
#include "platform/ide/Packages.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/rtl/FormFiles.h"
#include "tests/support/Owned.h"

// The build gives the packages' paths (tests/CMakeLists.txt); a compile without them (a syntax
// check) names files that do not load, and the tests say so.
#ifndef VCL_TEST_PACKAGE
#define VCL_TEST_PACKAGE "libide_test_package.so"
#endif
#ifndef VCL_FAILING_PACKAGE
#define VCL_FAILING_PACKAGE "libide_failing_package.so"
#endif

namespace vcltest {
namespace {

using namespace vcl;

template <class List>
size_t CountOwnedBy(const List& list, TRegistrationOwner owner) {
  size_t n = 0;
  for (const auto& entry : list) n += entry.Owner == owner ? 1 : 0;
  return n;
}

// Everything any owner left in the registries and services, as counts.
struct TRegistrySizes {
  size_t Components = RegisteredComponents().size();
  size_t ComponentEditors = RegisteredComponentEditors().size();
  size_t PropertyEditors = RegisteredPropertyEditors().size();
  size_t Categories = RegisteredPropertyCategories().size();
  size_t Splash = SplashScreenServices()->Entries().size();
  size_t About = AboutBoxServices()->Entries().size();
  bool operator==(const TRegistrySizes&) const = default;
};

// The package registers a component, an editor with two verbs, a property editor and a
// category; the verbs run against a designer; unloading leaves nothing, twice over.
TEST(DesignPackages, LoadUseAndUnloadTwiceLeavingNothingBehind) {
  const TRegistrySizes before;
  for (int round = 0; round < 2; ++round) {
    TDesignPackage* package = LoadDesignPackage(VCL_TEST_PACKAGE);
    ASSERT_EQ(LoadedDesignPackages(), std::vector<TDesignPackage*>{package});
    const TRegistrationOwner owner = package->Owner();

    // The component, on its page and readable from form files.
    const std::vector<TClass> widgets = GetPaletteComponents("Test Package");
    ASSERT_EQ(widgets.size(), 1u);
    TClass widgetClass = widgets[0];
    EXPECT_EQ(widgetClass->ClassName(), "TPkgWidget");
    EXPECT_EQ(GetClass("TPkgWidget"), widgetClass);
    EXPECT_EQ(CountOwnedBy(RegisteredComponents(), owner), 1u);

    // Its editor's verbs, run against a designer of a form holding one widget.
    auto* form = TComponent::Create(nullptr);
    auto freeForm = Finally([&] { form->Free(); });
    form->SetName("Form1");
    TComponent* widget = widgetClass->Create<TComponent>(form);
    widget->SetName("Widget1");
    {
      THeadlessDesigner designer(form);
      Owned<TComponentEditor> editor(GetComponentEditor(widget, &designer));
      EXPECT_EQ(editor->ClassName(), "TPkgWidgetEditor");
      const auto verbs = editor->Verbs();
      ASSERT_EQ(verbs.size(), 2u);
      EXPECT_EQ(verbs[0].Caption, "Count &Up");
      EXPECT_EQ(verbs[1].Caption, "&Reset");
      editor->RunVerb(0);
      editor->Edit();  // the first verb again
      EXPECT_EQ(widget->Tag(), 2);
      editor->RunVerb(1);
      EXPECT_EQ(widget->Tag(), 0);
      EXPECT_EQ(designer.ModifiedCount(), 3);

      // Its property editor, chosen for the widget's Tag only.
      Owned<TPropertyEditor> tag(CreatePropertyEditor({widget}, "Tag", &designer));
      ASSERT_NE(tag.get(), nullptr);
      EXPECT_EQ(tag->ClassName(), "TPkgTagProperty");
      std::vector<String> values;
      tag->GetValues([&](const String& v) { values.push_back(v); });
      EXPECT_EQ(values, (std::vector<String>{"0", "1", "2"}));
      Owned<TPropertyEditor> formTag(CreatePropertyEditor({form}, "Tag", &designer));
      EXPECT_NE(formTag->ClassName(), "TPkgTagProperty");
    }
    // Its category, and its entries in the IDE's services.
    EXPECT_EQ(GetPropertyCategories(widgetClass, "tag"), std::vector<String>{"Test Package"});
    ASSERT_EQ(CountOwnedBy(AboutBoxServices()->Entries(), owner), 1u);
    EXPECT_EQ(AboutBoxServices()->Entries().back().Title, "Test Package 1.0");
    EXPECT_EQ(CountOwnedBy(SplashScreenServices()->Entries(), owner), 1u);
    EXPECT_EQ(DemandLoadState(owner), dlEnable);
    widget->Free();  // the package's code goes with the library

    UnloadDesignPackage(package);
    EXPECT_TRUE(LoadedDesignPackages().empty());
    EXPECT_EQ(TRegistrySizes(), before) << "round " << round;
    EXPECT_TRUE(GetPaletteComponents("Test Package").empty());
    EXPECT_EQ(GetClass("TPkgWidget"), nullptr);
  }
}

TEST(DesignPackages, WithoutAnAboutBoxThePackageAddsNoEntry) {
  SetAboutBoxOffered(false);
  auto offerAgain = Finally([] { SetAboutBoxOffered(true); });
  TDesignPackage* package = LoadDesignPackage(VCL_TEST_PACKAGE);
  SetAboutBoxOffered(true);
  EXPECT_TRUE(AboutBoxServices()->Entries().empty());
  SetAboutBoxOffered(false);
  UnloadDesignPackage(package);
}

// A failed load names the library and the reason and leaves nothing registered or loaded.
TEST(DesignPackages, LoadFailuresNameTheLibraryAndTheReason) {
  const TRegistrySizes before;
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"/nonexistent/libnothing.so", "No such file"},
      {"libm.so.6", "not a design-time package"},
      {VCL_FAILING_PACKAGE, "the test package refuses to register"},
  };
  for (const Case& c : cases) {
    try {
      LoadDesignPackage(c.file);
      ADD_FAILURE() << c.file << " loaded";
    } catch (const EPackageError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.file), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_TRUE(LoadedDesignPackages().empty());
    EXPECT_EQ(TRegistrySizes(), before) << c.file;
    EXPECT_EQ(GetClass("TPkgWidget"), nullptr);
  }
}

TEST(DesignPackages, ThePackageLoadsOnce) {
  TDesignPackage* package = LoadDesignPackage(VCL_TEST_PACKAGE);
  auto unload = Finally([&] { UnloadDesignPackage(package); });
  EXPECT_THROW(LoadDesignPackage(VCL_TEST_PACKAGE), EPackageError);
  EXPECT_EQ(LoadedDesignPackages().size(), 1u);
}

}  // namespace
}  // namespace vcltest
