/*
 * Turns one record of the catalogue's dBase files into the stored procedure call that takes it.
 * IvecoRecordCall works from the file name and the record's field values alone, so nothing is kept
 * from one record to the next. The last four files in the list form a tree of four levels whose
 * keys are the joined product, group, component and operation codes. The field list and the
 * description test tell a reader which columns to take and which of them need the letter
 * conversion first.
 */
#include "serviceadmin/core/ivecoimport.h"

namespace qiro::serviceadmin {

namespace {

// The dealer's language in the catalogue.
const QString kIvecoLanguage = QStringLiteral("17");

} // namespace

const QStringList &IvecoRecognisedFields()
{
    // Built once at the first call and then handed out by reference, so callers may keep the
    // reference.
    static const QStringList fields{
        QStringLiteral("PIC_S"),  QStringLiteral("PIC_P"),    QStringLiteral("MODELLO"),  QStringLiteral("TELAIO"),
        QStringLiteral("COD"),    QStringLiteral("DESCR"),    QStringLiteral("C_GRUP"),   QStringLiteral("C_PROD"),
        QStringLiteral("C_COMP"), QStringLiteral("C_OPER"),   QStringLiteral("C_LINGUA"), QStringLiteral("TEMPO_UW"),
        QStringLiteral("IND_TEMPI"), QStringLiteral("DESCR_OP"), QStringLiteral("DESCR_OS")};
    return fields;
}

bool IvecoIsDescription(const QString &field)
{
    // The comparison is case-sensitive, so the name must arrive in upper case.
    return field == QLatin1String("DESCR") || field == QLatin1String("DESCR_OP") || field == QLatin1String("DESCR_OS");
}

QByteArray IvecoCp852ToCp1250(const QByteArray &bytes)
{
    // The two tables belong together by position: 0xA0 stands first here and becomes 0xE1, the
    // first byte of the other table. A new letter needs an entry at the same place in both.
    static const unsigned char from[] = {0xA0, 0xB5, 0x82, 0x90, 0xA1, 0xD6, 0xA2, 0xE0, 0x94,
                                         0x99, 0x8B, 0x8A, 0xA3, 0xE9, 0x81, 0x9A, 0xFB, 0xEB};
    static const unsigned char to[] = {0xE1, 0xC1, 0xE9, 0xC9, 0xED, 0xCD, 0xF3, 0xD3, 0xF6,
                                       0xD6, 0xF5, 0xD5, 0xFA, 0xDA, 0xFC, 0xDC, 0xFB, 0xDB};
    QByteArray out = bytes;
    // The cast to unsigned char in the test matters: where char is signed, a byte above 0x7F would
    // be negative and match no entry.
    for (char &c : out)
        for (int i = 0; i < int(sizeof(from)); ++i)
            if (static_cast<unsigned char>(c) == from[i]) {
                c = static_cast<char>(to[i]);
                // Stops a converted byte from being converted again: 0x82 becomes 0xE9, which
                // itself stands later in the table and would go on to 0xDA. For the same reason a
                // text may pass through here only once.
                break;
            }
    return out;
}

const QStringList &IvecoFiles()
{
    static const QStringList files{QStringLiteral("TEMPI.DBF"),   QStringLiteral("DESMODEL.DBF"),
                                   QStringLiteral("TELAIO.DBF"),  QStringLiteral("PRODOT.DBF"),
                                   QStringLiteral("GRUPPI.DBF"),  QStringLiteral("COMP_DES.DBF"),
                                   QStringLiteral("MODELLI.DBF")};
    return files;
}

std::optional<TIvecoCall> IvecoRecordCall(const QString &file, const QHash<QString, QString> &f)
{
    // A field the record lacks reads as an empty string, so absent and empty keys are treated
    // alike below.
    const auto v = [&f](const char *name) { return f.value(QLatin1String(name)); };
    const bool ownLanguage = v("C_LINGUA") == kIvecoLanguage;
    // Shared by the four tree levels: ref is the parent's key and code the entry's own.
    const auto labour = [&](const QString &ref, const QString &code, const QString &descr, int level,
                            const QString &time, const QString &model) {
        return TIvecoCall{QStringLiteral("IMPORT_IVECO_LABOUR"),
                          {{QStringLiteral("pcode_ref"), ref},
                           {QStringLiteral("pcode"), code},
                           {QStringLiteral("pDESCR"), descr},
                           {QStringLiteral("plevel"), level},
                           {QStringLiteral("pIND_TEMPI"), time},
                           {QStringLiteral("pPIC_P"), model}}};
    };
    const QString prod = v("C_PROD"), grup = v("C_GRUP"), comp = v("C_COMP");
    if (file == QLatin1String("TEMPI.DBF")) {
        if (!ownLanguage || v("IND_TEMPI").isEmpty())
            return std::nullopt;
        return TIvecoCall{QStringLiteral("IMPORT_TEMP_IVECO_LABOUR"),
                          {{QStringLiteral("pIND_TEMPI"), v("IND_TEMPI")},
                           {QStringLiteral("pDESCR_OP"), v("DESCR_OP")},
                           {QStringLiteral("pDESCR_OS"), v("DESCR_OS")},
                           {QStringLiteral("pTEMPO_UW"), v("TEMPO_UW")}}};
    }
    // This file and the next are taken whatever the language; only an empty PIC_S drops a record.
    if (file == QLatin1String("DESMODEL.DBF")) {
        if (v("PIC_S").isEmpty())
            return std::nullopt;
        return TIvecoCall{QStringLiteral("IMPORT_DESMODEL"),
                          {{QStringLiteral("pPIC_S"), v("PIC_S")}, {QStringLiteral("pPIC_P"), v("PIC_P")}}};
    }
    if (file == QLatin1String("TELAIO.DBF")) {
        if (v("PIC_S").isEmpty())
            return std::nullopt;
        return TIvecoCall{QStringLiteral("INSERT_IVECO_VIN"),
                          {{QStringLiteral("pTELAIO"), v("TELAIO")},
                           {QStringLiteral("pVIN"), v("COD")},
                           {QStringLiteral("pPIC_S"), v("PIC_S")}}};
    }
    // The remaining files hang on the product code, so a record without one has no place in the
    // tree.
    if (prod.isEmpty())
        return std::nullopt;
    if (file == QLatin1String("PRODOT.DBF"))
        return ownLanguage ? std::optional(labour(QString(), prod, v("DESCR"), 1, QString(), QString())) : std::nullopt;
    // Product "A" with group "01" is stored as "A01" under the parent "A".
    if (file == QLatin1String("GRUPPI.DBF"))
        return ownLanguage ? std::optional(labour(prod, prod + grup, v("DESCR"), 2, QString(), QString())) : std::nullopt;
    if (file == QLatin1String("COMP_DES.DBF"))
        return ownLanguage ? std::optional(labour(prod + grup, prod + grup + comp, v("DESCR"), 3, QString(), QString()))
                           : std::nullopt;
    // The operations carry no language test and an empty description; they alone pass on the time
    // key and PIC_P.
    if (file == QLatin1String("MODELLI.DBF"))
        return labour(prod + grup + comp, prod + grup + comp + v("C_OPER"), QString(), 4, v("IND_TEMPI"), v("PIC_P"));
    return std::nullopt;
}

} // namespace qiro::serviceadmin
