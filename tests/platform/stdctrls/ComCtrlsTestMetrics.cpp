// The fixed text metrics of the common-control tests, kept apart from the controls' headers.
#include <memory>

#include "platform/gfx/TextMetrics.h"
#include "tests/platform/stdctrls/ComCtrlsTestSupport.h"

namespace stdctrlstest {

struct TFixedMetricsScope::TImpl {
  vcl::TTextMetricsScope Scope;
};

TFixedMetricsScope::TFixedMetricsScope() : FImpl(new TImpl) {}
TFixedMetricsScope::~TFixedMetricsScope() { delete FImpl; }

}  // namespace stdctrlstest
