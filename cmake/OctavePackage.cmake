# Target octave_package: the Octave package archive
# build/conefront-<version>.tar.gz, which "pkg install" builds and installs.
# It holds the help files and the demo (inst/), the sources of every plug-in
# of plugins.txt with a Makefile that calls mkoctfile --mex with the flags of
# cmake/build_flags.txt (src/), and a post_install step that moves the help
# files beside the plug-ins.

set(CONEFRONT_OCTAVE_PACKAGE "${PROJECT_BINARY_DIR}/conefront-${PROJECT_VERSION}.tar.gz")

set(_conefront_package_globs "${PROJECT_SOURCE_DIR}/common/*.h" "${PROJECT_SOURCE_DIR}/common/*.cpp")
foreach(_name IN LISTS CONEFRONT_PLUGINS)
  foreach(_folder IN LISTS CONEFRONT_${_name}_FOLDERS)
    list(APPEND _conefront_package_globs "${PROJECT_SOURCE_DIR}/${_folder}/*.h" "${PROJECT_SOURCE_DIR}/${_folder}/*.cpp")
  endforeach()
endforeach()
file(GLOB _conefront_package_sources CONFIGURE_DEPENDS ${_conefront_package_globs})
file(GLOB _conefront_package_skeleton CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/octave/*")

add_custom_command(
  OUTPUT "${CONEFRONT_OCTAVE_PACKAGE}"
  COMMAND "${CMAKE_COMMAND}"
          "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
          "-DSTAGE_DIR=${PROJECT_BINARY_DIR}/octave_package"
          "-DVERSION=${PROJECT_VERSION}"
          "-DARCHIVE=${CONEFRONT_OCTAVE_PACKAGE}"
          -P "${PROJECT_SOURCE_DIR}/cmake/MakeOctavePackage.cmake"
  DEPENDS "${PROJECT_SOURCE_DIR}/cmake/MakeOctavePackage.cmake" "${PROJECT_SOURCE_DIR}/cmake/PluginList.cmake"
          "${PROJECT_SOURCE_DIR}/cmake/BuildFlags.cmake" "${PROJECT_SOURCE_DIR}/cmake/build_flags.txt"
          "${CONEFRONT_PLUGIN_LIST}" ${_conefront_package_sources}
          ${_conefront_package_skeleton} ${CONEFRONT_HELP_FILES}
          "${PROJECT_SOURCE_DIR}/LICENSE"
          "${PROJECT_SOURCE_DIR}/cmake/mex_exports.map" "${PROJECT_SOURCE_DIR}/cmake/mex_exports.def"
  COMMENT "Octave package ${CONEFRONT_OCTAVE_PACKAGE}"
  VERBATIM)
add_custom_target(octave_package DEPENDS "${CONEFRONT_OCTAVE_PACKAGE}")
