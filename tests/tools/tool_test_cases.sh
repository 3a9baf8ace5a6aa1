# Sourced by the tests of the repository's tools: the repository, a scratch folder removed at exit
# and the tally of the cases.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

passed=0
failed=0
# fail CASE WHY [OUTPUT]
fail() {
  echo "FAIL $1: $2"
  [ -n "${3:-}" ] && printf '%s\n' "$3" | sed 's/^/    /'
  failed=$((failed + 1))
}

# check_repository TOOL: the tool passes on the repository itself.
check_repository() {
  local output
  if output=$("$1" 2>&1); then
    passed=$((passed + 1))
  else
    fail "repository" "$(basename "$1") failed on $repo" "$output"
  fi
}

# finish: prints the tally; the status is 0 when no case failed.
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
