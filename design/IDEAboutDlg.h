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

inline constexpr vcl::Integer cMajorVersion = 8;
inline constexpr vcl::Integer cMinorVersion = 6;
inline constexpr vcl::Integer cBuildNumber = 134;
extern const char* const cProductName;  // "Varnix Components"
extern const char* const cIDEName;      // the IDE this build is made for
extern const char* const cWebAddress;
extern const char* const cMailAddress;

// "Version 8.6 <IDE name>  (Build 8.134)".
vcl::String VersionLine();
// The product name and the version without the IDE's name: "Varnix Components 8.6   (Build 8.134)".
vcl::String ProductTitle();
// What the IDE's About box says of the package.
vcl::String ProductDescription();
// The subject of the mail link: the product name and the version line from its eighth character.
vcl::String MailSubject();

// Loads the variant of the named bitmap made for ppi ("_300" at 288 down to "_125" at 120, else
// the plain name) and rescales it from the variant's density to ppi. False (bitmap untouched)
// when the package holds no such bitmap.
bool LoadBitmapForPPI(vcl::TBitmap* bitmap, const vcl::String& name, vcl::Integer ppi);
// Resizes the bitmap by ppi / resolution, stretching its picture; nothing for equal or
// non-positive values or a nil bitmap.
void RescaleBitmap(vcl::TBitmap* bitmap, vcl::Integer resolution, vcl::Integer ppi);

class TVkmAboutForm : public vcl::TForm {
  VCL_CLASS(TVkmAboutForm, vcl::TForm)
 public:
  explicit TVkmAboutForm(vcl::TComponent* owner);
  ~TVkmAboutForm() override;
  void AfterConstruction() override;

  // The form owns its gradient: it lives exactly as long as the form, so no paint can reach a
  // freed one.
  VktGraph::TVkGradient* Gradient() const { return FGradient; }

  vcl::TImage* Image1 = nullptr;
  vcl::TImage* Image2 = nullptr;
  vcl::TImage* Image3 = nullptr;
  vcl::TImage* Image4 = nullptr;
  vcl::TLabel* Label0 = nullptr;
  vcl::TLabel* Label1 = nullptr;
  vcl::TLabel* Label2 = nullptr;
  vcl::TLabel* Label4 = nullptr;
  vcl::TLabel* Label5 = nullptr;
  vcl::TBevel* Bevel1 = nullptr;
  vcl::TBevel* Bevel2 = nullptr;
  VktCtrls::TVkButton* Button = nullptr;

  void Label4Click(vcl::TObject* sender);
  void Label5Click(vcl::TObject* sender);
  void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);

 protected:
  void Paint() override;

 private:
  // Fits the form to the IDE's pixel density (above the form's own 96).
  void AdaptToPPI(vcl::Integer ppi);
  VktGraph::TVkGradient* FGradient = nullptr;
};

// Shows the About box modally; it frees itself when closed.
void ShowAboutForm();

// The splash-screen sign and the About-box entry; run by the grid's registration.
void RegisterProduct();
// The unit's finalization: the last one takes out the About-box entry this package added.
void FinalizeProduct();

// The first verb of every component editor of the pack opens the About box.
class TVarnixEditor : public vcl::TDefaultEditor {
  VCL_CLASS(TVarnixEditor, vcl::TDefaultEditor)
 public:
  using vcl::TDefaultEditor::TDefaultEditor;
  vcl::Integer GetVerbCount() override { return 1; }
  vcl::String GetVerb(vcl::Integer index) override;
  void ExecuteVerb(vcl::Integer index) override;
};

}  // namespace IDEAboutDlg
