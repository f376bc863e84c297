#!/usr/bin/python3
"""tools/events on a small save file written here: two launches, a fail and a retry, ads,
upgrades and the wallets' totals across a progress reset; then the chart and the errors."""
import sqlite3
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / 'tools' / 'events'

SCHEMA = ('CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);'
          'CREATE TABLE events(seq INTEGER PRIMARY KEY, game_time REAL, sdk TEXT, kind TEXT,'
          ' name TEXT, value REAL, params TEXT);')


def launch(group):
    return [('social', 'activation', 'activation', 0, '{}'),
            ('analytics', 'dimension', 'dimension01', 0, f'{{"value":"Group{group}"}}'),
            ('analytics', 'design', 'Session:Start:World000', 0, '{}')]


def design(name, value=0):
    return ('analytics', 'design', name, value, '{}')


def first_start(world, money_earn, money_spend, gems_earn, gems_spend):
    return [('analytics', 'progression', f'Start:{world}', 0, '{}'),
            design(f'Start:FirstTry:{world}'),
            design(f'Start:Money:Earn:{world}', money_earn),
            design(f'Start:Money:Spend:{world}', money_spend),
            design(f'Start:Gems:Earn:{world}', gems_earn),
            design(f'Start:Gems:Spend:{world}', gems_spend),
            design(f'Start:Time:{world}'), design(f'Start:CreatureNewt:{world}', 1)]


def ad(name):
    return ('analytics', 'ad', name, 0, '{}')


EVENTS = (
    launch(1)
    + first_start('World000', 0, 0, 10, 0)
    + [('analytics', 'progression', 'Fail:World000', 0, '{}'), design('Fail:Duration:World000', 30),
       design('Start:Time:World000'), design('Start:CreatureNewt:World000', 1),
       ('analytics', 'progression', 'Complete:World000', 0, '{}'),
       design('Complete:Taps:World000', 25), design('Complete:Duration:World000', 41),
       ad('request:interstitial:Win'), ad('show:interstitial:Win'),
       design('Upgrade:Damage:World001', 2), design('Upgrade:Food:World001', 3)]
    + first_start('World001', 120, 40, 10, 0)
    + launch(0)
    + [ad('show:rewarded_video:More'), ad('failed_show:interstitial:Win'),
       ('analytics', 'progression', 'Complete:World001', 0, '{}')]
    + first_start('World002', 200, 100, 30, 20)
    # A progress reset: the totals start again.
    + first_start('World000', 0, 0, 10, 0)
)


def write_save(path, events=EVENTS):
    db = sqlite3.connect(path)
    db.executescript(SCHEMA)
    db.executemany('INSERT INTO events(game_time, sdk, kind, name, value, params) '
                   'VALUES (?, ?, ?, ?, ?, ?)',
                   [(float(i),) + row for i, row in enumerate(events)])
    db.commit()
    db.close()


def run(*args):
    return subprocess.run([str(TOOL), *map(str, args)], capture_output=True, text=True)


def funnel(output):
    rows = {}
    for line in output.splitlines():
        cells = [cell for cell in line.split('  ') if cell.strip()]
        if len(cells) >= 2 and not line.startswith(' '):
            rows[cells[0].strip()] = [cell.strip() for cell in cells[1:]]
    return rows


class EventsTool(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.folder = Path(self.dir.name)
        write_save(self.folder / 'hatchling.db')

    def tearDown(self):
        self.dir.cleanup()

    def test_the_funnel_per_run_and_over_all(self):
        done = run(self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        rows = funnel(done.stdout)
        expected = {  # run 1, run 2, all
            'worlds started': ['2', '2', '4'],
            'tries': ['3', '2', '5'],
            'worlds failed': ['1', '0', '1'],
            'worlds completed': ['1', '1', '2'],
            'interstitials shown': ['1', '0', '1'],
            'rewarded shown': ['0', '1', '1'],
            'ads failed': ['0', '1', '1'],
            'upgrades bought': ['2', '0', '2'],
            'money earned': ['120', '80', '200'],
            'money spent': ['40', '60', '100'],
            'gems earned': ['0', '20', '20'],
            'gems spent': ['0', '20', '20'],
        }
        for name, values in expected.items():
            self.assertEqual(rows.get(name), values, name)

    def test_each_run_has_its_timeline(self):
        out = run('--db', self.folder / 'hatchling.db').stdout
        first, second = out.split('\n\nRun 2')[0], out.split('\n\nRun 2')[1]
        self.assertIn('Run 1 (', first)
        self.assertIn('group 1', first)
        for text in ['World000 started as Newt (stage 1)', 'World000 failed after 30 s of play',
                     'World000 retried as Newt', 'World000 completed, 25 boss taps after 41 s',
                     'interstitial ad shown (Win)', '2 upgrades: Damage to 2, Food to 3',
                     'World001 started']:
            self.assertIn(text, first)
        self.assertIn('group 0', second.splitlines()[0])
        self.assertIn('rewarded ad shown (More)', second)
        self.assertIn('interstitial ad failed (Win)', second)
        self.assertNotIn('retried', second, 'a first start after a reset is no retry')

    def test_the_chart_is_a_png(self):
        chart = self.folder / 'chart.png'
        done = run(self.folder, '--chart', chart)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(chart.read_bytes()[:8], b'\x89PNG\r\n\x1a\n')

    def test_what_is_no_save_file_is_refused(self):
        (self.folder / 'prefs-only.db').unlink(missing_ok=True)
        db = sqlite3.connect(self.folder / 'prefs-only.db')
        db.execute('CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)')
        db.close()
        (self.folder / 'garbage.db').write_bytes(b'not a database at all' * 100)
        cases = [(['--db', self.folder / 'missing.db'], 'no such save file'),
                 ([self.folder / 'nowhere'], 'no such save file'),
                 (['--db', self.folder / 'prefs-only.db'], 'no events table'),
                 (['--db', self.folder / 'garbage.db'], 'not a readable save file')]
        for args, message in cases:
            done = run(*args)
            self.assertEqual(done.returncode, 1, args)
            self.assertIn(message, done.stderr, args)
            self.assertEqual(done.stdout, '')


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
