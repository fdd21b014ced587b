#pragma once
// The receipts and sales of one part ("Cikk bevételeji es eladásai"): the part's own
// stock at the last store closing before the period, every stock move since with its
// signed change and the running stock, and beside each move the documents behind it,
// each of which opens from here.

#include "controls/zform.h"

#include <QHash>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tart_buysell_report_frm : public TZForm
{
    Q_OBJECT
public:
    Tart_buysell_report_frm(int partId, const QString &partNumber, QWidget *owner = nullptr);
    ~Tart_buysell_report_frm() override;

    QLabel *l_heading = nullptr, *l_site = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QLineEdit *e_close_date = nullptr, *ce_open_stock = nullptr;
    QComboBox *dbc_site = nullptr;
    QCheckBox *chk_all_moves = nullptr, *chk_corrections = nullptr;
    QPushButton *b_search = nullptr, *b_border = nullptr, *b_shipment = nullptr, *b_invoice = nullptr,
                *b_workform = nullptr, *b_voucher = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *dbgrid = nullptr;
    TZRpcClientDBQuery *q_moves() const { return m_moves.get(); }

    void SetPeriod(const QDate &from, const QDate &to);
    // The opening stock, then the moves with the running stock.
    void Run();
    void b_borderClick();
    void b_shipmentClick();
    void b_invoiceClick();
    void b_workformClick();
    void b_voucherClick();

protected:
    void done(int result) override;

private:
    void currentChanged();
    void showColumns();
    int rowId(const char *field) const;

    int m_partId = 0;
    bool m_prices = false;
    double m_openingStock = 0;
    QHash<int, double> m_running;
    std::unique_ptr<TZRpcClientDBQuery> m_moves;
    std::unique_ptr<TDataSource> m_source;
};

// Shows the report of the last 90 days up to the server's today; nothing for a part id
// of 0 or less.
void ShowArtBuysellReport(int partId, const QString &partNumber, QWidget *owner = nullptr);
