// The catalogue of themed elements: for every member of every family its part and state (by
// name, as style files address them, and by number, as element details carry them), the shape
// our renderer gives it, the glyph drawn on it and its natural size.
#pragma once
#include <vector>

#include "platform/styles/Themes.h"

namespace vcl {

// How the renderer draws an element.
enum TElementShape {
  shNone,    // nothing (text-only elements)
  shFace,    // a filled face with a border and corners, the glyph centred on it
  shBox,     // a square box of the element's size, centred: the check box
  shCircle,  // a circle of the element's size, centred: the radio button
  shFrame,   // a border only: the group box
  shCell,    // a fill with separator lines on the right and at the bottom
  shBand,    // a selected-row band; its state names the side (Left, Center, Right)
  shTab,     // a face with rounded top corners; the selected tab has no bottom line
  shBevel,   // light top-left and shadow bottom-right lines
  shFill,    // a fill with an optional border
  shGlyph,   // the glyph alone, centred, at the element's size
  shTreeBox, // a small box with the glyph (plus, minus or nothing), centred
  shTrack,   // a thin groove through the middle (horizontal or vertical by the rectangle)
};

enum TElementGlyph {
  glNone, glArrowUp, glArrowDown, glArrowLeft, glArrowRight, glCheck, glMixed, glCross, glDot, glPlus,
  glMinus, glSortUp, glSortDown, glIndicatorArrow, glIndicatorEdit, glIndicatorInsert,
  glIndicatorMultiDot, glIndicatorMultiArrow, glEllipsis, glNavFirst, glNavPrior, glNavNext, glNavLast,
  glNavInsert, glNavDelete, glNavEdit, glNavPost, glNavCancel, glNavRefresh, glNavApply,
  glNavCancelUpdates, glGripper
};

struct TElementInfo {
  TThemedElement Element;
  Integer Ordinal;
  const char* Part;      // "PushButton"
  const char* BasePart;  // the part whose looks apply where this one sets none (nil: none)
  const char* State;     // "Normal", "Checked.Hot": segments separated by dots
  TElementShape Shape;
  TElementGlyph Glyph;
  TSize Size;            // natural size at 96 dpi; (0, 0): as large as the rectangle
  Integer PartId;        // from 1, within the family
  Integer StateId;       // from 1, within the part
};

// The family's name in style files ("Button", "Grid").
const char* ElementFamilyName(TThemedElement element);
// The family of a name (exact case); false when unknown.
bool FindElementFamily(const String& name, TThemedElement& element);

// The member of a family with that ordinal; nil for don't care, root and unknown ordinals.
const TElementInfo* FindElement(TThemedElement element, Integer ordinal);
const TElementInfo* FindElement(const TThemedElementDetails& details);
// Details of a member; Part and State 0 when FindElement finds nothing.
TThemedElementDetails ElementDetails(TThemedElement element, Integer ordinal);
// The ordinal of details (0 when they name no member).
Integer ElementOrdinal(const TThemedElementDetails& details);
// Every member of a family in ordinal order.
std::vector<const TElementInfo*> FamilyElements(TThemedElement element);

// For style files: a part (or base part) of the family, a state segment of the family.
bool IsFamilyPart(TThemedElement element, const String& part);
bool IsFamilyStateSegment(TThemedElement element, const String& segment);

}  // namespace vcl
