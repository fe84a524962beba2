#!/usr/bin/env bash
# Runs this repository's hooks with pre-commit on a scratch repository that
# holds one unformatted SQL file: the check hook fails on it, the formatting
# hook lays it out, and the check hook then passes.
#
#   pre_commit_test.sh SOURCE_DIR FOLDER_OF_VEMO_FORMAT
set -euo pipefail
source_dir=$(cd "$1" && pwd)
export PATH="$(cd "$2" && pwd):$PATH"
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v pre-commit >/dev/null; then
  [ "${CI:-}" != true ] || fail "pre-commit is not installed"
  echo "pre-commit is not installed: the hooks are not tested"; exit 0
fi
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git work tree: skipped"; exit 0; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PRE_COMMIT_HOME=$work/cache HOME=$work
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
repo=$work/repo
git init -q "$repo"
cd "$repo"
printf 'select a, b from t where x = 1;\n' >query.sql
printf 'not sql at all\n' >notes.txt
git add query.sql notes.txt
git commit -q -m 'unformatted SQL'

if pre-commit try-repo "$source_dir" vemo-format-check --all-files >"$work/check1.log" 2>&1; then
  cat "$work/check1.log"; fail "the check hook passed an unformatted file"
fi
grep -q 'query.sql' "$work/check1.log" || { cat "$work/check1.log"; fail "the check hook did not name query.sql"; }

# The formatting hook changes the file, so pre-commit reports a failure.
pre-commit try-repo "$source_dir" vemo-format --all-files >"$work/format.log" 2>&1 || true
cat "$work/format.log"
grep -q '^SELECT' query.sql || fail "the formatting hook did not format query.sql"
[ "$(cat notes.txt)" = "not sql at all" ] || fail "the hook touched a file that is not SQL"
# The hook keeps no backups: the work tree holds the two files and nothing else.
untracked=$(git status --porcelain --untracked-files=all | grep -v '^ M query.sql$' || true)
[ -z "$untracked" ] || fail "the formatting hook left files behind: $untracked"

pre-commit try-repo "$source_dir" vemo-format-check --all-files >"$work/check2.log" 2>&1 ||
  { cat "$work/check2.log"; fail "the check hook fails on a formatted file"; }
echo "pre-commit hooks: ok"
