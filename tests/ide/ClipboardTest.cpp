// Copy and paste on the form surface: the clipboard holds what the form's file would hold of the
// selection, and a paste makes the components again, their references to each other and to the
// form's components by name kept through the renames.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/ADOConnection.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/DBCtrls.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

Integer Occurrences(const String& text, const String& part) {
  Integer count = 0;
  for (size_t at = text.find(part); at != String::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

// A connection, an open query over it, a data source and a data-aware label, as a user sets them
// up, over a small database of orders.
class ClipboardTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    const std::string database = (Folder.Path / "orders.db").string();
    auto* maker = TADOConnection::Create(nullptr);
    auto release = Finally([maker] { maker->Free(); });
    maker->SetConnectionString("Data Source=\"" + database + "\";Mode=Create");
    maker->Execute("CREATE TABLE orders (id INTEGER PRIMARY KEY AUTOINCREMENT, customer VARCHAR(40) NOT NULL)");
    maker->Execute("INSERT INTO orders (customer) VALUES ('Kestrel Supplies'), ('Quayside Books')");

    Connection = static_cast<TADOConnection*>(Place(TADOConnection::StaticClass(), TPoint(300, 20)));
    Connection->SetConnectionString("Data Source=\"" + database + "\"");
    Query = static_cast<TADOQuery*>(Place(TADOQuery::StaticClass(), TPoint(340, 20)));
    Query->SetConnection(Connection);
    Query->SQL()->SetText("SELECT id, customer FROM orders ORDER BY id");
    Query->Open();
    Source = static_cast<TDataSource*>(Place(TDataSource::StaticClass(), TPoint(380, 20)));
    Source->SetDataSet(Query);
    Text = static_cast<TDBText*>(Place(TDBText::StaticClass(), TPoint(16, 64)));
    Text->SetDataSource(Source);
    Text->SetDataField("customer");
    ASSERT_TRUE(Query->Active());
    ASSERT_GT(Query->FieldCount(), 0);
  }
  void SelectAndCopy(const std::vector<TComponent*>& components) {
    ClickComponent(components[0]);
    for (size_t i = 1; i < components.size(); ++i) ClickComponent(components[i], {ssShift});
    ASSERT_EQ(Surface()->SelectedComponents().size(), components.size());
    Input.Key('C', {ssCtrl});
  }
  // Ctrl+N without saving the form, then a click on the new one and Ctrl+V.
  // The first form is not saved; what the paste asks is the caller's to answer.
  void PasteIntoNewForm() {
    {
      TDialogScript script;
      script.Answer(mrNo);
      Input.Key('N', {ssCtrl});
    }
    ASSERT_TRUE(Surface()->DesignedComponents().empty());
    Input.Click(Form(), TPoint(200, 200));
    Input.Wait(600);
    Input.Key('V', {ssCtrl});
  }
  template <class T>
  T* Pasted(const String& name) {
    auto* c = dynamic_cast<T*>(Form()->FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  TTestFolder Folder{"varnix-clipboard"};
  TADOConnection* Connection = nullptr;
  TADOQuery* Query = nullptr;
  TDataSource* Source = nullptr;
  TDBText* Text = nullptr;
};

TEST_F(ClipboardTest, AnOpenQueryWithItsConnectionSourceAndControlPastesIntoANewFormWhole) {
  SelectAndCopy({Connection, Query, Source, Text});
  // What the form file holds of them: the open query's own fields are no part of it.
  const String copied = Clipboard()->AsText();
  EXPECT_EQ(Occurrences(copied, "object "), 4) << copied;
  EXPECT_NE(copied.find("object ADOQuery1: TADOQuery"), String::npos) << copied;
  EXPECT_NE(copied.find("Connection = ADOConnection1"), String::npos) << copied;
  EXPECT_NE(copied.find("DataSet = ADOQuery1"), String::npos) << copied;
  EXPECT_NE(copied.find("Active = True"), String::npos) << copied;

  PasteIntoNewForm();
  ASSERT_TRUE(Application->ShownExceptions().empty()) << Application->ShownExceptions()[0].Message;
  ASSERT_EQ(Surface()->DesignedComponents().size(), 4u);
  auto* connection = Pasted<TADOConnection>("ADOConnection1");
  auto* query = Pasted<TADOQuery>("ADOQuery1");
  auto* source = Pasted<TDataSource>("DataSource1");
  auto* text = Pasted<TDBText>("DBText1");
  ASSERT_TRUE(connection && query && source && text);
  // Linked among themselves, the query open and the label showing its first order.
  EXPECT_EQ(query->Connection(), connection);
  EXPECT_EQ(source->DataSet(), query);
  EXPECT_EQ(text->DataSource(), source);
  EXPECT_TRUE(query->Active());
  ASSERT_NE(text->Field(), nullptr);
  EXPECT_EQ(text->Field()->DisplayText(), "Kestrel Supplies");
  EXPECT_EQ(Surface()->SelectedComponents().size(), 4u);

  // Pasted once more, every name is taken: the copies are renamed and their references follow
  // them, not the first copies of the same names.
  Input.Click(Form(), TPoint(200, 200));
  Input.Wait(600);
  Input.Key('V', {ssCtrl});
  ASSERT_EQ(Surface()->DesignedComponents().size(), 8u);
  auto* connection2 = Pasted<TADOConnection>("ADOConnection2");
  auto* query2 = Pasted<TADOQuery>("ADOQuery2");
  auto* source2 = Pasted<TDataSource>("DataSource2");
  auto* text2 = Pasted<TDBText>("DBText2");
  ASSERT_TRUE(connection2 && query2 && source2 && text2);
  EXPECT_EQ(query2->Connection(), connection2);
  EXPECT_EQ(source2->DataSet(), query2);
  EXPECT_EQ(text2->DataSource(), source2);

  // The saved file names them as they are linked.
  const std::string path = (Folder.Path / "Pasted.dfm").string();
  {
    TDialogScript script;
    script.AnswerFile(path);
    Input.Key('S', {ssCtrl});
    EXPECT_TRUE(script.Done());
  }
  bool hadBom = false;
  String saved = detail::ReadTextFile(path, hadBom);
  std::erase(saved, '\r');
  const auto block = [&saved](const String& header) {
    const size_t at = saved.find(header);
    return at == String::npos ? String() : saved.substr(at, saved.find("\n  end", at) - at);
  };
  EXPECT_NE(block("object ADOQuery2: TADOQuery").find("Connection = ADOConnection2"), String::npos) << saved;
  EXPECT_NE(block("object DataSource2: TDataSource").find("DataSet = ADOQuery2"), String::npos) << saved;
  EXPECT_NE(block("object DBText2: TDBText").find("DataSource = DataSource2"), String::npos) << saved;
  EXPECT_EQ(Occurrences(saved, "object "), 9) << saved;
}

// A reference to a component the copy does not hold finds the target form's component of that
// name; one that no component answers stays empty.
TEST_F(ClipboardTest, AReferenceOutsideTheCopyFindsTheFormsComponentByName) {
  SelectAndCopy({Source, Text});
  Input.Click(Form(), TPoint(200, 200));
  Input.Wait(600);
  Input.Key('V', {ssCtrl});
  auto* source = Pasted<TDataSource>("DataSource2");
  auto* text = Pasted<TDBText>("DBText2");
  ASSERT_TRUE(source && text);
  EXPECT_EQ(source->DataSet(), Query);
  EXPECT_EQ(text->DataSource(), source);

  // On a new form the query is not there: the host says which reference stayed empty.
  TDialogScript told;
  told.Answer(mrOk);
  PasteIntoNewForm();
  source = Pasted<TDataSource>("DataSource1");
  text = Pasted<TDBText>("DBText1");
  ASSERT_TRUE(source && text);
  EXPECT_EQ(source->DataSet(), nullptr);
  EXPECT_EQ(text->DataSource(), source);
  ASSERT_EQ(told.Calls().size(), 1u);
  EXPECT_NE(told.Calls()[0].Text.find("DataSource1.DataSet (ADOQuery1)"), String::npos) << told.Calls()[0].Text;
}

// Text that is no list of components adds nothing; the error names the text's own line.
TEST_F(ClipboardTest, BrokenTextAddsNothingAndItsFaultIsNamedByItsLine) {
  const size_t before = Surface()->DesignedComponents().size();
  const String text = "object Label9: TLabel\r\n  Caption = 'Kept'\r\nend\r\nobject Other: TNoSuchClass\r\nend\r\n";
  try {
    Surface()->Paste(text);
    ADD_FAILURE() << "pasted";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message().find("Line 4:"), String::npos) << e.Message();
    EXPECT_NE(e.Message().find("TNoSuchClass"), String::npos) << e.Message();
  }
  EXPECT_EQ(Surface()->DesignedComponents().size(), before);
  EXPECT_EQ(Form()->FindComponent("Label9"), nullptr);
}

// A container is copied with what it holds, and pasted with it inside the copy.
TEST_F(ClipboardTest, APanelIsCopiedAndPastedWithTheControlsInsideIt) {
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(200, 120)));
  panel->SetBounds(200, 120, 200, 100);
  auto* label = static_cast<TLabel*>(Place(TLabel::StaticClass(), TPoint(216, 136)));
  ASSERT_EQ(label->Parent(), panel);
  const TRect labelBounds = label->BoundsRect();
  const Integer panelLeft = panel->Left();
  // Selected together, the label goes with its panel once.
  SelectAndCopy({panel, label});
  const String copied = Clipboard()->AsText();
  EXPECT_EQ(copied.find("object Label1"), copied.rfind("object Label1")) << copied;

  PasteIntoNewForm();
  auto* pastedPanel = Pasted<TPanel>("Panel1");
  auto* pastedLabel = Pasted<TLabel>("Label1");
  ASSERT_TRUE(pastedPanel && pastedLabel);
  EXPECT_EQ(pastedLabel->Parent(), pastedPanel);
  EXPECT_EQ(pastedLabel->BoundsRect(), labelBounds);
  // On another form it stays where it was; over its original it lands a grid step off.
  EXPECT_EQ(pastedPanel->Left(), panelLeft);
  EXPECT_EQ(Surface()->SelectedComponents(), std::vector<TComponent*>{pastedPanel});
  Input.Click(Form(), TPoint(20, 300));
  Input.Wait(600);
  Input.Key('V', {ssCtrl});
  auto* again = Pasted<TPanel>("Panel2");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BoundsRect().TopLeft(), pastedPanel->BoundsRect().TopLeft() + TPoint(cDesignGrid, cDesignGrid));
}

}  // namespace
}  // namespace hosttest
