# The random choices differ from run to run, and --seed repeats them: the horn sequence of
# scripts/horns.nss played twice each way.
function(play_horns out)
  execute_process(
    COMMAND ${NEXTSTOP} --headless --data-dir ${WORK}/data ${ARGN} --script ${SCRIPT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE played ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${SCRIPT} exited ${rc}\n${err}")
  endif()
  set(${out} "${played}" PARENT_SCOPE)
endfunction()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
play_horns(first)
play_horns(second)
if(first STREQUAL second)
  message(FATAL_ERROR "two runs blew the same twelve horns:\n${first}")
endif()
play_horns(seeded --seed 7)
play_horns(again --seed 7)
if(NOT seeded STREQUAL again)
  message(FATAL_ERROR "--seed 7 did not repeat the run:\n${seeded}\n---\n${again}")
endif()
