#include "platform/ide/Packages.h"

#include <dlfcn.h>

#include <algorithm>

#include "platform/ide/PackageEntry.h"

namespace vcl {

namespace {

std::vector<TDesignPackage*>& Loaded() {
  static std::vector<TDesignPackage*> packages;
  return packages;
}

String DlError() {
  const char* text = dlerror();
  return text ? String(text) : String("unknown reason");
}

TPackageProc Entry(void* handle, const char* name) {
  // dlsym answers an object pointer; the library exports a function under that name.
  return reinterpret_cast<TPackageProc>(dlsym(handle, name));
}

}  // namespace

TDesignPackage* LoadDesignPackage(const String& fileName) {
  for (TDesignPackage* p : Loaded())
    if (p->FileName() == fileName) throw EPackageError("The package " + fileName + " is loaded already");
  dlerror();
  void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw EPackageError("Cannot load the package " + fileName + ": " + DlError());
  TPackageProc registerProc = Entry(handle, VCL_DESIGN_PACKAGE_REGISTER);
  TPackageProc finalizeProc = Entry(handle, VCL_DESIGN_PACKAGE_FINALIZE);
  if (!registerProc) {
    dlclose(handle);
    throw EPackageError("Cannot load the package " + fileName + ": it is not a design-time package (it exports no " +
                        VCL_DESIGN_PACKAGE_REGISTER + ")");
  }
  auto* package = TDesignPackage::Create();
  package->FFileName = fileName;
  package->FHandle = handle;
  // The message is taken inside the handler and the library closed after it: the exception
  // object may belong to the library.
  bool failed = false;
  String reason;
  try {
    TRegistrationScope scope(package->Owner());
    registerProc();
  } catch (const std::exception& e) {
    failed = true;
    reason = e.what();
  } catch (...) {
    failed = true;
    reason = "unknown error";
  }
  if (failed) {
    // Whatever it managed to register goes; its finalization may undo the rest.
    try {
      TRegistrationScope scope(package->Owner());
      if (finalizeProc) finalizeProc();
    } catch (...) {
    }
    RemoveRegistrationsOf(package->Owner());
    dlclose(handle);
    package->Free();
    throw EPackageError("Cannot load the package " + fileName + ": its registration failed: " + reason);
  }
  Loaded().push_back(package);
  return package;
}

void UnloadDesignPackage(TDesignPackage* package) {
  if (!package) return;
  auto& list = Loaded();
  auto it = std::find(list.begin(), list.end(), package);
  VCL_ASSERT(it != list.end());
  list.erase(it);
  // The package's code must not be referenced once the library is closed: its registrations
  // go even when its finalization fails, and the failure is reported after (as text: the
  // exception object itself may belong to the library).
  String failure;
  try {
    TRegistrationScope scope(package->Owner());
    if (TPackageProc finalizeProc = Entry(package->FHandle, VCL_DESIGN_PACKAGE_FINALIZE)) finalizeProc();
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  RemoveRegistrationsOf(package->Owner());
  const String fileName = package->FFileName;
  dlclose(package->FHandle);
  package->Free();
  if (!failure.empty()) throw EPackageError("The package " + fileName + " failed while it unloaded: " + failure);
}

std::vector<TDesignPackage*> LoadedDesignPackages() { return Loaded(); }

void UnloadAllDesignPackages() {
  while (!Loaded().empty()) UnloadDesignPackage(Loaded().back());
}

}  // namespace vcl
