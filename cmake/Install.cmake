# cmake --install: the kernel headers and static libraries with a CMake
# package configuration, so that another CMake project can write
#   find_package(conefront 0.1 REQUIRED)
#   target_link_libraries(app PRIVATE conefront::conepick_kernel conefront::frontmark_kernel)
# and call selectInCone and markFirstFront from
# <conefront/select_in_cone.h> and <conefront/mark_first_front.h>.
# The installed libraries hold the kernels as this build compiled them, with
# the exactness flags; a consumer's own flags do not change their results.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(CONEFRONT_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/conefront")
list(TRANSFORM CONEFRONT_PLUGINS APPEND _kernel OUTPUT_VARIABLE _conefront_kernels)

# The kernel targets and every target of this project that they link to,
# however deep: an export set must hold them all.
function(_conefront_link_closure out)
  set(_found "")
  set(_queue ${ARGN})
  while(_queue)
    list(POP_FRONT _queue _item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _item "${_item}")
    if(NOT TARGET "${_item}")
      continue()
    endif()
    get_target_property(_aliased "${_item}" ALIASED_TARGET)
    if(_aliased)
      set(_item "${_aliased}")
    endif()
    get_target_property(_imported "${_item}" IMPORTED)
    if(_imported OR _item IN_LIST _found)
      continue()
    endif()
    list(APPEND _found "${_item}")
    get_target_property(_type "${_item}" TYPE)
    get_target_property(_links "${_item}" INTERFACE_LINK_LIBRARIES)
    if(_links)
      list(APPEND _queue ${_links})
    endif()
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_links "${_item}" LINK_LIBRARIES)
      if(_links)
        list(APPEND _queue ${_links})
      endif()
    endif()
  endwhile()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

_conefront_link_closure(_conefront_exported ${_conefront_kernels})

# The targets name folders of the source tree for their users; an installed
# user finds the headers under include/ instead.
foreach(_target IN LISTS _conefront_exported)
  get_target_property(_dirs "${_target}" INTERFACE_INCLUDE_DIRECTORIES)
  set(_wrapped "")
  if(_dirs)
    foreach(_dir IN LISTS _dirs)
      if(_dir MATCHES "^\\$<")
        list(APPEND _wrapped "${_dir}")
      else()
        list(APPEND _wrapped "$<BUILD_INTERFACE:${_dir}>")
      endif()
    endforeach()
  endif()
  list(APPEND _wrapped "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
  set_property(TARGET "${_target}" PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_wrapped}")
endforeach()
set_property(TARGET conefront_common PROPERTY EXPORT_NAME common)

# The same names inside this build, for a project that adds conefront as a
# subdirectory instead of installing it.
foreach(_kernel IN LISTS _conefront_kernels)
  add_library(conefront::${_kernel} ALIAS ${_kernel})
endforeach()

install(TARGETS ${_conefront_exported} EXPORT conefrontTargets
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
        RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
        OBJECTS DESTINATION "${CMAKE_INSTALL_LIBDIR}/conefront-objects")
install(FILES "${PROJECT_SOURCE_DIR}/common/column_matrix.h"
              "${PROJECT_SOURCE_DIR}/conepick/select_in_cone.h"
              "${PROJECT_SOURCE_DIR}/frontmark/mark_first_front.h"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/conefront")
install(EXPORT conefrontTargets NAMESPACE conefront:: DESTINATION "${CONEFRONT_INSTALL_CMAKEDIR}")

configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/conefrontConfig.cmake.in"
                              "${PROJECT_BINARY_DIR}/conefrontConfig.cmake"
                              INSTALL_DESTINATION "${CONEFRONT_INSTALL_CMAKEDIR}")
# 0.x releases may change the interface from one minor version to the next.
write_basic_package_version_file("${PROJECT_BINARY_DIR}/conefrontConfigVersion.cmake"
                                 VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/conefrontConfig.cmake" "${PROJECT_BINARY_DIR}/conefrontConfigVersion.cmake"
        DESTINATION "${CONEFRONT_INSTALL_CMAKEDIR}")
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/conefront")
