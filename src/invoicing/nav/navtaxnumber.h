#pragma once
// Online tax-number validation: a Hungarian partner's tax number checked against the tax
// authority's taxpayer register through the server (QueryNavTaxpayer), the partner's
// validation window with its states and approval, the legend of the states, the two
// predicates the partner check asks before invoicing, and the server's group check.

#include "controls/zform.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The validation states (their ids on the server).
enum class TTaxNumberState { NotChecked = 1, Invalid = 2, Valid = 3, Approved = 4 };

// Checks the tax number (its 8-digit base) on the server; answer gets the authority's
// document (or its empty / "False" text); true only for a valid taxpayer. Silent checks
// show no message but the one about the own company's tax number.
bool QueryNavTaxpayer(const QString &taxNumber, bool silent, QVariant &answer);
// The detail lines of a valid answer, as the information window shows them.
QString NavTaxpayerDetails(const QString &taxNumber, const QVariant &answer, bool valid);
// The online address of an answer as the window shows it.
QString NavTaxpayerAddress(const QVariant &answer);

bool IsTaxNumberValidationSatisfied(const QString &taxNumber, bool validated);
bool IsTaxNumberApprovalSatisfied(const QString &taxNumber, bool approved);
bool WriteTaxNumberValidation(const QVariant &document);
bool StartNavTaxNumberValidationJob(const QVariant &options, bool showLog);
bool RunNavTaxNumberValidationJob();

class Tnav_online_invoice_tax_number_validation_frm : public TZForm
{
    Q_OBJECT
public:
    Tnav_online_invoice_tax_number_validation_frm(QVariant &partner, const QString &taxNumber, int partnerId,
                                                   QWidget *owner = nullptr);

    QLineEdit *e_country = nullptr, *e_tax_number = nullptr, *e_name = nullptr;
    QPlainTextEdit *m_address = nullptr, *m_online_address = nullptr;
    QPushButton *b_status = nullptr, *b_new_check = nullptr, *b_approve = nullptr, *b_legend = nullptr,
                *b_close = nullptr;
    QLineEdit *e_validation_date = nullptr, *e_online_name = nullptr, *e_approval_date = nullptr,
              *e_approval_user = nullptr;

    int State() const { return m_state; }

private:
    void showState(int state, const QString &caption);
    void newCheck();
    void approve();

    QVariant &m_partner;
    int m_partnerId = 0;
    int m_state = 1;
};

class Tnav_online_invoice_tax_number_validation_legend_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnav_online_invoice_tax_number_validation_legend_frm(QWidget *owner = nullptr);
    QPushButton *b_close = nullptr;
};

void ShowTaxNumberValidation(QVariant &partner, const QString &taxNumber, int partnerId);
void ShowTaxNumberValidationLegend(int rightEdgeX, int topY);

// The hooks and openers of the tax-number check (called at start-up).
void RegisterNavTaxNumber();
