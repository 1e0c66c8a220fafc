/*
 * Builds the version and product texts from the constants, loads the bitmap variant drawn for a
 * pixel density and rescales it, and runs the About form. The form sizes itself for the IDE's
 * density and paints a gradient in two mirrored halves. RegisterProduct adds a splash-screen sign
 * and an About-box entry. FinalizeProduct removes that entry once every registration has been
 * matched by a finalization. The component editor's only verb opens the form.
 */
#include "design/IDEAboutDlg.h"

#include "base/VktCtrlsButtons.h"
#include "base/VktGraphGradient.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"
#include "platform/ide/IdeServices.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Published.h"
#include "platform/stdctrls/ExtCtrls.h"
#include "platform/stdctrls/Image.h"
#include "platform/stdctrls/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShellOpen.h"

using namespace vcl;

namespace IDEAboutDlg {

using VktGraph::TVkGradient;

const char* const cProductName = "Varnix Components";
const char* const cIDEName = "RAD Studio 13 Florence";
const char* const cWebAddress = "https://www.varnix.example/components";
const char* const cMailAddress = "support@varnix.example";

namespace {

// Formatted with the minor version, a name and the build number; the text before the first number
// is cut off by the Copy calls below.
const char* const cVersionFormat = "Version 8.%d %s  (Build 8.%d)";
// Where the two halves of the background's gradient meet (not scaled).
constexpr Integer cGradientSplitRow = 109;

// The About-box entry this package added (-1: none), and how often the product was registered.
Integer AboutEntryIndex = -1;
Integer RegisterCount = 0;

// One density variant of a bitmap: the suffix added to the resource name and the pixels per inch
// it was drawn for.
struct TVariant {
  const char* Suffix;
  Integer Resolution;
};
// Ordered from highest density down, since LoadBitmapForPPI takes the first entry whose resolution
// does not exceed the target.
constexpr TVariant cVariants[] = {{"_300", 288}, {"_250", 240}, {"_200", 192},
                                  {"_175", 168}, {"_150", 144}, {"_125", 120}};

// Prefers the main form's current density, then the screen's, and falls back to 96 when neither
// exists.
Integer ApplicationPPI() {
  if (auto* main = dynamic_cast<TControl*>(Application ? Application->MainForm() : nullptr)) return main->CurrentPPI();
  return Screen ? Screen->PixelsPerInch() : 96;
}

}  // namespace

// ---- Texts -------------------------------------------------------------------------------------

String VersionLine() { return Format(cVersionFormat, {cMinorVersion, cIDEName, cBuildNumber}); }

String ProductTitle() {
  // The IDE name slot is formatted as empty, and only the part from the eighth character on is
  // kept.
  return String(cProductName) + Format(Copy(cVersionFormat, 8), {cMinorVersion, "", cBuildNumber});
}

String ProductDescription() {
  return String(cProductName) +
         " package contains a full set of advanced components designed for database developers.\r\n\r\nVisit " +
         cWebAddress + " for more information.";
}

// At most 35 characters of the version line, starting at its eighth, so a long IDE name is cut
// short.
String MailSubject() { return String(cProductName) + Copy(VersionLine(), 8, 35); }

// ---- Bitmaps -----------------------------------------------------------------------------------

void RescaleBitmap(TBitmap* bitmap, Integer resolution, Integer ppi) {
  // Keeps the bitmap as it is when the densities match or either one is not positive, which also
  // keeps MulDiv from dividing by zero.
  if (!bitmap || resolution == ppi || resolution <= 0 || ppi <= 0) return;
  auto* copy = TBitmap::Create();
  auto freeCopy = Finally([&] { copy->Free(); });
  // For example, a 32-pixel bitmap drawn at 96 and shown at 144 becomes 48 pixels.
  copy->SetSize(MulDiv(bitmap->Width(), ppi, resolution), MulDiv(bitmap->Height(), ppi, resolution));
  copy->Canvas()->StretchDraw(TRect(0, 0, copy->Width(), copy->Height()), bitmap);
  // The stretched copy replaces the original's contents; the copy itself is freed on the way out.
  bitmap->Assign(copy);
}

// At ppi 200 the "_200" variant drawn at 192 is chosen and stretched by 200/192. At ppi 110 no
// variant qualifies, so the plain name at 96 is used and stretched by 110/96.
bool LoadBitmapForPPI(TBitmap* bitmap, const String& name, Integer ppi) {
  String resource = name;
  Integer resolution = 96;
  for (const TVariant& v : cVariants)
    if (v.Resolution <= ppi) {
      resource = name + v.Suffix;
      resolution = v.Resolution;
      break;
    }
  // A missing resource fails the whole load; no lower variant or the plain name is tried instead.
  if (!FindResource(resource)) return false;
  bitmap->LoadFromResourceName(AllModules, resource);
  RescaleBitmap(bitmap, resolution, ppi);
  return true;
}

// ---- The About box -------------------------------------------------------------------------------

TVkmAboutForm::TVkmAboutForm(TComponent* owner) : TForm(owner) {}

void TVkmAboutForm::AfterConstruction() {
  inherited::AfterConstruction();
  // Every control field must be bound before the code below uses it.
  VCL_ASSERT(Image1 && Image2 && Image3 && Image4 && Label0 && Label1 && Label2 && Label4 && Label5 && Bevel1 &&
             Bevel2 && Button);
  const Integer ppi = ApplicationPPI();
  Font()->SetHeight(-11);
  Font()->SetName("Verdana");
  Label4->Font()->SetName("Verdana");
  Label5->Font()->SetName("Verdana");
  SetCaption(String("About ") + cProductName);
  // Copy here keeps the name from its second character on.
  const String nameRest = Copy(cProductName, 2);  // the logo shows the first letter
  Label0->SetCaption(nameRest);
  Label1->SetCaption(nameRest);
  Label2->SetCaption(VersionLine());
  Label4->SetCaption(cWebAddress);
  Label5->SetCaption(cMailAddress);
  // Freed in the destructor; Paint checks it for null before use.
  FGradient = TVkGradient::Create(static_cast<TControl*>(this));
  // The 96-dpi logo: the 32-pixel picture.
  LoadBitmapForPPI(Image1->Picture()->Bitmap(), "VARNIXCOMPONENTS", 96);
  // Sizes are set at 96 dpi; AdaptToPPI scales them afterwards when the IDE runs at a higher
  // density.
  SetPosition(poScreenCenter);
  SetClientHeight(268);
  SetClientWidth(431);
  if (PixelsPerInch() < ppi) AdaptToPPI(ppi);
}

TVkmAboutForm::~TVkmAboutForm() { vcl::Free(FGradient); }

void TVkmAboutForm::AdaptToPPI(Integer ppi) {
  // The partner logos give way: the form ends as far below the lower line as the upper line lies
  // below the top, with the button centred in between.
  const Integer below = Bevel1->Top() + Bevel1->Height();
  // Bevel1's bottom edge plus Bevel2's distance from the top gives the new client height.
  SetClientHeight(below + Bevel2->Top());
  Button->SetTop(below + (Bevel2->Top() - Button->Height()) / 2);
  for (TImage* partner : {Image2, Image3, Image4}) partner->SetVisible(false);
  // Below 120 no variant applies, so the 96-dpi logo loaded earlier is kept.
  if (ppi >= 120) LoadBitmapForPPI(Image1->Picture()->Bitmap(), "VARNIXCOMPONENTS", ppi);
  // The client area scales with the rest; the frame keeps the desktop's size.
  const Integer width = MulDiv(ClientWidth(), ppi, PixelsPerInch());
  const Integer height = MulDiv(ClientHeight(), ppi, PixelsPerInch());
  // Both sizes are computed before ScaleBy. At 192 dpi the 431-pixel client width becomes 862 and
  // is set again afterwards.
  ScaleBy(ppi, PixelsPerInch());
  SetClientWidth(width);
  SetClientHeight(height);
}

void TVkmAboutForm::Paint() {
  inherited::Paint();
  // With no active gradient, only the inherited painting is done.
  if (!FGradient || !FGradient->IsActive(true)) return;
  const TRect client = ClientRect();
  const bool swapped = FGradient->SwapColors();
  // Restores the gradient's own swap setting even if a fill throws.
  auto restore = Finally([&] { FGradient->SetSwapColors(swapped); });
  // Two halves mirrored at the split row.
  FGradient->SetSwapColors(true);
  // The upper half runs from the client top to the split row.
  FGradient->FillRect(Canvas(), TRect(client.Left, client.Top, client.Right, cGradientSplitRow), Color(), false, false);
  FGradient->SetSwapColors(false);
  FGradient->FillRect(Canvas(), TRect(client.Left, cGradientSplitRow, client.Right, client.Bottom), Color(), false,
                      false);
}

void TVkmAboutForm::Label4Click(TObject*) {
  ShellOpenURL(cWebAddress);
  // Purple marks the link as visited.
  Label4->Font()->SetColor(clPurple);
}

void TVkmAboutForm::Label5Click(TObject*) {
  // The subject is percent-encoded: it reaches the mail program as text, never as arguments.
  ShellOpenURL(MailToURL(cMailAddress, MailSubject()));
  Label5->Font()->SetColor(clPurple);
}

// caFree makes the form free itself after closing, so ShowAboutForm keeps no pointer to it.
void TVkmAboutForm::FormClose(TObject*, TCloseAction& action) { action = caFree; }

void ShowAboutForm() {
  auto* form = TVkmAboutForm::Create(Application);
  form->ShowModal();
}

// ---- IDE entries -----------------------------------------------------------------------------------

void RegisterProduct() {
  // Counted so that only the last FinalizeProduct removes the About-box entry.
  ++RegisterCount;
  ForceDemandLoadState(dlEnable);
  const Integer ppi = Screen ? Screen->PixelsPerInch() : 96;
  {
    auto* sign = TBitmap::Create();
    auto freeSign = Finally([&] { sign->Free(); });
    // If the resource is missing, the bitmap stays empty and is still handed to the splash screen;
    // it is freed as soon as this block ends.
    LoadBitmapForPPI(sign, "VARNIXSPLASHSIGN", ppi);
    SplashScreenServices()->AddPluginBitmap(ProductTitle(), sign);
  }
  // Gets its own bitmap, freed after the call. The returned index is kept for FinalizeProduct.
  if (TAboutBoxServices* about = AboutBoxServices()) {
    auto* sign = TBitmap::Create();
    auto freeSign = Finally([&] { sign->Free(); });
    LoadBitmapForPPI(sign, "VARNIXSPLASHSIGN", ppi);
    AboutEntryIndex = about->AddPluginInfo(ProductTitle(), ProductDescription(), sign);
  }
}

void FinalizeProduct() {
  // Does nothing when nothing is registered, and when registrations remain. After two
  // RegisterProduct calls, the first finalization goes from 2 to 1 and returns; the second goes to
  // 0 and removes the entry.
  if (RegisterCount == 0 || --RegisterCount > 0) return;
  // Only an entry this package added is taken out.
  if (AboutEntryIndex >= 0)
    if (TAboutBoxServices* about = AboutBoxServices()) about->RemovePluginInfo(AboutEntryIndex);
  // Reset so that a later registration starts without a stale index.
  AboutEntryIndex = -1;
}

// ---- The component editor ----------------------------------------------------------------------------

String TVarnixEditor::GetVerb(Integer index) { return index == 0 ? String(cProductName) : String(); }

void TVarnixEditor::ExecuteVerb(Integer index) {
  // Any other verb index does nothing.
  if (index == 0) ShowAboutForm();
}

// Binds the names used by the stored form to the fields and event handlers. An unbound field stays
// null and fails the assertion in AfterConstruction.
VCL_PUBLISHED(TVkmAboutForm,
  field("Image1", &TVkmAboutForm::Image1),
  field("Image2", &TVkmAboutForm::Image2),
  field("Image3", &TVkmAboutForm::Image3),
  field("Image4", &TVkmAboutForm::Image4),
  field("Label0", &TVkmAboutForm::Label0),
  field("Label1", &TVkmAboutForm::Label1),
  field("Label2", &TVkmAboutForm::Label2),
  field("Label4", &TVkmAboutForm::Label4),
  field("Label5", &TVkmAboutForm::Label5),
  field("Bevel1", &TVkmAboutForm::Bevel1),
  field("Bevel2", &TVkmAboutForm::Bevel2),
  field("Button", &TVkmAboutForm::Button),
  method("Label4Click", &TVkmAboutForm::Label4Click),
  method("Label5Click", &TVkmAboutForm::Label5Click),
  method("FormClose", &TVkmAboutForm::FormClose));

}  // namespace IDEAboutDlg
