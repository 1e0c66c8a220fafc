// The navigator, the data-aware label and check box on a memory dataset: each button's effect,
// the enabled states through the dataset's states, hints, auto-repeat, glyph pixels, and the
// controls reading and writing their fields (Null and read-only included).
#include "platform/db/DB.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timers.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

namespace {

// ID integer, Name string, Done Boolean, Flag string(3); rows 1..count ("N1", ...), Done true
// on odd IDs, Flag "Y"/"N" alike; the third row's Done and Flag are Null.
TMemoryDataSet* MakeNavRows(Integer count) {
  TMemoryDataSet* ds = TMemoryDataSet::Create(nullptr);
  ds->FieldDefs()->Add("ID", ftInteger);
  ds->FieldDefs()->Add("Name", ftString, 20);
  ds->FieldDefs()->Add("Done", ftBoolean);
  ds->FieldDefs()->Add("Flag", ftString, 3);
  ds->CreateDataSet();
  for (Integer i = 1; i <= count; ++i) {
    ds->Append();
    ds->FieldByName("ID")->SetAsInteger(i);
    ds->FieldByName("Name")->SetAsString("N" + std::to_string(i));
    if (i != 3) {
      ds->FieldByName("Done")->SetAsBoolean(i % 2 == 1);
      ds->FieldByName("Flag")->SetAsString(i % 2 == 1 ? "Y" : "N");
    }
    ds->Post();
  }
  ds->First();
  return ds;
}

// Shows the text the label draws.
class ProbeDBText : public TDBText {
  VCL_CLASS(ProbeDBText, TDBText)
 public:
  using TDBText::TDBText;
  String Shown() { return GetLabelText(); }
};

}  // namespace

class DBControls : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    data = MakeNavRows(5);
    source = TDataSource::Create(nullptr);
    source->SetDataSet(data);
  }
  void TearDown() override {
    ControlsTest::TearDown();
    source->Free();
    data->Free();
  }
  TDBNavigator* MakeNavigator() {
    auto* nav = Make<TDBNavigator>(10, 10, 240, 25);
    nav->SetDataSource(source);
    Pump();
    return nav;
  }
  // "1" for each enabled button, "0" for each disabled one, in kind order.
  static std::string EnabledMask(TDBNavigator* nav) {
    std::string out;
    for (Integer i = 0; i < NavButtonCount; ++i) out += nav->Buttons(static_cast<TNavigateBtn>(i))->Enabled() ? '1' : '0';
    return out;
  }
  Integer Id() { return data->FieldByName("ID")->AsInteger(); }

  TMemoryDataSet* data = nullptr;
  TDataSource* source = nullptr;
};

TEST_F(DBControls, EachNavigatorButtonActsOnTheDataSet) {
  TDBNavigator* nav = MakeNavigator();
  std::vector<std::string> log;
  nav->BeforeAction = [&](TObject*, TNavigateBtn b) { log.push_back("before " + std::to_string(b)); };
  nav->OnClick = [&](TObject*, TNavigateBtn b) { log.push_back("click " + std::to_string(b)); };
  TDialogScript dialogs;
  dialogs.ExpectMessage(SDeleteRecordQuestion, mrCancel).ExpectMessage(SDeleteRecordQuestion, mrOk);
  struct Step {
    TNavigateBtn button;
    Integer id;             // current ID afterwards
    TDataSetState state;    // state afterwards
    Integer records;        // record count afterwards
  } steps[] = {
      {nbLast, 5, dsBrowse, 5},   {nbPrior, 4, dsBrowse, 5},  {nbFirst, 1, dsBrowse, 5},
      {nbNext, 2, dsBrowse, 5},   {nbEdit, 2, dsEdit, 5},     {nbCancel, 2, dsBrowse, 5},
      {nbDelete, 2, dsBrowse, 5},  // confirmation refused
      {nbDelete, 3, dsBrowse, 4},  // confirmed
      {nbInsert, 0, dsInsert, 4},  {nbPost, 9, dsBrowse, 5}, {nbRefresh, 9, dsBrowse, 5},
  };
  for (const Step& s : steps) {
    if (s.button == nbPost) data->FieldByName("ID")->SetAsInteger(9);
    Input.Click(nav->Buttons(s.button));
    Pump();
    SCOPED_TRACE(std::to_string(s.button));
    EXPECT_EQ(Id(), s.id);
    EXPECT_EQ(data->State(), s.state);
    EXPECT_EQ(data->RecordCount(), s.records);
  }
  EXPECT_TRUE(dialogs.Done());
  EXPECT_EQ(log.front(), "before 3");
  EXPECT_EQ(log[1], "click 3");
  // Without confirmation Delete asks nothing.
  nav->SetConfirmDelete(false);
  Input.Click(nav->Buttons(nbDelete));
  EXPECT_EQ(data->RecordCount(), 4);
  EXPECT_EQ(dialogs.Calls().size(), 2u);
}

TEST_F(DBControls, NavigatorEnablingFollowsTheDataSetState) {
  TDBNavigator* nav = MakeNavigator();
  //                              F P N L I D E P C R A C
  EXPECT_EQ(EnabledMask(nav), "001111100100");
  data->Last();
  EXPECT_EQ(EnabledMask(nav), "110011100100");
  data->Prior();
  EXPECT_EQ(EnabledMask(nav), "111111100100");
  data->Edit();
  EXPECT_EQ(EnabledMask(nav), "111111011000");
  data->Cancel();
  data->SetReadOnly(true);
  data->Close();
  EXPECT_EQ(EnabledMask(nav), "000000000000");
  data->Open();
  EXPECT_EQ(EnabledMask(nav), "001100000100");
  nav->SetEnabled(false);
  EXPECT_EQ(EnabledMask(nav), "000000000000");
  nav->SetEnabled(true);
  nav->SetDataSource(nullptr);
  EXPECT_EQ(EnabledMask(nav), "000000000000");
}

TEST_F(DBControls, NavigatorHintsLayoutAndRemovedSource) {
  TDBNavigator* nav = MakeNavigator();
  EXPECT_EQ(nav->Buttons(nbFirst)->Hint(), "First record");
  EXPECT_EQ(nav->Buttons(nbCancelUpdates)->Hint(), "Cancel updates");
  nav->Hints()->SetText("Start\n\nOnward");
  EXPECT_EQ(nav->Buttons(nbFirst)->Hint(), "Start");
  EXPECT_EQ(nav->Buttons(nbPrior)->Hint(), "Prior record");  // an empty line keeps the default
  EXPECT_EQ(nav->Buttons(nbNext)->Hint(), "Onward");
  // Ten visible buttons of 24 pixels fill 240; hidden ones take no room.
  EXPECT_EQ(nav->Buttons(nbRefresh)->Left(), 216);
  EXPECT_FALSE(nav->Buttons(nbApplyUpdates)->Visible());
  nav->SetVisibleButtons(TNavButtonSet{nbFirst, nbPrior, nbNext, nbLast});
  EXPECT_EQ(nav->Buttons(nbLast)->BoundsRect(), TRect(180, 0, 240, 25));
  nav->SetKind(dbnVertical);
  EXPECT_EQ(nav->Width(), 25);
  EXPECT_EQ(nav->Buttons(nbNext)->Top(), 120);
  // A data source going away leaves the navigator unbound and disabled.
  source->Free();
  source = TDataSource::Create(nullptr);
  EXPECT_EQ(nav->DataSource(), nullptr);
  EXPECT_EQ(EnabledMask(nav), "000000000000");
}

TEST_F(DBControls, HoldingNextRepeatsTheMove) {
  TDBNavigator* nav = MakeNavigator();
  Input.MoveTo(nav->Buttons(nbNext), TPoint(5, 5));
  Input.Press();
  AdvanceTime(350);
  EXPECT_EQ(Id(), 1);  // no repeat before the first pause
  AdvanceTime(260);    // 400 + 100 + 100
  EXPECT_EQ(Id(), 4);
  Input.Release();
  EXPECT_EQ(Id(), 5);  // the release is the ordinary click
  AdvanceTime(500);
  EXPECT_EQ(Id(), 5);
}

TEST_F(DBControls, NavigatorGlyphPixels) {
  TDBNavigator* nav = MakeNavigator();
  TNavButton* next = nav->Buttons(nbNext);
  TNavButton* first = nav->Buttons(nbFirst);
  // The glyph (19 x 15) is centred in the 24 x 25 button: the triangle's middle is black when
  // enabled, greyed when disabled; the face around it stays the button colour.
  const Integer gx = (24 - NavGlyphWidth) / 2, gy = (25 - NavGlyphHeight) / 2;
  EXPECT_EQ(At(next, gx + 9, gy + 7), ColorToRGB(clBlack));
  EXPECT_NE(At(first, gx + 10, gy + 7), ColorToRGB(clBlack));
  EXPECT_NE(At(first, gx + 10, gy + 7), ColorToRGB(clBtnFace));
  EXPECT_EQ(At(next, gx + 1, gy + 1), ColorToRGB(clBtnFace));
}

TEST_F(DBControls, TextShowsTheFieldAndNull) {
  auto* text = Make<ProbeDBText>(10, 60, 100, 20);
  text->SetDataSource(source);
  TMessage get = MakeMessage(CM_GETDATALINK, 0, 0);
  text->Dispatch(get);
  EXPECT_EQ(reinterpret_cast<TFieldDataLink*>(get.Result), text->DataLink());
  struct Case {
    const char* field;
    Integer id;
    const char* shown;
  } cases[] = {{"Name", 1, "N1"}, {"Name", 2, "N2"}, {"Flag", 3, ""}, {"Flag", 4, "N"}, {"", 4, ""}};
  for (const Case& c : cases) {
    text->SetDataField(c.field);
    data->Locate("ID", c.id, {});
    EXPECT_EQ(text->Shown(), c.shown) << c.field << " " << c.id;
  }
  // The text is drawn: an opaque label with a black caption shows black somewhere.
  text->SetDataField("Name");
  text->SetTransparent(false);
  Pump();
  bool black = false;
  for (TColorRef c : Snapshot(text)) black = black || c == ColorToRGB(clBlack);
  EXPECT_TRUE(black);
}

TEST_F(DBControls, CheckBoxReadsTheField) {
  auto* box = Make<TDBCheckBox>(10, 90, 120, 20, "Done");
  box->SetDataSource(source);
  struct Case {
    const char* field;
    bool allowGrayed;
    Integer id;
    TCheckBoxState state;
  } cases[] = {
      {"Done", false, 1, cbChecked},   {"Done", false, 2, cbUnchecked}, {"Done", false, 3, cbUnchecked},
      {"Done", true, 3, cbGrayed},     {"Flag", false, 1, cbUnchecked},  // "Y" is not "True"
      {"Flag", true, 3, cbGrayed},
  };
  for (const Case& c : cases) {
    box->SetAllowGrayed(c.allowGrayed);
    box->SetDataField(c.field);
    data->Locate("ID", c.id, {});
    EXPECT_EQ(box->State(), c.state) << c.field << " " << c.id;
  }
  box->SetValueChecked("yes;Y");
  box->SetValueUnchecked("no;N");
  data->Locate("ID", 1, {});
  EXPECT_EQ(box->State(), cbChecked);
  data->Locate("ID", 2, {});
  EXPECT_EQ(box->State(), cbUnchecked);
}

TEST_F(DBControls, CheckBoxWritesTheFieldUnlessReadOnly) {
  auto* box = Make<TDBCheckBox>(10, 90, 120, 20, "Flag");
  box->SetDataSource(source);
  box->SetDataField("Flag");
  box->SetValueChecked("Yes;Y");
  box->SetValueUnchecked("No;N");
  data->Locate("ID", 2, {});
  Input.Click(box);
  EXPECT_EQ(data->State(), dsEdit);
  EXPECT_TRUE(box->Checked());
  data->Post();
  EXPECT_EQ(data->FieldByName("Flag")->AsString(), "Yes");  // the first alternative is written
  // Grayed writes Null.
  box->SetAllowGrayed(true);
  Input.Click(box);  // checked -> unchecked
  Input.Click(box);  // unchecked -> grayed
  data->Post();
  EXPECT_TRUE(data->FieldByName("Flag")->IsNull());
  // Read-only control, then read-only dataset: a click changes nothing.
  box->SetReadOnly(true);
  Input.Click(box);
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_EQ(data->State(), dsBrowse);
  box->SetReadOnly(false);
  data->SetReadOnly(true);
  Input.Click(box);
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_EQ(data->State(), dsBrowse);
}

}  // namespace stdctrlstest
