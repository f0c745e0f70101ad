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
