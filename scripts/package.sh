#!/usr/bin/env bash
# Builds the Debian package: a Release build of its own in build/package (no tests, no benchmarks),
# installed under /usr and packed by CPack, its dependencies taken from the shared libraries the
# program links (dpkg-shlibdeps). Prints the package's path and its control fields.
#   scripts/package.sh            → build/package/netkafe_<version>_<arch>.deb
#   JOBS=4 scripts/package.sh     compile jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

# CPack's Debian generator runs dpkg-shlibdeps (dpkg-dev) and file.
missing=()
command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
command -v file >/dev/null 2>&1 || missing+=(file)
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=build/package
generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DNK_BUILD_TESTS=OFF -DNK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc 2>/dev/null || echo 2)}"
rm -f "$build"/netkafe_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/netkafe_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
echo "package: $deb"
