#!/usr/bin/env bash
# A check skips when something it needs is missing, and says why where a user
# sees it: in a checks tree of its own, with zip hidden from PATH,
# - windows-build skips for zip, and windows, which needs its fixture, skips
#   with the fixture's reason rather than failing on the missing zip;
# - ctest's console lists both reasons after the run;
# - with CI set, the same run fails, naming zip.
source "$(dirname "$0")/common.sh"
tree=$WORK/tree
cmake -S "$SOURCE" -B "$tree" -DBUILD_TESTING=OFF -DSUM_DEMO_CHECKS=ON >/dev/null

# Every command of PATH but zip.
bin=$WORK/bin
mkdir "$bin"
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
    for tool in "$dir"/*; do
        name=${tool##*/}
        [[ $name == zip || -e $bin/$name || ! -x $tool ]] || ln -s "$tool" "$bin/$name"
    done
done

status=0
env -u CI PATH="$bin" ctest --test-dir "$tree" -L '^windows$' >"$WORK/skipped.txt" 2>&1 || status=$?
((status == 0)) || fail "the windows checks without zip did not pass as skipped: $(cat "$WORK/skipped.txt")"
for line in '  check.windows-build: needs zip, which is not installed' \
            '  check.windows: its fixture, check.windows-build, was skipped: needs zip, which is not installed'; do
    grep -Fxq -- "$line" "$WORK/skipped.txt" ||
        fail "ctest's console lacks the line '$line': $(cat "$WORK/skipped.txt")"
done
echo "without zip: both windows checks skip, and the console says why"

if CI=true PATH="$bin" ctest --test-dir "$tree" -L '^windows$' --output-on-failure >"$WORK/ci.txt" 2>&1; then
    fail "with CI set, the windows checks passed without zip"
fi
grep -q 'windows-build: FAILED: needs zip' "$WORK/ci.txt" ||
    fail "with CI set, the windows checks failed without naming zip: $(cat "$WORK/ci.txt")"
echo "with CI set, the same run fails, naming zip"
