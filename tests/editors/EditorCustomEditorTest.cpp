// The editor with its own column settings as a user drives it: pick lists with texts, stored
// positions and formatted texts, lookups, multi-value texts, stepping, typing ahead, its own
// drop-down lists, the key value without a data source, and its binding to a grid column.
#include "grid/model/Columns.h"
#include "platform/rtl/FormFiles.h"
#include "platform/ui/Desktop.h"
#include "platform/gfx/ImageList.h"
#include "platform/ui/Cursors.h"
#include "platform/stdctrls/Menus.h"
#include "tests/editors/EditorTestSupport.h"

namespace editortest {

// Builds on EditorTest's orders dataset, reached through source, and its names dataset of
// customers keyed by ID (1 Ada, 2 Bob, 3 Cid, 4 Dora, as the tests below expect).
class CustomEditorTest : public EditorTest {
 protected:
  // An editor of Status with the values N, E, S and the texts North, East, South.
  TVnDBEditor* StatusEditor(bool withSource = true) {
    // The pick list holds the stored values and the pick text holds the shown texts, paired by
    // position. With withSource false the editor stays unbound and keeps its own value.
    auto* editor = Make<TVnDBEditor>("StatusEdit");
    editor->PickList()->SetCommaText("N,E,S");
    editor->PickText()->SetCommaText("North,East,South");
    if (withSource) {
      editor->SetDataSource(source);
      editor->SetDataField("Status");
    }
    return editor;
  }
  // An editor of CustomerID that shows the customer's name from the names dataset.
  TVnDBEditor* CustomerEditor() {
    auto* editor = Make<TVnDBEditor>("CustomerEdit");
    editor->SetDataSource(source);
    editor->SetDataField("CustomerID");
    editor->SetLookupDataSet(names);
    editor->SetLookupKeyField("ID");
    editor->SetLookupResultField("Name");
    return editor;
  }
  // Pump lets the focus messages be handled before the next simulated key arrives.
  void Focus(TWinControl* control) {
    control->SetFocus();
    Pump();
  }
};

// ---- Pick lists ----

TEST_F(CustomEditorTest, APickTextShowsForItsValueAndTypedTextsStoreTheValue) {
  orders->Next();  // Status E
  TVnDBEditor* editor = StatusEditor();
  EXPECT_EQ(editor->ShownText(), "East");
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  EXPECT_EQ(editor->PickIndex(), 1);
  struct Case {
    const char* typed;
    const char* stored;
  };
  // Texts, values and (with poAcceptItemIndex) positions are all understood.
  for (const Case& c : {Case{"South", "S"}, Case{"N", "N"}, Case{"east", "E"}, Case{"Nowhere", "Nowhere"}}) {
    Focus(editor);
    Input.Key('A', {ssCtrl});
    Input.Type(c.typed);
    Input.Key(VK_RETURN);
    orders->Post();
    EXPECT_EQ(Field("Status"), c.stored) << c.typed;
  }
}

TEST_F(CustomEditorTest, PositionsAreStoredRightAlignedToTheFieldsSize) {
  TVnDBEditor* editor = StatusEditor();
  // Adding poStoreItemIndex brings poAcceptItemIndex with it, as the next check shows.
  editor->SetPickOptions(editor->PickOptions() + TVnPickOptions{poStoreItemIndex});
  EXPECT_TRUE(editor->PickOptions().Contains(poAcceptItemIndex));
  Focus(editor);
  Input.Key('A', {ssCtrl});
  Input.Type("East");
  Input.Key(VK_RETURN);
  orders->Post();
  // Position 1 is stored padded with spaces on the left to ten characters, the size of the Status
  // field.
  EXPECT_EQ(Field("Status"), "         1");
  EXPECT_EQ(editor->ShownText(), "East");
  EXPECT_EQ(editor->PickIndex(), 1);
}

// A typed position beyond a pick list is stored even so; beyond the pick texts it names none.
TEST_F(CustomEditorTest, ATypedPositionBeyondThePickListIsStoredEvenSo) {
  TVnDBEditor* editor = StatusEditor(false);
  editor->SetPickText(nullptr);
  editor->SetPickOptions({poStoreItemIndex, poListItemsOnly});
  struct Case {
    const char* typed;
    const char* value;
  };
  // Positions 1, 2, 3 and 7 are kept as typed, even 7, which lies beyond the three values. -1
  // gives an empty value, and the value "S" becomes its position 2.
  for (const Case& c : {Case{"1", "1"}, Case{"2", "2"}, Case{"3", "3"}, Case{"7", "7"}, Case{"-1", ""}, Case{"S", "2"}})
    EXPECT_EQ(editor->DoSetText(c.typed), c.value) << c.typed;
  // With pick texts a position beyond them is none.
  editor->PickText()->SetCommaText("North,East,South");
  editor->SwitchPickOptions({poSelectPickText}, true);
  // "5" lies beyond the three texts, so it gives an empty value, while "South" gives its position
  // 2.
  EXPECT_EQ(editor->DoSetText("5"), "");
  EXPECT_EQ(editor->DoSetText("South"), "2");
}

// A stored position beyond the pick texts shows as its plain number, not as stored (right
// aligned to the field's size); a position inside them shows its text.
TEST_F(CustomEditorTest, AStoredPositionBeyondThePickTextsShowsAsItsNumber) {
  TVnDBEditor* editor = StatusEditor(false);
  editor->SetPickOptions(editor->PickOptions() + TVnPickOptions{poStoreItemIndex});
  struct Case {
    const char* stored;
    const char* shown;
  } cases[] = {{"         1", "East"}, {"         7", "7"}, {" 07", "7"}, {" -3", "-3"}, {"Z", "Z"}};
  // "         1" falls inside the texts and shows East. " 07" and " -3" lose their padding and
  // leading zero, and "Z" is no number, so it shows as stored.
  for (const Case& c : cases) EXPECT_EQ(editor->DoGetText(c.stored, false), c.shown) << c.stored;
}

// Typing ahead: a text that already begins with the typed prefix (letter case aside) only has
// the rest selected, also in an editor without a list to complete from; an empty prefix or one
// the text does not begin with finds nothing there.
TEST_F(CustomEditorTest, APrefixTheTextBeginsWithSelectsTheRest) {
  auto* editor = Make<TVnDBEditor>("PlainEdit");
  editor->SetText("Hello");
  struct Case {
    const char* prefix;
    bool found;
  } cases[] = {{"he", true}, {"HELLO", true}, {"", false}, {"x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    // The caret is reset to the start before each case so that no earlier selection carries over.
    editor->SetSelStart(0);
    editor->SetSelLength(0);
    EXPECT_EQ(editor->SelectListItem(c.prefix), c.found);
    if (!c.found) continue;
    // For "he", the selection starts at 2 and covers the remaining 3 characters of "Hello". For
    // "HELLO" it starts at 5 with length 0.
    EXPECT_EQ(editor->SelStart(), Length(String(c.prefix)));
    EXPECT_EQ(editor->SelLength(), 5 - Length(String(c.prefix)));
    EXPECT_EQ(editor->ShownText(), "Hello");
  }
}

TEST_F(CustomEditorTest, FormattedPickTexts) {
  TVnDBEditor* editor = StatusEditor(false);
  editor->SetPickOptions(editor->PickOptions() + TVnPickOptions{poFormatPickText});
  // poFormatPickText shows the value and its text together, so E appears as "E - East".
  editor->SetText("E");
  EXPECT_EQ(editor->ShownText(), "E - East");
  EXPECT_EQ(editor->PickDataList()->Strings(1), "E - East");
  // poFormatListOnly keeps that format for the list rows only, and the editor itself shows the
  // bare text.
  editor->SetPickOptions(editor->PickOptions() + TVnPickOptions{poFormatListOnly});
  EXPECT_EQ(editor->ShownText(), "East");
  EXPECT_EQ(editor->PickDataList()->Strings(1), "E - East");
  // In this format argument 2 is the row number and argument 0 the text, so row 2 reads "2=South".
  editor->SetPickTextFormat("%2:d=%0:s");
  EXPECT_EQ(editor->PickDataList()->Strings(2), "2=South");
}

// The setters drop or correct some input. loAutoDropDown, loAutoCloseEditor and poAutoLoadList do
// not stay, a zero delimiter becomes a comma, and a negative number of rows becomes 0.
TEST_F(CustomEditorTest, OptionsThatDoNotStay) {
  TVnDBEditor* editor = StatusEditor(false);
  editor->SetListOptions({loAutoDropDown, loAutoCloseEditor, loAutoComplete});
  EXPECT_EQ(editor->ListOptions(), TVnListOptions{loAutoComplete});
  editor->SetPickOptions({poAutoLoadList, poSelectPickText});
  EXPECT_EQ(editor->PickOptions(), TVnPickOptions{poSelectPickText});
  editor->SetDelimiterChar(0);
  EXPECT_EQ(editor->DelimiterChar(), U',');
  editor->SetDropDownRows(-4);
  EXPECT_EQ(editor->DropDownRows(), 0);
}

// A drop-down menu turns an automatic button into a menu button and back again when removed. A
// style set explicitly, such as ebsEllipsis, is not overridden.
TEST_F(CustomEditorTest, ADropDownMenuSwitchesAnAutomaticButton) {
  TVnDBEditor* editor = StatusEditor(false);
  auto* menu = TPopupMenu::Create(form);
  editor->SetDropDownMenu(menu);
  EXPECT_EQ(editor->ButtonStyle(), ebsDropDownMenu);
  EXPECT_EQ(editor->EditorStyle(), edsDropDownMenu);
  editor->SetDropDownMenu(nullptr);
  EXPECT_EQ(editor->ButtonStyle(), ebsAuto);
  editor->SetButtonStyle(ebsEllipsis);
  editor->SetDropDownMenu(menu);
  EXPECT_EQ(editor->ButtonStyle(), ebsEllipsis);
}

// ---- Stepping and typing ahead ----

TEST_F(CustomEditorTest, DownWrapsAndPageDownStopsAtTheLastItem) {
  TVnDBEditor* editor = StatusEditor();
  orders->Last();  // Status S, the last item
  Focus(editor);
  // From the last item, Down wraps to North and Up wraps back to South.
  Input.Key(VK_DOWN);
  EXPECT_EQ(editor->ShownText(), "North");
  Input.Key(VK_UP);
  EXPECT_EQ(editor->ShownText(), "South");
  Input.Key(VK_RETURN);
  orders->Post();
  EXPECT_EQ(Field("Status"), "S");
  // Thirty values: a page is 20 rows without DropDownRows.
  TStringList* values = TStringList::Create();
  for (Integer i = 0; i < 30; ++i) values->Add("V" + IntToStr(i));
  editor->SetPickText(nullptr);
  editor->SetPickList(values);
  // The editor keeps its own copy of the values, since it still steps through them after values is
  // freed.
  values->Free();
  // Unbound, SetText sets the editor's own value, which PageDown then steps from.
  editor->SetDataSource(nullptr);
  editor->SetText("V0");
  Focus(editor);
  // Without DropDownRows a page is 20 rows, so V0 goes to V20. The next PageDown stops at V29
  // instead of wrapping.
  Input.Key(VK_NEXT);
  EXPECT_EQ(editor->Text(), "V20");
  Input.Key(VK_NEXT);
  EXPECT_EQ(editor->Text(), "V29");
  // With five rows, PageUp moves five, from V29 to V24.
  editor->SetDropDownRows(5);
  Input.Key(VK_PRIOR);
  EXPECT_EQ(editor->Text(), "V24");
}

// There are four texts but only three values, so stepping wraps within the three values. PageDown
// from S, the last value, stays on S.
TEST_F(CustomEditorTest, SteppingStaysWithinTheShorterOfTextsAndValues) {
  TVnDBEditor* editor = StatusEditor(false);
  editor->PickText()->Add("West");  // a text without a value
  editor->SetText("S");
  Focus(editor);
  Input.Key(VK_DOWN);
  EXPECT_EQ(editor->Text(), "N");
  Input.Key(VK_UP);
  EXPECT_EQ(editor->Text(), "S");
  Input.Key(VK_NEXT);
  EXPECT_EQ(editor->Text(), "S");
}

TEST_F(CustomEditorTest, TypingAheadCompletesAPickText) {
  TVnDBEditor* editor = StatusEditor();
  Focus(editor);
  Input.Type("so");
  // The typed "so" keeps its lower case, and the completed "uth" is selected from position 2 for 3
  // characters.
  EXPECT_EQ(editor->ShownText(), "south");  // the typed letters, then the rest
  EXPECT_EQ(editor->SelStart(), 2);
  EXPECT_EQ(editor->SelLength(), 3);
  Input.Key(VK_RETURN);
  orders->Post();
  EXPECT_EQ(Field("Status"), "S");
}

// With poDropDownList, deleting the selected text clears the value instead of bringing the old one
// back, so an empty value is stored.
TEST_F(CustomEditorTest, DeleteClearsADropDownListValue) {
  TVnDBEditor* editor = StatusEditor();
  editor->SetPickOptions(editor->PickOptions() + TVnPickOptions{poDropDownList});
  Focus(editor);
  editor->SelectAll();
  Input.Key(VK_DELETE);
  Input.Key(VK_RETURN);
  orders->Post();
  EXPECT_EQ(Field("Status"), "");
}

// ---- Its own drop-down lists ----

TEST_F(CustomEditorTest, ThePickListDropsDownAndAChoiceIsWritten) {
  TVnDBEditor* editor = StatusEditor();
  TObject* opened = nullptr;
  // The handlers record which list opened and the value it closed with.
  editor->OnListDropDown = [&](TObject*, TObject* list) { opened = list; };
  Variant closedWith;
  editor->OnListCloseUp = [&](TObject*, TObject*, Variant& value, bool&) { closedWith = value; };
  Focus(editor);
  // Alt+Down opens the list, and the object passed to OnListDropDown is the editor's drop-down
  // list host.
  Input.Key(VK_DOWN, {ssAlt});
  ASSERT_TRUE(editor->GetListVisible());
  ASSERT_NE(opened, nullptr);
  auto* host = dynamic_cast<TVnDBDropDownList*>(opened);
  ASSERT_NE(host, nullptr);
  // North is current: Down and Enter choose East.
  Input.Key(VK_DOWN);
  // Enter here closes the list and writes E. The second Enter below then commits the editor to the
  // field.
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_FALSE(editor->GetListVisible());
  EXPECT_EQ(VarToStr(closedWith), "E");
  EXPECT_EQ(editor->ShownText(), "East");
  Input.Key(VK_RETURN);
  orders->Post();
  EXPECT_EQ(Field("Status"), "E");
}

// The value the close-up handler sets replaces the chosen one, so choosing North yields South.
TEST_F(CustomEditorTest, ACloseUpHandlerMayChangeTheValue) {
  TVnDBEditor* editor = StatusEditor();
  editor->OnListCloseUp = [](TObject*, TObject*, Variant& value, bool&) { value = "S"; };
  Focus(editor);
  Input.Key(VK_DOWN, {ssAlt});
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(editor->ShownText(), "South");
}

// ---- Lookups ----

TEST_F(CustomEditorTest, ALookupEditorShowsTheNameAndWritesTheKey) {
  // The editor edits the key field through names, showing Ada for key 1.
  TVnDBEditor* editor = CustomerEditor();
  EXPECT_EQ(editor->LookupColumn(), lcLookupValueField);
  EXPECT_TRUE(editor->LookupActive());
  EXPECT_EQ(editor->ShownText(), "Ada");
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  Focus(editor);
  // Typing "ci" finds Cid and writes its key 3 at once, before any post.
  Input.Type("ci");
  EXPECT_EQ(editor->ShownText(), "Cid");
  EXPECT_EQ(Field("CustomerID"), "3");
  Input.Key(VK_DOWN);
  EXPECT_EQ(editor->ShownText(), "Dora");
  Input.Key(VK_DOWN);  // wraps
  EXPECT_EQ(editor->ShownText(), "Ada");
  // After the wrap back to Ada, posting stores key 1.
  orders->Post();
  EXPECT_EQ(Field("CustomerID"), "1");
}

// F2 opens the list on the current key, moving names to Bob. Down and Enter then choose Cid, so
// key 3 is written.
TEST_F(CustomEditorTest, TheLookupListDropsDownOnTheCurrentKey) {
  orders->Next();  // customer 2, Bob
  TVnDBEditor* editor = CustomerEditor();
  Focus(editor);
  Input.Key(VK_F2);
  ASSERT_TRUE(editor->GetListVisible());
  EXPECT_EQ(names->FieldByName("Name")->AsString(), "Bob");
  Input.Key(VK_DOWN);
  Input.Key(VK_RETURN);
  Pump();
  EXPECT_EQ(Field("CustomerID"), "3");
  EXPECT_EQ(editor->ShownText(), "Cid");
}

// The wheel over an open list scrolls the list, not the record behind the editor.
TEST_F(CustomEditorTest, TheWheelReachesAnOpenLookupList) {
  // Customers 5 to 40 give the list more rows than it shows, so it can scroll.
  for (Integer id = 5; id <= 40; ++id) names->AppendRecord({Variant(id), Variant(String("N") + IntToStr(id))});
  names->First();
  TVnDBEditor* editor = CustomerEditor();
  Focus(editor);
  Input.Key(VK_F2);
  ASSERT_TRUE(editor->GetListVisible());
  auto* host = dynamic_cast<VnDBDropDown::TVnDBDropDownList*>(editor->ActiveList());
  ASSERT_NE(host, nullptr);
  // The bookmark taken before the wheel lets the test prove that names moved.
  const TBookmark before = names->Bookmark();
  Input.Wheel(editor->ClientToScreen(TPoint(4, 4)), -1);
  Pump();
  EXPECT_TRUE(editor->GetListVisible());
  EXPECT_NE(names->CompareBookmarks(names->Bookmark(), before), 0) << "the list moved";
  EXPECT_EQ(Field("CustomerID"), "1") << "nothing is chosen yet";
  Input.Key(VK_ESCAPE);
}

// Over the button the mouse shows the arrow: the button is pressed, not typed into.
TEST_F(CustomEditorTest, TheArrowShowsOverTheButtonAndTheTextCursorOverTheText) {
  auto* editor = Make<TVnDBEditor>("NoteEdit");
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  editor->SetButtonStyle(ebsEllipsis);
  ASSERT_EQ(editor->EditorStyle(), edsEllipsis);
  // Four pixels in from the right edge lies over the button, and four in from the left lies over
  // the text.
  Input.MoveTo(editor, TPoint(editor->ClientWidth() - 4, editor->ClientHeight() / 2));
  EXPECT_EQ(GetCursor(), CursorHandle(crArrow));
  Input.MoveTo(editor, TPoint(4, editor->ClientHeight() / 2));
  EXPECT_EQ(GetCursor(), CursorHandle(crIBeam));
}

// A read-only list editor draws its face itself: its image leads the text, picked by the
// editor's handler.
TEST_F(CustomEditorTest, AReadOnlyListEditorDrawsItsImage) {
  // The 16 x 8 strip splits into two 8 x 8 images, blue at index 0 and lime at index 1. Neither
  // half is olive, the mask colour, so nothing becomes transparent.
  TImageList* images = TImageList::Create(form);
  images->SetSize(8, 8);
  vcltest::Owned<TBitmap> strip(TBitmap::Create());
  strip->SetSize(16, 8);
  strip->Canvas()->Brush()->SetColor(clBlue);
  strip->Canvas()->FillRect(TRect(0, 0, 8, 8));
  strip->Canvas()->Brush()->SetColor(clLime);
  strip->Canvas()->FillRect(TRect(8, 0, 16, 8));
  images->AddMasked(strip.get(), clOlive);
  TVnDBEditor* editor = CustomerEditor();
  editor->SetWidth(160);
  editor->SetImages(images);
  editor->SetImageMargin(14);
  // The handler always picks image 1, so lime must show.
  editor->OnCalcImageIndex = [](TObject*, TVnColumn*, Integer& index) { index = 1; };
  editor->Repaint();
  Pump();
  bool lime = false;
  // Scans the first 16 screen pixels of the editor's middle row for lime.
  for (Integer x = 0; x < 16 && !lime; ++x)
    lime = Desktop().PixelAt(editor->ClientToScreen(TPoint(x, editor->ClientHeight() / 2))) == ColorToRGB(clLime);
  EXPECT_TRUE(lime) << "the image before the text";
}

TEST_F(CustomEditorTest, AResultFieldFollowsItsKeyField) {
  auto* editor = Make<TVnDBEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Note");
  // The lower-case name is resolved to the field's own spelling.
  editor->SetKeyField("customerid");
  editor->SetLookupDataSet(names);
  editor->SetLookupKeyField("ID");
  editor->SetLookupResultField("Name");
  EXPECT_EQ(editor->KeyField(), "CustomerID");  // the field's own spelling
  EXPECT_EQ(editor->LookupColumn(), lcLookupResultField);
  // Changing CustomerID sets Note through the lookup. Key 4 gives Dora, while the unknown key 99
  // and a cleared key both leave Note null.
  orders->Edit();
  orders->FieldByName("CustomerID")->SetAsInteger(4);
  EXPECT_EQ(Field("Note"), "Dora");
  orders->FieldByName("CustomerID")->SetAsInteger(99);
  EXPECT_TRUE(orders->FieldByName("Note")->IsNull());
  orders->FieldByName("CustomerID")->Clear();
  EXPECT_TRUE(orders->FieldByName("Note")->IsNull());
}

TEST_F(CustomEditorTest, ALookupFieldOfTheDatasetSuppliesTheLookup) {
  // The dataset is closed to add a lookup field. acCombineAlways still creates its other fields,
  // such as CustomerID, next to it.
  orders->Close();
  orders->FieldOptions()->SetAutoCreateMode(acCombineAlways);
  auto* customer = TStringField::Create(orders);
  customer->SetFieldName("Customer");
  customer->SetFieldKind(fkLookup);
  customer->SetDataSet(orders);
  customer->SetLookupDataSet(names);
  customer->SetKeyFields("CustomerID");
  customer->SetLookupKeyFields("ID");
  customer->SetLookupResultField("Name");
  orders->Open();
  // Bound to the lookup field, the editor takes the key field, lookup dataset and result field
  // from that field.
  auto* editor = Make<TVnDBEditor>();
  editor->SetDataSource(source);
  editor->SetDataField("Customer");
  EXPECT_EQ(editor->LookupColumn(), lcLookupField);
  EXPECT_EQ(editor->KeyField(), "CustomerID");
  EXPECT_EQ(editor->LookupDataSet(), names);
  EXPECT_EQ(editor->LookupResultField(), "Name");
  EXPECT_EQ(editor->ShownText(), "Ada");
  // Own settings give way to the field's.
  editor->SetKeyField("ID");
  EXPECT_EQ(editor->KeyField(), "CustomerID");
  Focus(editor);
  // Down steps to the next customer and writes key 2.
  Input.Key(VK_DOWN);
  EXPECT_EQ(Field("CustomerID"), "2");
  EXPECT_EQ(editor->ShownText(), "Bob");
}

// Using the edited dataset as the lookup dataset raises EDatabaseError and leaves LookupDataSet
// unset.
TEST_F(CustomEditorTest, TheEditedDatasetIsNoLookupDataset) {
  auto* editor = Make<TVnDBEditor>();
  editor->SetDataSource(source);
  EXPECT_THROW(editor->SetLookupDataSet(orders), EDatabaseError);
  EXPECT_EQ(editor->LookupDataSet(), nullptr);
}

// ---- Without a data source ----

TEST_F(CustomEditorTest, WithoutADataSourceTheEditorKeepsItsValue) {
  // Unbound, Text and KeyValue hold the value, while ShownText holds its text.
  TVnDBEditor* editor = StatusEditor(false);
  editor->SetText("E");
  EXPECT_EQ(editor->ShownText(), "East");
  EXPECT_EQ(editor->Text(), "E");
  EXPECT_EQ(editor->KeyValue(), "E");
  Focus(editor);
  Input.Key('A', {ssCtrl});
  Input.Type("South");
  // Leaving the editor turns the typed text into the value S.
  Leave();
  EXPECT_EQ(editor->Text(), "S");
  EXPECT_EQ(editor->ShownText(), "South");
  // A lookup without a data source keeps the key and shows the name.
  auto* lookup = Make<TVnDBEditor>();
  lookup->SetLookupDataSet(names);
  lookup->SetLookupKeyField("ID");
  lookup->SetLookupResultField("Name");
  lookup->SetText("2");
  EXPECT_EQ(lookup->ShownText(), "Bob");
  EXPECT_EQ(lookup->Text(), "2");
}

// Unfocused, the editor shows the first text followed by "...". Focused, it shows all the texts
// joined by the delimiter. An empty value shows "...".
TEST_F(CustomEditorTest, AMultiSelectValueShowsItsTexts) {
  auto* editor = Make<TVnDBEditor>();
  editor->PickList()->SetCommaText("N,E,S");
  editor->PickText()->SetCommaText("North,East,South");
  editor->SetListOptions(editor->ListOptions() + TVnListOptions{loMultiSelectList});
  ASSERT_TRUE(editor->MultiSelectList());
  editor->SetText("N,E");
  EXPECT_EQ(editor->ShownText(), "North ...");
  Focus(editor);
  EXPECT_EQ(editor->ShownText(), "North,East");
  Leave();
  editor->SetText("");
  EXPECT_EQ(editor->ShownText(), "...");
  editor->SetDelimiterText("; ");
  // The delimiter text "; " is used both to split and to join. Parts that match nothing, such as
  // "nothing", pass through unchanged.
  editor->SetText("S; N");
  Focus(editor);
  EXPECT_EQ(editor->ShownText(), "South; North");
  EXPECT_EQ(editor->DoSetText("East; nothing; South"), "E; nothing; S");
}

// ---- Pick lists loaded from a dataset ----

TEST_F(CustomEditorTest, PickListsLoadFromADatasetAndLeaveItAsItWas) {
  // The rows are, in order: b/Same, a/Zed, B/Same, b/Dup, A/same and an empty pair. The cursor is
  // left on the second row so the test can check that loading puts it back.
  TMemoryDataSet* rows = TMemoryDataSet::Create(form);
  rows->FieldDefs()->Add("Value", ftString, 10);
  rows->FieldDefs()->Add("Caption", ftString, 10);
  rows->CreateDataSet();
  rows->Fields()->SetLifeCycles(TFieldLifeCycles{lcPersistent});  // the fields outlive Close
  for (auto [value, text] : {std::pair{"b", "Same"}, {"a", "Zed"}, {"B", "Same"}, {"b", "Dup"}, {"A", "same"}, {"", ""}})
    rows->AppendRecord({Variant(value), Variant(text)});
  rows->First();
  rows->Next();
  TField* value = rows->FieldByName("Value");
  TField* caption = rows->FieldByName("Caption");
  TVnDBEditor* editor = Make<TVnDBEditor>();

  // The empty value and the second b are dropped.
  editor->LoadPickList(value, false);
  EXPECT_EQ(editor->PickList()->CommaText(), "b,a,B,A") << "the editor tells letter cases apart";
  // Sorting compares values without regard to letter case, so only one entry per letter remains.
  editor->LoadPickList(value, true);
  EXPECT_EQ(editor->PickList()->CommaText(), "a,b") << "a sorted list keeps one letter case of a value";
  EXPECT_EQ(rows->RecNo(), 2) << "the dataset's record stays";
  // With poAppendToList the present items x, x, a stay first, each once, and only values not yet
  // present are added after them.
  editor->SetPickOptions({poAppendToList});
  editor->PickList()->SetCommaText("x,x,a");
  editor->LoadPickList(value, false);
  EXPECT_EQ(editor->PickList()->CommaText(), "x,a,b,B,A") << "present items first, once each";

  // Texts are sorted regardless of letter case with ties kept in reading order, and b keeps its
  // first text, Same. The dataset is closed first, so loading has to open it and close it again.
  editor->SetPickOptions({poSelectPickText, poSortedByText});
  rows->Close();
  editor->LoadPickText(value, caption, true);
  EXPECT_EQ(editor->PickList()->CommaText(), "b,B,A,a") << "like texts keep their reading order";
  EXPECT_EQ(editor->PickText()->CommaText(), "Same,Same,same,Zed");
  EXPECT_FALSE(rows->Active()) << "a closed dataset is closed again";
  editor->LoadPickText(value, caption, false);
  EXPECT_EQ(editor->PickList()->CommaText(), "b,a,B,A");
  EXPECT_EQ(editor->PickText()->CommaText(), "Same,Zed,Same,same");
  // A value field and a text field from two different datasets leave both lists empty.
  editor->LoadPickText(value, names->FieldByName("Name"), true);
  EXPECT_EQ(editor->PickList()->Count(), 0) << "fields of two datasets load nothing";
  EXPECT_EQ(editor->PickText()->Count(), 0);
}

// ---- Bound to a grid ----

TEST_F(CustomEditorTest, WithAGridTheColumnsSettingsApply) {
  auto* grid = TVnDBGrid::Create(form);
  grid->SetBounds(20, 200, 600, 200);
  grid->SetParent(form);
  grid->SetDataSource(source);
  TVnColumn* status = grid->Columns()->Add();
  status->SetFieldName("Status");
  status->PickList()->SetCommaText("N,E,S");
  status->PickText()->SetCommaText("North,East,South");
  TVnDBEditor* editor = StatusEditor();
  // The editor's own pick list is cleared and its button set to ebsNone, so everything seen next
  // comes from the column.
  editor->SetPickList(nullptr);
  editor->SetButtonStyle(ebsNone);
  // Binding finds the grid column by the editor's DataField, Status.
  editor->SetDBGrid(grid);
  EXPECT_EQ(editor->Column(), status);
  EXPECT_EQ(editor->ButtonStyle(), ebsAuto);
  // The editor's own pick data is out of use, and the column's pick list and texts decide the
  // style and the shown text.
  EXPECT_FALSE(editor->PickDataActive());
  EXPECT_EQ(editor->PickIndex(), -1);
  EXPECT_EQ(editor->EditorStyle(), edsDropDownList);
  EXPECT_EQ(editor->ShownText(), "North");
  // Unbound, its own settings are back.
  editor->SetDBGrid(nullptr);
  EXPECT_EQ(editor->Column(), nullptr);
  EXPECT_EQ(editor->ButtonStyle(), ebsNone);
  EXPECT_EQ(editor->EditorStyle(), edsSimple);
}

TEST_F(CustomEditorTest, TheGridColumnEditorWritesThroughItsColumn) {
  auto* grid = TVnDBGrid::Create(form);
  grid->SetBounds(20, 200, 600, 200);
  grid->SetParent(form);
  grid->SetDataSource(source);
  TVnColumn* note = grid->Columns()->Add();
  note->SetFieldName("Note");
  // The column editor finds its column by name, and "note" is resolved to the field's spelling,
  // Note.
  auto* editor = Make<TVnDBColumn>("NoteColumn");
  editor->SetDBGrid(grid);
  editor->SetDataColumn("note");
  EXPECT_EQ(editor->Column(), note);
  EXPECT_EQ(editor->DataColumn(), "Note");
  editor->SetText("ignored");  // the column supplies the text
  EXPECT_EQ(editor->ShownText(), "first");
  Focus(editor);
  Input.Key('A', {ssCtrl});
  Input.Type("changed");
  Input.Key(VK_RETURN);
  // The typed text reaches both the field and the grid column's display.
  EXPECT_EQ(Field("Note"), "changed");
  EXPECT_EQ(grid->Columns()->GetColumn(0)->DisplayText(), "changed");
}

// ---- Form files ----

TEST_F(CustomEditorTest, AFormFileKeepsTheSettingsAndNotTheNamedLabel) {
  TVnDBEditor* editor = StatusEditor();
  editor->SetLookupListTitles("Status");
  editor->SetImeMode(imOpen);
  editor->SetImeName("Pinyin");
  editor->Touch()->SetInteractiveGestures({igZoom, igTwoFingerTap});
  editor->Touch()->SetTabletOptions({toFlicks});
  // ComponentToText writes the streamed properties as text, and the checks look for single lines
  // in it.
  const String text = ComponentToText(editor);
  EXPECT_NE(text.find("Touch.InteractiveGestures = [igZoom, igTwoFingerTap]"), String::npos) << text;
  EXPECT_NE(text.find("Touch.TabletOptions = [toFlicks]"), String::npos) << text;
  EXPECT_NE(text.find("PickList.Strings"), String::npos) << text;
  EXPECT_NE(text.find("ImeMode = imOpen"), String::npos) << text;
  EXPECT_NE(text.find("DataField = 'Status'"), String::npos) << text;
  // A label caption that was never set is not written.
  EXPECT_EQ(text.find("EditorLabel.Caption"), String::npos) << text;
  editor->EditorLabel()->SetCaption("&Status");
  const String labelled = ComponentToText(editor);
  EXPECT_NE(labelled.find("EditorLabel.Caption = '&Status'"), String::npos) << labelled;

  // Created without an owner, so Finally frees it when the scope ends.
  auto* copy = TVnDBEditor::Create(nullptr);
  auto freeCopy = Finally([&] { copy->Free(); });
  ReadComponentFromText(labelled, copy);
  EXPECT_EQ(copy->PickList()->CommaText(), "N,E,S");
  EXPECT_EQ(copy->PickText()->CommaText(), "North,East,South");
  EXPECT_EQ(copy->DataField(), "Status");
  EXPECT_EQ(copy->LookupListTitles(), "Status");
  EXPECT_EQ(copy->ImeMode(), imOpen);
  EXPECT_EQ(copy->ImeName(), "Pinyin");
  EXPECT_EQ(copy->EditorLabel()->Caption(), "&Status");
  EXPECT_EQ(copy->Touch()->InteractiveGestures(), (TInteractiveGestures{igZoom, igTwoFingerTap}));
  // Writing TabletOptions switches off ParentTabletOptions in the copy, and the gesture options,
  // never written, keep their default.
  EXPECT_FALSE(copy->Touch()->ParentTabletOptions());
  EXPECT_EQ(copy->Touch()->TabletOptions(), TTabletOptions{toFlicks});
  EXPECT_EQ(copy->Touch()->InteractiveGestureOptions(), TTouchManager::DefaultInteractiveGestureOptions);
}

}  // namespace editortest
