# cmake -DFROM=<host run dir> -DTO=<windows folder> -P copy-run-files.cmake
# Copies the sheets, the template, the solver's tables and the portable marker each time;
# rank.dat, from the template, only when the folder has none, so times already played there
# are kept.
foreach(needed bitmap rankS.dat patterns.dat)
  if(NOT EXISTS "${FROM}/${needed}")
    message(FATAL_ERROR "${FROM}/${needed} is missing: build the host run directory first "
                        "(cmake --build build --target kobanza_run)")
  endif()
endforeach()
file(GLOB sheets "${FROM}/bitmap/*.bmp")
if(NOT sheets)
  message(FATAL_ERROR "${FROM}/bitmap holds no sheets")
endif()
file(MAKE_DIRECTORY "${TO}/bitmap")
file(COPY ${sheets} DESTINATION "${TO}/bitmap")
file(COPY "${FROM}/rankS.dat" "${FROM}/patterns.dat" DESTINATION "${TO}")
# The folder is portable: its times stay beside the exe.
file(COPY "${CMAKE_CURRENT_LIST_DIR}/../dist/kobanza-portable.txt" DESTINATION "${TO}")
if(NOT EXISTS "${TO}/rank.dat")
  file(COPY_FILE "${FROM}/rankS.dat" "${TO}/rank.dat")
endif()
