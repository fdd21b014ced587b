/*
 * Prints the stock statistic as one landscape table: a row per model, a column per status, and a
 * totals row. PrintStockStatistic drives it: start_calculate lists the models of the current brand
 * and calls the server procedure for each one, filling mt and totals, and BuildReport then turns
 * these into a band report. BuildReport copies the lines and sums when it is called, so the
 * calculation has to be finished before it. The count arrays, the output names, the headers and
 * the column layout share one status order, and preContractShown decides whether the third status
 * takes part.
 */
#include "vehiclesales/vehiclereports/ncarstockstatprint.h"
#include "base/datetext.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportunits.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <cmath>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;
using namespace qiro::masterdata;

namespace qiro::vehiclesales {

// Gives StockStatCountCount + 1 entries: index 0 is the model and count i lies at index i + 1,
// hidden or not, so callers need no index shift. With model left 0, model width 60 and count width
// 20, the counts start at 63, 86, 109 and 132.
QList<TStockStatColumn> StockStatColumnLayout(int modelLeft, int modelWidth, int countWidth, bool preContractShown)
{
    QList<TStockStatColumn> columns{{modelLeft, modelWidth}};
    TStockStatColumn previous = columns.constFirst();
    for (int i = 0; i < StockStatCountCount; ++i) {
        const TStockStatColumn column{previous.left + previous.width + 3, countWidth};
        // A hidden column takes no room: the next one goes where it would have stood.
        if (i == StockStatPreContract && !preContractShown) {
            // Because previous is not moved on, the next column works out the same left edge. In
            // the example above the hidden third column is {109, 0} and the fourth count also
            // starts at 109 instead of 132. Drawing code recognises the hidden column by its zero
            // width.
            columns.append({column.left, 0});
            continue;
        }
        columns.append(column);
        previous = column;
    }
    return columns;
}

} // namespace qiro::vehiclesales

namespace {

using qiro::vehiclesales::StockStatCountCount;
using qiro::vehiclesales::StockStatPreContract;

// The procedure's outputs in print order (the procedure spells the suspended count so).
const char *const spOutputs[StockStatCountCount] = {"pszabad",    "pfoglalt", "peloszerzodott",
                                                    "pszerzodott", "pszamlazott", "patadott",
                                                    "plezart",     "pfelfuggeszett", "ptorolt"};
// Matched with spOutputs by index alone, so a status must be added or moved in both arrays
// together, and StockStatPreContract has to follow the pre-contract entry. The accented letters
// need QString::fromUtf8 when drawn.
const char *const spHeaders[StockStatCountCount] = {"Szabad",  "Foglalt", "Előszerződött",  "Végszerződött", "Számlázott",
                                                    "Átadott", "Lezárt",  "Felfüggesztett", "Törölt"};

// Rounds to the nearest whole report unit, since the band rectangles are built from integers; a
// plain cast would cut the fraction off.
int spMm(double mm)
{
    return int(std::lround(qiro::report::MmToUnits(mm)));
}


} // namespace

Tncar_qrep_stock_statistic_frm::Tncar_qrep_stock_statistic_frm(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("ncar_qrep_stock_statistic_frm"));
    q_model = std::make_unique<TZRpcClientDBQuery>();
    q_model->Name = QStringLiteral("q_model");
    q_model->SetSession(RegisterSession());
    q_model->SetSql({QStringLiteral("select distinct m.model_id, m.model model_desc, m.stat_sorszam from ncar_model m"),
                     QStringLiteral("where m.model_id in (select vo.model_id from vehicle_order vo where vo.bid is "
                                    "null) and (:pbrand_id is null or m.brand_id = :pbrand_id)"),
                     QStringLiteral("order by m.stat_sorszam, model_desc")});
    Tdata_mod *dm = Tdata_mod::Instance();
    // The parameter switches the status off, hence the negation. With no data module the column
    // stays shown.
    preContractShown = !(dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract")));
}

Tncar_qrep_stock_statistic_frm::~Tncar_qrep_stock_statistic_frm()
{
    q_model->Close();
}

void Tncar_qrep_stock_statistic_frm::define_table_fields()
{
    mt.clear();
}

void Tncar_qrep_stock_statistic_frm::start_calculate()
{
    // The totals are added to model by model, so they must start from zero or a second calculation
    // would count on top of the first.
    std::fill(std::begin(totals), std::end(totals), 0);
    mt.clear();
    Tdata_mod *dm = Tdata_mod::Instance();
    q_model->Close();
    // The brand is bound only when a user is logged in and a brand is current. Otherwise a null
    // goes in, and the ":pbrand_id is null" branch of the statement lets the models of every brand
    // through.
    SetRegisterParam(*q_model, QStringLiteral("pbrand_id"),
                     dm && dm->LoggedUserData().id > 0 && dm->CurrentBrandId() > 0 ? QVariant(dm->CurrentBrandId())
                                                                                 : QVariant());
    q_model->Open();
    const TField *id = q_model->FindField(QStringLiteral("MODEL_ID"));
    const TField *name = q_model->FindField(QStringLiteral("MODEL_DESC"));
    // Without a MODEL_ID field no model is counted and the list stays empty; without MODEL_DESC
    // the rows are kept with an empty name. Each pass makes a server call of its own.
    for (int r = 0; id && r < q_model->RecordCount(); ++r)
        calculate_stat_by_model(q_model->ValueAt(r, id).toInt(), name ? q_model->ValueAt(r, name).toString() : QString());
}

void Tncar_qrep_stock_statistic_frm::calculate_stat_by_model(int modelId, const QString &model)
{
    QStringList outputs;
    for (const char *o : spOutputs)
        outputs << QLatin1String(o);
    const QVariantMap out = RunRegisterProc(QStringLiteral("GET_NCAR_STAT"), {{QStringLiteral("pmodel_id"), modelId}},
                                            outputs);
    TLine line;
    line.model = model;
    // The skipped pre-contract count stays 0 in both the line and the totals. An output absent
    // from the map reads as an invalid QVariant, which toLongLong turns into 0.
    for (int i = 0; i < StockStatCountCount; ++i) {
        if (i == StockStatPreContract && !preContractShown)
            continue;
        line.counts[i] = out.value(QLatin1String(spOutputs[i])).toLongLong();
        totals[i] += line.counts[i];
    }
    mt.append(line);
}

void Tncar_qrep_stock_statistic_frm::BuildReport()
{
    qrp_ncar_keszlet = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::TZBandReport *report = qrp_ncar_keszlet.get();
    report->Landscape = true;
    report->PrintIfEmpty = true;
    const int width = int(report->PrintableRect().width());
    const int modelWidth = spMm(60);
    // Shares out what the model column and the nine gaps of 3 leave over. With a width of 1000 and
    // a model width of 200 this is (1000 - 200 - 27) / 9 = 85, and the last column ends at 992;
    // the division rounds down, so the table cannot pass the right edge. A hidden column leaves
    // its room empty on the right, as the others are not widened.
    const int countWidth = (width - modelWidth - 3 * StockStatCountCount) / StockStatCountCount;
    const QList<qiro::vehiclesales::TStockStatColumn> columns =
        qiro::vehiclesales::StockStatColumnLayout(0, modelWidth, countWidth, preContractShown);
    QStringList site;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->FillReportSiteHeader(site);
    const QString today = qiro::ShortDateText(qiro::ClockToday());
    const int row = spMm(4.5);
    // Lines of the report in order: the title, the models, the totals.
    auto next = std::make_shared<int>(0);
    auto striped = std::make_shared<bool>(true);
    const QList<TLine> lines = mt;
    qint64 sums[StockStatCountCount];
    std::copy(std::begin(totals), std::end(totals), std::begin(sums));
    // Shared by the model rows and the totals row, so that both line up under the same columns.
    const auto counts = [columns, row](TBand &band, const QString &first, const qint64 *values, bool bold) {
        band.elements << TextElement(QRect(columns[0].left, 0, columns[0].width, row), first, 8, bold);
        for (int i = 0; i < StockStatCountCount; ++i)
            if (columns[i + 1].width > 0)
                band.elements << TextElement(QRect(columns[i + 1].left, 0, columns[i + 1].width, row),
                                        QString::number(values[i]), 8, bold, 1);
    };
    report->BeforePrint = [next, striped] {
        *next = 0;
        *striped = true;
    };
    // The counter picks the band to fill. With two models, 0 is the title, 1 and 2 the models, 3
    // the totals, and 4 returns false to end the report. With no models the totals follow the
    // title directly. The lambda holds copies of the data, while next is a shared pointer so that
    // BeforePrint can reset the same counter.
    report->NeedData = [=](TBand &band) {
        const int index = (*next)++;
        if (index == 0) {
            band.height = spMm(14) + row * int(site.size());
            TBandElement title = TextElement(QRect(0, 0, width, spMm(7)), QString::fromUtf8("Gépkocsi készlet statisztika"),
                                        8, true, 2);
            title.font.setPointSize(13);
            band.elements << title;
            band.elements << TextElement(QRect(width - spMm(60), 0, spMm(60), row), QStringLiteral("Dátum: ") + today, 8, false, 1)
                          << TextElement(QRect(width - spMm(60), row, spMm(60), row),
                                    QStringLiteral("Lapszám: 1/") + qiro::report::PageTotalToken, 8, false, 1);
            for (int i = 0; i < site.size(); ++i)
                band.elements << TextElement(QRect(0, spMm(7) + i * row, width / 2, row), site.at(i));
            // The column captions take the last row of the title band. The band grows by one row
            // per site line, so the captions move down with them and stay clear of the site text,
            // which starts at 7 mm.
            const int top = band.height - row;
            band.elements << TextElement(QRect(columns[0].left, top, columns[0].width, row), QString::fromUtf8("Típus"), 8, true);
            for (int i = 0; i < StockStatCountCount; ++i)
                if (columns[i + 1].width > 0)
                    band.elements << TextElement(QRect(columns[i + 1].left, top, columns[i + 1].width, row),
                                            QString::fromUtf8(spHeaders[i]), 8, true, 1);
            return true;
        }
        if (index <= lines.size()) {
            const TLine &line = lines.at(index - 1);
            band.height = row;
            // The lines alternate white and silver, starting with white.
            band.color = (index % 2 == 1) ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0);
            counts(band, line.model, line.counts, false);
            return true;
        }
        if (index == lines.size() + 1) {
            band.height = row + 2;
            TBandElement rule;
            rule.kind = TBandElement::Line;
            rule.rect = QRect(0, 0, width, 1);
            band.elements << rule;
            counts(band, QString::fromUtf8("Összesen"), sums, true);
            // Moves the rule and the figures down together by 2 units, which is why the band is 2
            // units higher than a row. Elements added after this loop would not be shifted.
            for (TBandElement &e : band.elements)
                e.rect.translate(0, 2);
            return true;
        }
        return false;
    };
}

void PrintStockStatistic()
{
    if (!CheckVhcReportRight(1))
        return;
    Tncar_qrep_stock_statistic_frm window(QApplication::activeWindow());
    try {
        window.define_table_fields();
        window.start_calculate();
    } catch (const Exception &e) {
        // A failing count prints nothing.
        TZAppEventsList::HandleException(QApplication::activeWindow(), e);
        return;
    }
    window.BuildReport();
    PrintQuickReport(QApplication::activeWindow(), window.qrp_ncar_keszlet.get(), true);
}
