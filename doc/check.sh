#!/usr/bin/env bash
# The documents' check: every ```console block of README.md, CONTRIBUTING.md
# and doc/*.md (the lessons among them) prints what it shows. Run it from
# anywhere: bash doc/check.sh [--all]
# - A document's blocks run in order, in one bash session, in a fresh copy of
#   the sources, with a fresh HOME whose path has a blank, in the C locale
#   (LANGUAGE unset) until a command exports another.
# - In a block, a line "$ command" is a command, and the lines after it, to the
#   next one, are what it prints, standard output and error together; a line
#   "..." stands for any lines, or none, but never for an error: a compiler's
#   or linker's "FILE:LINE:COL: error:", "collect2: error:", "clang: error:",
#   "undefined reference to" (a sanitizer's "runtime error:" is output).
# - A command shown to print an error must fail; any other must succeed. A
#   block says otherwise with the shell: "! command", or, for a failure that
#   prints no error, "command; echo $?", whose last line shows the status.
# - A ```cpp NAME block is written to a new file NAME at the top of the copy,
#   as it stands, for a command to compile (or a snippet to #include); a NAME
#   used twice, or already in the sources (a file, a link), is refused.
# - Fences are ``` at a line's first column, three backticks and no more; any
#   other (~~~, an indented one, ```` or longer) is refused, since a block that
#   it opened would not be run. The text just above a ```cpp NAME block names
#   it, as `NAME`, since a page shows no info string but its first word.
# - Each document runs alone, in a copy of its own: a page writes out every
#   snippet that it compiles or includes, and exports its own locale.
# - A command that names a versioned tool that is not installed (g++-12,
#   clang++-19) is said and passed over; with --all, that is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The sources: the tracked files, or, outside a git checkout of their own (an
# unpacked tarball, CI's Debian 13 root), all but the build trees.
sources()
{
    if [[ $(git rev-parse --show-toplevel 2>/dev/null) -ef . ]]; then
        git ls-files -z
    else
        find . -path './build*' -prune -o -type f -print0
    fi
}

# Whether the file $2 is what the file $1 shows, where a line "..." matches
# any lines: a wildcard match, with a line for a character.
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

# The report as the README and the man page show it is the program's, byte for byte.
failed=0
awk '/^```text$/ { inside = 1; next } inside && /^```$/ { exit } inside' README.md |
    cmp - tests/expected_report.txt || failed=1
awk '/^\.SH OUTPUT/ { output = 1 } output && /^\.EX$/ { inside = 1; next } inside && /^\.EE$/ { exit }
     inside' doc/sum-demo.1.in | cmp - tests/expected_report.txt || failed=1
# An error, as a compiler or linker prints it.
error='(^|: )(fatal )?error:|: undefined reference to'
number=0
for doc in README.md CONTRIBUTING.md doc/*.md; do
    dir=$tmp/$((++number))
    mkdir -p "$dir/copy" "$dir/a home" "$dir/cpp"
    sources | tar --null -T - -cf - | tar -C "$dir/copy" -xf -
    # Command i's line in i.cmd, its block in i.block, what it shows in i.shown;
    # the snippets in cpp/, and their names in snippets.
    awk -v dir="$dir" -v doc="$doc" '
        function refuse(why) { print doc ":" NR ": " why; exit 1 }
        /^[ \t]*~~~|^[ \t]+```/ { refuse("a fence other than ``` at the line\047s first column") }
        /^````/ { refuse("a fence of four or more backticks: a fence is ``` at the line\047s first column") }
        inside && /^```$/ { inside = ""; text = ""; next }
        !inside && !/^```/ { text = /^[ \t]*$/ ? "" : text $0 "\n" }
        !inside && /^```cpp [A-Za-z0-9_][-A-Za-z0-9_.]*$/ {
            if (seen[$2]++) refuse("a second snippet named " $2)
            if (!index(text, "`" $2 "`")) refuse("the snippet " $2 " is not named in the text just above it")
            inside = "cpp"; file = dir "/cpp/" $2; print $2 > (dir "/snippets"); printf "" > file; next }
        !inside && /^```console$/ { inside = "console"; block++; next }
        !inside && /^```(cpp|console)/ { refuse("a cpp block takes a plain file name, a console block nothing") }
        !inside && /^```/ { inside = "other"; next }
        inside == "cpp" { print > file }
        inside == "console" && /^\$ / { i++; print block > (dir "/" i ".block")
                                        print substr($0, 3) > (dir "/" i ".cmd")
                                        printf "" > (dir "/" i ".shown"); next }
        inside == "console" && !i { refuse("output before any command") }
        inside == "console" { print > (dir "/" i ".shown") }' "$doc"
    count=$(find "$dir" -maxdepth 1 -name '*.cmd' | wc -l)
    if [[ -f $dir/snippets ]]; then
        while read -r name; do
            grep -qwF -- "$name" "$dir"/*.cmd || grep -qxF "#include \"$name\"" "$dir"/cpp/* ||
                { echo "$doc: no command compiles $name"; exit 1; }
            # Never written over a source, nor through a link to outside the copy.
            if [[ -e $dir/copy/$name || -L $dir/copy/$name ]]; then
                echo "$doc: the snippet $name is not written: the sources have a $name (a file or a link)"
                exit 1
            fi
            cp "$dir/cpp/$name" "$dir/copy/$name"
        done <"$dir/snippets"
    fi

    # shellcheck disable=SC2016 # $1 is the session's own
    echo 'cd "$1" && export LC_ALL=C && unset LANGUAGE || exit' >"$dir/session"
    for ((i = 1; i <= count; i++)); do
        tool=$(sed -E 's/^([A-Za-z_]+=[^ ]* )*//; s/ .*//' "$dir/$i.cmd")
        if [[ $tool =~ ^[A-Za-z+]+-[0-9.]+$ ]] && ! command -v "$tool" >/dev/null; then
            echo "$doc, block $(<"$dir/$i.block"): passed over, since $tool is not installed"
            [[ ${1:-} != --all ]] || failed=1
            touch "$dir/$i.passed-over"
            continue
        fi
        # Between braces, so that its redirections and comments are its own.
        printf '{\n%s\n} >"%s" 2>&1 </dev/null\necho $? >"%s"\n' \
            "$(<"$dir/$i.cmd")" "$dir/$i.out" "$dir/$i.status" >>"$dir/session"
    done
    # What the session returns is its last command's, which may fail as shown.
    HOME="$dir/a home" bash "$dir/session" "$dir/copy" </dev/null || true

    for ((i = 1; i <= count; i++)); do
        [[ ! -f $dir/$i.passed-over ]] || continue
        # A command that does not parse ends the session, and leaves no status.
        shown_errors=$(grep -E "$error" "$dir/$i.shown" || true)
        status=$(cat "$dir/$i.status" 2>/dev/null || true)
        if [[ -z $status ]]; then
            why="did not run: a command before it, or itself, does not parse"
        elif ! matches "$dir/$i.shown" "$dir/$i.out"; then
            why="prints otherwise than shown (- shown, + printed):"$'\n'
            why+=$(diff -u "$dir/$i.shown" "$dir/$i.out" | tail -n +3 || true)
        elif [[ $(grep -E "$error" "$dir/$i.out" || true) != "$shown_errors" ]]; then
            why="its \"...\" hides errors; it prints these:"$'\n'"$(grep -E "$error" "$dir/$i.out")"
        elif [[ -n $shown_errors && $status == 0 ]]; then
            why="shows an error, but succeeded"
        elif [[ -z $shown_errors && $status != 0 ]]; then
            why="failed with status $status, printing:"$'\n'"$(<"$dir/$i.out")"
        else
            continue
        fi
        printf '%s, block %s: $ %s\n%s\n' "$doc" "$(<"$dir/$i.block")" "$(<"$dir/$i.cmd")" "$why"
        failed=1
    done
    echo "$doc: $count commands"
done
exit "$failed"
