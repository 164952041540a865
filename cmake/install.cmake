# cmake --install: the game, its data, the desktop entry, the icons, the metainfo, the man page
# and the licence. rank.dat is not installed: each player's is made on first use, so an
# install or an upgrade never touches one.
set(dist ${CMAKE_BINARY_DIR}/dist)

install(TARGETS kobanza RUNTIME DESTINATION ${KOBANZA_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/run/bitmap DESTINATION ${KOBANZA_INSTALL_DATADIR}
        FILES_MATCHING PATTERN "*.bmp")
install(FILES ${CMAKE_BINARY_DIR}/run/rankS.dat ${CMAKE_BINARY_DIR}/run/patterns.dat
        DESTINATION ${KOBANZA_INSTALL_DATADIR})

install(FILES ${PROJECT_SOURCE_DIR}/dist/io.github.kobanza.Kobanza.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/kobanza.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${dist}/io.github.kobanza.Kobanza.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist}/kobanza.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(FILES ${dist}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
