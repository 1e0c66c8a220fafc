// Unit VnDBGrids: the pictures of graphic-field cells, decoded once per stored value.
//
// A cell asks for the picture of its field's bytes on every repaint; decoding a large PNG each
// time took seconds and hundreds of megabytes. TCellPictures keeps the decoded pictures of the
// values asked for last and hands out TCellPicture references: light graphics that draw the
// kept picture, from a rendition scaled once to the size drawn when that is much smaller, or
// from a copy of the part a cell shows when drawn at its size and clipped. A picture drawn from
// its renditions costs what its cells show: past the budget its full decode
// goes before any picture does, so a screen of pictures larger than the budget is not decoded
// anew on every paint. Bytes of no known kind,
// damaged bytes and pictures whose decoded pixels pass the limit give no picture (the cell shows
// empty) and are not decoded again while kept.
#pragma once
#include <list>
#include <memory>

#include "platform/gfx/Images.h"

namespace VnDBGrids {
using namespace vcl;

struct TKeptPicture;

// A reference to a kept picture: copying it (TPicture::SetGraphic, Assign) copies the reference,
// not the pixels. Its size cannot change and it loads nothing.
class TCellPicture : public TGraphic {
  VCL_CLASS(TCellPicture, TGraphic)
 public:
  TCellPicture() = default;
  explicit TCellPicture(std::shared_ptr<TKeptPicture> kept);
  void Assign(TPersistent* source) override;

  bool Empty() const override;
  Integer Width() const override;
  Integer Height() const override;
  void SetWidth(Integer value) override;
  void SetHeight(Integer value) override;
  bool SupportsPartialTransparency() const override;
  void LoadFromStream(TStream* stream) override;
  void SaveToStream(TStream* stream) override;
  // Much smaller than the picture (half of it or less each way), from a rendition of that size
  // scaled once and kept with the picture; at its own size, clipped to part of it, from a kept
  // copy of that part.
  void Draw(TCanvas* canvas, const TRect& rect) override;
  imaging::TPixelBuffer ToPixels() const override;

 private:
  std::shared_ptr<TKeptPicture> FKept;
};

class TCellPictures {
 public:
  explicit TCellPictures(Int64 budgetBytes = BudgetBytes);
  ~TCellPictures();
  TCellPictures(const TCellPictures&) = delete;
  TCellPictures& operator=(const TCellPictures&) = delete;

  // A new reference (for the caller to free) to the picture of bytes, a graphic field's value
  // (behind the legacy 8-byte graphic header or not); nil when it gives no picture. maxBytes
  // bounds the decoded pixels (4 bytes each) of this picture.
  TGraphic* Picture(const String& bytes, Int64 maxBytes);
  // A paint begins: the pictures it and the one before ask for are what the screen shows, and
  // stay however many they are (within the budget).
  void BeginPaint();
  // Forgets every kept picture (the dataset closed).
  void Clear();
  // The memory kept beyond the last picture asked for: full decodes no cell draws from go first,
  // then the oldest pictures. Past MaxKept pictures the oldest go too, but never those the last
  // two paints asked for.
  static constexpr Int64 BudgetBytes = Int64{512} * 1024 * 1024;
  static constexpr size_t MaxKept = 64;

 private:
  void KeepWithinBudget();

  Int64 FBudgetBytes;
  Int64 FPaint = 0;
  std::list<std::shared_ptr<TKeptPicture>> FKept;  // most recently used first
};

// Pictures decoded by TCellPictures so far in this process (for tests).
Int64 CellPictureDecodeCount();

}  // namespace VnDBGrids
