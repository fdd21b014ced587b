#pragma once
// The outcome of one item of the tablet check: its state (OK, warning, error), the value
// its type asks for, and up to five repair proposals with a service-menu code, prices, a
// comment and the customer's decision on each. A first tap on an unchecked item marks it
// OK without the dialog; whatever is confirmed reaches the server at once.

#include "frontoffice/touch/touchdialog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TChecklist_tablet_ford_check_frm : public TTouchDialog
{
    Q_OBJECT
public:
    TChecklist_tablet_ford_check_frm(QWidget *tablet, const QString &brand, const QString &vin, int carTypeId,
                                     QVariantMap &item, QVariantMap &basic);
    ~TChecklist_tablet_ford_check_frm() override;

    // The item's proposals among the tablet's, by their number.
    void TakeJobs(const QList<QVariantMap> &tabletJobs);
    // The opening rules: the initial request, the state pressed, the quiet first tap, the
    // type-11 toggle; true when the item was saved.
    bool Run();
    // Deletes and stops the e-catalogue load, when one was started.
    void StopEcat();

    TZButton *b_ok = nullptr, *b_warning = nullptr, *b_error = nullptr;
    TZButton *b_agreed = nullptr, *b_deferred = nullptr, *b_rejected = nullptr, *b_after = nullptr;
    QList<TZButton *> numberButtons; // btn_1 to btn_5
    TZButton *b_plus = nullptr, *b_minus = nullptr, *b_keyboard = nullptr;
    TZButton *b_template = nullptr, *b_repair = nullptr, *b_details = nullptr;
    TZButton *b_followup_modify = nullptr, *b_reason_modify = nullptr;
    QWidget *p_state = nullptr, *p_number = nullptr, *p_date = nullptr, *p_text = nullptr, *p_job = nullptr;
    QWidget *p_reason = nullptr, *p_followup = nullptr, *p_numbers = nullptr;
    QLabel *l_item = nullptr, *l_comment = nullptr, *l_reason = nullptr, *l_followup = nullptr;
    QLineEdit *e_number = nullptr, *e_date = nullptr, *e_text = nullptr;
    QPlainTextEdit *e_comment = nullptr;
    QLineEdit *e_job_name = nullptr, *e_code = nullptr, *e_netto = nullptr, *e_brutto = nullptr;

    const QList<QVariantMap> &Jobs() const { return m_jobs; }
    int CurrentJob() const { return m_current; }
    const QString &EcatJobId() const { return m_ecatJobId; }
    bool Result() const { return m_result; }

    void StateClick(TZButton *button);
    void DecisionClick(TZButton *button);
    void b_plusClick();
    void b_minusClick();
    void NumberClick(int number);
    void b_repairClick();
    void b_detailsClick();
    void b_templateClick();
    void b_followup_modifyClick();
    void b_reason_modifyClick();
    void b_keyboardClick();
    void DoneClick();
    void CloseClick();
    void ArrangeItemStatus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int type() const;
    void showJob(int number);
    void saveJob();
    void saveItem();
    void startEcat();
    void pressDecision(TZButton *button);
    void setPrices(double netto, double brutto);
    void editValue(QObject *box);
    // A repair taken for the current job: agreed, without reason or follow-up.
    void takeRepair(const QString &name, const QString &code, double netto, double brutto, bool calculated);
    void clearReasonAndDate();
    // The follow-up date or the denial reason asked for; false when none was given.
    bool pickFollowup(const QDate &start);
    bool pickReason();

    QWidget *m_tablet = nullptr;
    QString m_brand, m_vin;
    int m_carType = 0;
    QVariantMap &m_item;
    QVariantMap &m_basic;
    QList<QVariantMap> m_jobs;
    int m_current = 0;
    int m_reasonId = 0;
    QDate m_contact, m_itemDate;
    double m_netto = 0, m_brutto = 0;
    bool m_calculated = false;
    QString m_ecatJobId;
    bool m_result = true;
};

// Opens the item dialog for the tablet's item row (its fields are written back); the
// tablet's jobs give the item's proposals. True when the item was saved.
bool ShowItemStatus(QWidget *tablet, const QString &brand, const QString &vin, int carTypeId,
                    QVariantMap &item, const QList<QVariantMap> &tabletJobs, QVariantMap &basic);
