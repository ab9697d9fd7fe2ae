// A static file server for the page's folder, on 127.0.0.1. It sends the page's
// content security policy (its meta element in index.html) as a header too, where
// frame-ancestors also takes effect. Each answer asks the browser to check again
// (no-cache); with lastModified, it sends Last-Modified alone instead (and answers a
// request that has the file already with 304), so that the browser's HTTP cache keeps
// files by its own reckoning, as many servers do. The folder it serves can be switched
// while it runs (serve(folder)), or it can take requests and never answer them
// (serve(null)).
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
};

// The policy the page states for itself, or null for a folder without one.
export function pagePolicy(root) {
  try {
    const html = readFileSync(join(root, 'index.html'), 'utf8');
    const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/i);
    return meta ? meta[1].replaceAll('&#39;', "'") : null;
  } catch {
    return null;
  }
}

export function serve(root, port = 0, { lastModified = false } = {}) {
  let from = root; // the folder served, or null: no answers
  const policy = pagePolicy(root);
  const security = policy ? { 'Content-Security-Policy': `${policy}; frame-ancestors 'none'` } : {};
  const waiting = new Set();
  const server = createServer(async (request, response) => {
    const folder = from;
    if (folder === null) {
      waiting.add(response);
      response.on('close', () => waiting.delete(response));
      return;
    }
    let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(folder, path));
    if (!file.startsWith(normalize(folder) + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const headers = { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', ...security };
      if (lastModified) {
        // To the second, as the header says it.
        const modified = new Date(Math.floor((await stat(file)).mtimeMs / 1000) * 1000);
        if (Date.parse(request.headers['if-modified-since'] || '') >= modified.getTime()) {
          response.writeHead(304).end();
          return;
        }
        headers['Last-Modified'] = modified.toUTCString();
      } else {
        headers['Cache-Control'] = 'no-cache';
      }
      const body = await readFile(file);
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({
        server,
        url: `http://127.0.0.1:${bound}/`,
        policy,
        serve(next) { from = next; },
        close() {
          for (const response of waiting) response.destroy();
          server.closeAllConnections();
          server.close();
        },
      });
    });
  });
}
