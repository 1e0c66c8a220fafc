// TVnDBGridFilterForm: creation, the controls built in code, and the form's look and place.
#include "base/VktGraph.h"
#include "editors/DropDownPlacement.h"
#include "grid/control/GridStrips.h"
#include "platform/rtl/StringList.h"
#include "platform/stdctrls/Menus.h"
#include "tools/VnDBFilterForm.h"

namespace VnDBFilter {

using VnDBEditor::ebsAuto;
using VnDBEditor::ebsCalculator;
using VnDBEditor::ebsCalendar;

TVnDBGridFilterForm::TVnDBGridFilterForm(TComponent* owner) : TForm(owner) {
  // Filled in order by the value collector, which drops the repeated values.
  FFilterDataList = TPackedStrings::Create();
  // No owner: BeforeDestruction frees this dataset itself, before the list it reads.
  FFilterData = TVnDBFilterData::CreateList(nullptr, FFilterDataList);
}

TVnDBGridFilterForm::~TVnDBGridFilterForm() = default;

// The datasets go while the controls that show them still exist.
void TVnDBGridFilterForm::BeforeDestruction() {
  // Each dataset goes before the list it points into, and both go before the inherited destruction
  // frees the controls that show them.
  vcl::FreeAndNil(FPeriodData);
  vcl::FreeAndNil(FPeriodDataList);
  vcl::FreeAndNil(FFilterData);
  vcl::FreeAndNil(FFilterDataList);
  inherited::BeforeDestruction();
}

TVnDBGridFilterForm* TVnDBGridFilterForm::CreateForm(TClass cls, TComponent* owner, TVnColumn* column) {
  VCL_ASSERT(cls && cls->InheritsFrom(StaticClass()));
  // The assertion above is what makes this cast hold: cls is this class or a descendant, so its
  // virtual constructor yields this form type.
  auto* form = static_cast<TVnDBGridFilterForm*>(cls->Create<TComponent>(owner));
  try {
    form->CreateControls(column);
    form->UpdateControls();
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}

TVnDBTreeViewList* TVnDBGridFilterForm::GetPeriodDataList() {
  if (!FPeriodDataList) FPeriodDataList = TVnDBTreeViewList::Create();
  return FPeriodDataList;
}

TVnDBTreeViewData* TVnDBGridFilterForm::GetPeriodData() {
  // Built on first use only, over its own lazily made list; forms that never show periods never
  // create either.
  if (!FPeriodData) FPeriodData = TVnDBTreeViewData::CreateList(nullptr, GetPeriodDataList());
  return FPeriodData;
}

// ---- Controls ----

void TVnDBGridFilterForm::CreateControls(TVnColumn* column) {
  FColumn = column;
  // Null when there is no column or its grid is not a TVnDBGrid; UpdateFormView, UpdateBiDiMode
  // and UpdatePosition each return early on a null grid.
  FDBGrid = column ? dynamic_cast<TVnDBGrid*>(column->Grid()) : nullptr;

  // Design size at 96 pixels per inch with a font height of -11; UpdateFormView later scales
  // everything from that height to the grid's font.
  SetClientWidth(368);
  SetClientHeight(200);
  SetBorderIcons({biSystemMenu, biMaximize});
  SetCaption(SFilterFormCaption);
  Font()->SetHeight(-11);
  SetPixelsPerInch(96);
  // One popup menu shared by the form and every editor.
  FPopupMenu = TPopupMenu::Create(this);
  SetPopupMenu(FPopupMenu);
  OnShow = TNotifyEvent(this, &TVnDBGridFilterForm::FormOpen);
  OnClose = TCloseEvent(this, &TVnDBGridFilterForm::FormClose);

  FPanel = TVkPanel::Create(this);
  FPanel->SetBounds(0, 0, 368, 200);
  FPanel->SetAlign(alClient);
  FPanel->SetBevelOuter(bvNone);
  FPanel->SetParentColor(true);
  FPanel->SetParent(this);

  auto place = [&](TControl* control, Integer left, Integer top, Integer width, Integer height, TAnchors anchors) {
    control->SetBounds(left, top, width, height);
    control->SetAnchors(anchors);
    control->SetParent(FPanel);
  };
  const TAnchors leftTopRight{akLeft, akTop, akRight}, leftTop{akLeft, akTop}, topRight{akTop, akRight};

  FBevel1 = TBevel::Create(this);
  place(FBevel1, 16, 32, 337, 2, leftTopRight);
  FBevel2 = TBevel::Create(this);
  place(FBevel2, 16, 144, 337, 2, leftTopRight);

  auto label = [&](Integer top, Integer width, TAnchors anchors, bool autoSize, const String& caption) {
    TVkLabel* made = TVkLabel::Create(this);
    made->SetAutoSize(autoSize);
    place(made, 16, top, width, 13, anchors);
    made->SetCaption(caption);
    return made;
  };
  // The column's caption is filled in later by UpdateFormView; until then the title reads with an
  // empty name.
  FTitleLabel = label(16, 337, leftTopRight, false, Format(STitleLabelCaption, {String()}));
  FHintLabel1 = label(156, 161, leftTop, true, Format(SHintLabelCaption1, {CharToString(SWildcardCharacter1)}));
  FHintLabel2 = label(172, 161, leftTop, true, Format(SHintLabelCaption2, {CharToString(SWildcardCharacter2)}));

  auto listButton = [&](Integer top) {
    TListButton* button = TListButton::Create(this);
    place(button, 330, top, 23, 22, topRight);
    button->OnClick = TNotifyEvent(this, &TVnDBGridFilterForm::ListButtonClick);
    return button;
  };
  // The buttons sit at 330, five pixels right of the value editors (192 + 133 = 325), the gap
  // SetListButtonStyle keeps when it resizes the editors.
  FListButton1 = listButton(47);
  FListButton2 = listButton(107);

  auto editor = [&](Integer left, Integer top, Integer width, TAnchors anchors, bool dropDownOnly) {
    TVnDBEditor* made = TVnDBEditor::Create(this);
    place(made, left, top, width, 21, anchors);
    made->SetDropDownOnly(dropDownOnly);
    made->SetPopupMenu(FPopupMenu);
    made->OnChange = TNotifyEvent(this, &TVnDBGridFilterForm::ListChanged);
    made->OnListCloseUp = VnDBEditor::TEditorListCloseUpEvent(this, &TVnDBGridFilterForm::ListCloseUp);
    made->OnListDropDown = VnDBEditor::TEditorListDropDownEvent(this, &TVnDBGridFilterForm::ListDropDown);
    return made;
  };
  // Clause lists only drop down (their items are clause numbers); value lists also take typed
  // text.
  FClauseList1 = editor(16, 48, 161, leftTop, true);
  FValuesList1 = editor(192, 48, 133, leftTopRight, false);

  FRadioButton1 = TVkRadioButton::Create(this);
  place(FRadioButton1, 16, 80, 77, 17, leftTop);
  FRadioButton1->SetCaption(SRadioButtonCaption1);
  // The first radio button starts checked; both radio buttons notify ListChanged, while the NOT
  // check box has no handler here.
  FRadioButton1->SetChecked(true);
  FRadioButton1->OnClick = TNotifyEvent(this, &TVnDBGridFilterForm::ListChanged);
  FRadioButton2 = TVkRadioButton::Create(this);
  place(FRadioButton2, 100, 80, 77, 17, leftTop);
  FRadioButton2->SetCaption(SRadioButtonCaption2);
  FRadioButton2->OnClick = TNotifyEvent(this, &TVnDBGridFilterForm::ListChanged);
  FNOTCheckBox = TVkCheckBox::Create(this);
  place(FNOTCheckBox, 192, 80, 161, 17, leftTop);
  FNOTCheckBox->SetCaption(SNOTCheckBoxCaption);

  FClauseList2 = editor(16, 108, 161, leftTop, true);
  FValuesList2 = editor(192, 108, 133, leftTopRight, false);
  // Placed where the hint labels are and hidden; SetListButtonStyle shows it only for the calendar
  // style.
  FPeriodList = editor(16, 162, 161, leftTop, true);
  FPeriodList->SetVisible(false);

  auto button = [&](Integer left, const String& caption, TModalResult result) {
    TButton* made = TButton::Create(this);
    place(made, left, 160, 75, 25, topRight);
    made->SetCaption(caption);
    made->SetModalResult(result);
    return made;
  };
  // Enter presses OK and Escape presses Cancel; each modal result ends the modal form with its
  // value.
  FOKButton = button(196, SOKButtonCaption, mrOk);
  FOKButton->SetDefault(true);
  FCancelButton = button(278, SCancelButtonCaption, mrCancel);
  FCancelButton->SetCancel(true);
}

void TVnDBGridFilterForm::UpdateControls() {
  // Order matters: the view first sets fonts and scale, so the data loads into controls of final
  // size; the form size follows the scaled labels; mirroring needs the final panel width; placing
  // last needs the final Width and Height.
  UpdateFormView(true);
  UpdateFormData(true);
  UpdateFormSize();
  UpdateBiDiMode();
  UpdateGradient();
  UpdatePosition();
}

void TVnDBGridFilterForm::UpdateFormView(bool opening) {
  // Only on opening, and only with a grid, a column and a filter field; otherwise the controls
  // keep their design state.
  if (!opening || !FDBGrid || !FColumn || !GetFilterField()) return;
  FTitleLabel->SetCaption(Format(STitleLabelCaption, {FColumn->Title()->Caption()}));
  SetListDrawingStyle(FDBGrid->DrawingStyle());
  SetListButtonStyle(GetListButtonStyle());
  const TVnListOptions calendarOptions{loShowToday, loShowTodayCircle, loShowWeekNumbers, loAutoTodayClose,
                                       loBoldSundays};
  for (TVnDBEditor* values : {FValuesList1, FValuesList2}) {
    if (FListButtonStyle == ebsCalendar) {
      values->SetCalendarDepth(FColumn->CalendarDepth());
      // Replaces just the five calendar options: the editor's own are removed, then those the
      // column has among them are added; e.g. a column with only loShowToday leaves the editor
      // with loShowToday of the five and its other options untouched.
      values->SetListOptions((values->ListOptions() - calendarOptions) + (FColumn->ListOptions() * calendarOptions));
    }
    values->SetDelimiterChar(GetDelimiterChar());
    values->SetMultiSelectText(mstDefault);
  }
  TVnDBGridFilter* filter = FDBGrid->FilterGrid();
  ListAlignment = filter->Options().Contains(foListAlignment);
  ListAnimation = filter->Options().Contains(foListAnimation);
  OverlayedForm = filter->Options().Contains(foOverlayedList);
  CheckedFirst = filter->Options().Contains(foCheckedFirst);
  SetDropDownRows(filter->DropDownRows());
  SetDropDownWidth(filter->DropDownWidth());
  // Flat buttons when the grid draws without themes; fine buttons follow the flat setting.
  SetFlatButtons(!VktGraph::ThemesEnabled(FDBGrid));
  SetFineButtons(FFlatButtons);
  SetStyleName(FDBGrid->StyleName());
  SetColor(FDBGrid->FixedColor());
  // Scaling runs before SetFont, while the heights still differ; e.g. -11 to a grid font of -14
  // scales the controls by 14/11. After SetFont the heights match and nothing would scale.
  if (FDBGrid->Font()->Height() != Font()->Height()) ScaleBy(FDBGrid->Font()->Height(), Font()->Height());
  SetFont(FDBGrid->Font());
}

// ---- Settings ----

void TVnDBGridFilterForm::SetFilterClauses(TVnDBGridFilterClauses value) {
  // Only clauses the filter field supports survive the intersection.
  FFilterClauses = value * GetFilterClauses();
  for (TVnDBEditor* clauses : {FClauseList1, FClauseList2}) {
    TStringList* numbers = TStringList::Create();
    TStringList* captions = TStringList::Create();
    // Both temporary lists are freed on every exit from this pass, after the editor has received
    // them.
    auto freeLists = Finally([&] {
      numbers->Free();
      captions->Free();
    });
    // Numbers and captions are added in the same order, so a pick index selects the same clause in
    // both; ClauseOf reads the number back from the editor.
    for (Integer clause = fcNoFilter; clause <= fcIsNotEmpty; ++clause)
      if (FFilterClauses.Contains(static_cast<TVnDBGridFilterClause>(clause))) {
        numbers->Add(IntToStr(clause));
        captions->Add(SFilterCaption[clause]);
      }
    clauses->SetPickList(numbers);
    clauses->SetPickText(captions);
    // Index 0 selects the first allowed clause.
    clauses->SetPickIndex(0);
  }
}

void TVnDBGridFilterForm::SetListDrawingStyle(TGridDrawingStyle value) {
  FListDrawingStyle = value;
  for (TVnDBEditor* editor : {FClauseList1, FClauseList2, FValuesList1, FValuesList2, FPeriodList})
    editor->SetDrawingStyle(value);
}

void TVnDBGridFilterForm::SetDropDownRows(Integer value) {
  FDropDownRows = value;
  for (TVnDBEditor* editor : {FClauseList1, FClauseList2, FValuesList1, FValuesList2, FPeriodList})
    editor->SetDropDownRows(value);
}

void TVnDBGridFilterForm::SetDropDownWidth(Integer value) {
  FDropDownWidth = value;
  // Only the value lists take the drop-down width; clause and period lists keep their own.
  FValuesList1->SetDropDownWidth(value);
  FValuesList2->SetDropDownWidth(value);
}

void TVnDBGridFilterForm::SetAutoApplyList(bool value) {
  FAutoApplyList = value;
  FValuesList1->SwitchListOptions({loAutoApplyList}, value);
  FValuesList2->SwitchListOptions({loAutoApplyList}, value);
}

void TVnDBGridFilterForm::SetFlatButtons(bool value) {
  // Unchanged values skip the button update.
  if (value == FFlatButtons) return;
  FFlatButtons = value;
  UpdateListButtons();
}

void TVnDBGridFilterForm::SetFineButtons(bool value) {
  if (value == FFineButtons) return;
  FFineButtons = value;
  UpdateListButtons();
}

void TVnDBGridFilterForm::UpdateListButtons() {
  for (TListButton* button : {FListButton1, FListButton2}) {
    button->SetFlat(FFlatButtons);
    button->SetFine(FFineButtons);
  }
}

TEditorButtonStyle TVnDBGridFilterForm::GetListButtonStyle() {
  // A numeric field takes the calculator before the column's calendar is checked.
  if (Is<TNumericField>(GetFilterField())) return ebsCalculator;
  if (FColumn && FColumn->CalendarActive()) return ebsCalendar;
  return ebsAuto;
}

void TVnDBGridFilterForm::SetListButtonStyle(TEditorButtonStyle value) {
  // Any other style is treated as ebsAuto, meaning no list buttons.
  if (value != ebsCalendar && value != ebsCalculator) value = ebsAuto;
  FListButtonStyle = value;
  const bool buttons = value != ebsAuto;
  FListButton1->SetVisible(buttons);
  FListButton2->SetVisible(buttons);
  FPeriodList->SetVisible(value == ebsCalendar);
  // On ADO datasets the NOT check box is hidden.
  if (Family() == dfADO) FNOTCheckBox->SetVisible(false);
  for (auto [values, button] : {std::pair{FValuesList1, FListButton1}, std::pair{FValuesList2, FListButton2}}) {
    if (buttons) {
      button->SetShowHint(true);
      button->SetHint(value == ebsCalendar ? SCalendarButtonHint : SCalculatorButtonHint);
      // With buttons the editor ends five pixels before its button: at design size 330 - 192 - 5 =
      // 133.
      values->SetWidth(button->Left() - values->Left() - 5);
    } else {
      button->SetParentShowHint(true);
      button->SetHint(String());
      button->Glyph()->Assign(nullptr);
      // Without buttons the editor spans the button's place too: 330 + 23 - 192 = 161; assigning
      // nullptr clears the glyph.
      values->SetWidth(button->Left() + button->Width() - values->Left());
    }
  }
  if (buttons) LoadListButtonGlyph(value == ebsCalendar ? "VNDBCALENDAR" : "VNDBCALCULATOR");
}

// The glyph comes in the variant drawn for the grid's density, rescaled to it exactly.
void TVnDBGridFilterForm::LoadListButtonGlyph(const String& resourceName) {
  TBitmap* glyph = TBitmap::Create();
  auto freeGlyph = Finally([&] { glyph->Free(); });
  // The density comes from the grid when there is one, else from the form.
  LoadImageStrip(glyph, resourceName, FDBGrid ? FDBGrid->CurrentPPI() : CurrentPPI());
  FListButton1->SetGlyph(glyph);
  FListButton2->SetGlyph(glyph);
}

// ---- Look and place ----

void TVnDBGridFilterForm::UpdateFormSize() {
  // Widens the form when the wider hint label would reach the OK button with the left margin
  // doubled; e.g. a 200-pixel label gives 16 * 2 + 200 - 196 = 36 more pixels.
  const Integer w = FHintLabel1->Left() * 2 + std::max(FHintLabel1->Width(), FHintLabel2->Width()) - FOKButton->Left();
  if (w > 0) SetClientWidth(ClientWidth() + w);
  // Grows the height when the space under the second hint label would be smaller than the title's
  // top margin; at design size 172 + 13 + 16 - 200 - 1 = 0, so nothing changes.
  const Integer h = FHintLabel2->Top() + FHintLabel2->Height() + FTitleLabel->Top() - ClientHeight() - 1;
  if (h > 0) SetClientHeight(ClientHeight() + h);
  // Fixed height and a minimum width: the user can widen the form only.
  Constraints()->SetMinWidth(Width());
  Constraints()->SetMinHeight(Height());
  Constraints()->SetMaxHeight(Height());
}

void TVnDBGridFilterForm::UpdateBiDiMode() {
  // Mirrors only when the grid's mode differs from the form's, so one call per change flips each
  // control once.
  if (!FDBGrid || FDBGrid->BiDiMode() == BiDiMode()) return;
  SetBiDiMode(FDBGrid->BiDiMode());
  const TAnchors leftTop{akLeft, akTop}, topRight{akTop, akRight};
  for (Integer i = 0; i < FPanel->ControlCount(); ++i) {
    TControl* control = FPanel->Controls(i);
    // New left is the mirror of the right edge: at width 368, a control at 16 with width 161 moves
    // to 191. Left-anchored and right-anchored controls swap anchors; left-top-right ones stretch
    // as before.
    control->SetLeft(FPanel->Width() - control->Left() - control->Width());
    if (control->Anchors() == leftTop) control->SetAnchors(topRight);
    else if (control->Anchors() == topRight) control->SetAnchors(leftTop);
  }
}

void TVnDBGridFilterForm::UpdateGradient() {
  if (FDBGrid) FPanel->Gradient()->Assign(FDBGrid->Gradient());
  switch (FListDrawingStyle) {
    case gdsClassic: FPanel->Gradient()->SetActive(false); break;
    case gdsGradient: FPanel->Gradient()->SetActive(true); break;
    // Themed style shows the gradient unless the grid's flat active style is on.
    default: FPanel->Gradient()->SetActive(!TVnCustomDBGrid::GetFlatActiveStyle()); break;
  }
}

// Under the column's title (or beside it when the form does not overlay the list), else above
// it, kept on the desktop.
void TVnDBGridFilterForm::UpdatePosition() {
  if (!FDBGrid || !FColumn) return;
  // The column's drop-down rectangle is in grid client coordinates, so its corner is turned to
  // screen coordinates before placing the form against it.
  const TRect r = FDBGrid->DropDownRect(FColumn, true);
  const TPoint p = FDBGrid->ClientToScreen(r.TopLeft());
  VnDBDropDown::TDropDownAnchor anchor;
  anchor.Rect = TRect(p.X, p.Y, p.X + r.Width(), p.Y + r.Height());
  anchor.RightToLeft = BiDiMode() != bdLeftToRight;
  anchor.Beside = !OverlayedForm;
  const TRect place = VnDBDropDown::PlaceDropDownOnDesktop(anchor, TSize(Width(), Height()), Height());
  SetLeft(place.Left);
  SetTop(place.Top);
}

// Under a custom style the form's own caption buttons must not stay in a mouse mode.
void TVnDBGridFilterForm::WMSysCommand(TWMSysCommand& message) {
  // The low four bits of the command are masked off, as system command values require, before
  // comparing with the maximize, close and restore commands.
  const Integer command = message.CmdType() & 0xFFF0;
  if (IsCustomStyleActive() && (command == SC_MAXIMIZE || command == SC_CLOSE || command == SC_RESTORE))
    SendCancelMode(this);
  inherited::WMSysCommand(message);
}

}  // namespace VnDBFilter
