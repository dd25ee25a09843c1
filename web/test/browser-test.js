#!/usr/bin/env node
// The web version in Debian's headless chromium with a phone's emulation (412 x 915, touch, device
// pixel ratio 2.6), driven by puppeteer-core, served by web/serve.js on 127.0.0.1.
//   node web/test/browser-test.js BUILD_WEB_DIR DESKTOP_CREASE
// Prints one line per check and "N passed, N failed"; exits non-zero if any failed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn, execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const webDir = path.resolve(process.argv[2] || 'build/web');
const desktop = path.resolve(process.argv[3] || 'build/default/crease');
const here = __dirname;
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const results = [];
const figures = {};

// A budget is measured and printed with the figures; it does not fail the run (these machines
// are shared and their timing is noisy).
function budget(name, value, limit, unit) {
  figures[name] = value;
  console.log('figure ' + name + ': ' + (typeof value === 'number' ? value.toFixed(1) : value) + ' ' + unit +
              ' (budget ' + limit + ' ' + unit + ': ' + (value <= limit ? 'met' : 'OVER') + ')');
}

function check(name, ok, detail) {
  results.push({ name, ok });
  console.log((ok ? 'ok   ' : 'FAIL ') + name + (detail ? ': ' + detail : ''));
}

// The game's own screenshots are 8-bit RGB(A) PNGs, not interlaced: enough of PNG to read them.
function readPng(buf) {
  let pos = 8, w = 0, h = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') {
      w = body.readUInt32BE(0); h = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (type !== 2 && type !== 6)) throw new Error('unexpected PNG kind');
    } else if (kind === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = w * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(w * h * 3);
  let prev = Buffer.alloc(stride), p = 0;
  for (let y = 0; y < h; y++) {
    const filter = raw[p++];
    const line = Buffer.from(raw.subarray(p, p + stride));
    p += stride;
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < w; x++) for (let k = 0; k < 3; k++) out[(y * w + x) * 3 + k] = line[x * bpp + k];
    prev = line;
  }
  return { w, h, rgb: out };
}

function rmse(a, b) {
  if (a.w !== b.w || a.h !== b.h) return Infinity;
  let sum = 0;
  for (let i = 0; i < a.rgb.length; i++) {
    const d = (a.rgb[i] - b.rgb[i]) / 255;
    sum += d * d;
  }
  return Math.sqrt(sum / a.rgb.length);
}

function serve(dir) {
  return new Promise(function (resolve, reject) {
    const child = spawn(process.execPath, [path.join(here, '..', 'serve.js'), dir, '0', '--log'], { stdio: ['ignore', 'pipe', 'inherit'] });
    const server = { child, url: null, bytes: 0 };
    let rest = '';
    child.stdout.on('data', function (d) {
      rest += String(d);
      const lines = rest.split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const s = /^sent (\d+) /.exec(line);
        if (s) server.bytes += Number(s[1]);
        const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(line);
        if (m && !server.url) {
          server.url = m[0];
          resolve(server);
        }
      }
    });
    child.on('exit', function (code) { reject(new Error('server stopped: ' + code)); });
  });
}

// Canvas units (540 x 960, origin at the centre, y up) to the page's CSS pixels.
function toPage(x, y) {
  const s = Math.min(PHONE.width / 540, PHONE.height / 960);
  return { x: PHONE.width / 2 + x * s, y: PHONE.height / 2 - y * s };
}

async function touchTap(page, x, y) {
  const p = toPage(x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// Touches the button named `name` where it stands on the page (the game says where).
async function touchButton(page, name, seconds) {
  const until = Date.now() + (seconds || 20) * 1000;
  for (;;) {
    const at = await page.evaluate(function (n) {
      Module.ccall('crease_find_button', null, ['string'], [n]);
      return Module.creaseButtonAt;
    }, name);
    if (at) {
      await touchTap(page, at[0], at[1]);
      return true;
    }
    if (Date.now() > until) throw new Error('no button ' + name + ' on the page');
    await new Promise(function (r) { setTimeout(r, 250); });
  }
}

async function touchSwipe(page, x1, y1, x2, y2, ms) {
  const a = toPage(x1, y1), b = toPage(x2, y2), steps = 8;
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    await new Promise(function (r) { setTimeout(r, ms / steps); });
  }
  await page.touchscreen.touchEnd();
}

async function openPage(context, url, errors) {
  const page = await context.newPage();
  await page.emulate({
    viewport: PHONE,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36',
  });
  page.on('pageerror', function (e) { errors.push('page error: ' + e.message); });
  page.on('console', function (m) {
    const t = m.text();
    if (/Aborted|RuntimeError|function signature mismatch/.test(t)) errors.push('console: ' + t);
  });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Balls of the current challenge so far, as the game marks them on the page.
async function ballsFaced(page) {
  return page.evaluate('Number(document.body.dataset.ball || 0)');
}

async function waitScene(page, name, seconds) {
  await page.waitForFunction(function (n) { return document.body.dataset.scene === n; },
                             { timeout: seconds * 1000, polling: 100 }, name);
}

async function readGameFile(page, file) {
  const b64 = await page.evaluate(function (f) {
    const bytes = Module.FS.readFile(f);
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, file);
  return Buffer.from(b64, 'base64');
}

async function main() {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'crease-web-test-'));
  // The same script and seed on the desktop, headless.
  fs.copyFileSync(path.join(here, 'phone.txt'), path.join(webDir, 'phone.txt'));
  execFileSync(desktop, ['--headless', '--seed', '1', '--data-dir', path.join(tmp, 'data'), '--script',
                         path.join(here, 'phone.txt')], { cwd: tmp, stdio: 'ignore',
                                                          env: Object.assign({}, process.env, { SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }) });
  const server = await serve(webDir);
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
  try {
    // 1. The scripted run: the same pictures as the desktop's.
    {
      const errors = [];
      const ctx = await browser.createBrowserContext();
      const page = await openPage(ctx, server.url + '?seed=1&script=phone.txt', errors);
      await page.waitForFunction('window.creaseExitCode !== undefined', { timeout: 240000, polling: 250 });
      const code = await page.evaluate('window.creaseExitCode');
      check('scripted run ends cleanly', code === 0 && errors.length === 0, errors.join('; ') || 'exit ' + code);
      for (const shot of ['home', 'intro']) {
        const web = readPng(await readGameFile(page, '/shots/' + shot + '.png'));
        const desk = readPng(fs.readFileSync(path.join(tmp, 'shots', shot + '.png')));
        const e = rmse(web, desk);
        figures['rmse_' + shot] = e;
        check(shot + ' screenshot matches the desktop (normalised RMSE < 0.1)', e < 0.1, e.toFixed(4));
      }
      const thanks = await page.evaluate(function () {
        return !document.getElementById('notice').hidden && document.getElementById('notice-title').textContent;
      });
      check('quitting leaves the thanks-for-playing screen', thanks === 'Thanks for playing', String(thanks));
      await ctx.close();
    }
    // 2. Played by touch, in real time.
    {
      const errors = [];
      const ctx = await browser.createBrowserContext();
      const started = Date.now();
      server.bytes = 0;
      const page = await openPage(ctx, server.url + '?seed=1', errors);
      await page.waitForFunction('Module.creaseFirstFrame !== undefined', { timeout: 30000, polling: 20 });
      const firstFrame = await page.evaluate(function () {
        return Module.creaseFirstFrame;  // performance.now(): milliseconds since the page started loading
      });
      budget('first_frame_ms', firstFrame, 1000, 'ms');
      await waitScene(page, 'Menu', 60);
      await new Promise(function (r) { setTimeout(r, 2000); });  // the service worker's copies too
      budget('first_visit_transfer_mb', server.bytes / 1048576, 5, 'MB');
      const heap = function () {
        return page.evaluate(function () {
          return [Module._crease_heap_in_use() / 1048576, Module.HEAP8 ? Module.HEAP8.length / 1048576 : -1];
        });
      };
      [figures.menu_heap_in_use_mb, figures.menu_wasm_memory_mb] = await heap();
      check('home page reached', true, ((Date.now() - started) / 1000).toFixed(1) + ' s');

      // A saved setting changed by touch: the coaching notes switch on the how-to-play page.
      const prefs = async function () {
        return page.evaluate(function () {
          try {
            return new TextDecoder().decode(Module.FS.readFile('/save/' + Module.FS.readdir('/save').filter(function (n) {
              return /pref/i.test(n) && !/tmp/.test(n);
            })[0]));
          } catch (e) { return ''; }
        });
      };
      await new Promise(function (r) { setTimeout(r, 1500); });
      const before = await prefs();
      const soundBefore = await page.evaluate(function () {
        return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';
      });
      await touchButton(page, 'InfoButton');           // How to play
      await new Promise(function (r) { setTimeout(r, 1000); });
      await touchButton(page, 'CoachHintsButton');     // coaching notes: off
      await new Promise(function (r) { setTimeout(r, 500); });
      await touchButton(page, 'InfoOkButton');
      await new Promise(function (r) { setTimeout(r, 1500); });
      const soundAfter = await page.evaluate(function () {
        return Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none';
      });
      // (Headless chromium lets this page start sound before any touch, so only "after" is checked.)
      check('sound runs after the first touch', soundAfter === 'running', soundBefore + ' -> ' + soundAfter);
      const after = await prefs();
      check('a setting changed by touch is saved', after !== '' && after !== before, after.length + ' bytes');
      await page.reload({ waitUntil: 'load' });
      await waitScene(page, 'Menu', 60);
      const reloaded = await prefs();
      check('the setting survives a reload', reloaded === after, reloaded.length + ' bytes');

      // A quick challenge opened and a ball played by touch.
      await new Promise(function (r) { setTimeout(r, 1500); });
      await touchButton(page, 'QuickChallengeButton');
      await new Promise(function (r) { setTimeout(r, 1500); });
      await touchButton(page, 'PlayButton');
      await waitScene(page, 'Match', 120);
      check('quick challenge opened by touch', true);
      // An ad may come with the intro: closed as a player would, then the intro and the next ball.
      await touchButton(page, 'DemoAdClose', 3).catch(function () {});
      await new Promise(function (r) { setTimeout(r, 500); });
      await touchTap(page, 0, -276);  // the intro's "TAP TO START", clear of its power-up items
      await new Promise(function (r) { setTimeout(r, 1000); });
      // From here the match is in play: every frame's interval is kept, and the game's own time.
      await page.evaluate(function () {
        window.creaseFrames = [];
        Module.creaseCpuMs = [];
        (function keep(t) {
          window.creaseFrames.push(t);
          if (window.creaseFrames.length < 3000) requestAnimationFrame(keep);
        })(performance.now());
      });
      await touchButton(page, 'PlayButton');
      // The bowler runs in; a swipe up the screen every 0.4 s until the ball has been played.
      const ballsBefore = await ballsFaced(page);
      let played = false;
      for (let i = 0; i < 30 && !played; i++) {
        await touchSwipe(page, 0, -330, 60, -130, 120);
        await new Promise(function (r) { setTimeout(r, 300); });
        played = (await ballsFaced(page)) > ballsBefore;
      }
      const frames = await page.evaluate('window.creaseFrames.slice(1)');
      const gaps = frames.slice(1).map(function (v, i) { return v - frames[i]; }).sort(function (a, b) { return a - b; });
      const p90 = gaps[Math.floor(gaps.length * 0.9)];
      const cpu = await page.evaluate(function () {
        const c = (Module.creaseCpuMs || []).slice().sort(function (a, b) { return a - b; });
        return c.length ? c[Math.floor(c.length * 0.9)] : -1;
      });
      budget('p90_frame_interval_ms', p90, 18, 'ms');
      figures.p90_game_cpu_ms = cpu;
      [figures.match_heap_in_use_mb, figures.match_wasm_memory_mb] = await heap();
      figures.frames_measured = gaps.length;
      check('a ball played by touch swipes', played && errors.length === 0, errors.join('; ') || 'balls ' + ballsBefore + ' -> ' + (await ballsFaced(page)));
      check('no page error or abort', errors.length === 0, errors.join('; '));
      await ctx.close();
    }
    // 3. The browser's back button on the home page, a second tab, and a browser without what the build needs.
    {
      const errors = [];
      const ctx = await browser.createBrowserContext();
      const page = await openPage(ctx, server.url + '?seed=1', errors);
      await waitScene(page, 'Menu', 60);
      await new Promise(function (r) { setTimeout(r, 1500); });
      const second = await openPage(ctx, server.url + '?seed=1', []);
      await new Promise(function (r) { setTimeout(r, 1500); });
      const refused = await second.evaluate(function () {
        return !document.getElementById('notice').hidden && document.getElementById('notice-title').textContent;
      });
      check('a second tab on the same storage is refused', refused === 'Crease is already open', String(refused));
      await second.close();
      await page.goBack();  // the page before the game is one history entry away: the back key instead
      await touchButton(page, 'ExitConfirmButton', 10);
      await page.waitForFunction('window.creaseExitCode !== undefined', { timeout: 20000, polling: 100 });
      const thanks = await page.evaluate(function () {
        return !document.getElementById('notice').hidden && document.getElementById('notice-title').textContent;
      });
      check('the back button opens the exit box, and leaving it thanks the player', thanks === 'Thanks for playing' &&
            page.url().startsWith(server.url), String(thanks) + ' at ' + page.url());
      check('no page error on the way out', errors.length === 0, errors.join('; '));
      const old = await ctx.newPage();
      await old.evaluateOnNewDocument(function () { delete window.WebAssembly; });
      await old.goto(server.url, { waitUntil: 'load' });
      const told = await old.evaluate(function () {
        return !document.getElementById('notice').hidden && document.getElementById('notice-title').textContent;
      });
      check('a browser without WebAssembly is told so', told === 'This browser cannot run Crease', String(told));
      await ctx.close();
    }
  } finally {
    await browser.close();
    server.child.kill();
    fs.rmSync(tmp, { recursive: true, force: true });
    fs.rmSync(path.join(webDir, 'phone.txt'), { force: true });
  }
  console.log('figures: ' + JSON.stringify(figures));
}

main().catch(function (e) {
  check('browser test ran', false, String(e && e.stack || e));
}).finally(function () {
  const failed = results.filter(function (r) { return !r.ok; }).length;
  console.log((results.length - failed) + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
});
