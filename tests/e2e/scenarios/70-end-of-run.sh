# shellcheck shell=bash
# How a run ends from the keyboard and under hurried hands: Escape in the
# root and Alt+F4 on any menu end it (no invisible window is left to eat the
# next click), and many runs ended at random moments all end cleanly.

# _other_program -- a window of another program, up before the menu
# (drop_target.exe reports the clicks it gets); sets DROP_OUT
_other_program() { DROP_X=1300 DROP_Y=600 DROP_W=400 DROP_H=300 _drop_start; }
_other_got_click() { grep -q '^click ' "$DROP_OUT"; }

scenario end_escape_in_root
scenario_end_escape_in_root() {
  _nav_tree
  _other_program || return
  _end_escape_in_root; local status=$?
  _drop_stop
  return $status
}
_end_escape_in_root() {
  _nav_open 'C:\nav\*' || return
  key Escape
  expect_exit_0 "Escape in the root menu" || return
  # Nothing of the run is left over the screen: the next click is the
  # other program's.
  click_at 1500 750
  wait_until 5 _other_got_click || { fail "the click after the run never reached the other program"; return; }
  note "the next click reached the other program"
}

scenario end_alt_f4_on_menus
scenario_end_alt_f4_on_menus() {
  _nav_start 'C:\nav\*' || return
  key alt+F4
  expect_exit_0 "Alt+F4 on the root menu" || return
  _nav_open 'C:\nav\*' || return
  # alpha is the first row: Down selects it, Right opens its window.
  key Down Right
  wait_until 5 _nav_menus_are 2 || { fail "Right opened no child window"; return; }
  wait_until 3 _nav_selected_is "$(_nav_child)" inner || { fail "the child did not take the keys"; return; }
  key alt+F4
  expect_exit_0 "Alt+F4 on a child menu"
}

# A folder of 3,000 files and 50 sub-folders, each run ended by Escape or a
# click outside at a random moment from the root's first showing to 600 ms
# after it. Every run must end within 2 s with exit code 0 and no crash.
E2E_STRESS_RUNS=${E2E_STRESS_RUNS:-100}
E2E_STRESS_ENDS=${E2E_STRESS_ENDS:-both}  # or escape, click
# E2E_ON_STUCK: a command run with the PID and the artefact folder of a run
# that has not ended within 2 s (to take its threads' stacks, say).

_stress_tree() {
  local d=$WINEPREFIX/drive_c/stress i
  [ -d "$d" ] && return
  mkdir -p "$d"
  for i in $(seq -w 1 50); do mkdir "$d/sub$i"; : >"$d/sub$i/in.txt"; done
  (cd "$d" && for i in $(seq -w 1 3000); do : >"f$i.txt"; done)
}
# Both the base window and the root menu are mapped.
_stress_root_shown() { [ "$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l)" -ge 2 ]; }
_stress_has_keys() { [ "$(xdotool getwindowfocus getwindowpid 2>/dev/null)" = "$APP_PID" ]; }

scenario end_stress_random_moments
scenario_end_stress_random_moments() {
  _stress_tree
  local i how delay rc t0 slowest=0 ms escapes=0 clicks=0 silent=0
  RANDOM=28
  t0=$(now)
  for i in $(seq "$E2E_STRESS_RUNS"); do
    start_quince 'C:\stress\' || return
    if ! wait_until 10 _stress_root_shown; then
      probe --items >"$E2E_DIR/never-shown.txt"; screenshot never-shown
      fail "run $i: the root never showed ($(grep -c '^window .*visible=1' "$E2E_DIR/never-shown.txt") windows visible)"
      return
    fi
    delay=$(printf '0.%03d' $((RANDOM % 600)))
    how=$E2E_STRESS_ENDS
    [ "$how" = both ] && { if (( RANDOM % 2 )); then how=escape; else how=click; fi; }
    # A key goes where the X server has its focus: the moment counts from
    # when the window manager has handed it to the program.
    if [ "$how" = escape ] && ! wait_until 5 _stress_has_keys; then
      fail "run $i: the keyboard focus never came to the program"; return
    fi
    sleep "$delay"
    local t; t=$(now)
    if [ "$how" = escape ]; then escapes=$((escapes + 1)); key Escape
    else clicks=$((clicks + 1)); click_at "$BASE_X" "$BASE_Y"; fi
    rc=$(E2E_POLL=0.01 wait_exit 2)
    ms=$(awk -v a="$t" -v b="$(now)" 'BEGIN{printf "%d", (b-a)*1000}')
    (( ms > slowest )) && slowest=$ms
    crashed && { fail "run $i ($how after ${delay}s): $(grep -m1 -E 'Unhandled' "$E2E_DIR/app.err")"; return; }
    # A unix SIGSEGV (139) with nothing on stderr is Wine's process exit
    # (a fault in the program's own code is reported as an unhandled
    # exception): a core dump showed the process's end signalled to a thread
    # that was still leaving, inside glibc's thread exit. The program's own
    # threads no longer leave at that moment (they wait for the end), which
    # took away the case seen, about once in 1,500 to 4,400 runs; Wine's own
    # threads still may. One such end per scenario is recorded as a finding
    # (findings.txt); a second one, or any other end, fails.
    if [ "$rc" = 139 ] && [ ! -s "$E2E_DIR/app.err" ] && [ "$silent" = 0 ]; then
      silent=1; finding "run $i ($how after ${delay}s): the Wine process died of SIGSEGV with nothing on stderr"
      continue
    fi
    if [ "$rc" = timeout ]; then
      # Slow or stuck: what is left on the screen, then a longer wait.
      probe --items >"$E2E_DIR/stuck.txt"; screenshot stuck
      [ -n "${E2E_ON_STUCK:-}" ] && "$E2E_ON_STUCK" "$APP_PID" "$E2E_DIR"
      rc="timeout, then $(wait_exit 10)"
    fi
    [ "$rc" = 0 ] || { fail "run $i ($how after ${delay}s): exit code $rc within 2 s"; return; }
  done
  note "$E2E_STRESS_RUNS runs ($escapes Escape, $clicks click) in $(elapsed "$t0") s, slowest end ${slowest} ms"
}
