// The dialog service, message boxes, the test script and the common dialogs' logic. The
// built-in forms are in DialogForms.cpp.
#include "platform/ui/Dialogs.h"

#include <filesystem>
#include <map>

#include "platform/ui/DialogForms.h"

namespace vcl {

namespace {
// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; SetDialogHook, RunDialog and DialogHookInstalled all share it, and an empty
// function means no hook is installed.
TDialogHook& DialogHook() {
  static TDialogHook hook;
  return hook;
}

// The order in which FirstDefault searches once OK and Yes are ruled out.
const TMsgDlgBtn AllButtons[] = {mbYes, mbNo,    mbOK,      mbCancel,   mbAbort, mbRetry,
                                 mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};

// OK wins, then Yes, then the first button in AllButtons order; for example {mbNo, mbCancel} gives
// mbNo, and an empty set gives mbOK.
TMsgDlgBtn FirstDefault(TMsgDlgButtons buttons) {
  if (buttons.Contains(mbOK)) return mbOK;
  if (buttons.Contains(mbYes)) return mbYes;
  for (TMsgDlgBtn b : AllButtons)
    if (buttons.Contains(b)) return b;
  return mbOK;
}

// Replacement forms by dialog kind; SetDialogForm's operator[] can leave an empty entry behind, so
// RunDialog checks that an entry is both present and callable.
std::map<TDialogKind, TDialogForm>& InstalledForms() {
  static std::map<TDialogKind, TDialogForm> forms;
  return forms;
}

// Newest folder first; AddRecentFolder keeps it free of duplicates and at most cRecentFolderCount
// long.
std::vector<String>& RecentFolderList() {
  static std::vector<String> folders;
  return folders;
}

// A bare name such as "a.txt" has an empty parent and counts as existing; the error_code overload
// makes a failed query return false instead of throwing.
bool FolderOfExists(const String& name) {
  std::error_code ec;
  const auto parent = std::filesystem::path(name).parent_path();
  return parent.empty() || std::filesystem::is_directory(parent, ec);
}
}  // namespace

TModalResult ModalResultOf(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
  }
  // Reached only for a value outside the enumeration.
  return mrNone;
}

String ButtonCaption(TMsgDlgBtn button) {
  switch (button) {
    case mbYes: return "&Yes";
    case mbNo: return "&No";
    case mbOK: return "OK";
    case mbCancel: return "Cancel";
    case mbAbort: return "&Abort";
    case mbRetry: return "&Retry";
    case mbIgnore: return "&Ignore";
    case mbAll: return "&All";
    case mbNoToAll: return "N&o to All";
    case mbYesToAll: return "Yes to &All";
    case mbHelp: return "&Help";
    case mbClose: return "&Close";
  }
  return String();
}

String DialogTypeCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
  }
  // A custom message takes the application's title, or an empty caption when there is no
  // Application.
  return Application ? Application->Title() : String();
}

// ---- The service -----------------------------------------------------------------------------------

TDialogHook SetDialogHook(TDialogHook hook) {
  // Returns the previous hook so the caller can put it back, as TDialogScript's destructor does.
  TDialogHook old = std::move(DialogHook());
  DialogHook() = std::move(hook);
  return old;
}

TDialogForm SetDialogForm(TDialogKind kind, TDialogForm form) {
  // When the kind has no entry, operator[] creates an empty one, so the returned form is empty;
  // installing an empty form brings the built-in form back.
  TDialogForm old = std::move(InstalledForms()[kind]);
  InstalledForms()[kind] = std::move(form);
  return old;
}

const std::vector<String>& RecentFolders() { return RecentFolderList(); }

void AddRecentFolder(const String& folder) {
  if (folder.empty()) return;
  std::vector<String>& folders = RecentFolderList();
  // Removing the folder before inserting it moves a repeat to the front; for example [b, a] plus a
  // gives [a, b].
  std::erase(folders, folder);
  folders.insert(folders.begin(), folder);
  if (folders.size() > cRecentFolderCount) folders.resize(cRecentFolderCount);
}

bool DialogHookInstalled() { return static_cast<bool>(DialogHook()); }

// A call goes to the hook first, then to an installed form, then to a built-in form; Result is
// reset so a hook that sets nothing yields mrNone.
TModalResult RunDialog(TDialogCall& call) {
  call.Result = mrNone;
  if (DialogHook()) {
    TDialogHook hook = DialogHook();  // a copy: the hook may replace itself
    hook(call);
    return call.Result;
  }
  // find rather than operator[], so that looking up a kind never adds an entry.
  if (auto installed = InstalledForms().find(call.Kind); installed != InstalledForms().end() && installed->second) {
    TDialogForm form = installed->second;
    return call.Result = form(call);
  }
  switch (call.Kind) {
    case dkMessage: return call.Result = dialog_detail::ShowMessageForm(call);
    case dkOpen:
    case dkSave: return call.Result = dialog_detail::ShowFileForm(call);
    case dkColor: return call.Result = dialog_detail::ShowColorForm(call);
    case dkFont: return call.Result = dialog_detail::ShowFontForm(call);
  }
  // An unknown kind shows nothing and leaves call.Result at mrNone.
  return mrNone;
}

// ---- Messages ------------------------------------------------------------------------------------

Integer MessageDlg(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, Integer helpCtx,
                   TMsgDlgBtn defaultButton) {
  if (buttons.Empty()) throw EInvalidOperation("A message dialog needs at least one button");
  TDialogCall call;
  call.Kind = dkMessage;
  call.Caption = DialogTypeCaption(dlgType);
  call.Text = msg;
  call.DlgType = dlgType;
  call.Buttons = buttons;
  // A default that is not among the buttons is replaced, so the form always has a button to focus.
  call.DefaultButton = buttons.Contains(defaultButton) ? defaultButton : FirstDefault(buttons);
  call.HelpContext = helpCtx;
  const TModalResult result = RunDialog(call);
  // A dialog closed without an answer, or a hook that set no Result, reads as Cancel.
  return result == mrNone ? mrCancel : result;
}

Integer MessageDlg(const String& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, Integer helpCtx) {
  return MessageDlg(msg, dlgType, buttons, helpCtx, FirstDefault(buttons));
}

void ShowMessage(const String& msg) { MessageDlg(msg, mtCustom, TMsgDlgButtons{mbOK}, 0); }

Integer MessageBox(const String& text, const String& caption, Cardinal flags) {
  // One row per button kind, indexed by the low nibble of flags; counts gives how many entries of
  // each row are real, and the padding repeats the last one.
  static const TMsgDlgBtn sets[][3] = {{mbOK, mbOK, mbOK},       {mbOK, mbCancel, mbCancel},
                                       {mbAbort, mbRetry, mbIgnore}, {mbYes, mbNo, mbCancel},
                                       {mbYes, mbNo, mbNo},      {mbRetry, mbCancel, mbCancel}};
  static const Integer counts[] = {1, 2, 3, 3, 2, 2};
  const Cardinal kind = flags & 0xF;
  if (kind >= 6) throw EInvalidOperation("MessageBox: unknown button flags");
  TMsgDlgButtons buttons;
  for (Integer i = 0; i < counts[kind]; ++i) buttons.Include(sets[kind][i]);
  // The default's index comes from bits 8 to 11 and is clamped to the row; an index of 2 on an
  // OK/Cancel box gives min(2, 1) = 1, so Cancel.
  const Integer defIndex = std::min<Integer>(static_cast<Integer>((flags >> 8) & 0xF), counts[kind] - 1);
  TMsgDlgType type = mtCustom;
  // An unrecognised icon nibble leaves mtCustom, which shows no icon.
  switch (flags & 0xF0) {
    case MB_ICONERROR: type = mtError; break;
    case MB_ICONQUESTION: type = mtConfirmation; break;
    case MB_ICONWARNING: type = mtWarning; break;
    case MB_ICONINFORMATION: type = mtInformation; break;
    default: break;
  }
  TDialogCall call;
  call.Kind = dkMessage;
  call.Caption = caption;
  call.Text = text;
  call.DlgType = type;
  call.Buttons = buttons;
  call.DefaultButton = sets[kind][defIndex];
  // For example, a Yes/No box that is closed returns mrNo, and an OK-only box answered with
  // mrCancel returns mrOk.
  TModalResult result = RunDialog(call);
  // The close box of a box without Cancel answers its only safe button.
  if (result == mrNone || (result == mrCancel && !buttons.Contains(mbCancel)))
    result = buttons.Contains(mbCancel) ? mrCancel : kind == MB_YESNO ? mrNo : mrOk;
  return result;  // ID* values equal the modal results
}

// ---- Test script ---------------------------------------------------------------------------------

TDialogScript::TDialogScript() {
  // The hook calls back into this object; the destructor restores the saved hook, so nested
  // scripts unwind in reverse order and no hook outlives its script.
  FOld = SetDialogHook([this](TDialogCall& call) { Run(call); });
}

TDialogScript::~TDialogScript() { SetDialogHook(std::move(FOld)); }

// Steps are consumed first in, first out, one for each dialog shown.
TDialogScript& TDialogScript::ExpectMessage(const String& text, TModalResult result) {
  Step s;
  s.CheckText = true;
  s.Text = text;
  s.Result = result;
  FSteps.push_back(std::move(s));
  return *this;
}

// Answers the next dialog whatever its text.
TDialogScript& TDialogScript::Answer(TModalResult result) {
  Step s;
  s.Result = result;
  FSteps.push_back(std::move(s));
  return *this;
}

TDialogScript& TDialogScript::AnswerFile(const String& fileName) {
  Step s;
  s.Fill = [fileName](TDialogCall& call) { call.FileName = fileName; };
  FSteps.push_back(std::move(s));
  return *this;
}

TDialogScript& TDialogScript::AnswerColor(TColor color) {
  Step s;
  s.Fill = [color](TDialogCall& call) { call.Color = color; };
  FSteps.push_back(std::move(s));
  return *this;
}

TDialogScript& TDialogScript::AnswerFont(const String& name, Integer size) {
  Step s;
  s.Fill = [name, size](TDialogCall& call) {
    // With no font in the call, the step answers without changing anything.
    if (!call.Font) return;
    call.Font->SetName(name);
    call.Font->SetSize(size);
  };
  FSteps.push_back(std::move(s));
  return *this;
}

void TDialogScript::Run(TDialogCall& call) {
  // Every call is recorded before it is checked, including one that then throws.
  FCalls.push_back(call);
  // A dialog the test did not expect fails at once, showing its text.
  if (FSteps.empty()) throw EInvalidOperation("Unexpected dialog: \"" + call.Text + "\"");
  Step step = std::move(FSteps.front());
  FSteps.pop_front();
  if (step.CheckText && step.Text != call.Text)
    throw EInvalidOperation("Dialog text \"" + call.Text + "\" where \"" + step.Text + "\" was expected");
  if (step.Fill) step.Fill(call);
  // Set after Fill, so a step's filler cannot override the scripted result.
  call.Result = step.Result;
}

// ---- Common dialogs --------------------------------------------------------------------------------

bool TCommonDialog::Run(TDialogCall& call) {
  call.HelpContext = FHelpContext;
  // OnShow runs before the dialog; the Finally guard fires OnClose even when RunDialog throws.
  if (OnShow) OnShow(this);
  auto closing = Finally([this] {
    if (OnClose) OnClose(this);
  });
  // Only mrOk counts as accepted.
  return RunDialog(call) == mrOk;
}

void TOpenDialog::SetDefaultExt(const String& value) {
  // Only one leading dot is dropped: ".txt" becomes "txt".
  FDefaultExt = !value.empty() && value[0] == '.' ? value.substr(1) : value;
}

bool TOpenDialog::Acceptable(const String& fileName) const {
  if (FOptions.Contains(ofFileMustExist) && !FileExists(fileName)) return false;
  if (FOptions.Contains(ofPathMustExist) && !FolderOfExists(fileName)) return false;
  return true;
}

// For a save, ofFileMustExist checks only that the folder exists; the overwrite question defaults
// to No, so Enter declines.
bool TSaveDialog::Acceptable(const String& fileName) const {
  if ((Options().Contains(ofPathMustExist) || Options().Contains(ofFileMustExist)) && !FolderOfExists(fileName))
    return false;
  if (Options().Contains(ofOverwritePrompt) && FileExists(fileName))
    return MessageDlg(fileName + " already exists.\nDo you want to replace it?", mtWarning,
                      TMsgDlgButtons{mbYes, mbNo}, 0, mbNo) == mrYes;
  return true;
}

bool TOpenDialog::Execute() {
  TDialogCall call;
  call.Kind = Kind();
  call.Caption = !FTitle.empty() ? FTitle : Kind() == dkSave ? String("Save As") : String("Open");
  call.FileName = FFileName;
  call.Filter = FFilter;
  call.FilterIndex = FFilterIndex;
  call.InitialDir = FInitialDir;
  call.DefaultExt = FDefaultExt;
  // An empty name is treated as a cancel.
  if (!Run(call) || call.FileName.empty()) return false;
  String name = call.FileName;
  // The extension is added only when the name has none: "report" becomes "report.txt", while
  // "a.tar" stays as it is.
  if (!FDefaultExt.empty() && std::filesystem::path(name).extension().empty()) name += "." + FDefaultExt;
  // A relative name is taken relative to InitialDir.
  if (!FInitialDir.empty() && std::filesystem::path(name).is_relative())
    name = (std::filesystem::path(FInitialDir) / std::filesystem::path(name)).string();
  // A rejected name leaves FileName and FilterIndex as they were.
  if (!Acceptable(name)) return false;
  FFileName = name;
  FFilterIndex = call.FilterIndex;
  if (!FOptions.Contains(ofDontAddToRecent)) {
    std::error_code ec;
    // If absolute() fails it returns an empty path, whose parent is empty, and AddRecentFolder
    // ignores an empty folder.
    AddRecentFolder(std::filesystem::absolute(std::filesystem::path(name), ec).parent_path().string());
  }
  return true;
}

TColorDialog::TColorDialog(TComponent* owner) : TCommonDialog(owner), FCustomColors(TStringList::Create()) {}
TColorDialog::~TColorDialog() { vcl::Free(FCustomColors); }

bool TColorDialog::Execute() {
  TDialogCall call;
  call.Kind = dkColor;
  call.Caption = "Color";
  call.Color = FColor;
  call.CustomColors = FCustomColors;
  // A cancelled dialog leaves Color unchanged.
  if (!Run(call)) return false;
  FColor = call.Color;
  return true;
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(TFont::Create()) {}
TFontDialog::~TFontDialog() { vcl::Free(FFont); }

bool TFontDialog::Execute() {
  // The dialog edits a copy, so a cancel leaves FFont untouched; the Finally guard frees the copy
  // on every exit, including a throw.
  TFont* shown = TFont::Create();
  auto freeShown = Finally([&] { vcl::Free(shown); });
  shown->Assign(FFont);
  TDialogCall call;
  call.Kind = dkFont;
  call.Caption = "Font";
  call.Font = shown;
  if (!Run(call)) return false;
  FFont->Assign(shown);
  return true;
}

}  // namespace vcl
