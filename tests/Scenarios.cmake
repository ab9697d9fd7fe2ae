# Scenario files: a script and its expected output side by side, run through
# rpc-drive headless and, where a real window is built, on that window (the Qt
# window offscreen, or the Win32 window under wine when cross-building).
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
foreach(script IN LISTS scenarios)
  file(RELATIVE_PATH rel ${rpc_scenario_dir} ${script})
  string(REGEX REPLACE "\\.rpc$" "" rel "${rel}")
  string(REPLACE "/" "." name "${rel}")
  foreach(mode IN LISTS modes)
    add_test(NAME scenario.${mode}.${name}
      COMMAND ${CMAKE_COMMAND} -DDRIVE=$<TARGET_FILE:rpc-drive> -DLAUNCHER=${launcher}
              -DSCENARIO=${script} -DMODE=${mode}
              -DWORKDIR=${CMAKE_BINARY_DIR}/scenario-work/${mode}.${name}
              -P ${rpc_scenario_dir}/../RunScenario.cmake)
    set_tests_properties(scenario.${mode}.${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endforeach()

# The keyboard alone reaches what the mouse does: both scripts must print the same.
add_test(NAME scenario.keyboard_only_matches_clicks
  COMMAND ${CMAKE_COMMAND} -E compare_files ${rpc_scenario_dir}/keyboard_only.out
          ${rpc_scenario_dir}/keyboard_only_clicks.out)
