#!/usr/bin/env bash
# The default program is a static PIE, with RELRO and immediate binding, and
# its unused sections are dropped (--gc-sections): it is at most 0.8 of the
# size of a plain -static link of the same source.
source "$(dirname "$0")/common.sh"
need readelf
source "$(dirname "$0")/static-pie.sh"
static_pie "$PROGRAM"
"$CXX" -std=c++20 -O2 -static -I "$SOURCE/src" -o "$WORK/plain-static" "$SOURCE/src/main.cpp"
size=$(stat -c %s "$PROGRAM")
plain=$(stat -c %s "$WORK/plain-static")
echo "sum-demo: $size bytes; a plain -O2 -static link: $plain bytes"
((size * 10 <= plain * 8)) ||
    fail "sum-demo is more than 0.8 of a plain -static link's size: are unused sections still dropped (-Wl,--gc-sections)?"
