#pragma once
// The partner balance report ("Saldo report"): the open balances of ledger accounts by
// variable symbol from the accounting back end's postings, the postings behind a row,
// age buckets, the comparison with the customer accounts' open invoice balances and a
// grouping by customer.

#include "controls/zform.h"

#include <QDate>
#include <QList>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBQuery;

class Tsaldo_report : public TZForm
{
    Q_OBJECT
public:
    explicit Tsaldo_report(QWidget *owner = nullptr);
    ~Tsaldo_report() override;

    QLineEdit *foksztol = nullptr, *deVariable = nullptr, *deCustomer = nullptr, *ageing = nullptr;
    QPushButton *btnAccount = nullptr, *btnCustomer = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    QCheckBox *chk_opened = nullptr, *chk_from_close = nullptr, *chk_invoice = nullptr, *chk_by_customers = nullptr,
              *chk_ageing = nullptr;
    QPushButton *btnOk = nullptr, *btnCancel = nullptr, *btnKontir = nullptr, *btnPrint = nullptr, *btnTxt = nullptr,
                *btnXls = nullptr, *btnCusAccount = nullptr, *btnSearchPosted = nullptr, *btnVehicle = nullptr;
    TZcxGrid *gridReport = nullptr, *gridItems = nullptr;
    TZcxGridDBTableView *tvReport = nullptr, *tvItems = nullptr;

    // Runs the report (what "OK" does); false when it was refused or failed.
    bool RunReport();
    // The report rows and the posting rows of the current one.
    TZMemTable *ReportRows() const { return m_rows.get(); }
    TZRpcClientDBQuery *PostingRows() const { return m_items.get(); }
    // The customer-account kind of the chosen account ("V", "S", "N"; empty: none chosen).
    QString AccountKind() const { return m_accountKind; }
    void SetAccountKind(const QString &kind) { m_accountKind = kind; }

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildColumns();
    void resetResult();
    void setFromLastClose();
    QString reportSql() const;
    bool loadRows(const QList<int> &limits);
    void loadPostings();
    void compareInvoices();
    void applyAgeing();
    void ageingToggled();
    void removeBucketColumns();
    void showComparisonColumns(bool visible);
    void groupingToggled();
    void chooseAccount();
    void chooseCustomer();
    void showPosting();
    void updateButtons();
    QDate dateTo() const;
    QString postingTypeFilter() const;

    std::unique_ptr<TZRpcClientDBQuery> m_report, m_items;
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_rowsSource, m_itemsSource;
    QList<int> m_limits;
    QString m_accountKind;
    bool m_busy = false;
};

void ShowSaldoReport(QWidget *owner);
void RegisterSaldoReport();
