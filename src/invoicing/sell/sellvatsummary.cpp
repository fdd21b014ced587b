// The sales invoice's VAT summary ("ÁFA összesítő"): one row per VAT code of the lines
// (memo and deposit lines left out) with the sums in the home and the invoice currency.
// The page is there only where the VAT is rounded at the end of the invoice; while it is
// shown the invoice's VAT total is the sum of its rows.

#include "invoicing/sell/sellform.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QTabWidget>

using qiro::Decimal;

// Sets up the page's query, data source and grid whether or not the page gets its tab; the SQL is
// left to refreshVatSummary. vat_summary_shown is read from the system parameter here, and
// refreshVatSummary relies on it, so this has to run first.
void Tsell_frm::buildVatPage()
{
    ts_tax = new QWidget(pages);
    ts_tax->setObjectName(QStringLiteral("ts_tax"));
    qry_sumvat = std::make_unique<TZRpcClientDBQuery>();
    qry_sumvat->Name = QStringLiteral("qry_sumvat");
    qry_sumvat->SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        qry_sumvat->SetSession(dm->GetAppSession());
    ds_sumvat = std::make_unique<TDataSource>();
    ds_sumvat->SetDataSet(qry_sumvat.get());
    grid_sumvat = new TZcxGrid(ts_tax);
    grid_sumvat->setObjectName(QStringLiteral("grid_sumvat"));
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    tv_sumvat = qiro::masterdata::CreateRegisterView(
        grid_sumvat,
        {{.field = QStringLiteral("TAX_NAME"), .caption = QStringLiteral("ÁFA kód"), .width = 160},
         {.field = QStringLiteral("TCODE_TAX_VALUE"), .caption = QStringLiteral("ÁFA %")},
         {.field = QStringLiteral("CURR_NETTO"), .caption = QStringLiteral("Nettó"), .displayFormat = money},
         {.field = QStringLiteral("CURR_TAX_VALUE"), .caption = QStringLiteral("ÁFA"), .displayFormat = money},
         {.field = QStringLiteral("CURR_BRUTTO"), .caption = QStringLiteral("Bruttó"), .displayFormat = money},
         {.field = QStringLiteral("NETTO"), .caption = QStringLiteral("Nettó (saját pénznem)"), .displayFormat = money},
         {.field = QStringLiteral("TAX_VALUE"), .caption = QStringLiteral("ÁFA (saját pénznem)"), .displayFormat = money}},
        ds_sumvat.get());
    auto *layout = new QHBoxLayout(ts_tax);
    layout->addWidget(grid_sumvat);
    Tdata_mod *dm = Tdata_mod::Instance();
    vat_summary_shown = dm && dm->GetSysParamFlag(QStringLiteral("invoice_tax_round_in_endofinvoice"));
    // ts_tax is already a child of pages. Without its tab it has to be hidden, or Qt would show it
    // as a loose widget lying over the tabs.
    if (vat_summary_shown)
        pages->addTab(ts_tax, QStringLiteral("ÁFA összesítő"));
    else
        ts_tax->hide();
}

// Loads the rows for summaryId, which is a draft's head id or an issued invoice's id; head_final
// says which. With the page not shown, or an id of 0, the query is left as it was.
void Tsell_frm::refreshVatSummary(int summaryId)
{
    if (!vat_summary_shown || summaryId == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    qry_sumvat->Close();
    // One branch per source: the temporary voucher's lines or the issued invoice's.
    const QString branch = QStringLiteral(
        "select t.tax_id, nvl(paramsname('TAXCODE', :plangid, t.tax_id), c.description) tax_name, "
        "c.tax_value tcode_tax_value, sum(nvl(t.%1, 0)) netto, sum(nvl(t.tax_value, 0)) tax_value, "
        "sum(nvl(t.%1, 0) + nvl(t.tax_value, 0)) brutto, sum(nvl(t.curr_netto, 0)) curr_netto, "
        "sum(nvl(t.curr_vat, 0)) curr_tax_value, sum(nvl(t.curr_netto, 0) + nvl(t.curr_vat, 0)) curr_brutto, "
        "nvl(max(case when t.memo = 'SUM_ROUND_VAT' and :pteteles_tax = 'N' then t.%2 end), 0) temp_id "
        "from %3 t, taxcode c where :ptemp = '%4' and t.%5 = :headid and t.temptype_id not in (8, 20) and "
        "c.tax_id = t.tax_id group by t.tax_id, c.description, c.tax_value");
    // The five marks stand for the net column, the line id column, the table, the ptemp value that
    // lets the branch run, and the head id column. For a draft the text becomes sum(nvl(t.value,
    // 0)) from move_temp_item where :ptemp = 'Y' and t.temp_head_id = :headid. With ptemp being Y
    // or N, one branch gives rows and the other none, so union all counts no line twice. Column 3
    // is the VAT rate.
    qry_sumvat->SetSql(QStringList{
        branch.arg(QStringLiteral("value"), QStringLiteral("temp_id"), QStringLiteral("move_temp_item"),
                   QStringLiteral("Y"), QStringLiteral("temp_head_id")) +
            QStringLiteral(" and t.deleted is null"),
        QStringLiteral("union all"),
        branch.arg(QStringLiteral("netto"), QStringLiteral("invitem_id"), QStringLiteral("inv_item"),
                   QStringLiteral("N"), QStringLiteral("inv_id")),
        QStringLiteral("order by 3")});
    qiro::masterdata::SetRegisterParam(*qry_sumvat, QStringLiteral("headid"), summaryId);
    // The language index goes up by one, so index 0 is sent as 1; that is also the value without a
    // data module.
    qiro::masterdata::SetRegisterParam(*qry_sumvat, QStringLiteral("plangid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*qry_sumvat, QStringLiteral("ptemp"),
                                       head_final ? QStringLiteral("N") : QStringLiteral("Y"));
    // With N, temp_id holds the id of the code's SUM_ROUND_VAT line, or 0 where it has none.
    qiro::masterdata::SetRegisterParam(*qry_sumvat, QStringLiteral("pteteles_tax"), QStringLiteral("N"));
    qry_sumvat->Open();
}

// Adds up the invoice currency VAT over the rows refreshVatSummary loaded. A query not built or
// not open gives zero, and so does a missing column, since the loop then does not start.
Decimal Tsell_frm::get_curr_tax_from_sumtax() const
{
    Decimal sum;
    if (!qry_sumvat || !qry_sumvat->Active())
        return sum;
    const TField *f = qry_sumvat->FindField(QStringLiteral("CURR_TAX_VALUE"));
    for (int p = 0; f && p < qry_sumvat->RecordCount(); ++p)
        sum += Decimal::FromVariant(qry_sumvat->ValueAt(p, f));
    return sum;
}
