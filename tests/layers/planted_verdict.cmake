# The verdict on one planted case of a check, shared by the run_planted_*
# scripts: planted_verdict(<variable with PASS or FAIL> <variable with a
# text>) weighs the check's status and output (the caller's rc and out)
# against what the case wants (PASS: status 0; FAIL: status 1 and, when the
# text is not empty, that text in the output). Sets problem in the caller's
# scope: empty when the check did what the case wants.
macro(planted_verdict result text)
  set(problem "")
  if(${result} STREQUAL "PASS" AND NOT rc EQUAL 0)
    set(problem "should pass, failed")
  elseif(${result} STREQUAL "FAIL" AND NOT rc EQUAL 1)
    set(problem "should fail (status 1), ended with ${rc}")
  elseif(NOT "${${text}}" STREQUAL "")
    string(FIND "${out}" "${${text}}" at)
    if(at EQUAL -1)
      set(problem "said nothing of \"${${text}}\"")
    endif()
  endif()
endmacro()
