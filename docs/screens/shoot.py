#!/usr/bin/env python3
"""Takes the screenshots in this folder with the game's real window under Xvfb.

    docs/screens/shoot.py [build/bin/sidestrike]     (from the top of the source tree)

Each screen is one run of the game on a fresh data folder and its own X server, at 360x640. The strike and
fever are the game's own bot at play (--autoplay), shot at a fixed frame (--frames). The other screens are
driven like a player, with mouse clicks from xdotool on the window's controls and on the halves of the play
area, and end with SIGINT, which the window takes as a close; the game writes the frame on screen then
(--screenshot). The six enemies a match opens with come from a headless run of the same seed through the
automation channel, so the short match before the continue offer strikes them all. Needs Xvfb and xdotool.
"""
import concurrent.futures
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, 'docs', 'screens')
WIDTH, HEIGHT = 360, 640
SCALE = WIDTH / 720.0
SEED = '7'
PACE = 0.25  # seconds between two taps, about a person's pace


def layout_points():
    """The centre of every layout node, in reference pixels, by name."""
    with open(os.path.join(ROOT, 'content', 'layout.json')) as fh:
        layout = json.load(fh)
    points = {}

    def walk(node):
        if 'at' in node:
            points[node['name']] = node['at']
        for child in node.get('children', []):
            walk(child)

    for canvas in layout['canvases']:
        walk(canvas)
    return points


POINTS = layout_points()


def correct_sides(binary, count):
    """The side that strikes each of the first `count` front enemies of a match of SEED."""
    data = tempfile.mkdtemp(prefix='sidestrike-shoot-')
    game = subprocess.Popen([binary, '--headless', '--seed', SEED, '--data-dir', data, '--script', '-'],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def ask(command):
        game.stdin.write(json.dumps(command) + '\n')
        game.stdin.flush()
        answer = json.loads(game.stdout.readline())
        if not answer.get('ok'):
            raise SystemExit('automation channel: %s' % answer)
        return answer

    try:
        # A settle at the very start finds nothing in flight yet: let the sign-in begin first.
        ask({'cmd': 'frames', 'n': 60})
        ask({'cmd': 'settle'})
        ask({'cmd': 'click', 'name': 'PlayButton'})
        while ask({'cmd': 'state'})['state']['GameManager_Manager']['m_GameState'] != 2:
            ask({'cmd': 'frames', 'n': 5})
        sides = []
        for _ in range(count):
            front = ask({'cmd': 'state'})['state']['queue'][0]
            right = front['right'] if front['type'] == 0 else not front['right']
            sides.append('right' if right else 'left')
            ask({'cmd': 'tap', 'side': sides[-1]})
            ask({'cmd': 'frames', 'n': 10})
        ask({'cmd': 'quit'})
        return sides
    finally:
        game.kill()
        game.wait()
        shutil.rmtree(data, ignore_errors=True)


class Window:
    """One run of the game in a window on its own X server."""

    def __init__(self, binary, shot, extra=()):
        self.shot = shot
        if os.path.exists(shot):
            os.remove(shot)
        self.data = tempfile.mkdtemp(prefix='sidestrike-shoot-')
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '800x800x24', '-nolisten',
                                      'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as fh:
            self.env = dict(os.environ, DISPLAY=':' + fh.readline().strip(), SDL_AUDIODRIVER='dummy')
        self.game = subprocess.Popen([binary, '--seed', SEED, '--data-dir', self.data, '--size',
                                      '%dx%d' % (WIDTH, HEIGHT), '--screenshot', shot, *extra], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = subprocess.check_output(['xdotool', 'search', '--sync', '--name', '^Sidestrike$'],
                                              env=self.env, text=True).split()[0]

    def open_menu(self):
        # The sign-in's loading overlay covers the menu until the first loads have landed.
        time.sleep(3.0)

    def click_at(self, x, y):
        subprocess.check_call(['xdotool', 'mousemove', '--window', self.window, str(round(x * SCALE)),
                               str(round(y * SCALE)), 'click', '1'], env=self.env)

    def click(self, control):
        self.click_at(*POINTS[control])

    def tap(self, side):
        self.click_at(540 if side == 'right' else 180, 896)

    def start_match(self):
        self.open_menu()
        self.click('PlayButton')
        time.sleep(5.0)  # the countdown, and the queue gliding onto its lines

    def play(self, sides):
        for side in sides:
            self.tap(side)
            time.sleep(PACE)

    def close(self, after=0.0):
        time.sleep(after)
        self.game.send_signal(signal.SIGINT)
        self.finish()

    def finish(self):
        code = self.game.wait(timeout=120)
        self.xvfb.terminate()
        self.xvfb.wait()
        shutil.rmtree(self.data, ignore_errors=True)
        if code != 0 or not os.path.exists(self.shot):
            raise SystemExit('%s: the game ended with %d and no screenshot' % (self.shot, code))


def menu(binary, sides, shot):
    w = Window(binary, shot)
    w.open_menu()
    w.close()


def match(binary, sides, shot):
    w = Window(binary, shot)
    w.start_match()
    w.close()


def strike(binary, sides, shot):
    Window(binary, shot, ['--autoplay', '1', '--frames', '310']).finish()


def fever(binary, sides, shot):
    Window(binary, shot, ['--autoplay', '1', '--frames', '1242']).finish()


def lose(binary, sides, shot):
    """Strikes the six opening enemies, then lets the time-outs take every heart; returns the window once the
    continue offer has shown for a second."""
    w = Window(binary, shot)
    w.start_match()
    w.play(sides)
    time.sleep(28.0)
    return w


def continue_offer(binary, sides, shot):
    lose(binary, sides, shot).close()


def results(binary, sides, shot):
    w = lose(binary, sides, shot)
    w.click('ContinueDeclineButton')
    w.close(after=1.5)


SHOTS = {'menu': menu, 'match': match, 'strike': strike, 'fever': fever, 'continue': continue_offer,
         'results': results}


def main():
    binary = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'bin', 'sidestrike'))
    names = sys.argv[2:] or list(SHOTS)
    sides = correct_sides(binary, 6)

    def take(name):
        shot = os.path.join(OUT, name + '.png')
        SHOTS[name](binary, sides, shot)
        return os.path.relpath(shot, ROOT)

    with concurrent.futures.ThreadPoolExecutor(len(names)) as pool:
        for shot in pool.map(take, names):
            print('wrote', shot)


if __name__ == '__main__':
    main()
