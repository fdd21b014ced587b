#pragma once
// How the book (stock-keeping) price of one part changed over a period, with the
// movement that caused each change ("Nyilvántartási ár változások"). A search first has
// the server recompute the period's history; a period reaching into closed books or
// making the computed stock negative is refused.

#include "controls/zform.h"

#include <memory>

class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tpurchprice_history_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tpurchprice_history_frm(QWidget *owner = nullptr);
    ~Tpurchprice_history_frm() override;

    TZComboEdit *ComboEdit1 = nullptr;
    TZDateEdit *de_fromdate = nullptr, *de_todate = nullptr;
    QPushButton *b_interval = nullptr, *b_search = nullptr, *b_close = nullptr;
    TZcxGridDBTableView *dbgrid = nullptr;
    TZRpcClientDBQuery *q_sellprice() const { return m_list.get(); }

    int art_id = 0;

    // The period from the day after the last stock closing to the server's today.
    void ZFormShowModal();
    // Recomputes the period's history on the server and lists it.
    void b_searchClick();

private:
    void periodChanged();

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
};

// Shows the history of the part modally, the text (number and name) in its part edit.
void ShowPurchPriceHistory(int articleId, const QString &displayText, QWidget *owner = nullptr);
