# Reads plugins.txt (see there). Used by the build (Plugins.cmake) and by the
# packing of the Octave package (MakeOctavePackage.cmake), which runs in
# script mode.
#
# conefront_read_plugin_list(<file>) sets CONEFRONT_PLUGINS (the names, in
# list order), CONEFRONT_<name>_FOLDERS (its kernel folders, own first) and
# CONEFRONT_<name>_HEADERS (the kernel's headers for C++ users).
# conefront_kernel_sources(<out> <folder>) sets <out> to the kernel sources
# of a folder: its .cpp files but gateways.

macro(conefront_read_plugin_list file)
  set(CONEFRONT_PLUGINS "")
  file(STRINGS "${file}" _conefront_lines REGEX "^[ \t]*[^# \t]")
  foreach(_conefront_line IN LISTS _conefront_lines)
    separate_arguments(_conefront_words UNIX_COMMAND "${_conefront_line}")
    list(POP_FRONT _conefront_words _conefront_name)
    set(CONEFRONT_${_conefront_name}_HEADERS ${_conefront_words})
    list(FILTER CONEFRONT_${_conefront_name}_HEADERS INCLUDE REGEX "\\.h$")
    list(FILTER _conefront_words EXCLUDE REGEX "\\.h$")
    if(NOT _conefront_words)
      message(FATAL_ERROR "${file}: ${_conefront_name} lists no kernel folder")
    endif()
    list(APPEND CONEFRONT_PLUGINS "${_conefront_name}")
    set(CONEFRONT_${_conefront_name}_FOLDERS ${_conefront_words})
  endforeach()
endmacro()

function(conefront_kernel_sources out folder)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "plugins.txt lists ${folder}, which is not a folder")
  endif()
  if(CMAKE_SCRIPT_MODE_FILE)
    file(GLOB _cpp "${folder}/*.cpp")
  else()
    file(GLOB _cpp CONFIGURE_DEPENDS "${folder}/*.cpp")
  endif()
  list(FILTER _cpp EXCLUDE REGEX "_gateway\\.cpp$")
  set(${out} ${_cpp} PARENT_SCOPE)
endfunction()
