#pragma once
// The order report of parts ("Cikk rendeléseji riport"): the buyer-order items of a
// period with the supplier order serving each, and the supplier orders no buyer order
// takes up. For one part from its data page, or for every part from the menu.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class Tart_order_report_frm : public TZForm
{
    Q_OBJECT
public:
    // partId 0: every part.
    Tart_order_report_frm(int partId, const QString &partNumber, QWidget *owner = nullptr);
    ~Tart_order_report_frm() override;

    QLabel *l_heading = nullptr, *l_site = nullptr;
    QComboBox *dbc_site = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_search = nullptr, *b_border = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *dbgrid = nullptr;
    TZRpcClientDBDataset *q_report() const { return m_report.get(); }

    void SetPeriod(const QDate &from, const QDate &to);
    // Asks the server for the rows of the chosen site and period.
    void Run();
    // The buyer order of the current row, for viewing.
    void b_borderClick();

protected:
    void done(int result) override;

private:
    void currentChanged();

    int m_partId = 0;
    std::unique_ptr<TZRpcClientDBDataset> m_report;
    std::unique_ptr<TDataSource> m_source;
};

// For one part: the period of the system's part-view days up to the server's today.
// Nothing for a part id of 0 or less.
void ShowArtOrderReport(int partId, const QString &partNumber, QWidget *owner = nullptr);
// Every part's orders of the server's today.
void ShowOrderReportAll(QWidget *owner = nullptr);
