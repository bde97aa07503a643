#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one for the given number of seconds on its
# seed corpus (see reliability.sh).
set -euo pipefail
FUZZ_SECONDS=${1:-30} exec bash "$(dirname "$0")/reliability.sh" fuzz
