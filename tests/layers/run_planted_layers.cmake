# The layers check against planted faults: each case copies the clean tree of
# planted/layers, adds or replaces files, runs the check without the real
# tree's temporary exceptions, and wants it to fail naming the fault (or to
# pass, for the clean cases).
# Run: cmake -DCHECK=<check_layers.cmake> -DBASE=<planted/layers> -DWORK=<dir> -P run_planted_layers.cmake
cmake_minimum_required(VERSION 3.24)
foreach(v CHECK BASE WORK)
  if(NOT ${v})
    message(FATAL_ERROR "${v} not set")
  endif()
endforeach()

set(failures "")
set(count 0)
# planted_case(<name> <exceptions> <expected text, or PASS> [<path> <content>]...)
function(planted_case name exceptions expect)
  math(EXPR n "${count} + 1")
  set(count ${n} PARENT_SCOPE)
  set(dir ${WORK}/case${n})
  file(REMOVE_RECURSE ${dir})
  file(COPY ${BASE}/src DESTINATION ${dir})
  if(ARGC GREATER 3)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 3 ${last} 2)
      math(EXPR j "${i} + 1")
      file(WRITE ${dir}/${ARGV${i}} "${ARGV${j}}\n")
    endforeach()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${dir}/src "-DEXCEPTIONS=${exceptions}" -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect STREQUAL "PASS")
    if(NOT rc EQUAL 0)
      set(failures "${failures}  ${name}: should pass, failed:\n${out}\n" PARENT_SCOPE)
    endif()
  elseif(rc EQUAL 0)
    set(failures "${failures}  ${name}: should fail, passed\n" PARENT_SCOPE)
  else()
    string(FIND "${out}" "${expect}" at)
    if(at EQUAL -1)
      set(failures "${failures}  ${name}: failed without naming \"${expect}\":\n${out}\n" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# --- clean trees -----------------------------------------------------------------------
planted_case("the clean tree" "" PASS)
planted_case("a window includes its own folder and the layers below" "" PASS
  src/browser/Rows.cpp [[#include "browser/Grid.h"
#include <protocol/Path.h>
#include "midi/Ports.h"
#include "menus/Bar.h"]])
planted_case("an excepted include and its link" "panels/Global.cpp>setupwin/Io.h" PASS
  src/panels/Global.cpp [[#include "setupwin/Io.h"]]
  src/setupwin/Io.h [[#pragma once]]
  src/setupwin/CMakeLists.txt [[add_library(r12_setupwin STATIC Io.h)]]
  src/panels/CMakeLists.txt [[add_library(r12_panels STATIC Panel.cpp Global.cpp)
target_link_libraries(r12_panels PUBLIC r12_controls r12_protocol r12_midi r12_setupwin)]])

# --- includes ------------------------------------------------------------------------
planted_case("core includes <model/...>" "" "src/core/Bad.h: includes model/Program.h"
  src/core/Bad.h [[#include <model/Program.h>]])
planted_case("a panel includes the main window" "" "src/panels/Bad.cpp: includes mainwin/Window.h"
  src/panels/Bad.cpp [[#include "mainwin/Window.h"]])
planted_case("a control includes the browser" "" "src/controls/Bad.h: includes browser/Grid.h"
  src/controls/Bad.h [[#include "browser/Grid.h"]])
planted_case("a control includes the protocol" "" "src/controls/Bad.cpp: includes protocol/Path.h"
  src/controls/Bad.cpp [[#include "protocol/Path.h"]])
planted_case("a menu includes the MIDI layer" "" "src/menus/Bad.h: includes midi/Ports.h"
  src/menus/Bad.h [[#include <midi/Ports.h>]])
planted_case("an upward include in a .inl" "" "src/model/Program.inl: includes protocol/Path.h"
  src/model/Program.inl [[#include "protocol/Path.h"]])
planted_case("an upward include in a .ipp" "" "src/core/Detail.ipp: includes model/Program.h"
  src/core/Detail.ipp [[#  include "model/Program.h"]])
planted_case("the MIDI layer includes the model" "" "src/midi/Bad.cpp: includes model/Program.h"
  src/midi/Bad.cpp [[#include "model/Program.h"]])
planted_case("a window includes another window" "" "src/browser/Bad.cpp: includes panels/Panel.h"
  src/browser/Bad.cpp [[#include "panels/Panel.h"]])
planted_case("a window includes a window folder not made yet" "" "src/panels/Bad.cpp: includes library/Store.h"
  src/panels/Bad.cpp [[#include "library/Store.h"]])
planted_case("the main window includes the app" "" "src/mainwin/Bad.h: includes app/Root.h"
  src/mainwin/Bad.h [[#include "app/Root.h"]])
planted_case("the protocol includes the commands (not made yet)" "" "src/protocol/Bad.h: includes commands/Verbs.h"
  src/protocol/Bad.h [[#include <commands/Verbs.h>]])
planted_case("a panel includes the set-up window" "" "src/panels/GlobalControls.cpp: includes setupwin/MIDI_IO.h"
  src/panels/GlobalControls.cpp [[#include "setupwin/MIDI_IO.h"]])
planted_case("a quoted include without its folder" "" "src/model/Bad.cpp: \"Program.h\" does not name its folder"
  src/model/Bad.cpp [[#include "Program.h"]])
planted_case("a folder of no tier" "" "src/gadgets/: a folder of no tier"
  src/gadgets/Gadget.h [[#pragma once]])

# --- links -----------------------------------------------------------------------------
planted_case("a library links a higher layer" "" "r12_core (core) links r12_model (model)"
  src/core/CMakeLists.txt [[add_library(r12_core STATIC Bytes.h)
target_link_libraries(r12_core PUBLIC r12_model)]])
planted_case("a kit library links the protocol" "" "r12_controls (controls) links r12_protocol (protocol)"
  src/controls/CMakeLists.txt [[add_library(r12_controls STATIC Button.h)
target_link_libraries(r12_controls
  PUBLIC Qt6::Widgets r12_model  # the model's descriptors
  PRIVATE r12_protocol)]])
planted_case("a window library links another window's" "" "r12_browser (browser) links r12_panels (panels)"
  src/browser/CMakeLists.txt [[add_library(r12_browser STATIC Grid.h)
target_link_libraries(r12_browser PUBLIC r12_controls r12_protocol r12_panels)]])
planted_case("a second library of a folder links sideways" "" "r12_menus_gui (menus) links r12_browser (browser)"
  src/menus/CMakeLists.txt [[add_library(r12_menus STATIC Bar.h)
add_library(r12_menus_gui STATIC Bar.h)
target_link_libraries(r12_menus_gui PUBLIC r12_menus $<TARGET_NAME_IF_EXISTS:r12_browser>)]])

if(failures)
  message(FATAL_ERROR "The layers check missed planted cases:\n${failures}")
endif()
message(STATUS "layers_planted: ${count} cases as expected")
