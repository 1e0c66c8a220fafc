/*
 * Copies a followed font quietly and tells whether it lags its source, by comparing handle and
 * colour.
 */
#include "grid/model/FollowedFont.h"

#include "platform/rtl/Object.h"

namespace VnDBGrids {

using namespace vcl;

void CopyFollowedFont(TFont* font, TFont* source) {
  if (!source || source == font) return;
  const TNotifyEvent saved = font->OnChange;
  // OnChange is cleared so that Assign fires no change event; Finally puts it back even if Assign
  // throws.
  font->OnChange = nullptr;
  auto restore = Finally([&] { font->OnChange = saved; });
  font->Assign(source);
}

bool FollowedFontBehind(TFont* font, TFont* source) {
  return source && source != font && (source->Handle() != font->Handle() || source->Color() != font->Color());
}

}  // namespace VnDBGrids
