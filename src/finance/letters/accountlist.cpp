/*
 * Copies the rows shown in the account window, turns them into report bands and prints them. One
 * pass does the grouping: a change of currency or partner closes the running sums with a totals
 * band and opens a new heading, then the row's amounts are added and, if wanted, printed as a line
 * with its connector strokes. Groups follow the order of the rows, so a partner's rows must stand
 * together; with the currency option they are sorted here first. PrintAccountList asks about the
 * lines, runs Build and prints after it succeeds, since Build creates the report.
 */
#include "finance/letters/accountlist.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/core/accountlistlines.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>

using qiro::report::TBand;
using qiro::report::TBandElement;
using qiro::report::TextElement;

namespace {

// The captions here are UTF-8 literals, so they are decoded as such before they go along with the
// text id; a plain Latin-1 conversion would spoil the accented letters.
QString flText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The height of a text cell and the size handed to the connector for its picture. A picture column
// is 18 wide (452 to 470 before the customer side), so strokes within 16 stay clear of the
// amounts.
constexpr int kFlLine = 14, kFlPicture = 16;

// The columns copied from the window's dataset, which are also the keys of the row maps. A column
// Build reads must be listed here exactly as spelled: the map lookup is case sensitive, and a
// missing key reads as empty text or 0 without any error.
const char *const kFlColumns[] = {"CURRENCY_CODE",
                                  "CUSTOMER_ID",
                                  "CNAME",
                                  "ADDRESS",
                                  "SORSZ_TIP",
                                  "CUSTOMER_ACCOUNT_TYPE_ID",
                                  "DOCUMENT_TYPE_ID",
                                  "PAYMENT_DEADLINE_DATE",
                                  "BIZT_DATA",
                                  "BIZ_DATE",
                                  "TIPUS_STR",
                                  "MEMO",
                                  "ORDER_NUMBER",
                                  "DOCUMENT_NUMBER",
                                  "CUS_DEBIT_AMOUNT",
                                  "CUS_CREDIT_AMOUNT",
                                  "SUP_DEBIT_AMOUNT",
                                  "SUP_CREDIT_AMOUNT",
                                  "KIEGYENLITENDO",
                                  "KIEGYENLITENDO1",
                                  "DOCUMENT_DATE",
                                  "RECORD_CREATE_DATE",
                                  "GUID",
                                  "GUAR_DOCUMENT_NUMBER"};

// A null value or a column that was not copied counts as 0, so the sums need no check of their
// own.
double flNum(const QVariantMap &r, const char *name)
{
    return r.value(QLatin1String(name)).toDouble();
}

// Null or missing values print as blank.
QString flDate(const QVariantMap &r, const char *name)
{
    const QVariant v = r.value(QLatin1String(name));
    if (v.isNull())
        return QString();
    // A value that does not convert to a date and time is read from its first ten characters as an
    // ISO date, so text with a time part after the day still gives the day.
    const QDateTime dt = v.toDateTime();
    return qiro::ShortDateText(dt.isValid() ? dt.date() : QDate::fromString(v.toString().left(10), Qt::ISODate));
}

// The x of each column: date, type, number, deadline, memo, picture 1, customer side
// (three amounts), picture 2, supplier side (three amounts), picture 3.
// An insurer's list gives the type column's room to the insurer data before the number.
struct TFlColumns
{
    // Both layouts end the number column at 260, just before the deadline at 262. Normally the
    // type takes 62 to 144 and the number 146 to 260; for an insurer the type ends at 112, the
    // insurer data takes 114 to 184 and the number 186 to 260. Changing one width means moving its
    // neighbours in both layouts.
    explicit TFlColumns(bool insurer)
    {
        if (insurer) {
            typeWidth = 50;
            insurerData = 114;
            number = 186;
            numberWidth = 74;
        }
    }
    int date = 0, type = 62, typeWidth = 82, insurerData = -1, number = 146, numberWidth = 114;
    int deadline = 262, memo = 326, pic1 = 452;
    // Each side is three amounts of 80 with gaps of 2, which makes 244: 470 + 244 = 714 is where
    // picture 2 starts, and 732 + 244 = 976 is where picture 3 starts.
    int side1 = 470, pic2 = 714, side2 = 732, pic3 = 976;
    static constexpr int amount = 80, insurerDataWidth = 70;
};

} // namespace

Tfrmfolylistuj::Tfrmfolylistuj() = default;

// Defined here because the header only forward declares the report class, and the unique_ptr needs
// the complete type to delete it.
Tfrmfolylistuj::~Tfrmfolylistuj() = default;

// Works in three steps: copy the rows, build the bands, then create the report with its page
// header. On false the row copy is empty and no new report has been made, so the caller must not
// print. Without lines the same bands come out except the item lines; the totals do not change.
bool Tfrmfolylistuj::Build(TujfolyszForm &window, bool withLines)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset *rows = window.q_tetelsor();
    q_tetelsor1.clear();
    if (!rows || !rows->Active() || rows->RecordCount() == 0)
        return false;
    for (int p = 0; p < rows->RecordCount(); ++p) {
        QVariantMap r;
        for (const char *name : kFlColumns)
            if (const TField *f = rows->FindField(QLatin1String(name)))
                r.insert(QLatin1String(name), rows->ValueAt(p, f));
        q_tetelsor1 << r;
    }
    const bool currency = window.cb_dev->isChecked();
    // Groups the rows by currency, then by partner name and id. The id is compared as text, so
    // "10" comes before "9"; that is enough here, as it merely keeps partners of the same name
    // apart. The stable sort leaves each partner's rows in the window's order, which the connector
    // strokes depend on.
    if (currency)
        std::stable_sort(q_tetelsor1.begin(), q_tetelsor1.end(), [](const QVariantMap &a, const QVariantMap &b) {
            for (const char *key : {"CURRENCY_CODE", "CNAME", "CUSTOMER_ID"}) {
                const QString x = a.value(QLatin1String(key)).toString(), y = b.value(QLatin1String(key)).toString();
                if (x != y)
                    return x < y;
            }
            return false;
        });
    // Two decimals print when the amounts may be in foreign currency or the home currency has
    // decimals itself; otherwise whole numbers.
    const QString format = currency || dm->DefaultCurrencyData().currency_decimal > 0
                               ? QStringLiteral(",##0.00;-,##0.00")
                               : QStringLiteral(",##0;-,##0");
    // A zero amount leaves its cell blank in an item line, while the totals print their zeros.
    const auto amount = [&](double v) { return v == 0 ? QString() : FormatNumberText(format, v); };
    const auto total = [&](double v) { return FormatNumberText(format, v); };
    const int points = dm->GetSysParamFlag(QStringLiteral("folylist_kisbetu")) ? 6 : 8;
    // 0 prints both sides, 1 the customer side and 2 the supplier side. Both sides also mean a
    // landscape page and the second block of columns.
    const int kind = window.RG_tipus->currentIndex();
    const bool both = kind == 0;
    const bool connectors = window.RG_kif->currentIndex() == 0;
    // An insurer's account lists the claims: their numbers and the insurer data, without
    // the partner's name and address, which are the insurer's own.
    const bool insurer = window.InsurerCustomerTypeCode() != 0;
    const TFlColumns col(insurer);

    QList<TBand> bands;
    // Keeps its state from row to row, so it must be given the rows in print order, and it is
    // cleared when a currency group ends.
    TAccountListConnector connector;
    struct TSums
    {
        double cd = 0, cc = 0, sd = 0, sc = 0;
    } partnerSums, currencySums;
    // With the supplier list, a supplier debit of 500 and credit of 200 come back as the first
    // pair and the second pair is 0. The sums and the layout can then treat the left block alike
    // for each kind.
    const auto sideValues = [&](const QVariantMap &r, double &debit, double &credit, double &sdebit,
                                double &scredit) {
        debit = flNum(r, "CUS_DEBIT_AMOUNT");
        credit = flNum(r, "CUS_CREDIT_AMOUNT");
        sdebit = flNum(r, "SUP_DEBIT_AMOUNT");
        scredit = flNum(r, "SUP_CREDIT_AMOUNT");
        if (kind == 2) { // the supplier side in the customer columns
            debit = sdebit;
            credit = scredit;
            sdebit = scredit = 0;
        }
    };
    // The caption box runs from 126 to 466 and so ends just before the first amount at 470. The
    // third figure is debit minus credit: 1000 and 400 print 600.
    const auto totalsBand = [&](const QString &caption, const TSums &s) {
        TBand b;
        b.height = kFlLine + 6;
        b.elements << TextElement(QRect(col.memo - 200, 3, 340, kFlLine), caption, points, true, 1);
        const auto three = [&](int left, double d, double c) {
            b.elements << TextElement(QRect(left, 3, TFlColumns::amount, kFlLine), total(d), points, true, 1)
                       << TextElement(QRect(left + 82, 3, TFlColumns::amount, kFlLine), total(c), points, true, 1)
                       << TextElement(QRect(left + 164, 3, TFlColumns::amount, kFlLine), total(d - c), points, true,
                                      1);
        };
        three(col.side1, s.cd, s.cc);
        if (both)
            three(col.side2, s.sd, s.sc);
        return b;
    };
    // Turns the strokes into bars one unit thick. The ends may come in either order, hence the
    // minimum and the absolute difference; a horizontal stroke from x 2 to 8 becomes a bar 7 wide,
    // both ends included.
    const auto picture = [&](int left, const QList<QLine> &lines, TBand &band) {
        for (const QLine &l : lines) {
            TBandElement e;
            e.kind = TBandElement::Line;
            e.horizontal = l.dy() == 0;
            e.rect = e.horizontal ? QRect(left + qMin(l.x1(), l.x2()), l.y1(), qAbs(l.dx()) + 1, 1)
                                  : QRect(left + l.x1(), qMin(l.y1(), l.y2()), 1, qAbs(l.dy()) + 1);
            band.elements << e;
        }
    };
    // The marker means that no group is open yet. An empty string would not do, because a row may
    // have an empty currency or partner.
    QString lastCurrency = QStringLiteral("\x01"), lastPartner = QStringLiteral("\x01"), lastName;
    // Must run before lastName takes the next partner's name, as the caption still needs the old
    // one.
    const auto closePartner = [&] {
        if (lastPartner == QLatin1String("\x01"))
            return;
        bands << totalsBand(flText(1005054, "Összesen") + QStringLiteral(": ") + lastName, partnerSums);
        partnerSums = TSums();
    };
    // The partner is closed first, so its total stands above the total of the currency it belongs
    // to. Without the currency option this closes the last partner and nothing more.
    const auto closeCurrency = [&] {
        closePartner();
        if (!currency || lastCurrency == QLatin1String("\x01"))
            return;
        bands << totalsBand(flText(1005054, "Összesen") + QStringLiteral(": ") + lastCurrency, currencySums);
        currencySums = TSums();
        connector.Clear();
    };
    for (const QVariantMap &r : q_tetelsor1) {
        const QString cur = r.value(QStringLiteral("CURRENCY_CODE")).toString();
        const QString partner = r.value(QStringLiteral("CUSTOMER_ID")).toString();
        if (currency && cur != lastCurrency) {
            closeCurrency();
            lastCurrency = cur;
            // The partner's total has just been printed by closeCurrency. Setting the marker back
            // keeps it from being printed again, and gives the same partner a new heading under
            // the next currency.
            lastPartner = QStringLiteral("\x01");
            TBand head;
            head.height = kFlLine + 4;
            head.elements << TextElement(QRect(0, 2, 300, kFlLine), cur, points + 1, true);
            bands << head;
        }
        if (partner != lastPartner) {
            closePartner();
            lastPartner = partner;
            lastName = r.value(QStringLiteral("CNAME")).toString();
            TBand head;
            head.height = kFlLine + 6;
            if (!insurer)
                head.elements << TextElement(QRect(0, 3, 60, kFlLine), flText(1001055, "Partner"), points,
                                             true)
                              << TextElement(QRect(62, 3, 330, kFlLine), lastName, points, true)
                              << TextElement(QRect(400, 3, 560, kFlLine),
                                             r.value(QStringLiteral("ADDRESS")).toString(), points);
            bands << head;
        }
        double cd, cc, sd, sc;
        sideValues(r, cd, cc, sd, sc);
        // Added before the check for the lines, so a list of totals alone has the same sums.
        for (TSums *s : {&partnerSums, &currencySums}) {
            s->cd += cd;
            s->cc += cc;
            s->sd += sd;
            s->sc += sc;
        }
        if (!withLines)
            continue;
        TBand line;
        line.height = qMax(kFlLine, 21);
        // For document type 1 the order number goes before the memo; trimming removes the blank
        // that would remain when either is empty.
        const QString memo = r.value(QStringLiteral("DOCUMENT_TYPE_ID")).toInt() == 1
                                 ? (r.value(QStringLiteral("ORDER_NUMBER")).toString() + u' ' +
                                    r.value(QStringLiteral("MEMO")).toString())
                                       .trimmed()
                                 : r.value(QStringLiteral("MEMO")).toString();
        line.elements
            << TextElement(QRect(col.date, 3, 60, kFlLine), flDate(r, "BIZ_DATE"), points)
            << TextElement(QRect(col.type, 3, col.typeWidth, kFlLine),
                           r.value(QStringLiteral("TIPUS_STR")).toString(), points)
            << TextElement(
                   QRect(col.number, 3, col.numberWidth, kFlLine),
                   r.value(QLatin1String(insurer ? "GUAR_DOCUMENT_NUMBER" : "DOCUMENT_NUMBER")).toString(),
                   points)
            << TextElement(QRect(col.deadline, 3, 62, kFlLine), flDate(r, "PAYMENT_DEADLINE_DATE"), points)
            << TextElement(QRect(col.memo, 3, 124, kFlLine), memo, points);
        if (insurer)
            line.elements << TextElement(QRect(col.insurerData, 3, TFlColumns::insurerDataWidth, kFlLine),
                                         r.value(QStringLiteral("BIZT_DATA")).toString(), points);
        // The open amount is held in two fields, one of which may be 0 or missing.
        const double open = flNum(r, "KIEGYENLITENDO") + flNum(r, "KIEGYENLITENDO1");
        // The open amount is printed on the side where the row has an amount, so the other side
        // stays blank.
        const bool customerLine = cd + cc != 0;
        const bool supplierLine = sd + sc != 0;
        const auto three = [&](int left, double d, double c, bool showOpen) {
            line.elements << TextElement(QRect(left, 3, TFlColumns::amount, kFlLine), amount(d), points, false, 1)
                          << TextElement(QRect(left + 82, 3, TFlColumns::amount, kFlLine), amount(c), points, false, 1);
            if (showOpen)
                line.elements << TextElement(QRect(left + 164, 3, TFlColumns::amount, kFlLine),
                                             FormatNumberText(format, open), points, false, 1);
        };
        three(col.side1, cd, cc, customerLine);
        if (both)
            three(col.side2, sd, sc, supplierLine);
        if (connectors) {
            QList<QLine> first, others;
            // The connector gets the sum of all four original amounts, not the values moved for
            // the supplier list.
            connector.Row(r.value(QStringLiteral("SORSZ_TIP")).toInt(), flNum(r, "CUS_DEBIT_AMOUNT") +
                              flNum(r, "CUS_CREDIT_AMOUNT") + flNum(r, "SUP_DEBIT_AMOUNT") +
                              flNum(r, "SUP_CREDIT_AMOUNT"),
                          open, kFlPicture, first, others);
            picture(col.pic1, first, line);
            picture(customerLine || kind == 2 ? col.pic2 : col.pic3, others, line);
        }
        bands << line;
    }
    // The loop closes a group when the next one begins, so the last partner and currency are
    // closed here.
    closeCurrency();

    report = std::make_unique<qiro::report::TZBandReport>();
    report->Landscape = both;
    qiro::report::SetReportBands(*report, bands);
    QStringList site;
    dm->FillReportSiteHeader(site);
    QString condition = window.e_partner->text();
    if (kind == 1)
        condition += u' ' + flText(1005187, "Vevő") + u' ';
    else if (kind == 2)
        condition += u' ' + flText(1005188, "Szállító") + u' ';
    const auto dateOf = [](TZDateEdit *e) { return qiro::ShortDateText(qiro::ToOptionalQDate(e->Date())); };
    const QString second = dateOf(window.dattol) + u'-' + dateOf(window.datig) + u' ' +
                           flText(1005443, "Viszonyítási dátum") + QStringLiteral(" (") + dateOf(window.vdatig) + u' ' +
                           flText(1005444, "állapot szerint") + QStringLiteral(" ) ") + u' ' +
                           (window.RG_kif->currentIndex() == 1 ? flText(1005446, "Rendezett tételekkel együtt")
                                                               : flText(1005445, "Rendezetlen tételek"));
    const QString printed = qiro::ShortDateText(dm->GetServerDateTime().date());
    // Captures by value because the report calls it while paging, after Build has returned and its
    // local variables are gone. The page index starts at 0, hence the added one.
    report->PageHeader = [=](TBand &band, int page, int) {
        int top = 0;
        for (const QString &l : site) {
            band.elements << TextElement(QRect(0, top, 400, kFlLine), l, 8);
            top += kFlLine;
        }
        band.elements << TextElement(QRect(0, top, both ? 1050 : 720, kFlLine + 4),
                                     flText(1005066, "Folyószámla"), 12, true, 2)
                      << TextElement(QRect(both ? 750 : 420, 0, 300, kFlLine),
                                     flText(1008342, "Nyomtatás dátuma") + u' ' + printed, 8, false, 1)
                      << TextElement(QRect(both ? 750 : 420, kFlLine, 300, kFlLine),
                                     flText(1008530, "Lapszám") + u' ' + QString::number(page + 1), 8, false, 1);
        top += kFlLine + 6;
        band.elements << TextElement(QRect(0, top, 1000, kFlLine), condition, 8)
                      << TextElement(QRect(0, top + kFlLine, 1000, kFlLine), second, 8);
        top += 2 * kFlLine + 4;
        if (both)
            band.elements << TextElement(QRect(col.side1, top, 244, kFlLine), flText(1005103, "Vevő"), 8, true, 2)
                          << TextElement(QRect(col.side2, top, 244, kFlLine), flText(1005188, "Szállító"), 8, true, 2);
        top += kFlLine;
        band.elements << TextElement(QRect(col.date, top, 60, kFlLine), flText(1000293, "Dátum"), 8, true)
                      << TextElement(QRect(col.type, top, col.typeWidth, kFlLine), flText(1005011, "Tipus"),
                                     8, true)
                      << TextElement(QRect(col.number, top, col.numberWidth, kFlLine),
                                     flText(1005013, "Bizonylatszám"), 8, true)
                      << TextElement(QRect(col.deadline, top, 62, kFlLine), flText(1005193, "Fiz.hat."), 8,
                                     true)
                      << TextElement(QRect(col.memo, top, 124, kFlLine), flText(1010068, "Megj."), 8, true);
        if (insurer)
            band.elements << TextElement(QRect(col.insurerData, top, TFlColumns::insurerDataWidth, kFlLine),
                                         flText(1006090, "Biztosítási adat"), 8, true);
        for (int side = 0; side < (both ? 2 : 1); ++side) {
            const int left = side == 0 ? col.side1 : col.side2;
            band.elements << TextElement(QRect(left, top, TFlColumns::amount, kFlLine),
                                         flText(1005095, "Összeg szla."), 8, true, 1)
                          << TextElement(QRect(left + 82, top, TFlColumns::amount, kFlLine),
                                         flText(1005096, "Összeg kif."), 8, true, 1)
                          << TextElement(QRect(left + 164, top, TFlColumns::amount, kFlLine),
                                         flText(1008515, "Kiegyenlítendő"), 8, true, 1);
        }
        // The height grows with the number of site lines: with three of them top ends at 108 and
        // the band is 126 high.
        band.height = top + kFlLine + 4;
    };
    return true;
}

void PrintAccountList(TujfolyszForm &window)
{
    // Checked before the question, so an empty window does not ask about lines it cannot print.
    if (!window.q_tetelsor()->Active() || window.q_tetelsor()->RecordCount() == 0)
        return;
    const bool lines = AppMessageDlg(flText(1005362, "Nyomtatja a tételsorokat is?"), mtConfirmation, mbYes | mbNo,
                                     mbYes) == mrYes;
    // The list owns the report, so it has to stay alive until the print call returns.
    Tfrmfolylistuj list;
    if (!list.Build(window, lines))
        return;
    PrintQuickReport(&window, list.report.get(), false);
}
