// Unit IDEAboutDlg: the pack's About box, the sign on the IDE's splash screen and the entry in the
// IDE's About box, the component editor whose first verb opens the About box, and a loader that
// picks the bitmap variant made for the screen's pixel density.
#pragma once
#include "platform/ide/ComponentEditors.h"
#include "platform/ui/Forms.h"

namespace vcl {
class TBevel;
class TBitmap;
class TImage;
class TLabel;
}  // namespace vcl

namespace VktCtrls {
class TVkButton;
}  // namespace VktCtrls

namespace VktGraph {
class TVkGradient;
}  // namespace VktGraph

namespace IDEAboutDlg {
using namespace vcl;

inline constexpr Integer cMajorVersion = 8;
inline constexpr Integer cMinorVersion = 6;
inline constexpr Integer cBuildNumber = 134;
extern const char* const cProductName;  // "Varnix Components"
extern const char* const cIDEName;      // the IDE this build is made for
extern const char* const cWebAddress;
extern const char* const cMailAddress;

// "Version 8.6 <IDE name>  (Build 8.134)".
String VersionLine();
// The product name and the version without the IDE's name: "Varnix Components 8.6   (Build 8.134)".
String ProductTitle();
// What the IDE's About box says of the package.
String ProductDescription();
// The subject of the mail link: the product name and the version line from its eighth character.
String MailSubject();

// Loads the variant of the named bitmap made for ppi ("_300" at 288 down to "_125" at 120, else
// the plain name) and rescales it from the variant's density to ppi. False (bitmap untouched)
// when the package holds no such bitmap.
bool LoadBitmapForPPI(TBitmap* bitmap, const String& name, Integer ppi);
// Resizes the bitmap by ppi / resolution, stretching its picture; nothing for equal or
// non-positive values or a nil bitmap.
void RescaleBitmap(TBitmap* bitmap, Integer resolution, Integer ppi);

class TVkmAboutForm : public TForm {
  VCL_CLASS(TVkmAboutForm, TForm)
 public:
  explicit TVkmAboutForm(TComponent* owner);
  ~TVkmAboutForm() override;
  void AfterConstruction() override;

  // The form owns its gradient: it lives exactly as long as the form, so no paint can reach a
  // freed one.
  VktGraph::TVkGradient* Gradient() const { return FGradient; }

  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image3 = nullptr;
  TImage* Image4 = nullptr;
  TLabel* Label0 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TBevel* Bevel1 = nullptr;
  TBevel* Bevel2 = nullptr;
  VktCtrls::TVkButton* Button = nullptr;

  void Label4Click(TObject* sender);
  void Label5Click(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);

 protected:
  void Paint() override;

 private:
  // Fits the form to the IDE's pixel density (above the form's own 96).
  void AdaptToPPI(Integer ppi);
  VktGraph::TVkGradient* FGradient = nullptr;
};

// Shows the About box modally; it frees itself when closed.
void ShowAboutForm();

// The splash-screen sign and the About-box entry; run by the grid's registration.
void RegisterProduct();
// The unit's finalization: the last one takes out the About-box entry this package added.
void FinalizeProduct();

// The first verb of every component editor of the pack opens the About box.
class TVarnixEditor : public TDefaultEditor {
  VCL_CLASS(TVarnixEditor, TDefaultEditor)
 public:
  using TDefaultEditor::TDefaultEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer index) override;
  void ExecuteVerb(Integer index) override;
};

}  // namespace IDEAboutDlg
