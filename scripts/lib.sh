# Shared by the scripts: install what is missing, configure, build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# What building and running the programs needs (scripts/run).
RUN_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev nlohmann-json3-dev libcli11-dev libsqlite3-dev nettle-dev libpq-dev fonts-dejavu-core
  qt6-l10n-tools qt6-translations-l10n gettext
)
# What scripts/test adds: the test libraries, clang for the sanitizer and fuzz
# builds and its formatter, pdftotext for the PDF tests, the fixed-pitch face most
# desktops have (which the font system does not mark as such), the tools that
# build and check the Debian package and the desktop files, and the PostgreSQL
# server the register's tests start for themselves.
TEST_PACKAGES=(
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
  dpkg-dev file lintian desktop-file-utils appstream shared-mime-info libglib2.0-bin
  bash-completion libcereal-dev hyperfine postgresql-15 libpq-dev
  fonts-noto-mono
)
# A real X server with a window manager, to look at the program as a person does.
SCREEN_PACKAGES=(xvfb xauth openbox xdotool x11-utils imagemagick)
ICON_PACKAGES=(librsvg2-bin)

# install_missing PACKAGE...
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # Another apt-get (an unattended upgrade, a second script) is waited for, not failed on.
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [cmake options...]
configure() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja "$@" >/dev/null
}

# build DIR [cmake options...]: configures and builds everything.
build() {
  configure "$@"
  cmake --build "$ROOT/$1" -j "$JOBS"
}

# The compiler and linker flags Debian builds its packages with (hardening
# included), as CMake options.
debian_flags() {
  local flags cppflags ldflags
  flags=$(cd "$ROOT" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)
  cppflags=$(cd "$ROOT" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
  ldflags=$(cd "$ROOT" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
  # zarv-cfg's register module is linked as a module, hardened as the programs are.
  DEBIAN_FLAGS=("-DCMAKE_CXX_FLAGS=$flags $cppflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
                "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags")
}
