# kobanza-VERSION-setup.exe: the per-user installer, made with makensis from a staging folder
# of its own: the exe, the sheets, the template ranking and the licence. No rank.dat: the
# installed game makes each player's from the template.
find_program(KOBANZA_MAKENSIS makensis)
if(NOT KOBANZA_MAKENSIS)
  message(FATAL_ERROR "makensis is missing: install the package nsis (make deps does)")
endif()
set(KOBANZA_SETUP ${CMAKE_BINARY_DIR}/kobanza-${PROJECT_VERSION}-setup.exe)
set(stage ${CMAKE_BINARY_DIR}/setup)
set(files_nsh ${CMAKE_BINARY_DIR}/setup-files.nsh)
add_custom_target(kobanza_setup ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -DFROM=${KOBANZA_RUN_DIR} -DTO=${stage}
          -P ${CMAKE_CURRENT_LIST_DIR}/copy-run-files.cmake
  # Installed, not portable: the player's times go to %APPDATA%\Kobanza.
  COMMAND ${CMAKE_COMMAND} -E rm -f ${stage}/rank.dat ${stage}/kobanza-portable.txt
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:kobanza> ${stage}/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUT=${files_nsh}
          -P ${CMAKE_CURRENT_LIST_DIR}/nsis-files.cmake
  COMMAND ${KOBANZA_MAKENSIS} -V2 -DVERSION=${PROJECT_VERSION} -DFILES=${files_nsh}
          -DICON=${KOBANZA_ICON_FILE} -DOUTFILE=${KOBANZA_SETUP} -DHOMEPAGE=${KOBANZA_HOMEPAGE}
          ${PROJECT_SOURCE_DIR}/dist/windows/kobanza.nsi
  DEPENDS kobanza ${PROJECT_SOURCE_DIR}/dist/windows/kobanza.nsi
          ${CMAKE_CURRENT_LIST_DIR}/nsis-files.cmake
  BYPRODUCTS ${KOBANZA_SETUP}
  COMMENT "Making ${KOBANZA_SETUP}"
  VERBATIM)
