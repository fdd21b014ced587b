/*
 * Turns the error text of a failed online-invoice report into a ready message, and checks whether
 * a line's VAT classification fits its export type. The message builder tests one marker after
 * another and returns at the first branch that matches, so the order of the tests decides when a
 * text holds several. For the validation markers it reads the JSON object behind the marker
 * through two helpers that give empty values instead of failing, so building goes on with whatever
 * was found. The VAT check stands apart: it works on its arguments alone and returns text ids.
 */
#include "invoicing/core/navmessages.h"

#include "base/conversions.h"
#include "base/format.h"
#include "base/langtext.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace qiro::invoicing {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The document after the marker and one separator character; empty when none parses.
QJsonObject NavDocumentAfter(const QString &text, const QString &marker)
{
    const int at = text.indexOf(marker);
    if (at < 0)
        return {};
    // The extra 1 skips the separator, whatever character it is. When nothing follows the marker,
    // the rest is empty and the check for an opening brace below returns an empty object.
    const QString rest = text.mid(at + marker.size() + 1).trimmed();
    const int end = rest.lastIndexOf(u'}');
    if (!rest.startsWith(u'{') || end < 0)
        return {};
    // Cutting at the last closing brace drops trailing text that would make the parse fail:
    // {"a":1} tail is parsed as {"a":1}. A brace inside that tail would move the cut, and the
    // failed parse then yields an empty object.
    return QJsonDocument::fromJson(rest.left(end + 1).toUtf8()).object();
}

QString NavValue(const QJsonObject &doc, const char *key)
{
    // Numbers need their own branch because toString() gives an empty string for a JSON number.
    // With 15 significant digits 12 prints as "12" and 27.5 as "27.5". A missing key also comes
    // back empty, which callers take as "not given".
    const QJsonValue v = doc.value(QLatin1String(key));
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString NavValidationHead()
{
    return GetLangText(4300542, QStringLiteral("Figyelem! A felírandó számla adatok validációs hibákat tartalmaznak!")) +
           kCrLf +
           GetLangText(4300543, QStringLiteral("Mivel a bizonylatot a Qiro - kiállítás után - elküldi a NAV online "
                                               "rendszerébe, ezért az alábbi hibás adatokat javítani kell:"));
}

} // namespace

QString TNavDocLinks::TaxNumberValidation()
{
    return QStringLiteral("https://docs.qiro.example/nav/partner-adoszam-validacio");
}

QString TNavDocLinks::Reporting()
{
    return QStringLiteral("https://docs.qiro.example/nav/online-szamla-adatszolgaltatas");
}

QString TNavDocLinks::TaxNumberWiki()
{
    return QStringLiteral("https://hu.wikipedia.org/wiki/Adószám");
}

QString TNavDocLinks::Portal()
{
    return QStringLiteral("https://docs.qiro.example");
}

TNavMessage NavOnlineInvoiceErrorMessage(const QString &errorText, bool hasVatCodeRight)
{
    TNavMessage m;
    m.caption = QStringLiteral("FIGYELEM!!!");
    const auto has = [&](const char *marker) { return errorText.contains(QLatin1String(marker)); };
    // Shared by the connection and timeout branches: it fills the captured message and returns a
    // copy, so the caller can return it directly. Width and height stay 0 here.
    const auto communication = [&](const QString &first) {
        m.flash = true;
        m.text = first + kCrLf +
                 QStringLiteral("Kérjük ellenőrízze a Karbantartás/NAV/NAV Online Számla/NAV Online Számla "
                                "adatszolgáltatás menüpontban a NAV adatküldési problémát!") +
                 kCrLf + kCrLf + DecodeServerText(errorText);
        return m;
    };
    if (has("NAVOnlineInvoiceCommunicationError") || has("NAVOnlineInvoiceHttpResponseError"))
        return communication(QStringLiteral("Figyelem! Kommunikációs hiba keletkezett a NAV Online Számla rendszerrel "
                                            "való kapcsolatfelvétel során!"));
    if (has("NAVOnlineInvoiceTimeoutError"))
        return communication(QStringLiteral("Figyelem! Kommunikációs hiba (időtúllépés) keletkezett a NAV Online "
                                            "Számla rendszerrel való kapcsolatfelvétel során!"));
    // Both markers carry the same document layout and differ only in the links, which are switched
    // on for the tax number marker alone. If both occur, the general one wins and no links are
    // offered.
    for (const char *marker : {"NAVOnlineInvoiceGeneralValidationError", "NAVOnlineInvoiceTaxNumberValidationError"}) {
        if (!has(marker))
            continue;
        // When the document does not parse or lacks the field, the whole error text is shown
        // instead, so the user never gets the heading without a reason under it.
        const QString error = NavValue(NavDocumentAfter(errorText, QLatin1String(marker)), "validation_error");
        m.text = NavValidationHead() + kCrLf + kCrLf + DecodeServerText(error.isEmpty() ? errorText : error);
        m.flash = true;
        m.width = 900;
        m.height = 400;
        m.links = QLatin1String(marker) == QLatin1String("NAVOnlineInvoiceTaxNumberValidationError");
        return m;
    }
    if (has("NAVOnlineInvoiceVatValidationError")) {
        const QJsonObject d = NavDocumentAfter(errorText, QStringLiteral("NAVOnlineInvoiceVatValidationError"));
        QString t = kCrLf + QStringLiteral("Ön most 0%-os ÁFA kódú számlatételt akar kiállítani.") + kCrLf +
                    QStringLiteral("A NAV Online Számla követelményekkel egyetemben kötelező Magyarországon a NAV ÁFA "
                                   "minősítő jelölések használata!");
        if (hasVatCodeRight)
            t += kCrLf + kCrLf +
                 QStringLiteral("Kérem az összes 0%-os ÁFA kód esetén ellenőrizze és állítsa be a megfelelő NAV ÁFA "
                                "minősítő jelöléseket a ") +
                 kCrLf +
                 QStringLiteral("\"Karbantartás-ÁFA kód\" menüpontban és a Qiro support segítségével pontosítsák a "
                                "beállított automatizmusokat!");
        else
            t += kCrLf + kCrLf + QStringLiteral("Önnek viszont nincs joga ezen minősítő jelöléseket beállítani.") + kCrLf +
                 QStringLiteral("Kérem értesítse haladéktalanul a főkönyvelőjét!");
        if (!NavValue(d, "wrong_value").isEmpty())
            t += kCrLf + kCrLf + QStringLiteral("Hibás ÁFA minősítő jelölés: \"%1\"!").arg(NavValue(d, "wrong_value"));
        // Adds a paragraph only for a key that has a value, so an absent list of allowed cases
        // leaves no empty heading. The words are UTF-8 literals and need fromUtf8 to keep their
        // accents.
        const auto allowed = [&](const char *key, const char *words) {
            if (!NavValue(d, key).isEmpty())
                t += kCrLf + kCrLf + QStringLiteral("NAV Online Számla 3.0-tól engedélyezett \"") +
                     QString::fromUtf8(words) + QStringLiteral("\" esetek: ") + kCrLf + QStringLiteral("     ") +
                     NavValue(d, key);
        };
        allowed("allowed_case_vat_out_of_scope", "Áfa törvény hatályon kívüliség jelölés");
        allowed("allowed_case_vat_exemption", "Adómentesség jelölés");
        // Unlike the paragraphs above, the item's details are added unconditionally; a value the
        // document lacks shows as an empty place after its label.
        t += kCrLf + kCrLf + QStringLiteral("Hibás tétel: ") + kCrLf +
             QStringLiteral("   - Sorszám: %1").arg(NavValue(d, "item_number")) + kCrLf +
             QStringLiteral("   - ÁFA megnevezés: \"%1\"").arg(NavValue(d, "vat_description")) + kCrLf +
             QStringLiteral("   - ÁFA érték: \"%1\"").arg(NavValue(d, "vat_percent"));
        t += kCrLf + kCrLf + kCrLf +
             QStringLiteral("Bővebb információért keresse fel a Qiro-ból F1-gyel is elérhető dokumentációs portált") +
             kCrLf + QStringLiteral("a ") + TNavDocLinks::Portal() + QStringLiteral(" oldalon.") + kCrLf + kCrLf +
             QStringLiteral("  - NAV Online adatszolgáltatás a Qiro rendszerben: ") + kCrLf + TNavDocLinks::Reporting();
        m.text = t;
        m.flash = true;
        m.width = 780;
        return m;
    }
    // Reached by the plain validation marker and by any text without a known marker. The raw text
    // is the starting value, and the document replaces it only if it holds a validation error of
    // its own.
    QString text = errorText;
    QString queueId, xmlFile;
    if (has("NAVOnlineInvoiceValidationError")) {
        const QJsonObject d = NavDocumentAfter(errorText, QStringLiteral("NAVOnlineInvoiceValidationError"));
        if (!NavValue(d, "validation_error").isEmpty())
            text = NavValue(d, "validation_error");
        queueId = NavValue(d, "queue_id");
        xmlFile = NavValue(d, "xml_file_name");
    }
    // Only an empty error text gets here with nothing to show, since a text with a marker is not
    // empty. The caption is already set by then, so callers have to look at the none flag.
    if (text.isEmpty()) {
        m.none = true;
        return m;
    }
    m.programError = true;
    m.text = NavValidationHead() + kCrLf + kCrLf + DecodeServerText(text) + kCrLf + kCrLf +
             GetLangText(4300544, QStringLiteral("További segítséget kaphat, amennyiben a \"Riport\" gomb megnyomásával "
                                                 "bejelenti a problémát a Zentho DMS felé!"));
    if (!xmlFile.isEmpty())
        m.text += kCrLf + GetLangText(4300545, QStringLiteral("Letárolt XML fájl: ")) + xmlFile;
    if (!queueId.isEmpty())
        m.text += kCrLf + GetLangText(4300546, QStringLiteral("Queue ID: ")) + queueId;
    return m;
}

// Collects every problem instead of stopping at the first. For example "EUE" out of VAT together
// with exemption "EAM" and export type 1 gives both 4300802 and 4300803.
QList<int> NavVatExportProblems(const QString &outOfVat, const QString &vatExemption, const QString &vatPercent,
                                int exportType)
{
    QList<int> problems;
    static const QStringList euOut{QStringLiteral("EUFADE"), QStringLiteral("EUFAD37"), QStringLiteral("EUE")};
    if ((euOut.contains(outOfVat) || vatExemption == QLatin1String("KBAET") || vatExemption == QLatin1String("KBAUK")) &&
        exportType != 2 && exportType != 5)
        problems << 4300802;
    if ((outOfVat == QLatin1String("HO") || vatExemption == QLatin1String("EAM")) && exportType != 3 &&
        exportType != 4)
        problems << 4300803;
    // An empty percent counts like "0", and the comparison is on the text itself. This problem
    // always stands alone, as the two checks above need one of the qualifiers that must be empty
    // here.
    if (outOfVat.isEmpty() && (vatPercent.isEmpty() || vatPercent == QLatin1String("0")) && vatExemption.isEmpty())
        problems << 4300809;
    return problems;
}

} // namespace qiro::invoicing
