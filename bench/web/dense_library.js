// What the dense battle's page (dense_page.cpp) calls of its page.
mergeInto(LibraryManager.library, {
  // SDL2's own JavaScript calls these two (the game's page brings them in the same way).
  kel_dense_publish__deps: ['$autoResumeAudioContext', '$dynCall'],
  // What a measurement reads after each frame.
  kel_dense_publish: function (frames, outOfPlay, enemies, projectiles, playMs, drawMs) {
    Module.kelDense = { frames: frames, outOfPlay: outOfPlay, enemies: enemies, projectiles: projectiles, playMs: playMs, drawMs: drawMs };
  },
});
