// The bank account register's writers: an own bank account with its name and remark per
// language, its full account number and IBAN (fixed once the account has statements), its
// currency, voucher prefix, electronic-banking settings and flags. One account is the
// default: saving another as the default takes the flag from the one before. The IBAN of a
// domestic account number is computed here (ISO 13616 check digits).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

namespace qiro::server {

namespace {

// Builds the refusal the writers below end on, with the code both in the text and on the
// exception. The code is passed negative, so its own minus sign forms the prefix: -20001 with a
// message x reads "ORA-20001: x". The message is filled in by the second arg call, after the code,
// so a percent mark typed into an account number is not taken for a placeholder.
[[noreturn]] void baRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// Trims, then turns blank text into JSON null so that an empty field clears its column rather than
// storing an empty string. Longer text is cut to maxLength without a refusal: a prefix of 12
// characters with a limit of 10 keeps the first 10.
QJsonValue baTextOrNull(const QJsonValue &v, int maxLength)
{
    const QString t = text(v).trimmed();
    return t.isEmpty() ? QJsonValue() : QJsonValue(t.left(maxLength));
}

// Serves both insert and update. Everything that can be refused is checked first, and writing
// starts only inside the savepoint. An insert stores a minimal row and then runs the same update
// as an edit, so a new column normally needs adding only to that update. The answer is the
// account's key, new or given.
QJsonObject baWrite(Database &db, const ProcedureCall &call, bool insert)
{
    if (!userHasRight(db, call.userId, QStringLiteral("bank_torzs_karb")))
        baRefuse(-20900, QStringLiteral("Nincs joga a bankszámlák karbantartásához"));
    // A pid sent with an insert is ignored. The real key is drawn inside the savepoint and
    // assigned to this same variable, which the lambda captures by reference, so the later
    // statements and the answer see it.
    qint64 account = insert ? 0 : integer(call.value("pid"));
    const QString name = text(call.value("pdescription")).trimmed();
    if (name.isEmpty())
        baRefuse(-20001, QStringLiteral("A bankszámla neve kötelező"));
    const qint64 currency = integer(call.value("pdeviza"));
    if (currency <= 0)
        baRefuse(-20001, QStringLiteral("A devizanem kötelező"));
    const QString number = text(call.value("pbank_teljes_szam")).trimmed();
    const QString iban = text(call.value("piban_number")).trimmed();
    if (insert) {
        // The number is compared as exact text after trimming, and the refusal has its own code,
        // -20884, so a caller can tell a duplicate from a missing field.
        if (!firstRow(db, QStringLiteral("select bank_id from bank_rogz where bank_teljes_szam = :n"), {{"n", number}})
                 .isEmpty())
            baRefuse(-20884, QStringLiteral("Ez a bankszámlaszám már létezik: %1").arg(number));
    } else {
        // The stored number and IBAN are read before anything is written, because the update below
        // overwrites both. An unknown key is refused here; otherwise the update would match no row
        // while the name row would still be inserted for it.
        const QJsonObject old = firstRow(
            db, QStringLiteral("select bank_teljes_szam, iban_number from bank_rogz where bank_id = :b"),
            {{"b", account}});
        if (old.isEmpty())
            baRefuse(-20001, QStringLiteral("Nincs ilyen bankszámla: %1").arg(account));
        // Any difference in the text counts as a change, spacing inside the IBAN included. With
        // statements present, a change to either one is refused, while the name, flags and other
        // settings remain editable.
        const bool numberChanged = text(old.value(QStringLiteral("bank_teljes_szam"))) != number ||
                                   text(old.value(QStringLiteral("iban_number"))) != iban;
        if (numberChanged &&
            !firstRow(db, QStringLiteral("select 1 x from bank_document where bank_account_id = :b limit 1"),
                      {{"b", account}})
                 .isEmpty())
            baRefuse(-20001, QStringLiteral("Kivonattal rendelkező bankszámla száma nem változtatható"));
    }
    // A missing, zero or negative language falls back to 1, the language whose name is also kept
    // in bank_rogz itself.
    const qint64 lang = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    const bool isDefault = isSet(call.value("pdefault"));
    // The steps share one savepoint because half a save would leave an account without its name
    // row, or the default flag taken from one account and not yet given to the other.
    inSavepoint(db, QStringLiteral("bank_rogz_write"), [&] {
        if (insert) {
            account = nextKey(db, "bank_rogz", "bank_id");
            execute(db,
                    QStringLiteral("insert into bank_rogz (bank_id, code, name, bank_teljes_szam, deviza, dev_tip) "
                                   "values (:b, :code, :n, :num, :c, 'y')"),
                    {{"b", account},
                     {"code", QStringLiteral("B%1").arg(account)},
                     {"n", name},
                     {"num", number},
                     {"c", currency}});
        }
        // One default account: the new default takes the flag from the one before.
        if (isDefault)
            execute(db, QStringLiteral("update bank_rogz set alap_ert = null where bank_id <> :b"), {{"b", account}});
        // The name column changes only when the language is 1; a save in another language leaves
        // it alone and reaches params_name only. Saving the current default account without the
        // flag clears it, and no other account receives it in exchange.
        execute(db,
                QStringLiteral(
                    "update bank_rogz set name = case when :lang = 1 then :n else name end, bank_teljes_szam = :num, "
                    "bank_vezeto = :vez, alap_ert = :def, dev_tip = 'y', deviza = :c, lehet_szamla = :inv, fifo = "
                    ":fifo, swift_code = :swift, iban_number = :iban, bank_prefix = :prefix, eb_imp_format_id = "
                    ":impf, eb_imp_dir = :impd, imp_ext = :impx, eb_exp_format_id = :expf, eb_exp_dir = :expd, "
                    "exp_ext = :expx where bank_id = :b"),
                {{"lang", lang},
                 {"n", name.left(40)},
                 {"num", number},
                 {"vez", baTextOrNull(call.value("pbank_vezeto"), 40)},
                 {"def", isDefault ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"c", currency},
                 {"inv", isSet(call.value("pininvoice")) ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"fifo", text(call.value("pfifo")).trimmed().isEmpty() ? QJsonValue() : QJsonValue(QStringLiteral("n"))},
                 {"swift", baTextOrNull(call.value("pswift_code"), 11)},
                 {"iban", iban.isEmpty() ? QJsonValue() : QJsonValue(iban)},
                 {"prefix", baTextOrNull(call.value("pbank_prefix"), 10)},
                 {"impf", keyOrNull(call.value("peb_imp_format_id"))},
                 {"impd", baTextOrNull(call.value("peb_imp_dir"), 200)},
                 {"impx", baTextOrNull(call.value("pimp_ext"), 10)},
                 {"expf", keyOrNull(call.value("peb_exp_format_id"))},
                 {"expd", baTextOrNull(call.value("peb_exp_dir"), 200)},
                 {"expx", baTextOrNull(call.value("pexp_ext"), 10)},
                 {"b", account}});
        // Deleting and then inserting replaces the name and remark of this one language whether or
        // not a row existed. Rows of the other languages are untouched because lang_id is part of
        // the condition.
        execute(db,
                QStringLiteral(
                    "delete from params_name where table_id = 'BANK_ROGZ' and lang_id = :l and record_id = :b"),
                {{"l", lang}, {"b", account}});
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, record_guid, description, memo) "
                               "values ('BANK_ROGZ', :l, :b, null, :n, :m)"),
                {{"l", lang}, {"b", account}, {"n", name.left(40)}, {"m", call.value("pmemo")}});
    });
    return QJsonObject{{QStringLiteral("pid"), account}};
}

// Keeps only letters and digits of the account number, in upper case, so dashes and spaces do not
// matter. Worked example: country AT with number 12 gives the digits 12 10 29 00, and 12102900
// leaves 16 by 97, so the check digits are 98 - 16 = 82 and the result is "AT82 12".
QString IbanOfAccount(const QString &country, const QString &bankNumber)
{
    QString bban;
    for (QChar c : bankNumber)
        if (c.isLetterOrNumber())
            bban += c.toUpper();
    const QString cc = country.trimmed().toUpper();
    // A Hungarian number of 16 digits gets eight zeros on its right to reach 24; one that already
    // has 24 is unchanged.
    if (cc == QLatin1String("HU"))
        bban = bban.leftJustified(24, u'0');
    // A country code that is not two characters long gives an empty result instead of an error, so
    // the caller has to test for it.
    if (cc.size() != 2 || bban.isEmpty())
        return QString();
    // The check digits: 98 less the remainder by 97 of the number made of the BBAN, the
    // country and "00", letters counted as 10 to 35.
    int remainder = 0;
    // The number is far too long for an integer type, so the remainder is carried digit by digit.
    // A letter counts as two digits, A as 1 then 0, which is why values from 10 up are split
    // before they are fed in.
    for (QChar c : bban + cc + QStringLiteral("00")) {
        const int value = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        for (int digit : value >= 10 ? QList<int>{value / 10, value % 10} : QList<int>{value})
            remainder = (remainder * 10 + digit) % 97;
    }
    // The remainder lies between 0 and 96, so the check digits lie between 2 and 98 and need
    // padding: a remainder of 96 gives "02".
    QString out = cc + QStringLiteral("%1").arg(98 - remainder, 2, 10, QLatin1Char('0'));
    // The country and check digits form the first group of four, then the rest follows in fours. A
    // 24 digit number makes six more groups, 34 characters with the spaces.
    for (qsizetype i = 0; i < bban.size(); i += 4)
        out += u' ' + bban.mid(i, 4);
    return out;
}

void setupBankAccounts(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("INSERT_BANK_ROGZ"), byData("the bank accounts' upkeep right", {"bank_torzs_karb"}),
                         [](Database &d, const ProcedureCall &call) { return baWrite(d, call, true); });
    db.registerProcedure(QStringLiteral("UPDATE_BANK_ROGZ"), byData("the bank accounts' upkeep right", {"bank_torzs_karb"}),
                         [](Database &d, const ProcedureCall &call) { return baWrite(d, call, false); });
    // Only computes and returns the text under "result"; nothing is stored. The account writers do
    // not call it and save piban_number as it was sent.
    db.registerProcedure(QStringLiteral("iban_konverter"), anyUser(AnyUser::Lookup, "computes the IBAN of an account number"), [](Database &, const ProcedureCall &call) {
        return QJsonObject{
            {QStringLiteral("result"), IbanOfAccount(text(call.value("plocality")), text(call.value("bank_number")))}};
    });
}

} // namespace

const AreaRegistration bankAccountsArea("financebankaccounts", &setupBankAccounts);

} // namespace qiro::server
