#!/usr/bin/env bash
# Makes sure the Debian packages the build and the tests need are present.
# As root it installs what is missing; otherwise it prints the one line to run.
set -eu
# GLPK is the reference of the solver's tests (and the rival in its benchmark); the command
# line's benchmark runs glpsol beside it, and the tests run every benchmark once. GMP judges
# the solver's answers in exact arithmetic where GLPK's are in doubt. The tests also check
# the sources' format. lp_solve and CLP stand beside glpsol in the command line's benchmark,
# so that its figures are not one rival's alone (it shows a dash for either one missing).
# zlib reads gzip-compressed problem files. The same tools and PuLP (for the system
# Python) read the files the program writes in the interop tests; xmllint and rsvg-convert
# read the pictures of --graph.
need="cmake g++ make pkgconf libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev libcrypt-dev tmux clang clang-format libclang-rt-dev libglpk-dev glpk-utils libgmp-dev lp-solve coinor-clp zlib1g-dev python3-pulp libxml2-utils librsvg2-bin"
missing=""
for p in $need; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
    echo "installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq $missing
else
    echo "missing packages:$missing" >&2
    echo "run: sudo apt-get install -y$missing" >&2
    exit 1
fi
