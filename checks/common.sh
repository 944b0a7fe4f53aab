# Sourced by every check. A check runs from CTest (the checks presets), which
# sets these variables, or alone with them set by hand:
#   SOURCE   the project's source folder
#   BUILD    a configured and built tree of it (build-checks)
#   WORK     a folder of the check's own, made anew for each run
#   VERSION  the project's version
#   PROGRAM  the tree's sum-demo
#   CXX      the tree's C++ compiler
#   PACKAGE_TREE, WINDOWS_TREE
#            the trees that the package and windows fixtures build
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

# A clone of the sources at $1, with the work tree's changes to tracked files
# (staged there too), so that uncommitted work is checked as well.
clone_sources()
{
    git clone -q "$SOURCE" "$1"
    git -C "$SOURCE" diff --binary HEAD | git -C "$1" apply --index --allow-empty
}

# The report on standard input must be the expected one, byte for byte.
is_report()
{
    cmp - "$expected_report" || fail "$1: not the expected report"
}

rm -rf "$WORK"
mkdir -p "$WORK"
