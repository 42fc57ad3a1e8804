#!/bin/bash
# Runs the example host on its two sites, and on the inputs that the documents show.
# usage: check_example.sh SOURCE_FOLDER [EMULATOR] HOST
set -euo pipefail
source=$1
shift
host=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$source"/examples/sites/*.{dat,params,way} .
trap 'echo "Failed at line $LINENO:"; cat errors' ERR

run() { "${host[@]}" "$1" 2>errors | tr -d '\r' >table; }

# Whether the largest course deviation, from 3,500 ft before the threshold outwards, is within bounds.
peak_between() {
  awk -v low="$1" -v high="$2" '
    $1 + 0 >= 3500 { rows++; size = $2 < 0 ? -$2 : $2; if (size > peak) peak = size }
    END { print "peak:", peak + 0, "uA"; exit !(rows > 80 && peak >= low && peak <= high) }' table
}

for site in localizer glide_slope; do
  run $site
  tr -d '\r' <$site.PTS | cmp - table
  peak_between 3 30
  sed -i '/^S[PW]$/,+2d' $site.dat
  run $site
  peak_between 0 3
done

sed -i 's/^332$/fast/' glide_slope.dat
run glide_slope && false
grep -q 'ERROR! SY command requires 1 inputs on line 2' errors
sed -i '4s/^0/7/' localizer.params
run localizer && false
grep -q 'ERROR! Invalid input for ZOZ type: 7' errors

# A fenced block that is titled with a file name is that file.
awk '/^```/ { file = $2 } file && !/^```/ { print > file }' "$source"/docs/*.md
mv orbit.PTS shown
run orbit
cmp table shown
# The monitor has a row for each second, and its needle swings as the fin passes.
sed 's/^orbit$/monitor/' orbit.params >monitor.params
run monitor
grep WARNING errors && false
awk '$1 == "0.00" { rows++; if ($2 < low) low = $2; if ($2 > high) high = $2 }
  END { print "swing:", low, "to", high, "uA"; exit !(rows == 31 && low < -1 && high > 1) }' table

# Wine passes Ctrl-C on only from a terminal.
if [[ ${#host[@]} == 1 ]]; then
  sed '/^EN/d' localizer.dat >long.dat
  for _ in {1..5000}; do printf 'SP\nFeet 0 0\n1000 300 3000 300 0 300 0\n'; done >>long.dat
  : >errors
  "${host[@]}" long 2>errors &
  until [[ -s errors ]]; do sleep 0.1; done
  kill -INT $!
  wait $! && false
  grep -q 'Calculation interrupted' errors
fi
