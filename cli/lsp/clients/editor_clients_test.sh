#!/usr/bin/env bash
# Runs a real editor's language client, headless, against vemo-format --lsp:
#   editor_clients_test.sh neovim|emacs VEMO_FORMAT
# Makes the fixtures in a fresh folder, computes what each client must show
# with vemo-format itself, and runs the client's script from this folder.
# Exit 77 (skipped) when the editor is not installed, unless CI=true, where a
# missing editor is a failure.
set -euo pipefail

client=$1
format=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)

case $client in
  neovim) editor=nvim ;;
  emacs) editor=emacs ;;
  *) echo "unknown client '$client'" >&2; exit 2 ;;
esac
if ! command -v "$editor" >/dev/null; then
  if [ "${CI:-}" = true ]; then
    echo "FAIL: $editor is not installed (scripts/install-deps installs it)" >&2
    exit 1
  fi
  echo "SKIP: $editor is not installed"
  exit 77
fi

fixtures=$(mktemp -d)
trap 'rm -rf "$fixtures"' EXIT
export FIXTURES=$fixtures VEMO_FORMAT=$format
# The editors keep their state under HOME; nothing of the user's own applies.
export HOME=$fixtures/home XDG_CONFIG_HOME=$fixtures/home/.config XDG_DATA_HOME=$fixtures/home/.local/share
export XDG_STATE_HOME=$fixtures/home/.local/state XDG_CACHE_HOME=$fixtures/home/.cache
mkdir -p "$HOME"

# The settings each client sends, as vemo-format's options.
case $client in
  neovim) options=(--keyword-case=lower) ;;
  emacs) options=(--keyword-case=lower --wrap=20) ;;
esac

# A whole SQL file; the client's settings must change its layout.
printf 'select a, b, c_long_name from t where x = 1 and y = 2;\nselect c from u;\n' >"$fixtures/whole.sql"
"$format" "${options[@]}" "$fixtures/whole.sql" >"$fixtures/whole.expected"
"$format" "$fixtures/whole.sql" >"$fixtures/whole.default"
for option in "${options[@]}"; do
  if "$format" "$option" "$fixtures/whole.sql" | cmp -s - "$fixtures/whole.default"; then
    echo "FAIL: the setting $option does not change whole.sql's layout" >&2
    exit 1
  fi
done

# A C file: its third line, the statement in main, is the range to format;
# the statement in the next function must stay as it is.
head_lines='#include <stdio.h>\nint main(void) {\n'
statement='    EXEC SQL select a, b from t where x = 1 and y = 2;\n'
rest='    return 0;\n}\nint other(void) {\n    EXEC SQL delete from t where x = 2;\n    return 1;\n}\n'
printf "$head_lines$statement$rest" >"$fixtures/embedded.pc"
{ printf "$head_lines$statement" | "$format" "${options[@]}"; printf "$rest"; } >"$fixtures/embedded.expected"
if cmp -s "$fixtures/embedded.pc" "$fixtures/embedded.expected"; then
  echo "FAIL: formatting leaves embedded.pc's statement as it is" >&2
  exit 1
fi

# A file two folders below a project's settings file, which vemo-format finds
# from the file's folder up; the server must format it as vemo-format does.
mkdir -p "$fixtures/project/src/reports"
printf '[Formatting Options]\nMulti Item=0\n' >"$fixtures/project/.vemo.ini"
cp "$fixtures/whole.sql" "$fixtures/project/src/reports/report.sql"
"$format" "${options[@]}" "$fixtures/project/src/reports/report.sql" >"$fixtures/report.expected"
if cmp -s "$fixtures/report.expected" "$fixtures/whole.expected"; then
  echo "FAIL: the project's settings file does not change report.sql's layout" >&2
  exit 1
fi

# An unbalanced statement on line 1 (from 0) after a comment: "é" is 2 bytes
# and 1 UTF-16 unit, the clef 4 bytes and 2 units (a surrogate pair), so the
# statement starts at byte 13, UTF-16 unit 10 and character 9.
printf -- '-- bad\n/* \303\251\360\235\204\236 */ select (a from t;\nselect b from u;\n' >"$fixtures/unbalanced.sql"
export BAD_LINE=1 BAD_BYTE_COLUMN=13 BAD_UTF16_COLUMN=10 BAD_CHARACTER_COLUMN=9

cd "$fixtures"
case $client in
  neovim)
    "$editor" --version | sed -n 1p
    timeout 120 nvim --headless --clean -c "luafile $here/neovim_client.lua" </dev/null
    ;;
  emacs)
    "$editor" --version | sed -n 1p
    timeout 120 emacs --batch -l "$here/emacs_client.el" </dev/null
    ;;
esac
