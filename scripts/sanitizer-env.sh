# Sourced by the scripts that run sanitized builds (.ci/run and
# tests/fuzz/run-fuzzers): the sanitizers' run-time settings, in one place.
# A report stops the program with an error, so that no run passes over one.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Qt is not instrumented: its own hand-overs between threads (the queue of
# posted events, its painting pool, its shared strings) go through futex-based
# locks the checker cannot see, so it would take Qt's copies for races. The
# checker leaves aside what uninstrumented libraries do themselves; every
# access of the game's own code is still checked.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$sanitizer_root/.ci/tsan.supp"
