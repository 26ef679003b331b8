// Runs before the engine starts: saves in IndexedDB, the audio unlock, the page's hooks, the game's
// environment, F12's picture as a download.
(function () {
  'use strict';
  // SDL's pref path in the browser lives under /libsdl: that folder is the persistent one.
  var savesRoot = '/libsdl';
  var syncing = false;
  var again = false;
  var pending = 0;

  function syncDone(err) {
    if (err) console.error('Saves could not be written to the browser storage: ' + err);
    syncing = false;
    if (again) {
      again = false;
      startSync();
      return;
    }
    pending = 0;
    if (Module['onSavesPersisted']) Module['onSavesPersisted'](!err);
  }

  function startSync() {
    syncing = true;
    FS.syncfs(false, syncDone);
  }

  // Called by the engine after every save: one copy to IndexedDB at a time, the latest state wins.
  Module['persistSaves'] = function () {
    pending = 1;
    if (syncing) again = true;
    else startSync();
  };
  Module['savesPending'] = function () { return pending > 0 || syncing; };

  Module['preRun'] = [].concat(Module['preRun'] || []);
  // The hosting page's configuration of the game (the remote API's address and token): only ES_ names.
  // The runtime copies each value into the game's memory a byte per character, so a value goes in as its
  // UTF-8 bytes, one character each, or anything past ASCII would lose its high bits.
  Module['preRun'].push(function () {
    var given = Module['environment'] || {};
    Object.keys(given).forEach(function (name) {
      if (!/^ES_[A-Z0-9_]+$/.test(name) || typeof given[name] !== 'string') return;
      ENV[name] = Array.from(new TextEncoder().encode(given[name]), function (b) { return String.fromCharCode(b); }).join('');
    });
  });
  Module['preRun'].push(function () {
    try { FS.mkdir(savesRoot); } catch (e) { /* exists */ }
    FS.mount(IDBFS, {}, savesRoot);
    addRunDependency('es-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('Saves could not be read from the browser storage: ' + err);
      removeRunDependency('es-saves');
    });
  });

  // The page's scripts call the game's platform classes as the game does: class, method, one text argument.
  // 1: called, 0: no such method, -1: it failed (the game logs why).
  Module['esCall'] = function (className, method, argument) {
    var bytes = new TextEncoder().encode([className, method, argument === undefined ? '' : String(argument)].join('\0'));
    var at = Module['_es_browser_call_buffer'](bytes.length);
    HEAPU8.set(bytes, at);
    return Module['_es_browser_call']();
  };

  // F12 writes a screenshot into the game's folder a frame later; the browser's player gets it as a
  // download, and it leaves the page's storage.
  var shotsFolder = savesRoot + '/Vellox/ElasticSprint/Screenshots';
  var shotsIn = function () {
    try { return FS.readdir(shotsFolder).filter(function (n) { return /\.png$/.test(n); }); } catch (e) { return []; }
  };
  var offerShot = function (name) {
    var path = shotsFolder + '/' + name;
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/png' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    try { FS.unlink(path); } catch (e) { /* already gone */ }
    console.log('Screenshot offered as a download: ' + name);
  };
  if (typeof document !== 'undefined') {
    document.addEventListener('keydown', function (e) {
      if (e.key !== 'F12' || e.repeat) return;
      var before = shotsIn();
      var frames = 0;
      var look = function () {
        var fresh = shotsIn().filter(function (n) { return before.indexOf(n) < 0; });
        if (fresh.length) fresh.forEach(offerShot);
        else if (++frames < 180) requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    }, true);
  }

  // Browsers start audio suspended until the user touches the page; some only accept a touch's end.
  var Ctx = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
  if (Ctx) {
    var contexts = [];
    var Tracked = function (options) {
      var context = options === undefined ? new Ctx() : new Ctx(options);
      contexts.push(context);
      return context;
    };
    Tracked.prototype = Ctx.prototype;
    Module['audioContexts'] = contexts;
    window.AudioContext = Tracked;
    if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
    var resume = function () {
      contexts.forEach(function (c) { if (c.state === 'suspended') c.resume(); });
    };
    ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
      document.addEventListener(name, resume, true);
    });
    // A hidden tab is silent, as a phone app in the background; the sound that was on comes back with it.
    var hushed = [];
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) {
        hushed = contexts.filter(function (c) { return c.state === 'running'; });
        hushed.forEach(function (c) { c.suspend(); });
      } else {
        hushed.forEach(function (c) { c.resume(); });
        hushed = [];
      }
    });
  }
})();
