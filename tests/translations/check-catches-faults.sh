#!/usr/bin/env bash
# The translation check fails on what it exists to catch: copies of the
# translation sources, each spoilt in one way, must fail it with a message
# naming the fault; the unspoilt copies pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$root/tests/translations/check-translations.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fresh() {
    rm -rf "$work/ts"
    mkdir "$work/ts"
    cp "$root"/src/translations/hvc_*.ts "$work/ts/"
}

# expect_failure NAME EXPECTED-TEXT PYTHON-EDIT FILE
expect_failure() {
    local name="$1" expected="$2" edit="$3" file="$4"
    fresh
    python3 -c "$edit" "$work/ts/$file"
    if HVC_TS_SOURCES="$work/ts" bash "$check" >"$work/out" 2>&1; then
        echo "FAIL: $name: the check passed" >&2
        failures=$((failures + 1))
    elif ! grep -qF -- "$expected" "$work/out"; then
        echo "FAIL: $name: the check failed without naming the fault ($expected):" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    else
        echo "PASS: $name"
        passes=$((passes + 1))
    fi
}

passes=0
failures=0

fresh
if HVC_TS_SOURCES="$work/ts" bash "$check" >"$work/out" 2>&1; then
    echo "PASS: unspoilt copies"
    passes=$((passes + 1))
else
    echo "FAIL: unspoilt copies fail the check:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
fi

# The edits work on the text as lupdate writes it, so that the spoilt file
# is not stale as well.
expect_failure "unfinished English message" \
    "hvc_en_US.ts: MainWindow: 'Do you want to exit?' (unfinished)" \
    "import sys; p=sys.argv[1]; s=open(p,encoding='utf-8').read()
old='<source>Do you want to exit?</source>\n        <translation>'
assert old in s; open(p,'w',encoding='utf-8').write(s.replace(old, old[:-1] + ' type=\"unfinished\">', 1))" \
    hvc_en_US.ts

expect_failure "unfinished Russian message" \
    "hvc_ru_RU.ts: MainWindow: 'Do you want to exit?' (unfinished)" \
    "import sys; p=sys.argv[1]; s=open(p,encoding='utf-8').read()
old='<source>Do you want to exit?</source>\n        <translation>'
assert old in s; open(p,'w',encoding='utf-8').write(s.replace(old, old[:-1] + ' type=\"unfinished\">', 1))" \
    hvc_ru_RU.ts

expect_failure "English message left empty" \
    "hvc_en_US.ts: MainWindow: 'Do you want to exit?' (empty)" \
    "import sys,re; p=sys.argv[1]; s=open(p,encoding='utf-8').read()
new,n=re.subn(r'(<source>Do you want to exit\?</source>\n        <translation>)[^<]*(</translation>)', r'\1\2', s, count=1)
assert n == 1; open(p,'w',encoding='utf-8').write(new)" \
    hvc_en_US.ts

expect_failure "placeholder dropped" \
    "loses %2" \
    "import sys,re; p=sys.argv[1]; s=open(p,encoding='utf-8').read()
new,n=re.subn(r'(<source>Record ID: %1 has status: %2\. Continue\?</source>\n        <translation>[^<]*)%2', r'\1', s, count=1)
assert n == 1; open(p,'w',encoding='utf-8').write(new)" \
    hvc_ru_RU.ts

echo "$passes passed, $failures failed"
[[ $failures -eq 0 ]]
