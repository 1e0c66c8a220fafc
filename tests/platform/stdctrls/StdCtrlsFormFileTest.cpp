// The standard controls and the data-aware controls in form files: a new one writes its bounds
// only, a configured one reads back the same; a form file of them finds its data source, its
// memo lines, a grayed box and a masked text.
#include <algorithm>

#include "platform/db/DB.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/CheckBox.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/MaskEdit.h"
#include "platform/stdctrls/Memo.h"
#include "platform/ui/Forms.h"
#include "tests/platform/rtl/FormFileRoundTrip.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

using vcltest::TRoundTripCase;

namespace {

template <class T>
TRoundTripCase Case(const char* name, std::vector<std::pair<String, Variant>> settings) {
  // Each case builds a fresh instance with no owner, gives Left, Top, Width and Height as the only
  // properties a new instance may write, and passes the values to set and read back. Enumerations
  // and sets are given by name as strings, and a colour as its Integer value.
  return {name, [] { return static_cast<TComponent*>(T::Create(nullptr)); }, {"Left", "Top", "Width", "Height"},
          std::move(settings)};
}

}  // namespace

// ControlsTest supplies the fixture; the parameter is one TRoundTripCase per control class.
class StdCtrlsRoundTrip : public ControlsTest, public ::testing::WithParamInterface<TRoundTripCase> {};

TEST_P(StdCtrlsRoundTrip, ANewOneWritesItsBoundsOnlyAndSettingsReadBack) { vcltest::RunRoundTrip(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Classes, StdCtrlsRoundTrip,
    ::testing::Values(
        Case<TButton>("TButton", {{"Caption", String("OK")}, {"Default", true}, {"Cancel", true}, {"ModalResult", 1},
                                  {"WordWrap", true}, {"TabStop", false}}),
        Case<TEdit>("TEdit", {{"Text", String("abc")}, {"MaxLength", 10}, {"CharCase", String("ecUpperCase")},
                              {"ReadOnly", true}, {"AutoSelect", false}, {"Color", Integer{clCream}}}),
        Case<TMemo>("TMemo", {{"ScrollBars", String("ssVertical")}, {"WordWrap", false}, {"WantTabs", true},
                              {"WantReturns", false}, {"Alignment", String("taCenter")}}),
        Case<TCheckBox>("TCheckBox", {{"Caption", String("Paid")}, {"AllowGrayed", true}, {"State", String("cbGrayed")},
                                      {"Alignment", String("taLeftJustify")}}),
        Case<TRadioButton>("TRadioButton", {{"Caption", String("Cash")}, {"Checked", true}, {"WordWrap", true}}),
        Case<TMaskEdit>("TMaskEdit", {{"EditMask", String("!99/99/0000;1;_")}, {"Text", String("12/05/2024")},
                                      {"BorderStyle", String("bsNone")}}),
        Case<TDBText>("TDBText", {{"DataField", String("Name")}, {"Transparent", true}, {"WordWrap", true},
                                  {"Alignment", String("taRightJustify")}}),
        Case<TDBCheckBox>("TDBCheckBox", {{"DataField", String("Flag")}, {"ValueChecked", String("Y")},
                                          {"ValueUnchecked", String("N")}, {"ReadOnly", true}}),
        Case<TDBNavigator>("TDBNavigator", {{"VisibleButtons", String("[nbFirst,nbLast]")}, {"Flat", true},
                                            {"ConfirmDelete", false}, {"Kind", String("dbnVertical")}})),
    [](const auto& p) { return std::string(p.param.Class); });

// A stored form of these controls: the data controls find the data source by name, the memo
// takes its lines, a grayed box stays grayed, a masked text is fitted into its mask; written
// again, each control's text is the same.
TEST_F(ControlsTest, AFormOfStandardAndDataControlsReadsAndWritesBackTheSame) {
  // Source is declared last, after both Navigator and NameText name it, so the DataSource
  // references can only be resolved after the whole text has been read.
  const String text =
      "object Form1: TForm\n"
      "  Left = 0\n"
      "  Top = 0\n"
      "  Caption = 'Order'\n"
      "  ClientHeight = 200\n"
      "  ClientWidth = 320\n"
      "  object Notes: TMemo\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "    Width = 185\n"
      "    Height = 89\n"
      "    Lines.Strings = (\n"
      "      'first'\n"
      "      'second')\n"
      "    TabOrder = 0\n"
      "  end\n"
      "  object Paid: TCheckBox\n"
      "    Left = 8\n"
      "    Top = 100\n"
      "    Width = 97\n"
      "    Height = 17\n"
      "    AllowGrayed = True\n"
      "    Caption = 'Paid'\n"
      "    State = cbGrayed\n"
      "    TabOrder = 1\n"
      "  end\n"
      "  object Due: TMaskEdit\n"
      "    Left = 8\n"
      "    Top = 120\n"
      "    Width = 121\n"
      "    Height = 21\n"
      "    EditMask = '!99/99/0000;1;_'\n"
      "    TabOrder = 2\n"
      "    Text = '01/02/2025'\n"
      "  end\n"
      "  object Navigator: TDBNavigator\n"
      "    Left = 8\n"
      "    Top = 150\n"
      "    Width = 240\n"
      "    Height = 25\n"
      "    DataSource = Source\n"
      "    TabOrder = 3\n"
      "  end\n"
      "  object NameText: TDBText\n"
      "    Left = 200\n"
      "    Top = 8\n"
      "    Width = 65\n"
      "    Height = 17\n"
      "    DataField = 'Name'\n"
      "    DataSource = Source\n"
      "  end\n"
      "  object Source: TDataSource\n"
      "  end\n"
      "end\n";
  const auto classes = {TMemo::StaticClass(), TCheckBox::StaticClass(), TMaskEdit::StaticClass(),
                        TDBNavigator::StaticClass(), TDBText::StaticClass(), TDataSource::StaticClass()};
  // Registering the classes lets the reader create each object from the class name in the text.
  // The Finally below unregisters them again and frees the form even when the ASSERT below returns
  // early.
  RegisterClasses(classes);
  auto* form = CreateNew<TForm>(nullptr);
  auto release = Finally([&] {
    form->Free();
    UnRegisterClasses(classes);
  });
  ReadComponentFromText(text, form);

  auto* source = dynamic_cast<TDataSource*>(form->FindComponent("Source"));
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(dynamic_cast<TDBNavigator*>(form->FindComponent("Navigator"))->DataSource(), source);
  EXPECT_EQ(dynamic_cast<TDBText*>(form->FindComponent("NameText"))->DataSource(), source);
  EXPECT_EQ(dynamic_cast<TMemo*>(form->FindComponent("Notes"))->Lines()->Count(), 2);
  EXPECT_EQ(dynamic_cast<TCheckBox*>(form->FindComponent("Paid"))->State(), cbGrayed);
  // The masked edit reads back exactly the text that was stored.
  EXPECT_EQ(dynamic_cast<TMaskEdit*>(form->FindComponent("Due"))->Text(), "01/02/2025");
  // The form's own lines are the form's business; each control comes back as it was.
  String written = ComponentToText(form);
  // Carriage returns are stripped so that the written text can be compared line by line with the
  // '\n'-only source.
  written.erase(std::remove(written.begin(), written.end(), '\r'), written.end());
  // Cuts the source into blocks, each running from one "  object " to the next. The last block
  // ends just before the form's closing "end\n", so the Source block is "  object Source:
  // TDataSource\n  end\n". Each block must appear verbatim in the written text, which means the
  // property order and layout must match as well. The form's own header lines are not compared.
  for (size_t at = text.find("  object "); at != String::npos;) {
    const size_t next = text.find("  object ", at + 1);
    const String block = text.substr(at, (next == String::npos ? text.rfind("end\n") : next) - at);
    EXPECT_NE(written.find(block), String::npos) << block << "\nnot in\n" << written;
    at = next;
  }
}

}  // namespace stdctrlstest
