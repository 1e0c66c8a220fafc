// A non-visual component's place on the design surface in form files: its Left and Top entries,
// read and written alike at design and at run time, and only where they differ from the
// ancestor's.
#include <gtest/gtest.h>

#include "platform/rtl/FormFiles.h"
#include "platform/rtl/Published.h"

namespace vcltest {
namespace {

using namespace vcl;
using namespace vcl::published;

// The one published property gives Left and Top something to be written after.
class TPlacedNote : public TComponent {
  VCL_CLASS(TPlacedNote, TComponent)
 public:
  using TComponent::TComponent;
  String Text;
};
VCL_PUBLISHED(TPlacedNote, property("Text", &TPlacedNote::Text));

class DesignInfo : public ::testing::Test {
 protected:
  // The reader must find TPlacedNote by name. TearDown frees Root, and with it the notes it owns,
  // before unregistering the class.
  void SetUp() override { RegisterClass(TPlacedNote::StaticClass()); }
  void TearDown() override {
    Root->Free();
    UnRegisterClass(TPlacedNote::StaticClass());
  }
  // Notes are owned by Root unless an owner is given. An info of 0 means no place is stored.
  TPlacedNote* Note(const String& name, Integer info, TComponent* owner = nullptr) {
    auto* note = TPlacedNote::Create(owner ? owner : Root);
    note->SetName(name);
    note->Text = "t";
    note->SetDesignInfo(info);
    return note;
  }
  // Carriage returns are removed, so comparisons hold whichever line ends the writer uses.
  static String Plain(String text) {
    std::erase(text, '\r');
    return text;
  }
  TComponent* Root = TComponent::Create(nullptr);
};

// A zero Left is not written, so OnlyTop has only Top, and a negative Top is written as it is.
TEST_F(DesignInfo, IsWrittenAfterThePropertiesAndReadBack) {
  Root->SetName("Notes");
  Note("Placed", MakeDesignInfo(24, -16));
  Note("OnlyTop", MakeDesignInfo(0, 300));
  Note("Unplaced", 0);
  const String text = Plain(ComponentToText(Root));
  EXPECT_EQ(text,
            "object Notes: TComponent\n"
            "  object Placed: TPlacedNote\n"
            "    Text = 't'\n"
            "    Left = 24\n"
            "    Top = -16\n"
            "  end\n"
            "  object OnlyTop: TPlacedNote\n"
            "    Text = 't'\n"
            "    Top = 300\n"
            "  end\n"
            "  object Unplaced: TPlacedNote\n"
            "    Text = 't'\n"
            "  end\n"
            "end\n");
  // Read at run time (nothing designing), the places come back as written.
  TComponent* copy = TComponent::Create(nullptr);
  auto freeCopy = Finally([copy] { copy->Free(); });
  ReadComponentFromText(text, copy);
  EXPECT_EQ(copy->FindComponent("Placed")->DesignInfo(), MakeDesignInfo(24, -16));
  EXPECT_EQ(copy->FindComponent("OnlyTop")->DesignInfo(), MakeDesignInfo(0, 300));
  EXPECT_EQ(copy->FindComponent("Unplaced")->DesignInfo(), 0);
  // Writing the copy again gives exactly the same text, so read places are written back unchanged.
  EXPECT_EQ(Plain(ComponentToText(copy)), text);
}

// Both ancestor notes sit at (24, 40). Root's Same matches its ancestor and Lower differs only in
// Top. So no Left and no "Top = 40" appear, and Lower carries "Top = 80" alone under its inherited
// line.
TEST_F(DesignInfo, ADescendantWritesOnlyWhatMoved) {
  TComponent* ancestor = TComponent::Create(nullptr);
  auto freeAncestor = Finally([ancestor] { ancestor->Free(); });
  Note("Same", MakeDesignInfo(24, 40), ancestor);
  Note("Lower", MakeDesignInfo(24, 40), ancestor);
  Note("Same", MakeDesignInfo(24, 40));
  Note("Lower", MakeDesignInfo(24, 80));
  TStringStream stream;
  WriteDescendent(&stream, Root, ancestor);
  const String text = Plain(stream.DataString());
  EXPECT_EQ(text.find("Left"), String::npos) << text;
  EXPECT_EQ(text.find("Top = 40"), String::npos) << text;
  EXPECT_NE(text.find("inherited Lower: TPlacedNote\n    Top = 80\n"), String::npos) << text;
}

TEST_F(DesignInfo, ValuesWithinAWordAreReadAndOthersRefused) {
  {
    TComponent* root = TComponent::Create(nullptr);
    auto freeRoot = Finally([root] { root->Free(); });
    // Top is written before Left here, and both are still read, so the order of the two entries
    // does not matter.
    ReadComponentFromText("object R: TComponent\n object N: TPlacedNote\n Top = 5\n Left = 7\n end\nend\n", root);
    EXPECT_EQ(root->FindComponent("N")->DesignInfo(), MakeDesignInfo(7, 5));
  }
  // The list covers values outside a signed 16-bit range, a hexadecimal value beyond it, a string,
  // a fraction and an unknown name, and each one raises EReadError.
  for (const char* entries : {"Left = 40000", "Top = -40000", "Left = -9223372036854775807", "Top = $7FFFFFFF",
                              "Left = 'x'", "Top = 1.5", "Lefty = 1"}) {
    TComponent* root = TComponent::Create(nullptr);
    auto freeRoot = Finally([root] { root->Free(); });
    EXPECT_THROW(ReadComponentFromText(String("object R: TComponent\n object N: TPlacedNote\n ") + entries +
                                           "\n end\nend\n",
                                       root),
                 EReadError)
        << entries;
    // After a refusal the root owns no component, so the partly read N is not kept.
    EXPECT_EQ(root->ComponentCount(), 0) << entries;
  }
}

}  // namespace
}  // namespace vcltest
