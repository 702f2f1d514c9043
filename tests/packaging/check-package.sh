#!/usr/bin/env bash
# Installs a build tree into a scratch directory and makes its Debian
# packages, and checks what an administrator would get: the files in their
# places, a desktop entry and metainfo that the validators accept, a manual
# page that renders without warnings, and a manager package that declares its
# run-time dependencies and holds nothing of the stand-in service.
#
# Usage: check-package.sh BUILD_DIR VERSION
# Needs a built tree (the manager, the stand-in service, the translations and
# the generated icons and manual page); it builds nothing itself.
set -uo pipefail

build="${1:?usage: check-package.sh BUILD_DIR VERSION}"
version="${2:?usage: check-package.sh BUILD_DIR VERSION}"
app_id="example.halvane.hvc"
# The class of the manager's windows (X11's WM_CLASS), which the desktop
# entry's StartupWMClass names.
window_class="hvc"
arch="$(dpkg --print-architecture)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failures=0
checks=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() {
    checks=$((checks + 1))
}

# Every path the manager's package must hold, as dpkg lists them.
manager_files=(
    /usr/bin/hvc
    /opt/halvane/rc/langs/hvc_en_US.qm
    /opt/halvane/rc/langs/hvc_ru_RU.qm
    /opt/halvane/rc/icons/Halvane-blue.ico
    /opt/halvane/rc/doc/EULA.html
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    /usr/share/icons/hicolor/scalable/apps/hvc.svg
    /usr/share/icons/hicolor/48x48/apps/hvc.png
    /usr/share/icons/hicolor/128x128/apps/hvc.png
    /usr/share/icons/hicolor/256x256/apps/hvc.png
    /usr/share/man/man1/hvc.1.gz
    /usr/share/doc/hvc/copyright
)
sim_files=(
    /usr/bin/hvc-service-sim
    /usr/share/hvc-service-sim/scenarios/client-server.json
    /usr/share/hvc-service-sim/scenarios/autonomous.json
    /usr/share/doc/hvc-service-sim/copyright
)

# The validators print errors and warnings (E:, W:, "error:", "warning:");
# hints and pedantic notes are allowed.
validate_desktop_files() {
    local root="$1" where="$2" output status
    check
    output="$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)"
    status=$?
    if [ "$status" -ne 0 ] || grep -qiE '(error|warning):' <<<"$output"; then
        fail "desktop-file-validate on the $where desktop entry:"
        echo "$output"
    fi
    check
    output="$(appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1)"
    status=$?
    if [ "$status" -ne 0 ] || grep -qE '^[EW]:' <<<"$output"; then
        fail "appstreamcli validate on the $where metainfo:"
        echo "$output"
    fi
    # The entry starts what the package installs, with the icon it installs.
    check
    grep -qx 'Exec=hvc' "$root/usr/share/applications/$app_id.desktop" ||
        fail "the $where desktop entry does not start hvc"
    check
    grep -qx 'Icon=hvc' "$root/usr/share/applications/$app_id.desktop" ||
        fail "the $where desktop entry does not show the hvc icon"
    # The developer in the form AppStream 1.0 reads (an id and a name).
    check
    python3 - "$root/usr/share/metainfo/$app_id.metainfo.xml" <<'PY' ||
import sys
import xml.etree.ElementTree as ET
developer = ET.parse(sys.argv[1]).getroot().find("developer")
sys.exit(0 if developer is not None and developer.get("id") and developer.findtext("name") else 1)
PY
        fail "the $where metainfo has no developer element with an id and a name"
    # The dock matches the running window to the entry by its class.
    check
    grep -qx "StartupWMClass=$window_class" "$root/usr/share/applications/$app_id.desktop" ||
        fail "the $where desktop entry does not name the window class $window_class"
    check
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
        "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
        fail "the $where metainfo does not launch $app_id.desktop"
}

# --- cmake --install into a scratch DESTDIR ---------------------------------
stage="$scratch/stage"
if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    fail "cmake --install failed:"
    cat "$scratch/install.log"
    echo "0 passed, 1 failed"
    exit 1
fi
for path in "${manager_files[@]}" "${sim_files[@]}"; do
    check
    [ -s "$stage$path" ] || fail "cmake --install left no $path"
done
validate_desktop_files "$stage" "installed"

# The manual page renders without a warning and has the sections an
# administrator looks for.
check
man_warnings="$(gzip -dc "$stage/usr/share/man/man1/hvc.1.gz" | groff -man -Tutf8 -ww -z 2>&1)"
[ -z "$man_warnings" ] || fail "the manual page renders with warnings: $man_warnings"
man_text="$(gzip -dc "$stage/usr/share/man/man1/hvc.1.gz" | groff -man -Tutf8 -P-cbou 2>/dev/null)"
for text in NAME SYNOPSIS DESCRIPTION KEYS FILES "EXCHANGE OBJECTS" "EXIT STATUS" ENVIRONMENT \
    Halvane_HVC_mutex Halvane_client_to_HVCUM_MQ Halvane_HVCUM_to_client_MQ 102400 \
    /opt/halvane/etc/halvane.lsf /opt/halvane/keys/master-key "LANG  ru_RU" \
    /dev/shm/sem.Halvane_HVC_mutex /dev/shm/Halvane_client_to_HVCUM_MQ "whatever they say"; do
    check
    # A filled line is justified with runs of blanks wherever groff puts
    # them; a text within one is looked for with its blanks squeezed.
    grep -qF -- "$text" <<<"$man_text" || grep -qF -- "$text" <<<"$(tr -s ' ' <<<"$man_text")" ||
        fail "the manual page does not show \"$text\""
done
check
gzip -dc "$stage/usr/share/man/man1/hvc.1.gz" | cmp -s - "$(dirname "$0")/../../docs/hvc.1" ||
    fail "the installed manual page is not docs/hvc.1"

# --- the running window names its menu entry -------------------------------
# The manager as the tests start it (the same entry point, pointed at a
# scratch root and object names of its own), on a display of its own beside
# the stand-in service: its window's class must be the entry's
# StartupWMClass, and the desktop file name it gives (Wayland's app id) the
# entry's file name.
window_identity() {
    local under_test="$build/tests/hvc-under-test" sim="$build/sim/hvc-service-sim"
    local run="$scratch/window" suffix="_package_$$" display="" window="" class="" pids=()
    for program in "$under_test" "$sim"; do
        check
        [ -x "$program" ] || { fail "no $program to start"; return; }
    done
    for tool in Xvfb xwininfo xprop; do
        check
        command -v "$tool" >/dev/null || { fail "$tool is not installed"; return; }
    done
    mkdir -p "$run/root" "$run/home"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" 2>/dev/null &
    pids+=($!)
    for _ in $(seq 100); do
        display="$(cat "$run/display")"
        [ -n "$display" ] && break
        sleep 0.1
    done
    "$sim" --scenario "$(dirname "$0")/../../sim/scenarios/client-server.json" --suffix "$suffix" \
        >"$run/service.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -e "/dev/shm/sem.Halvane_HVC_mutex$suffix" ] && break
        sleep 0.1
    done
    DISPLAY=":$display" QT_QPA_PLATFORM=xcb HOME="$run/home" HVC_TEST_ROOT="$run/root" \
        HVC_TEST_SUFFIX="$suffix" HVC_TEST_DEADLINE=10 "$under_test" >"$run/manager.log" 2>&1 &
    pids+=($!)
    if [ -n "$display" ]; then
        for _ in $(seq 300); do
            window="$(xwininfo -display ":$display" -root -children 2>/dev/null |
                awk '/"Halvane client manager"/ { print $1; exit }')"
            [ -n "$window" ] && break
            sleep 0.1
        done
    fi
    [ -n "$window" ] && class="$(xprop -display ":$display" -id "$window" WM_CLASS 2>/dev/null)"
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    # The note of the lock's holder the manager made under these names.
    rm -f "/dev/shm/Halvane_HVC_mutex$suffix.holder"
    check
    if [ -z "$window" ]; then
        fail "the manager's window did not come up on a display of its own:"
        cat "$run/manager.log" "$run/service.log"
        return
    fi
    check
    # The class is the second name (the first is the instance, which is
    # the program's file name: hvc when installed).
    [[ "$class" == "WM_CLASS(STRING) = \""*"\", \"$window_class\"" ]] ||
        fail "the manager's window has the class $class, not \"$window_class\" as the desktop entry says"
    check
    grep -qx "desktop file name: $app_id" "$run/manager.log" ||
        fail "the manager does not name its desktop entry $app_id: $(grep 'desktop file name' "$run/manager.log")"
}
window_identity

# --- the Debian packages ----------------------------------------------------
packages="$scratch/packages"
check
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$packages" >"$scratch/cpack.log" 2>&1; then
    fail "cpack failed:"
    cat "$scratch/cpack.log"
fi
manager_deb="$packages/hvc_${version}_${arch}.deb"
sim_deb="$packages/hvc-service-sim_${version}_${arch}.deb"
for deb in "$manager_deb" "$sim_deb"; do
    check
    [ -f "$deb" ] || fail "cpack made no $(basename "$deb"); it made: $(find "$packages" -maxdepth 1 -name '*.deb' -printf '%f ' 2>/dev/null)"
done

if [ -f "$manager_deb" ]; then
    contents="$(dpkg-deb --contents "$manager_deb" | awk '{ print $6 }' | sed 's|^\./|/|')"
    for path in "${manager_files[@]}"; do
        check
        grep -qxF -- "$path" <<<"$contents" || fail "hvc_${version}_${arch}.deb lacks $path"
    done
    # Nothing of the stand-in service, under any name.
    check
    if grep -qE 'service-sim|scenario|hvsim' <<<"$contents"; then
        fail "the manager's package holds the stand-in service:"
        grep -E 'service-sim|scenario|hvsim' <<<"$contents"
    fi

    field() { dpkg-deb --field "$manager_deb" "$1"; }
    check
    [ "$(field Package)" = hvc ] || fail "Package is \"$(field Package)\""
    check
    [ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", not $version"
    check
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\""
    check
    [ "$(field Section)" = admin ] || fail "Section is \"$(field Section)\""
    check
    [ "$(field Maintainer)" = "Halvane developers <support@halvane.example>" ] ||
        fail "Maintainer is \"$(field Maintainer)\""
    depends="$(field Depends)"
    # Each run-time library the manager links, by its Debian package.
    for needed in 'libqt5core5a' 'libqt5gui5' 'libqt5widgets5' 'libqt5dbus5' \
        'libboost-serialization1\.81\.0' 'libboost-locale1\.81\.0' 'libboost-filesystem1\.81\.0' \
        'libcrypt1' 'libssl3' 'openssl' 'libc6'; do
        check
        grep -qE "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
    done

    # The packaged program is a stripped executable, and the packaged
    # desktop entry and metainfo validate as well.
    unpacked="$scratch/unpacked"
    dpkg-deb --extract "$manager_deb" "$unpacked"
    description="$(file -b "$unpacked/usr/bin/hvc")"
    check
    grep -q '^ELF 64-bit LSB pie executable' <<<"$description" ||
        fail "/usr/bin/hvc is not an executable: $description"
    check
    grep -q ', stripped' <<<"$description" || fail "/usr/bin/hvc is not stripped: $description"
    validate_desktop_files "$unpacked" "packaged"
fi

if [ -f "$sim_deb" ]; then
    contents="$(dpkg-deb --contents "$sim_deb" | awk '{ print $6 }' | sed 's|^\./|/|')"
    for path in "${sim_files[@]}"; do
        check
        grep -qxF -- "$path" <<<"$contents" || fail "the stand-in service's package lacks $path"
    done
    check
    if grep -qxE '/usr/bin/hvc|/opt/.*' <<<"$contents"; then
        fail "the stand-in service's package holds the manager's files"
    fi
fi

echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
