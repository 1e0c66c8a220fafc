// Shapes: a rectangle, square, rounded rectangle or square, ellipse or circle drawn with a pen
// and a brush.
#pragma once
#include "platform/ui/Controls.h"

namespace vcl {

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
VCL_ENUM(TShapeType, stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle)

class TShape : public TGraphicControl {
  VCL_CLASS(TShape, TGraphicControl)
 public:
  explicit TShape(TComponent* owner);
  ~TShape() override;

  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType value);
  // Assigning copies; changing either repaints.
  TPen* Pen() const { return FPen; }
  void SetPen(TPen* value) { FPen->Assign(value); }
  TBrush* Brush() const { return FBrush; }
  void SetBrush(TBrush* value) { FBrush->Assign(value); }

  // Where the shape is drawn inside the control (half the pen inside the bounds).
  TRect ShapeRect() const;

 protected:
  void Paint() override;

 private:
  void StyleChanged(TObject* sender);
  TShapeType FShape = stRectangle;
  TPen* FPen = nullptr;
  TBrush* FBrush = nullptr;
};

}  // namespace vcl
