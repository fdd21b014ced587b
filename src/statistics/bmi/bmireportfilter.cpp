/*
 * Builds the filter window the report forms derive from and carries a run from the chosen filters
 * to the printed pages. A derived listaClick sets m_siteMemo and m_periodLine, fills the inputs
 * with SetPeriodParams and KeyOrNull, names the outputs with AskFigures, executes the procedure
 * and passes it to PrintFigures. PrintFigures refills m_cells and calls the derived BuildReport,
 * which gets all three members back through PrintSetup. The two header members therefore have to
 * be set before PrintFigures runs.
 */
#include "statistics/bmi/bmireportfilter.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "statistics/bmi/bmireportpages.h"
#include "statistics/core/bmipages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The null value 0 matches KeyOrNull, which turns a key of 0 into a null parameter, so a combo
// with nothing chosen does not narrow the run to a key.
TZDBLookupComboBox *filterCombo(QWidget *owner, const char *name, const char *key, const char *list)
{
    auto *c = new TZDBLookupComboBox(owner);
    c->setObjectName(QLatin1String(name));
    c->SetName(QLatin1String(name));
    c->SetKeyField(QLatin1String(key));
    c->SetListField(QLatin1String(list));
    c->SetNullValue(0);
    return c;
}

} // namespace

// There is no built-in caption to fall back on here, unlike with GetLangText: the text starts as
// the digits of the id, such as "1011178", and LookupLangText gets it to fill in.
QString BmiRequiredText(int id)
{
    QString text = QString::number(id);
    LookupLangText(id, text);
    return text;
}

// intervalPreset goes to the period dialog only; the period the window opens with is set in
// showEvent, whatever preset the derived form passes.
TBmiReportFilterForm::TBmiReportFilterForm(QWidget *owner, int captionId, const char *caption, int intervalPreset)
    : TZForm(owner)
{
    setWindowTitle(GetLangText(captionId, QString::fromUtf8(caption)));
    gb_period = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), this);
    dattol = new TZDateEdit(gb_period);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(gb_period);
    datig->setObjectName(QStringLiteral("datig"));
    // The last day comes from the presets and the period dialog only.
    datig->setEnabled(false);
    b_interval = new QPushButton(QStringLiteral("&---"), gb_period);
    b_interval->setObjectName(QStringLiteral("b_interval"));
    b_interval->setMaximumWidth(40);
    auto *dates = new QHBoxLayout(gb_period);
    dates->addWidget(new QLabel(GetLangText(1005047, QStringLiteral("Dátumtól")), gb_period));
    dates->addWidget(dattol);
    dates->addWidget(new QLabel(GetLangText(1005048, QStringLiteral("Dátumig")), gb_period));
    dates->addWidget(datig);
    dates->addWidget(b_interval);
    dbc_brand = filterCombo(this, "dbc_brand", "BRAND_ID", "BRAND");
    l_brand = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    l_brand->setObjectName(QStringLiteral("l_brand"));
    dbc_site = filterCombo(this, "dbc_site", "SITE_ID", "SITE_NAME");
    lb_site = new QLabel(GetLangText(1003214, QStringLiteral("Site")), this);
    lb_site->setObjectName(QStringLiteral("lb_site"));
    listaBitBtn = new QPushButton(GetLangText(1005044, QStringLiteral("Lista")), this);
    listaBitBtn->setObjectName(QStringLiteral("listaBitBtn"));
    listaBitBtn->setDefault(true);
    details_btn = new QPushButton(GetLangText(1001120, QStringLiteral("Részletek")), this);
    details_btn->setObjectName(QStringLiteral("details_btn"));
    kilepbtn = new QPushButton(GetLangText(1005009, QStringLiteral("Kilép")), this);
    kilepbtn->setObjectName(QStringLiteral("kilepbtn"));
    auto *grid = new QGridLayout;
    grid->addWidget(gb_period, 0, 0, 1, 4);
    grid->addWidget(lb_site, 1, 0);
    grid->addWidget(dbc_site, 1, 1);
    grid->addWidget(l_brand, 1, 2);
    grid->addWidget(dbc_brand, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(listaBitBtn);
    buttons->addWidget(details_btn);
    buttons->addWidget(kilepbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(560, 170);
    // The captured preset is const inside the lambda, so the dialog gets a local int. Each click
    // starts again from the form's own preset, -1 for the parts form and 4 for the service form.
    connect(b_interval, &QPushButton::clicked, this, [this, intervalPreset] {
        int preset = intervalPreset;
        ShowDateIntervalDialog(gb_period->title(), dattol, datig, preset, false, false);
    });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] { listaClick(); });
    // DatesLine needs a stored text and can throw. The error is handled here because it must not
    // leave a Qt slot; m_periodLine then keeps its former value and the details stay closed.
    connect(details_btn, &QPushButton::clicked, this, [this] {
        try {
            // The details' print subtitles never name the site or the brand.
            m_periodLine = DatesLine();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
            return;
        }
        openDetails();
    });
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBmiReportFilterForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Qt sends a show event each time the window is shown again, so without this flag a later one
    // would overwrite the dates the user has set.
    if (m_shown)
        return;
    m_shown = true;
    // The previous calendar month.
    ApplyDateIntervalPreset(dattol, datig, 6);
    dattol->setFocus();
}

// Needs an existing Tdata_mod, which the Show functions check before they create a form. Without a
// Tbase_datas_modul the combos get no lists, but their keys are still set.
void TBmiReportFilterForm::LoadFilters()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dbc_brand->SetListSource(base->GetSystemBrandsDS(0));
        dbc_site->SetListSource(base->GetSiteDS(QString(), QString(), 0));
    }
    dbc_brand->SetKeyValue(dm->CurrentBrandId());
    dbc_site->SetKeyValue(dm->OwnSiteId());
    const TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the control itself was hidden, while isVisible would also be false
    // when just its window is not on screen. With no main window both filters are hidden here, yet
    // their keys still go to the procedure.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);
}

QString TBmiReportFilterForm::DatesLine() const
{
    return FormatB(BmiRequiredText(1011178), {dattol->text(), datig->text()});
}

// An empty date field gives a null QDate, which SetPeriodParams passes on as a null parameter.
QDate TBmiReportFilterForm::FromDate() const
{
    return dattol->HasDateText() ? qiro::ToQDate(dattol->Date()) : QDate();
}

QDate TBmiReportFilterForm::ToDate() const
{
    return datig->HasDateText() ? qiro::ToQDate(datig->Date()) : QDate();
}

// The labels count as visible only while this window is on screen, so a line built before it is
// shown holds the dates alone. With both filters showing, the dates are followed by " Site: " with
// the site's text and " Márka: " with the brand's, in the stored captions.
QString TBmiReportFilterForm::FilterPeriodLine() const
{
    QString line = DatesLine();
    if (lb_site->isVisible())
        line += u' ' + lb_site->text() + QStringLiteral(": ") + dbc_site->Text();
    if (l_brand->isVisible())
        line += u' ' + l_brand->text() + QStringLiteral(": ") + dbc_brand->Text();
    return line;
}

// A key of 7 stays 7. A key of 0, a negative one, or an empty value, which toInt reads as 0,
// becomes null.
QVariant TBmiReportFilterForm::KeyOrNull(const TZDBLookupComboBox *combo)
{
    const int key = combo->KeyValue().toInt();
    return key > 0 ? QVariant(key) : QVariant();
}

// The last day is sent as its end because midnight would cut off everything dated later on that
// day. A missing date goes as null on its own side, so one end of the period can be set without
// the other.
void TBmiReportFilterForm::SetPeriodParams(TZRpcClientDBStoredProc &sp, const QString &fromName,
                                           const QString &toName) const
{
    const QDate from = FromDate();
    const QDate to = ToDate();
    sp.ParamByName(fromName) = {fromName, ftDateTime, qiro::ParamType::Input,
                                from.isValid() ? QVariant(QDateTime(from, QTime(0, 0))) : QVariant()};
    sp.ParamByName(toName) = {toName, ftDateTime, qiro::ParamType::Input,
                              to.isValid() ? QVariant(qiro::statistics::BmiDayEnd(to, 0.9999)) : QVariant()};
}

// Has to run before ExecProc, with the same list of names that PrintFigures reads afterwards.
void TBmiReportFilterForm::AskFigures(TZRpcClientDBStoredProc &sp, const QStringList &outputs)
{
    for (const QString &name : outputs)
        sp.ParamByName(name) = {name, ftFloat, qiro::ParamType::Output, {}};
}

// m_cells receives just what the figures function returns, so that function must pass on the base
// figures that are to be printed as well as the ones it derives. The cells are cleared first so
// that no figure of an earlier run remains.
void TBmiReportFilterForm::PrintFigures(
    TZRpcClientDBStoredProc &sp, const QStringList &outputs,
    const std::function<QHash<QString, double>(const QHash<QString, double> &)> &figures)
{
    QHash<QString, double> read;
    for (const QString &name : outputs)
        read.insert(name, sp.ParamByName(name).value.toDouble());
    m_cells.clear();
    const QHash<QString, double> derived = figures(read);
    for (auto it = derived.constBegin(); it != derived.constEnd(); ++it)
        m_cells.insert(it.key(), qiro::statistics::BmiFigureText(it.value()));
    // BuildReport reads m_cells, so it comes after the loop. The report is owned here and lives
    // until the print call returns.
    const auto report = BuildReport();
    PrintQuickReport(this, report.get(), true);
}

// The two functions in the setup capture this form, so the setup must not outlive it. They look
// captions and cells up when called; a cell the run did not produce gives an empty text.
qiro::statistics::TBmiPrintSetup TBmiReportFilterForm::PrintSetup() const
{
    qiro::statistics::TBmiPrintSetup setup;
    setup.rowCodes = false;
    setup.siteMemo = m_siteMemo;
    setup.periodLine = m_periodLine;
    setup.rowName = [this](const qiro::statistics::TBmiRow &row) { return RowCaption(row.code); };
    setup.cellText = [this](const qiro::statistics::TBmiRow &row, const QString &key) {
        return m_cells.value(qiro::statistics::BmiOutputName(row.code, key));
    };
    return setup;
}
