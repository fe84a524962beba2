#!/bin/sh
# Two vemo-format -i runs on one file at once, 30 times, then two runs on each
# of 8 files at once, 10 times: the runs take their turns, so every file ends
# up formatted, its backup holds a text of it, and no temporary is left.
# Usage: concurrent_in_place_test.sh VEMO_FORMAT SAMPLE
set -u
program=$1
sample=$2
folder=$(mktemp -d) || exit 1
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
cp "$sample" o.pc
"$program" < o.pc > expected || exit 1
failed=0

check() {  # check FILE: formatted, and a backup beside it
  if ! cmp -s "$1" expected; then echo "$1 is not the formatted text"; failed=1; fi
  if [ ! -f "${1%?}~" ]; then echo "$1 has no backup"; failed=1; fi
}

for i in $(seq 30); do
  cp o.pc f1.pc
  "$program" -i f1.pc & "$program" -i f1.pc
  wait
  check f1.pc
done

for i in $(seq 10); do
  for f in 1 2 3 4 5 6 7 8; do cp o.pc "g$f.pc"; done
  for f in 1 2 3 4 5 6 7 8; do
    "$program" -i "g$f.pc" & "$program" -i "g$f.pc" &
  done
  wait
  for f in 1 2 3 4 5 6 7 8; do check "g$f.pc"; done
done

leftovers=$(ls -A | grep -c '\.vemo-')
if [ "$leftovers" -ne 0 ]; then
  echo "temporaries left behind:"; ls -A | grep '\.vemo-'
  failed=1
fi
exit $failed
