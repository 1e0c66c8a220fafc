#!/usr/bin/env bash
# Optional: builds the image-decoder fuzz targets with clang and libFuzzer and runs each for a
# while. Not part of the normal setup or CI.
#   scripts/setup-fuzz.sh [seconds per target, default 120]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-120}"

packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVARNIX_BUILD_FUZZ=ON -DVARNIX_BUILD_TESTS=OFF -DVARNIX_BUILD_BENCH=OFF
formats=(bmp png jpeg gif ico wmf)
cmake --build "$build" --target fuzz_seeds $(printf 'fuzz_%s ' "${formats[@]}")
"$build/fuzz/fuzz_seeds" "$build/corpus"
for f in "${formats[@]}"; do
  mkdir -p "$build/corpus/$f" "$build/findings/$f"
  echo "fuzzing $f for ${seconds}s"
  "$build/fuzz/fuzz_$f" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$build/findings/$f/" "$build/corpus/$f"
done
