#!/usr/bin/env bash
# Runs shellcheck, with .shellcheckrc, on every shell script of the project: the
# checks, the scripts that they source, and CI's.
source "$(dirname "$0")/common.sh"
need shellcheck
cd "$SOURCE"
# Every script of CI's too, where there is a .ci (the source tarball has none).
mapfile -t scripts < <(find checks -name '*.sh'; if [[ -d .ci ]]; then find .ci -type f; fi)
((${#scripts[@]} > 0)) || fail "found no shell scripts"
shellcheck "${scripts[@]}" || fail "shellcheck has findings (above)"
echo "${#scripts[@]} shell scripts pass shellcheck"
