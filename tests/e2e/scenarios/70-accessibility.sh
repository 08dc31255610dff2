# shellcheck shell=bash
# What a screen reader reads: access_probe.exe hooks the accessibility events
# from another process, out of context, and asks each event's object what it
# is at once (AccessibleObjectFromEvent), as NVDA and JAWS do; it also reads
# the menu windows' objects and calls them. Plus type-ahead in a big folder.

ACCESS_PROBE=${E2E_ACCESS_PROBE:-$E2E_ROOT/build/windows/tests/e2e/probe/access_probe.exe}
STATE_FOCUSED=0x4 STATE_COLLAPSED=0x400 STATE_EXPANDED=0x200 STATE_HASPOPUP=0x40000000

# access ARGS... -- access_probe.exe in our wineserver, a copy of its lines in access.log
access() {
  local out rc
  out=$(wine "$ACCESS_PROBE" "$@" 2>>"$E2E_DIR/access.err" | tr -d '\r'); rc=$?
  { echo "## access $* -> $rc"; printf '%s\n' "$out"; } >>"$E2E_DIR/access.log"
  printf '%s\n' "$out"
  return $rc
}

# _acc_listen -- the event hook in the background, before the program starts
# (it ends by itself once the run's base window is gone); ACC_EVENTS is its log
_acc_listen() {
  ACC_EVENTS=$E2E_DIR/events.txt; rm -f "$ACC_EVENTS"
  wine "$ACCESS_PROBE" --events "Z:${ACC_EVENTS//\//\\}" >"$E2E_DIR/access-events.out" 2>&1 &
  ACC_PID=$!
  wait_until 10 grep -q '^hooked 1' "$ACC_EVENTS" 2>/dev/null || { fail "the event hook did not start"; return 1; }
}
_acc_done() {
  [ -n "${ACC_PID:-}" ] || return 0
  wait_until 10 eval '! kill -0 "$ACC_PID" 2>/dev/null' || kill "$ACC_PID" 2>/dev/null
  wait "$ACC_PID" 2>/dev/null; ACC_PID=
}
# _acc_line N PATTERN -- the first event after event N (in the order raised)
# matching PATTERN, as "SEQ:LINE". The log is not in that order: an event
# whose object is being asked for is written after those that come meanwhile.
_acc_line() {
  awk -v n="$1" -v re="$2" '/^seq=/ { s = substr($1, 5) + 0; if (s > n && $0 ~ re) print s ":" $0 }' "$ACC_EVENTS" 2>/dev/null |
    sort -n | head -1
}
_acc_has() { [ -n "$(_acc_line "$1" "$2")" ]; }
# _acc_after N FIRST THEN -- waits for an event after event N matching THEN,
# then for one matching FIRST, which may be logged after it; sets ACC_FIRST
# (empty if none came) and ACC_THEN as "SEQ:LINE". 1 if no THEN came in 5 s.
_acc_after() {
  wait_until 5 _acc_has "$1" "$3" || return 1
  wait_until 3 _acc_has "$1" "$2"
  ACC_FIRST=$(_acc_line "$1" "$2") ACC_THEN=$(_acc_line "$1" "$3")
}
# _acc_lines -- the last event raised so far (its number)
_acc_lines() { awk '/^seq=/ { s = substr($1, 5) + 0; if (s > m) m = s } END { print m + 0 }' "$ACC_EVENTS" 2>/dev/null; }
# _acc_bit HEX BIT -- HEX has BIT set
_acc_bit() { (( ($1 & $2) != 0 )); }
_acc_row() { access --menus | grep -E "^row hwnd=$1 " | grep -F "name=\"$2\"" | head -1; }

scenario acc_down_focus
scenario_acc_down_focus() {
  _nav_tree; _acc_listen || return
  _nav_open 'C:\nav\*' || return
  wait_until 5 _acc_has 0 "^seq=[0-9]* ev=popupstart .*role=11 " || { fail "no menu popup start for the root"; return; }
  local n line name selected
  n=$(_acc_lines)
  key Down
  wait_until 5 _acc_has "$n" '^seq=[0-9]* ev=focus .* child=[1-9]' || { fail "Down raised no focus event on a row"; return; }
  line=$(_acc_line "$n" '^seq=[0-9]* ev=focus .* child=[1-9]')
  name=$(sed -n 's/.* name="\(.*\)"$/\1/p' <<<"$line")
  _nav_state; selected=$(_nav_selected "$(_nav_list "$NAV_ROOT")")
  line=${line#*:}
  [[ $line == *" role=12 "* ]] || { fail "focus on role $(field role <<<"$line"), expected a menu item (12)"; return; }
  _acc_bit "$(field state <<<"$line")" $STATE_FOCUSED || { fail "the focused row does not say it is focused: $line"; return; }
  [ "$name" = "$selected" ] && [ -n "$name" ] || { fail "focus event names '$name', the selected row is '$selected'"; return; }
  note "Down: focus on menu item \"$name\" (focused state set when asked)"
  screenshot down-focus
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window"
  _acc_done
}

scenario acc_right_child
scenario_acc_right_child() {
  _nav_tree; _acc_listen || return
  _nav_open 'C:\nav\*' || return
  key a; wait_until 3 _nav_selected_is "$NAV_ROOT" alpha || { fail "a did not select alpha"; return; }
  local row n start focus back
  row=$(_acc_row "$NAV_ROOT" alpha)
  _acc_bit "$(field state <<<"$row")" $STATE_HASPOPUP && _acc_bit "$(field state <<<"$row")" $STATE_COLLAPSED ||
    { fail "alpha is not has-popup and collapsed: $row"; return; }
  n=$(_acc_lines)
  key Right
  _acc_after "$n" "^seq=[0-9]* ev=popupstart .*role=11 " '^seq=[0-9]* ev=focus .*name="inner"$' ||
    { fail "Right raised no focus on the child's first row"; return; }
  start=$ACC_FIRST focus=$ACC_THEN
  [ -n "$start" ] || { fail "no popup start for the child"; return; }
  [[ $start != *"root=$NAV_ROOT "* ]] || { fail "the popup start was the root's"; return; }
  (( ${start%%:*} < ${focus%%:*} )) || { fail "focus came before the child's popup start"; return; }
  [[ $focus == *" child=1 "* ]] || { fail "focus not on the first row: $focus"; return; }
  row=$(_acc_row "$NAV_ROOT" alpha)
  _acc_bit "$(field state <<<"$row")" $STATE_EXPANDED || { fail "alpha is not expanded while its child is open: $row"; return; }
  note "alpha has-popup; Right: popup start (menu popup), then focus on \"inner\" (row 1)"
  screenshot right-child
  # Left: the child's popup end, then the focus back on alpha.
  n=$(_acc_lines)
  key Left
  # (The child's own focus events name it "alpha" too: the row is child 1.)
  _acc_after "$n" '^seq=[0-9]* ev=popupend ' '^seq=[0-9]* ev=focus .* child=1 .*name="alpha"$' ||
    { fail "Left gave no focus back to alpha"; return; }
  start=$ACC_FIRST back=$ACC_THEN
  [ -n "$start" ] && (( ${start%%:*} < ${back%%:*} )) || { fail "the focus came back before the child's popup end (after line $n: end ${start%%:*}, focus ${back%%:*})"; return; }
  note "Left: popup end, then focus on alpha"
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window"
  _acc_done
}

scenario acc_default_action
scenario_acc_default_action() {
  local d=$WINEPREFIX/drive_c/accrun out
  rm -rf "$d"; mkdir -p "$d"; : >"$d/other.txt"
  printf '@echo off\r\necho ran> C:\\accrun\\marker.tmp\r\nmove /y C:\\accrun\\marker.tmp C:\\accrun\\marker.txt >nul\r\n' >"$d/run.cmd"
  _nav_open 'C:\accrun\*' || return
  out=$(access --do-default run.cmd)
  [[ $out == "do "*" hr=0x0" ]] || { fail "accDoDefaultAction on run.cmd: $out"; return; }
  wait_until 10 test -s "$d/marker.txt" || { fail "run.cmd did not run (no marker)"; return; }
  note "accDoDefaultAction on run.cmd ran it"
  expect_exit_0 "the default action"
}

scenario acc_held_object
scenario_acc_held_object() {
  _nav_tree
  _nav_open 'C:\nav\*' || return
  local held=$E2E_DIR/held.txt pid
  wine "$ACCESS_PROBE" --hold >"$held" 2>"$E2E_DIR/held.err" &
  pid=$!
  wait_until 10 grep -q '^held hwnd' "$held" || { kill "$pid" 2>/dev/null; fail "the probe got no object: $(cat "$held")"; return; }
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window with an object held" || { kill "$pid" 2>/dev/null; return 1; }
  wait_until 15 eval '! kill -0 "$pid" 2>/dev/null' || { kill "$pid" 2>/dev/null; fail "the holding client did not finish"; return; }
  wait "$pid" 2>/dev/null
  tr -d '\r' <"$held" >"$held.txt"
  local bad
  # RPC_E_DISCONNECTED, CO_E_OBJNOTCONNECTED, or (the process already gone:
  # under Wine the windows go with it) the server-died and RPC_S_* codes:
  # never an answer, never a hang.
  bad=$(grep '^after ' "$held.txt" | grep -vE 'hr=0x(80010108|800401fd|80010007|80010012|800706[0-9a-f]{2})$')
  [ "$(grep -c '^after ' "$held.txt")" = 3 ] && [ -z "$bad" ] || { fail "held object after the window: $(tr '\n' ' ' <"$held.txt")"; return; }
  note "held object answers $(grep '^after ' "$held.txt" | field hr | sort -u | tr '\n' ' ')after the window went; the process ended"
}

# C:\big: f0.txt .. f49999.txt
scenario acc_type_ahead_big
scenario_acc_type_ahead_big() {
  local d=$WINEPREFIX/drive_c/big sel
  [ -f "$d/f49999.txt" ] || { mkdir -p "$d" && (cd "$d" && touch f{0..49999}.txt); }
  start_quince 'C:\big\*' || return
  probe --wait TFolderForm --timeout 30000 >/dev/null || { fail "no menu within 30 s"; return; }
  _acc_selected() { sel=$(access --menus 0 | grep '^menu ' | sed -n 's/.* selected="\([^"]*\)".*/\1/p' | head -1); [ "$sel" = "$1" ]; }
  xdotool type --delay 150 f4999
  wait_until 30 _acc_selected f4999.txt || { fail "typing f4999 selected '$sel'"; return; }
  note "typing f4999 selected f4999.txt"
  # After a pause, one letter again: today's first-letter jump.
  sleep 1.2  # the pause itself is the input: type-ahead starts afresh after it
  key f; wait_until 10 eval '_acc_selected f49990.txt || [ "$sel" != f4999.txt ]'
  [ "$sel" != f4999.txt ] && [[ $sel == f* ]] || { fail "f after a pause selected '$sel'"; return; }
  note "f after a pause moved on to $sel"
  screenshot type-ahead
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window"
}
