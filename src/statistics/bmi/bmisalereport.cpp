/*
 * Runs the parts report: it loads the filters and row captions, has the server compute the base
 * figures with BMI_PART_SALE, and prints one page of them. ShowBmiSaleReport checks the right and
 * calls Load before the window opens, because RowCaption looks names up in m_captions while the
 * report is being built. listaClick then follows the base form's order: header and period line,
 * inputs, outputs, execution, PrintFigures. PrintFigures comes back to BuildReport and RowCaption
 * here.
 */
#include "statistics/bmi/bmisalereport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "statistics/bmi/bmidetailsform.h"
#include "statistics/bmi/bmireportpages.h"
#include "statistics/common/statisticslanguage.h"
#include "statistics/bmi/bmicategories.h"
#include "statistics/core/bmipartspage.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::statistics;

Tbmi_sale_report_frm::Tbmi_sale_report_frm(QWidget *owner)
    : TBmiReportFilterForm(owner, 2204264, "BMI előzetes statisztika (alkatrész)", -1)
{
    setObjectName(QStringLiteral("bmi_sale_report_frm"));
}

Tbmi_sale_report_frm::~Tbmi_sale_report_frm() = default;

// Reads the captions once per window, so names changed on the server show up when the window is
// opened again. Any query that throws ends the loading, and the caller handles it.
void Tbmi_sale_report_frm::Load()
{
    LoadFilters();
    // The prefix keeps codes of different sources apart in the one hash: code 1 becomes "dealer:1"
    // or "group:1", the form in which a row's captionSource is looked up. Names are trimmed, and a
    // repeated code keeps the last name read.
    const auto names = [](const QString &sql, const char *prefix, QHash<QString, QString> &into) {
        TZRpcClientDBQuery q;
        q.SetSession(Tdata_mod::Instance()->GetAppSession());
        q.SetSql({sql});
        qiro::exchange::BindQueryParam(q, QStringLiteral("langid"), StatisticsLanguageId());
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            into.insert(QLatin1String(prefix) + q.FieldByName(QStringLiteral("code"))->AsString(),
                        q.FieldByName(QStringLiteral("description"))->AsString().trimmed());
    };
    names(QStringLiteral("select code, paramsname('CUSTYPE_DEALER', :langid, Custytedealer_id) description from "
                         "CUSTYPE_dealer order by 2"),
          "dealer:", m_captions);
    names(QStringLiteral("select code, paramsname('ART_BOOKING_GROUP_TYPE', :langid, id) description from "
                         "ART_BOOKING_GROUP_TYPE order by 2"),
          "group:", m_captions);
    // Read once for two uses: category 3 under its own name, and the caption BmiRevisionCaption
    // makes from the whole list under "bmi:12".
    const QList<QPair<int, QString>> categories = BmiCategoryNames();
    for (const auto &[id, name] : categories)
        if (id == 3)
            m_captions.insert(QStringLiteral("bmi:3"), name);
    m_captions.insert(QStringLiteral("bmi:12"), BmiRevisionCaption(categories));
}

// Searches the page's rows by code. A row whose caption source was not loaded falls back to its
// language text, and an unknown code gives an empty string.
QString Tbmi_sale_report_frm::RowCaption(const QString &rowCode) const
{
    for (const TBmiTable &table : BmiPartsTables())
        for (const TBmiRow &row : table.rows)
            if (row.code == rowCode)
                return m_captions.value(row.captionSource, GetLangText(row.captionId, row.caption));
    return QString();
}

// A failure at any step is shown to the user and ends the run before anything later happens, so a
// failed procedure prints nothing.
void Tbmi_sale_report_frm::listaClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    try {
        // Emptied first so that the header lines of an earlier run cannot remain. The header is
        // filled with the site combo passed along, unlike in the service report.
        m_siteMemo.clear();
        dm->FillReportSiteHeader(m_siteMemo, dbc_site);
        m_periodLine = FilterPeriodLine();

        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        sp.SetStoredProcName(QStringLiteral("BMI_PART_SALE"));
        sp.ParamByName(QStringLiteral("psite")) = {QStringLiteral("psite"), ftInteger, qiro::ParamType::Input,
                                                   KeyOrNull(dbc_site)};
        SetPeriodParams(sp, QStringLiteral("fromdate"), QStringLiteral("todate"));
        sp.ParamByName(QStringLiteral("pbrand_id")) = {QStringLiteral("pbrand_id"), ftInteger,
                                                       qiro::ParamType::Input, KeyOrNull(dbc_brand)};
        // The same list names the outputs before the call and reads them after it; the two must
        // not differ.
        const QStringList outputs = BmiPartsOutputs();
        AskFigures(sp, outputs);
        sp.ExecProc();
        PrintFigures(sp, outputs, BmiPartsFigures);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// The details form lives on the stack with this window as its owner, and exec returns before it is
// destroyed.
void Tbmi_sale_report_frm::openDetails()
{
    Tbmi_sales_details_frm details(this);
    details.exec();
}

// One page, with the paper settings left at the setup's defaults, portrait A4.
std::unique_ptr<qiro::report::TZBandReport> Tbmi_sale_report_frm::BuildReport() const
{
    return BuildBmiReport({{1003724, QStringLiteral("ALKATRÉSZ KERESKEDELEM"), BmiPartsTables()}},
                          PrintSetup());
}

// Does nothing without the data module or the right. If loading the lists or captions fails, the
// error is shown and the window is never opened.
void ShowBmiSaleReport()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("BMI_stock")))
        return;
    Tbmi_sale_report_frm form(TMainForm::Instance() ? static_cast<QWidget *>(TMainForm::Instance())
                                                    : QApplication::activeWindow());
    try {
        form.Load();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&form, e);
        return;
    }
    form.exec();
}

// The opener ignores its arguments and returns true even when ShowBmiSaleReport stopped at the
// missing right.
void RegisterBmiSaleReport()
{
    TModuleOpeners::Register(QStringLiteral("Open_bmi_sale_report"), [](QWidget *, const QVariantList &) {
        ShowBmiSaleReport();
        return true;
    });
}
