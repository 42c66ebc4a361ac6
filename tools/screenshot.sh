#!/bin/sh
# Starts kanaboshi under a virtual X display on a writable copy of the data
# in SAMPLE_DIR and saves pictures: the result screen that start-up shows, the
# three pages of the report (データ > 成績表), the input screen after a click
# on the result screen, the data menu's dialogs and questions and the analysis
# menu's dialogs, with each chart of its checks, each reached from the
# keyboard and left with Escape. The settings file is a fresh one in the
# copy's folder, so that the analysis dialogs show their default choices.
#
#   tools/screenshot.sh PROGRAM SAMPLE_DIR OUT_DIR
#
# Needs Xvfb, xdotool, xclip and ImageMagick's import.
set -eu
program=$(realpath "$1")
sample=$(realpath "$2")
out=$(realpath "$3")
mkdir -p "$out"

work=$(mktemp -d)
cp "$sample/Kanaboshi.dat" "$sample/Toto.dat" "$work/"
chmod u+w "$work"/*.dat
# The pools and the league, for 期待値.
for csv in Pools.csv League.csv Aliases.csv; do
  if [ -f "$sample/$csv" ]; then cp "$sample/$csv" "$work/"; chmod u+w "$work/$csv"; fi
done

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
export XDG_CONFIG_HOME="$work"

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

# Presses key $2 in window $1. Without a window manager nothing gives a
# window the focus, and taking a picture may move it: each key first focuses
# its window.
press() {
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
  sleep 0.5
}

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
# A key sent to the window alone would close the report before its release
# arrives, which X refuses, and the next Escape would go unheard.
press "$report" Escape

# The bare mark sheet leads back to the input screen.
xdotool mousemove --window "$window" 60 200 click 1
sleep 1
import -window "$window" "$out/input_screen.png"

# Opens the data menu's entry with accelerator $1 (and presses the keys $3
# in the dialog), saves the window titled $2 as $4 and closes it by Escape.
shoot_dialog() {
  # Without a window manager nothing gives the focus back to the window.
  xdotool windowfocus --sync "$window"
  xdotool key alt+d
  sleep 0.5
  xdotool key "$1"
  dialog=$(xdotool search --sync --onlyvisible --name "$2" | tail -n 1)
  sleep 1
  if [ -n "$3" ]; then
    press "$dialog" "$3"
    inner=$(xdotool search --sync --onlyvisible --name "$5" | tail -n 1)
    sleep 1
    import -window "$inner" "$out/$4"
    press "$inner" Escape
  else
    import -window "$dialog" "$out/$4"
  fi
  press "$dialog" Escape
}

shoot_dialog c '^データ点検$' '' data_check.png
shoot_dialog a '^組み合わせを登録$' '' card_editor.png
shoot_dialog a '^組み合わせを登録$' Return register_round.png '^Kanaboshi$'
shoot_dialog r '^結果と払戻金$' '' results.png
shoot_dialog t '^レーティング$' '' ratings.png
shoot_dialog t '^レーティング$' alt+f refit.png '^結果から再計算$'
# A change to undo, 結果と払戻金 saved as it opens; then 元に戻す's question,
# answered by Escape.
xdotool windowfocus --sync "$window"
xdotool key alt+d
sleep 0.5
xdotool key r
results=$(xdotool search --sync --onlyvisible --name '^結果と払戻金$' | tail -n 1)
sleep 1
press "$results" Return
sleep 1
shoot_dialog u '^Kanaboshi$' '' undo.png
# Opens the analysis menu's entry with accelerator $1, waits for the window
# titled $2 to show its figures and saves it as $3; then, for each further
# pair of a key and a file, presses the key and saves it again.
shoot_analysis() {
  entry=$1 title=$2 picture=$3
  shift 3
  xdotool windowfocus --sync "$window"
  xdotool key alt+a
  sleep 0.5
  xdotool key "$entry"
  dialog=$(xdotool search --sync --onlyvisible --name "$title" | tail -n 1)
  sleep 2
  import -window "$dialog" "$out/$picture"
  while [ "$#" -ge 2 ]; do
    press "$dialog" "$1"
    sleep 1
    import -window "$dialog" "$out/$2"
    shift 2
  done
  press "$dialog" Escape
}

shoot_analysis v '^予想の検証$' evaluation.png alt+n evaluation_rounds.png
shoot_analysis s '^戦略の比較$' strategies.png

shoot_analysis f '^勝敗の確率$' forecast.png
shoot_analysis b '^予算で買い目$' ticket.png
shoot_analysis e '^期待値$' value.png
# The files beside the round cards, which the data menu's last two dialogs
# read; then round 79's weekend pasted into リーグ戦の結果 from the clipboard.
cp "$sample/Pools.csv" "$sample/League.csv" "$sample/Aliases.csv" "$work/"
chmod u+w "$work"/*.csv
shoot_dialog i '^プールの情報$' '' pools.png
printf '%s\n' '名古屋グランパスエイト 1-2 鹿島アントラーズ' '市原 0-0 磐田' '清水 3-1 神戸' \
  'ガンバ大阪 2-2 FC東京' '浦和レッズ 4-0 広島' '東京V 1-1 横浜FM' '新潟 0-1 C大阪' \
  '大分 2-0 柏' '湘南 1-0 水戸' '甲府 0-3 札幌' '山形 2-1 福岡' '大宮 1-1 京都' \
  '仙台 0-2 横浜FC' | xclip -selection clipboard
xdotool windowfocus --sync "$window"
xdotool key alt+d
sleep 0.5
xdotool key g
league=$(xdotool search --sync --onlyvisible --name '^リーグ戦の結果$' | tail -n 1)
sleep 1
press "$league" ctrl+v
import -window "$league" "$out/league_results.png"
# Emptied, the dialog closes on Escape without asking.
press "$league" ctrl+a
press "$league" Delete
press "$league" Escape
echo "saved the screen and dialog pictures in $out"
