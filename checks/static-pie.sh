# shellcheck shell=bash
# Sourced by the link checks: static_pie FILE fails unless FILE is a static
# PIE with a GNU_RELRO segment and immediate binding.
static_pie()
{
    readelf -h "$1" | grep -Eq 'Type:[[:space:]]+DYN' ||
        fail "$1 is not position-independent (its ELF type is not DYN)"
    ! readelf -l "$1" | grep -q INTERP ||
        fail "$1 has a program interpreter: it is linked dynamically"
    readelf -l "$1" | grep -q GNU_RELRO || fail "$1 has no GNU_RELRO segment"
    readelf -d "$1" | grep -Eq 'BIND_NOW|FLAGS_1.*NOW' ||
        fail "$1 is not bound immediately (no BIND_NOW)"
    echo "$1: a static PIE, with RELRO and immediate binding"
}
