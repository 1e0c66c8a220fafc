// The host's main window: the command bar (files, recent files, the inspector's view, About),
// the component palette, the object inspector and the designed form beside them.
//
// Edit: undo and redo of the form designer, cut, copy, paste and delete of its selection, and the
// selected controls brought to the front or sent to the back; the Edit command's menu and the
// right-click menu of a control offer them. Ctrl+N, Ctrl+O and Ctrl+S are New, Open and Save
// wherever the focus is in the host, on the designed form or in a design window, and so are
// Ctrl+Z and Ctrl+Y outside text boxes; Alt+F4 on the designed form closes the host.
//
// Files: New makes an empty form; Open reads a form file into a new form and keeps the open one
// when the file cannot be read (the reason goes to the user); Save writes the form file
// atomically. A modified form asks before it is replaced or the host closes.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "ComponentChooser.h"
#include "ComponentPalette.h"
#include "FileStamp.h"
#include "DesignSurface.h"
#include "FormClassName.h"
#include "FormDesigner.h"
#include "ObjectInspector.h"
#include "platform/stdctrls/Buttons.h"
#include "platform/stdctrls/Menus.h"
#include "platform/stdctrls/Panel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

namespace vcl {
class TComponentEditor;
class TDesignWindow;
}

namespace vnide {

class THostForm : public vcl::TForm {
  VCL_CLASS(THostForm, vcl::TForm)
 public:
  explicit THostForm(vcl::TComponent* owner);
  ~THostForm() override;
  void BeforeDestruction() override;

  // ---- Files ----
  // Each answers false when the user cancelled or the file could not be read or written (the
  // user was told why).
  bool NewForm();
  bool OpenForm(const vcl::String& fileName);
  // Save to the form's file (Save As when it has none). A file changed on disk since the host
  // read or wrote it (by another host, say) is overwritten only when the user says so.
  bool SaveForm();
  bool SaveFormAs(const vcl::String& fileName);
  // Asks to save a modified form: false when the user cancels (or the save failed).
  bool CloseQueryForm();
  const vcl::String& FileName() const { return FFileName; }
  // The class the form is saved under (FormClassName.h).
  vcl::String FormClass() const;
  // The most recent first.
  const std::vector<vcl::String>& RecentFiles() const { return FRecent; }

  // ---- Parts ----
  TFormDesigner* Surface() const { return FSurface.get(); }
  vcl::TForm* DesignedForm() const { return FSurface && !FSurface->RootGone() ? FSurface->Root() : nullptr; }
  TComponentPalette* Palette() const { return FPalette; }
  TObjectInspector* Inspector() const { return FInspector; }
  TComponentChooser* Chooser() const { return FChooser; }
  // Where the designed form stands, beside the tools.
  TDesignSurface* SurfaceArea() const { return FSurfaceArea; }
  vcl::TPopupMenu* ContextMenu() const { return FContextMenu; }
  vcl::TPopupMenu* EditMenu() const { return FEditMenu; }
  vcl::TPopupMenu* RecentMenu() const { return FRecentMenu; }
  vcl::TSpeedButton* CommandButton(const vcl::String& caption) const;
  // Builds the palette again from the registry.
  void RefreshPalette();
  // The About box: the host and every entry the packages added.
  vcl::String AboutText() const;
  void ShowAbout();

  // ---- Edit ----
  // A value typed into the inspector is set first (and nothing happens when it is refused).
  void Undo();
  void Redo();
  // The host's keys (Ctrl+N, Ctrl+O, Ctrl+S, and the Edit keys outside text boxes): true when
  // the key was one of them.
  bool HostShortCut(vcl::Word key, vcl::TShiftState shift);

  // The line at the bottom: what loaded, what happened last.
  void SetStatus(const vcl::String& text);
  vcl::String Status() const;

  // Puts the designed form at the start of the surface, beside the host's tools.
  void PlaceDesignedForm();
  // A design window, as it shows: every design window stays within their area (smaller where
  // the area is). One of the form's designer that would hide the component it edits or another
  // design window goes beside that component, covering the least of it, the form and the other
  // design windows; where it would still cover another design window, the two stand side by side,
  // made smaller to fit (the others narrower where the free room is too small). A window that
  // reopens where the user left it stays there.
  void PlaceDesignWindow(vcl::TDesignWindow* window);
  // Keeps every design window within the area the design windows have (below).
  void KeepDesignWindowsOnDesktop();
  // Where the design windows go: the desktop's work area less the host's caption (its close box),
  // command bar and palette, and less the inspector's side: beside the inspector, below the
  // palette.
  vcl::TRect DesignWindowArea();

 protected:
  bool CloseQuery() override;
  void Deactivate() override;
  void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
  void WndProc(vcl::TMessage& message) override;

 private:
  // The tools let go of the designed form and its designer goes (before another form or the
  // host's end).
  void DropDesignedForm();
  void Install(vcl::TForm* form, const vcl::String& fileName, const TFormFileRoot& root);
  // The form file's text: the form's place is the one its file gave until the user moves it.
  vcl::String FormText();
  // The place the file gets differs from the one it holds.
  bool FormMoved() const;
  void SetFilePlace(vcl::TPoint place);
  // False when the form's own file changed on disk meanwhile and the user keeps it.
  bool MayOverwrite(const vcl::String& fileName);
  // Shrinks the window to the area where it is larger, and brings it inside.
  void FitDesignWindow(vcl::TDesignWindow* window, const vcl::TRect& area);
  // The place the form file gets: the file's own Left and Top, each unless the user changed it.
  vcl::TPoint FilePlace() const;
  void SurfaceChanged(TSurfaceChange change);
  void ShowContextMenu(vcl::TComponent* component, vcl::TPoint screenPoint);
  void EditComponent(vcl::TComponent* component);
  void ShowError(const vcl::String& message);
  void AddRecent(const vcl::String& fileName);
  // Where the file dialogs start: the open file's folder, else the latest recent file's.
  vcl::String DialogFolder() const;
  void LoadRecent();
  void SaveRecent();
  void UpdateCaption();
  vcl::TSpeedButton* AddCommand(const vcl::String& caption, vcl::Integer& left,
                                const vcl::TNotifyEvent& onClick);
  void NewClick(vcl::TObject*);
  void OpenClick(vcl::TObject*);
  void SaveClick(vcl::TObject*);
  void SaveAsClick(vcl::TObject*);
  void RecentClick(vcl::TObject*);
  void RecentItemClick(vcl::TObject* sender);
  void CategoryClick(vcl::TObject*);
  void AboutClick(vcl::TObject*);
  void EditClick(vcl::TObject*);
  // The long part of every hint shown goes to the status line.
  void ShowHintInStatus(vcl::String& hint, bool& canShow, vcl::THintInfo& info);
  // The Edit menu's items (all), or only the z-order commands a control's right-click menu has.
  void AddEditItems(vcl::TMenuItem* parent, bool all);
  vcl::TMenuItem* AddMenuItem(vcl::TMenuItem* parent, const vcl::String& caption, const vcl::String& shortCut,
                              std::function<void()> action, bool enabled = true);
  // The focus is where text is typed: the Edit keys are the text's.
  bool TypingText() const;

  vcl::TPanel* FCommands = nullptr;
  vcl::TPanel* FStatus = nullptr;
  TComponentPalette* FPalette = nullptr;
  TObjectInspector* FInspector = nullptr;
  TComponentChooser* FChooser = nullptr;
  TDesignSurface* FSurfaceArea = nullptr;
  vcl::TPopupMenu* FContextMenu = nullptr;
  vcl::TPopupMenu* FRecentMenu = nullptr;
  vcl::TPopupMenu* FEditMenu = nullptr;
  vcl::TShowHintEvent FPreviousOnShowHint;
  vcl::TComponentEditor* FMenuEditor = nullptr;
  std::unique_ptr<TFormDesigner> FSurface;
  vcl::String FFileName;
  // The form's file as the host last read or wrote it.
  TFileStamp FFileStamp;
  TFormFileRoot FFileRoot;  // the root the open file had
  // Where the form's file put it (screen coordinates), and where the surface showed it then.
  vcl::TPoint FFilePlace;
  vcl::TPoint FShownPlace;
  // The place the form's file holds (0, 0 for a new form).
  vcl::TPoint FSavedPlace;
  std::vector<vcl::String> FRecent;
  // A palette button is down: the next click on the form places its class.
  bool FArmed = false;
};

// The message of a file the host could not read or write: the action ("Cannot open "), the file
// and why, naming the file once whether the error named it or not.
vcl::String MessageNamingFile(const vcl::String& action, const vcl::String& fileName, const vcl::String& why);

// Where the recent files are kept (under the IDE's registry key).
inline constexpr const char* cRecentFilesKey = "\\Recent Files";
inline constexpr size_t cRecentFileCount = 8;

}  // namespace vnide
