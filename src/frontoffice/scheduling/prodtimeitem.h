#pragma once
// One productive time of a workshop worker ("Produktív idő tétel adatai"): the worker, what
// was worked on (a free or a picked description, or a job of a repair order found by the
// job search) and the period. The productive-times calendar, a job's productive times and
// the barcode terminal open it through TFrontOfficeServices::EditProductiveTime to record a
// new time, change one (locked meanwhile) or show one.

#include "controls/zform.h"

#include <QString>

class QDateEdit;
class QLineEdit;
class QTimeEdit;
class TZButton;
struct TProductiveTimeEdit;

// How the description mode (system parameter prodtime_desc_type) treats the description.
enum class TProdTimeAfterJob
{
    TakeJobText,      // a chosen job always gives its description
    TakeWhenEmpty,    // only an empty description is filled from the job
    KeepText          // the typed text stays
};

struct TProdTimeDescRule
{
    bool required = false;
    // The text must come from the quick search of productive-time descriptions.
    bool mustPick = false;
    TProdTimeAfterJob afterJob = TProdTimeAfterJob::KeepText;
};

// The rule of a description mode; outside mode 1 the description is required when the
// system says so (prodtime_desc_required).
TProdTimeDescRule ProdTimeDescRule(int mode, bool requiredFlag);

class Tschedule_productive_times_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tschedule_productive_times_item_frm(TProductiveTimeEdit &request, QWidget *owner = nullptr);

    QWidget *pnl_edit = nullptr;
    QLineEdit *ce_worker = nullptr, *ce_job = nullptr, *e_wkf = nullptr;
    TZButton *b_worker = nullptr, *b_job = nullptr, *b_search_job = nullptr;
    QDateEdit *datefrom = nullptr, *dateto = nullptr;
    QTimeEdit *timefrom = nullptr, *timeto = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    int WorkerId() const { return m_workerId; }
    int JobId() const { return m_jobId; }
    // The description as last picked from the quick search (empty once it was typed over).
    QString PickedDescription() const { return m_picked; }
    const TProdTimeDescRule &Rule() const { return m_rule; }

    // "&Rendben": the checks in their order, then the time written; false (the dialog stays
    // open) when a check or the write failed.
    bool b_okClick();

private:
    void ce_workerButtonClick();
    void ce_jobButtonClick();
    void b_search_jobClick();

    TProductiveTimeEdit &m_request;
    TProdTimeDescRule m_rule;
    int m_workerId = 0, m_jobId = 0, m_autoSearch = 0;
    QString m_picked;
    bool m_settingWorker = false;
};

// Mode 0 inserts, 1 modifies (the time locked while the dialog is open; a refused lock
// shows nothing and gives false), 2 shows. True when the time was stored, its id given back.
bool EditProductiveTime(TProductiveTimeEdit &request);
// The time of that id (0: a new one from now) as the system's description mode shows it;
// mode 2 shows it, else it is changed. Reached through qiro-try until the calendar opens it.
bool OpenProductiveTime(QWidget *owner, int productiveTimeId, int mode);
