// Unit VnDBGrids: TVnDBGridSearch, the grid's search options and state (Search): the search
// text, how it matches, the highlight of found text, row filtering by the text, and the look
// of the search panel.
#pragma once
#include "platform/gfx/Colors.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace VnDBGrids {
using namespace vcl;

class TVnCustomDBGrid;

enum TVnSearchMode { smFirst, smNext, smPrev, smLast };
VCL_ENUM(TVnSearchMode, smFirst, smNext, smPrev, smLast)

enum TVnSearchOption { soCaseSensitive, soWholeWords, soWrapAround, soSkipMessage, soCurrentCol, soFilterRows };
using TVnSearchOptions = Set<TVnSearchOption>;
VCL_ENUM(TVnSearchOption, soCaseSensitive, soWholeWords, soWrapAround, soSkipMessage, soCurrentCol, soFilterRows)
VCL_SET(TVnSearchOptions)

inline constexpr TVnSearchOptions DefaultVisibleSearchOptions{soCaseSensitive, soWholeWords, soWrapAround,
                                                              soCurrentCol, soFilterRows};

class TVnDBGridSearch : public TPersistent {
  VCL_CLASS(TVnDBGridSearch, TPersistent)
 public:
  using TCtorArgs = std::tuple<TVnCustomDBGrid*>;

  explicit TVnDBGridSearch(TVnCustomDBGrid* grid);
  ~TVnDBGridSearch() override;

  void Assign(TPersistent* source) override;
  TPersistent* GetOwner() override;

  TVnCustomDBGrid* Grid() const { return FGrid; }
  bool Active() const { return FActive; }
  void SetActive(bool value);
  TColor Color() const { return FColor; }
  void SetColor(TColor value);
  TColor DefaultColor() const { return static_cast<TColor>(0x00AAFF); }
  bool Incremental() const { return FIncremental; }
  void SetIncremental(bool value) { FIncremental = value; }
  Integer ListWidth() const { return FListWidth; }
  void SetListWidth(Integer value);
  TVnSearchOptions Options() const { return FOptions; }
  void SetOptions(TVnSearchOptions value);
  TColor PanelColor() const { return FPanelColor; }
  void SetPanelColor(TColor value);
  TColor DefaultPanelColor() const { return clBtnFace; }
  bool PanelOnTop() const;
  void SetPanelOnTop(bool value);
  bool PanelVisible() const { return FPanelVisible; }
  void SetPanelVisible(bool value);
  bool Permanent() const { return FPermanent; }
  void SetPermanent(bool value);
  const String& Text() const { return FText; }
  void SetText(const String& value);
  TVnSearchOptions VisibleOptions() const { return FVisibleOptions; }
  void SetVisibleOptions(TVnSearchOptions value);
  void SwitchOptions(TVnSearchOptions part, bool state);
  void SwitchVisibleOptions(TVnSearchOptions part, bool state);
  TStrings* List() const { return FList; }
  // The search filters the grid's rows.
  bool FilterActive() const { return FOptions.Contains(soFilterRows) && !FText.empty(); }
  bool Visible() const { return (FActive || FIncremental) && !FText.empty(); }

 private:
  // The grid notes whether its panel shows.
  friend class TVnCustomDBGrid;
  // Closes and shows again a showing panel, so that it is built with the new settings.
  void RebuildPanel();

  TVnCustomDBGrid* FGrid;
  bool FPanelVisible = false;
  bool FPanelOnTop = false;
  bool FIncremental = false;
  bool FPermanent = false;
  bool FActive = true;
  TColor FColor = clDefault;
  TStrings* FList = nullptr;
  Integer FListWidth = 104;
  TColor FPanelColor = clDefault;
  String FText;
  TVnSearchOptions FOptions;
  TVnSearchOptions FVisibleOptions = DefaultVisibleSearchOptions;
};

}  // namespace VnDBGrids
