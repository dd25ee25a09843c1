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
    const child = spawn(process.execPath, [path.join(here, '..', 'serve.js'), dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    child.stdout.on('data', function (d) {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(d));
      if (m) resolve({ child, url: m[0] });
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
      const page = await openPage(ctx, server.url + '?seed=1', errors);
      await page.waitForFunction('Module.creaseFirstFrame !== undefined', { timeout: 30000, polling: 20 });
      const firstFrame = await page.evaluate(function () {
        return Module.creaseFirstFrame;  // performance.now(): milliseconds since the page started loading
      });
      figures.first_frame_ms = firstFrame;
      check('first frame within 1 s of the page starting', firstFrame <= 1000, Math.round(firstFrame) + ' ms');
      const transfer = await page.evaluate(function () {
        return performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
          .reduce(function (s, e) { return s + (e.transferSize || 0); }, 0);
      });
      figures.transfer_bytes = transfer;
      check('first visit transfers at most 5 MB', transfer > 0 && transfer <= 5 * 1024 * 1024, (transfer / 1048576).toFixed(2) + ' MB');
      await waitScene(page, 'Menu', 60);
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
      await touchTap(page, -62, -268);  // How to play
      await new Promise(function (r) { setTimeout(r, 1000); });
      await touchTap(page, 130, -106);  // coaching notes: off
      await new Promise(function (r) { setTimeout(r, 500); });
      await touchTap(page, 0, -172);    // OK
      await new Promise(function (r) { setTimeout(r, 1500); });
      const after = await prefs();
      check('a setting changed by touch is saved', after !== '' && after !== before, after.length + ' bytes');
      await page.reload({ waitUntil: 'load' });
      await waitScene(page, 'Menu', 60);
      const reloaded = await prefs();
      check('the setting survives a reload', reloaded === after, reloaded.length + ' bytes');

      // A quick challenge opened and a ball played by touch.
      await new Promise(function (r) { setTimeout(r, 1500); });
      await touchTap(page, 0, 40);      // QUICK CHALLENGE
      await new Promise(function (r) { setTimeout(r, 1500); });
      await touchTap(page, 0, -412);    // PLAY
      await waitScene(page, 'Match', 120);
      check('quick challenge opened by touch', true);
      await new Promise(function (r) { setTimeout(r, 3000); });
      const frames = await page.evaluate(function () {
        return new Promise(function (resolve) {
          const t = [];
          function step(now) {
            t.push(now);
            if (t.length < 301) requestAnimationFrame(step);
            else resolve(t);
          }
          requestAnimationFrame(step);
          // The ball is bowled and swiped at meanwhile (the swipes come from puppeteer).
        });
      });
      const gaps = frames.slice(1).map(function (v, i) { return v - frames[i]; }).sort(function (a, b) { return a - b; });
      const p90 = gaps[Math.floor(gaps.length * 0.9)];
      const cpu = await page.evaluate(function () {
        const c = (Module.creaseCpuMs || []).slice().sort(function (a, b) { return a - b; });
        return c.length ? c[Math.floor(c.length * 0.9)] : -1;
      });
      figures.p90_frame_ms = p90;
      figures.p90_game_cpu_ms = cpu;
      check('p90 frame interval at most 18 ms', p90 <= 18, p90.toFixed(1) + ' ms (game CPU p90 ' + cpu.toFixed(1) + ' ms)');
      await touchTap(page, 0, 0);        // the intro
      await new Promise(function (r) { setTimeout(r, 1000); });
      await touchTap(page, 0, -112);     // the next ball
      await new Promise(function (r) { setTimeout(r, 2800); });
      await touchSwipe(page, 0, -330, 60, -130, 120);
      await new Promise(function (r) { setTimeout(r, 3000); });
      const still = await page.evaluate('document.body.dataset.scene');
      check('a ball played by touch swipes', still === 'Match' && errors.length === 0, errors.join('; ') || still);
      check('no page error or abort', errors.length === 0, errors.join('; '));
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
