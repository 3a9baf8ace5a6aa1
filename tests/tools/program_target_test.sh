#!/usr/bin/env bash
# `make run` builds what the program needs and nothing of the tests or benchmarks: the targets its
# recipe builds, followed through the build's own dependency graph, compile and link no file of
# tests/ or bench/, and do make the program, the emulation library, the files beside them and
# fake_zelmo, the fake device; the binaries they link are those alone, no test's or benchmark's.
# Usage: program_target_test.sh <Ninja build folder>
set -u
source "$(dirname "$0")/tool_test_cases.sh"
build=$(cd "$1" && pwd)

# The --target list of the recipe's cmake --build line, as make would run it.
recipe=$(make -n -C "$repo" run BUILD_DIR="$build" 2>&1)
targets=$(printf '%s\n' "$recipe" | sed -n 's/.*cmake --build .* --target \(.*\)$/\1/p' | head -1)
if [ -z "$targets" ]; then
  fail "recipe" "make run builds no named target" "$recipe"
  finish
  exit
fi
passed=$((passed + 1))

# Every command of the targets, with the repository and build paths taken off.
commands() {
  # shellcheck disable=SC2086
  ninja -C "$build" -t commands "$@" | sed "s#$build/##g; s#$repo/##g"
}
program=$(commands $targets)
leaks=$(printf '%s\n' "$program" | grep -E '(^| )(tests|bench)/' | head -5)
if [ -n "$leaks" ]; then
  fail "no tests" "make run builds files of tests/ or bench/" "$leaks"
else
  passed=$((passed + 1))
fi

for wanted in 'bin/plinkqv( |$)' 'bin/fake_zelmo( |$)' 'bin/libKavrodll\.so' 'bin/Config\.ini' 'bin/pascii2\.txt' 'bin/Scan\.gif'; do
  if printf '%s\n' "$program" | grep -qE "$wanted"; then
    passed=$((passed + 1))
  else
    fail "builds $wanted" "make run does not make $wanted"
  fi
done

# The binaries the commands link (executables and shared libraries, all in bin/), one a line.
linked() {
  grep -oE -- '-o bin/[^ ]+' | sed 's/^-o //' | sort -u
}
made=$(printf '%s\n' "$program" | linked)
expected=$(printf '%s\n' bin/fake_zelmo bin/libKavrodll.so bin/plinkqv)
if [ "$made" = "$expected" ]; then
  passed=$((passed + 1))
else
  fail "links" "make run links other binaries than the program, fake_zelmo and the emulation library" "$made"
fi

# The same look at the whole build does find the tests: the check above can see them.
if commands all | grep -qE '(^| )tests/'; then
  passed=$((passed + 1))
else
  fail "sees tests" "the whole build shows no file of tests/"
fi
if commands all | linked | grep -qxF bin/app_window_tests; then
  passed=$((passed + 1))
else
  fail "sees test binaries" "the whole build links no test binary such as bin/app_window_tests"
fi
finish
