#!/usr/bin/env bash
# A machine without a microphone: the sound server's only source is the
# monitor of its output, which it then gives as the default source. On the
# sample content, repeat count 2, a pause of 2 seconds, and "record my turn"
# and "end when I stop" turned on by clicks; then verse 1. The reading runs
# as without them, heard on the null sink: two plays of the verse, the turn
# between them as long as the verse plus 2 s (late by at most a poll and the
# load), the countdown shown through it. Afterwards both options are off, and
# the options panel's note and standard error say why, standard error once.
# Run inside scripts/headless. Arguments: the program, the content
# generator; with ARTIFACTS set to a folder, pictures of the window with the
# options on and with the note are kept there.
set -euo pipefail
program=$1
make_content=$2

# shellcheck source=program.sh
source "$(dirname "$0")/program.sh"

readonly poll=0.5   # the poll period, seconds
readonly pause=2    # the chosen seconds
readonly verse=1.52 # verse 1 of the sample's first chapter: 38 frames at 25 a second
# The page sees a movie's end up to 0.2 s after its last frame; the sound
# server and the screen add a little.
readonly slack=0.25

pactl unload-module module-null-source
[ "$(pactl get-default-source)" = hifz_null.monitor ] ||
  { echo "no_microphone: the default source is not the output's monitor" >&2; exit 1; }

start_program "$program" "$make_content"
# shellcheck source=turn_tools.sh
source "$(dirname "$0")/turn_tools.sh"
readonly turn_options="3195 6345" # TurnOptions
keep() {
  [ -n "${ARTIFACTS:-}" ] || return 0
  mkdir -p "$ARTIFACTS"
  import -window "$window" "$ARTIFACTS/$1.png"
  cp "$work"/heard.raw "$work"/blocks "$work"/runs "$work"/shots "$ARTIFACTS/" 2>/dev/null || true
}
fail() {
  echo "no_microphone: $*" >&2
  cat "$work/program.log" >&2
  keep failed
  exit 1
}

# The turn options' panel, its background (#f6efd9) over most of it.
options_shown() {
  shot options 150x140+$((3195 / 15))+$((6345 / 15))
  [ "$(coloured "$work/options.png" 246 239 217)" -ge 10000 ]
}
options_hidden() { ! options_shown; }
# An option's label, by its top in the panel, to see its box ticked and emptied.
readonly record_turn=570 end_on_silence=1050
option_place() { echo "138x28+$(((3195 + 90) / 15))+$(((6345 + $1) / 15))"; }
shot_option() { shot "$1" "$(option_place "$2")"; }
unticked() { shot_option now "$1" && [ "$(differing "unticked-$1" now)" -lt 20 ]; }
# Clicks a control as click_control does, then waits until a region of the
# window (WxH+X+Y) shows the click's effect.
watched=
looks_changed() { shot after_click "$watched" && [ "$(differing before_click after_click)" -ge 20 ]; }
click_and_watch() { # region what container-left container-top left top width height
  watched=$1
  local what=$2
  shift 2
  shot before_click "$watched"
  click_control "$@" 0
  within 50 looks_changed || fail "$what did not show"
}
# Places of the repeat count and the pause's number in the options panel.
readonly repeat_count="35x21+$(((5475 + 825) / 15))+$(((4455 + 390) / 15))"
readonly pause_number="30x25+$(((5475 + 360) / 15))+$(((4455 + 1860) / 15))"
# The options' note: its words in dark red (#8a1c1c), thin at this size, so
# any pixel far redder than the panel counts.
note_shown() {
  shot note 138x32+$(((3195 + 90) / 15))+$(((6345 + 1530) / 15))
  [ "$(convert "$work/note.png" -depth 8 rgb:- | od -An -v -tu1 -w3 |
    awk '$1 - $2 >= 60 { n++ } END { print n + 0 }')" -ge 40 ]
}

click_and_see 513 456 "the first group"
click_and_see 508 376 "the first chapter"
click_control 0 0 6255 8520 840 360 0 # Image19: the options panel
within 100 options_shown || fail "the options panel did not open"
shot_option unticked-$record_turn $record_turn
shot_option unticked-$end_on_silence $end_on_silence
click_and_watch "$repeat_count" "2 plays" $options_panel 1395 420 480 270 # Label9
click_and_watch "$pause_number" "a pause of 2 s" $options_panel 1365 1350 300 300 # Image5(1)
click_and_watch "$(option_place $record_turn)" "\"record my turn\" ticked" \
  $turn_options 90 $record_turn 2070 420
click_and_watch "$(option_place $end_on_silence)" "\"end when I stop\" ticked" \
  $turn_options 90 $end_on_silence 2070 420
keep options-on
click_control $options_panel 630 3450 915 360 0 # Image18: close the panel
within 50 options_hidden || fail "the options panel did not close"

record hifz_null.monitor "$work/heard.raw"
recording=$recorded
sleep 0.3 # the recording's first moments stay quiet
clicked=$(awk -v r="$recording" -v n="$(now)" 'BEGIN { printf "%.3f", n - r }')
click 516 186 0 # verse 1

heard_runs() {
  sound_blocks "$work/heard.raw" 2>/dev/null >"$work/blocks"
  sound_runs "$work/blocks" >"$work/runs"
}
# The reading is over once the second play has ended and 1.5 s of quiet followed.
read_done() {
  heard_runs
  local last
  last=$(awk '$1 == "V" { n++; end = $3 } END { if (n >= 2) print end }' "$work/runs")
  [ -n "$last" ] && tail -n1 "$work/blocks" | awk -v e="$last" '{ exit !($1 > e + 1.5) }'
}
# Meanwhile the countdown's place, in a picture every few tenths of a second:
# its time into the recording and its ring's pixels.
watch_countdown() {
  local n=0 at
  while [ ! -e "$work/read" ]; do
    at=$(awk -v r="$recording" -v n="$(now)" 'BEGIN { printf "%.3f", n - r }')
    shot "ring-$n" 68x65+$((10200 / 15))+$((5760 / 15))
    echo "$n $at $(ring_pixels "$work/ring-$n.png")" >>"$work/shots"
    n=$((n + 1))
    sleep 0.2
  done
}
: >"$work/shots"
watch_countdown &
pids+=($!)
within 300 read_done || fail "the reading did not end"
touch "$work/read"
kill "${pids[0]}"
wait "${pids[0]}" "${pids[1]}" 2>/dev/null || true
heard_runs
echo "heard (kind, start, end in seconds from the recording's start):"
sed 's/^/  /' "$work/runs"

awk '$1 == "V"' "$work/runs" >"$work/verses"
[ "$(wc -l <"$work/verses")" -eq 2 ] || fail "the verse was not heard twice"
load=$(awk -v c="$clicked" 'NR == 1 { printf "%.3f", $2 - c }' "$work/verses")
read -r end1 start2 < <(awk 'NR == 1 { e = $3 } NR == 2 { print e, $2 }' "$work/verses")
gap=$(awk -v a="$end1" -v b="$start2" 'BEGIN { printf "%.2f", b - a }')
echo "the turn: ${gap} s between the plays, for the verse's ${verse} s and the ${pause} s chosen" \
  "(the first play loaded in ${load} s)"
awk -v g="$gap" -v v=$verse -v p=$pause -v poll=$poll -v l="$load" -v s=$slack \
  'BEGIN { late = g - v - p; exit !(late >= -s && late <= poll + l + s) }' ||
  fail "the turn did not run its time"

# The countdown shows in every picture well inside the turn, the last of
# them near its end.
read -r inside last < <(awk -v e="$end1" -v s="$start2" -v poll=$poll -v l="$load" '
  $2 > e + poll + 0.3 && $2 < s - l - 0.3 { n++; if ($3 >= 600) { shown++; last = $2 } }
  END { printf "%d %.2f\n", (n == shown ? n : -1), last }' "$work/shots")
echo "countdown seen in ${inside} pictures inside the turn, the last ${last} s into the recording"
[ "$inside" -ge 3 ] || fail "the countdown did not show through the turn"
awk -v t="$last" -v s="$start2" -v l="$load" 'BEGIN { exit !(t > s - l - 1.2) }' ||
  fail "the countdown did not show until the turn's end"

told=$(grep -c "the learner's turn cannot be heard" "$work/program.log" || true)
grep "the learner's turn cannot be heard" "$work/program.log" | sed 's/^/stderr: /'
[ "$told" = 1 ] || fail "standard error told it $told times, not once"
grep -q "monitor of an output" "$work/program.log" || fail "standard error did not say why"

click_control 0 0 6255 8520 840 360 0 # Image19: the options panel again
within 100 options_shown || fail "the options panel did not open again"
within 50 note_shown || fail "the panel's note did not say why"
within 50 unticked $record_turn || fail "\"record my turn\" is still ticked"
within 50 unticked $end_on_silence || fail "\"end when I stop\" is still ticked"
keep explained
echo "no_microphone: the reading ran as without recording; the options turned off and said why once"
