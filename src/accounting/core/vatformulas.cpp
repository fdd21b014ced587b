/*
 * Builds formula rows as the product of four choice lists, and translates signs and account types
 * into the values and conditions used with them.
 */
#include "accounting/core/vatformulas.h"

namespace {

// One empty value makes the level's loop run once; an empty list would wipe out the whole product.
// Two codes, no title, three invoice types and one direction give 2 * 1 * 3 * 1 = 6 rows.
QStringList levelValues(const QStringList &chosen)
{
    return chosen.isEmpty() ? QStringList{QString()} : chosen;
}

} // namespace

QList<TVatFormulaCombination> ExpandVatFormula(const QStringList &vatCodes, const QStringList &titles,
                                               const QStringList &invoiceTypes, const QStringList &directions)
{
    QList<TVatFormulaCombination> out;
    for (const QString &code : levelValues(vatCodes))
        for (const QString &title : levelValues(titles))
            for (const QString &invoiceType : levelValues(invoiceTypes))
                for (const QString &direction : levelValues(directions))
                    out << TVatFormulaCombination{code, title, invoiceType, direction};
    return out;
}

QString VatFormulaSign(int entry)
{
    return entry == 1 ? QStringLiteral("+") : entry == 2 ? QStringLiteral("-") : QString();
}

int VatFormulaSignEntry(const QString &sign)
{
    const QString s = sign.trimmed();
    return s == u"+" ? 1 : s == u"-" ? 2 : 0;
}

// The result is a bare SQL condition for the caller to embed; the two sets share no id.
QString VatFormulaInvoiceTypeSet(bool customer)
{
    return customer ? QStringLiteral(" inv_type_id in  ( 1, 2, 5, 7, 8, 9, 10, 11, 13, 22, 85 )")
                    : QStringLiteral(" inv_type_id in  ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )");
}
