/*
 * Maps statistic codes to the details page that shows them and to the server method that answers
 * them. A compact text table is expanded on first use into an ordered list and a hash, which the
 * listing and the page lookup then read. The method name is built from the code's text alone, so
 * it comes out for unknown codes too; the page lookup is what tells whether a code is known.
 */
#include "statistics/core/ebmdetails.h"

#include <QHash>

namespace qiro::statistics {

namespace {

// Codes by page; "B1-B13" stands for every code of the range.
const struct
{
    EEbmDetailsPage page;
    // Separated by exactly one space: a second one would yield an empty code when the text is
    // split.
    const char *codes;
} kCodePages[] = {
    {EEbmDetailsPage::PartsRevenue, "D1 D2 D3 D4 D5 D11 D12 D13 D14 D17 D18 D19 D22 D23 D24"},
    {EEbmDetailsPage::PartsCosts, "D39 D41 D42 D43 D44 D45"},
    {EEbmDetailsPage::PartsSharedMargin, "D31 B75 C16"},
    {EEbmDetailsPage::WorkshopRevenue, "F1 F2 F3 F4 F5 F1B F2B F3B F4B F5B F8 F9 F10"},
    {EEbmDetailsPage::WorkshopCosts, "F18 F20 F22 F23 F24 F25 F26 F28"},
    {EEbmDetailsPage::WorkshopSharedMargin, "F11"},
    {EEbmDetailsPage::BodyRevenue, "G1 G2 G3 G4 G1B G2B G3B G4B G7 G8 G9"},
    {EEbmDetailsPage::BodyCosts, "G17 G19 G21 G22 G23 G24 G25 G27"},
    {EEbmDetailsPage::BodySharedMargin, "G10"},
    {EEbmDetailsPage::NewVehicleSales,
     "B1-B13 B16-B28 B31-B43 B47 B48 B49 B51 B52 B53 B54 B58 B59 B61 B62 B104 B111 B112 B113 B114 B115 B116 "
     "B118 "
     "B119 B120 B121 B122 B123 B124 B127 B128 B131 B132 B135 B136 B138 B140 B142 B145 B148"},
    {EEbmDetailsPage::NewVehicleCosts, "B67 B68 B70 B70B B71 B71B B72 B73 B74 B78 B78B B79 B79B B82 B82B B83 "
                                       "B83B B88 B88B B90 B90B B91 B91B B92 "
                                       "B92B B93 B93B B94 B94B"},
    {EEbmDetailsPage::UsedVehicleSales, "C1 C3 C4 C6 C7 C8 C38"},
    {EEbmDetailsPage::UsedVehicleCosts, "C10 C10B C11 C12 C13 C14 C14B C15 C20 C20B C21 C21B C22 C22B C23 "
                                        "C23B C28 C28B C30 C30B C31 C31B C32 C32B "
                                        "C33 C33B C34 C34B"},
    {EEbmDetailsPage::VehicleStock, "B100 B101 C41 C42 C43 C44"},
    {EEbmDetailsPage::Repairs, "C40 C40B"},
    {EEbmDetailsPage::Receivables, "B106 B107 B108 B109 L78 L79 L80 L81"},
};

struct TCodeTable
{
    // Keeps the order of the text table, which the hash cannot do.
    QStringList codes;
    QHash<QString, EEbmDetailsPage> pages;
};

const TCodeTable &Table()
{
    static const TCodeTable table = [] {
        TCodeTable t;
        for (const auto &p : kCodePages)
            for (const QString &item : QString::fromLatin1(p.codes).split(u' ')) {
                QStringList expanded{item};
                if (item.contains(u'-')) {
                    const QString first = item.section(u'-', 0, 0), last = item.section(u'-', 1, 1);
                    expanded.clear();
                    // Both ends count: "B16-B28" gives thirteen codes. The letter comes from the
                    // first end, and the ends must be plain numbers, since a suffix as in "B70B"
                    // would read as 0.
                    for (int n = first.mid(1).toInt(); n <= last.mid(1).toInt(); ++n)
                        expanded << first.left(1) + QString::number(n);
                }
                for (const QString &code : std::as_const(expanded)) {
                    t.codes << code;
                    // A code listed under two pages would keep the later page here yet appear
                    // twice in the list.
                    t.pages.insert(code, p.page);
                }
            }
        return t;
    }();
    return table;
}

} // namespace

bool EbmDetailsPage(const QString &code, EEbmDetailsPage &page)
{
    const auto it = Table().pages.constFind(code);
    if (it == Table().pages.constEnd())
        return false;
    // The caller's page is written only on success; an unknown code leaves it unchanged.
    page = it.value();
    return true;
}

QStringList EbmDetailsCodes()
{
    return Table().codes;
}

QString EbmDetailsMethod(const QString &code)
{
    // Only a final "B" changes, so the leading one in "B1" stays and the result is
    // "EBMInterface.B1".
    return QStringLiteral("EBMInterface.") + (code.endsWith(u'B') ? code.left(code.size() - 1) + u'b' : code);
}

} // namespace qiro::statistics
