// Form files read and write the list controls: items before the choice, only what differs from
// the defaults, never the combo box's parts.
#include "ListControlsTestSupport.h"
#include "tests/platform/stdctrls/FormFileTestSupport.h"

namespace stdctrlstest {

// Adds to the list control fixture a check that the written text leaves properties out.
class ListFormFiles : public ListControlsTest {
 protected:
  // Fails once for each word found anywhere in the written text and prints the whole text; it is a
  // plain substring search, so "Items" also matches "Items.Strings".
  static void ExpectNone(const String& written, std::initializer_list<const char*> words) {
    for (const char* word : words) EXPECT_EQ(written.find(word), String::npos) << word << "\n" << written;
  }
};

TEST_F(ListFormFiles, ListBoxesRoundTrip) {
  auto* list = Read<TCheckListBox>(
      "object Columns: TCheckListBox\n"
      "  AllowGrayed = True\n"
      "  HeaderColor = clRed\n"
      "  ItemHeight = 20\n"
      "  Items.Strings = (\n"
      "    'Name'\n"
      "    'Price')\n"
      "  MultiSelect = True\n"
      "  Style = lbOwnerDrawFixed\n"
      "end\n");
  // The lambda frees the list it captures by reference, so `list` must still point at the read
  // control when it runs.
  auto release = Finally([&] { list->Free(); });
  EXPECT_TRUE(list->AllowGrayed());
  EXPECT_EQ(list->HeaderColor(), clRed);
  EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
  EXPECT_EQ(list->ItemHeight(), 20);
  EXPECT_TRUE(list->MultiSelect());
  EXPECT_EQ(list->Items()->Count(), 2);
  const String written = ComponentToText(list);
  // 'Price' is the second of the two strings, so finding it shows that the whole item list was
  // written, not only its start.
  ExpectLines(written, {"AllowGrayed = True", "HeaderColor = clRed", "ItemHeight = 20", "'Price'",
                        "Style = lbOwnerDrawFixed"});
  // None of these is set in the text, so each keeps its default and must not appear in the output.
  ExpectNone(written, {"Sorted", "ExtendedSelect", "HeaderBackgroundColor", "Flat"});
}

TEST_F(ListFormFiles, ComboBoxesKeepTheirChoiceAndNotTheirParts) {
  auto* box = Read<TComboBox>(
      "object Kind: TComboBox\n"
      "  DropDownCount = 12\n"
      "  Style = csDropDownList\n"
      "  Items.Strings = (\n"
      "    'One'\n"
      "    'Two'\n"
      "    'Three')\n"
      "  ItemIndex = 1\n"
      "end\n");
  auto release = Finally([&] { box->Free(); });
  EXPECT_EQ(box->Style(), csDropDownList);
  // ItemIndex comes after Items.Strings in the text, so index 1 picks the second of the three
  // items, 'Two', and Text follows it.
  EXPECT_EQ(box->ItemIndex(), 1);
  EXPECT_EQ(box->Text(), "Two");
  EXPECT_EQ(box->DropDownCount(), 12);
  String written = ComponentToText(box);
  ExpectLines(written, {"DropDownCount = 12", "Style = csDropDownList", "ItemIndex = 1", "'Three'"});
  ExpectNone(written, {"DropDownWidth", "AutoComplete", "ItemHeight"});
  // The search starts at offset 5, which skips the box's own leading "object"; any later "object"
  // would be a written child.
  EXPECT_EQ(written.find("object", 5), String::npos) << written;  // no parts
  // DropDownWidth was missing from the first output; once set away from its default it is written.
  box->SetDropDownWidth(300);
  ExpectLines(ComponentToText(box), {"DropDownWidth = 300"});

  // This text has Text but no ItemIndex, and 'Typed' is not one of the items, so the box keeps the
  // typed text and ItemIndex reads -1.
  auto* edit = Read<TComboBox>(
      "object Name: TComboBox\n"
      "  Items.Strings = (\n"
      "    'Alpha')\n"
      "  Text = 'Typed'\n"
      "end\n");
  auto releaseEdit = Finally([&] { edit->Free(); });
  EXPECT_EQ(edit->Text(), "Typed");
  EXPECT_EQ(edit->ItemIndex(), -1);
  written = ComponentToText(edit);
  ExpectLines(written, {"Text = 'Typed'"});
  // The edit is a part of the box, not a component of the form.
  EXPECT_EQ(written.find("object", 5), String::npos) << written;
}

TEST_F(ListFormFiles, ColorBoxesRoundTrip) {
  auto* box = Read<TColorBox>(
      "object Back: TColorBox\n"
      "  Style = [cbStandardColors, cbCustomColor, cbPrettyNames]\n"
      "  DefaultColorColor = clRed\n"
      "  Selected = clNavy\n"
      "end\n");
  auto release = Finally([&] { box->Free(); });
  // The set literal is in parentheses because the macro would otherwise split its arguments at the
  // commas in the braces.
  EXPECT_EQ(box->Style(), (TColorBoxStyle{cbStandardColors, cbCustomColor, cbPrettyNames}));
  EXPECT_EQ(box->Selected(), clNavy);
  // With cbPrettyNames in Style, the chosen clNavy shows as the text "Navy".
  EXPECT_EQ(box->Text(), "Navy");
  EXPECT_EQ(box->DefaultColorColor(), clRed);
  const String written = ComponentToText(box);
  ExpectLines(written, {"Style = [cbStandardColors, cbCustomColor, cbPrettyNames]", "Selected = clNavy",
                        "DefaultColorColor = clRed"});
  // NoneColorColor was not set; "Items" would also match "Items.Strings", so the colour box writes
  // no item list of any kind.
  ExpectNone(written, {"NoneColorColor", "Items"});
}

}  // namespace stdctrlstest
