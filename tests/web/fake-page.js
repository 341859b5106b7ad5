// The page side of the web back end for the web build checks under node: a settings store that
// starts with two values and records every write it is asked for in /tmp/store-writes.json.
Module.sf = (function () {
  const writes = [];
  return {
    storeEntries: () => JSON.stringify({ Kept: { i: 7 }, Name: { s: '小明' } }),
    storeWrite: (changes) => {
      writes.push(changes);
      FS.writeFile('/tmp/store-writes.json', JSON.stringify(writes));
    },
  };
})();
