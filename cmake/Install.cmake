# cmake --install: the kernel of every plug-in of plugins.txt as a static
# library with its header, and a CMake package configuration, so that
# another CMake project can write
#   find_package(conefront 0.1 REQUIRED)
#   target_link_libraries(app PRIVATE conefront::frontmark_kernel)
# and include <conefront/mark_first_front.h>: conefront::<name>_kernel and
# the header plugins.txt lists for every plug-in <name>.
# The installed libraries hold the kernels as this build compiled them, with
# the exactness flags; a consumer's own flags do not change their results.
# The targets' include folders are $<BUILD_INTERFACE:...> in this tree and
# include/ once installed (Plugins.cmake, CMakeLists.txt).

include(CMakePackageConfigHelpers)

set(CONEFRONT_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/conefront")
set(_conefront_kernels "")
set(_conefront_headers "${PROJECT_SOURCE_DIR}/common/column_matrix.h")
foreach(_name IN LISTS CONEFRONT_PLUGINS)
  list(APPEND _conefront_kernels ${_name}_kernel)
  list(TRANSFORM CONEFRONT_${_name}_HEADERS PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE _headers)
  list(APPEND _conefront_headers ${_headers})
  # The same names inside this build, for a project that adds conefront as a
  # subdirectory instead of installing it.
  add_library(conefront::${_name}_kernel ALIAS ${_name}_kernel)
endforeach()
set_property(TARGET conefront_common PROPERTY EXPORT_NAME common)

# Every target a kernel links to belongs to the export set as well (CMake
# refuses to generate otherwise).
install(TARGETS ${_conefront_kernels} conefront_common EXPORT conefrontTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}")
install(FILES ${_conefront_headers} DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/conefront")
install(EXPORT conefrontTargets NAMESPACE conefront:: DESTINATION "${CONEFRONT_INSTALL_CMAKEDIR}")

list(TRANSFORM _conefront_kernels PREPEND "conefront::" OUTPUT_VARIABLE CONEFRONT_EXPORTED_KERNELS)
list(JOIN CONEFRONT_EXPORTED_KERNELS " " CONEFRONT_EXPORTED_KERNELS)
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/conefrontConfig.cmake.in"
                              "${PROJECT_BINARY_DIR}/conefrontConfig.cmake"
                              INSTALL_DESTINATION "${CONEFRONT_INSTALL_CMAKEDIR}")
# 0.x releases may change the interface from one minor version to the next.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/conefrontConfigVersion.cmake"
                                 VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/conefrontConfig.cmake" "${PROJECT_BINARY_DIR}/conefrontConfigVersion.cmake"
        DESTINATION "${CONEFRONT_INSTALL_CMAKEDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/conefront")
