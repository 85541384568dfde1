#!/bin/sh
# The manual pages format without a single warning from groff.
# Usage: check_man_pages.sh PAGE...
set -eu
status=0
for page in "$@"; do
  warnings=$(groff -man -ww -z -Tutf8 "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page:"
    echo "$warnings"
    status=1
  fi
done
exit $status
