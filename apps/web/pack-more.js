// Packs the assets the title does not need into the page's second package: one data file of
// every file's bytes, one after the other, and a JSON list of [path in the page, start, end]
// (shell.html mounts them). Left out: the title's own files (the first package), the music
// (fetched on its own), the icons (the page's) and the TrueType faces in the asset folder
// (the web build has no FreeType).
// node pack-more.js OUT_PREFIX TITLE_LIST ROOT...   (each ROOT is mounted at /assets)
'use strict';
const fs = require('fs');
const path = require('path');

const [prefix, titleList, ...roots] = process.argv.slice(2);
const title = new Set(fs.readFileSync(titleList, 'utf8').split('\n').map((l) => l.trim())
  .filter((l) => l && !l.startsWith('#')));
const skipped = (name) => title.has(name) || name.endsWith('.ogg') || /^(icons|fonts)\//.test(name);

// The first root that has a name wins, as in a package made from the roots in this order.
const files = new Map();
const walk = (root, dir) => {
  for (const entry of fs.readdirSync(path.join(root, dir), { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const name = dir ? `${dir}/${entry.name}` : entry.name;
    if (entry.isDirectory()) walk(root, name);
    else if (!entry.name.startsWith('.') && !skipped(name) && !files.has(name)) {
      files.set(name, path.join(root, name));
    }
  }
};
roots.filter((r) => fs.existsSync(r)).forEach((r) => walk(r, ''));

const index = [];
const chunks = [];
let at = 0;
for (const [name, from] of files) {
  const bytes = fs.readFileSync(from);
  index.push([`/assets/${name}`, at, at + bytes.length]);
  chunks.push(bytes);
  at += bytes.length;
}
fs.writeFileSync(`${prefix}.data`, Buffer.concat(chunks));
fs.writeFileSync(`${prefix}.json`, JSON.stringify(index));
