# Reads cmake/build_flags.txt (see there). Used by the build (CompileFlags.cmake)
# and by the packing of the Octave package, which runs in script mode.
#
# conefront_read_build_flags(<kind> <family> <out>) sets <out> to the flags of
# that kind (exact, optimise, warnings) for that compiler family (gnu, msvc), as a list.
function(conefront_read_build_flags kind family out)
  file(STRINGS "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/build_flags.txt" _lines
       REGEX "^${kind}[ \t]+${family}[ \t]")
  list(LENGTH _lines _count)
  if(NOT _count EQUAL 1)
    message(FATAL_ERROR "build_flags.txt: expected one line for ${kind} ${family}, found ${_count}")
  endif()
  separate_arguments(_words UNIX_COMMAND "${_lines}")
  list(REMOVE_AT _words 0 1)
  set(${out} ${_words} PARENT_SCOPE)
endfunction()
