#pragma once
// The part search's data page ("Article data"): the current row's part read-only with its
// prices and stock figures and its stock places; the locator of an empty stock place can
// be changed there. Next and Previous move through the search's rows.

#include <QWidget>

#include <functional>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

class TArticleDataPage : public QWidget
{
    Q_OBJECT
public:
    explicit TArticleDataPage(QWidget *parent = nullptr);
    ~TArticleDataPage() override;

    QLineEdit *e_number = nullptr, *e_name = nullptr, *e_artgroup = nullptr, *e_unit = nullptr,
              *ce_storeprice = nullptr, *ce_sellprice = nullptr;
    QLabel *l_storeprice = nullptr;
    QLineEdit *ce_full_store = nullptr, *ce_own_store = nullptr, *ce_free_store = nullptr,
              *ce_reserved = nullptr, *ce_othersite = nullptr, *ce_suporder = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    TZcxGridDBTableView *wDBGrid = nullptr, *dbg_history = nullptr;
    TZButton *btn_mod_loc = nullptr, *btn_next = nullptr, *btn_prev = nullptr, *b_cancel = nullptr,
             *btn_storemove = nullptr, *rb_date_choi = nullptr;
    QGroupBox *store_group = nullptr, *storemove_group = nullptr;
    QDateEdit *DateEdit1 = nullptr;
    TZcxGridDBTableView *dbg_move = nullptr;
    QPlainTextEdit *m_move_memo = nullptr;

    TZRpcClientDBDataset *q_rec() const { return m_rec.get(); }
    TZRpcClientDBDataset *q_store() const { return m_store.get(); }
    TZRpcClientDBDataset *q_move() const { return m_move.get(); }
    TZRpcClientDBDataset *q_history() const { return m_history.get(); }

    // The moves of the current stock place since the period start (all of them when
    // there is none since then).
    void btn_storemoveClick();
    // The memo of the current move.
    void showMoveDetails();

    // Loads the part: by id, or a price-list row by its number (id 0).
    void read_rec(int partId, const QString &priceListNumber, int supplierId);
    // The locator of the current stock place, asked for and written.
    void btn_mod_locClick();
    int ShownPartId() const { return m_partId; }

    std::function<void()> OnBack, OnNext, OnPrev;
    // Tells whether the search's current row is the last or the first.
    std::function<bool()> AtEnd, AtStart;

private:
    void q_storeAfterScroll();
    QString recText(const char *field) const;
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBDataset> m_rec, m_store, m_move, m_history;
    std::unique_ptr<TDataSource> m_storeSource, m_moveSource, m_historySource;
    int m_partId = 0;
};
