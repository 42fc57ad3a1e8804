/// The vector machinery, all of it. The scattering formulas are templates over a type `Real`, which
/// is a double or a `Pack` of several that go through the same arithmetic side by side.
///
/// Each lane sees exactly the operations that a double would (the build forbids fused
/// multiply-add), so a field file does not depend on the width of the packs.
#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/platform/machine.h"
#include "common/platform/processor.h"

#ifdef ZEVEVAR_HAS_PACKS
#include <immintrin.h>
#endif

namespace zevevar {

// What a formula may use beside arithmetic and comparisons, here for a double.
using std::abs;
using std::sqrt;
inline double select(bool condition, double yes, double no) { return condition ? yes : no; }
/// A bit for each lane in which the condition holds.
inline unsigned lane_bits(bool condition) { return condition ? 1 : 0; }

template <class Record>
inline constexpr std::size_t doubles_in = sizeof(Record) / 8;

template <class Real>
inline constexpr std::size_t lane_count = doubles_in<Real>;

/// The result of a comparison: a bool for each lane.
template <class Real>
using Mask = decltype(Real{} < Real{});

#ifdef ZEVEVAR_HAS_PACKS

// The vector types, and the few operations that they lack. Code with and without AVX would pass
// vectors in different registers and align them differently. So they are aligned like a double, and
// travel inside their pack: Clang heeds that alignment only for a typedef, and not through a
// reference to the bare vector.
//
// NOLINTBEGIN(modernize-use-using)
struct Sse2 {
  typedef double Doubles __attribute__((vector_size(16), aligned(8)));
  typedef std::int64_t Bits __attribute__((vector_size(16), aligned(8)));
  static void fill(auto& pack, double value) { pack.low = pack.high = _mm_set1_pd(value); }
  static void take_root(auto& pack) {
    pack.low = _mm_sqrt_pd(pack.low);
    pack.high = _mm_sqrt_pd(pack.high);
  }
  static int signs(const auto& mask) {
    return _mm_movemask_pd(Doubles(mask.low)) | _mm_movemask_pd(Doubles(mask.high)) << 2;
  }
};

struct Avx2 {
  typedef double Doubles __attribute__((vector_size(32), aligned(8)));
  typedef std::int64_t Bits __attribute__((vector_size(32), aligned(8)));
  [[gnu::target("avx2")]] static void fill(auto& pack, double value) {
    pack.low = pack.high = _mm256_set1_pd(value);
  }
  [[gnu::target("avx2")]] static void take_root(auto& pack) {
    pack.low = _mm256_sqrt_pd(pack.low);
    pack.high = _mm256_sqrt_pd(pack.high);
  }
  [[gnu::target("avx2")]] static int signs(const auto& mask) {
    return _mm256_movemask_pd(Doubles(mask.low)) | _mm256_movemask_pd(Doubles(mask.high)) << 4;
  }
};
// NOLINTEND(modernize-use-using)
static_assert(alignof(Avx2::Doubles) == alignof(double));

template <class Isa>
struct PackMask {
  typename Isa::Bits low;
  typename Isa::Bits high;

  friend PackMask operator!(const PackMask& a) { return {~a.low, ~a.high}; }
  friend PackMask operator||(const PackMask& a, const PackMask& b) {
    return {a.low | b.low, a.high | b.high};
  }
  friend unsigned lane_bits(const PackMask& a) { return static_cast<unsigned>(Isa::signs(a)); }
};

/// Two vector registers. The formulas are long chains in which each step waits for the last, and a
/// second chain keeps the processor busy meanwhile.
template <class Isa>
struct Pack {
  using Doubles = typename Isa::Doubles;
  using Bits = typename Isa::Bits;
  Doubles low;
  Doubles high;

  Pack() = default;
  Pack(const Doubles& low_half, const Doubles& high_half) : low(low_half), high(high_half) {}
  /// Implicit, so that constants read as they do among doubles.
  Pack(double value) { Isa::fill(*this, value); }
  // Spelled out, because GCC's own copy of a struct of packs goes through memory in small pieces
  // and costs a third of the speed.
  //
  // NOLINTBEGIN(modernize-use-equals-default)
  Pack(const Pack& other) : low(other.low), high(other.high) {}
  Pack& operator=(const Pack& other) {
    low = other.low;
    high = other.high;
    return *this;
  }
  // NOLINTEND(modernize-use-equals-default)

  friend Pack operator-(const Pack& a) { return {-a.low, -a.high}; }
  friend Pack operator+(const Pack& a, const Pack& b) { return {a.low + b.low, a.high + b.high}; }
  friend Pack operator-(const Pack& a, const Pack& b) { return {a.low - b.low, a.high - b.high}; }
  friend Pack operator*(const Pack& a, const Pack& b) { return {a.low * b.low, a.high * b.high}; }
  friend Pack operator/(const Pack& a, const Pack& b) { return {a.low / b.low, a.high / b.high}; }
  Pack& operator+=(const Pack& a) { return *this = *this + a; }

  friend PackMask<Isa> operator<(const Pack& a, const Pack& b) {
    return {a.low < b.low, a.high < b.high};
  }
  friend PackMask<Isa> operator<=(const Pack& a, const Pack& b) {
    return {a.low <= b.low, a.high <= b.high};
  }
  friend PackMask<Isa> operator>(const Pack& a, const Pack& b) { return b < a; }

  friend Pack select(const PackMask<Isa>& mask, const Pack& yes, const Pack& no) {
    return {Doubles((mask.low & Bits(yes.low)) | (~mask.low & Bits(no.low))),
            Doubles((mask.high & Bits(yes.high)) | (~mask.high & Bits(no.high)))};
  }
  friend Pack abs(const Pack& a) {
    return {Doubles(Bits(a.low) & INT64_MAX), Doubles(Bits(a.high) & INT64_MAX)};
  }
  friend Pack sqrt(const Pack& a) {
    Pack root = a;
    Isa::take_root(root);
    return root;
  }
};

// `flatten` copies everything that the work calls into these functions. Only that copy is compiled
// for AVX2: no function that other code may share gets an instruction that some processor lacks.
template <class Work>
[[gnu::flatten, gnu::target("avx2")]] void work_with_avx2(Work& work) {
  work.template operator()<Pack<Avx2>>();
}

template <class Work>
[[gnu::flatten]] void work_with_sse2(Work& work) {
  work.template operator()<Pack<Sse2>>();
}

#endif

/// Calls `work<Real>()` with the widest `Real` that this processor has.
template <class Work>
void with_widest_pack(Work work) {
#ifdef ZEVEVAR_HAS_PACKS
  const int lanes = machine::vector_lanes();
  if (lanes == 4) return work_with_avx2(work);
  if (lanes == 2) return work_with_sse2(work);
#endif
  work.template operator()<double>();
}

template <class Condition>
bool any(const Condition& condition) {
  return lane_bits(condition) != 0;
}

/// In how many of the first `lanes` lanes the condition holds.
template <class Condition>
int count_lanes(const Condition& condition, std::size_t lanes) {
  return std::popcount(lane_bits(condition) & ((1U << lanes) - 1));
}

// The functions below move between a record made of doubles and its `Packed` twin, which has a pack
// in place of each double.

inline void copy_double(void* to, std::size_t to_index, const void* from, std::size_t from_index) {
  std::memcpy(static_cast<std::byte*>(to) + to_index * sizeof(double),
              static_cast<const std::byte*>(from) + from_index * sizeof(double), sizeof(double));
}

/// The twin whose lane i holds `record_of(i)`.
template <class Packed, class RecordOf>
Packed gather(RecordOf record_of) {
  using Record = decltype(record_of(0));
  constexpr std::size_t lanes = doubles_in<Packed> / doubles_in<Record>;
  Packed twin;
  for (std::size_t lane = 0; lane < lanes; ++lane) {
    const Record record = record_of(lane);
    for (std::size_t member = 0; member < doubles_in<Record>; ++member) {
      copy_double(&twin, member * lanes + lane, &record, member);
    }
  }
  return twin;
}

/// The twin with `record` in every lane.
template <class Packed, class Record>
Packed broadcast(const Record& record) {
  return gather<Packed>([&](std::size_t) { return record; });
}

/// The record in one lane of its twin.
template <class Record, class Packed>
Record lane_of(const Packed& twin, std::size_t lane) {
  constexpr std::size_t lanes = doubles_in<Packed> / doubles_in<Record>;
  Record record;
  for (std::size_t member = 0; member < doubles_in<Record>; ++member) {
    copy_double(&record, member, &twin, member * lanes + lane);
  }
  return record;
}

}  // namespace zevevar
