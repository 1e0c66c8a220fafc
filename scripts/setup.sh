#!/usr/bin/env bash
# Installs every system package the build, the tests, the benchmarks and the demo need.
# Idempotent: when everything is present it checks and returns at once.
set -euo pipefail

packages=(
  g++ cmake ninja-build ccache pkg-config git
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev libsdl2-dev libsqlite3-dev
  libpng-dev libjpeg-dev libgif-dev
  libfontconfig1-dev fontconfig fonts-dejavu-core fonts-liberation
  xvfb xauth
  # The real-window sessions drive the programs by the X test extension and read the cursor shown.
  libxtst-dev libxfixes-dev
  # The showcase's real-window session reads and resets its sample database.
  sqlite3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
