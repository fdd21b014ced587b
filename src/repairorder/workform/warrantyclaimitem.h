#pragma once
// One item of a repair order's warranty claim: the values taken from the repair order, the
// internal voucher's values and the claimed values, with markers where the claimed ones
// differ, the claim arithmetic, the code and pseudo-code search and the expense flags.

#include "controls/zform.h"

#include <QDateTime>

class QLabel;
class QWidget;
class TZBitBtn;
class TZButton;
class TZComboEdit;
class TZCustomNumEdit;
class TZDBLookupComboBox;
class TZEdit;

struct TWarrantyClaimItem
{
    int tempId = 0, itemNo = 0, itemType = 0, currencyId = 0, unitId = 0, originalUnitId = 0;
    double share = 100, partMargin = 0;
    QString internalCode, originalCode, code, originalDescription, description;
    double originalQuantity = 0, quantity = 0, price = 0, internalValue = 0, originalPrice = 0,
           originalValue = 0;
    double listPrice = 0, claimValue = 0, originalReturnPrice = 0, returnPrice = 0;
    QString memo, externalInvoiceNumber, originalTechnician, technician;
    bool expenseHours = false, expenseDays = false;
    QDateTime modifyDate;
    QString modifyUser;
    int fcjModelId = 0;
    bool readOnly = false;
};

class Tservice_guar_item_frm : public TZForm
{
    Q_OBJECT
public:
    Tservice_guar_item_frm(const TWarrantyClaimItem &item, QWidget *owner = nullptr);

    QWidget *gb_claim_data = nullptr;
    TZCustomNumEdit *ce_item_no = nullptr, *ce_multiplayer = nullptr, *ce_guar_margin = nullptr,
                    *ce_orig_quantity = nullptr, *e_intv_quantity = nullptr, *ne_q = nullptr,
                    *e_invtv_price = nullptr, *e_intv_netto = nullptr, *ce_listprice = nullptr,
                    *ce_orig_netvalue = nullptr, *ne_price = nullptr, *ce_value = nullptr,
                    *ce_orig_return_price = nullptr, *ce_return_price = nullptr;
    TZEdit *e_intv_code = nullptr, *e_orig_code = nullptr, *e_intv_description = nullptr,
           *e_orig_description = nullptr, *e_description = nullptr, *e_memo = nullptr,
           *e_external_invnumber = nullptr, *e_orig_technician_id = nullptr, *e_technician_id = nullptr,
           *e_modify_user = nullptr, *de_last_mod_date = nullptr;
    TZComboEdit *e_code = nullptr;
    // The claimed unit, and the original one as the repair order and the internal voucher hold it.
    TZDBLookupComboBox *dbc_unit = nullptr, *cdb_orig_unit = nullptr, *cdb_intv_unit = nullptr;
    // What the line is and the claim's currency, as shown.
    QComboBox *cdb_item_type = nullptr;
    TZDBLookupComboBox *cdb_currency_guar = nullptr;
    TZButton *b_pseudo_search = nullptr, *btnCustomerMemo = nullptr;
    QLabel *l_memo = nullptr;
    QLabel *l_kod = nullptr, *ldescr = nullptr, *l_quantity = nullptr, *l_price = nullptr, *l_value = nullptr,
           *l_returnprice = nullptr, *l_technician = nullptr;
    TZBitBtn *bOk = nullptr, *bCancel = nullptr;

    // The "<>" markers after a change of a claimed field.
    void UpdateMarkers();
    void ClaimFieldLeft(QObject *field);
    void e_codeButtonClick();
    void b_pseudo_searchClick();
    void btnCustomerMemoClick();
    void UnitChanged(int unitId);
    void bOkClick();

    const TWarrantyClaimItem &Item() const { return m_item; }

private:
    TWarrantyClaimItem m_item;
    bool m_loading = false;
};

class Tservice_guar_job_frm : public TZForm
{
    Q_OBJECT
public:
    Tservice_guar_job_frm(int jobId, int itemNo, const QString &description, double originalCustomer,
                          double customer, double originalInternal, double internal, bool readOnly,
                          QWidget *owner = nullptr);

    QWidget *Panel6 = nullptr;
    TZCustomNumEdit *ce_item_no = nullptr, *ce_orig_customer_amount = nullptr, *ne_customer_amount = nullptr,
                    *ce_orig_internal_amount = nullptr, *ce_internal_amount = nullptr;
    TZEdit *e_orig_description = nullptr;
    QLabel *l_custpart = nullptr, *l_ownpart = nullptr;
    TZBitBtn *bOk = nullptr, *bCancel = nullptr;

    void UpdateMarkers();
    void bOkClick();

private:
    int m_jobId = 0;
};

bool EditWarrantyClaimItem(const TWarrantyClaimItem &item);
bool EditWarrantyClaimJobSplit(int jobId, int itemNo, const QString &description, double originalCustomer,
                               double customer, double originalInternal, double internal, bool readOnly);
