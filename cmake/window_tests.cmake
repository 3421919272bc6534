# Tests that need a display: each runs on a virtual X display of its own
# (tests/engine_render/run_under_xvfb.sh) and is skipped (77) where there is none.
#
#   tripile_add_window_tests(NAME <name> COMMAND <command>... [TIMEOUT <seconds>]
#                            [SUITE <gtest suite> | FILTER <gtest filter prefix>] [CASES <case>...]
#                            [OWN_DISPLAYS])
#
# Without CASES: one test <name> running the command. With CASES: one test
# <name>_<case> per case, each the command with --gtest_filter=<suite>.<case>
# (or <prefix><case>, for parameterised tests) in a process of its own (a
# second GL context in one process draws stale UI textures).
# OWN_DISPLAYS: the command starts the displays it needs itself (screens of given sizes).
# Every test registered here carries the label "window" (ctest -L window runs them all).
function(tripile_add_window_tests)
  cmake_parse_arguments(PARSE_ARGV 0 W "OWN_DISPLAYS" "NAME;TIMEOUT;SUITE;FILTER" "COMMAND;CASES")
  if(NOT W_TIMEOUT)
    set(W_TIMEOUT 300)
  endif()
  set(xvfb ${CMAKE_SOURCE_DIR}/tests/engine_render/run_under_xvfb.sh)
  if(W_OWN_DISPLAYS)
    set(xvfb)
  endif()
  if(NOT W_CASES)
    add_test(NAME ${W_NAME} COMMAND ${xvfb} ${W_COMMAND})
    set_tests_properties(${W_NAME} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${W_TIMEOUT} LABELS window)
    return()
  endif()
  if(W_SUITE)
    set(W_FILTER ${W_SUITE}.)
  endif()
  foreach(case IN LISTS W_CASES)
    add_test(NAME ${W_NAME}_${case} COMMAND ${xvfb} ${W_COMMAND} --gtest_filter=${W_FILTER}${case})
    set_tests_properties(${W_NAME}_${case} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT ${W_TIMEOUT} LABELS window)
  endforeach()
endfunction()
