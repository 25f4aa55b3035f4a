# Builds that check the plug-ins' promises beyond the default build:
#
# CONEFRONT_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer on every
#                     target (kernels, reference kernels, gateways against the
#                     test host, their tests); any report ends the process.
# CONEFRONT_FUZZ      the libFuzzer targets in fuzz/ (clang only), with the
#                     same sanitizers and coverage instrumentation everywhere.
#
# Both leave out the Octave and MATLAB plug-ins: a sanitized plug-in cannot be
# loaded into an unsanitized host. A cross build leaves them out as well,
# since the host's Octave cannot load them.

option(CONEFRONT_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CONEFRONT_FUZZ "Build the libFuzzer targets in fuzz/ (clang)" OFF)

if(CONEFRONT_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "CONEFRONT_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

if(CONEFRONT_SANITIZE OR CONEFRONT_FUZZ)
  if(MSVC)
    message(FATAL_ERROR "CONEFRONT_SANITIZE and CONEFRONT_FUZZ need gcc or clang")
  endif()
  set(_conefront_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_conefront_sanitizers})
  add_link_options(${_conefront_sanitizers})
  if(CONEFRONT_FUZZ)
    # Coverage feedback for libFuzzer in every library the targets link.
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()

if(CONEFRONT_SANITIZE OR CONEFRONT_FUZZ OR CMAKE_CROSSCOMPILING)
  if(CONEFRONT_OCTAVE_FOUND OR Matlab_FOUND)
    message(STATUS "Sanitized, fuzzing or cross build: the Octave and MATLAB plug-ins are not built")
  endif()
  set(CONEFRONT_OCTAVE_FOUND OFF)
  set(Matlab_FOUND OFF)
endif()
