/*
 * Reads a 17-character vehicle identification number by character position and turns its codes
 * into texts for make, model, body, plant and production date. The first three characters, mostly
 * together with positions 5 and 6, select one of several mutually exclusive rule blocks; a number
 * that matches none leaves the texts empty. Year and month are shared by the blocks, with 0 for an
 * unreadable letter, and must be decoded before the model and body, because some codes change
 * meaning with the year. The second overload copies the same result into separate strings.
 */
#include "vehicles/basictypes/fordvin.h"

#include <QHash>
#include <QStringList>

namespace {

using FordVinTable = QList<QPair<const char *, const char *>>;

// Scans from the top, so the first row with an equal key wins. The comparison is case-sensitive
// and relies on the decoder having upper-cased the number. An unknown key gives an empty text,
// which the plant lookup uses to tell whether a more exact match exists.
QString fordvinLookup(const FordVinTable &table, const QString &key)
{
    // The keys are plain ASCII, but the texts carry Hungarian accents and have to be read as
    // UTF-8.
    for (const auto &row : table)
        if (key == QLatin1String(row.first))
            return QString::fromUtf8(row.second);
    return QString();
}

// The year of a year letter, 0 when the letter is not one.
int fordvinYear(QChar letter)
{
    // A character's index is the number of years after 1990: L is 0 and gives 1990, 5 is 15 and
    // gives 2005, K is 29 and gives 2019. The order of the string therefore matters, and letters
    // outside it, such as U or Z, give 0.
    static const QString letters = QStringLiteral("LMNPRSTVWXY123456789ABCDEFGHJK");
    const qsizetype at = letters.indexOf(letter);
    return at < 0 ? 0 : 1990 + int(at);
}

// The month of a month letter in the year's month string, 0 when it is not in it.
int fordvinMonth(int year, QChar letter)
{
    // The month letters repeat every four years, with one row per year and January first. For 2005
    // the row is (2005 - 1990) % 4 = 3, where M has index 2 and gives March; in 1990 (row 0) the
    // same M has index 6 and gives July.
    static const char *const months[4] = {"LYSTJUMPBRAG", "CKDELYSTJUMP", "BRAGCKDELYST", "JUMPBRAGCKDE"};
    // An unreadable year arrives as 0, and (0 - 1990) % 4 is -2, which would index before the
    // array.
    if (year < 1990)
        return 0;
    const qsizetype at = QString::fromLatin1(months[(year - 1990) % 4]).indexOf(letter);
    return at < 0 ? 0 : int(at) + 1;
}

// Body texts by the character at position 4. The commercial table uses many of the same letters
// differently: A is a five-door body here but a chassis with cab there, so the right table must be
// chosen before the lookup. The static table is built on the first call and the returned reference
// stays valid afterwards.
const FordVinTable &fordvinPassengerBodies()
{
    static const FordVinTable t{{"3", "Magastet. zárt kistgk. old. ablak nélkül"},
                                {"4", "4 ajt. limuzin"},
                                {"5", "Magast. zárt old. ablakos kistgk.(kombi)"},
                                {"A", "5 ajt. lim./zártszekr. kisteherautó"},
                                {"B", "3 ajt. lim. (4 oszl.)/zártsz. kist."},
                                {"C", "2 ajt. kupé"},
                                {"D", "3 ajt. kombi"},
                                {"E", "3 ajt. lim. (3 oszl.)"},
                                {"F", "4 ajt. lim."},
                                {"G", "Egyterű"},
                                {"L", "Cabrió"},
                                {"N", "4 ajt. kombi/5 ajt. limuzin/4 ajt. tgk."},
                                {"P", "Pickup (kisteherautó)"},
                                {"T", "2 ajtós limuzin"},
                                {"V", "Zártszekrényes kisteherautó"},
                                {"W", "3 ajtós kombi"}};
    return t;
}

// Body texts by position 4 for code V at position 9, and for code F from 1999 on. Some rows differ
// just in the driven axle, as L (rear) and V (front) do for the same van body, so they can't be
// merged.
const FordVinTable &fordvinCommercialBodies()
{
    static const FordVinTable t{{"A", "Alváz vezetőfülkével"},
                                {"B", "Alváz dupla kabinnal (M2)"},
                                {"C", "Alváz dupla kabinnal (N1)"},
                                {"D", "Alváz szélvédővel"},
                                {"E", "Busz (M2)"},
                                {"F", "Tourneo busz (M1)"},
                                {"G", "Crewbus"},
                                {"H", "Kombi (M1) - hátsókerék hajtás"},
                                {"J", "Kombi (N1)"},
                                {"K", "Kombi szekr.(Kombi Van)-hátsókerék hajt."},
                                {"L", "Szekrénykocsi (Van) - hátsókerék hajtás"},
                                {"P", "Kombi (M1) - elsőkerék hajtás"},
                                {"R", "Kombi szekr.(Kombi van)-elsőkerék hajtás"},
                                {"T", "Busz (M1)"},
                                {"V", "Szekrénykocsi (Van) - elsőkerék hajtás"}};
    return t;
}

// Position 9 picks the case and position 4 refines it. Within a case the tests run from top to
// bottom, and the last return is the default for that letter. An unlisted position 9 gives an
// empty model, although the make is already set by then.
QString fordvinModel(QChar p9, QChar p4, int year, int month)
{
    const QString c4(p4);
    // Position 4 is a single character, so contains() tests whether it is one of the listed ones.
    const auto in = [&c4](const char *letters) { return QString::fromLatin1(letters).contains(c4); };
    switch (p9.unicode()) {
    case 'A':
        return QStringLiteral("Escort");
    case 'B':
        // An unreadable year is 0 and so also counts as earlier than 1993 here.
        if (year < 1993)
            return QStringLiteral("Sierra");
        if (in("DEG"))
            return QStringLiteral("Mondeo");
        if (in("HJ"))
            return QStringLiteral("C-Max");
        if (in("KLM"))
            return QStringLiteral("Focus");
        return QStringLiteral("Mondeo");
    case 'C':
        if (in("456"))
            return QStringLiteral("Focus");
        if (c4 == u"J")
            return QStringLiteral("S-Max");
        if (c4 == u"K")
            return QStringLiteral("Galaxy");
        if (in("LW"))
            return QStringLiteral("Courier");
        return QStringLiteral("Mondeo");
    case 'D':
        if (in("EM"))
            return QStringLiteral("C-Max");
        if (c4 == u"R")
            return QStringLiteral("Kuga");
        return QStringLiteral("Focus");
    case 'E':
        return QStringLiteral("C-Max");
    case 'F':
        // This code stands for two models, told apart by the year, so without a readable date a
        // marker text is returned instead of a choice. Month 0 covers an unreadable year too,
        // because the month is not decoded without one.
        if (month == 0)
            return QStringLiteral("?(DATUM)");
        return year > 1998 ? QStringLiteral("Transit") : QStringLiteral("Fiesta");
    case 'G':
    case 'V':
        return QStringLiteral("Transit");
    case 'J':
        if (c4 == u"K")
            return QStringLiteral("B-Max");
        if (c4 == u"U")
            return QStringLiteral("Fusion");
        return QStringLiteral("Fiesta");
    case 'P':
        return in("HJTU") ? QStringLiteral("Transit") : QString();
    case 'R':
        return QStringLiteral("Ka");
    case 'S':
    case 'W':
        return c4 == u"S" ? QStringLiteral("S-Max") : QStringLiteral("Galaxy");
    case 'U':
        return QStringLiteral("Maverick");
    default:
        return QString();
    }
}

// Takes the same positions as the model, plus position 10 for one group of codes. The letters mean
// different bodies under different position 9 codes, so a case that finds nothing returns empty
// and does not fall back to the general table.
QString fordvinBody(QChar p9, QChar p4, QChar p10, int year)
{
    const QString c4(p4);
    const auto in = [&c4](const char *letters) { return QString::fromLatin1(letters).contains(c4); };
    switch (p9.unicode()) {
    case 'B':
        // Same limit as in the model choice: before 1993, or with an unreadable year, position 4
        // is not interpreted.
        if (year < 1993)
            return QString();
        if (in("4D"))
            return QStringLiteral("4 ajtós");
        if (in("5E"))
            return QStringLiteral("5 ajtós");
        if (in("GW"))
            return QStringLiteral("kombi");
        return QString();
    case 'D':
        if (in("3BG"))
            return QStringLiteral("3 ajtós");
        if (in("4H"))
            return QStringLiteral("4 ajtós");
        // Position 10 decides the door count for these four: A at position 4 gives four doors when
        // position 10 is F, otherwise five.
        if (in("5AFP"))
            return p10 == u'F' ? QStringLiteral("4 ajtós") : QStringLiteral("5 ajtós");
        if (in("EM"))
            return QStringLiteral("C-Max");
        if (in("NSW"))
            return QStringLiteral("kombi");
        if (c4 == u"R")
            return QStringLiteral("Kuga");
        if (c4 == u"X")
            return QStringLiteral("Cabrió");
        return QString();
    case 'F':
        // The limit has to match the one in the model choice, or a van would get a passenger body
        // text. 1998 reads the passenger table and 1999 the commercial one; year 0 reads the
        // passenger table.
        return fordvinLookup(year > 1998 ? fordvinCommercialBodies() : fordvinPassengerBodies(), c4);
    case 'V':
        return fordvinLookup(fordvinCommercialBodies(), c4);
    case 'J':
        if (in("CR"))
            return QStringLiteral("Fiesta Van tgk");
        if (in("DG"))
            return QStringLiteral("3 ajtós");
        if (in("HJ"))
            return QStringLiteral("5 ajtós");
        if (c4 == u"U")
            return QStringLiteral("Fusion");
        return QString();
    case 'P':
        if (in("HJ"))
            return QStringLiteral("Transit Connect Turneo  szgk.");
        if (in("TU"))
            return QStringLiteral("Transit Connect Van  tgk.");
        return QString();
    default:
        // M, H and U have no row in the passenger table, so these tests extend it for the codes
        // without a case of their own.
        if (c4 == u"M")
            return QStringLiteral("Egyterű");
        if (c4 == u"H")
            return QStringLiteral("5 ajtós");
        if (c4 == u"U")
            return QStringLiteral("5 ajtós, megerősített alváz");
        return fordvinLookup(fordvinPassengerBodies(), c4);
    }
}

} // namespace

TFordVinInfo DecodeFordVin(const QString &vinText)
{
    TFordVinInfo out;
    const QString vin = vinText.trimmed().toUpper();
    // The later reads by position have no bounds check of their own and depend on this exact
    // length.
    if (vin.size() != 17)
        return out;
    // 1-based positions, as VINs are read.
    const auto at = [&vin](int position) { return vin.at(position - 1); };
    const QString wmi = vin.left(3);
    // mid() counts from 0, so this is positions 5 and 6.
    const QString pair = vin.mid(4, 2);
    int year = 0, month = 0;
    // Writes the shared year and month. The month row depends on the year, so the month stays 0
    // when the year letter is unreadable.
    const auto yearMonthEurope = [&] {
        year = fordvinYear(at(11));
        month = year ? fordvinMonth(year, at(12)) : 0;
    };
    // US VINs: the year letter at position 10, month 1.
    const auto yearUs = [&] {
        // The W at position 10 gives 1998 and month 1, so the production date later reads
        // "1998.01".
        year = fordvinYear(at(10));
        month = year ? 1 : 0;
    };
    // The code is accepted both with the letter O and with the digit zero as its third character;
    // the manufacturer table and the blocks below likewise treat the two spellings separately.
    static const QStringList europe{QStringLiteral("WFO"), QStringLiteral("WF1"), QStringLiteral("WF2"),
                                    QStringLiteral("WF3"), QStringLiteral("WF4"), QStringLiteral("WF5"),
                                    QStringLiteral("WF6"), QStringLiteral("WF7"), QStringLiteral("WF8"),
                                    QStringLiteral("SFA"), QStringLiteral("VS6"), QStringLiteral("TW2"),
                                    QStringLiteral("9BF"), QStringLiteral("1FA"), QStringLiteral("UN1"),
                                    QStringLiteral("WF0")};
    if (europe.contains(wmi) && pair == u"XX") {
        // Holds fewer codes than the accepted list: WF1 to WF8 and 1FA pass the test above but get
        // an empty manufacturer, with the make still filled.
        static const FordVinTable manufacturers{
            {"9BF", "FORD BRAZIL S.A., SAO PAULO, BRAZIL"},
            {"SFA", "FORD MOTOR COMPANY LTD. BRENTWOOD (ESSEX) U.K."},
            {"TW2", "FORD LUSITANA S.A.R.L., AZAMBUJA, PORTUGAL"},
            {"UN1", "HENRY FORD & SON LTD., CORK, IRELAND"},
            {"VS6", "FORD ESPANA S.A. ALMUSAFES, SPAIN"},
            {"WF0", "FORD-WERKE AKTIENGESELLSCHAFT, D-5000 KOELN(COLOGNE), GERMANY"},
            {"WFO", "FORD-WERKE AKTIENGESELLSCHAFT, D-5000 KOELN(COLOGNE), GERMANY"}};
        static const FordVinTable assembly{
            {"B", "FORD MOTOR COMPANY LTD. BRENTWOOD (ESSEX), U.K."},
            {"C", "FORD LUSITANA S.A.R.L., AZAMBUJA, PORTUGAL"},
            {"E", "FORD MOTOR COMPANY, RUSSIA"},
            {"G", "FORD-WERKE AKTIENGESELLSCHAFT, D-5000 KOELN (COLOGNE), GERMANY"},
            {"L", "FIAT AUTO TYCHY (POLAND)"},
            {"T", "FORD OTOSAN - TURKEY"},
            {"W", "FORD ESPANA S.A., ALMUSAFES SPAIN"}};
        // One letter at position 8 can stand for several plants, hence the texts with slashes.
        // This is the fallback for when positions 7 and 8 together are not known.
        static const FordVinTable plants{{"A", "COLOGNE / DAGENHAM / PACHECO/SAO PAULO / NIEHL"},
                                         {"B", "GENK / HALEWOOD / ALEXANDRIA"},
                                         {"C", "SAARLOUIS / LANGLEY/MANILA"},
                                         {"D", "SOUTHAMPTON / COPENHAGEN"},
                                         {"E", "VSEVOLOZHSK / CORK/MANILA (LUNETA)"},
                                         {"F", "MEXICO"},
                                         {"G", "BROADMEADOWS / BANGKOK"},
                                         {"H", "BRISBANE"},
                                         {"J", "VALENCIA (VENEZUELA) / ISTANBUL"},
                                         {"K", "SYDNEY K.D.(PSEUDO PLANT) / KARACHI"},
                                         {"L", "WELLINGTON"},
                                         {"M", "SALISBURY"},
                                         {"N", "AMSTERDAM"},
                                         {"P", "VALENCIA / AZAMBUJA / LISBON"},
                                         {"R", "CRAIOVA / SINGAPORE"},
                                         {"S", "PORT ELIZABETH"},
                                         {"T", "IZMIT / TYCHY"},
                                         {"U", "SEOUL / TURIN"}};
        static const FordVinTable plantPairs{{"BD", "SOUTHAMPTON (BRITAIN)"}, {"GA", "COLOGNE / DAGENHAM / NIEHL"},
                                             {"GB", "GENK (GERMANY)"},        {"GC", "SAARLOUIS (GERMANY)"},
                                             {"GU", "BAIRO (ITALY)"},         {"EE", "VSEVOLOZHSK (RUSSIA)"},
                                             {"LT", "TYCHY (POLAND)"},        {"PS", "SETUBAL (PORTUGAL)"},
                                             {"TT", "IZMIT (TURKEY)"},        {"WP", "VALENCIA (SPAIN)"},
                                             {"WU", "TURIN (SPAIN)"}};
        out.make = QStringLiteral("Ford");
        out.manufacturer = fordvinLookup(manufacturers, wmi);
        out.assemblyCompany = fordvinLookup(assembly, QString(at(7)));
        out.plant = fordvinLookup(plants, QString(at(8)));
        // The two-character key is more exact and replaces the single-letter result. C alone gives
        // "SAARLOUIS / LANGLEY/MANILA", while GC gives "SAARLOUIS (GERMANY)".
        const QString pairPlant = fordvinLookup(plantPairs, vin.mid(6, 2));
        if (!pairPlant.isEmpty())
            out.plant = pairPlant;
        // Has to run before the next two calls, which choose by year and month; they would
        // otherwise see 0 for both.
        yearMonthEurope();
        out.model = fordvinModel(at(9), at(4), year, month);
        out.body = fordvinBody(at(9), at(4), at(10), year);
    }
    if (wmi == u"1FT" || wmi == u"1FM") {
        out.make = QStringLiteral("Ford");
        out.model = QStringLiteral("Explorer");
        yearUs();
        const QString p57 = vin.mid(4, 3);
        if (p57 == u"U34" || p57 == u"U32")
            out.body = QStringLiteral("XL, 4x4, 4 ajtós");
    }
    // XX and U9 belong to other blocks, and excluding them here keeps the blocks from overwriting
    // each other's result. Position 6, the second character of the pair, then selects the cab.
    if ((wmi == u"WF0" || wmi == u"WFO") && pair != u"XX" && pair != u"U9") {
        static const FordVinTable cabs{{"A", "Normálkabinos járóképes alváz"}, {"B", "Normálkabinos platós"},
                                       {"C", "Nyújtott kabinos járóképes alváz"}, {"D", "Nyújtott kabinos platós"},
                                       {"E", "Dupla kabinos járóképes alváz"}, {"F", "Dupla kabinos platós"}};
        out.make = QStringLiteral("Ford");
        out.model = QStringLiteral("Ranger");
        out.body = fordvinLookup(cabs, QString(at(6)));
        yearUs();
    }
    if (wmi == u"VSK" && pair == u"XX") {
        out.make = QStringLiteral("Ford");
        out.model = QStringLiteral("Maverick");
        if (at(11) == u'R' && at(12) == u'T') {
            year = 1994;
            month = 4;
        } else {
            yearMonthEurope();
        }
        if (at(4) == u'D')
            out.body = QStringLiteral("3 ajtós, rövid tengelytávú");
        else if (at(4) == u'N')
            out.body = QStringLiteral("5 ajtós, hosszú tengelytávú");
    }
    // No date is read in this block, so the production date stays empty.
    if (wmi == u"WF0" && pair == u"U9") {
        out.make = QStringLiteral("Ford");
        out.model = QStringLiteral("Maverick");
    }
    if (wmi == u"1FA" && pair != u"XX") {
        out.make = QStringLiteral("Ford");
        out.model = QStringLiteral("Probe");
        yearUs();
        const QString p67 = vin.mid(5, 2);
        if (p67 == u"20")
            out.body = QStringLiteral("Probe 16V, 3 ajtós Hatchback, T20");
        else if (p67 == u"22")
            out.body = QStringLiteral("Probe 24V, 3 ajtós Hatchback, T22");
    }
    if (wmi == u"2FM" || wmi == u"2FT") {
        out.make = QStringLiteral("Ford");
        out.model = QStringLiteral("Windstar");
        yearUs();
        if (vin.mid(4, 3) == u"A51")
            out.body = QStringLiteral("Alap, 4x2, wagon, egyterű");
    }
    // The month part is written first and the year put in front of it: 3 becomes ".03", then
    // "2005.03". With a year but no month the text is just "2005".
    if (month != 0)
        out.productionDate = QStringLiteral(".%1").arg(month, 2, 10, QLatin1Char('0'));
    if (year != 0)
        out.productionDate.prepend(QString::number(year));
    return out;
}

void DecodeFordVin(const QString &vin, QString &manufacturer, QString &assemblyCompany, QString &plant,
                   QString &make, QString &model, QString &body, QString &productionDate)
{
    // Decoding finishes before the first output is written. All seven outputs are then
    // overwritten, with empty texts where nothing was recognised.
    const TFordVinInfo info = DecodeFordVin(vin);
    manufacturer = info.manufacturer;
    assemblyCompany = info.assemblyCompany;
    plant = info.plant;
    make = info.make;
    model = info.model;
    body = info.body;
    productionDate = info.productionDate;
}
