// What the game calls of the page (declared in platform/web/web_backend.cpp).
mergeInto(LibraryManager.library, {
  // SDL2's own JavaScript calls these two; emcc's SDL2 port would bring them along.
  kel_page_start__deps: ['$autoResumeAudioContext', '$dynCall'],
  kel_page_start: function () {},
  kel_page_persist: function () {
    if (Module.kelPersist) Module.kelPersist();
  },
  kel_page_game_over: function () {
    if (Module.kelGameOver) Module.kelGameOver();
  },
  // The save as a download: its own bytes, under its own name.
  kel_page_download: function (name, bytes, size) {
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: 'application/octet-stream' });
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = UTF8ToString(name);
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
  },
  // A file the player picks, handed back through kel_web_picked (nothing if the player cancels).
  kel_page_pick_file__deps: ['malloc', 'free'],
  kel_page_pick_file: function (request, maxBytes) {
    const input = document.createElement('input');
    input.type = 'file';
    input.style.display = 'none';
    document.body.appendChild(input);
    const answer = function (bytes, error) {
      const data = bytes ? _malloc(Math.max(1, bytes.length)) : 0;
      if (bytes) HEAPU8.set(bytes, data);
      const text = new TextEncoder().encode((error || '') + '\0');
      const why = _malloc(text.length);
      HEAPU8.set(text, why);
      Module['_kel_web_picked'](request, data, bytes ? bytes.length : -1, why);
      if (data) _free(data);
      _free(why);
    };
    input.addEventListener('change', function () {
      const file = input.files[0];
      input.remove();
      if (!file) return;
      if (file.size > maxBytes) { answer(null, file.name + ' is ' + file.size + ' bytes, more than a save can be (' + maxBytes + ')'); return; }
      file.arrayBuffer().then(function (buffer) { answer(new Uint8Array(buffer), ''); },
                              function (err) { answer(null, 'cannot read ' + file.name + ': ' + err); });
    });
    input.click();
  },
  kel_page_open: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
