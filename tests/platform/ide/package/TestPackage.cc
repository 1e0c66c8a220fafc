// A small design-time package for the package-loading tests: a palette component, a component
// editor with two verbs, a property editor and a category, plus the splash and About entries a
// real package makes, registered by two procedures as a package of several units does. Built twice (tests/CMakeLists.txt): as is, and with
// VCL_TEST_PACKAGE_FAILS, whose registration raises half-way.
//
// Its own classes publish nothing: the published-property tables hang off the metaclasses for
// the whole run and would outlive the library.
#include "platform/gfx/Images.h"
#include "platform/ide/ComponentEditors.h"
#include "platform/ide/IdeServices.h"
#include "platform/ide/PackageEntry.h"
#include "platform/ide/PropertyEditors.h"
#include "platform/ide/Registration.h"

namespace testpackage {

using namespace vcl;

class TPkgWidget : public TComponent {
  VCL_CLASS(TPkgWidget, TComponent)
 public:
  using TComponent::TComponent;
};

// Verb 0 counts the widget's Tag up, verb 1 puts it back to 0.
class TPkgWidgetEditor : public TComponentEditor {
  VCL_CLASS(TPkgWidgetEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 2; }
  String GetVerb(Integer index) override {
    switch (index) {
      case 0: return "Count &Up";
      case 1: return "&Reset";
      default: return "";
    }
  }
  void ExecuteVerb(Integer index) override {
    if (index == 0) Component()->SetTag(Component()->Tag() + 1);
    if (index == 1) Component()->SetTag(0);
    Modified();
  }
};

// The widget's Tag offers three values.
class TPkgTagProperty : public TIntegerProperty {
  VCL_CLASS(TPkgTagProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override { return {paValueList, paMultiSelect, paRevertable}; }
  void GetValues(const TGetStrProc& proc) override {
    for (const char* v : {"0", "1", "2"}) proc(v);
  }
};

Integer aboutIndex = -1;

// The first unit: the component with its editor and the package's entries.
void RegisterWidget() {
  ForceDemandLoadState(dlEnable);
  auto* sign = TBitmap::Create();
  sign->SetSize(24, 24);
  SplashScreenServices()->AddPluginBitmap("Test Package 1.0", sign);
  if (TAboutBoxServices* about = AboutBoxServices())
    aboutIndex = about->AddPluginInfo("Test Package 1.0", "A package for the tests.", sign);
  sign->Free();
  RegisterComponents("Test Package", {TPkgWidget::StaticClass()});
  RegisterComponentEditor(TPkgWidget::StaticClass(), TPkgWidgetEditor::StaticClass());
#ifdef VCL_TEST_PACKAGE_FAILS
  throw EInvalidOperation("the test package refuses to register");
#endif
}

// The second unit: what the inspector shows of the widget. It does not run when the first
// refuses.
void RegisterInspector() {
  RegisterPropertyEditor(GetPropInfo(TComponent::StaticClass(), "Tag")->PropType(), TPkgWidget::StaticClass(), "Tag", TPkgTagProperty::StaticClass());
  RegisterPropertiesInCategory("Test Package", TPkgWidget::StaticClass(), {"Tag", "Name"});
}

void Finalize() {
  if (TAboutBoxServices* about = AboutBoxServices(); about && aboutIndex >= 0) about->RemovePluginInfo(aboutIndex);
  aboutIndex = -1;
}

}  // namespace testpackage

VCL_DESIGN_PACKAGE({&testpackage::RegisterWidget, &testpackage::RegisterInspector}, &testpackage::Finalize)
