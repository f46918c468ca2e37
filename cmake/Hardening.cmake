# The flags every Debian package is built with: fortified string and memory
# functions (-D_FORTIFY_SOURCE=2), stack protector, format checks, read-only
# relocations bound at start (-z relro -z now), a position-independent
# program.
# They come from dpkg-buildflags where it is installed (which also honours a
# packager's DEB_BUILD_OPTIONS and DEB_*FLAGS_*), the same by hand otherwise.
# The build type keeps the choice of optimisation and debug information, and
# a Debug build (no optimisation, which fortify needs) takes none of the
# flags, only the position-independent program.
# Fortify is left out under the sanitizers, which replace the same functions.

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()

if(CMAKE_BUILD_TYPE STREQUAL Debug)
  return()
endif()

if(ZUMBEL_SANITIZE)
  set(zumbel_hardening hardening=+all,-fortify)
else()
  set(zumbel_hardening hardening=+all)
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(DPKG_BUILDFLAGS)
  # Its own -ffile-prefix-map names the folder it runs in: Reproducible.cmake
  # maps the source and the build folders already.
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${zumbel_hardening}
              "DEB_${kind}_MAINT_STRIP=-g -O2 -ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(zumbel_${kind} ${flags})
  endforeach()
else()
  set(zumbel_CPPFLAGS -Wdate-time)
  if(NOT ZUMBEL_SANITIZE)
    list(APPEND zumbel_CPPFLAGS -D_FORTIFY_SOURCE=2)
  endif()
  set(zumbel_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
  set(zumbel_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
message(STATUS "Hardening: ${zumbel_CPPFLAGS} ${zumbel_CXXFLAGS}; linking: ${zumbel_LDFLAGS}")
add_compile_options(${zumbel_CPPFLAGS} ${zumbel_CXXFLAGS})
add_link_options(${zumbel_LDFLAGS})
