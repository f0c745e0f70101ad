# The architecture checks against the planted tree (planted/).
# Build and read it: cmake -DSOURCE=<planted> -DBINARY=<dir> -DTOOL=<archcheck> -DNINJA=<ninja> -DNM=<nm>
#                          -DOBJDUMP=<objdump>
#                          -DCOMPILER=<c++> [-DLAUNCHER=<ccache>] [-DBUILD_TYPE=<type> -DFLAGS=<its flags>
#                          -DUNITY=<ON|OFF> -DBATCH=<sources a batch>] -P planted.cmake
#   (built as the editor is: the same build type, optimisation and batches;
#   both worlds read at once into <dir>/reading.txt)
# Check it:          cmake -DCHECK=<layers|ownership|namespaces|sizes|programtype> -DTOOL=<archcheck>
#                          -DSOURCE=<planted> -DBINARY=<dir> -DTIERS=<tiers.txt> -P planted.cmake
# The clean world must pass, saying what the lines of planted/expected.txt
# that begin with "passing <check>: " say; the faulty world must fail with
# exactly the lines that begin with the check's name.
cmake_minimum_required(VERSION 3.24)
if(NOT CHECK)
  string(TOUPPER "${BUILD_TYPE}" config)
  set(options -DCMAKE_BUILD_TYPE=${BUILD_TYPE} "-DCMAKE_CXX_FLAGS_${config}=${FLAGS}" -DCMAKE_UNITY_BUILD=${UNITY}
    -DCMAKE_UNITY_BUILD_BATCH_SIZE=${BATCH})
  set(stamp ${BINARY}/.planted-options)
  if(EXISTS ${stamp})
    file(READ ${stamp} configured)
  endif()
  if(NOT EXISTS ${BINARY}/build.ninja OR NOT configured STREQUAL "${options}")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
      -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} ${options} COMMAND_ERROR_IS_FATAL ANY)
    file(WRITE ${stamp} "${options}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j2 COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${TOOL} read --build ${BINARY} --reading ${BINARY}/reading.txt
    --facts ${BINARY}/facts_clean.txt --facts ${BINARY}/facts_faulty.txt --nm ${NM} --objdump ${OBJDUMP}
    --ninja ${NINJA}
    COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

foreach(world clean faulty)
  execute_process(COMMAND ${TOOL} ${CHECK} --reading ${BINARY}/reading.txt --facts ${BINARY}/facts_${world}.txt
    --src ${SOURCE}/src --tiers ${TIERS} --allow ${SOURCE}/allow_${world}.txt
    --sizes-allow ${SOURCE}/sizes_allow_${world}.txt
    RESULT_VARIABLE rc_${world} OUTPUT_VARIABLE out_${world} ERROR_VARIABLE err_${world})
endforeach()
if(NOT rc_clean EQUAL 0)
  message(FATAL_ERROR "${CHECK} fails the clean world (status ${rc_clean}):\n${out_clean}${err_clean}")
endif()
file(STRINGS ${SOURCE}/expected.txt said REGEX "^passing ${CHECK}: ")
foreach(line ${said})
  string(REGEX REPLACE "^passing ${CHECK}: " "" line "${line}")
  string(FIND "${out_clean}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${CHECK} passing the clean world said:\n${out_clean}and should have said:\n${line}\n")
  endif()
endforeach()
file(STRINGS ${SOURCE}/expected.txt expected REGEX "^${CHECK}: ")
string(JOIN "\n" expected ${expected})
if(NOT rc_faulty EQUAL 1 OR NOT out_faulty STREQUAL "${expected}\n")
  message(FATAL_ERROR "${CHECK} on the faulty world (status ${rc_faulty}) found:\n${out_faulty}${err_faulty}\n"
    "and should have found:\n${expected}\n")
endif()
message(STATUS "${CHECK}: the clean world passes, every planted fault is found")
