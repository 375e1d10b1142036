#!/usr/bin/env bash
# Installs the Debian 12 packages the project builds, tests and runs with, when
# missing, then checks that every one of them is installed and names any that
# is not. Usage: scripts/deps.sh [--clang] [--list]    (--list prints the
# packages only; --clang adds clang and its sanitizer runtimes, for
# `CXX=clang++ scripts/sanitize.sh`)
set -euo pipefail

packages=(
    # the build: compiler, CMake with Ninja
    cmake g++ ninja-build
    # Qt 5: Core, Gui, Widgets, Xml, Network, Test and moc/uic/rcc (qtbase5-dev),
    # Svg, Multimedia, LinguistTools' CMake config (qttools5-dev) and lrelease
    # (qttools5-dev-tools)
    qtbase5-dev libqt5svg5-dev qtmultimedia5-dev qttools5-dev qttools5-dev-tools
    # faster rebuilds: the build uses ccache when it is there (optional to the build)
    ccache
    # the tests and run.sh: a font for the offscreen and real windows, the sound
    # backends of Qt Multimedia (Qt Network's libssl3 comes with libqt5network5)
    fonts-dejavu-core libqt5multimedia5-plugins
    # scripts/make-pki.sh: the test and demo certificates
    openssl
    # screenshots of the running program: a virtual X server (xvfb-run needs
    # xauth) and ImageMagick's import to save its screen as PNG
    xvfb xauth imagemagick
    # a window manager, so that the program can show itself maximised there, and
    # xdotool to tap and drag on it
    openbox xdotool
)

if [ "${1:-}" = --clang ]; then
    packages+=(clang libclang-rt-14-dev)
    shift
fi

if [ "${1:-}" = --list ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

missing_packages() {
    local p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

command -v dpkg-query >/dev/null 2>&1 || {
    echo "scripts/deps.sh: no dpkg-query: this is not a Debian machine; install the equivalents of: ${packages[*]}" >&2
    exit 1
}
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "scripts/deps.sh: missing Debian packages, and neither root nor sudo to install them: ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq || echo "scripts/deps.sh: apt-get update failed" >&2
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" ||
    echo "scripts/deps.sh: apt-get install failed" >&2

mapfile -t still_missing < <(missing_packages)
if [ ${#still_missing[@]} -gt 0 ]; then
    for p in "${still_missing[@]}"; do
        echo "scripts/deps.sh: the Debian package $p is not installed" >&2
    done
    exit 1
fi
