#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quazor needs.
# Idempotent: only missing packages are installed, and the package index is
# refreshed only when something has to be installed.
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build ccache g++ pkg-config
  # links the test and benchmark binaries several times faster than ld
  mold
  qt6-base-dev qt6-base-dev-tools
  nettle-dev zlib1g-dev
  # expanding compressed setup files ("x.dl_")
  libmspack-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the script mutator watches runs past their time limit through it
  gdb
  # benchmarks only: their peers, tclsh and a Tk list box, and ps
  tk procps
  # tests of the shortcut launchers and of the installed desktop entry:
  # desktop-file-validate
  desktop-file-utils
  # the Debian package: dpkg-shlibdeps derives its dependencies
  dpkg-dev
  # tests of the session and power requests: a private bus with a mock logind
  dbus-daemon python3-dbusmock
  # x11 tests: a private X server with a window manager, and real input; xclip
  # as another clipboard client
  xvfb openbox xdotool xclip
  # x11 tests of tray icons: a tray host (XEmbed system tray)
  trayer
  # run: Qt's platform plugins (offscreen, xcb)
  qt6-qpa-plugins
  # run: Qt's own dialogs in the user's language (German)
  qt6-translations-l10n
  # synthetic keys and key state on X11, the idle time
  libx11-dev libxtst-dev libxi-dev libxss-dev libxrandr-dev x11-xserver-utils
  # foreign windows: hiding the cursor and pointer barriers; xlogo and xprop for
  # the x11 tests
  libxfixes-dev x11-apps x11-utils
  # run: documents open through xdg-open; file types and the programs that open
  # them (xdg-mime, the freedesktop MIME database)
  xdg-utils shared-mime-info
  # xdg-open and xdg-mime outside a desktop environment read the file types of
  # the freedesktop MIME database through it (the install tests)
  libfile-mimeinfo-perl
  # run: system and file-type icons from the freedesktop icon theme
  adwaita-icon-theme hicolor-icon-theme
  # run: the faces scripts name (Arial, Times New Roman, Courier New) and the
  # default face of text drawn at an angle
  fonts-liberation2 fonts-dejavu-core
  # tests: DejaVu's italic, oblique and condensed faces (the font dialog keeps a
  # style across families; a font file installed by a script)
  fonts-dejavu-extra
  # fonts installed by scripts are made known to other programs (libfontconfig);
  # the font tests list them with fc-list
  libfontconfig-dev fontconfig
  # sound, media, MIDI and the mixer, the webcam (GStreamer's v4l2src at run
  # time); the tests' sound server with a null sink (pactl lists the streams
  # it plays) and their test sounds
  qt6-multimedia-dev libasound2-dev libcanberra-dev libfluidsynth-dev
  sound-theme-freedesktop fluid-soundfont-gm gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good pulseaudio pulseaudio-utils sox ffmpeg
  # run: Qt's FFmpeg media backend (in libqt6multimedia6) and the FFmpeg
  # decoders it plays MP4 (H.264, AAC), MP3, Ogg, WAV and AVI with; without a
  # sound device GStreamer plays MP4 through gst-libav's FFmpeg decoders
  libqt6multimedia6 libavcodec59 libavformat59 libswresample4 libswscale6
  gstreamer1.0-libav
  # tests of printing: reading the PDF printer's files back
  poppler-utils
  # calls into shared libraries named by scripts
  libffi-dev
  # printing through CUPS (queues, raw jobs); the tests' private print server
  libcups2-dev cups-daemon
  # foreign JScript code: Qt's JavaScript engine
  qt6-declarative-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
