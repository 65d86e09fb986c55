#!/usr/bin/env bash
# A click that lands while the window's new page is being made (here after
# 8 s without input, at any growth) is answered once the new page is there:
# verse 1 of the menu, clicked under the renewal's cover, starts its reading,
# whose verse is heard.
# Run inside scripts/headless. Arguments: the program, the content generator.
set -euo pipefail
program=$1
make_content=$2

# shellcheck source=program.sh
source "$(dirname "$0")/program.sh"
# shellcheck source=turn_tools.sh
source "$(dirname "$0")/turn_tools.sh"
export HIFZ_RENEW_PAGE_MB=0 HIFZ_RENEW_PAGE_IDLE=8
start_program "$program" "$make_content"

begun() { grep -c "a new one is being made" "$work/program.log" || true; }
renewals() { grep -c "a new one took its place" "$work/program.log" || true; }
begun_after() { [ "$(begun)" -gt "$1" ]; }
renewed_after() { [ "$(renewals)" -gt "$1" ]; }

click_and_see 513 456 "the first group"
click_and_see 508 376 "the first chapter"
xdotool mousemove --window "$window" 5 5
settle

# Nothing plays on the menu: a verse heard from here on answers the click.
record hifz_null.monitor "$work/heard.raw"
count=$(begun)
done_count=$(renewals)
within 600 begun_after "$count" || fail "no new page came while the learner rested"
xdotool mousemove --window "$window" 516 186 click 1
[ "$(renewals)" = "$done_count" ] || fail "the new page was there before the click"
within 200 renewed_after "$done_count" || fail "the new page never took the old one's place"
grep -o "took its place in [0-9]* ms" "$work/program.log" | tail -n1
sleep 10
sound_blocks "$work/heard.raw" >"$work/blocks"
sound_runs "$work/blocks" >"$work/runs"
echo "heard (kind, start, end in seconds from the recording's start):"
cat "$work/runs"
grep -q "^V " "$work/runs" || fail "the click under the cover was not answered: no verse was heard"
echo "page_renewal_input: a click made while the page was renewed was answered"
