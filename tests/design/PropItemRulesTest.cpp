// The rules every item shares: when a property counts as at its default (regular text) and how
// its hint reads.
#include <functional>

#include "tests/design/PropItemSample.h"
#include "tests/design/PropListTestSupport.h"

namespace designtest {
namespace {

// Each test gets a sample component named Sample1 on the form and a plain property list over it.
// Item initialises an item's edit control before handing the item back, so IsDefault and hints are
// read after that setup.
class PropItemRulesTest : public PropListTest {
 protected:
  void SetUp() override {
    PropListTest::SetUp();
    sample = TPropSample::Create(form);
    sample->SetName("Sample1");
    list = MakeList<TPropList>(sample);
  }
  TPropItem* Item(Integer index) {
    TPropItem* item = list->Items(index);
    item->InitEditControl();
    return item;
  }

  TPropSample* sample = nullptr;
  TPropList* list = nullptr;
};

// Each case resets the sample, puts one item on a new check box, applies the change and asks
// IsDefault. Loose has no default, so while stored it is off its default; setting it to 7 makes
// IsLooseStored false, which counts as default. Caption "hidden" works the same way. Counter is
// read-only and at its default, and Letter stays at its default even when changed. Bit 0 lies
// outside the default [sb31], so it is at its default only while clear.
TEST_F(PropItemRulesTest, IsDefaultFollowsDeclaredDefaultsAndStoredRules) {
  struct Case {
    const char* name;
    const char* path;
    Integer elem;  // -1: the property itself
    std::function<void(TPropSample*)> change;
    bool expected;
  };
  const Case cases[] = {
      {"smallest Integer declared as default", "Low", -1, [](TPropSample*) {}, true},
      {"value off the smallest-Integer default", "Low", -1, [](TPropSample* s) { s->Low = 0; }, false},
      {"no default, stored", "Loose", -1, [](TPropSample*) {}, false},
      {"no default, not stored", "Loose", -1, [](TPropSample* s) { s->Loose = 7; }, true},
      {"read-only without default", "Counter", -1, [](TPropSample*) {}, true},
      {"enumeration at default", "Kind", -1, [](TPropSample*) {}, true},
      {"enumeration off default", "Kind", -1, [](TPropSample* s) { s->Kind = skAll; }, false},
      {"Boolean at default", "Flag", -1, [](TPropSample*) {}, true},
      {"Boolean off default", "Flag", -1, [](TPropSample* s) { s->Flag = false; }, false},
      {"empty string", "Caption", -1, [](TPropSample*) {}, true},
      {"string set", "Caption", -1, [](TPropSample* s) { s->Caption = "x"; }, false},
      {"string not stored", "Caption", -1, [](TPropSample* s) { s->Caption = "hidden"; }, true},
      {"nil reference", "Link", -1, [](TPropSample*) {}, true},
      {"reference set", "Link", -1, [this](TPropSample* s) { s->Link = grid; }, false},
      {"character", "Letter", -1, [](TPropSample* s) { s->Letter = U'q'; }, true},
      {"set element 31 declared as default", "Bits", 31, [](TPropSample*) {}, true},
      {"set element 31 off its default", "Bits", 31, [](TPropSample* s) { s->Bits = {}; }, false},
      {"set element outside the default, clear", "Bits", 0, [](TPropSample*) {}, true},
      {"set element outside the default, set", "Bits", 0, [](TPropSample* s) { s->Bits.Include(sb0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An ownerless sample, used only for its initial field values.
    TPropSample fresh(nullptr);
    sample->Low = fresh.Low, sample->Loose = fresh.Loose, sample->Bits = fresh.Bits, sample->Kind = fresh.Kind;
    sample->Flag = fresh.Flag, sample->Caption = fresh.Caption, sample->Link = nullptr, sample->Letter = fresh.Letter;
    auto* box = Place<TCheckBox>("Box", 10, 10);
    // A non-negative elem adds an Elem item for that bit; otherwise a None item covers the whole
    // property.
    const Integer index = c.elem >= 0 ? list->AddElemProp(c.path, box, c.elem) : list->AddNoneProp(c.path, box);
    c.change(sample);
    EXPECT_EQ(Item(index)->IsDefault(), c.expected);
    // Freeing the box lets the next case place a new control named "Box".
    box->Free();
  }
}

// Inversion changes what the box shows, not the rule. Both items are at their default while Bits
// equals [sb31], and both are off it once Bits is empty.
TEST_F(PropItemRulesTest, ElemDefaultsFollowInversion) {
  sample->Bits = TSampleBits{sb31};
  TPropItem* plain = Item(list->AddElemProp("Bits", Place<TCheckBox>("Plain", 10, 10), 31, false));
  TPropItem* inverted = Item(list->AddElemProp("Bits", Place<TCheckBox>("Inverted", 10, 40), 31, true));
  EXPECT_TRUE(plain->IsDefault());
  EXPECT_TRUE(inverted->IsDefault());
  sample->Bits = TSampleBits{};
  EXPECT_FALSE(plain->IsDefault());
  EXPECT_FALSE(inverted->IsDefault());
}

// A hint reads " property <path>: <type>", then the element in brackets for an Elem item, then "
// (Inverted)" and " (ReadOnly)" in that order. The box and its caption label carry the same text.
TEST_F(PropItemRulesTest, HintsNameTypeElementInversionAndReadOnly) {
  struct Case {
    const char* path;
    Integer elem;  // -1: a Bool item
    bool inverted;
    const char* expected;
  };
  const Case cases[] = {
      {"Flag", -1, false, " property Flag: Boolean"},
      {"Flag", -1, true, " property Flag: Boolean (Inverted)"},
      {"Counter", -1, false, " property Counter: Integer (ReadOnly)"},
      {"Counter", -1, true, " property Counter: Integer (Inverted) (ReadOnly)"},
      {"Bits", 2, false, " property Bits: TSampleBits [sb2]"},
      {"Bits", 2, true, " property Bits: TSampleBits [sb2] (Inverted)"},
      {"Fixed", 2, false, " property Fixed: TSampleBits [sb2] (ReadOnly)"},
      {"Fixed", 2, true, " property Fixed: TSampleBits [sb2] (Inverted) (ReadOnly)"},
  };
  Integer top = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.inverted ? " inverted" : ""));
    // Each box gets a distinct name, a top 30 pixels below the last one and the caption "Caption".
    auto* box = Place<TCheckBox>(("Box" + std::to_string(top)).c_str(), 10, top, 120, nullptr, "Caption");
    top += 30;
    TPropItem* item = Item(c.elem >= 0 ? list->AddElemProp(c.path, box, c.elem, c.inverted)
                                       : list->AddBoolProp(c.path, box, c.inverted));
    EXPECT_EQ(box->Hint(), c.expected);
    ASSERT_NE(item->CaptionLabel(), nullptr);
    EXPECT_EQ(item->CaptionLabel()->Hint(), c.expected);
  }
}

// On the grid's list, an Elem hint names the grid option and a font name hint adds the right-click
// note. A Select item shows " Hint: " with the text given to AddSelectProp, in place of the
// property line.
TEST_F(PropItemRulesTest, GridHintsAndKindsWithEditHints) {
  TPropList* gridList = MakeList<TVnDBGridPropList>(grid);
  TPropItem* editing = gridList->Items(gridList->AddElemProp("Options", Place<TCheckBox>("Edit", 10, 10), dgEditing, true));
  TPropItem* font = gridList->Items(gridList->AddFontNameProp("TitleFont.Name", Place<TComboBox>("Font", 10, 40)));
  TPropItem* select = gridList->Items(gridList->AddSelectProp("ShowAll", Place<TCheckBox>("All", 10, 70), true, "Shows all"));
  // These items come from Items directly, so their edit controls are initialised here, before the
  // hints are read.
  for (TPropItem* item : {editing, font, select}) item->InitEditControl();
  EXPECT_EQ(editing->EditControl()->Hint(), " property Options: TVnDBGridOptions [dgEditing] (Inverted)");
  EXPECT_EQ(font->EditControl()->Hint(),
            " property TitleFont.Name: TFontName   (Click right mouse button to select font from FontDialog)");
  EXPECT_EQ(select->EditControl()->Hint(), " Hint: Shows all");
}

}  // namespace
}  // namespace designtest
