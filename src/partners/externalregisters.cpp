/*
 * Builds and opens the outside addresses a partner card needs, and turns the Czech VAT register's
 * answer into an image index and a hint. The two look-up functions share erBase for checking the
 * configured address and erWithQuery for adding an encoded search value; an invalid QUrl is their
 * way of saying there is nothing to open. The two Open functions check the text first, show a
 * message when they refuse it, and only then hand it to the desktop.
 */
#include "partners/externalregisters.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QDesktopServices>

namespace qiro::partners {

namespace {

// The base address as a directory URL; invalid unless it is http or https.
QUrl erBase(const QString &base)
{
    QString text = base.trimmed();
    if (text.isEmpty())
        return QUrl();
    if (!text.endsWith(u'/'))
        text += u'/';
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return QUrl();
    return url;
}

// A query value as a form would send it: reserved characters encoded, spaces as "+".
QString erQueryValue(const QString &value)
{
    // The blank is exempt from the encoding and becomes "+" afterwards. A plus sign in the value
    // is already "%2B" by then, so "A + B" becomes "A+%2B+B" and the two can't be confused.
    return QString::fromLatin1(QUrl::toPercentEncoding(value.trimmed(), " ")).replace(u' ', u'+');
}

QUrl erWithQuery(const QUrl &base, const QString &path, const QString &key, const QString &value)
{
    QUrl url = base.resolved(QUrl(path));
    url.setQuery(key + u'=' + erQueryValue(value), QUrl::StrictMode);
    return url;
}

} // namespace

QUrl SlovakRegisterUrl(const QString &base, const QString &ico, const QString &name)
{
    const QUrl root = erBase(base);
    if (!root.isValid())
        return QUrl();
    // The ICO wins when both are given; the name is used only when the ICO is blank.
    if (!ico.trimmed().isEmpty())
        return erWithQuery(root, QStringLiteral("hladaj_ico.asp"), QStringLiteral("ICO"), ico);
    if (!name.trimmed().isEmpty())
        return erWithQuery(root, QStringLiteral("hladaj_subjekt.asp"), QStringLiteral("OBMENO"), name);
    return QUrl();
}

QUrl FinstatUrl(const QString &base, const QString &ico, const QString &name)
{
    const QUrl root = erBase(base);
    if (!root.isValid())
        return QUrl();
    // "12 345 678" becomes "12345678", which is then appended to the folder of the base address.
    QString compact = ico;
    compact.remove(u' ');
    if (!compact.isEmpty()) {
        // The ICO is one path segment, encoded: nothing in it can leave the site's folder.
        QUrl url = root;
        url.setPath(root.path() + QString::fromLatin1(QUrl::toPercentEncoding(compact)), QUrl::StrictMode);
        return url;
    }
    if (!name.trimmed().isEmpty())
        return erWithQuery(root, QStringLiteral("Hladaj"), QStringLiteral("query"), name);
    return QUrl();
}

bool OpenWebAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl url = trimmed.contains(QLatin1String("://")) ? QUrl(trimmed, QUrl::StrictMode)
                                                              : QUrl(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        AppMessageDlg(GetLangText(0, QStringLiteral("Csak http vagy https webcím nyitható meg: ")) + trimmed, mtWarning,
                      mbOK);
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}

QUrl MailtoUrl(const QString &addresses)
{
    const QString text = addresses.trimmed();
    if (text.isEmpty())
        return QUrl();
    // One control character anywhere rejects the whole text instead of being dropped from it.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // As a decoded path the text is recipients only: "?" and "#" are encoded in it.
    url.setPath(QString(text).replace(u';', u','), QUrl::DecodedMode);
    return url;
}

bool OpenMailto(const QString &addresses)
{
    // A blank text ends here silently; MailtoUrl would also give an invalid address for it, and
    // the user would get a message about an empty field.
    if (addresses.trimmed().isEmpty())
        return false;
    const QUrl url = MailtoUrl(addresses);
    if (!url.isValid()) {
        // simplified() turns line breaks into blanks, so the refused text stays on one line in the
        // message.
        AppMessageDlg(GetLangText(0, QStringLiteral("Az e-mail cím nem nyitható meg: ")) + addresses.simplified(),
                      mtWarning, mbOK);
        return false;
    }
    QDesktopServices::openUrl(url);
    return true;
}

TCzVatPayerStatus CzVatPayerStatus(const QVariant &reply)
{
    TCzVatPayerStatus s;
    // A missing code counts as -1 (0 is a valid answer, not a missing one).
    const QVariant code = JsonReadVar(reply, QStringLiteral("statusCode"));
    // A missing or non-zero code gives image 1 and leaves the hint empty.
    if (!code.isValid() || code.isNull() || code.toInt() != 0) {
        s.image = 1;
        return s;
    }
    const QString status = JsonReadStr(reply, QStringLiteral("statusPlatceDPH"));
    s.hint = GetLangText(1014088, QStringLiteral("Response generation date : ")) +
             JsonReadStr(reply, QStringLiteral("odpovedGenerovana")) + u'\r' +
             GetLangText(1014089, QStringLiteral("Number of TAX office : ")) +
             JsonReadStr(reply, QStringLiteral("cisloFu")) + u'\r' +
             GetLangText(1014090, QStringLiteral("Unreliable VAT status : ")) + status;
    // NE gives image 4, ANO image 2 with the publication date as a further hint line, NENALEZEN
    // image 0. With another status the image stays -1, but the hint is still filled.
    if (status == QLatin1String("NE")) {
        s.image = 4;
    } else if (status == QLatin1String("ANO")) {
        s.image = 2;
        s.hint += u'\r' + GetLangText(1014091, QStringLiteral("Unreliable VAT status : ")) +
                  JsonReadStr(reply, QStringLiteral("datumZverejneniNespolehlivosti"));
    } else if (status == QLatin1String("NENALEZEN")) {
        s.image = 0;
    }
    return s;
}

} // namespace qiro::partners
