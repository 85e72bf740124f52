// Kegwise at the lane: the players, their games and statistics, and a game
// entered ball by ball. Every ball is kept in the browser's storage at once;
// a finished game waits in the outbox until the server has it, so nothing
// typed is lost when the phone sleeps, the tab is reloaded or the server
// cannot be reached.
'use strict';
(() => {
  const TOKEN = document.querySelector('meta[name="kegwise-token"]').content;
  const PINS_ON = document.querySelector('meta[name="kegwise-pins"]').content === '1';
  const main = document.getElementById('main');
  const titleEl = document.getElementById('title');
  const backEl = document.getElementById('back');
  const statusEl = document.getElementById('status');

  // ---- storage -------------------------------------------------------------
  const store = {
    get(key, fallback) {
      try {
        const text = localStorage.getItem('kegwise.' + key);
        return text === null ? fallback : JSON.parse(text);
      } catch (e) { return fallback; }
    },
    set(key, value) {
      try {
        if (value === null) localStorage.removeItem('kegwise.' + key);
        else localStorage.setItem('kegwise.' + key, JSON.stringify(value));
      } catch (e) { say('This browser keeps nothing: finish the game while the server answers.', true); }
    },
  };

  // ---- elements --------------------------------------------------------------
  function h(tag, attrs, ...children) {
    const el = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (v === null || v === undefined || v === false) continue;
      if (k === 'on') for (const [ev, fn] of Object.entries(v)) el.addEventListener(ev, fn);
      else if (k === 'class') el.className = v;
      else if (k === 'style') for (const [p, pv] of Object.entries(v)) el.style.setProperty(p, pv);
      else if (v === true) el.setAttribute(k, '');
      else el.setAttribute(k, v);
    }
    for (const c of children.flat()) if (c !== null && c !== undefined && c !== false)
      el.append(c instanceof Node ? c : document.createTextNode(String(c)));
    return el;
  }
  function show(title, ...children) {
    titleEl.textContent = title;
    main.replaceChildren(...children.filter((c) => c !== null && c !== undefined));
  }
  let messageTimer = 0;
  function say(text, bad) {
    const p = document.getElementById('message');
    if (!p) return;
    p.textContent = text;
    p.className = bad ? 'error' : 'quiet';
    clearTimeout(messageTimer);
    if (!bad) messageTimer = setTimeout(() => { p.textContent = ''; }, 6000);
  }
  const message = () => h('p', { id: 'message', role: 'alert' });

  // ---- the server --------------------------------------------------------------
  async function api(method, path, body, headers) {
    const init = { method, credentials: 'same-origin', cache: 'no-store',
                   headers: Object.assign({ 'X-Kegwise-Token': TOKEN }, headers || {}) };
    if (body !== undefined) {
      init.body = JSON.stringify(body);
      init.headers['Content-Type'] = 'application/json';
    }
    let r;
    try { r = await fetch(path, init); } catch (e) { return { status: 0, data: null, etag: null }; }
    let data = null;
    try { data = await r.json(); } catch (e) { data = null; }
    if (r.status === 401) unpaired = true;
    return { status: r.status, data, etag: r.headers.get('ETag') };
  }
  const playerPath = (name) => '/api/players/' + encodeURIComponent(name);
  let unpaired = false;

  // ---- scoring -----------------------------------------------------------------
  // A game in the page is ten frames of {balls, splits, standing}, as the
  // export's JSON has them; standing[k] is the pins standing after ball k
  // (null when not recorded).
  const blankGame = () => Array.from({ length: 10 }, () => ({ balls: [], splits: [], standing: [] }));
  function frameDone(frames, f) {
    const b = frames[f].balls;
    if (f < 9) return b[0] === 10 || b.length === 2;
    if (b.length === 3) return true;
    return b.length === 2 && b[0] + b[1] < 10;
  }
  // Cumulative scores a frame, null where a frame cannot be scored yet.
  function scores(frames) {
    const out = [];
    let total = 0;
    for (let f = 0; f < 10; f++) {
      const b = frames[f].balls;
      if (!frameDone(frames, f)) { out.push(null); continue; }
      let s;
      if (f === 9) s = b.reduce((a, x) => a + x, 0);
      else {
        const next = [];
        for (let g = f + 1; g < 10 && next.length < 2; g++) next.push(...frames[g].balls);
        if (b[0] === 10) { if (next.length < 2) { out.push(null); continue; } s = 10 + next[0] + next[1]; }
        else if (b[0] + b[1] === 10) { if (next.length < 1) { out.push(null); continue; } s = 10 + next[0]; }
        else s = b[0] + b[1];
      }
      if (out.length && out[out.length - 1] === null) { out.push(null); continue; }
      total += s;
      out.push(total);
    }
    return out;
  }
  // The marks of a frame's balls as a score sheet shows them.
  function marks(frames, f) {
    const out = [];
    let fresh = true, left = 10;
    for (const [k, b] of frames[f].balls.entries()) {
      let m;
      if (fresh && b === 10) m = 'X';
      else if (!fresh && b === left) m = '/';
      else if (b === 0) m = fresh ? 'G' : '-';
      else m = String(b);
      out.push({ text: m, split: !!frames[f].splits[k] });
      if (fresh && b < 10) { fresh = false; left = 10 - b; } else { fresh = true; left = 10; }
    }
    return out;
  }
  function sheet(frames, current) {
    const s = scores(frames);
    return h('div', { class: 'sheet', role: 'table', 'aria-label': 'score sheet' },
      frames.map((fr, f) => h('div', { class: 'frame' + (f === current ? ' now' : ''), role: 'cell' },
        h('div', { class: 'no' }, f + 1),
        h('div', { class: 'marks' }, marks(frames, f).map((m) => h('span', { class: m.split ? 'split' : null }, m.text)),
          fr.balls.length === 0 ? h('span', {}, '\u00a0') : null),
        h('div', { class: 'total' }, s[f] === null ? '' : s[f]))));
  }

  // ---- the deck --------------------------------------------------------------------
  // Where each pin stands: its row from the front and its place across in half
  // pin spacings (the split rule's geometry).
  const SPOT = [null, [0, 0], [1, -1], [1, 1], [2, -2], [2, 0], [2, 2], [3, -3], [3, -1], [3, 1], [3, 3]];
  const pinAt = (row, across) => SPOT.findIndex((s) => s && s[0] === row && s[1] === across);
  // Whether the pins standing after a first ball are a split: the headpin
  // down, and a pin down between two standing ones, or just ahead of the gap
  // between two standing neighbours of one row.
  function isSplit(standing) {
    if (standing.has(1)) return false;
    for (let a = 2; a <= 10; a++) for (let b = a + 1; b <= 10; b++) {
      if (!standing.has(a) || !standing.has(b)) continue;
      const lo = Math.min(SPOT[a][1], SPOT[b][1]), hi = Math.max(SPOT[a][1], SPOT[b][1]);
      const near = Math.min(SPOT[a][0], SPOT[b][0]), far = Math.max(SPOT[a][0], SPOT[b][0]);
      for (let p = 1; p <= 10; p++)
        if (!standing.has(p) && SPOT[p][1] > lo && SPOT[p][1] < hi && SPOT[p][0] >= near && SPOT[p][0] <= far) return true;
      const [l, r] = SPOT[a][1] < SPOT[b][1] ? [a, b] : [b, a];
      if (SPOT[l][0] === SPOT[r][0] && SPOT[r][1] - SPOT[l][1] === 2) {
        const ahead = pinAt(SPOT[l][0] - 1, SPOT[l][1] + 1);
        if (ahead > 0 && !standing.has(ahead)) return true;
      }
    }
    return false;
  }

  // ---- entering a game ------------------------------------------------------------------
  // The draft of a game being entered, kept at every ball:
  // {player, date, comment, frames, pins, split, edit: {game, etag} | null}.
  const draftKey = (player) => 'draft:' + player;
  function today() {
    const d = new Date();
    return d.getFullYear() + '-' + String(d.getMonth() + 1).padStart(2, '0') + '-' + String(d.getDate()).padStart(2, '0');
  }
  // Where the next ball goes: {f, k}, or null when the game is complete.
  function nextBall(frames) {
    for (let f = 0; f < 10; f++) if (!frameDone(frames, f)) return { f, k: frames[f].balls.length };
    return null;
  }
  // The pins standing before the next ball (all ten on a fresh rack).
  function standingBefore(frames, at) {
    const fr = frames[at.f];
    const all = new Set([1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    if (at.k === 0) return all;
    if (isFresh(frames, at)) return all;
    const last = fr.standing[at.k - 1];
    if (Array.isArray(last)) return new Set(last);
    return null;  // counts only: the pins are not known
  }
  function pinsLeft(frames, at) {
    const b = frames[at.f].balls;
    if (isFresh(frames, at)) return 10;
    return 10 - b[at.k - 1];
  }
  // Whether the next ball meets a fresh rack of ten pins.
  function isFresh(frames, at) {
    const b = frames[at.f].balls;
    if (at.k === 0) return true;
    if (at.f < 9) return false;
    if (at.k === 1) return b[0] === 10;
    return b[0] === 10 ? b[1] === 10 : b[0] + b[1] === 10;
  }

  function entryView(draft) {
    const save = () => store.set(draftKey(draft.player), draft);
    const at = nextBall(draft.frames);
    const prompt = h('p', { class: 'prompt', 'aria-live': 'polite' });
    const dateIn = h('input', { type: 'date', value: draft.date, 'aria-label': 'date', required: true,
      on: { change: (e) => { draft.date = e.target.value; save(); } } });
    const commentIn = h('input', { type: 'text', value: draft.comment, maxlength: '20', placeholder: 'comment',
      'aria-label': 'comment', on: { input: (e) => { draft.comment = e.target.value; save(); } } });
    const pad = h('div', { class: 'pad' });
    const deck = h('div', { class: 'deck', 'aria-label': 'pins' });
    const controls = [];
    const rerender = () => showEntry(draft);

    const record = (count, standingAfter) => {
      const fr = draft.frames[at.f];
      const fresh = isFresh(draft.frames, at);
      fr.balls.push(count);
      fr.splits.push(fresh && count < 10 && count > 0 && draft.split);
      fr.standing.push(standingAfter ? [...standingAfter].sort((a, b) => a - b) : null);
      if (standingAfter && fresh) fr.splits[fr.splits.length - 1] = count < 10 && isSplit(standingAfter);
      draft.split = false;
      save();
      if (!nextBall(draft.frames) && !draft.edit) return finish(draft);
      rerender();
    };
    const undo = () => {
      for (let f = 9; f >= 0; f--) {
        const fr = draft.frames[f];
        if (fr.balls.length) { fr.balls.pop(); fr.splits.pop(); fr.standing.pop(); break; }
      }
      draft.split = false;
      save();
      rerender();
    };

    if (at) {
      const fresh = isFresh(draft.frames, at);
      const left = pinsLeft(draft.frames, at);
      const before = standingBefore(draft.frames, at);
      prompt.textContent = 'Frame ' + (at.f + 1) + ', ball ' + (at.k + 1) +
        (draft.pins && before ? ': tap the pins left standing' : '');
      if (draft.pins && before) {
        const up = new Set();  // the pins tapped as left standing
        const rows = { 7: 1, 8: 1, 9: 1, 10: 1, 4: 2, 5: 2, 6: 2, 2: 3, 3: 3, 1: 4 };
        const ballBtn = h('button', { type: 'button', class: 'mark wide' });
        const label = () => {
          const down = before.size - up.size;
          ballBtn.textContent = down === left && fresh ? 'X strike' : down === left ? '/ spare' : down + ' down';
        };
        for (let p = 1; p <= 10; p++) {
          const btn = h('button', { type: 'button', class: 'down', disabled: !before.has(p), 'aria-pressed': 'false',
            'aria-label': 'pin ' + p, style: { '--r': rows[p], '--c': SPOT[p][1] + 4 } }, p);
          btn.addEventListener('click', () => {
            if (up.has(p)) up.delete(p); else up.add(p);
            btn.classList.toggle('down', !up.has(p));
            btn.setAttribute('aria-pressed', String(up.has(p)));
            label();
          });
          deck.append(btn);
        }
        label();
        ballBtn.addEventListener('click', () => record(before.size - up.size, up));
        const none = h('button', { type: 'button' }, fresh ? 'G' : '-');
        none.addEventListener('click', () => record(0, before));
        pad.append(ballBtn, none);
      } else {
        for (let n = 0; n <= 9; n++) {
          const b = h('button', { type: 'button', disabled: n > left }, n);
          b.addEventListener('click', () => record(n, null));
          pad.append(b);
        }
        const strike = h('button', { type: 'button', class: 'mark', disabled: !fresh, 'aria-label': 'strike' }, 'X');
        strike.addEventListener('click', () => record(10, null));
        const spare = h('button', { type: 'button', class: 'mark', disabled: fresh, 'aria-label': 'spare' }, '/');
        spare.addEventListener('click', () => record(left, null));
        const gutter = h('button', { type: 'button', disabled: !fresh, 'aria-label': 'gutter' }, 'G');
        gutter.addEventListener('click', () => record(0, null));
        const miss = h('button', { type: 'button', disabled: fresh, 'aria-label': 'miss' }, '-');
        miss.addEventListener('click', () => record(0, null));
        const split = h('button', { type: 'button', class: draft.split ? 'on' : null, disabled: !fresh,
          'aria-pressed': String(!!draft.split), 'aria-label': 'split' }, 'Split');
        split.addEventListener('click', () => { draft.split = !draft.split; save(); rerender(); });
        pad.append(strike, spare, gutter, miss, split);
      }
    } else {
      prompt.textContent = draft.edit ? 'The game is complete: save the change, or go back a ball.' : 'The game is complete.';
    }
    const undoBtn = h('button', { type: 'button', class: 'big second', disabled: !draft.frames[0].balls.length }, 'Back a ball');
    undoBtn.addEventListener('click', undo);
    controls.push(undoBtn);
    const pinsBtn = h('button', { type: 'button', class: 'big second', 'aria-pressed': String(!!draft.pins) },
      draft.pins ? 'Counts' : 'Pins');
    pinsBtn.addEventListener('click', () => { draft.pins = !draft.pins; save(); rerender(); });
    controls.push(pinsBtn);
    if (draft.edit && !at) {
      const saveBtn = h('button', { type: 'button', class: 'big' }, 'Save the change');
      saveBtn.addEventListener('click', () => saveChange(draft));
      controls.unshift(saveBtn);
    }
    const cancel = h('button', { type: 'button', class: 'big second' }, draft.edit ? 'Leave unchanged' : 'Discard');
    cancel.addEventListener('click', () => confirmThen(draft.edit ? 'Leave the game as it was?' : 'Discard this game?',
      () => { store.set(draftKey(draft.player), null); location.hash = '#p/' + encodeURIComponent(draft.player); }));
    controls.push(cancel);
    return [h('form', { class: 'inline', on: { submit: (e) => e.preventDefault() } }, dateIn, commentIn),
      sheet(draft.frames, at ? at.f : -1), prompt, deck.childElementCount ? deck : null, pad,
      h('div', { class: 'actions' }, controls), message()];
  }
  function showEntry(draft) {
    show((draft.edit ? 'Change game ' + draft.edit.game : 'New game') + ' \u2013 ' + draft.player, ...entryView(draft));
  }

  // The export's JSON form of the draft's game.
  function gameJson(draft) {
    const withPins = draft.frames.every((fr) => fr.standing.every((s) => Array.isArray(s)));
    return { date: draft.date, comment: draft.comment,
      frames: draft.frames.map((fr) => Object.assign({ balls: fr.balls, splits: fr.splits },
        withPins ? { standing: fr.standing } : {})) };
  }

  function finish(draft) {
    const outbox = store.get('outbox', []);
    outbox.push({ id: Date.now() + '-' + Math.random().toString(36).slice(2), player: draft.player, game: gameJson(draft),
      finished: Date.now() });
    store.set('outbox', outbox);
    store.set(draftKey(draft.player), null);
    location.hash = '#p/' + encodeURIComponent(draft.player);
    flush();
  }

  async function saveChange(draft) {
    const r = await api('PUT', playerPath(draft.player) + '/games/' + draft.edit.game, gameJson(draft),
      { 'If-Match': draft.edit.etag });
    if (r.status === 200) {
      store.set(draftKey(draft.player), null);
      location.hash = '#p/' + encodeURIComponent(draft.player);
      return;
    }
    say(r.status === 0 ? 'The server does not answer: the change is kept here; save it again later.'
      : (r.data && r.data.error) || 'Not saved (' + r.status + ')', true);
  }

  // ---- the outbox ---------------------------------------------------------------------------
  // Each finished game is posted once: a game the server has already (a
  // post whose answer was lost) comes back as a duplicate and leaves the
  // outbox as well.
  let sending = false;
  async function flush() {
    if (sending) return;
    sending = true;
    try {
      for (;;) {
        const outbox = store.get('outbox', []);
        if (!outbox.length) break;
        const item = outbox[0];
        const r = await api('POST', playerPath(item.player) + '/games', item.game);
        if (r.status === 0 || r.status >= 500 || r.status === 401 || r.status === 421) break;
        const rest = store.get('outbox', []).filter((x) => x.id !== item.id);
        if (r.status !== 201 && !(r.status === 409 && r.data && r.data.duplicate)) {
          const refused = store.get('refused', []);
          refused.push(Object.assign(item, { reason: (r.data && r.data.error) || String(r.status) }));
          store.set('refused', refused);
        }
        store.set('outbox', rest);
        if (r.status === 201 || r.status === 409) refreshIfShowing(item.player);
      }
    } finally {
      sending = false;
      showStatus();
    }
  }
  function showStatus() {
    const waiting = store.get('outbox', []).length;
    statusEl.className = waiting || unpaired ? 'wait' : '';
    statusEl.textContent = unpaired ? 'not paired: scan the server\u2019s code again'
      : waiting === 1 ? '1 game waits to be sent' : waiting ? waiting + ' games wait to be sent' : '';
  }
  function refreshIfShowing(player) {
    if (location.hash === '#p/' + encodeURIComponent(player)) route();
  }
  setInterval(() => { if (store.get('outbox', []).length) flush(); }, 5000);
  window.addEventListener('online', flush);
  window.addEventListener('storage', showStatus);

  // ---- confirmation ------------------------------------------------------------------------------
  function confirmThen(question, then) {
    const yes = h('button', { type: 'button', class: 'big danger' }, 'Yes');
    const no = h('button', { type: 'button', class: 'big second' }, 'No');
    const d = h('dialog', {}, h('p', {}, question), h('div', { class: 'actions' }, yes, no));
    document.body.append(d);
    const close = () => { d.close(); d.remove(); };
    yes.addEventListener('click', () => { close(); then(); });
    no.addEventListener('click', close);
    d.showModal();
  }

  // ---- the views -------------------------------------------------------------------------------
  async function playersView() {
    backEl.hidden = true;
    show('Kegwise', h('p', { class: 'quiet' }, 'Loading players\u2026'));
    const r = await api('GET', '/api/players');
    const nameIn = h('input', { type: 'text', maxlength: '8', placeholder: 'new player', 'aria-label': 'new player name',
      autocapitalize: 'characters', autocomplete: 'off' });
    const form = h('form', { class: 'inline' }, nameIn, h('button', { type: 'submit', class: 'big' }, 'Register'));
    form.addEventListener('submit', async (e) => {
      e.preventDefault();
      const name = nameIn.value.trim();
      if (!name) return;
      const reg = await api('POST', '/api/players', { name });
      if (reg.status === 201 || reg.status === 200) location.hash = '#p/' + encodeURIComponent(reg.data.name);
      else say(reg.status === 0 ? 'The server does not answer.' : (reg.data && reg.data.error) || String(reg.status), true);
    });
    const list = h('ul', { class: 'list' });
    if (r.status === 200) for (const p of r.data) {
      list.append(h('li', {}, h('a', { class: 'row', href: '#p/' + encodeURIComponent(p.name) },
        h('span', { class: 'name' }, p.name),
        h('span', { class: 'figs' }, p.games + ' games', h('br'), p.games ? 'ave ' + p.average + ' \u00b7 high ' + p.high : ''))));
    }
    show('Kegwise', r.status === 200 ? (r.data.length ? list : h('p', { class: 'quiet' }, 'No players yet.'))
      : h('p', { class: 'error' }, r.status === 0 ? 'The server does not answer.' : (r.data && r.data.error) || r.status),
      form, message());
  }

  function stat(value, label) { return h('div', { class: 'stat' }, h('b', {}, value), h('span', {}, label)); }
  const fixed = (x) => (Math.round(x * 100) / 100).toFixed(2);

  async function playerView(player) {
    backEl.hidden = false;
    const [g, s] = await Promise.all([api('GET', playerPath(player) + '/games'), api('GET', playerPath(player) + '/stats')]);
    const newBtn = h('a', { class: 'big', href: '#p/' + encodeURIComponent(player) + '/new' },
      store.get(draftKey(player), null) ? 'Go on with the game' : 'New game');
    const report = h('a', { class: 'big second', href: '/report/' + encodeURIComponent(player) }, 'Report');
    const waiting = store.get('outbox', []).filter((x) => x.player === player).length;
    const parts = [h('div', { class: 'actions' }, newBtn, report)];
    if (waiting) parts.push(h('p', { class: 'quiet' }, waiting + (waiting === 1 ? ' game waits' : ' games wait') + ' to be sent.'));
    const refused = store.get('refused', []).filter((x) => x.player === player);
    for (const x of refused) parts.push(h('p', { class: 'error' }, 'A game of ' + x.game.date + ' was refused: ' + x.reason));
    if (s.status === 200) {
      const d = s.data;
      parts.push(h('div', { class: 'stats' }, stat(d.games, 'games'), stat(d.average, 'average'), stat(d.high, 'high'),
        stat(fixed(d.strikes_per_game), 'strikes/game'), stat(fixed(d.spares_per_game), 'spares/game'),
        stat(d.percent + '%', 'marked frames')));
    }
    if (g.status !== 200) {
      parts.push(h('p', { class: 'error' }, g.status === 0 ? 'The server does not answer.' : (g.data && g.data.error) || g.status));
      show(player, ...parts, message());
      return;
    }
    const games = g.data.games;
    let total = 0;
    const rows = games.map((x, i) => {
      total += x.score;
      return { x, average: Math.floor(total / (i + 1)) };
    });
    const list = h('ul', { class: 'list games' });
    for (const { x, average } of rows.reverse()) {
      list.append(h('li', {}, h('a', { class: 'row', href: '#p/' + encodeURIComponent(player) + '/g/' + x.game },
        h('span', { class: 'when' }, '#' + x.game + ' \u00b7 ' + x.date, h('small', {}, x.comment || '\u00a0')),
        h('span', { class: 'figs' }, 'ave ' + average), h('span', { class: 'score' }, x.score))));
    }
    parts.push(games.length ? list : h('p', { class: 'quiet' }, 'No games yet.'));
    show(player, ...parts, message());
  }

  function framesFromJson(game) {
    return game.frames.map((fr) => ({ balls: fr.balls.slice(), splits: fr.splits.slice(),
      standing: (fr.standing || fr.balls.map(() => null)).slice() }));
  }

  async function gameView(player, n) {
    backEl.hidden = false;
    const r = await api('GET', playerPath(player) + '/games/' + n);
    if (r.status !== 200) {
      show(player, h('p', { class: 'error' }, (r.data && r.data.error) || 'The server does not answer.'));
      return;
    }
    const game = r.data;
    const change = h('button', { type: 'button', class: 'big' }, 'Change');
    change.addEventListener('click', () => {
      const draft = { player, date: game.date, comment: game.comment, frames: framesFromJson(game),
        pins: game.frames.every((fr) => fr.standing && fr.standing.every((s) => Array.isArray(s))), split: false,
        edit: { game: n, etag: r.etag } };
      store.set(draftKey(player), draft);
      location.hash = '#p/' + encodeURIComponent(player) + '/new';
    });
    const del = h('button', { type: 'button', class: 'big danger' }, 'Delete');
    del.addEventListener('click', () => confirmThen('Delete game ' + n + ' of ' + game.date + ' (' + game.score + ')?', async () => {
      const d = await api('DELETE', playerPath(player) + '/games/' + n, undefined, { 'If-Match': r.etag });
      if (d.status === 200) location.hash = '#p/' + encodeURIComponent(player);
      else say(d.status === 0 ? 'The server does not answer.' : (d.data && d.data.error) || String(d.status), true);
    }));
    show(player + ' \u2013 game ' + n, h('p', {}, game.date + ' \u00b7 ' + game.score + (game.comment ? ' \u00b7 ' : ''),
      game.comment ? h('span', {}, game.comment) : null), sheet(framesFromJson(game), -1),
      h('div', { class: 'actions' }, change, del), message());
  }

  function route() {
    showStatus();
    const parts = location.hash.replace(/^#/, '').split('/');
    if (parts[0] !== 'p' || !parts[1]) return playersView();
    const player = decodeURIComponent(parts[1]);
    if (parts[2] === 'new') {
      backEl.hidden = false;
      const draft = store.get(draftKey(player), null) ||
        { player, date: today(), comment: '', frames: blankGame(), pins: PINS_ON, split: false, edit: null };
      store.set(draftKey(player), draft);
      return showEntry(draft);
    }
    if (parts[2] === 'g' && /^\d+$/.test(parts[3] || '')) return gameView(player, Number(parts[3]));
    return playerView(player);
  }
  backEl.addEventListener('click', () => {
    const parts = location.hash.replace(/^#/, '').split('/');
    location.hash = parts.length > 2 ? '#p/' + parts[1] : '';
  });
  window.addEventListener('hashchange', route);
  route();
  flush();
})();
