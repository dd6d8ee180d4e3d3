// The player's files in the browser: the data folder is IndexedDB (emscripten's IDBFS), read
// back into memory before main runs, and written through after every change the game makes
// (Module.kelPersist, called from the game) and when the page goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/keltrovia';  // WebBackend::kDataFolder
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('kel-storage');
  FS.syncfs(true, function (err) {
    if (err) console.error('keltrovia: the saved game cannot be read from the browser\'s storage: ' + err);
    removeRunDependency('kel-storage');
  });
  // One write at a time; a change during a write is written after it.
  var busy = false, again = false;
  Module.kelPersist = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('keltrovia: the game cannot be written to the browser\'s storage: ' + err);
      if (Module.kelPersisted) Module.kelPersisted(err);
      if (again) { again = false; Module.kelPersist(); }
    });
  };
  window.addEventListener('pagehide', function () { Module.kelPersist(); });
});
