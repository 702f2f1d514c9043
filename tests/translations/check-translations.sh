#!/usr/bin/env bash
# Fails when a text of the code or the forms has no finished Russian
# translation, or when the translation sources are stale: refreshing copies
# of them from the code must change nothing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
sources="$root/src/translations"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp "$sources"/hvc_*.ts "$work/"
HVC_TS_OUTPUT="$work" "$root/scripts/update-translations" >/dev/null 2>&1 || {
    echo "refreshing the translation sources failed" >&2
    HVC_TS_OUTPUT="$work" "$root/scripts/update-translations" >&2
    exit 1
}

status=0
for file in "$sources"/hvc_*.ts; do
    if ! diff -u "$file" "$work/$(basename "$file")" >"$work/diff"; then
        echo "$(basename "$file") is stale against the sources; run scripts/update-translations:" >&2
        head -40 "$work/diff" >&2
        status=1
    fi
done

# Every message of the Russian file translated: none unfinished, none empty,
# none left over from texts that are gone.
python3 - "$sources/hvc_ru_RU.ts" <<'PY' || status=1
import sys
import xml.etree.ElementTree as ET

problems = []
for context in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        source = message.findtext("source") or ""
        translation = message.find("translation")
        kind = translation.get("type") if translation is not None else "missing"
        numerus = translation is not None and len(translation.findall("numerusform")) > 0
        empty = translation is None or (not numerus and not (translation.text or "").strip())
        if kind in ("unfinished", "vanished", "obsolete", "missing") or empty:
            problems.append(f"{name}: {source!r} ({kind or 'empty'})")
for problem in problems:
    print("no finished Russian translation:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
exit $status
