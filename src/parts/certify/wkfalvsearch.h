#pragma once
// "Munkalapok alvállkozói tételei": repair orders' subcontracted work items and their
// subcontractor records, browsed from the menu or chosen for a supplier invoice.

#include "controls/zform.h"
#include "parts/core/alvsearchsql.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Twkf_alvsearch_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Twkf_alvsearch_frm(QWidget *owner = nullptr);
    ~Twkf_alvsearch_frm() override;

    TZComboEdit *ce_alv = nullptr, *ce_payer = nullptr, *ce_owner = nullptr;
    QLineEdit *e_invnumber = nullptr, *e_plate = nullptr, *e_own_order = nullptr, *e_wkf_from = nullptr,
              *e_wkf_to = nullptr;
    QComboBox *cb_worktype = nullptr, *cb_paytype = nullptr, *cb_foreman = nullptr, *cb_site = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    TZDateEdit *de_arr_from = nullptr, *de_arr_to = nullptr, *de_close_from = nullptr, *de_close_to = nullptr,
               *de_bill_from = nullptr, *de_bill_to = nullptr, *de_alv_from = nullptr, *de_alv_to = nullptr;
    QCheckBox *chk_uncertified = nullptr, *chk_certified = nullptr, *chk_booked = nullptr, *chk_not_booked = nullptr,
              *chk_without_invoice = nullptr, *chk_no_witem = nullptr, *chk_not_final = nullptr,
              *chk_summed = nullptr;
    QPushButton *b_search = nullptr, *b_clear = nullptr, *b_ok = nullptr, *b_xls = nullptr, *b_print = nullptr,
                *b_modify = nullptr, *b_view = nullptr, *b_select_all = nullptr, *b_close = nullptr;
    QPushButton *b_close_dates = nullptr, *b_bill_dates = nullptr, *b_alv_dates = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    int alv_id = 0, payer_id = 0, owner_id = 0, akt_witem_id = 0, exclude_invoice_id = 0;

    // The criteria as the controls hold them.
    qiro::parts::TAlvSearchCriteria criteria() const;
    // Runs the search; false when a repair order number cannot be split.
    bool refresh();
    // A criterion changed: the result is gone until the next search.
    void serach_reset();
    void clearCriteria();
    void rowChanged();
    void b_modifyClick();
    void b_viewClick();
    // The record ids of the selected rows.
    QList<int> chosenRecords() const;

    TZRpcClientDBQuery *q_alv() const { return m_query.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choosePartner(TZComboEdit *edit, int &id);
    QVariant rowValue(int position, const char *field) const;

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    bool m_loading = false, m_searching = false;
};

// Opens the search to choose records of the subcontractor (below 1: none), leaving out
// those already on the invoice (0: none), filtered by the invoice number, searching at
// once when asked. True after OK on an open result; the chosen record ids are in chosen.
bool ChooseSubcontractorItems(int subcontractorId, int excludeInvoiceId, const QString &invoiceNumber,
                              bool searchAtOnce, QList<int> &chosen);
// The work item editor on a subcontracted work item, filled from a row of the search or
// of the supplier invoice's subcontractor page; true when the item was saved.
class TDataSet;
bool EditSubcontractedWorkItem(QWidget *owner, const TDataSet *rows, int position);
// The menu's opening: browsing only.
void ShowSubcontractorItemSearch(QWidget *owner);
