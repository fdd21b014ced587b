#pragma once
// The formula rows of a VAT type as the formula editor writes them: one row per
// combination of a chosen VAT code, accounting title, invoice type and sales direction.
// Qt Core only.

#include <QList>
#include <QString>
#include <QStringList>

struct TVatFormulaCombination
{
    QString vatCode, title, invoiceType, direction;
    bool operator==(const TVatFormulaCombination &) const = default;
};

// Every combination of the chosen values, VAT codes outermost and directions innermost; a
// level with nothing chosen counts once, with its value empty, so that nothing chosen at
// all still gives one row.
QList<TVatFormulaCombination> ExpandVatFormula(const QStringList &vatCodes, const QStringList &titles,
                                               const QStringList &invoiceTypes, const QStringList &directions);

// The sign of a sign group by its entry: 0 any (empty), 1 "+", 2 "-"; and back (an
// unknown sign is any).
QString VatFormulaSign(int entry);
int VatFormulaSignEntry(const QString &sign);

// The invoice types an account type chooses from: customer (true) or supplier.
QString VatFormulaInvoiceTypeSet(bool customer);
