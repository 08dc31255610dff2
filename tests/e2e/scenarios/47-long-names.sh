# shellcheck shell=bash
# Long names: a menu never leaves its monitor, a caption too wide for it is
# drawn shortened (start and extension kept), and resting on that row shows
# the full name in a tooltip. On the 1920-pixel screen, and on two monitors
# of different sizes (Xephyr with Xinerama on a wide Xvfb).

# 200 characters each: LONG_NAME needs about 1,100 pixels, WIDE_NAME about
# a fifth more than the whole screen ("W" and "@" are wide letters).
LONG_NAME="Long$(printf 'x%.0s' $(seq 188))-end.txt"
WIDE_NAME="Wide$(printf 'W@%.0s' $(seq 94))-end.txt"

# C:\e2e\long: names\ (LONG_NAME, short.txt), wide\ (WIDE_NAME, short.txt),
# narrow\sub\ (WIDE_NAME, short.txt) and narrow2\sub\ (LONG_NAME, short.txt).
_long_tree() {
  local d=$WINEPREFIX/drive_c/e2e/long
  rm -rf "$d"; mkdir -p "$d/names" "$d/wide" "$d/narrow/sub" "$d/narrow2/sub"
  : >"$d/names/$LONG_NAME"; : >"$d/names/short.txt"
  : >"$d/wide/$WIDE_NAME"; : >"$d/wide/short.txt"
  : >"$d/narrow/sub/$WIDE_NAME"; : >"$d/narrow/sub/short.txt"
  : >"$d/narrow2/sub/$LONG_NAME"; : >"$d/narrow2/sub/short.txt"
}

# _long_geo LINE -- "X Y W H" of a probe line
_long_geo() { echo "$(field x <<<"$1") $(field y <<<"$1") $(field w <<<"$1") $(field h <<<"$1")"; }

# _long_inside "X Y W H" LEFT RIGHT -- the span lies within LEFT..RIGHT
_long_inside() {
  local x w; read -r x _ w _ <<<"$1"
  (( x >= $2 && x + w <= $3 ))
}

# _long_icon_drawn SHOT ROWLINE -- the row's icon column in SHOT (a whole-
# screen picture) holds more than one colour: an icon is drawn there.
_long_icon_drawn() {
  local x y h colours
  x=$(field x <<<"$2") y=$(field y <<<"$2") h=$(field h <<<"$2")
  colours=$(convert "$1" -crop "16x16+$((x + 6))+$((y + (h - 16) / 2))" +repage -format %k info: 2>/dev/null)
  (( ${colours:-0} > 2 ))
}

# _long_row_end SHOT ROWLINE OUT -- the last 14 columns of what is drawn in
# the row (its caption's end, ".txt" here; file rows have no arrow), as OUT.png
_long_row_end() {
  local x y w h trim tw tx
  x=$(field x <<<"$2") y=$(field y <<<"$2") w=$(field w <<<"$2") h=$(field h <<<"$2")
  convert "$1" -crop "${w}x$h+$x+$y" +repage "$E2E_DIR/$3-row.png" || return 1
  trim=$(convert "$E2E_DIR/$3-row.png" -trim -format '%w %X' info:) || return 1
  read -r tw tx <<<"$trim"
  convert "$E2E_DIR/$3-row.png" -crop "14x$h+$((${tx#+} + tw - 14))+0" +repage "$E2E_DIR/$3.png"
}

# _long_root_case START_X PATH -- opens PATH at START_X,200 and checks that
# the root lies on the screen, flipped only when it fits left of the
# pointer; the short row and its icon are on the screen. Sets LONG_STATE,
# LONG_WIN (geometry), LONG_LIST.
_long_root_case() {
  local sx=$1 x w
  START_X=$sx _nav_open "$2" || return
  LONG_STATE=$(cat "$NAV_STATE")
  LONG_WIN=$(_long_geo "$(grep -E "^window hwnd=$NAV_ROOT " <<<"$LONG_STATE")")
  LONG_LIST=$(_nav_list "$NAV_ROOT")
  read -r x _ w _ <<<"$LONG_WIN"
  _long_inside "$LONG_WIN" 0 1920 || { fail "pointer $sx: menu at $LONG_WIN leaves the screen"; return; }
  if (( sx + w <= 1920 )); then
    (( x == sx )) || { fail "pointer $sx: a ${w}-px menu that fits opened at $x"; return; }
  elif (( sx - w >= 0 )); then
    (( x + w == sx )) || { fail "pointer $sx: menu $x..$((x + w)) not flipped onto the pointer"; return; }
  else
    (( x == 0 )) || { fail "pointer $sx: menu fitting neither side at $x, not on the left edge"; return; }
  fi
  screenshot_settled "root-at-$sx"
  local row; row=$(_nav_item "$LONG_LIST" short.txt)
  _long_inside "$(_long_geo "$row")" 0 1920 || { fail "pointer $sx: the short row at $(_long_geo "$row") leaves the screen"; return; }
  _long_icon_drawn "$E2E_DIR/root-at-$sx.png" "$row" || { fail "pointer $sx: no icon drawn on the short row"; return; }
}

scenario long_name_root_on_screen
scenario_long_name_root_on_screen() {
  _long_tree
  local sx spans=''
  for sx in 200 1000 1800; do
    _long_root_case "$sx" 'C:\e2e\long\names\' || return
    spans+=" $sx:$LONG_WIN"
    _end_by_click >/dev/null || return
  done
  note "menus (pointer:x y w h)$spans"
}

# _long_no_tip -- no tooltip shows
_long_no_tip() { ! probe --tips | grep -q '^tip '; }
_long_tip_is() { probe --tips | grep '^tip ' | field text | grep -qxF "$1"; }

scenario long_name_shortened_with_tip
scenario_long_name_shortened_with_tip() {
  _long_tree
  _long_root_case 1000 'C:\e2e\long\wide\' || return
  local x w long short t0 ms
  read -r x _ w _ <<<"$LONG_WIN"
  # Wider than the screen: as wide as it, with the caption shortened. The
  # list still holds the whole name (what keys and readers are given).
  (( x == 0 && w == 1920 )) || { fail "menu at $LONG_WIN, expected the whole screen width"; return; }
  long=$(_nav_item "$LONG_LIST" "$WIDE_NAME") short=$(_nav_item "$LONG_LIST" short.txt)
  [ -n "$long" ] || { fail "no row holds the whole name"; return; }
  grep -q 'selected=1' <<<"$long$short" && { fail "a row is selected before the pointer moved"; return; }
  # The caption ends as the name does (".txt", drawn as in "short.txt"),
  # not with the ellipsis of a caption cut at its end.
  _long_row_end "$E2E_DIR/root-at-1000.png" "$long" long-end && _long_row_end "$E2E_DIR/root-at-1000.png" "$short" short-end ||
    { fail "could not crop the rows' ends"; return; }
  [ "$(compare -metric AE "$E2E_DIR/long-end.png" "$E2E_DIR/short-end.png" null: 2>&1)" = 0 ] ||
    { fail "the long caption does not end as its name (see long-end.png, short-end.png)"; return; }
  _long_no_tip || { fail "a tooltip shows before the pointer rests on a row"; return; }
  # Resting on the long row: after the hover time, its full name.
  local cx cy; read -r cx cy <<<"$(_nav_centre "$long")"
  t0=$(now)
  mouse_to "$cx" "$cy"
  wait_until 4 _long_tip_is "$WIDE_NAME" || { fail "no tooltip with the full name: $(probe --tips | head -1)"; return; }
  ms=$(awk -v a="$t0" -v b="$(date +%s.%N)" 'BEGIN{printf "%d", (b-a)*1000}')
  (( ms >= 300 )) || { fail "the tooltip showed after $ms ms, before the hover time"; return; }
  local tip; tip=$(probe --tips | grep '^tip ')
  _long_inside "$(_long_geo "$tip")" 0 1920 || { fail "the tooltip at $(_long_geo "$tip") leaves the screen"; return; }
  screenshot_settled tooltip
  # The pointer on the tip is still on the row below it.
  wait_until 2 _nav_selected_is "$NAV_ROOT" "$WIDE_NAME" || { fail "the long row is not selected under its tooltip"; return; }
  # To the short row: the tip goes, and a name shown whole gets none.
  read -r cx cy <<<"$(_nav_centre "$short")"
  mouse_to "$cx" "$cy"
  wait_until 2 _long_no_tip || { fail "the tooltip stayed after the pointer left its row"; return; }
  holds_for 1 _long_no_tip || { fail "a tooltip showed for a name drawn whole"; return; }
  note "menu $LONG_WIN; tooltip after $ms ms at $(_long_geo "$tip")"
  _end_by_click
}

scenario long_name_child_of_narrow_parent
scenario_long_name_child_of_narrow_parent() {
  _long_tree
  local root child cline clist row cx cy
  START_X=20 _nav_open 'C:\e2e\long\narrow\' || return
  row=$(_nav_item "$(_nav_list "$NAV_ROOT")" sub); read -r cx cy <<<"$(_nav_centre "$row")"
  mouse_to "$cx" "$cy"
  wait_until 5 _nav_menus_are 2 || { fail "resting on sub opened no window"; return; }
  root=$(_long_geo "$(grep -E "^window hwnd=$NAV_ROOT " "$NAV_STATE")")
  child=$(_nav_child); clist=$(_nav_list "$child")
  wait_until 5 eval '_nav_state; [ -n "$(_nav_item "$clist" short.txt)" ]' || { fail "the child lists no short.txt"; return; }
  cline=$(_long_geo "$(grep -E "^window hwnd=$child " "$NAV_STATE")")
  # Neither right of its parent nor left of it has room: on the screen's
  # left edge, over its parent.
  [ "$(cut -d' ' -f1,3 <<<"$cline")" = "0 1920" ] || { fail "child at $cline (parent $root), expected 0 and 1920 wide"; return; }
  screenshot_settled child
  row=$(_nav_item "$clist" short.txt)
  _long_inside "$(_long_geo "$row")" 0 1920 || { fail "the child's short row at $(_long_geo "$row") leaves the screen"; return; }
  _long_icon_drawn "$E2E_DIR/child.png" "$row" || { fail "no icon drawn on the child's short row"; return; }
  note "parent $root, child $cline"
  _end_by_click
}

# Two monitors side by side, of different sizes: a host Xvfb 2560x1024 with
# Xephyr on it (1280x1024 at 0,0 and 1280x720 at 1280,0, Xinerama), and a
# prefix of its own in which Wine reads the monitors from Xinerama
# (UseXRandR=N) with a wineserver of its own. Sets LONG_HOST.
_long_two_start() {
  LONG_SAVED_DISPLAY=$DISPLAY LONG_SAVED_PREFIX=$WINEPREFIX
  local fd=$E2E_DIR/host.display
  : >"$fd"
  Xvfb -displayfd 9 -screen 0 2560x1024x24 -dpi 96 -nolisten tcp -noreset 9>"$fd" >"$E2E_DIR/xvfb-host.log" 2>&1 &
  LONG_HOST_PID=$!
  wait_until 10 test -s "$fd" || return 1
  LONG_HOST=":$(tr -dc 0-9 <"$fd")"
  fd=$E2E_DIR/xephyr.display; : >"$fd"
  DISPLAY=$LONG_HOST Xephyr -displayfd 9 -screen 1280x1024+0+0 -screen 1280x720+1280+0 +xinerama -dpi 96 \
    -nolisten tcp -noreset 9>"$fd" >"$E2E_DIR/xephyr.log" 2>&1 &
  LONG_XEPHYR_PID=$!
  wait_until 10 test -s "$fd" || return 1
  export DISPLAY=":$(tr -dc 0-9 <"$fd")"
  quince_prefix "$E2E_PREFIX-2mon" || return 1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXRandR /d N /f >"$E2E_DIR/reg.log" 2>&1 || return 1
  wineserver -p
  wine cmd /c exit 0 >>"$E2E_DIR/reg.log" 2>&1
}
_long_two_stop() {
  [ -n "${LONG_SAVED_PREFIX:-}" ] || return 0
  stop_app
  wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
  rm -rf "$E2E_PREFIX-2mon"
  local p
  for p in "${LONG_XEPHYR_PID:-}" "${LONG_HOST_PID:-}"; do
    [ -n "$p" ] && { kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; }
  done
  LONG_XEPHYR_PID='' LONG_HOST_PID=''
  export DISPLAY=$LONG_SAVED_DISPLAY WINEPREFIX=$LONG_SAVED_PREFIX
  LONG_SAVED_PREFIX=''
}
# _long_two_mouse X Y -- Xephyr's pointer follows the host's: both move
_long_two_mouse() {
  DISPLAY=$LONG_HOST xdotool mousemove "$1" "$2"
  mouse_to "$1" "$2"
}

scenario long_name_two_monitors
scenario_long_name_two_monitors() {
  _long_two_start || { _long_two_stop; fail "could not start two monitors (Xephyr) with a prefix of their own"; return; }
  _long_tree
  _long_two; local status=$?
  _long_two_stop
  return $status
}
_long_two() {
  local scr
  # The first Wine process on the display also makes Xephyr take moves.
  scr=$(probe | grep '^screen')
  [ "$(field monitors <<<"$scr")" = 2 ] || { fail "Wine sees $(field monitors <<<"$scr") monitors: $scr"; return; }
  local sx geo found=''
  # Pointer on the second monitor, the menu fitting on neither side of it
  # there: flipped, it would lie mostly on the first monitor.
  for sx in 1400 2000; do
    _long_two_mouse "$sx" 300
    run_app 'C:\e2e\long\names\' || { fail "quince.exe did not start"; return; }
    _nav_rows_listed_two || { fail "pointer $sx: no menu with its rows"; return; }
    geo=$(_long_geo "$(grep -E "^window hwnd=$NAV_ROOT " "$NAV_STATE")")
    _long_inside "$geo" 1280 2560 || { fail "pointer $sx: menu at $geo is not on the second monitor (1280..2560)"; return; }
    found+=" $sx:$geo"
    screenshot_settled "two-monitors-at-$sx"
    _long_two_mouse 2500 50 && xdotool click 1
    expect_exit_0 "click on the base window" || return
  done
  # A narrow root near the second monitor's left edge whose sub-folder is
  # wider than that monitor: the child, as wide as the monitor, lies on it.
  _long_two_mouse 1300 300
  run_app 'C:\e2e\long\narrow\' || { fail "quince.exe did not start"; return; }
  _nav_rows_listed_two || { fail "no narrow menu with its rows"; return; }
  local row cx cy child cgeo
  row=$(_nav_item "$(_nav_list "$NAV_ROOT")" sub); read -r cx cy <<<"$(_nav_centre "$row")"
  _long_two_mouse "$cx" "$cy"
  wait_until 5 _nav_menus_are 2 || { fail "resting on sub opened no window"; return; }
  child=$(_nav_child)
  wait_until 5 eval '_nav_state; [ -n "$(_nav_item "$(_nav_list "$child")" short.txt)" ]' || { fail "the child lists nothing"; return; }
  cgeo=$(_long_geo "$(grep -E "^window hwnd=$child " "$NAV_STATE")")
  [ "$(cut -d' ' -f1,3 <<<"$cgeo")" = "1280 1280" ] || { fail "child at $cgeo, expected at 1280 and as wide as the second monitor"; return; }
  screenshot_settled two-monitors-child
  note "menus (pointer:x y w h)$found; child of a narrow parent at $cgeo"
  _long_two_mouse 2500 50 && xdotool click 1
  expect_exit_0 "click on the base window"
}
# _nav_rows_listed_two -- the root menu is up with its rows; NAV_ROOT
_nav_rows_listed_two() {
  local out
  out=$(probe --wait TFolderForm --timeout 15000) || return 1
  NAV_ROOT=$(window_line TFolderForm <<<"$out" | field hwnd)
  wait_until 5 _nav_rows_listed
}
