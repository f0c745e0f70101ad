# The sanitizers' run-time options of the sanitizer build (./build-asan), for
# the tests and for the editor started by hand; sourced with the checkout's
# folder as $1. A finding ends the run; the suppressions beside this file
# hold the findings inside system libraries and Qt's headers.
sanitize_dir="$1/tests/sanitize"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=$sanitize_dir/asan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitize_dir/ubsan.supp"
export LSAN_OPTIONS="suppressions=$sanitize_dir/lsan.supp"
unset sanitize_dir
