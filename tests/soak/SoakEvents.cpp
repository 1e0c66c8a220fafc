// The user events of the soak session and how often each comes.
#include "editors/VnDBEditor.h"
#include "platform/rtl/DateUtils.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keys.h"
#include "tests/soak/SoakSession.h"

namespace soaktest {
using VnDBEditor::TVnDBGridEditor;

// Lists each user event with a relative weight. These entries sum to 91, the filter kinds add 10,
// and the total is 101, so navigation key has 16 of 101.
void SoakSession::MakeEventKinds() {
  FKinds = {
      {"click", 14, [this] { ClickCell(false, false); }},
      {"ctrl+click", 2, [this] { ClickCell(true, false); }},
      {"shift+click", 1, [this] { ClickCell(false, true); }},
      {"double-click", 2, [this] { DoubleClickCell(); }},
      {"title click", 2, [this] { ClickTitle(false); }},
      {"shift+title click", 1, [this] { ClickTitle(true); }},
      {"navigation key", 16, [this] { NavigationKey(); }},
      {"wheel", 4, [this] { Wheel(); }},
      {"typing", 12, [this] { TypeIntoCell(); }},
      {"editor key", 6, [this] { EditorKey(); }},
      {"drop-down and keys", 4, [this] { DropDownAndChoose(); }},
      {"editor button and click", 4, [this] { ClickEditorButton(); }},
      {"list step", 2, [this] { StepList(); }},
      {"escape", 4, [this] { EscapeKey(); }},
      {"insert", 3, [this] { InsertRecord(); }},
      {"delete", 2, [this] { DeleteRecord(); }},
      {"selection key", 3, [this] { SelectionKey(); }},
      {"copy", 1, [this] { CopyKey(); }},
      {"save layout", 1, [this] { SaveLayout(); }},
      {"load layout", 1, [this] { LoadLayout(); }},
      {"resize column", 1, [this] { ResizeColumn(); }},
      {"move column", 1, [this] { MoveColumn(); }},
      {"idle", 2, [this] { Idle(); }},
      {"hover", 2, [this] { HoverCell(); }},
  };
  // The filter kinds are appended after the assignment above, which would otherwise drop them, and
  // before the sum, so the total includes them.
  AddFilterEventKinds();
  FTotalWeight = 0;
  for (const TEventKind& kind : FKinds) FTotalWeight += kind.Weight;
}

// ---- Mouse -------------------------------------------------------------------------------------

void SoakSession::ClickCell(bool ctrl, bool shift) {
  Integer col = 0, row = 0;
  // When RandomDataCell finds no data cell, the event does nothing.
  if (!RandomDataCell(col, row)) return;
  TShiftState state;
  if (ctrl) state += ssCtrl;
  if (shift) state += ssShift;
  // A click may land on the open editor or its list: it works on the selected field.
  if (FGrid->EditorMode()) TouchSelectedField();
  Input.Click(FGrid, CellCentre(col, row), mbLeft, state);
  Input.Wait(Chance(15) ? 100 : 1000);  // now and then quick enough for a double-click
}

void SoakSession::DoubleClickCell() {
  Integer col = 0, row = 0;
  if (!RandomDataCell(col, row)) return;
  Input.DoubleClick(FGrid, CellCentre(col, row));
  Input.Wait(1000);
}

void SoakSession::ClickTitle(bool shift) {
  Integer col = 0, row = 0;
  if (!RandomDataCell(col, row)) return;
  // Row 0 is the title row, so only the column drawn by RandomDataCell is used.
  Input.Click(FGrid, CellCentre(col, 0), mbLeft, shift ? TShiftState{ssShift} : TShiftState{});
  Input.Wait(1000);
}

void SoakSession::Wheel() {
  Integer col = 0, row = 0;
  if (!RandomDataCell(col, row)) return;
  Input.MoveTo(FGrid, CellCentre(col, row));
  // Random(2) is 0 or 1, so the wheel turns 1 or 2 notches up or down, with each direction equally
  // likely.
  Input.Wheel(Chance(50) ? 1 + Random(2) : -1 - Random(2));
}

void SoakSession::HoverCell() {
  // Moves to any point in the grid's size, then waits 0 to 1499 ms.
  Input.MoveTo(FGrid, TPoint(Random(FGrid->Width()), Random(FGrid->Height())));
  Input.Wait(static_cast<Cardinal>(Random(1500)));
}

void SoakSession::Idle() { Input.Wait(static_cast<Cardinal>(Random(3000))); }

void SoakSession::ResizeColumn() {
  Integer col = 0, row = 0;
  if (!RandomDataCell(col, row)) return;
  const TRect title = FGrid->CellRect(col, 0);
  // Grabs the right edge of the column's title at its vertical middle. Random(61) - 30 gives a
  // drag of -30 to +30 pixels, made in 4 steps.
  const TPoint border(title.Right, (title.Top + title.Bottom) / 2);
  Input.Drag(FGrid->ClientToScreen(border), FGrid->ClientToScreen(TPoint(border.X + Random(61) - 30, border.Y)), 4);
  Input.Wait(1000);
}

void SoakSession::MoveColumn() {
  Integer from = 0, to = 0, row = 0;
  // The two draws are independent, so from and to can be the same column.
  if (!RandomDataCell(from, row) || !RandomDataCell(to, row)) return;
  Input.Drag(FGrid->ClientToScreen(CellCentre(from, 0)), FGrid->ClientToScreen(CellCentre(to, 0)), 6);
  Input.Wait(1000);
}

// ---- Keyboard ----------------------------------------------------------------------------------

void SoakSession::NavigationKey() {
  static const struct {
    Word Key;
    TShiftState Shift;
  } keys[] = {{VK_UP, {}},     {VK_DOWN, {}},  {VK_DOWN, {}},    {VK_LEFT, {}},          {VK_RIGHT, {}},
              {VK_PRIOR, {}},  {VK_NEXT, {}},  {VK_TAB, {}},     {VK_TAB, {ssShift}},    {VK_HOME, {ssCtrl}},
              {VK_END, {ssCtrl}}, {VK_HOME, {}}, {VK_END, {}},   {VK_RETURN, {}}};
  // Each entry is equally likely, and VK_DOWN is listed twice, so it comes 2 times in 14.
  const auto& key = keys[Random(static_cast<Integer>(std::size(keys)))];
  Key(key.Key, key.Shift);
}

// Picks text by the lower-cased field name, including text the field cannot take, such as "abc"
// for amount or "31.02.x" for born. A null field gives an empty name and falls through to the
// words.
String SoakSession::TextFor(TField* field) {
  static const char* const words[] = {"Item", "Ann", "box", "Zed", "x", "Item 1", "long name over twenty chars", ""};
  static const char* const numbers[] = {"12.5", "-3", "0", "1e3", "abc", "7", "45.25", "-0.5", "1,5"};
  static const char* const names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "z", "bo", "em"};
  static const char* const statuses[] = {"n", "o", "c", "r", "open", "x"};
  const String name = field ? LowerCase(field->FieldName()) : String();
  if (name == "amount") return numbers[Random(static_cast<Integer>(std::size(numbers)))];
  if (name == "customer") return names[Random(static_cast<Integer>(std::size(names)))];
  if (name == "status") return statuses[Random(static_cast<Integer>(std::size(statuses)))];
  if (name == "born") {
    if (Chance(15)) return "31.02.x";
    // Days stop at 28 so that every month gives a valid date, and years run from 1980 to 2029.
    return DateToStr(EncodeDate(static_cast<Word>(1980 + Random(50)), static_cast<Word>(1 + Random(12)),
                                static_cast<Word>(1 + Random(28))));
  }
  if (name == "id") return IntToStr(Random(100));
  return words[Random(static_cast<Integer>(std::size(words)))];
}

void SoakSession::TypeIntoCell() {
  // The selected field is marked before any text is typed.
  TouchSelectedField();
  Input.Type(TextFor(FGrid->SelectedField()));
  // Usually the user leaves the cell or confirms; sometimes the text stays in the editor.
  switch (Random(4)) {
    case 0: Key(VK_RETURN); break;
    case 1: Key(VK_TAB); break;
    default: break;
  }
}

void SoakSession::EditorKey() {
  TouchSelectedField();
  static const struct {
    Word Key;
    TShiftState Shift;
  } keys[] = {{VK_F2, {}},   {VK_BACK, {}},  {VK_DELETE, {}},         {VK_HOME, {}}, {VK_END, {}},
              {VK_LEFT, {}}, {VK_RIGHT, {}}, {VK_RETURN, {ssCtrl}},   {VK_RETURN, {}}, {VK_END, {ssShift}}};
  const auto& key = keys[Random(static_cast<Integer>(std::size(keys)))];
  Key(key.Key, key.Shift);
}

void SoakSession::EscapeKey() { Key(VK_ESCAPE); }

void SoakSession::DropDownAndChoose() {
  TouchSelectedField();
  // Alt+Down drops the list, then 0 to 3 steps follow, each down 70% of the time, and Enter closes
  // it 75% of the time, Escape otherwise.
  Key(VK_DOWN, {ssAlt});
  for (Integer steps = Random(4); steps > 0; --steps) Key(Chance(70) ? VK_DOWN : VK_UP);
  Key(Chance(75) ? VK_RETURN : VK_ESCAPE);
}

void SoakSession::ClickEditorButton() {
  TouchSelectedField();
  if (!FGrid->EditorMode()) Key(VK_F2);
  auto* editor = dynamic_cast<TVnDBGridEditor*>(FGrid->InplaceEditor());
  // Editor mode is checked again because F2 does not always start an edit.
  if (!editor || !FGrid->EditorMode()) return;
  const TRect button = editor->ButtonRect();
  // An empty button rectangle means this editor shows no button.
  if (button.Right <= button.Left) return;
  Input.Click(editor, TPoint((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2));
  Input.Wait(1000);
  VnDBEditor::TVnDBGridDropDownList* host = editor->DropDownList();
  if (!host || !host->ListVisible()) return;
  // A click somewhere in the open list: a row, a day, a calculator key, or an edge.
  TControl* list = host->PopupList();
  // std::max keeps Random's range at least 1 when the list has no width or height.
  Input.Click(list, TPoint(Random(std::max(1, list->Width())), Random(std::max(1, list->Height()))));
  Input.Wait(1000);
  // A list still open is closed half the time, by Enter or Escape equally; otherwise it stays open
  // for the next event.
  if (FGrid->EditorMode() && editor->GetListVisible() && Chance(50)) Key(Chance(50) ? VK_RETURN : VK_ESCAPE);
}

void SoakSession::StepList() {
  TouchSelectedField();
  // Numpad plus or minus, equally likely.
  Key(Chance(50) ? VK_ADD : VK_SUBTRACT);
}

void SoakSession::InsertRecord() {
  // Inserts stop once the model holds more than 400 records.
  if (FModel.Size() > 400) return;
  Key(VK_INSERT);
}

void SoakSession::DeleteRecord() {
  // Deletes stop below 15 records. The answer, OK 70% of the time, is chosen before Ctrl+Delete is
  // sent.
  if (FModel.Size() < 15) return;
  FDeleteAnswer = Chance(70) ? mrOk : mrCancel;
  Key(VK_DELETE, {ssCtrl});
}

void SoakSession::SelectionKey() {
  static const struct {
    Word Key;
    TShiftState Shift;
  } keys[] = {{VK_DOWN, {ssShift}}, {VK_UP, {ssShift}}, {'A', {ssCtrl}}, {'Z', {ssCtrl}}, {VK_SPACE, {ssCtrl}}};
  const auto& key = keys[Random(static_cast<Integer>(std::size(keys)))];
  Key(key.Key, key.Shift);
}

void SoakSession::CopyKey() {
  static const TShiftState shifts[] = {{ssCtrl}, {ssCtrl, ssShift}};
  // Ctrl+C or Ctrl+Insert, each with or without Shift.
  Key(Chance(50) ? 'C' : VK_INSERT, shifts[Random(2)]);
}

// ---- Layout ------------------------------------------------------------------------------------

void SoakSession::SaveLayout() { FGrid->Settings()->SaveLayout(); }

void SoakSession::LoadLayout() {
  // A layout is loaded only if one exists.
  if (FGrid->Settings()->LayoutExists()) FGrid->Settings()->LoadLayout();
}

}  // namespace soaktest
