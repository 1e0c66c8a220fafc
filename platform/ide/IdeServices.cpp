/*
 * Keeps the splash-screen and About-box entries that packages add, and each package's demand-load
 * state, in process-wide objects made on first use. Every entry and state is keyed by the
 * registration owner current when it was added. This lets RemoveServiceEntriesOf drop everything
 * one package left behind. Bitmaps are stored as copies that the services own and free when
 * entries are removed or the service is destroyed.
 */
#include "platform/ide/IdeServices.h"

#include <algorithm>
#include <map>

#include "platform/gfx/Images.h"
#include "platform/ide/RegistrationImpl.h"

namespace vcl {

namespace {

// A nil bitmap stays nil; if Assign throws, the fresh copy is freed before the exception goes on.
TBitmap* CopyOf(TBitmap* bitmap) {
  if (!bitmap) return nullptr;
  auto* copy = TBitmap::Create();
  try {
    copy->Assign(bitmap);
  } catch (...) {
    copy->Free();
    throw;
  }
  return copy;
}

// Frees the bitmaps of the entries that pred picks and takes them out.
template <class Entries, class Pred>
void FreeEntries(Entries& entries, Pred pred) {
  // Bitmaps are freed before erase_if drops the entries. pred is evaluated twice, so it must not
  // depend on Bitmap, which is nil by the second pass.
  for (auto& e : entries)
    if (pred(e)) FreeAndNil(e.Bitmap);
  std::erase_if(entries, pred);
}

bool& AboutBoxOffered() {
  // Starts as true, so AboutBoxServices answers the service until SetAboutBoxOffered(false).
  static bool offered = true;
  return offered;
}

std::map<TRegistrationOwner, TDemandLoadState>& DemandLoadStates() {
  static std::map<TRegistrationOwner, TDemandLoadState> states;
  return states;
}

}  // namespace

// ---- Splash screen ---------------------------------------------------------------------------

TSplashScreenServices::~TSplashScreenServices() {
  FreeEntries(FEntries, [](const TEntry&) { return true; });
}

void TSplashScreenServices::AddPluginBitmap(const String& caption, TBitmap* bitmap) {
  FEntries.push_back({caption, CopyOf(bitmap), CurrentRegistrationOwner()});
}

void TSplashScreenServices::RemoveEntriesOf(TRegistrationOwner owner) {
  FreeEntries(FEntries, [&](const TEntry& e) { return e.Owner == owner; });
}

// ---- About box -------------------------------------------------------------------------------

TAboutBoxServices::~TAboutBoxServices() {
  FreeEntries(FEntries, [](const TEntry&) { return true; });
}

Integer TAboutBoxServices::AddPluginInfo(const String& title, const String& description, TBitmap* bitmap) {
  TBitmap* copy = CopyOf(bitmap);
  // Indexes come from FNextIndex, which starts at 1 and only grows. A removed entry's index is
  // therefore not handed out again.
  FEntries.push_back({FNextIndex, title, description, copy, CurrentRegistrationOwner()});
  return FNextIndex++;
}

void TAboutBoxServices::RemovePluginInfo(Integer index) {
  FreeEntries(FEntries, [&](const TEntry& e) { return e.Index == index; });
}

const TAboutBoxServices::TEntry* TAboutBoxServices::Find(Integer index) const {
  auto it = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Index == index; });
  return it == FEntries.end() ? nullptr : &*it;
}

void TAboutBoxServices::RemoveEntriesOf(TRegistrationOwner owner) {
  FreeEntries(FEntries, [&](const TEntry& e) { return e.Owner == owner; });
}

// ---- The services ----------------------------------------------------------------------------

// Made on first use and kept for the whole run, like the IDE itself; the bitmaps they hold are
// freed when the packages that added them unload.
TSplashScreenServices* SplashScreenServices() {
  static auto* services = new TSplashScreenServices();
  return services;
}

namespace {
TAboutBoxServices* TheAboutBox() {
  // Reached directly by RemoveServiceEntriesOf, so a package's About entries are still cleared
  // after the box is switched off.
  static auto* services = new TAboutBoxServices();
  return services;
}
}  // namespace

TAboutBoxServices* AboutBoxServices() { return AboutBoxOffered() ? TheAboutBox() : nullptr; }

void RemoveServiceEntriesOf(TRegistrationOwner owner) {
  SplashScreenServices()->RemoveEntriesOf(owner);
  TheAboutBox()->RemoveEntriesOf(owner);
  RemoveDemandLoadStateOf(owner);
}

void SetAboutBoxOffered(bool offered) { AboutBoxOffered() = offered; }

// Keyed by the owner registering now; a second call from the same package overwrites the first.
void ForceDemandLoadState(TDemandLoadState state) { DemandLoadStates()[CurrentRegistrationOwner()] = state; }

TDemandLoadState DemandLoadState(TRegistrationOwner owner) {
  auto it = DemandLoadStates().find(owner);
  // A package that never called ForceDemandLoadState reads as dlEnable.
  return it == DemandLoadStates().end() ? dlEnable : it->second;
}

void RemoveDemandLoadStateOf(TRegistrationOwner owner) { DemandLoadStates().erase(owner); }

}  // namespace vcl
