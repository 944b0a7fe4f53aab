# shellcheck shell=bash
# Sourced by every check. A check runs from CTest (the checks presets), which
# sets these variables, or alone with them set by hand:
#   SOURCE    the project's source folder
#   BUILD     a configured and built tree of it (build-checks)
#   CONFIG    the configuration that CTest tests (Release)
#   WORK      a folder of the check's own, made anew for each run
#   STATE     a folder for what checks keep from one run to the next
#   SKIPS     where a skipped check leaves its reason (checks/skipped.sh)
#   SETUPS    the checks that set up the fixtures that this one requires
#   VERSION   the project's version
#   PROGRAM   the tree's sum-demo
#   BENCH     the tree's benchmark, or nothing where it is not built
#   CXX       the tree's C++ compiler
#   COPYRIGHT the copyright line of LICENSE
#   RELEASE_TREE, WINDOWS_TREE
#             the trees that the release and windows fixtures build
set -euo pipefail

check=$(basename "$0" .sh)
expected_report=$SOURCE/tests/expected_report.txt

fail()
{
    printf '%s: FAILED: %s\n' "$check" "$*" >&2
    exit 1
}

# Skips the check, with exit status 77, which CTest is told to report as a
# skip: the reason goes to standard output and to $SKIPS, where the run's
# summary and the checks that require this one's fixture find it. Under CI
# everything a check needs is installed first, so a missing one there means a
# broken install step: the check fails instead.
skip()
{
    if [[ -n ${CI:-} ]]; then
        fail "$*"
    fi
    echo "$check: skipped: $*"
    mkdir -p "$SKIPS"
    echo "$*" >"$SKIPS/$check.txt"
    exit 77
}

# need <what>...: skips the check unless it has each thing: a command on
# PATH, or one of
#   root      the user root
#   fuse      a FUSE device that can be opened
#   checkout  $SOURCE as the top of a git work tree of its own
need()
{
    local what top
    for what; do
        case $what in
            root)
                ((EUID == 0)) || skip "needs root, to build as another user" ;;
            fuse)
                if ! [[ -c /dev/fuse ]] || ! { : 3<>/dev/fuse; } 2>/dev/null; then
                    skip "needs FUSE: /dev/fuse is missing or cannot be opened"
                fi ;;
            checkout)
                top=$(git -C "$SOURCE" rev-parse --show-toplevel 2>&1) || top="git: ${top%%$'\n'*}"
                [[ $top -ef $SOURCE ]] ||
                    skip "needs a git checkout of the sources, and $SOURCE is not the top of one ($top)" ;;
            *)
                command -v "$what" >/dev/null || skip "needs $what, which is not installed" ;;
        esac
    done
}

# at_exit <function>: runs the function when the check ends, whether it passes or
# fails. Each command runs, even when one before it fails.
cleanups=()
at_exit() { cleanups+=("$1"); }
run_cleanups()
{
    local command
    for command in "${cleanups[@]}"; do
        eval "$command" || true
    done
}
trap run_cleanups EXIT

# A clone of the sources at $1, in which the work tree's changes to tracked
# files are committed, so that uncommitted work is checked as well, also by
# what is made from a commit (the source tarball, and what is built from it).
# That commit has HEAD's dates and a fixed author: two such clones of one work
# tree hold the same commit, and what is made from it carries HEAD's time.
clone_sources()
{
    git clone -q "$SOURCE" "$1"
    git -C "$SOURCE" diff --binary HEAD | git -C "$1" apply --index --allow-empty
    if ! git -C "$1" diff --cached --quiet; then
        local date
        date=$(git -C "$1" log -1 --format=%cI)
        GIT_AUTHOR_DATE=$date GIT_COMMITTER_DATE=$date \
            GIT_AUTHOR_NAME=checks GIT_AUTHOR_EMAIL=checks@sum-demo.invalid \
            GIT_COMMITTER_NAME=checks GIT_COMMITTER_EMAIL=checks@sum-demo.invalid \
            git -C "$1" -c commit.gpgsign=false commit -q -m "The work tree's uncommitted changes"
    fi
}

# The report on standard input must be the expected one, byte for byte.
is_report()
{
    cmp - "$expected_report" || fail "$1: not the expected report"
}

rm -f "${SKIPS:?}/$check.txt"
# A check whose fixture was skipped is skipped too, for the same reason: CTest
# runs it all the same.
for setup in ${SETUPS:-}; do
    if [[ -f $SKIPS/$setup.txt ]]; then
        skip "its fixture, check.$setup, was skipped: $(cat "$SKIPS/$setup.txt")"
    fi
done
# What an earlier run left, even one that CTest killed before its clean-up
# (a read-only tree, say), goes.
if [[ -e $WORK ]]; then
    chmod -R u+w "$WORK"
    rm -rf "$WORK"
fi
mkdir -p "$WORK"
