#!/usr/bin/env python3
"""Writes the seed hives of HiveFuzz: the smallest "regf" files libhivex opens (one 4 KiB bin after the
header), with a few keys and values of the kinds the loader reads. Run from the repository root."""
import struct, sys

def cell(payload):
    size = (len(payload) + 4 + 7) // 8 * 8
    return struct.pack('<i', -size) + payload + b'\0' * (size - 4 - len(payload))

class Bin:
    def __init__(self):
        self.data = bytearray()
    def add(self, payload):  # offset relative to the first bin, as the hive stores it
        off = 0x20 + len(self.data)
        self.data += cell(payload)
        return off

def nk(name, parent, flags=0x20):
    b = name.encode('latin-1')
    # flags, timestamp, spare, parent, subkeys, volatile subkeys, list, volatile list, values, value list,
    # security, class, max name, spare, spare, max value name, max data, spare, name length, class length
    return b'nk' + struct.pack('<HqIIIIIIIIIIHHIIIIHH', flags, 0, 0, parent, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0,
                               0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, len(b), 0) + b

def set_subkeys(hbin, key, children):
    lf = hbin.add(b'lf' + struct.pack('<H', len(children)) +
                  b''.join(struct.pack('<I', c) + name.encode('latin-1')[:4].ljust(4, b'\0') for c, name in children))
    start = key - 0x20  # subkey count at +0x18 and list at +0x20 of the cell, counting its size field
    hbin.data[start + 0x18:start + 0x1C] = struct.pack('<I', len(children))
    hbin.data[start + 0x20:start + 0x24] = struct.pack('<I', lf)

def vk(hbin, name, kind, data):
    b = name.encode('latin-1')
    if len(data) <= 4:
        length, where = len(data) | 0x80000000, int.from_bytes(data.ljust(4, b'\0'), 'little')
    else:
        length, where = len(data), hbin.add(data)
    return hbin.add(b'vk' + struct.pack('<HIIIHH', len(b), length, where, kind, 1, 0) + b)

def set_values(hbin, key, values):
    vlist = hbin.add(b''.join(struct.pack('<I', v) for v in values))
    start = key - 0x20  # value count at +0x28 and list at +0x2C
    hbin.data[start + 0x28:start + 0x30] = struct.pack('<II', len(values), vlist)

def finish(hbin):
    bin_size = 0x1000
    free = bin_size - 0x20 - len(hbin.data)
    body = bytes(hbin.data) + struct.pack('<i', free) + b'\0' * (free - 4)
    hbin_hdr = b'hbin' + struct.pack('<III', 0, bin_size, 0) + b'\0' * 16
    return hbin_hdr + body

def hive(build):
    hbin = Bin()
    root = hbin.add(nk('ROOT', 0, 0x2C))
    build(hbin, root)
    bins = finish(hbin)
    hdr = bytearray(0x1000)
    hdr[0:4] = b'regf'
    struct.pack_into('<IIqIIIIIII', hdr, 4, 1, 1, 0, 1, 3, 0, 1, root, len(bins), 1)
    csum = 0
    for (word,) in struct.iter_unpack('<I', bytes(hdr[:0x1FC])):
        csum ^= word
    struct.pack_into('<I', hdr, 0x1FC, csum)
    return bytes(hdr) + bins

def empty(hbin, root):
    pass

def keys_and_values(hbin, root):
    a = hbin.add(nk('Software', root))
    b = hbin.add(nk('System', root))
    set_subkeys(hbin, root, [(a, 'Software'), (b, 'System')])
    c = hbin.add(nk('Acme', a))
    set_subkeys(hbin, a, [(c, 'Acme')])
    text = 'C:\\Program Files\\Acme\\acme.exe\0'.encode('utf-16-le')
    set_values(hbin, c, [vk(hbin, 'Path', 1, text), vk(hbin, 'Count', 4, struct.pack('<I', 7)),
                         vk(hbin, '', 3, bytes(range(16))), vk(hbin, 'Odd', 0x1234, b'xy')])

def nk_raw(raw_name, parent, flags):
    return b'nk' + struct.pack('<HqIIIIIIIIIIHHIIIIHH', flags, 0, 0, parent, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0,
                               0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, len(raw_name), 0) + raw_name

def vk_raw(hbin, raw_name, flags, kind, length, where):
    return hbin.add(b'vk' + struct.pack('<HIIIHH', len(raw_name), length, where, kind, flags, 0) + raw_name)

def wide_names(hbin, root):
    # Names kept as UTF-16LE (no Latin-1 flag): beyond Latin-1, a pair of surrogates, a NUL inside.
    a = hbin.add(nk_raw('Caf\u00e9 \u6211'.encode('utf-16-le'), root, 0))
    b = hbin.add(nk_raw('\U0001F600 pair'.encode('utf-16-le'), root, 0))
    c = hbin.add(nk_raw('cut\0here'.encode('utf-16-le'), root, 0))
    d = hbin.add(nk_raw('Latin \xe9'.encode('latin-1'), root, 0x20))
    set_subkeys(hbin, root, [(a, 'CAF'), (b, 'PAIR'), (c, 'CUT'), (d, 'LATI')])
    set_values(hbin, a, [vk_raw(hbin, 'W\u00e9rt'.encode('utf-16-le'), 0, 1, 0x80000002, 0x41),
                         vk_raw(hbin, 'L\xe9'.encode('latin-1'), 1, 4, 0x80000004, 7),
                         vk_raw(hbin, b'', 1, 3, 0x80000000, 0)])

def list_kinds(hbin, root):
    # Subkeys through an "li" list and through an "ri" list of an "lh" and an "li" list.
    keys = [hbin.add(nk(n, root)) for n in ('A', 'B', 'C', 'D', 'E')]
    li = hbin.add(b'li' + struct.pack('<H', 2) + struct.pack('<II', keys[0], keys[1]))
    lh = hbin.add(b'lh' + struct.pack('<H', 2) + struct.pack('<IIII', keys[2], 0, keys[3], 0))
    li2 = hbin.add(b'li' + struct.pack('<H', 1) + struct.pack('<I', keys[4]))
    ri = hbin.add(b'ri' + struct.pack('<H', 3) + struct.pack('<III', li, lh, li2))
    start = root - 0x20
    hbin.data[start + 0x18:start + 0x1C] = struct.pack('<I', 5)
    hbin.data[start + 0x20:start + 0x24] = struct.pack('<I', ri)
    sub = hbin.add(nk('Under', keys[0]))
    set_subkeys(hbin, keys[0], [(sub, 'Unde')])

def data_kinds(hbin, root):
    # Inline data of each length, data filling its cell, data in segments behind a "db" cell, and data of
    # no length.
    values = [vk(hbin, 'inline%d' % n, 3, bytes(range(1, n + 1))) for n in range(5)]
    values.append(vk(hbin, 'cell', 3, bytes(range(12))))
    seg1 = hbin.add(bytes(range(40)))
    seg2 = hbin.add(bytes(range(100, 130)))
    seglist = hbin.add(struct.pack('<II', seg1, seg2))
    db = hbin.add(b'db' + struct.pack('<HI', 2, seglist) + b'\0\0')
    values.append(vk_raw(hbin, b'segments', 1, 3, 60, db))
    values.append(vk_raw(hbin, b'empty', 1, 1, 0, 0xFFFFFFF0))
    set_values(hbin, root, values)

out = sys.argv[1] if len(sys.argv) > 1 else 'fuzz/corpus/HiveFuzz'
for name, build in [('empty-root.hive', empty), ('keys-and-values.hive', keys_and_values),
                    ('wide-names.hive', wide_names), ('list-kinds.hive', list_kinds), ('data-kinds.hive', data_kinds)]:
    with open(f'{out}/{name}', 'wb') as f:
        f.write(hive(build))
