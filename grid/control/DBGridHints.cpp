// TVnCustomDBGrid: hints for titles, headers, the filler, data, indicator and total cells, tool
// tips over data and total cells whose text is cut, and hints shown through a CustomHint.
#include <algorithm>

#include "grid/control/ActiveRecordSwitch.h"
#include "grid/control/CellText.h"
#include "grid/control/DBGrid.h"
#include "grid/control/GridHintWindow.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "grid/model/ColumnTotals.h"
#include "grid/model/GridStyleOptions.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Screen.h"

namespace VnDBGrids {

namespace {
// The one record every grid hands its tool tip window (it lives through one hint message).
TVnHintData& SharedHintData() {
  // Allocated once and never deleted. Each call returns the same record, so every tool tip
  // overwrites the fields the previous one set.
  static auto* data = new TVnHintData();
  return *data;
}
}  // namespace

// The font pointer refers to a column's or total's font and is only dropped here, never freed. The
// style name's storage is released, but the record itself stays.
void ReleaseSharedHintData() {
  TVnHintData& data = SharedHintData();
  data.Font = nullptr;
  data.StyleName.clear();
  data.StyleName.shrink_to_fit();
}

namespace {

// Room between a data cell's edge and its text, by alignment.
Integer DataHintMargin(TAlignment alignment) {
  // Left-aligned text gets 2, right-aligned 3 and centered 0. DataToolTip takes this off the
  // column width, and PlaceToolTip adds it back when it tests whether the text fits.
  return alignment == taLeftJustify ? 2 : alignment == taRightJustify ? 3 : 0;
}

// ... and a total cell's.
Integer TotalHintMargin(TAlignment alignment) { return alignment == taRightJustify ? 4 : 3; }

// Left and right swap for right-to-left columns; centered stays centered.
TAlignment MirroredAlignment(TAlignment alignment) {
  return alignment == taLeftJustify ? taRightJustify : alignment == taRightJustify ? taLeftJustify : alignment;
}

// Check boxes, expand boxes, images and pictures: their text counts only with hoAllowForGraphics.
bool CellDrawnAsPicture(TVnColumn* column) {
  // A graphic blob always counts as a picture. Check boxes, expand boxes and images count only
  // when the column has no wallpaper and no image margin.
  TField* field = column->Field();
  if (column->ShowBlob() && field && field->DataType() == ftGraphic) return true;
  return (column->CheckBox() || column->ExpandBox() || column->Images()) && !column->Wallpaper() &&
         column->ImageMargin() == 0;
}

// Memo text shown through ShowBlob or an OnGetText handler makes DataToolTip use a fixed-width
// tip.
bool ShowsMemoText(TVnColumn* column) {
  TField* field = column->Field();
  if (!field) return false;
  const TFieldType type = field->DataType();
  return (type == ftMemo || type == ftFmtMemo || type == ftWideMemo) && (column->ShowBlob() || field->OnGetText);
}
}  // namespace

// ---- Pieces ----

TRect TVnCustomDBGrid::HintCursorRect(Integer aCol, Integer aRow) {
  // The rectangle takes in the cell's right and bottom grid lines, so the hint stays while the
  // pointer is on them.
  TRect r = CellRect(aCol, aRow);
  r.Right += GetColLineWidth();
  r.Bottom += GetRowLineWidth();
  return r;
}

// The hit test's grid column is a collection index (hidden columns and expanded headings keep
// their places), so the column comes from the collection, never from the shown columns.
TVnColumn* TVnCustomDBGrid::HintColumn(Integer aCol) const {
  // The indicator column and columns beyond the collection give null.
  const Integer dataCol = RawToDataColumn(aCol);
  return FColumns && dataCol >= 0 && dataCol < FColumns->Count() ? FColumns->GetColumn(dataCol) : nullptr;
}

String TVnCustomDBGrid::HintCellText(TVnColumn* column, Integer dataRow, Integer& imageLevel) {
  // An inactive link, a missing column or a row outside the record window gives empty text.
  if (!column || !FDataLink || !FDataLink->Active() || dataRow < 0 || dataRow >= FDataLink->RecordCount())
    return String();
  TActiveRecordSwitch record(FDataLink);
  const Integer previous = FDataLink->ActiveRecord();
  const Integer rowNumber = FRowNumber;
  record.Switch(dataRow);
  // FRowNumber becomes the hovered row's offset from the active record, so RecNumber reports the
  // hovered row. With the active record at 3 and row 5 hovered, it is 2. The Finally restores the
  // old value on every exit.
  FRowNumber = dataRow - previous;
  auto restore = Finally([this, rowNumber] { FRowNumber = rowNumber; });
  // The image level is read before the picture test, so the caller gets it even when the text is
  // withheld.
  imageLevel = column->ImageLevel();
  if (CellDrawnAsPicture(column) && !FHintOptions.Contains(hoAllowForGraphics)) return String();
  return column->DisplayText();
}

// A handler that throws leaves an empty hint for that cell instead of letting the exception out of
// the hint message.
void TVnCustomDBGrid::CellHint(TVnColumn* column, Integer index, THintCell hintCell, String& hintStr) {
  if (!OnCellHint) return;
  try {
    OnCellHint(this, column, index, hintCell, hintStr);
  } catch (...) {
    hintStr.clear();
  }
}

// ---- The hint message ----

void TVnCustomDBGrid::CMHintShow(TCMHintShow& message) {
  // Up to five stages run in a fixed order: total tool tips, total hints, title hints, data tool
  // tips, data hints. Each enabled stage either ends the message or passes on, writing its copy
  // back to the target first. A result of 1 stops the hint, and FHintPause tells CMHintShowPause
  // which pause to use.
  THintInfo* target = message.HintInfo();
  if (!target) return;
  // While a title is held or dragged (a column moved or sized, a range of cells selected) a hint
  // would only cover what the user moves: none shows until the button is let go.
  if (GridState() != gsNormal || FTracking) {
    message.Result = 1;
    return;
  }
  // The stages work on a copy. Only `end` and the pass-on steps write it back to the caller's
  // record.
  THintInfo h = *target;
  h.HintStr = FMainHint;
  const TGridCoord cell = MouseCoord(h.CursorPos.X, h.CursorPos.Y);
  const Integer titleHeight = GetTitleHeight();
  const bool dataRow = cell.Y >= FTitleOffset && cell.Y < RowCount() - FTotalOffset;
  LRESULT result = 0;
  // Tool tip stages pass false because their own window shows the text. Hint stages give a
  // CustomHint the chance to show instead.
  auto end = [&](bool custom) {
    *target = h;
    message.Result = result;
    if (custom) ShowCustomHint(message);
  };
  // The row just after the data rows is excluded. With RowCount 20 and FTotalOffset 3, only rows
  // 18 and 19 are total cells.
  const bool totalCell = cell.Y > RowCount() - FTotalOffset && cell.Y < RowCount() && cell.X >= 0;
  if (FTotals && FTotals->Visible() && FHintOptions.Contains(hoShowTotalToolTips)) {
    FHintPause = 1;
    result = 0;
    // Passing on starts true when any later stage is enabled. TotalToolTip clears it once it finds
    // a total that has tool tips.
    bool passOn = FHintOptions.Contains(hoTitleHints) || FHintOptions.Contains(hoShowToolTips) ||
                  FHintOptions.Contains(hoDataHints) || FHintOptions.Contains(hoTotalHints);
    const Integer totalsTop = ClientHeight() - GetTotalHeight();
    // Above the totals the other kinds keep their say: a tip over the totals must not silence
    // the titles' and the data's.
    if (totalCell && cell.X >= FIndicatorOffset)
      TotalToolTip(h, cell, result, passOn);
    else if (h.CursorPos.Y >= totalsTop)
      result = 1;
    else
      h.CursorRect.Bottom = totalsTop;
    // When nothing follows, a pointer above the totals keeps a cursor rectangle that ends at them,
    // so entering the totals asks for a new hint.
    if (!passOn) return end(false);
    *target = h;
  }
  if (FTotals && FTotals->Visible() && FHintOptions.Contains(hoTotalHints)) {
    FHintPause = 2;
    result = 0;
    bool passOn = false;
    const Integer totalsTop = ClientHeight() - GetTotalHeight();
    // Here passing on is allowed only above the totals. Over the total band, outside a total cell,
    // no hint shows.
    if (totalCell)
      TotalHint(h, cell, result);
    else if (h.CursorPos.Y >= totalsTop)
      result = 1;
    else if (FHintOptions.Contains(hoTitleHints) || FHintOptions.Contains(hoShowToolTips) ||
             FHintOptions.Contains(hoDataHints))
      passOn = true;
    else
      h.CursorRect.Bottom = totalsTop;
    if (!passOn) return end(true);
    *target = h;
  }
  if (FOptions.Contains(dgTitles) && FHintOptions.Contains(hoTitleHints)) {
    FHintPause = 2;
    result = 0;
    bool passOn = false;
    // A pointer over the title band but outside any title cell gets no hint. One below the titles
    // passes on when a data stage exists.
    if (cell.Y >= 0 && cell.Y < FTitleOffset && cell.X >= 0)
      TitleHint(h, cell, result);
    else if (h.CursorPos.Y < titleHeight)
      result = 1;
    else if (FHintOptions.Contains(hoShowToolTips) || FHintOptions.Contains(hoDataHints))
      passOn = true;
    else
      h.CursorRect.Top = titleHeight;
    if (!passOn) return end(true);
    *target = h;
  }
  if (FHintOptions.Contains(hoShowToolTips)) {
    FHintPause = 1;
    result = 0;
    // DataToolTip clears passing on for columns with tool tips, so a column's tool tip replaces
    // its data hint. Over the titles the chain stops here.
    bool passOn = FHintOptions.Contains(hoDataHints);
    if (dataRow && cell.X >= FIndicatorOffset) {
      DataToolTip(h, cell, result, passOn);
    } else if (h.CursorPos.Y >= titleHeight) {
      result = 1;
    } else {
      passOn = false;
      h.CursorRect.Bottom = titleHeight;
    }
    if (!passOn) return end(false);
    *target = h;
  }
  if (FHintOptions.Contains(hoDataHints)) {
    FHintPause = 2;
    result = 0;
    // This is the last stage: it always ends the message.
    if (dataRow && cell.X >= 0)
      DataHint(h, cell, result);
    else if (h.CursorPos.Y >= titleHeight)
      result = 1;
    else
      h.CursorRect.Bottom = titleHeight;
    return end(true);
  }
  // With none of these stages enabled, the grid's main hint is shown again.
  TControl::SetHint(FMainHint);
  FHintPause = 0;
  result = 0;
  end(true);
}

void TVnCustomDBGrid::TitleHint(THintInfo& info, TGridCoord cell, LRESULT& result) {
  TVnColumn* column = nullptr;
  String text;
  THintCell part = hcTitle;
  Integer index = 0;
  // For the indicator column the filler hint covers every title row. With FTitleOffset 3 the
  // rectangle runs from the top of row 0 to the bottom of row 2, plus the row line.
  if (cell.X < FIndicatorOffset) {
    info.CursorRect = HintCursorRect(cell.X, cell.Y);
    if (FTitleOffset > 1) {
      info.CursorRect.Top = CellRect(cell.X, 0).Top;
      info.CursorRect.Bottom = CellRect(cell.X, FTitleOffset - 1).Bottom + GetRowLineWidth();
    }
    text = FFillerHint;
    part = hcFiller;
  } else if ((column = HintColumn(cell.X))) {
    // The hit test gave the heading that spans the point at this title row.
    TVnColumn* owner = nullptr;
    info.CursorRect = CalcTitleRect(column, cell.Y, owner);
    if (FOptions.Contains(dgTitleHeaders)) {
      // Header levels are found from the pointer's height. Below all of them the title's rectangle
      // starts under the headers; for example, 2 header rows of 18 pixels move its top down by 36.
      const Integer level = HeaderRow(info.CursorPos.Y, column);
      if (level >= 0) {
        TRect textRect;
        info.CursorRect = HeaderRect(column, level, info.CursorRect, textRect);
        text = column->Title()->HeaderHintRows(level);
        if (text.empty()) text = column->Title()->HeaderRows(level);
        part = hcHeader;
        index = level;
      } else {
        info.CursorRect.Top += column->Title()->HeaderRowCount() * FHeaderRowHeight;
      }
    }
    // A title hint falls back to the caption. A header hint likewise falls back to the header's
    // own text.
    if (part == hcTitle) text = !column->Title()->Hint().empty() ? column->Title()->Hint() : column->Title()->Caption();
  }
  CellHint(column, index, part, text);
  // The handler may change the text. Whether the hint then shows is decided by hoShowTitleHints.
  SetCellHintText(info, text, FHintOptions.Contains(hoShowTitleHints), result);
}

void TVnCustomDBGrid::DataHint(THintInfo& info, TGridCoord cell, LRESULT& result) {
  info.CursorRect = HintCursorRect(cell.X, cell.Y);
  const Integer row = cell.Y - FTitleOffset;
  TVnColumn* column = nullptr;
  String text;
  THintCell part = hcIndicator;
  if (cell.X < FIndicatorOffset) {
    text = FIndicatorHint;
  } else {
    column = HintColumn(cell.X);
    part = hcData;
    Integer level = 0;
    // A column's own hint takes precedence over its cell text. The indicator column gets
    // FIndicatorHint as an hcIndicator part.
    if (column) text = !column->Hint().empty() ? column->Hint() : HintCellText(column, row, level);
  }
  {
    // The handler reads the hovered row's fields.
    const bool onRecord = FDataLink && FDataLink->Active() && row < FDataLink->RecordCount();
    // With no record under the pointer, a null link is passed and FRowNumber stays as it is.
    TActiveRecordSwitch record(onRecord ? FDataLink : nullptr);
    const Integer rowNumber = FRowNumber;
    if (onRecord) {
      const Integer previous = FDataLink->ActiveRecord();
      record.Switch(row);
      FRowNumber = row - previous;
    }
    auto restore = Finally([this, rowNumber] { FRowNumber = rowNumber; });
    CellHint(column, 0, part, text);
  }
  SetCellHintText(info, text, FHintOptions.Contains(hoShowDataHints), result);
}

void TVnCustomDBGrid::SetCellHintText(THintInfo& info, const String& text, bool shown, LRESULT& result) {
  // A hidden hint still becomes the control's hint. The pause is the normal one when the hint
  // shows and the short one when it does not.
  result = shown ? 0 : 1;
  FHintPause = shown ? 2 : 1;
  info.HintStr = text;
  TControl::SetHint(text);
}

void TVnCustomDBGrid::DataToolTip(THintInfo& info, TGridCoord cell, LRESULT& result, bool& passOn) {
  // No tip is the default. A column without tool tips returns before passing on is cleared, so the
  // data hint stage can still run.
  result = 1;
  TVnColumn* column = HintColumn(cell.X);
  if (!column || !column->ToolTips()) return;
  passOn = false;
  Integer level = 0;
  const String text = HintCellText(column, cell.Y - FTitleOffset, level);
  if (text.empty()) return;

  const bool fixed = column->ToolTipsWidth() == ttFixedWidth || ShowsMemoText(column);
  const bool rightToLeft = UseRightToLeftAlignmentForColumn(column);
  const TAlignment alignment = rightToLeft ? MirroredAlignment(column->Alignment()) : column->Alignment();
  const Integer margin = DataHintMargin(column->Alignment());
  // The six pixels are the room CalcHintRect adds, and 1024 stands in when there is no Screen. A
  // fixed or multi-line wrapped tip is as wide as the column: 120 wide, left-aligned and fixed
  // gives 120 - 2 - 2 = 116, and never less than 1.
  Integer maxWidth = (Screen ? Screen->Width() : 1024) - 6;
  if (fixed || (column->WordWrap() && FLinesCount > 1))
    maxWidth = std::max<Integer>(1, column->Width() - margin - (fixed ? 2 : 0));

  // CalcHintRect reads these fields through HintData, both in the grid's measuring window and in
  // the window the hint manager makes.
  TVnHintData& data = SharedHintData();
  data.Font = column->Font();
  data.Alignment = alignment;
  data.FixedWidth = fixed;
  data.RightToLeft = IsRightToLeft();
  data.StyleName = GetActiveStyleName();

  TToolTipPlace place;
  place.TextRect = CellTextRect(CellRect(cell.X, cell.Y), level, column->ImageMargin(), rightToLeft);
  place.Alignment = alignment;
  place.OwnAlignment = column->Alignment();
  place.VAlignment = column->VAlignment();
  place.Margin = margin;
  place.LeftShift = 0;
  info.CursorRect = HintCursorRect(cell.X, cell.Y);
  PlaceToolTip(info, text, maxWidth, place, result);
}

// A throwaway window measures the tip. The rectangle is then placed over the text rectangle, and
// the result says whether the tip is needed at all.
void TVnCustomDBGrid::PlaceToolTip(THintInfo& info, const String& text, Integer maxWidth, const TToolTipPlace& place,
                                   LRESULT& result) {
  TVnHintData& data = SharedHintData();
  info.HintData = &data;
  info.HintWindowClass = TVnHintWindow::StaticClass();
  // The window the manager makes measures with the same width as the grid did.
  info.HintMaxWidth = maxWidth;

  TRect r;
  {
    TVnHintWindow* measure = TVnHintWindow::Create(Application);
    auto free = Finally([measure] { measure->Free(); });
    r = measure->CalcHintRect(maxWidth, text, &data);
  }
  const TRect& t = place.TextRect;
  // Right-aligned tips share the text's right edge (plus one pixel), centered tips share its
  // middle, and left-aligned tips share its left edge.
  if (place.Alignment == taRightJustify)
    OffsetRect(r, t.Right - r.Right + 1, t.Top);
  else if (place.Alignment == taCenter)
    OffsetRect(r, t.Left + t.Width() / 2 - r.Right / 2 - (UseRightToLeftAlignment() ? 1 : 0) + 1, t.Top);
  else
    OffsetRect(r, t.Left, t.Top);
  // With a text rectangle 40 high and a tip 18 high, the slack is 20: a bottom-aligned tip moves
  // down 20 and a centered one moves down 10. Negative slack counts as 0.
  const Integer d = std::max<Integer>(0, t.Height() - r.Height() - 2);
  if (place.VAlignment == tvBottomJustify)
    OffsetRect(r, 0, d);
  else if (place.VAlignment == tvCenter)
    OffsetRect(r, 0, d / 2);
  // A fixed-width tip moves left over the total's image: the whole shift when left-aligned, half
  // when centered.
  if (data.FixedWidth && place.Alignment == taLeftJustify)
    r.Left -= place.LeftShift;
  else if (data.FixedWidth && place.Alignment == taCenter)
    r.Left -= place.LeftShift / 2;
  OffsetRect(r, -1, -1);
  info.HintPos = ClientToScreen(TPoint(r.Left, r.Top));
  // hoKeepShowToolTips keeps the tip until the pointer leaves. Otherwise it stays twice the
  // application's hide pause.
  info.HideTimeout = FHintOptions.Contains(hoKeepShowToolTips) ? MaxInt : 2 * Application->HintHidePause();
  info.HintStr = text;

  if (FHintOptions.Contains(hoAlwaysShowToolTips)) {
    result = 0;
    return;
  }
  // The tip is dropped only when the text already fits. For example, a tip 86 wide over a 90-wide
  // text rectangle with margin 2 gives 86 - 90 + 2 - 6 = -8 across. It also needs no extra height,
  // and centered text may overrun by one pixel.
  const Integer w = r.Width() - t.Width() + place.Margin - 6;
  const Integer h = r.Height() - t.Height() + GetRowLineWidth() + 1;
  result = w <= (place.OwnAlignment == taCenter ? 1 : 0) && h <= 0 ? 1 : 0;
}

// A total's whole text over its cell when the cell cuts it, in the total's font and alignment.
void TVnCustomDBGrid::TotalToolTip(THintInfo& info, TGridCoord cell, LRESULT& result, bool& passOn) {
  result = 1;
  // Totals are numbered from the first total row: with RowCount 20 and FTotalOffset 3, row 18 is
  // index 0.
  const Integer index = cell.Y - (RowCount() - FTotalOffset) - 1;
  TVnColumn* column = HintColumn(cell.X);
  TVnColumnTotal* total = column ? column->TotalRows(index) : nullptr;
  if (!total || !total->ToolTips()) return;
  passOn = false;
  const String text = GetTotalText(column, index, tkDisplay);
  if (text.empty()) return;

  // The text's room inside the cell: the total's column margin, the row space and its image.
  const Integer a = FGridStyle->TotalColMargin() + 1 -
                    (FOptions.Contains(dgColLines) && !FOptionsEx.Contains(dgTotalColLines) ? 1 : 0);
  const Integer b = (FGridStyle->TotalRowSpace() - 4) / 2;
  TCustomImageList* images = FTotals->Images();
  // The total's image takes its width plus 2, and only when its index names an image in the list.
  const Integer m =
      images && total->ImageIndex() >= 0 && total->ImageIndex() < images->Count() ? images->Width() + 2 : 0;
  const bool fixed = total->ToolTipsWidth() == ttFixedWidth;
  const bool rightToLeft = UseRightToLeftAlignmentForColumn(column);
  const TAlignment alignment = rightToLeft ? MirroredAlignment(total->Alignment()) : total->Alignment();
  const Integer margin = TotalHintMargin(total->Alignment());
  Integer maxWidth = (Screen ? Screen->Width() : 1024) - 6;
  if (fixed || (total->WordWrap() && FTotals->LinesCount() > 1))
    maxWidth = std::max<Integer>(1, column->Width() - 2 * a - m - margin - (fixed ? 2 : 0));

  TVnHintData& data = SharedHintData();
  data.Font = total->Font();
  data.Alignment = alignment;
  data.FixedWidth = fixed;
  data.RightToLeft = IsRightToLeft();
  data.StyleName = GetActiveStyleName();

  TToolTipPlace place;
  TRect t = CellRect(cell.X, cell.Y);
  InflateRect(t, -a, -b);
  t.Left += m;
  place.TextRect = t;
  place.Alignment = alignment;
  place.OwnAlignment = total->Alignment();
  place.VAlignment = total->VAlignment();
  place.Margin = margin;
  place.LeftShift = m;
  // The cursor rectangle is the text rectangle plus the grid lines, so the image area is not part
  // of it.
  info.CursorRect = TRect(t.Left, t.Top, t.Right + GetColLineWidth(), t.Bottom + GetRowLineWidth());
  PlaceToolTip(info, text, maxWidth, place, result);
}

// ---- Custom hints and the pause ----

bool TVnCustomDBGrid::ShowCustomHint(TCMHintShow& message) {
  THintInfo* info = message.HintInfo();
  TCustomHint* custom = CustomHint();
  // A CustomHint acts only on a hint the chain let through that has text. The function always
  // returns true.
  if (!custom || !info || message.Result != 0 || info->HintStr.empty()) return true;
  if (FCustomRect == info->CursorRect) {
    // The same rectangle again means the custom hint is already up. Result 1 keeps the standard
    // window away.
    message.Result = 1;  // already showing for this cell
    return true;
  }
  const String& hint = info->HintStr;
  const size_t bar = hint.find('|');
  // The text splits at '|' into title, description and image index. "Name|Full name|3" gives
  // "Name", "Full name" and 3. Plain "Name" gives an empty description and -1, and a non-numeric
  // index gives -1.
  String description = bar == String::npos ? String() : hint.substr(bar + 1);
  Integer imageIndex = -1;
  if (const size_t second = description.find('|'); second != String::npos) {
    imageIndex = StrToIntDef(Trim(description.substr(second + 1)), -1);
    description.erase(second);
  }
  custom->SetTitle(hint.substr(0, bar));
  custom->SetDescription(description);
  custom->SetImageIndex(imageIndex);
  FCustomRect = info->CursorRect;
  // A rectangle with a negative left edge means there is no usable cell area, so the hint is shown
  // at the pointer instead.
  if (info->CursorRect.Left < 0)
    custom->ShowHint(ClientToScreen(info->CursorPos));
  else
    custom->ShowHint(TRect(ClientToScreen(info->CursorRect.TopLeft()), ClientToScreen(info->CursorRect.BottomRight())));
  // The custom hint replaces the standard one.
  message.Result = 1;
  return true;
}

void TVnCustomDBGrid::CMHintShowPause(TCMHintShowPause& message) {
  // When FHintPause is 0, the pause the message carries stays as it is.
  if (!message.Pause() || !Application) return;
  if (FHintPause == 1)
    *message.Pause() = Application->HintShortPause();
  else if (FHintPause == 2)
    *message.Pause() = Application->HintPause();
}

}  // namespace VnDBGrids
