// Gives the variables and functions of the generated jellomere.js one- and two-letter
// names, after each link. Emscripten shortens names only with the Closure compiler, which
// Debian's emscripten does not ship; its own parser (acorn, from Debian's node modules) and
// printer (the terser it bundles) are enough for the names, a sixth of the gzipped script.
//
// node shorten-names.js <emscripten folder> <file.js>
//
// Properties keep their names: the page, the tests and the runtime reach everything through
// `Module.x` / `Module["x"]`, and only `Module` itself is a global others name.
'use strict';

const fs = require('fs');
const path = require('path');
const acorn = require('acorn');

const [emscripten, file] = process.argv.slice(2);
if (!emscripten || !file) {
  console.error('usage: node shorten-names.js <emscripten folder> <file.js>');
  process.exit(2);
}
const terser = require(path.join(emscripten, 'third_party', 'terser'));

const source = fs.readFileSync(file, 'utf8');
const tree = terser.AST_Node.from_mozilla_ast(acorn.parse(source, { ecmaVersion: 2020 }));
tree.figure_out_scope({});
tree.compute_char_frequency({});
tree.mangle_names({ toplevel: true, reserved: ['Module'] });
const shortened = tree.print_to_string({ beautify: false, keep_quoted_props: true });
// A script that no longer parses would only show in the browser: stop the build instead.
acorn.parse(shortened, { ecmaVersion: 2020 });
fs.writeFileSync(file, shortened + '\n');
