#!/usr/bin/python3
"""Plays many worlds with the bot in one game process and checks what a long session leaves.

    tests/soak/soak_worlds.py build/dev/hatchling --worlds 500

The game runs as `GAME --autoplay N --headless --seed S --data-dir TMP`. It fails when:
- the game does not exit 0 (a crash, a stuck bot, a leak found by LeakSanitizer at exit), or
  its stderr holds a sanitizer report;
- memory grows: the game's peak RSS (VmHWM of /proc/PID/status, read the moment the bot's
  line for a world arrives) after the last world exceeds the one after world `--baseline` by
  more than `--max-growth` (only with more worlds than the baseline);
- the save file is damaged: `PRAGMA integrity_check` is not "ok", a pref does not read as its
  kind, the "World" pref is not the number of worlds played;
- the event log is incomplete: not one progression "Complete" event per world won, or the
  events' sequence numbers have a gap.
It prints the RSS per world (every `--every` worlds) and a summary line.
"""
import argparse
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

WORLD_LINE = re.compile(r'^world (\d+): (win|left),')
SANITIZER = re.compile(r'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:')


def memory_kib(pid):
    """VmHWM (peak RSS) and VmRSS of a live process, in KiB."""
    fields = {}
    with open(f'/proc/{pid}/status') as status:
        for line in status:
            key, _, value = line.partition(':')
            if key in ('VmHWM', 'VmRSS'):
                fields[key] = int(value.split()[0])
    return fields['VmHWM'], fields['VmRSS']


def play(game, worlds, seed, data_dir, every):
    """Runs the game; returns (exit code, won per world, {world: (hwm, rss)}, stderr)."""
    env = dict(os.environ, SDL_AUDIODRIVER='dummy')
    # Leaks are looked for at exit; any sanitizer report stops the game with an error.
    env['ASAN_OPTIONS'] = ':'.join(filter(None, [os.environ.get('ASAN_OPTIONS'),
                                                 'detect_leaks=1', 'halt_on_error=1']))
    err_path = Path(data_dir) / 'stderr.txt'
    won, memory = [], {}
    with open(err_path, 'w') as err:
        proc = subprocess.Popen(
            [game, '--autoplay', str(worlds), '--headless', '--seed', str(seed),
             '--data-dir', str(data_dir)],
            stdout=subprocess.PIPE, stderr=err, env=env, text=True)
        for line in proc.stdout:
            match = WORLD_LINE.match(line)
            if not match:
                print(line.rstrip(), flush=True)
                continue
            won.append(match.group(2) == 'win')
            played = len(won)
            try:
                memory[played] = memory_kib(proc.pid)
            except (OSError, KeyError):
                pass  # the process is already gone: its exit code tells why
            if played % every == 0 or played == worlds:
                hwm, rss = memory.get(played, (0, 0))
                print(f'{line.rstrip()}  [after {played}: VmHWM {hwm} KiB, VmRSS {rss} KiB]',
                      flush=True)
        code = proc.wait()
    return code, won, memory, err_path.read_text(errors='replace')


def check_save(db_path, worlds_played, worlds_won):
    """The save file's faults, as sentences."""
    faults = []
    db = sqlite3.connect(f'file:{db_path}?mode=ro', uri=True)
    try:
        integrity = [row[0] for row in db.execute('PRAGMA integrity_check')]
        if integrity != ['ok']:
            faults.append(f'integrity_check: {integrity[:5]}')
        storage = {'int': 'integer', 'float': 'real', 'string': 'text'}
        prefs = {}
        for key, kind, value, stored in db.execute(
                'SELECT key, kind, value, typeof(value) FROM prefs'):
            if storage.get(kind) != stored:
                faults.append(f'pref {key!r}: kind {kind!r} holds a {stored} value')
            prefs[key] = value
        if prefs.get('World') != worlds_played:
            faults.append(f'the World pref is {prefs.get("World")}, '
                          f'{worlds_played} worlds were played')
        seqs = [row[0] for row in db.execute('SELECT seq FROM events ORDER BY seq')]
        gaps = [(a, b) for a, b in zip(seqs, seqs[1:]) if b != a + 1]
        if not seqs or seqs[0] != 1 or gaps:
            faults.append(f'event sequence: starts at {seqs[:1]}, gaps {gaps[:5]}')
        completes = db.execute(
            "SELECT COUNT(*) FROM events WHERE kind = 'progression' AND name LIKE 'Complete:%'"
        ).fetchone()[0]
        if completes != worlds_won:
            faults.append(f'{completes} "Complete" progression events for {worlds_won} worlds won')
        return faults, len(seqs), completes
    finally:
        db.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('game')
    parser.add_argument('--worlds', type=int, default=20)
    parser.add_argument('--seed', type=int, default=1)
    parser.add_argument('--baseline', type=int, default=20,
                        help='the world whose peak RSS the last one is compared with')
    parser.add_argument('--max-growth', type=float, default=0.05)
    parser.add_argument('--every', type=int, default=10, help='print the RSS every N worlds')
    args = parser.parse_args()

    faults = []
    with tempfile.TemporaryDirectory(prefix='hatch-soak-') as data_dir:
        start = time.monotonic()
        code, won, memory, stderr = play(args.game, args.worlds, args.seed, data_dir, args.every)
        seconds = time.monotonic() - start
        if code != 0:
            faults.append(f'the game exited with {code}')
        reports = [line for line in stderr.splitlines() if SANITIZER.search(line)]
        if reports:
            faults.append('sanitizer report:\n' + stderr[-4000:])
        if len(won) != args.worlds:
            faults.append(f'{len(won)} of {args.worlds} worlds played')
        growth = None
        if args.worlds > args.baseline and args.baseline in memory and args.worlds in memory:
            base, last = memory[args.baseline][0], memory[args.worlds][0]
            growth = last / base - 1
            if growth > args.max_growth:
                faults.append(f'peak RSS grew {growth:.1%} from world {args.baseline} '
                              f'({base} KiB) to world {args.worlds} ({last} KiB)')
        events = completes = 0
        db_path = Path(data_dir) / 'hatchling.db'
        if db_path.is_file():
            save_faults, events, completes = check_save(db_path, len(won), sum(won))
            faults += save_faults
        else:
            faults.append('no save file')

    last = memory.get(len(won), (0, 0))
    summary = (f'soak: {len(won)} worlds ({sum(won)} won) in {seconds:.0f} s, '
               f'{events} events ({completes} "Complete"), '
               f'VmHWM/VmRSS after world {len(won)}: {last[0]}/{last[1]} KiB')
    if args.baseline in memory and args.baseline != len(won):
        base = memory[args.baseline]
        summary += f', after world {args.baseline}: {base[0]}/{base[1]} KiB'
    if growth is not None:
        summary += f', peak growth {growth:+.2%}'
    print(summary)
    for fault in faults:
        print('FAULT:', fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
