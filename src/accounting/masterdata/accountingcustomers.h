#pragma once
// The accounting customers ("Könyvelési ügyfelek karbantartása"): the partners as the
// general ledger sees them, found by a search on the server, with their type and customer
// and supplier ledger accounts; deleting, restoring and merging duplicates; and the
// accounting-partner picker of the posting and fixed-asset windows.

#include "accounting/common/accountingservices.h"
#include "masterdata/register/masterregister.h"

class QLineEdit;

namespace qiro::masterdata {
const TRegisterDef &AccountingCustomersRegister();
}

class Tfrm_Konyvelesi_Cimek_Karb : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tfrm_Konyvelesi_Cimek_Karb(QWidget *owner = nullptr);

    QLineEdit *e_search_full_name = nullptr, *e_code = nullptr, *e_guid = nullptr;
    // The accounting period, "yyyy.mm.dd" each.
    QLineEdit *e_period_from = nullptr, *e_period_to = nullptr;
    TZButton *btn_search = nullptr, *btnFelvitel = nullptr, *ZBitBtn1 = nullptr, *btnMegsem = nullptr;
    // The customer to look up at the next search (the picker's), and the group filter.
    int lookupId = 0;
    QString groupFilter;
    // The list is filled only by a search.
    bool searched = false;

    // "Keres": the search document sent to the server; false when a date is not one.
    bool btn_searchClick();
    QVariant SearchDocument() const;
    // A change of the search fields: the list closes until the next search.
    void e_search_full_nameChange();
    // "Összevezetés": the selected customers into the current one.
    void ZBitBtn1Click();

protected:
    void reject() override;

private:
    bool m_cancelling = false;
};

class Tfrm_Konyvelesi_Cimek_Karb_INSUPD : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tfrm_Konyvelesi_Cimek_Karb_INSUPD(QWidget *owner = nullptr);
    TZButton *ebxVevoFkvszamButton = nullptr, *ebxSzallFkvszamButton = nullptr;
    // Leaving a ledger account box: the working year's chart must have an account
    // beginning with it (9001288).
    bool LedgerAccountExit(const QString &field);
};

// The menu's "Ügyfelek": for a user with the view or edit right; nothing otherwise.
void ShowAccountingCustomers();
// The picker: true with the record filled from the chosen customer.
bool SelectAccountingPartner(QWidget *owner, AccountingPartnerRecord &partner);
