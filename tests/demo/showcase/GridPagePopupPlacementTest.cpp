// The showcase's drop-downs on a desktop no larger than the window, as on a small screen: the
// customer lookup list of the last row shown, the Name title's filter list and the filter form's
// period list open on the desktop and never over the cell, title or box they belong to.
#include "tests/demo/showcase/ShowcaseFormFixture.h"

#include "editors/VnDBDataList.h"
#include "tests/platform/ui/ModalScript.h"
#include "tools/VnDBFilterForm.h"

namespace showcasetest {
namespace {

class GridPagePopupPlacement : public ShowcaseFormRun {
 protected:
  void SetUp() override {
    ShowcaseFormRun::SetUp();
    Desktop().SetSize(form->Width(), form->Height());
  }
  static TRect ScreenRect(TControl* control, const TRect& client) {
    return TRect(control->ClientToScreen(client.TopLeft()), control->ClientToScreen(client.BottomRight()));
  }
  // On the desktop, clear of what it belongs to where it fits below or above; a popup taller than
  // the room on both sides opens whole from the desktop's top, over what it belongs to.
  static void ExpectBeside(const TRect& popup, const TRect& owner) {
    EXPECT_GE(popup.Top, 0);
    EXPECT_LE(popup.Bottom, Desktop().Height());
    const Integer height = popup.Bottom - popup.Top;
    const bool fitsBeside = height <= Desktop().Height() - owner.Bottom || height <= owner.Top;
    if (fitsBeside)
      EXPECT_TRUE(popup.Bottom <= owner.Top || popup.Top >= owner.Bottom)
          << "popup " << popup.Top << ".." << popup.Bottom << " over " << owner.Top << ".." << owner.Bottom;
    else
      EXPECT_EQ(popup.Top, 0) << "a popup with room on neither side starts at the desktop's top";
  }
};

TEST_F(GridPagePopupPlacement, TheLookupListOfTheLastRowShownOpensClearOfItsCell) {
  for (Integer i = 1; i < Grid()->VisibleRowCount(); ++i) Input.Key(VK_DOWN);
  auto* host = DropDown<VnDBDataList::TVnDBGridDataList>("customer");
  ASSERT_NE(host, nullptr);
  const TRect cell = ScreenRect(Grid(), Grid()->CellRect(Grid()->DataToRawColumn(Column("customer")->Index()), Grid()->Row()));
  ASSERT_GT(cell.Bottom, Desktop().Height() / 2);
  ExpectBeside(host->PopupList()->BoundsRect(), cell);
  EXPECT_GE(host->PopupList()->ClientHeight(), host->PopupList()->GetTitleHeight() + 3 * host->PopupList()->GetRowHeight());
  Input.Key(VK_ESCAPE);
}

TEST_F(GridPagePopupPlacement, TheNameFilterListOpensClearOfItsTitle) {
  ClickTitleButton("customer");
  VnDBFilter::TVnDBGridFilterList* list = OpenFilterList();
  ASSERT_NE(list, nullptr);
  const Integer raw = Grid()->DataToRawColumn(Column("customer")->Index());
  const TRect title = ScreenRect(Grid(), Grid()->CellRect(raw, Grid()->TitleOffset() - 1));
  ExpectBeside(list->PopupList()->BoundsRect(), title);
  Input.Key(VK_ESCAPE);
}

TEST_F(GridPagePopupPlacement, TheFilterFormsPeriodListOpensClearOfItsBox) {
  bool opened = false;
  uitest::TFormModalScript script([&](TCustomForm* shown) {
    auto* filterForm = dynamic_cast<VnDBFilter::TVnDBGridFilterForm*>(shown);
    ASSERT_NE(filterForm, nullptr);
    auto* periods = filterForm->PeriodList();
    periods->SetFocus();
    Input.Key(VK_DOWN, {ssAlt});
    Input.Pump();
    // The editor owns the host of its open list.
    for (Integer i = 0; i < periods->ComponentCount(); ++i)
      if (auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(periods->Components(i)); host && host->ListVisible()) {
        opened = true;
        ExpectBeside(host->PopupList()->BoundsRect(), ScreenRect(periods, periods->ClientRect()));
        Input.Key(VK_ESCAPE);
      }
    shown->SetModalResult(mrCancel);
  });
  ClickTitleButton("order_date");
  Input.Pump();
  EXPECT_TRUE(opened) << "the period list did not open";
}

}  // namespace
}  // namespace showcasetest
