// The sprites arrive as one JSON bundle of SVG documents (sprites.json, made at build
// time). Each goes into the file system where the game reads it, and is decoded into an
// image first, so the game's rasterising later is a synchronous draw into a canvas.
// The font comes beside it and goes to /assets/fonts; the fallback face is fetched only
// when Quicksand cannot be had, so the usual download stays small.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency("fd-sprites");
  const images = new Map();
  Module.fdSvgImage = function (text) { return images.get(text) || null; };
  const done = function () { removeRunDependency("fd-sprites"); };
  const bar = Module.fdProgress || function () {};
  fetch("sprites.json").then(function (r) {
    if (!r.ok) throw new Error("sprites.json: HTTP " + r.status);
    return r.json();
  }).then(function (bundle) {
    FS.mkdirTree("/assets/sprites");
    const names = Object.keys(bundle);
    let decoded = 0;
    return Promise.all(names.map(function (name) {
      const text = bundle[name];
      FS.writeFile("/assets/sprites/" + name + ".svg", text);
      const img = new Image();
      img.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(text);
      return img.decode().then(function () {
        images.set(text, img);
      }, function () {
        console.error("sprite is not a readable SVG: " + name);
      }).then(function () { bar("sprites", ++decoded / names.length); });
    }));
  }).then(function () {
    FS.mkdirTree("/assets/fonts");
    const font = function (name) {
      return fetch("fonts/" + name).then(function (r) {
        if (!r.ok) throw new Error("fonts/" + name + ": HTTP " + r.status);
        return r.arrayBuffer();
      }).then(function (bytes) {
        FS.writeFile("/assets/fonts/" + name, new Uint8Array(bytes));
      });
    };
    return font("Quicksand-Bold.ttf").catch(function (err) {
      console.error("cannot load Quicksand, using the fallback face: " + err);
      return font("DejaVuSans-Bold.ttf");
    }).catch(function (err) { console.error("cannot load a font: " + err); });
  }).then(done, function (err) {
    console.error("cannot load the sprites: " + err);
    done();
  });
});
