#!/usr/bin/env bash
# tools/check-format on this repository, and on small git trees that are formatted or hold one
# unformatted line.
set -uo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/tool_test_cases.sh"
tool=$repo/tools/check-format
export GIT_CEILING_DIRECTORIES=$scratch  # the trees of the cases stand alone

# The repository itself is formatted.
check_repository "$tool"

# new_tree NAME: a fresh git tree with the repository's .clang-format; put adds to the last one.
new_tree() {
  tree=$scratch/$1
  mkdir -p "$tree"
  git -C "$tree" init -q
  cp "$repo/.clang-format" "$tree/"
}
# put PATH [untracked] LINE...: writes the file (each LINE a line) and tracks it unless untracked.
put() {
  local path=$1 track=yes
  shift
  if [ "${1:-}" = untracked ]; then
    track=no
    shift
  fi
  mkdir -p "$tree/$(dirname "$path")"
  printf '%s\n' "$@" >"$tree/$path"
  [ $track = yes ] && git -C "$tree" add -- "$path"
}
# formatted: a header and a source as the house style writes them.
formatted() {
  put include/answer.h '#pragma once' 'int Answer();'
  put src/answer.cpp '#include "include/answer.h"' '' 'int Answer() { return 42; }'
}

# expect NAME EXPECTED: runs the tool on tree NAME; EXPECTED is "ok N" (N files checked), the
# file:line of the one unformatted line, or "cannot".
expect() {
  local name=$1 expected=$2 output status complaints
  output=$("$tool" "$scratch/$name" 2>&1)
  status=$?
  complaints=$(grep -oE '^[^ :]+:[0-9]+:' <<<"$output" | sort -u)
  case $expected in
    ok\ *)
      if [ "$status" -eq 0 ] && [ "$output" = "check-format: ${expected#ok } files formatted" ]; then
        passed=$((passed + 1))
      else
        fail "$name" "expected success over ${expected#ok } files, got status $status" "$output"
      fi
      ;;
    cannot)
      if [ "$status" -eq 2 ]; then
        passed=$((passed + 1))
      else
        fail "$name" "expected status 2, got $status" "$output"
      fi
      ;;
    *)
      if [ "$status" -ne 1 ]; then
        fail "$name" "expected status 1, got $status" "$output"
      elif [ "$complaints" != "$expected:" ]; then
        fail "$name" "expected complaints at $expected alone" "$output"
      else
        passed=$((passed + 1))
      fi
      ;;
  esac
}

# Formatted; an untracked file and files that are neither .h nor .cpp are not checked.
new_tree clean
formatted
put src/scratch.cpp untracked 'int  scratch=1;'
put notes.txt 'int  notes=1;'
put build/generated.c 'int  generated=1;'
expect clean "ok 2"

# One planted unformatted line, in a source and in a header.
new_tree planted_source
formatted
put src/other.cpp '#include "include/answer.h"' '' 'int  Other=Answer();'
expect planted_source src/other.cpp:3

new_tree planted_header
formatted
put include/other.h '#pragma once' 'int Other();' 'int  Third();'
expect planted_header include/other.h:3

# Without the house style or outside git there is nothing to check against.
new_tree no_style
formatted
rm "$tree/.clang-format"
expect no_style cannot

mkdir -p "$scratch/not_git"
cp "$repo/.clang-format" "$scratch/not_git/"
expect not_git cannot

finish
