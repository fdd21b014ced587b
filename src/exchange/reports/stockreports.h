#pragma once
// The vehicle stock and month-close reports: the stock-in and stock-out vouchers of a
// period, the vehicles on stock at a date, and the parts store's month closing by article
// group. Each window has its date filter and a brand list for the header, prints the
// list the server computes and offers it as print, preview or PDF.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QLabel;
class QPushButton;
class TZDateEdit;
class TZDBCheckComboBox;

namespace qiro::report {
class TZBandReport;
}

enum class TStockReportKind
{
    StockIn,
    StockOut,
    OnStock,
    MonthClose
};

// The day the on-stock and month-close reports propose: the last day of the previous month.
QDate LastDayOfPreviousMonth(const QDate &today);

class Tvhc_stock_report_frm : public TZForm
{
    Q_OBJECT
public:
    Tvhc_stock_report_frm(TStockReportKind kind, QWidget *owner = nullptr);
    ~Tvhc_stock_report_frm() override;

    QWidget *ZPanel1 = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *ZButton14 = nullptr, *reszletes = nullptr, *btn_exit = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    QLabel *l_brand = nullptr;
    TStockReportKind Kind() const { return m_kind; }

    // "Lista": the server's rows into the report, shown in the print dialog.
    void Print();
    // The report of the rows (the vehicles' voucher lines fetched as it is laid out).
    std::unique_ptr<qiro::report::TZBandReport> BuildReport(const QVariant &rows);
    // The names of the checked brands in the list's order, each followed by a blank.
    QString BrandLine() const;

private:
    TStockReportKind m_kind;
    int m_preset = 6;
};

class Tvhc_store_in_voucher_report_frm : public Tvhc_stock_report_frm
{
    Q_OBJECT
public:
    explicit Tvhc_store_in_voucher_report_frm(QWidget *owner = nullptr)
        : Tvhc_stock_report_frm(TStockReportKind::StockIn, owner)
    {}
};

class Tvhc_store_out_voucher_report_frm : public Tvhc_stock_report_frm
{
    Q_OBJECT
public:
    explicit Tvhc_store_out_voucher_report_frm(QWidget *owner = nullptr)
        : Tvhc_stock_report_frm(TStockReportKind::StockOut, owner)
    {}
};

class Tvhc_store_onstore_report_frm : public Tvhc_stock_report_frm
{
    Q_OBJECT
public:
    explicit Tvhc_store_onstore_report_frm(QWidget *owner = nullptr)
        : Tvhc_stock_report_frm(TStockReportKind::OnStock, owner)
    {}
};

class Tstore_close_month_report_frm : public Tvhc_stock_report_frm
{
    Q_OBJECT
public:
    explicit Tstore_close_month_report_frm(QWidget *owner = nullptr)
        : Tvhc_stock_report_frm(TStockReportKind::MonthClose, owner)
    {}
};

void ShowVhcStoreInVoucherReport(QWidget *owner);
void ShowVhcStoreOutVoucherReport(QWidget *owner);
void ShowVhcStoreOnstoreReport(QWidget *owner);
void ShowStoreCloseMonthReport(QWidget *owner);
void RegisterStockReports();
