# The Windows program seen from outside, under wine: accessible names through the
# system's accessibility proxies, the system menu's commands, Shift+F10's menu and
# the disk planner's window, and a probe of size and look at a given DPI
# (scripts/win32-dpi.sh runs it at 96 and 144 DPI).
add_executable(win32_probe ${CMAKE_CURRENT_LIST_DIR}/win32_probe.cpp)
target_link_libraries(win32_probe PRIVATE rpc_app_win32 rpc_win32_resources
                                          rpc_warnings)
target_link_options(win32_probe PRIVATE ${RPC_MINGW_LINK_OPTIONS})
add_test(NAME win32.accessible_names
  COMMAND ${CMAKE_COMMAND} -DPROBE=$<TARGET_FILE:win32_probe>
          -DWORKDIR=${CMAKE_BINARY_DIR}/win32-probe -P ${CMAKE_CURRENT_LIST_DIR}/CheckAnnotations.cmake)
add_test(NAME win32.input COMMAND wine $<TARGET_FILE:win32_probe> input)
set_tests_properties(win32.input PROPERTIES FAIL_REGULAR_EXPRESSION "FAIL")
# The printed page: drawn into an enhanced metafile by the function that draws it on a
# printer, its texts read back from the metafile's records.
find_program(RPC_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_test(NAME win32.print
  COMMAND ${RPC_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR}/tests/print/print_check.py
          --emf-text "wine $<TARGET_FILE:win32_probe> emf-text"
          wine ${CMAKE_BINARY_DIR}/win32-print $<TARGET_FILE:rpc-drive> --gui)
# Documents on the system's disk: saves, refusals and the reasons given, in a folder
# made afresh. The closing line prints only when every case ran.
add_test(NAME win32.files
  COMMAND wine $<TARGET_FILE:win32_probe> files ${CMAKE_BINARY_DIR}/win32-files)
set_tests_properties(win32.files PROPERTIES FAIL_REGULAR_EXPRESSION "FAIL"
                     PASS_REGULAR_EXPRESSION "files: all [0-9]+ cases ran")
# The probes' windows share the screen with the scenarios' (see Scenarios.cmake).
set_tests_properties(win32.accessible_names win32.input win32.print PROPERTIES
                     RESOURCE_LOCK desktop)
# Every language's texts in their controls, measured as GDI draws them.
add_test(NAME win32.texts_fit COMMAND wine $<TARGET_FILE:win32_probe> fit)
set_tests_properties(win32.texts_fit PROPERTIES FAIL_REGULAR_EXPRESSION "FAIL"
                     PASS_REGULAR_EXPRESSION "fit: all [0-9]+ languages" RESOURCE_LOCK desktop)
