#pragma once
// A console reporter that keeps the time of each run (processor time: the machine
// may be shared), so a benchmark program can
// print its ratios (ours against the plain baseline) after the runs of one process.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of a run, 0 when it did not run.
    double time(const std::string &name) const
    {
        const auto it = times.find(name);
        return it == times.end() ? 0.0 : it->second;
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
};
