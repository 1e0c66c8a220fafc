// The search filter gives way to typing: while a TSearchFilterYield lives (the search panel's
// filter of a text being typed), the filter's pass stops with ESearchFilterDropped as soon as a
// key press waits, so that the key is handled at once and the text it makes is filtered in the
// dropped one's place. Elsewhere (a text set by the application, Enter, F3) the pass runs whole.
#pragma once
#include "platform/rtl/Exceptions.h"

namespace VnDBGrids {

using vcl::EAbort;
VCL_EXCEPTION(ESearchFilterDropped, EAbort)

class TSearchFilterYield {
 public:
  TSearchFilterYield();
  ~TSearchFilterYield();
  TSearchFilterYield(const TSearchFilterYield&) = delete;
  TSearchFilterYield& operator=(const TSearchFilterYield&) = delete;

 private:
  bool FOuter;
};

// Called by the pass between records and values: raises ESearchFilterDropped where a yield
// lives and a key press waits (looked for every few calls).
void YieldSearchFilterToKeys();

}  // namespace VnDBGrids
