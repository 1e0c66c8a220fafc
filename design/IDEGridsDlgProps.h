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

class TVnDBGridColumnsProperty : public TCollectionProperty {
  VCL_CLASS(TVnDBGridColumnsProperty, TCollectionProperty)
 public:
  using TCollectionProperty::TCollectionProperty;
  TClass GetEditorClass() override;
};

class TVnDBGridMasterGridProperty : public TComponentProperty {
  VCL_CLASS(TVnDBGridMasterGridProperty, TComponentProperty)
 public:
  using TComponentProperty::TComponentProperty;
  // The designer's grids, without the edited one and those that already lead to it.
  void GetValues(const TGetStrProc& proc) override;

 private:
  void FilterProc(const String& name);
  TGetStrProc FSourceProc;
};

// The display names of the columns of a stand-alone editor's grid that show a field.
class TVnDBGridColumnNameProperty : public TStringProperty {
  VCL_CLASS(TVnDBGridColumnNameProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& proc) override;
};

class TVnDBGridFieldNameProperty : public TStringProperty {
  VCL_CLASS(TVnDBGridFieldNameProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& proc) override;
  // The dataset whose fields are listed (nil: none).
  virtual TDataSet* GetDataSet();
};

class TVnDBGridLookupFieldNameProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridLookupFieldNameProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  TDataSet* GetDataSet() override;
};

class TVnDBGridLookupKeyFieldProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridLookupKeyFieldProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  TDataSet* GetDataSet() override;
};

class TVnDBGridLookupListFieldProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridLookupListFieldProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  TDataSet* GetDataSet() override;
};

class TVnDBGridTotalFieldNameProperty : public TVnDBGridFieldNameProperty {
  VCL_CLASS(TVnDBGridTotalFieldNameProperty, TVnDBGridFieldNameProperty)
 public:
  using TVnDBGridFieldNameProperty::TVnDBGridFieldNameProperty;
  TDataSet* GetDataSet() override;
};

// Image indexes: 0 to count - 1 of the image list, then -1 (no image) and -2 - k for frame k of
// the indicator strip; every row drawn with its image.
class TVnDBGridImageIndexProperty : public TIntegerProperty,
                                    public ICustomPropertyListDrawing,
                                    public ICustomPropertyDrawing80 {
  VCL_CLASS(TVnDBGridImageIndexProperty, TIntegerProperty)
 public:
  using TIntegerProperty::TIntegerProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& proc) override;
  virtual TCustomImageList* GetImageList();
  virtual TCustomImageList* GetIndicators();
  // The larger image size of the two lists, plus 4; 0 without lists.
  Integer GetImageHeight();
  Integer GetImageWidth();
  // Draws the value's image; answers the rectangle left for the text.
  TRect PaintImageBox(const String& value, TCanvas* canvas, const TRect& rect, bool selected, bool listMode);

  void ListMeasureWidth(const String& value, TCanvas* canvas, Integer& width) override;
  void ListMeasureHeight(const String& value, TCanvas* canvas, Integer& height) override;
  void ListDrawValue(const String& value, TCanvas* canvas, const TRect& rect, bool selected) override;
  void PropDrawName(TCanvas* canvas, const TRect& rect, bool selected) override;
  void PropDrawValue(TCanvas* canvas, const TRect& rect, bool selected) override;
  TRect PropDrawNameRect(const TRect& rect) override { return rect; }
  TRect PropDrawValueRect(const TRect& rect) override;
};

class TVnDBGridColorProperty : public IDEColorDlg::TVkColorProperty {
  VCL_CLASS(TVnDBGridColorProperty, IDEColorDlg::TVkColorProperty)
 public:
  using IDEColorDlg::TVkColorProperty::TVkColorProperty;
  TColor GetDefaultColor() override;
  bool SpecialNoneColor() override;
};

// The totals' format: entries of ready formats, grouped by the kind of value they suit.
class TVnDBGridFormatValueProperty : public TStringProperty {
  VCL_CLASS(TVnDBGridFormatValueProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
};

// A pick list's text format over the key, the short text and the number.
class TVnDBGridPickTextFormatProperty : public TStringProperty {
  VCL_CLASS(TVnDBGridPickTextFormatProperty, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const String& value) override;
};

// ---- Format entries ----------------------------------------------------------------------------
// An entry: a no-break space, the format, filler spaces, a no-break space and the label.
String FormatEntry(const String& format, Integer fillers, const String& label);
// The total-format entries the sample value suits (an empty or null sample suits every group).
void GetTotalFormatEntries(const Variant& sample, const TGetStrProc& proc);
void GetPickTextFormatEntries(const TGetStrProc& proc);
// The format an offered entry stands for ("" for a group header); any other text as it is.
String EntryToFormat(const String& text, const std::vector<String>& offered);

}  // namespace IDEGridsDlg
