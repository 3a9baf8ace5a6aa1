#!/usr/bin/env bash
# The shipped glyph file is what tools/make-glyph-file makes of resources/glyphs.txt, and the tool
# refuses a picture of the wrong size.
set -u
source "$(dirname "$0")/tool_test_cases.sh"

if "$repo/tools/make-glyph-file" --out "$scratch/pascii2.txt" &&
  cmp -s "$scratch/pascii2.txt" "$repo/resources/pascii2.txt"; then
  passed=$((passed + 1))
else
  fail "shipped" "resources/pascii2.txt differs from what tools/make-glyph-file writes"
fi

printf 'glyph 48  short\n#######\n' >"$scratch/short.txt"
if "$repo/tools/make-glyph-file" --source "$scratch/short.txt" --out "$scratch/x.txt" 2>/dev/null; then
  fail "short picture" "a glyph of one row was taken"
else
  passed=$((passed + 1))
fi
finish
