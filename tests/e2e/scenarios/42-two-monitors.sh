# shellcheck shell=bash
# Two monitors side by side, of different heights: Xephyr with two screens
# and Xinerama on a host Xvfb, and a prefix of its own that asks Wine for
# Xinerama instead of XRandR (which reports one output). Xephyr's pointer
# follows the host's: both are moved.

TM_LEFT_W=1280 TM_LEFT_H=1024 TM_RIGHT_W=1280 TM_RIGHT_H=720

# _tm_server VAR ARGS... -- starts an X server with -displayfd; VAR_PID and
# VAR (the display) are set
_tm_server() {
  local var=$1 fd=$E2E_DIR/$1.display; shift
  : >"$fd"
  "$@" -displayfd 9 -nolisten tcp -noreset 9>"$fd" >"$E2E_DIR/$var.log" 2>&1 &
  printf -v "${var}_PID" '%s' $!
  wait_until 10 test -s "$fd" || { e2e_log "$1 did not start"; return 1; }
  printf -v "$var" ':%s' "$(tr -dc 0-9 <"$fd")"
}

# _tm_up -- the two-monitor display and its prefix replace ours until _tm_down
_tm_up() {
  TM_SAVED_DISPLAY=$DISPLAY TM_SAVED_PREFIX=$WINEPREFIX
  _tm_server TM_HOST Xvfb -screen 0 $((TM_LEFT_W + TM_RIGHT_W))x${TM_LEFT_H}x24 || return
  DISPLAY=$TM_HOST _tm_server TM_EPHYR Xephyr -screen ${TM_LEFT_W}x${TM_LEFT_H}+0+0 \
    -screen ${TM_RIGHT_W}x${TM_RIGHT_H}+${TM_LEFT_W}+0 +xinerama || return
  export DISPLAY=$TM_EPHYR
  TM_PREFIX=$E2E_ROOT/build/wine/e2e-prefix-2mon
  rm -rf "$TM_PREFIX"
  cp -a "$QUINCE_STATE/prefix-template" "$TM_PREFIX" || return
  export WINEPREFIX=$TM_PREFIX
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >>"$E2E_DIR/wine-2mon.log" 2>&1
  # The .txt association doubles what each caption costs: the captions take
  # seconds to come, long enough to move the pointer meanwhile.
  wine reg add 'HKCR\.txt' /ve /d txtfile /f >>"$E2E_DIR/wine-2mon.log" 2>&1
  wineserver -w
  wineserver -p
  # A first Wine process on the display: Xephyr's pointer moves only then.
  TM_SCREEN=$(probe | grep '^screen ')
}

_tm_down() {
  [ -n "${TM_PREFIX:-}" ] && WINEPREFIX=$TM_PREFIX wineserver -k 2>/dev/null
  [ -n "${TM_EPHYR_PID:-}" ] && kill "$TM_EPHYR_PID" 2>/dev/null
  [ -n "${TM_HOST_PID:-}" ] && kill "$TM_HOST_PID" 2>/dev/null
  TM_EPHYR_PID='' TM_HOST_PID=''
  export DISPLAY=$TM_SAVED_DISPLAY WINEPREFIX=$TM_SAVED_PREFIX
}

_tm_mouse_to() {
  DISPLAY=$TM_HOST xdotool mousemove "$1" "$2"
  mouse_to "$1" "$2"
}

# "X W" of the root menu window (the only visible one)
_tm_root() { probe | grep -E '^window .*class=TFolderForm .*visible=1' | head -1 | { read -r l; echo "$(field x <<<"$l") $(field w <<<"$l")"; }; }

scenario two_monitors_root_keeps_its_monitor
scenario_two_monitors_root_keeps_its_monitor() {
  local d=${E2E_PREFIX}-2mon-tree
  # Many rows whose captions come in after the show, the widest last.
  rm -rf "$d"; mkdir -p "$d"
  (cd "$d" && touch f{00001..30000}.txt && for i in 1 2 3; do touch "zz a caption much wider than every other one here, $i.txt"; done)
  _tm_up || { _tm_down; fail "no two-monitor display"; return; }
  _tm_body "$d"; local rc=$?
  _tm_down
  rm -rf "$d"
  return $rc
}

_tm_body() {
  grep -q 'monitors=2' <<<"$TM_SCREEN" || { fail "Wine sees no two monitors: $TM_SCREEN"; return; }
  mv "$1" "$WINEPREFIX/drive_c/wide" || return
  _tm_mouse_to 300 800
  run_app 'C:\wide\*' || { fail "quince.exe did not start"; return; }
  local out x0 w0 x w moved_w
  out=$(probe --wait TFolderForm --timeout 20000) || { fail "no visible TFolderForm within 20 s"; return; }
  out=$(window_line TFolderForm <<<"$out"); x0=$(field x <<<"$out") w0=$(field w <<<"$out")
  # Onto the other monitor while the captions still come.
  _tm_mouse_to $((TM_LEFT_W + 400)) 300
  local t; t=$(now)
  read -r x moved_w <<<"$(_tm_root)"
  _tm_widened() { read -r x w <<<"$(_tm_root)"; (( x + w <= TM_LEFT_W )) || return 0; (( w > moved_w )); }
  wait_until 30 _tm_widened || { fail "the window did not widen after the pointer left (captions all in before? width $w0 -> $moved_w)"; return; }
  local took; took=$(elapsed "$t")
  (( x + w <= TM_LEFT_W && x >= 0 )) || { fail "widened onto the other monitor: left $x width $w (opened at $x0, monitor 0..$TM_LEFT_W)"; return; }
  _tm_on_its_own() { read -r x w <<<"$(_tm_root)"; (( x == x0 && x + w <= TM_LEFT_W )); }
  holds_for 1 _tm_on_its_own || { fail "left its monitor: left $x width $w (opened at $x0)"; return; }
  note "widened $w0 -> $moved_w -> $w px, the last $took s after the pointer left its monitor; left edge stayed at $x0"
  screenshot two-monitors
  _tm_mouse_to $((TM_LEFT_W + 600)) 600
  xdotool click 1
  expect_exit_0 "click on the base window"
}
