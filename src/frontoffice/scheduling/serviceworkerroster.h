#pragma once
// The service workers' roster ("Szervíz dolgozók időnaptára"): the work entries of a worker
// group's workers on the planning grid, with their absences; entries are added, changed,
// shown, deleted and moved by cut and paste. The job editor opens it to plan a job.

#include "frontoffice/scheduling/workergridcalendar.h"

#include <QString>

class QLabel;

struct TServiceWorkerRosterArgs
{
    QWidget *owner = nullptr;
    int jobId = 0;
    QString memo, descriptionFirst, descriptionSecond;
    double plannedHours = 0;
    bool flag = false;
};

class Tschedule_service_worker_frm : public TWorkerGridCalendarFrm
{
    Q_OBJECT
public:
    explicit Tschedule_service_worker_frm(const TServiceWorkerRosterArgs &args, QWidget *owner = nullptr);

    // Shown instead of the buttons while an entry is cut.
    QWidget *pnl_info = nullptr;
    QLabel *lbl_cut = nullptr, *lbl_hint = nullptr;

    // The cut entry waiting for its paste; empty when none.
    QString CutEntryId() const { return m_cutId; }

protected:
    QList<TGridEntry> ReadEntries(const QVariant &group) override;
    bool Choosable(const TData *item) const override;
    QString ItemLine(const TData *item) const override;
    void NewClick() override;
    QString EditRight() const override;
    void OpenEntry(const TData *item, int mode) override;
    void DeleteEntry(const TData *item) override;
    bool GridKey(QKeyEvent *key) override;

private:
    void cutEntry();
    void pasteEntry();
    void endCut();

    TServiceWorkerRosterArgs m_args;
    QString m_cutId;
    qint64 m_cutSeconds = 0;
};

// Opens the roster modally; true when it closed with OK (it closes with "Kilép").
bool ShowServiceWorkerRoster(const TServiceWorkerRosterArgs &args);
