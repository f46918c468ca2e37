# Run by cpack between staging the install and packing it: strips every
# program in the package as dh_strip does, the compiler's notes (.comment,
# .note) included, which the plain strip of an install keeps.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK ${path})
    continue()
  endif()
  file(READ ${path} magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(
      COMMAND ${CPACK_ZUMBEL_STRIP} --remove-section=.comment --remove-section=.note ${path}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
