#!/usr/bin/env bash
# The Debian packages that the deb target makes, sum-demo and sum-demo-dbgsym:
# - lintian -I --pedantic reports no tag at all on either;
# - Depends is filled in (dpkg-shlibdeps), with the C and C++ runtimes;
# - Debian's flags reach the compiler untouched: its -D_FORTIFY_SOURCE=2
#   kept, no -O3 added, no macro redefined;
# - the program passes hardening-check and writes the report;
# - debian/changelog's top entry is for project()'s version, dated in the
#   past, and debian/copyright holds LICENSE's copyright line and text;
# - the deb target refuses a work tree with uncommitted changes.
source "$(dirname "$0")/common.sh"
need lintian dpkg-deb hardening-check dpkg-parsechangelog git
build=$RELEASE_TREE/build
arch=$(dpkg --print-architecture)
deb=$build/sum-demo_${VERSION}_$arch.deb
dbgsym=$build/sum-demo-dbgsym_${VERSION}_$arch.deb
for file in "$deb" "$dbgsym"; do
    [[ -f $file ]] || fail "no $file"
done
# Every tag counts, down to the pedantic ones. (As root, lintian also says
# that it is run as root: that is the machine, not the package.)
lintian -I --pedantic --fail-on error,warning,info,pedantic "$deb" "$dbgsym" ||
    fail "lintian on the packages (above)"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* && $depends == *libstdc++6* ]] ||
    fail "Depends lacks the C or C++ runtime: $depends"
echo "lintian-clean, and Depends: $depends"

compile=$(grep -m1 -E ' -c .*src/main\.cpp' "$RELEASE_TREE/deb.txt") ||
    fail "the package's build shows no compile of src/main.cpp"
grep -q -- '-D_FORTIFY_SOURCE=2' <<<"$compile" || fail "Debian's -D_FORTIFY_SOURCE=2 is lost: $compile"
! grep -q -- '-D_FORTIFY_SOURCE=3' <<<"$compile" || fail "the project changed Debian's FORTIFY level: $compile"
! grep -q -- '-O3' <<<"$compile" || fail "the project added -O3 to Debian's flags: $compile"
! grep -qi 'redefined' "$RELEASE_TREE/deb.txt" || fail "the package's build warns of a redefined macro"
echo "Debian's flags reach the compiler untouched"

dpkg-deb -x "$deb" "$WORK/unpacked"
# PIE, stack protector, RELRO and immediate binding. Fortify finds only
# libstdc++'s memcpy and memmove, whose sizes are unknown at compile time, and
# control-flow protection is lost at the link (doc/packaging.md says why).
# devscripts 2.25's hardening-check also asks for AArch64's branch protection,
# which an amd64 program cannot have, and has --nobranchprotection for that;
# 2.23 has neither.
options=(--nofortify --nocfprotection)
help=$(hardening-check --help 2>&1) || true
if grep -q -- --nobranchprotection <<<"$help"; then
    options+=(--nobranchprotection)
fi
hardening-check "${options[@]}" "$WORK/unpacked/usr/bin/sum-demo" ||
    fail "hardening-check on the packaged program (above)"
"$WORK/unpacked/usr/bin/sum-demo" | is_report "the packaged program"

debian=$SOURCE/packaging/debian
[[ $(dpkg-parsechangelog -l "$debian/changelog" -S Version) == "$VERSION" ]] ||
    fail "the top entry of $debian/changelog is not for version $VERSION"
date=$(dpkg-parsechangelog -l "$debian/changelog" -S Timestamp)
((date <= $(date +%s))) ||
    fail "$debian/changelog is dated in the future, $(date -u -d "@$date"): dpkg would not clamp the package's times to it"
grep -Fxq "Copyright: $COPYRIGHT" "$debian/copyright" ||
    fail "$debian/copyright does not hold LICENSE's line: Copyright: $COPYRIGHT"
# The licence's text is the paragraph of License: Expat, indented by one
# blank, with "." for a blank line.
sed -n '/^License: Expat$/,/^$/{/^License:/d; s/^ //; s/^\.$//; p}' "$debian/copyright" >"$WORK/licence.txt"
sed "1,/^$COPYRIGHT\$/d" "$SOURCE/LICENSE" | sed '1{/^$/d}' | diff - "$WORK/licence.txt" ||
    fail "the licence in $debian/copyright (>) is not LICENSE's (<)"
echo "the changelog is for version $VERSION, dated in the past; the copyright is LICENSE's"

clone=$WORK/changed
git clone -q "$RELEASE_TREE/source" "$clone"
echo "an uncommitted change" >>"$clone/README.md"
cmake -S "$clone" -B "$clone/build" -DBUILD_TESTING=OFF >/dev/null
if cmake --build "$clone/build" --target deb >"$WORK/changed.txt" 2>&1; then
    fail "the deb target made a package of a work tree with uncommitted changes"
fi
grep -q 'uncommitted changes' "$WORK/changed.txt" ||
    fail "the deb target failed on uncommitted changes without saying so: $(cat "$WORK/changed.txt")"
echo "the deb target refuses a work tree with uncommitted changes"
