#pragma once
// The services of the data-exchange area (file formats, the EDIFACT import) that other
// areas call. The owning window fills its slot at start-up; until it does, a call says
// "This function is not available in this version." and answers the neutral value.

#include <QString>

#include <functional>

class QWidget;
class TDataSet;

// The start-time field editor of a file format, on the caller's data sets.
struct TFormatHeadFieldEdit
{
    QWidget *owner = nullptr;
    // 0 a new field, 1 the current one.
    int mode = 0;
    QString processType;
    // "IN" or "OUT".
    QString direction;
    TDataSet *lineFields = nullptr, *startFields = nullptr, *fieldTypes = nullptr, *fieldCatalogue = nullptr;
};

// The EDIFACT import of the server.
struct TEdifactServerImport
{
    QWidget *owner = nullptr;
    // Bit masks of import kinds: those that may be ticked and those ticked.
    int enabledKinds = 0, checkedKinds = 0;
    bool vehicleOrderInfo = false;
    // Runs without a user: starts at once and closes when the job ends.
    bool unattended = false;
    // A job already running to follow, the input folder and the settings key (empty: defaults).
    QString jobId, inputFolder, settingsKey;
};

class TExchangeServices
{
public:
    // The start-time field editor of a file format; true when the field was saved.
    using EditFormatHeadFieldFn = std::function<bool(TFormatHeadFieldEdit &)>;
    static EditFormatHeadFieldFn &EditFormatHeadFieldSlot();
    static bool EditFormatHeadField(TFormatHeadFieldEdit &request);
    // The EDIFACT import of the server, following its job.
    using ShowEdifactServerImportFn = std::function<void(const TEdifactServerImport &)>;
    static ShowEdifactServerImportFn &ShowEdifactServerImportSlot();
    static void ShowEdifactServerImport(const TEdifactServerImport &request);
    // The EDIFACT import window on a server job.
    using ShowEdifactServerJobFn = std::function<void(QWidget *, const QString &)>;
    static ShowEdifactServerJobFn &ShowEdifactServerJobSlot();
    static void ShowEdifactServerJob(QWidget *owner, const QString &jobId);
};
