# cmake -DGZIP=gzip -DIN=file -DOUT=file.gz -P gzip.cmake: compressed as Debian wants it,
# without a name or time stamp, so the same input gives the same bytes.
execute_process(COMMAND ${GZIP} -9 -n -c ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE failed)
if(failed)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN} failed")
endif()
