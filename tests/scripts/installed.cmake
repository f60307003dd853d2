# The game as `cmake --install` lays it out, run the way a player's menu runs it: from a folder
# of its own, far from the source and build trees.
#   STEP=install   installs into WORK/staged, then moves the tree to WORK/prefix: the game
#                  must find its files from where its executable is, not where it was put
#   STEP=headless  plays Level1 with the autopilot
#   STEP=window    draws a few frames offscreen and saves a picture
set(prefix ${WORK}/prefix)
set(game ${prefix}/bin/nextstop)
set(data ${prefix}/share/nextstop)

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${WORK})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${WORK}/staged
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install exited ${rc}\n${out}\n${err}")
  endif()
  file(RENAME ${WORK}/staged ${prefix})
  foreach(file bin/nextstop share/nextstop/settings.json share/nextstop/scenes/scenes.json
               share/nextstop/scenes/catalog.json share/nextstop/scenes/TruckSelection.json
               share/nextstop/scenes/strings/menu.json share/nextstop/scenes/Level1.layout.json
               share/nextstop/sounds/Horn1.wav
               share/applications/org.nextstop.NextStop.desktop
               share/metainfo/org.nextstop.NextStop.metainfo.xml
               share/icons/hicolor/scalable/apps/org.nextstop.NextStop.svg)
    if(NOT EXISTS ${prefix}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
  file(GLOB prefabs ${data}/scenes/prefabs/*.json)
  file(GLOB sounds ${data}/sounds/*.wav)
  if(NOT prefabs OR NOT sounds)
    message(FATAL_ERROR "the prefabs or the sounds were not installed")
  endif()
  if(EXISTS ${data}/sounds/.made)
    message(FATAL_ERROR "the build's stamp was installed with the sounds")
  endif()
  return()
endif()

# A folder with nothing of the game in it, and no settings of the player's who runs the tests.
set(elsewhere ${WORK}/${STEP})
file(REMOVE_RECURSE ${elsewhere})
file(MAKE_DIRECTORY ${elsewhere}/cwd)
set(ENV{XDG_CONFIG_HOME} ${elsewhere}/config)
if(STEP STREQUAL "headless")
  set(command ${game} --headless --verbose --seed 1 --data-dir ${elsewhere}/data --scene Level1 --autoplay)
elseif(STEP STREQUAL "window")
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(ENV{SDL_AUDIODRIVER} dummy)
  set(command ${game} --verbose --seed 1 --data-dir ${elsewhere}/data --scene Level1 --frames 5 --screenshot shot.png)
else()
  message(FATAL_ERROR "STEP is install, headless or window, not \"${STEP}\"")
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY ${elsewhere}/cwd
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game exited ${rc}\n${out}\n${err}")
endif()
if(NOT err MATCHES "game files in ${data}\n")
  message(FATAL_ERROR "the installed game did not read its own files\n${err}")
endif()
if(err MATCHES "warning|error")
  message(FATAL_ERROR "the installed game complained\n${err}")
endif()
if(STEP STREQUAL "headless" AND NOT out MATCHES "completed Level1: [0-9]+ points")
  message(FATAL_ERROR "Level1 was not completed\n${out}")
endif()
if(STEP STREQUAL "window")
  # Relative to the folder the player started the game in.
  file(SIZE ${elsewhere}/cwd/shot.png size)
  if(size LESS 10000)
    message(FATAL_ERROR "the picture is ${size} bytes: nothing drawn?")
  endif()
endif()
