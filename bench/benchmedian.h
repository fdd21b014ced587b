#pragma once
// The median of a benchmark's samples (0 when there are none): what its ratios compare,
// so that a run disturbed by the machine moves neither side.

#include <algorithm>
#include <vector>

inline double BenchMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}
