// Runs before the engine starts: saves in IndexedDB, the audio unlock, the page's hooks.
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
  Module['preRun'].push(function () {
    try { FS.mkdir(savesRoot); } catch (e) { /* exists */ }
    FS.mount(IDBFS, {}, savesRoot);
    addRunDependency('es-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('Saves could not be read from the browser storage: ' + err);
      removeRunDependency('es-saves');
    });
  });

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
