#!/usr/bin/env node
// A plain static file server for the web build, on 127.0.0.1 only: node web/serve.js DIR [PORT] [--log].
// Files are sent gzipped when the browser takes it, as most static hosts do; nothing outside DIR
// is ever served.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] && process.argv[3] !== '--log' ? process.argv[3] : 8080);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
};
const gzipped = new Map();  // path -> {mtime, body}
// With --log, one line per answer: "sent BYTES PATH" (the browser test adds up a visit's bytes).
const logSent = process.argv.includes('--log');
function sent(req, bytes) {
  if (logSent) console.log('sent ' + bytes + ' ' + req.url);
}

const server = http.createServer(function (req, res) {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch (e) {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + name);
  if (file !== root && !file.startsWith(root + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.stat(file, function (err, st) {
    if (err || !st.isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const type = TYPES[path.extname(file)] || 'application/octet-stream';
    // Revalidated on every visit (no-cache) and answered 304 when unchanged, as static hosts do.
    const etag = '"' + st.size.toString(16) + '-' + Math.floor(st.mtimeMs).toString(16) + '"';
    const headers = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'ETag': etag };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      sent(req, 0);
      return;
    }
    const gzipOk = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    fs.readFile(file, function (err2, body) {
      if (err2) {
        res.writeHead(500).end();
        return;
      }
      if (gzipOk) {
        let g = gzipped.get(file);
        if (!g || g.mtime !== st.mtimeMs) {
          g = { mtime: st.mtimeMs, body: zlib.gzipSync(body, { level: 9 }) };
          gzipped.set(file, g);
        }
        headers['Content-Encoding'] = 'gzip';
        headers['Vary'] = 'Accept-Encoding';
        body = g.body;
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
      sent(req, req.method === 'HEAD' ? 0 : body.length);
    });
  });
});
server.listen(port, '127.0.0.1', function () {
  console.log('Serving ' + root + ' at http://127.0.0.1:' + server.address().port + '/');
});
