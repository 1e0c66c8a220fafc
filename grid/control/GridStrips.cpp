/*
 * Loads the grid's bitmap strips and cuts them into image lists, and turns the automatic marker
 * and check-box styles into concrete looks. LoadImageStrip picks a drawn variant with
 * StripVariantFor, then ScaleImageStrip stretches it from that variant's density to the exact one.
 * CreateImageStripList runs that load and hands the strip to ImageStripList, swapping the new list
 * in only once it is built. The look routines are pure table lookups indexed by enum values, and
 * DrawCheckBoxFrame walks an edge table for the resolved look.
 */
#include "grid/control/GridStrips.h"

#include "platform/gfx/ImageList.h"
#include "platform/gfx/Resources.h"
#include "platform/rtl/Math.h"

namespace VnDBGrids {

namespace {

// The pack's module holds the strips.
HMODULE GridStripsModule() { return FindResourceModule("VCLVarnix"); }

}  // namespace

// Variants run from the highest density down, and the first whose density is at most ppi wins. For
// ppi 130 the loop passes 192, 168 and 144 and takes "_125" at 120, which LoadImageStrip then
// stretches from 120 to 130; anything below 120 gets the plain strip at 96.
TStripVariant StripVariantFor(Integer ppi) {
  static constexpr TStripVariant Variants[] = {{"_200", 192}, {"_175", 168}, {"_150", 144}, {"_125", 120}};
  for (const TStripVariant& v : Variants)
    if (ppi >= v.NominalPPI) return v;
  return {"", 96};
}

void ScaleImageStrip(TBitmap* bitmap, Integer newPPI, Integer oldPPI) {
  if (!bitmap || newPPI == oldPPI || newPPI <= 0 || oldPPI <= 0 || bitmap->Empty()) return;
  // Height is scaled and kept at least 1, and width is the frame count (integer division) times
  // the new height, so frames stay square. For an 80x16 strip going from 120 to 130: height 17,
  // and width is 5 frames times 17, giving 85.
  const Integer height = std::max(MulDiv(bitmap->Height(), newPPI, oldPPI), 1);
  const Integer width = bitmap->Width() / bitmap->Height() * height;
  TBitmap* scaled = TBitmap::Create();
  auto release = Finally([scaled] { scaled->Free(); });
  // Assign takes over the source's format before the resize, and StretchDraw then paints the
  // original into the new size before it is copied back.
  scaled->Assign(bitmap);
  scaled->SetSize(width, height);
  scaled->Canvas()->StretchDraw(TRect(0, 0, width, height), bitmap);
  bitmap->Assign(scaled);
}

void LoadImageStrip(TBitmap* bitmap, const String& resourceName, Integer ppi) {
  const TStripVariant variant = StripVariantFor(ppi);
  bitmap->LoadFromResourceName(GridStripsModule(), resourceName + variant.Suffix);
  ScaleImageStrip(bitmap, ppi, variant.NominalPPI);
}

TCustomImageList* ImageStripList(TBitmap* strip, bool oliveBackground) {
  const Integer side = strip->Height();
  TCustomImageList* list = TCustomImageList::CreateSize(side, side);
  try {
    // So that a frame copied out of the list keeps olive where it is transparent.
    if (oliveBackground) list->SetBkColor(clOlive);
    // A strip of zero height adds no frames and leaves the list empty.
    if (side > 0) list->AddMasked(strip, clOlive);
  } catch (...) {
    // The half-built list is freed before the exception goes on, so a failed build leaks nothing.
    list->Free();
    throw;
  }
  return list;
}

void CreateImageStripList(TCustomImageList*& list, const String& resourceName, Integer ppi) {
  TBitmap* strip = TBitmap::Create();
  auto release = Finally([strip] { strip->Free(); });
  LoadImageStrip(strip, resourceName, ppi);
  // The new list is complete before the old one is freed, so a load that raises leaves list as it
  // was; only the expand boxes get the olive background.
  TCustomImageList* fresh = ImageStripList(strip, resourceName == "VNDBEXPANDBOXES");
  vcl::Free(list);
  list = fresh;
}

TMarkerStyle ResolveMarkerStyle(TMarkerStyle style, bool themed, TFixedStyle fixedStyle) {
  // By fixed style: fsDefault, fsSoft, fsNice, fsFlat, fsGreat, fsGray, fsFine, fsMild.
  static constexpr TMarkerStyle AutoLooks[] = {msDefault, msSoft,       msRaisedDark, msFlat,
                                               msRaisedGray, msGray, msRaisedMild, msMild};
  static constexpr TMarkerStyle AutoGrayLooks[] = {msSoft,       msSoft, msRaisedGray, msGray,
                                                   msRaisedGray, msGray, msRaisedGray, msGray};
  // A themed grid ignores the fixed style; otherwise fixedStyle indexes the table directly, so it
  // must be one of its eight values.
  if (style == msAuto) return themed ? msRaisedMild : AutoLooks[fixedStyle];
  if (style == msAutoGray) return themed ? msRaisedGray : AutoGrayLooks[fixedStyle];
  return style;
}

bool ResolveMarkerTransparent(TMarkerTransparent transparent, TMarkerStyle look) {
  if (transparent == mtTrue) return true;
  if (transparent == mtFalse) return false;
  // With the automatic setting, exactly the looks ordered before msLoweredDark are transparent.
  return look < msLoweredDark;
}

Integer MarkerLookKey(TMarkerStyle look, bool transparent, bool systemMarker) {
  // For look 3, transparent, system marker: 12 + 3 + 24 gives 39.
  return (transparent ? 12 : 0) + static_cast<Integer>(look) + (systemMarker ? 24 : 0);
}

TCheckBoxStyle ResolveCheckBoxStyle(TCheckBoxStyle style, TFixedStyle fixedStyle) {
  // Rows by fixed style; columns cbAuto, cbAutoGray, cbAutoLowered.
  static constexpr TCheckBoxStyle Looks[][3] = {
      {cbDefault, cbSoft, cbDefault},                  // fsDefault
      {cbSoft, cbSoft, cbSoft},                        // fsSoft
      {cbLoweredDark, cbLoweredGray, cbLoweredDark},   // fsNice
      {cbFlat, cbGray, cbLoweredDark},                 // fsFlat
      {cbLoweredGray, cbLoweredGray, cbLoweredGray},   // fsGreat
      {cbGray, cbGray, cbLoweredGray},                 // fsGray
      {cbLoweredMild, cbLoweredGray, cbLoweredMild},   // fsFine
      {cbMild, cbGray, cbLoweredMild},                 // fsMild
  };
  // Later styles are concrete looks already; the three automatic ones pick the table column by
  // their own value.
  if (style > cbAutoLowered) return style;
  return Looks[fixedStyle][style];
}

void DrawCheckBoxFrame(TCanvas* canvas, const TRect& rect, TCheckBoxStyle look) {
  struct TCheckBoxEdge {
    UINT Edge;  // 0: shrink the rectangle by one pixel
    UINT Flags;
  };
  static constexpr UINT TopLeftMono = BF_TOPLEFT | BF_MONO;
  // A {0, 0} entry shrinks the rectangle one pixel, so the edges after it are drawn inside the
  // ones before; the automatic looks' entries are empty.
  static const std::vector<TCheckBoxEdge> Edges[] = {
      {},                                                                                       // cbAuto
      {},                                                                                       // cbAutoGray
      {},                                                                                       // cbAutoLowered
      {{BDR_SUNKENOUTER, BF_RECT}, {0, 0}, {BDR_SUNKENOUTER, TopLeftMono}, {BDR_SUNKENINNER, BF_BOTTOMRIGHT}},
      {{BDR_SUNKENOUTER, BF_RECT}, {0, 0}, {BDR_SUNKENINNER, BF_RECT}},                           // cbSoft
      {{BDR_SUNKENOUTER, TopLeftMono}, {BDR_SUNKENINNER, BF_BOTTOMRIGHT}},                        // cbLoweredDark
      {{BDR_SUNKENINNER, BF_TOPLEFT}, {BDR_SUNKENINNER, BF_BOTTOMRIGHT}},                         // cbLoweredGray
      {{BDR_SUNKENOUTER, BF_TOPLEFT}, {BDR_SUNKENINNER, BF_BOTTOMRIGHT}},                         // cbLoweredMild
      {{BDR_SUNKENOUTER, TopLeftMono}, {BDR_RAISEDOUTER, BF_BOTTOMRIGHT | BF_MONO}},              // cbFlat
      {{BDR_SUNKENINNER, BF_TOPLEFT}, {BDR_RAISEDOUTER, BF_BOTTOMRIGHT}},                         // cbGray
      {{BDR_SUNKENOUTER, BF_TOPLEFT}, {BDR_RAISEDINNER, BF_BOTTOMRIGHT}},                         // cbMild
  };
  TRect r = rect;
  const HDC dc = canvas->Handle();
  for (const TCheckBoxEdge& e : Edges[look]) {
    if (e.Edge == 0) {
      r = TRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
      continue;
    }
    DrawEdge(dc, r, e.Edge, e.Flags);
  }
}

}  // namespace VnDBGrids
