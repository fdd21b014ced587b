#pragma once
// How the stock of one article ran since the last store closing before a movement that
// is about to be posted: the opening stock, every posted movement with its sign and the
// pending one, the running stock after each, the first row that goes below zero
// current. Opened when a temporary voucher would make a stock negative.

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
struct TArticleStockMovesRequest;

// The statement of the movements: posted ones since the closing, then the pending line.
QStringList ArticleStockMovesSql();

class Tnegativ_store_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnegativ_store_frm(QWidget *owner = nullptr);
    ~Tnegativ_store_frm() override;

    QLineEdit *e_article = nullptr, *e_opening = nullptr;
    QLabel *l_message = nullptr;
    QComboBox *dbc_closedate = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_cancel = nullptr, *b_print = nullptr, *b_help = nullptr;

    int art_id = 0;
    bool hide_pending = false;
    double pending_quantity = 0;
    QDateTime pending_date;
    int pending_movetype = 0;
    QString pending_voucher;
    double opening_stock = 0;

    TZMemTable *m_rows() const { return m_mem.get(); }
    int FirstNegativeRow() const { return m_firstNegative; }

    // Reads the opening stock at the last closing before the pending date, then the rows.
    void read_opening();
    void load_moves();

private:
    std::unique_ptr<TZRpcClientDBQuery> m_closings, m_opening, m_moves;
    std::unique_ptr<TDataSource> m_closingsSource, m_openingSource, m_movesSource, m_memSource;
    std::unique_ptr<TZMemTable> m_mem;
    int m_closeId = 0;
    int m_firstNegative = -1;
};

// The window for the checks of temporary vouchers.
void ShowArticleStockChanges(const TArticleStockMovesRequest &request, QWidget *owner = nullptr);
