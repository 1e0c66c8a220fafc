// Handler names in form files: a design host's root keeps the names it cannot bind and writes
// them back unchanged; at run time an unknown handler is still refused by name.
#include <gtest/gtest.h>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"

using namespace vcl;

namespace handlernamestest {

// A switch with two events and a sub-object with one of its own.
class TSwitchLook : public TPersistent {
  VCL_CLASS(TSwitchLook, TPersistent)
 public:
  TNotifyEvent OnChange;
};
VCL_PUBLISHED(TSwitchLook, property("OnChange", &TSwitchLook::OnChange));

class TSwitch : public TComponent {
  VCL_CLASS(TSwitch, TComponent)
 public:
  explicit TSwitch(TComponent* owner) : TComponent(owner), FLook(new TSwitchLook()) {}
  ~TSwitch() override { delete FLook; }
  TSwitchLook* Look() const { return FLook; }
  void SetLook(TSwitchLook* value) { FLook->Assign(value); }
  TNotifyEvent OnChange;
  TNotifyEvent OnReset;

 private:
  TSwitchLook* FLook;
};
VCL_PUBLISHED(TSwitch,
  property("Look", &TSwitch::Look, &TSwitch::SetLook),
  property("OnChange", &TSwitch::OnChange),
  property("OnReset", &TSwitch::OnReset));

// The program's form class has one handler; a design host reads its files into a plain root.
class TSwitchForm : public TComponent {
  VCL_CLASS(TSwitchForm, TComponent)
 public:
  explicit TSwitchForm(TComponent* owner) : TComponent(owner) {}
  void SwitchChange(TObject*) { ++Changes; }
  Integer Changes = 0;
};
VCL_PUBLISHED(TSwitchForm, method("SwitchChange", &TSwitchForm::SwitchChange));

const String FormText =
    "object SwitchForm: TSwitchForm\r\n"
    "  object Power: TSwitch\r\n"
    "    Look.OnChange = PowerLookChange\r\n"
    "    OnChange = SwitchChange\r\n"
    "    OnReset = ResetAll\r\n"
    "  end\r\n"
    "  object Light: TSwitch\r\n"
    "    OnReset = ResetAll\r\n"
    "  end\r\n"
    "end\r\n";

class FormHandlerNames : public ::testing::Test {
 protected:
  void SetUp() override { RegisterClasses({TSwitch::StaticClass(), TSwitchForm::StaticClass()}); }
  void TearDown() override { UnRegisterClasses({TSwitch::StaticClass(), TSwitchForm::StaticClass()}); }
  TSwitch* Switch(TComponent* root, const char* name) { return static_cast<TSwitch*>(root->FindComponent(name)); }
};

TEST_F(FormHandlerNames, ADesignRootKeepsTheNamesItCannotBindAndWritesThemBack) {
  auto* root = new TSwitchForm(nullptr);
  auto release = Finally([&] { root->Free(); });
  root->SetDesigning(true);
  ReadComponentFromText(FormText, root);

  TSwitch* power = Switch(root, "Power");
  ASSERT_NE(power, nullptr);
  // The one the root has is bound as at run time; the others stay unassigned, their names kept.
  ASSERT_TRUE(power->OnChange);
  power->OnChange(power);
  EXPECT_EQ(root->Changes, 1);
  EXPECT_FALSE(power->OnReset);
  EXPECT_FALSE(power->Look()->OnChange);
  EXPECT_EQ(DesignHandlerName(power, "OnReset"), "ResetAll");
  EXPECT_EQ(DesignHandlerName(power->Look(), "OnChange"), "PowerLookChange");
  EXPECT_EQ(DesignHandlerName(power, "OnChange"), "");

  EXPECT_EQ(ComponentToText(root), FormText);
}

TEST_F(FormHandlerNames, AtRunTimeAnUnknownHandlerIsRefusedByName) {
  auto* root = new TSwitchForm(nullptr);
  auto release = Finally([&] { root->Free(); });
  try {
    ReadComponentFromText(FormText, root);
    FAIL() << "an unknown handler was accepted";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message().find("method PowerLookChange not found in TSwitchForm"), String::npos) << e.Message();
  }
  EXPECT_EQ(root->ComponentCount(), 0) << "the components read are freed again";
}

// A designer pastes into a holder its form owns: the holder counts as a design root.
TEST_F(FormHandlerNames, AHolderOwnedByADesignedFormKeepsNamesToo) {
  auto* form = new TSwitchForm(nullptr);
  auto release = Finally([&] { form->Free(); });
  form->SetDesigning(true);
  auto* holder = new TComponent(form);
  ReadComponentFromText("object Holder: TComponent\n  object Light: TSwitch\n    OnReset = ResetAll\n  end\nend\n",
                        holder);
  EXPECT_EQ(DesignHandlerName(Switch(holder, "Light"), "OnReset"), "ResetAll");
}

TEST_F(FormHandlerNames, AKeptNameGivesWayToAHandlerSetLaterAndGoesWithItsComponent) {
  auto* root = new TSwitchForm(nullptr);
  auto release = Finally([&] { root->Free(); });
  root->SetDesigning(true);
  ReadComponentFromText(FormText, root);
  TSwitch* light = Switch(root, "Light");

  // Assigned since: the bound method's name is written, not the kept one.
  light->OnReset = TNotifyEvent(root, &TSwitchForm::SwitchChange);
  EXPECT_NE(ComponentToText(root).find("OnReset = SwitchChange"), String::npos);
  // Forgotten by the host: nothing is written.
  light->OnReset = nullptr;
  SetDesignHandlerName(light, light, "OnReset", "");
  const String text = ComponentToText(root);
  EXPECT_EQ(text.find("object Light: TSwitch\r\n    OnReset"), String::npos) << text;

  // A component freed takes its names along: a new one at any address starts with none.
  TSwitch* power = Switch(root, "Power");
  power->Free();
  auto* fresh = new TSwitch(root);
  EXPECT_EQ(DesignHandlerName(fresh, "OnReset"), "");
  EXPECT_EQ(DesignHandlerName(fresh->Look(), "OnChange"), "");
}

}  // namespace handlernamestest
