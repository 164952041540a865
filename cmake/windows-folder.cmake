# The Windows folder ready to zip: kobanza.exe beside bitmap\, rankS.dat and rank.dat.
# The artwork and ranking files are the host build's (its run directory), made by the
# artwork generator, which runs on the build machine only.
set(KOBANZA_RUN_DIR "${PROJECT_SOURCE_DIR}/build/run" CACHE PATH
    "Host run directory whose bitmap folder and ranking files go into the Windows folder")
set(KOBANZA_WINDOWS_FOLDER ${CMAKE_BINARY_DIR}/kobanza)

set_target_properties(kobanza PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KOBANZA_WINDOWS_FOLDER})
add_custom_target(kobanza_folder ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${KOBANZA_RUN_DIR} -DTO=${KOBANZA_WINDOWS_FOLDER}
          -P ${CMAKE_CURRENT_LIST_DIR}/copy-run-files.cmake
  DEPENDS kobanza
  COMMENT "Assembling ${KOBANZA_WINDOWS_FOLDER}")
