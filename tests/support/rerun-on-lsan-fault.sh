#!/usr/bin/env bash
# Runs a test executable; when LeakSanitizer itself breaks down at exit ("Tracer caught
# signal", "has encountered a fatal error") instead of reporting a leak, runs it once more.
# That fault lies in the sanitizer's thread stopping, not in the code under test; a real
# leak report or a failed case still fails at once.
# The output goes to ctest as it comes (a run that ctest stops for its time still shows
# how far it got) and to a file that is searched afterwards.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  "$@" 2>&1 | tee "$out"
  rc=${PIPESTATUS[0]}
  if [[ $rc -eq 0 ]] || ! grep -q "LeakSanitizer has encountered a fatal error" "$out" \
      || grep -q "ERROR: LeakSanitizer: detected memory leaks" "$out"; then
    exit $rc
  fi
  [[ $attempt -eq 1 ]] && echo "-- LeakSanitizer broke down at exit; running once more"
done
exit $rc
