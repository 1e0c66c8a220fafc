// TVnDBPopupCalendar: construction, the columns of the four pages, the popup's size, the today
// footer, bold days and the drawing of greyed, bold and ringed cells.
#include <algorithm>

#include "editors/DataListPopupSetup.h"
#include "editors/VnDBDataList.h"
#include "grid/model/GridHelpers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/Shape.h"
#include "platform/styles/StyleServices.h"

namespace VnDBDataList {

namespace {

// The columns of each page: the first, the group heads with the cells they span, and the
// index of the head whose title names the period.
constexpr Integer CalendarFirstColumn[4] = {0, 11, 18, 25};
// The month page has 11 columns and each outer page 7: columns 0-10, 11-17, 18-24 and 25-31, 32 in
// all, which is why the sizing code waits for at least 32 columns.
constexpr Integer CalendarColumnCount[4] = {11, 7, 7, 7};
// The month page's cell columns: the week numbers (or Monday) and the days.
constexpr Integer CalendarMonthCells[8] = {1, 3, 4, 5, 6, 7, 8, 10};

bool CalendarOuterCell(Integer index) {
  const Integer offset = (index - 11) % 7;
  // True for the four cell columns of an outer page, at offsets 1, 3, 4 and 6 within each group of
  // 7, since offsets 0, 2 and 5 are the group heads. For example column 14 has offset 3.
  return index >= 11 && (offset == 1 || offset == 3 || offset == 4 || offset == 6);
}

// The locale's short name of Monday .. Sunday for the day field i.
String CalendarDayTitle(Integer day) { return FormatSettings.ShortDayNames[(day + 1) % 7]; }

}  // namespace

// ---- Construction ----

TVnDBPopupCalendar::TVnDBPopupCalendar(TComponent* owner) : TVnDBPopupList(owner) {
  // Created with no owner, so the destructor has to free it.
  FMonthData = TVnDBMonthData::Create(nullptr);
  FDateTime = vcl::Date();
}

TVnDBPopupCalendar::~TVnDBPopupCalendar() {
  // Closed and unhooked from the data source before it is freed, so the source never points at a
  // freed dataset.
  FMonthData->Close();
  if (ListSource()) ListSource()->SetDataSet(nullptr);
  FreeAndNil(FMonthData);
}

void TVnDBPopupCalendar::CreateControls(TWinControl* parent) {
  SetParentFont(false);
  // The base size is set before the inherited controls are made.
  SetBounds(0, 0, 185, 172);
  inherited::CreateControls(parent);
  // The list's data source exists from here on, not yet in the constructor.
  ListSource()->SetDataSet(FMonthData);
  FMonthData->Open();

  FTodayShape = TShape::Create(this);
  // These bounds are only a start; ChangeTodayPosition moves the shape and the label into the
  // footer.
  FTodayShape->SetBounds(49, 155, 16, 12);
  FTodayShape->SetShape(stRoundRect);
  FTodayShape->Brush()->SetStyle(bsClear);
  FTodayShape->Pen()->SetColor(DefaultSelectCellColor());
  // A click on either the ring or the label goes to TodayMouseUp.
  FTodayShape->OnMouseUp = TMouseEvent(this, &TVnDBPopupCalendar::TodayMouseUp);
  FTodayShape->SetParent(this);
  FTodayLabel = TLabel::Create(this);
  FTodayLabel->SetBounds(69, 154, 65, 17);
  FTodayLabel->SetCaption(STodayInCalendar + ": " + DateToStr(vcl::Date()));
  FTodayLabel->SetTransparent(true);
  FTodayLabel->OnMouseUp = TMouseEvent(this, &TVnDBPopupCalendar::TodayMouseUp);
  FTodayLabel->SetParent(this);

  SetDataColLineColor(clWindow);
  SetDataRowLineColor(clWindow);
  // The title and total rows are one pixel taller than the data rows.
  GridStyle()->SetTitleRowSpace(GridStyle()->DataRowSpace() + 1);
  GridStyle()->SetTotalRowSpace(GridStyle()->DataRowSpace() + 1);
  SetupDataListPopupGrid(this,
                         {dgEditing, dgIndicator, dgMarkerAutoToggle, dgColumnResize, dgRowResize, dgForceSequence,
                          dgThumbTracking, dgRowSelect},
                         {dgAlwaysShowSelection});

  // Layout updates are held until all 32 columns exist; Finally ends the layout even if a step
  // raises.
  BeginLayout();
  {
    auto done = Finally([this] { EndLayout(); });
    for (Integer depth = 0; depth < 4; ++depth) {
      const Integer first = CalendarFirstColumn[depth];
      const Integer count = CalendarColumnCount[depth];
      for (Integer i = 0; i < count; ++i) {
        TVnColumn* column = Columns()->Add();
        column->Title()->SetAlignment(taCenter);
        column->Title()->SetEllipsis(false);
        column->SetEllipsis(false);
        // Month columns are 22 wide and visible; outer ones are 39 wide and stay hidden until
        // their page is chosen.
        column->SetWidth(depth == 0 ? 22 : 39);
        column->SetVisible(depth == 0);
        const Integer index = first + i;
        // Group heads: the left arrow, the period and the right arrow.
        const bool lastHead = i == count - 2;
        // The heads at positions 0, 2 and count - 2 are title buttons: 0 is the left arrow (image
        // 10) and count - 2 the right arrow (image 11). Position 2 is the period title, which
        // spans 6 columns on the month page and 2 elsewhere.
        if (i == 0 || i == 2 || lastHead) {
          column->SetExpandStyle(cesNone);
          column->Title()->SetButton(true);
          column->SetExpandCols(depth == 0 && i == 2 ? 6 : i == 2 ? 2 : 1);
          if (i == 0) column->Title()->SetImageIndex(10);
          if (lastHead) column->Title()->SetImageIndex(11);
          continue;
        }
        if (depth == 0) {
          // Column 1 holds the week numbers (or Monday), 3 .. 8 and 10 the days.
          const Integer day = index == 1 ? 0 : index == 10 ? 6 : index - 3;
          column->SetFieldName(index == 1 ? String("Week") : "Day" + IntToStr(day));
          column->Title()->SetCaption(index == 1 ? String(" ") : CalendarDayTitle(day));
        } else {
          // The outer cells at positions 1, 3, 4 and 6 become cells 0 to 3: position 4 gives cell
          // 2, so the year page's field is Month2, titled 3.
          const Integer cell = i == 1 ? 0 : i == count - 1 ? 3 : i - 2;
          const char* name = depth == 1 ? "Month" : depth == 2 ? "Year" : "Century";
          column->SetFieldName(name + IntToStr(cell));
          column->Title()->SetCaption(IntToStr(cell + 1));
          column->SetAlignment(taCenter);
        }
      }
    }
    // Columns 0 and 1 are fixed; ChangeWeekNumbers sets this to 0 when week numbers are off.
    SetFixedCols(2);
  }
  // The today footer and the week column are set up only now, because both do nothing before all
  // 32 columns exist.
  ChangeTodayShowing();
  ChangeWeekNumbers();
  SetDateTime(vcl::Date());
  SetParentFont(true);
  SetTitleImages(GetIndicators());
}

// ---- Pages ----

void TVnDBPopupCalendar::ChangeCalendarLayout() {
  // The page's value indexes the column tables directly.
  const Integer depth = static_cast<Integer>(Calendar());
  BeginLayout();
  auto done = Finally([this] { EndLayout(); });
  const Integer first = CalendarFirstColumn[depth];
  const Integer last = first + CalendarColumnCount[depth];
  // Only the chosen page's columns are shown.
  for (Integer i = 0; i < Columns()->Count(); ++i) Columns()->GetColumn(i)->SetVisible(i >= first && i < last);
  const TDateTime today = vcl::Date();
  if (Calendar() == cdMonth) {
    // Column 3 is shown only with week numbers; without them Day0 sits in column 1.
    Columns()->GetColumn(3)->SetVisible(FShowWeekNumbers);
    GridStyle()->SetDataRowSpace(4);
    if (FTodayLabel) FTodayLabel->SetCaption(STodayInCalendar + ": " + DateToStr(today));
  } else {
    // The three rows of an outer page are as tall as two rows of the month page.
    if (GridStyle()->DataRowSpace() == 4) GridStyle()->SetDataRowSpace(DefaultRowHeight() + 4);
    if (FTodayLabel)
      FTodayLabel->SetCaption(STodayInCalendar + ": " + FormatDateTime(Calendar() == cdYear ? "mmmm yyyy" : "yyyy", today));
  }
  ChangeTodayPosition();
}

void TVnDBPopupCalendar::ChangeWeekNumbers() {
  // Acts only once all 32 columns exist and only while the columns are in their customized state.
  if (Columns()->Count() < 32 || Columns()->State() != csCustomized) return;
  TVnColumn* first = Columns()->GetColumn(1);
  TVnColumn* monday = Columns()->GetColumn(3);
  // The day cells move one column over: the chosen date stays chosen.
  const TDateTime kept = DateTime();
  BeginLayout();
  {
    auto done = Finally([this] { EndLayout(); });
    if (FShowWeekNumbers) {
      monday->SetFieldName("Day0");
      first->SetFieldName("Week");
      first->Title()->SetCaption(" ");
    } else {
      monday->SetFieldName("");
      first->SetFieldName("Day0");
      first->Title()->SetCaption(monday->Title()->Caption());
    }
    // The week column is fixed only while it holds week numbers.
    SetFixedCols(FShowWeekNumbers ? 2 : 0);
    // Column 3 belongs to the month page: an outer page keeps it hidden.
    if (Calendar() == cdMonth) monday->SetVisible(FShowWeekNumbers);
  }
  ChangeGridSize();
  ChangeTodayPosition();
  // The date is set again only when moving the fields changed the selection.
  if (DateTime() != kept) SetDateTime(kept);
}

// ---- Size ----

void TVnDBPopupCalendar::CalcSize() {
  ChangeGridSize();
  ChangeTodayPosition();
}

void TVnDBPopupCalendar::ChangeGridSize() {
  // Does nothing before CreateControls has made all 32 columns.
  if (Columns()->Count() < 32) return;
  const Integer line = GetGridLineWidth();
  BeginLayout();
  {
    auto done = Finally([this] { EndLayout(); });
    // The day columns are as wide as their widest title.
    Integer widest = 0;
    // The widest title among the week and day columns, plus 4 pixels; all eight columns are
    // widened to it only when column 1 is narrower than that.
    for (Integer index : CalendarMonthCells) {
      TVnColumn* column = Columns()->GetColumn(index);
      Canvas()->Font()->Assign(column->Title()->Font());
      widest = std::max(widest, Canvas()->TextWidth(column->Title()->Caption()) + 4);
    }
    if (Columns()->GetColumn(1)->Width() < widest)
      for (Integer index : CalendarMonthCells) Columns()->GetColumn(index)->SetWidth(widest);
    // Every page is as wide as the month page.
    Integer total = 0;
    // The month page's width counts column 3 only with week numbers, and adds one grid line per
    // column.
    for (Integer index : CalendarMonthCells)
      if (index != 3 || FShowWeekNumbers) total += Columns()->GetColumn(index)->Width() + line;
    const Integer rest = total % 4;
    for (Integer index = 11; index < Columns()->Count(); ++index) {
      if (!CalendarOuterCell(index)) continue;
      const Integer place = (index - 11) % 7;  // 1, 3, 4, 6: the first .. fourth cell of a row
      const Integer nth = place == 1 ? 0 : place == 3 ? 1 : place == 4 ? 2 : 3;
      // The width is split into four cells with a line taken off each, and the remainder adds one
      // pixel to cells 2, 3 and 4 in turn: a total of 170 with a line of 1 gives 41, 42, 42 and
      // 41.
      Columns()->GetColumn(index)->SetWidth(total / 4 - line + (nth >= 1 && nth <= rest ? 1 : 0));
    }
  }
  const bool themed = DataListPopupThemed(this);
  // The client width matches the visible columns, one pixel less when unthemed.
  SetClientWidth(themed ? GetColumnsWidth() : GetColumnsWidth() - 1);
  // The height comes from the month page and stays on the outer pages, whose rows are taller.
  if (Calendar() != cdMonth) return;
  // Title, six week rows and footer: a title of 18, rows of 16 and a footer of 20 give 18 + 96 +
  // 20 = 134, one less when unthemed and without totals aligned to the border.
  Integer height = GetTitleHeight() + 6 * GetRowHeight() + GetTotalHeight();
  if (!themed && !GetAlignTotalsToBorder()) --height;
  SetClientHeight(height);
}

// ---- Today ----

void TVnDBPopupCalendar::ChangeTodayPosition() {
  // Needs the footer to be shown and the shape and label to exist, which happens only after
  // CreateControls.
  if (!FTodayLabel || !FTodayShape || !OptionsEx().Contains(dgTotalFooter)) return;
  const Integer footer = GetTotalHeight();
  // Both are centred vertically in the footer, the bottom GetTotalHeight pixels of the client
  // area.
  FTodayLabel->SetTop(ClientHeight() - (footer - FTodayLabel->Height()) / 2 - FTodayLabel->Height());
  const Integer gap = (footer - FTodayShape->Height()) / 2;
  FTodayShape->SetTop(ClientHeight() - gap - FTodayShape->Height());
  // Shape, gap and label are centred as a pair: a width of 180, gap 4, shape 16 and label 65 give
  // a shape left of (180 - 4 - 16 - 65 - 1) / 2 = 47 and a label left of 47 + 16 + 4 + 1 = 68.
  FTodayShape->SetLeft((ClientWidth() - gap - FTodayShape->Width() - FTodayLabel->Width() - 1) / 2);
  FTodayLabel->SetLeft(FTodayShape->Left() + FTodayShape->Width() + gap + 1);
}

void TVnDBPopupCalendar::ChangeTodayShowing() {
  if (FTodayShape) FTodayShape->SetVisible(FShowToday && FShowTodayCircle);
  if (FTodayLabel) FTodayLabel->SetVisible(FShowToday);
  // The blank row and the total footer are shown only with today, so the grid's height and the
  // footer's place are worked out again.
  SwitchOptionsEx({dgBlankRow, dgTotalFooter}, FShowToday);
  ChangeGridSize();
  ChangeTodayPosition();
}

void TVnDBPopupCalendar::ChangeTodayShapeColor() {
  if (!FTodayShape) return;
  // Under a custom or data system style the ring takes the style's highlight colour; otherwise it
  // takes the selection colour, with the default selection colour as the fallback.
  if (IsCustomStyle({}) || IsSystemStyle({sseData}))
    FTodayShape->Pen()->SetColor(StyleServices(this)->GetSystemColor(clHighlight));
  else
    FTodayShape->Pen()->SetColor(GetTrueColor(SelectCellColor(), DefaultSelectCellColor(), DefaultSelectCellColor()));
}

void TVnDBPopupCalendar::CMStyleChanged(TMessage& message) {
  Inherited(message);
  ChangeTodayShapeColor();
}

void TVnDBPopupCalendar::CMParentFontChanged(TMessage& message) {
  const Integer oldHeight = Font()->Height();
  Inherited(message);
  if (ParentFont() && Font()->Height() != oldHeight && oldHeight != 0) {
    // The label keeps its bounds across ScaleBy; ChangeTodayPosition then places it again.
    const TRect labelBounds = FTodayLabel ? FTodayLabel->BoundsRect() : TRect();
    ScaleBy(Font()->Height(), oldHeight);
    if (FTodayLabel) FTodayLabel->SetBoundsRect(labelBounds);
    ChangeGridSize();
  }
  ChangeTodayPosition();
}

// ---- Setters ----

void TVnDBPopupCalendar::SetBoldSundays(bool value) {
  // The setters return on an unchanged value, so nothing is laid out or recomputed without cause.
  if (value == FBoldSundays) return;
  FBoldSundays = value;
  ChangeBoldDays();
}

void TVnDBPopupCalendar::SetShowToday(bool value) {
  if (value == FShowToday) return;
  FShowToday = value;
  ChangeTodayShowing();
}

void TVnDBPopupCalendar::SetShowTodayCircle(bool value) {
  if (value == FShowTodayCircle) return;
  FShowTodayCircle = value;
  ChangeTodayShowing();
}

void TVnDBPopupCalendar::SetShowWeekNumbers(bool value) {
  if (value == FShowWeekNumbers) return;
  FShowWeekNumbers = value;
  ChangeWeekNumbers();
}

// ---- Bold days ----

void TVnDBPopupCalendar::ChangeBoldDays() {
  FBoldDays = 0;
  // With neither Sundays nor a handler, no day is bold and the loop is skipped.
  if (!OnCalcBoldDays && !FBoldSundays) return;
  const TDateTime start = FMonthData->StartDate();
  // One bit for each of the 42 cells (6 weeks x 7 days) counted from StartDate; Sundays (DayOfWeek
  // 1) start bold when asked, and OnCalcBoldDays may change any day. A bold cell 9 sets bit 1 << 9
  // = 512.
  for (Integer i = 0; i < 42; ++i) {
    const TDateTime day = start + i;
    bool bold = FBoldSundays && DayOfWeek(day) == 1;
    if (OnCalcBoldDays) OnCalcBoldDays(this, day, bold);
    if (bold) FBoldDays |= Int64(1) << i;
  }
}

// ---- Drawing ----

void TVnDBPopupCalendar::GreyCellFont(TFont* font) {
  if (IsCustomStyle({seFont}) || IsSystemStyle({sseData, sseFont})) {
    font->SetColor(StyleServices(this)->GetStyleFontColor(sfListItemTextDisabled));
    // The cell painting keeps this colour instead of the style's text colour.
    FStyleFontColor = true;
  } else
    font->SetColor(clGrayText);
}

void TVnDBPopupCalendar::PaintColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, bool highlight,
                                         TSelections selections, TColor& color, TFont* font, TPersistent*& image) {
  inherited::PaintColumnCell(rect, dataCol, column, highlight, selections, color, font, image);
  TField* field = column ? column->Field() : nullptr;
  if (!field || !FMonthData->Active()) return;
  const Integer row = FMonthData->RecNo();
  const Integer index = field->Index();
  switch (Calendar()) {
    case cdMonth: {
      // Only day fields, below WeekField, are made bold or grey.
      if (index >= TVnDBMonthData::WeekField) return;
      // RecNo counts from 1, so row 1, field 0 is cell 0 and row 2, field 3 is cell 10.
      const Integer cell = row * 7 + index - 7;
      if (cell >= 0 && cell < 64 && FBoldDays > 0 && (FBoldDays & (Int64(1) << cell)))
        font->SetStyle(font->Style() + TFontStyles{fsBold});
      // Days outside the shown month are greyed.
      if (MonthOf(FMonthData->StartDate() + cell) != MonthOf(FMonthData->MonthDate())) GreyCellFont(font);
      break;
    }
    case cdDecade:
    case cdCentury: {
      const Integer first = Calendar() == cdDecade ? TVnDBMonthData::FirstYearField : TVnDBMonthData::FirstCenturyField;
      // The first cell of row 1 and the last cell of row 3, the two ends of the twelve shown
      // periods, are greyed.
      if ((row == 1 && index == first) || (row == 3 && index == first + 3)) GreyCellFont(font);
      break;
    }
    case cdYear: break;
  }
}

bool TVnDBPopupCalendar::IsTodayCell(TVnColumn* column) {
  TField* field = column->Field();
  if (!field || !FMonthData->Active()) return false;
  // RecNo counts from 1; row here counts from 0.
  const Integer row = FMonthData->RecNo() - 1;
  const Integer index = field->Index();
  const TDateTime today = vcl::Date();
  const TDateTime start = FMonthData->StartDate();
  switch (Calendar()) {
    case cdMonth: return index < TVnDBMonthData::WeekField && start + row * 7 + index == today;
    case cdYear:
      // On the year page, the second row's third month cell is month 1 * 4 + 2 + 1 = 7, and the
      // start date must fall in today's year.
      return index >= TVnDBMonthData::FirstMonthField && index < TVnDBMonthData::FirstYearField &&
             YearOf(start) == YearOf(today) && row * 4 + index - TVnDBMonthData::FirstMonthField + 1 == MonthOf(today);
    case cdDecade:
      return index >= TVnDBMonthData::FirstYearField && index < TVnDBMonthData::FirstCenturyField &&
             YearOf(start) + row * 4 + index - TVnDBMonthData::FirstYearField == YearOf(today);
    case cdCentury:
      // A century cell matches when its decade start equals today's year rounded down to its
      // decade.
      return index >= TVnDBMonthData::FirstCenturyField &&
             YearOf(start) + 10 * (row * 4 + index - TVnDBMonthData::FirstCenturyField) == YearOf(today) / 10 * 10;
  }
  return false;
}

void TVnDBPopupCalendar::DrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, TGridDrawState state) {
  inherited::DrawColumnCell(rect, dataCol, column, state);
  if (!FShowTodayCircle || !FTodayShape || !column || !IsTodayCell(column)) return;
  TRect ring = rect;
  // Without a line colour the cell has no line on its right or bottom, so the ring reaches one
  // pixel further.
  if (DataColLineColor() == clNone) ++ring.Right;
  if (DataRowLineColor() == clNone) ++ring.Bottom;
  TCanvas* canvas = Canvas();
  // Draws the ring in the today shape's pen, then a second ring one pixel inside it in the grid or
  // background colour, and gives the canvas the shape's pen back.
  canvas->Pen()->Assign(FTodayShape->Pen());
  canvas->Brush()->SetStyle(bsClear);
  canvas->RoundRect(ring, 3, 3);
  InflateRect(ring, -1, -1);
  const bool styled = IsCustomStyle({seClient}) || IsSystemStyle({sseData, sseClient});
  canvas->Pen()->SetColor(styled ? StyleServices(this)->GetStyleColor(scGrid) : Color());
  canvas->RoundRect(ring, 3, 3);
  canvas->Pen()->Assign(FTodayShape->Pen());
}

}  // namespace VnDBDataList
