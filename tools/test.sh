#!/bin/sh
# Builds Kanaboshi and runs every test: the plain build, the same tests in an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and each fuzz target
# for a bounded time. Installs what it needs first.
set -eu
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
JOBS="$(nproc)"

sh tools/install_deps.sh

echo "== format"
unformatted="$(git ls-files '*.cc' '*.h' | xargs clang-format --dry-run 2>&1 | grep -o '^[^: ]*\.\(cc\|h\):' | sort -u || true)"
if [ -n "$unformatted" ]; then
  echo "not clang-formatted (run: cmake --build build --target format):" >&2
  echo "$unformatted" >&2
  exit 1
fi

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANABOSHI_WERROR=ON
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== build and test with ASan and UBSan"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKANABOSHI_SANITIZE=ON \
  -DKANABOSHI_BENCH=OFF -DKANABOSHI_WERROR=ON
cmake --build build-sanitize -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$JOBS"

echo "== fuzz each target for ${FUZZ_SECONDS}s"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKANABOSHI_FUZZ=ON -DKANABOSHI_APP=OFF -DKANABOSHI_BENCH=OFF -DBUILD_TESTING=OFF \
  -DKANABOSHI_WERROR=ON
cmake --build build-fuzz -j "$JOBS"
for fuzzer in build-fuzz/fuzz/*_fuzzer; do
  name="$(basename "$fuzzer" _fuzzer)"
  corpus="build-fuzz/corpus-$name"
  mkdir -p "$corpus"
  log="build-fuzz/$name.log"
  seeds=""
  [ -d "fuzz/corpus/$name" ] && seeds="fuzz/corpus/$name"
  # shellcheck disable=SC2086
  if ! "$fuzzer" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$corpus" $seeds \
      >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz target $name failed; its input is in the log above" >&2
    exit 1
  fi
  echo "-- $name: $(grep -E '^Done [0-9]+ runs' "$log")"
done
echo "== package: build, unpack into a scratch root, run the installed command line"
sh tools/package.sh
root="$(mktemp -d)"
dpkg -x build-package/kanaboshi_*_amd64.deb "$root"
"$root/usr/bin/kanaboshi-cli" run --dir sample >/dev/null
test -x "$root/usr/bin/kanaboshi"
rm -rf "$root"

echo "All tests passed."
