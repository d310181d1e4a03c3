#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and benchmarks need, when missing
# (with the argument fuzz, also what make fuzz needs; with balance, the plotting tool
# make balance draws with; with window, what playing in a virtual window needs: a
# virtual X display, key and mouse presses, screenshots of it; with package, what make
# package builds and checks the Debian package with).
# As root it installs them; otherwise it prints the one command to run and stops.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-mixer-dev libgl-dev libegl-dev libepoxy-dev libimgui-dev libstb-dev
  libglm-dev nlohmann-json3-dev libbox2d-dev librecast-dev libmeshoptimizer-dev
  libcurl4-openssl-dev libcpp-httplib-dev openssl libspdlog-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core python3
)
# `setup.sh fuzz`: clang 16 and its libFuzzer as well, only for make fuzz (clang 14 cannot
# compile the ranges of libstdc++ 12).
if [[ "${1:-}" == "fuzz" ]]; then packages+=(clang-16 libclang-rt-16-dev); fi
# `setup.sh balance`: gnuplot (without X) for the balance report's money plots.
if [[ "${1:-}" == "balance" ]]; then packages+=(gnuplot-nox); fi
# `setup.sh window`: Xvfb, xdotool and ImageMagick's import, for tools/play_in_xvfb.sh and
# tools/play_map01_in_xvfb.sh.
if [[ "${1:-}" == "window" ]]; then packages+=(xvfb xdotool imagemagick xauth); fi

# `setup.sh package`: the man page from --help, the package's library dependencies
# (dpkg-shlibdeps, which reads the binary's type with file), and the checks a user or a
# distribution runs on it: lintian, desktop-file-validate, appstreamcli, and debootstrap
# for tools/check_package.sh --clean.
if [[ "${1:-}" == "package" ]]; then packages+=(help2man dpkg-dev file lintian desktop-file-utils appstream debootstrap); fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Two make targets set up at once (make balance beside a window play) take turns at
# dpkg's lock instead of the second failing.
lock_wait=(-o DPkg::Lock::Timeout=600)
apt-get "${lock_wait[@]}" update -qq
apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
