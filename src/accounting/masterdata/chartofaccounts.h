#pragma once
// The chart of accounts ("Főkönyvi számok karbantartása"): the accounts of one year with
// copying to the next year, deleting and restoring, the collector flags kept by the
// server; the account data window that adds and changes one account with its dimension
// requirements and statement breakdown; the booked postings of an account; and the
// ledger-account picker the other accounting windows choose accounts with.

#include "accounting/common/accountingservices.h"
#include "masterdata/register/masterregister.h"

class QLineEdit;
class QListWidget;
class QComboBox;
class QCheckBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TDataSource;

namespace qiro::masterdata {
const TRegisterDef &ChartOfAccountsRegister();
}

class Tfokszamfu : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfokszamfu(QWidget *owner = nullptr);

    QLineEdit *EditAktev = nullptr;
    TZButton *BtnMasol = nullptr;
    TZButton *reszlet = nullptr;

    // The year the list shows, and the filters the picker sets.
    int year = 0;
    QString kinds;
    int dimension = 0;
    bool postableOnly = false;
    // Years before the previous one are only viewed.
    bool ReadOnlyYear() const { return m_readOnlyYear; }

    // The year box's text was changed: the buttons follow the year.
    void EditAktevChange();
    // Leaving the year box or ticking "Törölttek is látszanak": the list of the typed year,
    // the collector flags of the year shown until then when something changed.
    void YearOrDeletedChanged();
    void BtnMasolClick();
    void reszletClick();
    // Recomputes the collector flags of a year; the server's refusal is not shown.
    void UpdateCollectorFlags(int ofYear);

protected:
    // A typed digit sorts the list by account number, any other typed character by name,
    // for the search to find what is typed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_readOnlyYear = false;
};

// The account data window: new (mode 0), modify (1), view (2).
class Tufokadat_Form : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tufokadat_Form(QWidget *owner = nullptr);

    QCheckBox *GYUJTO = nullptr, *GYKONYV = nullptr, *variable = nullptr, *Curr = nullptr;
    QComboBox *afa = nullptr, *Combo_techTul = nullptr, *ZGrfolyosz = nullptr, *DBLOOKUPCOMBOBOX1 = nullptr;
    // The dimensions with their three states (ticked "K", greyed "L", clear "N").
    QListWidget *TALCA_BOX = nullptr;
    // The statement breakdown: one entry per breakdown dimension; hidden entries are
    // the columns of dimensions no longer ticked.
    QListWidget *ZDBGrKivonat = nullptr;

    // The 40-letter dimension status of the ticks.
    QString DimensionStatus() const;
    // The dimension ids of the visible breakdown entries with their position among all
    // entries (hidden ones counted), in list order.
    QList<QPair<int, int>> Breakdown() const;
    // A duplicate name in the year (outside "CZ" and "SK"): warned with 9001166.
    bool NameIsDuplicate(bool show);
    void kodExit();

    void FillFromRow();
    void TALCA_BOXClick(int row);
};

// The postings window of one account: its booked postings and their totals.
class Tfoksztetf : public TZForm
{
    Q_OBJECT
public:
    Tfoksztetf(int accountId, QWidget *owner = nullptr);
    ~Tfoksztetf() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QLineEdit *TellNumberEdit1 = nullptr, *TellNumberEdit2 = nullptr;
    TZButton *btnBezaras = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> foktetq;
    std::unique_ptr<TDataSource> ds;
};

// A "..." button beside a register dialog's ledger account field: the picker (postable
// accounts of the kinds, an exact number taken at once) writes the chosen number into it
// and gives OK the focus.
TZButton *AddLedgerAccountPicker(TMasterEditDialog &dialog, const QString &field, const QString &kinds);
// Whether a live account of the year (0: of any year) has a number beginning with the text,
// ignoring case.
bool LedgerAccountNumberBegins(const QString &typed, int year);

// The menu's "&Számlatükör": for a user with the view or edit right of the chart.
void ShowChartOfAccounts();
// The picker: true with the record filled from the chosen account.
bool SelectLedgerAccount(TLedgerAccountChoice &request);
