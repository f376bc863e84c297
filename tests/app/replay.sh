#!/bin/sh
# Records the bot playing and plays the recording back: replay.sh GAME WORKDIR CASE.
#   match:  a world played on a save with progress, replayed on a fresh one, ends with the same
#           prefs and event rows (compared in the save files themselves, not only by the game)
#   edited: a recording whose finger never steers no longer matches, and says where
#   missing | truncated | version | garbage: a bad file is refused, saying why, exit 1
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

# Replays FILE on a fresh folder; wants exit CODE and TEXT in what it says.
replay_says() {
  rm -rf "$work/B"
  out=$("$game" --replay "$1" --data-dir "$work/B" 2>&1)
  code=$?
  echo "$out"
  [ "$code" -eq "$2" ] || die "exit $code, wanted $2"
  echo "$out" | grep -qF -- "$3" || die "no \"$3\" in what it said"
}

case $case in
  match)
    rm -f "$rec"
    record
    # The rows the save held when recording began, as the recording says.
    before=$(head -1 "$rec" | sed 's/.*"events":\([0-9]*\).*/\1/')
    [ "$before" -gt 0 ] || die "the recording started on a fresh save"
    replay_says "$rec" 0 "match the recording"
    a=$(tables "$work/A" "$before") || die "cannot read A"
    b=$(tables "$work/B" 0) || die "cannot read B"
    [ -n "$a" ] || die "nothing recorded"
    [ "$a" = "$b" ] || { echo "$a" >"$work/a.txt"; echo "$b" >"$work/b.txt";
      diff "$work/a.txt" "$work/b.txt" | head; die "the save files differ"; }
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
    sed '1s/"hatchling-replay":1/"hatchling-replay":99/' "$rec" >"$work/v99.rec"
    replay_says "$work/v99.rec" 1 "it is a recording of version 99; this build plays version 1"
    ;;
  garbage)
    printf 'not json\n' >"$work/garbage.rec"
    replay_says "$work/garbage.rec" 1 "garbage.rec:1: "
    ;;
  *) die "no case $case" ;;
esac
