/*
 * Turns the rows of a payment spreadsheet into records and checks their sum against the one amount
 * they replace. The import kind picks the columns and the first data row, one loop reads and sums
 * the rows, and the checks after it differ by kind. Rows can be present beside a refusal, so
 * refusalTextId has to be looked at before rows are used.
 */
#include "finance/core/bankimportplan.h"

namespace {

// A position outside the sheet, or beyond the end of a short row, reads as an empty text. The row
// loop below relies on this to end after the sheet's last row.
QString biCell(const QList<QStringList> &cells, int row, int column)
{
    // Rows and columns count from 1.
    if (row < 1 || row > cells.size())
        return QString();
    const QStringList &line = cells.at(row - 1);
    return column >= 1 && column <= line.size() ? line.at(column - 1).trimmed() : QString();
}

// Whole numbers as the sheet gives them ("12 500", "12500", "12500.0"); 0 for an empty cell.
// `ok` turns false for a text that is no whole number.
qint64 biAmount(const QString &text, bool &ok)
{
    QString t = text;
    t.remove(u' ').remove(QChar(0xa0));
    // Only a single zero decimal is cut: "12500.0" becomes 12500, while "12500.5" fails the
    // conversion below and turns `ok` false.
    if (t.endsWith(QLatin1String(".0")))
        t.chop(2);
    ok = true;
    if (t.isEmpty())
        return 0;
    return t.toLongLong(&ok);
}

} // namespace

TBankImportPlan PlanBankImport(const QList<QStringList> &cells, TBankImportKind kind, qint64 expected,
                               double percentage)
{
    TBankImportPlan plan;
    int first = 2;
    // Columns of amount, partner, account, invoice, description (0: none).
    int amountColumn = 6, partnerColumn = 1, accountColumn = 0, invoiceColumn = 5, descriptionColumn = 7;
    if (kind == TBankImportKind::Factor) {
        int header = 0;
        // The heading may stand in any of rows 1 to 20 and the first match counts; found in row 5,
        // it makes row 6 the first data row.
        for (int r = 1; r <= 20 && header == 0; ++r)
            if (biCell(cells, r, 2) == QStringLiteral("Kedvezményezett fizetési számla"))
                header = r;
        if (header == 0) {
            plan.refusalTextId = 1000025;
            plan.refusalText = QStringLiteral("A 'B' oszlopban nem található bank számlaszám!");
            return plan;
        }
        first = header + 1;
        amountColumn = 4;
        partnerColumn = 3;
        accountColumn = 2;
        invoiceColumn = 0;
        descriptionColumn = 6;
    }
    qint64 total = 0;
    // For both kinds the first empty cell in column A ends the list, and row 999 is the last one
    // read.
    for (int r = first; r < 1000 && !biCell(cells, r, 1).isEmpty(); ++r) {
        TBankImportRow row;
        bool whole = true;
        row.amount = biAmount(biCell(cells, r, amountColumn), whole);
        if (!whole) {
            // A payment that cannot be read is no payment of 0: nothing is written.
            TBankImportPlan refused;
            refused.refusalTextId = 9850171;
            refused.refusalText = QStringLiteral("Az összeg nem egész szám: \"%s\"");
            refused.refusalArgument = biCell(cells, r, amountColumn);
            return refused;
        }
        row.partner = biCell(cells, r, partnerColumn);
        row.account = accountColumn ? biCell(cells, r, accountColumn) : QString();
        row.invoice = invoiceColumn ? biCell(cells, r, invoiceColumn) : QString();
        row.description = biCell(cells, r, descriptionColumn);
        total += row.amount;
        // A row without an amount counts 0 and is not written: it would repeat nothing useful.
        if (!biCell(cells, r, amountColumn).isEmpty())
            plan.rows << row;
    }
    if (kind == TBankImportKind::Factor) {
        // The sums must match exactly for this kind; percentage plays no part.
        if (total != expected) {
            plan.refusalTextId = 1000026;
            plan.refusalText = QStringLiteral("A törlendő tétel és a beolvasás összege nem egyenlő!");
        }
        return plan;
    }
    if (expected < total) {
        plan.refusalTextId = 1000041;
        plan.refusalText = QStringLiteral(
            "Figyelem a bank kivonatban lévő érték kisebb a kártyás fizetések kimutatásban szereplő tételek "
            "összegénél,így a kártyás fizetések nem betölthetők");
        return plan;
    }
    if (expected > total) {
        const qint64 difference = expected - total;
        // The limit is a share of the row total, and reaching it already refuses: with rows of
        // 10000 and 3 percent, a difference of 299 becomes the commission and 300 does not. A row
        // total of 0 makes the limit 0, so the import is refused.
        if (double(difference) >= percentage * double(total) / 100.0) {
            plan.refusalTextId = 1000049;
            plan.refusalText = QStringLiteral(
                                   "Figyelem a bank kivonatban lévő érték és a kártyás fizetések kimutatásban "
                                   "szereplő tételek összege között az eltérés nagyobb mint %s százalék,így a "
                                   "kártyás fizetések nem betölthetők");
            return plan;
        }
        plan.commission = difference;
        plan.withCommission = true;
    }
    return plan;
}
