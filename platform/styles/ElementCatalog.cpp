/*
 * Builds, once and on first use, the fixed catalogue of themed elements. Each family lists its
 * parts and their states, and each entry carries an ordinal, part and state ids, a shape, a glyph
 * and a natural size. TFamilyBuilder appends one family's entries in order, numbering parts and
 * states from 1 and ordinals from 2 unless At moves them. TCatalog then indexes the entries by
 * family and ordinal. Lookups go by ordinal, a direct slot, or by part and state ids, a scan of
 * the family, and ElementDetails and ElementOrdinal convert between the two.
 */
#include "platform/styles/ElementCatalog.h"

#include <array>
#include <cstring>
#include <initializer_list>

namespace vcl {

namespace {

// The array is indexed by TThemedElement, so its order must match that enumeration;
// FindElementFamily maps a name back to its position.
constexpr const char* FamilyNames[ThemedElementCount] = {
    "Button", "ComboBox", "DataNav", "Edit", "FixedCell", "Grid", "Header", "Hint", "Panel", "Progress",
    "ScrollBar", "Spin", "Status", "Tab", "TextLabel", "ToolBar", "ToolTip", "TrackBar", "TreeView"};

// A 0 x 0 natural size marks elements that take their size from their bounds; GetElementSize
// answers only the minimum-size query for them.
constexpr TSize Natural{0, 0};

// Builds one family's members in ordinal order.
class TFamilyBuilder {
 public:
  // out is held by reference, so the builder must not outlive the vector it fills.
  TFamilyBuilder(std::vector<TElementInfo>& out, TThemedElement element) : FOut(out), FElement(element) {}

  // A part whose states take the next ordinals; `glyphs` (when given) per state.
  TFamilyBuilder& Part(const char* part, const char* base, TElementShape shape, TElementGlyph glyph, TSize size,
                       std::initializer_list<const char*> states,
                       std::initializer_list<TElementGlyph> glyphs = {}) {
    // Each Part opens a new part id and restarts the state ids, so both are 1-based within a
    // family: the first part's first state is part 1, state 1.
    ++FPartId;
    FStateId = 0;
    // FLast is the template copied for every state; More fills in the ordinal, state name, state
    // id and glyph per copy.
    FLast = {FElement, 0, part, base, "", shape, glyph, size, FPartId, 0};
    return More(states, glyphs);
  }
  // More states of the last part.
  TFamilyBuilder& More(std::initializer_list<const char*> states, std::initializer_list<TElementGlyph> glyphs = {}) {
    // Glyphs pair with states by position; when fewer glyphs than states are given, the remaining
    // states keep the part's glyph.
    auto g = glyphs.begin();
    for (const char* state : states) {
      TElementInfo e = FLast;
      // Ordinals run on across parts. In teButton, PushButton's six states take 2..7 and
      // RadioButton's start at 8.
      e.Ordinal = FNext++;
      e.State = state;
      if (g != glyphs.end()) e.Glyph = *g++;
      // State ids keep counting across More calls on the same part.
      e.StateId = ++FStateId;
      FOut.push_back(e);
    }
    return *this;
  }
  // The next member takes this ordinal.
  TFamilyBuilder& At(Integer ordinal) {
    // Only the ordinal jumps; part and state ids carry on, and ordinals skipped by a jump stay
    // null in the index.
    FNext = ordinal;
    return *this;
  }

 private:
  std::vector<TElementInfo>& FOut;
  TThemedElement FElement;
  // Without At, numbering starts at 2.
  Integer FNext = 2;
  Integer FPartId = 0;
  Integer FStateId = 0;
  TElementInfo FLast{};
};

// These are the four states most button-like parts share, in this order.
constexpr std::initializer_list<const char*> NHPD = {"Normal", "Hot", "Pressed", "Disabled"};

std::vector<TElementInfo> BuildCatalog() {
  std::vector<TElementInfo> v;
  v.reserve(300);
  TFamilyBuilder(v, teButton)
      .Part("PushButton", nullptr, shFace, glNone, Natural,
            {"Normal", "Hot", "Pressed", "Disabled", "Defaulted", "Defaulted.Animating"})
      .Part("RadioButton", nullptr, shCircle, glNone, {13, 13},
            {"Unchecked.Normal", "Unchecked.Hot", "Unchecked.Pressed", "Unchecked.Disabled", "Checked.Normal",
             "Checked.Hot", "Checked.Pressed", "Checked.Disabled"},
            {glNone, glNone, glNone, glNone, glDot, glDot, glDot, glDot})
      .Part("CheckBox", nullptr, shBox, glNone, {13, 13},
            {"Unchecked.Normal", "Unchecked.Hot", "Unchecked.Pressed", "Unchecked.Disabled",
             "Checked.Normal", "Checked.Hot", "Checked.Pressed", "Checked.Disabled",
             "Mixed.Normal", "Mixed.Hot", "Mixed.Pressed", "Mixed.Disabled",
             "Implicit.Normal", "Implicit.Hot", "Implicit.Pressed", "Implicit.Disabled",
             "Excluded.Normal", "Excluded.Hot", "Excluded.Pressed", "Excluded.Disabled"},
            {glNone, glNone, glNone, glNone, glCheck, glCheck, glCheck, glCheck, glMixed, glMixed, glMixed, glMixed,
             glCheck, glCheck, glCheck, glCheck, glCross, glCross, glCross, glCross})
      .Part("GroupBox", nullptr, shFrame, glNone, Natural, {"Normal", "Disabled"});

  TFamilyBuilder(v, teComboBox)
      .Part("DropDownButton", nullptr, shFace, glArrowDown, {17, 20}, NHPD)
      .Part("ReadOnly", nullptr, shFace, glNone, Natural, NHPD)
      .Part("DropDownButtonRight", "DropDownButton", shFace, glArrowDown, {17, 20}, NHPD)
      .Part("DropDownButtonLeft", "DropDownButton", shFace, glArrowDown, {17, 20}, NHPD);

  {
    TFamilyBuilder nav(v, teDataNavButtons);
    // Each navigator kind becomes a part of its own with the four common states, all sharing the
    // base name Button.
    const std::pair<const char*, TElementGlyph> kinds[] = {
        {"First", glNavFirst},   {"Prior", glNavPrior},   {"Next", glNavNext},       {"Last", glNavLast},
        {"Insert", glNavInsert}, {"Delete", glNavDelete}, {"Edit", glNavEdit},       {"Post", glNavPost},
        {"Cancel", glNavCancel}, {"Refresh", glNavRefresh}, {"ApplyUpdates", glNavApply},
        {"CancelUpdates", glNavCancelUpdates}};
    // Marks for the 14 x 13 glyph place of a navigator button, as the other mark images are: the
    // button's own face is drawn beneath them.
    for (const auto& [name, glyph] : kinds) nav.Part(name, "Button", shGlyph, glyph, {14, 13}, NHPD);
  }

  TFamilyBuilder(v, teEdit).Part("Text", nullptr, shFill, glNone, Natural,
                                 {"Normal", "Hot", "Selected", "Disabled", "Focused", "ReadOnly"});

  // Fixed cells are numbered out of order: Pressed and Disabled start at tfcFixedCellPressed, and
  // Normal sits at tfcFixedCellNormal while taking state id 3.
  TFamilyBuilder(v, teFixedCell)
      .At(tfcFixedCellPressed)
      .Part("Cell", nullptr, shCell, glNone, Natural, {"Pressed", "Disabled"})
      .At(tfcFixedCellNormal)
      .More({"Normal"});

  TFamilyBuilder(v, teGrid)
      .Part("Cell", nullptr, shCell, glNone, Natural, {"Normal", "Selected"})
      .Part("RowSelected", nullptr, shBand, glNone, Natural, {"Left", "Center", "Right"})
      .Part("FixedCell", nullptr, shCell, glNone, Natural, {"Normal", "Hot", "Pressed"})
      .Part("GradientCell", "Cell", shCell, glNone, Natural, {"Normal", "Selected"})
      .Part("GradientRowSelected", "RowSelected", shBand, glNone, Natural, {"Left", "Center", "Right"})
      .Part("GradientFixedCell", "FixedCell", shCell, glNone, Natural, {"Normal", "Hot", "Pressed"})
      .Part("ClassicCell", "Cell", shCell, glNone, Natural, {"Normal", "Selected"})
      .Part("ClassicRowSelected", "RowSelected", shBand, glNone, Natural, {"Left", "Center", "Right"})
      .Part("ClassicFixedCell", "FixedCell", shCell, glNone, Natural, {"Normal", "Hot", "Pressed"})
      .Part("DropDownButton", nullptr, shFace, glArrowDown, {17, 17}, NHPD)
      .Part("EllipsisButton", nullptr, shFace, glEllipsis, {17, 17}, {"Normal", "Hot", "Pressed"})
      .Part("Indicator", nullptr, shGlyph, glNone, {10, 10}, {"Arrow", "Edit", "Insert", "MultiDot", "MultiArrow"},
            {glIndicatorArrow, glIndicatorEdit, glIndicatorInsert, glIndicatorMultiDot, glIndicatorMultiArrow});

  TFamilyBuilder(v, teHeader)
      .Part("Item", nullptr, shCell, glNone, Natural, {"Normal", "Hot", "Pressed"})
      .Part("ItemLeft", "Item", shCell, glNone, Natural, {"Normal", "Hot", "Pressed"})
      .Part("ItemRight", "Item", shCell, glNone, Natural, {"Normal", "Hot", "Pressed"})
      .Part("SortArrow", nullptr, shGlyph, glNone, {9, 5}, {"SortedUp", "SortedDown"}, {glSortUp, glSortDown});

  TFamilyBuilder(v, teHint).Part("Hint", nullptr, shFill, glNone, Natural, {"Normal", "Balloon"});

  TFamilyBuilder(v, tePanel)
      .Part("Background", nullptr, shFill, glNone, Natural, {"Normal"})
      .Part("Bevel", nullptr, shBevel, glNone, Natural, {"Normal"});

  TFamilyBuilder(v, teProgress)
      .Part("Bar", nullptr, shFill, glNone, Natural, {"Normal"})
      .Part("BarVert", "Bar", shFill, glNone, Natural, {"Normal"})
      .Part("Chunk", nullptr, shFill, glNone, Natural, {"Normal"})
      .Part("ChunkVert", "Chunk", shFill, glNone, Natural, {"Normal"});

  TFamilyBuilder(v, teScrollBar)
      .Part("ArrowBtnUp", "ArrowBtn", shFace, glArrowUp, {17, 17}, NHPD)
      .Part("ArrowBtnDown", "ArrowBtn", shFace, glArrowDown, {17, 17}, NHPD)
      .Part("ArrowBtnLeft", "ArrowBtn", shFace, glArrowLeft, {17, 17}, NHPD)
      .Part("ArrowBtnRight", "ArrowBtn", shFace, glArrowRight, {17, 17}, NHPD);

  // The horizontal spin parts point right and left and swap the width and height of the vertical
  // ones.
  TFamilyBuilder(v, teSpin)
      .Part("Up", "Button", shFace, glArrowUp, {15, 10}, NHPD)
      .Part("Down", "Button", shFace, glArrowDown, {15, 10}, NHPD)
      .Part("UpHorz", "Button", shFace, glArrowRight, {10, 15}, NHPD)
      .Part("DownHorz", "Button", shFace, glArrowLeft, {10, 15}, NHPD);

  TFamilyBuilder(v, teStatus)
      .Part("Pane", nullptr, shCell, glNone, Natural, {"Normal"})
      .Part("GripperPane", "Pane", shCell, glNone, Natural, {"Normal"})
      .Part("Gripper", nullptr, shGlyph, glGripper, {12, 12}, {"Normal"});

  TFamilyBuilder(v, teTab).Part("Item", nullptr, shTab, glNone, Natural,
                                {"Normal", "Hot", "Selected", "Disabled", "Focused"});

  TFamilyBuilder(v, teTextLabel).Part("Label", nullptr, shNone, glNone, Natural, {"Normal", "Disabled"});

  TFamilyBuilder(v, teToolBar)
      .Part("Button", nullptr, shFace, glNone, Natural,
            {"Normal", "Hot", "Pressed", "Disabled", "Checked", "Checked.Hot"});

  TFamilyBuilder(v, teToolTip)
      .Part("Standard", nullptr, shFill, glNone, Natural, {"Normal", "Link"})
      .Part("Balloon", "Standard", shFill, glNone, Natural, {"Normal", "Link"})
      .Part("Close", nullptr, shFace, glCross, {14, 14}, {"Normal", "Hot", "Pressed"});

  TFamilyBuilder(v, teTrackBar)
      .Part("Track", nullptr, shTrack, glNone, Natural, {"Normal"})
      .Part("TrackVert", "Track", shTrack, glNone, Natural, {"Normal"})
      .Part("Thumb", nullptr, shFace, glNone, {11, 21}, {"Normal", "Hot", "Pressed", "Focused", "Disabled"});

  // HotGlyph repeats Glyph's plus and minus marks under its own part id.
  TFamilyBuilder(v, teTreeview)
      .Part("Item", nullptr, shFill, glNone, Natural, {"Normal", "Hot", "Selected", "Disabled", "Selected.NotFocus"})
      .Part("Glyph", nullptr, shTreeBox, glNone, {9, 9}, {"Closed", "Opened"}, {glPlus, glMinus})
      .Part("Branch", "Glyph", shTreeBox, glNone, {9, 9}, {"Normal"})
      .Part("HotGlyph", "Glyph", shTreeBox, glNone, {9, 9}, {"Closed", "Opened"}, {glPlus, glMinus});
  return v;
}

// The catalogue and an index (family, ordinal) -> entry.
struct TCatalog {
  std::vector<TElementInfo> Entries;
  std::array<std::vector<const TElementInfo*>, ThemedElementCount> ByOrdinal;

  // ByOrdinal holds pointers into Entries, so Entries must never be resized after indexing; being
  // const, it never is.
  TCatalog() : Entries(BuildCatalog()) {
    for (const TElementInfo& e : Entries) {
      auto& slots = ByOrdinal[e.Element];
      // Each family's slot vector grows to its highest ordinal plus one, and unused ordinals stay
      // null.
      if (static_cast<Integer>(slots.size()) <= e.Ordinal) slots.resize(e.Ordinal + 1, nullptr);
      // A later entry with the same ordinal replaces an earlier one in its slot.
      slots[e.Ordinal] = &e;
    }
  }
};

const TCatalog& Catalog() {
  // The catalogue is initialised on the first call only; concurrent first calls wait for it, as
  // the language requires for function-local statics.
  static const TCatalog catalog;
  return catalog;
}

bool ValidFamily(TThemedElement element) { return element >= 0 && element < ThemedElementCount; }

}  // namespace

const char* ElementFamilyName(TThemedElement element) {
  // Out-of-range families give an empty name rather than indexing past FamilyNames.
  return ValidFamily(element) ? FamilyNames[element] : "";
}

bool FindElementFamily(const String& name, TThemedElement& element) {
  // The name is compared exactly with each family name, and element is written only on a match.
  for (Integer i = 0; i < ThemedElementCount; ++i)
    if (name == FamilyNames[i]) {
      element = static_cast<TThemedElement>(i);
      return true;
    }
  return false;
}

const TElementInfo* FindElement(TThemedElement element, Integer ordinal) {
  // Unknown families, negative ordinals and ordinals past the family's last slot give null, as do
  // ordinals that fall on an empty slot.
  if (!ValidFamily(element) || ordinal < 0) return nullptr;
  const auto& slots = Catalog().ByOrdinal[element];
  return ordinal < static_cast<Integer>(slots.size()) ? slots[ordinal] : nullptr;
}

const TElementInfo* FindElement(const TThemedElementDetails& details) {
  if (!ValidFamily(details.Element)) return nullptr;
  // Part and state ids are unique only within a family, so the search is limited to the details'
  // family and returns the first match in ordinal order.
  for (const TElementInfo* e : Catalog().ByOrdinal[details.Element])
    if (e && e->PartId == details.Part && e->StateId == details.State) return e;
  return nullptr;
}

TThemedElementDetails ElementDetails(TThemedElement element, Integer ordinal) {
  TThemedElementDetails d;
  d.Element = element;
  // An unknown ordinal leaves Part and State as default-constructed.
  if (const TElementInfo* e = FindElement(element, ordinal)) {
    d.Part = e->PartId;
    d.State = e->StateId;
  }
  return d;
}

Integer ElementOrdinal(const TThemedElementDetails& details) {
  const TElementInfo* e = FindElement(details);
  // Details with no matching entry give 0.
  return e ? e->Ordinal : 0;
}

std::vector<const TElementInfo*> FamilyElements(TThemedElement element) {
  std::vector<const TElementInfo*> out;
  if (!ValidFamily(element)) return out;
  // Null slots are skipped, so the result lists the family's entries in ordinal order without
  // gaps.
  for (const TElementInfo* e : Catalog().ByOrdinal[element])
    if (e) out.push_back(e);
  return out;
}

bool IsFamilyPart(TThemedElement element, const String& part) {
  for (const TElementInfo* e : FamilyElements(element))
    if (part == e->Part || (e->BasePart && part == e->BasePart)) return true;
  return false;
}

bool IsFamilyStateSegment(TThemedElement element, const String& segment) {
  for (const TElementInfo* e : FamilyElements(element)) {
    const char* s = e->State;
    // States are split at dots and each piece is compared whole, so "Checked.Hot" offers "Checked"
    // and "Hot", but "Check" matches neither.
    while (*s) {
      const char* dot = std::strchr(s, '.');
      const size_t n = dot ? static_cast<size_t>(dot - s) : std::strlen(s);
      if (segment.size() == n && segment.compare(0, n, s, n) == 0) return true;
      // This steps past the segment and its dot; after the last segment it stops on the
      // terminator, which ends the loop.
      s += n + (dot ? 1 : 0);
    }
  }
  return false;
}

}  // namespace vcl
