// Run by node (`node build/web/crease.js sim ...`): the program's files are read from beside the
// script, and main is called with the command line, as the desktop's program is. (In a page,
// web/page/crease-page.js sets all this up itself.)
// (Put before everything emcc makes, the packed files' loader too: --extern-pre-js.)
var Module = typeof Module !== 'undefined' ? Module : {};
if (typeof process === 'object' && process.versions && process.versions.node && typeof window === 'undefined') {
  Module['locateFile'] = function (name) { return require('path').join(__dirname, name); };
  // Node's own fetch takes no file paths: the wasm is handed over read.
  Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'crease.wasm'));
  Module['onRuntimeInitialized'] = function () { Module['callMain'](process.argv.slice(2)); };
}
