# r12_add_gtest(<name> [GUI] SOURCES ... LIBS ... [LABELS ...])
# A GoogleTest executable with a Qt application object (QApplication with GUI,
# else QCoreApplication); its tests are registered with ctest one by one and
# run on the offscreen platform.
function(r12_add_gtest name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_GUI)
    set(main ${CMAKE_SOURCE_DIR}/tests/common/main_gui.cpp)
    set(qt Qt6::Widgets)
  else()
    set(main ${CMAKE_SOURCE_DIR}/tests/common/main_core.cpp)
    set(qt Qt6::Core)
  endif()
  add_executable(${name} ${T_SOURCES} ${main})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${qt} GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  if(TARGET r12_resources)
    add_dependencies(${name} r12_resources)
  endif()
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}"
    DISCOVERY_TIMEOUT 60)
endfunction()
