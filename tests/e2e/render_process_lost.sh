#!/usr/bin/env bash
# The built program loses the process that draws its page: it draws the window
# again, as it was, and still answers clicks; losing it a second time within a
# minute ends the program, once the learner has read the program's own notice
# of it, instead of looping. Run inside scripts/headless. Arguments: the
# program, the content generator, the layout exporter.
set -euo pipefail
program=$1
make_content=$2
layout=$3

# shellcheck source=program.sh
source "$(dirname "$0")/program.sh"
start_program "$program" "$make_content"
sleep 1
shot before 150x560+640+10

# The renderer is a child of the program's zygote, with the zygote's command line.
renderer() {
  for zygote in $(pgrep -P "$pid" -f -- "--type=zygote --no-sandbox "); do
    pgrep -P "$zygote" || true
  done | head -n1
}
lost() { grep -q "$1" "$work/program.log"; }
kill -9 "$(renderer)"
within 100 lost "drawing the window again" || fail "the loss was not noticed"
same_again() { shot after 150x560+640+10 && [ "$(differing before after)" -lt 200 ]; }
within 300 same_again || fail "the window was not drawn again ($(differing before after) pixels differ)"

# It still answers: the first group's chapter list replaces the start-up text.
click_and_see 513 456 "the first group, after the loss"

kill -9 "$(renderer)"
within 100 lost "twice within a minute" || fail "the second loss was not noticed"
notice=
box() { notice=$(xdotool search --onlyvisible --name '^MsgForm$' 2>/dev/null | head -n1) && [ -n "$notice" ]; }
within 100 box || fail "the program's own notice was not shown"
sleep 1
kill -0 "$pid" || fail "the program ended before the notice was read"
# Its OK button, placed from the dialog's centre and bottom.
eval "$(xdotool getwindowgeometry --shell "$notice")"
read -r ok_x ok_y < <("$layout" | python3 -c "
import json, sys
ok = json.load(sys.stdin)['noticeOk']
print(round($WIDTH / 2 + ok['fromCentre']), round($HEIGHT + ok['fromBottom']))")
xdotool mousemove --window "$notice" "$ok_x" "$ok_y" click 1
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 1 ] || fail "the program ended with status $status, not 1"
echo "render_process_lost: drawn again after one loss, ended with status 1 after the second"
