#!/usr/bin/env bash
# Builds the Debian package from a built tree, lints it and checks what it
# holds: the layout a user gets, a formatter that runs from the unpacked tree,
# the manual page made from --help and the completion of a choice.
#
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

# Lintian: errors fail the test, everything else is listed.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 --allow-root "$deb" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  if grep -q '^E:' "$work/lintian.log"; then fail "lintian reports errors"; fi
else
  [ "${CI:-}" != true ] || fail "lintian is not installed"
  echo "lintian is not installed: the package is not linted"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
expected=(
  usr/bin/vemo-format
  usr/lib/vemo/vemo
  usr/lib/vemo/vemo.html
  usr/lib/vemo/install
  usr/share/applications/vemo.desktop
  usr/share/icons/hicolor/scalable/apps/vemo.svg
  usr/share/man/man1/vemo-format.1.gz
  usr/share/man/man1/vemo.1.gz
  usr/share/bash-completion/completions/vemo-format
  usr/share/doc/vemo/copyright
  usr/share/doc/vemo/changelog.gz
)
for path in "${expected[@]}"; do
  [ -e "$root/$path" ] || fail "the package lacks $path"
done
[ "$(readlink "$root/usr/bin/vemo")" = ../lib/vemo/vemo ] || fail "usr/bin/vemo is not a link to ../lib/vemo/vemo"
[ ! -e "$root/usr/bin/install" ] || fail "the package would shadow the system's install command"

# The unpacked formatter formats as the built one does.
printf 'select a, b from t where x = 1;\n' >"$work/query.sql"
"$root/usr/bin/vemo-format" "$work/query.sql" >"$work/unpacked.out"
"$build/cli/vemo-format" "$work/query.sql" >"$work/built.out"
cmp -s "$work/unpacked.out" "$work/built.out" || fail "the unpacked vemo-format formats differently"

# The manual page is the program's --help: every long option is in it.
zcat "$root/usr/share/man/man1/vemo-format.1.gz" >"$work/page.1"
for option in $("$build/cli/vemo-format" --help | grep -oE -- '--[a-z][a-z-]+' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$work/page.1" || grep -qF -- "$option" "$work/page.1" ||
    fail "the manual page does not mention $option"
done

# The completion offers a choice's names, read from the unpacked program's --help.
reply=$(PATH="$root/usr/bin:$PATH" bash -c '
  source "$1"
  COMP_WORDS=(vemo-format --keyword-case=lo); COMP_CWORD=1; _vemo_format
  echo "${COMPREPLY[*]}"
  COMP_WORDS=(vemo-format --no-multi); COMP_CWORD=1; _vemo_format
  echo "${COMPREPLY[*]}"' _ "$root/usr/share/bash-completion/completions/vemo-format")
[ "$reply" = $'--keyword-case=lower\n--no-multi-item' ] || fail "completion gave: $reply"
echo "package layout, lint, manual page and completion: ok"
