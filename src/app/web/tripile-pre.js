// Runs inside the game's script, before the program starts: the persistent
// data folder and its mirroring to IndexedDB, the save on leaving the page,
// and, for a page opened to play itself (the browser test), the bridge to it.
(function () {
  'use strict';

  // The program's data folder is $XDG_DATA_HOME/tripile; here it lives in
  // memory and is mirrored to IndexedDB, read back before the program starts.
  const DATA_HOME = '/data';

  Module.preRun = [].concat(Module.preRun || [], function mountDataFolder() {
    ENV.XDG_DATA_HOME = DATA_HOME;
    FS.mkdir(DATA_HOME);
    FS.mount(IDBFS, {}, DATA_HOME);
    addRunDependency('tripile-data-folder');
    FS.syncfs(true, function (error) {
      if (error) console.error('Tripile: saved progress could not be read (' + error + '); starting afresh');
      removeRunDependency('tripile-data-folder');
    });
  });

  // Called after every committed write of the preference store. One copy runs
  // at a time; writes during it are taken by one more copy right after.
  let copying = false;
  let copyAgain = false;
  let failureShown = false;  // storage that refuses (a private window) is reported once
  Module.persistDataFolder = function () {
    if (copying) {
      copyAgain = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error && !failureShown) console.error('Tripile: progress could not be saved (' + error + ')');
      failureShown = failureShown || !!error;
      if (copyAgain) {
        copyAgain = false;
        Module.persistDataFolder();
      }
    });
  };
  // Every committed write has reached IndexedDB.
  Module.dataFolderSaved = function () {
    return !copying && !copyAgain;
  };
  // The game saves when the page is hidden (it pauses then); this catches a
  // copy that was still waiting when the page goes away.
  window.addEventListener('pagehide', function () {
    if (Module.calledRun) Module.persistDataFolder();
  });

  if (!/[?&]autoplay(&|=|$)/.test(window.location.search)) return;

  // The page plays itself: the autoplayer's pointer events are queued here, in
  // page pixels, for the test to send back through the browser. Its deal is
  // pinned, as every test's is, so a failure can be played again.
  Module.arguments = [].concat(Module.arguments || [], ['--autoplay', '--seed', '1']);
  const relayed = [];
  // Drawable pixels from the bottom left to page pixels from the top left.
  function toPage(x, y) {
    const canvas = Module.canvas;
    const box = canvas.getBoundingClientRect();
    return {
      x: box.left + x * box.width / canvas.width,
      y: box.top + (canvas.height - y) * box.height / canvas.height,
    };
  }
  Module.tripileTest = {
    bridge: 0,
    // From the game: a press, move or release.
    relay: function (kind, x, y) {
      relayed.push(Object.assign({ kind: kind }, toPage(x, y)));
    },
    // The events queued so far, oldest first; the queue is emptied.
    takeEvents: function () {
      return relayed.splice(0, relayed.length);
    },
    // "scene", "locate PATH" (page pixels, or null) or "pref KEY" (an integer, or null).
    ask: function (question) {
      if (!this.bridge) return null;
      const answer = JSON.parse(ccall('tripile_test_answer', 'string', ['number', 'string'], [this.bridge, question]));
      return answer && question.startsWith('locate ') ? toPage(answer.x, answer.y) : answer;
    },
  };
})();
