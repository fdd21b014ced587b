#pragma once
// The reconciliation of the customer accounts with the general ledger
// (`Tfrm_booking_compare`, "Könyvelés egyeztetés"): partner by partner, the balances and
// item counts of the accounts ("Modul") against those of the ledger ("Könyvelés") up to an
// end date, in three steps. The server prepares the comparison as a job, which the small
// polling window waits for; the end-date dialog asks the day the two must agree on.

#include "controls/zform.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class TDataSource;
class TZDBCheckComboBox;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;
class TZcxGridDBBandedTableView;
class TujfolyszForm;

class Tbooking_comare_date_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tbooking_comare_date_frm(QWidget *owner);
    TZDateEdit *e_close = nullptr, *e_end = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    // Whether the end date is given and not before the last closing (the refusal shown).
    bool CheckEnd();
    QDate EndDate() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDate m_close;
};

// The end date of the reconciliation, or an invalid date when the user cancelled.
QDate AskBookingCompareEndDate(QWidget *owner);

class Tfrm_wait_for_booking_compare : public TZForm
{
    Q_OBJECT
public:
    Tfrm_wait_for_booking_compare(QWidget *owner, const QString &jobId, int progressMax);
    QProgressBar *pb = nullptr;
    QTimer *timer = nullptr;
    QVariant Result() const { return m_result; }
    // One look at the job: its state, and once finished its notification.
    void job_poll();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_job;
    QVariant m_result;
};

// Waits for the preparing job; its result, or an empty value after an error.
QVariant ShowBookingCompareWait(QWidget *owner, const QString &jobId, int progressMax);

class Tfrm_booking_compare : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrm_booking_compare(TujfolyszForm *account);
    ~Tfrm_booking_compare() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    // The account window's several partners, every one ticked: it tells whom the account
    // window looked at; the comparison itself reads every partner.
    TZDBCheckComboBox *dbc_partners = nullptr;
    QTabWidget *pgctrl1 = nullptr;
    QLabel *lab_m_all = nullptr, *lab_b_all = nullptr, *lab_b_only = nullptr, *lab_m_only = nullptr;
    QLabel *num_m_all = nullptr, *num_b_all = nullptr, *num_b_only = nullptr, *num_m_only = nullptr;
    QPushButton *an_m_all = nullptr, *an_b_all = nullptr, *an_b_only = nullptr, *an_m_only = nullptr;
    QLabel *num2_m_all = nullptr, *num2_b_all = nullptr, *num2_diff = nullptr, *num2_same = nullptr;
    QGroupBox *gb_step1 = nullptr, *gb_legend = nullptr;
    QCheckBox *cb_only_diff = nullptr;
    QPushButton *btn_search = nullptr, *btn_details = nullptr, *btn_exit = nullptr;
    TZcxGridDBTableView *tv1 = nullptr, *tv2 = nullptr;
    TZcxGridDBBandedTableView *tv3 = nullptr;

    TZMemTable *q_compare() const { return m_compare.get(); }
    double Tolerance() const { return m_tolerance; }
    // The end of the period as every call sends it.
    QString EndText() const;
    // Takes the account window's dates and shows the window (searching when it has no rows).
    void Prepare();
    void search_data();
    void btn_detailsClick();
    void btn_exitClick();

private:
    QVariant callCompare(const QString &mode, int selector = -1);
    void fillRows(const QVariant &rows);
    void pageChanged(int page);
    void analytics(int selector, const QString &caption);
    void set_filters();
    TZcxGridDBTableView *boundView() const;
    void colour(TZcxGridDBTableView *view, const char *mark);

    QPointer<TujfolyszForm> m_account;
    std::unique_ptr<TZMemTable> m_compare;
    std::unique_ptr<TDataSource> m_source, m_partnerSource;
    double m_tolerance = 0.009;
    bool m_filling = false;
};

// Finds the session's reconciliation window or makes it for the account window, then
// prepares and shows it (not modally).
void ShowBookingCompare(TujfolyszForm *account);
