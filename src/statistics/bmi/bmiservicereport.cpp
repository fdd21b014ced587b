/*
 * Runs the workshop report: it has the server compute the base figures with BMI_SERVICE and prints
 * the service pages in landscape. The steps are those of the base form, with two differences from
 * the parts report: the captions are read again at each run, not when the window opens, and one
 * database error code gets its own message. PrintFigures ends in BuildReport, which calls
 * RowCaption for the rows, so loadCaptions has to come before it.
 */
#include "statistics/bmi/bmiservicereport.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "statistics/bmi/bmicategories.h"
#include "statistics/bmi/bmidetailsform.h"
#include "statistics/bmi/bmireportpages.h"
#include "statistics/common/statisticslanguage.h"
#include "statistics/core/bmiservicepage.h"

#include <QApplication>

using namespace qiro::statistics;

Tbmi_service_report_frm::Tbmi_service_report_frm(QWidget *owner)
    : TBmiReportFilterForm(owner, 1003763, "BMI előzetes statisztika (szerviz)", 4)
{
    setObjectName(QStringLiteral("bmi_service_report_frm"));
}

Tbmi_service_report_frm::~Tbmi_service_report_frm() = default;

// Clears the hash before filling it, so a name deleted on the server falls back to the row's own
// caption at the next run.
void Tbmi_service_report_frm::loadCaptions()
{
    m_captions.clear();
    // Only categories 1 to 3 are kept, under "bmi:1", "bmi:2" and "bmi:3"; BmiCategoryNames may
    // return others.
    for (const auto &[id, name] : BmiCategoryNames())
        if (id >= 1 && id <= 3)
            m_captions.insert(QStringLiteral("bmi:%1").arg(id), name);
    // One query for each type, both writing under "cost:" and the code. The types share one key
    // space, so a code found under both F and G ends with the name from G, which is read last.
    for (const char *type : {"F", "G"}) {
        TZRpcClientDBQuery q;
        q.SetSession(Tdata_mod::Instance()->GetAppSession());
        q.SetSql({QStringLiteral("select code, paramsname('CAR_BMI_BOOK_CATEGORY', :langid, bmi_car_category) "
                                 "description from car_bmi_book_category where typ = :type order by 2")});
        qiro::exchange::BindQueryParam(q, QStringLiteral("langid"), StatisticsLanguageId());
        qiro::exchange::BindQueryParam(q, QStringLiteral("type"), QString::fromLatin1(type));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            m_captions.insert(QStringLiteral("cost:") + q.FieldByName(QStringLiteral("code"))->AsString(),
                              q.FieldByName(QStringLiteral("description"))->AsString().trimmed());
    }
}

// Searches all pages for the code and takes the first match. The loaded name wins over the
// language text; an unknown code gives an empty string.
QString Tbmi_service_report_frm::RowCaption(const QString &rowCode) const
{
    for (const TBmiServicePage &page : BmiServicePages())
        for (const TBmiTable &table : page.tables)
            for (const TBmiRow &row : table.rows)
                if (row.code == rowCode)
                    return m_captions.value(row.captionSource, GetLangText(row.captionId, row.caption));
    return QString();
}

// Header, period line and captions are set before the procedure runs, because PrintFigures builds
// the report from them at once.
void Tbmi_service_report_frm::listaClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        // Both pages head with the user's own site, whichever site is chosen.
        m_siteMemo.clear();
        dm->FillReportSiteHeader(m_siteMemo);
        m_periodLine = FilterPeriodLine();
        loadCaptions();
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("BMI_SERVICE"));
        SetPeriodParams(sp, QStringLiteral("fromdate"), QStringLiteral("todate"));
        sp.ParamByName(QStringLiteral("pbrand_id")) = {QStringLiteral("pbrand_id"), ftInteger,
                                                       qiro::ParamType::Input, KeyOrNull(dbc_brand)};
        sp.ParamByName(QStringLiteral("psite_id")) = {QStringLiteral("psite_id"), ftInteger, qiro::ParamType::Input,
                                                      KeyOrNull(dbc_site)};
        // The order of the names does not matter, but the list passed to AskFigures must be the
        // one PrintFigures reads.
        const QStringList outputs = BmiServiceOutputs();
        AskFigures(sp, outputs);
        // The inner try singles out error code -20000, which has a cause the user can remove. Any
        // other database error is thrown on to the enclosing try, which shows it in the usual way.
        try {
            sp.ExecProc();
        } catch (const EZClientDBError &e) {
            if (e.ErrorCode() != -20000)
                throw;
            // Without the workers' wage categories the costs cannot be figured.
            AppMessageDlg(GetLangText(9940012, QStringLiteral("Állítsa be a dolgozók bérkategóroáit!")), mtWarning,
                          mbOK);
            // Leaves before PrintFigures, so nothing is printed and m_cells is not touched.
            return;
        }
        PrintFigures(sp, outputs, BmiServiceFigures);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Modal, like the details of the parts report: the form is destroyed once exec returns.
void Tbmi_service_report_frm::openDetails()
{
    Tbmi_service_details_frm details(this);
    details.exec();
}

// Takes the common setup and changes only the orientation. The pages keep the order of
// BmiServicePages, and each starts on a new sheet.
std::unique_ptr<qiro::report::TZBandReport> Tbmi_service_report_frm::BuildReport() const
{
    TBmiPrintSetup setup = PrintSetup();
    setup.landscape = true;
    QList<TBmiPrintPage> pages;
    for (const TBmiServicePage &page : BmiServicePages())
        pages << TBmiPrintPage{page.titleId, page.title, page.tables};
    return BuildBmiReport(pages, setup);
}

// Without the data module or the right nothing opens. Only the filters are loaded here; the
// captions wait for the first run, so an error in them is shown inside the open window.
void ShowBmiServiceReport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("BMI_service")))
        return;
    // The active window serves as the owner when there is no main window.
    Tbmi_service_report_frm form(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                                       : QApplication::activeWindow());
    try {
        form.LoadFilters();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&form, e);
        return;
    }
    form.exec();
}

// The opener takes no arguments into account and reports true whether or not the window could be
// opened.
void RegisterBmiServiceReport()
{
    TModuleOpeners::Register(QStringLiteral("Open_bmi_service_report"), [](QWidget *, const QVariantList &) {
        ShowBmiServiceReport();
        return true;
    });
}
