#!/usr/bin/env bash
# The C++ sources follow the project's style, .clang-format.
source "$(dirname "$0")/common.sh"
need clang-format
cd "$SOURCE"
mapfile -t sources < <(find src tests bench -name '*.cpp' -o -name '*.hpp' | sort)
clang-format --dry-run --Werror "${sources[@]}" ||
    fail "these sources are not in .clang-format's style (clang-format -i puts them right)"
echo "${#sources[@]} sources in the project's style"
