// The page's side of the game, built into bowduel.js ahead of it: the player's store lives in a
// folder kept in the browser's IndexedDB, read in before main runs and written back after every
// committed save (and when the page hides, see index.html).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // SDL's preference folder in the browser.
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('bowduel-store');
  FS.syncfs(true, function (err) {
    if (err) {
      if (Module['onStorageRefused']) Module['onStorageRefused'](err);
      return;  // main never runs: nothing is played that could not be kept
    }
    removeRunDependency('bowduel-store');
  });
});

var bowduelFlushing = false;
var bowduelFlushAgain = false;
function bowduelFlushStore() {
  if (bowduelFlushing) {
    bowduelFlushAgain = true;  // a commit during the write: once more after it
    return;
  }
  bowduelFlushing = true;
  FS.syncfs(false, function (err) {
    bowduelFlushing = false;
    if (err) console.error('bowduel: the progress could not be written to the browser\'s storage (' + err + ')');
    if (bowduelFlushAgain) {
      bowduelFlushAgain = false;
      bowduelFlushStore();
    }
  });
}
// Called from inside SQLite's commit: the files are read once it has finished.
Module['onStoreCommit'] = function () { setTimeout(bowduelFlushStore, 0); };
Module['flushStore'] = bowduelFlushStore;
