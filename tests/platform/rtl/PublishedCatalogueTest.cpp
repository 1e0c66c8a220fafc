// Catalogues of shared published entries: every class takes fresh copies by name, keeps its own
// order and defaults, and a misuse is refused when the class registers.
#include <gtest/gtest.h>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"

using namespace vcl;

namespace {

enum TGlow { glNone, glSoft, glHard };
VCL_ENUM(TGlow, glNone, glSoft, glHard)
enum TTone { tnWarm, tnCold };
VCL_ENUM(TTone, tnWarm, tnCold)

class TLamp : public TComponent {
  VCL_CLASS(TLamp, TComponent)
 public:
  explicit TLamp(TComponent* owner) : TComponent(owner) {}
  Integer Power() const { return FPower; }
  void SetPower(Integer value) { FPower = value; }
  TGlow Glow() const { return FGlow; }
  void SetGlow(TGlow value) { FGlow = value; }
  const String& Label() const { return FLabel; }
  void SetLabel(const String& value) { FLabel = value; }
  bool Dimmed() const { return FDimmed; }
  void SetDimmed(bool value) { FDimmed = value; }
  void Switch(TObject*) { FDimmed = !FDimmed; }

 protected:
  Integer FPower = 60;
  TGlow FGlow = glSoft;
  String FLabel;
  bool FDimmed = false;
};

// Two lamps of their own kinds, and an object outside the family.
class TDeskLamp : public TLamp {
  VCL_CLASS(TDeskLamp, TLamp)
 public:
  explicit TDeskLamp(TComponent* owner) : TLamp(owner) { FPower = 40; }
};
class TFloorLamp : public TLamp {
  VCL_CLASS(TFloorLamp, TLamp)
 public:
  explicit TFloorLamp(TComponent* owner) : TLamp(owner) {}
};
class TChair : public TComponent {
  VCL_CLASS(TChair, TComponent)
 public:
  explicit TChair(TComponent* owner) : TComponent(owner) {}
};

bool IsLabelled(const TLamp* lamp) { return !lamp->Dimmed(); }

const detail::TPublishedCatalogue& LampCatalogue() {
  using namespace published;
  static const detail::TPublishedCatalogue catalogue{
      property("Power", &TLamp::Power, &TLamp::SetPower).defaultValue(60),
      property("Glow", &TLamp::Glow, &TLamp::SetGlow).defaultValue(glSoft),
      property("Label", &TLamp::Label, &TLamp::SetLabel).stored(&IsLabelled),
      property("Dimmed", &TLamp::Dimmed, &TLamp::SetDimmed).defaultValue(false)};
  return catalogue;
}

published::TCatalogueProperties lamp(const char* name) { return LampCatalogue().Take({name}); }
published::TCatalogueProperties lamp(std::initializer_list<const char*> names) { return LampCatalogue().Take(names); }

// Each lamp lists the shared names in its own order; the desk lamp's power defaults to 40.
VCL_PUBLISHED(TDeskLamp, lamp("Power").defaultValue(40), lamp({"Dimmed", "Label", "Glow"}));
VCL_PUBLISHED(TFloorLamp, lamp({"Glow", "Power", "Label", "Dimmed"}));

// The form-file text of a component, with plain line ends.
String TextOf(TComponent* component) {
  String text = ComponentToText(component);
  for (size_t at; (at = text.find('\r')) != String::npos;) text.erase(at, 1);
  return text;
}

std::vector<String> PropNames(TClass cls) {
  std::vector<String> names;
  for (PPropInfo p : GetPropList(cls)) names.push_back(p->Name());
  return names;
}

TEST(PublishedCatalogue, EachClassKeepsItsOrderAndItsOwnDefaults) {
  EXPECT_EQ(PropNames(TDeskLamp::StaticClass()),
            (std::vector<String>{"Name", "Tag", "Power", "Dimmed", "Label", "Glow"}));
  EXPECT_EQ(PropNames(TFloorLamp::StaticClass()),
            (std::vector<String>{"Name", "Tag", "Glow", "Power", "Label", "Dimmed"}));
  PPropInfo desk = GetPropInfo(TDeskLamp::StaticClass(), "Power");
  PPropInfo floor = GetPropInfo(TFloorLamp::StaticClass(), "Power");
  ASSERT_NE(desk, floor);  // copies, not the catalogue's entry
  EXPECT_EQ(desk->OrdDefault(), 40);
  EXPECT_EQ(floor->OrdDefault(), 60);
  EXPECT_EQ(desk->DeclaringClass(), TDeskLamp::StaticClass());
  EXPECT_EQ(floor->DeclaringClass(), TFloorLamp::StaticClass());
}

TEST(PublishedCatalogue, NewLampsWriteNothingAndSettingsRoundTrip) {
  auto* desk = TDeskLamp::Create(nullptr);
  auto* floor = TFloorLamp::Create(nullptr);
  auto* copy = TFloorLamp::Create(nullptr);
  auto release = Finally([&] {
    desk->Free();
    floor->Free();
    copy->Free();
  });
  EXPECT_EQ(TextOf(desk), "object TDeskLamp\nend\n");
  EXPECT_EQ(TextOf(floor), "object TFloorLamp\nend\n");

  floor->SetGlow(glHard);
  floor->SetPower(40);
  floor->SetLabel("Reading");
  const String text = ComponentToText(floor);
  EXPECT_EQ(TextOf(floor), "object TFloorLamp\n  Glow = glHard\n  Power = 40\n  Label = 'Reading'\nend\n");
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->Glow(), glHard);
  EXPECT_EQ(copy->Power(), 40);
  EXPECT_EQ(copy->Label(), "Reading");

  floor->SetDimmed(true);  // the shared stored rule: a dimmed lamp keeps its label to itself
  EXPECT_EQ(TextOf(floor), "object TFloorLamp\n  Glow = glHard\n  Power = 40\n  Dimmed = True\nend\n");
}

TEST(PublishedCatalogue, MisusesAreRefusedWhenTheClassRegisters) {
  EXPECT_THROW(lamp({"Power", "Wattage"}), EPropertyError);  // unknown name
  EXPECT_THROW(lamp({"Power", "Glow"}).defaultValue(1), EPropertyError);  // a modifier on a run
  EXPECT_THROW(lamp("Glow").defaultValue(tnCold), EPropertyError);  // another enumeration
  EXPECT_THROW(lamp("Glow").defaultValue(String("glHard")), EPropertyError);  // a string for an enumeration
  EXPECT_NO_THROW(lamp("Glow").defaultValue(glHard));
  EXPECT_NO_THROW(lamp("Power").defaultValue(Byte{75}));  // any integer fits an integer property

  // A chair is no lamp: it cannot publish a lamp's property, from the catalogue or built here.
  EXPECT_THROW(detail::RegisterPublished(TChair::StaticClass(), {lamp("Power")}), EPropertyError);
  EXPECT_THROW(detail::RegisterPublished(TChair::StaticClass(),
                                         {published::property("Glow", &TLamp::Glow, &TLamp::SetGlow)}),
               EPropertyError);
  EXPECT_EQ(GetPropInfo(TChair::StaticClass(), "Power"), nullptr);
}

TEST(PublishedCatalogue, ARunOfEntriesHoldsPropertiesOnly) {
  using namespace published;
  const detail::TPublishedEntry run = entries({lamp("Glow"), property("Power", &TLamp::Power, &TLamp::SetPower)});
  EXPECT_EQ(run.Run.size(), 2u);
  EXPECT_THROW(entries({lamp("Glow"), method("Switch", &TLamp::Switch)}), EPropertyError);
}

}  // namespace
