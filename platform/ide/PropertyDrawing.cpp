// The inspector's default drawing of names, values and list rows, and the dispatch to an
// editor's own drawing.
#include <algorithm>

#include "platform/ide/PropertyEditors.h"

namespace vcl {

namespace {

// The bytes of a value a cell clipped to rect can show, well past the cell's width (a character
// is at least a pixel wide, and at most four bytes; the rest is room for marks that take no
// width). A long value is not laid out whole at every paint.
size_t VisibleRoom(const TRect& rect) { return static_cast<size_t>(std::max<Integer>(rect.Width(), 0) + 64) * 16; }

}  // namespace

void DefaultPropertyDrawName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect) {
  canvas->TextRect(rect, rect.Left + 1, rect.Top + 1, editor->GetName());
}

void DefaultPropertyDrawValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect) {
  canvas->TextRect(rect, rect.Left + 1, rect.Top + 1, editor->GetVisualValuePart(VisibleRoom(rect)));
}

void DefaultPropertyListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool) {
  canvas->TextRect(rect, rect.Left + 2, rect.Top, TextStart(value, VisibleRoom(rect)));
}

Integer DefaultPropertyListMeasureWidth(const String& value, TCanvas* canvas) { return canvas->TextWidth(value); }

Integer DefaultPropertyListMeasureHeight(const String& value, TCanvas* canvas) {
  return canvas->TextHeight(value.empty() ? String("W") : value) + 2;
}

void DrawPropertyName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect, bool selected) {
  if (auto* drawing = dynamic_cast<ICustomPropertyDrawing*>(editor))
    drawing->PropDrawName(canvas, rect, selected);
  else
    DefaultPropertyDrawName(editor, canvas, rect);
}

void DrawPropertyValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect, bool selected) {
  if (auto* drawing = dynamic_cast<ICustomPropertyDrawing*>(editor))
    drawing->PropDrawValue(canvas, rect, selected);
  else
    DefaultPropertyDrawValue(editor, canvas, rect);
}

TRect PropertyNameRect(TPropertyEditor* editor, const TRect& rect) {
  auto* drawing = dynamic_cast<ICustomPropertyDrawing80*>(editor);
  return drawing ? drawing->PropDrawNameRect(rect) : rect;
}

TRect PropertyValueRect(TPropertyEditor* editor, const TRect& rect) {
  auto* drawing = dynamic_cast<ICustomPropertyDrawing80*>(editor);
  return drawing ? drawing->PropDrawValueRect(rect) : rect;
}

Integer MeasurePropertyListWidth(TPropertyEditor* editor, const String& value, TCanvas* canvas) {
  Integer width = DefaultPropertyListMeasureWidth(value, canvas);
  if (auto* drawing = dynamic_cast<ICustomPropertyListDrawing*>(editor)) drawing->ListMeasureWidth(value, canvas, width);
  return width;
}

Integer MeasurePropertyListHeight(TPropertyEditor* editor, const String& value, TCanvas* canvas) {
  Integer height = DefaultPropertyListMeasureHeight(value, canvas);
  if (auto* drawing = dynamic_cast<ICustomPropertyListDrawing*>(editor))
    drawing->ListMeasureHeight(value, canvas, height);
  return height;
}

void DrawPropertyListValue(TPropertyEditor* editor, const String& value, TCanvas* canvas, const TRect& rect,
                           bool selected) {
  if (auto* drawing = dynamic_cast<ICustomPropertyListDrawing*>(editor))
    drawing->ListDrawValue(value, canvas, rect, selected);
  else
    DefaultPropertyListDrawValue(value, canvas, rect, selected);
}

}  // namespace vcl
