// Screen and Mouse: what the program knows about the desktop it runs on and the mouse it is
// driven by.
#pragma once
#include "platform/gfx/GraphicsObjects.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Windows.h"

namespace vcl {

class TControl;
class TWinControl;

// One monitor: the whole desktop here.
class TMonitor : public TObject {
  VCL_CLASS(TMonitor, TObject)
 public:
  TMonitor() = default;
  Integer MonitorNum() const { return 0; }
  bool Primary() const { return true; }
  Integer Left() const { return 0; }
  Integer Top() const { return 0; }
  Integer Width() const;
  Integer Height() const;
  TRect BoundsRect() const;
  TRect WorkareaRect() const;
  Integer PixelsPerInch() const;
};

class TScreen : public TComponent {
  VCL_CLASS(TScreen, TComponent)
 public:
  explicit TScreen(TComponent* owner);
  ~TScreen() override;

  Integer Width() const;
  Integer Height() const;
  Integer DesktopLeft() const { return 0; }
  Integer DesktopTop() const { return 0; }
  Integer DesktopWidth() const { return Width(); }
  Integer DesktopHeight() const { return Height(); }
  TRect DesktopRect() const { return TRect(0, 0, Width(), Height()); }
  TRect WorkAreaRect() const { return DesktopRect(); }
  Integer WorkAreaWidth() const { return Width(); }
  Integer WorkAreaHeight() const { return Height(); }
  // The desktop's pixel density; controls are designed at DefaultPixelsPerInch.
  Integer PixelsPerInch() const;
  static constexpr Integer DefaultPixelsPerInch = 96;

  // Fonts for hints, icons, menus and messages (the system font at the desktop's density).
  TFont* HintFont() const { return FHintFont; }
  TFont* IconFont() const { return FIconFont; }
  TFont* MenuFont() const { return FMenuFont; }
  TFont* MessageFont() const { return FMessageFont; }
  void SetHintFont(TFont* value) { FHintFont->Assign(value); }
  // The names of the installed font families, sorted (read once).
  TStrings* Fonts();

  // A cursor for every window while it is not crDefault (an hourglass during a long task).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  HCURSOR Cursors(TCursor index) const { return CursorHandle(index); }

  // The windowed control owning the active top-level window (a form, or a window shown without
  // one), and the focused control.
  TWinControl* ActiveForm() const;
  TWinControl* ActiveControl() const;
  TWinControl* ActiveCustomForm() const { return ActiveForm(); }

  // Input-method and keyboard-layout defaults (no input methods here).
  const String& DefaultIme() const { return FDefaultIme; }
  NativeUInt DefaultKbLayout() const { return 0x04090409; }

  Integer MonitorCount() const { return 1; }
  TMonitor* Monitors(Integer index) const;
  TMonitor* MonitorFromPoint(TPoint point) const { return FMonitor; }
  TMonitor* MonitorFromWindow(HWND window) const { return FMonitor; }
  TMonitor* PrimaryMonitor() const { return FMonitor; }

  // The fonts follow the desktop's pixel density again (after a density change).
  void ResetFonts();

 private:
  TFont* FHintFont;
  TFont* FIconFont;
  TFont* FMenuFont;
  TFont* FMessageFont;
  TStringList* FFonts = nullptr;
  TMonitor* FMonitor;
  TCursor FCursor = crDefault;
  String FDefaultIme;
};

class TMouse : public TObject {
  VCL_CLASS(TMouse, TObject)
 public:
  TMouse() = default;
  TPoint CursorPos() const;
  void SetCursorPos(TPoint value);
  // Pixels the mouse moves before a pending drag starts (5 by default; at least 0).
  Integer DragThreshold() const { return FDragThreshold; }
  void SetDragThreshold(Integer value) { FDragThreshold = value < 0 ? 0 : value; }
  bool DragImmediate() const { return FDragImmediate; }
  void SetDragImmediate(bool value) { FDragImmediate = value; }
  bool MousePresent() const { return true; }
  bool WheelPresent() const { return true; }
  // Lines scrolled per wheel notch: always a positive count. The system's "a page per notch"
  // setting is reported by WheelScrollsPage with WheelScrollLines keeping its line count.
  Integer WheelScrollLines() const { return FWheelScrollLines; }
  void SetWheelScrollLines(Integer value);
  bool WheelScrollsPage() const { return FWheelScrollsPage; }
  void SetWheelScrollsPage(bool value) { FWheelScrollsPage = value; }
  HWND Capture() const { return GetCapture(); }
  void SetCapture(HWND value);
  // The control under a screen point (see FindDragTarget).
  TControl* ControlAt(TPoint screenPoint) const;

 private:
  Integer FDragThreshold = 5;
  bool FDragImmediate = true;
  Integer FWheelScrollLines = 3;
  bool FWheelScrollsPage = false;
};

extern TScreen* Screen;
extern TMouse* Mouse;

}  // namespace vcl
