#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what the project's
# .clang-format makes of it; prints the places.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cc' '*.h' | xargs clang-format --dry-run --Werror
