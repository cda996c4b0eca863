// The sweep's vector types, and what its baseline copy and its AVX and AVX2 copies do
// differently, though all give the same values. Only FlangerSweep.cpp includes it.
#pragma once

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "VectorKernel.h"

namespace flanger {
namespace {

constexpr int kLanes = 4;
constexpr double kTwoTo52 = 4503599627370496.0;

typedef double Doubles __attribute__((vector_size(kLanes * sizeof(double))));
typedef float Floats __attribute__((vector_size(kLanes * sizeof(float))));
typedef int32_t Ints __attribute__((vector_size(kLanes * sizeof(int32_t))));
typedef int64_t Longs __attribute__((vector_size(kLanes * sizeof(int64_t))));

// The copies differ in two ways.
// - The compiler widens a vector of four in two halves, one through the stack, and takes the
//   integers of a vector of doubles through shuffles that join and split them again; each copy
//   uses the processor's own instructions instead.
// - It also emits independent chains one after the other, which leaves the processor waiting on
//   each in turn. In the AVX and AVX2 copies an empty statement that the chains pass through at
//   every step keeps the steps in the order written. The baseline copy, whose vectors take two
//   registers each, has too few registers for that order; the compiler's scheduling before
//   register allocation, turned on for FlangerSweep.cpp (CMakeLists.txt), interleaves it instead.
// (Only the AVX and AVX2 kernels expand the AVX forms, so they need no target of their own.)
typedef double Pair __attribute__((vector_size(2 * sizeof(double))));
struct Halves {
  Pair low, high;
};

// The sign bit set in the lanes where the whole number dn is odd: dn + 2^52 is exact and holds
// the parity in its lowest bit.
FX_KERNEL_BODY Longs OddSign(Doubles dn) { return ((Longs)(dn + kTwoTo52) & 1) << 63; }

// Whole(t, dn, oddSign): dn = trunc(t) for 0 <= t < 2^31, as doubles, and OddSign(dn).
FX_KERNEL_BODY void PortableWhole(Doubles t, Doubles& dn, Longs& oddSign) {
  dn = __builtin_convertvector(__builtin_convertvector(t, Ints), Doubles);
  oddSign = OddSign(dn);
}

struct BaselineCopy {
  FX_KERNEL_BODY static Doubles Widen(Floats v) { return __builtin_convertvector(v, Doubles); }
#ifdef __SSE2__
  // Each half on its own: its two integers land in the low half of a register, from where they
  // convert back, and shifted to the top of each 64-bit lane they are the sign bits.
  FX_KERNEL_BODY static void Whole(Doubles t, Doubles& dn, Longs& oddSign) {
    Halves h, d, sign;
    std::memcpy(&h, &t, sizeof t);
    const __m128i n0 = _mm_cvttpd_epi32((__m128d)h.low), n1 = _mm_cvttpd_epi32((__m128d)h.high);
    d.low = (Pair)_mm_cvtepi32_pd(n0);
    d.high = (Pair)_mm_cvtepi32_pd(n1);
    sign.low = (Pair)_mm_unpacklo_epi32(_mm_setzero_si128(), _mm_slli_epi32(n0, 31));
    sign.high = (Pair)_mm_unpacklo_epi32(_mm_setzero_si128(), _mm_slli_epi32(n1, 31));
    std::memcpy(&dn, &d, sizeof dn);
    std::memcpy(&oddSign, &sign, sizeof oddSign);
  }
#else
  FX_KERNEL_BODY static void Whole(Doubles t, Doubles& dn, Longs& oddSign) { PortableWhole(t, dn, oddSign); }
#endif
  FX_KERNEL_BODY static void InOrder(Doubles&) {}
};

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
struct AvxCopy {
  FX_KERNEL_BODY static Doubles Widen(Floats v) {
    Doubles d;
    asm("vcvtps2pd %1, %0" : "=x"(d) : "x"(v));
    return d;
  }
  FX_KERNEL_BODY static void Whole(Doubles t, Doubles& dn, Longs& oddSign) {
    const Ints n = __builtin_convertvector(t, Ints);
    asm("vcvtdq2pd %1, %0" : "=x"(dn) : "x"(n));
    oddSign = OddSign(dn);
  }
  FX_KERNEL_BODY static void InOrder(Doubles& v) { asm volatile("" : "+x"(v)); }
};
#else
struct AvxCopy : BaselineCopy {};
#endif

}  // namespace
}  // namespace flanger
