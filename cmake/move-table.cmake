# The solver's move automaton, a table compiled into the solver library. kobanza-moves writes
# it at build time on the build machine; a cross build takes the host build's, as it takes its
# artwork (beside the host's run directory).
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(kobanza-moves tools/moves/make_moves.cpp)
  # Redundant strings of up to 12 moves. Measured over the bench's boards: 10 moves prune
  # fewer nodes, 14 take a minute and gigabytes to find, for a table past the caches.
  set(KOBANZA_MOVE_TABLE ${CMAKE_BINARY_DIR}/solver/move_table.cpp)
  add_custom_command(
    OUTPUT ${KOBANZA_MOVE_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/solver
    COMMAND kobanza-moves ${KOBANZA_MOVE_TABLE} 12
    DEPENDS kobanza-moves
    COMMENT "Finding the solver's redundant move strings"
    VERBATIM)
  add_custom_target(kobanza_move_table DEPENDS ${KOBANZA_MOVE_TABLE})
else()
  set(host_run "${PROJECT_SOURCE_DIR}/build/run")
  if(KOBANZA_RUN_DIR)
    set(host_run "${KOBANZA_RUN_DIR}")
  endif()
  get_filename_component(host_build "${host_run}" DIRECTORY)
  set(KOBANZA_MOVE_TABLE "${host_build}/solver/move_table.cpp" CACHE FILEPATH
      "The solver's move automaton, from the host build (cmake --build build --target kobanza_move_table)")
  if(NOT EXISTS "${KOBANZA_MOVE_TABLE}")
    message(FATAL_ERROR "${KOBANZA_MOVE_TABLE} is missing: build the host's move table first "
                        "(cmake --build build --target kobanza_move_table)")
  endif()
endif()
target_sources(kobanza_solver PRIVATE ${KOBANZA_MOVE_TABLE})
