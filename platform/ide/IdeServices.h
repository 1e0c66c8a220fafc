// Services the IDE offers design-time packages: the splash screen, the About box and the
// demand-load state. Bitmaps handed in are copied: the caller keeps (and frees) its own.
// What a package adds is taken out again when it unloads, should its finalization forget to.
#pragma once
#include <vector>

#include "platform/ide/Registration.h"

namespace vcl {

class TBitmap;

// How the IDE loads a package next time: at start-up or on demand.
enum TDemandLoadState { dlDisable, dlEnable, dlDisableUntilNextStart };

class TSplashScreenServices {
 public:
  struct TEntry {
    String Caption;
    TBitmap* Bitmap;  // the IDE's copy (nil when none was given)
    TRegistrationOwner Owner;
  };
  TSplashScreenServices() = default;
  TSplashScreenServices(const TSplashScreenServices&) = delete;
  TSplashScreenServices& operator=(const TSplashScreenServices&) = delete;
  ~TSplashScreenServices();

  // A plug-in's line on the splash screen: its bitmap and caption.
  void AddPluginBitmap(const String& caption, TBitmap* bitmap);
  const std::vector<TEntry>& Entries() const { return FEntries; }
  void RemoveEntriesOf(TRegistrationOwner owner);

 private:
  std::vector<TEntry> FEntries;
};

class TAboutBoxServices {
 public:
  struct TEntry {
    Integer Index;
    String Title;
    String Description;
    TBitmap* Bitmap;  // the IDE's copy (nil when none was given)
    TRegistrationOwner Owner;
  };
  TAboutBoxServices() = default;
  TAboutBoxServices(const TAboutBoxServices&) = delete;
  TAboutBoxServices& operator=(const TAboutBoxServices&) = delete;
  ~TAboutBoxServices();

  // Adds a plug-in's entry and answers its index; indexes are never given twice.
  Integer AddPluginInfo(const String& title, const String& description, TBitmap* bitmap);
  // Takes the entry of that index out; an index that is not there is ignored.
  void RemovePluginInfo(Integer index);
  const std::vector<TEntry>& Entries() const { return FEntries; }
  const TEntry* Find(Integer index) const;
  void RemoveEntriesOf(TRegistrationOwner owner);

 private:
  std::vector<TEntry> FEntries;
  Integer FNextIndex = 1;
};

TSplashScreenServices* SplashScreenServices();
// nil when the host offers no About box (a package then adds no entry).
TAboutBoxServices* AboutBoxServices();
// Whether the host offers the About box (tests of a host without one switch it off).
void SetAboutBoxOffered(bool offered);

// The demand-load state a package asked for while it registered (by its owner).
void ForceDemandLoadState(TDemandLoadState state);
// dlEnable when the owner asked for nothing.
TDemandLoadState DemandLoadState(TRegistrationOwner owner);
void RemoveDemandLoadStateOf(TRegistrationOwner owner);

}  // namespace vcl
