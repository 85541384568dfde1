#!/bin/sh
# Both shell completions offer every option that `sorvinde-scan --help` lists,
# every mode and every fixed value.
# Usage: check_completion.sh SORVINDE_SCAN COMPLETION_FOLDER
set -eu
scan=$1
folder=$2
words="$("$scan" --help | grep -o -- '--[a-z][a-z-]*' | sort -u) --help
exact images music sound videos title title-artist auto ignore hard symbolic reflink
oldest newest largest resolution bitrate longest shortest-path first-folder"
status=0
for file in "$folder/sorvinde-scan.bash" "$folder/_sorvinde-scan"; do
  for word in $words; do
    grep -qw -- "$word" "$file" || { echo "$file does not offer $word"; status=1; }
  done
done
exit $status
