/*
 * Splits the lines of an invoice file into records and turns head and item records into named
 * parameter lists. NissanRecord runs first; the others read its result by 1-based field number, so
 * a short record yields empty texts instead of an error. None of them checks the record type, so
 * the caller must choose by type().
 */
#include "parts/core/nissaninvoicefile.h"

#include "parts/core/buyerorder.h"

namespace qiro::parts {

TNissanRecord NissanRecord(const QString &line)
{
    TNissanRecord r;
    r.line = line;
    for (QString f : line.split(u'|')) {
        f.replace(u'\'', u'"');
        r.fields << f.trimmed();
    }
    return r;
}

bool NissanFileNamed(const TNissanRecord &a, const QString &path)
{
    QString own = path;
    // The later separator wins; a bare file name gives -1 and stays whole.
    const qsizetype cut = std::max(own.lastIndexOf(u'/'), own.lastIndexOf(u'\\'));
    if (cut >= 0)
        own = own.mid(cut + 1);
    own.remove(u'"');
    return a.field(2) == own;
}

TNissanParams NissanHeadParams(const TNissanRecord &b)
{
    // The numbers are positions in the B record; 7 to 10 are not passed on here.
    return {{QStringLiteral("szamlaszam"), b.field(2)},     {QStringLiteral("pcre_date"), b.field(3)},
            {QStringLiteral("pdeadline_date"), b.field(4)}, {QStringLiteral("pperform_date"), b.field(5)},
            {QStringLiteral("fizetesi_mod"), b.field(6)},   {QStringLiteral("jovairt_szla"), b.field(11)}};
}

TNissanParams NissanItemParams(const TNissanRecord &c)
{
    static const char *const names[] = {"szallev_szam", "rendeles_szam", "cikkszam",  "cikknev",     "cikknev_eng",
                                        "mennyiseg",    "m_e",           "egysegar",  "netto",       "afa_s",
                                        "afa",          "brutto",        "eladar",    "vtsz",        "elozo_cikkszam",
                                        "kovetkezo_cikkszam"};
    TNissanParams params;
    // The names stand in field order from field 2, so cikkszam takes field 4 and the last name
    // field 17. Inserting or moving a name shifts every one after it.
    int n = 2;
    for (const char *name : names)
        params.append({QString::fromLatin1(name), c.field(n++)});
    return params;
}

bool NissanRoundedGross(const TNissanRecord &b, Decimal &gross)
{
    // Only "." separates the decimals here; a comma is no number of this file.
    if (b.field(9).contains(u','))
        return false;
    bool ok = false;
    const Decimal value = Decimal::FromString(b.field(9), &ok);
    if (!ok)
        return false;
    // Written only on success, so a false return leaves the caller's value as it was. 2.5 gives 2,
    // 3.5 gives 4.
    gross = RoundHalfEven(value, 0);
    return true;
}

} // namespace qiro::parts
