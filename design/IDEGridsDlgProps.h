// Unit IDEGridsDlg, its Object Inspector editors: the grid's columns open the columns editor; the
// master grid lists only grids that cannot form a cycle; field names come from the dataset the
// edited object's class (and a total's kind) chooses; image indexes list drawn images, the
// indicator strip's frames as negative values; colours know the grid's computed defaults; and the
// totals' and pick lists' formats are offered as entries with live examples.
//
// Each editor edits the first of the selected objects and gives an empty list, never an error,
// where there is no grid, data source, dataset or image list.
#pragma once
#include "design/IDEGridsDlg.h"

namespace vcl {
class TCustomImageList;
}  // namespace vcl

namespace IDEGridsDlg {

class TVnDBGridColumnsProperty : public vcl::TCollectionProperty {
  VCL_CLASS(TVnDBGridColumnsProperty, vcl::TCollectionProperty)
 public:
  using vcl::TCollectionProperty::TCollectionProperty;
  vcl::TClass GetEditorClass() override;
};

class TVnDBGridMasterGridProperty : public vcl::TComponentProperty {
  VCL_CLASS(TVnDBGridMasterGridProperty, vcl::TComponentProperty)
 public:
  using vcl::TComponentProperty::TComponentProperty;
  // The designer's grids, without the edited one and those that already lead to it.
  void GetValues(const vcl::TGetStrProc& proc) override;

 private:
  void FilterProc(const vcl::String& name);
  vcl::TGetStrProc FSourceProc;
};

// The display names of the columns of a stand-alone editor's grid that show a field.
class TVnDBGridColumnNameProperty : public vcl::TStringProperty {
  VCL_CLASS(TVnDBGridColumnNameProperty, vcl::TStringProperty)
 public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const vcl::TGetStrProc& proc) override;
};

class TVnDBGridFieldNameProperty : public vcl::TStringProperty {
  VCL_CLASS(TVnDBGridFieldNameProperty, vcl::TStringProperty)
 public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const vcl::TGetStrProc& proc) override;
  // The dataset whose fields are listed (nil: none).
  virtual vcl::TDataSet* GetDataSet();
};

class TVnDBGridLookupFieldNameProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridLookupFieldNameProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  vcl::TDataSet* GetDataSet() override;
};

class TVnDBGridLookupKeyFieldProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridLookupKeyFieldProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  vcl::TDataSet* GetDataSet() override;
};

class TVnDBGridLookupListFieldProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridLookupListFieldProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  vcl::TDataSet* GetDataSet() override;
};

class TVnDBGridTotalFieldNameProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridTotalFieldNameProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  vcl::TDataSet* GetDataSet() override;
};

// Image indexes: 0 to count - 1 of the image list, then -1 (no image) and -2 - k for frame k of
// the indicator strip; every row drawn with its image.
class TVnDBGridImageIndexProperty : public vcl::TIntegerProperty,
                                    public vcl::ICustomPropertyListDrawing,
                                    public vcl::ICustomPropertyDrawing80 {
  VCL_CLASS(TVnDBGridImageIndexProperty, vcl::TIntegerProperty)
 public:
  using vcl::TIntegerProperty::TIntegerProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const vcl::TGetStrProc& proc) override;
  virtual vcl::TCustomImageList* GetImageList();
  virtual vcl::TCustomImageList* GetIndicators();
  // The larger image size of the two lists, plus 4; 0 without lists.
  vcl::Integer GetImageHeight();
  vcl::Integer GetImageWidth();
  // Draws the value's image; answers the rectangle left for the text.
  vcl::TRect PaintImageBox(const vcl::String& value, vcl::TCanvas* canvas, const vcl::TRect& rect,
                           bool selected, bool listMode);

  void ListMeasureWidth(const vcl::String& value, vcl::TCanvas* canvas, vcl::Integer& width) override;
  void ListMeasureHeight(const vcl::String& value, vcl::TCanvas* canvas, vcl::Integer& height) override;
  void ListDrawValue(const vcl::String& value, vcl::TCanvas* canvas, const vcl::TRect& rect,
                     bool selected) override;
  void PropDrawName(vcl::TCanvas* canvas, const vcl::TRect& rect, bool selected) override;
  void PropDrawValue(vcl::TCanvas* canvas, const vcl::TRect& rect, bool selected) override;
  vcl::TRect PropDrawNameRect(const vcl::TRect& rect) override { return rect; }
  vcl::TRect PropDrawValueRect(const vcl::TRect& rect) override;
};

class TVnDBGridColorProperty : public IDEColorDlg::TVkColorProperty {
  VCL_CLASS(TVnDBGridColorProperty, IDEColorDlg::TVkColorProperty)
 public:
  using IDEColorDlg::TVkColorProperty::TVkColorProperty;
  vcl::TColor GetDefaultColor() override;
  bool SpecialNoneColor() override;
};

// The totals' format: entries of ready formats, grouped by the kind of value they suit.
class TVnDBGridFormatValueProperty : public vcl::TStringProperty {
  VCL_CLASS(TVnDBGridFormatValueProperty, vcl::TStringProperty)
 public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const vcl::TGetStrProc& proc) override;
  void SetValue(const vcl::String& value) override;
};

// A pick list's text format over the key, the short text and the number.
class TVnDBGridPickTextFormatProperty : public vcl::TStringProperty {
  VCL_CLASS(TVnDBGridPickTextFormatProperty, vcl::TStringProperty)
 public:
  using vcl::TStringProperty::TStringProperty;
  vcl::TPropertyAttributes GetAttributes() override;
  void GetValues(const vcl::TGetStrProc& proc) override;
  void SetValue(const vcl::String& value) override;
};

// ---- Format entries ----------------------------------------------------------------------------
// An entry: a no-break space, the format, filler spaces, a no-break space and the label.
vcl::String FormatEntry(const vcl::String& format, vcl::Integer fillers, const vcl::String& label);
// The total-format entries the sample value suits (an empty or null sample suits every group).
void GetTotalFormatEntries(const vcl::Variant& sample, const vcl::TGetStrProc& proc);
void GetPickTextFormatEntries(const vcl::TGetStrProc& proc);
// The format an offered entry stands for ("" for a group header); any other text as it is.
vcl::String EntryToFormat(const vcl::String& text, const std::vector<vcl::String>& offered);

}  // namespace IDEGridsDlg
