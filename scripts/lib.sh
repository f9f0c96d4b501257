# Shared by start.sh and test.sh: install what is missing, then build a tree with Ninja.
# Every step is a no-op when nothing changed, so both commands take seconds when repeated.

TORVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and running the program needs.
TORVIX_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-image-formats-plugins
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libcurl4-openssl-dev libsqlite3-dev zlib1g-dev libprotozero-dev
  libcpp-httplib-dev qtkeychain-qt6-dev fonts-dejavu-core
  liblz4-dev libzstd-dev libzip-dev rapidjson-dev
  libproj-dev proj-data
)
# What the tests, the fuzzers and the benchmarks need on top.
TORVIX_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev libxml2-utils
  dpkg-dev file lintian appstream desktop-file-utils
)

# Prints, one a line, the packages among the arguments that are not installed: never known
# to dpkg, removed, or only half there. dpkg-query fails when any name was never known, yet
# still reports the others, so its exit status says nothing here.
torvix_missing_packages() {
  local report line pkg
  report=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "$@" 2>/dev/null) || true
  local -A installed=()
  while read -r line; do
    [[ $line == "installed "* ]] && installed[${line#installed }]=1
  done <<<"$report"
  for pkg in "$@"; do
    [ -n "${installed[$pkg]:-}" ] || echo "$pkg"
  done
}

# torvix_install_packages PACKAGE... : installs those of them that are missing, with sudo
# when not root. On failure it says what failed and the command to run by hand, and exits.
torvix_install_packages() {
  local missing
  missing=$(torvix_missing_packages "$@")
  [ -z "$missing" ] && return 0
  missing=$(echo $missing)  # one line
  echo "Installing the missing packages: $missing"
  local by_hand="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Cannot install them: not running as root and sudo is missing. As root, run: $by_hand" >&2
      exit 1
    fi
    sudo=(sudo)
    by_hand="sudo sh -c '$by_hand'"
  fi
  if ! "${sudo[@]}" apt-get update -qq; then
    echo "Installing failed: 'apt-get update' did not succeed. Run by hand: $by_hand" >&2
    exit 1
  fi
  # shellcheck disable=SC2086
  if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing; then
    echo "Installing failed: 'apt-get install' did not succeed. Run by hand: $by_hand" >&2
    exit 1
  fi
  local still
  still=$(torvix_missing_packages $missing)
  if [ -n "$still" ]; then
    echo "Installing failed: still missing after apt-get: $(echo $still). Run by hand: $by_hand" >&2
    exit 1
  fi
}

# torvix_build <build dir> "<targets>" [cmake options...]
torvix_build() {
  local dir="$TORVIX_ROOT/$1" targets="$2"
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$TORVIX_ROOT" -B "$dir" -G Ninja "$@"
  fi
  # shellcheck disable=SC2086
  cmake --build "$dir" --target $targets
}

# True when Qt can start here: a display is set, or the chosen platform needs none.
torvix_display_available() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] && return 0
  local platform
  # QT_QPA_PLATFORM is a ";"-separated list of fall-backs, each "name:options".
  IFS=';' read -ra platforms <<<"${QT_QPA_PLATFORM:-}"
  for platform in "${platforms[@]}"; do
    case "${platform%%:*}" in
      offscreen|minimal|minimalegl|vnc|linuxfb|eglfs|vkkhrdisplay) return 0 ;;
    esac
  done
  return 1
}

torvix_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/torvix-runtime-XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
}
