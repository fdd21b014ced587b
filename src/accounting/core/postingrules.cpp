/*
 * Decides how a document is posted, using only the values passed in and one constant table. The
 * document kind and direction give a main side; that side, with the document's amounts and the
 * totals already posted, gives the proposal for the next line. Separate yes-or-no rules tell
 * whether an item is full, whether a row may be changed or reversed, and whether an account or
 * currency fits. Exact comparisons go through whole cents, the others through a small tolerance.
 */
#include "accounting/core/postingrules.h"

#include "accounting/core/kmcalc.h"

#include <cmath>

namespace {

constexpr double kPostingTolerance = 0.01;

qint64 postingCents(double value)
{
    // Rounding to cents removes binary noise: 0.1 + 0.2 and 0.3 both become 30 and compare as
    // equal.
    return qint64(std::llround(value * 100.0));
}

} // namespace

const TPostingKind *PostingKindOf(const QString &letter)
{
    static const TPostingKind kinds[] = {
        {'B', "talca_bank_fej", "talca_bank_torzs", "T_BANKFEJ_ID", "T_BTORZS_ID", "T_BANKFEJ_BIZSZAMA"},
        {'E', "talca_egyeb_fej", "talca_egyeb_torzs", "T_EGYEBFEJ_ID", "T_ETORZS_ID", "T_EGYEBFEJ_BIZSZAMA"},
        {'L', "talca_belsobiz_fej", "talca_belsobiz_torzs", "T_BEFEJ_ID", "T_BETORZ_ID", "T_BEFEJ_BIZSZAMA"},
        {'P', "talca_penztar_fej", "talca_penztar_torzs", "T_PTARFEJ_ID", "T_PTORZS_ID",
         "T_PTARFEJ_BIZSZAMA"},
        {'S', "talca_szamla_fej", "talca_szamla_torzs", "T_SZLAFEJ_ID", "T_SZTORZS_ID",
         "T_SZLAFEJ_BIZSZAMA"}};
    // Also keeps at(0) off an empty text. The pointer returned below leads into a static table, so
    // it stays valid and must not be deleted.
    if (letter.size() != 1)
        return nullptr;
    for (const TPostingKind &k : kinds) {
        if (letter.at(0) == QLatin1Char(k.letter))
            return &k;
    }
    return nullptr;
}

bool PostingKindIs(const QString &kind, const char *letters)
{
    return kind.size() == 1 && QByteArray(letters).contains(char(kind.at(0).toLatin1()));
}

QString PostingTable(const char *table, bool temporary)
{
    return (temporary ? QStringLiteral("tmp_") : QString()) + QLatin1String(table);
}

QString PostingMainSide(const QString &kind, bool sourceOpen, const QString &inOutType, double mainAmount)
{
    const bool outgoing = inOutType.trimmed() == QLatin1String("K");
    if (PostingKindIs(kind, "BP"))
        return sourceOpen && outgoing ? QStringLiteral("K") : QStringLiteral("T");
    if (PostingKindIs(kind, "SL")) {
        QString side = sourceOpen && outgoing ? QStringLiteral("T") : QStringLiteral("K");
        // Only S and L change places on a negative amount: with a closed source, -50 turns K into
        // T.
        if (mainAmount < 0)
            side = side == QLatin1String("T") ? QStringLiteral("K") : QStringLiteral("T");
        return side;
    }
    // The blank is neither T nor K, so ProposePosting passes over its rules by side and goes to
    // the plain balancing at its end.
    return QStringLiteral(" ");
}

TPostingProposal ProposePosting(const QString &kind, double m, const QString &mainSide, double e, double d,
                                double c, double amount)
{
    const double am = std::fabs(m);
    const bool sT = mainSide == QLatin1String("T"), sK = mainSide == QLatin1String("K");
    auto make = [](const char *side, double value, bool base = false) {
        return TPostingProposal{QString::fromLatin1(side), value, base};
    };
    // The main side is filled first, then the opposite one. With main amount 100 on T: nothing
    // posted gives T 100, debit 100 and credit 30 give K 70.
    if (sT && std::fabs(m - d) > kPostingTolerance)
        return make("T", am - d);
    if (sT && std::fabs(m - c) > kPostingTolerance)
        return make("K", am - c);
    if (sK && std::fabs(m - c) > kPostingTolerance)
        return make("K", am - c);
    if (sK && std::fabs(m - d) > kPostingTolerance)
        return make("T", am - d);
    // Reached once both sides match the main amount. With main amount 100 on T, base 80 and both
    // totals at 100, the proposal is T 80, marked as coming from the base.
    if (PostingKindIs(kind, "LPS") && postingCents(e) != 0) {
        const double ae = std::fabs(e);
        if (sT && ae > d - am)
            return make("T", ae - d + am, true);
        if (sT && ae > c - am)
            return make("K", ae - c + am, true);
        if (sK && ae > c - am)
            return make("K", ae - c + am, true);
        if (sK && ae > d - am)
            return make("T", ae - d + am, true);
        return make("T", amount);
    }
    // Balances debit, then credit, to the cent. For 100, a debit of 130 is too much and is
    // answered with K 30.
    if (postingCents(am) != postingCents(d))
        return make(am - d >= 0 ? "T" : "K", std::fabs(am - d));
    return make(am - c >= 0 ? "K" : "T", std::fabs(am - c));
}

bool PostingItemFullyPosted(const QString &kind, double iD, double iK, double f, double a,
                            bool reverseTemplates)
{
    const qint64 posted = postingCents(iD) + postingCents(iK);
    // Without this an item with no amounts and no postings would count as full, since 0 equals 0.
    const bool anything = postingCents(f) + postingCents(a) + posted != 0;
    // For L and S debit and credit are added together and must hit the item amount plus twice the
    // base exactly: 27 with base 100 needs 227. For P reaching that sum or more is enough.
    if (PostingKindIs(kind, "LS"))
        return !reverseTemplates && anything &&
               posted == std::llabs(postingCents(f)) + std::llabs(postingCents(2 * a));
    if (PostingKindIs(kind, "P"))
        return anything && posted >= std::llabs(postingCents(f)) + std::llabs(postingCents(2 * a));
    // For the remaining kinds each side has to reach amount plus base by itself.
    const qint64 whole = std::llabs(postingCents(f)) + std::llabs(postingCents(a));
    return anything && postingCents(iD) >= whole && postingCents(iK) >= whole;
}

bool PostingRowChangeable(const QString &status)
{
    const QString s = status.trimmed();
    // An empty status counts as changeable.
    return s != QLatin1String("K") && s != QLatin1String("A");
}

bool PostingRowReversible(const QString &status, const QString &reversedBy)
{
    return !PostingRowChangeable(status) && reversedBy.trimmed().isEmpty();
}

bool PostingAccountAccepted(bool found, const QString &collective, const QString &collectivePosting)
{
    // A blank posting flag on a collective account lets it through; only an explicit N refuses it.
    return found &&
           (collective.trimmed() == QLatin1String("N") || collectivePosting.trimmed() != QLatin1String("N"));
}

bool PostingCurrencyPairFits(const QString &currency, const QString &defaultCurrency, double currencyAmount)
{
    const QString cur = currency.trimmed(), def = defaultCurrency.trimmed();
    // Compared in cents, so an amount of 0.004 counts as none.
    const bool none = postingCents(currencyAmount) == 0;
    return (cur == def && none) || (cur != def && !cur.isEmpty() && !none);
}

double PostingVatBase(double amount, double rate)
{
    return rate == 0 ? 0 : amount / rate * 100.0;
}

double PostingProportionalVatBase(double amount, double postedAmount, double postedVatBase)
{
    // The sign follows the posted base, as the ratio is taken without its sign: -50 against 100
    // with base 200 gives 100.
    if (postedAmount == 0)
        return 0;
    return KMRoundTo(2, std::fabs(amount / postedAmount) * postedVatBase);
}
