# cmake -DHELP2MAN=... -DGZIP=... -DPROGRAM=... -DSECTION=... -DNAME=... -DOUTPUT=... -P this file
# Writes OUTPUT, the gzip-compressed manual page that help2man makes from PROGRAM's --help and
# --version. A page that fails is removed, so the next build tries again.
get_filename_component(page "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(plain "${folder}/${page}")
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=${SECTION} --name=${NAME} --output=${plain} ${PROGRAM}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${plain}" "${OUTPUT}")
  message(FATAL_ERROR "help2man failed on ${PROGRAM}: ${result}")
endif()
execute_process(COMMAND "${GZIP}" -9nf "${plain}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${plain}" "${OUTPUT}")
  message(FATAL_ERROR "gzip failed on ${plain}: ${result}")
endif()
