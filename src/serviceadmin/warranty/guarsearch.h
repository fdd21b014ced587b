#pragma once
// The dealer's manufacturer warranty claims ("Garanciális igények"): filtered by site,
// plate, claim number, VIN, three date intervals and the claim's state, and opened in the
// claim window for a new claim, for viewing or for a change.

#include "controls/zform.h"

#include <memory>

class QLineEdit;
class QLabel;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateIntervalEdit;
class TZDBLookupComboBox;
class TZEdit;
class TZRpcClientDBDataset;

class Tguar_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tguar_search_frm(QWidget *owner = nullptr);
    ~Tguar_search_frm() override;

    QLabel *lb_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QLineEdit *eDealerCode = nullptr;
    TZEdit *e_lic_plate_num = nullptr, *e_guarrequest = nullptr, *e_vin = nullptr;
    TZDateIntervalEdit *di_cre_date = nullptr, *di_guar_date = nullptr, *di_send_date = nullptr;
    TZCheckBox *chk_not_ready = nullptr, *chk_sent = nullptr, *chk_storno = nullptr;
    TZButton *btn_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_new = nullptr, *viewbtn = nullptr, *btn_modify = nullptr, *BitBtn9 = nullptr;

    TZRpcClientDBDataset *q_wkf() const { return m_claims.get(); }
    // The request that the search sends: only the filters that are set, and always the
    // four state captions of the user's language.
    QVariant RequestDocument() const;
    void btn_searchClick();
    // New (claim 0), View (read only) and Modify share the claim window; a save shows
    // the saved claim in a fresh search.
    void EditClaim(bool isNew, bool viewOnly);

protected:
    void done(int result) override;

private:
    void criteriaChanged();
    void siteChanged();
    void rowChanged();

    std::unique_ptr<TZRpcClientDBDataset> m_claims;
    std::unique_ptr<TDataSource> m_source;
    int m_claimId = 0;
    bool m_loading = false;
};

void ShowWarrantyClaimSearch(QWidget *owner = nullptr);
