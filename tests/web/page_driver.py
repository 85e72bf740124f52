#!/usr/bin/env python3
"""The page of kegwise --serve in a real browser: headless Chromium at a
phone's 390 x 844 with touch, driven through its DevTools protocol
(python3-websocket). Every tap is a touch, down and up, at the middle of what it taps.

  page_driver.py SCENARIO --out DIR [--url PAIRING_URL] [--serve KEGWISE HOME PORT TOKEN_FILE]

Scenarios:
  game     pair; the players; a whole game by taps (a strike, a split
           converted, a spare, a tenth frame of three balls) seen in the
           list; the tap-to-saved time; with pins on, a leave tapped on the
           deck; a game half entered survives a reload
  enter    pair and enter one whole game (the tmux test's half)
  list     pair and see the player's games, the newest first: --scores A,B,...
  offline  the server stopped mid-game, the game finished in the page, the
           server started again: the game arrives once (the driver runs
           the server itself, --serve)

Screenshots go to DIR. Prints one line per check; exits 1 at the first that
fails, and when the page logged any console error.
"""
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

# The game every scenario enters, key by key, and its score.
GAME_TAPS = ['X', 'Split', '7', '/', '9', '-', 'X', 'X', '8', '1', '6', '/', 'X', 'G', '/', 'X', 'X', 'X']
GAME_SCORE = 194


class Failure(Exception):
    pass


def check(ok, what):
    print(('ok   ' if ok else 'FAIL ') + what, flush=True)
    if not ok:
        raise Failure(what)


class Browser:
    def __init__(self, profile):
        args = ['chromium', '--headless', '--disable-gpu', '--no-first-run', '--no-default-browser-check',
                '--disable-background-networking', '--disable-extensions', '--disable-sync', '--disable-quic',
                '--remote-debugging-port=0', '--user-data-dir=' + profile, 'about:blank']
        if os.geteuid() == 0:
            args.insert(1, '--no-sandbox')  # the sandbox refuses to run as root
        self.proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 60
        while time.time() < deadline and port is None:
            line = self.proc.stderr.readline()
            if not line and self.proc.poll() is not None:
                raise Failure('chromium ended at its start')
            if 'DevTools listening on ws://' in line:
                port = int(line.split('ws://')[1].split('/')[0].split(':')[1])
        if port is None:
            raise Failure('chromium gave no DevTools address')
        targets = json.load(urllib.request.urlopen('http://127.0.0.1:%d/json' % port, timeout=30))
        page = next(t for t in targets if t['type'] == 'page')
        self.ws = websocket.create_connection(page['webSocketDebuggerUrl'], timeout=60, suppress_origin=True)
        self.next_id = 0
        self.errors = []
        self.quiet_network = False  # while the server is meant to be down: its refusals are no errors
        self.send('Runtime.enable')
        self.send('Log.enable')
        self.send('Page.enable')
        self.send('Emulation.setDeviceMetricsOverride', width=390, height=844, deviceScaleFactor=2, mobile=True)
        self.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()

    def note(self, event):
        method, params = event.get('method'), event.get('params', {})
        if method == 'Runtime.exceptionThrown':
            self.errors.append('exception: ' + json.dumps(params['exceptionDetails'])[:400])
        elif method == 'Runtime.consoleAPICalled' and params.get('type') in ('error', 'assert'):
            self.errors.append('console: ' + json.dumps(params.get('args'))[:400])
        elif method == 'Log.entryAdded' and params['entry'].get('level') == 'error':
            entry = params['entry']
            if not (self.quiet_network and entry.get('source') == 'network'):
                self.errors.append('log: %s %s' % (entry.get('text'), entry.get('url', '')))

    def send(self, method, **params):
        self.next_id += 1
        me = self.next_id
        self.ws.send(json.dumps({'id': me, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get('id') == me:
                if 'error' in message:
                    raise Failure('%s: %s' % (method, message['error']))
                return message.get('result', {})
            self.note(message)

    def pump(self, seconds):
        """Takes the events that come within `seconds`."""
        self.ws.settimeout(seconds)
        try:
            while True:
                self.note(json.loads(self.ws.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.ws.settimeout(60)

    def js(self, expression):
        r = self.send('Runtime.evaluate', expression=expression, returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in r:
            raise Failure('script failed: ' + expression + ': ' + json.dumps(r['exceptionDetails'])[:300])
        return r['result'].get('value')

    def wait(self, expression, what, timeout=15):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.js(expression):
                return
            self.pump(0.1)
        check(False, what)

    def go(self, url):
        self.send('Page.navigate', url=url)

    def tap_at(self, x, y):
        # A finger down and up: the browser's own gesture detection makes the click.
        self.send('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': x, 'y': y}])
        self.send('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])

    def tap(self, selector, text=None):
        """Taps the first element of `selector` (whose text is `text`, when given), scrolled into view."""
        find = ('[...document.querySelectorAll(%s)].find(e => %s)'
                % (json.dumps(selector), 'true' if text is None else 'e.textContent.trim() === %s' % json.dumps(text)))
        rect = self.js('(() => { const e = %s; if (!e) return null; e.scrollIntoView({block: "center"});'
                       ' const r = e.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2,'
                       ' e.disabled === true]; })()' % find)
        check(rect is not None, 'there is %s %s to tap' % (selector, text or ''))
        check(not rect[2], '%s %s can be tapped' % (selector, text or ''))
        self.tap_at(rect[0], rect[1])
        self.pump(0.05)

    def screenshot(self, path):
        data = self.send('Page.captureScreenshot', format='png')['data']
        with open(path, 'wb') as f:
            f.write(base64.b64decode(data))
        print('shot ' + path, flush=True)


def pad_key(browser, key):
    browser.tap('.pad button', key)


def enter_game(browser, player, shots=None, last_tap_at=None):
    browser.tap('a.big', 'New game')
    browser.wait('!!document.querySelector(".pad")', 'the ball pad shows')
    for k, key in enumerate(GAME_TAPS):
        if k == len(GAME_TAPS) - 1 and last_tap_at is not None:
            last_tap_at.append(time.time())
        pad_key(browser, key)
        if shots and k == 9:
            browser.wait('document.querySelectorAll(".frame .total")[4].textContent === "95"', 'frame 5 scores 95 at once')
            browser.screenshot(os.path.join(shots, 'entry.png'))


def wait_listed(browser, player, score, count, what):
    browser.wait('location.hash === "#p/%s" && document.querySelectorAll(".games .row").length === %d'
                 ' && document.querySelector(".games .row .score").textContent === "%d"' % (player, count, score), what)


def players_and_player(browser, out):
    browser.wait('!!document.querySelector(".list .row")', 'the players are listed')
    browser.screenshot(os.path.join(out, 'players.png'))
    browser.tap('.list .row .name', 'P1')
    browser.wait('!!document.querySelector(".games .row")', "P1's games are listed")


def scenario_game(browser, url, out):
    browser.go(url)
    players_and_player(browser, out)
    check(browser.js('location.pathname') == '/', 'the pairing address left the address bar')
    before = browser.js('document.querySelectorAll(".games .row").length')
    browser.screenshot(os.path.join(out, 'player.png'))
    taps = []
    enter_game(browser, 'P1', out, taps)
    wait_listed(browser, 'P1', GAME_SCORE, before + 1, 'the game is in the list with its score')
    print('tap to saved and listed: %.0f ms' % ((time.time() - taps[0]) * 1000), flush=True)
    check(browser.js('JSON.parse(localStorage.getItem("kegwise.outbox") || "[]").length') == 0, 'the outbox is empty')
    browser.screenshot(os.path.join(out, 'listed.png'))

    # The game as the page shows it: the split circled, the tenth frame's three marks.
    browser.tap('.games .row .score', str(GAME_SCORE))
    browser.wait('!!document.querySelector(".sheet")', 'the game shows')
    marks = browser.js('[...document.querySelectorAll(".frame .marks")].map(m => m.textContent)')
    check(marks == ['X', '7/', '9-', 'X', 'X', '81', '6/', 'X', 'G/', 'XXX'], 'the marks: %s' % marks)
    check(browser.js('document.querySelectorAll(".frame .marks span.split").length') == 1, 'one split mark')
    browser.screenshot(os.path.join(out, 'game.png'))
    browser.tap('header #back')
    browser.wait('!!document.querySelector(".games .row")', 'back at the list')

    # Pins on: a leave tapped on the deck.
    browser.tap('a.big', 'New game')
    browser.wait('!!document.querySelector(".pad")', 'the pad shows')
    browser.tap('.actions button', 'Pins')
    browser.wait('!!document.querySelector(".deck")', 'the deck shows')
    browser.tap('.deck button', '7')
    browser.tap('.deck button', '10')
    check(browser.js('document.querySelector(".pad button.mark").textContent') == '8 down', 'the ball takes 8')
    browser.screenshot(os.path.join(out, 'deck.png'))
    browser.tap('.pad button.mark')
    browser.wait('document.querySelector(".frame .marks span.split") !== null', 'the 7-10 leave is marked a split')
    check(browser.js('[...document.querySelectorAll(".deck button:not(:disabled)")].map(b => b.textContent)') == ['7', '10'],
          'the second ball stands on the 7 and the 10')
    browser.tap('.deck button', '7')
    browser.tap('.pad button.mark')  # the 10 made: 7 left standing
    browser.wait('document.querySelector(".frame .marks").textContent === "81"', 'frame 1 reads 8 1')
    # A reload keeps what was entered.
    browser.send('Page.reload')
    browser.wait('!!document.querySelector(".deck") && document.querySelector(".frame .marks").textContent === "81"',
                 'the half-entered game survives a reload')
    browser.tap('.actions button', 'Discard')
    browser.tap('dialog button', 'Yes')
    browser.wait('!!document.querySelector(".games .row")', 'discarded: back at the list')


def scenario_enter(browser, url, out):
    browser.go(url)
    players_and_player(browser, out)
    before = browser.js('document.querySelectorAll(".games .row").length')
    enter_game(browser, 'P1')
    wait_listed(browser, 'P1', GAME_SCORE, before + 1, 'the game is in the list')


def scenario_list(browser, url, out, scores):
    browser.go(url)
    players_and_player(browser, out)
    shown = browser.js('[...document.querySelectorAll(".games .row .score")].map(e => e.textContent)')
    check(shown[:len(scores)] == scores, 'the newest games first: %s' % shown)
    browser.screenshot(os.path.join(out, 'list.png'))


def scenario_offline(browser, serve, out):
    kegwise, home, port, token_file = serve
    server = {}

    def start():
        log = open(os.path.join(home, 'serve.out'), 'w')
        server['p'] = subprocess.Popen([kegwise, '--serve', '--listen', '127.0.0.1:' + port, '--token-file', token_file],
                                       stdout=log, stderr=subprocess.STDOUT, env=dict(os.environ, KEGWISE_HOME=home))
        deadline = time.time() + 10
        while time.time() < deadline:
            with open(os.path.join(home, 'serve.out')) as f:
                text = f.read()
            if '/pair?token=' in text:
                return text.split('  http://')[1].split('\n')[0]
            time.sleep(0.05)
        raise Failure('the server did not start')

    def stop():
        server['p'].send_signal(signal.SIGINT)
        check(server['p'].wait(10) == 130, 'the server ends with 130')

    url = 'http://' + start()
    browser.go(url)
    players_and_player(browser, out)
    before = browser.js('document.querySelectorAll(".games .row").length')
    browser.tap('a.big', 'New game')
    browser.wait('!!document.querySelector(".pad")', 'the pad shows')
    for key in GAME_TAPS[:8]:
        pad_key(browser, key)
    browser.quiet_network = True
    stop()
    for key in GAME_TAPS[8:]:
        pad_key(browser, key)
    browser.wait('document.getElementById("status").textContent === "1 game waits to be sent"', 'one game waits')
    browser.pump(1.5)
    check(browser.js('JSON.parse(localStorage.getItem("kegwise.outbox")).length') == 1, 'kept in the outbox')
    browser.screenshot(os.path.join(out, 'offline.png'))
    start()
    browser.wait('JSON.parse(localStorage.getItem("kegwise.outbox") || "[]").length === 0', 'the game is sent', 20)
    browser.quiet_network = False
    browser.pump(6)  # another round of the outbox: nothing sent twice
    stop()
    with open(os.path.join(home, 'P1.kwz'), encoding='latin-1') as f:
        lines = f.read().splitlines()
    check(len(lines) == before + 1, 'the game is on disk once (%d games)' % len(lines))


def main():
    args = sys.argv[1:]
    scenario = args.pop(0)
    opts = {}
    while args:
        key = args.pop(0)
        if key == '--serve':
            opts['serve'] = [args.pop(0) for _ in range(4)]
        else:
            opts[key] = args.pop(0)
    out = opts['--out']
    profile = tempfile.mkdtemp(prefix='kegwise-chromium-')
    browser = Browser(profile)
    try:
        if scenario == 'game':
            scenario_game(browser, opts['--url'], out)
        elif scenario == 'enter':
            scenario_enter(browser, opts['--url'], out)
        elif scenario == 'list':
            scenario_list(browser, opts['--url'], out, opts['--scores'].split(','))
        elif scenario == 'offline':
            scenario_offline(browser, opts['serve'], out)
        else:
            raise Failure('no scenario ' + scenario)
        browser.pump(0.5)
        check(not browser.errors, 'no console error' + ('' if not browser.errors else ': ' + '; '.join(browser.errors)))
    except Failure:
        for e in browser.errors:
            print('console: ' + e)
        return 1
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == '__main__':
    sys.exit(main())
