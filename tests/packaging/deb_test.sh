#!/usr/bin/env bash
# deb_test.sh BUILD_DIR CPACK SOURCE_ROOT
# Packs BUILD_DIR into the two Debian packages (compiling nothing), unpacks them into a
# temporary root with dpkg -x, and checks them as a machine would see them: the files and the
# metadata, lintian, the installed client playing a short autoplay in local mode without the
# source tree, and the installed server started with its systemd unit's command line.
set -uo pipefail

build_dir=$1
cpack=$2
source_root=$3

failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}
pass() {
    echo "ok: $*"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrocat-deb.XXXXXX")
server_pid=
lintian_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    [ -n "$lintian_pid" ] && kill "$lintian_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Nothing of the developer's environment leaks in: no source root, no settings, no display.
for variable in $(compgen -e | grep '^KESTROCAT_'); do
    unset "$variable"
done
unset DISPLAY WAYLAND_DISPLAY

# --- Build -----------------------------------------------------------------------------------
if ! "$cpack" --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAILED: cpack"
    exit 1
fi
client_deb=$(ls "$work"/out/kestrocat_*.deb 2>/dev/null)
server_deb=$(ls "$work"/out/kestrocat-server_*.deb 2>/dev/null)
if [ ! -f "$client_deb" ] || [ ! -f "$server_deb" ]; then
    ls -l "$work/out"
    echo "FAILED: cpack did not write kestrocat_*.deb and kestrocat-server_*.deb"
    exit 1
fi

lintian --fail-on error "$client_deb" "$server_deb" >"$work/lintian.log" 2>&1 &
lintian_pid=$!

root="$work/root"
mkdir -p "$root"
dpkg -x "$client_deb" "$root" && dpkg -x "$server_deb" "$root" || {
    echo "FAILED: dpkg -x"
    exit 1
}

# --- Files -----------------------------------------------------------------------------------
while read -r kind path; do
    case $kind in
    x) [ -x "$root/$path" ] && [ -f "$root/$path" ] ;;
    d) [ -d "$root/$path" ] ;;
    f) [ -s "$root/$path" ] ;;
    esac && pass "$path" || fail "$path missing ($kind)"
done <<'EOF'
x usr/games/kestrocat
d usr/share/kestrocat/assets/Resources/Prefabs
d usr/share/kestrocat/assets/Resources/Localization
d usr/share/kestrocat/assets/Resources/Audio
f usr/share/kestrocat/config/shared.toml
f usr/share/kestrocat/config/kestrocat.toml
f usr/share/kestrocat/config/client.toml
f usr/share/kestrocat/config/sdk.toml
f usr/share/kestrocat/config/server.toml
f usr/share/applications/kestrocat.desktop
f usr/share/man/man6/kestrocat.6.gz
f usr/share/doc/kestrocat/copyright
f usr/share/doc/kestrocat/changelog.gz
x usr/bin/kestrocat-server
f etc/kestrocat/shared.toml
f etc/kestrocat/server.toml
f usr/lib/systemd/system/kestrocat-server.service
f usr/share/man/man1/kestrocat-server.1.gz
f usr/share/doc/kestrocat-server/copyright
f usr/share/doc/kestrocat-server/changelog.gz
EOF

for size in 48 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/kestrocat.png"
    if file "$icon" 2>/dev/null | grep -q "PNG image data, $size x $size,"; then
        pass "icon ${size}x${size}"
    else
        fail "icon ${size}x${size}: $(file "$icon" 2>&1)"
    fi
done

desktop="$root/usr/share/applications/kestrocat.desktop"
for line in "Exec=kestrocat" "Icon=kestrocat" "Type=Application"; do
    grep -qx "$line" "$desktop" && pass "desktop entry: $line" || fail "desktop entry lacks $line"
done
grep -q '^Categories=Game;' "$desktop" && pass "desktop entry in Games" || fail "desktop entry not in Game"
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 && pass "desktop-file-validate" ||
    fail "desktop-file-validate: $(cat "$work/desktop.log")"

# An installed file that names the checkout would break on every other machine.
if baked=$(grep -rlF "$source_root" "$root"); then
    fail "files naming $source_root: $baked"
else
    pass "no file names the source tree"
fi

# --- Metadata --------------------------------------------------------------------------------
client_version=$(dpkg-deb -f "$client_deb" Version)
server_version=$(dpkg-deb -f "$server_deb" Version)
changelog_version=$(zcat "$root/usr/share/doc/kestrocat/changelog.gz" | head -n 1 | sed -n 's/^kestrocat (\([^)]*\)).*/\1/p')
client_says=$("$root/usr/games/kestrocat" --version 2>&1)
server_says=$("$root/usr/bin/kestrocat-server" --version 2>&1)
[ -n "$client_version" ] && [ "$client_says" = "kestrocat $client_version" ] &&
    [ "$server_says" = "kestrocat-server $client_version" ] && [ "$server_version" = "$client_version" ] &&
    [ "$changelog_version" = "$client_version" ] && pass "one version: $client_version" ||
    fail "versions differ: packages $client_version/$server_version, changelog $changelog_version, " \
        "--version \"$client_says\" / \"$server_says\""

client_depends=$(dpkg-deb -f "$client_deb" Depends)
server_depends=$(dpkg-deb -f "$server_deb" Depends)
for expected in "client libc6" "client libsdl2-2.0-0" "client fonts-wqy-microhei" "server libc6" \
    "server libsqlite3-0" "server adduser"; do
    read -r package library <<<"$expected"
    depends=$client_depends
    [ "$package" = server ] && depends=$server_depends
    [[ ", $depends" == *", $library"* ]] && pass "$package depends on $library" ||
        fail "$package does not depend on $library: $depends"
done
if [[ "$server_depends" == *sdl* ]]; then
    fail "server depends on SDL: $server_depends"
fi

mkdir -p "$work/control"
dpkg-deb -e "$server_deb" "$work/control"
[ "$(sort "$work/control/conffiles")" = "$(printf '/etc/kestrocat/server.toml\n/etc/kestrocat/shared.toml')" ] &&
    pass "conffiles" || fail "conffiles: $(cat "$work/control/conffiles")"

# --- The client ------------------------------------------------------------------------------
home="$work/home"
mkdir -p "$home"
(
    cd "$work" &&
        HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" \
            "$root/usr/games/kestrocat" --headless --fast --autoplay 1 >"$work/client.log" 2>&1
)
client_rc=$?
if [ $client_rc -eq 0 ] && grep -q "^KestroCat: local server on .* data in $home/data/kestrocat\$" "$work/client.log" &&
    grep -q "^Summary: " "$work/client.log" && [ -s "$home/data/kestrocat/kestrocat-server.db" ]; then
    pass "installed client plays in local mode with its data in the XDG data folder"
else
    tail -n 40 "$work/client.log"
    fail "installed client (exit $client_rc)"
fi

# --- The server ------------------------------------------------------------------------------
# The maintainer script, told the package went into another root, only writes the secrets
# there: any call that would change this machine fails the test.
stubs="$work/stubs"
mkdir -p "$stubs"
for command in adduser chown deb-systemd-helper deb-systemd-invoke systemctl; do
    printf '#!/bin/sh\necho "called $0 $*" >>"%s/system-calls"\nexit 1\n' "$work" >"$stubs/$command"
    chmod +x "$stubs/$command"
done
secrets="$root/etc/kestrocat/secrets.toml"
PATH="$stubs:$PATH" DPKG_ROOT="$root" sh "$work/control/postinst" configure >"$work/postinst.log" 2>&1 ||
    fail "postinst configure: $(cat "$work/postinst.log")"
first=$(cat "$secrets" 2>/dev/null)
PATH="$stubs:$PATH" DPKG_ROOT="$root" sh "$work/control/postinst" configure "$client_version" >>"$work/postinst.log" 2>&1 ||
    fail "postinst upgrade: $(cat "$work/postinst.log")"
[ -f "$work/system-calls" ] && fail "postinst in another root changed the system: $(cat "$work/system-calls")"
if grep -qE '^key = "[A-Za-z0-9]{8}"$' "$secrets" && [ "$(grep -cE '^client_(id|secret) = "[0-9a-f]{32}"$' "$secrets")" = 2 ] &&
    [ "$(stat -c %a "$secrets")" = 600 ] && [ "$(cat "$secrets")" = "$first" ] &&
    ! grep -qF "$(grep '^key' "$root/etc/kestrocat/shared.toml")" "$secrets"; then
    pass "postinst writes secrets of its own once, owner-only"
else
    fail "secrets: mode $(stat -c %a "$secrets" 2>&1); $(cat "$secrets" 2>&1)"
fi

unit="$root/usr/lib/systemd/system/kestrocat-server.service"
for setting in "User=kestrocat" "Restart=on-failure" "StateDirectory=kestrocat" "ProtectSystem=strict" \
    "NoNewPrivileges=yes"; do
    grep -qx "$setting" "$unit" && pass "unit: $setting" || fail "unit lacks $setting"
done

# The unit's command line with the package's paths moved into the temporary root.
state="$work/state"
mkdir -p "$state"
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
command_line=$(sed -e "s|/usr/bin/|$root/usr/bin/|g" -e "s|/etc/kestrocat|$root/etc/kestrocat|g" \
    -e "s|/var/lib/kestrocat|$state|g" <<<"$exec_start")
read -r -a argv <<<"$command_line"
for arg in "${argv[@]}"; do
    if [[ $arg == /* && $arg != "$root"/* && $arg != "$state"* ]]; then
        fail "the unit's command line names $arg outside the package"
    fi
done

if command -v systemd-analyze >/dev/null 2>&1; then
    sed "s|^ExecStart=.*|ExecStart=$command_line|" "$unit" >"$work/kestrocat-server.service"
    systemd-analyze verify --man=no "$work/kestrocat-server.service" >"$work/verify.log" 2>&1 &&
        pass "systemd-analyze verify" || fail "systemd-analyze verify: $(cat "$work/verify.log")"
    # The hardening keeps the exposure in systemd's "OK" band, at most 2.0 (the threshold counts tenths).
    systemd-analyze security --offline=yes --threshold=20 "$work/kestrocat-server.service" >"$work/security.log" 2>&1 &&
        pass "unit exposure $(grep -o 'level for .*: [0-9.]*' "$work/security.log")" ||
        fail "unit exposure above 2.0: $(grep -v '^✓' "$work/security.log")"
fi

# The listeners take free ports, so the check runs beside anything else on the machine.
KESTROCAT_SERVER_HTTP_LISTEN=127.0.0.1:0 KESTROCAT_SERVER_SOCKET_LISTEN=127.0.0.1:0 \
    KESTROCAT_SERVER_ADMIN_LISTEN=127.0.0.1:0 HOME="$home" "${argv[@]}" >"$work/server.log" 2>&1 &
server_pid=$!
ready=
for _ in $(seq 1 300); do
    if ready=$(grep -m 1 '^kestrocat-server ready http=[0-9]* socket=[0-9]*$' "$work/server.log"); then
        break
    fi
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -n "$ready" ] && [ -s "$state/kestrocat-server.db" ]; then
    pass "installed server with the unit's command line: $ready, database in the state folder"
else
    fail "installed server did not start: $(cat "$work/server.log")"
fi
kill -TERM "$server_pid" 2>/dev/null
wait "$server_pid"
server_rc=$?
server_pid=
[ $server_rc -eq 0 ] && pass "server stops on SIGTERM" || fail "server exit $server_rc on SIGTERM: $(tail -n 5 "$work/server.log")"

help=$("$root/usr/bin/kestrocat-server" --help 2>&1)
[[ $help == *"--defaults TEXT=$root/etc/kestrocat"* ]] && pass "server defaults beside its prefix" ||
    fail "server's default --defaults is not $root/etc/kestrocat: $(grep -A1 -- --defaults <<<"$help")"

# --- lintian ---------------------------------------------------------------------------------
wait "$lintian_pid"
lintian_rc=$?
lintian_pid=
grep -v 'running with root privileges' "$work/lintian.log"
[ $lintian_rc -eq 0 ] && pass "lintian: no error" || fail "lintian (exit $lintian_rc)"

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all packaging checks passed"
