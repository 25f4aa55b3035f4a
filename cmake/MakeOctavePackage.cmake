# Lays out the Octave package in STAGE_DIR/conefront and packs it into
# ARCHIVE. Run by the octave_package target:
#   cmake -DSOURCE_DIR=... -DSTAGE_DIR=... -DVERSION=... -DARCHIVE=... -P MakeOctavePackage.cmake

include("${CMAKE_CURRENT_LIST_DIR}/PluginList.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/BuildFlags.cmake")
conefront_read_plugin_list("${SOURCE_DIR}/plugins.txt")

set(_package "${STAGE_DIR}/conefront")
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${_package}/inst" "${_package}/src")

# DESCRIPTION carries the project's version and the day the archive is made
# (SOURCE_DATE_EPOCH, when set, fixes that day).
set(PROJECT_VERSION "${VERSION}")
string(TIMESTAMP CONEFRONT_DATE "%Y-%m-%d" UTC)
configure_file("${SOURCE_DIR}/packaging/octave/DESCRIPTION.in" "${_package}/DESCRIPTION" @ONLY)
configure_file("${SOURCE_DIR}/LICENSE" "${_package}/COPYING" COPYONLY)
set(CONEFRONT_INDEX_FUNCTIONS "")
foreach(_name IN LISTS CONEFRONT_PLUGINS)
  string(APPEND CONEFRONT_INDEX_FUNCTIONS " ${_name}\n")
endforeach()
string(STRIP "${CONEFRONT_INDEX_FUNCTIONS}" CONEFRONT_INDEX_FUNCTIONS)
set(CONEFRONT_INDEX_FUNCTIONS " ${CONEFRONT_INDEX_FUNCTIONS}")
configure_file("${SOURCE_DIR}/packaging/octave/INDEX.in" "${_package}/INDEX" @ONLY)
file(COPY "${SOURCE_DIR}/packaging/octave/post_install.m" DESTINATION "${_package}")

file(GLOB _help "${SOURCE_DIR}/toolbox/*.m")
file(COPY ${_help} DESTINATION "${_package}/inst")

# src/: the sources of every folder a plug-in is built from, the Makefile,
# and build.mk, which tells it what each plug-in is built from and with which
# flags.
file(COPY "${SOURCE_DIR}/packaging/octave/Makefile" "${SOURCE_DIR}/cmake/mex_exports.map"
     "${SOURCE_DIR}/cmake/mex_exports.def" DESTINATION "${_package}/src")
set(_folders common)
conefront_read_build_flags(exact gnu _exact)
conefront_read_build_flags(optimise gnu _optimise)
set(_makefile "BUILD_FLAGS := ${_exact} ${_optimise}\nPLUGINS := ${CONEFRONT_PLUGINS}\n")
string(REPLACE ";" " " _makefile "${_makefile}")
foreach(_name IN LISTS CONEFRONT_PLUGINS)
  set(_sources "${_name}/${_name}_gateway.cpp")
  set(_includes "-Icommon")
  foreach(_folder IN LISTS CONEFRONT_${_name}_FOLDERS)
    list(APPEND _folders ${_folder})
    conefront_kernel_sources(_cpp "${SOURCE_DIR}/${_folder}")
    foreach(_file IN LISTS _cpp)
      file(RELATIVE_PATH _file "${SOURCE_DIR}" "${_file}")
      list(APPEND _sources "${_file}")
    endforeach()
    list(APPEND _includes "-I${_folder}")
  endforeach()
  file(GLOB _common RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/common/*.cpp")
  list(APPEND _sources ${_common})
  string(REPLACE ";" " " _sources "${_sources}")
  string(REPLACE ";" " " _includes "${_includes}")
  string(APPEND _makefile "${_name}_SOURCES := ${_sources}\n${_name}_INCLUDES := ${_includes}\n")
endforeach()
file(WRITE "${_package}/src/build.mk" "${_makefile}")
list(REMOVE_DUPLICATES _folders)
foreach(_folder IN LISTS _folders)
  file(GLOB _files "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
  file(COPY ${_files} DESTINATION "${_package}/src/${_folder}")
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${ARCHIVE}" conefront
                WORKING_DIRECTORY "${STAGE_DIR}" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Packing ${ARCHIVE} failed: ${_result}")
endif()
