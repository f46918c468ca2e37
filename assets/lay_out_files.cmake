# Copies the shipped files from SOURCE_DIR into FILES_DIR, leaving alone any
# file of the same name that is already there (it may be the player's).
# Usage: cmake -DSOURCE_DIR=... -DFILES_DIR=... -P lay_out_files.cmake
if(NOT SOURCE_DIR OR NOT FILES_DIR)
  message(FATAL_ERROR "lay_out_files.cmake needs SOURCE_DIR and FILES_DIR")
endif()

file(MAKE_DIRECTORY ${FILES_DIR})
foreach(name ImageWidths ImageHeights)
  if(NOT EXISTS ${FILES_DIR}/${name})
    file(COPY ${SOURCE_DIR}/${name} DESTINATION ${FILES_DIR})
  endif()
endforeach()
