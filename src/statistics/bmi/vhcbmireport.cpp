/*
 * Runs the parameter dialog of the vehicle BMI report. The list button sends the interval, brand
 * and net-amount option to a stored procedure chosen by the vehicle kind, turns its outputs into
 * cell texts and row names held in the form, and builds the printed pages from those two maps, so
 * filling has to come before building. A second path sends the same interval to another procedure
 * once per checked site, and a third hands the choice over to the details window. Lists must be
 * loaded before the dialog is executed, because the brand and site defaults are set there.
 */
#include "statistics/bmi/vhcbmireport.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "exchange/jobs/jobshelpers.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "statistics/bmi/bmireportpages.h"
#include "statistics/common/statisticslanguage.h"
#include "statistics/common/statisticsservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::statistics;
using qiro::report::TZBandReport;

namespace {

// The literals hold accented Hungarian letters as UTF-8 bytes, so they are decoded explicitly
// before they go to the language store along with the id.
QString vbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A text the language store must hold: a missing id ends the run with the store's error.
QString storedText(int id)
{
    // Starts as the digits of the id, e.g. "1011178", and is passed to the lookup to be replaced
    // by the stored text.
    QString text = QString::number(id);
    LookupLangText(id, text);
    return text;
}

// Sets up a multi-select combo without any rows; LoadLists attaches the data source later. The key
// field supplies the strings that CheckComboSelectedKeys returns, the list field what the user
// reads.
TZDBCheckComboBox *newCheckCombo(QWidget *owner, const char *name, const char *keyField, const char *listField)
{
    auto *c = new TZDBCheckComboBox(owner);
    c->setObjectName(QLatin1String(name));
    c->SetName(QLatin1String(name));
    c->SetKeyField(QLatin1String(keyField));
    c->SetListField(QLatin1String(listField));
    c->SetUseMultipleText(true);
    return c;
}

} // namespace

// Only builds and wires the controls. The kind is fixed here and later decides the procedure, its
// outputs, the tables and the page split, so one form instance serves one kind.
Tfrm_vhc_bmi_report::Tfrm_vhc_bmi_report(QWidget *owner, EBmiVehicleKind kind) : TZForm(owner), m_kind(kind)
{
    setObjectName(QStringLiteral("frm_vhc_bmi_report"));
    setWindowTitle(vbText(1003741, "BMI Előzetes statisztika ").trimmed());
    gb_date_intervallum = new QGroupBox(vbText(1004166, "Időszak"), this);
    gb_date_intervallum->setObjectName(QStringLiteral("gb_date_intervallum"));
    de_date_from = new TZDateEdit(gb_date_intervallum);
    de_date_from->setObjectName(QStringLiteral("de_date_from"));
    de_date_to = new TZDateEdit(gb_date_intervallum);
    de_date_to->setObjectName(QStringLiteral("de_date_to"));
    btn_date_choi = new QPushButton(QStringLiteral("&---"), gb_date_intervallum);
    btn_date_choi->setObjectName(QStringLiteral("btn_date_choi"));
    btn_date_choi->setMaximumWidth(40);
    auto *from = new QLabel(vbText(1005047, "&Dátumtól"), gb_date_intervallum);
    from->setBuddy(de_date_from);
    auto *to = new QLabel(vbText(1005048, "Dát&umig"), gb_date_intervallum);
    to->setBuddy(de_date_to);
    auto *dates = new QHBoxLayout(gb_date_intervallum);
    dates->addWidget(from);
    dates->addWidget(de_date_from);
    dates->addWidget(to);
    dates->addWidget(de_date_to);
    dates->addWidget(btn_date_choi);

    dbc_brand = newCheckCombo(this, "dbc_brand", "BRAND_ID", "BRAND");
    lb_brand = new QLabel(vbText(2102554, "Márka"), this);
    lb_brand->setBuddy(dbc_brand);
    dbc_site = newCheckCombo(this, "dbc_site", "SITE_ID", "SITE_NAME");
    lb_site = new QLabel(vbText(1003214, "Site"), this);
    lb_site->setObjectName(QStringLiteral("lb_site"));
    lb_site->setBuddy(dbc_site);
    chk_full_vegszla_netto = new QCheckBox(vbText(1011971, "Gépkocsi végszámla teljes nettó összegel"), this);
    chk_full_vegszla_netto->setObjectName(QStringLiteral("chk_full_vegszla_netto"));
    chk_full_vegszla_netto->setChecked(true);

    b_to_change = new QPushButton(vbText(1011605, "Könyvelésre felad"), this);
    b_to_change->setObjectName(QStringLiteral("b_to_change"));
    // Stays off until datesChanged finds text in both date edits.
    b_to_change->setEnabled(false);
    btn_lista = new QPushButton(vbText(1005044, "&Lista"), this);
    btn_lista->setObjectName(QStringLiteral("btn_lista"));
    btn_lista->setDefault(true);
    btn_details = new QPushButton(vbText(1008745, "&Részletek"), this);
    btn_details->setObjectName(QStringLiteral("btn_details"));
    btn_exit = new QPushButton(vbText(1005009, "Kilé&p"), this);
    btn_exit->setObjectName(QStringLiteral("btn_exit"));

    auto *grid = new QGridLayout;
    grid->addWidget(gb_date_intervallum, 0, 0, 1, 4);
    grid->addWidget(lb_brand, 1, 0);
    grid->addWidget(dbc_brand, 1, 1);
    grid->addWidget(lb_site, 1, 2);
    grid->addWidget(dbc_site, 1, 3);
    grid->addWidget(chk_full_vegszla_netto, 2, 0, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_to_change);
    buttons->addStretch();
    buttons->addWidget(btn_lista);
    buttons->addWidget(btn_details);
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(btn_date_choi, &QPushButton::clicked, this, &Tfrm_vhc_bmi_report::btn_date_choiClick);
    // textChanged also fires when the text is set by code, so dates filled in by the interval
    // dialog update the button just as typed ones do.
    connect(de_date_from, &QLineEdit::textChanged, this, &Tfrm_vhc_bmi_report::datesChanged);
    connect(de_date_to, &QLineEdit::textChanged, this, &Tfrm_vhc_bmi_report::datesChanged);
    connect(btn_lista, &QPushButton::clicked, this, &Tfrm_vhc_bmi_report::btn_listaClick);
    connect(b_to_change, &QPushButton::clicked, this, &Tfrm_vhc_bmi_report::b_to_changeClick);
    connect(btn_details, &QPushButton::clicked, this, &Tfrm_vhc_bmi_report::btn_detailsClick);
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_vhc_bmi_report::~Tfrm_vhc_bmi_report() = default;

void Tfrm_vhc_bmi_report::showEvent(QShowEvent *event)
{
    // The base class handles the event first and the fixed size is applied after it, at each show.
    TZForm::showEvent(event);
    // Only the parameter panel is on screen; the pages are printed.
    resize(530, 153);
}

// Tests just the presence of both dates; the site choice is checked in b_to_changeClick itself.
void Tfrm_vhc_bmi_report::datesChanged()
{
    b_to_change->setEnabled(de_date_from->HasDateText() && de_date_to->HasDateText());
}

void Tfrm_vhc_bmi_report::btn_date_choiClick()
{
    // A local variable, so each click starts from the same preset and an earlier choice is not
    // remembered.
    int preset = 4;
    ShowDateIntervalDialog(gb_date_intervallum->title(), de_date_from, de_date_to, preset, true, false);
}

// Returns the first checked key as a number: with "7" and "12" checked the result is 7. Nothing
// checked, or a key that is not a number, gives 0, which the procedure calls turn into a null
// parameter.
int Tfrm_vhc_bmi_report::brandKey() const
{
    const QStringList keys = CheckComboSelectedKeys(dbc_brand);
    return keys.isEmpty() ? 0 : keys.first().toInt();
}

// Guards the list and the details, which need a brand. On refusal it warns and moves the focus to
// the combo, so callers just return.
bool Tfrm_vhc_bmi_report::checkBrand()
{
    if (!CheckComboSelectedKeys(dbc_brand).isEmpty())
        return true;
    AppMessageDlg(vbText(2204421, "Kérem válasszon márkát!"), mtWarning, mbOK);
    dbc_brand->setFocus();
    return false;
}

// Validates, runs the procedure, gathers the header and category names, fills the cell maps and
// prints, all in one go. An exception at any step after the validation is handled at the end and
// the remaining steps, printing included, are skipped.
void Tfrm_vhc_bmi_report::btn_listaClick()
{
    // The start date is tested first and the loop stops at the first empty edit, so two missing
    // dates give one message and the focus lands on the start date.
    for (TZDateEdit *edit : {de_date_from, de_date_to})
        if (!edit->HasDateText()) {
            AppMessageDlg(vbText(1008660, "Incorrect date."), mtWarning, mbOK);
            edit->setFocus();
            return;
        }
    if (!checkBrand())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        // The procedure and the output names below both come from m_kind and have to agree with
        // each other.
        sp.SetStoredProcName(BmiVehicleProcedure(m_kind));
        // The figures are asked for the session's own site; the site combo is read only by
        // b_to_changeClick.
        sp.ParamByName(QStringLiteral("psite")) = {QStringLiteral("psite"), ftInteger, qiro::ParamType::Input,
                                                   dm->OwnSiteId()};
        // The option travels as "y" when ticked and as null when not, never as "n".
        sp.ParamByName(QStringLiteral("pfull_netto")) = {
            QStringLiteral("pfull_netto"), ftString, qiro::ParamType::Input,
            chk_full_vegszla_netto->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()};
        const QDate from = qiro::ToQDate(de_date_from->Date());
        const QDate to = qiro::ToQDate(de_date_to->Date());
        sp.ParamByName(QStringLiteral("pfromdate")) = {QStringLiteral("pfromdate"), ftDate, qiro::ParamType::Input,
                                                       QDateTime(from, QTime(0, 0))};
        // The upper bound carries a time of day from BmiDayEnd, since a bound at midnight would
        // leave out the hours of the last day.
        sp.ParamByName(QStringLiteral("ptodate")) = {QStringLiteral("ptodate"), ftDateTime, qiro::ParamType::Input,
                                                     BmiDayEnd(to, 0.9999)};
        const int brand = brandKey();
        sp.ParamByName(QStringLiteral("PBRAND_ID")) = {QStringLiteral("PBRAND_ID"), ftInteger,
                                                       qiro::ParamType::Input,
                                                       brand > 0 ? QVariant(brand) : QVariant()};
        const QStringList outputs = BmiVehicleOutputs(m_kind);
        // The outputs are declared before the call and read back under the same names after it.
        for (const QString &name : outputs)
            sp.ParamByName(name) = {name, ftFloat, qiro::ParamType::Output, {}};
        sp.ExecProc();
        QHash<QString, double> figures;
        for (const QString &name : outputs)
            figures.insert(name, sp.ParamByName(name).value.toDouble()); // null reads as 0

        // Uses the text shown in the edits, so the printed period matches what the user sees on
        // screen.
        m_periodLine = FormatB(storedText(1011178), {de_date_from->text(), de_date_to->text()});
        // The form stays open after printing and the list can be run again, so the header is
        // rebuilt from empty each time.
        m_siteMemo.clear();
        dm->FillReportSiteHeader(m_siteMemo);
        TZRpcClientDBQuery categories;
        categories.SetSession(dm->GetAppSession());
        // "order by 2" sorts by bmi_model_category, which decides the row that wins below when a
        // code occurs more than once.
        categories.SetSql({QStringLiteral("select n.code, n.bmi_model_category, "
                                          "paramsname('ncar_BMI_model_category', :langid, bmi_model_category) "
                                          "description from ncar_BMI_model_category n order by 2")});
        qiro::exchange::BindQueryParam(categories, QStringLiteral("langid"), StatisticsLanguageId());
        categories.Open();
        QHash<QString, QString> names;
        for (categories.First(); !categories.Eof(); categories.Next()) {
            const QString code = categories.FieldByName(QStringLiteral("code"))->AsString();
            // Keeps the first description of a code. If a code comes with categories 3 and 5, the
            // row of 3 arrives first and its text is used.
            if (!names.contains(code))
                names.insert(code, categories.FieldByName(QStringLiteral("description"))->AsString().trimmed());
        }
        // Both maps are emptied even when fill is skipped; otherwise the figures of an earlier run
        // would be printed again.
        m_cells.clear();
        m_rowNames.clear();
        // Without a category the sections stay empty; the pages still go to print.
        if (!categories.IsEmpty())
            fill(figures, names);
        // Reads m_cells, m_rowNames, m_periodLine and m_siteMemo, so it must come after all of
        // them are set. The vector owns the reports and has to outlive the print calls, which
        // receive raw pointers.
        auto reports = BuildReports();
        // Only this kind yields two reports, so index 1 exists in this branch alone. They use
        // different paper, and a message comes before each of the two print calls.
        if (m_kind == EBmiVehicleKind::NewVehicles) {
            AppMessageDlg(storedText(1008737), mtInformation, mbOK);
            PrintQuickReport(this, reports.at(0).get(), true);
            AppMessageDlg(storedText(1008738), mtInformation, mbOK);
            PrintQuickReport(this, reports.at(1).get(), true);
        } else {
            PrintQuickReport(this, reports.at(0).get(), true);
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Walks the tables of the kind and stores one text per row and key. BmiOutputName builds the name
// for the procedure output, for the figure and for the cell alike, which is what ties the three
// together; BuildReports looks cells up with the same call.
void Tfrm_vhc_bmi_report::fill(const QHash<QString, double> &figures, const QHash<QString, QString> &categoryNames)
{
    for (const TBmiTable &table : BmiVehicleTables(m_kind))
        for (const TBmiRow &row : table.rows) {
            // Rows without a category code get no entry here and are named by their caption in
            // BuildReports. A code the query did not return gets an empty name.
            if (!row.categoryCode.isEmpty())
                m_rowNames.insert(row.code, categoryNames.value(row.categoryCode));
            for (const QString &key : row.keys) {
                const QString name = BmiOutputName(row.code, key);
                // A name absent from the figures reads as 0 and is still formatted, unlike a cell
                // that was never stored, which prints as empty text.
                m_cells.insert(name, BmiFigureText(figures.value(name)));
            }
        }
}

std::vector<std::unique_ptr<TZBandReport>> Tfrm_vhc_bmi_report::BuildReports() const
{
    // Kind 1 prints pages 1-3 on A4 and page 4 on Letter; kind 2 pages 5-6 on Letter.
    QList<QList<int>> reportPages;
    if (m_kind == EBmiVehicleKind::NewVehicles)
        reportPages = {{1, 2, 3}, {4}};
    else
        reportPages = {{5, 6}};
    // One setup serves all reports of the run; the loop changes only its paper flag.
    TBmiPrintSetup setup;
    setup.siteMemo = m_siteMemo;
    setup.periodLine = m_periodLine;
    // The callbacks capture the form and read its maps when called, so the form must be alive and
    // the maps unchanged while they are in use.
    setup.rowName = [this](const TBmiRow &row) {
        return row.categoryCode.isEmpty() ? GetLangText(row.captionId, row.caption) : m_rowNames.value(row.code);
    };
    setup.cellText = [this](const TBmiRow &row, const QString &key) {
        return m_cells.value(BmiOutputName(row.code, key));
    };
    std::vector<std::unique_ptr<TZBandReport>> out;
    for (const QList<int> &numbers : reportPages) {
        QList<TBmiPrintPage> pages;
        for (int page : numbers) {
            TBmiPrintPage printPage{BmiPageTitleId(page), BmiPageTitle(page), {}};
            // Tables keep the order of BmiVehicleTables. A page that no table refers to is still
            // added, with its title alone.
            for (const TBmiTable &table : BmiVehicleTables(m_kind))
                if (table.page == page)
                    printPage.tables << table;
            pages << printPage;
        }
        // The first page number decides the paper of the whole report: {1, 2, 3} starts at 1 and
        // stays on A4, while {4} and {5, 6} go on Letter. Pages of different paper therefore
        // cannot share a list.
        setup.letter = numbers.first() >= 4;
        out.push_back(BuildBmiReport(pages, setup));
    }
    return out;
}

// Calls pre_bmi_data once for each checked site over the same interval and brand. With no site
// checked it returns silently, and with no brand checked it goes on and passes null for it.
void Tfrm_vhc_bmi_report::b_to_changeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QStringList sites = CheckComboSelectedKeys(dbc_site);
    if (sites.isEmpty())
        return;
    const QDate from = qiro::ToQDate(de_date_from->Date());
    const QDate to = qiro::ToQDate(de_date_to->Date());
    const int brand = brandKey();
    qint64 lastId = 0;
    try {
        for (const QString &site : sites) {
            // Created anew for each site, so no parameter or output value carries over from the
            // previous call.
            TZRpcClientDBStoredProc sp;
            sp.SetSession(dm->GetAppSession());
            sp.SetStoredProcName(QStringLiteral("pre_bmi_data"));
            const int siteId = site.toInt();
            // A key that is 0 or not a number is sent as null.
            sp.ParamByName(QStringLiteral("psite")) = {QStringLiteral("psite"), ftInteger, qiro::ParamType::Input,
                                                       siteId > 0 ? QVariant(siteId) : QVariant()};
            sp.ParamByName(QStringLiteral("pfromdate")) = {QStringLiteral("pfromdate"), ftDateTime,
                                                           qiro::ParamType::Input, QDateTime(from, QTime(0, 0))};
            sp.ParamByName(QStringLiteral("ptodate")) = {QStringLiteral("ptodate"), ftDateTime,
                                                         qiro::ParamType::Input, BmiDayEnd(to, 0.99999)};
            sp.ParamByName(QStringLiteral("pbrand_id")) = {QStringLiteral("pbrand_id"), ftInteger,
                                                           qiro::ParamType::Input,
                                                           brand > 0 ? QVariant(brand) : QVariant()};
            sp.ParamByName(QStringLiteral("pbmi_id")) = {QStringLiteral("pbmi_id"), ftFloat,
                                                         qiro::ParamType::Output, {}};
            sp.ExecProc();
            // The id comes back as a floating-point output and is rounded to a whole number; a
            // null reads as 0.
            lastId = qRound64(sp.ParamByName(QStringLiteral("pbmi_id")).value.toDouble());
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        // A failure leaves the loop, so the sites after it are not sent and no confirmation
        // appears.
        return;
    }
    if (lastId > 0)
        AppMessageDlg(vbText(1011861, "elküldve"), mtInformation, mbOK);
}

// Needs a brand but no dates: an empty edit leaves the request's date field as the request type
// initialises it.
void Tfrm_vhc_bmi_report::btn_detailsClick()
{
    if (!checkBrand())
        return;
    TVhcBmiDetailsRequest request;
    request.owner = this;
    request.brandId = brandKey();
    if (de_date_from->HasDateText())
        request.dateFrom = qiro::ToQDate(de_date_from->Date());
    if (de_date_to->HasDateText())
        request.dateTo = qiro::ToQDate(de_date_to->Date());
    TStatisticsServices::ShowVhcBmiDetails(request);
}

// Must run before the form is executed; false means that a list failed to load, the error has been
// handled and the form should not open. Without a Tbase_datas_modul instance the combos get no
// source, yet the result is still true.
bool Tfrm_vhc_bmi_report::LoadLists()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        try {
            dbc_brand->SetListSource(bd->GetSystemBrandsDS(0));
            dbc_site->SetListSource(bd->GetSiteDS(QString(), QString(), 0));
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return false;
        }
    }
    // The session's brand and site start checked.
    CheckComboSelectKeys(dbc_brand, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
    CheckComboSelectKeys(dbc_site, QString::number(dm->OwnSiteId()), QStringLiteral(","), true);
    // Without the right the combo is locked with the session's brand checked, and that brand is
    // still used, since brandKey reads the selection whether or not the control is enabled.
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    const TMainForm *main = TMainForm::Instance();
    // The site combo follows the main form's e_site: it is hidden only when that control exists
    // and was hidden. The checked own site remains selected in the hidden combo, so
    // b_to_changeClick still has a site to send.
    const bool siteShown = !main || !main->e_site || !main->e_site->isHidden();
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);
    return true;
}

// Passes the gates in order: data module, user right for the kind, required setting, loaded lists.
// The dialog then runs modally and is destroyed on return.
void ShowVhcBmiReport(int kind)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Only 1 selects new vehicles; any other number, 2 or 0 alike, means used ones.
    const EBmiVehicleKind k = kind == 1 ? EBmiVehicleKind::NewVehicles : EBmiVehicleKind::UsedVehicles;
    if (!dm->CheckRight(k == EBmiVehicleKind::NewVehicles ? QStringLiteral("BMI_newcar")
                                                          : QStringLiteral("BMI_usedcar")))
        return;
    // A value of 0 counts as not set and stops the opening with a notice naming the setting.
    if (dm->GetSysParamInt(QStringLiteral("selected_brand_custype")) == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("selected_brand_custype"));
        return;
    }
    Tfrm_vhc_bmi_report form(QApplication::activeWindow(), k);
    if (!form.LoadLists())
        return;
    form.exec();
}

// Binds each opener name to its kind. The arguments are ignored, and the opener reports true even
// when ShowVhcBmiReport returned early because of a missing right or setting.
void RegisterVhcBmiReport()
{
    TModuleOpeners::Register(QStringLiteral("Open_vhc_bmi_report_1"), [](QWidget *, const QVariantList &) {
        ShowVhcBmiReport(1);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_bmi_report_2"), [](QWidget *, const QVariantList &) {
        ShowVhcBmiReport(2);
        return true;
    });
}
