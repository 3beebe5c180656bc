// The page around the game: checks what the browser can do, loads the game with a progress
// bar, keeps the save folder in the browser's persistent storage, turns the back gesture into
// the game's back key, and lets a test read the game's state.
'use strict';

(function () {
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const status = document.getElementById('status');
  const problem = document.getElementById('problem');
  const canvas = document.getElementById('canvas');
  // The save record's folder; the game is told it with --data-dir.
  const saveFolder = '/save';

  function fail(text) {
    loading.hidden = true;
    problem.textContent = text;
    problem.hidden = false;
  }

  function hasWebGl() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the game needs. Please open it in a current browser.');
    return;
  }
  // The game's code compiles while the page checks WebGL (a first context takes a while) and
  // the files download; the game's script instantiates it when it runs.
  const compiled = fetch('morvelinta.wasm', { credentials: 'same-origin' }).then((response) => {
    if (!response.ok) throw new Error('morvelinta.wasm: ' + response.status + ' ' + response.statusText);
    // Compiling as the bytes arrive needs the server to call it application/wasm.
    return typeof WebAssembly.compileStreaming === 'function' &&
      (response.headers.get('Content-Type') || '').startsWith('application/wasm')
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes));
  });
  compiled.catch(() => {}); // reported when the game asks for it
  if (!hasWebGl()) {
    fail('This browser has WebGL turned off or missing, which the game needs to draw. Please turn it on or use another browser.');
    return;
  }

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', saveFolder],
    morvelintaPersistent: false,
    print: (text) => console.log(text),
    // The game's log lines come on stderr as "[info] ...", "[warning] ...", "[error] ...": only
    // the last two are the console's warnings and errors; anything else from stderr is a warning.
    printErr: (text) => {
      if (/^\[info\]/.test(text)) console.info(text);
      else if (/^\[error\]/.test(text)) console.error(text);
      else console.warn(text);
    },
    setStatus: (text) => {
      // Emscripten reports "Downloading data... (got/total)" while the files load; got and total
      // are the bytes on the wire (compressed when the server compresses, as Content-Length is).
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) progress.style.width = Math.min(100, Math.round((100 * Number(m[1])) / Number(m[2]))) + '%';
      if (!text) return;
      // One ellipsis: the count goes, and the dots the text brings become the "…".
      const bare = text.replace(/\s*\(.*\)$/, '').replace(/\s*(?:\.\.\.|…)$/, '');
      status.textContent = bare === text ? text : bare + '…';
    },
    preRun: [function () {
      // The save folder lives in the browser's storage: load it before the game reads its record.
      FS.mkdir(saveFolder);
      try {
        FS.mount(IDBFS, {}, saveFolder);
      } catch (e) {
        console.warn('morvelinta: no persistent storage, progress lasts this visit only: ' + e);
        return;
      }
      addRunDependency('morvelinta-save');
      FS.syncfs(true, function (err) {
        if (err) console.warn('morvelinta: the saved progress could not be read: ' + err);
        else Module.morvelintaPersistent = true;
        removeRunDependency('morvelinta-save');
      });
    }],
    // Called by the game after each save of its record.
    morvelintaFlush: function () {
      if (!Module.morvelintaPersistent) return;
      FS.syncfs(false, function (err) {
        if (err) console.warn('morvelinta: the save was not stored: ' + err);
      });
    },
    instantiateWasm: function (imports, receive) {
      compiled
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => fail('The game could not be loaded (' + e + '). Please check the connection and reload.'));
      return {}; // the exports come later, through receive
    },
    // The time of the first frame drawn, from the page's request (the browser test reports it).
    postMainLoop: function () {
      if (window.morvelintaFirstFrame === undefined) window.morvelintaFirstFrame = performance.now();
    },
    onRuntimeInitialized: function () {
      progress.style.width = '100%';
      loading.hidden = true;
      canvas.focus();
      window.morvelintaReady = true;
    },
    onAbort: function (what) {
      fail('The game stopped: ' + what);
    },
  };

  // The state the scripted driver prints, read from the running game (null until it runs).
  window.morvelintaState = function () {
    if (!window.morvelintaReady || !Module._morvelinta_state) return null;
    return Module.UTF8ToString(Module._morvelinta_state());
  };

  // The phone's back gesture and the browser's back button: one history entry is kept in front
  // of the page, and leaving it is the game's back key.
  history.pushState({ morvelinta: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ morvelinta: true }, '');
    if (window.morvelintaReady && Module._morvelinta_back) Module._morvelinta_back();
  });

  // No page zoom or scroll from gestures the game does not use.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  const script = document.createElement('script');
  script.src = 'morvelinta.js';
  script.onerror = () => fail('The game could not be loaded. Please check the connection and reload.');
  document.body.appendChild(script);
})();
