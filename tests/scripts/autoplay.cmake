# Plays a shipped level through with the autopilot, headless, in a fresh data folder: it must
# end completed, with the points and the next level's lock written (after the last level and in
# the free drive, none). CARCOLOR is the bus chosen in the showroom; bus 0 plays on a fresh
# install, as a new player's does.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(CARCOLOR)
  file(WRITE ${WORK}/data/prefs.json "{\"CarColor\": ${CARCOLOR}}\n")
endif()
execute_process(
  COMMAND ${NEXTSTOP} --headless --seed 1 --data-dir ${WORK}/data --scene ${LEVEL} --autoplay
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 400)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${LEVEL} with the autopilot exited ${rc}\n${err}")
endif()
if(NOT out MATCHES "completed ${LEVEL}: ${POINTS} points, game time [0-9.]+ s")
  message(FATAL_ERROR "no completion line for ${LEVEL} with ${POINTS} points")
endif()
# Every stop serves its four passengers, who board before the bus leaves.
string(REGEX MATCHALL "4 passengers boarded" boarded "${out}")
list(LENGTH boarded boardings)
if(NOT boardings EQUAL ${STOPS})
  message(FATAL_ERROR "${boardings} stops served four passengers, wanted ${STOPS}")
endif()
file(READ ${WORK}/data/prefs.json prefs)
# The last level and the free drive open nothing: no lock key is written at all.
if(LOCK AND NOT prefs MATCHES "\"${LOCK}\": *1")
  message(FATAL_ERROR "${LOCK} was not written: ${prefs}")
elseif(NOT LOCK AND prefs MATCHES "\"Lock[0-9]+\"")
  message(FATAL_ERROR "${LEVEL} wrote a lock key: ${prefs}")
endif()
# The game writes the whole file back on every change: a choice it had not read would be gone.
if(CARCOLOR AND NOT prefs MATCHES "\"CarColor\": *${CARCOLOR}[,\n }]")
  message(FATAL_ERROR "the chosen bus ${CARCOLOR} was not kept: ${prefs}")
endif()
