"""Checks that `regsweep scan --format json` output follows the report schema kept with the command."""
import json
import subprocess
import sys

import jsonschema

regsweep, schema_path = sys.argv[1], sys.argv[2]
schema = json.load(open(schema_path, encoding="utf-8"))
jsonschema.Draft7Validator.check_schema(schema)
for extra in ([], ["--show-excluded"], ["--category", "stMUICache", "--runs", "2"]):
    run = subprocess.run([regsweep, "scan", "--format", "json", "--no-progress", *extra],
                         capture_output=True, text=True, check=False)
    if run.returncode not in (0, 1):
        sys.exit(f"regsweep scan {' '.join(extra)} exited {run.returncode}: {run.stderr}")
    jsonschema.validate(json.loads(run.stdout), schema)
# A document that breaks the schema must be refused, or the check proves nothing.
try:
    jsonschema.validate({"inputs": [], "runs": 0, "categories": [], "found": 0, "excluded": 0}, schema)
except jsonschema.ValidationError:
    print("1 passed, 0 failed")
else:
    sys.exit("the schema accepted runs = 0")
