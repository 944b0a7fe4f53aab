#!/usr/bin/env bash
# Included in a parent project (checks/subproject), sum-demo harms nothing of
# the parent's: the parent's own target named sum builds, its build type is
# left unset, CPack is the parent's alone and its source tarball holds the
# parent's files, sum-demo's dist and deb targets are not there, and
# sum-demo's program and template are there to use.
source "$(dirname "$0")/common.sh"
parent=$WORK/parent
cp -R "$SOURCE/checks/subproject" "$parent"
cmake -S "$parent" -B "$parent/build" "-DSUM_DEMO_SOURCE_DIR=$SOURCE" >"$WORK/configure.txt" 2>&1 ||
    fail "the parent does not configure: $(cat "$WORK/configure.txt")"
! grep -q 'CPack.cmake has already been included' "$WORK/configure.txt" ||
    fail "sum-demo includes CPack in the parent too"
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$parent/build/CMakeCache.txt")
[[ -z $build_type ]] || fail "sum-demo set the parent's build type to '$build_type'"
cmake --build "$parent/build" || fail "the parent, with a target named sum, does not build"
"$parent/build/parent" || fail "the parent's program fails"
"$parent/build/sum-demo/sum-demo" | is_report "sum-demo built in the parent"
[[ ! -e $parent/build/sum-demo/tests ]] || fail "sum-demo's tests were built in the parent"
cmake --install "$parent/build" --prefix "$WORK/prefix" >/dev/null
[[ ! -e $WORK/prefix/bin/sum-demo ]] || fail "installing the parent installs sum-demo too"

for target in dist deb; do
    if cmake --build "$parent/build" --target "$target" >/dev/null 2>&1; then
        fail "the parent has sum-demo's $target target"
    fi
done
cmake --build "$parent/build" --target package_source
diff <(tar tzf "$parent/build/parent-source.tar.gz" | grep -v '/$' | sort) - <<EOT ||
parent-source/CMakeLists.txt
parent-source/main.cpp
parent-source/sum.cpp
EOT
    fail "the parent's source tarball (<) does not hold just the parent's files (>)"
echo "as a subproject, sum-demo leaves the parent's targets, build type and packages alone"
