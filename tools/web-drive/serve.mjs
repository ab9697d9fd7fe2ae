#!/usr/bin/env node
// Serves the built page on 127.0.0.1 and prints its address.
//   serve.mjs [DIR] [PORT]
import { resolve } from 'node:path';
import { serve } from './lib/server.mjs';

const dir = resolve(process.argv[2] || 'build-web/site');
const port = Number(process.argv[3] || process.env.PORT || 8000);
const { url } = await serve(dir, port);
process.stdout.write(`Serving the calculator at ${url} (Ctrl+C to stop)\n`);
