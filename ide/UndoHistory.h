// The form designer's undo and redo. Each state of the designed form is kept whole, as its
// form-file text, with the names of the components selected in it: undoing reads an earlier
// text back, and the selection comes back by name. The texts leave out the form's own place on
// the screen: that is a part of the state of its own, so that a move of the form is a step too.
#pragma once
#include <memory>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/rtl/SysUtils.h"

namespace vnide {

struct TDesignState {
  // Shared, never copied: the saved state and the steps hold the same text (a form with a big
  // value is not held twice).
  std::shared_ptr<const vcl::String> Text = std::make_shared<const vcl::String>();
  std::vector<vcl::String> Selection;
  // Where the form stands on the screen.
  vcl::TPoint Place;
};

class TUndoHistory {
 public:
  // Starts again from this state, the saved one, with nothing to undo or redo.
  void Reset(TDesignState current);
  const TDesignState& Current() const { return FCurrent; }
  void SetCurrentSelection(const std::vector<vcl::String>& names) { FCurrent.Selection = names; }
  // The form was put somewhere by the program, not the user: no step (the saved state, when
  // current, moves along).
  void SetCurrentPlace(vcl::TPoint place);

  // The form changed to text (or moved to place): the state before becomes the step Undo goes
  // back to, and what was undone cannot be redone any more. False (nothing kept) when neither
  // changed.
  bool Record(vcl::String text, const std::vector<vcl::String>& selection, vcl::TPoint place);

  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  // The state to go back (or forward) to; the current one goes on the other stack. The state
  // answered is the current one afterwards. Only when CanUndo (CanRedo).
  const TDesignState& Undo(const std::vector<vcl::String>& selectionNow);
  const TDesignState& Redo(const std::vector<vcl::String>& selectionNow);

  // The current state is the one the form file holds.
  void MarkSaved() {
    FSaved = FCurrent.Text;
    FSavedPlace = FCurrent.Place;
    FSavedKnown = true;
  }
  bool IsSaved() const {
    return FSavedKnown && FSavedPlace == FCurrent.Place && (FSaved == FCurrent.Text || *FSaved == *FCurrent.Text);
  }

  // Beyond this many steps the oldest go (each holds the whole form's text).
  static constexpr size_t Depth = 256;

 private:
  std::vector<TDesignState> FUndo, FRedo;
  TDesignState FCurrent;
  std::shared_ptr<const vcl::String> FSaved;
  vcl::TPoint FSavedPlace;
  bool FSavedKnown = false;
};

// The properties the text sets on the root itself: the first name of each of its lines
// ("Font" for "Font.Name = ...").
std::vector<vcl::String> RootPropertyNames(const vcl::String& text);

}  // namespace vnide
