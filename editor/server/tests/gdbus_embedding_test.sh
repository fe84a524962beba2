#!/usr/bin/env bash
# The document server driven by gdbus, a bus client of another toolkit, on a
# session bus of the test's own: a user's start of vemo registers it, a call
# then starts it on demand, the object's calls answer as they should, and the
# program ends by itself once its last object is closed.
# Usage: gdbus_embedding_test.sh PATH-TO-VEMO
set -euo pipefail
vemo=$1

if [ -z "${VEMO_TEST_ON_OWN_BUS:-}" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  # The bus daemon passes its environment to the programs it starts.
  export VEMO_TEST_ON_OWN_BUS=1 QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$work/data" \
    VEMO_PROFILE_DIR="$work/profile" XDG_RUNTIME_DIR="$work"
  chmod 700 "$work"
  dbus-run-session -- bash "$0" "$@"
  exit
fi

fail() { echo "FAIL: $*" >&2; exit 1; }
bus() { gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
          --method "org.freedesktop.DBus.$1" "${@:2}"; }
item() { gdbus call --session --dest Vemo.Document --object-path "$path" --method "Vemo.Document.Item.$1" "${@:2}"; }
served() { [ "$(bus NameHasOwner Vemo.Document)" = "(true,)" ]; }
server_pid=
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; true' EXIT

# A user's start registers the program and serves; it is then ended.
"$vemo" 2>/dev/null &
editor=$!
service="$XDG_DATA_HOME/dbus-1/services/Vemo.Document.service"
for _ in $(seq 100); do [ -f "$service" ] && served && break; sleep 0.1; done
served || fail "a user's start did not take the name Vemo.Document"
grep -qx "Exec=$(readlink -f "$vemo") -Embedding" "$service" || fail "activation file: $(cat "$service")"
grep -qx "NoDisplay=true" "$XDG_DATA_HOME/applications/Vemo.Document.desktop" || fail "desktop entry"
kill "$editor"
wait "$editor" 2>/dev/null || true
served && fail "the name outlived its program"

# The first call starts the server.
created=$(gdbus call --session --dest Vemo.Document --object-path /Vemo/Document \
            --method Vemo.Document.Server.CreateObject) || fail "CreateObject"
path=$(sed -E "s/^\(objectpath '([^']*)',\)$/\1/" <<<"$created")
[[ "$path" == /Vemo/Document/* ]] || fail "CreateObject answered $created"
server_pid=$(bus GetConnectionUnixProcessID Vemo.Document | sed -E 's/^\(uint32 ([0-9]+),\)$/\1/')
args=$(ps -o args= -p "$server_pid" || true)
[ "$args" = "$(readlink -f "$vemo") -Embedding" ] || fail "not started on demand: $args"

type_name=$(gdbus call --session --dest Vemo.Document --object-path /Vemo/Document \
              --method org.freedesktop.DBus.Properties.Get Vemo.Document.Server TypeName)
[ "$type_name" = "(<'Sql Document'>,)" ] || fail "TypeName: $type_name"

# Introspection shows the object's interface with its arguments.
introspected=$(gdbus introspect --session --dest Vemo.Document --object-path "$path")
for member in "SetData(in  ay data)" "GetExtent(in  u aspect," "out i height);" \
              "Updated(ay data);" "Closed();"; do
  [[ "$introspected" == *"$member"* ]] || fail "introspection lacks $member: $introspected"
done

# Bytes as a list: gdbus would end a b'...' string with a NUL of its own.
bytes='[byte 0x73, 0x65, 0x6c, 0x0d, 0x0a, 0x00, 0xff, 0x0a]'
[ "$(item SetData "$bytes")" = "()" ] || fail "SetData"
[ "$(item GetExtent 1)" = "(3000, 3000)" ] || fail "GetExtent 1"
error=$(item GetExtent 2 2>&1) && fail "GetExtent 2 answered $error"
[[ "$error" == *Vemo.Document.Error.NotSupported* ]] || fail "GetExtent 2: $error"
error=$(gdbus call --session --dest Vemo.Document --object-path /Vemo/Document/999 \
          --method Vemo.Document.Item.GetData 2>&1) && fail "an unknown path answered $error"
[[ "$error" == *Vemo.Document.Error.UnknownObject* ]] || fail "unknown path: $error"
kill -0 "$server_pid" || fail "the server died on an unknown path"
[ "$(item GetData)" = "($bytes,)" ] || fail "GetData: $(item GetData)"
[ "$(item Close)" = "()" ] || fail "Close"

# Its last object gone and no window shown, the program ends by itself.
for _ in $(seq 100); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$server_pid" 2>/dev/null && fail "the server did not end after its last object"
server_pid=
served && fail "the name outlived the server"
echo "PASS"
