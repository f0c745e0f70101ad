# The architecture checks against the planted tree (planted/).
# Build it:  cmake -DSOURCE=<planted> -DBINARY=<dir> -DNINJA=<ninja> -DCOMPILER=<c++>
#                  [-DLAUNCHER=<ccache>] -P planted.cmake
# Check it:  cmake -DCHECK=<layers|ownership|namespaces> -DTOOL=<archcheck> -DSOURCE=<planted>
#                  -DBINARY=<dir> -DNINJA=<ninja> -DTIERS=<tiers.txt> -DNM=<nm> -P planted.cmake
# The clean world must pass; the faulty world must fail with exactly the
# lines of planted/expected.txt that begin with the check's name.
cmake_minimum_required(VERSION 3.24)
if(NOT CHECK)
  if(NOT EXISTS ${BINARY}/build.ninja)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
      -DCMAKE_CXX_COMPILER=${COMPILER} -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j2 COMMAND_ERROR_IS_FATAL ANY)
  return()
endif()

foreach(world clean faulty)
  execute_process(COMMAND ${TOOL} ${CHECK} --facts ${BINARY}/facts_${world}.txt --build ${BINARY}
    --src ${SOURCE}/src --tiers ${TIERS} --allow ${SOURCE}/allow_${world}.txt --nm ${NM} --ninja ${NINJA}
    RESULT_VARIABLE rc_${world} OUTPUT_VARIABLE out_${world} ERROR_VARIABLE err_${world})
endforeach()
if(NOT rc_clean EQUAL 0)
  message(FATAL_ERROR "${CHECK} fails the clean world (status ${rc_clean}):\n${out_clean}${err_clean}")
endif()
file(STRINGS ${SOURCE}/expected.txt expected REGEX "^${CHECK}: ")
string(JOIN "\n" expected ${expected})
if(NOT rc_faulty EQUAL 1 OR NOT out_faulty STREQUAL "${expected}\n")
  message(FATAL_ERROR "${CHECK} on the faulty world (status ${rc_faulty}) found:\n${out_faulty}${err_faulty}\n"
    "and should have found:\n${expected}\n")
endif()
message(STATUS "${CHECK}: the clean world passes, every planted fault is found")
