#pragma once
// The document kinds of the dealer-data export, the organisation's switches that allow
// them, and the refusal texts of a run that asks for more than the organisation takes.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace qiro::exchange {

enum class EQ2Kind : int {
    InvoiceVoucher = 0,
    VehicleInternalVoucher = 1,
    WorkshopInternalVoucher = 2,
    StockChange = 3,
    NonInvStoreMoves = 4,
    BankVoucher = 5,
    CashierVoucher = 6,
    VehicleCoS = 7,
    AccountConnections = 8,
    AccountCompensations = 9,
    BM90Export = 10,
    OpeningInvoices = 11,
    OpeningFolyoszamla = 12,
    OpeningMiscellanousItems = 13,
    PartnerMerging = 14,
    DeletedVouchers = 15,
    Customers = 16,
    Workers = 17,
    NewVehicleRange = 18,
    SupplierOrderVoucher = 19,
    IntraSiteOrderVoucher = 20,
    IntraSiteShippingNoteVoucher = 21,
};
constexpr int kQ2KindCount = 22;

// A set of kinds: bit n stands for the kind of ordinal n.
using TQ2VoucherTypes = quint32;

constexpr TQ2VoucherTypes Q2Bit(EQ2Kind kind) { return TQ2VoucherTypes(1) << int(kind); }
inline bool Q2Has(TQ2VoucherTypes set, EQ2Kind kind) { return (set & Q2Bit(kind)) != 0; }

// The kind's member name as the refusal lists it ("vtBankVoucher").
QString Q2KindMemberName(EQ2Kind kind);
// The kinds in the order the refusal lists them.
const QList<EQ2Kind> &Q2KindRefusalOrder();
// The kinds in the order a run sends them.
const QList<EQ2Kind> &Q2KindSendingOrder();

// The kinds an organisation takes. `isSet` tells whether a switch column of its row
// holds a value; `notInvStoreMoves` is the system flag that lets stock-change
// organisations take the store vouchers without invoice too.
TQ2VoucherTypes Q2OrganizationKinds(const std::function<bool(const QString &column)> &isSet,
                                    bool notInvStoreMoves);

// The refusal of an unknown organisation.
QString Q2UnknownOrganizationText(qint64 orgId);
// Empty when the organisation takes every requested kind, else the refusal naming each
// kind it does not take, every name followed by CR LF.
QString Q2KindRefusalText(TQ2VoucherTypes requested, TQ2VoucherTypes allowed);

// A terminal of the remote-export list: the computer name padded to 20 characters, then
// its address in brackets. `canImport` filters by kind: "ncar_bdatas" needs "Y" at its
// second character, "knyv_datas" at its first (either case); other kinds list every one.
bool Q2TerminalListed(const QString &kind, const QString &canImport);
QString Q2TerminalItem(const QString &computer, const QString &ipAddress);

// A workshop worker as the BM90 statistics need him: wage type 1 hourly, 2 performance,
// 3 both; an invalid QVariant is a value not set.
struct TQ2WorkerWage
{
    QString name;
    QVariant wageType, hourly, performance;
};
// Empty when every worker has his wage data, else the refusal: unknown wage types first,
// then missing wage types, then missing wages, each name followed by CR LF.
QString Q2WorkerWageRefusal(const QList<TQ2WorkerWage> &workers);

} // namespace qiro::exchange
