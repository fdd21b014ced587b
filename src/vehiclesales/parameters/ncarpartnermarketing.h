#pragma once
// "GK értékesítés - partner marketing lista": the buyers of the own site's new vehicles
// put into service within a period, for a marketing campaign of the make or a partner;
// printed, or exported to a workbook or a TAB text that is then opened with its program.
// A row opens its vehicle deal card.

#include "controls/zform.h"
#include "vehiclesales/core/ncarpartnermarketingsql.h"

#include <memory>

class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

class Tncar_marketing_sales_fmh_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tncar_marketing_sales_fmh_frm(QWidget *owner = nullptr);
    ~Tncar_marketing_sales_fmh_frm() override;

    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr;
    TZButton *btn_set_date = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btn_ok = nullptr, *btn_print = nullptr, *btn_xls = nullptr, *btn_txt = nullptr, *btn_cancel = nullptr;

    TZRpcClientDBQuery *qry_report() const { return m_query.get(); }
    qiro::vhcpartnermkt::TPartnerMarketingCriteria Criteria();
    void btn_okClick();

private:
    void openDealCard();

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

void ShowPartnerMarketingList();
