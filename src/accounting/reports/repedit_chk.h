#pragma once
// The printed checks of a user-defined report against the general ledger: the accounts
// the report's general-ledger rows use (or the accounts with turnover that no row
// covers), the report's sums against the ledger's, and the list of the BOX formulas.

#include "controls/zform.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TZButton;

// "Riportban szereplő fkv. számok".
class TFrrm_fkvlist : public TZForm
{
    Q_OBJECT
public:
    TFrrm_fkvlist(const QString &reportId, const QString &reportName, const QDate &from, const QDate &to,
                  QWidget *parent = nullptr);
    QRadioButton *rbBenne = nullptr, *rbHianyzo = nullptr;
    QSpinBox *edAktEv = nullptr;
    QDateEdit *edTol = nullptr, *edIg = nullptr;
    QLineEdit *edFkvSzam = nullptr;
    TZButton *btnFkv = nullptr, *btnPeriod = nullptr, *btnLista = nullptr, *btnKilepes = nullptr;
    // The list of the chosen mode, previewed.
    void Lista();

private:
    void modeChanged();
    QString m_report, m_name;
};

// "Riport-főkönyv összegszerinti ellenőrzése".
class TFrm_chkfkvsum : public TZForm
{
    Q_OBJECT
public:
    TFrm_chkfkvsum(const QString &reportId, const QString &reportName, const QDate &from, const QDate &to,
                   QWidget *parent = nullptr);
    QRadioButton *rbCsakAy = nullptr, *rbMinden = nullptr;
    QDateEdit *edTol = nullptr, *edIg = nullptr;
    TZButton *btnPeriod = nullptr, *btnLista = nullptr, *btnKilepes = nullptr;
    void Lista();

private:
    QString m_report, m_name;
};

void ShowReportLedgerAccounts(QWidget *editor, const QString &reportId, const QString &reportName, const QDate &to,
                              const QDate &from);
void ShowReportLedgerSumCheck(QWidget *editor, const QString &reportId, const QString &reportName, const QDate &to,
                              const QDate &from);
// Every BOX of the report with its formula, and the dimensions the formulas use.
void PrintBoxFormulaList(QWidget *owner, const QString &reportId);
