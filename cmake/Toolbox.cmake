# Puts the help files of toolbox/ (toolbox/<name>.m for every plug-in, and
# whatever else the folder holds) beside the plug-ins (build/mex/ for Octave,
# build/matlab/ for MATLAB), the way a toolbox ships help for compiled
# functions: "help conepick" reads conepick.m, a call runs the plug-in of the
# same name in the same folder, which both hosts prefer to a .m file.

file(GLOB CONEFRONT_HELP_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/toolbox/*.m")

# Copies the help files into <dir>; the copies are part of the default build.
function(_conefront_help_beside target dir)
  set(_outputs "")
  foreach(_file IN LISTS CONEFRONT_HELP_FILES)
    get_filename_component(_name "${_file}" NAME)
    add_custom_command(OUTPUT "${dir}/${_name}"
                       COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
                       COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${_file}" "${dir}/${_name}"
                       DEPENDS "${_file}"
                       COMMENT "Help file ${_name} beside the plug-ins in ${dir}")
    list(APPEND _outputs "${dir}/${_name}")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_outputs})
endfunction()

if(CONEFRONT_OCTAVE_FOUND)
  _conefront_help_beside(octave_help "${CONEFRONT_MEX_DIR}")
endif()
if(Matlab_FOUND)
  _conefront_help_beside(matlab_help "${PROJECT_BINARY_DIR}/matlab")
endif()
