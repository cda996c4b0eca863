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

// a < b ? a : b and a > b ? a : b, lane by lane: where a lane of either is not a number, the
// lane of b. These are the choices the processor's minimum and maximum instructions make, one
// instruction where a comparison and a choice would take two in turn.
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((always_inline)) inline Floats4 Min(Floats4 a, Floats4 b) { return __builtin_ia32_minps(a, b); }
__attribute__((always_inline)) inline Floats4 Max(Floats4 a, Floats4 b) { return __builtin_ia32_maxps(a, b); }
// Only in the AVX copies, into which they are always inlined.
__attribute__((always_inline)) inline Floats8 Min(Floats8 a, Floats8 b) {
  Floats8 r;
  __asm__("vminps %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
  return r;
}
__attribute__((always_inline)) inline Floats8 Max(Floats8 a, Floats8 b) {
  Floats8 r;
  __asm__("vmaxps %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
  return r;
}
#else
template <class F>
F Min(F a, F b) { return a < b ? a : b; }
template <class F>
F Max(F a, F b) { return a > b ? a : b; }
#endif

// c ? a : b, lane by lane for vectors, as masks.
inline float Select(bool c, float a, float b) { return c ? a : b; }
template <class F, class I = typename Lanes<F>::Int>
__attribute__((always_inline)) inline F Select(I c, F a, F b) {
  return __builtin_bit_cast(F, (c & __builtin_bit_cast(I, a)) | (~c & __builtin_bit_cast(I, b)));
}

}  // namespace compressor
