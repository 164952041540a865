# Where an install puts the game: the GNU layout by default (bin/, share/kobanza/), or with
# KOBANZA_GAMES_LAYOUT the one of Debian's games (games/, share/games/kobanza/), which the
# Debian package uses. Everything else goes where GNUInstallDirs says.
include(GNUInstallDirs)
option(KOBANZA_GAMES_LAYOUT "Install the game in games/ and its data in share/games/kobanza" OFF)
if(KOBANZA_GAMES_LAYOUT)
  set(KOBANZA_INSTALL_BINDIR games)
  set(KOBANZA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/kobanza)
else()
  set(KOBANZA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(KOBANZA_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kobanza)
endif()

# The game finds its data from its own folder, so an installed tree still runs once moved.
foreach(dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${KOBANZA_INSTALL_${dir}}")
    set(full_${dir} "${KOBANZA_INSTALL_${dir}}")
  else()
    set(full_${dir} "${CMAKE_INSTALL_PREFIX}/${KOBANZA_INSTALL_${dir}}")
  endif()
endforeach()
file(RELATIVE_PATH KOBANZA_DATA_FROM_EXE "${full_BINDIR}" "${full_DATADIR}")
# The data folder as an installed game's man page names it.
set(KOBANZA_FULL_DATADIR "${full_DATADIR}")
