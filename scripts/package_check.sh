#!/usr/bin/env bash
# Checks the Debian package on a clean Debian 12: a minimal root made with debootstrap (cached under
# build/debootstrap/ for later runs), the package installed there with `apt-get install ./...deb`,
# the game started headless from PATH by a player with a short console script, then `apt-get remove`;
# prints every file the package left behind outside the player's folders (and, after autoremove,
# everything the whole round trip left). Needs root (debootstrap, chroot, /proc) and Debian's
# mirror, so CI does not run it; the install test under tests/install covers the same ground there.
#   scripts/package_check.sh [PACKAGE.deb]    default: build/package/netkafe_*.deb (scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "package_check: needs root (debootstrap and chroot)" >&2
  exit 1
fi
deb="${1:-}"
if [ -z "$deb" ]; then
  [ -n "$(ls build/package/netkafe_*.deb 2>/dev/null)" ] || ./scripts/package.sh
  deb=$(ls build/package/netkafe_*.deb | tail -n 1)
fi
deb=$(realpath "$deb")
command -v debootstrap >/dev/null 2>&1 ||
  env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap >/dev/null

work="$PWD/build/debootstrap"
base="$work/bookworm-minbase.tar"
archives="$work/archives"  # apt's downloads, kept between runs
root="$work/root"
mkdir -p "$work" "$archives"

say() { printf '\n== %s\n' "$*"; }
# Nothing may stay mounted under the root before it is removed: rm would walk into it.
unmount_all() {
  local m
  for m in $(awk -v r="$root" 'index($2, r) == 1 { print $2 }' /proc/mounts | sort -r); do umount "$m" || umount -l "$m"; done
}
remove_root() {
  unmount_all
  if awk -v r="$root" 'index($2, r) == 1 { found = 1 } END { exit !found }' /proc/mounts; then
    echo "package_check: $root still has mounts; not removing it" >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
}
trap unmount_all EXIT

if [ ! -f "$base" ]; then
  # The mirror this machine's apt already uses for Debian 12.
  mirror=$(apt-cache policy | awk '$3 == "bookworm/main" && $2 ~ /^https?:/ { print $2; exit }')
  if [ -z "$mirror" ]; then
    echo "package_check: no bookworm/main source in apt's lists (run apt-get update)" >&2
    exit 1
  fi
  say "debootstrap: a minimal Debian 12 from $mirror (once; cached as $base)"
  remove_root
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log"; exit 1; }
  rm -f "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" --numeric-owner -cf "$base.part" . && mv "$base.part" "$base"
fi

say "a fresh root from $base"
remove_root
mkdir -p "$root"
tar -C "$root" --numeric-owner -xf "$base"
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$archives"/*.deb "$root/var/cache/apt/archives/" 2>/dev/null || true

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@"; }
in_root apt-get update -q >/dev/null
in_root useradd --create-home --shell /bin/sh player
uid=$(in_root id -u player)
gid=$(in_root id -g player)

# Every path but the package manager's own records, the kernel's folders and scratch space.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./sys -o -path ./tmp -o -path ./run \
      -o -path ./var/lib/dpkg -o -path ./var/lib/apt -o -path ./var/cache -o -path ./var/log \) -prune -o -print |
    sed 's|^\.||' | sort) >"$1"
}
snapshot "$work/before.txt"

say "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
chmod 644 "$root/tmp/$(basename "$deb")"
in_root sh -c "cd /tmp && apt-get install -y -q ./$(basename "$deb")" >"$work/install.log" 2>&1 ||
  { tail -n 30 "$work/install.log"; exit 1; }
grep -E '^(Setting up|Unpacking) netkafe|newly installed' "$work/install.log" || true
cp -n "$root"/var/cache/apt/archives/*.deb "$archives/" 2>/dev/null || true
in_root dpkg-query -L netkafe | sort >"$work/package-files.txt"
echo "files of the package: $(while read -r f; do [ -f "$root$f" ] && echo; done <"$work/package-files.txt" | wc -l)"

say "the player starts the game headless from PATH, in another folder"
printf 'money\nbuy table-1\nsave\nsavepath\nquit\n' >"$root/tmp/play.txt"
chmod 644 "$root/tmp/play.txt"
chroot --userspec="$uid:$gid" "$root" /usr/bin/env -i HOME=/home/player PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 \
  sh -c 'cd /tmp && echo "which: $(command -v netkafe)" && netkafe --version && netkafe --headless --exec /tmp/play.txt'
save="/home/player/.local/share/netkafe/saves/Zorvalek.savSn"
if [ -s "$root$save" ]; then echo "save: $save ($(stat -c %s "$root$save") bytes)"; else
  echo "package_check: no save at $save" >&2; exit 1; fi

say "apt-get remove netkafe"
in_root apt-get remove -y -q netkafe >"$work/remove.log" 2>&1 || { tail -n 30 "$work/remove.log"; exit 1; }
grep -E '^Removing netkafe' "$work/remove.log" || true
left=0
while read -r f; do
  # The package's own files, and the folders only it had made.
  if [ -e "$root$f" ] && { [ ! -d "$root$f" ] || ! grep -qxF "$f" "$work/before.txt"; }; then
    echo "left by the package: $f"
    left=1
  fi
done <"$work/package-files.txt"
[ "$left" = 0 ] && echo "left by the package: nothing"

say "apt-get autoremove --purge (its dependencies), then everything new since before the install"
in_root apt-get autoremove -y -q --purge >"$work/autoremove.log" 2>&1 || { tail -n 30 "$work/autoremove.log"; exit 1; }
snapshot "$work/after.txt"
player='^/home/player/\.(local/share|config|local/state)/netkafe(/|$)|^/home/player/\.(local/share|local/state|local|config)$'
comm -13 "$work/before.txt" "$work/after.txt" >"$work/new.txt"
grep -E "$player" "$work/new.txt" | sed 's/^/player: /' || true
if grep -vE "$player" "$work/new.txt" | sed 's/^/left behind: /' | grep .; then
  echo "package_check: files were left behind outside the player's folders" >&2
  exit 1
fi
echo "left behind outside the player's folders: nothing"
# The root is made anew at each run; a failed run leaves it for a look.
remove_root
