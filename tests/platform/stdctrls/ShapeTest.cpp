// Shapes: the geometry of each shape, pen and brush, and repainting on their changes.
#include "platform/stdctrls/Shape.h"
#include "tests/platform/stdctrls/ButtonsTestSupport.h"

namespace stdctrlstest {

// Needs nothing beyond ControlsTest. Each test makes its own shapes.
class Shapes : public ControlsTest {};

TEST_F(Shapes, TheShapeFitsTheControlAndUsesPenAndBrush) {
  struct Case {
    TShapeType type;
    Integer penWidth;
    TRect rect;
    TPoint filled;  // a point inside drawn with the brush
    TPoint outside; // a point of the control left untouched (-1: none)
  } cases[] = {{stRectangle, 1, TRect(0, 0, 60, 40), TPoint(30, 20), TPoint(-1, -1)},
               {stSquare, 1, TRect(10, 0, 50, 40), TPoint(30, 20), TPoint(5, 20)},
               {stEllipse, 1, TRect(0, 0, 60, 40), TPoint(30, 20), TPoint(1, 1)},
               {stCircle, 3, TRect(11, 1, 49, 39), TPoint(30, 20), TPoint(12, 2)},
               {stRoundRect, 1, TRect(0, 0, 60, 40), TPoint(30, 20), TPoint(0, 0)}};
  for (const Case& c : cases) {
    auto* shape = Make<TShape>(10, 10, 60, 40);
    shape->SetShape(c.type);
    shape->Pen()->SetWidth(c.penWidth);
    shape->Pen()->SetColor(clRed);
    shape->Brush()->SetColor(clBlue);
    Pump();
    EXPECT_EQ(shape->ShapeRect(), c.rect) << c.type << " pen " << c.penWidth;
    EXPECT_EQ(At(shape, c.filled.X, c.filled.Y), ColorToRGB(clBlue)) << c.type;
    // An X of -1 marks a shape that covers the whole control, so there is no untouched point to
    // check.
    if (c.outside.X >= 0) {
      EXPECT_EQ(At(shape, c.outside.X, c.outside.Y), ColorToRGB(clWhite)) << c.type;
    }
    // Only the 1-pixel rectangle is checked for the pen colour, at its left edge.
    if (c.type == stRectangle && c.penWidth == 1) {
      EXPECT_EQ(At(shape, 0, 20), ColorToRGB(clRed));
    }
    Forget(shape);
    vcl::Free(shape);
  }
}

TEST_F(Shapes, AClearBrushShowsTheParentAndChangesRepaint) {
  auto* shape = Make<TShape>(10, 10, 60, 40);
  shape->SetShape(stRoundRect);
  shape->Brush()->SetStyle(bsClear);
  shape->Pen()->SetColor(clGreen);
  Pump();
  // With a clear brush the centre shows the white parent, while the pen still draws the top edge.
  EXPECT_EQ(At(shape, 30, 20), ColorToRGB(clWhite));
  EXPECT_EQ(At(shape, 30, 0), ColorToRGB(clGreen));
  // Changing the pen colour alone must lead to a repaint; the Pump only lets it happen.
  shape->Pen()->SetColor(clMaroon);  // no explicit repaint
  Pump();
  EXPECT_EQ(At(shape, 30, 0), ColorToRGB(clMaroon));
  std::vector<TMouseButton> ups;
  // A shape still receives its mouse events, here the release of a left click.
  shape->OnMouseUp = [&](TObject*, TMouseButton button, TShiftState, Integer, Integer) { ups.push_back(button); };
  Input.Click(shape, TPoint(30, 20));
  EXPECT_EQ(ups, std::vector<TMouseButton>{mbLeft});
}

}  // namespace stdctrlstest
