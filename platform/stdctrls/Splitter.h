// Splitters: a bar beside an aligned control that the user drags to resize that control.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
VCL_ENUM(TResizeStyle, rsNone, rsLine, rsUpdate, rsPattern)
// Asked before each new size; may change it or refuse it.
using TSplitterCanResizeEvent = TEvent<void(TObject* Sender, Integer& NewSize, bool& Accept)>;

class TSplitter : public TGraphicControl {
  VCL_CLASS(TSplitter, TGraphicControl)
 public:
  explicit TSplitter(TComponent* owner);

  // A size below MinSize snaps the control to 0 when true (else stops at MinSize).
  bool AutoSnap() const { return FAutoSnap; }
  void SetAutoSnap(bool value) { FAutoSnap = value; }
  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool value);
  // At least 1.
  Integer MinSize() const { return FMinSize; }
  void SetMinSize(Integer value);
  // rsUpdate resizes while dragging; rsLine and rsPattern show an inverted bar and resize on
  // release; rsNone resizes on release without showing anything.
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle value);
  // True while the user drags.
  bool Sizing() const { return FControl != nullptr; }

  TSplitterCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;
  TNotifyEvent OnPaint;

 protected:
  // The control the splitter resizes: the visible, enabled sibling just before it on its
  // aligned side; nil when there is none (or the splitter is not aligned to a side).
  virtual TControl* FindResizedControl();
  // OnCanResize, then the snap below MinSize.
  virtual bool DoCanResize(Integer& newSize);
  virtual void StopSizing();
  void Paint() override;
  void RequestAlign() override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

  // The resized control may go while the user drags.
  void Notification(TComponent* component, TOperation operation) override;

  VCL_MESSAGE(WM_CANCELMODE, WMCancelMode, TWMCancelMode)

 private:
  bool Horizontal() const { return Align() == alLeft || Align() == alRight; }
  void CalcSplitSize(Integer x, Integer y, Integer& newSize, Integer& split);
  void UpdateControlSize();
  // Inverts the bar where the drag would put the splitter (twice restores).
  void DrawLine();

  TControl* FControl = nullptr;
  TPoint FDownPos;
  Integer FMaxSize = 0;
  Integer FNewSize = 0;
  Integer FOldSize = -1;
  Integer FSplit = 0;
  bool FLineVisible = false;
  bool FAutoSnap = true;
  bool FBeveled = false;
  Integer FMinSize = 30;
  TResizeStyle FResizeStyle = rsPattern;
};

}  // namespace vcl
