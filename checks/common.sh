# shellcheck shell=bash
# Sourced by every check. A check runs from CTest (the checks presets), which
# sets these variables, or alone with them set by hand:
#   SOURCE   the project's source folder
#   BUILD    a configured and built tree of it (build-checks)
#   WORK     a folder of the check's own, made anew for each run
#   VERSION  the project's version
#   PROGRAM  the tree's sum-demo
#   CXX      the tree's C++ compiler
#   COPYRIGHT  the copyright line of LICENSE
#   RELEASE_TREE, WINDOWS_TREE
#            the trees that the release and windows fixtures build
set -euo pipefail

check=$(basename "$0" .sh)
expected_report=$SOURCE/tests/expected_report.txt

fail()
{
    printf '%s: FAILED: %s\n' "$check" "$*" >&2
    exit 1
}

# A check whose tool is missing is skipped, with exit status 77, which CTest
# is told to report as a skip. Under CI every tool is installed first, so a
# missing one there means a broken install step: the check fails instead.
need()
{
    local tool
    for tool; do
        if ! command -v "$tool" >/dev/null; then
            if [[ -n ${CI:-} ]]; then
                fail "needs $tool, which is not installed"
            fi
            echo "$check: skipped: needs $tool"
            exit 77
        fi
    done
}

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

rm -rf "$WORK"
mkdir -p "$WORK"
