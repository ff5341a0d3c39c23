#!/usr/bin/env python3
"""Where the bytes of a wasm module go: the size of every function body, by name, and the
strings of its data.

Names come from the module's name section, so link a build that keeps them, e.g.

    cmake --preset web -B build/web-names -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs \\
          -DJM_WASM_OPT=/bin/true
    cmake --build build/web-names -j 4
    tools/wasm-sizes.py build/web-names/apps/web/jellomere.wasm top 40

Modes:
    top [N]      the N largest function bodies (default 60)
    groups       function bytes summed by where they come from (engine, std::function, ...)
    strings [N]  the N longest strings of the data segments (default 60)
    sections     the size of each section

The figures are raw bytes; what a phone downloads is the gzipped module, which the browser
test measures. Compare two builds by the gzipped size, and use these lists to find where
to look.
"""
import collections
import re
import sys


def leb(data, i):
    value = shift = 0
    while True:
        byte = data[i]
        i += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, i


def read_module(path):
    data = open(path, 'rb').read()
    if data[:4] != b'\0asm':
        sys.exit(f'{path}: not a wasm module')
    i = 8
    sections = []
    while i < len(data):
        sid = data[i]
        size, i = leb(data, i + 1)
        sections.append((sid, data[i:i + size]))
        i += size
    imported = 0
    bodies = []
    segments = []
    names = {}
    for sid, body in sections:
        if sid == 2:  # imports: functions among them take the first indices
            count, j = leb(body, 0)
            for _ in range(count):
                for _ in range(2):
                    length, j = leb(body, j)
                    j += length
                kind = body[j]
                j += 1
                if kind == 0:
                    _, j = leb(body, j)
                    imported += 1
                elif kind == 1:
                    j += 1
                    flags, j = leb(body, j)
                    _, j = leb(body, j)
                    if flags & 1:
                        _, j = leb(body, j)
                elif kind == 2:
                    flags, j = leb(body, j)
                    _, j = leb(body, j)
                    if flags & 1:
                        _, j = leb(body, j)
                elif kind == 3:
                    j += 2
        elif sid == 10:  # code
            count, j = leb(body, 0)
            for _ in range(count):
                length, j = leb(body, j)
                bodies.append(length)
                j += length
        elif sid == 11:  # data
            count, j = leb(body, 0)
            for _ in range(count):
                flags, j = leb(body, j)
                if flags == 2:
                    _, j = leb(body, j)
                if flags in (0, 2):  # i32.const offset, end
                    _, j = leb(body, j + 1)
                    j += 1
                length, j = leb(body, j)
                segments.append(body[j:j + length])
                j += length
        elif sid == 0:
            length, j = leb(body, 0)
            if body[j:j + length] != b'name':
                continue
            j += length
            while j < len(body):
                sub = body[j]
                length, j = leb(body, j + 1)
                end = j + length
                if sub == 1:
                    count, k = leb(body, j)
                    for _ in range(count):
                        index, k = leb(body, k)
                        length, k = leb(body, k)
                        names[index] = body[k:k + length].decode(errors='replace')
                        k += length
                j = end
    functions = [(size, names.get(n + imported, f'function {n + imported}'))
                 for n, size in enumerate(bodies)]
    return sections, functions, segments


def group_of(name):
    if name.startswith('stbi'):
        return 'stb_image'
    if 'rapidjson' in name:
        return 'rapidjson'
    if '__function::' in name:
        return 'std::function'
    if name.startswith('std::'):
        return 'std (other)'
    if name.startswith('engine::'):
        return 'engine'
    if name.startswith('demo::'):
        return 'demo'
    if re.match(r'(emscripten|_emscripten|__|em_|emmalloc|malloc|free|mem|str)', name):
        return 'runtime and libc'
    return 'game and apps'


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sections, functions, segments = read_module(sys.argv[1])
    mode = sys.argv[2] if len(sys.argv) > 2 else 'top'
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 60
    if mode == 'top':
        for size, name in sorted(functions, reverse=True)[:count]:
            print(size, name)
    elif mode == 'groups':
        total = collections.Counter()
        number = collections.Counter()
        for size, name in functions:
            total[group_of(name)] += size
            number[group_of(name)] += 1
        for group, size in total.most_common():
            print(f'{size:8} {number[group]:5} {group}')
    elif mode == 'strings':
        strings = []
        for segment in segments:
            strings += re.findall(rb'[\x20-\x7e]{8,}', segment)
        for s in sorted(strings, key=len, reverse=True)[:count]:
            print(len(s), s.decode())
        print(f'{sum(len(s) for s in strings)} bytes in {len(strings)} strings of 8 or more')
    elif mode == 'sections':
        kinds = {0: 'custom', 1: 'type', 2: 'import', 3: 'function', 4: 'table', 5: 'memory',
                 6: 'global', 7: 'export', 8: 'start', 9: 'element', 10: 'code', 11: 'data',
                 12: 'data count'}
        for sid, body in sections:
            print(f'{len(body):8} {kinds.get(sid, sid)}')
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main()
