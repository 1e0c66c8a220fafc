// Unit VnDBDataList, the calendar: the popup that date cells drop down.
//
// TVnDBMonthData is a small dataset whose records are the rows of one calendar page: six weeks
// of days (with their week numbers), or three rows of four months, years or decades. The popup
// is a grid over it with 32 columns, seven to eleven of which show at a time, one group for
// each depth: a month title or page title between two arrow titles over the cells. The title
// in the middle zooms out, a cell of an outer page zooms in, a day accepts. A footer shows
// today with a small circle, and today's cell is ringed.
//
// Dates are kept to the years 1000 to 8999. The outer pages keep the day and the time of the
// value given through DateTime or Result, so zooming out and in again keeps the day of the
// month where the month has it.
// TVnDBGridCalendar drops the calendar from a grid column, TVnDBEditorCalendar from a
// stand-alone editor.
#pragma once
#include "editors/VnDBCustData.h"
#include "editors/VnDBDropDown.h"

namespace vcl {
class TLabel;
class TShape;
}  // namespace vcl

namespace VnDBEditor {
class TVnDBCustomEditor;
}

namespace VnDBDataList {
using namespace vcl;
using namespace VnDBGrids;
using VnDBCustData::TVnDBCustomData;
using VnDBDropDown::TVnDBGridDropDownList;
using VnDBDropDown::TVnDBPopupList;

class TVnDBPopupCalendar;

class TVnDBMonthData : public TVnDBCustomData {
  VCL_CLASS(TVnDBMonthData, TVnDBCustomData)
  friend class TVnDBPopupCalendar;

 public:
  explicit TVnDBMonthData(TComponent* owner);

  // The first day of the shown period (month, year, decade or century); the setter takes any
  // day of it and refreshes an open dataset.
  TDateTime MonthDate() const { return FMonthDate; }
  void SetMonthDate(TDateTime value);
  // The date of the page's first cell.
  TDateTime StartDate() const { return FStartDate; }
  TCalendarDepth Calendar() const { return FCalendar; }

  // The field indexes of the cells: seven days, the week, then four each of months, years and
  // decades.
  static constexpr Integer WeekField = 7;
  static constexpr Integer FirstMonthField = 8;
  static constexpr Integer FirstYearField = 12;
  static constexpr Integer FirstCenturyField = 16;

 protected:
  void DoOnCountRecords(Integer& count) override;
  void DoOnGetFieldData(Integer index, TField* field, Variant& value) override;

 private:
  TDateTime FMonthDate = 0;
  TDateTime FStartDate = 0;
  TCalendarDepth FCalendar = cdMonth;
};

class TVnDBPopupCalendar : public TVnDBPopupList {
  VCL_CLASS(TVnDBPopupCalendar, TVnDBPopupList)
 public:
  explicit TVnDBPopupCalendar(TComponent* owner);
  ~TVnDBPopupCalendar() override;

  // The range of dates the calendar shows: 1000-01-01 to 8999-12-31.
  static constexpr TDateTime MinCalendarDate = -328716;
  static constexpr TDateTime MaxCalendarDate = 2593223;

  bool BoldSundays() const { return FBoldSundays; }
  void SetBoldSundays(bool value);
  // The outermost page that zooming out reaches.
  TCalendarDepth CalendarDepth() const { return FCalendarDepth; }
  void SetCalendarDepth(TCalendarDepth value) { FCalendarDepth = value; }
  bool ShowToday() const { return FShowToday; }
  void SetShowToday(bool value);
  bool ShowTodayCircle() const { return FShowTodayCircle; }
  void SetShowTodayCircle(bool value);
  bool ShowWeekNumbers() const { return FShowWeekNumbers; }
  void SetShowWeekNumbers(bool value);
  // A click on the today label or circle also closes the list accepting.
  bool TodayClose() const { return FTodayClose; }
  void SetTodayClose(bool value) { FTodayClose = value; }
  // The edited moment: the selected cell's date with the day and time of the value given
  // (see the unit's notes).
  TDateTime DateTime();
  void SetDateTime(TDateTime value);
  // DateTime as the locale writes it; a text that is no date opens the calendar on today with
  // a beep.
  String Result();
  void SetResult(const String& value);

  // The page shown; zooming to a depth beyond CalendarDepth does nothing.
  TCalendarDepth Calendar() const;
  void SetCalendar(TCalendarDepth depth);
  // The date of the selected cell (the first of its month, year or decade on the outer pages).
  TDateTime Date() { return GetDate(); }
  TVnDBMonthData* MonthData() const { return FMonthData; }
  TLabel* TodayLabel() const { return FTodayLabel; }
  TShape* TodayShape() const { return FTodayShape; }
  // Bit i: the i-th day cell of the month page is bold; -1 while not computed.
  Int64 BoldDays() const { return FBoldDays; }

  void CreateControls(TWinControl* parent) override;
  void CalcSize() override;
  void PaintColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, bool highlight,
                       TSelections selections, TColor& color, TFont* font, TPersistent*& image) override;
  virtual void ChangeCalendarLayout();
  // Steps of one wheel notch on the current page.
  virtual Integer MouseWheelScrollRows(TShiftState shift);
  virtual void TodayMouseUp(TObject* sender, TMouseButton button, TShiftState shift, Integer x, Integer y);
  // The arrows, pages, Home and End move the date (see the key table in KeyDown); every other
  // key is swallowed.
  void KeyDown(Word& key, TShiftState shift) override;

 protected:
  void CellClick(TVnColumn* column) override;
  bool DoMouseWheelDown(TShiftState shift, TPoint mousePos) override;
  bool DoMouseWheelUp(TShiftState shift, TPoint mousePos) override;
  void DrawColumnCell(const TRect& rect, Integer dataCol, TVnColumn* column, TGridDrawState state) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void TitleClick(TVnColumn* column) override;
  VCL_MESSAGE(CM_STYLECHANGED, CMStyleChanged, TMessage)
  VCL_MESSAGE(CM_PARENTFONTCHANGED, CMParentFontChanged, TMessage)

 private:
  TDateTime GetDate();
  void SetDate(TDateTime value);
  // Selects the cell of a record (1-based) and a field of the month data.
  void SelectPageCell(Integer record, Integer fieldIndex);
  // The selected cell's field index, -1 when none.
  Integer SelectedFieldIndex();
  // Moves the date by the key table; false for a key that does not move it.
  bool MoveByKey(Word key, bool ctrl);
  void MoveByWheel(Integer notches);
  void ChangeBoldDays();
  void ChangeGridSize();
  void ChangeTodayPosition();
  void ChangeTodayShowing();
  void ChangeTodayShapeColor();
  void ChangeWeekNumbers();
  // A cell is greyed: the font takes the disabled text colour.
  void GreyCellFont(TFont* font);
  // Whether the record cell of the column shows today's day, month, year or decade.
  bool IsTodayCell(TVnColumn* column);

  TLabel* FTodayLabel = nullptr;
  TShape* FTodayShape = nullptr;
  Int64 FBoldDays = -1;
  TDateTime FDateTime = 0;
  TVnDBMonthData* FMonthData = nullptr;
  bool FBoldSundays = true;
  TCalendarDepth FCalendarDepth = cdCentury;
  bool FShowToday = true;
  bool FShowTodayCircle = true;
  bool FShowWeekNumbers = false;
  bool FTodayClose = false;
};

class TVnDBGridCalendar : public TVnDBGridDropDownList {
  VCL_CLASS(TVnDBGridCalendar, TVnDBGridDropDownList)
 public:
  explicit TVnDBGridCalendar(TComponent* owner) : TVnDBGridDropDownList(owner) {}

  TVnDBPopupCalendar* PopupList() const { return static_cast<TVnDBPopupCalendar*>(inherited::PopupList()); }

 protected:
  void InitGridList(TVnColumn* column) override;
  Variant GetListValue() override;
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;
};

// The calendar host of a stand-alone editor (made by the editor for each drop-down, with the
// editor as owner and no column): it opens on the editor's date, or on today when the editor
// holds none, with the editor's calendar settings, and writes the chosen date into the editor.
class TVnDBEditorCalendar : public TVnDBGridCalendar {
  VCL_CLASS(TVnDBEditorCalendar, TVnDBGridCalendar)
 public:
  explicit TVnDBEditorCalendar(TComponent* owner) : TVnDBGridCalendar(owner) {}

  VnDBEditor::TVnDBCustomEditor* Editor() const { return FEditor; }
  // Writes the value as the editor's text when the editor may change, and selects it.
  void SetupListValue(const Variant& value);

 protected:
  void InitGridList(TVnColumn* column) override;
  void UpdateListData(bool opening) override;
  void UpdateListView(bool opening) override;

 private:
  VnDBEditor::TVnDBCustomEditor* FEditor = nullptr;
};

}  // namespace VnDBDataList
