// The player's files in the browser: the data folder is IndexedDB (emscripten's IDBFS), read
// back into memory before main runs, and written through after every change the game makes
// (Module.kelPersist, called from the game) and when the page goes away.
//
// One tab writes it. Every tab of the page shares the storage, and a tab's write makes the
// storage its own copy of the folder (each file it holds that differs, none it lacks), so two
// writing tabs would undo each other's saves. The first tab takes the
// page's lock (the Web Locks API) before the game starts and keeps it for its life; a tab
// opened beside it finds the lock taken, plays what it read and saves nothing, as a second
// copy of the game on the desktop does (platform/data_folder_lock.cpp asks
// Module.kelStorageHeldElsewhere). The browser frees the lock when its tab closes or reloads,
// so the next tab to open (or a reloaded one) takes it. Where the API is missing (a page
// served over plain http from another machine) every tab writes, the last save winning.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/keltrovia';  // WebBackend::kDataFolder
  var lockName = 'keltrovia-storage';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var writer = true;
  Module.kelStorageHeldElsewhere = function (dir) {
    return !writer && (dir === folder || dir.indexOf(folder + '/') === 0);
  };
  addRunDependency('kel-storage');
  var read = function () {
    FS.syncfs(true, function (err) {
      if (err) console.error('keltrovia: the saved game cannot be read from the browser\'s storage: ' + err);
      removeRunDependency('kel-storage');
    });
  };
  var known = false;
  var decided = function (held) {
    if (known) return;
    known = true;
    writer = held;
    console.log(held ? 'keltrovia: this tab keeps the game\'s progress in the browser\'s storage'
                     : 'keltrovia: another tab of the game holds the browser\'s storage; this tab saves nothing');
    read();
  };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      decided(!!lock);
      // Held until the tab goes: a promise that never settles.
      if (lock) return new Promise(function () {});
    }).catch(function (err) {
      console.error('keltrovia: the browser\'s lock on its storage cannot be taken (' + err + '); this tab writes as if alone');
      decided(true);
    });
  } else {
    console.warn('keltrovia: this browser cannot lock its storage (no Web Locks here); two tabs of the game would both save, the last one winning');
    decided(true);
  }
  // One write at a time; a change during a write is written after it. A tab that does not
  // hold the storage never writes its folder: it would put back what the writing tab saved since.
  // Module.kelPersisted, when set, hears when all the game changed is in the storage (in a tab
  // that writes nothing, at once).
  var busy = false, again = false;
  Module.kelPersist = function () {
    if (!writer) { if (Module.kelPersisted) Module.kelPersisted(null); return; }
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('keltrovia: the game cannot be written to the browser\'s storage: ' + err);
      if (again) { again = false; Module.kelPersist(); return; }
      if (Module.kelPersisted) Module.kelPersisted(err);
    });
  };
  window.addEventListener('pagehide', function () { Module.kelPersist(); });
  // A page brought back from the back-forward cache no longer knows whether it holds the lock
  // (nor has it read what another tab saved meanwhile): it starts again and asks anew.
  window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });
});
