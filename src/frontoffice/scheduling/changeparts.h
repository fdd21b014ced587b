#pragma once
// Exchange parts: parts bought from suppliers and sold to customers, whose used
// counterpart is taken back into a store of its own and returned to the supplier within
// a deadline. The settings window keeps the parts' article group, the two return
// deadlines, the booking codes of buying, selling and returning them and each site's
// used-parts store; the monitor shows, per site and part, what came in, was sold, taken
// back and returned, with the nearest deadline, and the movements behind each figure.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

class Tchangepart_params_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tchangepart_params_frm(QWidget *owner = nullptr);

    QTableWidget *tv_stock = nullptr;
    QComboBox *dbc_artgroup = nullptr;
    QSpinBox *e_deadline_def_sup = nullptr, *e_deadline_other_sup = nullptr;
    QComboBox *dbc_sell_invoice = nullptr, *dbc_sell_stock = nullptr, *dbc_purchase_invoice = nullptr,
              *dbc_purchase_stock = nullptr, *dbc_return_invoice = nullptr, *dbc_return_stock = nullptr;
    TZButton *b_modify = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    void b_modifyClick();
    void b_okClick();

private:
    void load();
};

class Tchangepart_stock_frm : public TZForm
{
    Q_OBJECT
public:
    Tchangepart_stock_frm(int siteId, int stockId, QWidget *owner = nullptr);

    QComboBox *dbc_site = nullptr, *dbc_stock = nullptr;
    TZButton *b_ok = nullptr, *b_cancel = nullptr;

    void b_okClick();

private:
    void fillStores(int stockId);
};

class Tchangepart_summary_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tchangepart_summary_frm(QWidget *owner = nullptr);
    ~Tchangepart_summary_frm() override;

    TZComboEdit *e_art_number = nullptr;
    QLineEdit *e_art_name = nullptr;
    QComboBox *dbc_site = nullptr;
    TZButton *b_search = nullptr;
    TZcxGrid *grid_summary = nullptr, *grid_detail = nullptr;
    TZcxGridDBTableView *tv_summary = nullptr, *tv_detail = nullptr;
    QGroupBox *gb_detail = nullptr;
    TZButton *b_all = nullptr, *b_received = nullptr, *b_sold = nullptr, *b_taken_back = nullptr,
             *b_returned = nullptr, *b_return_store = nullptr, *b_view = nullptr, *b_detail_cancel = nullptr,
             *b_close = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> q_summary, q_detail;

    void b_searchClick();
    // The movements of the current summary row: function 0 all, 1 receipts, 2 sales,
    // 3 take-backs, 4 returns; -1 the taken-back stock still to return.
    void ShowDetails(int function, const QString &caption);
    void b_viewClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void criteriaChanged();
    void hideDetails();
    void choosePart();
    QVariant summaryValue(const char *field) const;

    std::unique_ptr<TDataSource> m_summarySource, m_detailSource;
    int m_artId = 0;
    bool m_filling = false;
};

void ShowExchangePartSettings(QWidget *owner);
// The used-parts store of a site; true with the chosen store's id and name.
bool ChooseExchangePartStore(int siteId, int &stockId, QString &stockName, QWidget *owner = nullptr);
void ShowExchangePartMonitor(QWidget *owner);
