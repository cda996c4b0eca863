// One vector kernel, written once, compiled more than once: a baseline copy that runs on every
// processor of the target and, on x86, an AVX2 copy (with the fused multiply-add every AVX2
// processor has; a body fuses only where that is shown to give the baseline's bits). A kernel
// whose baseline loses most to narrow registers also gets an AVX copy, for the processors that
// have AVX but not AVX2 (many laptops of the early 2010s, and virtual machines that offer a
// processor model of that age). Which copy runs is chosen once while the library loads, so the audio thread
// never asks. The pattern:
//
//   FX_KERNEL_BODY void Body(args) { ...vector-extension code... }
//   void KernelBaseline(args) { Body(args); }
//   FX_AVX_COPY void KernelAvx(args) { Body(args); }     // where it pays
//   FX_AVX2_COPY void KernelAvx2(args) { Body(args); }
//   const auto kKernel = ChooseKernel(KernelBaseline, KernelAvx, KernelAvx2);  // at namespace scope
//
// The body must compute the same single-precision operations in the same order on every
// copy (no contraction, no reassociation), so all copies give the same result bit for bit.
// A whole signal path whose every stage gains from the wider copies (the compressor's) is
// copied the same way, with ChooseKernel picking which copy's functions a call runs.
#pragma once

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define FX_AVX_COPY __attribute__((target("avx")))
#define FX_AVX2_COPY __attribute__((target("avx2,fma")))
#else
#define FX_AVX_COPY
#define FX_AVX2_COPY
#endif
#define FX_KERNEL_BODY __attribute__((always_inline)) inline

// Whether this processor (and its operating system, which must save the wide registers) can
// run the AVX copies, and the AVX2 copies: it has AVX2 and FMA.
bool ProcessorHasAvx();
bool ProcessorHasAvx2();

// Whether the AVX copies run: the processor has AVX and the environment variable FX_NO_AVX is
// unset, empty or "0". Whether the AVX2 copies run: the AVX copies may, the processor has AVX2
// and FX_NO_AVX2 is likewise unset. Setting a variable runs the effects as on a processor
// without that instruction set, to measure and check the other copies on any machine. Decided
// on the first call and kept for the life of the process.
bool AvxSelected();
bool Avx2Selected();

template <class Kernel>
Kernel ChooseKernel(Kernel baseline, Kernel avx2) {
  return Avx2Selected() ? avx2 : baseline;
}

template <class Kernel>
Kernel ChooseKernel(Kernel baseline, Kernel avx, Kernel avx2) {
  return Avx2Selected() ? avx2 : AvxSelected() ? avx : baseline;
}
