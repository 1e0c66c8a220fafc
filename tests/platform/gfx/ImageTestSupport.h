// Helpers of the picture tests: a graphic's saved bytes and loading bytes into a graphic.
#pragma once
#include "platform/gfx/Images.h"

namespace gfxtest {

inline vcl::TBytes Saved(vcl::TGraphic* g) {
  vcl::TBytesStream* s = vcl::TBytesStream::Create();
  auto done = vcl::Finally([&] { s->Free(); });
  g->SaveToStream(s);
  return s->Bytes();
}

inline void Load(vcl::TGraphic* g, const vcl::TBytes& bytes) {
  vcl::TBytesStream* s = vcl::TBytesStream::Create(bytes);
  auto done = vcl::Finally([&] { s->Free(); });
  g->LoadFromStream(s);
}

}  // namespace gfxtest
