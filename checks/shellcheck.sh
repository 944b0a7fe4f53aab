#!/usr/bin/env bash
# Runs shellcheck, with .shellcheckrc, on every shell script of the project: the
# checks, the scripts that they source, and CI's.
source "$(dirname "$0")/common.sh"
need shellcheck
cd "$SOURCE"
mapfile -t scripts < <(git ls-files '*.sh' .ci/run 2>/dev/null || find checks -name '*.sh')
((${#scripts[@]} > 0)) || fail "found no shell scripts"
shellcheck "${scripts[@]}" || fail "shellcheck has findings (above)"
echo "${#scripts[@]} shell scripts pass shellcheck"
