# Runs the display measurements on the current X display (scripts/bench starts one, with a
# session bus), printing "name value" lines, one per round. Every comparison runs side by side
# in fresh processes, alternating which goes first, once with the session bus and once without
# one (then Qt's accessibility bridge waits for libdbus to try and start one).
# Two parts, each run on a display of its own so that each stays within xsession's time limit:
# "start" (first paint, ready, Kemrun's start) and "idle" (idle CPU, typing, Kemrun's memory).
# Usage: bash bench/probes.sh BUILD_DIR start|idle [ROUNDS]
set -euo pipefail
build=$1
part=$2
rounds=${3:-7}
source "$(dirname "$0")/../tests/e2e/xdo.sh"
trap e2e_stop_all EXIT
probe=$build/bench/dialog_probe
hook=$build/bench/libpaint_hook.so
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "probes.sh: no session bus" >&2; exit 1; }

value() { awk -v key="$1" '$1 == key { print $2 }'; }
in_env() { # bus|nobus COMMAND...
    if [ "$1" = bus ]; then "${@:2}"; else env -u DBUS_SESSION_BUS_ADDRESS "${@:2}"; fi
}
# Runs COMMAND in ENV and prints "NAME_KEY_ENV value" for each KEY it reported.
side() { # ENV NAME KEY... -- COMMAND...
    local env=$1 name=$2 out
    shift 2
    local keys=()
    while [ "$1" != -- ]; do keys+=("$1"); shift; done
    out=$(in_env "$env" "${@:2}" 2>/dev/null)
    for key in "${keys[@]}"; do echo "${name}_${key}_$env $(value "$key" <<<"$out")"; done
}

# Once untimed, so that the accessibility bus the session bus starts on demand is up and every
# file has been read once.
"$probe" paint-dialog >/dev/null 2>&1
"$probe" paint-label 544 355 >/dev/null 2>&1

[ "$part" = start ] && for round in $(seq "$rounds"); do
    for env in bus nobus; do
        first=(dialog label)
        [ $((round % 2)) -eq 0 ] && first=(label dialog)
        for later in "" later; do
            for who in "${first[@]}"; do
                if [ "$who" = dialog ]; then
                    side "$env" "dialog${later:+_later}" first_paint_ms ready_ms page_shown_on_click -- \
                        "$probe" paint-dialog $later
                else
                    side "$env" "label${later:+_later}" first_paint_ms -- "$probe" paint-label 544 355 $later
                fi
            done
        done
        for who in "${first[@]}"; do
            if [ "$who" = dialog ]; then
                side "$env" kemrun exec_to_paint_ms peak_rss_kb -- "$probe" exec "$hook" "$build/host/Kemrun"
            else
                side "$env" label_window exec_to_paint_ms peak_rss_kb -- "$probe" exec "$hook" "$build/bench/label_window"
            fi
        done
    done
done

[ "$part" = idle ] || exit 0

# Idle CPU over 10 s, dialog and bare window side by side, in five rounds each way.
for round in 1 2 3 4 5; do
    for env in bus nobus; do
        in_env "$env" "$probe" idle-dialog 10 >"$TMPDIR_PROBE/idle_dialog" 2>/dev/null &
        dialog_pid=$!
        in_env "$env" "$probe" idle-bare 544 355 10 >"$TMPDIR_PROBE/idle_bare" 2>/dev/null &
        bare_pid=$!
        wait "$dialog_pid" "$bare_pid"
        echo "idle_dialog_$env $(value core_fraction <"$TMPDIR_PROBE/idle_dialog")"
        echo "idle_bare_$env $(value core_fraction <"$TMPDIR_PROBE/idle_bare")"
        echo "idle_dialog_peak_rss_kb_$env $(value peak_rss_kb <"$TMPDIR_PROBE/idle_dialog")"
    done
done

# Keystrokes into a typed model of 150, 10,000 and 1,000,000 characters.
for chars in 150 10000 1000000; do
    "$probe" type-dialog "$chars" 5 2>/dev/null | sed "s/^/type_${chars}_/"
done

# Peak resident memory of Kemrun while its dialog is open on the motherboard page.
e2e_start "$TMPDIR_PROBE/kemrun" "$build/host/Kemrun"
kemrun=$e2e_pid
window=$(e2e_wait_window 'Квиндра' 20)
e2e_click "$window" 96 80 # Image2, the motherboard picture
sleep 1
echo "kemrun_open_peak_rss_kb $(awk '/VmHWM/ {print $2}' "/proc/$kemrun/status")"
e2e_close_box "$window"
e2e_wait_exit "$kemrun" 20
