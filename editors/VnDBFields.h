// Unit VnDBFields: pictures kept in blob fields. FieldGraphicClass tells the picture format a
// blob holds by its first bytes (behind the legacy 8-byte graphic header some databases put in
// front: count 1, type $0100, size); the two field classes move pictures of every format the
// platform knows between the field and graphic objects, not only bitmaps. Both classes are
// registered for form files while the unit is loaded.
#pragma once
#include "platform/db/Fields.h"
#include "platform/db/FieldTypes.h"
#include "platform/gfx/Images.h"

namespace VnDBFields {
using namespace vcl;

// The graphic class of the picture the blob field holds; nil without a field, for a field that
// is no blob, for 8 bytes or fewer and for bytes of no known picture format.
TGraphicClass FieldGraphicClass(TField* field);

class TVnBlobField : public TBlobField {
  VCL_CLASS(TVnBlobField, TBlobField)
 public:
  explicit TVnBlobField(TComponent* owner) : TBlobField(owner) {}

  TGraphicClass GraphicClass() { return FieldGraphicClass(this); }
  // A graphic other than a plain bitmap (or a picture holding one) is stored as its own file
  // bytes; everything else goes to the blob field's own handling.
  void Assign(TPersistent* source) override;

 protected:
  // A plain bitmap loads the bytes as a bitmap; a picture gets a graphic of the stored format
  // (and stays unchanged when the bytes are no picture); anything else goes to the blob field.
  void AssignTo(TPersistent* dest) override;

 private:
  void LoadFromGraphic(TGraphic* graphic);
  void SaveToBitmap(TBitmap* bitmap);
  void SaveToPicture(TPicture* picture);
};

class TVnGraphicField : public TVnBlobField {
  VCL_CLASS(TVnGraphicField, TVnBlobField)
 public:
  explicit TVnGraphicField(TComponent* owner);

 protected:
  // Its text says it holds a picture, as the platform's graphic field does.
  String Placeholder(bool empty) const override;
};

}  // namespace VnDBFields
