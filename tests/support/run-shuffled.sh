#!/usr/bin/env bash
# Runs a test executable (or a runner of it) with its cases in a shuffled order, another
# order every run, so that a case that leans on what an earlier case left behind, or on
# running before another, fails. The order's seed is printed first; QIRO_TEST_SEED=<seed>
# runs that order again (with the GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX of the shard
# that failed, as ctest gives them to its test), QIRO_TEST_SEED=off the written order.
seed="${QIRO_TEST_SEED:-$(( ((RANDOM << 15) | RANDOM) % 99999 + 1 ))}"
if [[ $seed == off ]]; then
  exec "$@"
fi
echo "-- cases shuffled with seed $seed (QIRO_TEST_SEED=$seed runs this order again)"
exec "$@" --gtest_shuffle --gtest_random_seed="$seed"
