#pragma once
// The reservation of a buyer order line ("Buyer reserve"): a new reserved quantity, the
// reservation moved to another buyer order line of the same part, or dropped ("Storno").
// The server is told the change: the difference for a new quantity, the moved quantity
// for a move.

#include "controls/zform.h"

#include <QStringList>

#include <functional>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZMemo;
struct TBuyerReserveRequest;

class Tboredr_reserve_frm : public TZForm
{
    Q_OBJECT
public:
    // The three actions, in the order of the radio group.
    enum Action { ChangeQuantity = 0, MoveToOrder = 1, Storno = 2 };

    Tboredr_reserve_frm(const TBuyerReserveRequest &request, QWidget *owner = nullptr);
    ~Tboredr_reserve_frm() override;

    QLineEdit *e_order_num = nullptr, *e_buyer = nullptr, *e_article = nullptr, *e_target_buyer = nullptr;
    TZMemo *m_buyer_memo = nullptr, *m_target_address = nullptr;
    TZCustomNumEdit *ne_reserved = nullptr, *ne_ordered = nullptr, *ne_new = nullptr, *ne_max = nullptr,
                    *ne_target_ordered = nullptr, *ne_target_reserved = nullptr, *ne_free = nullptr;
    TZComboEdit *ce_target = nullptr;
    QLabel *l_supplier_order = nullptr;
    QButtonGroup *rg_action = nullptr;
    QList<QRadioButton *> actions;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;

    int TargetItemId() const { return m_target; }
    void ce_targetButtonClick();
    void b_okClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyAction(bool moveFocus);
    void clearTarget();
    bool reserve_order();
    bool mas_rendelesre_foglal();
    const TBuyerReserveRequest &m_request;
    int m_target = 0;
    bool m_filling = false;
};

// Runs an order or reservation write; the server's known refusals (-20900, -20104 to
// -20101) are shown with their texts and give false, other errors raise.
bool RunOrderWrite(const std::function<void()> &call);

// The dialog, modal; true when it closed with OK (a change written, or none needed).
bool OpenBuyerReserve(const TBuyerReserveRequest &request);
