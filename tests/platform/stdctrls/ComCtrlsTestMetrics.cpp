// The fixed text metrics of the common-control tests, kept apart from the controls' headers.
#include <memory>

#include "platform/gfx/TextMetrics.h"

namespace stdctrlstest {

class TFixedMetricsScope {
 public:
  TFixedMetricsScope();
  ~TFixedMetricsScope();
  TFixedMetricsScope(const TFixedMetricsScope&) = delete;
  TFixedMetricsScope& operator=(const TFixedMetricsScope&) = delete;

 private:
  struct TImpl;
  TImpl* FImpl;
};

struct TFixedMetricsScope::TImpl {
  vcl::TTextMetricsScope Scope;
};

TFixedMetricsScope::TFixedMetricsScope() : FImpl(new TImpl) {}
TFixedMetricsScope::~TFixedMetricsScope() { delete FImpl; }

}  // namespace stdctrlstest
