#!/bin/sh
# Records the bot playing and plays the recording back: replay.sh GAME WORKDIR CASE.
#   match:  a world played on a save with progress, replayed on a fresh one, ends with the same
#           prefs and event rows (compared in the save files themselves, not only by the game)
#   window: the same for a world played in the desktop player's window (offscreen), at its
#           real frame times and with the pictures it draws, replayed headless
#   edited: a recording whose finger never steers no longer matches, and says where
#   missing | truncated | version | garbage: a bad file is refused, saying why, exit 1
#           (version: one of the format before this build's)
set -u
game=$1
work=$2
case=$3
rec=$work/run.rec

die() { echo "FAIL: $*"; exit 1; }

# The prefs and the rows the run added, as text, from a save folder.
tables() {
  sqlite3 "$1/hatchling.db" "select key, kind, value from prefs order by key;" \
    "select game_time, sdk, kind, name, value, params from events where seq > $2 order by seq;"
}

# A recording of the bot playing one world, made once per folder.
record() {
  [ -f "$rec" ] && return 0
  rm -rf "$work/A" && mkdir -p "$work" || die "no work folder"
  # Progress first, so the recording starts from a save that is not fresh.
  "$game" --autoplay 1 --headless --seed 3 --data-dir "$work/A" >/dev/null || die "first world"
  "$game" --autoplay 1 --headless --record "$rec.part" --data-dir "$work/A" >/dev/null ||
    die "the recorded run failed"
  mv "$rec.part" "$rec"
}

# Replays FILE on a fresh folder, one for each case; wants exit CODE and TEXT in what it says.
replayed=$work/replayed-$case
replay_says() {
  rm -rf "$replayed"
  out=$("$game" --replay "$1" --data-dir "$replayed" 2>&1)
  code=$?
  echo "$out"
  [ "$code" -eq "$2" ] || die "exit $code, wanted $2"
  echo "$out" | grep -qF -- "$3" || die "no \"$3\" in what it said"
}

# Replays FILE, recorded on the save folder A, on a fresh one: the same prefs and added rows.
replays_to_the_same() {
  # The rows the save held when recording began, as the recording says.
  before=$(head -1 "$1" | sed 's/.*"events":\([0-9]*\).*/\1/')
  replay_says "$1" 0 "match the recording"
  a=$(tables "$2" "$before") || die "cannot read $2"
  b=$(tables "$replayed" 0) || die "cannot read $replayed"
  [ -n "$a" ] || die "nothing recorded"
  [ "$a" = "$b" ] || { echo "$a" >"$work/a.txt"; echo "$b" >"$work/b.txt";
    diff "$work/a.txt" "$work/b.txt" | head; die "the save files differ"; }
}

case $case in
  match)
    rm -f "$rec"
    record
    head -1 "$rec" | grep -q '"events":0,' && die "the recording started on a fresh save"
    replays_to_the_same "$rec" "$work/A"
    ;;
  window)
    rm -rf "$work/W" && mkdir -p "$work" || die "no work folder"
    # Slow frames step the game by a tenth of a second: a small window plays a world quickly.
    "$game" --autoplay 1 --window 72x128 --seed 3 --record "$work/window.rec" --data-dir "$work/W" \
      >/dev/null || die "the recorded run failed"
    replays_to_the_same "$work/window.rec" "$work/W"
    ;;
  edited)
    record
    # The finger holds still where it steered: the creature eats elsewhere.
    sed '/"tm"/d' "$rec" >"$work/edited.rec"
    replay_says "$work/edited.rec" 1 "replay: differs from the recording after"
    ;;
  missing) replay_says "$work/none.rec" 1 "none.rec: cannot open the recording" ;;
  truncated)
    record
    head -n 20 "$rec" >"$work/cut.rec"
    replay_says "$work/cut.rec" 1 "the recording has no end line"
    ;;
  version)
    record
    sed '1s/"hatchling-replay":2/"hatchling-replay":1/' "$rec" >"$work/v1.rec"
    replay_says "$work/v1.rec" 1 "it is a recording of version 1; this build plays version 2"
    ;;
  garbage)
    printf 'not json\n' >"$work/garbage.rec"
    replay_says "$work/garbage.rec" 1 "garbage.rec:1: "
    ;;
  *) die "no case $case" ;;
esac
