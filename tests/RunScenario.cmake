# Runs one scenario script through a driver (rpc-drive, or web-drive for the web page) and
# compares what it prints.
#   DRIVE     the driver program           SCENARIO  path of NAME.rpc
#   MODE      "gui" (the driver gets --gui), else "headless" or the face's name
#   WORKDIR   an empty directory to run in
#   LAUNCHER  optional program that runs DRIVE (wine for the Windows program, node
#             for the web driver)
# Beside NAME.rpc: NAME.out (standard output, exact; NAME.MODE.out instead where the
# face shows something of its own), optionally NAME.err (the
# driver's "line N: ..." messages on standard error, exact), NAME.rc (exit
# status, 0 when absent), NAME.report (bytes of bitrate_table.txt) and NAME.args
# (the driver's arguments, such as "--lang de", on one line). A script
# without a NAME.out must print what its twin of clicks does: NAME_clicks.out. The
# files of a folder NAME.files (plans to open, say) are put in the working directory.
get_filename_component(dir "${SCENARIO}" DIRECTORY)
get_filename_component(name "${SCENARIO}" NAME_WE)
set(base "${dir}/${name}")

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")
if(IS_DIRECTORY "${base}.files")
  file(COPY "${base}.files/" DESTINATION "${WORKDIR}")
endif()
set(args)
if(MODE STREQUAL "gui")
  set(args --gui)
endif()
if(EXISTS "${base}.args")
  file(STRINGS "${base}.args" given LIMIT_COUNT 1)
  separate_arguments(given UNIX_COMMAND "${given}")
  list(APPEND args ${given})
endif()
# Output goes to files: a program under wine writes to them more reliably than to pipes.
execute_process(
  COMMAND ${LAUNCHER} "${DRIVE}" ${args}
  INPUT_FILE "${SCENARIO}"
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_FILE "${WORKDIR}/stdout.txt"
  ERROR_FILE "${WORKDIR}/stderr.txt"
  RESULT_VARIABLE rc)
file(READ "${WORKDIR}/stdout.txt" out)
file(READ "${WORKDIR}/stderr.txt" err)

set(expected_rc 0)
if(EXISTS "${base}.rc")
  file(STRINGS "${base}.rc" expected_rc LIMIT_COUNT 1)
endif()
if(NOT rc STREQUAL expected_rc)
  message(FATAL_ERROR "exit status ${rc}, expected ${expected_rc}\nstderr:\n${err}")
endif()

set(expected_out_file "${base}.out")
if(EXISTS "${base}.${MODE}.out")
  # What differs by face (the menu bar: a page offers links, a window prints).
  set(expected_out_file "${base}.${MODE}.out")
elseif(NOT EXISTS "${expected_out_file}")
  set(expected_out_file "${base}_clicks.out")
endif()
file(READ "${expected_out_file}" expected_out)
if(NOT out STREQUAL expected_out)
  file(WRITE "${WORKDIR}/actual.out" "${out}")
  execute_process(COMMAND diff -u "${expected_out_file}" "${WORKDIR}/actual.out"
                  OUTPUT_VARIABLE delta)
  get_filename_component(expected_name "${expected_out_file}" NAME)
  message(FATAL_ERROR "standard output differs from ${expected_name}:\n${delta}")
endif()

# Only the driver's own messages count; a GUI toolkit may add notes of its own.
# Semicolons would split CMake lists: compare them in a neutral spelling.
string(REPLACE ";" "<semicolon>" err "${err}")
string(REGEX MATCHALL "line [0-9]+: [^\n]*\n" driver_err "${err}")
string(JOIN "" driver_err ${driver_err})
set(expected_err "")
if(EXISTS "${base}.err")
  file(READ "${base}.err" expected_err)
  string(REPLACE ";" "<semicolon>" expected_err "${expected_err}")
endif()
if(NOT driver_err STREQUAL expected_err)
  message(FATAL_ERROR "driver messages differ.\nexpected:\n${expected_err}\nactual:\n${driver_err}")
endif()

if(EXISTS "${base}.report")
  if(NOT EXISTS "${WORKDIR}/bitrate_table.txt")
    message(FATAL_ERROR "bitrate_table.txt was not written")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${base}.report" "${WORKDIR}/bitrate_table.txt" RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "bitrate_table.txt differs from ${name}.report")
  endif()
elseif(EXISTS "${WORKDIR}/bitrate_table.txt")
  message(FATAL_ERROR "bitrate_table.txt was written, but the scenario expects none")
endif()
