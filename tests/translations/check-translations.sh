#!/usr/bin/env bash
# Fails when a text of the code or the forms has no finished translation in
# one of the languages (Russian and English: the English file carries the
# corrected English of the source texts), when a translation drops a
# placeholder of its source (%1, %n), or when the translation sources are
# stale: refreshing copies of them from the code must change nothing.
#
# With HVC_TS_SOURCES=DIR the files in DIR are checked instead of those in
# src/translations (a test checks copies it has spoilt on purpose).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
sources="${HVC_TS_SOURCES:-$root/src/translations}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

files=("$sources"/hvc_ru_RU.ts "$sources"/hvc_en_US.ts)
for file in "${files[@]}"; do
    [[ -f "$file" ]] || { echo "missing translation source: $file" >&2; exit 1; }
done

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

# Every message of each language translated: none unfinished, none empty
# (no numerus form either), none left over from texts that are gone, and
# every placeholder of the source kept.
python3 - "${files[@]}" <<'PY' || status=1
import os
import re
import sys
import xml.etree.ElementTree as ET

placeholder = re.compile(r"%(?:L?[1-9][0-9]?|n)")

problems = []
for path in sys.argv[1:]:
    file = os.path.basename(path)
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            if translation is None:
                texts = []
            elif message.get("numerus") == "yes":
                texts = [form.text or "" for form in translation.findall("numerusform")]
            else:
                texts = [translation.text or ""]
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                problems.append(f"{file}: {name}: {source!r} ({kind})")
                continue
            if not texts or any(not text.strip() for text in texts):
                problems.append(f"{file}: {name}: {source!r} (empty)")
                continue
            wanted = sorted(set(placeholder.findall(source)))
            for text in texts:
                lost = [p for p in wanted if p not in text]
                if lost:
                    problems.append(f"{file}: {name}: {source!r} loses {' '.join(lost)} in {text!r}")
for problem in problems:
    print("no finished translation:", problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
exit $status
