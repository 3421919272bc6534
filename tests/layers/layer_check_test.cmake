# Runs the layer check over small trees written here: one that keeps the order
# passes; each with one fault fails and names it.
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# Writes the tree `name` (pairs of a path under src/ and its text), runs the
# check over it and compares its verdict and report with what is expected.
function(expect name want_pass want_report)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path text)
    file(WRITE ${root}/src/${path} "${text}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\n]+" " " report "${out}${err}")
  set(ok TRUE)
  if(want_pass AND NOT result EQUAL 0)
    set(ok FALSE)
  elseif(NOT want_pass AND result EQUAL 0)
    set(ok FALSE)
  endif()
  string(FIND "${report}" "${want_report}" at)
  if(NOT ok OR at LESS 0)
    message(SEND_ERROR "${name}: wanted ${want_pass} and \"${want_report}\", got ${result}:\n${out}${err}")
    math(EXPR failures "${failures} + 1")
    set(failures ${failures} PARENT_SCOPE)
  else()
    message(STATUS "${name}: as expected")
  endif()
endfunction()

set(keeps
  "engine/core/clock.h" "#include <vector>"
  "levels/level_text.cpp" "#include \"levels/level_text.h\"\n#include \"engine/core/clock.h\""
  "board/tray.cpp" "#include \"board/tray.h\"\n#include \"state/play_state.h\"\n#include <glm/glm.hpp>"
  "app/main.cpp" "#include \"scenes/game_scenes.h\"\n#include \"replay/replay_header.h\"")

expect(clean TRUE "layer check: 4 files keep the order" ${keeps})
expect(board_includes_play FALSE "src/board/tray.h: \"play/play_script.h\" runs upward (board includes play)"
  ${keeps} "board/tray.h" "#include \"play/play_script.h\"")
expect(engine_includes_game FALSE "src/engine/core/clock.h: \"board/make_cube.h\" runs upward (engine includes board)"
  "engine/core/clock.h" "#include <chrono>\n  #  include \"board/make_cube.h\"")
expect(angled_upward FALSE "src/ads/card.cpp: \"scenes/hud.h\" runs upward (ads includes scenes)"
  "ads/card.cpp" "#include <scenes/hud.h>")
expect(game_includes_tool FALSE "src/play/editor.cpp: \"tools/levels/level_plan.h\" runs upward (play includes tools)"
  "play/editor.cpp" "#include \"tools/levels/level_plan.h\"")
expect(below_app_includes_app FALSE "src/replay/header.h: \"app/options.h\" runs upward (replay includes app)"
  "replay/header.h" "#include \"app/options.h\"")
expect(no_folder FALSE "src/menus/item.cpp: \"item.h\" names no folder" "menus/item.cpp" "#include \"item.h\"")
expect(unknown_folder FALSE "src/menus/item.cpp: \"gadgets/knob.h\" names no layer"
  "menus/item.cpp" "#include \"gadgets/knob.h\"")
expect(folder_outside_order FALSE "src/gadgets: not a layer of cmake/layers.cmake" "gadgets/knob.cpp" "")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer check cases went wrong")
endif()
