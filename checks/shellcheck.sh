#!/usr/bin/env bash
# Runs shellcheck, with .shellcheckrc, on every shell script of the project: the
# checks, the scripts that they source, and CI's.
source "$(dirname "$0")/common.sh"
need shellcheck
cd "$SOURCE"
mapfile -t scripts < <(find checks .ci -name '*.sh' -o -path .ci/run | sort)
((${#scripts[@]} > 0)) || fail "found no shell scripts"
shellcheck "${scripts[@]}" || fail "shellcheck has findings (above)"
echo "${#scripts[@]} shell scripts pass shellcheck"
