# Lays out the Octave package in STAGE_DIR/conefront and packs it into
# ARCHIVE. Run by the octave_package target:
#   cmake -DSOURCE_DIR=... -DSTAGE_DIR=... -DVERSION=... -DARCHIVE=... -P MakeOctavePackage.cmake

set(_package "${STAGE_DIR}/conefront")
file(REMOVE_RECURSE "${STAGE_DIR}")
file(MAKE_DIRECTORY "${_package}/inst" "${_package}/src")

# DESCRIPTION carries the project's version and the day the archive is made
# (SOURCE_DATE_EPOCH, when set, fixes that day).
set(PROJECT_VERSION "${VERSION}")
string(TIMESTAMP CONEFRONT_DATE "%Y-%m-%d" UTC)
configure_file("${SOURCE_DIR}/packaging/octave/DESCRIPTION.in" "${_package}/DESCRIPTION" @ONLY)
configure_file("${SOURCE_DIR}/LICENSE" "${_package}/COPYING" COPYONLY)
file(COPY "${SOURCE_DIR}/packaging/octave/INDEX" "${SOURCE_DIR}/packaging/octave/post_install.m"
     DESTINATION "${_package}")

file(COPY "${SOURCE_DIR}/toolbox/conepick.m" "${SOURCE_DIR}/toolbox/frontmark.m"
     DESTINATION "${_package}/inst")
configure_file("${SOURCE_DIR}/examples/demo.m" "${_package}/inst/conefront_demo.m" COPYONLY)

file(COPY "${SOURCE_DIR}/packaging/octave/Makefile" "${SOURCE_DIR}/cmake/mex_exports.map"
     DESTINATION "${_package}/src")
foreach(_folder common conepick frontmark)
  file(GLOB _files "${SOURCE_DIR}/${_folder}/*.h" "${SOURCE_DIR}/${_folder}/*.cpp")
  file(COPY ${_files} DESTINATION "${_package}/src/${_folder}")
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E tar czf "${ARCHIVE}" conefront
                WORKING_DIRECTORY "${STAGE_DIR}" RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "Packing ${ARCHIVE} failed: ${_result}")
endif()
