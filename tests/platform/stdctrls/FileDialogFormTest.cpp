// The file dialogs' form walked as a user walks it: the folder list by keys (into a folder, back
// up with Backspace, a file confirmed with Enter), the file type filter, names and masks typed in
// the name box, the recent folders, and Esc.
#include <filesystem>
#include <fstream>

#include "ButtonsTestSupport.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/ui/Dialogs.h"
#include "tests/platform/ui/ModalScript.h"

namespace stdctrlstest {
namespace {

namespace fs = std::filesystem;

// A small folder tree: two folders, files of two types and a hidden one.
struct TFolderTree {
  fs::path root = fs::temp_directory_path() / ("varnix-file-dialog-" + std::to_string(::getpid()));
  TFolderTree() {
    fs::remove_all(root);
    fs::create_directories(root / "alpha");
    fs::create_directories(root / "beta");
    for (const char* name : {"one.dfm", "three.dfm", "two.txt", ".hidden.dfm", "alpha/inner.dfm", "beta/notes.txt"})
      std::ofstream(root / name) << "x";
  }
  ~TFolderTree() { fs::remove_all(root); }
};

template <class T>
std::vector<T*> ChildrenOf(TCustomForm* form) {
  std::vector<T*> found;
  for (Integer i = 0; i < form->ControlCount(); ++i)
    if (auto* c = dynamic_cast<T*>(form->Controls(i))) found.push_back(c);
  return found;
}

std::vector<String> Items(TStrings* items) {
  std::vector<String> out;
  for (Integer i = 0; i < items->Count(); ++i) out.push_back(items->Strings(i));
  return out;
}

class FileDialogForm : public ControlsTest {
 protected:
  // Runs the dialog; act plays the user on the shown form (the list, the look-in and type boxes).
  bool Run(TOpenDialog* dialog, const std::function<void(TCustomForm*, TListBox*, TComboBox*, TComboBox*)>& act) {
    bool acted = false;
    uitest::TFormModalScript script([&](TCustomForm* form) {
      if (acted) return;
      acted = true;
      const auto combos = ChildrenOf<TComboBox>(form);
      ASSERT_EQ(combos.size(), 2u);
      ASSERT_EQ(ChildrenOf<TListBox>(form).size(), 1u);
      act(form, ChildrenOf<TListBox>(form)[0], combos[0], combos[1]);
    });
    return dialog->Execute();
  }
  TFolderTree tree;
  const String filter = "Form files (*.dfm)|*.dfm|All files (*)|*";
};

TEST_F(FileDialogForm, KeysWalkTheFoldersAndFilterAndConfirmAFile) {
  auto* dialog = TOpenDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetFilter(filter);
  dialog->SetInitialDir(tree.root.string());
  dialog->SetOptions(TOpenOptions{ofFileMustExist});
  const bool confirmed = Run(dialog, [&](TCustomForm* form, TListBox* list, TComboBox* lookIn, TComboBox* types) {
    EXPECT_EQ(form->Caption(), "Open");
    EXPECT_EQ(lookIn->Text(), tree.root.string());
    // Folders first; only the chosen type's files; nothing hidden.
    EXPECT_EQ(Items(list->Items()), (std::vector<String>{"alpha/", "beta/", "one.dfm", "three.dfm"}));
    // Tab goes from the name to the types; Down takes the next type at once.
    Input.Key(VK_TAB);
    EXPECT_TRUE(types->Focused());
    Input.Key(VK_DOWN);
    EXPECT_EQ(Items(list->Items()), (std::vector<String>{"alpha/", "beta/", "one.dfm", "three.dfm", "two.txt"}));
    // Into the first folder with Enter, back up with Backspace: the folder left stays chosen.
    Input.Click(list, TPoint(5, 5));
    EXPECT_EQ(list->ItemIndex(), 0);
    Input.Key(VK_RETURN);
    EXPECT_EQ(lookIn->Text(), (tree.root / "alpha").string());
    EXPECT_EQ(Items(list->Items()), (std::vector<String>{"inner.dfm"}));
    Input.Key(VK_BACK);
    EXPECT_EQ(lookIn->Text(), tree.root.string());
    EXPECT_EQ(list->ItemIndex(), 0);
    // Down to the first file: its name goes to the name box; Enter confirms it.
    Input.Key(VK_DOWN);
    Input.Key(VK_DOWN);
    Input.Key(VK_RETURN);
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(dialog->FileName(), (tree.root / "one.dfm").string());
  EXPECT_EQ(dialog->FilterIndex(), 2);
  // The folder is offered again by the next file dialog.
  ASSERT_FALSE(RecentFolders().empty());
  EXPECT_EQ(RecentFolders().front(), tree.root.string());
}

TEST_F(FileDialogForm, TheNameBoxOpensFoldersTakesMasksAndNames) {
  auto* dialog = TSaveDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetFilter(filter);
  dialog->SetDefaultExt("dfm");
  dialog->SetInitialDir(tree.root.string());
  const bool confirmed = Run(dialog, [&](TCustomForm* form, TListBox* list, TComboBox* lookIn, TComboBox*) {
    EXPECT_EQ(form->Caption(), "Save As");
    Input.Type("beta");
    Input.Key(VK_RETURN);
    EXPECT_EQ(lookIn->Text(), (tree.root / "beta").string());
    EXPECT_TRUE(list->Items()->Count() == 0);
    Input.Type("*.txt");
    Input.Key(VK_RETURN);
    EXPECT_EQ(Items(list->Items()), (std::vector<String>{"notes.txt"}));
    Input.Type("layout");
    Input.Key(VK_RETURN);
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(dialog->FileName(), (tree.root / "beta" / "layout.dfm").string());
}

TEST_F(FileDialogForm, RecentFoldersAreOfferedAndEscCancels) {
  AddRecentFolder((tree.root / "beta").string());
  auto* dialog = TOpenDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetFilter(filter);
  dialog->SetFilterIndex(2);
  dialog->SetFileName((tree.root / "alpha" / "inner.dfm").string());
  dialog->SetOptions(TOpenOptions{ofDontAddToRecent});
  const bool confirmed = Run(dialog, [&](TCustomForm*, TListBox* list, TComboBox* lookIn, TComboBox*) {
    // The named file's folder first, then the recent ones.
    ASSERT_GE(lookIn->Items()->Count(), 2);
    EXPECT_EQ(lookIn->Items()->Strings(0), (tree.root / "alpha").string());
    EXPECT_EQ(lookIn->Items()->Strings(1), (tree.root / "beta").string());
    // Back from the name over the list and Up to the folders.
    for (int i = 0; i < 3; ++i) Input.Key(VK_TAB, TShiftState{ssShift});
    EXPECT_TRUE(lookIn->Focused());
    Input.Key(VK_DOWN);
    EXPECT_EQ(Items(list->Items()), (std::vector<String>{"notes.txt"}));
    Input.Key(VK_ESCAPE);
  });
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(dialog->FileName(), (tree.root / "alpha" / "inner.dfm").string());
}

TEST_F(FileDialogForm, TheUpButtonGoesToTheParentFolder) {
  auto* dialog = TOpenDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetInitialDir((tree.root / "alpha").string());
  const bool confirmed = Run(dialog, [&](TCustomForm* form, TListBox* list, TComboBox* lookIn, TComboBox*) {
    for (TButton* b : ChildrenOf<TButton>(form))
      if (b->Caption() == "&Up") Input.Click(b);
    EXPECT_EQ(lookIn->Text(), tree.root.string());
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "alpha/");
    Input.DoubleClick(list, TPoint(5, 5));
    EXPECT_EQ(lookIn->Text(), (tree.root / "alpha").string());
    Input.Key(VK_ESCAPE);
  });
  EXPECT_FALSE(confirmed);
}

// Every box and button but the list has an accelerator: Alt and the underlined letter go to it,
// and typing nothing on the way; a plain letter does so from a button.
TEST_F(FileDialogForm, TheAcceleratorsWalkTheDialog) {
  auto* dialog = TOpenDialog::Create(nullptr);
  auto freeDialog = Finally([&] { dialog->Free(); });
  dialog->SetFilter(filter);
  dialog->SetInitialDir(tree.root.string());
  const bool confirmed = Run(dialog, [&](TCustomForm* form, TListBox* list, TComboBox* lookIn, TComboBox* types) {
    auto* name = ChildrenOf<TEdit>(form).at(0);
    TButton* up = nullptr;
    for (TButton* b : ChildrenOf<TButton>(form))
      if (b->Caption() == "&Up") up = b;
    ASSERT_NE(up, nullptr);
    Input.Key('T', {ssAlt});
    EXPECT_TRUE(types->Focused());
    Input.Key(VK_DOWN);
    EXPECT_EQ(Items(list->Items()), (std::vector<String>{"alpha/", "beta/", "one.dfm", "three.dfm", "two.txt"}));
    Input.Key('I', {ssAlt});
    EXPECT_TRUE(lookIn->Focused());
    Input.Key(VK_TAB);
    EXPECT_TRUE(up->Focused());
    Input.Type("n");  // the button takes no characters: the letter is the name box's accelerator
    EXPECT_TRUE(name->Focused());
    EXPECT_EQ(name->Text(), "");
    Input.Type("alpha");
    Input.Key('O', {ssAlt});
    EXPECT_EQ(lookIn->Text(), (tree.root / "alpha").string());
    Input.Key('U', {ssAlt});
    EXPECT_EQ(lookIn->Text(), tree.root.string());
    Input.Key('N', {ssAlt});
    EXPECT_TRUE(name->Focused());
    Input.Type("two.txt");
    Input.Key('O', {ssAlt});
  });
  EXPECT_TRUE(confirmed);
  EXPECT_EQ(dialog->FileName(), (tree.root / "two.txt").string());
  EXPECT_EQ(dialog->FilterIndex(), 2);
}

}  // namespace
}  // namespace stdctrlstest
