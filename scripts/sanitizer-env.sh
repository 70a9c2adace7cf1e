# Sourced by the scripts that run sanitized builds (.ci/run and
# tests/fuzz/run-fuzzers): the sanitizers' run-time settings, in one place.
# A report stops the program with an error, so that no run passes over one.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$sanitizer_root/.ci/tsan.supp"
