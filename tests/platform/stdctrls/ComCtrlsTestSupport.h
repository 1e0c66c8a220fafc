// A desktop with one shown window for the progress bar, track bar, status bar and up-down tests,
// drawing classic unless a case turns themes on.
#pragma once
#include "platform/stdctrls/ComCtrls.h"
#include "platform/styles/StyleHooks.h"
#include "platform/ui/Timers.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"
#include "tests/support/TestStyleService.h"

namespace stdctrlstest {

// Fixed text metrics for the scope's life (every character of a font of height c is (c + 1) / 2
// pixels wide). Made in a file of its own: the text-metrics header clashes with Label.h.
class TFixedMetricsScope {
 public:
  TFixedMetricsScope();
  ~TFixedMetricsScope();
  TFixedMetricsScope(const TFixedMetricsScope&) = delete;
  TFixedMetricsScope& operator=(const TFixedMetricsScope&) = delete;

 private:
  struct TImpl;
  TImpl* FImpl;
};

// True when the style's log has a DrawElement of these details.
inline bool DrewElement(const TTestStyleServices* style, const TThemedElementDetails& details, TRect* where = nullptr) {
  for (const TStyleCall& call : style->CallsOf("DrawElement"))
    if (call.Details == details) {
      if (where) *where = call.Rect;
      return true;
    }
  return false;
}

}  // namespace stdctrlstest
