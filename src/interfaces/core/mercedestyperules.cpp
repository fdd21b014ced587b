/*
 * Turns one row of a type table, given as field names and texts, into the named parameters of the
 * procedure listed for that table. The position in MercedesTypeTables is the index
 * MercedesTypeRowParams switches on, so both must keep the same order. Letter codes are translated
 * on the way into option kinds and notes. A row lacking what its table needs is refused before
 * anything is added, which leaves the parameter list empty.
 */
#include "interfaces/core/mercedestyperules.h"

namespace qiro::mercedes {

namespace {

// A field missing from the row reads as an empty text, so it is treated like a blank one.
QString field(const QHash<QString, QString> &row, const char *name) { return row.value(QLatin1String(name)); }
QString trimmed(const QHash<QString, QString> &row, const char *name) { return field(row, name).trimmed(); }
// The file's prices may carry a decimal comma; the server reads a point.
QString withPoint(const QHash<QString, QString> &row, const char *name)
{
    // "1234,56" becomes "1234.56"; the price stays text and is not checked to be a number.
    return field(row, name).replace(u',', u'.');
}

} // namespace

const QList<TMercedesTypeTable> &MercedesTypeTables()
{
    // Built once and returned by reference. The first two tables share a procedure, which is why
    // their cases send the same nine parameter names.
    static const QList<TMercedesTypeTable> tables{
        {"pkwlacpf", "LAC_STATUS", "NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS_NOT_EXIST"},
        {"pkwsapf", "SA_STATUS", "NCAR_OPTIONS_PCK.NCAR_OPTIONS_INS_NOT_EXIST"},
        {"pkwbmspf", "BMS_STATUS", "import_mercedes_types"},
        {"pkwpr1pf", "PR1_SATZART", "import_mercedes_typeprices"},
        {"pkwpr2pf", "PR2_STATUS", "import_mercedes_options_temp"},
    };
    return tables;
}

// Only the first character counts, in either case: "l12" gives "C". "S" gives a kind only with
// withSeries, so the same code can be refused for one table and taken for another.
QString MercedesOptionKind(const QString &code, bool withSeries)
{
    const QChar first = code.isEmpty() ? QChar() : code.at(0).toUpper();
    if (first == u'L')
        return QStringLiteral("C");
    if (first == u'P')
        return QStringLiteral("K");
    if (withSeries && first == u'S')
        return QStringLiteral("S");
    return QString();
}

QString MercedesUpholsteryNote(const QString &finish)
{
    // An empty text switches on 0 and falls to the default, as does an unlisted letter; the result
    // is then an empty note.
    switch (finish.isEmpty() ? 0 : finish.at(0).toUpper().unicode()) {
    case 'A':
        return QStringLiteral("Designo bőr");
    case 'E':
        return QStringLiteral("Exclusive bőr");
    case 'L':
        return QStringLiteral("Bőr");
    case 'M':
        return QStringLiteral("Metál fényezés");
    case 'S':
        return QStringLiteral("Széria bőr VAGY széria fényezés");
    case 'T':
        return QStringLiteral("Twin bőr");
    case 'V':
        return QStringLiteral("Velúr bőr");
    default:
        return QString();
    }
}

// The status field is not looked at here, so the caller has to pick the active rows first.
bool MercedesTypeRowParams(int table, const QHash<QString, QString> &row, int brandId, TTypeParams &params)
{
    // The list may be reused from row to row; without this the parameters of the previous row
    // would be sent again.
    params.clear();
    const auto add = [&params](const char *name, const QVariant &value) { params.append({QLatin1String(name), value}); };
    switch (table) {
    case 0: {
        // Without withSeries only colours and upholsteries pass; a row of another kind is skipped.
        const QString kind = MercedesOptionKind(field(row, "LAC_LACK_POLSTERUNG"), false);
        if (kind.isEmpty())
            return false;
        add("pBRAND_ID", brandId);
        add("pOPTIONS_NAME", trimmed(row, "LAC_BEZEICHNUNG"));
        add("pOPTIONS_CODE", trimmed(row, "LAC_LACK_POL_NUMMER"));
        // An empty QVariant sends NULL; the parameter is still named in the call.
        add("pDELETED", QVariant());
        add("pKOTELEZO_EXTRA_ID", QVariant());
        add("pCOMMIT", QStringLiteral("y"));
        add("pOPTIONS_TYPE", kind);
        add("pOPTIONS_CODE2", trimmed(row, "LAC_BAUMUSTER"));
        add("pOPTIONS_NOTE", MercedesUpholsteryNote(field(row, "LAC_LACK_POLSTERUNGS_ART")));
        return true;
    }
    case 1:
        // The kind is fixed to "S" for this table, so no row is refused.
        add("pBRAND_ID", brandId);
        add("pOPTIONS_TYPE", QStringLiteral("S"));
        add("pOPTIONS_NAME", trimmed(row, "SA_BEZEICHNUNG"));
        add("pOPTIONS_NOTE", QVariant());
        add("pOPTIONS_CODE", trimmed(row, "SA_SA_CODE"));
        add("pOPTIONS_CODE2", trimmed(row, "SA_BAUMUSTER"));
        add("pDELETED", QVariant());
        add("pKOTELEZO_EXTRA_ID", QVariant());
        add("pCOMMIT", QStringLiteral("y"));
        return true;
    case 2:
        // A model code of blanks counts as missing, since the test is made on the trimmed text.
        if (trimmed(row, "BMS_BAUMUSTER").isEmpty())
            return false;
        add("pbrand_id", brandId);
        add("BMS_BAUMUSTER_DATUM", field(row, "BMS_BAUMUSTER_DATUM"));
        // The loops send parameters under the very names of the file's fields, so a name changed
        // here changes both the field read and the parameter sent.
        for (const char *name : {"BMS_BAUMUSTER", "BMS_MOTORCODE", "BMS_TYP"})
            add(name, trimmed(row, name));
        for (const char *name : {"BMS_SONDERCODE", "BMS_CCM", "BMS_ANTRIEB", "BMS_KW", "BMS_PS"})
            add(name, field(row, name));
        return true;
    case 3:
        if (trimmed(row, "PR1_BAUMUSTER").isEmpty())
            return false;
        add("pbrand_id", brandId);
        add("PR1_PREISLISTENDATUM", field(row, "PR1_PREISLISTENDATUM"));
        add("PR1_BAUMUSTER", trimmed(row, "PR1_BAUMUSTER"));
        add("PR1_MOTORCODE", trimmed(row, "PR1_MOTORCODE"));
        // These three go through withPoint, unlike the price list date, which is passed on as it
        // stands.
        for (const char *name : {"PR1_HW1_EINKAUFSPREIS", "PR1_HW1_VERKAUFSPREIS", "PR1_MEHRWERTSTEUER"})
            add(name, withPoint(row, name));
        return true;
    case 4: {
        // Both the model code and a known kind are needed; "S" is accepted here beside "L" and
        // "P".
        const QString kind = MercedesOptionKind(field(row, "PR2_SA_CODE_KZ"), true);
        if (trimmed(row, "PR2_BAUMUSTER").isEmpty() || kind.isEmpty())
            return false;
        add("PR2_BAUMUSTER", trimmed(row, "PR2_BAUMUSTER"));
        add("PR2_MOTORCODE", trimmed(row, "PR2_MOTORCODE"));
        // The translated kind is sent under the field's name, not the letter read from the file:
        // "P" goes out as "K". This table sends no brand id.
        add("PR2_SA_CODE_KZ", kind);
        add("PR2_SA_CODE", trimmed(row, "PR2_SA_CODE"));
        add("PR2_LAUFENDE_NR", trimmed(row, "PR2_LAUFENDE_NR"));
        add("PR2_HW1_EINKAUF", withPoint(row, "PR2_HW1_EINKAUF"));
        add("PR2_HW1_VERKAUF", withPoint(row, "PR2_HW1_VERKAUF"));
        for (const char *name : {"PR2_PREIS_KENNZEICHEN", "PR2_PRL_DATUM", "PR2_VERBINDUNGS_CODES"})
            add(name, field(row, name));
        return true;
    }
    default:
        return false;
    }
}

} // namespace qiro::mercedes
