// The compressor's float vectors and their integer companions (GCC vector extensions): four
// floats, one SSE2 register, for the baseline copy of a kernel, and eight, one AVX2 register,
// for its AVX2 copy; and what lets one formula be written for a float and for such a vector.
#pragma once

#include <cstdint>

namespace compressor {

typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));
typedef uint32_t Uints4 __attribute__((vector_size(16)));
typedef float Floats8 __attribute__((vector_size(32)));
typedef int32_t Ints8 __attribute__((vector_size(32)));
typedef uint32_t Uints8 __attribute__((vector_size(32)));
// Two doubles, for a select between doubles without a branch.
typedef double Doubles2 __attribute__((vector_size(16)));
typedef int64_t Int64s2 __attribute__((vector_size(16)));

// The integer types of the same width as F, its number of floats, and the conversion of such
// integers to F.
template <class F>
struct Lanes;
template <>
struct Lanes<float> {
  using Int = int32_t;
  using Uint = uint32_t;
  static constexpr int kCount = 1;
  static float FromInt(int32_t i) { return static_cast<float>(i); }
};
template <>
struct Lanes<Floats4> {
  using Int = Ints4;
  using Uint = Uints4;
  static constexpr int kCount = 4;
  static Floats4 FromInt(Ints4 i) { return __builtin_convertvector(i, Floats4); }
};
template <>
struct Lanes<Floats8> {
  using Int = Ints8;
  using Uint = Uints8;
  static constexpr int kCount = 8;
  // Always inlined into the AVX2 kernel copy: an out-of-line copy, which unoptimised builds make,
  // is built without AVX2 and takes the vector by another calling convention than the caller's.
  __attribute__((always_inline)) static Floats8 FromInt(Ints8 i) { return __builtin_convertvector(i, Floats8); }
};

template <>
struct Lanes<Doubles2> {
  using Int = Int64s2;
  static constexpr int kCount = 2;
};

// c ? a : b, lane by lane for vectors, as masks.
inline float Select(bool c, float a, float b) { return c ? a : b; }
template <class F, class I = typename Lanes<F>::Int>
__attribute__((always_inline)) inline F Select(I c, F a, F b) {
  return __builtin_bit_cast(F, (c & __builtin_bit_cast(I, a)) | (~c & __builtin_bit_cast(I, b)));
}

}  // namespace compressor
