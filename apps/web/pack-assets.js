// Packs the page's assets in two packages: jellomere.data, what the title reads before its
// first frame (the files title-files.txt lists, and the files given with --add), and
// jellomere-more.data, every other asset. Left out of both: the music (fetched on its own),
// the icons (the page's) and the TrueType faces of the asset folder (the web build has no
// FreeType). A package is a 4-byte little-endian length, a JSON list of [path in the page,
// start, end] that long, then the files' bytes one after the other (shell.html mounts them).
// node pack-assets.js OUT_DIR TITLE_LIST [--add FILE@PATH]... ROOT...   (ROOTs go to /assets)
'use strict';
const fs = require('fs');
const path = require('path');

const [outDir, titleList, ...rest] = process.argv.slice(2);
const extra = [];
const roots = [];
for (let i = 0; i < rest.length; ++i) {
  if (rest[i] === '--add') extra.push(rest[++i].split('@'));
  else roots.push(rest[i]);
}
const title = fs.readFileSync(titleList, 'utf8').split('\n').map((l) => l.trim())
  .filter((l) => l && !l.startsWith('#'));
const skipped = (name) => name.endsWith('.ogg') || /^(icons|fonts)\//.test(name);

// The first root that has a name wins.
const found = new Map();
const walk = (root, dir) => {
  for (const entry of fs.readdirSync(path.join(root, dir), { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : 1))) {
    const name = dir ? `${dir}/${entry.name}` : entry.name;
    if (entry.isDirectory()) walk(root, name);
    else if (!entry.name.startsWith('.') && !skipped(name) && !found.has(name)) {
      found.set(name, path.join(root, name));
    }
  }
};
roots.filter((r) => fs.existsSync(r)).forEach((r) => walk(r, ''));

const write = (file, entries) => {
  const index = [];
  let at = 0;
  const bodies = entries.map(([from, to]) => {
    const bytes = fs.readFileSync(from);
    index.push([to, at, at + bytes.length]);
    at += bytes.length;
    return bytes;
  });
  const list = Buffer.from(JSON.stringify(index));
  const size = Buffer.alloc(4);
  size.writeUInt32LE(list.length);
  fs.writeFileSync(path.join(outDir, file), Buffer.concat([size, list, ...bodies]));
};

const first = [];
for (const name of title) {
  if (!found.has(name)) {
    console.error(`pack-assets: ${titleList} names ${name}, which no asset folder has`);
    process.exit(1);
  }
  first.push([found.get(name), `/assets/${name}`]);
  found.delete(name);
}
write('jellomere.data', first.concat(extra));
write('jellomere-more.data', [...found].map(([name, from]) => [from, `/assets/${name}`]));
