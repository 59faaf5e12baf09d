// The page's side of the game's calls into JavaScript.
mergeInto(LibraryManager.library, {
  // SDL's audio backend calls these two from inline JavaScript that cannot
  // name what it needs; naming them here keeps them in the page.
  spokes_saved__deps: ['$autoResumeAudioContext', '$dynCall'],
  // A save reached the store's file: the page copies it to the browser's storage.
  spokes_saved: function() {
    if (Module.spokesSaved) Module.spokesSaved();
  },
  // A file made durable (fsync): the page copies the data folder out to the
  // browser's storage, behind the game, which never waits for it. Waiting
  // would need every caller of fsync made resumable (Asyncify), and the game
  // would stop on each save for as long as the browser's storage takes.
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    if (Module.spokesSaved) Module.spokesSaved();
    return 0;
  },
  // A script from the page's address has ended with this exit code.
  spokes_script_finished: function(code) {
    Module.spokesScriptCode = code;
    if (Module.onSpokesScriptFinished) Module.onSpokesScriptFinished(code);
  },
});
