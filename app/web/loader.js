// Starts, all at once: the game's module, reading the settings store (IndexedDB) whole, and
// fetching the build's list of resource files with the start screen's files. The module waits
// for the other two before the game starts.
'use strict';
(function () {
  // Room for the timing of every file (the browser keeps 250 by default).
  if (performance.setResourceTimingBufferSize) performance.setResourceTimingBufferSize(5000);
  const status = document.getElementById('status');
  const kDatabase = 'snugglefill';
  const kStore = 'prefs';

  function openDatabase() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(kStore);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }
  function readAll(db) {
    return new Promise((resolve, reject) => {
      const tx = db.transaction(kStore, 'readonly');
      const store = tx.objectStore(kStore);
      const keys = store.getAllKeys();
      const values = store.getAll();
      tx.oncomplete = () => {
        const all = {};
        keys.result.forEach((k, i) => { all[k] = values.result[i]; });
        resolve(all);
      };
      tx.onerror = () => reject(tx.error);
    });
  }
  // The saved progress as one JSON object in key order, as `snugglefill prefs` prints it.
  function prefsJson(all) {
    const out = {};
    Object.keys(all).sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)).forEach((k) => {
      const v = all[k];
      if (v && typeof v.i === 'number') out[k] = v.i;
      else if (v && typeof v.s === 'string') out[k] = v.s;
    });
    return JSON.stringify(out);
  }
  window.snugglefillPrefs = async function () {
    const db = await openDatabase();
    const text = prefsJson(await readAll(db));
    db.close();
    console.log(text);
    return text;
  };

  // The start screen's files, fetched while the module downloads and compiles; the module takes
  // the answers over (Module.sfPreload).
  function preloadResources() {
    const fetches = {};
    const list = fetch('resources.json').then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    }).then((files) => {
      (files.start || []).forEach((path) => {
        const url = 'res/' + path.split('/').map(encodeURIComponent).join('/');
        fetches[path] = fetch(url, { credentials: 'same-origin' }).catch(() => null);
      });
      return files;
    }).catch((e) => {
      console.error('resources: the list of files did not arrive (' + e + '); each is read when asked');
      return null;
    });
    return { list, fetches };
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    // The note goes when the game starts: after the module, once the start screen's files are in.
    sfStarting: () => { status.remove(); },
    sfPreload: preloadResources(),
  };
  window.Module.sfPreload.prefs = openDatabase().then(async (db) => {
    window.Module.sfDatabase = db;
    window.Module.sfPrefs = await readAll(db);
  }).catch((e) => {
    console.error('settings store: IndexedDB is not available (' + e + '); progress is not kept');
    window.Module.sfPrefs = {};
  });
  const script = document.createElement('script');
  script.src = 'snugglefill.js';
  script.onerror = () => { status.textContent = '游戏载入失败'; };
  document.body.appendChild(script);
})();
