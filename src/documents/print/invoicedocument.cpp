#include "documents/print/invoicedocument.h"

#include "base/decimal.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "framework/amounts.h"
#include "framework/vatreasons.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QDate>
#include <QFont>
#include <QMap>

#include <algorithm>
#include <cmath>

using qiro::Decimal;
using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

QFont InvoiceDocFont(int points, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

TBandElement InvoiceDocText(const QRect &rect, const QString &text, const QFont &font, int alignment = 0)
{
    TBandElement e;
    e.kind = TBandElement::Text;
    e.rect = rect;
    e.text = text;
    e.font = font;
    e.alignment = alignment;
    return e;
}

TBandElement InvoiceDocLine(int width)
{
    TBandElement e;
    e.kind = TBandElement::Line;
    e.rect = QRect(0, 0, width, 1);
    e.horizontal = true;
    return e;
}

// One row of a data set read by field names (null for a missing field).
struct InvoiceDocRow
{
    const TDataSet *set = nullptr;
    int position = 0;
    QVariant operator()(const char *name) const
    {
        const TField *f = set->FindField(QString::fromLatin1(name));
        return f ? set->ValueAt(position, f) : QVariant();
    }
};

QString InvoiceDocDate(const QVariant &v)
{
    const QDate d = v.canConvert<QDateTime>() && v.toDateTime().isValid()
                        ? v.toDateTime().date()
                        : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString InvoiceDocMoney(Decimal value, int decimals)
{
    return FormatMoneyValue(decimals, value.Rounded(decimals).ToDouble());
}

// A unit price keeps the decimals it has beyond its currency's (up to four): 85.25 EUR
// or 12.5 HUF a piece prints as it was priced.
QString InvoiceDocUnitPrice(Decimal value, int decimals)
{
    int shown = std::max(decimals, 0);
    while (shown < 4 && value.Rounded(shown) != value)
        ++shown;
    return qiro::AmountText(value.Rounded(shown).ToDouble(), shown);
}

// The currency's ISO code and decimals.
QPair<QString, int> InvoiceDocCurrency(TZRpcClientDBSession *session, int currencyId)
{
    TZRpcClientDBQuery q;
    q.SetSession(session);
    q.SetSql({QStringLiteral("select iso_code, dec from currency where currency_id = :c")});
    q.ParamByName(QStringLiteral("c"))->value = currencyId;
    q.Open();
    if (q.RecordCount() == 0)
        return {QString(), 2};
    return {q.ValueAt(0, q.FindField(QStringLiteral("ISO_CODE"))).toString(),
            q.ValueAt(0, q.FindField(QStringLiteral("DEC"))).toInt()};
}

} // namespace

std::unique_ptr<qiro::report::TZBandReport> BuildInvoiceReport(TZRpcClientDBSession *session, int invoiceId,
                                                               const QVariant &correction)
{
    if (!session || invoiceId <= 0)
        return nullptr;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("langid"), 1);
    JsonPut(doc, QStringLiteral("headid"), invoiceId);
    auto head = std::make_shared<TZRpcClientDBDataset>();
    head->LoadJsonResult(session->Call(QStringLiteral("invoice_document.sell_read_inv_head"), {doc}));
    if (head->RecordCount() == 0)
        return nullptr;
    auto items = std::make_shared<TZRpcClientDBDataset>();
    items->LoadJsonResult(session->Call(QStringLiteral("invoice_document.sell_read_q_inv_item"), {doc}));
    const InvoiceDocRow h{head.get(), 0};
    const int currencyId = std::max(h("currency_id").toInt(), 1);
    const QPair<QString, int> own = InvoiceDocCurrency(session, currencyId);
    const QString currency = own.first;
    const int decimals = own.second;
    // A foreign-currency invoice shows its rate and its VAT in the home currency too.
    const bool foreign = currencyId != 1;
    const QPair<QString, int> home = foreign ? InvoiceDocCurrency(session, 1) : own;
    const QString homeCurrency = home.first;
    const int homeDecimals = home.second;
    const bool proforma = h("proforma").toString() == QLatin1String("P");
    // A credit note (a storno too) names the invoice it corrects: the head's, else those
    // its lines credit.
    const QString correctedInvoice = h("st_orig_inv_number").toString().trimmed();
    QStringList creditedInvoices;
    if (!correctedInvoice.isEmpty())
        creditedInvoices << correctedInvoice;
    for (int p = 0; p < items->RecordCount(); ++p) {
        const QString number = InvoiceDocRow{items.get(), p}("original_inv_number").toString().trimmed();
        if (!number.isEmpty() && !creditedInvoices.contains(number))
            creditedInvoices << number;
    }
    // (An invoice corrected line by line names its correction in its head, which it does not
    // correct: the server names none for it.)
    const bool creditNote = !proforma && !creditedInvoices.isEmpty();
    // The voucher's title says what it is: a purchase voucher and an advance invoice are
    // no plain invoices.
    const int invoiceType = h("inv_type_id").toInt();
    // A storno names in its head the invoice it cancels, which stands cancelled by it; a
    // correcting invoice names one it leaves standing, or credits lines of another.
    const bool storno =
        creditNote && h("inv_std_id").toInt() != 0 && h("cancels_original").toString() == u"y";
    const QString documentTitle = proforma              ? GetLangText(0, QStringLiteral("DÍJBEKÉRŐ"))
                                  : storno              ? GetLangText(0, QStringLiteral("SZTORNÓ SZÁMLA"))
                                  : creditNote          ? GetLangText(0, QStringLiteral("HELYESBÍTŐ SZÁMLA"))
                                  : invoiceType == 15   ? GetLangText(0, QStringLiteral("VÉTELI JEGY"))
                                  : invoiceType == 5    ? GetLangText(0, QStringLiteral("ELŐLEGSZÁMLA"))
                                                        : GetLangText(1003692, QStringLiteral("SZÁMLA"));

    auto report = std::make_unique<qiro::report::TZBandReport>();
    const int width = int(report->PrintableRect().width());
    const QFont title = InvoiceDocFont(16, true), bold = InvoiceDocFont(9, true), normal = InvoiceDocFont(9, false),
                small = InvoiceDocFont(8, false);
    const qiro::report::TTextMeasurer &m = qiro::report::CurrentTextMeasurer();
    const int line = int(std::lround(m.LineHeight(normal))) + 2;
    auto bands = std::make_shared<QList<TBand>>();
    const auto textBand = [&](const QList<TBandElement> &elements, int lines) {
        TBand band;
        band.height = lines * line;
        band.elements = elements;
        bands->append(band);
    };

    // Title and number.
    const QString number = proforma ? GetLangText(0, QStringLiteral("PROFORMA")) : h("filing_number").toString();
    // A purchase voucher's number is no invoice number: it is given as its layout gives it.
    const QString numberCaption = invoiceType == 15 ? GetLangText(0, QStringLiteral("Sorszám"))
                                                    : GetLangText(1003132, QStringLiteral("Számla szám"));
    textBand({InvoiceDocText(QRect(0, 0, width / 2, 2 * line), documentTitle, title),
              InvoiceDocText(QRect(width / 2, 0, width / 2, 2 * line), numberCaption + QStringLiteral(": ") + number,
                             bold, 1)},
             2);
    if (creditNote && !creditedInvoices.isEmpty())
        textBand({InvoiceDocText(QRect(0, 0, width, line),
                                 GetLangText(1012585, QStringLiteral("Helyesbített számla")) + QStringLiteral(": ") +
                                     creditedInvoices.join(QStringLiteral(", ")),
                                 bold)},
                 1);
    // Seller and buyer, each with the numbers the invoice must carry; a number not kept
    // leaves out its line.
    const auto party = [&](QStringList lines, const QList<QPair<QString, QString>> &numbers) {
        for (const auto &[label, value] : numbers)
            if (!value.trimmed().isEmpty())
                lines << label + QStringLiteral(": ") + value.trimmed();
        return lines;
    };
    const QStringList site =
        party({h("site_name").toString(), h("site_postcode").toString() + QLatin1Char(' ') + h("site_cyty").toString(),
               h("site_address").toString()},
              {{GetLangText(0, QStringLiteral("Adószám")), h("site_tax_number").toString()},
               {GetLangText(0, QStringLiteral("Közösségi adószám")), h("site_eu_tax_number").toString()},
               {GetLangText(0, QStringLiteral("Bankszámla")), h("site_bank_account").toString()}});
    const QStringList partner =
        party({h("cus_name").toString(), h("cus_postcode").toString() + QLatin1Char(' ') + h("city").toString(),
               h("cus_address").toString()},
              {{GetLangText(0, QStringLiteral("Adószám")), h("cus_cessnum").toString()},
               {GetLangText(0, QStringLiteral("Közösségi adószám")), h("cus_eu_cessnum").toString()}});
    // On a purchase voucher the partner sells and the dealership buys.
    const bool purchase = invoiceType == 15;
    const QStringList &seller = purchase ? partner : site, &buyer = purchase ? site : partner;
    const int partyLines = int(std::max(seller.size(), buyer.size()));
    textBand({InvoiceDocText(QRect(0, 0, width / 2, line), GetLangText(1003064, QStringLiteral("Eladó")), bold),
              InvoiceDocText(QRect(width / 2, 0, width / 2, line), GetLangText(1003065, QStringLiteral("Vevő")), bold)},
             1);
    textBand({InvoiceDocText(QRect(0, 0, width / 2 - 10, partyLines * line), seller.join(QLatin1Char('\n')), normal),
              InvoiceDocText(QRect(width / 2, 0, width / 2, partyLines * line), buyer.join(QLatin1Char('\n')), normal)},
             partyLines);
    // Dates and payment; an authority correction prints its own values.
    const auto corrected = [&](const char *name, const QVariant &stored) {
        const QVariant v = correction.isNull() ? QVariant() : JsonReadVar(correction, QString::fromLatin1(name));
        return v.isNull() ? stored : v;
    };
    QString payType;
    {
        TZRpcClientDBQuery q;
        q.SetSession(session);
        q.SetSql({QStringLiteral("select description from paytype where paytype_id = :p")});
        q.ParamByName(QStringLiteral("p"))->value = corrected("paytypeid", h("paytypeid")).toInt();
        q.Open();
        if (q.RecordCount() > 0)
            payType = q.ValueAt(0, q.FindField(QStringLiteral("DESCRIPTION"))).toString();
    }
    const int quarter = width / 4;
    textBand({InvoiceDocText(QRect(0, 0, quarter, 2 * line),
                             GetLangText(0, QStringLiteral("Kelte")) + QLatin1Char('\n') +
                                 InvoiceDocDate(corrected("cre_date", h("cre_date"))),
                             normal),
              InvoiceDocText(QRect(quarter, 0, quarter, 2 * line),
                             GetLangText(0, QStringLiteral("Teljesítés")) + QLatin1Char('\n') +
                                 InvoiceDocDate(corrected("perform_date", h("perform_date"))),
                             normal),
              InvoiceDocText(QRect(2 * quarter, 0, quarter, 2 * line),
                             GetLangText(0, QStringLiteral("Fizetési határidő")) + QLatin1Char('\n') +
                                 InvoiceDocDate(corrected("deadline", h("deadline"))),
                             normal),
              InvoiceDocText(QRect(3 * quarter, 0, width - 3 * quarter, 2 * line),
                             GetLangText(0, QStringLiteral("Fizetési mód")) + QLatin1Char('\n') + payType, normal)},
             2);
    // Lines.
    // The amount columns hold eight-digit figures with room between them to spare.
    const int cols[] = {0, 30, 250, 300, 345, 440, 535, 585, 655, width};
    const char *captions[] = {"Ssz.", "Megnevezés", "Menny.", "Egys.", "Egységár", "Nettó", "ÁFA %", "ÁFA", "Bruttó"};
    QList<TBandElement> captionRow;
    for (int i = 0; i < 9; ++i)
        captionRow << InvoiceDocText(QRect(cols[i], 0, cols[i + 1] - cols[i] - 4, line),
                                     GetLangText(0, QString::fromUtf8(captions[i])), bold, i >= 2 && i != 3 ? 1 : 0);
    TBand captionBand;
    captionBand.height = line + 2;
    captionBand.repeatOnNewPage = true;
    captionBand.elements = captionRow;
    captionBand.elements << InvoiceDocLine(width);
    bands->append(captionBand);
    Decimal net, vat, homeVat;
    // The VAT summary's rows: a rate, or for lines that bear no VAT their ground, each with
    // its name, base and VAT; in the order of the rates, a rate's grounds after it.
    struct VatRow
    {
        QString name;
        Decimal net, vat;
    };
    QMap<QPair<double, QString>, VatRow> byRate, homeByRate;
    QStringList reasons;
    // The lines deducting an advance invoice's base and VAT: under the items, each with its
    // advance, its rate and the amounts it takes off; they count in every sum below.
    QList<QList<TBandElement>> deductions;
    for (int p = 0; p < items->RecordCount(); ++p) {
        const InvoiceDocRow r{items.get(), p};
        const int type = r("temptype_id").toInt();
        if (type == 8 && r("menutype").toInt() != 100) {
            if (r("lst_hide").toString().isEmpty())
                textBand({InvoiceDocText(QRect(cols[1], 0, width - cols[1], line),
                                         r("memo").toString().isEmpty() ? r("description").toString()
                                                                        : r("memo").toString(),
                                         small)},
                         1);
            continue;
        }
        const Decimal lineNet = Decimal::FromVariant(r("view_netto")), lineVat = Decimal::FromVariant(r("view_vat"));
        net += lineNet;
        vat += lineVat;
        // A line that bears no VAT names its ground (its exemption or why it is outside the
        // scope of VAT) where another names its rate.
        QString ground = r("vat_exemption").toString().trimmed();
        if (ground.isEmpty())
            ground = r("out_of_vat").toString().trimmed();
        const QString rate = ground.isEmpty() ? Decimal::FromVariant(r("tax_rate")).ToString() + QStringLiteral("%")
                                              : ground;
        const QPair<double, QString> key{r("tax_rate").toDouble(), ground};
        VatRow &sum = byRate[key];
        sum.name = rate;
        sum.net += lineNet;
        sum.vat += lineVat;
        // The forint amounts of the line, as the writer converted them at the rate.
        VatRow &homeSum = homeByRate[key];
        homeSum.name = rate;
        homeSum.net += Decimal::FromVariant(r("value"));
        homeSum.vat += Decimal::FromVariant(r("tax_value"));
        homeVat += Decimal::FromVariant(r("tax_value"));
        for (const char *code : {"vat_exemption", "out_of_vat"}) {
            const QString reason = qiro::VatReasonText(r(code).toString());
            if (!reason.isEmpty() && !reasons.contains(reason))
                reasons << reason;
        }
        if (type == 20 && !r("deposit_number").toString().trimmed().isEmpty()) {
            // An advance of another rate than the invoice's is taken off at its own: named, so
            // that its forints read true.
            const QString advanceRate =
                r("deposit_rate").isNull()
                    ? QString()
                    : QStringLiteral(" (") + GetLangText(1000107, QStringLiteral("Árfolyam")) +
                          QStringLiteral(": ") + qiro::AmountText(r("deposit_rate").toDouble(), 4) +
                          QLatin1Char(')');
            // A credit note or storno of the end invoice gives back what it took off.
            const QString caption = lineNet + lineVat > Decimal()
                                        ? GetLangText(0, QStringLiteral("Levont előleg visszaírása"))
                                        : GetLangText(0, QStringLiteral("Levont előleg"));
            deductions << QList<TBandElement>{
                InvoiceDocText(QRect(cols[1], 0, cols[5] - cols[1] - 4, line),
                               caption + QStringLiteral(": ") + r("deposit_number").toString().trimmed() +
                                   advanceRate,
                               normal),
                InvoiceDocText(QRect(cols[5], 0, cols[6] - cols[5] - 4, line),
                               InvoiceDocMoney(lineNet, decimals), normal, 1),
                InvoiceDocText(QRect(cols[6], 0, cols[7] - cols[6] - 4, line), rate, normal, 1),
                InvoiceDocText(QRect(cols[7], 0, cols[8] - cols[7] - 4, line),
                               InvoiceDocMoney(lineVat, decimals), normal, 1),
                InvoiceDocText(QRect(cols[8], 0, cols[9] - cols[8] - 4, line),
                               InvoiceDocMoney(lineNet + lineVat, decimals), normal, 1)};
            continue;
        }
        const QString values[] = {r("item_no").toString(),
                                  r("description").toString(),
                                  FormatNumberText(QString(), r("quantity").toDouble()),
                                  r("unitname").toString(),
                                  r("view_price").isNull()
                                      ? QString()
                                      : InvoiceDocUnitPrice(Decimal::FromVariant(r("view_price")), decimals),
                                  InvoiceDocMoney(lineNet, decimals),
                                  rate,
                                  InvoiceDocMoney(lineVat, decimals),
                                  InvoiceDocMoney(lineNet + lineVat, decimals)};
        // A long name wraps within its column and its row grows with it.
        QString name;
        int nameHeight = 0;
        qiro::report::WrapLabelText(m, normal, values[1], cols[2] - cols[1] - 4, name, nameHeight);
        const int rowLines = std::max(1, int(name.count(QLatin1Char('\n'))) + 1);
        QList<TBandElement> row;
        for (int i = 0; i < 9; ++i)
            row << InvoiceDocText(QRect(cols[i], 0, cols[i + 1] - cols[i] - 4, i == 1 ? rowLines * line : line),
                                  i == 1 ? name : values[i], normal, i >= 2 && i != 3 ? 1 : 0);
        textBand(row, rowLines);
        // A sold vehicle is named by its chassis number.
        const QString vin = r("vin_number").toString().trimmed();
        if (!vin.isEmpty())
            textBand({InvoiceDocText(QRect(cols[1], 0, width - cols[1], line),
                                     GetLangText(0, QStringLiteral("Alvázszám")) + QStringLiteral(": ") + vin, small)},
                     1);
        // A credited line of another invoice than the one the head names tells which.
        const QString credits = r("original_inv_number").toString().trimmed();
        if (!credits.isEmpty() && credits != correctedInvoice)
            textBand({InvoiceDocText(QRect(cols[1], 0, width - cols[1], line),
                                     GetLangText(1002356, QStringLiteral("Eredeti számla")) + QLatin1Char(' ') + credits,
                                     small)},
                     1);
    }
    TBand rule;
    rule.height = 4;
    rule.elements << InvoiceDocLine(width);
    bands->append(rule);
    if (!deductions.isEmpty()) {
        for (const QList<TBandElement> &deduction : deductions)
            textBand(deduction, 1);
        bands->append(rule);
    }
    // VAT summary per rate and ground, then the totals.
    for (auto it = byRate.cbegin(); it != byRate.cend(); ++it)
        textBand({InvoiceDocText(QRect(cols[2], 0, cols[5] - cols[2], line),
                                 GetLangText(0, QStringLiteral("ÁFA összesítő")) + QLatin1Char(' ') + it->name, small),
                  InvoiceDocText(QRect(cols[5], 0, cols[6] - cols[5] - 4, line), InvoiceDocMoney(it->net, decimals),
                                 small, 1),
                  InvoiceDocText(QRect(cols[7], 0, cols[8] - cols[7] - 4, line), InvoiceDocMoney(it->vat, decimals),
                                 small, 1),
                  InvoiceDocText(QRect(cols[8], 0, cols[9] - cols[8] - 4, line),
                                 InvoiceDocMoney(it->net + it->vat, decimals), small, 1)},
                 1);
    // In the home currency, per rate, what the lines converted at the rate come to.
    if (foreign)
        for (auto it = homeByRate.cbegin(); it != homeByRate.cend(); ++it)
            textBand({InvoiceDocText(QRect(cols[2], 0, cols[5] - cols[2], line),
                                     GetLangText(0, QStringLiteral("ÁFA összesítő")) + QLatin1Char(' ') + it->name +
                                         QStringLiteral(" (") + homeCurrency + QLatin1Char(')'),
                                     small),
                      InvoiceDocText(QRect(cols[5], 0, cols[6] - cols[5] - 4, line),
                                     InvoiceDocMoney(it->net, homeDecimals), small, 1),
                      InvoiceDocText(QRect(cols[7], 0, cols[8] - cols[7] - 4, line),
                                     InvoiceDocMoney(it->vat, homeDecimals), small, 1),
                      InvoiceDocText(QRect(cols[8], 0, cols[9] - cols[8] - 4, line),
                                     InvoiceDocMoney(it->net + it->vat, homeDecimals), small, 1)},
                     1);
    // Why a line bears no VAT.
    for (const QString &reason : reasons)
        textBand({InvoiceDocText(QRect(cols[1], 0, width - cols[1], line), GetLangText(0, reason), small)}, 1);
    const auto total = [&](const QString &caption, Decimal value, int places, const QString &iso) {
        textBand({InvoiceDocText(QRect(cols[4], 0, cols[7] - cols[4], line), caption, bold),
                  InvoiceDocText(QRect(cols[7], 0, width - cols[7], line),
                                 InvoiceDocMoney(value, places) + QLatin1Char(' ') + iso, bold, 1)},
                 1);
    };
    total(GetLangText(0, QStringLiteral("Nettó összesen:")), net, decimals, currency);
    total(GetLangText(0, QStringLiteral("ÁFA összesen:")), vat, decimals, currency);
    if (foreign)
        total(GetLangText(0, QStringLiteral("ÁFA összesen")) + QStringLiteral(" (") + homeCurrency + QStringLiteral("):"),
              homeVat, homeDecimals, homeCurrency);
    // What the buyer is asked for: the gross of the lines, after any advance they deduct.
    const Decimal gross = net + vat;
    const Decimal toPay = h("to_pay").isNull() ? gross : Decimal::FromVariant(h("to_pay"));
    if (!deductions.isEmpty())
        total(GetLangText(0, QStringLiteral("Bruttó összesen:")), gross, decimals, currency);
    total(GetLangText(0, QStringLiteral("Fizetendő:")), toPay, decimals, currency);
    if (foreign) {
        // The rate with two decimals more than the home currency has.
        const double rate = h("rate").toDouble();
        textBand({InvoiceDocText(QRect(cols[4], 0, width - cols[4], line),
                                 GetLangText(1000107, QStringLiteral("Árfolyam")) + QStringLiteral(": ") +
                                     qiro::AmountText(rate, std::max(homeDecimals, 0) + 2) + QLatin1Char(' ') +
                                     homeCurrency + QLatin1Char('/') + currency,
                                 small, 1)},
                 1);
    }
    if (!h("memo").toString().isEmpty())
        textBand({InvoiceDocText(QRect(0, 0, width, 2 * line), h("memo").toString(), small)}, 2);
    if (!h("issuer_name").toString().trimmed().isEmpty())
        textBand({InvoiceDocText(QRect(width / 2, 0, width / 2, line),
                                 GetLangText(2212721, QStringLiteral("Kiállította")) + QStringLiteral(": ") +
                                     h("issuer_name").toString().trimmed(),
                                 small, 1)},
                 1);

    report->Tag = invoiceId;
    report->PageHeader = [small, line, width, number](TBand &band, int page, int pageCount) {
        band.height = line;
        band.elements << InvoiceDocText(QRect(0, 0, width, line),
                                        number + QStringLiteral("   %1/%2").arg(page + 1).arg(pageCount), small, 1);
    };
    auto next = std::make_shared<int>(0);
    // The data sets stay alive with the report for a reprint of its pages.
    report->NeedData = [bands, next, head, items](TBand &band) {
        if (*next >= bands->size())
            return false;
        band = bands->at((*next)++);
        return true;
    };
    report->BeforePrint = [next] { *next = 0; };
    return report;
}

bool PrintInvoiceDocument(QWidget *owner, int invoiceId, bool printParam, bool printFlag, bool hasText,
                          const QVariant &correction)
{
    Q_UNUSED(printParam)
    Q_UNUSED(hasText)
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    auto report = BuildInvoiceReport(dm->GetAppSession(), invoiceId, correction);
    if (!report)
        return false;
    int printer = -1, printed = 0, previewed = 0, exported = 0;
    ShowChoosePrinter(owner, printer, false, true, true, printed, previewed, exported, report.get(), ExportPdf,
                      printFlag, 1, GetLangText(1003692, QStringLiteral("Számla")), QString());
    return printed + exported > 0;
}

bool InvoicePdf(TZRpcClientDBSession *session, int invoiceId, const QString &fileName, QString *error)
{
    auto report = BuildInvoiceReport(session, invoiceId);
    if (!report) {
        if (error)
            *error = QStringLiteral("No invoice %1").arg(invoiceId);
        return false;
    }
    return report->ExportPdf(fileName, error);
}
