# The same source gives the same bytes, wherever and whenever it is built:
# - no source or build folder's path in what is compiled: files are named
#   relative to those folders (the last map that matches wins);
# - no time in the compiled-in resources: their index is written in the
#   first format, which has no file times (every later one stamps each file
#   with its time on disk, the build's time for the painted pictures).
# The package's times come from SOURCE_DATE_EPOCH (packaging/).
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
set(ZUMBEL_RCC_OPTIONS --format-version 1)
