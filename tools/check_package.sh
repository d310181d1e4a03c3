#!/usr/bin/env bash
# Checks a built Debian package of the game as a distribution would: lintian reports no
# error, and the desktop entry and the AppStream metainfo inside it validate.
# With --install (as root) it also installs the package with apt-get as a player would,
# plays 600 headless frames of the installed game from outside the source tree on a
# fresh XDG data directory, checks that the saves landed there, and removes the package
# again (leaving the machine as it was when the package was not installed before).
#   tools/check_package.sh [--install] build/package/shopfloor_VERSION_ARCH.deb
set -euo pipefail

install=0
if [[ "${1:-}" == "--install" ]]; then install=1; shift; fi
deb=${1:?usage: check_package.sh [--install] FILE.deb}
[[ -f "$deb" ]] || { echo "check_package: no package $deb" >&2; exit 1; }
deb=$(realpath "$deb")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

echo "== desktop-file-validate"
desktop-file-validate "$work"/root/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net "$work"/root/usr/share/metainfo/*.metainfo.xml
echo "== lintian"
# Errors fail the check; warnings and notes are shown.
lintian --fail-on error --no-tag-display-limit "$deb"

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
echo "check_package: $deb passes"
