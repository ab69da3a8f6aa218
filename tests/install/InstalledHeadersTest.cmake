# Installs the build tree into a prefix of its own, then builds the installed-headers project against it.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DSOURCE_DIR=... -DCXX=... -DBUILD_TYPE=... -DWARNINGS_FILE=... -DJOBS=...
#         -P InstalledHeadersTest.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(READ ${WARNINGS_FILE} warnings)
set(prefix ${WORK_DIR}/prefix)

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

run("installing into ${prefix}" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
run("configuring the headers project" ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G "Unix Makefiles"
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=${BUILD_TYPE}
    -DREGSWEEP_HEADERS_DIR=${prefix}/include/regsweep "-DREGSWEEP_WARNING_FLAGS=${warnings}")
# Going on after an error lists every header at fault, not only the first.
run("compiling each installed header alone" ${CMAKE_COMMAND} --build ${WORK_DIR}/build --parallel ${JOBS} -- -k)
