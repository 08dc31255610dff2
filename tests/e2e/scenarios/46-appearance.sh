# shellcheck shell=bash
# The menus under the user's appearance: the dark app theme set in the
# prefix's registry, the switch to it while a menu is up, hidden items drawn
# ghosted and a shortcut's overlay. Pixels are read from the screenshots.

_PERSONALIZE='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
# _apps_dark 1|0 -- the user's apps use the dark theme, or not (the value
# goes again: the prefix is shared with the scenarios after this one)
_apps_dark() {
  if [ "$1" = 1 ]; then
    wine reg add "$_PERSONALIZE" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >>"$E2E_DIR/reg.log" 2>&1
  else
    wine reg delete "$_PERSONALIZE" /v AppsUseLightTheme /f >>"$E2E_DIR/reg.log" 2>&1
  fi
}

# _grey SHOT X Y W H -- "MEAN MAX MIN" grey levels (0-255) of a part of SHOT
_grey() {
  convert "$1" -crop "${4}x$5+$2+$3" +repage -colorspace Gray \
    -format '%[fx:int(255*mean+0.5)] %[fx:int(255*maxima+0.5)] %[fx:int(255*minima+0.5)]' info: 2>/dev/null
}
# _row_background SHOT ROWLINE -- mean grey of the row's top two lines
# (above any caption or icon)
_row_background() {
  local l=$2; _grey "$1" $(( $(field x <<<"$l") + 2 )) $(( $(field y <<<"$l") + 1 )) $(( $(field w <<<"$l") - 4 )) 2 | cut -d' ' -f1
}
# _row_caption_max SHOT ROWLINE -- brightest grey where the caption is drawn
_row_caption_max() {
  local l=$2 h; h=$(field h <<<"$l")
  _grey "$1" $(( $(field x <<<"$l") + 28 )) "$(field y <<<"$l")" $(( $(field w <<<"$l") - 28 - h )) "$h" | cut -d' ' -f2
}
# _row_arrow_max SHOT ROWLINE -- brightest grey in the arrow room at the row's end
_row_arrow_max() {
  local l=$2 h; h=$(field h <<<"$l")
  _grey "$1" $(( $(field x <<<"$l") + $(field w <<<"$l") - h )) "$(field y <<<"$l")" "$h" "$h" | cut -d' ' -f2
}

# _look_window_shot NAME -- the root window with a margin, settled, as NAME.png
# (and the whole screen as NAME-screen.png, which the row lines refer to)
_look_window_shot() {
  local win; win=$(grep -E "^window hwnd=$LOOK_ROOT " "$NAV_STATE")
  screenshot_settled "$1" "$(( $(field x <<<"$win") - 12 ))" "$(( $(field y <<<"$win") - 12 ))" \
    "$(( $(field w <<<"$win") + 24 ))" "$(( $(field h <<<"$win") + 24 ))"
  screenshot "$1-screen"
}

# _look_dark_checks SHOT -- the rows as the dark menus draw them: a dark
# background, light captions, a lighter grey on the selected row (bravo.txt)
# and a light arrow on the folder row
_look_dark_checks() {
  local shot=$1 plain selected folder bg sel cap arrow
  plain=$(_nav_item "$LOOK_LIST" charlie.txt) selected=$(_nav_item "$LOOK_LIST" bravo.txt)
  folder=$(_nav_item "$LOOK_LIST" alpha)
  bg=$(_row_background "$shot" "$plain") sel=$(_row_background "$shot" "$selected")
  cap=$(_row_caption_max "$shot" "$plain") arrow=$(_row_arrow_max "$shot" "$folder")
  note "dark rows: background $bg, selected $sel, caption up to $cap, arrow up to $arrow (grey levels)"
  (( bg < 60 )) || { fail "the row background is not dark: grey $bg"; return 1; }
  (( cap > 200 )) || { fail "the caption is not light on the dark row: up to $cap"; return 1; }
  (( sel > bg + 10 && sel < 120 )) || { fail "the selected row ($sel) is not a lighter dark grey than the others ($bg)"; return 1; }
  (( arrow > 180 )) || { fail "the folder row's arrow is not light: up to $arrow"; return 1; }
}

# _look_point_at_bravo -- the pointer selects bravo.txt in the root
_look_point_at_bravo() {
  local row cx cy
  row=$(_nav_item "$LOOK_LIST" bravo.txt); read -r cx cy <<<"$(_nav_centre "$row")"
  mouse_to "$cx" "$cy"
  wait_until 3 _nav_selected_is "$LOOK_ROOT" bravo.txt || { fail "the pointer did not select bravo.txt"; return 1; }
}

scenario look_dark_from_registry
scenario_look_dark_from_registry() {
  _apps_dark 1 || { fail "could not set the dark app theme in the prefix"; return; }
  _look_dark_from_registry; local status=$?
  _apps_dark 0
  return $status
}
_look_dark_from_registry() {
  _look_start && _look_point_at_bravo && _look_window_shot dark-menu &&
    _look_dark_checks "$E2E_DIR/dark-menu-screen.png" || return
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window" || return
  # The rename dialog follows too (shown on its own: input_dialog.exe).
  # Under Wine only its edit field shows it: the dialog manager paints the
  # background and the prompt in its own colours whatever the dialog answers.
  _look_input_dialog input-dialog-dark || { fail "the input dialog did not show"; return 1; }
  local dark; dark=$(convert "$E2E_DIR/input-dialog-dark.png" -colorspace Gray -threshold 15% -format '%[fx:int(100*(1-mean))]' info:)
  note "dark input dialog: ${dark}% of it nearly black"
  (( dark >= 5 )) || { fail "the input dialog's edit field is not dark (${dark}% nearly black)"; return 1; }
}

scenario look_dark_while_open
scenario_look_dark_while_open() {
  _look_start && _look_point_at_bravo || return
  _look_window_shot light-before-switch
  local bg; bg=$(_row_background "$E2E_DIR/light-before-switch-screen.png" "$(_nav_item "$LOOK_LIST" charlie.txt)")
  (( bg > 150 )) || { fail "the light look has a dark row background: grey $bg"; return; }
  _apps_dark 1 && probe --setting-change ImmersiveColorSet >/dev/null || { _apps_dark 0; fail "could not switch to the dark theme"; return; }
  wait_until 5 _look_now_dark; local status=$?
  _look_window_shot dark-after-switch
  _apps_dark 0
  (( status == 0 )) || { fail "the open menu did not turn dark within 5 s of the setting change"; return; }
  _look_dark_checks "$E2E_DIR/dark-after-switch-screen.png" || return
  app_running || { fail "Quince ended on the setting change"; return; }
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window"
}
_look_now_dark() {
  screenshot now-dark
  (( $(_row_background "$E2E_DIR/now-dark.png" "$(_nav_item "$LOOK_LIST" charlie.txt)") < 60 ))
}

# C:\ghost: the same kind of file shown and hidden, and a shortcut to the first
_ghost_tree() {
  local d=$WINEPREFIX/drive_c/ghost
  rm -rf "$d"; mkdir -p "$d"
  : >"$d/hidden.txt"; : >"$d/shown.txt"
  wine cmd /c attrib +h 'C:\ghost\hidden.txt' >>"$E2E_DIR/attrib.log" 2>&1
  probe --make-link 'C:\ghost\shown.txt' 'C:\ghost\shortcut.lnk' >>"$E2E_DIR/attrib.log"
}
# _icon_grey SHOT ROWLINE -- "MEAN MAX MIN" grey of the row's 16x16 icon
_icon_grey() {
  local l=$2; _grey "$1" $(( $(field x <<<"$l") + 6 )) $(( $(field y <<<"$l") + ($(field h <<<"$l") - 16) / 2 )) 16 16
}
_icon_crop() {
  local l=$2; convert "$1" -crop "16x16+$(( $(field x <<<"$l") + 6 ))+$(( $(field y <<<"$l") + ($(field h <<<"$l") - 16) / 2 ))" +repage "$E2E_DIR/$3.png"
}

scenario look_hidden_ghosted_and_shortcut
scenario_look_hidden_ghosted_and_shortcut() {
  _ghost_tree
  _nav_open 'C:\ghost\*' || return
  LOOK_ROOT=$NAV_ROOT LOOK_LIST=$(_nav_list "$NAV_ROOT")
  local hidden shown link
  hidden=$(_nav_item "$LOOK_LIST" hidden.txt) shown=$(_nav_item "$LOOK_LIST" shown.txt)
  link=$(_nav_item "$LOOK_LIST" shortcut); [ -n "$link" ] || link=$(_nav_item "$LOOK_LIST" shortcut.lnk)
  [ -n "$hidden" ] && [ -n "$shown" ] || { fail "C:\\ghost does not list hidden.txt and shown.txt"; return; }
  # The pointer rests on the base window, away from the rows.
  mouse_to "$BASE_X" "$BASE_Y"
  _look_window_shot ghosted
  local s="$E2E_DIR/ghosted-screen.png" gh gs
  # The darkest pixel of each icon (its outline): half transparent over
  # the light row, the hidden one's is much lighter.
  gh=$(_icon_grey "$s" "$hidden" | cut -d' ' -f3) gs=$(_icon_grey "$s" "$shown" | cut -d' ' -f3)
  _icon_crop "$s" "$hidden" icon-hidden; _icon_crop "$s" "$shown" icon-shown
  note "darkest icon pixel: hidden.txt $gh, shown.txt $gs"
  (( gh > gs + 40 )) || { fail "the hidden file's icon ($gh) is not lighter than the shown one's ($gs)"; return; }
  if [ -n "$link" ]; then
    _icon_crop "$s" "$link" icon-shortcut
    finding "shortcut row: icon pixels differing from shown.txt's: $(compare -metric AE "$E2E_DIR/icon-shortcut.png" "$E2E_DIR/icon-shown.png" null: 2>&1) of 256 (see icon-shortcut.png)"
  else
    finding "no shortcut row: $(tr -d '\r' <"$E2E_DIR/attrib.log" | tail -1)"
  fi
  click_at "$BASE_X" "$BASE_Y"
  expect_exit_0 "click on the base window"
}
