#pragma once
// One roster entry of a workshop worker ("Dolgozók munkabeosztás tétel"): the worker, a
// description, the start and end and, for a job, the job's memo. The planning board stores
// its new entries through it without showing it and opens an existing entry in it to
// change or view it.

#include "controls/zform.h"

#include <QDateTime>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class TZButton;

struct TRosterItemEdit
{
    QWidget *owner = nullptr;
    QString workerName, description, memo;
    int workerId = 0;
    // Below 0 the worker is fixed; above 0 the worker chooser keeps to that group.
    int workerGroup = 0;
    // A job other than 0 keeps the description and memo as the job gives them.
    int jobId = 0;
    int mode = 0; // 0 new, 1 modify, 2 show
    QDateTime start, end;
    bool flag = false;
    bool showDialog = true;
    // In: the caller's key for a new entry, the entry for modify and show; out: the entry
    // stored (the server's key for a new one).
    QString entryId;
};

class Tschedule_service_worker_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tschedule_service_worker_item_frm(TRosterItemEdit &request, QWidget *owner = nullptr);

    QLineEdit *ce_worker = nullptr;
    TZButton *b_worker = nullptr;
    QLineEdit *ebx_description = nullptr;
    QDateEdit *datefrom = nullptr, *dateto = nullptr;
    QTimeEdit *timefrom = nullptr, *timeto = nullptr;
    QPlainTextEdit *memo = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    int WorkerId() const { return m_workerId; }
    // "&Rendben": the checks, then the entry stored; false (the dialog stays open) when a
    // check or the store failed.
    bool b_okClick();
    // Stores the entry as the request gives it; with checks the time and description are
    // checked as well. The failure's message is shown.
    bool Store(bool fullChecks);

private:
    void ce_workerButtonClick();
    QDateTime startTime() const;
    QDateTime endTime() const;

    TRosterItemEdit &m_request;
    int m_workerId = 0;
    bool m_settingWorker = false;
};

// Mode 0 inserts, 1 modifies, 2 shows; with showDialog clear a new entry is stored at
// once. True when the entry was stored (shown: closed with OK).
bool EditRosterItem(TRosterItemEdit &request);
