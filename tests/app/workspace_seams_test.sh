#!/usr/bin/env bash
# The workspace implements every step of the editor's view: a step added to EditorView without
# its implementation in the workspace must stop the build. Compiles a probe that makes a
# Workspace, once against the real header and once against a copy with one more pure step.
# Usage: workspace_seams_test.sh <c++ compiler> <source root>
set -u
cxx=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/probe.cpp" <<'PROBE'
#include <type_traits>
#include "app/ui/workspace.h"
static_assert(!std::is_abstract_v<plinkqv::Workspace>, "a view step has no implementation");
PROBE

compile() { "$cxx" -std=c++20 -fsyntax-only "$@" -I "$root" "$work/probe.cpp" 2>"$work/errors.txt"; }

passed=0 failed=0
if compile; then
    passed=$((passed + 1))
else
    echo "the workspace does not build against the real views:"; cat "$work/errors.txt"
    failed=$((failed + 1))
fi

mkdir -p "$work/shadow/editor"
# One more pure step, just before the end of class EditorView.
awk '/^class EditorView/ { inside = 1 }
     inside && /^};/ { print "    virtual void AddedStep() = 0;"; inside = 0 }
     { print }' "$root/editor/editor_view.h" > "$work/shadow/editor/editor_view.h"
if ! grep -q 'AddedStep' "$work/shadow/editor/editor_view.h"; then
    echo "could not add a step to EditorView"; failed=$((failed + 1))
elif compile -I "$work/shadow"; then
    echo "a step added to EditorView without an implementation still builds"
    failed=$((failed + 1))
elif grep -q 'a view step has no implementation\|abstract' "$work/errors.txt"; then
    passed=$((passed + 1))
else
    echo "the probe failed for another reason:"; cat "$work/errors.txt"; failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
