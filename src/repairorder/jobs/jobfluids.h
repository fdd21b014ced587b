#pragma once
// Turning a job's fluid lines into parts. A cancelled choice may drop only a job that the
// running operation (a menu job, a job picked from the labour catalogue) has just written;
// an older job keeps its work and its unresolved fluid line, and the user is told so.

#include <QString>

class TDataSet;

namespace qiro::repairorder {

// The operation that wrote the job marks it before its fluid lines are resolved; the
// mark is used up by the next resolution of that job.
void NoteJobCreatedHere(int jobId);

struct TJobFluidLines
{
    TDataSet *items = nullptr; // the job's item rows, already read
    int jobId = 0;
    int payerId = 0; // 0: the parts are chosen without a payer
    QString carGuid;
    int vehicleAgeCategory = 0;
};

enum class TJobFluidOutcome
{
    Resolved,   // every fluid line became a part
    JobDeleted, // cancelled on a job written by the running operation: it is gone
    JobKept     // cancelled on an older job: it stays with its fluid line
};

TJobFluidOutcome ResolveJobFluidLines(const TJobFluidLines &lines);

} // namespace qiro::repairorder
