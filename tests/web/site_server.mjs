// A static server of the browser site (build-web/) on a free loopback port,
// shared by the browser test and the Lighthouse runs.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = path.resolve(process.env.KIRVO_WEB_DIR || path.join(here, '..', '..', 'build-web'));
export const chromiumPath = process.env.KIRVO_CHROMIUM || '/usr/bin/chromium';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the folder, gzipped for a browser that takes it; resolves to the
// listening server.
export function serveSite(dir = siteDir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(dir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const headers = { 'Content-Type': contentTypes[path.extname(file)] || 'application/octet-stream' };
    // Compressed as a web server does when the browser takes gzip.
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      headers['Content-Encoding'] = 'gzip';
      response.writeHead(200, headers);
      fs.createReadStream(file).pipe(zlib.createGzip()).pipe(response);
      return;
    }
    response.writeHead(200, headers);
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The files the site's service worker keeps, as the build wrote them into
// sw.js: the one list of the site's files.
export function siteFiles(dir = siteDir) {
  const worker = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const list = /const FILES = \[([^\]]*)\]/.exec(worker);
  if (!list) throw new Error('sw.js holds no list of files');
  return [...list[1].matchAll(/'([^']*)'/g)].map((match) => match[1]).filter((file) => file !== './');
}
