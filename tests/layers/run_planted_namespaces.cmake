# The namespace check against planted archives: a namespace defined in two
# libraries fails; a second library that only aliases it passes, and so do
# two archives of one library.
# Run: cmake -DCHECK=<check_namespaces.sh> -DMODEL=<archive> -DALIAS=<archive>
#            -DSPLIT=<archive> [-DNM=<nm>] -P run_planted_namespaces.cmake
cmake_minimum_required(VERSION 3.24)
foreach(v CHECK MODEL ALIAS SPLIT)
  if(NOT ${v})
    message(FATAL_ERROR "${v} not set")
  endif()
endforeach()
if(NOT NM)
  set(NM nm)
endif()
find_program(SH sh REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/planted_verdict.cmake)

set(failures "")
# planted_case(<name> PASS|FAIL <text wanted in the output, or ""> <library>=<archive>...)
function(planted_case name result text)
  execute_process(COMMAND ${SH} ${CHECK} --nm ${NM} ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  planted_verdict(result text)
  if(problem)
    set(failures "${failures}  ${name}: ${problem}:\n${out}\n" PARENT_SCOPE)
  endif()
endfunction()

planted_case("alias and forwarder only" PASS "" model=${MODEL} protocol=${ALIAS})
planted_case("defined in two libraries" FAIL "namespace Planted is defined in model protocol"
  model=${MODEL} protocol=${SPLIT})
planted_case("the failure names a symbol of each" FAIL "protocol: Planted::More()" model=${MODEL} protocol=${SPLIT})
planted_case("two archives of one library" PASS "" model=${MODEL} model=${SPLIT})

if(failures)
  message(FATAL_ERROR "the namespace check missed planted cases:\n${failures}")
endif()
message(STATUS "the namespace check caught every planted case")
