#!/usr/bin/env bash
# Runs one shard of a test executable in two processes: first its share of the cases the
# filter does not name, then its share of the cases it names. gtest shares the cases out by
# their place in the list, whatever each costs; cases of many seconds each, shared out on
# their own, come one or so to every shard instead of several to one by chance.
# Usage: run-spread.sh FILTER EXECUTABLE [ARGUMENTS...]; the shard is the environment's
# (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX). The worse exit code of the two is the result.
filter="$1"
shift
"$@" --gtest_filter="-$filter"
others=$?
"$@" --gtest_filter="$filter"
named=$?
if [[ $others -ne 0 ]]; then
  exit $others
fi
exit $named
