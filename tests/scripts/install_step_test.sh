#!/usr/bin/env bash
# The install step of scripts/lib.sh and start.sh's display check, run against stand-ins for
# dpkg-query, apt-get, sudo and id placed alone on PATH, so a machine that already has every
# package still exercises the paths a fresh machine takes.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK=$(mktemp -d /tmp/torvix-install-test-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0

fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

# Real tools the scripts need besides the stand-ins; sudo deliberately not among them.
TOOLS="$WORK/tools"
mkdir -p "$TOOLS"
for tool in bash env dirname cat grep tail sed awk sort tr; do ln -s "$(command -v "$tool")" "$TOOLS/$tool"; done

STANDINS="$WORK/standins"
mkdir -p "$STANDINS"
# dpkg-query -W -f=FORMAT PKG...: answers from $STATE/status ("<status> <package>" lines) and,
# like the real one, fails for names it never knew while still reporting the others.
cat >"$STANDINS/dpkg-query" <<'STANDIN'
#!/usr/bin/env bash
rc=0
for arg in "$@"; do
  case "$arg" in -*) continue ;; esac
  line=$(grep -E " $arg\$" "$STATE/status" 2>/dev/null | tail -n 1)
  if [ -n "$line" ]; then echo "$line"; else echo "dpkg-query: no packages found matching $arg" >&2; rc=1; fi
done
exit $rc
STANDIN
# apt-get: logs each call with the user it runs as; "install" marks its packages installed
# unless APT_INSTALL_FAILS or APT_INSTALLS_NOTHING is set.
cat >"$STANDINS/apt-get" <<'STANDIN'
#!/usr/bin/env bash
echo "uid=${FAKE_UID:-0} $*" >>"$STATE/apt.log"
[ "${FAKE_UID:-0}" = 0 ] || { echo "E: permission denied" >&2; exit 100; }
case " $* " in
  *" update "*) [ -z "${APT_UPDATE_FAILS:-}" ] || exit 100 ;;
  *" install "*)
    [ -z "${APT_INSTALL_FAILS:-}" ] || { echo "E: Unable to locate package" >&2; exit 100; }
    [ -n "${APT_INSTALLS_NOTHING:-}" ] && exit 0
    for arg in "$@"; do
      case "$arg" in -*|install) ;; *) echo "installed $arg" >>"$STATE/status" ;; esac
    done ;;
esac
STANDIN
cat >"$STANDINS/sudo" <<'STANDIN'
#!/usr/bin/env bash
echo "sudo $*" >>"$STATE/sudo.log"
FAKE_UID=0 exec "$@"
STANDIN
cat >"$STANDINS/id" <<'STANDIN'
#!/usr/bin/env bash
echo "${FAKE_UID:-0}"
STANDIN
# cmake: building is not what these cases are about.
cat >"$STANDINS/cmake" <<'STANDIN'
#!/usr/bin/env bash
exit 0
STANDIN
chmod +x "$STANDINS"/*
mkdir -p "$WORK/nosudo"
for s in dpkg-query apt-get id cmake; do ln -s "$STANDINS/$s" "$WORK/nosudo/$s"; done

# run_install "<initial status lines>" VAR=VALUE... : the install step for packages alpha and
# beta in a fresh state; sets $out, $rc, $apt_log, $sudo_log.
run_install() {
  export STATE="$WORK/state-$case_name"
  rm -rf "$STATE"; mkdir -p "$STATE"
  printf '%s' "$1" >"$STATE/status"
  shift
  out=$(env -i HOME="$WORK" STATE="$STATE" PATH="${BIN:-$STANDINS}:$TOOLS" "$@" \
        bash -c 'set -euo pipefail; source "$0/scripts/lib.sh"; torvix_install_packages alpha beta; echo "went on"' \
        "$ROOT" 2>&1)
  rc=$?
  apt_log=$(cat "$STATE/apt.log" 2>/dev/null)
  sudo_log=$(cat "$STATE/sudo.log" 2>/dev/null)
}

case_name="never known"
run_install ""
[ $rc = 0 ] || fail "exit $rc: $out"
grep -q "install .*alpha beta" <<<"$apt_log" || fail "apt-get was not asked for both: $apt_log"
grep -q "went on" <<<"$out" || fail "the script did not go on: $out"

case_name="one removed, one present"
run_install $'config-files alpha\ninstalled beta\n'
[ $rc = 0 ] || fail "exit $rc: $out"
grep -q "install .* alpha$" <<<"$apt_log" || fail "apt-get was not asked for alpha alone: $apt_log"

case_name="half installed"
run_install $'half-configured alpha\ninstalled beta\n'
grep -q "install .* alpha$" <<<"$apt_log" || fail "a half-installed package was taken as present: $apt_log"

case_name="everything present"
run_install $'installed alpha\ninstalled beta\n'
[ $rc = 0 ] || fail "exit $rc: $out"
[ -z "$apt_log" ] || fail "apt-get was called: $apt_log"
[ "$out" = "went on" ] || fail "printed more than nothing: $out"

case_name="apt-get install failing"
run_install "" APT_INSTALL_FAILS=1
[ $rc != 0 ] || fail "exit 0 although apt-get failed"
grep -q "apt-get install' did not succeed" <<<"$out" || fail "does not say what failed: $out"
grep -q "Run by hand: .*apt-get install .*alpha beta" <<<"$out" || fail "no command to run by hand: $out"
! grep -q "went on" <<<"$out" || fail "went on after a failed install"

case_name="apt-get update failing"
run_install "" APT_UPDATE_FAILS=1
[ $rc != 0 ] || fail "exit 0 although apt-get update failed"
grep -q "apt-get update' did not succeed" <<<"$out" || fail "does not say what failed: $out"

case_name="apt-get succeeding without installing"
run_install "" APT_INSTALLS_NOTHING=1
[ $rc != 0 ] || fail "exit 0 although the packages are still missing"
grep -q "still missing after apt-get: alpha beta" <<<"$out" || fail "does not name what is missing: $out"

case_name="not root with sudo"
run_install "" FAKE_UID=1000
[ $rc = 0 ] || fail "exit $rc: $out"
grep -q "sudo apt-get update" <<<"$sudo_log" && grep -q "sudo env DEBIAN_FRONTEND=noninteractive apt-get install" <<<"$sudo_log" \
  || fail "apt-get not run through sudo: $sudo_log"

case_name="not root without sudo"
BIN="$WORK/nosudo" run_install "" FAKE_UID=1000
[ $rc != 0 ] || fail "exit 0 without root and sudo"
[ -z "$apt_log" ] || fail "apt-get was called: $apt_log"
grep -q "not running as root and sudo is missing. As root, run: apt-get update && .*apt-get install .*alpha beta" <<<"$out" \
  || fail "does not say what to run: $out"

# start.sh: after building (cmake is a stand-in here), no display ends it with one line.
# shellcheck disable=SC2016
display_case() { # display_case <expected 0|1> VAR=VALUE...
  local expected=$1; shift
  case_name="display: ${*:-nothing set}"
  env -i PATH="$TOOLS" "$@" bash -c 'source "$0/scripts/lib.sh"; torvix_display_available' "$ROOT"
  [ $? = "$expected" ] || fail "expected $expected"
}
display_case 1
display_case 0 DISPLAY=:0
display_case 0 WAYLAND_DISPLAY=wayland-0
display_case 0 QT_QPA_PLATFORM=offscreen
display_case 0 QT_QPA_PLATFORM=minimal:enable_fonts
display_case 0 "QT_QPA_PLATFORM=wayland;offscreen"
display_case 1 QT_QPA_PLATFORM=xcb
display_case 1 "QT_QPA_PLATFORM=wayland;xcb"

case_name="start.sh without a display"
STATE="$WORK/state-start"; mkdir -p "$STATE"
names=$(bash -c 'source "$0/scripts/lib.sh"; echo "${TORVIX_PACKAGES[@]}"' "$ROOT")
for p in $names; do echo "installed $p"; done >"$STATE/status"
out=$(env -i HOME="$WORK" STATE="$STATE" PATH="$STANDINS:$TOOLS" bash "$ROOT/scripts/start.sh" 2>&1)
rc=$?
[ $rc != 0 ] || fail "exit 0 without a display"
[ "$(wc -l <<<"$out")" = 1 ] || fail "not one line: $out"
grep -q "QT_QPA_PLATFORM=offscreen bash scripts/start.sh" <<<"$out" || fail "does not say how to run offscreen: $out"

[ $failures = 0 ] && echo "install step: all cases passed"
exit $((failures > 0))
