// A dataset class of an application's kind: it hands its fields values of its own and hears its
// walks through its own scroll step, so that nothing may read its storage past it.
#pragma once
#include "platform/db/FieldBuffers.h"
#include "platform/db/MemoryDataSet.h"

namespace gridtest {

// Hands its fields names with a hash before them and amounts a hundredfold: Bob's 20 reads
// "#Bob", 2000. Counts the scrolls its own step hears.
class TMarkedDataSet : public vcl::TMemoryDataSet {
  VCL_CLASS(TMarkedDataSet, TMemoryDataSet)
 public:
  using TMemoryDataSet::TMemoryDataSet;
  int Scrolls = 0;
  bool GetFieldData(vcl::TField* field, void* buffer) override {
    const bool name = field->FieldName() == "Name", amount = field->FieldName() == "Amount";
    if (!name && !amount) return TMemoryDataSet::GetFieldData(field, buffer);
    alignas(16) vcl::Byte stored[64] = {};
    if (!TMemoryDataSet::GetFieldData(field, stored)) return false;
    const vcl::Variant value = vcl::FieldBufferToVariant(field, stored);
    if (buffer)
      vcl::VariantToFieldBuffer(field, name ? vcl::Variant("#" + value.AsString()) : vcl::Variant(value.AsDouble() * 100),
                                buffer);
    return true;
  }

 protected:
  void DoAfterScroll() override {
    ++Scrolls;
    TMemoryDataSet::DoAfterScroll();
  }
};

}  // namespace gridtest
