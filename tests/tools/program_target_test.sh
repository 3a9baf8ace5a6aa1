#!/usr/bin/env bash
# `make run` builds what the program needs and nothing of the tests or benchmarks: the targets its
# recipe builds, followed through the build's own dependency graph, compile and link no file of
# tests/ or bench/, and do make the program, the emulation library and the files beside them.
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

for wanted in 'bin/plinkqv( |$)' 'bin/libKavrodll\.so' 'bin/Config\.ini' 'bin/pascii2\.txt' 'bin/Scan\.gif'; do
  if printf '%s\n' "$program" | grep -qE "$wanted"; then
    passed=$((passed + 1))
  else
    fail "builds $wanted" "make run does not make $wanted"
  fi
done

# The same look at the whole build does find the tests: the check above can see them.
if commands all | grep -qE '(^| )tests/'; then
  passed=$((passed + 1))
else
  fail "sees tests" "the whole build shows no file of tests/"
fi
finish
