// The page around the game: checks the browser, keeps one tab per storage, loads the saves from
// the browser's storage, turns the address's options into the command line, and connects the
// back button, hiding the page, sound and quitting to the game.
(function () {
  'use strict';

  const SAVE_DIR = '/save';
  const notice = document.getElementById('notice');
  const loading = document.getElementById('loading');
  const canvas = document.getElementById('canvas');

  function show(title, text, buttonText, onButton) {
    loading.hidden = true;
    document.getElementById('notice-title').textContent = title;
    document.getElementById('notice-text').textContent = text;
    const button = document.getElementById('notice-button');
    button.hidden = !buttonText;
    if (buttonText) {
      button.textContent = buttonText;
      button.onclick = onButton;
    }
    notice.hidden = false;
  }

  // What the build needs: WebAssembly with tail calls (the game's routines hand over with them).
  function browserCanRun() {
    if (typeof WebAssembly !== 'object' || !WebAssembly.validate) return false;
    // (module (func $f (return_call $f)))
    const tailCall = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                                     10, 6, 1, 4, 0, 18, 0, 11]);
    try {
      return WebAssembly.validate(tailCall);
    } catch (e) {
      return false;
    }
  }

  // ?seed=1&script=demo.txt&fps=30 -> --seed 1 --script /page/demo.txt --fps 30. A script is
  // fetched from beside the page (a plain name only: no other site, no folder above the page).
  async function commandLine() {
    const args = [];
    const files = [];
    const query = new URLSearchParams(location.search);
    for (const [key, value] of query) {
      if (!/^[a-z][a-z0-9-]*$/.test(key)) continue;
      if (key === 'script') {
        if (!/^[A-Za-z0-9._-]+$/.test(value) || value.startsWith('.')) {
          throw new Error('a script is named by a plain file name beside the page: ' + value);
        }
        const answer = await fetch(value, { cache: 'no-store' });
        if (!answer.ok) throw new Error('no script ' + value + ' (HTTP ' + answer.status + ')');
        files.push({ path: '/page/' + value, text: await answer.text() });
        args.push('--script', '/page/' + value);
      } else {
        args.push('--' + key);
        if (value !== '') args.push(value);
      }
    }
    return { args, files };
  }

  // Copies of the saves folder to IndexedDB, one at a time; the game hears of each one stored.
  let writing = false;
  let wanted = 0;
  function writeThrough(ticket) {
    wanted = Math.max(wanted, ticket);
    if (writing) return;
    writing = true;
    const doing = wanted;
    Module.FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('Saves: the browser storage refused the copy: ' + err);
      else if (Module._crease_saves_written) Module._crease_saves_written(doing);
      if (wanted > doing) writeThrough(wanted);
    });
  }

  function startGame(options) {
    let ended = false;
    window.Module = {
      canvas: canvas,
      arguments: options.args,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      preRun: [function () {
        Module.FS.mkdir(SAVE_DIR);
        Module.FS.mount(Module.IDBFS, {}, SAVE_DIR);
        Module.FS.mkdir('/page');
        for (const f of options.files) Module.FS.writeFile(f.path, f.text);
        Module.addRunDependency('saves');
        Module.FS.syncfs(true, function (err) {
          if (err) console.error('Saves: could not read the browser storage: ' + err);
          Module.removeRunDependency('saves');
        });
      }],
      onRuntimeInitialized: function () {
        loading.hidden = true;
        Module.callMain(options.args);
      },
      creaseWriteThrough: writeThrough,
      creaseEnded: function (code) {
        ended = true;
        writeThrough(wanted + 1);
        document.title = code === 0 ? 'Crease' : 'Crease (stopped)';
        window.creaseExitCode = code;
        show('Thanks for playing', 'Your progress is saved on this device.', 'Play again', function () {
          location.reload();
        });
      },
      onAbort: function (what) {
        show('Crease stopped', 'Something went wrong: ' + what + '. Reload the page to play again.');
      },
    };

    // The back button and Escape are the phone's back key. One history entry stands between the
    // game and the page it came from, and is put back each time the game takes a back press.
    history.pushState({ crease: true }, '');
    window.addEventListener('popstate', function () {
      if (ended) return;
      if (Module._crease_back_key) Module._crease_back_key();
      history.pushState({ crease: true }, '');
    });

    // Leaving the tab or hiding the page is leaving the app: the game pauses and saves.
    document.addEventListener('visibilitychange', function () {
      if (ended || !Module._crease_page_hidden) return;
      if (document.visibilityState === 'hidden') Module._crease_page_hidden();
      else Module._crease_page_shown();
    });
    window.addEventListener('pagehide', function () {
      if (!ended && Module._crease_page_hidden) Module._crease_page_hidden();
    });

    // No menu on a long press, no page zoom or scroll from a swipe.
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    for (const type of ['touchstart', 'touchmove', 'touchend', 'gesturestart']) {
      document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
    }
    // Sound may start only after a touch or a key (the browser blocks it before).
    const resume = function () {
      const sdl = window.Module && Module.SDL2;  // SDL keeps its audio context there
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    };
    for (const type of ['touchend', 'mouseup', 'keydown']) document.addEventListener(type, resume, true);

    const script = document.createElement('script');
    script.src = 'crease.js';
    script.onerror = function () { show('Crease could not load', 'Check the connection and reload the page.'); };
    document.body.appendChild(script);
  }

  async function main() {
    if (!browserCanRun()) {
      show('This browser cannot run Crease',
           'Crease needs a browser with WebAssembly tail calls: a current Chrome, Edge, Firefox or Safari.');
      return;
    }
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('Offline play unavailable: ' + e);
      });
    }
    let options;
    try {
      options = await commandLine();
    } catch (e) {
      show('Crease could not start', String(e.message || e));
      return;
    }
    // One game per storage, as one game per data folder on the desktop: a second tab is refused.
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('crease-saves', { ifAvailable: true }, function (lock) {
        if (!lock) {
          show('Crease is already open', 'Crease is already running in another tab or window. Close it to play here.');
          return undefined;
        }
        startGame(options);
        return new Promise(function () {});  // held while the page lives
      });
    } else {
      startGame(options);
    }
  }

  main();
})();
