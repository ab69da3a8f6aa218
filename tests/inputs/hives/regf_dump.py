#!/usr/bin/python3
# Dumps a hive as libregf (python3-libregf) reads it, one line a key and one a value, in the hive's order:
#   K <path> <class name> <last-write time> <subkeys> <values> <whether libregf finds it corrupted>
#   V <path> <name> <type> <data as hex>
# and with --lookup PREFIX finds every key whose path starts so again by its path, as a reader that uses the subkey indexes' hashes does.
# Exits 1 with the reason on standard error when libregf cannot read the hive.
import sys

import pyregf


def main():
    hive, out = sys.argv[1], sys.argv[2]
    lookup = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--lookup" else None
    f = pyregf.file()
    f.open(hive)
    with open(out, "w", encoding="utf-8", errors="surrogateescape") as o:
        stack = [(f.get_root_key(), "")]
        while stack:
            key, path = stack.pop()
            o.write("K\t%s\t%s\t%d\t%d\t%d\t%d\n" % (path, key.get_class_name() or "", key.get_last_written_time_as_integer(),
                                                      key.number_of_sub_keys, key.number_of_values, key.is_corrupted()))
            for value in key.values:
                o.write("V\t%s\t%s\t%d\t%s\n" % (path, value.name or "", value.type, (value.data or b"").hex()))
            if lookup is not None and path.startswith(lookup) and f.get_key_by_path(path) is None:
                raise RuntimeError("key not found by its path: " + path)
            children = [(k, (path + "\\" if path else "") + k.name) for k in key.sub_keys]
            stack.extend(reversed(children))


if __name__ == "__main__":
    try:
        main()
    except Exception as e:  # the reason, for the test's message
        sys.stderr.write("%s: %s\n" % (sys.argv[1], e))
        sys.exit(1)
