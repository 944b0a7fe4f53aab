#!/usr/bin/env bash
# The documents' check: README.md, then each doc/*.md, must print what its
# ```console blocks show. Run it as: bash doc/check.sh
#
# - Each document gets a fresh copy of the sources, and a fresh HOME
#   with a blank in its path; its console blocks run there, in order, in one
#   bash session. It starts in the C locale, LANGUAGE unset; a command that
#   exports another locale sets it for the commands after it.
# - In a console block a line "$ command" is a command; the lines after it,
#   to the next "$ " line or the block's end, are what it prints (stdout and
#   stderr together). A line "..." stands for any lines, none included.
# - A ```cpp block is saved, just before the console block that follows it
#   runs, as the first word ending in .cpp of that block's commands.
# - A block that names a versioned tool (g++-12, clang++-19, ...) that is not
#   installed is said and passed over, with its snippet.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0

# Splits document $1 into $2: block k's commands (k.i.cmd), what each prints
# (k.i.exp) and its snippet (k.cpp); prints "k commands snippet's-name".
split()
{
    awk -v d="$2" -v doc="$1" '
        function fail(why) { print doc ": " why >"/dev/stderr"; failed = 1; exit 1 }
        !inside && /^```/ {
            inside = 1; info = substr($0, 4)
            if (info == "cpp" && pending) fail("a cpp block is not followed by a console block")
            if (info == "cpp") snippet = ""
            if (info == "console") { k++; i = 0; name = "" }
            next }
        inside && /^```$/ {
            inside = 0
            if (info == "cpp") pending = 1
            if (info != "console") next
            if (pending && name !~ /^[^\/]+\.cpp$/) fail("block " k " names no .cpp file here for its snippet")
            if (pending) printf "%s", snippet >(d "/" k ".cpp")
            print k, i, (pending ? name : "-")
            pending = 0
            next }
        inside && info == "cpp" { snippet = snippet $0 "\n" }
        inside && info == "console" && /^\$ / {
            i++
            printf "" >(d "/" k "." i ".exp")
            print substr($0, 3) >(d "/" k "." i ".cmd")
            if (name == "" && match($0, / [^ ]+\.cpp( |$)/)) name = substr($0, RSTART + 1, RLENGTH - 1)
            sub(/ $/, "", name)
            next }
        inside && info == "console" && !i { fail("block " k " prints before its first command") }
        inside && info == "console" { print >(d "/" k "." i ".exp") }
        END { if (pending && !failed) fail("its last cpp block is not followed by a console block") }' "$1"
}

# Whether file $2 is what $1 shows, where a line "..." is any lines: the
# classic wildcard match, with a line for a character.
matches()
{
    awk 'NR == FNR { e[++n] = $0; next } { a[++m] = $0 }
         END { i = j = 1
               while (j <= m) {
                   if (i <= n && e[i] == "...") { star = i++; mark = j }
                   else if (i <= n && e[i] == a[j]) { i++; j++ }
                   else if (star) { i = star + 1; j = ++mark }
                   else exit 1 }
               while (i <= n && e[i] == "...") i++
               exit i <= n }' "$1" "$2"
}

# The files to copy: the tracked ones; outside a git checkout of its own (an
# unpacked tarball, CI's Debian 13 root), all but the build trees.
files()
{
    if [[ $(git rev-parse --show-toplevel 2>/dev/null) -ef . ]]; then
        git ls-files -z
    else
        find . -path './build*' -prune -o -type f -print0
    fi
}

number=0
for doc in README.md doc/*.md; do
    dir=$tmp/$((++number))
    mkdir -p "$dir/copy" "$dir/a home"
    files | tar --null -T - -cf - | tar -C "$dir/copy" -xf -
    split "$doc" "$dir" >"$dir/blocks"
    # shellcheck disable=SC2016 # $1 is the session's own argument
    echo 'cd "$1" && export LC_ALL=C && unset LANGUAGE || exit' >"$dir/session.sh"
    while read -r k n snippet; do
        for ((i = 1; i <= n; i++)); do
            # The command's first word, past any VAR=value before it.
            tool=$(sed -E 's/^([A-Za-z_]+=[^ ]* )*//; s/ .*//' "$dir/$k.$i.cmd")
            if [[ $tool =~ ^[A-Za-z+]+-[0-9.]+$ ]] && ! command -v "$tool" >/dev/null; then
                echo "$doc: block $k is passed over: $tool is not installed"
                touch "$dir/$k.skipped"
                continue 2
            fi
        done
        [[ $snippet == - ]] || printf 'cp "%s" %q\n' "$dir/$k.cpp" "$snippet" >>"$dir/session.sh"
        for ((i = 1; i <= n; i++)); do
            # Alone between braces, so that its redirections and comments are its own.
            printf '{\n%s\n} >"%s" 2>&1 </dev/null\n' "$(<"$dir/$k.$i.cmd")" "$dir/$k.$i.out" >>"$dir/session.sh"
        done
    done <"$dir/blocks"
    # The session's status is its last command's, which may fail as shown.
    HOME="$dir/a home" bash "$dir/session.sh" "$dir/copy" </dev/null || true
    while read -r k n snippet; do
        [[ ! -f $dir/$k.skipped ]] || continue
        for ((i = 1; i <= n; i++)); do
            if ! matches "$dir/$k.$i.exp" "$dir/$k.$i.out"; then
                echo "$doc: block $k: $ $(<"$dir/$k.$i.cmd")"
                echo "  prints otherwise than shown (- shown, + printed):"
                diff -u "$dir/$k.$i.exp" "$dir/$k.$i.out" | tail -n +3 || true
                failed=1
            fi
        done
    done <"$dir/blocks"
    echo "$doc: $(wc -l <"$dir/blocks") console blocks"
done
exit "$failed"
