/*
 * Shows a modal list of closed repair orders with vehicle, payer, owner and dealer data, to be
 * printed, exported or opened one by one. The constructor builds the query, the filters and the
 * grid but fetches nothing; the rows come only when OK copies the filters into the query's
 * parameters and opens it. Grid, print and exports all work on that one query's rows through the
 * view, and changing the brand or a date closes it until OK is pressed again. Double-clicking a
 * row passes its order id to the workshop's order window.
 */
#include "serviceadmin/warranty/fmhlist.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridtabexport.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>

namespace md = qiro::masterdata;

namespace {

// The repair-order status of a closed order, and the date-interval preset "last month".
constexpr int kFmhClosedStatus = 12;
constexpr int kFmhLastMonthPreset = 6;

QString fmhText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The customer columns of the payer (p) and the owner (o), as the grid names them.
QString fmhCustomerColumns(const char *alias, const char *prefix)
{
    // With alias "p" and prefix "Payer" the first item becomes "p.cus_name PayerCusName", which
    // the grid reads as PAYERCUSNAME. The joined text has no trailing comma: the query adds one
    // after the payer block, and none after the owner block because "from" follows it.
    QStringList columns;
    for (const auto &[column, name] : std::initializer_list<std::pair<const char *, const char *>>{
             {"cus_name", "Name"}, {"cus_postcode", "PostCode"}, {"cus_city", "City"}, {"cus_address", "Address"},
             {"cus_tel", "Phone"}, {"cus_mobil", "Mobile"}, {"main_email", "Email"}})
        columns << QStringLiteral("%1.%2 %3Cus%4").arg(QLatin1String(alias), QLatin1String(column),
                                                        QLatin1String(prefix), QLatin1String(name));
    return columns.join(QStringLiteral(", "));
}

} // namespace

Tlist_ugyfk_frm::Tlist_ugyfk_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("list_ugyfk_frm"));
    setWindowTitle(fmhText(2204473, "Munkalap lista a FMH -nak"));
    // Created closed, and it must exist before the data source and the grid view that are attached
    // to it below. WkfID is selected without being a grid column, because openCurrentOrder reads
    // it from the focused row.
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("qry_report");
    m_query->SetSession(md::RegisterSession());
    // Inner joins throughout: an order without a VIN, a payer or an owner is not listed.
    m_query->SetSql({
        QStringLiteral("select w.wkf_id WkfID, c.vin_number Vin, c.cartype_desc Model, date(w.cre_date) WkfCreateDate, "
                       "date(w.close_date) WkfCloseDate, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) WkfNumber, "
                       "w.km_no WkfKmNo, s.site_name DealerName, s.code DealerZenthoCode, sb.dealercode DealerFordCode,"),
        fmhCustomerColumns("p", "Payer") + QStringLiteral(","),
        fmhCustomerColumns("o", "Owner"),
        QStringLiteral("from workform w join car c on c.car_id = w.car_id join customer p on p.cus_id = c.payer "
                       "join customer o on o.cus_id = c.owner join site s on s.site_id = w.site_id "
                       "join site_brand sb on sb.site_id = w.site_id and sb.brand_id = w.brand_id"),
        QStringLiteral("where w.wkstat_id = :pwkstat_id and c.vin_number is not null and w.close_date is not null"),
        // The whole last day counts.
        QStringLiteral("and w.close_date between :pfrom_date and :pto_date + 0.99999"),
        QStringLiteral("and (:pbrand_id is null or w.brand_id = :pbrand_id) and (:psite is null or w.site_id = :psite)"),
        QStringLiteral("order by w.close_date, w.wkf_id"),
    });
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    deDateFrom = new TZDateEdit(filters);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(filters);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    btn_set_date = qiro::workshop::WsButton(filters, "btn_set_date", 0, QString::fromUtf8("&---"));
    lb_brand = SaLabel(filters, 2102554, "Márka");
    dbc_brand = SaLookupBox(filters, "dbc_brand", "BRAND_ID", "BRAND");
    lb_site = SaLabel(filters, 1003214, "Site");
    dbc_site = SaLookupBox(filters, "dbc_site", "SITE_ID", "SITE_NAME");
    g->addWidget(SaLabel(filters, 1008160, "Időintervallum :"), 0, 0);
    g->addWidget(deDateFrom, 0, 1);
    g->addWidget(deDateTo, 0, 2);
    g->addWidget(btn_set_date, 0, 3);
    g->addWidget(lb_brand, 1, 0);
    g->addWidget(dbc_brand, 1, 1, 1, 2);
    g->addWidget(lb_site, 2, 0);
    g->addWidget(dbc_site, 2, 1, 1, 2);
    g->setColumnStretch(4, 1);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Each field is the upper-case form of a column alias in the select above, so renaming an
    // alias there means renaming it here too. The list order is the order in which the columns are
    // handed to the view.
    QList<md::TRegisterColumn> columns;
    for (const auto &[field, id, caption] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"WKFCREATEDATE", 2204474, "Nyitás dátum"},     {"WKFCLOSEDATE", 2204475, "Zárás dátum"},
             {"WKFNUMBER", 2204476, "Munkalap szám"},        {"WKFKMNO", 2204477, "KM állás"},
             {"VIN", 2204478, "Alvázszám"},                  {"MODEL", 2204498, "Modell"},
             {"PAYERCUSNAME", 2204479, "Üzt. név"},          {"PAYERCUSPOSTCODE", 2204480, "Üzt. irszám"},
             {"PAYERCUSCITY", 2204481, "Üzt. város"},        {"PAYERCUSADDRESS", 2204482, "Üzt. cím"},
             {"PAYERCUSPHONE", 2204483, "Üzt. tel."},        {"PAYERCUSMOBILE", 2204484, "Üzt. mobil"},
             {"PAYERCUSEMAIL", 2204485, "Üzt. email"},       {"OWNERCUSNAME", 2204486, "Tul. név"},
             {"OWNERCUSPOSTCODE", 2204487, "Tul. irszám"},   {"OWNERCUSCITY", 2204488, "Tul. város"},
             {"OWNERCUSADDRESS", 2204489, "Tul. cím"},       {"OWNERCUSPHONE", 2204490, "Tul. tel."},
             {"OWNERCUSMOBILE", 2204491, "Tul. mobil"},      {"OWNERCUSEMAIL", 2204492, "Tul. email"},
             {"DEALERNAME", 2204493, "Dealer név"},          {"DEALERZENTHOCODE", 2204494, "Dealer kód Zentho"},
             {"DEALERFORDCODE", 2204495, "Dealer kód Ford"}}) {
        md::TRegisterColumn c;
        c.field = QString::fromLatin1(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        columns << c;
    }
    tv = md::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));

    auto *buttons = new QHBoxLayout;
    btn_ok = qiro::workshop::WsButton(this, "btn_ok", 1005045, QString::fromUtf8("OK"));
    btn_print = qiro::workshop::WsButton(this, "btn_print", 1010063, QString::fromUtf8("Nyomtatás"));
    btn_xls = qiro::workshop::WsButton(this, "btn_xls", 2204496, QString::fromUtf8("Export XLS"));
    btn_txt = qiro::workshop::WsButton(this, "btn_txt", 2204497, QString::fromUtf8("Export TXT"));
    btn_cancel = qiro::workshop::WsButton(this, "btn_cancel", 1000036, QString::fromUtf8("Cancel"));
    for (TZButton *b : {btn_ok, btn_print, btn_xls, btn_txt})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // The starting dates and keys are set before the handlers below are connected, so filling them
    // in does not trigger those handlers.
    ApplyDateIntervalPreset(deDateFrom, deDateTo, kFmhLastMonthPreset);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_brand, [base] { return base->GetBrandDS(); });
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
    }
    // The list starts on the session's own brand and site. Without the data module the boxes get
    // no key here.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dbc_brand->SetKeyValue(dm->CurrentBrandId());
        dbc_site->SetKeyValue(dm->CurrentSiteId());
    }
    // A user without this right cannot change the brand, but the disabled box keeps its key, so
    // btn_okClick still filters by it.
    dbc_brand->setEnabled(qiro::workshop::WsRight(QStringLiteral("modify_system_brand"), false));
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the main form's site box was itself hidden; isVisible would also be
    // false whenever a parent is not on screen. Without a main form the site row is hidden as
    // well.
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);

    // Rows fetched for the earlier brand or dates must not stay on view, or be exported, under the
    // new ones. Closing the query drops them until OK is pressed.
    const auto stale = [this] { m_query->Close(); };
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, stale);
    for (TZDateEdit *edit : {deDateFrom, deDateTo})
        connect(edit, &TZDateEdit::textChanged, this, stale);
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        // A local value, so the dialog is offered "last month" at every click, whatever was chosen
        // before.
        int preset = kFmhLastMonthPreset;
        ShowDateIntervalDialog(windowTitle(), deDateFrom, deDateTo, preset);
    });
    connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { openCurrentOrder(); });
    // The title is put together at the click, so it carries the filter texts of that moment.
    connect(btn_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), PrintTitle(), true, true); });
    connect(btn_xls, &QPushButton::clicked, this, [this] { tv->ExportWithDialog(qiro::grid::SheetFormat::Xlsx); });
    connect(btn_txt, &QPushButton::clicked, this, [this] { ExportGridTabText(this, tv); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(1000, 560);
    FinishCreate();
}

// Defaulted here, where the includes give the full types of the query and the data source that are
// destroyed with the form.
Tlist_ugyfk_frm::~Tlist_ugyfk_frm() = default;

void Tlist_ugyfk_frm::btn_okClick()
{
    // Closed before the parameters change, so if opening fails the rows of the previous run are
    // not left behind.
    m_query->Close();
    const QDate from = qiro::ToQDate(deDateFrom->Date()), to = qiro::ToQDate(deDateTo->Date());
    // A hidden site box still holds the session's own site, which then bounds the list.
    const int site = dbc_site->KeyValue().toInt();
    const QVariant brand = dbc_brand->KeyValue();
    md::SetRegisterParam(*m_query, QStringLiteral("pfrom_date"), QDateTime(from, QTime(0, 0)));
    // Both bounds go in as midnight. The query adds 0.99999 day, about 86399 seconds, to this one,
    // so an order closed at 23:59:59 on the last day is still listed. A time of day added here
    // would push the bound into the next day.
    md::SetRegisterParam(*m_query, QStringLiteral("pto_date"), QDateTime(to, QTime(0, 0)));
    md::SetRegisterParam(*m_query, QStringLiteral("pwkstat_id"), kFmhClosedStatus);
    // A null parameter switches its condition off in the query, so a null or 0 brand lists all
    // brands. The site works alike: a null key turns into 0 above, and anything not above 0 is
    // sent as null.
    md::SetRegisterParam(*m_query, QStringLiteral("pbrand_id"),
                         brand.isNull() || brand.toInt() == 0 ? QVariant() : QVariant(brand.toInt()));
    md::SetRegisterParam(*m_query, QStringLiteral("psite"), site > 0 ? QVariant(site) : QVariant());
    try {
        // An exception must not leave a slot into Qt's event loop, so a failed opening is shown as
        // a message and the form stays usable.
        m_query->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

// Gives, for example, "Munkalap lista A - B Site: S Márka: M", where A and B are the date texts
// and S and M the texts of the chosen site and brand.
QString Tlist_ugyfk_frm::PrintTitle() const
{
    QString title = fmhText(1011178, "Munkalap lista %s - %s");
    title.replace(title.indexOf(QLatin1String("%s")), 2, deDateFrom->text());
    // Searched only after the first placeholder is gone, so this finds the other one. A translated
    // title with a single placeholder simply leaves out the end date.
    const int second = title.indexOf(QLatin1String("%s"));
    if (second >= 0)
        title.replace(second, 2, deDateTo->text());
    // The site is named only when its row is shown, though btn_okClick filters by the site key in
    // either case.
    if (!lb_site->isHidden())
        title += QLatin1Char(' ') + lb_site->text() + QStringLiteral(": ") + dbc_site->Text();
    return title + QLatin1Char(' ') + lb_brand->text() + QStringLiteral(": ") + dbc_brand->Text();
}

// Does nothing when the query is closed, no row is focused or the focused row has no record behind
// it.
void Tlist_ugyfk_frm::openCurrentOrder()
{
    if (!m_query->Active() || tv->FocusedRowIndex() < 0)
        return;
    const TField *id = m_query->FindField(QStringLiteral("WKFID"));
    // The focused index counts rows in the view, while ValueAt needs a position in the query, so
    // it has to be translated first.
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    if (!id || position < 0)
        return;
    TWorkformOpenRequest request;
    // This form runs modally, so the order window gets it as owner rather than the main form,
    // which is blocked meanwhile.
    request.owner = this;
    request.workOrderId = m_query->ValueAt(position, id).toInt();
    TNeighbourServices::OpenWorkform(request);
}

void ShowFmhRepairOrderList(QWidget *owner)
{
    // The form lives on the stack: exec returns when it is closed, and the form and its query are
    // then destroyed. Its result is not used.
    Tlist_ugyfk_frm form(owner ? owner : TMainForm::Instance());
    form.exec();
}
