# The Windows folder ready to play in: kobanza.exe beside bitmap\, rankS.dat and rank.dat,
# and kobanza-VERSION-win64.zip, which holds a fresh copy of it with the licence. The artwork
# and ranking files are the host build's (its run directory), made by the artwork generator,
# which runs on the build machine only.
set(KOBANZA_RUN_DIR "${PROJECT_SOURCE_DIR}/build/run" CACHE PATH
    "Host run directory whose bitmap folder and ranking files go into the Windows folder")
set(KOBANZA_WINDOWS_FOLDER ${CMAKE_BINARY_DIR}/kobanza)

set_target_properties(kobanza PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KOBANZA_WINDOWS_FOLDER})
add_custom_target(kobanza_folder ALL
  COMMAND ${CMAKE_COMMAND} -DFROM=${KOBANZA_RUN_DIR} -DTO=${KOBANZA_WINDOWS_FOLDER}
          -P ${CMAKE_CURRENT_LIST_DIR}/copy-run-files.cmake
  DEPENDS kobanza
  COMMENT "Assembling ${KOBANZA_WINDOWS_FOLDER}")

# The zip is packed from its own staging folder, so times played in the folder above never
# ship, and dated by the build's source rather than the clock.
set(KOBANZA_ZIP ${CMAKE_BINARY_DIR}/kobanza-${PROJECT_VERSION}-win64.zip)
set(stage ${CMAKE_BINARY_DIR}/zip)
add_custom_target(kobanza_zip ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -DFROM=${KOBANZA_RUN_DIR} -DTO=${stage}/kobanza
          -P ${CMAKE_CURRENT_LIST_DIR}/copy-run-files.cmake
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kobanza> ${stage}/kobanza/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/kobanza/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${KOBANZA_ZIP}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
          ${CMAKE_COMMAND} -E tar cf ${KOBANZA_ZIP} --format=zip --mtime=2026-12-18 kobanza
  DEPENDS kobanza
  COMMENT "Packing ${KOBANZA_ZIP}"
  VERBATIM)
