#!/usr/bin/env bash
# Installs on Debian what a preset's build needs and the machine lacks (only that), with sudo where it
# is not run as root; for the tests it then fetches the VB6 grammar they check generated code with.
#   cmake/setup.sh release   quillo and its demo
#   cmake/setup.sh bench     the benchmarks as well
#   cmake/setup.sh test      the tests
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-}
case $preset in
  release | bench | test) ;;
  *)
    echo "usage: cmake/setup.sh release|bench|test" >&2
    exit 2
    ;;
esac

need=()
program() { command -v "$1" >/dev/null || need+=("$2"); }  # a program, and the package that has it
package() { dpkg -s "$1" >/dev/null 2>&1 || need+=("$1"); }
program cmake cmake
program ninja ninja-build
program g++ g++
package libsqlite3-dev
# The shell's line editing: quillo builds without it, and its shell then reads plain lines.
package libedit-dev
if [ "$preset" != release ]; then
  package libbenchmark-dev
fi
if [ "$preset" = test ]; then
  package libgtest-dev
  package libgmock-dev
  # The fuzz tests build with clang and its libFuzzer.
  program clang++ clang
  package libclang-rt-14-dev
  # One test renders an exported page in headless Chromium.
  program chromium chromium
  # The test SourceLayout checks the layout of every source file.
  program clang-format-14 clang-format-14
  # Fetches the grammar.
  program curl curl
fi

if [ ${#need[@]} -gt 0 ]; then
  if ! command -v apt-get >/dev/null; then
    echo "setup: no apt-get here; install these (Debian names) by hand: ${need[*]}" >&2
    exit 1
  fi
  root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: run this as root to install: ${need[*]}" >&2
      exit 1
    fi
    root=(sudo)
  fi
  echo "setup: installing ${need[*]}"
  "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
fi

if [ "$preset" = test ]; then
  cmake/fetch_vb6_grammar.sh >/dev/null
fi
