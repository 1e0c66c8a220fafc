// The inspector's default drawing of names, values and list rows, and the dispatch to an
// editor's own drawing.
#include "platform/ide/PropertyEditors.h"

namespace vcl {

void DefaultPropertyDrawName(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect) {
  canvas->TextRect(rect, rect.Left + 1, rect.Top + 1, editor->GetName());
}

void DefaultPropertyDrawValue(TPropertyEditor* editor, TCanvas* canvas, const TRect& rect) {
  canvas->TextRect(rect, rect.Left + 1, rect.Top + 1, editor->GetVisualValue());
}

void DefaultPropertyListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool) {
  canvas->TextRect(rect, rect.Left + 2, rect.Top, value);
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
