# Gives a new run directory its ranking from the template; a player's rank.dat is kept.
if(NOT EXISTS "${RUN_DIR}/rank.dat")
  file(COPY_FILE "${RUN_DIR}/rankS.dat" "${RUN_DIR}/rank.dat")
endif()
