#pragma once
// How long a test waits at most for what it needs: the time an ordinary
// build needs, times the factor of the build in use, for a sanitizer build
// starts and runs its programs several times slower (the thread run's editor,
// reporting as it goes, greets a display up to half a minute after its
// start). Every fixed wait of a test goes through here; the factor,
// R12_WAIT_FACTOR, is the build's (tests/R12Test.cmake).
#ifndef R12_WAIT_FACTOR
#error "R12_WAIT_FACTOR is set for the tests by tests/R12Test.cmake"
#endif

constexpr int Patient(int ms) { return ms * R12_WAIT_FACTOR; }
