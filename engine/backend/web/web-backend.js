// The browser side of the web back end: text images, the text field over the canvas, sound,
// web requests, the settings store and resource files. The C++ side calls these through EM_JS.
Module.sf = (function () {
  const sf = {};
  const fontFamily = '"WenQuanYi Micro Hei", "Noto Sans CJK SC", "PingFang SC", sans-serif';

  // ---- text ----
  let textCanvas = null;
  function textContext(px, bold) {
    if (!textCanvas) textCanvas = document.createElement('canvas');
    const g = textCanvas.getContext('2d');
    g.font = (bold ? 'bold ' : '') + px + 'px ' + fontFamily;
    return g;
  }
  function isCjk(ch) {
    const c = ch.codePointAt(0);
    return c >= 0x2e80 && c <= 0x9fff || c >= 0xf900 && c <= 0xfaff || c >= 0xff00 && c <= 0xffef ||
      c >= 0x3000 && c <= 0x303f;
  }
  // Greedy lines: Chinese breaks between any two characters, other text at spaces.
  function layout(g, text, wrap) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      if (!wrap) { lines.push(paragraph); continue; }
      let line = '';
      for (const ch of Array.from(paragraph)) {
        const next = line + ch;
        if (line !== '' && g.measureText(next).width > wrap) {
          const space = line.lastIndexOf(' ');
          if (!isCjk(ch) && ch !== ' ' && space > 0) {
            lines.push(line.slice(0, space));
            line = line.slice(space + 1) + ch;
          } else {
            lines.push(line);
            line = ch === ' ' ? '' : ch;
          }
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    return lines;
  }
  function block(g, text, px, wrap, spacing) {
    const lines = layout(g, text, wrap);
    const m = g.measureText('国Ag');
    const ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.8);
    const descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.2);
    const fontHeight = ascent + descent;
    const advance = Math.max(1, Math.round(fontHeight * Math.max(0, spacing)));
    let width = 0;
    const widths = lines.map((l) => {
      const w = Math.ceil(g.measureText(l).width);
      width = Math.max(width, w);
      return w;
    });
    return { lines, widths, width, height: (lines.length - 1) * advance + fontHeight, ascent, advance };
  }
  sf.measureText = function (text, px, bold, wrap, spacing) {
    const b = block(textContext(px, bold), text, px, wrap, spacing);
    return [b.width, b.height];
  };
  // Draws white text into the canvas and uploads it to the GL texture; returns [w, h].
  sf.textImage = function (text, px, bold, align, wrap, spacing, texture) {
    let g = textContext(px, bold);
    const b = block(g, text, px, wrap, spacing);
    if (b.width <= 0 || b.height <= 0) return [0, 0];
    textCanvas.width = b.width;
    textCanvas.height = b.height;
    g = textContext(px, bold);  // a resize resets the context
    g.clearRect(0, 0, b.width, b.height);
    g.fillStyle = '#fff';
    g.textBaseline = 'alphabetic';
    b.lines.forEach((l, i) => {
      const x = align === 0 ? 0 : align === 1 ? (b.width - b.widths[i]) / 2 : b.width - b.widths[i];
      g.fillText(l, x, i * b.advance + b.ascent);
    });
    GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, textCanvas);
    return [b.width, b.height];
  };

  // ---- frame figures: when the first frame was drawn, how long each frame's work took ----
  sf.frames = { first: -1, count: 0, work: [] };
  let frameStart = 0;
  sf.frameBegin = function () { frameStart = performance.now(); };
  sf.frameEnd = function () {
    const now = performance.now();
    if (sf.frames.first < 0) {
      sf.frames.first = now;
      setTimeout(fetchNextScreens, 0);
    }
    sf.frames.count++;
    sf.frames.work.push(now - frameStart);
    if (sf.frames.work.length > 600) sf.frames.work.shift();
  };

  // ---- the canvas and the device ----
  sf.canvas = function () { return document.getElementById('canvas'); };
  // The drawing buffer follows the canvas's size on the page in device pixels.
  sf.fitCanvas = function () {
    const c = sf.canvas();
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(c.clientWidth * ratio));
    const h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
    return [w, h];
  };
  sf.model = function () {
    const asked = new URLSearchParams(location.search).get('device');
    if (asked) return asked;
    const ua = navigator.userAgent;
    const touch = navigator.maxTouchPoints > 1;
    const shortSide = Math.min(screen.width, screen.height);
    if (/iPad/.test(ua) || /Macintosh/.test(ua) && touch) return 'iPad';
    // The game lays tablets out by the model's name; other tablets take the iPad layout.
    if (touch && shortSide >= 600) return 'iPad (' + (/Android/.test(ua) ? 'Android' : 'tablet') + ')';
    if (/iPhone/.test(ua)) return 'iPhone';
    if (/Android/.test(ua)) return 'Android phone';
    return 'Browser';
  };
  // Pixels (y up) to page coordinates of the canvas.
  sf.toPage = function (x, y, w, h) {
    const c = sf.canvas();
    const r = c.getBoundingClientRect();
    const sx = r.width / c.width;
    const sy = r.height / c.height;
    return { left: r.left + x * sx, top: r.top + (c.height - y - h) * sy, width: w * sx, height: h * sy };
  };

  // ---- text entry: an HTML input over the field brings up the keyboard and the IME ----
  let field = null;
  let fieldTarget = 0;
  let composing = false;
  function fieldEvent(kind, text) {
    if (!fieldTarget) return;
    const bytes = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(bytes);
    stringToUTF8(text, ptr, bytes);
    Module._sf_web_text_event(fieldTarget, kind, ptr);
    _free(ptr);
  }
  function makeField() {
    field = document.createElement('input');
    field.type = 'text';
    field.id = 'sf-text';
    field.autocomplete = 'off';
    field.style.cssText = 'position:fixed;opacity:0.01;border:0;padding:0;margin:0;' +
      'background:transparent;color:transparent;caret-color:transparent;outline:none;z-index:2';
    field.addEventListener('compositionstart', () => { composing = true; });
    field.addEventListener('compositionupdate', (e) => fieldEvent(1, e.data || ''));
    field.addEventListener('compositionend', (e) => {
      composing = false;
      fieldEvent(1, '');
      fieldEvent(0, e.data || '');
      field.value = '';
    });
    field.addEventListener('input', (e) => {
      if (composing || e.isComposing) return;
      if (e.inputType && e.inputType.startsWith('delete')) fieldEvent(2, 'Backspace');
      else if (e.data) fieldEvent(0, e.data);
      else if (field.value) fieldEvent(0, field.value);
      field.value = '';
    });
    field.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') fieldEvent(2, 'Return');
      else if (e.key === 'Backspace' && field.value === '') fieldEvent(2, 'Backspace');
      e.stopPropagation();
    });
    document.body.appendChild(field);
  }
  sf.startText = function (target, x, y, w, h) {
    if (!field) makeField();
    fieldTarget = target;
    const p = sf.toPage(x, y, w, h);
    Object.assign(field.style, { left: p.left + 'px', top: p.top + 'px', width: p.width + 'px',
      height: p.height + 'px', fontSize: Math.max(16, p.height * 0.6) + 'px', display: 'block' });
    field.value = '';
    field.focus({ preventScroll: true });
  };
  sf.stopText = function () {
    fieldTarget = 0;
    if (field) { field.blur(); field.style.display = 'none'; }
  };

  // ---- sound: Web Audio, unlocked by the first touch as browsers require ----
  let audio = null;
  const buffers = new Map();
  const playing = new Map();
  function audioContext() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      audio = new Context();
    }
    return audio;
  }
  let held = false;
  function unlock() {
    const a = audioContext();
    if (a && a.state !== 'running' && !held) a.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach((t) => window.addEventListener(t, unlock, true));
  let nextBuffer = 1;
  // A clip's buffer: decoded samples at once, an MP3 file by the browser's own decoder (a play
  // asked for while it decodes starts when it is ready).
  sf.audioClip = function (samples, frames, channels, rate) {
    const a = audioContext();
    if (!a || frames <= 0) return 0;
    const buffer = a.createBuffer(channels, frames, rate);
    const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + frames * channels);
    for (let ch = 0; ch < channels; ++ch) {
      const out = buffer.getChannelData(ch);
      for (let i = 0; i < frames; ++i) out[i] = pcm[i * channels + ch] / 32768;
    }
    const id = nextBuffer++;
    buffers.set(id, { buffer, waiting: [] });
    return id;
  };
  sf.audioEncoded = function (bytes, length) {
    const a = audioContext();
    if (!a || length <= 0) return 0;
    const id = nextBuffer++;
    const entry = { buffer: null, waiting: [] };
    buffers.set(id, entry);
    const copy = HEAPU8.slice(bytes, bytes + length).buffer;
    a.decodeAudioData(copy).then((decoded) => {
      entry.buffer = decoded;
      entry.waiting.splice(0).forEach((start) => start());
    }).catch((e) => console.error('sound: a file could not be decoded: ' + e));
    return id;
  };
  sf.audioRelease = function (id) { buffers.delete(id); };
  sf.audioPlay = function (id, clip, loop, volume) {
    const a = audioContext();
    const entry = buffers.get(clip);
    if (!a || !entry) return false;
    const start = () => {
      if (!playing.has(id)) return;  // stopped meanwhile
      const source = a.createBufferSource();
      source.buffer = entry.buffer;
      source.loop = !!loop;
      const gain = a.createGain();
      gain.gain.value = volume;
      source.connect(gain).connect(a.destination);
      source.onended = () => { if (playing.get(id) === source) playing.delete(id); };
      playing.set(id, source);
      source.start();
    };
    playing.set(id, null);
    if (entry.buffer) start(); else entry.waiting.push(start);
    return true;
  };
  sf.audioStop = function (id) {
    const s = playing.get(id);
    playing.delete(id);
    if (s) { try { s.stop(); } catch (e) { /* already stopped */ } }
  };
  sf.audioPlaying = function (id) { return playing.has(id); };
  sf.audioStopAll = function () { Array.from(playing.keys()).forEach(sf.audioStop); };
  // Held while the page is out of sight; let go, it plays on if a touch had unlocked it.
  sf.audioHold = function (hold) {
    held = hold;
    if (!audio) return;
    if (hold) audio.suspend();
    else if (navigator.userActivation ? navigator.userActivation.hasBeenActive : true) audio.resume();
  };
  sf.audioState = function () { return audio ? audio.state : 'none'; };

  // ---- resource files: fetched ahead, in parallel and compressed ----
  // The page's loader starts fetching the build's list of files and the start screen's files
  // before this module has arrived (Module.sfPreload); a level's pictures come when the game asks
  // ahead for them. Pictures are decoded by the browser once the game's own header check has
  // passed, and go straight from the decoded bitmap to their texture. The loader of the game is
  // synchronous: a file it asks for before it has arrived is read with a synchronous request,
  // and counted.
  const files = new Map();  // path -> { bytes, arrived, bitmap, decoding }
  let listed = null;  // every file the server has, from the build's list; null when unknown
  let sortedList = [];
  let startFiles = [];
  let nextFiles = [];
  sf.resourceFigures = { fetched: 0, synchronous: [], decodedByBrowser: 0, decodedHere: [],
    refused: [], startReadyMs: -1 };
  function resourceUrl(path) { return 'res/' + path.split('/').map(encodeURIComponent).join('/'); }
  function isPicture(path) { return /\.(png|jpe?g)$/i.test(path); }

  function adopt(path, response) {
    const entry = { bytes: null, bitmap: null, decoding: null };
    files.set(path, entry);
    entry.arrived = Promise.resolve(response).then((r) => {
      if (!r || !r.ok) throw new Error(r ? 'HTTP ' + r.status : 'no answer');
      return r.arrayBuffer();
    }).then((buffer) => {
      if (!entry.bytes) entry.bytes = new Uint8Array(buffer);
      sf.resourceFigures.fetched++;
      return entry;
    }).catch((e) => {
      if (files.get(path) === entry && !entry.bytes) files.delete(path);
      console.error('resources: ' + path + ' did not arrive (' + (e && e.message || e) + ')');
      return null;
    });
    return entry;
  }
  function fetchFile(path) {
    const known = files.get(path);
    if (known) return known.arrived;
    if (listed && !listed.has(path)) return Promise.resolve(null);
    return adopt(path, fetch(resourceUrl(path), { credentials: 'same-origin' })).arrived;
  }

  // Undrawn decoded pictures are kept up to this many bytes; the oldest go first (a picture
  // drawn after that is decoded by the game itself).
  const kKeptBitmapBytes = 96 << 20;
  let bitmapBytes = 0;
  const undrawn = new Set();
  function keepBitmap(path, entry, bitmap) {
    entry.bitmap = bitmap;
    undrawn.add(path);
    bitmapBytes += bitmap.width * bitmap.height * 4;
    for (const old of undrawn) {
      if (bitmapBytes <= kKeptBitmapBytes || old === path) break;
      dropBitmap(old);
    }
  }
  function dropBitmap(path) {
    const entry = files.get(path);
    undrawn.delete(path);
    if (!entry || !entry.bitmap) return;
    bitmapBytes -= entry.bitmap.width * entry.bitmap.height * 4;
    entry.bitmap.close();
    entry.bitmap = null;
  }
  // The size from the header is checked by the game's own code before any pixel is decoded.
  function pictureFits(bytes) {
    const ptr = _malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, ptr);
    const ok = Module._sf_web_picture_fits(ptr, bytes.length);
    _free(ptr);
    return ok === 1;
  }
  const kDecodeOptions = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };
  function decode(path, entry) {
    if (!entry || !isPicture(path) || !entry.bytes || entry.bitmap) return Promise.resolve();
    if (entry.decoding) return entry.decoding;
    if (!pictureFits(entry.bytes)) {
      // Left for the game, which reports it by name when the picture is used.
      sf.resourceFigures.refused.push(path);
      return Promise.resolve();
    }
    const type = /\.png$/i.test(path) ? 'image/png' : 'image/jpeg';
    entry.decoding = createImageBitmap(new Blob([entry.bytes], { type }), kDecodeOptions)
      .then((bitmap) => {
        sf.resourceFigures.decodedByBrowser++;
        keepBitmap(path, entry, bitmap);
      })
      .catch((e) => console.error('resources: the browser cannot decode ' + path + ' (' + e + ')'))
      .finally(() => { entry.decoding = null; });
    return entry.decoding;
  }
  function fetchAndDecode(path) { return fetchFile(path).then((entry) => decode(path, entry)); }

  // The pictures asked for, and the other files of their folders (a level's own description).
  sf.fetchAhead = function (paths) {
    const folders = new Set(paths.filter(isPicture).map((p) => p.slice(0, p.lastIndexOf('/') + 1))
      .filter((f) => f));
    const more = sortedList.filter((p) => !isPicture(p) &&
      folders.has(p.slice(0, p.lastIndexOf('/') + 1)) && !files.has(p));
    paths.concat(more).forEach((p) => { fetchAndDecode(p); });
  };
  sf.fetchAheadLines = function (text) { sf.fetchAhead(text.split('\n').filter((p) => p !== '')); };
  sf.listResourceLines = function (folder) {
    return sortedList.filter((p) => p.startsWith(folder)).join('\n');
  };

  // Runs `then` once the settings store is read and the start screen's files are in with their
  // pictures decoded; the screens after it are fetched once the first frame is drawn.
  const kStartWaitMs = 20000;
  sf.whenStartReady = function (then) {
    const preload = Module.sfPreload || {};
    Promise.resolve(preload.list).then((list) => {
      if (list && Array.isArray(list.files)) {
        sortedList = list.files.slice().sort();
        listed = new Set(sortedList);
        startFiles = list.start || [];
        nextFiles = list.next || [];
      }
      Object.entries(preload.fetches || {}).forEach(([path, response]) => {
        if (!files.has(path)) adopt(path, response);
      });
      // A stalled connection does not hold the game: what has not come by then is read as asked.
      let timer = 0;
      const stalled = new Promise((resolve) => {
        timer = setTimeout(() => {
          console.error('resources: the start screen\'s files are late; the game starts without them');
          resolve();
        }, Module.sfStartWaitMs || kStartWaitMs);
      });
      const arrived = Promise.all(startFiles.map(fetchAndDecode)).then(() => clearTimeout(timer));
      return Promise.all([preload.prefs, Promise.race([arrived, stalled])]);
    }).catch((e) => {
      console.error('resources: the start screen\'s files did not all arrive (' + e + ')');
    }).then(() => {
      sf.resourceFigures.startReadyMs = performance.now();
      if (Module.sfStarting) Module.sfStarting();
      then();
    });
  };
  function fetchNextScreens() {
    if (nextFiles.length) sf.fetchAhead(nextFiles);
    nextFiles = [];
  }

  // The decoded bitmap of a file to a texture, without a copy through the game's memory.
  // False when the browser has none of that size (yet).
  sf.uploadPicture = function (path, texture, width, height) {
    const entry = files.get(path);
    const bitmap = entry && entry.bitmap;
    if (!bitmap || bitmap.width !== width || bitmap.height !== height) return false;
    GLctx.bindTexture(GLctx.TEXTURE_2D, GL.textures[texture]);
    GLctx.pixelStorei(GLctx.UNPACK_FLIP_Y_WEBGL, false);
    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.NONE);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    dropBitmap(path);
    return true;
  };
  sf.decodedHere = function (path) { sf.resourceFigures.decodedHere.push(path); };

  sf.readResource = function (path) {
    const entry = files.get(path);
    if (entry && entry.bytes) return entry.bytes;
    if (listed && !listed.has(path)) return null;
    // Not arrived yet: the one way a synchronous loader can wait for it.
    sf.resourceFigures.synchronous.push(path);
    const xhr = new XMLHttpRequest();
    xhr.open('GET', resourceUrl(path), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    try { xhr.send(null); } catch (e) { return null; }
    if (xhr.status !== 200) return null;
    const text = xhr.responseText;
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    if (entry) entry.bytes = bytes;
    else {
      const read = { bytes, bitmap: null, decoding: null };
      read.arrived = Promise.resolve(read);
      files.set(path, read);
    }
    return bytes;
  };

  // For the browser test: the browser's decoding of each file against the game's own decoder,
  // byte for byte, read back through a texture as drawing uses it. Answers the files that differ.
  sf.compareDecoders = async function (paths) {
    const differing = [];
    const gl = GLctx;
    const texture = gl.createTexture();
    const framebuffer = gl.createFramebuffer();
    const boundTexture = gl.getParameter(gl.TEXTURE_BINDING_2D);
    const boundFramebuffer = gl.getParameter(gl.FRAMEBUFFER_BINDING);
    for (const path of paths) {
      const entry = await fetchFile(path);
      if (!entry || !entry.bytes) { differing.push(path + ': not fetched'); continue; }
      const bitmap = await createImageBitmap(new Blob([entry.bytes]), kDecodeOptions);
      const w = bitmap.width;
      const h = bitmap.height;
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
      bitmap.close();
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      const browser = new Uint8Array(w * h * 4);
      gl.readPixels(0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, browser);
      const src = _malloc(Math.max(1, entry.bytes.length));
      HEAPU8.set(entry.bytes, src);
      const size = _malloc(8);
      const out = Module._sf_web_decode_here(src, entry.bytes.length, size);
      _free(src);
      const ow = HEAP32[size >> 2];
      const oh = HEAP32[(size >> 2) + 1];
      _free(size);
      if (!out) { differing.push(path + ': the game cannot decode it'); continue; }
      const own = HEAPU8.subarray(out, out + ow * oh * 4);
      let first = -1;
      if (ow !== w || oh !== h) first = 0;
      for (let i = 0; first < 0 && i < own.length; ++i) if (own[i] !== browser[i]) first = i;
      _free(out);
      if (first >= 0) {
        differing.push(path + ': ' + (ow !== w || oh !== h ? 'size ' + w + 'x' + h + ' against ' +
          ow + 'x' + oh : 'byte ' + first + ' differs'));
      }
    }
    gl.bindFramebuffer(gl.FRAMEBUFFER, boundFramebuffer);
    gl.deleteFramebuffer(framebuffer);
    gl.deleteTexture(texture);
    gl.bindTexture(gl.TEXTURE_2D, boundTexture);
    return differing;
  };
  sf.fetchedFiles = function () { return Array.from(files.keys()); };

  // ---- web requests through fetch ----
  // The desktop's rules: one total timeout (at most a day) over the whole request, the body cap
  // counted as the bytes arrive, a redirect followed only when the request allows it. The page
  // cannot see when a connection stands, so a server that takes the connection and stalls ends
  // at the total timeout, as it does on the desktop.
  const kLongestTimeoutMs = 24 * 3600 * 1000;
  const requests = new Map();
  sf.fetchStart = function (owner, id, method, url, headers, body, timeout, connectTimeout,
    maxBytes, follow) {
    const abort = new AbortController();
    const state = { loaded: 0, total: -1, abort, reason: '' };
    requests.set(id, state);
    const finish = (outcome, status, headerText, bytes, error) => {
      if (!requests.has(id)) return;
      requests.delete(id);
      clearTimeout(state.timer);
      const n = bytes ? bytes.length : 0;
      const ptr = n ? _malloc(n) : 0;
      if (n) HEAPU8.set(bytes, ptr);
      const h = lengthBytesUTF8(headerText) + 1;
      const hp = _malloc(h);
      stringToUTF8(headerText, hp, h);
      const e = lengthBytesUTF8(error) + 1;
      const ep = _malloc(e);
      stringToUTF8(error, ep, e);
      Module._sf_web_fetch_done(owner, id, outcome, status, hp, ptr, n, ep);
      _free(hp);
      _free(ep);
      if (ptr) _free(ptr);
    };
    const timeoutMs = Math.ceil(Math.min(timeout * 1000, kLongestTimeoutMs));
    state.timer = setTimeout(() => {
      state.reason = 'Operation timed out after ' + timeoutMs + ' milliseconds with ' +
        state.loaded + ' bytes received';
      abort.abort();
    }, timeoutMs);
    const init = { method, headers: JSON.parse(headers), signal: abort.signal,
      redirect: follow ? 'follow' : 'manual', credentials: 'omit', cache: 'no-store' };
    if (method === 'POST') init.body = body;
    fetch(url, init).then(async (response) => {
      if (response.type === 'opaqueredirect') {
        finish(0, 0, '', null, 'a redirect that this request does not follow');
        return;
      }
      let headerText = '';
      response.headers.forEach((v, k) => { headerText += k + ': ' + v + '\r\n'; });
      const tooLarge = () => {
        abort.abort();
        finish(3, response.status, headerText, null, 'large');
      };
      const length = Number(response.headers.get('content-length'));
      if (length > maxBytes) { tooLarge(); return; }
      if (length > 0) state.total = length;
      const parts = [];
      const reader = response.body ? response.body.getReader() : null;
      while (reader) {
        const { done, value } = await reader.read();
        if (done) break;
        state.loaded += value.length;
        if (state.loaded > maxBytes) { tooLarge(); return; }
        parts.push(value);
      }
      const bytes = new Uint8Array(state.loaded);
      let at = 0;
      for (const p of parts) { bytes.set(p, at); at += p.length; }
      finish(response.status >= 400 ? 2 : 1, response.status, headerText, bytes,
        response.status >= 400 ? 'HTTP ' + response.status : '');
    }).catch((e) => {
      finish(0, 0, '', null, state.reason || String(e && e.message || e));
    });
  };
  sf.fetchProgress = function (id) {
    const s = requests.get(id);
    return s && s.total > 0 ? Math.min(1, s.loaded / s.total) : -1;
  };
  sf.fetchCancel = function (id) {
    const s = requests.get(id);
    if (!s) return;
    requests.delete(id);
    clearTimeout(s.timer);
    s.abort.abort();
  };

  // ---- the settings store: IndexedDB, read whole before the game starts ----
  sf.storeWrites = { started: 0, acknowledged: 0, failed: 0 };
  function storeRequest(change) {
    const db = Module.sfDatabase;
    if (!db) return;
    sf.storeWrites.started++;
    const tx = db.transaction('prefs', 'readwrite', { durability: 'strict' });
    change(tx.objectStore('prefs'));
    // Committed at once rather than when this task ends: a closing tab may have no next task.
    if (tx.commit) tx.commit();
    tx.oncomplete = () => { sf.storeWrites.acknowledged++; };
    tx.onerror = tx.onabort = () => {
      sf.storeWrites.failed++;
      console.error('settings store: a write failed: ' + (tx.error && tx.error.message));
    };
  }
  // One transaction for the changes: all of them are on disk once it completes, or none.
  sf.storeWrite = function (changes) {
    storeRequest((s) => changes.forEach((c) => (c.clear ? s.clear() : s.put(c.v, c.k))));
  };
  sf.storeEntries = function () { return JSON.stringify(Module.sfPrefs || {}); };
  return sf;
})();
