#pragma once
// The labour performance list per worker ("Teljesítmény lista dolgozónként"): for every
// workshop worker the hours and net labour value credited to him on the invoices,
// internal vouchers and delivery notes closed from repair orders in a period, one column
// per repair-order prefix, with worker subtotals, the grand total and a summary by payer
// type and workshop kind; optionally each worker's labour categories. The items behind it
// go to a spreadsheet through the grid export dialog.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZRadioGroup;
class TZRpcClientDBQuery;

namespace qiro::serviceadmin {
enum class TPerfListColumns;
}

class Tfrmml : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmml(QWidget *owner = nullptr);
    ~Tfrmml() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    TZButton *ZButton14 = nullptr;
    TZDBLookupComboBox *cb_worktype = nullptr, *cb_worker = nullptr, *dbc_site = nullptr;
    QLabel *lb_site = nullptr, *lb_brands = nullptr, *lb_worktype = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    TZRadioGroup *ora_ft = nullptr;
    QCheckBox *reszl = nullptr, *ZCheckBox1 = nullptr, *chk_listprice = nullptr, *chk_notpaid_paragon = nullptr;
    // No item export (ZButton3) in the list by payer type.
    TZButton *listaBitBtn = nullptr, *ZButton3 = nullptr, *kilepbtn = nullptr;
    // The item export's grid, shown only by the export dialog.
    TZcxGrid *datagrid = nullptr;
    TZcxGridDBTableView *tv_xls = nullptr;

    void listaBitBtnClick();
    void ZButton3Click();
    TZRpcClientDBQuery *q_xls() const { return m_xls.get(); }
    // The column keys of the last run (prefixes or payer types) and its detail statement.
    QStringList LastPrefixes() const { return m_prefixes; }
    QStringList LastDetailSql() const { return m_detailSql; }

protected:
    Tfrmml(QWidget *owner, qiro::serviceadmin::TPerfListColumns kind, bool receptionists = false);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cb_worktypeKeyValueChanged();
    void lista(const QString &brandCondition, const QString &siteCondition, int site);
    void printReport();
    void listaReceptionists(const QString &brandCondition, int site);

    std::unique_ptr<TZRpcClientDBQuery> m_xls;
    std::unique_ptr<TDataSource> m_xlsSource;
    qiro::serviceadmin::TPerfListColumns m_columns;
    bool m_receptionists = false;
    QStringList m_prefixes, m_heads, m_detailSql;
    int m_datePreset = 0;
    bool m_creating = false, m_shownOnce = false;
    struct Run;
    std::unique_ptr<Run> m_run;
};

// The same list with one column per payer type ("Teljesítmény lista dolgozónként 1").
class Tmllist1_frm : public Tfrmml
{
    Q_OBJECT
public:
    explicit Tmllist1_frm(QWidget *owner = nullptr);
};

// The vouchers of each receptionist's repair orders ("Teljesítmény lista
// munkafelvevőnként"): counts, hours, values, list values and discounts per payer type.
class Tmllist2_frm : public Tfrmml
{
    Q_OBJECT
public:
    explicit Tmllist2_frm(QWidget *owner = nullptr);
};

// Open the lists modally over the main window.
void ShowWorkerPerformanceList();
void ShowWorkerPerformanceByPayerList();
void ShowReceptionistPerformanceList();
