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
  kel_page_open: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
