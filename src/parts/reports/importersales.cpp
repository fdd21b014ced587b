/*
 * Sums invoiced parts, labour and hours per day, vehicle and worker in one query and shows the
 * rows in a grid that can be printed or exported. The form starts with the current make and a
 * preset period but runs no query until OK is pressed. b_okClick() turns the filters into SQL and
 * binds, opens the form's single query and releases the output buttons. A later change of a filter
 * goes through changed(), which closes the query again, so that what is printed or exported
 * belongs to the filters on screen.
 */
#include "parts/reports/importersales.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "framework/sheetwriter.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/tempvoucherform.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::parts {

// Two row sets are put together with union all before the grouping: items of invoices tied to a
// workform, credited to its advisor, and part items of invoices with inv_type_id 1, credited to
// the invoice's usr_id and carrying no VIN. The outer select leaves one row per day, VIN and
// worker.
TPartsSql ImporterSalesSql(const QDate &from, const QDate &to, int brandId)
{
    TPartsSql q;
    // Shared by both halves, so a change here moves them together. The upper bound compares the
    // truncated date, which lets the whole last day in: with pTO_DATE 31 March an invoice created
    // that day at 16:40 still counts. A null pbrand_id switches the make test off.
    const QString limits = QStringLiteral(
        "and i.proforma is null and (:pbrand_id is null or ii.brand_id = :pbrand_id) and i.create_date >= "
        ":pFROM_DATE and trunc(i.create_date) <= :pTO_DATE");
    // An item with an art_id puts its netto into article_sum; one without puts netto into work_sum
    // and quantity into hours_sum. A part of 100 and a labour item of 50 with quantity 2, on the
    // same day, VIN and advisor, end as one row of 100, 50 and 2.
    q.sql = QStringLiteral(
                "select x.datum, x.vin, sum(x.article_sum) article_sum, sum(x.work_sum) work_sum, sum(x.hours_sum) "
                "hours_sum, x.worker from (select trunc(i.create_date) datum, ii.vin_number vin, nvl2(ii.art_id, "
                "ii.netto, 0) article_sum, nvl2(ii.art_id, 0, ii.netto) work_sum, nvl2(ii.art_id, 0, ii.quantity) "
                "hours_sum, get_user_name(w.advisor) worker from invoice i, inv_item ii, workform w where ii.inv_id "
                "= i.inv_id and w.wkf_id = i.wkf_id and (ii.art_id is not null or ii.labour_category_id is not "
                "null) ") +
            limits +
            QStringLiteral(" union all select trunc(i.create_date) datum, null vin, ii.netto article_sum, 0 work_sum, "
                           "0 hours_sum, get_user_name(i.usr_id) worker from invoice i, inv_item ii where ii.inv_id = "
                           "i.inv_id and i.inv_type_id = 1 and ii.art_id is not null ") +
            limits + QStringLiteral(") x group by x.datum, x.vin, x.worker order by x.datum, x.worker");
    // No make is bound as a null of type Int, because the SQL tests the bind for null; a bound 0
    // would look for items whose brand_id is 0.
    q.params = {{QStringLiteral("pFROM_DATE"), from.startOfDay()},
                {QStringLiteral("pTO_DATE"), to.startOfDay()},
                {QStringLiteral("pbrand_id"), brandId > 0 ? QVariant(brandId) : QVariant(QMetaType(QMetaType::Int))}};
    return q;
}

} // namespace qiro::parts

namespace {

QString isText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tlist_sell_pellora_frm::Tlist_sell_pellora_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("list_sell_pellora_frm"));
    setWindowTitle(isText(2002611, "Értékesítési riport az importőrnek"));
    m_query = NewPartsQuery(this, m_source);
    m_query->Name = QStringLiteral("qry_report");
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    dbc_brand = named(new QComboBox(this), "dbc_brand");
    de_from = named(new TZDateEdit(this), "de_from");
    de_to = named(new TZDateEdit(this), "de_to");
    b_ok = named(new QPushButton(QStringLiteral("OK"), this), "b_ok");
    b_print = named(new QPushButton(isText(6920011, "Nyomtatás"), this), "b_print");
    b_xls = named(new QPushButton(QStringLiteral("XLS exportálás"), this), "b_xls");
    b_txt = named(new QPushButton(QStringLiteral("TXT exportálás"), this), "b_txt");
    b_close = named(new QPushButton(isText(1000382, "Close"), this), "b_close");
    tv = PartsListGrid(this, "tv", nullptr,
                       {{"DATUM", 1000293, "Dátum"},
                        {"VIN", 6920012, "Alvázszám"},
                        {"ARTICLE_SUM", 6920013, "Számlazva alkatrész nettó"},
                        {"WORK_SUM", 6920014, "Számlazva munka nettó"},
                        {"HOURS_SUM", 6920015, "Számlázva orák"},
                        {"WORKER", 6920016, "Munkafelvevő/Értékesítő"}});
    for (const char *field : {"ARTICLE_SUM", "WORK_SUM"})
        tv->ColumnByFieldName(QString::fromLatin1(field))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    tv->SetDataSource(m_source.get());

    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(isText(id, text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto *filters = new QGridLayout;
    filters->addWidget(label(2204540, "Márka", dbc_brand), 0, 0);
    filters->addWidget(dbc_brand, 0, 1);
    filters->addWidget(label(1005047, "Dátumtól", de_from), 1, 0);
    filters->addWidget(de_from, 1, 1);
    filters->addWidget(label(1005048, "Dátumig", de_to), 1, 2);
    filters->addWidget(de_to, 1, 3);
    filters->addWidget(b_ok, 1, 4);
    filters->setColumnStretch(5, 1);
    qiro::parts::LayOutListWindow(this, filters, tv, {b_print, b_xls, b_txt}, {b_close});
    resize(900, 560);

    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            FillPartsCombo(dbc_brand, bd->GetBrandDS(), "BRAND_ID", "BRAND");
        } catch (const Exception &) {
            // Without the list every make counts.
        }
    }
    // findData() gives -1 when the current make is not in the list; the max() then falls back to
    // the first entry instead of clearing the choice.
    if (dm)
        dbc_brand->setCurrentIndex(std::max(0, dbc_brand->findData(dm->CurrentBrandId())));
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    ApplyDateIntervalPreset(de_from, de_to, 6);

    ConnectPartsAction(b_ok, this, [this] { b_okClick(); });
    ConnectPartsAction(b_print, this,
                       [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, false); });
    ConnectPartsAction(b_xls, this, [this] { tv->ExportWithDialog(qiro::grid::SheetFormat::Xlsx); });
    ConnectPartsAction(b_txt, this, [this] { tv->ExportWithDialog(qiro::grid::SheetFormat::Text); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the make and the period are preset, so the presets do not trigger
    // changed(); the one call at the end sets the buttons' starting state.
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, &Tlist_sell_pellora_frm::changed);
    for (TZDateEdit *d : {de_from, de_to})
        connect(d, &QLineEdit::textChanged, this, &Tlist_sell_pellora_frm::changed);
    changed();
}

// The source and the query are members and are freed before the base class deletes the child
// widgets, so the grid has to let go of the source here.
Tlist_sell_pellora_frm::~Tlist_sell_pellora_frm()
{
    tv->SetDataSource(nullptr);
}

// Results of the old filters must not be printed or exported, so the query closes and the output
// buttons stay off until the next b_okClick(). OK itself needs two valid dates; their order is not
// checked.
void Tlist_sell_pellora_frm::changed()
{
    m_query->Close();
    const bool dates = qiro::ToOptionalQDate(de_from->Date()).isValid() && qiro::ToOptionalQDate(de_to->Date()).isValid();
    b_ok->setEnabled(dates);
    for (QPushButton *b : {b_print, b_xls, b_txt})
        b->setEnabled(false);
}

void Tlist_sell_pellora_frm::b_okClick()
{
    const QDate from = qiro::ToOptionalQDate(de_from->Date()), to = qiro::ToOptionalQDate(de_to->Date());
    if (!from.isValid() || !to.isValid())
        return;
    // An empty combo or an entry without data gives 0 here, which ImporterSalesSql() takes as
    // every make.
    const qiro::parts::TPartsSql q =
        qiro::parts::ImporterSalesSql(from, to, dbc_brand->currentData().toInt());
    OpenPartsQuery(*m_query, q.sql, q.params);
    // Reached only when the query has opened; an exception from OpenPartsQuery() skips it and
    // leaves the buttons as they were.
    for (QPushButton *b : {b_print, b_xls, b_txt})
        b->setEnabled(true);
    tv->viewport()->update();
}

void OpenImporterSalesReport(QWidget *owner)
{
    Tlist_sell_pellora_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}
