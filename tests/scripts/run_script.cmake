# Runs one console script headless against the fixture scenes in a fresh data folder, with
# the random choices fixed so that a failure can be repeated.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${NEXTSTOP} --headless --seed 1 --data-dir ${WORK}/data --scenes ${SCENES} --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} exited ${rc}\n${err}")
endif()
