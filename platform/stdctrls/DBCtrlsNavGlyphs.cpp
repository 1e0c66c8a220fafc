// The navigator's standard glyphs, drawn in code: arrows for the moves, plus and minus for
// insert and delete, a caret for edit, a tick and a cross for post and cancel, a turning arrow
// for refresh and the tick and cross with a bar for the cached updates.
#include <vector>

#include "platform/stdctrls/DBCtrls.h"

namespace vcl {

namespace {

void NavTriangle(TCanvas* c, std::vector<TPoint> points) { c->Polygon(points); }

void NavBar(TCanvas* c, Integer left, Integer top, Integer right, Integer bottom) {
  c->FillRect(TRect(left, top, right, bottom));
}

// One frame at (ox, 0) in colour ink.
void DrawNavFrame(TCanvas* c, Integer ox, TNavigateBtn kind, TColor ink) {
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(ink);
  c->Pen()->SetColor(ink);
  c->Pen()->SetWidth(1);
  const Integer cx = ox + 9, cy = 7;
  switch (kind) {
    case nbFirst:
      NavBar(c, ox + 5, 3, ox + 7, 12);
      NavTriangle(c, {{ox + 8, cy}, {ox + 13, 2}, {ox + 13, 12}});
      break;
    case nbPrior: NavTriangle(c, {{ox + 6, cy}, {ox + 11, 2}, {ox + 11, 12}}); break;
    case nbNext: NavTriangle(c, {{ox + 12, cy}, {ox + 7, 2}, {ox + 7, 12}}); break;
    case nbLast:
      NavTriangle(c, {{ox + 10, cy}, {ox + 5, 2}, {ox + 5, 12}});
      NavBar(c, ox + 11, 3, ox + 13, 12);
      break;
    case nbInsert:
      NavBar(c, cx - 4, cy - 1, cx + 5, cy + 2);
      NavBar(c, cx - 1, cy - 4, cx + 2, cy + 5);
      break;
    case nbDelete: NavBar(c, cx - 4, cy - 1, cx + 5, cy + 2); break;
    case nbEdit: NavTriangle(c, {{cx, 3}, {cx + 5, 10}, {cx - 5, 10}}); break;
    case nbPost:
    case nbApplyUpdates:
      c->Pen()->SetWidth(2);
      c->MoveTo(cx - 5, cy);
      c->LineTo(cx - 2, cy + 4);
      c->LineTo(cx + 5, cy - 4);
      break;
    case nbCancel:
    case nbCancelUpdates:
      c->Pen()->SetWidth(2);
      c->MoveTo(cx - 4, cy - 4);
      c->LineTo(cx + 4, cy + 4);
      c->MoveTo(cx + 4, cy - 4);
      c->LineTo(cx - 4, cy + 4);
      break;
    case nbRefresh:
      c->Pen()->SetWidth(2);
      c->MoveTo(cx + 4, cy - 3);
      c->LineTo(cx, cy - 4);
      c->LineTo(cx - 4, cy - 1);
      c->LineTo(cx - 4, cy + 2);
      c->LineTo(cx, cy + 5);
      c->LineTo(cx + 4, cy + 3);
      NavTriangle(c, {{cx + 5, cy - 6}, {cx + 5, cy - 1}, {cx + 1, cy - 2}});
      break;
  }
  // The cached-update buttons carry a bar under their mark.
  if (kind == nbApplyUpdates || kind == nbCancelUpdates) NavBar(c, ox + 3, 13, ox + 16, 14);
  c->Pen()->SetWidth(1);
}

}  // namespace

void LoadNavGlyph(TBitmap* glyph, TNavigateBtn kind) { LoadNavGlyph(glyph, kind, clBlack, clGray); }

void LoadNavGlyph(TBitmap* glyph, TNavigateBtn kind, TColor ink, TColor disabledInk) {
  glyph->SetSize(NavGlyphWidth * 2, NavGlyphHeight);
  TCanvas* c = glyph->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clOlive);
  c->FillRect(TRect(0, 0, NavGlyphWidth * 2, NavGlyphHeight));
  DrawNavFrame(c, 0, kind, ink);
  DrawNavFrame(c, NavGlyphWidth, kind, disabledInk);
  // The transparent colour is read from the bottom-left pixel.
  SetPixel(c->Handle(), 0, NavGlyphHeight - 1, ColorToRGB(clOlive));
}

String DefaultNavHint(TNavigateBtn kind) {
  static const char* const hints[NavButtonCount] = {
      "First record", "Prior record", "Next record", "Last record",    "Insert record",  "Delete record",
      "Edit record",  "Post edit",    "Cancel edit", "Refresh data",   "Apply updates",  "Cancel updates"};
  return hints[static_cast<size_t>(kind)];
}

}  // namespace vcl
