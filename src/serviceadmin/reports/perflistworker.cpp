/*
 * Prints a performance list for a period: hours and money per worker, or nine measures per
 * receptionist, with one column per prefix or payer type. One window class serves three lists, and
 * the constructor's column kind and receptionist flag choose between them. The button handler
 * turns the filter boxes into conditions and hands over to the worker or the receptionist path.
 * Both paths read the columns first, since the detail statement is built from them, then the
 * voucher rows, and turn these into bands for a shared landscape page layout. The worker path
 * gathers its results in a Run that is stored only when complete and then printed, while the
 * receptionist path keeps its data local. The plain worker list can also export single items
 * through a hidden grid.
 */
#include "serviceadmin/reports/perflistworker.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/common/sareport.h"
#include "serviceadmin/core/perflist.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QVBoxLayout>

#include <array>
#include <utility>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;
using namespace qiro::masterdata;
using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TZBandReport;

namespace {

QCheckBox *plCheck(QWidget *parent, const char *name, int id, const char *text, bool checked)
{
    auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), parent);
    c->setObjectName(QLatin1String(name));
    c->setChecked(checked);
    return c;
}

// An empty or non-numeric key becomes 0, which the callers in this file use as "nothing chosen",
// so a box without a selection needs no check of its own.
int plKey(const TZDBLookupComboBox *box)
{
    bool ok = false;
    const int key = box->KeyValue().toInt(&ok);
    return ok ? key : 0;
}

QString plNumber(double value)
{
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value);
}

// The text comes back through the last argument of the call; without a data module the result
// stays empty and the caller prints a blank cell.
QString plLingual(const char *table, int id)
{
    QString text;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetLingualText(QLatin1String(table), id, 0, QString(), false, text);
    return text;
}

// One printed row of a voucher: its worker, number, plate and per-prefix figures.
struct PlRow
{
    // Groups the rows: the printing loop starts a new block whenever this number changes, so rows
    // of one worker have to follow each other.
    int worker = 0;
    QString name, number, plate;
    // Both run parallel to m_prefixes: entry n holds the figures of the n-th printed column, also
    // when they are 0.
    QList<double> hours, values;
};

struct PlCategory
{
    QString name;
    double hours = 0, value = 0;
};

// The page's columns: the first prefix column's left and width, the total's left, the
// plate's left; a column step spreads the prefixes between the first and the total.
constexpr int plFirstLeft = 230, plColumnWidth = 80, plTotalLeft = 880, plPlateLeft = 965;

// Spreads the columns so that the last one ends where the total begins. The room is 880 - 230 - 80
// = 570: four columns get a step of 190 and start at 230, 420, 610 and 800, and 800 + 80 is the
// total's left. Up to eight columns the step stays at least a column wide (570 / 7 = 81). A single
// column needs no step, and the early 0 also avoids dividing by zero.
int plColumnStep(int count)
{
    return count < 2 ? 0 : (plTotalLeft - plFirstLeft - plColumnWidth) / (count - 1);
}

// Prints the bands on landscape pages under the lists' page header: the site, the print
// date and page, the title and period, and the column heads; a number head also heads the
// voucher number and plate columns.
void plPrint(QObject *owner, const QList<TBand> &bands, const QString &title, const QStringList &siteHeader,
             const QString &period, const QStringList &heads, const QString &numberHead)
{
    const QString totalText = GetLangText(1004836, QStringLiteral("Összesen"));
    const int step = plColumnStep(int(heads.size()));
    TBand band;
    band.height = 112;
    // At most four site lines fit: at 12 units each they end at 48, just above the title at 50.
    for (int i = 0; i < siteHeader.size() && i < 4; ++i)
        band.elements << SaReportText(QRect(0, i * 12, 400, 12), siteHeader.at(i));
    band.elements << SaReportText(QRect(0, 50, 1040, 18), title, true, 2);
    band.elements << SaReportText(QRect(0, 68, 1040, 14), period, false, 2);
    band.elements << SaReportText(QRect(0, 84, 200, 14), GetLangText(1003166, QStringLiteral("Dolgozó")), true);
    // Uses the same first left and step as the figure cells, so the number of heads has to equal
    // the number of figures in each row or heads and cells drift apart.
    for (int n = 0; n < heads.size(); ++n)
        band.elements << SaReportText(QRect(plFirstLeft + n * step, 96, plColumnWidth, 14), heads.at(n), true, 1);
    band.elements << SaReportText(QRect(plTotalLeft, 96, plColumnWidth, 14), totalText, true, 1);
    // An empty head means that no voucher numbers are to be headed, and the plate column's head
    // goes with it.
    if (!numberHead.isEmpty()) {
        band.elements << SaReportText(QRect(0, 96, 180, 14), numberHead, true);
        band.elements << SaReportText(QRect(plPlateLeft, 96, 90, 14), GetLangText(1001423, QStringLiteral("Rendszám")),
                                      true);
    }
    SaPrintBands(owner, true, band, bands);
}

} // namespace

// What one run reads from the server and prints.
struct Tfrmml::Run
{
    QList<PlRow> rows;
    // Keyed by worker number. Filled only when the category box is checked; a worker without
    // categories has an empty list here, which also marks him as already asked.
    QMap<int, QList<PlCategory>> categories;
    QList<TPerfPayerRow> payers;
    QStringList siteHeader;
    QString period;
    // The index of the chosen item in ora_ft: 0 prints hours, 1 money, 2 both.
    int mode = 0;
    bool detailed = true;
};

Tfrmml::Tfrmml(QWidget *owner) : Tfrmml(owner, TPerfListColumns::Prefix)
{
}

// The base constructor has already set the name and title of the plain list, so both are replaced
// here in the body.
Tmllist1_frm::Tmllist1_frm(QWidget *owner) : Tfrmml(owner, TPerfListColumns::PayerType)
{
    setObjectName(QStringLiteral("mllist1_frm"));
    setWindowTitle(GetLangText(1011495, QStringLiteral("Teljesítmény lista dolgozónként")));
}

// The third argument switches the window to receptionists: other lookups, fewer options and a
// print path of its own.
Tmllist2_frm::Tmllist2_frm(QWidget *owner) : Tfrmml(owner, TPerfListColumns::PayerType, true)
{
    setObjectName(QStringLiteral("mllist2_frm"));
    setWindowTitle(GetLangText(1011496, QStringLiteral("Teljesítmény lista munkafelvevőnként")));
}

// Builds the window in a fixed order: the export query, the controls, the lookup lists, the
// starting site and dates, and the signal connections last. Filling in the starting values
// therefore does not set off the handlers that rebuild the worker list.
Tfrmml::Tfrmml(QWidget *owner, TPerfListColumns kind, bool receptionists)
    : TZForm(owner), m_columns(kind), m_receptionists(receptionists)
{
    // While this is set, cb_worktypeKeyValueChanged returns at once, so no key change during
    // construction can reload the worker list or clear the worker.
    m_creating = true;
    setObjectName(QStringLiteral("frmml"));
    setWindowTitle(GetLangText(1005164, QStringLiteral("Teljesítmény lista dolgozónként")));
    m_xls = std::make_unique<TZRpcClientDBQuery>();
    m_xls->Name = QStringLiteral("q_xls");
    m_xls->SetSession(RegisterSession());
    m_xlsSource = std::make_unique<TDataSource>();
    m_xlsSource->SetDataSet(m_xls.get());

    auto *page = new QVBoxLayout(this);
    auto *ZPanel1 = new QWidget(this);
    ZPanel1->setObjectName(QStringLiteral("ZPanel1"));
    auto *g = new QGridLayout(ZPanel1);
    dattol = new TZDateEdit(ZPanel1);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(ZPanel1);
    datig->setObjectName(QStringLiteral("datig"));
    ZButton14 = WsButton(ZPanel1, "ZButton14", 0, QStringLiteral("&---"));
    g->addWidget(SaLabel(ZPanel1, 1005047, "Dátumtól"), 0, 0);
    g->addWidget(dattol, 0, 1);
    g->addWidget(SaLabel(ZPanel1, 1005048, "Dátumig"), 0, 2);
    g->addWidget(datig, 0, 3);
    g->addWidget(ZButton14, 0, 4);
    cb_worktype = SaLookupBox(ZPanel1, "cb_worktype", "CUSTYPE_ID", "DESCRIPTION");
    cb_worker = SaLookupBox(ZPanel1, "cb_worker", "CUS_LINK_ID", "NAME");
    lb_worktype = SaLabel(ZPanel1, 1004049, "Worker group");
    g->addWidget(lb_worktype, 1, 0);
    g->addWidget(cb_worktype, 1, 1);
    g->addWidget(SaLabel(ZPanel1, 1004117, "Worker"), 1, 2);
    g->addWidget(cb_worker, 1, 3);
    lb_site = SaLabel(ZPanel1, 1003214, "Site");
    dbc_site = SaLookupBox(ZPanel1, "dbc_site", "SITE_ID", "SITE_NAME");
    g->addWidget(lb_site, 2, 0);
    g->addWidget(dbc_site, 2, 1);
    lb_brands = SaLabel(ZPanel1, 2102554, "Márka");
    dbc_brands = SaBrandCheckBox(ZPanel1, "dbc_brands");
    g->addWidget(lb_brands, 2, 2);
    g->addWidget(dbc_brands, 2, 3);
    ora_ft = new TZRadioGroup(ZPanel1);
    ora_ft->setObjectName(QStringLiteral("ora_ft"));
    ora_ft->SetColumns(3);
    ora_ft->SetItems({QStringLiteral("Óra"), QStringLiteral("Forint"), QStringLiteral("Mindkettő")});
    ora_ft->SetItemIndex(0);
    g->addWidget(ora_ft, 3, 0, 1, 4);
    reszl = plCheck(ZPanel1, "reszl", 1005154, "Részletes lista", true);
    ZCheckBox1 = plCheck(ZPanel1, "ZCheckBox1", 1004866, "Munkadíjkategória összesítő is", false);
    chk_listprice = plCheck(ZPanel1, "chk_listprice", 1012013, "Ingyen munka lista áron", false);
    chk_notpaid_paragon = plCheck(ZPanel1, "chk_notpaid_paragon", 2002319, "Nem kifizetett paragonokat is", false);
    g->addWidget(reszl, 4, 0, 1, 2);
    g->addWidget(ZCheckBox1, 4, 2, 1, 2);
    g->addWidget(chk_listprice, 5, 0, 1, 2);
    g->addWidget(chk_notpaid_paragon, 5, 2, 1, 2);
    page->addWidget(ZPanel1);

    auto *buttons = new QHBoxLayout;
    listaBitBtn = WsButton(this, "listaBitBtn", 1005044, QStringLiteral("Lista"));
    listaBitBtn->setDefault(true);
    kilepbtn = WsButton(this, "kilepbtn", 1005009, QStringLiteral("Kilép"));
    buttons->addWidget(listaBitBtn);
    // Only the plain worker list gets the item export. The other two windows never create this
    // button, so code that touches ZButton3 has to allow for that.
    if (m_columns == TPerfListColumns::Prefix && !m_receptionists) {
        ZButton3 = WsButton(this, "ZButton3", 1011483, QStringLiteral("Tételes lista Excel táblába"));
        buttons->addWidget(ZButton3);
        connect(ZButton3, &QPushButton::clicked, this, [this] { ZButton3Click(); });
    }
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    page->addLayout(buttons);

    const QList<TRegisterColumn> columns{
        {QStringLiteral("NORMA_ID"), 0, QStringLiteral("Id")},
        {QStringLiteral("SZSZ"), 1003071, QStringLiteral("Számla szám")},
        {QStringLiteral("WKF"), 1001422, QStringLiteral("munkalap szám")},
        {QStringLiteral("CUS_LINK_NAME"), 1003121, QStringLiteral("Dolgozó")},
        {QStringLiteral("CUS_LINK_ID"), 0, QStringLiteral("Dolgozó Id")},
        {QStringLiteral("PRICE"), 1005713, QStringLiteral("Egységár"), false, false, true, 0, false,
         QStringLiteral(",##0.00;-,##0.00")},
        {QStringLiteral("TIME"), 1004834, QStringLiteral("Óra")},
        {QStringLiteral("CRE_DATE"), 1004774, QStringLiteral("Nyitás dátum")},
        {QStringLiteral("CLOSE_DATE"), 1010921, QStringLiteral("Zárás dátum")},
    };
    datagrid = new TZcxGrid(this);
    datagrid->setObjectName(QStringLiteral("datagrid"));
    tv_xls = CreateRegisterView(datagrid, columns, m_xlsSource.get());
    tv_xls->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SaSumFooters(tv_xls, {QStringLiteral("TIME")}, QStringLiteral(",##0.00;-,##0.00"));
    // The grid is never shown in the window. It only supplies the columns, the captions and the
    // sum of hours when ZButton3Click exports the items.
    datagrid->hide();

    // The lists: worker groups, sites (the session's chosen), the workers of the site (the
    // receptionists in their list).
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        SaBindLookup(cb_worktype, [base] { return base->GetCustypeWorkersDS(1, 2, 0); });
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
        // The first worker list goes by the session's site, because dbc_site gets its key only
        // further down. Later lists are built from the box itself in cb_worktypeKeyValueChanged.
        const int site = WsSiteId();
        if (m_receptionists)
            SaBindLookup(cb_worker, [base, site] { return base->GetForemenDS(QString(), site); });
        else
            SaBindLookup(cb_worker,
                         [base, site] { return base->GetWorkersDS(QStringLiteral("y"), 0, site, QString()); });
    }
    if (m_receptionists) {
        // The receptionist list has no groups, hours-or-money switch, categories or list
        // prices, and starts without details.
        for (QWidget *hidden : std::initializer_list<QWidget *>{lb_worktype, cb_worktype, ora_ft, ZCheckBox1,
                                                                chk_listprice})
            hidden->hide();
        reszl->setChecked(false);
        // Only here is the worker box watched for the Delete key; in the worker lists the filter
        // is installed on the group and site boxes alone.
        cb_worker->installEventFilter(this);
    }
    if (WsSiteId() > 0)
        dbc_site->SetKeyValue(WsSiteId());
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // When the system parameter is off the box is hidden and stays unchecked, so the queries
        // get a null pnotpaid_paragon.
        chk_notpaid_paragon->setVisible(dm->GetSysParamFlag(QStringLiteral("paragon_create_from_cashier")));
        // Both dates start as the server's current day, so a wrongly set clock on the workstation
        // does not shift the period.
        const QDate today = dm->GetServerDateTime().date();
        dattol->SetDate(qiro::ToDateTime(today));
        datig->SetDate(qiro::ToDateTime(today));
    }

    // Both boxes decide which workers are offered, so they share one handler, and the event filter
    // lets Delete empty either of them.
    for (TZDBLookupComboBox *box : {cb_worktype, dbc_site}) {
        connect(box, &TZDBLookupControl::OnKeyValueChanged, this, [this] { cb_worktypeKeyValueChanged(); });
        box->installEventFilter(this);
    }
    connect(ZButton14, &QPushButton::clicked, this,
            [this] { ShowDateIntervalDialog(QString(), dattol, datig, m_datePreset, false, true); });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] { listaBitBtnClick(); });
    connect(kilepbtn, &QPushButton::clicked, this, [this] { reject(); });
    resize(760, 320);
    m_creating = false;
}

// Defined here because Run is a complete type only in this file, and destroying the member that
// owns it needs the full definition.
Tfrmml::~Tfrmml() = default;

void Tfrmml::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The exchange sets the flag and returns its old value, so the part below runs at the first
    // showing only. Showing the window again keeps the site and brands the user has chosen since.
    if (std::exchange(m_shownOnce, true))
        return;
    // Site and brand follow the main window's own boxes; the session's brand is checked.
    SaFillBrandBox(dbc_brands);
    SaFollowMainWindowBoxes(dbc_site, lb_site, dbc_brands, lb_brands);
}

bool Tfrmml::eventFilter(QObject *watched, QEvent *event)
{
    // Delete empties a group or site box, and the worker list follows.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        watched == cb_worker) {
        // The worker has no dependent list, so clearing the key is enough. Returning true consumes
        // the key press before the box sees it.
        cb_worker->SetKeyValue(QVariant());
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        (watched == cb_worktype || watched == dbc_site)) {
        static_cast<TZDBLookupComboBox *>(watched)->SetKeyValue(QVariant());
        // Called directly, so the worker list is rebuilt whether or not setting the key from code
        // raises the change signal. A second run would only build the same list again.
        cb_worktypeKeyValueChanged();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tfrmml::cb_worktypeKeyValueChanged()
{
    if (m_creating)
        return;
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // An empty group or site box gives 0 here. The lambdas copy these numbers, because the
        // lookup may run them after this method has returned.
        const int group = plKey(cb_worktype), site = plKey(dbc_site);
        // Another site's receptionists are listed whatever brand they work for.
        if (m_receptionists)
            SaBindLookup(cb_worker, [base, site] { return base->GetForemenDS(0, QString(), site); });
        else
            SaBindLookup(cb_worker,
                         [base, group, site] { return base->GetWorkersDS(QStringLiteral("y"), group, site, QString()); });
    }
    // The chosen worker may not be in the new list, so the choice is dropped instead of filtering
    // by somebody the box no longer offers.
    cb_worker->SetKeyValue(QVariant());
}

// Collects the brand and site filters and picks the path. The receptionist list takes the site as
// a bare key, the worker lists also as a condition text: site 3 gives " i.site_id = 3" and 3, an
// empty box gives an empty text and 0.
void Tfrmml::listaBitBtnClick()
{
    QString brand;
    const qiro::CheckComboOf brands(dbc_brands);
    BuildLookupFunctionFilter(QStringLiteral("is_brand_brand"), brand, QStringLiteral("w.brand_id"), nullptr, &brands, 0);
    const int site = plKey(dbc_site);
    if (m_receptionists)
        listaReceptionists(brand.trimmed(), site);
    else
        lista(brand.trimmed(), site > 0 ? QStringLiteral(" i.site_id = ") + QString::number(site) : QString(), site);
}

// Reads everything a worker list needs, stores it as m_run and prints it. The statements depend on
// each other: the prefix statement yields the columns, the detail statement is built from those
// columns, and the payer and category statements run only when the detail gave rows.
void Tfrmml::lista(const QString &brandCondition, const QString &siteCondition, int site)
{
    const QDate from = qiro::ToOptionalQDate(dattol->Date()), to = qiro::ToOptionalQDate(datig->Date());
    // The builder learns only whether each date is given. The dates themselves travel as the
    // parameters pfrom and pto, so an empty date box has to be known before the statement text is
    // made.
    const TPerfListFilters filters =
        PerfListFilters(from.isValid(), to.isValid(), brandCondition, siteCondition.isEmpty() ? 0 : site);
    const QString worker = PerfListWorkerCondition(plKey(cb_worker), plKey(cb_worktype), m_columns);
    const QVariant nullprice = chk_listprice->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    const QVariant notPaid = chk_notpaid_paragon->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    // Opens one statement and hands over its ownership. A parameter is bound only if its marker
    // occurs in the text, so the same helper serves the prefix, detail and payer statements
    // although they need not use the same parameters.
    const auto query = [&](const QStringList &sql) {
        auto q = std::make_unique<TZRpcClientDBQuery>();
        q->SetSession(RegisterSession());
        q->SetSql(sql);
        q->SetParams(qiro::Params());
        const QString text = sql.join(u'\n');
        const auto bind = [&](const char *name, const QVariant &value) {
            if (text.contains(u':' + QLatin1String(name)))
                SetRegisterParam(*q, QLatin1String(name), value);
        };
        bind("pfrom", QDateTime(from, QTime(0, 0)));
        // The end is the last second of the day, so the closing day counts in full: the same date
        // in both boxes covers that day from 00:00:00 to 23:59:59.
        bind("pto", QDateTime(to, QTime(23, 59, 59)));
        bind("nullprice", nullprice);
        bind("pnotpaid_paragon", notPaid);
        bind("langid", WsLangId());
        bind("psite", QVariant());
        q->Open();
        return q;
    };
    // A field that the result does not have reads as a null value, which the conversions below
    // turn into 0 or an empty text instead of failing.
    const auto text = [](TDataSet *q, int row, const QString &field) {
        const TField *f = q->FindField(field);
        return f ? q->ValueAt(row, f) : QVariant();
    };
    // Results of the previous run go first. m_run is set again only after all statements have
    // succeeded, so a failed or empty run leaves no old report behind it.
    m_run.reset();
    m_prefixes.clear();
    m_heads.clear();
    m_detailSql.clear();
    const bool payer = m_columns == TPerfListColumns::PayerType;
    try {
        // The columns: a prefix heads its own, a payer type by its name.
        auto prefixes = query(PerfListPrefixSql(filters, m_columns));
        for (int i = 0; i < prefixes->RecordCount(); ++i) {
            const QString p = text(prefixes.get(), i, QStringLiteral("prefix_value")).toString();
            // A prefix may come back in more than one row; the first one sets its place and its
            // head. Skipping here keeps m_prefixes and m_heads the same length and in the same
            // order, which the page heads and the figure cells rely on.
            if (m_prefixes.contains(p))
                continue;
            m_prefixes << p;
            m_heads << (payer ? text(prefixes.get(), i, QStringLiteral("description")).toString() : p);
        }
        auto run = std::make_unique<Run>();
        // Without a prefix there are no columns to ask for. The detail statement is skipped and
        // the run ends in the "no rows" branch below.
        if (!m_prefixes.isEmpty()) {
            m_detailSql = PerfListDetailSql(m_prefixes, worker, filters, m_columns);
            auto detail = query(m_detailSql);
            for (int i = 0; i < detail->RecordCount(); ++i) {
                PlRow row;
                row.worker = text(detail.get(), i, QStringLiteral("cus_link_id")).toInt();
                row.name = text(detail.get(), i, QStringLiteral("cus_link_name")).toString();
                row.number = text(detail.get(), i, QStringLiteral("szsz")).toString();
                row.plate = text(detail.get(), i, QStringLiteral("lic_plate_num")).toString();
                // The fields are numbered by the column's position and not by its prefix: two
                // prefixes are read from ido0, ft0, ido1 and ft1. The order of m_prefixes must not
                // change between building the statement and this loop.
                for (int n = 0; n < m_prefixes.size(); ++n) {
                    row.hours << text(detail.get(), i, QStringLiteral("ido%1").arg(n)).toDouble();
                    row.values << text(detail.get(), i, QStringLiteral("ft%1").arg(n)).toDouble();
                }
                run->rows << row;
            }
        }
        // Nothing to print: the user gets a message and the cursor returns to the first date. The
        // local run is dropped and m_run stays empty.
        if (run->rows.isEmpty()) {
            WsMessage(1002276, QString());
            dattol->setFocus();
            return;
        }
        // The summary rows are copied into maps with upper-case names, since PerfListPayerBlock
        // works on plain values and not on an open dataset.
        auto payers = query(PerfListPayerSql(worker, filters, m_columns));
        QList<QVariantMap> payerRows;
        for (int i = 0; i < payers->RecordCount(); ++i) {
            QVariantMap m;
            for (const char *f : {"WPTYPE_ID", "IDO1", "FT1", "IDO2", "FT2", "IDO", "FT"})
                m.insert(QLatin1String(f), text(payers.get(), i, QLatin1String(f)));
            payerRows << m;
        }
        run->payers = PerfListPayerBlock(payerRows, m_columns);
        if (ZCheckBox1->isChecked()) {
            const QStringList categorySql = PerfListCategorySql(filters, m_columns);
            for (const PlRow &r : std::as_const(run->rows)) {
                // One category query per worker and not per voucher: 40 vouchers of three workers
                // make three queries. An empty answer is stored too, so a worker without
                // categories is not asked again.
                if (run->categories.contains(r.worker))
                    continue;
                auto q = std::make_unique<TZRpcClientDBQuery>();
                q->SetSession(RegisterSession());
                q->SetSql(categorySql);
                q->SetParams(qiro::Params());
                SetRegisterParam(*q, QStringLiteral("cuslinkid"), r.worker);
                SetRegisterParam(*q, QStringLiteral("langid"), WsLangId());
                SetRegisterParam(*q, QStringLiteral("nullprice"), nullprice);
                SetRegisterParam(*q, QStringLiteral("pnotpaid_paragon"), notPaid);
                if (payer)
                    SetRegisterParam(*q, QStringLiteral("psite"), QVariant());
                if (from.isValid())
                    SetRegisterParam(*q, QStringLiteral("pfrom"), QDateTime(from, QTime(0, 0)));
                if (to.isValid())
                    SetRegisterParam(*q, QStringLiteral("pto"), QDateTime(to, QTime(23, 59, 59)));
                q->Open();
                QList<PlCategory> list;
                for (int i = 0; i < q->RecordCount(); ++i)
                    list << PlCategory{text(q.get(), i, QStringLiteral("category")).toString(),
                                       text(q.get(), i, QStringLiteral("hours")).toDouble(),
                                       text(q.get(), i, QStringLiteral("netto")).toDouble()};
                run->categories.insert(r.worker, list);
            }
        }
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->FillReportSiteHeader(run->siteHeader, dbc_site);
        run->period = AdvFormat(GetLangText(1004838, QString()), {dattol->text(), datig->text()});
        // The options are taken over together with the data, so mode and detail level in the
        // report belong to this run.
        run->mode = ora_ft->ItemIndex();
        run->detailed = reszl->isChecked();
        // The last step of the read: from here on printReport may rely on m_run. An exception
        // anywhere above skips this and leaves it empty.
        m_run = std::move(run);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    printReport();
}

// Needs a completed m_run with at least one row, which lista ensures before calling. It walks the
// rows once and adds up per worker and overall, while each band is appended in the order in which
// it is to be printed.
void Tfrmml::printReport()
{
    const Run &run = *m_run;
    const int count = int(m_prefixes.size());
    const int step = plColumnStep(count);
    // Mode 0 gives hours only, mode 1 money only and mode 2 both. These two flags steer the
    // category, footer, grand total and payer lines.
    const bool hours = run.mode != 1, money = run.mode > 0;
    QString currency;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        currency = dm->DefaultCurrencyData().currency_name;
    if (currency.isEmpty())
        currency = QStringLiteral("Ft");
    const QString hourText = GetLangText(1004834, QStringLiteral("Óra"));
    const QString totalText = GetLangText(1004836, QStringLiteral("Összesen"));
    const auto column = [step](int n) { return plFirstLeft + n * step; };
    // A line of figures: its label, one cell per prefix and the total.
    const auto figures = [&](TBand &band, int top, const QString &label, const QList<double> &values, bool bold) {
        band.elements << SaReportText(QRect(plFirstLeft - 45, top, 40, 16), label, bold);
        double total = 0;
        for (int n = 0; n < values.size(); ++n) {
            band.elements << SaReportText(QRect(column(n), top, plColumnWidth, 16), plNumber(values.at(n)), bold, 1);
            total += values.at(n);
        }
        band.elements << SaReportText(QRect(plTotalLeft, top, plColumnWidth, 16), plNumber(total), bold, 1);
    };
    // A sum starts as an empty list and takes its length from the first row added. All later rows
    // must be as long, which holds because each row has one entry per prefix.
    const auto add = [](QList<double> &sum, const QList<double> &values) {
        if (sum.isEmpty())
            sum = QList<double>(values.size(), 0.0);
        for (int n = 0; n < values.size(); ++n)
            sum[n] += values.at(n);
    };

    // The bands in order, built once; the report asks for them one by one.
    QList<TBand> bands;
    QList<double> grandHours, grandValues;
    // The loop has no step of its own: the inner loop moves i over all rows of one worker. Its
    // first test always succeeds, as it compares a row with its own worker, so each round advances
    // by at least one row.
    for (int i = 0; i < run.rows.size();) {
        const int worker = run.rows.at(i).worker;
        TBand head;
        head.height = 18;
        head.elements << SaReportText(QRect(0, 2, 400, 16), run.rows.at(i).name, true);
        bands << head;
        QList<double> workerHours, workerValues;
        for (; i < run.rows.size() && run.rows.at(i).worker == worker; ++i) {
            const PlRow &r = run.rows.at(i);
            add(workerHours, r.hours);
            add(workerValues, r.values);
            // The sums are taken before this check, so a list without details still shows full
            // totals.
            if (!run.detailed)
                continue;
            TBand hoursRow;
            hoursRow.height = 16;
            hoursRow.elements << SaReportText(QRect(0, 0, plFirstLeft - 50, 16), r.number);
            figures(hoursRow, 0, hourText, r.hours, false);
            hoursRow.elements << SaReportText(QRect(plPlateLeft, 0, 90, 16), r.plate);
            bands << hoursRow;
            TBand moneyRow;
            moneyRow.height = 16;
            figures(moneyRow, 0, currency, r.values, false);
            if (run.mode == 1) {
                moneyRow.elements << SaReportText(QRect(0, 0, plFirstLeft - 50, 16), r.number);
                moneyRow.elements << SaReportText(QRect(plPlateLeft, 0, 90, 16), r.plate);
            }
            bands << moneyRow;
        }
        // The worker's labour categories after his last voucher.
        if (ZCheckBox1->isChecked()) {
            // The payer list rules off the categories from the vouchers above them while
            // those are listed.
            const QList<PlCategory> categories = run.categories.value(worker);
            if (m_columns == TPerfListColumns::PayerType && run.detailed && !categories.isEmpty()) {
                TBand head;
                // A band of its own, 4 units high, holds just the line. It runs to 880 + 80 = 960,
                // the right edge of the total column.
                head.height = 4;
                TBandElement rule;
                rule.kind = TBandElement::Line;
                rule.rect = QRect(0, 1, plTotalLeft + plColumnWidth, 1);
                head.elements << rule;
                bands << head;
            }
            // The name is printed beside the first category only; the rows below it belong to the
            // same worker.
            bool first = true;
            for (const PlCategory &c : categories) {
                TBand row;
                // Hours alone need one line of 20 units. Otherwise the band is 40 high, and money
                // stays on the second line at 20 even when no hours are printed above it.
                row.height = run.mode != 0 ? 40 : 20;
                // At this point i already stands on the next worker's first row or past the end,
                // so i - 1 is the last row of the current worker. It exists, because the inner
                // loop took at least one row.
                if (first)
                    row.elements << SaReportText(QRect(0, 0, 150, 16), run.rows.at(i - 1).name);
                first = false;
                row.elements << SaReportText(QRect(155, 0, 200, 16), c.name);
                if (hours) {
                    row.elements << SaReportText(QRect(plFirstLeft + 130, 0, 40, 16), hourText);
                    row.elements << SaReportText(QRect(plFirstLeft + 170, 0, plColumnWidth, 16), plNumber(c.hours), false, 1);
                }
                if (money) {
                    row.elements << SaReportText(QRect(plFirstLeft + 130, 20, 40, 16), currency);
                    row.elements << SaReportText(QRect(plFirstLeft + 170, 20, plColumnWidth, 16), plNumber(c.value), false,
                                            1);
                }
                bands << row;
            }
        }
        TBand foot;
        foot.height = run.mode != 0 ? 40 : 20;
        foot.elements << SaReportText(QRect(0, 0, plFirstLeft - 50, 16), run.rows.at(i - 1).name, true);
        if (hours)
            figures(foot, 0, hourText, workerHours, true);
        if (money)
            figures(foot, 20, currency, workerValues, true);
        bands << foot;
        // The grand totals are built from the finished worker sums, so they do not depend on
        // whether vouchers were listed: workers with 3.5 and 2 hours give 5.5 either way.
        add(grandHours, workerHours);
        add(grandValues, workerValues);
    }
    // The grand total and the summary by payer type and workshop kind.
    TBand grand;
    // Both figure lines begin 4 units lower than in a worker's footer, hence 24 for hours alone
    // and 44 once money is printed.
    grand.height = run.mode != 0 ? 44 : 24;
    grand.elements << SaReportText(QRect(0, 4, plFirstLeft - 50, 16), totalText, true);
    if (hours)
        figures(grand, 4, hourText, grandHours, true);
    if (money)
        figures(grand, 24, currency, grandValues, true);
    bands << grand;
    TBand heads;
    heads.height = 22;
    const QString kindHeads[3] = {plLingual("WORK_TYPE", 1), plLingual("WORK_TYPE", 2), totalText + u':'};
    for (int k = 0; k < 3; ++k)
        heads.elements << SaReportText(QRect(300 + k * 200, 4, 190, 16), kindHeads[k], true, 2);
    bands << heads;
    for (const TPerfPayerRow &p : run.payers) {
        TBand row;
        row.height = 16;
        // A row with payer type 0 is the summary's total: it gets the word for total in bold and
        // not a looked-up payer name.
        row.elements << SaReportText(QRect(0, 0, 290, 16), p.payType ? plLingual("WORKFORM_PAYTYPE", p.payType) : totalText,
                                p.payType == 0);
        // The six values alternate between hours and money for the three kinds. For k = 1 the
        // hours are values[2] at 500 and the money values[3] at 595, both under the head that
        // starts at 500; k = 2 holds the totals.
        for (int k = 0; k < 3; ++k) {
            if (hours)
                row.elements << SaReportText(QRect(300 + k * 200, 0, 90, 16), plNumber(p.values[size_t(2 * k)]), false, 1);
            if (money)
                row.elements << SaReportText(QRect(395 + k * 200, 0, 95, 16), plNumber(p.values[size_t(2 * k + 1)]), false,
                                        1);
        }
        bands << row;
    }

    // The payer list heads its first column with the repair order's number.
    const QString numberHead = m_columns == TPerfListColumns::PayerType
                                   ? GetLangText(1001422, QStringLiteral("Munkalap szám"))
                                   : GetLangText(1004914, QStringLiteral("Végbizonylat száma"));
    // Without details no voucher rows are printed, so the empty number head leaves out the heads
    // of the number and plate columns as well.
    plPrint(this, bands, GetLangText(1004837, QStringLiteral("Teljesítmény lista dolgozónként")), run.siteHeader,
            run.period, m_heads, run.detailed ? numberHead : QString());
}

// Reads and prints the receptionist list in one go. It keeps vouchers and heads in local variables
// and does not touch m_run; of the shared members only m_prefixes and m_detailSql are renewed.
void Tfrmml::listaReceptionists(const QString &brandCondition, int site)
{
    const QDate from = qiro::ToOptionalQDate(dattol->Date()), to = qiro::ToOptionalQDate(datig->Date());
    const TPerfListFilters filters = PerfListFilters(from.isValid(), to.isValid(), brandCondition, site);
    const QVariant notPaid = chk_notpaid_paragon->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    // Works like the helper in lista, with the three parameters this list can use: each is bound
    // only where its marker stands in the statement.
    const auto open = [&](const QStringList &sql) {
        auto q = std::make_unique<TZRpcClientDBQuery>();
        q->SetSession(RegisterSession());
        q->SetSql(sql);
        q->SetParams(qiro::Params());
        const QString text = sql.join(u'\n');
        if (text.contains(QLatin1String(":pfrom")))
            SetRegisterParam(*q, QStringLiteral("pfrom"), QDateTime(from, QTime(0, 0)));
        if (text.contains(QLatin1String(":pto")))
            SetRegisterParam(*q, QStringLiteral("pto"), QDateTime(to, QTime(23, 59, 59)));
        if (text.contains(QLatin1String(":pnotpaid_paragon")))
            SetRegisterParam(*q, QStringLiteral("pnotpaid_paragon"), notPaid);
        q->Open();
        return q;
    };
    const auto cell = [](TDataSet *q, int row, const QString &field) {
        const TField *f = q->FindField(field);
        return f ? q->ValueAt(row, f) : QVariant();
    };
    struct Voucher
    {
        int receptionist = 0;
        QString name, number, plate;
        // The outer index is the payer column, the inner one the measure: 0 count, 1 hours, 2
        // labour, 3 parts, 4 material, 5 material at list price, 6 other, 7 and 8 labour and parts
        // at list price. The footer picks its lines by these numbers, so they must match the order
        // of PerfReceptionistMeasures.
        QList<std::array<double, 9>> measures; // per payer column
    };
    QList<int> types;
    QStringList heads;
    QList<Voucher> vouchers;
    QStringList siteHeader;
    m_prefixes.clear();
    m_detailSql.clear();
    try {
        auto columns = open(PerfReceptionistColumnSql(filters));
        for (int i = 0; i < columns->RecordCount(); ++i) {
            const int type = cell(columns.get(), i, QStringLiteral("prefix_value")).toInt();
            // Types, heads and m_prefixes grow together, so a repeated type is left out of all
            // three and position n means the same column in each.
            if (types.contains(type))
                continue;
            types << type;
            heads << cell(columns.get(), i, QStringLiteral("description")).toString();
            m_prefixes << QString::number(type);
        }
        if (!types.isEmpty()) {
            m_detailSql = PerfReceptionistDetailSql(types, PerfReceptionistCondition(plKey(cb_worker)), filters);
            auto detail = open(m_detailSql);
            for (int i = 0; i < detail->RecordCount(); ++i) {
                Voucher v;
                v.receptionist = cell(detail.get(), i, QStringLiteral("cus_link_id")).toInt();
                v.name = cell(detail.get(), i, QStringLiteral("cus_link_name")).toString();
                v.number = cell(detail.get(), i, QStringLiteral("szsz")).toString();
                v.plate = cell(detail.get(), i, QStringLiteral("lic_plate_num")).toString();
                for (int n = 0; n < types.size(); ++n) {
                    // A field's name is the measure's name followed by the column number, so
                    // column 1 reads nine fields ending in 1. A missing or null field counts as 0.
                    std::array<double, 9> m{};
                    for (int k = 0; k < 9; ++k)
                        m[size_t(k)] =
                            cell(detail.get(), i, QLatin1String(PerfReceptionistMeasures[k]) + QString::number(n))
                                .toDouble();
                    v.measures << m;
                }
                vouchers << v;
            }
        }
        // Also reached when the period has no payer types at all, since the detail statement is
        // not run then.
        if (vouchers.isEmpty()) {
            WsMessage(1002276, QString());
            dattol->setFocus();
            return;
        }
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->FillReportSiteHeader(siteHeader, dbc_site);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }

    QString currency;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        currency = dm->DefaultCurrencyData().currency_name;
    if (currency.isEmpty())
        currency = QStringLiteral("Ft");
    const int count = int(types.size());
    const int step = plColumnStep(count);
    const bool detailed = reszl->isChecked(), listPriceLine = ListPriceVoucherMode();
    // A line of one measure: caption, unit, one cell per payer column and the total.
    const auto line = [&](TBand &band, int top, const QString &caption, const QString &unit,
                          const QList<double> &values, bool hours, bool bold) {
        band.elements << SaReportText(QRect(60, top, 110, 14), caption, bold);
        band.elements << SaReportText(QRect(plFirstLeft - 55, top, 50, 14), unit, bold);
        const QString mask = hours ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
        // The total adds the unrounded values: two cells of 10.4 are totalled as 20.8 and only
        // then formatted, so it may differ from the sum of the printed cells.
        double total = 0;
        for (int n = 0; n < values.size(); ++n) {
            band.elements << SaReportText(QRect(plFirstLeft + n * step, top, plColumnWidth, 14),
                                     FormatNumberText(mask, values.at(n)), bold, 1);
            total += values.at(n);
        }
        band.elements << SaReportText(QRect(plTotalLeft, top, plColumnWidth, 14), FormatNumberText(mask, total), bold, 1);
    };
    // Turns the table round for one printed line: from the nine measures of each payer column it
    // takes measure k, giving one value per column.
    const auto column = [](const QList<std::array<double, 9>> &sums, int k) {
        QList<double> values;
        for (const auto &m : sums)
            values << m[size_t(k)];
        return values;
    };
    // The eleven footer lines: count, hours, the values, the list values and the two
    // discounts (list value less the value).
    const QString hourText = GetLangText(1004834, QStringLiteral("Óra"));
    // Serves both a receptionist's sums and the grand total. Each entry of the table names a
    // measure by index; a negative number marks a line that is calculated and not read.
    const auto footer = [&](TBand &band, int top, const QList<std::array<double, 9>> &sums) {
        const struct
        {
            const char *caption;
            int measure; // -1, -2: the labour and the parts discount
        } lines[] = {{"Bizonylat", 0},       {"Munkaóra", 1},          {"Munkadíj", 2},
                     {"Alkatrész", 3},       {"Anyag", 4},             {"Anyag (listaár)", 5},
                     {"Egyéb", 6},           {"Munkadíj listaáron", 7}, {"Alkatrész listaáron", 8},
                     {"Munkadíj engedmény", -1}, {"Alkatrész engedmény", -2}};
        int y = top;
        for (const auto &l : lines) {
            QList<double> values;
            if (l.measure >= 0) {
                values = column(sums, l.measure);
            } else {
                // The labour discount is measure 7 less measure 2, the parts discount 8 less 3. A
                // column with labour of 12000 at list price and 10000 charged shows 2000; a price
                // above the list gives a negative figure.
                const QList<double> list = column(sums, l.measure == -1 ? 7 : 8);
                const QList<double> value = column(sums, l.measure == -1 ? 2 : 3);
                for (int n = 0; n < list.size(); ++n)
                    values << list.at(n) - value.at(n);
            }
            // The kind-3 list-price line keeps its place, blank unless that mode is on.
            if (l.measure != 5 || listPriceLine)
                line(band, y, QString::fromUtf8(l.caption),
                     l.measure == 0 ? QStringLiteral("db") : l.measure == 1 ? hourText : currency, values,
                     l.measure == 1, false);
            // Moves on even when the line above was left blank, so the lines below keep their
            // places and the band heights can be fixed.
            y += 14;
        }
    };
    // Like the adding helper of the worker list, but over nine measures per column. The first
    // voucher sets the number of columns, and all vouchers have as many.
    const auto add = [](QList<std::array<double, 9>> &sum, const QList<std::array<double, 9>> &values) {
        if (sum.isEmpty())
            sum = QList<std::array<double, 9>>(values.size(), std::array<double, 9>{});
        for (int n = 0; n < values.size(); ++n)
            for (int k = 0; k < 9; ++k)
                sum[n][size_t(k)] += values.at(n)[size_t(k)];
    };

    QList<TBand> bands;
    QList<std::array<double, 9>> grand;
    // The inner loop advances i through the vouchers of one receptionist. Vouchers have to arrive
    // grouped, because a change of number closes the block and prints its footer.
    for (int i = 0; i < vouchers.size();) {
        const int receptionist = vouchers.at(i).receptionist;
        TBand head;
        head.height = 18;
        head.elements << SaReportText(QRect(0, 2, 400, 16), vouchers.at(i).name, true);
        bands << head;
        QList<std::array<double, 9>> sums;
        for (; i < vouchers.size() && vouchers.at(i).receptionist == receptionist; ++i) {
            const Voucher &v = vouchers.at(i);
            // Added before the detail check, so the footer is complete when vouchers are not
            // listed, which is how this window starts.
            add(sums, v.measures);
            if (!detailed)
                continue;
            TBand row;
            // Three lines of 14 and a gap of 2: hours, labour and parts. The other measures appear
            // only in the footers.
            row.height = 44;
            row.elements << SaReportText(QRect(0, 0, 110, 14), v.number);
            row.elements << SaReportText(QRect(plPlateLeft, 0, 90, 14), v.plate);
            line(row, 0, QString(), hourText, column(v.measures, 1), true, false);
            line(row, 14, QString(), currency, column(v.measures, 2), false, false);
            line(row, 28, QString(), currency, column(v.measures, 3), false, false);
            bands << row;
        }
        TBand foot;
        // Eleven footer lines of 14 make 154, plus a gap of 6. A line added to the footer table
        // needs the factor raised here and in the grand total.
        foot.height = 11 * 14 + 6;
        footer(foot, 0, sums);
        bands << foot;
        add(grand, sums);
    }
    TBand total;
    // The footer starts at 20, below the heading, and ends at 20 + 154 = 174, inside the band's
    // 178.
    total.height = 11 * 14 + 24;
    total.elements << SaReportText(QRect(0, 4, 200, 14), GetLangText(1004836, QStringLiteral("Összesen")), true);
    footer(total, 20, grand);
    bands << total;

    plPrint(this, bands, GetLangText(1011496, QStringLiteral("Teljesítmény lista munkafelvevőnként")), siteHeader,
            AdvFormat(GetLangText(1004838, QString()), {dattol->text(), datig->text()}), heads, QString());
}

// Exports the single items behind the plain worker list. Period, site and the two check boxes are
// passed on; the worker, group and brand boxes are not read here. The query is reused, so it is
// closed before it gets its statement and parameters anew.
void Tfrmml::ZButton3Click()
{
    const QDate from = qiro::ToOptionalQDate(dattol->Date()), to = qiro::ToOptionalQDate(datig->Date());
    const int site = plKey(dbc_site);
    m_xls->Close();
    m_xls->SetSql(PerfListItemsSql());
    m_xls->SetParams(qiro::Params());
    // All five parameters are set at each run, with null standing for a filter that is not given,
    // so no value of the previous export can remain.
    SetRegisterParam(*m_xls, QStringLiteral("fromdate"), from.isValid() ? QVariant(QDateTime(from, QTime(0, 0))) : QVariant());
    SetRegisterParam(*m_xls, QStringLiteral("todate"),
                     to.isValid() ? QVariant(QDateTime(to, QTime(23, 59, 59))) : QVariant());
    SetRegisterParam(*m_xls, QStringLiteral("nullprice"),
                     chk_listprice->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    SetRegisterParam(*m_xls, QStringLiteral("pnotpaid_paragon"),
                     chk_notpaid_paragon->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    SetRegisterParam(*m_xls, QStringLiteral("psite"), site > 0 ? QVariant(site) : QVariant());
    try {
        m_xls->Open();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    ShowGridExportPrint(this, datagrid, windowTitle(), QString(), false, true);
    // Closed only after the export call has returned, because the hidden grid takes its rows from
    // this query.
    m_xls->Close();
}

// The window lives on the stack and exec() returns only when it is closed, so it is destroyed on
// leaving. The main window is its owner, or the active window when there is no main window.
void ShowReceptionistPerformanceList()
{
    Tmllist2_frm window(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                              : QApplication::activeWindow());
    window.exec();
}

void ShowWorkerPerformanceByPayerList()
{
    Tmllist1_frm window(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                              : QApplication::activeWindow());
    window.ora_ft->SetItemIndex(0);
    window.exec();
}

void ShowWorkerPerformanceList()
{
    Tfrmml window(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance()) : QApplication::activeWindow());
    window.ora_ft->SetItemIndex(0);
    window.exec();
}
