/*
 * Lists the cars whose green card, vehicle licence or service cycle falls due within a date range,
 * so that their payers can be called in. The constructor loads a fixed statement and remembers the
 * positions of three placeholder lines; refresh writes the site, reason and brand conditions into
 * those positions and opens the query behind the grid. While rows are fetched, calcFields turns
 * their three dates into a readable reason text. A change to a filter goes through search_init,
 * which closes the result and leaves only the search available, so rows, reasons and the printed
 * description keep matching the filters on screen. Printing, export and the vehicle card work on
 * the rows of the last successful search.
 */
#include "serviceadmin/reports/revisionlist.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "vehicles/register/vhcform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::workshop;
using namespace qiro::masterdata;

namespace {

// The statement with its three lines that each search writes again.
const char *const rlStatement[] = {
    "select ca.car_id, ca.lic_plate_num, ca.vin_number, ca.cartype_desc, GET_CAR_BRAND_DESC(ca.BRAND_ID) brand,",
    "paramsname('CUS_TITLE', :langid, cu.cus_title_id) title, cu.cus_name, cu.cus_postcode, cu.cus_city city,",
    "cu.cus_address address, cu.cus_tel || cu.cus_mobil telno, ca.green_valid, ca.car_valid,",
    "last_revision_date(ca.car_id) + ca.service_time_year * 365 service_time",
    "from customer cu, car ca",
    "where",
    "--wsite",
    "cu.cus_id = ca.payer and (",
    "--wherestr",
    ") and ca.deleted is null",
    "--wherestr_brands",
};

// A field the dataset doesn't have gives an invalid date-time, which calcFields skips like any
// other invalid date, so a missing column never turns into a reason.
QDateTime rlDateTime(const TField *f)
{
    return f ? f->AsDateTime() : QDateTime();
}

// The caption goes through fromUtf8 because the Hungarian literals hold accented letters, which a
// Latin-1 conversion would garble; the object name is plain ASCII.
QCheckBox *rlCheck(QWidget *parent, const char *name, int id, const char *text)
{
    auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

TfrmServiceRevisionList::TfrmServiceRevisionList(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmServiceRevisionList"));
    setWindowTitle(GetLangText(1004886, QStringLiteral("Revízióra behívandó gépkocsik")));
    // The query and its data source are held by smart pointers, unlike the widgets, which belong
    // to their Qt parents. Both must exist before the grid view is created on the source further
    // down.
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->Name = QStringLiteral("qrySearch");
    m_query->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    // m_sql is a working copy that refresh overwrites at three positions. It never gains or loses
    // lines, so positions found once stay valid for the life of the form.
    for (const char *line : rlStatement)
        m_sql << QString::fromUtf8(line);
    // Finds a placeholder by its beginning. "--wherestr" needs the exact match as well, because
    // "--wherestr_brands" begins with the same characters. With the statement above the results
    // are 6 for the site, 8 for the reasons and 10 for the brands.
    const auto lineOf = [this](const QString &prefix) {
        for (int i = 0; i < m_sql.size(); ++i)
            if (m_sql.at(i).startsWith(prefix) &&
                (prefix != QLatin1String("--wherestr") || m_sql.at(i).trimmed() == prefix))
                return i;
        // No line matched. refresh uses the positions as indexes without checking them, so the
        // three markers must stay in the statement.
        return -1;
    };
    // The positions have to be taken now: the first search replaces the marker texts, after which
    // they could no longer be found.
    m_siteLine = lineOf(QStringLiteral("--wsite"));
    m_whereLine = lineOf(QStringLiteral("--wherestr"));
    m_brandLine = lineOf(QStringLiteral("--wherestr_brands"));
    // The reasons shown per row.
    m_query->AddField(QStringLiteral("OK"), ftString, 200, TField::fkCalculated);
    // The reason text is computed on the client and isn't part of the statement, so it can't be
    // used in the where clause.
    m_query->OnCalcFields = [this](TDataSet *) { calcFields(); };

    auto *page = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    auto *g = new QGridLayout(filters);
    de_from = new TZDateEdit(filters);
    de_from->setObjectName(QStringLiteral("de_from"));
    DateEdit1 = new TZDateEdit(filters);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    lb_date = new QLabel(GetLangText(1000293, QStringLiteral("Dátum")), filters);
    rb_regdate = WsButton(filters, "rb_regdate", 0, QStringLiteral("&---"));
    g->addWidget(lb_date, 0, 0);
    g->addWidget(de_from, 0, 1);
    g->addWidget(new QLabel(GetLangText(1008525, QStringLiteral("-")), filters), 0, 2);
    g->addWidget(DateEdit1, 0, 3);
    g->addWidget(rb_regdate, 0, 4);
    auto *reasons = new QGroupBox(GetLangText(2205412, QStringLiteral("Behívás oka")), filters);
    auto *rv = new QVBoxLayout(reasons);
    cbGreenCardValidity = rlCheck(reasons, "cbGreenCardValidity", 1004887, "Lejárt zöld kártya");
    cbVehicleLicenceValidity = rlCheck(reasons, "cbVehicleLicenceValidity", 1004888, "Lejárt forgalmi");
    cbServiceTimeValidity = rlCheck(reasons, "cbServiceTimeValidity", 1004889, "Lejárt szerviz ciklus");
    for (QCheckBox *c : {cbGreenCardValidity, cbVehicleLicenceValidity, cbServiceTimeValidity})
        rv->addWidget(c);
    g->addWidget(reasons, 1, 0, 3, 2);
    dbccmbBrands = SaBrandCheckBox(filters, "dbccmbBrands");
    lb_brands = new QLabel(GetLangText(2102554, QStringLiteral("Gyártmány")), filters);
    cbOtherNotSystemBrands = new QCheckBox(QStringLiteral("Egyéb, nem rendszermárkák"), filters);
    cbOtherNotSystemBrands->setObjectName(QStringLiteral("cbOtherNotSystemBrands"));
    dbc_cus_site = new TZDBCheckComboBox(filters);
    dbc_cus_site->setObjectName(QStringLiteral("dbc_cus_site"));
    dbc_cus_site->SetKeyField(QStringLiteral("SITE_CODE"));
    dbc_cus_site->SetListField(QStringLiteral("SITE_NAME"));
    dbc_cus_site->SetExclusiveSelect(false);
    g->addWidget(lb_brands, 1, 2);
    g->addWidget(dbccmbBrands, 1, 3);
    g->addWidget(cbOtherNotSystemBrands, 2, 3);
    g->addWidget(new QLabel(GetLangText(2205290, QStringLiteral("Telephelyi ügyfél")), filters), 3, 2);
    g->addWidget(dbc_cus_site, 3, 3);
    b_search = WsButton(filters, "b_search", 1000038, QStringLiteral("Keres"));
    g->addWidget(b_search, 3, 4);
    page->addWidget(filters);

    // The names have to match the columns or aliases of the statement (BRAND, TITLE, CITY,
    // ADDRESS, TELNO and SERVICE_TIME are aliases); OK is the calculated field added above.
    // Renaming an alias means changing it here, and in calcFields where it is read there.
    const QList<TRegisterColumn> columns{
        {QStringLiteral("LIC_PLATE_NUM"), 1004330, QStringLiteral("Rendszám"), true},
        {QStringLiteral("CUS_NAME"), 2102034, QStringLiteral("Név")},
        {QStringLiteral("TITLE"), 2102079, QStringLiteral("Titulus")},
        {QStringLiteral("CUS_POSTCODE"), 2102150, QStringLiteral("Ir.szám")},
        {QStringLiteral("CITY"), 2102151, QStringLiteral("Település")},
        {QStringLiteral("ADDRESS"), 2102035, QStringLiteral("Cím")},
        {QStringLiteral("TELNO"), 1000683, QStringLiteral("Telefon")},
        {QStringLiteral("OK"), 2205412, QStringLiteral("Behívás oka")},
        {QStringLiteral("VIN_NUMBER"), 1004068, QStringLiteral("Alvázszám")},
        {QStringLiteral("BRAND"), 2204675, QStringLiteral("Gyártmány")},
        {QStringLiteral("CARTYPE_DESC"), 1004065, QStringLiteral("Beírt Modell")},
        {QStringLiteral("GREEN_VALID"), 1010029, QStringLiteral("Zöld k. érv")},
        {QStringLiteral("CAR_VALID"), 1010030, QStringLiteral("Műszaki érv.")},
        {QStringLiteral("SERVICE_TIME"), 1005638, QStringLiteral("Terv.revizió időpont")},
    };
    gridSearch = new TZcxGrid(this);
    gridSearch->setObjectName(QStringLiteral("gridSearch"));
    tvSearch = CreateRegisterView(gridSearch, columns, m_source.get());
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    page->addWidget(gridSearch, 1);

    auto *buttons = new QHBoxLayout;
    b_print_voucher = WsButton(this, "b_print_voucher", 1000070, QStringLiteral("Print"));
    b_customer_xls = WsButton(this, "b_customer_xls", 1001140, QStringLiteral("&XLS file"));
    btnShowVehicle = WsButton(this, "btnShowVehicle", 2102288, QStringLiteral("Jármű karton"));
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    for (TZButton *b : {b_print_voucher, b_customer_xls, btnShowVehicle})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    page->addLayout(buttons);

    // The customer sites, the session's own checked.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(dbc_cus_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
        if (TDataSet *sites = dbc_cus_site->ListSource() ? dbc_cus_site->ListSource()->DataSet() : nullptr) {
            // The session knows its site by id while the box is keyed by code, so the row with the
            // matching id supplies the code to check. If either column is missing the loop doesn't
            // run and no site is preselected.
            const TField *id = sites->FindField(QStringLiteral("SITE_ID"));
            const TField *code = sites->FindField(QStringLiteral("SITE_CODE"));
            for (int i = 0; id && code && i < sites->RecordCount(); ++i)
                if (sites->ValueAt(i, id).toInt() == WsSiteId())
                    CheckComboSelectKeys(dbc_cus_site, sites->ValueAt(i, code).toString(), QStringLiteral(","),
                                         false);
        }
    }
    // The end date starts 30 days ahead of the server's date, not the workstation's: on 10 March
    // it is 9 April. The start date stays as it is, and an empty one means no lower limit chosen
    // by the user.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        DateEdit1->SetDate(qiro::ToDateTime(dm->GetServerDateTime().date().addDays(30)));

    // Connected only after the defaults are in place, so setting them doesn't run search_init
    // while the form is still being built; the direct call at the end sets the first state.
    for (TZDateEdit *d : {de_from, DateEdit1})
        connect(d, &QLineEdit::textChanged, this, [this] { search_init(); });
    // clicked follows the user's action only. Code that calls setChecked on these boxes has to
    // call search_init itself, or the old rows stay beside the new filters.
    for (QCheckBox *c : {cbGreenCardValidity, cbVehicleLicenceValidity, cbServiceTimeValidity, cbOtherNotSystemBrands})
        connect(c, &QCheckBox::clicked, this, [this] { search_init(); });
    for (TZDBCheckComboBox *l : {dbccmbBrands, dbc_cus_site})
        connect(l, &TZDBLookupControl::OnKeyValueChanged, this, [this] { search_init(); });
    // The preset is local, so each opening of the dialog starts from -1 with nothing remembered.
    // Dates that change in the two edits reach search_init through textChanged.
    connect(rb_regdate, &QPushButton::clicked, this, [this] {
        int preset = -1;
        ShowDateIntervalDialog(QString(), de_from, DateEdit1, preset, false, true);
    });
    connect(b_search, &QPushButton::clicked, this, [this] {
        refresh();
        tvSearch->setFocus();
    });
    connect(b_print_voucher, &QPushButton::clicked, this, [this] { b_print_voucherClick(); });
    connect(b_customer_xls, &QPushButton::clicked, this, [this] { b_customer_xlsClick(); });
    connect(btnShowVehicle, &QPushButton::clicked, this, [this] { btnShowVehicleClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    resize(1000, 600);
    search_init();
}

TfrmServiceRevisionList::~TfrmServiceRevisionList() = default;

// The brand setup runs at the first show only; exchange returns the old flag and sets it in one
// step. Later shows keep the user's brand selection and the current result.
void TfrmServiceRevisionList::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (std::exchange(m_shownOnce, true))
        return;
    // The brands of the site, the session's checked, where the main window shows its own.
    SaFillBrandBox(dbccmbBrands);
    TMainForm *main = TMainForm::Instance();
    // isHidden asks whether a widget was hidden explicitly, so the answer doesn't depend on its
    // parent being on screen yet. Hiding or disabling the box doesn't lift its filter: refresh
    // reads the checked brands either way.
    dbccmbBrands->setVisible(main && main->e_brand && !main->e_brand->isHidden());
    lb_brands->setVisible(!dbccmbBrands->isHidden());
    dbccmbBrands->setEnabled(WsRight(QStringLiteral("modify_system_brand"), false));
    search_init();
    if (b_search->isEnabled())
        tvSearch->setFocus();
    else
        DateEdit1->setFocus();
}

// The state before a search: no rows, search available, row actions off. The end of refresh sets
// the opposite, so the two must be kept in step when a button is added.
void TfrmServiceRevisionList::search_init()
{
    m_query->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (TZButton *b : {b_print_voucher, b_customer_xls, btnShowVehicle})
        b->setEnabled(false);
}

// Runs per row and compares with the end date only, looking at neither the start date nor the
// checkboxes. A car found by its green card therefore also shows a licence that is due. The limit
// day counts: with 30 June as the end, a green card valid to 30 June is named and a licence valid
// to 1 July is not.
void TfrmServiceRevisionList::calcFields()
{
    // Reading the edit directly works because refresh refuses an empty end date and a change of
    // the edit closes the query, so open rows are judged by the date they were searched with.
    const QDate limit = qiro::ToQDate(DateEdit1->Date());
    const QDateTime green = rlDateTime(m_query->FindField(QStringLiteral("GREEN_VALID")));
    const QDateTime licence = rlDateTime(m_query->FindField(QStringLiteral("CAR_VALID")));
    const QDateTime planned = rlDateTime(m_query->FindField(QStringLiteral("SERVICE_TIME")));
    QString reasons;
    if (green.isValid() && green.date() <= limit)
        reasons += GetLangText(1004887, QStringLiteral("Lejárt zöld kártya")) + u' ';
    if (licence.isValid() && licence.date() <= limit)
        reasons += GetLangText(1004888, QStringLiteral("Lejárt forgalmi")) + u' ';
    if (planned.isValid() && planned.date() <= limit)
        reasons += GetLangText(1004889, QStringLiteral("Lejárt szerviz ciklus"));
    m_query->FieldByName(QStringLiteral("OK"))->SetValue(reasons);
}

// Checks the input, rewrites the three variable lines, binds the parameters and opens the query.
// The checks come first, so a refused search leaves the statement and the query untouched.
void TfrmServiceRevisionList::refresh()
{
    if (DateEdit1->Date() == NoDate) {
        WsMessage(1004890, QStringLiteral("Adja meg a dátumot!"));
        DateEdit1->setFocus();
        return;
    }
    // At least one reason is required because the conditions go between fixed parentheses in the
    // statement; with none, the empty pair would be invalid SQL.
    if (!cbGreenCardValidity->isChecked() && !cbVehicleLicenceValidity->isChecked() &&
        !cbServiceTimeValidity->isChecked()) {
        WsMessage(1004891, QStringLiteral("Válasszon behívási okot!"));
        cbGreenCardValidity->setFocus();
        return;
    }
    // The customer's site among the checked ones (codes as literals).
    QString site;
    AppendCheckComboFilter(qiro::CheckComboOf(dbc_cus_site), QString(), QStringLiteral("cu.CUS_SITE_CODE"), site, false,
                           true);
    // This line stands directly after "where" and before the customer join, so a condition must
    // bring its own trailing "and". With no site condition the line becomes empty and the join
    // follows "where" directly.
    m_sql[m_siteLine] = site.isEmpty() ? QString() : site + QStringLiteral(" and ");
    QStringList reasons;
    // An empty start date is bound as null, and nvl then puts 1 January 2000 in its place. Since
    // between includes both ends, dates before that day are not found even without a start date.
    const QString from = QStringLiteral("nvl(:fromdate, to_date('2000.01.01','yyyy.mm.dd'))");
    if (cbGreenCardValidity->isChecked())
        reasons << QStringLiteral("(ca.green_valid between %1 and  :pdate)").arg(from);
    if (cbVehicleLicenceValidity->isChecked())
        reasons << QStringLiteral("(ca.car_valid between %1 and  :pdate )").arg(from);
    if (cbServiceTimeValidity->isChecked())
        reasons << QStringLiteral("(ca.next_revision_date between %1 and  :pdate )").arg(from);
    // Alternatives, not joint conditions: with green card and licence checked the line reads
    // "(green_valid ...) or (car_valid ...)". The parentheses in the neighbouring lines keep the
    // "or" from bypassing the customer join and the deleted test.
    m_sql[m_whereLine] = reasons.join(QStringLiteral("\n or "));
    // The checked brands, and the brands that are no system brands (none included).
    const qiro::CheckComboOf brands(dbccmbBrands);
    const bool anyBrand = brands.CheckedCount() > 0;
    QString brandLine;
    // Checked brands and the non-system brands widen each other, so they are joined with "or"
    // inside one pair of parentheses; without it the "or" would escape the conditions before it.
    // With neither chosen the line is written empty, which also clears the brands of an earlier
    // search.
    if (anyBrand || cbOtherNotSystemBrands->isChecked()) {
        brandLine = QStringLiteral("\n and (");
        if (anyBrand)
            brandLine += QStringLiteral("(ca.brand_id ") + LookupSelectionInClause(brands) + u')';
        // nvl is needed for cars without a brand: in SQL a null compared through "not in" is
        // neither true nor false, and the row would be dropped.
        if (cbOtherNotSystemBrands->isChecked())
            brandLine += (anyBrand ? QStringLiteral("\n or ") : QString()) +
                         QStringLiteral("(nvl(ca.brand_id, 0) not in (select brand_id from ncar_brand where "
                                        "system_type is not null))");
        brandLine += u')';
    }
    m_sql[m_brandLine] = brandLine;
    m_query->Close();
    m_query->SetSql(m_sql);
    // Starts from an empty set, so no value of the previous run remains. The names bound below
    // must match :langid, :fromdate and :pdate in the statement text.
    m_query->SetParams(qiro::Params());
    SetRegisterParam(*m_query, QStringLiteral("langid"), WsLangId());
    SetRegisterParam(*m_query, QStringLiteral("fromdate"),
                     de_from->Date() == NoDate ? QVariant()
                                               : QVariant(QDateTime(qiro::ToQDate(de_from->Date()), QTime(0, 0))));
    SetRegisterParam(*m_query, QStringLiteral("pdate"), QDateTime(qiro::ToQDate(DateEdit1->Date()), QTime(0, 0)));
    // A failed open is shown and ends the method before the buttons change, so the search stays
    // enabled and can be repeated.
    try {
        m_query->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Puts the focus on the first row, which gives the vehicle card button a car to work on
    // straight after the search.
    if (tvSearch->RowCount() > 0)
        tvSearch->SetFocusedRowIndex(0);
    // The same search can't be started again until a filter changes and search_init enables the
    // button. The row actions stay off when nothing was found.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    const bool rows = !m_query->IsEmpty();
    for (TZButton *b : {b_print_voucher, b_customer_xls, btnShowVehicle})
        b->setEnabled(rows);
}

// Builds the text handed to the print and export dialog from the live widgets. That fits the rows
// shown, because a filter change closes the result and disables both buttons.
QString TfrmServiceRevisionList::SearchDescription() const
{
    // Drops the shortcut ampersand from the label: "&Date" would become "Date: ". Without an
    // ampersand the length is 0 and nothing is removed.
    QString text = lb_date->text().remove(lb_date->text().indexOf(u'&'), lb_date->text().contains(u'&') ? 1 : 0) +
                   QStringLiteral(": ") + DateEdit1->text() + QStringLiteral("; ");
    for (const QCheckBox *c : {cbGreenCardValidity, cbVehicleLicenceValidity, cbServiceTimeValidity})
        if (c->isChecked()) {
            QString caption = c->text();
            if (const qsizetype amp = caption.indexOf(u'&'); amp >= 0)
                caption.remove(amp, 1);
            text += caption + QStringLiteral("; ");
        }
    return text;
}

void TfrmServiceRevisionList::b_print_voucherClick()
{
    // Printing and export share one dialog call and differ only in the last two flags: true, false
    // here and false, true for the spreadsheet.
    ShowGridExportPrint(this, gridSearch, windowTitle(), SearchDescription(), true, false);
}

void TfrmServiceRevisionList::b_customer_xlsClick()
{
    ShowGridExportPrint(this, gridSearch, windowTitle(), SearchDescription(), false, true);
}

void TfrmServiceRevisionList::btnShowVehicleClick()
{
    if (!m_query->Active() || m_query->IsEmpty())
        return;
    // The focused index belongs to the view, so RowPosition translates it into the position that
    // ValueAt expects in the dataset. Using the index directly would rely on both having the same
    // order.
    const int row = tvSearch->RowPosition(tvSearch->FocusedRowIndex());
    // An unknown field or a negative position gives an empty string, so the dataset is never read
    // outside its rows through this helper.
    const auto value = [this, row](const char *field) {
        const TField *f = m_query->FindField(QLatin1String(field));
        return f && row >= 0 ? m_query->ValueAt(row, f).toString() : QString();
    };
    QString vin = value("VIN_NUMBER"), plate = value("LIC_PLATE_NUM"), spare, guid;
    // One hit opens the vehicle card itself.
    ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, true, true, false, false);
}
