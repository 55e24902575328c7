# Runs the display measurements on the current X display (scripts/bench starts one), printing
# "name value" lines. Usage: bash bench/probes.sh BUILD_DIR
set -euo pipefail
build=$1
source "$(dirname "$0")/../tests/e2e/xdo.sh"
trap e2e_stop_all EXIT
probe=$build/bench/dialog_probe

# First paint, alternating so that all three see the same machine; the median of five each.
dialog=() bare=() label=()
for _ in 1 2 3 4 5; do
    dialog+=("$("$probe" paint-dialog 2>/dev/null | awk '/first_paint_ms/ {print $2}')")
    bare+=("$("$probe" paint-bare 544 355 2>/dev/null | awk '/first_paint_ms/ {print $2}')")
    label+=("$("$probe" paint-label 544 355 2>/dev/null | awk '/first_paint_ms/ {print $2}')")
done
median() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
echo "paint_dialog_ms $(median "${dialog[@]}")"
echo "paint_bare_ms $(median "${bare[@]}")"
echo "paint_label_ms $(median "${label[@]}")"

# Idle CPU over 10 s, dialog and bare window side by side, in five rounds.
dialog=() bare=() rss=()
for _ in 1 2 3 4 5; do
    "$probe" idle-dialog 10 >"$TMPDIR_PROBE/idle_dialog" 2>/dev/null &
    dialog_pid=$!
    "$probe" idle-bare 544 355 10 >"$TMPDIR_PROBE/idle_bare" 2>/dev/null &
    bare_pid=$!
    wait "$dialog_pid" "$bare_pid"
    dialog+=("$(awk '/core_fraction/ {print $2}' "$TMPDIR_PROBE/idle_dialog")")
    bare+=("$(awk '/core_fraction/ {print $2}' "$TMPDIR_PROBE/idle_bare")")
    rss+=("$(awk '/peak_rss_kb/ {print $2}' "$TMPDIR_PROBE/idle_dialog")")
done
echo "idle_dialog_core_fraction $(median "${dialog[@]}")"
echo "idle_bare_core_fraction $(median "${bare[@]}")"
echo "idle_dialog_peak_rss_kb $(median "${rss[@]}")"
echo "idle_rounds dialog ${dialog[*]} bare ${bare[*]}"

# Keystrokes into a typed model of 150, 10,000 and 1,000,000 characters.
for chars in 150 10000 1000000; do
    "$probe" type-dialog "$chars" 5 2>/dev/null | sed "s/^/type_${chars}_/"
done

# Peak resident memory of Kemrun while its dialog is open on the motherboard page.
if [ -x "$build/host/Kemrun" ]; then
    e2e_start "$TMPDIR_PROBE/kemrun" "$build/host/Kemrun"
    kemrun=$e2e_pid
    window=$(e2e_wait_window 'Квиндра' 20)
    e2e_click "$window" 96 80 # Image2, the motherboard picture
    sleep 1
    echo "kemrun_peak_rss_kb $(awk '/VmHWM/ {print $2}' "/proc/$kemrun/status")"
    e2e_close_box "$window"
    e2e_wait_exit "$kemrun" 20
fi
