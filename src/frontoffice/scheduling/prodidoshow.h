#pragma once
// The productive times of a job (Tprodido_show_frm): listed for the job with new, modify,
// delete, release, attaching free times, the change log and printing; in choose mode the
// repair order's unbooked times (and free ones on request) are picked for a labour line,
// and in free mode the times without a job are picked for this window's own attach.

#include "controls/zform.h"

#include <QList>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

struct TJobProductiveTimesArgs
{
    QWidget *owner = nullptr;
    int jobId = 0, workOrderId = 0;
    QString jobDescription, workOrderText, vin;
    bool editable = true;
    // Choose (the repair order's unbooked times) or, with freeMode, the times without a job.
    bool choose = false, freeMode = false;
    // Out on OK in the two choosing modes: the chosen times in selection order, and per
    // chosen time its worker, description and hours (three decimals).
    QList<int> chosen;
    QStringList workers, descriptions, hours;
};

// The select list of the window's mode. List mode: the job's times with the repair order
// and vehicle outer-joined; choose mode: the repair order's times not booked to a labour
// line (inner joins); free mode: the times without a job. With free times added (choose
// mode), the times without a job whose hours are not zero are appended.
QString ProductiveTimesSql(bool choose, bool freeMode, bool withFreeTimes);

class Tprodido_show_frm : public TZForm
{
    Q_OBJECT
public:
    Tprodido_show_frm(TJobProductiveTimesArgs &args, QWidget *owner = nullptr);
    ~Tprodido_show_frm() override;

    QWidget *pnl_job = nullptr;
    QLineEdit *e_job = nullptr, *e_wkf = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new = nullptr, *b_mod = nullptr, *b_del = nullptr, *b_free = nullptr, *b_release = nullptr;
    TZButton *b_log = nullptr, *b_print = nullptr, *b_ok = nullptr, *b_cancel = nullptr;
    QCheckBox *chk_back = nullptr, *chk_free = nullptr;

    TZRpcClientDBQuery *Data() const { return q_prodtime_show.get(); }

    void Refresh();
    void b_newClick();
    void b_modClick();
    void b_delClick();
    void b_releaseClick();
    void b_freeClick();
    void b_logClick();
    void b_printClick();
    void b_okClick();

protected:
    // Keeps the window's size and the grid's layout for the user.
    void done(int result) override;

private:
    QList<int> selectedPositions() const;
    QVariant value(int position, const char *field) const;

    TJobProductiveTimesArgs &m_args;
    std::unique_ptr<TZRpcClientDBQuery> q_prodtime_show;
    std::unique_ptr<TDataSource> ds_prodtime_show;
    int m_descriptionMode = -1;
};

// Opens the window modally; true when it closed with OK.
bool ShowJobProductiveTimes(TJobProductiveTimesArgs &args);
