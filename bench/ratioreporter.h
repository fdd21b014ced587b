#pragma once
// A console reporter that keeps the time of each run (processor time: the machine
// may be shared), so a benchmark program can
// print its ratios (ours against the plain baseline) after the runs of one process.
// With repetitions a benchmark's time is the median of its repetitions; run them
// interleaved (InterleavedRepetitions) so that the machine's noise falls on both
// sides of a ratio.

#include "benchmedian.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<double>> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
        ConsoleReporter::ReportRuns(runs);
    }
    // The median time of a benchmark's runs, 0 when it did not run.
    double time(const std::string &name) const
    {
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : BenchMedian(it->second);
    }
    // Prints ours / theirs with the goal it is held to (0: none); false when the goal is missed.
    bool ratio(const char *what, const std::string &ours, const std::string &theirs, double goal = 0.0)
    {
        const double a = time(ours);
        const double b = time(theirs);
        if (a <= 0 || b <= 0)
            return true;
        const double r = a / b;
        if (goal > 0)
            std::printf("%-48s %8.2fx  goal %.1fx %-6s (%s / %s)\n", what, r, goal, r <= goal ? "met" : "MISSED",
                        ours.c_str(), theirs.c_str());
        else
            std::printf("%-48s %8.2fx  (%s / %s)\n", what, r, ours.c_str(), theirs.c_str());
        return goal <= 0 || r <= goal;
    }
    // Prints ours / theirs held to a lower bound: ours must be at least `least` times theirs.
    bool ratioAtLeast(const char *what, const std::string &ours, const std::string &theirs, double least)
    {
        const double a = time(ours);
        const double b = time(theirs);
        if (a <= 0 || b <= 0)
            return true;
        const double r = a / b;
        std::printf("%-48s %8.2fx  goal >= %.1fx %-6s (%s / %s)\n", what, r, least, r >= least ? "met" : "MISSED",
                    ours.c_str(), theirs.c_str());
        return r >= least;
    }
};

// The arguments a benchmark program runs with unless its caller gives its own: each
// benchmark repeated, the repetitions of all benchmarks run in random turns.
inline std::vector<char *> InterleavedRepetitions(int argc, char **argv, int repetitions)
{
    static std::string repeat;
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char *> args;
    args.push_back(argv[0]);
    args.push_back(repeat.data());
    args.push_back(interleave.data());
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]); // given later, the caller's own flags win
    args.push_back(nullptr);
    return args;
}
