#pragma once
// Three small windows of a repair order: the parts taken onto it (issued and taken
// back, summed per job and part with net, gross and cost value and the margin, or
// listed per stock voucher), the choice of another job to move lines to, and the
// service adviser's memo.

#include "controls/zform.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// The SQL of the parts list of a repair order (:wprefix, :wyear, :wserial, :pdec).
QString RepairOrderPartsSql(bool perVoucher);
// The margin in percent of the net and cost totals; 0 without a net total.
double RepairOrderMargin(double net, double cost);

class Tworkmovelist_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tworkmovelist_frm(QWidget *owner = nullptr);
    ~Tworkmovelist_frm() override;

    QLineEdit *e_wnumber = nullptr, *e_regnum = nullptr, *e_vin = nullptr, *e_modell = nullptr, *e_km = nullptr,
              *e_first_install = nullptr;
    QCheckBox *cb_by_voucher = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QWidget *p_totals = nullptr;
    QLineEdit *e_netto = nullptr, *e_brutto = nullptr, *e_elabe = nullptr, *e_arres = nullptr;
    TZButton *b_view = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_close = nullptr;

    QString wprefix;
    int wyear = 0, wserial = 0;

    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    void Refresh();
    void b_viewClick();
    void PrintOrExport(bool print);

protected:
    void done(int result) override;

private:
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    bool m_saved = false;
};

// Shows the parts of the repair order; nothing when its number cannot be split.
void ShowRepairOrderParts(const QString &plate, const QString &vin, const QString &model, const QString &number,
                          double km, const QDateTime &firstInstall, QWidget *owner = nullptr);

class Tjob_chose_frm : public TZForm
{
    Q_OBJECT
public:
    Tjob_chose_frm(int currentJobId, int kindValue, const QString &plate, const QString &vin, int callerWkfId,
                   QWidget *owner = nullptr);
    ~Tjob_chose_frm() override;

    QLineEdit *e_wnumber = nullptr;
    QLabel *l_note = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_other = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    void LoadJobs(int wkfId);
    void b_otherClick();
    int ChosenJobId() const;

private:
    std::unique_ptr<TZRpcClientDBQuery> m_jobs;
    std::unique_ptr<TDataSource> m_source;
    int m_currentJobId = 0, m_kindValue = 0, m_callerWkfId = 0;
    QString m_plate, m_vin;
};

// The chosen job id, or -1 when the user cancels.
int ChooseRepairOrderJob(int currentJobId, int wkfId, int kindValue, const QString &number, const QString &plate,
                         const QString &vin, int callerWkfId, QWidget *owner = nullptr);

class TfrmServiceAdvisorMemo : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmServiceAdvisorMemo(QWidget *owner = nullptr);
    ~TfrmServiceAdvisorMemo() override;

    QPlainTextEdit *m_memo = nullptr;
    TZButton *b_ok = nullptr;

    // The single open memo window, or null.
    static TfrmServiceAdvisorMemo *Current();
};

void ShowServiceAdvisorMemo(int wkfId, QWidget *owner = nullptr);
