/*
 * Translates between the OWS calls on the server and what the user sees, and computes the amounts
 * of a warranty item. Replies are judged by marker words or by their list of unprocessed requests,
 * and errors go through ShowOwsError, which spells out missing fields. The GuarItem functions are
 * independent of the calls: each works on a TGuarItemValues in place and derives one quantity,
 * price or value from the others.
 */
#include "workshop/owswarranty.h"

#include "base/exception.h"
#include "base/interfacefailure.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "workshop/wsdata.h"

#include <QVariantMap>

namespace qiro::workshop {

namespace {

QString owsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString owsFieldName(int number)
{
    switch (number) {
    case 1: return owsText(1005977, "RepairOrderOpenDate");
    case 2: return owsText(1005978, "Vehicle VIN");
    case 3: return owsText(2102693, "Advisor Code");
    case 4: return owsText(1000389, "Service Part Number");
    case 5: return owsText(2060062, "Service Labour Code");
    case 6: return owsText(2102482, "Service Component Code");
    case 7: return owsText(2102541, "Service Technician ID");
    case 8: return owsText(2102458, "Claim Type");
    case 9: return owsText(1004082, "Document ID");
    case 10: return owsText(1004576, "Request Number");
    case 11: return owsText(1004070, "Odometer Reading");
    case 12: return owsText(1012429, "Complaint Code");
    case 13: return owsText(1012429, "Complaint Description");
    case 14: return owsText(1004362, "Technician Notes");
    case 15: return owsText(1012133, "Sparepart") + u' ' + owsText(1000293, "Date");
    // No single text exists for 15 and 16, so the name is joined from two, as in "Sparepart Date".
    case 16: return owsText(1012133, "Sparepart") + u' ' + owsText(1004070, "Distance");
    case 17: return owsText(1012352, "Appeal Comments");
    case 18: return owsText(1000922, "Dealer Code");
    default: return owsText(1002343, "unknown error");
    }
}

// Serves both to recognise the error in ShowOwsError and as the heading text. It must match the
// wording in the message, or the field list is never shown.
const char *const owsMissing = "Missing mandatory field(s)";

} // namespace

// Take a line with eight leading characters followed by "4",x: the comma is at index 11, mid(8, 3)
// cuts out the quoted 4, and the name is Service Part Number. Without a comma the length -1 takes
// the rest of the line.
QStringList OwsMissingFieldNames(const QString &message)
{
    QStringList names;
    const QStringList lines = message.split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        line.remove(u'\r');
        // The number stands from the ninth character; a shorter line carries none.
        if (line.size() < 9)
            continue;
        const qsizetype comma = line.indexOf(u',', 8);
        QString number = line.mid(8, comma < 0 ? -1 : comma - 8);
        number.remove(u'"');
        bool ok = false;
        const int n = number.trimmed().toInt(&ok);
        if (!ok)
            continue;
        names << owsFieldName(n);
    }
    return names;
}

QString OwsMissingFieldsText(const QString &message)
{
    QStringList lines{owsText(1005979, owsMissing)};
    lines << OwsMissingFieldNames(message);
    return lines.join(u'\n');
}

// Accepts a map, a JSON document or plain text; `shown` may be null and is written only on
// failure.
bool OwsResultOk(const QVariant &result, const QString &prefix, QString *shown)
{
    QString replyText;
    bool ok = false;
    if (JsonCount(result) >= 0 || result.typeId() == QMetaType::QVariantMap) {
        // A document: success when it lists no unprocessed request.
        const QVariant pending = result.typeId() == QMetaType::QVariantMap
                                     ? result.toMap().value(QStringLiteral("requests_not_processed"))
                                     : JsonReadVar(result, QStringLiteral("requests_not_processed"));
        QStringList items;
        const int count = pending.typeId() == QMetaType::QVariantList ? int(pending.toList().size()) : JsonCount(pending);
        for (int i = 0; i < count; ++i) {
            QVariant item;
            if (pending.typeId() == QMetaType::QVariantList)
                item = pending.toList().at(i);
            else
                JsonGetItem(pending, i, item);
            items << JsonToStrDef(item);
        }
        // Only a count of exactly 0 passes. A negative count from JsonCount is a failure with no
        // items to name.
        ok = count == 0;
        replyText = items.join(QStringLiteral(", "));
    } else {
        replyText = result.toString();
        // The match is case-sensitive. "EMPTY" passes here, whereas SendClaimToOws accepts only
        // "SUCCESS".
        ok = replyText.contains(QLatin1String("SUCCESS")) || replyText.contains(QLatin1String("EMPTY"));
    }
    if (!ok && shown)
        *shown = prefix + u' ' + owsText(1012495, "A beolvasás sikertelen!") + u' ' + replyText;
    return ok;
}

void ShowOwsError(const std::exception &e)
{
    const QString message = QString::fromUtf8(e.what());
    if (message.contains(QLatin1String(owsMissing))) {
        AppMessageDlg(OwsMissingFieldsText(message), mtError, mbOK);
        return;
    }
    ShowInterfaceFailure(e, QStringLiteral("OWS"));
}

// Silent on success; a failure is shown as a warning before false is returned.
bool CheckOwsResult(const QVariant &result, const QString &prefix)
{
    QString shown;
    if (OwsResultOk(result, prefix, &shown))
        return true;
    AppMessageDlg(shown, mtWarning, mbOK);
    return false;
}

bool SendClaimToOws(int requestId)
{
    // Declared outside the block so that the wait object is already gone when the reply is
    // reported.
    QString reply;
    {
        TWsWait wait(owsText(0, "Adatok küldése..."));
        try {
            reply = WsCall(QStringLiteral("OWS.sendclaimtoows"), {requestId}).toString();
        } catch (const std::exception &e) {
            ShowOwsError(e);
            return false;
        }
    }
    if (reply.contains(QLatin1String("SUCCESS"))) {
        AppMessageDlg(owsText(1010653, "Az igény elküldése sikeres."), mtInformation, mbOK);
        return true;
    }
    // An empty reply returns false without a message.
    if (!reply.isEmpty())
        AppMessageDlg(owsText(2102226, "Exportálás sikertelen") + u'\n' + reply, mtWarning, mbOK);
    return false;
}

void ImportOwsBaseData()
{
    QString reply;
    bool succeeded = false;
    {
        TWsWait wait(owsText(0, "Adatok betöltése..."));
        try {
            // The second import runs only if the first succeeded. As reply is overwritten, the
            // failure message below quotes the step that went wrong.
            reply = WsCall(QStringLiteral("OWS.getconditioncodes"), {WsSiteId()}).toString();
            if (reply.contains(QLatin1String("SUCCESS"))) {
                reply = WsCall(QStringLiteral("OWS.getcustomerconcerncodes"), {WsSiteId()}).toString();
                succeeded = reply.contains(QLatin1String("SUCCESS"));
            }
        } catch (const std::exception &e) {
            ShowOwsError(e);
            return;
        }
    }
    if (succeeded)
        AppMessageDlg(owsText(9002066, "A folyamat sikeresen véget ért"), mtInformation, mbOK);
    else
        AppMessageDlg(owsText(1012495, "A beolvasás sikertelen!") + u' ' + reply, mtWarning, mbOK);
}

// A share of 80 and a margin of 10 give 0.8 * 1.1 = 0.88 for a part, and plain 0.8 for other
// types.
double GuarItemFactor(const TGuarItemValues &v)
{
    double f = v.share / 100;
    if (v.itemType == 1)
        f *= 1 + v.margin / 100;
    return f;
}

// With factor 0.88, quantity 2 and price 100 the value becomes 176. If the quantity is 0 and the
// value 176, it is worked back: 176 / 100 / 0.88 = 2.
void GuarItemPriceExit(TGuarItemValues &v)
{
    const double f = GuarItemFactor(v);
    if (v.price == 0)
        return;
    if (v.quantity != 0)
        v.value = v.quantity * v.price * f;
    else if (v.share != 0 && f != 0)
        v.quantity = v.value / v.price / f;
}

// Recomputes the value when a price is known, else derives the price from the value. Labour (type
// 2) never gets its price derived this way.
void GuarItemQuantityExit(TGuarItemValues &v)
{
    const double f = GuarItemFactor(v);
    if (v.quantity == 0)
        return;
    if (v.price != 0)
        v.value = v.quantity * v.price * f;
    else if (v.share != 0 && f != 0 && v.itemType != 2)
        v.price = v.value / v.quantity / f;
}

// Fills in only the one figure that is missing. With quantity and price both present, the typed
// value stands and nothing else moves.
void GuarItemValueExit(TGuarItemValues &v)
{
    const double f = GuarItemFactor(v);
    // The factor is tested besides the share because a margin of -100 makes it 0 for a part, and
    // it is a divisor below.
    if (v.value == 0 || v.share == 0 || f == 0)
        return;
    if (v.quantity == 0 && v.price != 0)
        v.quantity = v.value / v.price / f;
    else if (v.price == 0 && v.quantity != 0 && v.itemType != 2)
        v.price = v.value / v.quantity / f;
}

} // namespace qiro::workshop
