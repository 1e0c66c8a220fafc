// The file dialogs' form: the folder shown ("Look in", with the recent folders to go to), its
// subfolders and the files the chosen type lets through, the file name and the file types.
//
// Keys: Tab walks the boxes; in the list the arrows choose, Enter opens a folder or confirms a
// file, Backspace goes up to the parent folder; Enter in the name box opens a folder typed there,
// takes a name with * or ? as the list's mask, and confirms any other name. The form answers the
// chosen path (the folder joined with the name) and the chosen type's index.
#include <fnmatch.h>

#include <algorithm>
#include <filesystem>

#include "platform/rtl/UnitInit.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/ComboBox.h"
#include "platform/stdctrls/Edit.h"
#include "platform/stdctrls/Label.h"
#include "platform/stdctrls/ListBox.h"
#include "platform/ui/Dialogs.h"

namespace vcl {
namespace {

namespace fs = std::filesystem;

// A folder in the list ends with the separator, so it reads as a folder and sorts apart.
constexpr char cFolderMark = '/';

struct TFileType {
  String Text;
  std::vector<String> Masks;
};

// "Text files|*.txt;*.csv|All files|*" as types; no filter lists everything.
std::vector<TFileType> FileTypes(const String& filter) {
  std::vector<String> parts;
  String part;
  for (char ch : filter) {
    if (ch == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  parts.push_back(part);
  std::vector<TFileType> types;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    TFileType type{parts[i], {}};
    String mask;
    for (char ch : parts[i + 1] + ";") {
      if (ch != ';') {
        mask += ch;
      } else if (!Trim(mask).empty()) {
        type.Masks.push_back(Trim(mask));
        mask.clear();
      }
    }
    types.push_back(type);
  }
  if (types.empty()) types.push_back({"All files (*)", {"*"}});
  return types;
}

bool Matches(const std::vector<String>& masks, const String& name) {
  return std::any_of(masks.begin(), masks.end(), [&](const String& mask) {
    return mask == "*.*" || fnmatch(mask.c_str(), name.c_str(), 0) == 0;
  });
}

class TFileForm {
 public:
  explicit TFileForm(TDialogCall& call);
  ~TFileForm() { vcl::Free(FForm); }
  TFileForm(const TFileForm&) = delete;
  TFileForm& operator=(const TFileForm&) = delete;
  TModalResult Show();

 private:
  template <class T>
  T* Place(Integer left, Integer top, Integer width, Integer height);
  TLabel* PlaceLabel(const String& caption, Integer top, TWinControl* focus);
  // Shows the folder; false (and the folder shown stays) when it cannot be read.
  bool Open(const fs::path& folder);
  void Refill();
  void FillLookIn();
  void Accept(TObject*);
  void Up(TObject*);
  void ListClick(TObject*);
  void ListKeyDown(TObject*, Word& key, TShiftState shift);
  void LookInSelect(TObject*);
  void TypeSelect(TObject*);
  bool ChosenIsFolder() const;

  TDialogCall& FCall;
  TForm* FForm;
  TComboBox* FLookIn;
  TButton* FUp;
  TListBox* FList;
  TEdit* FName;
  TComboBox* FTypes;
  std::vector<TFileType> FFileTypes;
  std::vector<String> FMasks;
  fs::path FFolder;
  String FChosen;
};

constexpr Integer cWidth = 520;
constexpr Integer cLabelWidth = 88;
constexpr Integer cButtonWidth = 80;
constexpr Integer cMargin = 8;

template <class T>
T* TFileForm::Place(Integer left, Integer top, Integer width, Integer height) {
  auto* c = T::Create(FForm);
  c->SetBounds(left, top, width, height);
  c->SetParent(FForm);
  return c;
}

TLabel* TFileForm::PlaceLabel(const String& caption, Integer top, TWinControl* focus) {
  auto* label = Place<TLabel>(cMargin, top + 4, cLabelWidth, 16);
  label->SetCaption(caption);
  label->SetFocusControl(focus);
  return label;
}

TFileForm::TFileForm(TDialogCall& call) : FCall(call), FForm(TForm::Create(nullptr)) {
  FForm->SetBorderStyle(bsDialog);
  FForm->SetPosition(poScreenCenter);
  FForm->SetCaption(call.Caption);
  FForm->HandleNeeded();  // the frame exists, so the client size set now holds
  FForm->SetClientWidth(cWidth);
  FForm->SetClientHeight(340);
  const Integer boxLeft = cMargin + cLabelWidth;
  const Integer boxWidth = cWidth - boxLeft - cButtonWidth - 2 * cMargin;
  const Integer buttonLeft = cWidth - cButtonWidth - cMargin;

  FLookIn = Place<TComboBox>(boxLeft, cMargin, boxWidth, 23);
  FLookIn->SetStyle(csDropDownList);
  FLookIn->OnSelect = TNotifyEvent(this, &TFileForm::LookInSelect);
  PlaceLabel("Look &in:", cMargin, FLookIn);
  FUp = Place<TButton>(buttonLeft, cMargin, cButtonWidth, 23);
  FUp->SetCaption("&Up");
  FUp->SetHint("Up one level");
  FUp->SetShowHint(true);
  FUp->OnClick = TNotifyEvent(this, &TFileForm::Up);

  FList = Place<TListBox>(cMargin, 40, cWidth - 2 * cMargin, 220);
  FList->OnClick = TNotifyEvent(this, &TFileForm::ListClick);
  FList->OnDblClick = TNotifyEvent(this, &TFileForm::Accept);
  FList->OnKeyDown = TKeyEvent(this, &TFileForm::ListKeyDown);

  FName = Place<TEdit>(boxLeft, 272, boxWidth, 23);
  PlaceLabel("File &name:", 272, FName);
  FTypes = Place<TComboBox>(boxLeft, 304, boxWidth, 23);
  FTypes->SetStyle(csDropDownList);
  FTypes->OnSelect = TNotifyEvent(this, &TFileForm::TypeSelect);
  PlaceLabel("Files of &type:", 304, FTypes);
  // The tab order: look in, up, the list, the name, the types, then the buttons.
  auto* ok = Place<TButton>(buttonLeft, 271, cButtonWidth, 25);
  ok->SetCaption(call.Kind == dkSave ? "&Save" : "&Open");
  ok->SetDefault(true);
  ok->OnClick = TNotifyEvent(this, &TFileForm::Accept);
  auto* cancel = Place<TButton>(buttonLeft, 303, cButtonWidth, 25);
  cancel->SetCaption("Cancel");
  cancel->SetCancel(true);
  cancel->SetModalResult(mrCancel);

  FFileTypes = FileTypes(call.Filter);
  for (const TFileType& type : FFileTypes) FTypes->Items()->Add(type.Text);
  const Integer typeIndex = std::clamp<Integer>(call.FilterIndex, 1, static_cast<Integer>(FFileTypes.size())) - 1;
  FTypes->SetItemIndex(typeIndex);
  FMasks = FFileTypes[typeIndex].Masks;

  // Start where the name points, else in the initial folder, else in the current one.
  std::error_code ec;
  const fs::path named(call.FileName);
  fs::path start = !call.InitialDir.empty() ? fs::path(call.InitialDir) : fs::current_path(ec);
  if (named.has_parent_path()) start = named.is_absolute() ? named.parent_path() : start / named.parent_path();
  if (!Open(start)) Open(fs::current_path(ec));
  FName->SetText(named.filename().string());
  FForm->SetActiveControl(FName);
}

TModalResult TFileForm::Show() {
  const TModalResult result = FForm->ShowModal();
  if (result != mrOk) return result;
  FCall.FileName = FChosen;
  FCall.FilterIndex = FTypes->ItemIndex() + 1;
  return result;
}

bool TFileForm::Open(const fs::path& folder) {
  std::error_code ec;
  const fs::path full = fs::weakly_canonical(fs::absolute(folder, ec), ec);
  if (ec || !fs::is_directory(full, ec)) return false;
  fs::directory_iterator probe(full, ec);
  if (ec) {
    MessageDlg("Cannot open the folder " + full.string() + ": " + ec.message() + ".", mtError, {mbOK}, 0);
    return false;
  }
  FFolder = full;
  FillLookIn();
  Refill();
  return true;
}

void TFileForm::FillLookIn() {
  TStrings* items = FLookIn->Items();
  items->Clear();
  items->Add(FFolder.string());
  for (const String& folder : RecentFolders())
    if (items->IndexOf(folder) < 0) items->Add(folder);
  FLookIn->SetItemIndex(0);
}

void TFileForm::Refill() {
  std::vector<String> folders;
  std::vector<String> files;
  std::error_code ec;
  for (fs::directory_iterator it(FFolder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
       it.increment(ec)) {
    const String name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden, as the system's dialogs keep them
    std::error_code kindError;
    if (it->is_directory(kindError)) folders.push_back(name + cFolderMark);
    else if (Matches(FMasks, name)) files.push_back(name);
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  TStrings* items = FList->Items();
  items->BeginUpdate();
  items->Clear();
  for (const String& folder : folders) items->Add(folder);
  for (const String& file : files) items->Add(file);
  items->EndUpdate();
}

bool TFileForm::ChosenIsFolder() const {
  const Integer index = FList->ItemIndex();
  if (index < 0) return false;
  const String item = FList->Items()->Strings(index);
  return !item.empty() && item.back() == cFolderMark;
}

void TFileForm::Accept(TObject*) {
  if (FForm->ActiveControl() == FList && ChosenIsFolder()) {
    const String item = FList->Items()->Strings(FList->ItemIndex());
    Open(FFolder / item.substr(0, item.size() - 1));
    if (FList->Items()->Count() > 0) FList->SetItemIndex(0);
    return;
  }
  const String typed = Trim(FName->Text());
  if (typed.empty()) return;
  const fs::path path = fs::path(typed).is_absolute() ? fs::path(typed) : FFolder / typed;
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    if (Open(path)) FName->SetText("");
    return;
  }
  if (typed.find_first_of("*?") != String::npos) {
    FMasks = {typed};
    Refill();
    FName->SetText("");
    return;
  }
  FChosen = path.string();
  FForm->SetModalResult(mrOk);
}

void TFileForm::Up(TObject*) {
  if (!FFolder.has_parent_path() || FFolder.parent_path() == FFolder) return;
  // The folder left stays chosen, so that Enter goes back into it.
  const String left = FFolder.filename().string() + cFolderMark;
  if (Open(FFolder.parent_path())) FList->SetItemIndex(FList->Items()->IndexOf(left));
}

void TFileForm::ListClick(TObject*) {
  if (FList->ItemIndex() >= 0 && !ChosenIsFolder()) FName->SetText(FList->Items()->Strings(FList->ItemIndex()));
}

void TFileForm::ListKeyDown(TObject*, Word& key, TShiftState) {
  if (key != VK_BACK) return;
  key = 0;
  Up(nullptr);
}

void TFileForm::LookInSelect(TObject*) {
  const String chosen = FLookIn->Items()->Strings(FLookIn->ItemIndex());
  if (!Open(fs::path(chosen))) FillLookIn();
}

void TFileForm::TypeSelect(TObject*) {
  FMasks = FFileTypes[FTypes->ItemIndex()].Masks;
  Refill();
}

TModalResult ShowFileForm(TDialogCall& call) { return TFileForm(call).Show(); }

TDialogForm previousOpen;
TDialogForm previousSave;

void InstallFileForms() {
  previousOpen = SetDialogForm(dkOpen, &ShowFileForm);
  previousSave = SetDialogForm(dkSave, &ShowFileForm);
}

void RemoveFileForms() {
  SetDialogForm(dkOpen, std::move(previousOpen));
  SetDialogForm(dkSave, std::move(previousSave));
}

const TUnitRegistration fileFormsUnit("VclFileDialogForms", {}, &InstallFileForms, &RemoveFileForms);

}  // namespace
}  // namespace vcl
