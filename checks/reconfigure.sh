#!/usr/bin/env bash
# Whether the static link works is decided at configure time, and decided
# again when the flags change. One tree is re-configured with sanitizer flags
# and back, twice: sanitized first, so that both ways are seen. A static link
# kept for the sanitized build fails it, or its run; a dynamic link kept after
# the sanitizer flags are gone shows as no static PIE. Then the same with the
# sanitizer flags in the build type's flags.
source "$(dirname "$0")/common.sh"
need readelf
source "$(dirname "$0")/static-pie.sh"
tree=$WORK/tree
sanitizers=-fsanitize=address,undefined
for flags in "$sanitizers" "" "$sanitizers" ""; do
    cmake -S "$SOURCE" -B "$tree" -DBUILD_TESTING=OFF "-DCMAKE_CXX_FLAGS=$flags" >/dev/null
    cmake --build "$tree"
    "$tree/sum-demo" | is_report "built with flags '$flags'"
    if [[ -z $flags ]]; then
        static_pie "$tree/sum-demo"
    fi
    echo "flags '$flags': builds and runs"
done

# The flags of the build type count as much as CMAKE_CXX_FLAGS.
cmake -S "$SOURCE" -B "$tree" -DBUILD_TESTING=OFF -DCMAKE_CXX_FLAGS= \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG $sanitizers" >/dev/null
cmake --build "$tree"
"$tree/sum-demo" | is_report "built with '$sanitizers' in CMAKE_CXX_FLAGS_RELEASE"
echo "sanitizer flags in CMAKE_CXX_FLAGS_RELEASE: builds and runs"
