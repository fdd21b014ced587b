/*
 * Asks which invoices to include, fetches their interest periods from the server and prints them
 * as a band report. PrintLateInterestList fills a TFrmkeskamatuj, whose stateIndex is set by the
 * Tfrmkamat_kerd dialog; BtnlistaClick then asks about the period lines, calls BuildList and
 * prints the report it left behind. BuildList walks the rows once and closes an invoice or a
 * partner when its key changes, so the rows must come grouped by partner and, within a partner, by
 * invoice. The li helpers turn missing fields into null dates, zeros or empty texts.
 */
#include "finance/letters/lateinterest.h"

#include "base/datetext.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/core/lateinterest.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using qiro::report::TBand;
using qiro::report::TextElement;

namespace {

QString liText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The height of one text line; band heights and the vertical steps of the page header are built
// from it.
constexpr int kLiLine = 15;

// Without interest rates there is nothing to compute: says so.
bool liRatesMissing()
{
    if (!qiro::masterdata::RegisterQueryRows(QStringLiteral("select * from bank_interest")).isEmpty())
        return false;
    AppMessageDlg(liText(1005731, "Nincsenek kamatlábak megadva!"), mtWarning, mbOK);
    return true;
}

// A missing or NULL field gives a null date. A field that does not convert to a date and time is
// read from its text instead, where the first ten characters must be in the form 2024-03-15.
QDate liDate(TZRpcClientDBDataset &rows, const char *name)
{
    TField *f = rows.FindField(QLatin1String(name));
    if (!f || f->IsNull())
        return QDate();
    const QDateTime dt = f->AsDateTime();
    return dt.isValid() ? dt.date() : QDate::fromString(f->AsString().left(10), Qt::ISODate);
}

double liNumber(TZRpcClientDBDataset &rows, const char *name)
{
    TField *f = rows.FindField(QLatin1String(name));
    return f ? f->AsFloat() : 0;
}

QString liString(TZRpcClientDBDataset &rows, const char *name)
{
    TField *f = rows.FindField(QLatin1String(name));
    return f ? f->AsString() : QString();
}

// The currency's decimals only switch between none and two: 0 prints whole numbers, while 2 or 3
// both print two decimals.
QString liAmount(double v, int decimals)
{
    return FormatNumberText(decimals > 0 ? QStringLiteral(",0.00;-,0.00") : QStringLiteral(",0;-,0"), v);
}

} // namespace

Tfrmkamat_kerd::Tfrmkamat_kerd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmkamat_kerd"));
    setWindowTitle(liText(1010606, "Késedelmi kamat lista"));
    auto *layout = new QVBoxLayout(this);
    // One translated text holds all three captions, separated by commas, so a translation must
    // keep exactly two commas and the order of the states. If a part is missing, value() gives
    // that button an empty caption.
    const QStringList items =
        liText(1006105, "Csak kiegyenlitett számlák,Kiegyenlitett és nem kiegyenlitett számlák,Csak nem "
                        "kiegyenlitett számlák")
            .split(u',');
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        kerdgrp[i] = new QRadioButton(items.value(i).trimmed(), this);
        kerdgrp[i]->setObjectName(QStringLiteral("kerdgrp%1").arg(i));
        group->addButton(kerdgrp[i], i);
        layout->addWidget(kerdgrp[i]);
    }
    b_ok = new QPushButton(liText(1000148, "&Rendben"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    layout->addWidget(b_ok, 0, Qt::AlignRight);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
}

int Tfrmkamat_kerd::ItemIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (kerdgrp[i]->isChecked())
            return i;
    return -1;
}

// An index outside 0 to 2 checks nothing. In a fresh dialog ItemIndex then stays at -1 until the
// user picks a button, and kiegy_kerdez keeps the stateIndex it had.
void Tfrmkamat_kerd::SetItemIndex(int index)
{
    if (index >= 0 && index < 3)
        kerdgrp[index]->setChecked(true);
}

TFrmkeskamatuj::TFrmkeskamatuj() : kesed(std::make_unique<TZRpcClientDBDataset>()) {}

TFrmkeskamatuj::~TFrmkeskamatuj() = default;

void TFrmkeskamatuj::kiegy_kerdez(QWidget *owner)
{
    Tfrmkamat_kerd question(owner);
    question.SetItemIndex(stateIndex);
    question.exec();
    if (question.ItemIndex() >= 0)
        stateIndex = question.ItemIndex();
}

// Collects all bands in a list first and gives them to a new report at the end, so a false return
// or an exception leaves the report member as it was. Needs a Tdata_mod instance, plus params,
// stateIndex and the deadline texts set beforehand.
bool TFrmkeskamatuj::BuildList(bool withPeriods)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (liRatesMissing())
        return false;
    QStringList siteBlock;
    dm->FillReportSiteHeader(siteBlock);
    const int stateIds[] = {1005447, 1005448, 1005449};
    const char *stateTexts[] = {", csak kiegyenlített számlák", ", kiegyenlített és nem kiegyenlített számlák",
                                ", csak nem kiegyenlített számlák"};
    // The text printed under the partner line. The index is clamped to 0..2 so that both arrays
    // are read within their bounds.
    const QString condition = deadlineFrom + u'-' + deadlineTo +
                              liText(stateIds[qBound(0, stateIndex, 2)], stateTexts[qBound(0, stateIndex, 2)]);
    QVariant doc = params;
    // Read before kif is overwritten; the guard below puts this value back on each way out, also
    // when the server call throws or no rows come.
    const int callersState = JsonReadInt(doc, QStringLiteral("kif"));
    JsonPut(doc, QStringLiteral("kif"), stateIndex);
    // Documents share their values: the caller's keeps its own settlement state.
    const auto restore = qScopeGuard([&doc, callersState] { JsonPut(doc, QStringLiteral("kif"), callersState); });
    kesed->LoadJsonResult(
        dm->GetAppSession()->Call(QStringLiteral("current_accounting.get_account_interest"), {doc}));
    if (kesed->RecordCount() == 0)
        return false;

    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    const QString printed = qiro::ShortDateText(dm->GetServerDateTime().date());
    QList<TBand> bands;
    TZRpcClientDBDataset &rows = *kesed;
    QString partner = QStringLiteral("<none>"), invoice;
    double invoiceDays = 0, invoiceInterest = 0, partnerInterest = 0;
    QStringList lastInvoice;
    const auto closeInvoice = [&] {
        if (invoice.isNull())
            return;
        TBand foot;
        foot.height = kLiLine + 2;
        const int left[] = {0, 130, 250, 330, 450, 530};
        const int width[] = {128, 118, 78, 118, 78, 190};
        // The four texts of the invoice's last row, followed by the summed days and interest, fill
        // the six columns.
        QStringList cells = lastInvoice;
        cells << liAmount(qRound(invoiceDays), 0) << liAmount(invoiceInterest, 2);
        for (int c = 0; c < 6; ++c)
            foot.elements << TextElement(QRect(left[c], 0, width[c], kLiLine), cells.value(c), 8, true,
                                         c == 0 || c == 2 ? 0 : 1);
        bands << foot;
        partnerInterest += invoiceInterest;
        invoiceDays = invoiceInterest = 0;
        // Back to null, so a second call does nothing and the next row opens an invoice anew, even
        // if the next partner has the same invoice number.
        invoice = QString();
    };
    const auto closePartner = [&] {
        // The open invoice must be closed first: only then is its interest part of
        // partnerInterest.
        closeInvoice();
        if (partner == QLatin1String("<none>"))
            return;
        TBand foot;
        foot.height = kLiLine + 10;
        foot.elements << TextElement(QRect(330, 4, 198, kLiLine), liText(1005501, "Mindösszesen:"), 9, true, 1)
                      << TextElement(QRect(530, 4, 190, kLiLine), liAmount(partnerInterest, 2), 9, true, 1);
        bands << foot;
        partnerInterest = 0;
    };
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString customer = liString(rows, "CUSTOMER_ID");
        if (customer != partner) {
            closePartner();
            partner = customer;
            // Never shown: DisplayCustomer writes the partner's data into an editor, and only the
            // first line of it becomes the heading.
            QPlainTextEdit name;
            DisplayCustomer(customer.toInt(), 0, nullptr, &name);
            TBand head;
            // Each partner starts on a new page except the first, for which the list of bands is
            // still empty.
            head.forceNewPage = !bands.isEmpty();
            head.height = kLiLine + 8;
            head.elements << TextElement(QRect(0, 2, 720, kLiLine), name.toPlainText().section(u'\n', 0, 0), 10,
                                         true);
            bands << head;
        }
        const QString bsz = liString(rows, "BSZ");
        if (bsz != invoice) {
            closeInvoice();
            invoice = bsz;
        }
        const QDate deadline = liDate(rows, "PAYMENT_DEADLINE_DATE"), to = liDate(rows, "DATE_TO");
        const double base = liNumber(rows, "BANK_ERT"), rate = liNumber(rows, "INTEREST");
        const int days = LateInterestDays(deadline, to);
        const double interest = LateInterest(base, rate, days);
        // Each row is one period. Two periods of 10 and 5 days with interest of 3.20 and 1.60 make
        // an invoice line of 15 days and 4.80, whether or not the period lines are printed.
        invoiceDays += days;
        invoiceInterest += interest;
        // Overwritten by each row, so the invoice line shows the total, deadline and base of the
        // last period and not their sums.
        lastInvoice = {bsz, liAmount(liNumber(rows, "SZLA_ERT"), decimals), qiro::ShortDateText(deadline),
                       liAmount(base, decimals)};
        if (withPeriods) {
            TBand line;
            line.height = kLiLine;
            const QString text = qiro::ShortDateText(deadline) + QStringLiteral(" - ") + qiro::ShortDateText(to) +
                                 QStringLiteral("  alap:  ") + liAmount(base, 2) + QStringLiteral("  ") +
                                 liAmount(rate, 2) + QStringLiteral("% kamat");
            line.elements << TextElement(QRect(20, 0, 420, kLiLine), text, 8)
                          << TextElement(QRect(450, 0, 78, kLiLine), liAmount(days, 0), 8, false, 1)
                          << TextElement(QRect(530, 0, 190, kLiLine), liAmount(interest, 2), 8, false, 1);
            bands << line;
        }
    }
    // No change of key follows the last row, so the last invoice and partner are closed here;
    // without this their totals would be missing.
    closePartner();

    report = std::make_unique<qiro::report::TZBandReport>();
    qiro::report::SetReportBands(*report, bands);
    const QString title = liText(1005498, "Késedelmi kamat lista");
    const QString partnerLabel = partnerText;
    // Captures by value because the report calls this while printing, when BuildList has returned
    // and its locals are gone.
    report->PageHeader = [=](TBand &band, int page, int) {
        // The height must cover everything placed below. With 4 site lines it is 60 + 75 + 10 =
        // 145; the title starts at 60, the partner line at 81 and the captions at 117, ending at
        // 132. Whoever adds a line here must raise the height too.
        band.height = int(siteBlock.size()) * kLiLine + 5 * kLiLine + 10;
        int top = 0;
        for (const QString &line : siteBlock) {
            band.elements << TextElement(QRect(0, top, 400, kLiLine), line, 8);
            top += kLiLine;
        }
        // The title goes below the site lines, while the print date and page number share the top
        // two lines with them, to their right. The page index counts from 0, hence the + 1.
        band.elements << TextElement(QRect(0, top, 720, kLiLine + 4), title, 12, true, 2)
                      << TextElement(QRect(420, 0, 300, kLiLine),
                                     liText(1008342, "Nyomtatás dátuma") + u' ' + printed, 8, false, 1)
                      << TextElement(QRect(420, kLiLine, 300, kLiLine),
                                     liText(1008530, "Lapszám") + u' ' + QString::number(page + 1), 8, false, 1);
        top += kLiLine + 6;
        band.elements << TextElement(QRect(0, top, 720, kLiLine), partnerLabel, 9)
                      << TextElement(QRect(0, top + kLiLine, 720, kLiLine), condition, 8);
        top += 2 * kLiLine + 6;
        // The same columns as in closeInvoice; both places must change together or the captions no
        // longer stand over their values.
        const int left[] = {0, 130, 250, 330, 450, 530};
        const int width[] = {128, 118, 78, 118, 78, 190};
        const QString captions[] = {liText(1005099, "Számlaszám"), liText(1005499, "Br. számlaössz."),
                                    liText(1005494, "Fiz.hat.idő"), liText(1005500, "Kiegy."),
                                    liText(1001025, "Nap"), liText(9740010, "Kamat")};
        for (int c = 0; c < 6; ++c)
            band.elements << TextElement(QRect(left[c], top, width[c], kLiLine), captions[c], 8, true,
                                         c == 0 || c == 2 ? 0 : 1);
    };
    return true;
}

void TFrmkeskamatuj::BtnlistaClick(QWidget *owner)
{
    // The rates are looked at before the user is asked about the periods they make.
    try {
        if (liRatesMissing())
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    // Any answer other than Yes, closing the question included, still builds the list, with the
    // totals only.
    const bool periods =
        AppMessageDlg(u' ' + deadlineFrom + u'-' + deadlineTo + u' ' +
                          liText(1005366, "közötti fizetési határidejű számlák. Nyomtatja a kamat időszakokat is?"),
                      mtConfirmation, mbYes | mbNo, mbYes) == mrYes;
    try {
        // False means no rates, which has been reported, or no rows, which ends the command
        // without a message.
        if (!BuildList(periods))
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    // With a runMode other than "R" the list is built and stays in report without being printed.
    if (runMode == QLatin1String("R"))
        PrintQuickReport(QApplication::activeWindow() ? QApplication::activeWindow() : owner, report.get(), false);
}

void PrintLateInterestList(QWidget *owner, const QVariant &params, const QString &partnerText, int stateIndex,
                           const QString &deadlineTo, const QString &deadlineFrom)
{
    if (!Tdata_mod::Instance())
        return;
    TFrmkeskamatuj list;
    list.params = params;
    list.partnerText = partnerText;
    list.stateIndex = stateIndex;
    list.deadlineTo = deadlineTo;
    list.deadlineFrom = deadlineFrom;
    // Must come before BtnlistaClick, because the chosen state goes into both the server request
    // and the printed condition.
    list.kiegy_kerdez(owner);
    list.BtnlistaClick(owner);
}
