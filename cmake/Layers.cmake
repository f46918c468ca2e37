# The layers of the program as libraries of their own:
#   zumbel_toolkit   the classic desktop over Qt; knows nothing of the game
#   zumbel_core      the shared state, the object kinds, the data files and
#                    the windows' names
#   zumbel_game      the game window (game/)
#   zumbel_frontend  the loader, the splash menu, the tutorial, the about
#                    window (frontend/)
#   zumbel_tools     the options and the sizing tool (tools/)
#   zumbel_windows   the windows wired to their names (app/)
# Each layer sees only its own headers and those of the layers below it: a
# layer's include folder holds a link to its source folder alone, so that a
# toolkit file that includes "core/..." or "game/..." does not build, nor a
# game file that includes "frontend/...". The three window folders stand
# side by side on the core and the toolkit; only app/ sees them all.

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH ZUMBEL_LAYERS_SOURCE)

# zumbel_layer_include(target folder): `target` sees "<folder>/..." headers.
function(zumbel_layer_include target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${ZUMBEL_LAYERS_SOURCE}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
