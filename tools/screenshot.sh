#!/bin/sh
# Starts kanaboshi under a virtual X display on a writable copy of the data
# in SAMPLE_DIR and saves pictures: the result screen that start-up shows, the
# three pages of the report (データ > 成績表), and the input screen after a
# click on the result screen.
#
#   tools/screenshot.sh PROGRAM SAMPLE_DIR OUT_DIR
#
# Needs Xvfb, xdotool and ImageMagick's import.
set -eu
program=$(realpath "$1")
sample=$(realpath "$2")
out=$(realpath "$3")
mkdir -p "$out"

work=$(mktemp -d)
cp "$sample/Kanaboshi.dat" "$sample/Toto.dat" "$work/"
chmod u+w "$work"/*.dat

display=:$(( $$ % 500 + 100 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY="$display"
export QT_QPA_PLATFORM=xcb

tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
  tries=$((tries + 1)); [ "$tries" -lt 50 ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done

(cd "$work" && exec "$program") &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^Kanaboshi Ver1\.0$' | head -n 1)
sleep 1
import -window "$window" "$out/result_screen.png"

# The report of start-up's run, each page in turn; Ctrl+Tab turns the page.
xdotool windowfocus --sync "$window"
xdotool key --window "$window" alt+d
sleep 0.5
xdotool key l
report=$(xdotool search --sync --onlyvisible --name '^成績表$' | head -n 1)
sleep 1
for page in report_ledger report_balance report_levels; do
  import -window "$report" "$out/$page.png"
  xdotool key --window "$report" ctrl+Tab
  sleep 1
done
# The key closes the report before its release arrives, which X refuses.
xdotool key --window "$report" Escape 2>/dev/null || true
sleep 0.5

# The bare mark sheet leads back to the input screen.
xdotool mousemove --window "$window" 60 200 click 1
sleep 1
import -window "$window" "$out/input_screen.png"
echo "saved result_screen.png, report_ledger.png, report_balance.png, report_levels.png and input_screen.png in $out"
