# Scenario files: a script and its expected output side by side, run through
# rpc-drive headless and, where a real window is built, on that window (the Qt
# window offscreen, or the Win32 window under wine when cross-building). The
# keyboard alone reaches what the mouse does: keyboard_only.rpc has no output of
# its own and is held to keyboard_only_clicks.out (see RunScenario.cmake).
set(rpc_scenario_dir ${PROJECT_SOURCE_DIR}/tests/scenarios)
file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS ${rpc_scenario_dir}/*.rpc)
set(modes headless)
if(RPC_WITH_QT OR RPC_WITH_WIN32)
  list(APPEND modes gui)
endif()
set(launcher "")
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(launcher wine)
endif()
# On Linux every scenario runs once more under a comma-decimal locale, where
# nothing may change (the Windows tests run under a German user locale instead).
set(locales "")
if(NOT CMAKE_CROSSCOMPILING)
  list(APPEND locales de_DE.UTF-8)
  add_test(NAME scenario.locale_available COMMAND sh -c "locale -a | grep -qix de_DE.utf8")
endif()
foreach(script IN LISTS scenarios)
  file(RELATIVE_PATH rel ${rpc_scenario_dir} ${script})
  string(REGEX REPLACE "\\.rpc$" "" rel "${rel}")
  string(REPLACE "/" "." name "${rel}")
  foreach(locale IN ITEMS C ${locales})
    set(prefix "")
    if(NOT locale STREQUAL "C")
      string(REGEX REPLACE "\\..*$" "." prefix "${locale}") # de_DE.UTF-8 -> "de_DE."
    endif()
    foreach(mode IN LISTS modes)
      set(test scenario.${prefix}${mode}.${name})
      add_test(NAME ${test}
        COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:rpc-drive> -DLAUNCHER=${launcher}
                -DSCENARIO=${script} -DMODE=${mode}
                -DWORKDIR=${CMAKE_BINARY_DIR}/scenario-work/${prefix}${mode}.${name}
                -P ${rpc_scenario_dir}/../RunScenario.cmake)
      set(env "QT_QPA_PLATFORM=offscreen")
      if(NOT locale STREQUAL "C")
        list(APPEND env "LC_ALL=${locale}" "LANG=${locale}")
      endif()
      set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env}")
      # Under wine the real windows share one screen, whose window system gives the
      # activation and the focus to one window at a time: one such test at a time.
      if(launcher AND mode STREQUAL "gui")
        set_tests_properties(${test} PROPERTIES RESOURCE_LOCK desktop)
      endif()
    endforeach()
  endforeach()
endforeach()
