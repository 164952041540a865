# What a cross build takes from the host build, which holds the host's run directory
# (KOBANZA_RUN_DIR, default build/run): sets the cache entry var to that build's path/relative,
# of the given type, and stops when checked (a file under it) is not there, naming the target
# that makes it.
function(kobanza_from_host_build var type relative checked target what)
  set(host_run "${PROJECT_SOURCE_DIR}/build/run")
  if(KOBANZA_RUN_DIR)
    set(host_run "${KOBANZA_RUN_DIR}")
  endif()
  get_filename_component(host_build "${host_run}" DIRECTORY)
  set(${var} "${host_build}/${relative}" CACHE ${type}
      "${what}, from the host build (cmake --build build --target ${target})")
  if(NOT EXISTS "${${var}}${checked}")
    message(FATAL_ERROR "${${var}}${checked} is missing: build the host's ${what} first "
                        "(cmake --build build --target ${target})")
  endif()
endfunction()
