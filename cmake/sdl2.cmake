# SDL2 for the SDL backend: libsdl2-dev's, or, for make play, the headers alone that
# tools/sdl-headers.sh unpacked from that package beside the installed runtime library. The
# game reads SDL's headers and links its library, and nothing of the development files of every
# audio, video and input library that libsdl2-dev pulls in (some 160 packages).
set(KOBANZA_SDL2_HEADERS "" CACHE PATH
    "SDL2's headers for the installed libSDL2-2.0.so.0, used when libsdl2-dev is not installed")
find_package(SDL2 QUIET)
if(NOT SDL2_FOUND AND KOBANZA_SDL2_HEADERS)
  find_library(KOBANZA_SDL2_RUNTIME NAMES libSDL2-2.0.so.0 REQUIRED)
  add_library(SDL2::SDL2 SHARED IMPORTED GLOBAL)
  # Debian's SDL_config.h includes the one of this architecture from the multiarch folder.
  set(dirs ${KOBANZA_SDL2_HEADERS}/SDL2 ${KOBANZA_SDL2_HEADERS}
      ${KOBANZA_SDL2_HEADERS}/${CMAKE_LIBRARY_ARCHITECTURE})
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION ${KOBANZA_SDL2_RUNTIME}
                                              INTERFACE_INCLUDE_DIRECTORIES "${dirs}")
  message(STATUS "SDL2: the headers in ${KOBANZA_SDL2_HEADERS}, ${KOBANZA_SDL2_RUNTIME}")
elseif(NOT SDL2_FOUND)
  find_package(SDL2 REQUIRED)
endif()
