# fx_dsp_target(<target>): signal-path code computes each operation as written: no fused
# multiply-add contraction, and no folding that assumes the default rounding mode.
function(fx_dsp_target target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -frounding-math -fno-math-errno -Wno-psabi)
endfunction()
