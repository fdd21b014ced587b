/*
 * Builds a modal window that lists the buyers of vehicles by installation period and make, and
 * lets the user print, export or open a row. The constructor ties one query through a data source
 * to the grid view and presets the criteria, but fetches nothing. btn_okClick collects the edits
 * through Criteria, gets the SQL and its parameters from PartnerMarketingQuery and opens the
 * query. A changed date or make closes that query again, so OK has to be pressed after each
 * change. openDealCard reads the focused row from the same query and passes it on to the deal
 * card.
 */
#include "vehiclesales/parameters/ncarpartnermarketing.h"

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
#include "vehiclesales/common/vhcsalesservices.h"
#include "workshop/wsdata.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <exception>
#include <initializer_list>
#include <tuple>

namespace md = qiro::masterdata;

namespace {

// The date-interval preset "this year".
constexpr int kPartnerMarketingYearPreset = 7;

} // namespace

Tncar_marketing_sales_fmh_frm::Tncar_marketing_sales_fmh_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ncar_marketing_sales_fmh_frm"));
    setWindowTitle(GetLangText(2204805, QString::fromUtf8("GK értékesítés - partner marketing lista")));
    // The form owns the query and the data source, while the source only points at the query.
    // Members are destroyed in reverse order of declaration, so the source goes first and does not
    // outlive what it points at.
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("qry_report");
    m_query->SetSession(md::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());

    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    deDateFrom = new TZDateEdit(filters);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(filters);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    btn_set_date = qiro::workshop::WsButton(filters, "btn_set_date", 0, QString::fromUtf8("&---"));
    dbc_brand = SaLookupBox(filters, "dbc_brand", "BRAND_ID", "BRAND");
    g->addWidget(SaLabel(filters, 2212021, "Forgalomba helyezés"), 0, 0);
    g->addWidget(deDateFrom, 0, 1);
    g->addWidget(deDateTo, 0, 2);
    g->addWidget(btn_set_date, 0, 3);
    g->addWidget(SaLabel(filters, 2102554, "Márka"), 1, 0);
    // The make box spans both date columns, and the empty fifth column takes the spare width so
    // the edits keep their size.
    g->addWidget(dbc_brand, 1, 1, 1, 2);
    g->setColumnStretch(4, 1);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<md::TRegisterColumn> columns;
    // One entry is a dataset field, a text id and the Hungarian caption, and the order of entries
    // is the order in which the columns reach the view. A new column needs a field of that name in
    // the query's result.
    for (const auto &[field, id, caption] : std::initializer_list<std::tuple<const char *, int, const char *>>{
             {"CUSTOMERNAME", 2002405, "Név"},
             {"CUSTOMERPOSTCODE", 9612001, "Irszám"},
             {"CUSTOMERCITY", 2102273, "Város"},
             {"CUSTOMERADDRESS", 2102274, "Cím"},
             {"CUSTOMERCOUNTRY", 2102275, "Ország"},
             {"CUSTOMERCOUNTY", 2102276, "Megye"},
             {"CUSTOMERPHONE", 4000726, "Telefon"},
             {"CUSTOMERMOBILE", 4000727, "Telefax"},
             {"CUSTOMEREMAIL", 4000725, "E-mail"},
             {"CARFIRSTINSTALLDATE", 9612002, "Forgalomba hely. dátum"},
             {"CARLASTSERVICEVISITDATE", 2204816, "Utolsó szervíz dátum"},
             {"CARMODEL", 2204498, "Modell"},
             {"CARLICENSEPLATENUMBER", 1001423, "Rendszám"},
             {"CARVIN", 2204478, "Alvázszám"},
             {"CARMOTORSERIALNUMBER", 2204562, "Motorszám"},
             {"DEALERNAME", 2204493, "Dealer név"},
             {"DEALERZENTHOCODE", 2204494, "Dealer kód Zentho"},
             {"DEALERFORDCODE", 2204495, "Dealer kód Ford"},
             {"OWN_ORDER_NUMBER", 2050050, "Saját rendelésszám"},
             {"CARCUSTOMERSTATUS", 1010297, "Vevői státusz"}}) {
        md::TRegisterColumn c;
        c.field = QString::fromLatin1(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        // The list is read in the order of putting into service.
        c.sorted = c.field == QLatin1String("CARFIRSTINSTALLDATE");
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
    btn_ok->setDefault(true);
    for (TZButton *b : {btn_ok, btn_print, btn_xls, btn_txt})
        buttons->addWidget(b);
    // The stretch keeps Cancel apart at the right edge, away from the four action buttons.
    buttons->addStretch(1);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);

    // The criteria get their first values before the change handlers below are connected, so
    // presetting them does not run the closing handler.
    ApplyDateIntervalPreset(deDateFrom, deDateTo, kPartnerMarketingYearPreset);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbc_brand, [base] { return base->GetBrandDS(); });
    // The key is set after the lookup has been bound, and the box starts on the session's make.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dbc_brand->SetKeyValue(dm->CurrentBrandId());
    // Without the modify_system_brand right the box stays locked on the make just set, so the list
    // is limited to the session's make.
    dbc_brand->setEnabled(qiro::workshop::WsRight(QStringLiteral("modify_system_brand"), false));

    // Rows fetched for earlier criteria must not be printed or exported beside new ones, so a
    // change of any criterion closes the query.
    const auto stale = [this] { m_query->Close(); };
    connect(dbc_brand, &TZDBLookupControl::OnKeyValueChanged, this, stale);
    for (TZDateEdit *edit : {deDateFrom, deDateTo})
        connect(edit, &TZDateEdit::textChanged, this, stale);
    // The preset is a local variable, so the dialog starts from "this year" at every click,
    // whatever was picked last time. New dates reach the list through the edits, whose textChanged
    // closes the query.
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        int preset = kPartnerMarketingYearPreset;
        ShowDateIntervalDialog(windowTitle(), deDateFrom, deDateTo, preset);
    });
    connect(btn_ok, &QPushButton::clicked, this, [this] { btn_okClick(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] { openDealCard(); });
    // Printing only, in the page orientation the dialog proposes.
    connect(btn_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, false); });
    connect(btn_xls, &QPushButton::clicked, this, [this] { tv->ExportWithDialog(qiro::grid::SheetFormat::Xlsx); });
    connect(btn_txt, &QPushButton::clicked, this, [this] { ExportGridTabText(this, tv); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { reject(); });
    resize(1100, 600);
    FinishCreate();
}

Tncar_marketing_sales_fmh_frm::~Tncar_marketing_sales_fmh_frm() = default;

// Reads the edits afresh at each call and stores nothing in the form. A make box without a key
// gives brandId 0, because an empty QVariant converts to 0. The session's make travels separately
// from the chosen one, and keeps the struct's default when there is no data module.
qiro::vhcpartnermkt::TPartnerMarketingCriteria Tncar_marketing_sales_fmh_frm::Criteria()
{
    qiro::vhcpartnermkt::TPartnerMarketingCriteria c;
    c.installFrom = qiro::ToOptionalQDate(deDateFrom->Date());
    c.installTo = qiro::ToOptionalQDate(deDateTo->Date());
    c.brandId = dbc_brand->KeyValue().toInt();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.sessionBrandId = dm->CurrentBrandId();
    c.languageId = qiro::workshop::WsLangId();
    return c;
}

// The query is closed before its text is replaced. The parameters follow SetSql, since their names
// belong to the text just set.
void Tncar_marketing_sales_fmh_frm::btn_okClick()
{
    m_query->Close();
    const auto q = qiro::vhcpartnermkt::PartnerMarketingQuery(Criteria());
    m_query->SetSql({q.sql});
    for (const auto &[name, value] : q.params)
        md::SetRegisterParam(*m_query, name, value);
    // A failure while opening is shown as a message here, because an exception must not escape
    // from a slot into Qt's event loop.
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
}

// Does nothing unless the query is open and a row has the focus, so a double click on an empty or
// closed list is harmless.
void Tncar_marketing_sales_fmh_frm::openDealCard()
{
    if (!m_query->Active() || tv->FocusedRowIndex() < 0)
        return;
    // The view's row index is turned into a record position first, since ValueAt addresses records
    // of the query and not lines of the grid.
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    const TField *order = m_query->FindField(QStringLiteral("OWN_ORDER_NUMBER"));
    // The status code comes from the query and not from the view: the grid shows
    // CARCUSTOMERSTATUS, while the card needs the numeric CUSTOMER_STATUS.
    const TField *status = m_query->FindField(QStringLiteral("CUSTOMER_STATUS"));
    if (position < 0 || !order || !status)
        return;
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = m_query->ValueAt(position, order).toString();
    request.dealState = m_query->ValueAt(position, status).toInt();
    request.kind = QStringLiteral("new");
    // The list is about what the vehicle was sold for: the deal's financial page.
    request.page = 2;
    TVehicleSalesServices::ShowNcarDealCard(request);
}

// exec blocks until the window is closed, so the form can live on the stack, and its criteria
// start anew at each opening.
void ShowPartnerMarketingList()
{
    Tncar_marketing_sales_fmh_frm form(TMainForm::Instance());
    form.exec();
}
