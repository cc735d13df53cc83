#!/usr/bin/env bash
# Fetches the public tree-sitter grammar of VB6 and the tree-sitter run time, which the tests use to
# check that code the add-in writes still parses. Pinned versions, checked against their SHA-256 sums
# before anything is unpacked. Prints the folder they are in.
#   QUILLO_DEPS  where to keep them (default: ~/.cache/quillo-deps)
set -euo pipefail
deps=${QUILLO_DEPS:-${HOME}/.cache/quillo-deps}
registry=https://registry.npmjs.org

fetch() {  # name version sha256 folder
  local name=$1 version=$2 sum=$3 folder=$deps/$4
  [ -f "$folder/.complete" ] && return 0
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  curl -fsSL --retry 3 -o "$work/package.tgz" "$registry/$name/-/$name-$version.tgz"
  echo "$sum  $work/package.tgz" | sha256sum -c --quiet - || {
    echo "fetch_vb6_grammar: $name $version does not match its pinned checksum" >&2
    return 1
  }
  mkdir -p "$work/unpacked"
  tar -xzf "$work/package.tgz" -C "$work/unpacked" --no-same-owner
  rm -rf "$folder"
  mkdir -p "$deps"
  mv "$work/unpacked/package" "$folder"
  touch "$folder/.complete"
}

fetch tree-sitter-vba 0.14.3 44b6977bef5ed6a98666c2579e12181cae4e1db62e56bf57f9a9b8f461e602eb \
  tree-sitter-vba-0.14.3
fetch tree-sitter 0.25.1 07aeba8dd71630e7e72b2d4ca3bd2680c3471824100cc5ebff44e78a6ed0b6d3 \
  tree-sitter-0.25.1
echo "$deps"
