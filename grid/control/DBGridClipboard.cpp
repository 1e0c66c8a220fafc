// Copying the selected cells to the clipboard as text that spreadsheets and editors take: one
// line per row ended by CR LF, the cells of a row separated by one tab, optionally a first line
// of column captions. The cells are visited row by row (ForEachDataCell); each visit adds one
// cell, so a descendant can change the text of a cell by overriding DoCopyToClipboard.
//
// Only cells that are copied are separated: a hidden column or one without a field (and no
// automatic number) adds nothing, not even a tab, so the columns of every line line up.
#include <malloc.h>

#include <algorithm>
#include <string>
#include <utility>

#include "grid/control/DBGrid.h"
#include "grid/control/OrderText.h"
#include "grid/model/Column.h"
#include "grid/model/ColumnTitle.h"
#include "platform/db/CellAllocator.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldTypeFacts.h"
#include "platform/ui/Clipboard.h"

namespace VnDBGrids {

namespace {

// The text of the copy under way, kept between the visits of its cells. The lines of many rows
// grow in room mapped apart (CellAllocator.h), which goes back whole once the clipboard has its
// own text of their exact size: the heap keeps no growing block's remains.
struct TGridCopyText {
  std::basic_string<char, std::char_traits<char>, TCellAllocator<char>> Lines;  // the finished lines, each ended by CR LF
  Integer Rows = 0;  // rows begun so far
  String Caption;
  Integer CaptionCells = 0;
  String Row;
  Integer RowCells = 0;

  void Reset() { *this = TGridCopyText(); }
};

// From this many rows a copy hands the heap's freed room back when it ends.
constexpr Integer kManyCopiedRows = 10000;

TGridCopyText& GridCopyText() {
  static TGridCopyText text;
  return text;
}

// A tab inside a text would start a new cell.
void AppendCopyCell(String& line, Integer& cells, const String& text) {
  if (cells++ > 0) line += '\t';
  const size_t start = line.size();
  line += text;
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(start), line.end(), '\t', ' ');
}

// The text a cell adds: what it shows. That is its edit text, but a binary blob's bytes are no
// text (they would bring zero bytes and line breaks into the lines): a cell that draws the
// picture of a graphic field adds nothing (the picture stands for no text; the field's
// placeholder would name the field's type, not the content), other blobs the placeholder they
// show. A picture of the column's images adds the text of the value it stands for (the column's
// pick text when it has one).
String CopyCellText(TVnColumn* column) {
  TField* field = column->Field();
  if (field && IsBlobField(field->DataType()) && !IsMemoField(field->DataType())) {
    if (field->DataType() == ftGraphic && column->ShowBlob() && !field->IsNull()) return String();
    return column->DisplayText();
  }
  return column->EditText();
}

}  // namespace

void TVnCustomDBGrid::CopyToClipboard(bool addCaptions) {
  FAddCaptions = addCaptions;
  Integer rows = 0;
  // With nothing selected nothing is visited, and the clipboard keeps what it holds.
  ForEachDataCell(
      [this, &rows](TVnColumn* column, TForEachCellFlags flags) {
        if (flags.Contains(feFirstCol)) ++rows;
        DoCopyToClipboard(column, flags);
      },
      fsSelectedOnly);
  // The walk over many selected rows (their bookmarks in order, the cells' texts) leaves as much
  // freed memory in the heap: it goes back to the system rather than staying with the process.
  if (rows >= kManyCopiedRows) malloc_trim(0);
}

void TVnCustomDBGrid::DoCopyToClipboard(TVnColumn* column, TForEachCellFlags flags) {
  TGridCopyText& copy = GridCopyText();
  if (flags.Contains(feFirstCol)) {
    // A copy that was interrupted by an error is forgotten when the next one begins.
    if (flags.Contains(feFirstRow)) copy.Reset();
    copy.Caption.clear();
    copy.CaptionCells = 0;
    copy.Row.clear();
    copy.RowCells = 0;
    ++copy.Rows;
  }
  if (column->Showing() && (column->Field() || column->AutoNumber())) {
    if (FAddCaptions && copy.Rows == 1) AppendCopyCell(copy.Caption, copy.CaptionCells, column->Title()->Caption());
    AppendCopyCell(copy.Row, copy.RowCells, column->AutoNumber() ? AutoNumberStr(copy.Rows) : CopyCellText(column));
  }
  if (!flags.Contains(feLastCol)) return;
  if (FAddCaptions && copy.Rows == 1) copy.Lines.append(copy.Caption).append("\r\n");
  copy.Lines.append(copy.Row).append("\r\n");
  if (!flags.Contains(feLastRow)) return;
  String text(copy.Lines.data(), copy.Lines.size());
  copy.Reset();
  Clipboard()->SetAsText(std::move(text));
}

void TVnCustomDBGrid::ReleaseCopyTexts() { GridCopyText().Reset(); }

}  // namespace VnDBGrids
