#pragma once
// The statements of the labour performance list per worker: the hours and net labour
// value credited to each worker (through labour_worker) on the invoices, internal
// vouchers and delivery notes closed from repair orders, one pair of columns per
// repair-order prefix, the summary by payer type and workshop kind, the summary by labour
// category and the item export. Dates are bound (:pfrom, :pto); the filters of a run are
// the window's own strings (integers and the brand function's condition).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <array>

namespace qiro::serviceadmin {

// What the dynamic columns of a list are: the repair orders' prefixes, or the payer
// types of the documents (then an internal voucher whose prefix prints the selling price
// counts at its invoiced value, and the summary block has a line for payer type 9).
enum class TPerfListColumns
{
    Prefix,
    PayerType
};

// The condition strings of one run, each a sequence of " and ..." terms.
struct TPerfListFilters
{
    QString invoice, voucher, delivery;
};

// The date terms (only for the ends given), the brand condition and the site condition,
// in this order; invoices and delivery notes by their creation, internal vouchers by
// their day.
TPerfListFilters PerfListFilters(bool hasFrom, bool hasTo, const QString &brandCondition, int site);

// " and l.cus_link_id = N" for a worker, else the group's membership for a group, else
// empty: a worker chosen wins over a group.
QString PerfListWorkerCondition(int worker, int workerGroup,
                                TPerfListColumns kind = TPerfListColumns::Prefix);

// The distinct column keys of the period (prefix_value): the repair-order prefixes, or
// the payer types with their names (description).
QStringList PerfListPrefixSql(const TPerfListFilters &filters, TPerfListColumns kind = TPerfListColumns::Prefix);

// The detail statement: per worker and document the hours (ido<n>) and value (ft<n>) of
// each column key, ordered by worker name, worker id and document number.
QStringList PerfListDetailSql(const QStringList &keys, const QString &workerCondition, const TPerfListFilters &filters,
                              TPerfListColumns kind = TPerfListColumns::Prefix);

// The summary per payer type: wptype, ido1, ft1 (workshop kind 1), ido2, ft2, ido, ft.
QStringList PerfListPayerSql(const QString &workerCondition, const TPerfListFilters &filters,
                             TPerfListColumns kind = TPerfListColumns::Prefix);

// The summary per labour category of one worker (:cuslinkid): category, hours, netto.
QStringList PerfListCategorySql(const TPerfListFilters &filters, TPerfListColumns kind = TPerfListColumns::Prefix);

// The labour items with their workers for the spreadsheet (:fromdate, :todate, :psite).
QStringList PerfListItemsSql();

// The rows of the payer-summary block: customer (payer type 1, and 2 in the prefix
// list), insurer (4), warranty (3), own (6), accessories (7), in the payer list also 9,
// and their total; each with the hours and value of workshop kind 1, of kind 2 and in
// all. Rows of other payer types add nothing.
struct TPerfPayerRow
{
    int payType = 0; // 0 for the total
    std::array<double, 6> values{};
};
QList<TPerfPayerRow> PerfListPayerBlock(const QList<QVariantMap> &rows,
                                        TPerfListColumns kind = TPerfListColumns::Prefix);

// The list per receptionist (the repair order's advisor): per document and payer type
// the count (db), labour hours (ido), labour, parts, kind-3, kind-3 "y" and kind-4
// values (ft, ftp, ftv, ftvd, fta) and the labour and parts list values (ftl, ftlp).
extern const char *const PerfReceptionistMeasures[9];
// The payer types of the period's documents with their names (prefix_value,
// description).
QStringList PerfReceptionistColumnSql(const TPerfListFilters &filters);
// " and w.advisor = N" for a receptionist, else empty.
QString PerfReceptionistCondition(int receptionist);
// One row per document (all kept), ordered by receptionist name, plate and number.
QStringList PerfReceptionistDetailSql(const QList<int> &payerTypes, const QString &condition,
                                      const TPerfListFilters &filters);

} // namespace qiro::serviceadmin
