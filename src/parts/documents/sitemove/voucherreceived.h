#pragma once
// "Beérkezett szállítólevelek": the delivery notes other sites sent to the own site and
// not yet fully taken in, by number, date, sending site and carrier; the inter-site move
// voucher takes in the chosen one.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class TDataSource;
class TZButton;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tvoucher_received_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvoucher_received_frm(QWidget *owner = nullptr);
    ~Tvoucher_received_frm() override;

    TZEdit *e_from_vou = nullptr, *e_to_vou = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZButton *b_interval = nullptr;
    QComboBox *cdb_site = nullptr, *dbc_from_worker = nullptr, *dbc_move_type = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_ok = nullptr, *b_cancel = nullptr;
    TZRpcClientDBQuery *Result() const { return q_item.get(); }

    // False when a voucher number did not split (nothing searched).
    bool refresh_billingdata();
    // Closes with OK unless the note is already being taken in.
    void b_okClick();

private:
    void FilterChanged();
    std::unique_ptr<TZRpcClientDBQuery> q_item;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = true;
};

// The id of the chosen sending voucher, or 0 (also without the right to take notes in).
int ChooseReceivedVoucher(QWidget *owner, int moveType, int siteId, const QString &voucherNumber,
                          int carrierId);
