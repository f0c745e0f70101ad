# How many times longer than on an ordinary build a test waits at most for
# what it needs (tests/common/Patience.h): a sanitizer build starts and runs
# its programs several times slower, and the thread run's reports slow them
# further.
if(R12_SANITIZE_THREAD)
  set(R12_WAIT_FACTOR 10)
elseif(R12_SANITIZE)
  set(R12_WAIT_FACTOR 3)
else()
  set(R12_WAIT_FACTOR 1)
endif()
add_compile_definitions(R12_WAIT_FACTOR=${R12_WAIT_FACTOR})

# r12_add_gtest(<name> [GUI] SOURCES ... LIBS ... [LABELS ...])
# A GoogleTest executable with a Qt application object (QApplication with GUI,
# else QCoreApplication); its tests are registered with ctest one by one and
# run on the offscreen platform.
function(r12_add_gtest name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_GUI)
    set(main r12_test_main_gui)
  else()
    set(main r12_test_main_core)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${main})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  if(TARGET r12_resources)
    add_dependencies(${name} r12_resources)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
endfunction()

# r12_add_e2e_test(<name> TIMEOUT <seconds> COMMAND <target or program> [arguments...] [LABELS ...])
# An end-to-end test over JACK (label e2e, on the offscreen platform):
# tests/midi/e2e/run_e2e.sh runs the target (or a program by its path) on a
# JACK server of its own, in turn with every other such test on the machine
# (ctest's resource lock r12_jack within a run, a lock file across runs).
# TIMEOUT is the test's own time; its time-out adds the longest it waits for
# its turn, as long as another checkout's whole end-to-end run takes. Exit
# code 77 counts as skipped.
function(r12_add_e2e_test name)
  set(lock_wait 900)
  cmake_parse_arguments(E "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  list(POP_FRONT E_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/midi/e2e/run_e2e.sh ${program} ${E_COMMAND})
  math(EXPR timeout "${E_TIMEOUT} + ${lock_wait}")
  set_tests_properties(${name} PROPERTIES LABELS "e2e;${E_LABELS}" TIMEOUT ${timeout} RESOURCE_LOCK r12_jack
    SKIP_RETURN_CODE 77 ENVIRONMENT "QT_QPA_PLATFORM=offscreen;R12_E2E_LOCK_WAIT=${lock_wait}")
endfunction()
