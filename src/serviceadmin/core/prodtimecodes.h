#pragma once
// The rules of the barcode time terminal without its window: what a scanned or typed
// code stands for, when a known target is written at once, what each description mode
// shows and allows, and how the card reader's packets become card codes.

#include "base/cardpacketreader.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace qiro::serviceadmin {

enum class TProdtimeCodeKind
{
    Empty,      // nothing to do
    Worker,     // "WRK" + worker id
    Attendance, // "SCH" + type id, "BEGIN"/"END" (type 1), or a number the splitter refuses
    Job,        // "JOB" + job id
    WorkOrder,  // a repair-order number; its job is looked up
    BadNumber   // "WRK", "SCH" or "JOB" with a part that is not a whole number
};

struct TProdtimeCode
{
    TProdtimeCodeKind kind = TProdtimeCodeKind::Empty;
    qint64 number = 0; // worker, type or job id
    QString prefix;    // a repair-order number's parts
    int year = 0, serial = 0;
};

// Splits a repair-order number into prefix, year and serial; false when it is none.
using TVoucherSplitter = std::function<bool(const QString &text, QString &prefix, int &year, int &serial)>;

// The code's meaning, in the order the terminal tries them: worker, "BEGIN"/"END"
// anywhere, attendance, job, repair-order number (a text the splitter refuses is
// attendance type 1).
TProdtimeCode ClassifyProdtimeCode(const QString &text, const TVoucherSplitter &split);

// Whether a target (a job id when positive, a negated attendance type when negative)
// is written as soon as the worker is known: attendance always, jobs in mode 1 or when
// the code came from the scanner.
bool WriteProdtimeAtOnce(qint64 target, bool workerChosen, int descMode, bool scanned);

struct TProdtimeDescMode
{
    bool jobMode = false;       // mode 1: the job search button, no description edits
    bool fillEmptyJob = false;  // modes 2 and 3: a job code fills an empty job edit
    bool refuseFreeText = false; // modes 2 and 4: typed text in the edits is refused
};
TProdtimeDescMode ProdtimeDescMode(int mode);

// Whether the job edit takes a found job's description.
bool TakeJobDescription(int descMode, bool scanned, bool jobEditEmpty);

// The card reader's packets (shared with the worker record).
using ::TCardPacketReader;

} // namespace qiro::serviceadmin
