/*
 * Keeps the current design state between an undo and a redo stack: Record pushes it onto undo and
 * empties redo, and Undo and Redo move it across after storing the live selection in it.
 * RootPropertyNames scans form-file text for the root's own properties.
 */
#include "UndoHistory.h"

#include <algorithm>
#include <cctype>
#include <string_view>

using namespace vcl;

namespace vnide {

void TUndoHistory::Reset(TDesignState current) {
  FUndo.clear();
  FRedo.clear();
  FCurrent = std::move(current);
  MarkSaved();
}

// Checked before the place changes, so a state that was saved stays saved after the move.
void TUndoHistory::SetCurrentPlace(TPoint place) {
  const bool saved = IsSaved();
  FCurrent.Place = place;
  if (saved) FSavedPlace = place;
}

bool TUndoHistory::Record(String text, const std::vector<String>& selection, TPoint place) {
  // Nothing changed: only the selection is refreshed, and no step is taken.
  if (text == *FCurrent.Text && place == FCurrent.Place) {
    FCurrent.Selection = selection;
    return false;
  }
  FUndo.push_back(std::move(FCurrent));
  // With Depth 256, the 257th step drops the oldest one.
  if (FUndo.size() > Depth) FUndo.erase(FUndo.begin());
  FRedo.clear();
  FCurrent = TDesignState{std::make_shared<const String>(std::move(text)), selection, place};
  return true;
}

const TDesignState& TUndoHistory::Undo(const std::vector<String>& selectionNow) {
  VCL_ASSERT(CanUndo());
  // Stored in the state left behind so that Redo brings back what was selected when Undo was
  // asked.
  FCurrent.Selection = selectionNow;
  FRedo.push_back(std::move(FCurrent));
  FCurrent = std::move(FUndo.back());
  FUndo.pop_back();
  return FCurrent;
}

const TDesignState& TUndoHistory::Redo(const std::vector<String>& selectionNow) {
  VCL_ASSERT(CanRedo());
  FCurrent.Selection = selectionNow;
  FUndo.push_back(std::move(FCurrent));
  FCurrent = std::move(FRedo.back());
  FRedo.pop_back();
  return FCurrent;
}

namespace {

// The names on the lines of the root's own properties: two spaces in, a name, " = ". Values that
// go on over several lines continue deeper in; the root's children start with "object".
template <class F>
void ForRootPropertyNames(const String& text, F&& f) {
  size_t start = 0;
  bool inChildren = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == String::npos) end = text.size();
    const std::string_view line = std::string_view(text).substr(start, end - start);
    const bool rootLevel = line.size() > 2 && line[0] == ' ' && line[1] == ' ' && line[2] != ' ';
    // The flag never resets, so root-level lines after the first child are not reported.
    if (rootLevel && (line.substr(2, 7) == "object " || line.substr(2, 10) == "inherited " ||
                      line.substr(2, 7) == "inline "))
      inChildren = true;
    String name;
    if (rootLevel && !inChildren) {
      const size_t eq = line.find(" = ", 2);
      if (eq != String::npos) {
        name = String(line.substr(2, eq - 2));
        // For example "  Font.Name = 'x'" yields "Font.Name"; a name holding any other character,
        // such as a space, is dropped.
        const bool identifier = std::all_of(name.begin(), name.end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
        });
        if (!identifier) name.clear();
      }
    }
    if (!name.empty()) f(name);
    start = end + 1;
  }
}

}  // namespace

std::vector<String> RootPropertyNames(const String& text) {
  std::vector<String> names;
  ForRootPropertyNames(text, [&](const String& name) {
    // Dotted names keep their first part, deduplicated in first-seen order: Font.Name and
    // Font.Size give one Font.
    const String first = name.substr(0, name.find('.'));
    if (std::find(names.begin(), names.end(), first) == names.end()) names.push_back(first);
  });
  return names;
}

}  // namespace vnide
