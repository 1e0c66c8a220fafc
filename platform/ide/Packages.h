// Loading design-time packages: shared libraries that export the entry of PackageEntry.h.
//
// Loading runs the package's Register procedures in order, with every registration made in the
// package's name; unloading runs its finalization, takes out everything it registered (palette
// classes, editors, categories, splash and About entries) and closes the library. A library
// that cannot be loaded, or whose registration fails, raises EPackageError naming the library
// and the reason, and leaves nothing registered and nothing loaded.
#pragma once
#include <vector>

#include "platform/ide/Registration.h"

namespace vcl {

VCL_EXCEPTION(EPackageError, Exception)

class TDesignPackage : public TObject {
  VCL_CLASS(TDesignPackage, TObject)
 public:
  // Made by LoadDesignPackage only.
  TDesignPackage() = default;
  const String& FileName() const { return FFileName; }
  // The owner its registrations carry.
  TRegistrationOwner Owner() const { return this; }

 private:
  friend TDesignPackage* LoadDesignPackage(const String& fileName);
  friend void UnloadDesignPackage(TDesignPackage* package);
  String FFileName;
  void* FHandle = nullptr;
};

// Loads and registers the package; the IDE keeps it until UnloadDesignPackage.
TDesignPackage* LoadDesignPackage(const String& fileName);
// Finalizes, unregisters and closes the package; it is freed. nil does nothing.
void UnloadDesignPackage(TDesignPackage* package);
// The packages loaded, in load order.
std::vector<TDesignPackage*> LoadedDesignPackages();
// Unloads every package, the last loaded first (the IDE's shutdown).
void UnloadAllDesignPackages();

}  // namespace vcl
