"""Checks that `regsweep map --format json` output follows the map report schema kept with the command."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import jsonschema

regsweep, schema_path = sys.argv[1], sys.argv[2]
schema = json.load(open(schema_path, encoding="utf-8"))
jsonschema.Draft7Validator.check_schema(schema)
mkntfs = shutil.which("mkntfs") or ("/usr/sbin/mkntfs" if os.access("/usr/sbin/mkntfs", os.X_OK) else None)
if not mkntfs:
    print("mkntfs not installed: skipped")
    sys.exit(0)
with tempfile.TemporaryDirectory() as scratch:
    volume = os.path.join(scratch, "empty.vol")
    with open(volume, "wb") as f:
        f.truncate(16 << 20)
    subprocess.run([mkntfs, "-F", "-q", "-f", volume], check=True, capture_output=True)
    for extra in ([], ["--out", os.path.join(scratch, "map.png")], ["--top", "0"]):
        run = subprocess.run([regsweep, "map", "--image", volume + "@0", "--format", "json", *extra],
                             capture_output=True, text=True, check=False)
        if run.returncode != 0:
            sys.exit(f"regsweep map {' '.join(extra)} exited {run.returncode}: {run.stderr}")
        doc = json.loads(run.stdout)
        jsonschema.validate(doc, schema)
        if ("picture" in doc) != ("--out" in extra):
            sys.exit(f"regsweep map {' '.join(extra)}: picture present is {'picture' in doc}")
# A document that breaks the schema must be refused, or the check proves nothing.
try:
    jsonschema.validate(dict(doc, fragmentedShare=101), schema)
except jsonschema.ValidationError:
    print("1 passed, 0 failed")
else:
    sys.exit("the schema accepted a share above 100 %")
