#!/usr/bin/env bash
# The man page names the project's version, and groff and man, as lintian
# runs them, find nothing to warn about; at 80 columns no line is wider.
source "$(dirname "$0")/common.sh"
need groff man
page=$SOURCE/doc/sum-demo.1
grep -q "^\.TH SUM-DEMO 1 .* \"sum-demo $VERSION\"" "$page" ||
    fail "$page does not name version $VERSION in its .TH line"
warnings=$(groff -man -ww -z "$page" 2>&1)
[[ -z $warnings ]] || fail "groff -ww: $warnings"
warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$WORK/man-page.txt")
[[ -z $warnings ]] || fail "man --warnings: $warnings"
width=$(LC_ALL=C.UTF-8 wc -L <"$WORK/man-page.txt")
((width <= 80)) || fail "man -l at 80 columns gives lines of $width columns"
echo "the man page is clean, and $width columns wide at most"
