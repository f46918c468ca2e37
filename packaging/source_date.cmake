# Read by cpack before it packs: the time every file and member of the
# package carries. CPack's Debian packer takes it from SOURCE_DATE_EPOCH; a
# packager's own value stays, else it is the time of the source's last
# commit, else (a source outside git) the date of the changelog's last entry,
# as dpkg-buildpackage takes it.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(
  COMMAND git -C ${CPACK_ZUMBEL_SOURCE_DIR} log -1 --format=%ct
  OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR NOT epoch MATCHES "^[0-9]+$")
  file(STRINGS ${CPACK_ZUMBEL_CHANGELOG} signatures REGEX "^ -- ")
  list(GET signatures 0 signature)
  string(REGEX REPLACE "^ -- .*>  " "" date "${signature}")
  execute_process(
    COMMAND date -u -d "${date}" +%s
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
