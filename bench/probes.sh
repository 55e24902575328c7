# Runs the display measurements on the current X display (scripts/bench starts a fresh one, with
# a session bus), printing "name value" lines, one per round; a value that could not be measured
# is "nan". Each part runs on a display of its own, so that each stays within xsession's time
# limit. The form the other programs show comes from $TMPDIR_PROBE/form.json (dialog_probe
# form-fields).
#   start [ROUNDS]     ShowMyDialog to first paint and to ready beside the one-label window,
#                      first and later call, with the session bus and without it (then Qt's
#                      accessibility bridge waits for libdbus to try and start one)
#   paint WM [ROUNDS]  exec to map and to first paint of every program, through xwatch, in
#                      rounds that each start at another program; names end in _WM (wm, nowm)
#   idle WHO           one program left alone for 10 s through xwatch (scripts/bench runs
#                      them side by side, each on its own display): page (kemprint, the
#                      motherboard picture clicked), chooser (kemprint untouched), lineedit, or
#                      one of the other programs as it opens
#   rest               keystrokes into long models, and Kemrun's peak memory with the dialog open
#   wine WINBUILD [ROUNDS]  the Windows build under wine: exec to first paint through xwatch of
#                      kemprint.exe and of the one-label Win32 window (bench/win32), in rounds
#                      that alternate which starts first, with the prefix's wineserver kept
#                      running; then kemprint.exe left alone for 10 s on a page (the motherboard
#                      picture clicked) and on the chooser: the wakeups of its process's threads
# Usage: bash bench/probes.sh BUILD_DIR PART [ARG...]
set -euo pipefail
build=$1
part=$2
source "$(dirname "$0")/../tests/common/xdo.sh"
trap e2e_stop_all EXIT
probe=$build/bench/dialog_probe
hook=$build/bench/libpaint_hook.so
xwatch=$build/bench/xwatch
form=$TMPDIR_PROBE/form.json
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "probes.sh: no session bus" >&2; exit 1; }

value() { awk -v key="$1" '$1 == key { found = $2 } END { print found == "" ? "nan" : found }'; }
in_env() { # bus|nobus COMMAND...
    if [ "$1" = bus ]; then "${@:2}"; else env -u DBUS_SESSION_BUS_ADDRESS "${@:2}"; fi
}
# Runs COMMAND and prints "PREFIX_KEY value" for each KEY, "nan" where it reported none.
report() { # PREFIX KEY... -- COMMAND...
    local prefix=$1 out
    shift
    local keys=()
    while [ "$1" != -- ]; do keys+=("$1"); shift; done
    out=$("${@:2}" 2>/dev/null) || true
    for key in "${keys[@]}"; do echo "${prefix}_$key $(value "$key" <<<"$out")"; done
}

# Every program whose start is measured, with the command that starts it (in the array cmd).
# Qt's own programs get the paint hook, what Qt itself calls their first paint.
programs=(kemprint label_window kemrun ui_form tk yad zenity)
command_of() {
    case $1 in
        kemprint) cmd=(--preload "$hook" "$build/host/kemprint") ;;
        label_window) cmd=(--preload "$hook" "$build/bench/label_window") ;;
        kemrun) cmd=(--preload "$hook" "$build/host/Kemrun") ;;
        lineedit) cmd=(--preload "$hook" "$build/bench/lineedit_window") ;;
        ui_form) cmd=(--preload "$hook" "$build/bench/ui_form" "$(cat "$build/bench/form_path")") ;;
        tk) cmd=(python3 "$(dirname "$0")/peer_forms.py" tk "$form") ;;
        yad | zenity) mapfile -d '' cmd < <(python3 "$(dirname "$0")/peer_forms.py" "$1" "$form") ;;
    esac
}

case $part in
start)
    rounds=${3:-7}
    # Once untimed, so that the accessibility bus the session bus starts on demand is up and
    # every file has been read once.
    "$probe" paint-dialog >/dev/null 2>&1
    "$probe" paint-label 544 355 >/dev/null 2>&1
    for round in $(seq "$rounds"); do
        for env in bus nobus; do
            first=(dialog label)
            [ $((round % 2)) -eq 0 ] && first=(label dialog)
            for later in "" later; do
                for who in "${first[@]}"; do
                    if [ "$who" = dialog ]; then
                        report "dialog${later:+_later}_$env" first_paint_ms ready_ms page_shown_on_click -- \
                            in_env "$env" "$probe" paint-dialog $later
                    else
                        report "label${later:+_later}_$env" first_paint_ms -- \
                            in_env "$env" "$probe" paint-label 544 355 $later
                    fi
                done
            done
        done
    done
    ;;
paint)
    wm=$3
    rounds=${4:-7}
    for who in "${programs[@]}"; do # once untimed, as above
        command_of "$who"
        "$xwatch" "${cmd[@]}" >/dev/null 2>&1 || true
    done
    for round in $(seq "$rounds"); do
        for i in "${!programs[@]}"; do
            who=${programs[(i + round) % ${#programs[@]}]}
            command_of "$who"
            report "${who}_$wm" map_ms first_paint_ms hook_paint_ms peak_rss_kb -- "$xwatch" "${cmd[@]}"
        done
    done
    ;;
idle)
    who=$3
    click=()
    case $who in
        page) click=(--click 96,80) && command_of kemprint ;; # Image2, the motherboard picture
        chooser) command_of kemprint ;;
        *) command_of "$who" ;;
    esac
    report "$who" idle_wakeups idle_cpu_ms idle_peak_rss_kb -- "$xwatch" "${click[@]}" --idle 10 "${cmd[@]}"
    ;;
rest)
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
    ;;
wine)
    # Wine's own programs are started from the prefix's first use, so the dialog is counted
    # once that has settled.
    KEMDIAL_BUILD=$3 KEMDIAL_WINEPREFIX=$3/wine bash "$(dirname "$0")/../tests/win32/prefix.sh" >/dev/null
    KEMDIAL_BUILD=$3
    KEMDIAL_WINEPREFIX=$3/wine
    source "$(dirname "$0")/../tests/win32/wine.sh"
    trap wine_stop EXIT
    wakeups() { # PID: voluntary context switches of every thread of the process so far
        cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}'
    }
    # wine starts the program as a process of its own, beside the one it was given, named by
    # its Windows path: that of this build, not another build's on the same machine.
    pid_of() { # PROGRAM: the newest process of this build's PROGRAM.exe
        pgrep -n -f "^$(winepath -w "$wine_bin/$1.exe" 2>/dev/null | sed 's/[][\\.*^$]/\\&/g')"
    }
    # A server kept running, and started before the first round, so that no round pays for it.
    wineserver -p
    wine cmd /c exit >/dev/null 2>&1
    for round in $(seq "${4:-10}"); do
        order=(kemprint label_window)
        [ $((round % 2)) -eq 0 ] && order=(label_window kemprint)
        for program in "${order[@]}"; do
            report "wine_$program" first_paint_ms -- "$xwatch" wine "$wine_bin/$program.exe"
            # The program is ended once xwatch has ended its wine, so that no window stays for
            # the next round.
            started=$(pid_of "$program") && kill "$started"
            while [ -n "${started:-}" ] && kill -0 "$started" 2>/dev/null; do sleep 0.05; done
        done
    done
    for where in page chooser; do
        wine_start "$TMPDIR_PROBE/wine_out" kemprint
        window=$(wine_dialog 60)
        [ "$where" = page ] && wine_click "$window" 96 80 # Image2, the motherboard picture
        dialog=$(pid_of kemprint)
        sleep 2
        before=$(wakeups "$dialog")
        sleep 10
        echo "wine_${where}_idle_wakeups $(($(wakeups "$dialog") - before))"
        e2e_close_box "$window"
        e2e_wait_exit "$e2e_pid" 20
    done
    ;;
*)
    echo "probes.sh: no part $part" >&2
    exit 2
    ;;
esac
