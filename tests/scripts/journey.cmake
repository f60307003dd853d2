# Plays the scripts of scripts/journey in name order, each in a new process on one data
# folder, the way a player quits the game and starts it again: what the first run saved
# (points, the chosen bus, the open levels) must be there in the next.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB runs ${SCRIPTS}/*.nss)
list(SORT runs)
foreach(script ${runs})
  execute_process(
    COMMAND ${NEXTSTOP} --headless --seed 1 --data-dir ${WORK}/data --script ${script}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  message("${script}:\n${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} exited ${rc}\n${err}")
  endif()
endforeach()
