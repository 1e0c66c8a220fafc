// The design-time package as the IDE uses it: loaded through the package loader, its Register
// procedures fill the registries in the documented order (checked through the registries' query
// functions); every editor it names serves the published property it is meant for; the palette
// icons are there in their four sizes; and unloading it, twice over, leaves nothing behind.
//
// A program of its own, without the design module's objects: the package brings them, as it does
// to the IDE. The source is a .cc so that test_design does not compile it too.
#include <gtest/gtest.h>

#include <sstream>

#include "base/VktCtrls.h"
#include "base/VktGraphGradient.h"
#include "editors/VnDBDataEditors.h"
#include "grid/VnDBGrids.h"
#include "platform/gfx/Images.h"
#include "platform/gfx/Resources.h"
#include "platform/ide/ComponentEditors.h"
#include "platform/ide/IdeServices.h"
#include "platform/ide/Packages.h"
#include "platform/ide/Registration.h"
#include "platform/rtl/FormFiles.h"
#include "tools/VnDBCtrls.h"
#include "tools/VnDBGridsADO.h"
#include "tools/VnDBGridsCDS.h"
#include "tools/VnDBLists.h"

// The build gives the package's path (tests/CMakeLists.txt).
#ifndef VCL_VARNIX_DESIGN_PACKAGE
#define VCL_VARNIX_DESIGN_PACKAGE "libDCLVarnix.so"
#endif

namespace designtest {
namespace {
using namespace vcl;

// Splits text at any run of whitespace, so the tables' line breaks and leading indentation
// disappear and only the order of the words counts. Empty or all-blank text gives an empty vector.
// For example, the two lines "TVnDBGrid TVnDBGridEditor " and "TVnDBColumn TVarnixEditor" become
// four words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Keeps, in their registry order, only the entries whose Owner is the given owner. The tests then
// compare just what this package registered, whatever other owners have put in the same registry.
// It works for any list type with push_back whose entries have an Owner field.
template <class List>
List OwnedBy(const List& list, TRegistrationOwner owner) {
  List own;
  for (const auto& entry : list)
    if (entry.Owner == owner) own.push_back(entry);
  return own;
}

// Maps each class to its ClassName, keeping the order, so a palette query can be compared word for
// word with a table split by Words.
std::vector<std::string> ClassNames(const std::vector<TClass>& classes) {
  std::vector<std::string> names;
  for (TClass cls : classes) names.push_back(cls->ClassName());
  return names;
}

// Eleven names on the "Data Controls" page, in palette order. Index 2 is TVnDBGridsCDS, which the
// GetClass check relies on. Together with the fifteen names of cVarnixControls this makes the 26
// components counted in the tests.
const char* const cDataControls =
    "TVnDBGrid TVnDBGridsADO TVnDBGridsCDS TVnDBEditor TVnDBColumn TVnDBColumnsDialog TVnDBPrintColumnsDialog "
    "TVnDBNavigator TVnDBText TVnDBCheckBox TVnDBRadioGroup";
// Fifteen names on the "Varnix" page, in palette order.
const char* const cVarnixControls =
    "TVkButton TVkBitBtn TVkSpeedButton TVkLabel TVkStaticText TVkCheckBox TVkRadioButton TVkGroupBox "
    "TVkRadioGroup TVkCheckGroup TVkPanel TVkUpDown TVkStatusBar TVkTrackBar TVkProgressBar";

// Component class -> editor class, in the order of registration.
const char* const cComponentEditors =
    "TVnDBGrid TVnDBGridEditor "
    "TVnDBColumn TVarnixEditor TVnDBEditor TVarnixEditor "
    "TVnDBColumnsDialog TVnDBColumnsDialogEditor "
    "TVnDBNavigator TVarnixEditor TVnDBText TVarnixEditor TVnDBCheckBox TVarnixEditor TVnDBRadioGroup TVarnixEditor "
    "TVkButton TVarnixEditor TVkBitBtn TVarnixEditor TVkSpeedButton TVarnixEditor TVkLabel TVarnixEditor "
    "TVkStaticText TVarnixEditor TVkCheckBox TVarnixEditor TVkRadioButton TVarnixEditor TVkGroupBox TVarnixEditor "
    "TVkRadioGroup TVarnixEditor TVkCheckGroup TVarnixEditor TVkPanel TVarnixEditor TVkUpDown TVarnixEditor "
    "TVkStatusBar TVarnixEditor TVkTrackBar TVarnixEditor TVkProgressBar TVarnixEditor";

// Property type, class, property, editor: one registration a line, in order.
const char* const cPropertyEditors = R"(
  TVnDBGridColumns TVnDBGrid Columns TVnDBGridColumnsProperty
  TVnCustomDBGrid TVnDBGrid MasterGrid TVnDBGridMasterGridProperty
  string TVnColumn PickTextFormat TVnDBGridPickTextFormatProperty
  string TVnDBGrid KeyFields TVnDBGridFieldNameProperty
  string TVnDBGrid OrderFields TVnDBGridFieldNameProperty
  string TVnDBGrid DetailFields TVnDBGridFieldNameProperty
  string TVnDBGridTreeView ColumnNames TVnDBGridFieldNameProperty
  string TVnDBGridTreeView KeyFields TVnDBGridFieldNameProperty
  string TVnDBGridTreeView ParentFields TVnDBGridFieldNameProperty
  string TVnColumn FieldName TVnDBGridFieldNameProperty
  string TVnColumn KeyField TVnDBGridFieldNameProperty
  string TVnColumn LookupKeyField TVnDBGridLookupFieldNameProperty
  string TVnColumn LookupListFields TVnDBGridLookupFieldNameProperty
  string TVnColumn LookupParentField TVnDBGridLookupFieldNameProperty
  string TVnColumn LookupResultField TVnDBGridLookupFieldNameProperty
  string TVnColumn LookupTreeViewField TVnDBGridLookupFieldNameProperty
  string TVnColumnTotal FieldName TVnDBGridTotalFieldNameProperty
  string TVnColumnTotal Format TVnDBGridFormatValueProperty
  Integer TVnDBGrid FillerIndex TVnDBGridImageIndexProperty
  Integer TVnColumnTitle ImageIndex TVnDBGridImageIndexProperty
  Integer TVnColumnTitle MarkerIndex TVnDBGridImageIndexProperty
  Integer TVnColumnTotal ImageIndex TVnDBGridImageIndexProperty
  string TVnDBGrid Hint TVnStringProperty
  string TVnDBGrid FillerHint TVnStringProperty
  string TVnDBGrid IndicatorHint TVnStringProperty
  string TVnColumn EditorHint TVnStringProperty
  string TVnColumn Hint TVnStringProperty
  string TVnColumnTitle Hint TVnStringProperty
  string TVnColumnTitle Caption TVnStringProperty
  string TVnColumnTitle Header TVnHeaderProperty
  string TVnColumnTitle HeaderHint TVnHeaderProperty
  string TVnColumnTotal Hint TVnStringProperty
  string TVnColumnTotal Caption TVnStringProperty
  TColor TVnColumn TransparentColor TVnDBGridColorProperty
  TColor TVnDBGrid DataColLineColor TVnDBGridColorProperty
  TColor TVnDBGrid DataRowLineColor TVnDBGridColorProperty
  TColor TVnDBGrid EditorColor TVnDBGridColorProperty
  TColor TVnDBGrid HighlightText TVnDBGridColorProperty
  TColor TVnDBGrid SelectCellColor TVnDBGridColorProperty
  TColor TVnDBGrid SelectionColor TVnDBGridColorProperty
  TColor TVnDBGrid SelectRowColor TVnDBGridColorProperty
  TColor TVnDBGrid StripeColor TVnDBGridColorProperty
  TColor TVnDBGridSearch Color TVnDBGridColorProperty
  TColor TVnDBGridSearch PanelColor TVnDBGridColorProperty
  TColor TVnDBGridTotals SelectedColor TVnDBGridColorProperty
  string TVnDBDataEditor DataColumn TVnDBGridColumnNameProperty
  string TVnDBCustomEditor KeyField TVnDBGridFieldNameProperty
  string TVnDBCustomEditor LookupKeyField TVnDBGridLookupFieldNameProperty
  string TVnDBCustomEditor LookupListFields TVnDBGridLookupFieldNameProperty
  string TVnDBCustomEditor LookupParentField TVnDBGridLookupFieldNameProperty
  string TVnDBCustomEditor LookupResultField TVnDBGridLookupFieldNameProperty
  string TVnDBCustomEditor LookupTreeViewField TVnDBGridLookupFieldNameProperty
  string TVnDBCustomEditor PickTextFormat TVnDBGridPickTextFormatProperty
  TColor TVkGradient EndColor TVkColorProperty
  TColor TVkGradient HotColor TVkColorProperty
  TColor TVkGradient StepColor TVkColorProperty
)";

// Category | class | properties: one call a line, in order.
const char* const cCategories = R"(
Database | TVnColumn | FieldName KeyField LookupColumn LookupDataSet LookupKeyField LookupListFields LookupListTitles LookupListWidths LookupParentField LookupResultField LookupTreeViewField
Help and Hints | TVnColumn | ToolTips ToolTipsWidth
Image | TVnColumn | Alignment CheckBox CheckBoxThemed CheckBoxToggle CheckBoxValues ImageDraw ImageMargin ImageOffsetX ImageOffsetY Images QuickDraw Transparent TransparentColor VAlignment Wallpaper
Input | TVnColumn | CharCase EditMemo ShowEdit
Layout | TVnColumn | DropDownRows DropDownWidth WidthBase WidthMax WidthMin
Localizable | TVnColumn | EditorHint PickList PickText PickTextFormat SuppressRTL Title
Visual | TVnColumn | AutoNumber CheckBox CheckBoxKind CheckBoxStyle CheckBoxThemed Ellipsis ExpandBox ExpandBoxSize ExpandBoxThemed ExpandBoxTree ExpandCols Expanded ShowBlob TotalFields TotalFooter TotalHeader TotalValues VAlignment WidthBase WordWrap
VnDBGrid | TVnColumn | AutoNumber ButtonStyle CalendarDepth CharCase CheckBox CheckBoxKind CheckBoxStyle CheckBoxThemed CheckBoxToggle CheckBoxValues DelimiterChar DelimiterLine DialogOptions DropDownMenu DropDownWidth EditMemo EditorHint Ellipsis ExpandBox ExpandBoxSize ExpandBoxThemed ExpandBoxToggle ExpandBoxTree ExpandCols ExpandStyle FilterList FilterText Hint ImageDraw ImageMargin ImageOffsetX ImageOffsetY Images
VnDBGrid | TVnColumn | ListOptions LookupColumn LookupDataSet LookupKeyField LookupListFields LookupListTitles LookupListWidths LookupParentField LookupResultField LookupTreeViewField MultiSelectList MultiSelectText PickOptions PickText PickTextFormat QuickDraw Report ShowBlob ShowEdit SuppressRTL ToolTips ToolTipsWidth TotalFields TotalFooter TotalHeader TotalValues Transparent TransparentColor VAlignment Wallpaper WidthBase WidthMax WidthMin WordWrap
Database | TVnCustomDBGrid | DetailFields KeyFields OrderFields TreeView OnOrderChanged OnOrderUpdated OnRowExpand OnRowExpanding
Image | TVnCustomDBGrid | FillerIndex IndicatorImages TitleImages TitleMarkers OnCalcImageIndex
Layout | TVnCustomDBGrid | GridStyle HeaderLinesCount IndicatorWidth LinesCount LinesCountMax LinesCountMin Settings StretchWidthMax StretchWidthMin TitleLinesCount Totals OnLayout
Legacy | TVnCustomDBGrid | Ctl3DAuto
Localizable | TVnCustomDBGrid | FillerHint
Visual | TVnCustomDBGrid | DrawingOptions DrawingStyle FixedCols FixedStyle FixedTheme FocusRect Gradient HeaderLinesCount HotButtons LinesCount ListBorder MarkerStyle MarkerTransparent ScrollBars ScrollProp StretchMode TitleLinesCount Totals StyleElements SystemStyleElements
VnDBGrid | TVnCustomDBGrid | Ctl3DAuto DataColLineColor DataRowLineColor DefaultWidthMax DefaultWidthMin DetailFields DoubleBuffered DragRows DrawingOptions DrawingStyle EditorColor FillerButton FillerColor FillerHint FillerIndex FillerPopupMenu Filter Filtered FilterGrid FixedCols FixedStyle FixedTheme FocusRect Gradient GridLineWidth GridStyle HeaderColor HeaderFont HeaderLinesCount HighlightText HintOptions HotButtons IndicatorHint IndicatorImages IndicatorPopupMenu IndicatorWidth KeyFields LinesCount LinesCountMax LinesCountMin ListBorder MarkerStyle MarkerTransparent MasterGrid MultiSelectOptions Options OptionsEx OptionsExt OrderFields ResizeOptions ScrollBars ScrollProp
VnDBGrid | TVnCustomDBGrid | Search SelectCellColor SelectionColor SelectRowColor Settings StretchMode StretchWidthMax StretchWidthMin StripeColor TitleImages TitleLinesCount TitleMarkers Totals TreeView WheelScrollRows StyleElements SystemStyleElements
VnDBGrid | TVnCustomDBGrid | OnCalcBoldDays OnCalcImageIndex OnCellDblClick OnCellExpand OnCellHint OnColExpand OnColGetText OnColSetText OnColTextChanged OnColumnMoving OnColumnResize OnColumnScroll OnExpandClick OnFillerClick OnFilterChanged OnFilterRecord OnFilterUpdated OnHeaderClick OnIndicatorClick OnLayout OnListCloseUp OnListDropDown OnListItemsUpdated OnOrderChanged OnOrderUpdated OnPaintColumnCell OnRowExpand OnRowExpanding OnRowResize OnRowSelect OnSelectedColsChanged OnSelectedRowsChanged OnSelectionChanged OnSequenceUpdated OnTitleClick OnTotalCalcQuery OnTotalCalcValue OnTotalClick OnTotalGetText OnTotalsUpdated
Database | TVnDBCustomEditor | KeyField LookupColumn LookupDataSet LookupKeyField LookupListFields LookupListTitles LookupListWidths LookupParentField LookupResultField LookupTreeViewField
Input | TVnDBDataEditor | CharCase DropDownOnly
Layout | TVnDBCustomEditor | DropDownRows DropDownWidth
Localizable | TVnDBCustomEditor | PickList PickText PickTextFormat
Varnix | TVnDBColumn | AutoSelect CharCase DataColumn DataField DataSource DBGrid DropDownOnly LabelPosition LabelSpacing LabelVisible MaxLength
Varnix | TVnDBEditor | AutoSelect ButtonStyle CalendarDepth CharCase DataColumn DataField DataSource DBGrid DelimiterChar DelimiterLine DrawingStyle DropDownOnly DropDownRows DropDownWidth ImageMargin Images KeyField LabelPosition LabelSpacing LabelVisible ListOptions LookupColumn LookupDataSet LookupKeyField LookupListFields LookupListTitles LookupListWidths LookupParentField LookupResultField LookupTreeViewField MaxLength MultiSelectList MultiSelectText PickIndex PickList PickOptions PickText PickTextFormat SuppressRTL
Linkage | TVnDBColumnsDialog | DBGrid
Localizable | TVnDBColumnsDialog | ButtonsTitles ColumnsTitle Title
Visual | TVnDBColumnsDialog | ButtonsTitles ColumnsTitle DefaultCount DefaultWidth MinimumCount MinimumWidth Title
VnDBColumnsDialog | TVnDBColumnsDialog | BorderStyle ButtonsTitles ColumnsTitle DBGrid DefaultCount DefaultWidth HelpContext MinimumCount MinimumWidth Options Title
VnDBColumnsDialog | TVnDBColumnsDialog | OnApply OnClose OnCreate onShow
Varnix | TVnDBNavigator | ApplyTheme Captions Fine FineTheme Font Gradient Layout Margin ParentBackground ParentFont ShowCaptions Spacing
Varnix | TVnDBText | Transparent
Varnix | TVnDBCheckBox | Transparent
Varnix | TVnDBRadioGroup | Gradient ParentBackground PartialBackground
Varnix | TVkButton | ApplyTheme DrawingStyle Fine Flat Gradient
Varnix | TVkBitBtn | ApplyTheme DrawingStyle Fine Flat Gradient
Varnix | TVkSpeedButton | ApplyTheme DrawingStyle Fine FineTheme Gradient
Varnix | TVkLabel | Transparent
Varnix | TVkStaticText | Transparent
Varnix | TVkCheckBox | Transparent
Varnix | TVkRadioButton | Transparent
Varnix | TVkGroupBox | Gradient ParentBackground PartialBackground
Varnix | TVkRadioGroup | Gradient ParentBackground PartialBackground
Varnix | TVkCheckGroup | Gradient ParentBackground PartialBackground
Varnix | TVkPanel | Gradient ParentBackground
Varnix | TVkUpDown | Fine Flat Gradient
Varnix | TVkStatusBar | Gradient
Varnix | TVkTrackBar | Gradient
Varnix | TVkProgressBar | Gradient
)";

// Strips spaces only, not tabs, from both ends. Empty or all-space input returns an empty string.
// When some non-space exists, find_last_not_of also finds one, so the length is at least 1. For
// example, "  Database " gives first 2 and last 9, so the substring is the 8 characters
// "Database".
std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Everything any owner left in the registries and services, as counts.
struct TRegistrySizes {
  // The default member initialisers query the registries when the object is built. A
  // default-constructed TRegistrySizes is therefore a snapshot of that moment, and building a
  // second one later and comparing the two shows whether anything changed.
  size_t Components = RegisteredComponents().size();
  size_t ComponentEditors = RegisteredComponentEditors().size();
  size_t PropertyEditors = RegisteredPropertyEditors().size();
  size_t Categories = RegisteredPropertyCategories().size();
  size_t Splash = SplashScreenServices()->Entries().size();
  size_t About = AboutBoxServices()->Entries().size();
  // The defaulted equality compares all six counts, so a leftover in any registry or service makes
  // the comparison fail.
  bool operator==(const TRegistrySizes&) const = default;
};

// The classes the registrations name, and the descendants of theirs that publish what they inherit.
std::vector<TClass> PublishingClasses() {
  using namespace VnDBGrids;
  using namespace VnDBEditor;
  using namespace VktGraph;
  // Thirteen classes. Each property-editor registration is checked against those that InheritsFrom
  // its registered class, so a registration on a base class is tested on the concrete classes that
  // actually publish the property.
  return {TVnDBGrid::StaticClass(),           TVnColumn::StaticClass(),
          TVnColumnTitle::StaticClass(),      TVnDBGridTreeView::StaticClass(),
          TVnDBGridSearch::StaticClass(),     TVnDBGridTotals::StaticClass(),
          TVnColumnTotalValue::StaticClass(), TVnColumnTotalFields::StaticClass(),
          TVnDBEditor::StaticClass(),         TVnDBColumn::StaticClass(),
          TVkGradientBackground::StaticClass(), TVkGradientProgress::StaticClass(),
          TVkGradientButton::StaticClass()};
}

// Each test gets the package freshly loaded, and it is unloaded afterwards. Every test therefore
// starts with the package's registrations present exactly once.
class VarnixDesignPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    package = LoadDesignPackage(VCL_VARNIX_DESIGN_PACKAGE);
    // The handle that tags every registration the package makes. OwnedBy filters the registries by
    // it.
    owner = package->Owner();
  }
  // Runs even after a failed assertion, so a failing test does not leave the package registered
  // for the next one.
  void TearDown() override { UnloadDesignPackage(package); }
  TDesignPackage* package = nullptr;
  TRegistrationOwner owner = nullptr;
};

// Checks the order of the pages, the order on each page, and the total. The total of 26 is the 11
// data controls plus the 15 Varnix controls, so a component registered outside those two pages
// would also show up here.
TEST_F(VarnixDesignPackage, PutsTheComponentsOnTheirTwoPagesInOrder) {
  EXPECT_EQ(GetPalettePages(), (std::vector<String>{"Data Controls", "Varnix"}));
  EXPECT_EQ(ClassNames(GetPaletteComponents("Data Controls")), Words(cDataControls));
  EXPECT_EQ(ClassNames(GetPaletteComponents("Varnix")), Words(cVarnixControls));
  EXPECT_EQ(OwnedBy(RegisteredComponents(), owner).size(), 26u);
  // Form files can name them now.
  EXPECT_EQ(GetClass("TVnDBGridsCDS"), GetPaletteComponents("Data Controls")[2]);
}

TEST_F(VarnixDesignPackage, AttachesTheComponentEditorsInOrder) {
  // Each registration is flattened to its component name followed by its editor name. The
  // resulting list then lines up word for word with cComponentEditors.
  std::vector<std::string> got;
  for (const auto& r : OwnedBy(RegisteredComponentEditors(), owner)) {
    got.push_back(r.ComponentClass->ClassName());
    got.push_back(r.EditorClass->ClassName());
  }
  EXPECT_EQ(got, Words(cComponentEditors));
  // The print dialog is served by the columns dialog's editor; the order adapters get none of ours.
  EXPECT_EQ(GetComponentEditorClass(VnDBLists::TVnDBPrintColumnsDialog::StaticClass())->ClassName(),
            "TVnDBColumnsDialogEditor");
  // Both adapters must resolve to the default editor. The class name streamed into the message
  // tells which adapter failed.
  for (TClass adapter : {VnDBGridsADO::TVnDBGridsADO::StaticClass(), VnDBGridsCDS::TVnDBGridsCDS::StaticClass()})
    EXPECT_EQ(GetComponentEditorClass(adapter), TDefaultEditor::StaticClass()) << adapter->ClassName();
}

// Two checks run for each registration of the package. Its four words must follow cPropertyEditors
// in order, and the registered editor must be the one found for the property on every publishing
// class that has it.
TEST_F(VarnixDesignPackage, AttachesThePropertyEditorsInOrderEachServingItsPublishedProperty) {
  std::vector<std::string> got;
  for (const auto& r : OwnedBy(RegisteredPropertyEditors(), owner)) {
    // The registry spells the string type "String", while the table writes "string". The name is
    // lowered here so both spellings match.
    std::string type = r.PropertyType->Name;
    if (type == "String") type = "string";
    // The order of the words (type, class, property, editor) is the column order of one line of
    // cPropertyEditors.
    for (const std::string& word : {type, std::string(r.ComponentClass->ClassName()), std::string(r.PropertyName),
                                    std::string(r.EditorClass->ClassName())})
      got.push_back(word);
    // The published property exists with the type registered, so the Object Inspector uses the
    // editor: on the class itself or on the descendants that publish it (the kinds of total, the
    // stand-alone editors, the kinds of gradient).
    std::vector<TClass> classes;
    // Only classes from PublishingClasses that descend from, or are, the registered class are
    // examined. A registration on a class none of them inherits from finds no class, and the
    // served check below reports it.
    for (TClass cls : PublishingClasses())
      if (cls->InheritsFrom(r.ComponentClass)) classes.push_back(cls);
    // Counts the classes on which GetPropInfo finds the property. Zero means no examined class
    // publishes it, and the EXPECT_GT below fails with the class and property named.
    int served = 0;
    for (TClass cls : classes)
      if (PPropInfo prop = GetPropInfo(cls, r.PropertyName)) {
        ++served;
        // A null result is compared as "none", which never equals an editor's class name. A
        // property without a registered editor therefore fails with a readable message instead of
        // dereferencing null.
        TPropertyEditorClass found = FindRegisteredEditorClass(prop, cls);
        EXPECT_EQ(found ? found->ClassName() : String("none"), r.EditorClass->ClassName())
            << cls->ClassName() << "." << r.PropertyName;
      }
    EXPECT_GT(served, 0) << r.ComponentClass->ClassName() << "." << r.PropertyName << " is not published";
  }
  // A single comparison of the whole word list, so a missing, extra or reordered registration
  // fails here. The per-property checks above only test the registrations that exist.
  EXPECT_EQ(got, Words(cPropertyEditors));
}

TEST_F(VarnixDesignPackage, SortsThePropertiesIntoCategoriesInOrder) {
  std::vector<std::string> want, got;
  // The expected list comes from the table. Each line that is not blank is cut at its first two
  // bars, and the three parts are trimmed and joined again with " | ". Spacing around the bars in
  // the table therefore does not matter: "Legacy | TVnCustomDBGrid | Ctl3DAuto" stays as it is.
  std::istringstream lines(cCategories);
  for (std::string line; std::getline(lines, line);) {
    if (Trimmed(line).empty()) continue;
    const size_t bar1 = line.find('|'), bar2 = line.find('|', bar1 + 1);
    want.push_back(Trimmed(line.substr(0, bar1)) + " | " + Trimmed(line.substr(bar1 + 1, bar2 - bar1 - 1)) + " | " +
                   Trimmed(line.substr(bar2 + 1)));
  }
  // Each registration becomes one line: category, class and its property names joined by single
  // spaces, in registry order. A category registered in two calls, as VnDBGrid is for TVnColumn,
  // must appear as two separate lines, split at the same place as the table.
  for (const auto& r : OwnedBy(RegisteredPropertyCategories(), owner)) {
    std::string names;
    for (const String& name : r.PropertyNames) names += (names.empty() ? "" : " ") + std::string(name);
    got.push_back(std::string(r.Category) + " | " + std::string(r.ComponentClass->ClassName()) + " | " + names);
  }
  // The comparison covers all the package's category registrations at once, so their order, their
  // count and the order of names within each must all match.
  EXPECT_EQ(got, want);
  // The dialog's OnShow is filed although it is written "onShow"; a descendant's properties too.
  for (TClass dialog :
       {VnDBLists::TVnDBColumnsDialog::StaticClass(), VnDBLists::TVnDBPrintColumnsDialog::StaticClass()})
    EXPECT_TRUE(IsPropertyInCategory("VnDBColumnsDialog", dialog, "OnShow")) << dialog->ClassName();
  // A property in several categories.
  const std::vector<String> checkBox = GetPropertyCategories(VnDBGrids::TVnColumn::StaticClass(), "CheckBox");
  // In the table, "CheckBox" is listed for TVnColumn under Image, Visual and VnDBGrid. Each of the
  // three must appear among the categories returned for it.
  for (const char* category : {"Image", "Visual", "VnDBGrid"})
    EXPECT_NE(std::find(checkBox.begin(), checkBox.end(), category), checkBox.end()) << category;
}

TEST_F(VarnixDesignPackage, CarriesThePaletteIconsInFourSizes) {
  // The resource suffix for each icon size and its expected side in pixels. The suffixless "_PNG"
  // is the 24-pixel icon.
  struct {
    const char* Suffix;
    Integer Side;
  } const sizes[] = {{"_PNG", 24}, {"16_PNG", 16}, {"32_PNG", 32}, {"128_PNG", 128}};
  // Each of the package's 26 components is checked in four sizes, 104 resources in all.
  for (const auto& r : OwnedBy(RegisteredComponents(), owner))
    for (const auto& size : sizes) {
      // Upper-cases the class name and appends the suffix. For example, TVkButton gives
      // "TVKBUTTON_PNG", then "TVKBUTTON16_PNG", "TVKBUTTON32_PNG" and "TVKBUTTON128_PNG".
      const String name = UpperCase(r.ComponentClass->ClassName()) + size.Suffix;
      // ASSERT ends the test at the first missing resource, before a stream is opened on it.
      ASSERT_NE(FindResource(name, RT_RCDATA), nullptr) << name;
      // AllModules searches every loaded module, so the resources found are those the loaded
      // package brings.
      TResourceStream stream(AllModules, name, RT_RCDATA);
      auto* image = TPngImage::Create();
      image->LoadFromStream(&stream);
      // Both width and height must equal the side, so an image stored in the wrong size or as a
      // non-square image fails and names the resource.
      EXPECT_EQ(image->Width(), size.Side) << name;
      EXPECT_EQ(image->Height(), size.Side) << name;
      image->Free();
    }
}

// A plain test instead of a fixture test, so no package is loaded when the snapshot is taken and
// the test does all loading and unloading itself. Two rounds show that a second load after an
// unload registers everything again and that the second unload also clears it.
TEST(VarnixDesignPackageUnload, UnloadingTwiceLeavesNothingBehind) {
  const TRegistrySizes before;
  for (int round = 0; round < 2; ++round) {
    // A fresh load in each round, so the owner can differ from one round to the next. The count is
    // therefore taken with this round's owner.
    TDesignPackage* package = LoadDesignPackage(VCL_VARNIX_DESIGN_PACKAGE);
    EXPECT_EQ(OwnedBy(RegisteredComponents(), package->Owner()).size(), 26u) << round;
    EXPECT_FALSE(GetPaletteComponents("Varnix").empty());
    // The product announced on the splash screen and in the About box.
    EXPECT_EQ(SplashScreenServices()->Entries().size(), before.Splash + 1) << round;
    EXPECT_EQ(AboutBoxServices()->Entries().size(), before.About + 1) << round;
    UnloadDesignPackage(package);
    // A new snapshot built now must equal the one taken before loading. All six counts must be
    // back, not just the components.
    EXPECT_EQ(TRegistrySizes(), before) << round;
    // All pages must be gone, which also shows that both palette pages belonged only to this
    // package.
    EXPECT_TRUE(GetPalettePages().empty());
    // After unloading, the grid class is on no page, so its page query returns an empty string.
    EXPECT_EQ(GetPalettePage(VnDBGrids::TVnDBGrid::StaticClass()), "");
    // With the package's editor gone, the grid falls back to the default editor.
    EXPECT_EQ(GetComponentEditorClass(VnDBGrids::TVnDBGrid::StaticClass()), TDefaultEditor::StaticClass());
    // The loader must hold no package any more, so the next round starts from the same state as
    // the first.
    EXPECT_TRUE(LoadedDesignPackages().empty());
  }
}

}  // namespace
}  // namespace designtest
