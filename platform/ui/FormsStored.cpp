// Stored forms: a form class reads its stored form (and its ancestors') when created, unless
// it is made by CreateNew.
#include "platform/gfx/ComponentResources.h"
#include "platform/ui/Forms.h"

namespace vcl {

namespace forms_detail {
namespace {
bool CreateNewRequested = false;
}  // namespace

bool TakeCreateNew() {
  const bool requested = CreateNewRequested;
  CreateNewRequested = false;
  return requested;
}

TCreateNewScope::TCreateNewScope() { CreateNewRequested = true; }
// Cleared also when no form took the request (a constructor failed before).
TCreateNewScope::~TCreateNewScope() { CreateNewRequested = false; }
}  // namespace forms_detail

void TCustomForm::ReadStoredForm() {
  if (FCreatedNew) return;
  const TClass cls = ClassType();
  if (cls == TForm::StaticClass() || cls == TCustomForm::StaticClass()) return;
  const TClass rootAncestor = InheritsFrom(TForm::StaticClass()) ? TForm::StaticClass() : TCustomForm::StaticClass();
  if (!InitInheritedComponent(this, rootAncestor))
    throw EResNotFound("Resource " + ClassName() + " not found (a form built in code is made with CreateNew)");
}

}  // namespace vcl
