# Results must be identical bit for bit on every platform and compiler: no
# fused multiply-add, no reassociation, no fast-math. This applies to every
# target of the project, kernels and tests alike.
if(MSVC)
  add_compile_options(/fp:precise)
else()
  add_compile_options(-ffp-contract=off -fno-fast-math)
endif()
