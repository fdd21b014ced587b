/*
 * Asks the server for the bank statements of a period, works out which statement numbers are
 * missing and prints them as a list. b_listClick drives it all: it sends the chosen bank and
 * dates, turns the returned rows into statement records, stores the gaps from
 * FindMissingStatements in mem_tetel and hands the report from BuildReport to the print dialog.
 * BuildReport reads mem_tetel, so the gaps must be stored before it is called. When no statements
 * come back, or none are missing, a message appears instead of a report.
 */
#include "finance/desks/missingstatements.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/print/printvalues.h"
#include "documents/report/bandreport.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QLabel>

namespace {

QString hbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Fixes the usual look of a report cell, 9 points and not bold, so that only the title, headings
// and small print state their own.
qiro::report::TBandElement hbCell(const QRect &rect, const QString &text, int points = 9, bool bold = false)
{
    return qiro::report::TextElement(rect, text, points, bold);
}

} // namespace

TFrmhbank::TFrmhbank(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Frmhbank"));
    setWindowTitle(hbText(1005660, "Hiányzó bankok listája"));
    penztComboBox = new QComboBox(this);
    penztComboBox->setObjectName(QStringLiteral("penztComboBox"));
    FillBankAccountChoice(penztComboBox);
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    b_list = new QPushButton(hbText(1005044, "Lista"), this);
    b_list->setObjectName(QStringLiteral("b_list"));
    b_list->setDefault(true);
    b_close = new QPushButton(hbText(1005022, "Kilép"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(DeskLabel(hbText(1010599, "Bank:"), penztComboBox), 0, 0);
    grid->addWidget(penztComboBox, 0, 1, 1, 3);
    grid->addWidget(DeskLabel(hbText(1005047, "Dátumtól"), dattol), 1, 0);
    grid->addWidget(dattol, 1, 1);
    grid->addWidget(DeskLabel(hbText(1005048, "Dátumig"), datig), 1, 2);
    grid->addWidget(datig, 1, 3);
    b_interval = DeskDateIntervalButton(this, dattol, datig, 4, hbText(1005660, "Hiányzó bankok listája"));
    grid->addWidget(b_interval, 1, 4);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_list);
    buttons->addWidget(b_close);
    grid->addLayout(buttons, 2, 0, 1, 4);
    resize(520, 150);
    // The period starts as the current month so far: opened on 17 May, the window offers 1 May to
    // 17 May.
    const QDate today = qiro::ClockNow().date();
    dattol->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
    datig->SetDate(qiro::ToDateTime(today));
    connect(b_list, &QPushButton::clicked, this, &TFrmhbank::b_listClick);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmhbank::b_listClick()
{
    // A field without a date gives an empty string, which goes to the server as it is and later
    // leaves that end out of the printed criteria.
    const QString from = dattol->HasDateText() ? dattol->MaskedText().trimmed() : QString();
    const QString to = datig->HasDateText() ? datig->MaskedText().trimmed() : QString();
    QVariant doc;
    JsonNewObject(doc);
    // No bank chosen: every account, each checked on its own.
    JsonPut(doc, QStringLiteral("bank_id"), penztComboBox->currentData().toInt());
    JsonPut(doc, QStringLiteral("date_from"), from);
    JsonPut(doc, QStringLiteral("date_to"), to);
    // The dates travel as text, so the short date format goes with them.
    JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    TZRpcClientDBDataset rows;
    try {
        rows.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("bank_document.get_bank_document_list"), {doc}));
    } catch (const std::exception &e) {
        // Returns before mem_tetel is cleared, so after a failed call the gaps of the previous
        // list are still there.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    mem_tetel.clear();
    // Two outcomes print nothing and have their own messages: no statements in the period at all,
    // and statements without a gap, tested further down.
    if (rows.IsEmpty()) {
        AppMessageDlg(hbText(1005762, "Nincs bankkivonat a megadott időszakban!"), mtInformation, mbOK);
        return;
    }
    QList<TBankStatementRow> statements;
    // The external document number is taken twice, as an integer and as text. The braces fill the
    // record by position, so the order of these values has to follow the fields of
    // TBankStatementRow.
    for (rows.First(); !rows.Eof(); rows.Next())
        statements.append({rows.FieldByName(QStringLiteral("bank_account_number"))->AsString(),
                           rows.FieldByName(QStringLiteral("bank_name"))->AsString(),
                           rows.FieldByName(QStringLiteral("document_number_external"))->AsInteger(),
                           rows.FieldByName(QStringLiteral("document_number_external"))->AsString()});
    mem_tetel = FindMissingStatements(statements);
    if (mem_tetel.isEmpty()) {
        AppMessageDlg(hbText(1005775, "Nincs hiányzó bankkivonat."), mtInformation, mbOK);
        return;
    }
    // Builds the line printed under the title. From 2024.05.01 to 2024.05.31 with a bank shown as
    // "Main" gives "2024.05.01-2024.05.31 -Main"; without an end date the middle part is dropped.
    QString criteria = from;
    if (!to.isEmpty())
        criteria += QStringLiteral("-") + to + u' ';
    // Index 0 is the entry for no particular bank, so a name is added only from index 1 on.
    if (penztComboBox->currentIndex() > 0)
        criteria += u'-' + penztComboBox->currentText();
    // The report belongs to this function and is lent to the printing call as a plain pointer; it
    // is destroyed on return.
    const auto report = BuildReport(criteria);
    PrintQuickReport(this, report.get(), true);
}

// Prints what mem_tetel holds at the time of the call, one band for each gap, and passes ownership
// of the report to the caller.
std::unique_ptr<qiro::report::TZBandReport> TFrmhbank::BuildReport(const QString &criteria) const
{
    using qiro::report::TBand;
    auto report = std::make_unique<qiro::report::TZBandReport>();
    const int width = int(report->PrintableRect().width());
    QStringList site;
    Tdata_mod::Instance()->FillReportSiteHeader(site);
    const QString printed = PrintDate(qiro::ClockNow(), TFormatSettings::Current());
    // The header function is kept in the report and can run after this method has returned, so it
    // captures width, site lines, print date and criteria by value; references would dangle.
    report->PageHeader = [=](TBand &band, int page, int) {
        // The column headings start at 110 and are 18 high, ending at 128, just inside this
        // height.
        band.height = 130;
        band.elements = {
            hbCell(QRect(0, 0, width, 26), hbText(1005660, "Hiányzó bankok listája"), 14, true),
            hbCell(QRect(0, 30, width / 2, 54), site.join(u'\n')),
            hbCell(QRect(width / 2, 30, width / 2, 18),
                   hbText(1008342, "Nyomtatás dátuma") + QStringLiteral(": ") + printed, 8),
            hbCell(QRect(width / 2, 48, width / 2, 18),
                   hbText(1008530, "Lapszám") + u' ' + QString::number(page + 1), 8),
            hbCell(QRect(0, 88, width, 18), criteria),
            hbCell(QRect(0, 110, 200, 18), hbText(1005479, "Értesítő sorszáma"), 9, true),
            hbCell(QRect(200, 110, width - 200, 18), hbText(1005477, "Bank neve, száma"), 9, true),
        };
    };
    QList<TBand> bands;
    for (const TMissingStatement &m : mem_tetel) {
        TBand b;
        b.height = 18;
        // The cells line up with the headings at 0 and 200. The bank name leaves 120 at the right
        // edge for the last cell: with a width of 720 it runs from 200 to 600 and the last cell
        // from 600 to 720.
        b.elements = {hbCell(QRect(0, 0, 100, 18), QString::number(m.missing)),
                      hbCell(QRect(200, 0, width - 320, 18), m.bankName),
                      hbCell(QRect(width - 120, 0, 120, 18), m.following)};
        bands << b;
    }
    qiro::report::SetReportBands(*report, bands);
    return report;
}

void ShowMissingBankStatements(QWidget *owner)
{
    ShowDeskWindow<TFrmhbank>(owner, QStringLiteral("bank_lekerd"));
}

void RegisterMissingBankStatements()
{
    // The opener takes no parameters from its list, and returns true once
    // ShowMissingBankStatements has returned.
    TModuleOpeners::Register(QStringLiteral("Open_hiany_bank"), [](QWidget *owner, const QVariantList &) {
        ShowMissingBankStatements(owner);
        return true;
    });
}
