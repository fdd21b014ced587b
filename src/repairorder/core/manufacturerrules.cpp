/*
 * Small stateless decisions on shopping lists, accepted warranty claims, file names and web
 * addresses. The claim check builds on the accepted value of a line, and the vignette address is
 * built from pages the caller passes in, which may be the defaults given here.
 */
#include "repairorder/core/manufacturerrules.h"

#include <QLocale>
#include <QUrlQuery>

namespace qiro::repairorder {

// A text of "0" is a valid 0 and does not give the fallback; an empty text does.
double ShoppingListQuantity(const QString &text, double fallback)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? value : fallback;
}

bool EcatFileLineTaken(const QString &type)
{
    const QString t = type.trimmed().toUpper();
    return t == u"SPN" || t == u"LON";
}

double AcceptedValue(const TAcceptedClaimLine &line)
{
    return line.acceptedPart + line.acceptedLabour + line.acceptedOther;
}

// Text lines (type 8) are passed over. A line with accepted value 0 but a reconciliation quantity
// of 2 passes; an empty list gives -1.
int FirstUncertifiedLine(const QList<TAcceptedClaimLine> &lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        const TAcceptedClaimLine &l = lines.at(i);
        if (l.itemType != 8 && AcceptedValue(l) == 0 && l.reconciliationQuantity == 0)
            return i;
    }
    return -1;
}

double AcceptedUnitPrice(double value, double quantity)
{
    return quantity == 0 ? value : value / quantity;
}

// The check for the claim number keeps a second call from adding it again. Nothing is put between
// remark and label: "Sent", "Claim", "77", "Order", "5" give "SentClaim: 77 (Order 5)".
QString ShipmentRemark(const QString &remark, const QString &claimNumber, const QString &claimLabel,
                       const QString &orderLabel, const QString &orderNumber)
{
    const QString claim = claimNumber.trimmed();
    if (claim.isEmpty() || remark.contains(claim))
        return remark;
    return remark + claimLabel + QStringLiteral(": ") + claim + QStringLiteral(" (") + orderLabel + u' ' + orderNumber +
           u')';
}

bool IsPlainFileName(const QString &name)
{
    // Two dots are refused anywhere in the name, so "a..pdf" fails too.
    if (name.trimmed().isEmpty() || name == u"." || name == u".." || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool IsWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

TVignettePages DefaultVignettePages()
{
    return {QStringLiteral("https://edalnice.cz/overeni-platnosti-dalnicni-znamky/index.html"),
            QStringLiteral("https://eznamka.sk/selfcare/validity-check/"),
            QStringLiteral("https://ematrica.nemzetiutdij.hu/"), QStringLiteral("CZ")};
}

QUrl VignetteCheckUrl(const QString &countryCode, const TVignettePages &pages, const QString &plate)
{
    const QString country = countryCode.trimmed().toUpper();
    if (country == u"CZ") {
        // The query starts from the page's own parameters, so those in a configured address
        // survive. "AB 12" is sent as "AB12"; the other countries' pages open without the plate.
        QUrl url(pages.czech);
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("countryId"), pages.czechCountryId);
        QString bare = plate;
        bare.remove(u' ');
        query.addQueryItem(QStringLiteral("licensePlate"), bare);
        url.setQuery(query);
        return url;
    }
    if (country == u"SK")
        return QUrl(pages.slovak);
    if (country == u"HU")
        return QUrl(pages.hungarian);
    return {};
}

} // namespace qiro::repairorder
