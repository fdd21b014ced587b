/*
 * Maps document kinds to their names, orders and organisation switches, and words the refusals of
 * an export run. Sets of kinds are bit masks: Q2OrganizationKinds builds the allowed mask from the
 * switch columns, and Q2KindRefusalText compares it with the requested one, listing the difference
 * through Q2KindRefusalOrder and Q2KindMemberName. The terminal and wage functions stand apart
 * from the masks. A refusal is returned as text, and an empty result means there is nothing to
 * refuse.
 */
#include "exchange/core/q2kinds.h"

namespace qiro::exchange {

// The ordinal indexes the table, so the names must stand in enum order: ordinal 5 gives
// "vtBankVoucher". An ordinal outside 0 to 21 gives an empty string.
QString Q2KindMemberName(EQ2Kind kind)
{
    static const char *const kNames[kQ2KindCount] = {
        "vtInvoiceVoucher",        "vtVehicleInternalVoucher",
        "vtWorkshopInternalVoucher", "vtStockChange",
        "vtnoninvstoremoves",      "vtBankVoucher",
        "vtCashierVoucher",        "vtVehicleCoS",
        "vtAccountConnections",    "vtAccountCompensations",
        "vtBM90Export",            "vtOpeningInvoices",
        "vtOpeningFolyoszamla",    "vtOpeningMiscellanousItems",
        "vtPartnerMerging",        "vtDeletedVouchers",
        "vtCustomers",             "vtWorkers",
        "vtNewVehicleRange",       "vtSupplierOrderVoucher",
        "vtIntraSiteOrderVoucher", "vtIntraSiteShippingNoteVoucher",
    };
    const int i = int(kind);
    return i >= 0 && i < kQ2KindCount ? QString::fromLatin1(kNames[i]) : QString();
}

namespace {

// Casts without a range check, so the lists below must hold valid EQ2Kind ordinals.
QList<EQ2Kind> KindsOf(std::initializer_list<int> ordinals)
{
    QList<EQ2Kind> out;
    for (const int o : ordinals)
        out.append(EQ2Kind(o));
    return out;
}

} // namespace

const QList<EQ2Kind> &Q2KindRefusalOrder()
{
    // Holds all 22 ordinals once; a kind left out would be refused without being named. The list
    // is built on the first call, and the returned reference stays valid afterwards.
    static const QList<EQ2Kind> kOrder =
        KindsOf({0, 1, 2, 3, 4, 5, 6, 18, 7, 8, 9, 10, 11, 13, 14, 15, 12, 19, 20, 21, 16, 17});
    return kOrder;
}

const QList<EQ2Kind> &Q2KindSendingOrder()
{
    // Cash documents go before bank statements, and the group files after the vouchers.
    static const QList<EQ2Kind> kOrder =
        KindsOf({0, 1, 2, 3, 4, 6, 5, 7, 8, 10, 18, 9, 11, 12, 13, 14, 15, 16, 17});
    return kOrder;
}

TQ2VoucherTypes Q2OrganizationKinds(const std::function<bool(const QString &column)> &isSet,
                                    bool notInvStoreMoves)
{
    struct TSwitch { const char *column; EQ2Kind kind; };
    // NEDD_INTERNAL_VOUCHER stands twice because one switch grants two kinds. The column names are
    // handed to isSet exactly as spelled here. NonInvStoreMoves has no row, since it depends on
    // the system flag as well.
    static const TSwitch kSwitches[] = {
        {"NEED_INVOICE", EQ2Kind::InvoiceVoucher},
        {"NEDD_INTERNAL_VOUCHER", EQ2Kind::VehicleInternalVoucher},
        {"NEDD_INTERNAL_VOUCHER", EQ2Kind::WorkshopInternalVoucher},
        {"NEED_STOCK_CHANGE", EQ2Kind::StockChange},
        {"NEED_BANK", EQ2Kind::BankVoucher},
        {"NEED_PENZTAR", EQ2Kind::CashierVoucher},
        {"NEED_GKELABE", EQ2Kind::VehicleCoS},
        {"NEED_KAPCSOLO", EQ2Kind::AccountConnections},
        {"NEED_KOMPENZAL", EQ2Kind::AccountCompensations},
        {"NEED_BM90", EQ2Kind::BM90Export},
        {"NEED_NYINVOICE", EQ2Kind::OpeningInvoices},
        {"NEED_NYFOLYOSZLA", EQ2Kind::OpeningFolyoszamla},
        {"NEED_NYKOMP", EQ2Kind::OpeningMiscellanousItems},
        {"NEED_CUS", EQ2Kind::PartnerMerging},
        {"DEL_BIZ", EQ2Kind::DeletedVouchers},
        {"NEED_CUSTOMER", EQ2Kind::Customers},
        {"NEED_WORKER", EQ2Kind::Workers},
        {"NEED_TIPUSVALASZTEK", EQ2Kind::NewVehicleRange},
        {"NEED_SUPPLIER_ORDER", EQ2Kind::SupplierOrderVoucher},
        {"NEED_SITE_ORDER", EQ2Kind::IntraSiteOrderVoucher},
        {"NEED_SITE_SHIPMENT", EQ2Kind::IntraSiteShippingNoteVoucher},
    };
    TQ2VoucherTypes kinds = 0;
    // Bits are combined with OR: an organisation with just NEED_BANK set gets 1 << 5, that is 32.
    for (const TSwitch &s : kSwitches)
        if (isSet(QString::fromLatin1(s.column)))
            kinds |= Q2Bit(s.kind);
    // The workshop vouchers have a switch of their own for organisations that take no
    // vehicle internal vouchers.
    if (!isSet(QStringLiteral("NEDD_INTERNAL_VOUCHER")) && isSet(QStringLiteral("NEDD_VOUCHER")))
        kinds |= Q2Bit(EQ2Kind::WorkshopInternalVoucher);
    // NEED_STOCK_CHANGE with the flag gives bits 3 and 4, that is 24; the flag without the switch
    // adds nothing.
    if (notInvStoreMoves && isSet(QStringLiteral("NEED_STOCK_CHANGE")))
        kinds |= Q2Bit(EQ2Kind::NonInvStoreMoves);
    return kinds;
}

QString Q2UnknownOrganizationText(qint64 orgId)
{
    return QStringLiteral("Érvénytelen import típus:\r\n") + QString::number(orgId);
}

QString Q2KindRefusalText(TQ2VoucherTypes requested, TQ2VoucherTypes allowed)
{
    // Requested 40 (ordinals 3 and 5) against allowed 8 leaves 32, so the text names
    // vtBankVoucher. A requested bit above ordinal 21 has no name, and alone it yields just the
    // heading.
    const TQ2VoucherTypes refused = requested & ~allowed;
    if (refused == 0)
        return QString();
    QString text = QStringLiteral("Érvénytelen bizonylat típus:\r\n");
    for (const EQ2Kind kind : Q2KindRefusalOrder())
        if (Q2Has(refused, kind))
            text += Q2KindMemberName(kind) + QStringLiteral("\r\n");
    return text;
}

bool Q2TerminalListed(const QString &kind, const QString &canImport)
{
    // Position -1 means the kind has no filter. A text too short for the position gives an empty
    // piece, which is not "Y": "Y" lists the terminal for "knyv_datas" but not for "ncar_bdatas".
    const int position = kind == u"ncar_bdatas" ? 1 : kind == u"knyv_datas" ? 0 : -1;
    return position < 0 || canImport.mid(position, 1).compare(QStringLiteral("Y"), Qt::CaseInsensitive) == 0;
}

QString Q2TerminalItem(const QString &computer, const QString &ipAddress)
{
    // Padding does not cut: "PC1" gets 17 spaces, while a name longer than 20 characters stays
    // whole and pushes the bracket to the right.
    return computer.leftJustified(20, u' ') + u'(' + ipAddress + u')';
}

// Sorts the workers into three lists and reports the first one that is not empty, so a run with
// several problems shows them one group at a time.
QString Q2WorkerWageRefusal(const QList<TQ2WorkerWage> &workers)
{
    QStringList missingType, badType, missingWage;
    for (const TQ2WorkerWage &w : workers) {
        if (w.wageType.isNull() || !w.wageType.isValid()) {
            missingType.append(w.name);
            // Leaves the worker here, so that he lands in one list and his missing type is not
            // read as 0, which would count as unknown.
            continue;
        }
        const int type = w.wageType.toInt();
        const bool noHourly = w.hourly.isNull() || !w.hourly.isValid();
        const bool noPerformance = w.performance.isNull() || !w.performance.isValid();
        // A type that does not convert becomes 0 and counts as unknown. Type 3 with an hourly wage
        // but no performance wage goes to missingWage; a wage of zero is a value and passes.
        if (type < 1 || type > 3)
            badType.append(w.name);
        else if ((type == 1 && noHourly) || (type == 2 && noPerformance) || (type == 3 && (noHourly || noPerformance)))
            missingWage.append(w.name);
    }
    auto listed = [](const QString &head, const QStringList &names) {
        QString text = head + QStringLiteral("\r\n");
        for (const QString &name : names)
            text += name + QStringLiteral("\r\n");
        return text;
    };
    if (!badType.isEmpty())
        return listed(QStringLiteral("Programmer error in uQ2ImportDataMod.CheckWorkshopWorkerData, BAD LOANTYPE:"),
                      badType);
    if (!missingType.isEmpty())
        return listed(QStringLiteral("A BM90 feladáshoz a dolgozók bértípusát kötelező megadni:"), missingType);
    if (!missingWage.isEmpty())
        return listed(QStringLiteral("A BM90 feladáshoz a dolgozók óra/teljesítménybérét kötelező megadni:"),
                      missingWage);
    return QString();
}

} // namespace qiro::exchange
