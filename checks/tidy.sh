#!/usr/bin/env bash
# clang-tidy, with .clang-tidy, on the program, the tests and the benchmark,
# compiled as the checks tree compiles them: the project's files of the tree's
# compile database. Where the benchmark is not built (no Google Benchmark),
# the database has no entry for it, and it is not judged.
source "$(dirname "$0")/common.sh"
need clang-tidy
database=$BUILD/compile_commands.json
[[ -f $database ]] || fail "$BUILD has no compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS)"
sources=()
while IFS= read -r file; do
    case $file in
        "$SOURCE"/src/* | "$SOURCE"/tests/* | "$SOURCE"/bench/*) sources+=("$file") ;;
    esac
done < <(sed -n 's/^ *"file": "\(.*\)",*$/\1/p' "$database" | sort -u)
((${#sources[@]} > 0)) || fail "$database lists none of the project's sources"
clang-tidy --quiet -p "$BUILD" "${sources[@]}" ||
    fail "clang-tidy has findings (above); every one is an error"
echo "${#sources[@]} sources pass clang-tidy"
