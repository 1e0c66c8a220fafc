// TStyleManager: the registry of styles and the process's active style.
//
// Registered from the start: the system style "Windows" and our own styles (resources/styles,
// embedded in the library). More come from style files (LoadFromFile). Style names compare
// without regard to case. Changing the active style sends CM_STYLECHANGED to every control of
// every window and repaints them all.
#pragma once
#include <vector>

#include "platform/styles/StyleData.h"
#include "platform/styles/StyleServices.h"

namespace vcl {

class TCustomStyleEngine;

class TStyleManager {
 public:
  TStyleManager() = delete;

  // The name under which no custom style is active.
  static constexpr const char* SystemStyleName = "Windows";

  // The active style (the test service while one is installed).
  static TCustomStyleServices* ActiveStyle();
  static TCustomStyleServices* SystemStyle();
  // True when the active style is not the system style.
  static bool IsCustomStyleActive();

  // Makes the named style active. Raises ECustomStyleException for a name that is not
  // registered (nothing changes then).
  static void SetStyle(const String& name);
  static void SetStyle(TCustomStyleServices* style);
  // SetStyle that answers false instead of raising.
  static bool TrySetStyle(const String& name);

  // The registered style of that name; nil when there is none.
  static TCustomStyleServices* Style(const String& name);
  // The registered styles' names, the system style first.
  static std::vector<String> StyleNames();

  // Reads a style file and registers the style; returns its name. Raises EStyleFileError for
  // a malformed file and EDuplicateStyleException when a style of that name exists; nothing is
  // registered then and the active style stays.
  static String LoadFromFile(const String& fileName);
  // The same for style text (sourceName names it in error messages).
  static String LoadFromString(const String& text, const String& sourceName);
  // True when the file is a readable style file (its name in styleName).
  static bool IsValidStyle(const String& fileName, String* styleName = nullptr);
  // Removes a style loaded from a file (the system style and our own stay). When it is the
  // active style the system style becomes active first. False when there is no such style.
  static bool UnregisterStyle(const String& name);

  // The style-hook engine.
  static TCustomStyleEngine* Engine();
};

namespace style_detail {
// Sends CM_STYLECHANGED to every control of every window and repaints them (StyleBroadcast.cpp).
void BroadcastStyleChanged();
}  // namespace style_detail

}  // namespace vcl
