// Whether the compressor's vector paths can use SSE2 (every 64-bit x86 processor, and 32-bit
// x86 builds made with -msse2). Elsewhere the plain loops that they mirror run instead.
#pragma once

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define FX_COMPRESSOR_SSE2 1
#endif
