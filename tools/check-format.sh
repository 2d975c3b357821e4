#!/usr/bin/env bash
# tools/check-format.sh: lists the C++ files under src/ tests/ bench/ fuzz/
# tools/ that .clang-format would change, and exits non-zero (printing the
# command that formats them) when there is any. Only files git knows count.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is missing (apt-get install clang-format)" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h' 'tools/*.cpp' 'tools/*.h')
# One run over every file; each place to change is reported as
# "<file>:<line>:<column>: warning: code should be clang-formatted".
report=$(clang-format --style=file --dry-run "${files[@]}" 2>&1 || true)
mapfile -t unformatted < <(grep -oE '^[^:]+:[0-9]+:[0-9]+: (warning|error): code should be clang-formatted' \
  <<<"$report" | cut -d: -f1 | sort -u)
[ ${#unformatted[@]} -eq 0 ] && exit 0
echo "check-format: ${#unformatted[@]} file(s) not formatted by .clang-format:" >&2
printf '  %s\n' "${unformatted[@]}" >&2
echo "Format them with:" >&2
echo "  clang-format -i ${unformatted[*]}" >&2
exit 1
