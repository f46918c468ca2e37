# Run by cpack between staging the install and packing it: a Debian package
# in the games section keeps its command in /usr/games (Debian's policy for
# games), so the command moves there from /usr/bin. Both lie two folders
# below the root, so the link's relative target stays right.
file(GLOB_RECURSE commands LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/zumbel")
if(NOT commands AND EXISTS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/zumbel")
  set(commands "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/zumbel")
endif()
foreach(command IN LISTS commands)
  get_filename_component(bin ${command} DIRECTORY)
  get_filename_component(usr ${bin} DIRECTORY)
  file(MAKE_DIRECTORY ${usr}/games)
  file(RENAME ${command} ${usr}/games/zumbel)
  file(GLOB left ${bin}/*)
  if(NOT left)
    file(REMOVE_RECURSE ${bin})
  endif()
endforeach()
