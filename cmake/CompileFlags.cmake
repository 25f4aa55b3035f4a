# The flags of cmake/build_flags.txt: the exactness flags on every target of
# every configuration, kernels and tests alike; the optimisation of a shipped
# plug-in in the Release configuration, as the other build routes use it;
# the warnings with CONEFRONT_WARNINGS (developer preset) and as errors with
# CONEFRONT_WARNINGS_AS_ERRORS (CI). Warnings are off by default: a user's
# newer compiler may warn where ours does not, and that must not stop a build.
include("${CMAKE_CURRENT_LIST_DIR}/BuildFlags.cmake")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${CMAKE_CURRENT_LIST_DIR}/build_flags.txt")
if(MSVC)
  set(_conefront_family msvc)
else()
  set(_conefront_family gnu)
endif()
conefront_read_build_flags(exact ${_conefront_family} CONEFRONT_EXACT_FLAGS)
# Results are bit for bit the same only with contraction off: a flags file
# without it must stop the build, not build contracting plug-ins.
if(MSVC)
  set(_conefront_required "/fp:precise")
else()
  set(_conefront_required "-ffp-contract=off")
endif()
if(NOT _conefront_required IN_LIST CONEFRONT_EXACT_FLAGS)
  message(FATAL_ERROR "build_flags.txt: the exact flags must hold ${_conefront_required}")
endif()
# Before Visual Studio 2022 17.0 (compiler 19.30), /fp:precise still lets the
# compiler fuse multiply-adds where /arch:AVX2 allows them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "MSVC" AND MSVC_VERSION LESS 1930)
  message(FATAL_ERROR "Microsoft Visual C++ ${CMAKE_CXX_COMPILER_VERSION} may fuse multiply-adds even with "
                      "/fp:precise, which changes results: use Visual Studio 2022 17.0 or later")
endif()
conefront_read_build_flags(optimise ${_conefront_family} CONEFRONT_OPTIMISE_FLAGS)
add_compile_options(${CONEFRONT_EXACT_FLAGS} "$<$<CONFIG:Release>:${CONEFRONT_OPTIMISE_FLAGS}>")

option(CONEFRONT_WARNINGS "Compile with the project's warning flags (build_flags.txt)" OFF)
option(CONEFRONT_WARNINGS_AS_ERRORS "Compile with the project's warning flags, as errors" OFF)
if(CONEFRONT_WARNINGS OR CONEFRONT_WARNINGS_AS_ERRORS)
  conefront_read_build_flags(warnings ${_conefront_family} CONEFRONT_WARNING_FLAGS)
  add_compile_options(${CONEFRONT_WARNING_FLAGS})
  if(CONEFRONT_WARNINGS_AS_ERRORS)
    add_compile_options("$<IF:$<BOOL:${MSVC}>,/WX,-Werror>")
  endif()
endif()
