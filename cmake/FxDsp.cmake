# fx_dsp_target(<target>): signal-path code computes each operation as written: no fused
# multiply-add contraction, and no folding that assumes the default rounding mode.
function(fx_dsp_target target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -frounding-math -fno-math-errno -Wno-psabi)
  if(WIN32)
    # 64-bit Windows code cannot rely on a 32-byte aligned stack, so any wide vector register
    # that an AVX or AVX2 copy of a kernel spills is moved with unaligned instructions.
    target_compile_options(${target} PRIVATE -Wa,-muse-unaligned-vector-move)
  endif()
endfunction()
