#pragma once
// Two small reports of the parts statistics: the article sales report for stock
// replenishment ("Cikk értékesítés riport raktárfeltöltéshez": per article what was sold
// in a period beside its stock, open supplier orders and the sales of the last months
// and years, computed by the server), and the consignment settlement print (the stock
// held in one consignment store, for a chosen customer, with the seller's and the
// customer's name and address).

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

namespace qiro::report {
class TZBandReport;
}

class Tart_sell_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tart_sell_report_frm(QWidget *owner = nullptr);
    ~Tart_sell_report_frm() override;

    QLabel *l_site = nullptr;
    QComboBox *dbc_site = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_search = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *dbgrid = nullptr;
    TZRpcClientDBDataset *q_report() const { return m_report.get(); }

    // The month columns captioned "yyyy.mm" back from the day, the years "yyyy".
    void CaptionMonths(const QDate &today);
    // The request document of stock.art_sell_report.
    QVariant RequestDocument() const;
    void b_searchClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_report;
    std::unique_ptr<TDataSource> m_source;
};

// Yesterday by the server's date as both dates.
void ShowArtSellReport(QWidget *owner = nullptr);

class Trep_selejt_list : public TZForm
{
    Q_OBJECT
public:
    explicit Trep_selejt_list(QWidget *owner = nullptr);

    QComboBox *cb_store = nullptr;
    TZComboEdit *ce_customer = nullptr;
    QPushButton *b_list = nullptr, *b_exit = nullptr;
    int CustomerId() const { return m_customerId; }

    // The stores of kind "4"; the own site's stock id preselected, else the first.
    void FillStores();
    void chooseCustomer();
    void b_listClick();
    // The print of a store's positive stock for the customer (printed also when empty).
    std::unique_ptr<qiro::report::TZBandReport> BuildReport(const QStringList &seller, const QStringList &customer,
                                                            const QList<QStringList> &items) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateButtons();

    int m_customerId = 0;
    bool m_choosing = false;
};

void ShowConsignmentSettlement(QWidget *owner = nullptr);
