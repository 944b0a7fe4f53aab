#!/usr/bin/env bash
# The documents hold true of the program. In a fresh copy of the tracked files:
# - the README's run command writes exactly the README's report block;
# - the README's test command passes;
# - each command of the README's console blocks, run in the C locale with
#   the compiler that it names, prints exactly what the block shows, or, where
#   the block has "..." for lines left out, the other lines in their order
#   (line and column numbers may differ); a block whose compiler is not
#   installed is said and passed over;
# - the documents name no version of sum-demo but project()'s: a file name
#   may write <version> instead;
# - doc/packaging.md's install command installs under a prefix with a blank in
#   it, and its uninstall command removes every file installed and sum-demo's
#   own folder, and leaves another program's file and folder.
source "$(dirname "$0")/common.sh"
need git checkout
tree=$WORK/tree
mkdir "$tree"
git -C "$SOURCE" ls-files -z | tar -C "$SOURCE" --null -T - -cf - | tar -C "$tree" -xf -
readme=$tree/README.md
packaging=$tree/doc/packaging.md

# The fenced blocks of $1 whose info string is $2, each written to $3-<n>.txt.
blocks()
{
    awk -v info="$2" -v out="$3" '
        inside && /^```$/ { inside = 0; next }
        inside { print > (out "-" n ".txt"); next }
        $0 == "```" info { inside = 1; n++; printf "" > (out "-" n ".txt") }' "$1"
}
# The first line of $1 that matches the regular expression $2: a command.
command_in()
{
    grep -m1 -E "$2" "$1" || fail "$1 shows no command that matches $2"
}

cd "$tree"
if grep -nE 'sum-demo[-_ ][0-9]+\.[0-9]+' README.md doc/*.md | grep -vF "sum-demo-$VERSION" |
    grep -vF "sum-demo_$VERSION" | grep -vF "sum-demo $VERSION"; then
    fail "the documents above name a version of sum-demo that is not project()'s, $VERSION"
fi
echo "the documents name no other version than $VERSION"

run=$(command_in "$readme" '^cmake .* && \./build/sum-demo$')
blocks "$readme" text "$WORK/text"
[[ -f $WORK/text-1.txt ]] || fail "README.md has no report block (a text block)"
bash -c "$run" >"$WORK/run.txt" 2>"$WORK/run-build.txt" || fail "the run command failed: $run"
# The build's own lines come first; the report is what the program wrote.
tail -c "$(stat -c %s "$WORK/text-1.txt")" "$WORK/run.txt" >"$WORK/report.txt"
cmp "$WORK/report.txt" "$WORK/text-1.txt" ||
    fail "the README's report block differs from what the run command prints"
is_report "the README's run command" <"$WORK/report.txt"
echo "the run command prints the README's report block, byte for byte"

test_command=$(command_in "$readme" '^cmake .* && ctest ')
bash -c "$test_command" >"$WORK/test.txt" 2>&1 ||
    fail "the README's test command failed: $test_command (see $WORK/test.txt)"
echo "the test command passes"

normalised() { sed -E 's/[0-9]+:[0-9]+:/N:N:/g'; }
blocks "$readme" console "$WORK/console"
for block in "$WORK"/console-*.txt; do
    shown=$(head -n1 "$block")
    [[ $shown == '$ '* ]] || fail "a console block of README.md does not start with a command: $shown"
    command=${shown#\$ }
    tool=${command%% *}
    if ! command -v "$tool" >/dev/null; then
        echo "'$command': $tool is not installed here, so its output is not checked"
        continue
    fi
    # What it writes to /tmp goes to the check's own folder, whatever its path.
    env -u LANGUAGE LC_ALL=C out="$WORK" bash -c "${command//\/tmp\//\"\$out\"/}" 2>&1 |
        normalised >"$block.out" || true
    tail -n +2 "$block" | normalised >"$block.shown"
    if grep -qx '[.][.][.]' "$block.shown"; then
        # "..." stands for lines left out: the others are printed, in that order.
        awk 'NR == FNR { if ($0 != "...") want[++n] = $0; next }
             i < n && $0 == want[i + 1] { i++ }
             END { if (i < n) { print want[i + 1]; exit 1 } }' "$block.shown" "$block.out" >"$block.missing" ||
            fail "README.md shows, for '$command', a line that it does not print, or not in that order: $(cat "$block.missing")"
        echo "'$command' prints the lines that README.md shows, in that order"
    else
        diff "$block.shown" "$block.out" ||
            fail "README.md shows (<), for '$command', other lines than it prints (>)"
        echo "'$command' prints exactly what README.md shows"
    fi
done

install=$(command_in "$packaging" '^cmake --install build ')
uninstall=$(command_in "$packaging" '^xargs .*install_manifest')
export HOME="$WORK/a home"
# Another program, installed before: the uninstall leaves it, and its folder.
mkdir -p "$HOME/.local/bin"
touch "$HOME/.local/bin/another-program"
bash -c "$install" >/dev/null || fail "the install command failed: $install"
mapfile -t installed <build/install_manifest.txt
((${#installed[@]} >= 4)) || fail "the install command installed ${#installed[@]} files"
for file in "${installed[@]}"; do
    [[ $file == "$HOME/.local/"* && -f $file ]] || fail "not installed where it should be: $file"
done
bash -c "$uninstall" || fail "the uninstall command failed: $uninstall"
for file in "${installed[@]}"; do
    [[ ! -e $file ]] || fail "the uninstall command left $file"
done
[[ ! -e $HOME/.local/share/doc/sum-demo ]] || fail "the uninstall command left share/doc/sum-demo"
[[ -f $HOME/.local/bin/another-program ]] || fail "the uninstall command removed another program"
echo "the install and uninstall commands work, with a blank in the prefix"
