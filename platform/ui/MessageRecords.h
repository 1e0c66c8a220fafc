// TMessage and its typed views.
//
// A typed view (TWMKey, TWMMouse, ...) is a TMessage with named accessors for what the platform
// packs into WParam and LParam; it adds no data, so a handler that takes a view reads and writes
// the same four fields. Accessors follow the property convention: CharCode() reads,
// SetCharCode(v) writes back into the parameter it lives in.
#pragma once
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/rtl/Types.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MessageNumbers.h"

namespace vcl {

class TControl;
class TWinControl;
struct THintInfo;  // defined with the hint manager

using WPARAM = NativeUInt;
using LPARAM = NativeInt;
using LRESULT = NativeInt;

// ---- Packing two 16-bit halves ------------------------------------------------------------
constexpr Word LoWord(NativeUInt v) { return static_cast<Word>(v & 0xFFFF); }
constexpr Word HiWord(NativeUInt v) { return static_cast<Word>((v >> 16) & 0xFFFF); }
constexpr Cardinal MakeLong(Word lo, Word hi) { return Cardinal{lo} | (Cardinal{hi} << 16); }
constexpr WPARAM MakeWParam(Word lo, Word hi) { return MakeLong(lo, hi); }
constexpr LPARAM MakeLParam(Word lo, Word hi) { return static_cast<LPARAM>(MakeLong(lo, hi)); }
// A point as two signed 16-bit halves (mouse positions) and back.
constexpr LPARAM PointToLParam(TPoint p) {
  return MakeLParam(static_cast<Word>(p.X), static_cast<Word>(p.Y));
}
constexpr TPoint LParamToPoint(LPARAM v) {
  return {static_cast<SmallInt>(LoWord(static_cast<NativeUInt>(v))),
          static_cast<SmallInt>(HiWord(static_cast<NativeUInt>(v)))};
}

struct TMessage {
  Cardinal Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;

  Word WParamLo() const { return LoWord(WParam); }
  Word WParamHi() const { return HiWord(WParam); }
  Word LParamLo() const { return LoWord(static_cast<NativeUInt>(LParam)); }
  Word LParamHi() const { return HiWord(static_cast<NativeUInt>(LParam)); }
};

// Builds a message: MakeMessage(WM_SIZE, SIZE_RESTORED, MakeLParam(w, h)).
constexpr TMessage MakeMessage(Cardinal msg, WPARAM wParam = 0, LPARAM lParam = 0) {
  TMessage m;
  m.Msg = msg;
  m.WParam = wParam;
  m.LParam = lParam;
  return m;
}

namespace message_detail {
template <class T>
T* Ptr(LPARAM v) {
  return reinterpret_cast<T*>(v);
}
template <class T>
LPARAM FromPtr(T* p) {
  return reinterpret_cast<LPARAM>(p);
}
inline SmallInt Lo16(NativeUInt v) { return static_cast<SmallInt>(LoWord(v)); }
inline SmallInt Hi16(NativeUInt v) { return static_cast<SmallInt>(HiWord(v)); }
inline NativeUInt WithLo(NativeUInt v, Word lo) { return (v & ~NativeUInt{0xFFFF}) | lo; }
inline NativeUInt WithHi(NativeUInt v, Word hi) {
  return (v & ~(NativeUInt{0xFFFF} << 16)) | (NativeUInt{hi} << 16);
}
}  // namespace message_detail

// ---- Records that messages point to -----------------------------------------------------------
struct TWindowPos {
  HWND hwnd = 0;
  HWND hwndInsertAfter = 0;
  Integer x = 0;
  Integer y = 0;
  Integer cx = 0;
  Integer cy = 0;
  Cardinal flags = 0;
};

// WM_GETMINMAXINFO: the smallest and largest size a drag of the frame may give the window.
struct TMinMaxInfo {
  TPoint MinTrackSize;
  TPoint MaxTrackSize;
};

struct TNCCalcSizeParams {
  TRect rgrc[3];  // [0]: the proposed window rectangle in, the client rectangle out
  TWindowPos* lppos = nullptr;
};

struct TDrawItemStruct {
  Cardinal CtlType = 0;
  Cardinal CtlID = 0;
  Cardinal itemID = 0;
  Cardinal itemAction = 0;
  Cardinal itemState = 0;  // ODS_* flags
  HWND hwndItem = 0;
  HDC hDC = 0;
  TRect rcItem;
  NativeUInt itemData = 0;
};

struct TMeasureItemStruct {
  Cardinal CtlType = 0;
  Cardinal CtlID = 0;
  Cardinal itemID = 0;
  Cardinal itemWidth = 0;
  Cardinal itemHeight = 0;
  NativeUInt itemData = 0;
};

// ---- Views ------------------------------------------------------------------------------------
// Messages without parameters (WM_CLOSE, WM_CANCELMODE, WM_DESTROY, CM_ENTER, CM_EXIT, ...).
struct TWMNoParams : TMessage {};
using TWMClose = TWMNoParams;
using TWMCancelMode = TWMNoParams;
using TWMDestroy = TWMNoParams;
using TWMGetDlgCode = TWMNoParams;  // answer in Result: DLGC_* flags
using TCMEnter = TWMNoParams;
using TCMExit = TWMNoParams;

struct TWMQuit : TMessage {
  Integer ExitCode() const { return static_cast<Integer>(WParam); }
};

// WM_PAINT: DC 0 means "paint yourself" (BeginPaint).
struct TWMPaint : TMessage {
  HDC DC() const { return static_cast<HDC>(WParam); }
  void SetDC(HDC v) { WParam = v; }
};
using TWMPrintClient = TWMPaint;

// WM_ERASEBKGND: LParam carries a second DC in the double-buffered protocol; Result 1 = erased.
struct TWMEraseBkgnd : TMessage {
  HDC DC() const { return static_cast<HDC>(WParam); }
  void SetDC(HDC v) { WParam = v; }
};

struct TWMSize : TMessage {
  Integer SizeType() const { return static_cast<Integer>(WParam); }  // SIZE_*
  Word Width() const { return LParamLo(); }
  Word Height() const { return LParamHi(); }
};

struct TWMMove : TMessage {
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
};

struct TWMWindowPosMsg : TMessage {
  TWindowPos* WindowPos() const { return message_detail::Ptr<TWindowPos>(LParam); }
};
using TWMWindowPosChanged = TWMWindowPosMsg;
using TWMWindowPosChanging = TWMWindowPosMsg;

// WM_HSCROLL/WM_VSCROLL: a SB_* code, a 16-bit position and the scroll-bar control (0 = the
// window's own bar).
struct TWMScroll : TMessage {
  SmallInt ScrollCode() const { return message_detail::Lo16(WParam); }
  SmallInt Pos() const { return message_detail::Hi16(WParam); }
  HWND ScrollBar() const { return static_cast<HWND>(LParam); }
  void SetScrollCode(SmallInt v) { WParam = message_detail::WithLo(WParam, static_cast<Word>(v)); }
  void SetPos(SmallInt v) { WParam = message_detail::WithHi(WParam, static_cast<Word>(v)); }
};
using TWMHScroll = TWMScroll;
using TWMVScroll = TWMScroll;

// Key messages: the virtual-key code and the key data (repeat count, scan code, Alt bit 29).
// CharCode 0 after a handler means "consumed".
struct TWMKey : TMessage {
  Word CharCode() const { return LoWord(WParam); }
  void SetCharCode(Word v) { WParam = message_detail::WithLo(WParam, v); }
  Integer KeyData() const { return static_cast<Integer>(LParam); }
  void SetKeyData(Integer v) { LParam = v; }
};
using TWMKeyDown = TWMKey;
using TWMKeyUp = TWMKey;
using TWMSysKeyDown = TWMKey;
using TWMSysKeyUp = TWMKey;
using TCMDialogKey = TWMKey;
using TCMWantSpecialKey = TWMKey;

// WM_CHAR/WM_SYSCHAR: the character is a whole code point. CharCode 0 means "consumed".
struct TWMChar : TMessage {
  Char CharCode() const { return static_cast<Char>(WParam); }
  void SetCharCode(Char v) { WParam = v; }
  Integer KeyData() const { return static_cast<Integer>(LParam); }
  void SetKeyData(Integer v) { LParam = v; }
};
using TWMSysChar = TWMChar;
using TCMDialogChar = TWMChar;

// CM_CHILDKEY: a child's key, sent up to its parents; Result non-zero = handled.
struct TCMChildKey : TMessage {
  Word CharCode() const { return LoWord(WParam); }
  void SetCharCode(Word v) { WParam = message_detail::WithLo(WParam, v); }
  TWinControl* Sender() const { return message_detail::Ptr<TWinControl>(LParam); }
};

// Mouse messages: MK_* key flags and a client position (signed 16-bit halves).
struct TWMMouse : TMessage {
  Integer Keys() const { return static_cast<Integer>(WParam); }
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
  void SetPos(TPoint p) { LParam = PointToLParam(p); }
};
using TWMMouseMove = TWMMouse;
using TWMLButtonDown = TWMMouse;
using TWMLButtonUp = TWMMouse;
using TWMLButtonDblClk = TWMMouse;
using TWMRButtonDown = TWMMouse;
using TWMRButtonUp = TWMMouse;
using TWMRButtonDblClk = TWMMouse;
using TWMMButtonDown = TWMMouse;
using TWMMButtonUp = TWMMouse;
using TWMMButtonDblClk = TWMMouse;
using TWMNCHitMessage = TWMMouse;
// CM_DESIGNHITTEST: Result 1 = the control takes the click at design time.
using TCMDesignHitTest = TWMMouse;

// WM_MOUSEWHEEL: key flags in the low word, the signed delta in the high word, a screen
// position.
struct TWMMouseWheel : TMessage {
  Integer Keys() const { return LoWord(WParam); }
  SmallInt WheelDelta() const { return message_detail::Hi16(WParam); }
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
};

// CM_MOUSEWHEEL: the shift state in the low word, the delta in the high word, a screen position;
// Result 1 = handled.
struct TCMMouseWheel : TMessage {
  TShiftState ShiftState() const { return TShiftState::FromMask(LoWord(WParam)); }
  SmallInt WheelDelta() const { return message_detail::Hi16(WParam); }
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
  static TMessage Make(TShiftState shift, SmallInt delta, TPoint screenPos) {
    return MakeMessage(CM_MOUSEWHEEL, MakeWParam(static_cast<Word>(shift.ToMask()), static_cast<Word>(delta)),
                       PointToLParam(screenPos));
  }
};

// WM_NCHITTEST and CM_HITTEST: a position; the answer (HT* code, or non-zero) in Result.
struct TWMNCHitTest : TMessage {
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
};
using TCMHitTest = TWMNCHitTest;

// WM_SETFOCUS carries the window losing the focus; WM_KILLFOCUS the one receiving it (0: none
// of ours).
struct TWMSetFocus : TMessage {
  HWND FocusedWnd() const { return static_cast<HWND>(WParam); }
};
using TWMKillFocus = TWMSetFocus;

struct TWMActivate : TMessage {
  Word Active() const { return LoWord(WParam); }  // WA_*
  bool Minimized() const { return HiWord(WParam) != 0; }
  HWND ActiveWindow() const { return static_cast<HWND>(LParam); }
};

struct TWMMouseActivate : TMessage {
  HWND TopLevel() const { return static_cast<HWND>(WParam); }
  SmallInt HitTestCode() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  Word MouseMsg() const { return LParamHi(); }
};

// WM_NCCALCSIZE: with CalcValidRects, CalcSizeParams()->rgrc[0] comes in as the window
// rectangle and goes out as the client rectangle.
struct TWMNCCalcSize : TMessage {
  bool CalcValidRects() const { return WParam != 0; }
  TNCCalcSizeParams* CalcSizeParams() const { return message_detail::Ptr<TNCCalcSizeParams>(LParam); }
};

// WM_NCPAINT: the update region (1 = the whole frame).
struct TWMNCPaint : TMessage {
  HRGN RGN() const { return static_cast<HRGN>(WParam); }
};

struct TWMSysCommand : TMessage {
  Cardinal CmdType() const { return static_cast<Cardinal>(WParam); }  // SC_*: compare & 0xFFF0
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  Word Key() const { return LParamLo(); }  // SC_KEYMENU
};

// WM_SETCURSOR: the window under the mouse, the hit-test code and the mouse message; Result 1 =
// cursor set.
struct TWMSetCursor : TMessage {
  HWND CursorWnd() const { return static_cast<HWND>(WParam); }
  SmallInt HitTest() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  Word MouseMsg() const { return LParamHi(); }
};

// WM_TIMER: the timer's id, and its callback when it has one.
struct TWMTimer : TMessage {
  NativeUInt TimerID() const { return WParam; }
  LPARAM TimerProc() const { return LParam; }
};

// WM_COMMAND and CN_COMMAND: item id, notification code (BN_*) and the control's window.
struct TWMCommand : TMessage {
  Word ItemID() const { return LoWord(WParam); }
  Word NotifyCode() const { return HiWord(WParam); }
  HWND Ctl() const { return static_cast<HWND>(LParam); }
};

// WM_CTLCOLOR* and CN_CTLCOLOR*: the child's DC and window; Result is the brush to paint with.
struct TWMCtlColor : TMessage {
  HDC ChildDC() const { return static_cast<HDC>(WParam); }
  HWND ChildWnd() const { return static_cast<HWND>(LParam); }
};
using TWMCtlColorStatic = TWMCtlColor;
using TWMCtlColorBtn = TWMCtlColor;
using TWMCtlColorEdit = TWMCtlColor;

// WM_DRAWITEM/CN_DRAWITEM and WM_MEASUREITEM/CN_MEASUREITEM.
struct TWMDrawItem : TMessage {
  NativeUInt Ctl() const { return WParam; }
  TDrawItemStruct* DrawItemStruct() const { return message_detail::Ptr<TDrawItemStruct>(LParam); }
};
struct TWMMeasureItem : TMessage {
  NativeUInt IDCtl() const { return WParam; }
  TMeasureItemStruct* MeasureItemStruct() const { return message_detail::Ptr<TMeasureItemStruct>(LParam); }
};

// WM_SETTEXT: the new text as a NUL-terminated UTF-8 string.
struct TWMSetText : TMessage {
  const char* Text() const { return message_detail::Ptr<const char>(LParam); }
};

struct TWMContextMenu : TMessage {
  HWND hWnd() const { return static_cast<HWND>(WParam); }
  SmallInt XPos() const { return message_detail::Lo16(static_cast<NativeUInt>(LParam)); }
  SmallInt YPos() const { return message_detail::Hi16(static_cast<NativeUInt>(LParam)); }
  TPoint Pos() const { return LParamToPoint(LParam); }
};

// CM_HINTSHOW: the mutable hint record (may be nil); Result 1 suppresses the hint.
struct TCMHintShow : TMessage {
  THintInfo* HintInfo() const { return message_detail::Ptr<THintInfo>(LParam); }
};

// CM_HINTSHOWPAUSE: whether a hint was showing, and the pause to use (in and out).
struct TCMHintShowPause : TMessage {
  bool WasActive() const { return WParam != 0; }
  Integer* Pause() const { return message_detail::Ptr<Integer>(LParam); }
};

// CM_CANCELMODE: the control that starts a mouse action of its own.
struct TCMCancelMode : TMessage {
  TControl* Sender() const { return message_detail::Ptr<TControl>(LParam); }
};

// CM_MOUSEENTER/CM_MOUSELEAVE: the control entered or left; nil means the receiver itself.
struct TCMMouseEnter : TMessage {
  TControl* Control() const { return message_detail::Ptr<TControl>(LParam); }
};
using TCMMouseLeave = TCMMouseEnter;

// CM_FOCUSCHANGED: the control receiving the focus.
struct TCMFocusChanged : TMessage {
  TWinControl* Sender() const { return message_detail::Ptr<TWinControl>(LParam); }
};

// CM_CHANGED: the child that changed (nil: the receiver itself).
struct TCMChanged : TMessage {
  TControl* Child() const { return message_detail::Ptr<TControl>(LParam); }
};

// CM_CONTROLCHANGE: a child inserted into (Inserting) or removed from the receiver.
struct TCMControlChange : TMessage {
  TControl* Control() const { return message_detail::Ptr<TControl>(static_cast<LPARAM>(WParam)); }
  bool Inserting() const { return LParam != 0; }
};

// CM_INVALIDATE: wParam 0 = the control itself, non-zero = a child told its parent.
struct TCMInvalidate : TMessage {
  bool FromChild() const { return WParam != 0; }
};

}  // namespace vcl
