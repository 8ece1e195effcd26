# The engine's public surface: the game includes only the one header of each engine module
# (engine/<module>.h), and never the runtime's (engine/runtime.h: a scene is handed what its run
# lends); the app may also include the backends it chooses (SDL, null, SQLite and
# in-memory twins, input record and replay). Run by the build before the game is compiled; a
# violation stops the build with the file, the line and what to include instead.
#
#   cmake -DROOT=<source dir> -P cmake/CheckEngineSurface.cmake

cmake_minimum_required(VERSION 3.20)

set(backend_pattern "engine/(audio|render|platform)/(Sdl|Null|Sqlite|Memory)[A-Za-z0-9]*\\.h|engine/platform/Input(Recorder|Replay)\\.h")
# Backends the game still picks itself; they go once the app composes every backend.
set(game_exceptions "engine/platform/SdlRumbleVibrator.h")

set(violations "")
foreach(layer game app)
  file(GLOB_RECURSE files "${ROOT}/src/${layer}/*.h" "${ROOT}/src/${layer}/*.cpp")
  foreach(f ${files})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]engine/")
    foreach(line ${lines})
      string(REGEX MATCH "engine/[^\">]+" header "${line}")
      # The game reaches its run through its scenes (SceneContext), never through the runtime.
      if(layer STREQUAL "game" AND header STREQUAL "engine/runtime.h")
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        string(APPEND violations "  ${rel}: includes \"engine/runtime.h\"; the scene hands a component its run's services\n")
        continue()
      endif()
      if(header MATCHES "^engine/[a-z]+\\.h$")
        continue()
      endif()
      if(layer STREQUAL "app" AND header MATCHES "^(${backend_pattern})$")
        continue()
      endif()
      if(layer STREQUAL "game" AND header IN_LIST game_exceptions)
        continue()
      endif()
      string(REGEX MATCH "^engine/[a-z]+" module "${header}")
      file(RELATIVE_PATH rel "${ROOT}" "${f}")
      string(APPEND violations "  ${rel}: includes \"${header}\"; include \"${module}.h\"\n")
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "The game and the app include engine headers only through engine/<module>.h:\n${violations}")
endif()
