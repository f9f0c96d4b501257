# Shared by start.sh and test.sh: install what is missing, then build a tree with Ninja.
# Every step is a no-op when nothing changed, so both commands take seconds when repeated.

TORVIX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

TORVIX_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-image-formats-plugins
  libcurl4-openssl-dev libsqlite3-dev zlib1g-dev libprotozero-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  qtkeychain-qt6-dev fonts-dejavu-core
  liblz4-dev libzstd-dev clang libclang-rt-14-dev
)

torvix_install_packages() {
  local missing
  missing=$(dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${TORVIX_PACKAGES[@]}" 2>&1 \
            | awk '$1 != "installed" { print $NF }' | sed 's/^.*package //; s/[^a-z0-9.+-]//g' | sort -u)
  [ -z "$missing" ] && return 0
  echo "Installing: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo to add the packages above." >&2; exit 1; }
    sudo="sudo"
  fi
  # shellcheck disable=SC2086
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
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

torvix_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d /tmp/torvix-runtime-XXXXXX)
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
}
