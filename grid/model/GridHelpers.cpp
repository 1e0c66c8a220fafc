/*
 * Implements the shared helpers. The enumerator base methods all raise the abstract error, so
 * every derived enumerator must override them. The other routines are stateless, except for the
 * cached Unicode-data answer. The three scroll-bar wrappers each call the flat scroll-bar routine
 * and then repaint a styled frame.
 */
#include "grid/model/GridHelpers.h"

#include "grid/model/GridHelpersPrivate.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/AbstractError.h"
#include "platform/rtl/SysUtils.h"
#include "platform/gfx/PlatformFacts.h"
#include "platform/styles/StyleManager.h"
#include "platform/ui/MessageNumbers.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Windows.h"

namespace VnDBGrids {

// A derived enumerator that leaves one of these out fails with the abstract error when it is
// called.
TVnColumn* TVnColumnEnumerator::GetCurrent() { AbstractError(); }
bool TVnColumnEnumerator::MoveNext() { AbstractError(); }
void TVnColumnEnumerator::Restart() { AbstractError(); }

TBookmark TVnBookmarkEnumerator::GetCurrent() { AbstractError(); }
bool TVnBookmarkEnumerator::MoveNext() { AbstractError(); }
void TVnBookmarkEnumerator::Restart() { AbstractError(); }

bool SameVariantValue(const Variant& a, const Variant& b) {
  const bool arrayA = VarIsArray(a);
  const bool arrayB = VarIsArray(b);
  // Only the first dimension's high bound is compared, and elements are read from index 0 up to
  // it; two arrays with high bound 2 compare elements 0, 1 and 2.
  if (arrayA && arrayB) {
    const Integer high = VarArrayHighBound(a, 1);
    if (high != VarArrayHighBound(b, 1)) return false;
    for (Integer i = 0; i <= high; ++i)
      if (!VarSameValue(VarArrayGet(a, i), VarArrayGet(b, i))) return false;
    return true;
  }
  if (arrayA || arrayB) return false;
  return VarSameValue(a, b);
}

// Any version above the 5.x range counts as available.
bool ComCtl6Available() { return GetComCtlVersion() > 0x0005FFFF; }

namespace {
// The cached answer lives here; ForgetUnicodeDataAnswer clears both flags so the next call reads
// the version again.
bool unicodeDataTested = false;
bool unicodeData15 = false;
}  // namespace

bool UnicodeData15Available() {
  if (!unicodeDataTested) {
    // The version texts are compared as strings against "15.0.0".
    unicodeData15 = CompareStr(UnicodeDataVersion(), "15.0.0") >= 0;
    unicodeDataTested = true;
  }
  return unicodeData15;
}

void ForgetUnicodeDataAnswer() {
  unicodeDataTested = false;
  unicodeData15 = false;
}

// Example: (clNone, clWindow, clDefault) gives clWindow, and (clRed, clWindow, clNone) gives
// clRed.
TColor GetTrueColor(TColor color, TColor defaultColor, TColor noneColor) {
  if (color == clDefault) return defaultColor;
  if (color != clNone) return color;
  return noneColor == clDefault ? defaultColor : noneColor;
}

String DataSetTitle(const TDataSet* dataSet) {
  if (!dataSet) return "no dataset";
  // Example: an unnamed dataset of class TX gives "the unnamed TX".
  return dataSet->Name().empty() ? "the unnamed " + dataSet->ClassName() : dataSet->Name();
}

// Both compare with WideCompareText, so "ID" and "id" are the same.
bool SameFieldName(const String& a, const String& b) { return WideCompareText(a, b) == 0; }
bool SameFieldText(const String& a, const String& b) { return WideCompareText(a, b) == 0; }

bool NonTextFieldType(TFieldType type) {
  switch (type) {
    case ftBytes: case ftVarBytes: case ftBlob: case ftMemo: case ftGraphic: case ftFmtMemo:
    case ftParadoxOle: case ftDBaseOle: case ftTypedBinary: case ftCursor: case ftADT: case ftArray:
    case ftReference: case ftDataSet: case ftWideMemo:
      return true;
    default:
      return false;
  }
}

namespace {
// Under a custom style the frame (with its scroll bars) is painted by the style: repaint it.
void RepaintStyledFrame(HWND window) {
  // SendMessage is synchronous, so the frame is repainted before the wrapper returns; hidden
  // windows and the system style are left alone.
  if (TStyleManager::IsCustomStyleActive() && IsWindowVisible(window)) SendMessage(window, WM_NCPAINT, 0, 0);
}
}  // namespace

Integer FlatSBSetScrollPos(HWND window, Integer bar, Integer pos, bool redraw) {
  // The call's result is returned unchanged after the repaint.
  const Integer result = FlatSB_SetScrollPos(window, bar, pos, redraw);
  RepaintStyledFrame(window);
  return result;
}

Integer FlatSBSetScrollInfo(HWND window, Integer bar, const TScrollInfo& info, bool redraw) {
  const Integer result = FlatSB_SetScrollInfo(window, bar, info, redraw);
  RepaintStyledFrame(window);
  return result;
}

Integer FlatSBSetScrollRange(HWND window, Integer bar, Integer minPos, Integer maxPos, bool redraw) {
  const Integer result = FlatSB_SetScrollRange(window, bar, minPos, maxPos, redraw);
  RepaintStyledFrame(window);
  return result;
}

void RaiseGridError(const String& message) { throw EInvalidGridOperation(message); }

void DiscardQueuedMessage(HWND window, Cardinal message) {
  // Min and max filters are both the one message number, so at most one message is removed; if it
  // is WM_QUIT, it is posted again with its exit code from wParam so the application still quits.
  TMsg msg;
  if (PeekMessage(msg, window, message, message, PM_REMOVE) && msg.message == WM_QUIT)
    PostQuitMessage(static_cast<Integer>(msg.wParam));
}

}  // namespace VnDBGrids
