# The plug-ins listed in plugins.txt, each as a kernel library and a MEX
# plug-in:
#
#   <name>_kernel   static library: the kernel sources of the folders listed
#                   for <name> (every .cpp file but a gateway); a folder of
#                   another plug-in is linked as that plug-in's kernel.
#   <name>_octave   <name>.mex in CONEFRONT_MEX_DIR, when mkoctfile is found.
#   <name>_matlab   matlab/<name>.<mexext>, when MATLAB is found.
#   <name>_mexw64   <name>.mexw64 in CONEFRONT_MEXW64_DIR, on Windows when
#                   the tests are built and MATLAB is not found: the plug-in
#                   linked against the test host DLL (tests/loader/), with
#                   CONEFRONT_TEST_HOST_COMMON_SOURCES.
#
# A plug-in is its gateway <name>/<name>_gateway.cpp, the gateway-side
# sources of common/ (CONEFRONT_GATEWAY_COMMON_SOURCES) and its kernel; it
# exports mexFunction and nothing else. After conefront_add_plugins(),
# CONEFRONT_PLUGINS names them in list order, CONEFRONT_KERNELS their kernel
# libraries and CONEFRONT_<name>_GATEWAY is the gateway's path, for the
# tests. Target conefront_kernels builds every kernel library, target
# octave_plugins every Octave plug-in. A gateway built against the test host
# takes CONEFRONT_TEST_HOST_COMMON_SOURCES instead: the same but the scratch
# allocator, which the test host defines so that it can refuse scratch.

set(CONEFRONT_PLUGIN_LIST "${PROJECT_SOURCE_DIR}/plugins.txt")
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CONEFRONT_PLUGIN_LIST}")
file(GLOB CONEFRONT_GATEWAY_COMMON_SOURCES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/common/*.cpp")
set(CONEFRONT_TEST_HOST_COMMON_SOURCES ${CONEFRONT_GATEWAY_COMMON_SOURCES})
list(REMOVE_ITEM CONEFRONT_TEST_HOST_COMMON_SOURCES "${PROJECT_SOURCE_DIR}/common/scratch.cpp")

include("${CMAKE_CURRENT_LIST_DIR}/PluginList.cmake")
conefront_read_plugin_list("${CONEFRONT_PLUGIN_LIST}")

set(CONEFRONT_MEX_DIR "${PROJECT_BINARY_DIR}/mex" CACHE INTERNAL "Where the Octave plug-ins are built")
set(CONEFRONT_EXPORTS_MAP "${CMAKE_CURRENT_LIST_DIR}/mex_exports.map")
set(CONEFRONT_EXPORTS_DEF "${CMAKE_CURRENT_LIST_DIR}/mex_exports.def")
set(CONEFRONT_MEXW64_DIR "${PROJECT_BINARY_DIR}/mexw64" CACHE INTERNAL "Where the Windows test plug-ins are built")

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
  if(WIN32)
    # A DLL exports what its module definition lists (MinGW would otherwise
    # export every symbol).
    target_sources(${target} PRIVATE "${CONEFRONT_EXPORTS_DEF}")
  elseif(APPLE)
    target_link_options(${target} PRIVATE "LINKER:-exported_symbol,_mexFunction")
  elseif(UNIX)
    target_link_options(${target} PRIVATE "LINKER:--version-script=${CONEFRONT_EXPORTS_MAP}")
  endif()
endfunction()

# The kernel library <name>_kernel from the folders plugins.txt lists.
function(_conefront_add_kernel name)
  set(_sources "")
  set(_folders "")
  set(_lenders "")
  foreach(_folder IN LISTS CONEFRONT_${name}_FOLDERS)
    list(FIND CONEFRONT_PLUGINS "${_folder}" _other)
    if(NOT _folder STREQUAL name AND _other GREATER -1)
      list(APPEND _lenders ${_folder}_kernel)
      continue()
    endif()
    conefront_kernel_sources(_cpp "${PROJECT_SOURCE_DIR}/${_folder}")
    list(APPEND _sources ${_cpp})
    list(APPEND _folders "${PROJECT_SOURCE_DIR}/${_folder}")
  endforeach()
  add_library(${name}_kernel STATIC ${_sources})
  target_include_directories(${name}_kernel PUBLIC "$<BUILD_INTERFACE:${_folders}>"
                             "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  target_link_libraries(${name}_kernel PUBLIC conefront_common ${_lenders})
endfunction()

# Every plug-in of plugins.txt: its kernel library and its plug-ins. A
# gateway in a folder of its own name that the list does not name is an error,
# not a plug-in silently left out.
macro(conefront_add_plugins)
  file(GLOB _conefront_gateways RELATIVE "${PROJECT_SOURCE_DIR}" CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/*/*_gateway.cpp")
  foreach(_gateway IN LISTS _conefront_gateways)
    if(_gateway MATCHES "^([^/]+)/([^/]+)_gateway\\.cpp$" AND CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2
       AND NOT CMAKE_MATCH_1 IN_LIST CONEFRONT_PLUGINS)
      message(FATAL_ERROR "${_gateway} belongs to a plug-in that plugins.txt does not list: "
                          "add a line for ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(CONEFRONT_KERNELS "")
  foreach(_name IN LISTS CONEFRONT_PLUGINS)
    list(APPEND CONEFRONT_KERNELS ${_name}_kernel)
    set(CONEFRONT_${_name}_GATEWAY "${PROJECT_SOURCE_DIR}/${_name}/${_name}_gateway.cpp")
    if(NOT EXISTS "${CONEFRONT_${_name}_GATEWAY}")
      message(FATAL_ERROR "plugins.txt: ${_name} has no gateway ${_name}/${_name}_gateway.cpp")
    endif()
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/toolbox/${_name}.m")
      message(FATAL_ERROR "plugins.txt: ${_name} has no help file toolbox/${_name}.m")
    endif()
    _conefront_add_kernel(${_name})
    conefront_add_plugin(${_name} GATEWAY "${CONEFRONT_${_name}_GATEWAY}" KERNEL ${_name}_kernel)
  endforeach()
  add_custom_target(conefront_kernels)
  add_dependencies(conefront_kernels ${CONEFRONT_KERNELS})
  if(CONEFRONT_OCTAVE_FOUND)
    add_custom_target(octave_plugins)
    foreach(_name IN LISTS CONEFRONT_PLUGINS)
      add_dependencies(octave_plugins ${_name}_octave)
    endforeach()
  endif()
endmacro()

# The MEX plug-ins of <name> for the hosts that were found.
function(conefront_add_plugin name)
  cmake_parse_arguments(ARG "" "GATEWAY;KERNEL" "" ${ARGN})
  set(_sources "${ARG_GATEWAY}" ${CONEFRONT_GATEWAY_COMMON_SOURCES})

  if(CONEFRONT_OCTAVE_FOUND)
    add_library(${name}_octave MODULE ${_sources})
    # The host's headers are not held to this project's warnings.
    target_include_directories(${name}_octave SYSTEM PRIVATE ${CONEFRONT_OCTAVE_INCLUDE_DIRS})
    target_link_libraries(${name}_octave PRIVATE ${ARG_KERNEL} conefront_common)
    set_target_properties(${name}_octave PROPERTIES
      OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mex"
      LIBRARY_OUTPUT_DIRECTORY "${CONEFRONT_MEX_DIR}")
    _conefront_export_only_mexfunction(${name}_octave)
  endif()

  # On Windows without a host to link against: <name>.mexw64 built against
  # our test host (a DLL in place of libmx and libmex, which also lends the
  # scratch allocator, as for every gateway built against it), for the test
  # loader, which loads it from CONEFRONT_MEXW64_DIR.
  if(WIN32 AND CONEFRONT_BUILD_TESTS AND NOT Matlab_FOUND)
    add_library(${name}_mexw64 MODULE "${ARG_GATEWAY}" ${CONEFRONT_TEST_HOST_COMMON_SOURCES})
    target_link_libraries(${name}_mexw64 PRIVATE ${ARG_KERNEL} conefront_common conefront_test_host)
    set_target_properties(${name}_mexw64 PROPERTIES
      OUTPUT_NAME ${name} PREFIX "" SUFFIX ".mexw64"
      LIBRARY_OUTPUT_DIRECTORY "${CONEFRONT_MEXW64_DIR}")
    _conefront_export_only_mexfunction(${name}_mexw64)
  endif()

  if(Matlab_FOUND)
    matlab_add_mex(NAME ${name}_matlab MODULE SRC ${_sources} OUTPUT_NAME ${name}
                   LINK_TO ${ARG_KERNEL} conefront_common R2017b)
    set_target_properties(${name}_matlab PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/matlab")
  endif()
endfunction()
