// A component whose published properties cover the cases the items must tell apart: a declared
// default of the smallest Integer, a set whose default is its element 31, values without a
// default under a stored rule, read-only properties, a reference and a string list.
#pragma once
#include "platform/gfx/Graphics.h"
#include "platform/rtl/Published.h"
#include "platform/rtl/StringList.h"

namespace designtest {
using namespace vcl;

enum TSampleBit {
  sb0, sb1, sb2, sb3, sb4, sb5, sb6, sb7, sb8, sb9, sb10, sb11, sb12, sb13, sb14, sb15,
  sb16, sb17, sb18, sb19, sb20, sb21, sb22, sb23, sb24, sb25, sb26, sb27, sb28, sb29, sb30, sb31
};
VCL_ENUM(TSampleBit, sb0, sb1, sb2, sb3, sb4, sb5, sb6, sb7, sb8, sb9, sb10, sb11, sb12, sb13, sb14, sb15, sb16,
         sb17, sb18, sb19, sb20, sb21, sb22, sb23, sb24, sb25, sb26, sb27, sb28, sb29, sb30, sb31)
using TSampleBits = Set<TSampleBit>;
VCL_SET(TSampleBits)

enum TSampleKind { skNone, skSome, skAll };
VCL_ENUM(TSampleKind, skNone, skSome, skAll)

class TPropSample : public TComponent {
  VCL_CLASS(TPropSample, TComponent)
 public:
  explicit TPropSample(TComponent* owner) : TComponent(owner) { FLines = TStringList::Create(); }
  ~TPropSample() override { vcl::Free(FLines); }

  Integer Low = MinInt;             // default MinInt
  Integer Loose = 0;                // no default; stored while not 7
  TSampleBits Bits{sb31};           // default [sb31]
  TSampleBits Fixed{sb1};           // read-only, no default
  TSampleKind Kind = skSome;        // default skSome
  bool Flag = true;                 // default true
  Integer Tri = 0;                  // 0, 1, 2
  String Caption;                   // stored while not "hidden"
  Char Letter = U'x';
  TColor Shade = clTeal;            // a colour without a declared default
  TComponent* Link = nullptr;
  Integer Counter() const { return 42; }
  TStrings* Lines() const { return FLines; }
  void SetLines(TStrings* value) { FLines->Assign(value); }
  const TSampleBits& FixedBits() const { return Fixed; }
  bool IsLooseStored() const { return Loose != 7; }
  bool IsCaptionStored() const { return Caption != "hidden"; }

 private:
  TStrings* FLines;
};

}  // namespace designtest
