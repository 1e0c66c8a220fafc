// The colour box: the entries each style gives, the chosen colour, the custom colour through
// the colour dialog, colours supplied by the program (the short list of a colour property), and
// the swatches drawn.
#include "ListControlsTestSupport.h"

namespace stdctrlstest {

class ColorBoxes : public ListControlsTest {
 protected:
  TColorBox* MakeBox(TColorBoxStyle style) {
    auto* box = Make<TColorBox>(10, 10, 150, 22);
    box->SetStyle(style);
    Watch(box);
    return box;
  }
  static std::vector<String> Names(TCustomColorBox* box) {
    std::vector<String> out;
    for (Integer i = 0; i < box->Count(); ++i) out.push_back(box->ColorNames(i));
    return out;
  }
};

TEST_F(ColorBoxes, TheStyleChoosesTheEntries) {
  Integer systemColors = 0;
  GetColorValues([&](const String& name) {
    TColor c;
    if (IdentToColor(name, c) && (static_cast<uint32_t>(c) & 0xFF000000u) == 0xFF000000u) ++systemColors;
  });
  struct Case {
    TColorBoxStyle style;
    Integer count;
    const char* first;
    const char* last;
  } cases[] = {
      {{cbStandardColors}, 16, "clBlack", "clWhite"},
      {{cbStandardColors, cbExtendedColors}, 20, "clBlack", "clMedGray"},
      {{cbStandardColors, cbExtendedColors, cbSystemColors}, 20 + systemColors, "clBlack", "clWindowText"},
      {{cbExtendedColors, cbCustomColor, cbIncludeNone, cbIncludeDefault}, 7, "Custom...", "clDefault"},
      {{cbExtendedColors, cbPrettyNames}, 4, "Money Green", "Med Gray"},
  };
  for (const Case& c : cases) {
    auto* box = MakeBox(c.style);
    ASSERT_EQ(box->Count(), c.count) << c.first;
    EXPECT_EQ(box->ColorNames(0), c.first);
    EXPECT_EQ(box->ColorNames(box->Count() - 1), c.last);
    Forget(box);
    vcl::Free(box);
  }
  auto* box = MakeBox({cbStandardColors, cbIncludeNone});
  EXPECT_EQ(box->Colors(16), clNone);
  EXPECT_EQ(ObjectToColor(box->Items()->Objects(9)), clRed);
  EXPECT_THROW(box->Colors(17), EListError);
}

TEST_F(ColorBoxes, SelectedFindsItsEntryOrTheCustomOne) {
  auto* box = MakeBox({cbStandardColors, cbCustomColor});
  EXPECT_EQ(box->Selected(), clBlack);
  box->SetSelected(clRed);
  EXPECT_EQ(box->Text(), "clRed");
  box->SetSelected(static_cast<TColor>(0x123456));
  EXPECT_EQ(box->ItemIndex(), 0);
  EXPECT_EQ(box->Selected(), 0x123456);
  // Another style keeps the chosen colour where it can.
  box->SetSelected(clTeal);
  box->SetStyle({cbStandardColors, cbExtendedColors, cbPrettyNames});
  EXPECT_EQ(box->Selected(), clTeal);
  EXPECT_EQ(box->Text(), "Teal");
  box->SetSelected(clMoneyGreen);
  box->SetStyle({cbStandardColors});
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(box->Selected(), NoColorSelected);
  EXPECT_TRUE(log.empty());
}

TEST_F(ColorBoxes, TheCustomEntryAsksTheColourDialog) {
  auto* box = MakeBox({cbStandardColors, cbCustomColor});
  box->SetSelected(clGreen);
  TDialogScript dialogs;
  dialogs.AnswerColor(static_cast<TColor>(0x3366CC)).Answer(mrCancel).AnswerColor(static_cast<TColor>(0x0F0F0F));

  // Chosen from the list: the picked colour, and the choice reported.
  Input.Click(box, TPoint(20, 10));
  Input.Wait(1000);
  log.clear();
  Input.Click(ListRowScreen(box, 0));
  EXPECT_EQ(box->Selected(), 0x3366CC);
  EXPECT_EQ(dialogs.Calls().at(0).Kind, dkColor);
  EXPECT_EQ(dialogs.Calls().at(0).Color, clBlack);  // the entry's colour so far
  EXPECT_EQ(log, (std::vector<String>{"closeup", "click", "select"}));

  // Cancelled: the colour before stays and nothing is reported.
  box->SetSelected(clNavy);
  Input.Wait(1000);
  Input.Click(box, TPoint(20, 10));
  Input.Wait(1000);
  log.clear();
  Input.Click(ListRowScreen(box, 0));
  EXPECT_EQ(dialogs.Calls().at(1).Color, 0x3366CC);
  EXPECT_EQ(box->Selected(), clNavy);
  EXPECT_EQ(log, (std::vector<String>{"closeup", "click"}));

  // Enter on the entry.
  box->SetItemIndex(0);
  box->SetFocus();
  log.clear();
  Input.Key(VK_RETURN);
  EXPECT_EQ(box->Selected(), 0x0F0F0F);
  EXPECT_EQ(log, (std::vector<String>{"click", "select"}));
  EXPECT_TRUE(dialogs.Done());
}

// A colour property's short list: only the custom entry and the colours the program supplies,
// then the full list again with the colour chosen there.
TEST_F(ColorBoxes, ColoursSuppliedByTheProgram) {
  const TColorBoxStyle full{cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault,
                            cbCustomColor};
  auto* box = MakeBox(full);
  box->SetSelected(clBtnFace);
  const TColor stored = box->Selected();
  box->OnGetColors = [&](TCustomColorBox*, TStrings* items) {
    for (TColor c : {clDefault, clNone, stored}) {
      String name;
      ColorToIdent(c, name);
      if (items->IndexOfObject(ColorToObject(c)) < 0) items->AddObject(name, ColorToObject(c));
    }
  };
  box->OnCloseUp = [&](TObject*) {
    const TColor chosen = box->Selected();
    box->SetStyle(full);
    box->SetSelected(chosen);
  };
  // A right click opens the short list, as a colour property's box does.
  box->OnContextPopup = [&](TObject*, TPoint, bool& handled) {
    handled = true;
    box->SetFocus();
    box->SetStyle({cbCustomColor, cbCustomColors});
    box->SetDroppedDown(true);
  };
  Input.Click(box, TPoint(20, 10), mbRight);
  ASSERT_TRUE(box->DroppedDown());
  EXPECT_EQ(Names(box), (std::vector<String>{"Custom...", "clDefault", "clNone", "clBtnFace"}));
  Input.Wait(1000);
  Input.Click(ListRowScreen(box, 2));
  EXPECT_EQ(box->Style(), full);
  EXPECT_EQ(box->Selected(), clNone);
  EXPECT_EQ(box->Text(), "clNone");
}

TEST_F(ColorBoxes, SwatchesShowTheColours) {
  auto* box = MakeBox({cbStandardColors, cbIncludeDefault});
  box->SetDefaultColorColor(clFuchsia);
  box->SetSelected(clYellow);
  Pump();
  // The face: the swatch of the chosen colour at the left, inside its frame.
  const Integer middle = box->Height() / 2;
  EXPECT_EQ(At(box, 8, middle), ColorToRGB(clYellow));
  // The list: Default shows DefaultColorColor.
  box->SetDroppedDown(true);
  Pump();
  TCustomListBox* list = box->ListControl();
  const Integer last = box->Count() - 1;
  EXPECT_EQ(box->Colors(last), clDefault);
  list->SetTopIndex(last);
  Pump();
  const TRect row = list->ItemRect(last);
  EXPECT_EQ(Desktop().PixelAt(list->ClientToScreen(TPoint(row.Left + 5, row.Top + row.Height() / 2))),
            ColorToRGB(clFuchsia));
  EXPECT_GT(box->DropDownWidth(), MeasureText(box->Font(), "clFuchsia").cx + box->ItemHeight());
}

}  // namespace stdctrlstest
