#!/usr/bin/env bash
# What a blind operator hears: Orca itself on the test's display and a session bus of the test's
# own, speaking through speech-dispatcher's dummy output, and the plain C host operated by keys
# alone. Each step checks what Orca sent to speech (the SPEECH OUTPUT lines of its debug log),
# waiting for the line, never for a time:
# - the window heard as it opens, and the covered Button1 heard as leading nowhere;
# - the motherboard page: its name on entering it; Orca's "read title" giving the page's title;
#   the description announced once after typing "77" (not once per key); "where am I" on the
#   combo box keeping its caption; Orca's "read status bar" and its flat review reading the
#   description; the boxes
#   heard by their own names ("DDR", "IDE RAID"), the row's caption once on entering the row;
#   the link heard as a link;
# - the processor page, in a second run: its name, and "Далее" telling what it will return,
#   which Enter returns.
# Skipped (status 77) where Orca is not installed or cannot start.
set -euo pipefail
me=${0##*/}
if [ "${1:-}" != --inside ]; then
    for program in orca speech-dispatcher /usr/libexec/at-spi-bus-launcher gsettings script; do
        if ! command -v "$program" >/dev/null; then
            echo "$me: skipped: $program is not installed (scripts/setup installs Orca and speech-dispatcher)"
            exit 77
        fi
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # Orca's settings, dconf's and speech-dispatcher's all go into the test's own folders; speech
    # goes to the dummy output, which makes no sound. Orca speaks in the session's language.
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/run
    export XDG_CACHE_HOME=$work/home/.cache XDG_DATA_HOME=$work/home/.local/share
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_RUNTIME_DIR" "$work/prefs"
    chmod 700 "$XDG_RUNTIME_DIR"
    printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    unset LC_ALL LANGUAGE
    export LANG=ru_RU.UTF-8 KEMDIAL_ORCA_WORK=$work
    status=0
    dbus-run-session -- bash "$0" --inside \
        2> >(grep -v -e 'dbus-daemon\[' -e 'SpiRegistry daemon' -e 'keyEventError' >&2) || status=$?
    # Orca started speech-dispatcher, which outlives it for a few seconds.
    pidfile=$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid
    if [ -s "$pidfile" ]; then
        kill "$(cat "$pidfile")" 2>/dev/null || true
    fi
    exit "$status"
fi

source "$(dirname "$0")/../common/xdo.sh"
work=$KEMDIAL_ORCA_WORK
log=$work/orca.log
# A failed run leaves Orca's log and the screen beside its screenshots.
keep_log() {
    local status=$?
    e2e_stop_all
    if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
        e2e_screenshot failed >/dev/null 2>&1 || true
        tr -d '\r' <"$log" >"$e2e_shots/orca.log"
        echo "$me: Orca's log: $e2e_shots/orca.log" >&2
    fi
}
trap keep_log EXIT

e2e_start "$work/bus" /usr/libexec/at-spi-bus-launcher --launch-immediately
gsettings set org.gnome.desktop.interface toolkit-accessibility true
# Orca writes its log in blocks to a file but a line at a time to a terminal: it runs in one of
# script's, which copies every line to the log at once. Orca also refuses to start beside any
# other Orca of the same user on the machine, which it finds among the running processes: where
# the system allows it, it runs in a process namespace of its own, where it sees none.
isolated=
if unshare --pid --fork --mount-proc true 2>/dev/null; then
    isolated="unshare --pid --fork --mount-proc --kill-child"
fi
e2e_start "$work/orca" script --quiet --flush --return \
    --command "$isolated orca --debug-file=/dev/tty -u '$work/prefs'" "$log"
orca_pid=$e2e_pid
for _ in $(seq 600); do
    grep -q 'Чтение с экрана включено' "$log" 2>/dev/null && break
    if ! e2e_running "$orca_pid"; then
        echo "$me: skipped: Orca ended before it was ready: $(tail -n3 "$log" | tr '\r\n' '  ')"
        exit 77
    fi
    sleep 0.1
done
grep -q 'Чтение с экрана включено' "$log" || e2e_fail "Orca was not ready within 60 s"

# What Orca said since the last mark, one utterance a line, as its log quotes it.
spoken() {
    grep -a 'SPEECH OUTPUT: ' "$log" | tail -n +$((marked + 1)) | tr -d '\r' \
        | sed -E "s/.*SPEECH OUTPUT: //; s/ ?\[?(\{'established': [A-Za-z]+\})?\]?\$//"
}
mark() {
    marked=$(grep -a -c 'SPEECH OUTPUT: ' "$log" || true)
}
# hear REGEX: Orca says something matching REGEX (extended, against the quoted utterance) within
# 30 s of the mark.
hear() {
    for _ in $(seq 300); do
        spoken | grep -q -E -- "$1" && return
        sleep 0.1
    done
    echo "Orca said, since the last key:" >&2
    spoken | sed 's/^/  /' >&2
    e2e_fail "Orca did not say /$1/ within 30 s"
}
# unheard REGEX: nothing since the mark matched REGEX (checked once what follows it was heard).
unheard() {
    if spoken | grep -q -E -- "$1"; then
        spoken | sed 's/^/  /' >&2
        e2e_fail "Orca said /$1/"
    fi
}
press() {
    mark
    xdotool key --delay 60 "$@"
}

host="$KEMDIAL_BUILD/tests/c_host"
open_window() {
    mark
    e2e_start "$work/out" env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 KEMDIAL_SITE_URL=http://kemdial.test/ "$host"
    window=$(e2e_wait_window_of "$e2e_pid" 20)
    e2e_activate "$window"
    # The window, then the covered button with the focus, told apart from the way on.
    hear "^'Квиндра - Копьютеры рамка"
    hear "^'Button1 нажимаемая кнопка"
    hear "^'Проверочная кнопка, дальше не ведёт"
}

open_window
press Tab
hear "^'Системная плата нажимаемая кнопка"
press Return
hear "^'Системная плата панель"
hear "^'Фирма - производитель редактируемое поле со списком"

# Typed, a quarter of a second between the keys: the new description once the operator pauses,
# not once per key.
mark
xdotool type --delay 250 77
hear "^'уведомление 77 FDD\\\\'"
unheard "уведомление 7 FDD"
# Orca takes a second press of the same key within half a second for a double press: the
# commands on Enter are kept apart by other keys.
press Insert+KP_Enter # read title
hear "^'Системная плата'"
press Tab
hear "^'Чипсет редактируемое поле со списком"
press KP_Enter # where am I
hear "^'Чипсет редактируемое поле со списком"

# The boxes by their own names, each row's caption once, as the focus enters the row.
press Tab
hear "^'Слоты панель"
hear "^'AGP кнопка-флажок"
press Insert+KP_Enter Insert+KP_Enter # read status bar, then the default button if there is one
status_bar_mark=$marked
hear "^'Описание строка состояния"
hear "^'77 FDD\\\\'"
# Flat review, from the window's bottom line (the link) up: the covered Button1, then the strip,
# read by its text. (Each press of the same key comes after another key: see above.) Meanwhile
# the status-bar command has named no default button: the window has none.
press Insert+KP_Page_Up
hear "^'kemdial.test'"
press KP_Home
hear "^'Button1'"
press KP_Up
hear "^'Button1'"
press KP_Home
hear "^'77 FDD\\\\'"
marked=$status_bar_mark
unheard "Кнопка по умолчанию"
press Tab
hear "^'PCI-E кнопка-флажок"
unheard "Слоты"
press Tab
hear "^'Память панель"
hear "^'DDR кнопка-флажок"
press Tab
hear "^'DDRII кнопка-флажок"
unheard "Память"

# Back past the first field and the covered button to the link and the RAID boxes.
for box in DDR PCI-E AGP; do
    press shift+Tab
    hear "^'$box кнопка-флажок"
done
press shift+Tab
hear "^'Чипсет редактируемое поле со списком"
press shift+Tab
hear "^'Фирма - производитель редактируемое поле со списком"
press shift+Tab
hear "^'Button1 нажимаемая кнопка"
press shift+Tab
hear "^'kemdial.test ссылка"
press shift+Tab
hear "^'Модель редактируемое поле со списком"
press shift+Tab
hear "^'Контроллеры панель"
hear "^'SATA RAID кнопка-флажок"
unheard "^'Контроллеры кнопка-флажок"
press shift+Tab
hear "^'IDE RAID кнопка-флажок"
e2e_wm_close "$window"
e2e_wait_exit "$e2e_pid"
[ "$(cat "$work/out")" = '77 FDD\' ] ||
    e2e_fail "the motherboard page returned '$(cat "$work/out")', status $e2e_status: $(cat "$work/out.err")"
echo "$me: the motherboard page heard as it should be"

# The processor page: "Далее" tells what it returns.
open_window
press Tab Tab
hear "^'Процессор нажимаемая кнопка"
press space
hear "^'Процессор панель"
hear "^'Сокет редактируемое поле со списком"
press Tab
hear "^'Далее нажимаемая кнопка"
description=$(spoken | grep -a -A1 "^'Далее нажимаемая кнопка" | tail -n1)
press Return
e2e_wait_exit "$e2e_pid"
returned=$(iconv -f CP1251 -t UTF-8 "$work/out")
[ "$description" = "'$returned'" ] || e2e_fail "Далее was described as $description, the page returned '$returned'"
echo "$me: the processor page heard as it should be; Далее told $description"
