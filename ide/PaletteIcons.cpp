#include "PaletteIcons.h"

#include "platform/gfx/Resources.h"

using namespace vcl;

namespace vnide {

namespace {

// The first resource of the names, bitmaps before raw data; nil when there is none. Packages
// name their PNG icons "<Class><size>_PNG", the palette's own 24-pixel size "<Class>_PNG".
HRSRC FindIcon(TClass cls, Integer size, const char*& type) {
  const String name = cls->ClassName();
  const String png = name + (size == 24 ? String() : String(std::to_string(size))) + "_PNG";
  for (const String& candidate : {name + "_" + std::to_string(size), png, name}) {
    for (const char* t : {RT_BITMAP, RT_RCDATA}) {
      if (HRSRC found = FindResource(candidate, t)) {
        type = t;
        return found;
      }
    }
  }
  return nullptr;
}

void DrawGenericIcon(TBitmap* glyph, TClass cls, Integer size) {
  glyph->SetSize(size, size);
  TCanvas* c = glyph->Canvas();
  c->Brush()->SetColor(clWindow);
  c->FillRect(TRect(0, 0, size, size));
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect(TRect(2, 2, size - 2, size - 2));
  const String name = cls->ClassName();
  const String initial = name.size() > 1 && name[0] == 'T' ? name.substr(1, 1) : name.substr(0, 1);
  c->Brush()->SetStyle(bsClear);
  c->TextOut((size - c->TextWidth(initial)) / 2, (size - c->TextHeight(initial)) / 2, initial);
}

}  // namespace

bool HasPaletteIconResource(TClass cls, Integer size) {
  const char* type = nullptr;
  return FindIcon(cls, size, type) != nullptr;
}

void LoadPaletteIcon(TBitmap* glyph, TClass cls, Integer size) {
  const char* type = nullptr;
  HRSRC resource = FindIcon(cls, size, type);
  if (!resource) {
    DrawGenericIcon(glyph, cls, size);
    return;
  }
  try {
    auto* stream = TResourceStream::Create(AllModules, resource->Name, type);
    auto releaseStream = Finally([stream] { stream->Free(); });
    if (type == RT_BITMAP) {
      glyph->LoadFromStream(stream);
      return;
    }
    // Raw data: a PNG (or any picture format the platform reads), drawn over olive, the colour a
    // glyph's corner makes transparent: see-through pixels must not turn black and take the
    // icon's black lines with them.
    auto* picture = TPicture::Create();
    auto releasePicture = Finally([picture] { picture->Free(); });
    picture->LoadFromStream(stream);
    glyph->SetSize(picture->Width(), picture->Height());
    glyph->Canvas()->Brush()->SetColor(clOlive);
    glyph->Canvas()->FillRect(TRect(0, 0, picture->Width(), picture->Height()));
    glyph->Canvas()->Draw(0, 0, picture->Graphic());
  } catch (const Exception&) {
    // A resource that cannot be read shows as the generic icon.
    DrawGenericIcon(glyph, cls, size);
  }
}

}  // namespace vnide
