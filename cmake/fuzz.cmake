# Builds fuzz/ with clang as an external project and adds a short run of each target to the
# tests, when clang++ can link a libFuzzer target here; otherwise says why and adds nothing.
find_program(KOBANZA_CLANGXX NAMES clang++ clang++-14)
set(fuzz_supported FALSE)
if(KOBANZA_CLANGXX)
  set(probe ${CMAKE_BINARY_DIR}/fuzz-probe)
  file(WRITE ${probe}.cpp
       "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n")
  execute_process(COMMAND ${KOBANZA_CLANGXX} -fsanitize=fuzzer,address,undefined ${probe}.cpp
                          -o ${probe}
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(fuzz_supported TRUE)
  endif()
endif()
if(NOT fuzz_supported)
  message(STATUS "Fuzz targets skipped: no clang++ here links libFuzzer (tools/packages-test.txt "
                 "lists clang and its runtime)")
  return()
endif()

include(ExternalProject)
set(fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
ExternalProject_Add(kobanza_fuzz
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/fuzz
  BINARY_DIR ${fuzz_dir}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${KOBANZA_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
             -DKOBANZA_WERROR=${KOBANZA_WERROR}
             -DKOBANZA_TEXTS_DIR=${KOBANZA_TEXTS_DIR}
             -DKOBANZA_GENERATED_DIR=${CMAKE_BINARY_DIR}
             -DKOBANZA_PATTERNS_FILE=${CMAKE_BINARY_DIR}/run/patterns.dat
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${fuzz_dir}/bmp_fuzz ${fuzz_dir}/script_fuzz ${fuzz_dir}/rank_fuzz
                   ${fuzz_dir}/tables_fuzz)
add_dependencies(kobanza_fuzz kobanza_text_tables kobanza_patterns)

# Runs per target: a few seconds each. rank_fuzz writes and flushes real files every run.
set(fuzz_runs_bmp 20000)
set(fuzz_runs_script 100000)
set(fuzz_runs_rank 1500)
# tables_fuzz writes and reads the whole 11 MB tables file every run.
set(fuzz_runs_tables 300)
foreach(target bmp script rank tables)
  set(found ${CMAKE_BINARY_DIR}/fuzz-corpus/${target})
  file(MAKE_DIRECTORY ${found})
  add_test(NAME fuzz_${target}
           COMMAND ${fuzz_dir}/${target}_fuzz -runs=${fuzz_runs_${target}} -seed=1
                   -close_fd_mask=2 -max_len=4096 -rss_limit_mb=2048 ${found}
                   ${PROJECT_SOURCE_DIR}/fuzz/corpus/${target})
  set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 300 LABELS fuzz)
endforeach()
