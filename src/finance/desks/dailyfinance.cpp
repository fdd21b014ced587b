/*
 * Asks for a day, fetches that day's rows from the server and prints them grouped by row type.
 * `b_listClick` drives it all: `Load` calls the server and fills `groups`, `BuildReport` turns
 * `groups` into report bands, and the report goes to the print dialog. `groups` is the only link
 * between the two steps, so `BuildReport` prints whatever the last successful `Load` left there.
 * The date in the page header, however, is read from the edit when the report is built.
 */
#include "finance/desks/dailyfinance.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "documents/output/printdialog.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QString dfText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The amounts stay `Decimal` until this point and become `double` only for the text, so the sums
// are not affected by the conversion.
QString dfAmount(const qiro::Decimal &value)
{
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value.ToDouble());
}

// Every cell has a height of 16, which fits the row band of 18 and the group bands of 20 and 22,
// where cells start 2 lower.
qiro::report::TBandElement dfCell(int left, int top, int width, const QString &text, int points = 8,
                                  bool bold = false, int align = 0)
{
    return qiro::report::TextElement(QRect(left, top, width, 16), text, points, bold, align);
}

} // namespace

// Types outside 0 to 3 share the "other" heading, so an unknown type from the server still prints
// under a title.
QString DailyFinanceTypeHeading(int type)
{
    switch (type) {
    case 0:
        return dfText(1005575, "Pénztári forgalom");
    case 1:
        return dfText(1005576, "Banki forgalom");
    case 2:
        return dfText(1005577, "Aznap lejáró vevői számlák");
    case 3:
        return dfText(1005578, "Aznap lejáró szállítói számlák");
    default:
        return dfText(1005597, "Egyéb");
    }
}

TFrmpenz_gy::TFrmpenz_gy(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Frmpenz_gy"));
    setWindowTitle(dfText(1005570, "Pénzügyi napi gyorslista"));
    dat = new TZDateEdit(this);
    dat->setObjectName(QStringLiteral("dat"));
    // Starts on the current day, taken from the program's clock as a date without a time.
    dat->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    b_list = new QPushButton(dfText(1005044, "Lista"), this);
    b_list->setObjectName(QStringLiteral("b_list"));
    b_list->setDefault(true);
    b_close = new QPushButton(dfText(1005022, "Kilép"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(DeskLabel(dfText(1000292, "Dátum"), dat), 0, 0);
    grid->addWidget(dat, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_list);
    buttons->addWidget(b_close);
    grid->addLayout(buttons, 1, 0, 1, 2);
    resize(360, 110);
    connect(b_list, &QPushButton::clicked, this, &TFrmpenz_gy::b_listClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

// On failure `groups` keeps the result of the previous list, because it is assigned only after all
// rows have been read.
bool TFrmpenz_gy::Load()
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("langid"), qiro::masterdata::RegisterLanguageId());
    JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    // The day travels as the text in the edit, and the short date format is sent beside it so that
    // the text can be interpreted. An empty edit sends an empty string rather than a leftover
    // mask.
    JsonPut(doc, QStringLiteral("pdatum"), dat->HasDateText() ? dat->MaskedText().trimmed() : QString());
    TZRpcClientDBDataset rows;
    try {
        rows.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("cash_document.get_cash_day_list"), {doc}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    QList<TDailyFinanceRow> list;
    // Reads from the row the dataset currently stands on, so it is only meaningful inside the loop
    // below.
    const auto amount = [&rows](const char *field) {
        return qiro::Decimal::FromVariant(rows.FieldByName(QLatin1String(field))->Value());
    };
    for (rows.First(); !rows.Eof(); rows.Next())
        list.append({.type = rows.FieldByName(QStringLiteral("FTIP"))->AsInteger(),
                     .costCentre = rows.FieldByName(QStringLiteral("KTG_NEV"))->AsString(),
                     .invoice = rows.FieldByName(QStringLiteral("FILING_PREFIX"))->AsString(),
                     .partner = rows.FieldByName(QStringLiteral("CUS_NAME"))->AsString(),
                     .in = amount("BEFIZ"),
                     .out = amount("KIFIZ"),
                     .due = rows.FieldByName(QStringLiteral("LEJ_DAT"))->AsDateTime().date(),
                     .opening = amount("OSSZ")});
    groups = GroupDailyFinance(list);
    return true;
}

void TFrmpenz_gy::b_listClick()
{
    // `Load` has already shown the error, so nothing is printed and no second message appears.
    if (!Load())
        return;
    const auto report = BuildReport();
    // The report stays owned by this function and is destroyed on return; the print call gets only
    // a plain pointer.
    PrintQuickReport(this, report.get(), true);
}

// Changes nothing in the form, and with empty `groups` it yields a report without body bands.
std::unique_ptr<qiro::report::TZBandReport> TFrmpenz_gy::BuildReport() const
{
    using qiro::report::TBand;
    auto report = std::make_unique<qiro::report::TZBandReport>();
    const int width = int(report->PrintableRect().width());
    QStringList site;
    Tdata_mod::Instance()->FillReportSiteHeader(site);
    const QString printed = PrintDate(qiro::ClockNow(), TFormatSettings::Current());
    const QString criteria = dat->HasDateText() ? dat->MaskedText().trimmed() : QString();
    // Columns: cost centre, invoice, partner, receipt, payment, due date (the footer's
    // closing and opening under the last two).
    const int cInv = 130, cPartner = 250, cIn = width - 320, cOut = width - 240, cDue = width - 160,
              cOpen = width - 80;
    // Stored in the report and called when pages are produced, after this function has returned,
    // so everything is captured by copy; a reference to a local would dangle. `page` counts from
    // 0, hence the `page + 1` in the page number.
    report->PageHeader = [=](TBand &band, int page, int) {
        band.height = 124;
        band.elements = {
            dfCell(0, 0, width, dfText(1005570, "Pénzügyi napi gyorslista"), 13, true),
            dfCell(0, 24, width / 2, site.join(QStringLiteral(", "))),
            dfCell(width / 2, 24, width / 2, dfText(1008342, "Nyomtatás dátuma") + QStringLiteral(": ") + printed),
            dfCell(width / 2, 42, width / 2, dfText(1008530, "Lapszám") + u' ' + QString::number(page + 1)),
            dfCell(0, 62, width, criteria, 9),
            dfCell(0, 84, cInv, dfText(1005571, "Költséghely"), 8, true),
            dfCell(cInv, 84, cPartner - cInv, dfText(1005572, "Számlaszám"), 8, true),
            dfCell(cPartner, 84, cIn - cPartner, dfText(1005170, "Partner"), 8, true),
            dfCell(cIn, 84, 78, dfText(1005573, "Bevétel"), 8, true, 1),
            dfCell(cOut, 84, 78, dfText(1005574, "Kiadás"), 8, true, 1),
            dfCell(cDue, 84, 78, dfText(1005596, "Lejárat dat."), 8, true, 1),
            dfCell(cDue, 102, 78, dfText(1005599, "Záró"), 8, true, 1),
            dfCell(cOpen, 102, 78, dfText(1005598, "Nyitó"), 8, true, 1)};
    };
    QList<TBand> bands;
    for (const TDailyFinanceGroup &g : groups) {
        TBand head;
        head.height = 20;
        head.elements = {dfCell(0, 2, width, DailyFinanceTypeHeading(g.type), 9, true)};
        bands << head;
        for (const TDailyFinanceRow &r : g.rows) {
            TBand b;
            b.height = 18;
            // The three text cells end 4 before the next column, so long names do not touch the
            // neighbouring text. A row without a valid due date leaves that cell blank.
            b.elements = {dfCell(0, 0, cInv - 4, r.costCentre),
                          dfCell(cInv, 0, cPartner - cInv - 4, r.invoice),
                          dfCell(cPartner, 0, cIn - cPartner - 4, r.partner),
                          dfCell(cIn, 0, 78, dfAmount(r.in), 8, false, 1),
                          dfCell(cOut, 0, 78, dfAmount(r.out), 8, false, 1),
                          dfCell(cDue, 0, 78, r.due.isValid() ? qiro::ShortDateText(r.due) : QString(), 8,
                                 false, 1)};
            bands << b;
        }
        TBand foot;
        foot.height = 22;
        // The label may span up to the receipt column because the footer has no text columns. The
        // closing amount takes the due date column, matching the second heading line at 102.
        foot.elements = {dfCell(0, 2, cIn, dfText(1004103, "Összesen"), 8, true),
                         dfCell(cIn, 2, 78, dfAmount(g.in), 8, true, 1),
                         dfCell(cOut, 2, 78, dfAmount(g.out), 8, true, 1),
                         dfCell(cDue, 2, 78, dfAmount(g.Closing()), 8, true, 1)};
        // Only the cash desks' opening is printed.
        if (g.type == 0)
            foot.elements << dfCell(cOpen, 2, 78, dfAmount(g.opening), 8, true, 1);
        bands << foot;
    }
    qiro::report::SetReportBands(*report, bands);
    return report;
}

void ShowDailyFinanceList(QWidget *owner)
{
    ShowDeskWindow<TFrmpenz_gy>(owner, QStringLiteral("penzugyi_napi_gyorsr"));
}

void RegisterDailyFinanceList()
{
    // The opener ignores its arguments, as the list has no other input than the day chosen in its
    // window.
    TModuleOpeners::Register(QStringLiteral("Open_penz_napi_gy"), [](QWidget *owner, const QVariantList &) {
        ShowDailyFinanceList(owner);
        return true;
    });
}
