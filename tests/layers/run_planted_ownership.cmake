# The ownership check against planted faults: each case copies the planted
# source tree, adds files, and runs the check on one of two archives built
# from it (clean: constants, a logging category and a QObject class only;
# mutable: the same and three mutable objects) with its own allowlist.
# Run: cmake -DCHECK=<check_ownership.sh> -DBASE=<planted/ownership> -DWORK=<dir>
#            -DCLEAN=<archive> -DMUTABLE=<archive> [-DOBJDUMP=<objdump>] -P run_planted_ownership.cmake
cmake_minimum_required(VERSION 3.24)
foreach(v CHECK BASE WORK CLEAN MUTABLE)
  if(NOT ${v})
    message(FATAL_ERROR "${v} not set")
  endif()
endforeach()
if(NOT OBJDUMP)
  set(OBJDUMP objdump)
endif()
find_program(SH sh REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/planted_verdict.cmake)

set(failures "")
set(count 0)
# planted_case(<name> CLEAN|MUTABLE <allowlist> PASS|FAIL <text wanted in the output, or "">
#              [<path> <content, or fixture:<file of planted/ownership/fixtures>>]...)
function(planted_case name archive allowlist result text)
  math(EXPR n "${count} + 1")
  set(count ${n} PARENT_SCOPE)
  set(dir ${WORK}/case${n})
  file(REMOVE_RECURSE ${dir})
  file(COPY ${BASE}/src DESTINATION ${dir})
  file(WRITE ${dir}/allow.txt "${allowlist}\n")
  if(ARGC GREATER 5)
    math(EXPR last "${ARGC} - 1")
    foreach(i RANGE 5 ${last} 2)
      math(EXPR j "${i} + 1")
      if("${ARGV${j}}" MATCHES "^fixture:(.*)")
        configure_file(${BASE}/fixtures/${CMAKE_MATCH_1} ${dir}/${ARGV${i}} COPYONLY)
      else()
        file(WRITE ${dir}/${ARGV${i}} "${ARGV${j}}\n")
      endif()
    endforeach()
  endif()
  execute_process(COMMAND ${SH} ${CHECK} --src ${dir}/src --allow ${dir}/allow.txt --objdump ${OBJDUMP}
      planted=${${archive}}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  planted_verdict(result text)
  if(problem)
    set(failures "${failures}  ${name}: ${problem}:\n${out}\n" PARENT_SCOPE)
  endif()
endfunction()

# The mutable archive's three objects, each as a [pending] line.
set(g_counter "object | planted | Planted::g_counter")
set(s_count "object | planted | Planted::Registry::s_count")
set(next_n "object | planted | Planted::Next()::n")

# --- objects ---------------------------------------------------------------------------
planted_case("the clean archive" CLEAN "" PASS "0 findings")
planted_case("a namespace-scope object" MUTABLE "[pending]\n${s_count}\n${next_n}" FAIL
  "planted: mutable object Planted::g_counter")
planted_case("a class-static object" MUTABLE "[pending]\n${g_counter}\n${next_n}" FAIL
  "planted: mutable object Planted::Registry::s_count")
planted_case("a function-static object" MUTABLE "[pending]\n${g_counter}\n${s_count}" FAIL
  "planted: mutable object Planted::Next()::n")
planted_case("every object listed" MUTABLE "[cache]\n${next_n} | a cache\n[pending]\n${g_counter}\n${s_count}" PASS
  "3 findings, all listed")
planted_case("a cache without a reason" MUTABLE "[cache]\n${next_n}\n[pending]\n${g_counter}\n${s_count}" FAIL
  "[cache] holds objects, each with a reason")
planted_case("a stale cache entry" CLEAN "[cache]\nobject | planted | Planted::gone | a cache" FAIL
  "stale [cache] entry")
planted_case("a stale pending entry only warns" CLEAN "[pending]\n${g_counter}" PASS
  "warning: stale [pending] entry")
planted_case("a second facade anchor of one library" MUTABLE
  "[facade]\n${g_counter} | anchor\n${s_count} | anchor\n[pending]\n${next_n}" FAIL
  "a second facade anchor for planted")

# --- extern pointer seams --------------------------------------------------------------
planted_case("an extern pointer seam" CLEAN "" FAIL "src/core/Seam.h:3: pointer seam CurrentTicker"
  src/core/Seam.h [[#pragma once
#include "core/Tables.h"
namespace Planted { extern Ticker* CurrentTicker; }]])
planted_case("an extern function pointer seam" CLEAN "" FAIL "pointer seam OnTick"
  src/core/Hooks.h [[#pragma once
extern void (*OnTick)(int);]])
planted_case("an inline class-static pointer seam" CLEAN "" FAIL "src/core/Hooks.h:4: pointer seam Current"
  src/core/Hooks.h [[#pragma once
#include "core/Tables.h"
struct Hooks {
    static inline Planted::Ticker* Current = nullptr;
};]])
planted_case("a constant's old name kept by a using-declaration" CLEAN "" PASS ""
  src/core/OldNames.h [[#pragma once
#include "core/Tables.h"
namespace OldNames {
using Planted::Names;
using Planted::Title;
}]])
planted_case("constants and functions are no seams" CLEAN "" PASS ""
  src/core/Constants.h [[#pragma once
#include <QString>
extern const QString Greeting;
extern const char* const Words[];
extern QString* MakeGreeting(int n);
extern "C" int planted_entry(void);
inline const char* Name() { return "x"; }
inline QString* Last(QString* a, QString* b) { return b ? b : a; }
static inline const QString* const Empty = nullptr;
static constexpr const char* Kinds[] = {"a", "b"};]])

# --- seams installed outside src/app ---------------------------------------------------
set(seam_pending "[pending]\nextern | src/core/Seam.h | CurrentTicker")
planted_case("an installer called from a window" CLEAN "${seam_pending}" FAIL
  "src/panels/Panel.cpp:3: installs a seam outside src/app: Planted::InstallTicker(...)"
  src/core/Seam.h fixture:Seam.h
  src/panels/Panel.cpp [[#include "core/Seam.h"
void Wire(Planted::Ticker& ticker) {
    Planted::InstallTicker(&ticker);
}]])
planted_case("a seam assigned from a window" CLEAN "${seam_pending}" FAIL
  "src/panels/Panel.cpp:2: installs a seam outside src/app: Planted::CurrentTicker = ..."
  src/core/Seam.h fixture:Seam.h
  src/panels/Panel.cpp [[#include "core/Seam.h"
void Wire(Planted::Ticker& ticker) { Planted::CurrentTicker = &ticker; }]])
planted_case("a facade anchor assigned from a window" MUTABLE
  "[facade]\n${g_counter} | the anchor\n[pending]\n${s_count}\n${next_n}" FAIL
  "installs a seam outside src/app: Planted::g_counter = ..."
  src/panels/Panel.cpp [[namespace Planted { extern int g_counter; }
void Wire() { Planted::g_counter = 1; }]])
planted_case("installers called from the app, removals and definitions anywhere" CLEAN "${seam_pending}" PASS ""
  src/core/Seam.h fixture:Seam.h
  src/app/Root.cpp [[#include "core/Seam.h"
void Start(Planted::Ticker& ticker) {
    Planted::InstallTicker(&ticker);
    Planted::CurrentTicker = &ticker;
}]]
  src/panels/Panel.cpp [[#include "core/Seam.h"
void Unwire() {
    Planted::InstallTicker(nullptr);
    Planted::CurrentTicker = nullptr;
}
void Planted::InstallTicker(Ticker* ticker) { CurrentTicker = ticker; }
bool Installed() { return Planted::CurrentTicker == nullptr; }]])

# --- static QObjects -------------------------------------------------------------------
planted_case("a function-static QTimer" CLEAN "" FAIL "src/panels/Clock.cpp:4: static QObject timer (QTimer)"
  src/panels/Clock.cpp [[#include <QTimer>
void Tick() {
    // started once
    static QTimer timer;
    timer.start(10);
}]])
planted_case("a function-static window of the project" CLEAN "" FAIL "static QObject window (Window)"
  src/panels/Window.h [[#pragma once
#include "core/Tables.h"
class Window : public Planted::Ticker {
public:
    using Ticker::Ticker;
};]]
  src/panels/Window.cpp [[#include "panels/Window.h"
Window& Shared() { static Window window(nullptr); return window; }]])
planted_case("a file-static owner of a QObject" CLEAN "" FAIL "static QObject owner"
  src/panels/Owner.cpp [[#include <memory>
#include "core/Tables.h"
static std::unique_ptr<Planted::Ticker> owner;]])
planted_case("static pointers, functions and plain values are no static QObjects" CLEAN "" PASS ""
  src/panels/Plain.h [[#pragma once
#include <QPointer>
#include <QTimer>
class Plain {
public:
    static QTimer* Make(QObject* parent);
    static QTimer Copy();
    static int count;
};]]
  src/panels/Plain.cpp [[#include "panels/Plain.h"
QTimer* Plain::Make(QObject* parent) {
    static QPointer<QTimer> last;
    static const int limit = static_cast<int>(sizeof(QTimer));
    if (!last) last = new QTimer(parent);
    last->setInterval(limit);
    return last;
}]])

if(failures)
  message(FATAL_ERROR "The ownership check missed planted cases:\n${failures}")
endif()
message(STATUS "ownership_planted: ${count} cases as expected")
