// Pictures kept in blob fields (private to the field classes): a graphic's file bytes go into
// the field as they are; reading, the class is chosen by the bytes' signature, behind the
// legacy 8-byte graphic header some databases put in front (count 1, type $0100, size).
#pragma once
#include "platform/rtl/Component.h"

namespace vcl {

class TBlobField;

namespace blobpictures {

// From a TPicture (its graphic) or any TGraphic: stores the graphic's bytes in the field; an
// empty picture clears it. False, doing nothing, for other sources.
bool StoreGraphic(TBlobField* field, TPersistent* source);
// Into a TPicture (a graphic of the stored format) or any TGraphic (converted when the stored
// format is another): an empty field empties it. Raises EInvalidGraphic naming the field for
// bytes of no known format. False, doing nothing, for other destinations.
bool LoadGraphic(const TBlobField* field, TPersistent* dest);

}  // namespace blobpictures
}  // namespace vcl
