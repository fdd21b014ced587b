// Voucher prefixes and voucher numbers: the server builds and parses the text of a
// number; the client only reads a prefix's settings.

#include "shell/datamod.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "rpc/rpcdataset.h"
#include "shell/shellmessages_p.h"

#include <QHash>

// Runs stored procedures that turn prefix, year and serial into a voucher number and split one
// back, and reads the settings row of a prefix. Building and splitting share the common stored
// procedure object, so each call sets the procedure name and rebuilds the parameter list before
// executing. The two settings readers go through one helper on the common query and hand out
// different parts of the same row. Results travel through reference parameters, while server
// errors are caught in the build and split methods and shown as messages.
void Tdata_mod::GetPrefixStr(const QString &prefix, int year, int serial, QString &text)
{
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("PREFIX_STR"));
    // The object is reused with other parameters by the splitting code, so leftovers have to go
    // before the new ones are added.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("ppr")) = {QStringLiteral("ppr"), ftString, qiro::ParamType::Input,
                                              prefix};
    sp->ParamByName(QStringLiteral("pyear")) = {QStringLiteral("pyear"), ftInteger, qiro::ParamType::Input,
                                                year};
    sp->ParamByName(QStringLiteral("pser")) = {QStringLiteral("pser"), ftInteger, qiro::ParamType::Input,
                                               serial};
    sp->ParamByName(QStringLiteral("result")) = {
        QStringLiteral("result"), ftString, qiro::ParamType::Output, {}};
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        qiro::detail::ShowShellError(
            GetLangText(1005455, QStringLiteral("Hiba a bizonylatszám képzésekor!")) + u' ' +
            HideSecrets(e.Message()));
        // On a server error text keeps whatever the caller passed in; other exception types are
        // not caught here.
        return;
    }
    text = JsonToStrDef(sp->ParamByName(QStringLiteral("result")).value);
}

// Splits a number on the server, then fills gaps locally. Returns false only when the call throws,
// with prefix empty and year and serial 0. An empty number counts as success and makes no server
// call. In both cases siteCode keeps the caller's value, since it is assigned only after a
// successful call.
bool Tdata_mod::SplitVoucherNumberSite(const QString &number, QString &siteCode, QString &prefix, int &year,
                                       int &serial, bool showErrors)
{
    prefix.clear();
    year = 0;
    serial = 0;
    if (number.isEmpty())
        return true;
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    try {
        sp->SetStoredProcName(QStringLiteral("STR_PREFIX"));
        sp->Params().clear();
        sp->ParamByName(QStringLiteral("pprefix")) = {QStringLiteral("pprefix"), ftString,
                                                      qiro::ParamType::Input, number.toUpper()};
        // The outputs are all declared as strings, year and serial too; they are converted to
        // integers after the call.
        for (const char *out : {"psite_code", "ppr", "pyear", "pser"})
            sp->ParamByName(QString::fromLatin1(out)) = {
                QString::fromLatin1(out), ftString, qiro::ParamType::Output, {}};
        sp->ExecProc();
    } catch (const Exception &) {
        if (showErrors)
            qiro::detail::ShowShellMessage(QStringLiteral("Bad prefix!"));
        return false;
    }
    siteCode = JsonToStrDef(sp->ParamByName(QStringLiteral("psite_code")).value);
    prefix = JsonToStrDef(sp->ParamByName(QStringLiteral("ppr")).value);
    year = JsonToIntDef(sp->ParamByName(QStringLiteral("pyear")).value);
    // A year of 0 means none was found in the number, so the current year stands in.
    if (year == 0)
        year = m_currentYear;
    serial = JsonToIntDef(sp->ParamByName(QStringLiteral("pser")).value);
    // Without a prefix from the server, trailing digits and slashes are cut from the number as
    // typed, not from its upper-case form: "ab2024/15" loses "15", "/" and "2024" and leaves "ab".
    // A number made only of digits and slashes ends up empty, which the loop condition guards
    // against.
    if (prefix.isEmpty()) {
        prefix = number;
        while (!prefix.isEmpty() && (prefix.back().isDigit() || prefix.back() == u'/'))
            prefix.chop(1);
    }
    return true;
}

// Same split for callers that don't need the site code, which is dropped.
bool Tdata_mod::SplitVoucherNumber(const QString &number, QString &prefix, int &year, int &serial,
                                   bool showErrors)
{
    QString siteCode;
    return SplitVoucherNumberSite(number, siteCode, prefix, year, serial, showErrors);
}

namespace {

// The settings of the prefix row (all 0 for a prefix that does not exist), read on the
// common query with the prefix as a bound parameter.
QHash<QString, int> prefixesSettings(TZRpcClientDBQuery *q, const QString &prefix)
{
    q->Close();
    // decode maps a null autoprint to 0 and every other value, even 0, to 1, so it is a flag, not
    // the stored value. The aliases must match the names read below.
    q->SetSql({QStringLiteral("select movetype_id, in_out, inv_type_id, def_inv_book_id, def_store_book_id,"),
               QStringLiteral(
                   "       decode(autoprint, null, 0, 1) autoprint, nvl(print_barcode_list, 0) barcodelist"),
               QStringLiteral("from prefix where prefix_value = :pprefix")});
    qiro::Param *p = q->ParamByName(QStringLiteral("pprefix"));
    p->dataType = ftString;
    p->value = prefix;
    q->Open();
    QHash<QString, int> settings;
    // Values are copied into the hash before the query closes, so the result doesn't depend on the
    // shared query staying open.
    for (const char *name :
         {"movetype_id", "in_out", "inv_type_id", "def_inv_book_id", "def_store_book_id", "autoprint", "barcodelist"})
        settings.insert(QString::fromLatin1(name), q->FieldByName(QString::fromLatin1(name))->AsInteger());
    q->Close();
    return settings;
}

} // namespace

// Returns movetype_id, so 0 also covers a prefix without a row. The keys must match those the
// helper inserts, because QHash::value gives 0 for an unknown key without any error.
int Tdata_mod::GetPrefixMoveSettings(const QString &prefix, int &direction, int &defaultInvoiceBook,
                                     int &defaultStoreBook, int &autoPrint, int &barcodeListPrint)
{
    const QHash<QString, int> s = prefixesSettings(m_q.get(), prefix);
    direction = s.value(QStringLiteral("in_out"));
    defaultInvoiceBook = s.value(QStringLiteral("def_inv_book_id"));
    defaultStoreBook = s.value(QStringLiteral("def_store_book_id"));
    autoPrint = s.value(QStringLiteral("autoprint"));
    barcodeListPrint = s.value(QStringLiteral("barcodelist"));
    return s.value(QStringLiteral("movetype_id"));
}

// Works like GetPrefixMoveSettings but hands out inv_type_id and leaves out the store book and
// barcode list settings.
int Tdata_mod::GetPrefixInvoiceSettings(const QString &prefix, int &direction, int &invoiceType,
                                        int &defaultInvoiceBook, int &autoPrint)
{
    const QHash<QString, int> s = prefixesSettings(m_q.get(), prefix);
    direction = s.value(QStringLiteral("in_out"));
    invoiceType = s.value(QStringLiteral("inv_type_id"));
    defaultInvoiceBook = s.value(QStringLiteral("def_inv_book_id"));
    autoPrint = s.value(QStringLiteral("autoprint"));
    return s.value(QStringLiteral("movetype_id"));
}
