#!/usr/bin/env bash
# Run by script/test after the plain build: builds every unit and widget test again with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/ and runs them. Any sanitizer
# report fails the run.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# -O1 with line tables only: reports keep their source lines, and the build takes a third less
# time than with the usual -O2 -g.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DULVOX_BUILD_BENCHMARKS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
export QT_QPA_PLATFORM=offscreen
# The sanitizer's allocator ends the process when an allocation fails instead of throwing
# std::bad_alloc, so the test that runs the load out of memory runs in the plain build only.
ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$(nproc)" \
    -L 'unit|widget' -E 'RunningOutOfMemoryIsOutOfMemory'
