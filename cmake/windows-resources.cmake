# The exe's resource script: the game's icon (drawn by the host build's icon generator),
# version information from the project's version, and the application manifest.
enable_language(RC)
# The host build keeps its icons beside its run directory.
get_filename_component(host_build "${KOBANZA_RUN_DIR}" DIRECTORY)
set(KOBANZA_ICON_FILE "${host_build}/icons/kobanza.ico" CACHE FILEPATH
    "The game's .ico, from the host build (cmake --build build --target kobanza_icons)")
if(NOT EXISTS "${KOBANZA_ICON_FILE}")
  message(FATAL_ERROR "${KOBANZA_ICON_FILE} is missing: build the host icons first "
                      "(cmake --build build --target kobanza_icons)")
endif()
set(KOBANZA_MANIFEST_FILE ${CMAKE_BINARY_DIR}/kobanza.exe.manifest)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/kobanza.exe.manifest.in ${KOBANZA_MANIFEST_FILE}
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/windows/kobanza.rc.in ${CMAKE_BINARY_DIR}/kobanza.rc @ONLY)
target_sources(kobanza PRIVATE ${CMAKE_BINARY_DIR}/kobanza.rc)
# windres sees only the rc file's text; the icon and the manifest must rebuild it too.
set_source_files_properties(${CMAKE_BINARY_DIR}/kobanza.rc PROPERTIES
                            OBJECT_DEPENDS "${KOBANZA_ICON_FILE};${KOBANZA_MANIFEST_FILE}")
