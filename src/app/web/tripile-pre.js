// Runs inside the game's script, before the program starts: the persistent
// data folder, its mirroring to IndexedDB and what is kept when the page goes
// away, and, for a page opened to play itself (the browser test), the bridge to it.
(function () {
  'use strict';

  // The program's data folder is $XDG_DATA_HOME/tripile; here it lives in
  // memory and is mirrored to IndexedDB, read back before the program starts.
  // Nothing is mirrored over a stored copy that could not be read: a run that
  // starts without it keeps its data in memory (the game tells the player) and
  // merges it into that copy once a later read succeeds.
  const DATA_HOME = '/data';
  const READ_WAIT_MS = 8000;  // a read that has not answered by then has failed (a hung open)
  const READ_AGAIN_MS = [2000, 5000, 15000];  // then every 15 s
  // A copy of the folder's files taken synchronously when the page is hidden or
  // goes away, for an IndexedDB copy begun then that the browser never finishes
  // (a reload, a closed tab, a phone ending a background page).
  const LEAVING_COPY = 'tripile-leaving-copy';
  const FILE_MODE = 33188;  // a regular file, rw-r--r--

  let read = false;  // the stored copy is read: it may be replaced
  let readTries = 0;
  let leaving = false;

  function fail(what, error) {
    console.error('Tripile: ' + what + ' (' + (error && (error.message || error.name) || error) + ')');
  }

  // Every file and folder of the stored copy, or null (with the reason) when it
  // cannot be read now; at most one answer, after READ_WAIT_MS at the latest.
  function readStoredCopy(done) {
    let answered = false;
    const timer = setTimeout(function () { answer(null, 'no answer in ' + READ_WAIT_MS / 1000 + ' s'); }, READ_WAIT_MS);
    function answer(entries, why) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      done(entries, why);
    }
    try {
      IDBFS.getRemoteSet(FS.lookupPath(DATA_HOME).node.mount, function (error, remote) {
        if (error) return answer(null, error);
        try {
          readEntries(remote, answer);
        } catch (error) {
          answer(null, error);
        }
      });
    } catch (error) {
      answer(null, error);
    }
  }

  function readEntries(remote, answer) {
    const paths = Object.keys(remote.entries);
    const entries = {};
    let left = paths.length;
    if (!left) return answer(entries);
    const store = remote.db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME);
    paths.forEach(function (path) {
      IDBFS.loadRemoteEntry(store, path, function (error, entry) {
        if (error || !entry) return answer(null, error || 'no entry for ' + path);
        entries[path] = entry;
        if (--left === 0) answer(entries);
      });
    });
  }

  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }

  function fromBase64(text) {
    const chars = atob(text);
    const bytes = new Uint8Array(chars.length);
    for (let i = 0; i < chars.length; i++) bytes[i] = chars.charCodeAt(i);
    return bytes;
  }

  function isSqlite(bytes) {
    const magic = 'SQLite format 3\0';
    if (bytes.length < magic.length) return false;
    for (let i = 0; i < magic.length; i++) if (bytes[i] !== magic.charCodeAt(i)) return false;
    return true;
  }

  // The leaving copy's files over the entries read: it is the newer (it goes
  // once a mirror begun after it was taken has finished).
  function withLeavingCopy(entries) {
    let copy = null;
    try {
      copy = JSON.parse(localStorage.getItem(LEAVING_COPY) || 'null');
    } catch (error) {
      return entries;
    }
    if (!copy || !copy.files) return entries;
    for (const path of Object.keys(copy.files)) {
      const contents = fromBase64(copy.files[path]);
      if (/\.sqlite$/.test(path) && !isSqlite(contents)) continue;
      entries[path] = { timestamp: new Date(copy.taken), mode: FILE_MODE, contents: contents };
    }
    console.log('Tripile: the copy kept as the page last went away is newer than the stored one; it is used');
    return entries;
  }

  function exists(path) {
    return !!FS.analyzePath(path).exists;
  }

  // Puts the stored copy into the data folder; with `beside`, a file this run
  // has made already is left as it is and the stored one goes beside it as
  // ".stored", for its owner to merge (the preference store does).
  function placeStoredCopy(entries, beside) {
    for (const path of Object.keys(entries).sort()) {
      const entry = entries[path];
      if (FS.isDir(entry.mode)) {
        FS.mkdirTree(path);
        continue;
      }
      const target = beside && exists(path) ? path + '.stored' : path;
      FS.mkdirTree(PATH.dirname(target));
      FS.writeFile(target, entry.contents);
      FS.utime(target, entry.timestamp.getTime(), entry.timestamp.getTime());
    }
  }

  // A read failed: another try a little later, for as long as the page is open.
  function readAgainLater() {
    const wait = READ_AGAIN_MS[Math.min(readTries++, READ_AGAIN_MS.length - 1)];
    setTimeout(function () {
      readStoredCopy(function (entries) {
        if (read) return;
        if (!entries) return readAgainLater();
        placeStoredCopy(withLeavingCopy(entries), true);
        read = true;
        console.log('Tripile: the saved progress could be read after all; this run\'s is merged into it');
        Module._tripile_stored_copy_read();
        Module.persistDataFolder();
      });
    }, wait);
  }

  Module.preRun = [].concat(Module.preRun || [], function mountDataFolder() {
    ENV.XDG_DATA_HOME = DATA_HOME;
    FS.mkdir(DATA_HOME);
    FS.mount(IDBFS, {}, DATA_HOME);
    addRunDependency('tripile-data-folder');
    readStoredCopy(function (entries, why) {
      if (entries) {
        placeStoredCopy(withLeavingCopy(entries), false);
        read = true;
      } else {
        fail('saved progress could not be read; this run keeps its progress in memory and writes nothing over it', why);
        readAgainLater();
      }
      removeRunDependency('tripile-data-folder');
    });
  });

  // Asked by the program (src/engine/platform/persistent_files.cpp).
  Module.dataFolderRead = function () {
    return read;
  };

  // The folder's files as they are now, into localStorage, which keeps what is
  // written even as the page goes (saved games are a few kilobytes). Copies of
  // damaged stores moved aside never change and were mirrored when made.
  let commits = 0;        // mirrors asked for so far
  let leavingCopyAt = -1;  // the count when the leaving copy was taken
  function takeLeavingCopy() {
    if (!read) return;
    const files = {};
    const visit = function (folder) {
      for (const name of FS.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = PATH.join2(folder, name);
        const mode = FS.stat(path).mode;
        if (FS.isDir(mode)) visit(path);
        else if (FS.isFile(mode) && !/\.damaged-/.test(name)) files[path] = toBase64(FS.readFile(path));
      }
    };
    try {
      visit(DATA_HOME);
      localStorage.setItem(LEAVING_COPY, JSON.stringify({ taken: Date.now(), files: files }));
      leavingCopyAt = commits;
    } catch (error) {
      fail('no copy could be kept as the page went away', error);
    }
  }

  function dropLeavingCopy(mirroredAt) {
    if (leavingCopyAt < 0 || leavingCopyAt > mirroredAt) return;
    try {
      localStorage.removeItem(LEAVING_COPY);
      leavingCopyAt = -1;
    } catch (error) {
      // Kept: the next start finds it newer than the stored copy and uses it, which is right.
    }
  }

  // Called after every committed write of the preference store. One copy runs
  // at a time; writes during it are taken by one more copy right after. While
  // the page is hidden or going away the files are kept synchronously too.
  let copying = false;
  let copyAgain = false;
  let failureShown = false;  // storage that refuses (a private window) is reported once
  Module.persistDataFolder = function () {
    if (!read) return;
    commits++;
    if (copying) {
      copyAgain = true;
    } else {
      copying = true;
      const at = commits;
      FS.syncfs(false, function (error) {
        copying = false;
        if (error && !failureShown) fail('progress could not be saved', error);
        failureShown = failureShown || !!error;
        if (!error) dropLeavingCopy(at);
        if (copyAgain) {
          copyAgain = false;
          Module.persistDataFolder();
        }
      });
    }
    if (leaving || document.visibilityState === 'hidden') takeLeavingCopy();
  };
  // Every committed write has reached IndexedDB (none is made while the stored copy is unread).
  Module.dataFolderSaved = function () {
    return !copying && !copyAgain;
  };

  // A reload, a closed tab or another page in this tab: the game pauses (and
  // saves the level in progress) at once, and what it saved is kept before the
  // page goes. Every browser fires pagehide then (and visibilitychange after it,
  // too late to count on); a page kept for the back button comes back with pageshow.
  window.addEventListener('pagehide', function () {
    leaving = true;
    if (!Module.calledRun) return;
    Module._tripile_page_leaving(1);
    if (!Module.dataFolderSaved()) takeLeavingCopy();
  });
  window.addEventListener('pageshow', function (event) {
    leaving = false;
    if (event.persisted && Module.calledRun) Module._tripile_page_leaving(0);
  });

  if (!/[?&]autoplay(&|=|$)/.test(window.location.search)) return;

  // The page plays itself: the autoplayer's pointer events are queued here, in
  // page pixels, for the test to send back through the browser. Its deal is
  // pinned, as every test's is, so a failure can be played again.
  Module.arguments = [].concat(Module.arguments || [], ['--autoplay', '--seed', '1']);
  const relayed = [];
  // The game's pixels from the bottom left (the canvas's box at the device's pixel
  // ratio, whatever its buffer holds) to page pixels from the top left.
  function toPage(x, y) {
    const box = Module.canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return { x: box.left + x / ratio, y: box.top + box.height - y / ratio };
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
    // "scene", "frame", "locate PATH" (page pixels, or null) or "pref KEY" (an integer, or null).
    ask: function (question) {
      if (!this.bridge) return null;
      const answer = JSON.parse(ccall('tripile_test_answer', 'string', ['number', 'string'], [this.bridge, question]));
      return answer && question.startsWith('locate ') ? toPage(answer.x, answer.y) : answer;
    },
  };
})();
