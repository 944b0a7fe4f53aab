# Usage: cmake -DSOURCE=<dir> -DNAME=<name> -DVERSION=<version> -DOUT=<dir> -P dist.cmake
# The dist target, and the first step of deb's: <OUT>/<NAME>.tar.gz, git archive
# of a commit under <NAME>/, the same byte for byte whoever makes it. Which
# commit, packaging/debian/changelog's top entry at HEAD says: one whose
# distribution is not UNRELEASED is a release, made from its tag v<VERSION>
# alone; an UNRELEASED one is a snapshot of HEAD, or of the tag where there is
# one (a Debian revision in the making). Written as .part and renamed when
# whole, so that a failure leaves no tarball and a good one from before stays.
set(tarball "${OUT}/${NAME}.tar.gz")
set(leftovers "${tarball}.part")

# One dist or deb at a time in a build folder: a second waits for the first.
file(LOCK "${OUT}/sum-demo-dist.lock" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE busy)
if(busy)
    message(STATUS "waiting for the dist or deb that is running in ${OUT}")
    file(LOCK "${OUT}/sum-demo-dist.lock" GUARD PROCESS)
endif()
file(REMOVE "${leftovers}")

# fail(<text>...): removes the leftovers and stops, saying what failed.
function(fail)
    file(REMOVE_RECURSE ${leftovers})
    string(CONCAT text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

# git_run(<var> <argument>...): git in SOURCE. <var> is its status, 0 or 1 (for
# "no" or "they differ"), git_out its output, git_err what it said; any other
# status removes the leftovers and stops with git's own message.
function(git_run var)
    execute_process(COMMAND git -C ${SOURCE} ${ARGN} RESULT_VARIABLE status
        OUTPUT_VARIABLE out ERROR_VARIABLE err OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT status MATCHES "^[01]$")
        if(err STREQUAL "")
            set(err "${status}") # git did not start, or said nothing
        endif()
        fail("git failed in ${SOURCE}: ${err}")
    endif()
    set(${var} ${status} PARENT_SCOPE)
    set(git_out "${out}" PARENT_SCOPE)
    set(git_err "${err}" PARENT_SCOPE)
endfunction()

# The source folder's own repository, whatever GIT_DIR, GIT_WORK_TREE and the
# like say (git lists them), and never one of a work tree around it.
execute_process(COMMAND git rev-parse --local-env-vars OUTPUT_VARIABLE vars)
string(REPLACE "\n" ";" vars "${vars}")
foreach(var IN LISTS vars)
    unset(ENV{${var}})
endforeach()
file(REAL_PATH "${SOURCE}" top)
if(EXISTS "${SOURCE}/.git")
    git_run(status rev-parse --show-toplevel)
endif()
if(NOT git_out STREQUAL top)
    fail("${SOURCE} is not a git checkout (of its own), and the tarball is made from a "
         "commit of it: an unpacked tarball cannot make another")
endif()
git_run(missing rev-parse -q --verify --short HEAD^{commit})
if(missing)
    fail("${SOURCE} has no commit checked out, to make the tarball of")
endif()
set(commit ${git_out})

# changelog_top(<commit>): top_version and top_dist, the version and the
# distribution of packaging/debian/changelog's top entry there; empty without one.
function(changelog_top commit)
    set(top_version "" PARENT_SCOPE)
    set(top_dist "" PARENT_SCOPE)
    git_run(missing rev-parse -q --verify ${commit}:packaging/debian/changelog)
    if(NOT missing)
        git_run(status cat-file blob ${commit}:packaging/debian/changelog)
        if(git_out MATCHES "^sum-demo \\(([^)]+)\\) ([^;]+);")
            set(top_version "${CMAKE_MATCH_1}" PARENT_SCOPE)
            set(top_dist "${CMAKE_MATCH_2}" PARENT_SCOPE)
        endif()
    endif()
endfunction()
# releases(<var> <commit>): whether the changelog's top entry there releases VERSION-1.
function(releases var commit)
    changelog_top(${commit})
    string(REGEX REPLACE "^[0-9]+:" "" top_version "${top_version}")
    if(top_version STREQUAL "${VERSION}-1" AND NOT top_dist STREQUAL "UNRELEASED")
        set(${var} ON PARENT_SCOPE)
    else()
        set(${var} OFF PARENT_SCOPE)
    endif()
endfunction()

# The changelog's upstream version (less epoch and Debian revision) is the one
# dpkg-source takes the orig of: it must be project()'s.
changelog_top(HEAD)
set(debian "${top_version}")
string(REGEX REPLACE "^[0-9]+:" "" upstream "${debian}")
string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
if(NOT upstream STREQUAL VERSION)
    fail("packaging/debian/changelog is of version ${debian}, project() of ${VERSION}: "
         "begin the version in both (doc/packaging.md, \"Making a release\")")
endif()
set(release OFF)
if(NOT top_dist STREQUAL "UNRELEASED")
    set(release ON)
    git_run(status cat-file blob HEAD:NEWS)
    string(REGEX MATCH "\n[0-9][^\n]*" news "${git_out}")
    string(STRIP "${news}" news)
    string(REPLACE "." "\\." version_re "${VERSION}")
    if(NOT news MATCHES "^${version_re}, [0-9]")
        fail("NEWS's top entry is \"${news}\", where the release of ${VERSION} needs "
             "\"${VERSION}, <its date>\" (doc/packaging.md, \"Making a release\")")
    endif()
endif()

git_run(missing rev-parse -q --verify refs/tags/v${VERSION}^{commit})
if(missing AND release)
    fail("packaging/debian/changelog releases ${debian}, which is made only from the tag "
         "v${VERSION}, and there is none here: fetch it (git fetch --tags), or, making the "
         "release, tag it (doc/packaging.md, \"Making a release\")")
elseif(missing)
    message(STATUS "${NAME}.tar.gz is a snapshot of the commit ${commit}: the Debian "
                   "changelog's ${debian} is UNRELEASED, and there is no tag v${VERSION}")
    set(from HEAD)
else()
    # The tag belongs on the release commit, the first whose changelog
    # releases VERSION-1: anywhere else, it may hold other sources.
    set(tag ${git_out})
    releases(on_tag ${tag})
    releases(before_tag ${tag}^)
    if(NOT on_tag OR before_tag)
        git_run(status rev-parse --short ${tag})
        fail("the tag v${VERSION} is on the wrong commit, ${git_out}: a release's tag is on "
             "its release commit, the first whose Debian changelog's top entry releases "
             "${VERSION}-1 (doc/packaging.md, \"Making a release\")")
    endif()
    git_run(changed diff --quiet ${tag} HEAD -- . ":!packaging/debian")
    if(changed)
        fail("the sources changed since the release v${VERSION}, whose Debian revisions "
             "hold its sources alone: begin the next version (doc/packaging.md, "
             "\"Making a release\")")
    endif()
    message(STATUS "${NAME}.tar.gz is the release v${VERSION}")
    set(from ${tag})
endif()

# git's settings that change the bytes, pinned: no conversion of line ends,
# whatever core.autocrlf, core.eol or a user's attributes file say (the
# system's too), no replacement objects, modes 0644 and 0755, and gzip without
# a name, a time stamp or the options of GZIP. The repository's own attributes
# file, info/attributes, cannot be set aside from the command line (git 2.39),
# so one that says anything is refused.
set(ENV{GIT_ATTR_NOSYSTEM} 1)
unset(ENV{GZIP})
set(git_pinned --no-replace-objects -c core.autocrlf=false -c core.eol=lf
    -c core.attributesFile=/dev/null -c tar.umask=022 -c "tar.tar.gz.command=gzip -cn")
git_run(status rev-parse --path-format=absolute --git-path info/attributes)
if(EXISTS "${git_out}")
    file(SIZE "${git_out}" size)
    if(size GREATER 0)
        fail("${git_out} gives files git attributes of this repository's own, which could "
             "change the tarball's bytes: empty it, or make the tarball in a fresh clone")
    endif()
endif()
git_run(failed ${git_pinned} archive --format=tar.gz --prefix=${NAME}/ --output=${tarball}.part
        ${from})
if(failed)
    fail("git failed in ${SOURCE}: ${git_err}")
endif()
file(RENAME "${tarball}.part" "${tarball}")
