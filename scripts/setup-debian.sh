#!/usr/bin/env bash
# Installs the Debian packages Quazor needs, for a purpose:
#   scripts/setup-debian.sh            building and running (run.sh, build.sh)
#   scripts/setup-debian.sh --package  and making the Debian package (make-deb.sh)
#   scripts/setup-debian.sh --tests    and the tests and benchmarks (test.sh)
# Idempotent: only missing packages are installed, and the package index is
# refreshed only when something has to be installed. As a user other than root
# it installs through sudo; without sudo it names the apt line to run as root.
set -euo pipefail

BUILD_AND_RUN_PACKAGES=(
  # build
  cmake ninja-build ccache g++ pkg-config
  # links the program with its functions in the order of a profile
  # (tools/code_order); without it the program links unordered
  lld
  # the changelog is dated by the commit (without git, by the build)
  git
  qt6-base-dev qt6-base-dev-tools
  nettle-dev zlib1g-dev
  # expanding compressed setup files ("x.dl_")
  libmspack-dev
  # run: Qt's platform plugins (offscreen, xcb)
  qt6-qpa-plugins
  # run: Qt's own dialogs in the user's language (German)
  qt6-translations-l10n
  # synthetic keys and key state on X11, the idle time
  libx11-dev libxtst-dev libxi-dev libxss-dev libxrandr-dev
  # foreign windows: hiding the cursor and pointer barriers; the process of a
  # window whose program does not name it
  libxfixes-dev libxres-dev
  # run: documents open through xdg-open; file types and the programs that open
  # them (xdg-mime, the freedesktop MIME database)
  xdg-utils shared-mime-info
  # xdg-open and xdg-mime outside a desktop environment read the file types of
  # the freedesktop MIME database through it (the install tests too)
  libfile-mimeinfo-perl
  # run: system and file-type icons from the freedesktop icon theme
  adwaita-icon-theme hicolor-icon-theme
  # run: the faces scripts name (Arial, Times New Roman, Courier New) and the
  # default face of text drawn at an angle
  fonts-liberation2 fonts-dejavu-core
  # fonts installed by scripts are made known to other programs (libfontconfig)
  libfontconfig-dev fontconfig
  # sound, media, MIDI and the mixer, the webcam (GStreamer's v4l2src at run
  # time), theme sounds and the General MIDI sounds
  qt6-multimedia-dev libasound2-dev libcanberra-dev libfluidsynth-dev
  sound-theme-freedesktop fluid-soundfont-gm gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good
  # run: Qt's FFmpeg media backend (in libqt6multimedia6) and the FFmpeg
  # decoders it plays MP4 (H.264, AAC), MP3, Ogg, WAV and AVI with; without a
  # sound device GStreamer plays MP4 through gst-libav's FFmpeg decoders
  libqt6multimedia6 libavcodec59 libavformat59 libswresample4 libswscale6
  gstreamer1.0-libav
  # calls into shared libraries named by scripts
  libffi-dev
  # printing through CUPS (queues, raw jobs)
  libcups2-dev
  # foreign JScript code: Qt's JavaScript engine
  qt6-declarative-dev
)

PACKAGE_PACKAGES=(
  # the Debian package: dpkg-shlibdeps derives its dependencies
  dpkg-dev
)

TEST_PACKAGES=(
  # links the test and benchmark binaries several times faster than ld
  mold
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the script mutator watches runs past their time limit through it
  gdb
  # profiles the workloads the program's function order is made from
  # (tools/code_order/make_order.py)
  valgrind
  # benchmarks only: their peers, tclsh and a Tk list box, and ps
  tk procps
  # tests of the shortcut launchers and of the installed desktop entry:
  # desktop-file-validate
  desktop-file-utils
  # tests of the session and power requests: a private bus with a mock logind
  dbus-daemon python3-dbusmock
  # x11 tests: a private X server with a window manager, and real input; xclip
  # as another clipboard client; xlogo and xprop; the server's settings
  xvfb openbox xdotool xclip x11-apps x11-utils x11-xserver-utils
  # x11 tests of tray icons: a tray host (XEmbed system tray)
  trayer
  # tests: DejaVu's italic, oblique and condensed faces (the font dialog keeps a
  # style across families; a font file installed by a script); fc-list
  fonts-dejavu-extra
  # tests: a sound server with a null sink (pactl lists the streams it plays)
  # and their test sounds
  pulseaudio pulseaudio-utils sox ffmpeg
  # tests of printing: reading the PDF printer's files back; a private print
  # server
  poppler-utils cups-daemon
)

wanted=("${BUILD_AND_RUN_PACKAGES[@]}")
case ${1:-} in
  "") ;;
  --package) wanted+=("${PACKAGE_PACKAGES[@]}") ;;
  --tests) wanted+=("${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "setup-debian.sh: unknown argument: $1 (usage: setup-debian.sh [--package | --tests])" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    cat >&2 <<MESSAGE
setup-debian.sh: ${#missing[@]} Debian packages are missing, and installing them needs
root (sudo is not installed). Install them as root and run this again:
  apt-get update && apt-get install --no-install-recommends ${missing[*]}
or install sudo as root (apt-get install sudo; adduser $(id -un) sudo; then log in again).
MESSAGE
    exit 1
  fi
  SUDO=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
