// The tool bar as a user meets it: buttons in rows (wrapping, captions, large buttons, auto
// size), check buttons and groups, drop-down buttons, images and disabled images in pixels,
// buttons that follow their action (OnUpdate when the application idles), and tool tips.
#include "platform/gfx/ImageList.h"
#include "platform/stdctrls/ActnList.h"
#include "platform/stdctrls/Menus.h"
#include "platform/ui/Hints.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

class ToolBars : public ControlsTest {
 protected:
  // Frees both lists after each test. A test that frees a list itself first sets the field to null
  // with FreeAndNil.
  void TearDown() override {
    vcl::Free(images);
    vcl::Free(disabled);
    ControlsTest::TearDown();
  }
  // The 29 given as the height is what the tests read back until AutoSize is turned on.
  TToolBar* MakeBar(Integer buttons, Integer width = 400) {
    auto* bar = MakeChild<TToolBar>(window, 0, 0, width, 29);
    for (Integer i = 0; i < buttons; ++i) AddButton(bar);
    Pump();
    return bar;
  }
  TToolButton* AddButton(TToolBar* bar, TToolButtonStyle style = tbsButton) {
    // The bar owns the button; setting the tool bar appends the button after the existing ones.
    auto* button = TToolButton::Create(bar);
    button->SetStyle(style);
    button->SetToolBar(bar);
    return button;
  }
  // A list of 16 x 16 images, each one solid colour.
  static TImageList* SolidImages(std::initializer_list<TColor> colors) {
    auto* list = TImageList::Create(nullptr);
    for (TColor color : colors) {
      auto* bitmap = TBitmap::Create();
      bitmap->SetSize(16, 16);
      bitmap->Canvas()->Brush()->SetColor(color);
      bitmap->Canvas()->FillRect(TRect(0, 0, 16, 16));
      list->Add(bitmap, nullptr);
      bitmap->Free();
    }
    return list;
  }
  // The application idles once: the idle work runs, then the loop waits for a timer.
  void Idle() {
    // The enabled 50 ms timer gives HandleMessage a message that ends its wait after the idle work
    // has run; the timer's handler does nothing.
    auto* timer = TTimer::Create(nullptr);
    timer->SetInterval(50);
    timer->SetOnTimer([](TObject*) {});
    timer->SetEnabled(true);
    Pump();  // what waits first: idling is when nothing does
    Application->HandleMessage();
    timer->Free();
    Pump();
  }
  void UserClick(TControl* c, TPoint p = TPoint(5, 5)) {
    Input.Click(c, p);
    Input.Wait(1000);
  }
  TImageList* images = nullptr;
  TImageList* disabled = nullptr;
  TFixedMetricsScope metrics;
};

TEST_F(ToolBars, ButtonsLineUpInOrderAndWrapIntoRows) {
  auto* bar = MakeBar(3);
  auto* separator = AddButton(bar, tbsSeparator);
  auto* last = AddButton(bar);
  Pump();
  EXPECT_EQ(bar->Align(), alTop);
  // The default button is 23 x 22, placed at row 2, so button n starts at 23 * n: button 2 covers
  // 46..69.
  EXPECT_EQ(bar->Buttons(0)->BoundsRect(), TRect(0, 2, 23, 24));
  EXPECT_EQ(bar->Buttons(2)->BoundsRect(), TRect(46, 2, 69, 24));
  EXPECT_EQ(separator->BoundsRect(), TRect(69, 2, 77, 24));  // separators keep their own width
  EXPECT_EQ(last->Left(), 77);
  // Three buttons, the separator and the last button make five, so valid indexes are 0..4.
  EXPECT_THROW(bar->Buttons(5), EListError);

  // Hidden buttons take no room; Index moves a button.
  bar->Buttons(1)->SetVisible(false);
  // With button 1 hidden, button 2 moves left into its place, from 46 to 23.
  EXPECT_EQ(bar->Buttons(2)->Left(), 23);
  bar->Buttons(1)->SetVisible(true);
  // Moving the last button to index 0 shifts the others right by one place: the order becomes
  // last, 0, 1, 2, separator.
  last->SetIndex(0);
  EXPECT_EQ(last->Index(), 0);
  EXPECT_EQ(last->Left(), 0);
  EXPECT_EQ(bar->Buttons(1)->Left(), 23);

  // A narrow bar wraps; Wrap breaks the row after a button; AutoSize fits the rows.
  bar->SetAlign(alNone);
  bar->SetWidth(60);
  // At width 60 only two 23-pixel buttons (46 columns) fit in a row. Buttons(2), the old button 1,
  // opens row 2 at y 24 = 2 + 22, and Buttons(4), the separator, follows at 46..54.
  EXPECT_EQ(bar->RowCount(), 2);
  EXPECT_EQ(bar->Buttons(2)->BoundsRect(), TRect(0, 24, 23, 46));
  EXPECT_EQ(bar->Buttons(4)->BoundsRect(), TRect(46, 24, 54, 46));
  EXPECT_EQ(bar->Height(), 29);
  bar->SetAutoSize(true);
  // AutoSize fits two rows of 22 pixels with 2 pixels above and below: 48. One row gives 26.
  EXPECT_EQ(bar->Height(), 2 + 2 * 22 + 2);
  bar->SetWidth(400);
  EXPECT_EQ(bar->RowCount(), 1);
  EXPECT_EQ(bar->Height(), 26);
  // Wrap on Buttons(1) starts a new row after it, even though the 400-pixel bar has room.
  bar->Buttons(1)->SetWrap(true);
  EXPECT_EQ(bar->RowCount(), 2);
  EXPECT_EQ(bar->Buttons(2)->BoundsRect(), TRect(0, 24, 23, 46));
  // With Wrapable off and no Wrap set, even the 60-pixel bar keeps a single row.
  bar->SetWrapable(false);
  bar->Buttons(1)->SetWrap(false);
  bar->SetWidth(60);
  EXPECT_EQ(bar->RowCount(), 1);
}

TEST_F(ToolBars, CaptionsAndLargeButtonsGrowTheButtons) {
  images = SolidImages({clRed, clBlue});
  auto* bar = MakeBar(2);
  bar->SetImages(images);
  bar->Buttons(0)->SetImageIndex(0);
  bar->Buttons(0)->SetCaption("Delete all");
  bar->Buttons(1)->SetCaption("Up");
  bar->SetAutoSize(true);
  Pump();
  // The captions are set but not yet shown, so the button size stays at the default 23 x 22.
  EXPECT_EQ(bar->ButtonSize(), TSize(23, 22));  // captions show only with ShowCaptions

  bar->SetShowCaptions(true);
  Pump();
  const TSize withCaptions = bar->ButtonSize();
  EXPECT_GT(withCaptions.cx, 23);
  EXPECT_GT(withCaptions.cy, 22);
  // All buttons share one width, taken from the widest caption.
  EXPECT_EQ(bar->Buttons(1)->Width(), withCaptions.cx);  // one width for all
  EXPECT_EQ(bar->Height(), withCaptions.cy + 4);
  bar->SetShowCaptions(false);

  // Large buttons: images twice their size, buttons as much bigger.
  bar->SetLargeButtons(true);
  Pump();
  EXPECT_EQ(bar->ImageSize(), TSize(32, 32));
  // Large buttons double the 16-pixel images to 32 and add the same 16 to each side of the button:
  // 39 x 38, and an auto-sized bar of 38 + 4 = 42.
  EXPECT_EQ(bar->ButtonSize(), TSize(23 + 16, 22 + 16));
  EXPECT_EQ(bar->Height(), 38 + 4);
  TToolButton* button = bar->Buttons(0);
  // The image is centred in the button: (39 - 32) / 2 = 3 and (38 - 32) / 2 = 3, so red is checked
  // at (4, 4) and (33, 33).
  const Integer x0 = (button->Width() - 32) / 2, y0 = (button->Height() - 32) / 2;
  EXPECT_EQ(At(button, x0 + 1, y0 + 1), ColorToRGB(clRed));
  EXPECT_EQ(At(button, x0 + 30, y0 + 30), ColorToRGB(clRed));
  bar->SetLargeButtons(false);
  Pump();
  // Back at normal size, the point (33, 33) is no longer on the red image.
  EXPECT_NE(At(button, x0 + 30, y0 + 30), ColorToRGB(clRed));
}

TEST_F(ToolBars, ImagesAndDisabledImagesShowByTheButtonsState) {
  images = SolidImages({clRed});
  disabled = SolidImages({clLime});
  auto* bar = MakeBar(1);
  bar->SetImages(images);
  TToolButton* button = bar->Buttons(0);
  button->SetImageIndex(0);
  Pump();
  const TPoint centre(button->Width() / 2, button->Height() / 2);
  EXPECT_EQ(At(button, centre.X, centre.Y), ColorToRGB(clRed));
  button->SetEnabled(false);
  Pump();
  const TColorRef greyed = At(button, centre.X, centre.Y);
  EXPECT_NE(greyed, ColorToRGB(clRed));
  // Without a disabled list, the derived image is expected to be grey, with equal red and green
  // parts.
  EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));  // grey
  bar->SetDisabledImages(disabled);
  Pump();
  EXPECT_EQ(At(button, centre.X, centre.Y), ColorToRGB(clLime));
  // Freeing a list clears the bar's reference.
  vcl::FreeAndNil(disabled);
  EXPECT_EQ(bar->DisabledImages(), nullptr);
  Pump();
  EXPECT_EQ(At(button, centre.X, centre.Y), greyed);
}

TEST_F(ToolBars, CheckButtonsToggleAndGroupedOnesActAsOneChoice) {
  auto* bar = MakeBar(0);
  // bold is not grouped, and the separator stands between it and the three grouped buttons.
  auto* bold = AddButton(bar, tbsCheck);
  AddButton(bar, tbsSeparator);
  TToolButton* align[3];
  for (auto*& b : align) {
    b = AddButton(bar, tbsCheck);
    b->SetGrouped(true);
  }
  Pump();
  Integer clicks = 0;
  bold->OnClick = [&](TObject*) { ++clicks; };
  UserClick(bold);
  EXPECT_TRUE(bold->Down());
  UserClick(bold);
  EXPECT_FALSE(bold->Down());
  EXPECT_EQ(clicks, 2);

  UserClick(align[0]);
  UserClick(align[2]);
  EXPECT_FALSE(align[0]->Down());
  EXPECT_TRUE(align[2]->Down());
  // In a group without AllowAllUp, clicking the button that is down leaves it down.
  UserClick(align[2]);  // the chosen one stays down
  EXPECT_TRUE(align[2]->Down());
  align[2]->SetAllowAllUp(true);
  UserClick(align[2]);
  EXPECT_FALSE(align[2]->Down());
  // SetDown in code keeps the group exclusive too: setting align[0] down releases align[1].
  align[1]->SetDown(true);  // in code too
  align[0]->SetDown(true);
  EXPECT_FALSE(align[1]->Down());
  EXPECT_FALSE(bold->Down());  // outside the group

  // A separator is no button.
  Integer separatorClicks = 0;
  bar->Buttons(1)->OnClick = [&](TObject*) { ++separatorClicks; };
  // Buttons(1) is the separator; a click on it is expected not to raise OnClick.
  UserClick(bar->Buttons(1), TPoint(3, 5));
  EXPECT_EQ(separatorClicks, 0);
}

TEST_F(ToolBars, TheArrowOfADropDownButtonOpensItsMenuTheRestClicks) {
  auto* bar = MakeBar(0);
  auto* button = AddButton(bar, tbsDropDown);
  auto* menu = TPopupMenu::Create(window);
  menu->Items()->Add(TMenuItem::Create(menu));
  Integer clicks = 0, popups = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  menu->OnPopup = [&](TObject*) { ++popups; };
  Pump();
  // The drop-down arrow adds 14 pixels to the 23-pixel button, and DropDownRect covers columns
  // 23..37 of it.
  EXPECT_EQ(button->Width(), 23 + 14);
  EXPECT_EQ(button->DropDownRect(), TRect(23, 0, 37, 22));
  // Only a popup menu is accepted; passing the bar throws.
  EXPECT_THROW(button->SetDropdownMenu(bar), EInvalidOperation);
  // (30, 10) lies on the arrow, so with no menu set, the click neither pops anything up nor raises
  // OnClick.
  UserClick(button, TPoint(30, 10));  // no menu yet: nothing
  EXPECT_EQ(clicks, 0);
  button->SetDropdownMenu(menu);
  UserClick(button, TPoint(30, 10));
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(clicks, 0);
  // The menu opens at the button's bottom-left corner, (0, 22) in client coordinates.
  EXPECT_EQ(menu->PopupPoint(), button->ClientToScreen(TPoint(0, 22)));
  menu->CloseMenu();
  Pump();
  // (8, 10) lies left of the arrow, so this click raises OnClick and opens no menu.
  UserClick(button, TPoint(8, 10));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(popups, 1);
  vcl::Free(menu);
  // Freeing the menu clears the button's reference to it.
  EXPECT_EQ(button->DropdownMenu(), nullptr);
}

TEST_F(ToolBars, ButtonsFollowTheirActionAndItsUpdateWhenTheApplicationIdles) {
  images = SolidImages({clRed, clBlue});
  auto* list = TActionList::Create(nullptr);
  // The list is created with no owner and freed when the test ends. The action it owns is freed
  // earlier, by hand.
  auto freeList = Finally([&] { list->Free(); });
  list->SetImages(images);
  auto* action = TAction::Create(list);
  action->SetActionList(list);
  action->SetCaption("&Restore Defaults");
  action->SetHint("Restore Defaults");
  action->SetImageIndex(1);
  Integer executed = 0;
  action->OnExecute = [&](TObject*) { ++executed; };
  bool customized = false;
  Integer updates = 0;
  // The handler counts each call and enables the action only when customized is set; the action's
  // state then carries over to the button.
  action->OnUpdate = [&](TObject* sender) {
    ++updates;
    static_cast<TAction*>(sender)->SetEnabled(customized);
  };

  auto* bar = MakeBar(2);
  bar->SetImages(images);
  TToolButton* button = bar->Buttons(1);
  button->SetAction(action);
  Pump();
  EXPECT_EQ(button->Caption(), "&Restore Defaults");
  EXPECT_EQ(button->Hint(), "Restore Defaults");
  EXPECT_EQ(button->ImageIndex(), 1);
  const TPoint centre(button->Width() / 2, button->Height() / 2);
  EXPECT_EQ(At(button, centre.X, centre.Y), ColorToRGB(clBlue));

  // Idle: OnUpdate disables the button; once the state allows, the next idle enables it.
  Idle();
  // One idle pass runs OnUpdate exactly once, and with customized false it disables the button, so
  // the next click does not execute.
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(button->Enabled());
  UserClick(button);
  EXPECT_EQ(executed, 0);
  customized = true;
  Idle();
  EXPECT_TRUE(button->Enabled());
  UserClick(button);
  EXPECT_EQ(executed, 1);

  // Check state, image and visibility follow too; a hidden button leaves its place.
  action->SetChecked(true);
  EXPECT_TRUE(button->Down());
  action->SetImageIndex(0);
  Pump();
  // A button held down draws its face shifted, so the pixel is read one pixel in from the centre.
  EXPECT_EQ(At(button, centre.X + 1, centre.Y + 1), ColorToRGB(clRed));  // shown down, one pixel in
  const Integer updatesBefore = updates;
  action->SetVisible(false);
  EXPECT_FALSE(button->Visible());
  action->OnUpdate = [&](TObject* sender) {
    ++updates;
    static_cast<TAction*>(sender)->SetVisible(true);
  };
  // The handler is replaced with one that shows the action again, so this idle pass must still
  // update the action of a hidden button.
  Idle();  // a hidden client still gets its action updated, which may show it again
  EXPECT_EQ(updates, updatesBefore + 1);
  EXPECT_TRUE(button->Visible());
  vcl::Free(action);
  // Freeing the action clears the button's link to it.
  EXPECT_EQ(button->Action(), nullptr);
  // One more idle pass, now with the button no longer linked to the action.
  Idle();
}

TEST_F(ToolBars, HintsShowAsToolTipsOverTheButtons) {
  // Any pending hint is cancelled so that the wait below starts from no active hint.
  THintManager::Install();
  THintManager::CancelHint();
  Application->SetShowHint(true);
  auto* bar = MakeBar(2);
  bar->SetShowHint(true);
  bar->Buttons(0)->SetHint("Add");
  bar->Buttons(1)->SetHint("Delete|Deletes the selected items");
  Input.MoveTo(bar->Buttons(1), TPoint(5, 5));
  // Waits just past the application's hint pause so that the tool tip has opened.
  Input.Wait(Application->HintPause() + 10);
  ASSERT_NE(THintManager::ActiveHintWindow(), nullptr);
  // Only the part of the hint before '|' is shown as the tool tip.
  EXPECT_EQ(THintManager::ActiveHintWindow()->Caption(), "Delete");
  EXPECT_EQ(THintManager::LastHintInfo().HintControl, bar->Buttons(1));
  THintManager::CancelHint();
}

TEST_F(ToolBars, ClassicButtonsRaiseUnderTheMouseOnAFlatBarAndSinkWhenDown) {
  auto* bar = MakeBar(2);
  TToolButton* button = bar->Buttons(0);
  // A new bar is flat, so at rest its buttons show only the face colour.
  EXPECT_TRUE(bar->Flat());
  EXPECT_EQ(At(button, 0, 0), ColorToRGB(clBtnFace));  // flat at rest
  Input.MoveTo(button, TPoint(5, 5));
  Pump();
  EXPECT_TRUE(button->Hot());
  // Under the mouse, the button is raised: highlight at the top-left, shadow at the bottom-right.
  EXPECT_EQ(At(button, 0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(button, button->Width() - 1, button->Height() - 1), ColorToRGB(clBtnShadow));
  Input.Press();
  Pump();
  EXPECT_EQ(At(button, 0, 0), ColorToRGB(clBtnShadow));  // pressed: sunk
  Input.Release();
  Input.MoveTo(bar, TPoint(300, 10));
  Pump();
  EXPECT_FALSE(button->Hot());
  EXPECT_EQ(At(button, 0, 0), ColorToRGB(clBtnFace));
  bar->SetFlat(false);
  Pump();
  // On a bar that is not flat, the button at rest has a cl3DLight outer edge and a highlight just
  // inside it.
  EXPECT_EQ(At(button, 0, 0), ColorToRGB(cl3DLight));  // raised at rest
  EXPECT_EQ(At(button, 1, 1), ColorToRGB(clBtnHighlight));
  button->SetStyle(tbsCheck);
  button->SetDown(true);
  Pump();
  EXPECT_EQ(At(button, 0, 0), ColorToRGB(clBtnShadow));
  // A check button held down is sunk, with shadow at the outer corner and highlight on its face.
  EXPECT_EQ(At(button, 3, 3), ColorToRGB(clBtnHighlight));  // the face of a button held down
}

TEST_F(ToolBars, ScalingGrowsTheButtonsAndKeepsThemInARow) {
  auto* bar = MakeBar(3);
  bar->SetIndent(4);
  // ScaleBy(2, 1) doubles the button size, 23 x 22 to 46 x 44, and the indent, 4 to 8. Button 1
  // then covers 8 + 46..8 + 92. Its top stays at 2, so its bottom is 2 + 44 = 46.
  bar->ScaleBy(2, 1);
  EXPECT_EQ(bar->ButtonWidth(), 46);
  EXPECT_EQ(bar->ButtonHeight(), 44);
  EXPECT_EQ(bar->Indent(), 8);
  EXPECT_EQ(bar->Buttons(1)->BoundsRect(), TRect(8 + 46, 2, 8 + 92, 46));
}

}  // namespace stdctrlstest
