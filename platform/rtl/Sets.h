// Set<Enum>: the platform's set type. Element n is bit n, so sets convert to and from the
// integer masks written in option defaults ($0A1FECFD) and in streamed values.
#pragma once
#include <bit>
#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <type_traits>

namespace vcl {

// Elements live in one 64-bit mask, bit n for the element of ordinal n, so the enumeration's
// ordinals must lie in 0..63: Bit shifts by the ordinal, and a shift of 64 or more is undefined.
template <class E>
class Set {
  static_assert(std::is_enum_v<E>, "Set elements are enumeration members");

 public:
  using Element = E;
  using Mask = uint64_t;

  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  static constexpr Set FromMask(Mask mask) {
    Set s;
    s.FBits = mask;
    return s;
  }
  constexpr Mask ToMask() const { return FBits; }
  // Keeps only bits 0..31, so an element of ordinal 40 is dropped from the result.
  constexpr uint32_t ToMask32() const { return static_cast<uint32_t>(FBits); }

  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr Set& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr Set& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr int Count() const { return std::popcount(FBits); }
  // True when every element of this set is in `other`.
  constexpr bool SubsetOf(Set other) const { return (FBits & ~other.FBits) == 0; }

  constexpr Set operator+(Set o) const { return FromMask(FBits | o.FBits); }
  // Difference: {1, 3} - {3} is 0b1010 & ~0b1000 = 0b0010, that is {1}.
  constexpr Set operator-(Set o) const { return FromMask(FBits & ~o.FBits); }
  constexpr Set operator*(Set o) const { return FromMask(FBits & o.FBits); }
  constexpr Set operator^(Set o) const { return FromMask(FBits ^ o.FBits); }
  constexpr Set operator+(E e) const { return FromMask(FBits | Bit(e)); }
  constexpr Set operator-(E e) const { return FromMask(FBits & ~Bit(e)); }
  constexpr Set& operator+=(Set o) {
    FBits |= o.FBits;
    return *this;
  }
  constexpr Set& operator-=(Set o) {
    FBits &= ~o.FBits;
    return *this;
  }
  constexpr Set& operator*=(Set o) {
    FBits &= o.FBits;
    return *this;
  }
  constexpr Set& operator+=(E e) { return Include(e); }
  constexpr Set& operator-=(E e) { return Exclude(e); }
  constexpr bool operator==(const Set&) const = default;
  // Subset and superset, as the platform writes them (<=, >=).
  constexpr bool operator<=(Set o) const { return SubsetOf(o); }
  // Superset is asked the other way round: o is a subset of this set.
  constexpr bool operator>=(Set o) const { return o.SubsetOf(*this); }

  // Iterates over the members in ordinal order.
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = const E*;
    using reference = E;
    constexpr iterator(Mask m = 0) : FRest(m) {}
    constexpr E operator*() const { return static_cast<E>(std::countr_zero(FRest)); }
    constexpr iterator& operator++() {
      // Clears the lowest set bit, so 0b1010 steps to 0b1000 and then 0; operator* reads the
      // lowest set bit, so members come in ascending ordinal and the walk ends at mask 0, which is
      // end().
      FRest &= FRest - 1;
      return *this;
    }
    constexpr iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    // Compares only the bits still to visit, so iterators of two sets at the same remaining
    // members compare equal.
    constexpr bool operator==(const iterator& o) const { return FRest == o.FRest; }

   private:
    Mask FRest;
  };
  constexpr iterator begin() const { return iterator(FBits); }
  constexpr iterator end() const { return iterator(0); }

 private:
  static constexpr Mask Bit(E e) { return Mask{1} << static_cast<unsigned>(e); }
  Mask FBits = 0;
};

}  // namespace vcl
