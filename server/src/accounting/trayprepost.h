#pragma once
// The proposal of a tray document's posting lines when the pre-posting batch takes it over:
// for every item both sides of the ledger, the partner's account, the title's account and
// the VAT account of its VAT, so that the posting window finds a balanced document to book.

#include "arearows.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

namespace qiro::server {

class Database;

// A kind of tray document: its letter, head and item tables (each with a tmp_ twin), their
// keys, and the head's date and number columns.
struct TrayKind
{
    const char *kind, *head, *headKey, *items, *itemKey, *date, *number;
};

// The five kinds: S invoice, P cash, B bank, L internal voucher, E received miscellaneous.
const std::array<TrayKind, 5> &TrayKinds();
// The kind of a letter; none for another letter.
const TrayKind *FindTrayKind(const QString &letter);

// What a proposal covers: the document in the tray, or its copy on the staging tray
// (temporary: the tmp_ tables and their lines); every item (the batch), or one item the
// accountant asks for, whose lines are replaced while the document's other items keep
// theirs and only those without any line get the proposal too.
struct TrayProposalScope
{
    bool temporary = false;
    QString item;
};

// Takes a document of the staging tray over into the tray: its head and items replace a
// copy received before (and that copy's lines not yet booked), and the staging copy goes.
// With `withLines` the lines the accountant gave it on the staging tray come along into the
// turnover table (with their VAT rows) under keys of the books; without, they go with the
// staging copy. A document of a closed period, or whose tray copy has lines booked in one,
// is refused; one whose tray copy has booked lines is not taken over with lines of its own
// (-20048): booked twice, it would stand twice in the ledger.
void TakeOverStagedDocument(Database &db, const TrayKind &kind, const QString &headId, bool withLines);

// Replaces the document's lines not yet booked (kont_status 'N') by the proposal; booked
// lines stay. kind is the tray letter (S, P, B, L, E), headId the document's tray key.
void ProposeTrayPostings(Database &db, const QString &kind, const QString &headId, qint64 clerk,
                         const TrayProposalScope &scope = {});

// The booked lines in force of a tray document or item (by its key column: t_szlafej_id,
// t_ptorzs_id, t_btorzs_id, t_etorzs_id or t_befej_id) on a customer or supplier account,
// with what each still owes ("rest"), "id", "t_k", "fkv" (the account's number: a year's
// chart and the next know one account by it) and "cim", in their order.
QList<QJsonObject> OpenPartnerLines(Database &db, const QString &keyColumn, const QString &key);
// Settles up to `amount` between the lines of two documents: each pair of opposite sides
// on one account and customer for what both still owe, so that a payment of an invoice
// with two items settles each item up to what it owes. The settlements made, in order.
QList<qint64> SettleOpenLines(Database &db, const QList<QJsonObject> &first, const QList<QJsonObject> &second,
                              double amount, qint64 clerk);

// How an advance is settled, in the ledger as on the partner's account: like every invoice,
// by what pays it; its deduction is a line of the invoice that makes it, never a payment of
// the advance. So a booked invoice's own lines on one partner account settle each other
// (a deduction's credit its debit, a credit note's giving back of an advance its credits),
// and the invoice leaves open in the ledger what it asks, as its one item on the account
// does. Called for every invoice booked.
void SettleInvoiceOwnLines(Database &db, const QString &invoiceTrayKey, qint64 clerk);

// Settles in the ledger the links recorded on the tray between two booked documents: the
// partner-account lines of the paying item and of the invoice are linked for the amount
// (fkv_kiegyenlites) and the link is done ('Y').
void SettleBookedTrayLinks(Database &db, const QString &kind, const QString &headId, qint64 clerk);

// The booked lines of a cash or bank document on a partner's account that settle no invoice
// (a payment that names none) as open payment items of that partner's account, once: the
// account holds what the ledger holds of him, for an invoice to be settled against.
void RecordOpenPartnerPayments(Database &db, const QString &kind, const QString &headId, qint64 clerk);

// Whether one side of a tray link (its kind letter, site and key after the site: an
// invoice by its tray copy's key, the key the copy came under or the module invoice's, a
// payment by its item's) still waits: on the staging tray, or in the tray without a booked
// line. Such a link is settled once that side is booked.
bool TrayLinkSideWaits(Database &db, const QString &kind, const QString &site, const QString &own);

} // namespace qiro::server
