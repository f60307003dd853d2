# Starts the game in a window on a virtual X display, draws a few frames and saves a picture:
# the path a player's machine takes, as opposed to the offscreen driver the other tests use.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
          ${NEXTSTOP} --data-dir ${WORK}/data --frames 10 --screenshot ${WORK}/shot.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game under Xvfb exited ${rc}\n${out}\n${err}")
endif()
file(SIZE ${WORK}/shot.png size)
if(size LESS 10000)
  message(FATAL_ERROR "the picture from Xvfb is ${size} bytes: nothing drawn?")
endif()
