// How the list view paints: the items shown, each with its image and texts in the colours of
// the look, the selection and focus, the column header, and the frame in the themed and styled
// looks.
#include <algorithm>

#include "platform/stdctrls/ExtCtrlsDrawing.h"
#include "platform/stdctrls/ListView.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

namespace {

// Writes text in r with the alignment, cut to r, centred vertically, without a background.
void DrawCellText(TCanvas* canvas, const TRect& r, const String& text, TAlignment alignment, Integer margin) {
  // Empty text or a box with no width draws nothing.
  if (text.empty() || r.Width() <= 0) return;
  String shown = text;
  TRect box(r.Left + margin, r.Top, r.Right - margin, r.Bottom);
  // Text too long for the box is cut with an ellipsis; tfNoPrefix keeps an ampersand as a plain
  // character.
  TTextFormat format{tfSingleLine, tfVerticalCenter, tfEndEllipsis, tfNoPrefix};
  if (alignment == taRightJustify) format.Include(tfRight);
  else if (alignment == taCenter) format.Include(tfCenter);
  const TBrushStyle style = canvas->Brush()->Style();
  // bsClear leaves any selection fill under the text, and the old style is put back after.
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextRect(box, shown, format);
  canvas->Brush()->SetStyle(style);
}

}  // namespace

TListLook TCustomListView::Look() { return ListLookFor(this); }

// Fills the background, draws the items in the visible lines, then the header last, so it covers
// the top band.
void TCustomListView::Paint() {
  const TListLook look = Look();
  TCanvas* canvas = Canvas();
  const TRect client = ClientRect();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(look.Back);
  canvas->FillRect(client);
  const TLayout layout = Layout();
  const Integer first = FTopLine * layout.PerLine;
  const Integer last = std::min<Integer>(FItems->Count(), (FTopLine + layout.VisibleLines + 1) * layout.PerLine);
  for (Integer i = first; i < last && i < FItems->Count(); ++i) {
    const TRect cell = CellRect(i);
    // Cells wholly left or right of the client are skipped.
    if (cell.Right <= 0 || cell.Left >= client.Right) continue;
    DrawViewItem(FItems->Item(i), i, cell);
  }
  if (HeaderHeight() > 0) PaintHeader(canvas, look);
}

void TCustomListView::DrawViewItem(TListViewItem* item, Integer index, const TRect& bounds) {
  const TListLook look = Look();
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  const Integer margin = ScaleValue(2);
  const bool focused = Focused();
  // The drop target is always highlighted; a selected item only while focused or when
  // HideSelection is off.
  const bool highlighted = item == FDropTarget || (item->FSelected && (focused || !FHideSelection));
  // Without the focus a kept selection shows in the face colour, as the system's lists do.
  TColor selBack = look.SelBack, selText = look.SelText;
  if (highlighted && !focused && item != FDropTarget) {
    TCustomStyleServices* services = StyleServices(this);
    // The styled look asks the style services for its face colours; the others use the system
    // colours.
    selBack = look.Kind == llStyled ? services->GetSystemColor(clBtnFace) : clBtnFace;
    selText = look.Kind == llStyled ? services->GetSystemColor(clBtnText) : clBtnText;
  }
  const TColor text = Enabled() ? look.Text : look.DisabledText;
  const TRect select = ItemPartRect(index, drSelectBounds);
  const TRect label = ItemPartRect(index, drLabel);
  if (highlighted) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(selBack);
    // Row select fills the whole row; otherwise only the caption's label is filled, not the image.
    canvas->FillRect(FViewStyle == vsReport && FRowSelect ? select : label);
  }

  TCustomImageList* images = ImagesFor();
  if (images && item->ImageIndex() >= 0) {
    const TRect icon = ItemPartRect(index, drIcon);
    // The image is centred vertically in the icon box.
    images->Draw(canvas, icon.Left, icon.Top + (icon.Height() - images->Height()) / 2, item->ImageIndex(), Enabled());
  }

  // A disabled control draws even highlighted items in the disabled text colour.
  const bool selectedText = highlighted && Enabled();
  if (FViewStyle == vsReport && FColumns->Count() > 0) {
    // The caption in the first column's label, the sub-items in the next columns.
    Integer left = bounds.Left;
    for (Integer c = 0; c < FColumns->Count(); ++c) {
      TListColumn* column = FColumns->Items(c);
      // Each column's cell follows on from the last, starting at the row's left edge, which
      // already allows for FScrollX.
      const TRect cell(left, bounds.Top, left + column->Width(), bounds.Bottom);
      left = cell.Right;
      if (c == 0) {
        canvas->Font()->SetColor(selectedText ? selText : text);
        // The caption starts at the label, after the image, and may run to the first column's
        // right edge.
        DrawCellText(canvas, TRect(label.Left, cell.Top, cell.Right, cell.Bottom), item->Caption(),
                     column->Alignment(), margin);
        continue;
      }
      // When the sub-items run out, the remaining columns stay blank.
      if (c - 1 >= item->SubItems()->Count()) break;
      // Without RowSelect only the caption is highlighted, so sub-items keep the normal text
      // colour.
      canvas->Font()->SetColor(selectedText && FRowSelect ? selText : text);
      DrawCellText(canvas, cell, item->SubItems()->Strings(c - 1), column->Alignment(), margin);
    }
  } else {
    canvas->Font()->SetColor(selectedText ? selText : text);
    const TAlignment alignment = FViewStyle == vsIcon ? taCenter : taLeftJustify;
    // Icon captions are centred with no margin, since the label is already fitted to the text.
    DrawCellText(canvas, label, item->Caption(), alignment, FViewStyle == vsIcon ? 0 : margin);
  }

  if (focused && item == FFocused) {
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(look.Back);
    canvas->Font()->SetColor(text);
    // The focus box covers the same area the selection fill uses.
    canvas->DrawFocusRect(FViewStyle == vsReport && FRowSelect ? select : label);
  }
}

void TCustomListView::PaintHeader(TCanvas* canvas, const TListLook& look) {
  const TRect header = HeaderRect();
  TCustomStyleServices* services = StyleServices(this);
  const bool elements = look.Kind != llClassic;
  const TColor textColor = look.Kind == llStyled && StyleElements().Contains(seFont)
                               ? services->GetStyleFontColor(Enabled() ? sfHeaderSectionTextNormal
                                                                      : sfHeaderSectionTextDisabled)
                               : (Enabled() ? clBtnText : clGrayText);
  // Draws one section as the theme element when the look is not classic and DrawElement succeeds;
  // otherwise as a face-coloured fill with a raised edge.
  auto section = [&](const TRect& r) {
    if (elements &&
        services->DrawElement(canvas->Handle(), TCustomStyleServices::GetElementDetails(thHeaderItemNormal), r))
      return;
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(look.Kind == llStyled ? services->GetSystemColor(clBtnFace) : clBtnFace);
    canvas->FillRect(r);
    TRect edge = r;
    DrawEdge(canvas->Handle(), edge, EDGE_RAISED, BF_RECT | BF_SOFT);
  };
  canvas->Font()->Assign(Font());
  // right tracks the last column's right edge so the empty section after it starts there.
  Integer right = header.Left - FScrollX;
  for (Integer i = 0; i < FColumns->Count(); ++i) {
    const TRect r = ColumnRect(i);
    right = r.Right;
    // Off-screen columns are not drawn, but right still moves past them.
    if (r.Right <= header.Left || r.Left >= header.Right || r.Width() <= 0) continue;
    section(r);
    canvas->Font()->SetColor(textColor);
    DrawCellText(canvas, r, FColumns->Items(i)->Caption(), FColumns->Items(i)->Alignment(), ScaleValue(6));
  }
  // The header goes on past the last column as an empty section.
  if (right < header.Right) section(TRect(std::max(right, header.Left), header.Top, header.Right, header.Bottom));
}

void TCustomListView::WMNCPaint(TWMNCPaint& message) {
  Inherited(message);
  PaintListFrame(this, Look());
}

}  // namespace vcl
