# The golden runner's own test, on the deliberately wrong case in selftest/: a difference fails
# the case and is reported with the kept files; update mode rewrites the expected files and
# removes one the script no longer writes, after which the case passes.
#   cmake -DRUNNER=... -DREPLAY=... -DRUN_FILES=... -DSELFTEST=... -DWORK=... -P runner_test.cmake

function(run_case cases out_var rc_var)
  execute_process(
    COMMAND ${RUNNER} --replay ${REPLAY} --run-files ${RUN_FILES} --cases ${cases} --work ${WORK}
            broken
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${out_var} "${out}${err}" PARENT_SCOPE)
  set(${rc_var} ${rc} PARENT_SCOPE)
endfunction()

function(expect_match text regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "expected the runner to report '${regex}'; it said:\n${text}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
run_case(${SELFTEST} out rc)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a wrong expected file must fail the case, exit ${rc}:\n${out}")
endif()
expect_match("${out}" "broken.bmp differs")
expect_match("${out}" "50 pixels differ, within x 100..109, y 50..54 \\(10x5\\)")
expect_match("${out}" "difference: ${WORK}/broken/broken.diff.bmp")
expect_match("${out}" "broken.json differs")
expect_match("${out}" "line 1, column 174:")
expect_match("${out}" "kept the run in ${WORK}/broken")
foreach(kept broken.actual.bmp broken.diff.bmp broken.actual.json run/broken.bmp)
  if(NOT EXISTS ${WORK}/broken/${kept})
    message(FATAL_ERROR "the failed case kept no ${kept}:\n${out}")
  endif()
endforeach()

# Update mode on a copy, with an expected file left over from an older script.
set(cases ${WORK}/cases)
file(REMOVE_RECURSE ${cases})
file(COPY ${SELFTEST}/ DESTINATION ${cases})
file(WRITE ${cases}/broken.old.drawlog "")
set(ENV{KOBANZA_UPDATE_GOLDENS} 1)
run_case(${cases} out rc)
unset(ENV{KOBANZA_UPDATE_GOLDENS})
if(NOT rc EQUAL 0 OR EXISTS ${cases}/broken.old.drawlog)
  message(FATAL_ERROR "update mode must write the outputs and remove the left-over file:\n${out}")
endif()
run_case(${cases} out rc)
if(NOT rc EQUAL 0 OR EXISTS ${WORK}/broken)
  message(FATAL_ERROR "after the update the case must pass and leave nothing behind:\n${out}")
endif()
