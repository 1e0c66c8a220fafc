// Non-visual components on the surface and the component chooser above the inspector: a click
// finds the component whose icon it hits (not a neighbour's name), the selected icons carry marks,
// and the chooser names the selection and selects what the user picks or types.
#include <gtest/gtest.h>

#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLinks.h"
#include "platform/stdctrls/ListView.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "ide/SurfaceMarks.h"
#include "tests/ide/HostTestSupport.h"

namespace hosttest {
namespace {

class NonVisual : public HostTest {
 protected:
  // Two data sources whose icons stand 40 pixels apart on one row.
  void PlaceTwo() {
    left = Place(TDataSource::StaticClass(), TPoint(80, 200));
    right = Place(TDataSource::StaticClass(), TPoint(120, 200));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(Surface()->IconPosition(right).X - Surface()->IconPosition(left).X, 40);
  }
  bool MarkedAt(TPoint formPoint) {
    Input.Pump();
    return Desktop().PixelAt(Form()->ClientToScreen(formPoint)) == ColorToRGB(clBlack);
  }
  TComponent* left = nullptr;
  TComponent* right = nullptr;
};

TEST_F(NonVisual, AClickSelectsTheComponentWhoseIconItHits) {
  PlaceTwo();
  // The left one's name reaches under the right one's icon: a click there is the right one's.
  const TRect leftSquare = Surface()->IconSquare(left);
  const TRect rightSquare = Surface()->IconSquare(right);
  EXPECT_LT(leftSquare.Right, rightSquare.Left);
  for (const auto& [point, expected] : std::vector<std::pair<TPoint, TComponent*>>{
           {TPoint(rightSquare.Left + 2, rightSquare.Top + 14), right},
           {TPoint(leftSquare.Right - 2, leftSquare.Top + 14), left},
           {TPoint(rightSquare.Right - 2, rightSquare.Bottom - 2), right}}) {
    Input.Click(Form(), point);
    Input.Wait(600);
    EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{expected})) << point.X << "," << point.Y;
  }
  // Under the squares, on the names, is the form.
  Input.Click(Form(), TPoint(rightSquare.Left + 4, rightSquare.Bottom + 8));
  Input.Wait(600);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{Form()}));
}

TEST_F(NonVisual, NamesOfIconsCloseTogetherStayOffTheirNeighbours) {
  PlaceTwo();
  // The left one's name stops where the right one stands; the right one's has its room.
  EXPECT_LE(Surface()->IconBounds(left).Right, Surface()->IconBounds(right).Left);
  EXPECT_GE(Surface()->IconBounds(right).Width(), cIconWidth);
  // Apart again, the whole name shows.
  Surface()->SetIconPosition(right, TPoint(300, 200));
  EXPECT_GE(Surface()->IconBounds(left).Width(), cIconWidth);
}

TEST_F(NonVisual, SelectedIconsShowMarksOnTheirCorners) {
  PlaceTwo();
  const TRect leftSquare = Surface()->IconSquare(left);
  const TRect rightSquare = Surface()->IconSquare(right);
  ClickComponent(left);
  EXPECT_TRUE(MarkedAt(TPoint(leftSquare.Left + 1, leftSquare.Top + 1)));
  EXPECT_TRUE(MarkedAt(TPoint(leftSquare.Right - 2, leftSquare.Bottom - 2)));
  EXPECT_FALSE(MarkedAt(TPoint(rightSquare.Left + 1, rightSquare.Top + 1)));
  // Both selected: both marked; the form selected: none.
  ClickComponent(right, {ssShift});
  EXPECT_TRUE(MarkedAt(TPoint(leftSquare.Left + 1, leftSquare.Top + 1)));
  EXPECT_TRUE(MarkedAt(TPoint(rightSquare.Left + 1, rightSquare.Top + 1)));
  Input.Click(Form(), TPoint(400, 20));
  Input.Wait(600);
  EXPECT_FALSE(MarkedAt(TPoint(leftSquare.Left + 1, leftSquare.Top + 1)));
  EXPECT_FALSE(MarkedAt(TPoint(rightSquare.Left + 1, rightSquare.Top + 1)));
}

TEST_F(NonVisual, TheChooserNamesTheSelectionAndSelectsWhatIsPicked) {
  PlaceTwo();
  TComponent* panel = Place(TPanel::StaticClass(), TPoint(40, 40));
  TComponentChooser* chooser = Host->Chooser();
  // Above the inspector, naming the one selected component.
  EXPECT_LT(chooser->ClientToScreen(TPoint(0, 0)).Y, Inspector()->ClientToScreen(TPoint(0, 0)).Y);
  EXPECT_EQ(chooser->Text(), "Panel1: TPanel");
  ClickComponent(left);
  EXPECT_EQ(chooser->Text(), "DataSource1: TDataSource");
  ClickComponent(panel, {ssShift});
  EXPECT_EQ(chooser->Text(), "2 components selected");
  // The form first, then its components by name.
  std::vector<String> items;
  for (Integer i = 0; i < chooser->Items()->Count(); ++i) items.push_back(chooser->Items()->Strings(i));
  EXPECT_EQ(items, (std::vector<String>{"Form1: TForm", "DataSource1: TDataSource", "DataSource2: TDataSource",
                                        "Panel1: TPanel"}));

  // Picked from the list with the mouse: selected on the surface, shown by the inspector.
  Input.Click(chooser, TPoint(chooser->Width() - 8, chooser->Height() / 2));
  ASSERT_TRUE(chooser->DroppedDown());
  TCustomListBox* list = chooser->ListControl();
  const TRect row = list->ItemRect(2);
  Input.Click(list, TPoint(row.Left + 4, (row.Top + row.Bottom) / 2));
  Input.Wait(600);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{right}));
  ASSERT_EQ(Inspector()->Selection().Count(), 1);
  EXPECT_EQ(Inspector()->Selection()[0], right);
  EXPECT_EQ(Inspector()->RowValue(Inspector()->FindRow("Name")), "DataSource2");
  EXPECT_EQ(chooser->Text(), "DataSource2: TDataSource");

  // A name typed and entered selects it; a name the form lacks is an error and changes nothing.
  chooser->SelectAll();
  Input.Type("panel1");
  Input.Key(VK_RETURN);
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{panel}));
  EXPECT_EQ(chooser->Text(), "Panel1: TPanel");
  TDialogScript script;
  script.ExpectMessage("There is no component named Grid9.", mrOk);
  chooser->SelectAll();
  Input.Type("Grid9");
  Input.Key(VK_RETURN);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(Surface()->SelectedComponents(), (std::vector<TComponent*>{panel}));
  EXPECT_EQ(chooser->Text(), "Panel1: TPanel");
  // A column of a list view, selected (as its editor selects it), is named by its path.
  auto* listView = static_cast<TListView*>(Place(TListView::StaticClass(), TPoint(200, 40)));
  ASSERT_NE(listView, nullptr);
  TCollectionItem* column = listView->Columns()->Add();
  Surface()->Designer()->SelectComponent(column);
  EXPECT_EQ(chooser->Text(), column->GetNamePath() + ": " + column->ClassName());
  EXPECT_NE(chooser->Text().find("ListView1"), String::npos) << chooser->Text();
  ClickComponent(panel);
  // A renamed component is listed under its new name.
  TypeValue("Name", "Sidebar");
  EXPECT_EQ(chooser->Text(), "Sidebar: TPanel");
  EXPECT_GE(chooser->Items()->IndexOf("Sidebar: TPanel"), 0);
}

}  // namespace
}  // namespace hosttest
