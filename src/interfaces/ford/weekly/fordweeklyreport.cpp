/*
 * Shows a modal window with the figures of one week, computed by the stored procedure
 * service_week_1 for a brand and, if given, a site. The first showEvent sets the base week; after
 * that either a typed start date or the spin box moves both dates. Search sends the dates, brand
 * and site and refills the in-memory table behind the grid, which the print button then prints.
 * The date paths share m_setting, so that a date written by code is not taken for one typed by the
 * user.
 */
#include "interfaces/ford/weekly/fordweeklyreport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/rpcmessage.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString wrText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A value below 1.0 counts as an empty edit and gives an invalid QDate, which callers test with
// isValid().
QDate wrDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// Two decimals with the desk's decimal separator.
QString wrFixed(double value)
{
    return FormatNumberText(QStringLiteral("#0.00;-#0.00"), value);
}

} // namespace

namespace qiro::ford {

// Qt numbers the days from Monday = 1 to Sunday = 7. A Wednesday moves by 1 - 3 = -2 days, a
// Monday by 0, and a Sunday goes one day forward instead of six back.
QDate WeeklyReportMonday(const QDate &date)
{
    // Sunday counts as the week's first day: its Monday is the next day.
    return date.dayOfWeek() == 7 ? date.addDays(1) : date.addDays(1 - date.dayOfWeek());
}

// With 40 visits and 10 booked the result is 10 / 40 * 100, shown as "25,00 %" with the Hungarian
// decimal comma. The zero test also keeps the division from running with no visits.
QString WeeklyReportShare(double visits, double booked)
{
    if (visits == 0 || booked == 0)
        return QStringLiteral("0");
    return QLocale(QLocale::Hungarian).toString(booked / visits * 100, 'f', 2) + QStringLiteral(" %");
}

} // namespace qiro::ford

Tford_weekly_report_frm::Tford_weekly_report_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ford_weekly_report_frm"));
    setWindowTitle(wrText(1011679, "Szerviz heti riport"));
    // The table is built and opened once here; Search only replaces its rows, so the two field
    // names must stay the same in both places and in the grid columns.
    mdReport = std::make_unique<TZMemTable>();
    mdReport->FieldDefs().Add(QStringLiteral("description"), ftString, 100);
    mdReport->FieldDefs().Add(QStringLiteral("value"), ftString, 100);
    mdReport->RecreateFields();
    mdReport->Open();
    dsReport = std::make_unique<TDataSource>();
    dsReport->SetDataSet(mdReport.get());

    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    ZUpDown1 = new QSpinBox(this);
    ZUpDown1->setObjectName(QStringLiteral("ZUpDown1"));
    // Positions are weeks relative to the base week set in showEvent. As that is the previous
    // week, 1 reaches the current week and nothing later can be chosen.
    ZUpDown1->setRange(-10000, 1);
    ZUpDown1->setValue(0);
    lb_brand = new QLabel(wrText(2102554, "Márka"), this);
    lb_site = new QLabel(wrText(1003214, "Site"), this);
    dbc_brand = new TZDBLookupComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    dbc_site = new TZDBLookupComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    b_search = NamedButton(this, "b_search", 1000038, "Keres");
    b_search->setDefault(true);
    b_print = NamedButton(this, "b_print", 1000934, "Print");
    b_close = NamedButton(this, "b_close", 1005009, "Kilép");
    grid = new TZcxGrid(this);
    using Column = qiro::masterdata::TRegisterColumn;
    Column description{QStringLiteral("description"), 0, QStringLiteral(" ")};
    description.width = 320;
    tv = qiro::masterdata::CreateRegisterView(
        grid, {description, Column{QStringLiteral("value"), 1000158, QStringLiteral("Érték")}}, dsReport.get());

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(wrText(1004166, "Időszak"), this), 0, 0);
    filters->addWidget(new QLabel(wrText(1005047, "Dátumtól"), this), 0, 1);
    filters->addWidget(dattol, 0, 2);
    filters->addWidget(new QLabel(wrText(1005048, "Dátumig"), this), 0, 3);
    filters->addWidget(datig, 0, 4);
    filters->addWidget(ZUpDown1, 0, 5);
    filters->addWidget(lb_brand, 1, 0);
    filters->addWidget(dbc_brand, 1, 1, 1, 2);
    filters->addWidget(lb_site, 1, 3);
    filters->addWidget(dbc_site, 1, 4, 1, 2);
    filters->addWidget(b_search, 0, 6);
    filters->setColumnStretch(7, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(b_print);
    bottom->addStretch(1);
    bottom->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(820, 420);

    Tdata_mod *dm = Tdata_mod::Instance();
    // A failure while loading the lists is reported and the constructor goes on, so the window
    // still opens. Without a data module no brand or site is preselected.
    try {
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            dbc_brand->SetListSource(base->GetSystemBrandsDS(dm ? dm->CurrentSiteId() : 0));
            dbc_site->SetListSource(base->GetSiteDS(QString(), QString(), 0));
        }
        if (dm) {
            dbc_brand->SetKeyValue(dm->CurrentBrandId());
            dbc_site->SetKeyValue(dm->CurrentSiteId());
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The brand and site show as the main window shows them.
    if (TMainForm *main = qobject_cast<TMainForm *>(owner)) {
        // isVisible() is true only while all parents are shown as well. With an owner other than
        // the main form this block is skipped and both selectors stay on view.
        const bool brand = main->e_brand && main->e_brand->isVisible();
        const bool site = main->e_site && main->e_site->isVisible();
        lb_brand->setVisible(brand);
        dbc_brand->setVisible(brand);
        lb_site->setVisible(site);
        dbc_site->setVisible(site);
    }

    // A typed start date snaps to its Monday and the end date follows: a Thursday moves back three
    // days. Empty dates are ignored, and m_setting stops the handler from reacting to its own
    // SetDate.
    connect(dattol, &TZDateEdit::OnChange, this, [this] {
        if (!m_setting && wrDate(dattol).isValid())
            SetWeek(qiro::ford::WeeklyReportMonday(wrDate(dattol)));
    });
    // Both dates are counted from the base and not from what the edits show, so position -2 is 14
    // days before the base however it was reached. Before the first show there is no base and
    // nothing happens.
    connect(ZUpDown1, qOverload<int>(&QSpinBox::valueChanged), this, [this](int position) {
        if (!m_baseFrom.isValid())
            return;
        m_setting = true;
        const auto done = qScopeGuard([this] { m_setting = false; });
        dattol->SetDate(qiro::ToDateTime(m_baseFrom.addDays(7 * position)));
        datig->SetDate(qiro::ToDateTime(m_baseTo.addDays(7 * position)));
    });
    connect(b_search, &QPushButton::clicked, this, [this] { Search(); });
    connect(b_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), Subtitle(), true, false); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

Tford_weekly_report_frm::~Tford_weekly_report_frm()
{
    // The members mdReport and dsReport are destroyed before the base class deletes the child
    // widgets, so the grid has to let go of its source first. The combo boxes likewise drop the
    // list sources they got from the base data module.
    tv->SetDataSource(nullptr);
    dbc_brand->SetListSource(nullptr);
    dbc_site->SetListSource(nullptr);
}

void Tford_weekly_report_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Qt can send a show event more than once, for instance after minimizing. A valid base means
    // the dates are already set, and the user's choice must not be overwritten.
    if (m_baseFrom.isValid())
        return;
    // Without the flag, the start date handler would run in the middle of the preset.
    m_setting = true;
    const auto done = qScopeGuard([this] { m_setting = false; });
    // The previous week.
    ApplyDateIntervalPreset(dattol, datig, 3);
    m_baseFrom = wrDate(dattol);
    m_baseTo = wrDate(datig);
    dattol->setFocus();
}

// Expects a Monday; adding 6 makes the range end on the Sunday, both days included. The guard
// clears the flag on every way out, exceptions included.
void Tford_weekly_report_frm::SetWeek(const QDate &from)
{
    m_setting = true;
    const auto done = qScopeGuard([this] { m_setting = false; });
    dattol->SetDate(qiro::ToDateTime(from));
    datig->SetDate(qiro::ToDateTime(from.addDays(6)));
}

// Site and brand are named only if their selectors are visible, so the printed heading matches
// what the user can see.
QString Tford_weekly_report_frm::Subtitle() const
{
    QString text = FormatB(wrText(1011178, "%s - %s"), {dattol->text(), datig->text()});
    if (lb_site->isVisible())
        text += u' ' + lb_site->text() + QStringLiteral(": ") + dbc_site->Text();
    if (lb_brand->isVisible())
        text += u' ' + lb_brand->text() + QStringLiteral(": ") + dbc_brand->Text();
    return text;
}

void Tford_weekly_report_frm::Search()
{
    // The brand is compulsory: null, 0 and negative keys all stop here, before any server call.
    if (dbc_brand->KeyValue().isNull() || dbc_brand->KeyValue().toInt() <= 0) {
        AppMessageDlg(wrText(2204421, "Kérem válasszon márkát!"), mtWarning, mbOK);
        dbc_brand->setFocus();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("service_week_1"));
    const auto in = [&sp](const char *name, TFieldType type, const QVariant &value) {
        sp.ParamByName(QLatin1String(name)) = {QLatin1String(name), type, qiro::ParamType::Input, value};
    };
    // Both limits are sent as midnight, so the last day goes out as its start and not its end.
    in("fromdate", ftDateTime, QDateTime(wrDate(dattol), QTime(0, 0)));
    in("todate", ftDateTime, QDateTime(wrDate(datig), QTime(0, 0)));
    in("pbrand_id", ftInteger, dbc_brand->KeyValue().toInt());
    in("pbrand_name", ftString, dbc_brand->Text());
    const int site = dbc_site->isVisible() || !dbc_site->KeyValue().isNull() ? dbc_site->KeyValue().toInt() : 0;
    // A missing site, or a key of 0 or below, goes to the server as null and not as 0.
    in("psite", ftInteger, site > 0 ? QVariant(site) : QVariant());
    const char *const outs[] = {"wBejel_ugyfelek",  "wBejel_ugyfelek_elojegyzes", "szamlazott_ora",
                                "belsobiz_gar_ora", "belsobiz_belso_ora",         "munkaora_munkalap",
                                "alkatresz_munkalap"};
    // The output parameters are declared before the call; the same names are used below to read
    // the results, so the two lists must agree.
    for (const char *name : outs)
        sp.ParamByName(QLatin1String(name)) = {QLatin1String(name), ftFloat, qiro::ParamType::Output, QVariant()};
    // The table is emptied only after a successful call, so on a database error the rows of the
    // previous search stay in the grid.
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        AppMessageDlg(wrText(1001098, "Hiba a pénztár tárolásakor!") + u' ' + QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    const auto out = [&sp](const char *name) { return sp.ParamByName(QLatin1String(name)).value; };
    // The texts are shown as they came and converted only for the share. A null result gives an
    // empty text, which converts to 0 and makes the share "0".
    const QString visits = out("wBejel_ugyfelek").toString(), booked = out("wBejel_ugyfelek_elojegyzes").toString();
    const QList<QPair<int, QString>> rows{
        {1012451, visits},
        {1012452, booked},
        {1012453, qiro::ford::WeeklyReportShare(visits.toDouble(), booked.toDouble())},
        {1012454, out("szamlazott_ora").toString()},
        {1012455, out("belsobiz_gar_ora").toString()},
        {1012456, out("belsobiz_belso_ora").toString()},
        {1012457, wrFixed(out("munkaora_munkalap").toDouble())},
        {1012458, wrFixed(out("alkatresz_munkalap").toDouble())}};
    // Paired with rows by index: entry i is the fallback caption of row i. A row added, removed or
    // moved above needs the same change here, or captions shift and the loop may read past the
    // end.
    static const char *const defaults[] = {"Bejelentkezett ügyfelek",   "Előjegyzett ügyfelek",
                                           "Előjegyzett ügyfelek aránya", "Számlázott munkaóra",
                                           "Garanciális munkaóra",      "Belső munkaóra",
                                           "Eladott munkaóra / munkalap", "Eladott alkatrész (nettó) / munkalap"};
    // The grid is detached while the rows are replaced and attached again once the table stands on
    // its first row.
    tv->SetDataSource(nullptr);
    mdReport->EmptyTable();
    for (int i = 0; i < rows.size(); ++i) {
        mdReport->Append();
        mdReport->FieldByName(QStringLiteral("description"))->SetAsString(wrText(rows.at(i).first, defaults[i]));
        mdReport->FieldByName(QStringLiteral("value"))->SetAsString(rows.at(i).second);
        mdReport->Post();
    }
    mdReport->First();
    tv->SetDataSource(dsReport.get());
}

namespace qiro::ford {

void ShowWeeklyServiceReport()
{
    QWidget *owner = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TMainForm *>(w))
            owner = w;
    // The constructor copies the visibility of brand and site only from a TMainForm owner, which
    // is why the main form is looked up first and the active window is just the fallback.
    Tford_weekly_report_frm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

void RegisterWeeklyServiceReport()
{
    // The opener ignores its owner and arguments, and returns true only after the modal window has
    // been closed.
    TModuleOpeners::Register(QStringLiteral("Open_ford_weekly_report"), [](QWidget *, const QVariantList &) {
        ShowWeeklyServiceReport();
        return true;
    });
}

} // namespace qiro::ford
