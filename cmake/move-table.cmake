# The solver's move automaton, a table compiled into the solver library. kobanza-moves writes
# it at build time on the build machine; a cross build takes the host build's, as it takes its
# artwork (beside the host's run directory).
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(kobanza-moves tools/moves/make_moves.cpp)
  # Beside the other generators.
  set_target_properties(kobanza-moves PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  # Redundant strings of up to 12 moves: 6,281 states, 50 KB, found in about 4 s. Over the
  # bench's boards 10 moves leave 7% more nodes; 13 and 14 save 1% and 4% for tables of 92 and
  # 361 KB, past the caches, that take 16 s and over a minute to find.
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
  include(${PROJECT_SOURCE_DIR}/cmake/host-build.cmake)
  kobanza_from_host_build(KOBANZA_MOVE_TABLE FILEPATH solver/move_table.cpp "" kobanza_move_table
                          "The solver's move automaton")
endif()
target_sources(kobanza_solver PRIVATE ${KOBANZA_MOVE_TABLE})
