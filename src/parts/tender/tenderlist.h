#pragma once
// The customer tender list ("Tender"): the site's tenders by head or by line, filtered by
// buyer, tender number and validity; a new tender started, one viewed or saved as a new
// one. As a chooser it hands back the tender lines the user picked.

#include "controls/zform.h"

#include <QList>

#include <memory>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TTenderItemsChoice;

class Ttender_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Ttender_frm(QWidget *owner = nullptr, bool chooseMode = false);
    ~Ttender_frm() override;

    // The right to see tenders, its refusal shown.
    static bool MayOpen();

    TZComboEdit *ce_cus = nullptr;
    QLineEdit *e_from = nullptr, *e_to = nullptr;
    QDateEdit *de_valid_from = nullptr, *de_valid_to = nullptr;
    QCheckBox *chk_by_items = nullptr, *chk_valid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_new = nullptr, *b_view = nullptr, *b_save_new = nullptr, *b_ok = nullptr,
             *b_cancel = nullptr;
    TZRpcClientDBQuery *List() const { return q_list.get(); }

    void SetCustomer(int customerId, const QString &text);
    bool refresh();
    void b_newClick();
    void OpenCurrent(bool asNew);
    // The chosen lines' ids (choose mode, by items).
    QList<int> ChosenItems() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search_init();
    void rowChanged();
    void ChooseBuyer();

    std::unique_ptr<TZRpcClientDBQuery> q_list;
    std::unique_ptr<TDataSource> m_source;
    int m_customerId = 0, m_newTender = 0;
    bool m_chooseMode = false;
};

// The list as a chooser of tender lines; true with the chosen ids in request.chosen.
bool ChooseTenderItems(TTenderItemsChoice &request);
