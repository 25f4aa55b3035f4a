# conefront_add_plugin(<name> GATEWAY <source> KERNEL <library>)
#
# Builds the MEX plug-in <name> from its gateway source, the shared input
# checks and its kernel library: for Octave (<name>.mex in CONEFRONT_MEX_DIR)
# when mkoctfile is found, and for MATLAB (matlab/<name>.<mexext>) when
# MATLAB is found. Each plug-in exports mexFunction and nothing else.

set(CONEFRONT_MEX_DIR "${PROJECT_BINARY_DIR}/mex" CACHE INTERNAL "Where the Octave plug-ins are built")
set(CONEFRONT_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/mex_exports.map")

find_program(CONEFRONT_MKOCTFILE mkoctfile)
find_program(CONEFRONT_OCTAVE_CLI octave-cli)
set(CONEFRONT_OCTAVE_FOUND OFF)
if(CONEFRONT_MKOCTFILE AND CONEFRONT_OCTAVE_CLI)
  execute_process(COMMAND "${CONEFRONT_MKOCTFILE}" -p INCFLAGS
                  OUTPUT_VARIABLE _incflags OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _result ERROR_QUIET)
  if(_result EQUAL 0)
    separate_arguments(_incflags UNIX_COMMAND "${_incflags}")
    set(CONEFRONT_OCTAVE_INCLUDE_DIRS "")
    foreach(_flag IN LISTS _incflags)
      string(REGEX REPLACE "^-I" "" _dir "${_flag}")
      list(APPEND CONEFRONT_OCTAVE_INCLUDE_DIRS "${_dir}")
    endforeach()
    set(CONEFRONT_OCTAVE_FOUND ON)
    message(STATUS "Octave found: ${CONEFRONT_MKOCTFILE}")
  endif()
endif()
if(NOT CONEFRONT_OCTAVE_FOUND)
  message(STATUS "Octave not found (mkoctfile, octave-cli): the Octave plug-ins and their tests are not built")
endif()

find_package(Matlab QUIET COMPONENTS MX_LIBRARY)
if(Matlab_FOUND)
  message(STATUS "MATLAB found: ${Matlab_ROOT_DIR}")
else()
  message(STATUS "MATLAB not found: the MATLAB plug-ins are not built")
endif()

# Keeps every symbol but mexFunction out of a plug-in's dynamic symbol table.
function(_conefront_export_only_mexfunction target)
  if(APPLE)
    target_link_options(${target} PRIVATE "LINKER:-exported_symbol,_mexFunction")
  elseif(UNIX)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${CONEFRONT_EXPORTS_MAP}")
  endif()
endfunction()

function(conefront_add_plugin name)
  cmake_parse_arguments(ARG "" "GATEWAY;KERNEL" "" ${ARGN})
  set(_sources "${ARG_GATEWAY}" "${PROJECT_SOURCE_DIR}/common/mex_inputs.cpp")
  if(WIN32)
    list(APPEND _sources "${PROJECT_SOURCE_DIR}/common/windows_entry.cpp")
  endif()

  if(CONEFRONT_OCTAVE_FOUND)
    add_library(${name}_octave MODULE ${_sources})
    target_include_directories(${name}_octave PRIVATE ${CONEFRONT_OCTAVE_INCLUDE_DIRS})
    target_link_libraries(${name}_octave PRIVATE ${ARG_KERNEL} conefront_common)
    set_target_properties(${name}_octave PROPERTIES
      OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
      LIBRARY_OUTPUT_DIRECTORY "${CONEFRONT_MEX_DIR}")
    _conefront_export_only_mexfunction(${name}_octave)
  endif()

  if(Matlab_FOUND)
    matlab_add_mex(NAME ${name}_matlab MODULE SRC ${_sources} OUTPUT_NAME ${name}
                   LINK_TO ${ARG_KERNEL} conefront_common R2017b)
    set_target_properties(${name}_matlab PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/matlab")
  endif()
endfunction()
