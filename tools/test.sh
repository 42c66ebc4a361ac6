#!/bin/sh
# Builds Kanaboshi and runs every test: the plain build, the same tests in an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and each fuzz target
# for FUZZ_SECONDS (as many at a time as there are cores, at least two); then
# packages the plain build and runs the package's command line. Installs what
# it needs first.
set -eu
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
JOBS="$(nproc)"
# One fuzz target a core, and two at a time on a machine of one core.
FUZZ_JOBS="$((JOBS > 2 ? JOBS : 2))"

sh tools/install_deps.sh

echo "== format"
unformatted="$(git ls-files '*.cc' '*.h' | xargs clang-format --dry-run 2>&1 | grep -o '^[^: ]*\.\(cc\|h\):' | sort -u || true)"
if [ -n "$unformatted" ]; then
  echo "not clang-formatted (run: cmake --build build --target format):" >&2
  echo "$unformatted" >&2
  exit 1
fi

echo "== build and test"
sh tools/configure.sh dev
cmake --build --preset dev -j "$JOBS"
ctest --preset dev -j "$JOBS"

echo "== build and test with ASan and UBSan"
sh tools/configure.sh asan
cmake --build --preset asan -j "$JOBS"
ctest --preset asan -j "$JOBS"

echo "== fuzz each target for ${FUZZ_SECONDS}s, ${FUZZ_JOBS} at a time"
sh tools/configure.sh fuzz
cmake --build --preset fuzz -j "$JOBS"

# Runs one fuzz target from its seeds and its corpus of earlier runs; prints
# its stats, or the log's end (with the failing input) when it finds a fault.
fuzz() {
  name="$(basename "$1" _fuzzer)"
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  log="build-fuzz/$name.log"
  seeds=""
  [ -d "fuzz/corpus/$name" ] && seeds="fuzz/corpus/$name"
  # shellcheck disable=SC2086
  if ! "$1" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$corpus" $seeds \
      >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $name failed; its input is in the log above" >&2
    return 1
  fi
  echo "-- $name: $(grep -E '^Done [0-9]+ runs' "$log")"
}
failed=""
pids=""
running=0
for target in build-fuzz/fuzz/*_fuzzer; do
  fuzz "$target" &
  pids="$pids $!"
  running=$((running + 1))
  if [ "$running" -ge "$FUZZ_JOBS" ]; then
    for pid in $pids; do wait "$pid" || failed=1; done
    pids=""
    running=0
  fi
done
for pid in $pids; do wait "$pid" || failed=1; done
[ -z "$failed" ]

echo "== package the tested build, unpack it into a scratch root, run its command line"
sh tools/package.sh build
root="$(mktemp -d)"
dpkg -x build/kanaboshi_*_amd64.deb "$root"
"$root/usr/bin/kanaboshi-cli" run --dir sample >/dev/null
test -x "$root/usr/bin/kanaboshi"
rm -rf "$root"

echo "All tests passed."
