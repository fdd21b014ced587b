#pragma once
// What a stock-take leaves on paper and what it leaves out: the opening or closing summary
// (the stock value per store and the last voucher of every prefix before the stock-take
// opened or closed), and the locators holding stock that lie in no range of it.

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

// opening: the summary of the book values at opening, else of the counted ones at closing.
void PrintInventorySummary(int stockTakeId, bool opening, QWidget *owner = nullptr);

class Tinventory_not_loc_frm : public TZForm
{
    Q_OBJECT
public:
    Tinventory_not_loc_frm(int stockTakeId, QWidget *owner = nullptr);
    ~Tinventory_not_loc_frm() override;

    QLineEdit *e_id = nullptr, *e_create = nullptr, *e_closed = nullptr, *e_memo = nullptr;
    QComboBox *dbc_stock = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_search = nullptr, *b_close = nullptr;

    void b_searchClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    int m_id = 0;
    bool m_shown = false;
};

void ShowUncountedLocators(int stockTakeId, const QString &memo, const QDateTime &opened, const QDateTime &closed,
                           QWidget *owner = nullptr);
