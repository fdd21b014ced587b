/*
 * Pure calculations without shared state; each function depends on its arguments and, for error
 * texts, on the language lookup. DeriveLabourCodes picks the codes for a work item and builds the
 * long form through LabourElevenCode. Both menu price functions round through RoundMoney and get
 * their third amount by adding or subtracting. FordVlmErrorText tries its markers in a fixed order
 * and hands the two response errors to wlResponseText, which reads their JSON through wlDetail and
 * wlValue. The job split functions compare percentages as Decimal against 100.
 */
#include "workshop/workshoplogic.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/langtext.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace qiro::workshop {

QString LabourShortCode(const QString &longCode, const QString &oldLon6)
{
    if (oldLon6.trimmed().isEmpty())
        return QString();
    // With long code 12345678 and old number 654321 this joins 12 and 4321 into 124321.
    return longCode.left(2) + oldLon6.mid(2, 4);
}

QString LabourElevenCode(const QString &oldLon6, const QString &derivative3, const QString &modelCode)
{
    // Each part is trimmed on its own, so padding cannot end up between them. The length is not
    // enforced: an empty part just makes the result shorter.
    return oldLon6.trimmed() + derivative3.trimmed() + modelCode.trimmed();
}

TLabourCodeResult DeriveLabourCodes(const TLabourCodeInput &in)
{
    TLabourCodeResult out;
    QString derivative;
    if (!in.shortMode) {
        out.code = in.nodeCode;
        // In long mode the two work item flags count only while the make's switch is shown; in
        // short mode below they are read without it. If both flags are set, the eleven-character
        // form wins in either mode.
        if (in.lonButton && (in.lon6ToWorkItem || in.lon11ToWorkItem)) {
            if (in.lon11ToWorkItem) {
                out.workItemCode = LabourElevenCode(in.oldLon6, in.derivative3, in.modelCode);
            } else {
                out.workItemCode = in.oldLon6;
                // The derivative goes into the description only with the six-character form, since
                // the eleven-character code already contains it.
                derivative = in.derivative3;
            }
        } else {
            out.workItemCode = out.code;
        }
    } else {
        out.code = in.longCode;
        if (in.lon11ToWorkItem) {
            out.workItemCode = LabourElevenCode(in.oldLon6, in.derivative3, in.modelCode);
        } else if (in.lon6ToWorkItem) {
            // In short mode the node shows the short code, so that is what the work item gets,
            // while the result's code stays the long one.
            out.workItemCode = in.nodeCode;
            derivative = in.derivative3;
        } else {
            out.workItemCode = out.code;
        }
    }
    derivative = derivative.trimmed();
    // Derivative ABC and description Oil change give "ABC Oil change"; a blank derivative adds no
    // leading space.
    out.description = derivative.isEmpty() ? in.description : derivative + u' ' + in.description;
    // A labour without an old number can leave the chosen form empty; the work item then falls
    // back to the main code.
    if (out.workItemCode.isEmpty())
        out.workItemCode = out.code;
    return out;
}

bool StartsInShortMode(bool defaultShort, bool lonButton, int modelId, const QString &workItemCode)
{
    if (modelId < 1 || !lonButton)
        return false;
    // A six-character work item code opens the short view even when the default is long, so the
    // caller's code is looked for in its own form.
    return workItemCode.size() == 6 || defaultShort;
}

double RoundMoney(double value, int decimals)
{
    // With 2 decimals the factor is 100: 2.675 becomes about 267.5, rounds to 268 and gives 2.68.
    // The shift follows the sign, so -2.675 gives -2.68.
    const double factor = std::pow(10.0, decimals);
    // The small shift keeps values such as 2.675 (stored just below) on the side they show.
    return std::round(value * factor + (value >= 0 ? 1e-9 : -1e-9)) / factor;
}

TMenuPrice MenuPriceFromNet(double net, double ratePercent, int decimals)
{
    TMenuPrice p;
    p.net = RoundMoney(net, decimals);
    // VAT is taken from the rounded net, so it matches the net that is shown. Net 99.99 at 27
    // percent gives 26.9973, rounded to 27.00, and a gross of 126.99.
    p.vat = RoundMoney(ratePercent / 100.0 * p.net, decimals);
    p.gross = p.net + p.vat;
    return p;
}

TMenuPrice MenuPriceFromGross(double gross, double vatShare, int decimals)
{
    TMenuPrice p;
    p.gross = RoundMoney(gross, decimals);
    // The share is a fraction of the gross, not a percentage: for a 27 percent rate it is 27/127.
    // Gross 127.00 gives VAT 27.00 and, by subtraction, net 100.00, so both parts add up to the
    // gross.
    p.vat = RoundMoney(p.gross * vatShare, decimals);
    p.net = p.gross - p.vat;
    return p;
}

namespace {

// The JSON object after a marker; an empty object when there is none or it is broken.
QJsonObject wlDetail(const QString &message, const QString &marker)
{
    const qsizetype at = message.indexOf(marker);
    const qsizetype brace = at < 0 ? -1 : message.indexOf(u'{', at + marker.size());
    if (brace < 0)
        return {};
    // Everything from the brace to the end of the message is parsed, so text after the closing
    // brace also yields the empty object.
    const QJsonDocument doc = QJsonDocument::fromJson(message.mid(brace).toUtf8());
    return doc.isObject() ? doc.object() : QJsonObject();
}

QString wlValue(const QJsonValue &v)
{
    // Fifteen digits keep a 13-digit number such as 1700000000000 out of exponent form. Missing
    // fields, nulls and nested objects come out as empty text below.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toVariant().toString();
}

struct TWlLine
{
    const char *key;
    const char *text;
    // Adds a line break after the entry, which leaves a blank line before the next one.
    bool extraBreak;
};

QString wlResponseText(const QString &message, const QString &marker, int headingId, const QString &heading,
                       std::initializer_list<TWlLine> lines)
{
    QString out = GetLangText(headingId, heading) + u'\n';
    const QJsonObject detail = wlDetail(message, marker);
    // Without readable details the raw message follows the heading, so the user still sees what
    // arrived.
    if (detail.isEmpty())
        return out + u'\n' + message;
    for (const TWlLine &line : lines) {
        const QString value = wlValue(detail.value(QLatin1String(line.key)));
        if (value.isEmpty())
            continue;
        out += u'\n' + FormatB(QString::fromUtf8(line.text), {value});
        if (line.extraBreak)
            out += u'\n';
    }
    return out;
}

} // namespace

QString FordVlmErrorText(const QString &message, const QString &code, const QString &className,
                         const QString &interfaceName)
{
    static const struct
    {
        const char *marker;
        int textId;
        const char *text;
    } known[] = {
        {"FordVlmHttpAuthorizationError", 4300668, "%s: Authorization Error.%b%b(%s:%s)"},
        {"FordVlmHttpInvalidClientError", 4300669, "%s: Invalid Client ID / Client Secret Codes.%b%b(%s:%s)"},
        {"ConfigurationError", 1005966, "%s ConfigurationError (%s:%s)"},
        {"CommunicationError", 4300695, "%s CommunicationError (%s: %s)"},
        {"NetworkError", 1005967, "%s NetworkError (%s: %s)"},
        {"NetworkTimeOut", 1005968, "%s NetworkTimeOut (%s:%s)"},
        {"SOAPMessageFault", 1005969, "%s SOAPMessageFault (%s:%s)"},
        {"SOAPFault", 1005970, "%s SOAPFault (%s:%s)"},
        {"DatabaseFault", 1005971, "%s DatabaseFault (%s:%s)"},
    };
    // Tested before the table, so it wins over any other marker; its text shows the error's class
    // where the others show the code.
    if (message.contains(QLatin1String("UnknownInterface")))
        return FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! Kérem "
                                                          "értesítse az üzelemtető céget!%b%b(%s:%s)")),
                       {interfaceName, className, message});
    // The table's order decides when a message names several errors.
    for (const auto &k : known) {
        // The match is a case-sensitive substring search. A message naming both NetworkError and
        // NetworkTimeOut gets text 1005967, because NetworkError stands earlier.
        if (message.contains(QLatin1String(k.marker)))
            return FormatB(GetLangText(k.textId, QString::fromUtf8(k.text)), {interfaceName, code, message});
    }
    if (message.contains(QLatin1String("FordVlmHttpStatusResponseError")))
        return wlResponseText(message, QStringLiteral("FordVlmHttpStatusResponseError"), 4300712,
                              QStringLiteral("Ford VIN Level Menu kommunikációs hiba keletkezett:"),
                              {{"httpCode", "   - httpCode: %s", false},
                               {"httpMessage", "   - httpMessage: %s", false},
                               {"moreInformation", "   - moreInformation: %s", false},
                               {"uuid", "   - uuid: %s", false},
                               {"priority", "   - priority: %s", false}});
    if (message.contains(QLatin1String("FordVlmGeneralResponseError")))
        return wlResponseText(message, QStringLiteral("FordVlmGeneralResponseError"), 4300713,
                              QStringLiteral("Ford VIN Level Menu adat hiba keletkezett, kérem ellenőrizze a "
                                             "válaszüzenetet:"),
                              {{"status", "   - status: %s", false},
                               {"message", "   - message: %s", true},
                               {"timestamp", "   - timestamp: %s", false},
                               {"error", "   - error: %s", false},
                               {"path", "   - path: %s", false}});
    // Reached when no marker matched.
    return FormatB(QStringLiteral("%s DataError (%s:%s)"), {interfaceName, code, message});
}

} // namespace qiro::workshop

namespace qiro::workshop {

int JobSplitRowRefusal(double percent, double othersSum, int workerId)
{
    const Decimal share = Decimal::FromDouble(percent);
    if (!(share > Decimal()))
        return 1004536;
    // The sum of the others must leave out the row being checked, or an edited row would count
    // twice. With 60 for the others, 40 passes and 40.01 is refused.
    if (share + Decimal::FromDouble(othersSum) > Decimal(100))
        return 1004542;
    if (workerId <= 0)
        return 1000744;
    return 0;
}

double JobSplitPreset(double sum)
{
    const Decimal left = Decimal(100) - Decimal::FromDouble(sum);
    // A sum of 70 offers 30, while 100 or more offers 0, a share that JobSplitRowRefusal turns
    // down with 1004536.
    return left < Decimal() ? 0 : left.ToDouble();
}

bool JobSplitOpen(double sum)
{
    return Decimal::FromDouble(sum) < Decimal(100);
}

} // namespace qiro::workshop
