// Where things stand on the form surface: the icons of non-visual components keep their place in
// the form file (and stay on the surface whatever the file says), and Ctrl+drag on a panel draws
// a band inside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ide/FormClassName.h"
#include "ide/SurfaceMarks.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/FormFiles.h"
#include "platform/stdctrls/GroupBox.h"
#include "platform/stdctrls/Panel.h"
#include "platform/stdctrls/Shape.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

std::string PlacesTempFile(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("varnix-places-test-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

// The file's text with plain line ends.
String PlainText(const std::string& path) {
  bool hadBom = false;
  String text = detail::ReadTextFile(path, hadBom);
  std::erase(text, '\r');
  return text;
}

TRect IconRect(TFormDesigner* surface, TComponent* c) {
  const TPoint at = surface->IconPosition(c);
  return TRect(at.X, at.Y, at.X + cIconWidth, at.Y + cIconHeight);
}

TEST_F(HostTest, AMovedIconStandsThereAgainAfterSaveAndReopen) {
  TComponent* query = Place(TADOQuery::StaticClass(), TPoint(200, 160));
  auto* panel = static_cast<TPanel*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(query, nullptr);
  ASSERT_NE(panel, nullptr);
  const TRect panelBounds = panel->BoundsRect();
  // The icon is dragged by the mouse; it lands on the grid.
  const TPoint from = CentreOf(query);
  Input.Drag(Form()->ClientToScreen(from), Form()->ClientToScreen(TPoint(from.X + 83, from.Y + 45)));
  const TPoint moved = Surface()->IconPosition(query);
  EXPECT_EQ(moved, TPoint(280, 208));

  const std::string path = PlacesTempFile("moved.dfm");
  ASSERT_TRUE(Host->SaveFormAs(path));
  const String saved = PlainText(path);
  const size_t block = saved.find("object ADOQuery1: TADOQuery");
  ASSERT_NE(block, String::npos) << saved;
  const String queryText = saved.substr(block, saved.find("end", block) - block);
  EXPECT_NE(queryText.find("Left = 280"), String::npos) << saved;
  EXPECT_NE(queryText.find("Top = 208"), String::npos) << saved;

  ASSERT_TRUE(Host->NewForm());
  ASSERT_TRUE(Host->OpenForm(path));
  TComponent* reopened = Form()->FindComponent("ADOQuery1");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(Surface()->IconPosition(reopened), moved);
  EXPECT_EQ(Surface()->ComponentAt(TPoint(moved.X + 10, moved.Y + 10)), reopened);
  // The panel's own Left and Top are its bounds, untouched by the icons' entries.
  auto* panelAgain = dynamic_cast<TPanel*>(Form()->FindComponent("Panel1"));
  ASSERT_NE(panelAgain, nullptr);
  EXPECT_EQ(panelAgain->BoundsRect(), panelBounds);
  // Saved again unchanged, the file is the same.
  ASSERT_TRUE(Host->SaveForm());
  EXPECT_EQ(PlainText(path), saved);

  // A program loads the same file at run time (into a plain form): the query keeps the place and
  // nothing else stirs.
  auto* form = CreateNew<TForm>(nullptr);
  auto release = Finally([form] { form->Free(); });
  ReadComponentFromText(WithRootClass(saved, "TForm"), form);
  TComponent* runTime = form->FindComponent("ADOQuery1");
  ASSERT_NE(runTime, nullptr);
  EXPECT_EQ(runTime->DesignInfo(), MakeDesignInfo(280, 208));
  EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Panel1"))->BoundsRect(), panelBounds);
  std::filesystem::remove(path);
}

TEST_F(HostTest, IconsStayOnTheSurfaceWhateverTheFileHolds) {
  // Left and Top as a file may hold them, and where the icon shows on a 460 x 320 form; -1
  // stands for the far edge (the form's width or height less the icon's).
  struct Case {
    const char* Entries;
    TPoint Shown;
    const char* Saved;  // the entries written back
  } cases[] = {
      {"Left = 100\n    Top = 50\n", TPoint(100, 50), "Left = 100\n    Top = 50\n"},
      {"Left = -5\n    Top = 10\n", TPoint(0, 10), "Left = -5\n    Top = 10\n"},
      {"Left = -32768\n    Top = 32767\n", TPoint(0, -1), "Left = -32768\n    Top = 32767\n"},
      {"Left = 32767\n    Top = 2000\n", TPoint(-1, -1), "Left = 32767\n    Top = 2000\n"},
  };
  for (const Case& c : cases) {
    const std::string path = PlacesTempFile("hostile.dfm");
    std::ofstream(path) << "object Form1: TForm\n  ClientHeight = 320\n  ClientWidth = 460\n"
                        << "  object Source: TDataSource\n    " << c.Entries << "  end\nend\n";
    ASSERT_TRUE(Host->OpenForm(path)) << c.Entries;
    TComponent* source = Form()->FindComponent("Source");
    ASSERT_NE(source, nullptr);
    const TRect shown = IconRect(Surface(), source);
    EXPECT_EQ(shown.Left, c.Shown.X < 0 ? Form()->ClientWidth() - cIconWidth : c.Shown.X) << c.Entries;
    EXPECT_EQ(shown.Top, c.Shown.Y < 0 ? Form()->ClientHeight() - cIconHeight : c.Shown.Y) << c.Entries;
    EXPECT_TRUE(Form()->ClientRect().Contains(shown.TopLeft()) && shown.Right <= Form()->ClientWidth() &&
                shown.Bottom <= Form()->ClientHeight())
        << c.Entries;
    EXPECT_EQ(Surface()->ComponentAt(TPoint(shown.Left + 10, shown.Top + 10)), source) << c.Entries;
    // Saved untouched, the place is kept as far as a form file holds it.
    ASSERT_TRUE(Host->SaveForm());
    EXPECT_NE(PlainText(path).find(c.Saved), String::npos) << PlainText(path);
    std::filesystem::remove(path);
  }
}

// A place beyond what a form file keeps for an icon (two words) is refused when the file is
// opened, naming the line and the coordinate; the open form stays as it was.
TEST_F(HostTest, IconPlacesBeyondWhatAFileKeepsAreRefused) {
  struct Case {
    const char* Entries;
    const char* Refusal;
  } cases[] = {
      {"Left = 40000\n    Top = 10\n", "Line 5: Left must be from -32768 to 32767, not 40000"},
      {"Left = 10\n    Top = -40000\n", "Line 6: Top must be from -32768 to 32767, not -40000"},
      {"Left = $7FFFFFFF\n", "Line 5: Left must be from -32768 to 32767, not 2147483647"},
      {"Top = 32768\n", "Line 5: Top must be from -32768 to 32767, not 32768"},
  };
  TForm* open = Form();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Entries);
    const std::string path = PlacesTempFile("beyond.dfm");
    std::ofstream(path) << "object Form1: TForm\n  ClientHeight = 320\n  ClientWidth = 460\n"
                        << "  object Source: TDataSource\n    " << c.Entries << "  end\nend\n";
    TDialogScript script;
    script.Answer(mrOk);
    EXPECT_FALSE(Host->OpenForm(path));
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_NE(script.Calls()[0].Text.find(c.Refusal), String::npos) << script.Calls()[0].Text;
    EXPECT_EQ(Form(), open);
    std::filesystem::remove(path);
  }
}

TEST_F(HostTest, IconsWithoutAPlaceLineUpInRowsOnTheSurface) {
  const std::string path = PlacesTempFile("unplaced.dfm");
  {
    std::ofstream file(path);
    file << "object Form1: TForm\n  ClientHeight = 320\n  ClientWidth = 460\n";
    for (int i = 1; i <= 9; ++i) file << "  object Source" << i << ": TDataSource\n  end\n";
    file << "end\n";
  }
  ASSERT_TRUE(Host->OpenForm(path));
  std::vector<TRect> shown;
  for (int i = 1; i <= 9; ++i) {
    TComponent* source = Form()->FindComponent("Source" + std::to_string(i));
    ASSERT_NE(source, nullptr);
    shown.push_back(IconRect(Surface(), source));
  }
  EXPECT_EQ(shown[0].TopLeft(), TPoint(8, 8));
  EXPECT_EQ(shown[1].TopLeft(), TPoint(8 + cIconWidth + 32, 8));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_LE(shown[i].Right, Form()->ClientWidth()) << i;
    EXPECT_LE(shown[i].Bottom, Form()->ClientHeight()) << i;
    for (size_t j = 0; j < i; ++j) {
      TRect both;
      EXPECT_FALSE(IntersectRect(both, shown[i], shown[j])) << i << " over " << j;
    }
  }
  std::filesystem::remove(path);
}

// Where pasted components land: an icon beside its original, neither covering the other's name;
// a control from a larger form inside a smaller one it is pasted into.
TEST_F(HostTest, PastedComponentsLandClearOfTheOriginalsAndInsideTheForm) {
  TComponent* query = Place(TADOQuery::StaticClass(), TPoint(200, 160));
  ASSERT_NE(query, nullptr);
  auto* grid = static_cast<TControl*>(Place(TPanel::StaticClass(), TPoint(40, 40)));
  ASSERT_NE(grid, nullptr);
  grid->SetBounds(320, 240, 120, 80);
  for (int copy = 2; copy <= 3; ++copy) {
    SCOPED_TRACE(copy);
    ClickComponent(query);
    Input.Key('C', {ssCtrl});
    Input.Key('V', {ssCtrl});
    TComponent* pasted = Form()->FindComponent("ADOQuery" + std::to_string(copy));
    ASSERT_NE(pasted, nullptr);
    const TRect shown = Surface()->IconBounds(pasted);
    for (TComponent* other : Surface()->DesignedComponents()) {
      if (other == pasted || Is<TControl>(other)) continue;
      TRect both;
      EXPECT_FALSE(IntersectRect(both, shown, Surface()->IconBounds(other))) << other->Name();
    }
    // Close by, on its row, and a click there finds it.
    EXPECT_LE(std::abs(shown.Top - Surface()->IconBounds(query).Top), cDesignGrid);
    EXPECT_LT(shown.Left - Surface()->IconBounds(query).Right, 160);
    const TRect square = Surface()->IconSquare(pasted);
    EXPECT_EQ(Surface()->ComponentAt(TPoint((square.Left + square.Right) / 2, (square.Top + square.Bottom) / 2)), pasted);
  }
  // The panel, copied into a new form smaller than its place.
  ClickComponent(grid);
  Input.Key('C', {ssCtrl});
  {
    TDialogScript script;
    script.Answer(mrNo);
    ASSERT_TRUE(Host->NewForm());
  }
  Form()->SetBounds(Form()->Left(), Form()->Top(), 300, 220);
  Input.Click(Form(), TPoint(20, 20));
  Input.Wait(600);
  Input.Key('V', {ssCtrl});
  auto* copy = dynamic_cast<TControl*>(Form()->FindComponent("Panel1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), Form());
  EXPECT_EQ(copy->Width(), 120);
  EXPECT_GE(copy->Left(), 0);
  EXPECT_GE(copy->Top(), 0);
  EXPECT_LE(copy->Left() + copy->Width(), Form()->ClientWidth());
  EXPECT_LE(copy->Top() + copy->Height(), Form()->ClientHeight());
  EXPECT_EQ(Surface()->ComponentAt(TPoint(copy->Left() + 10, copy->Top() + 10)), copy);
}

// Data components copied with a tall control and pasted into a smaller form: the control, moved
// up to fit, stops below their icons instead of lying under them.
TEST_F(HostTest, AGroupPastedIntoASmallerFormStaysClearOfTheIcons) {
  TComponent* source = Place(TDataSource::StaticClass(), TPoint(16, 16));
  ASSERT_NE(source, nullptr);
  auto* panel = static_cast<TControl*>(Place(TPanel::StaticClass(), TPoint(200, 200)));
  ASSERT_NE(panel, nullptr);
  panel->SetBounds(16, 200, 200, 180);
  ClickComponent(source);
  ClickComponent(panel, {ssShift});
  ASSERT_EQ(Surface()->SelectedComponents().size(), 2u);
  Input.Key('C', {ssCtrl});
  {
    TDialogScript script;
    script.Answer(mrNo);
    ASSERT_TRUE(Host->NewForm());
  }
  Form()->SetBounds(Form()->Left(), Form()->Top(), 320, 240);
  Input.Click(Form(), TPoint(Form()->ClientWidth() - 8, Form()->ClientHeight() - 8));
  Input.Wait(600);
  Input.Key('V', {ssCtrl});
  auto* copy = dynamic_cast<TControl*>(Form()->FindComponent("Panel1"));
  TComponent* pastedSource = Form()->FindComponent("DataSource1");
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(pastedSource, nullptr);
  ASSERT_LT(copy->Top(), 200) << "not moved to fit";
  const TRect icon = Surface()->IconBounds(pastedSource);
  EXPECT_GE(copy->Top(), icon.Bottom) << "under the icon at " << icon.Top << ".." << icon.Bottom;
  EXPECT_EQ(Surface()->ComponentAt(TPoint(copy->Left() + 10, copy->Top() + 4)), copy);
}

TEST_F(HostTest, CtrlDragOnAPanelDrawsABandInsideItAndAPlainDragMovesIt) {
  // A panel and a group box side by side, each holding three shapes.
  for (const auto& [cls, origin] : {std::pair{TPanel::StaticClass(), TPoint(8, 8)},
                                    std::pair{TGroupBox::StaticClass(), TPoint(248, 8)}}) {
    SCOPED_TRACE(cls->ClassName());
    auto form = [origin = origin](Integer x, Integer y) { return TPoint(origin.X + x, origin.Y + y); };
    auto* box = static_cast<TWinControl*>(Place(cls, form(0, 0)));
    ASSERT_NE(box, nullptr);
    box->SetBounds(origin.X, origin.Y, 208, 140);
    std::vector<TComponent*> shapes;
    for (TPoint at : {TPoint(16, 16), TPoint(72, 16), TPoint(16, 88)}) {
      auto* shape = static_cast<TControl*>(Place(TShape::StaticClass(), form(at.X, at.Y)));
      ASSERT_NE(shape, nullptr);
      ASSERT_EQ(shape->Parent(), box);
      shape->SetBounds(at.X, at.Y, 40, 40);
      shapes.push_back(shape);
    }
    // From an empty place of the box up and left over the first two, Ctrl held; the mouse leaves
    // the box at the top, the band does not.
    const TPoint start = Form()->ClientToScreen(form(180, 70));
    Input.Wait(600);
    Input.KeyDown(VK_CONTROL);
    Input.MoveTo(start);
    Input.Press();
    Input.MoveTo(Form()->ClientToScreen(form(100, 40)));
    Input.MoveTo(Form()->ClientToScreen(form(30, -8)));
    TGrabHandle* band = nullptr;
    for (Integer i = 0; i < box->ControlCount(); ++i)
      if (auto* mark = dynamic_cast<TGrabHandle*>(box->Controls(i)); mark && mark->Framed) band = mark;
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->BoundsRect(), TRect(30, 0, 181, 71));
    Input.Release();
    Input.KeyUp(VK_CONTROL);
    EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{shapes[0], shapes[1]}));
    EXPECT_EQ(box->BoundsRect(), TRect(origin.X, origin.Y, origin.X + 208, origin.Y + 140));
    for (Integer i = 0; i < box->ControlCount(); ++i) EXPECT_FALSE(Is<TGrabHandle>(box->Controls(i)));

    // The same drag without Ctrl moves the box, its children with it.
    Input.Wait(600);
    Input.Drag(start, Form()->ClientToScreen(form(196, 86)));
    EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{box}));
    EXPECT_EQ(box->BoundsRect().TopLeft(), form(16, 16));
    EXPECT_EQ(static_cast<TControl*>(shapes[0])->Parent(), box);
  }
}

}  // namespace
}  // namespace hosttest
