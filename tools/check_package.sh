#!/usr/bin/env bash
# Checks a built Debian package of the game as a distribution would: lintian reports no
# error, and the desktop entry and the AppStream metainfo inside it validate.
# With --install (as root) it also installs the package with apt-get as a player would,
# plays 600 headless frames of the installed game from outside the source tree on a
# fresh XDG data directory, checks that the saves landed there, and removes the package
# again (leaving the machine as it was when the package was not installed before).
# With --clean (as root; debootstrap, from setup.sh package, and Debian's archive) it
# does the same on a clean system instead: a minimal Debian made in a temporary
# directory, the package installed there with apt-get without recommended packages, the
# game played by a user of that system headless and in an offscreen window (a
# screenshot), then the whole system deleted. This is what shows a dependency missing.
#   tools/check_package.sh [--install | --clean] build/package/shopfloor_VERSION_ARCH.deb
set -euo pipefail

install=0
clean=0
if [[ "${1:-}" == "--install" ]]; then install=1; shift; fi
if [[ "${1:-}" == "--clean" ]]; then clean=1; shift; fi
deb=${1:?usage: check_package.sh [--install | --clean] FILE.deb}
[[ -f "$deb" ]] || { echo "check_package: no package $deb" >&2; exit 1; }
deb=$(realpath "$deb")

work=$(mktemp -d)
cleanup() {
  if mountpoint -q "$work/clean/proc" 2>/dev/null && ! umount "$work/clean/proc"; then
    echo "check_package: $work/clean/proc stays mounted; $work is left for you to remove" >&2
    return
  fi
  rm -rf "$work"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$work/root"

echo "== desktop-file-validate"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
# Errors fail the check; warnings and notes are shown.
lintian --fail-on error --tag-display-limit 0 "$deb"

if [[ $install -eq 1 ]]; then
  name=$(dpkg-deb -f "$deb" Package)
  was_installed=0
  [[ "$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true)" == "install ok installed" ]] && was_installed=1
  echo "== apt-get install $deb"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb"
  echo "== shopfloor --headless --frames 600 (from $work, data in $work/xdg)"
  status=0
  # /usr/games is on a player's PATH (Debian's /etc/profile) though not on root's.
  (cd "$work" && env XDG_DATA_HOME="$work/xdg" HOME="$work/home" PATH="$PATH:/usr/games" \
     shopfloor --headless --frames 600) || status=$?
  ls "$work/xdg/shopfloor" >/dev/null 2>&1 && saved=1 || saved=0
  if [[ $was_installed -eq 0 ]]; then
    echo "== apt-get remove $name"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=600 "$name"
  fi
  [[ $status -eq 0 ]] || { echo "check_package: the installed game ended with status $status" >&2; exit 1; }
  [[ $saved -eq 1 ]] || { echo "check_package: the installed game kept nothing in \$XDG_DATA_HOME/shopfloor" >&2; exit 1; }
  ls "$work/xdg/shopfloor"
fi
if [[ $clean -eq 1 ]]; then
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:?}")
  echo "== a clean Debian $suite in $work/clean"
  debootstrap --variant=minbase "$suite" "$work/clean" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
    { tail -5 "$work/debootstrap.log" >&2; echo "check_package: no clean system to install into" >&2; exit 1; }
  cp /etc/resolv.conf "$work/clean/etc/resolv.conf"
  cp "$deb" "$work/clean/root/"
  mount -t proc proc "$work/clean/proc"
  echo "== apt-get install --no-install-recommends ./$(basename "$deb") there"
  chroot "$work/clean" /bin/bash -c "export DEBIAN_FRONTEND=noninteractive; apt-get update -qq &&
    apt-get install -y -qq --no-install-recommends /root/$(basename "$deb") >/root/install.log 2>&1" ||
    { tail -20 "$work/clean/root/install.log" >&2; echo "check_package: the package does not install on a clean system" >&2; exit 1; }
  echo "== the installed game, as a player of that system: headless, then in an offscreen window"
  chroot "$work/clean" /bin/bash -c 'useradd -m player && su player -c "
    set -e; cd /home/player
    XDG_DATA_HOME=/home/player/headless /usr/games/shopfloor --headless --frames 600
    ls /home/player/headless/shopfloor/settings.json >/dev/null
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME=/home/player/window \
      /usr/games/shopfloor --window 1280x720 --screenshot /home/player/shot.png --frames 120
    ls /home/player/shot.png >/dev/null"' ||
    { echo "check_package: the installed game does not run on a clean system" >&2; exit 1; }
  echo "== played on the clean system: saves in \$XDG_DATA_HOME/shopfloor, a screenshot of the window"
fi
echo "check_package: $deb passes"
