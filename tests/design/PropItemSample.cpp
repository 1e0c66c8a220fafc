/*
 * Registers TPropSample's published properties with their declared defaults, stored rules, a type
 * name for Shade and getter-setter pairs, so property items can look each one up by name.
 */
#include "tests/design/PropItemSample.h"

namespace designtest {

// Fixed and Counter pass nullptr as setter and publish only a getter, which makes them read-only.
VCL_PUBLISHED(TPropSample,
  property("Low", &TPropSample::Low).defaultValue(MinInt),
  property("Loose", &TPropSample::Loose).stored(&TPropSample::IsLooseStored),
  property("Bits", &TPropSample::Bits).defaultValue(TSampleBits{sb31}),
  property("Fixed", &TPropSample::FixedBits, nullptr),
  property("Kind", &TPropSample::Kind).defaultValue(skSome),
  property("Flag", &TPropSample::Flag).defaultValue(true),
  property("Tri", &TPropSample::Tri).defaultValue(0),
  property("Caption", &TPropSample::Caption).stored(&TPropSample::IsCaptionStored),
  property("Letter", &TPropSample::Letter),
  property("Shade", &TPropSample::Shade).typeName("TColor"),
  property("Link", &TPropSample::Link),
  property("Counter", &TPropSample::Counter, nullptr),
  property("Lines", &TPropSample::Lines, &TPropSample::SetLines));

}  // namespace designtest
