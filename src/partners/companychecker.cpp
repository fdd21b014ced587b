/*
 * Asks the application server about a company and turns the outcome into a message for the user.
 * CompanyCheckerAvailable tests the system parameter and then the interface with an echo;
 * CheckCompanyOnline sends the tax number and shows either the company's data or the text that
 * CompanyCheckErrorText picks. Both hold a TCheckProgress during the server call.
 */
#include "partners/companychecker.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/progress.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QStringList>

namespace qiro::partners {

// The position in the table is the kind's number, so its order has to follow TCompanyCheckKind. A
// negative number or one above 4 gives an empty string.
QString CompanyCheckType(int kind)
{
    static const char *const types[] = {"checker_type_vat_eu", "checker_type_vat_hu", "checker_type_vat_ro",
                                        "checker_type_vat_cz", "checker_type_vat_sk"};
    return kind >= 0 && kind < int(std::size(types)) ? QString::fromLatin1(types[kind]) : QString();
}

QString CompanyCheckErrorText(const QString &className, const QString &message, const QString &vatCode)
{
    const struct
    {
        const char *marker;
        int textId;
        const char *text;
    } kinds[] = {
        {"NoMatchingFilter", 4300162, "Konfigurációs hiba történt az adatok ellenőrzése során!%b(%s: %s)"},
        {"ECommunicationError", 4300163, "Kommunikációs hiba történt az adatok ellenőrzése során!%b(%s: %s)"},
        {"EParsingError", 4300164, "Adatfeldolgozási hiba történt az adatok ellenőrzése során!%b(%s: %s)"},
    };
    // The kind of error is recognised by a name inside the message text, not by the exception's
    // class, and the first entry that matches wins. These texts take the class and the message as
    // their two values.
    for (const auto &k : kinds)
        if (message.contains(QLatin1String(k.marker)))
            return FormatB(GetLangText(k.textId, QString::fromUtf8(k.text)), {className, message});
    // Kept apart from the table because its text takes the tax number instead of the class and
    // message.
    if (message.contains(QLatin1String("ENoCompanyFoundError")))
        return FormatB(GetLangText(4300165, QStringLiteral("FIGYELEM! A megadott adószámmal (\"%s\") egyező "
                                                           "vállalkozás nem található.")),
                       {vatCode});
    // Any message without one of the known names ends up here, so the function always has a text
    // to return.
    return FormatB(GetLangText(4300166, QStringLiteral("Ismeretlen hiba történt az adatok ellenőrzése során!%b(%s: %s)")),
                   {className, message});
}

} // namespace qiro::partners

namespace {

// The program's progress display for the one call: shown at once, ended on every way out.
class TCheckProgress
{
public:
    TCheckProgress()
    {
        TAdvProgressHandler::Instance().BeginTask(GetLangText(-10026, QStringLiteral("Kérem várjon...")), 1);
        TAdvProgressHandler::Instance().Step();
        // Lets the display paint itself before the server call begins.
        QApplication::processEvents();
    }
    ~TCheckProgress() { TAdvProgressHandler::Instance().EndTask(); }
};

} // namespace

bool CompanyCheckerAvailable()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("companychecker_enabled")))
        return false;
    // Created only after the parameter check, so an installation with the checker switched off
    // sees no progress display and makes no call.
    TCheckProgress progress;
    try {
        // Only the exact word sent counts as an answer; a different reply gives false without a
        // message.
        return dm->GetAppSession()->Call(QStringLiteral("companychecker.echo"), {QStringLiteral("test")}).toString() ==
               QLatin1String("test");
    } catch (const Exception &e) {
        // A server without the interface is simply not offering it.
        if (!e.Message().contains(QLatin1String("UnknownInterface")))
            AppMessageDlg(FormatB(QStringLiteral("Error while running \"companychecker.echo\", testing interface "
                                                 "unsuccessful!%b%b!Error %s with message %s."),
                                  {QString::fromLatin1(e.ClassName()), e.Message()}),
                          mtError, mbOK);
    }
    return false;
}

bool CheckCompanyOnline(int kind, const QString &vatCode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QVariant request;
    JsonNewObject(request);
    const QString type = qiro::partners::CompanyCheckType(kind);
    // For an unknown kind the request goes out without check_type and carries the tax number
    // alone.
    if (!type.isEmpty())
        JsonPut(request, QStringLiteral("check_type"), type);
    JsonPut(request, QStringLiteral("vat_code"), vatCode);
    QVariant reply;
    try {
        // Declared inside the try block, so the display has already ended when the catch block
        // opens its message box.
        TCheckProgress progress;
        reply = dm->GetAppSession()->Call(QStringLiteral("companychecker.validate"), {request});
    } catch (const Exception &e) {
        AppMessageDlg(qiro::partners::CompanyCheckErrorText(QString::fromLatin1(e.ClassName()), e.Message(), vatCode),
                      mtError, mbOK);
        return false;
    }
    // The order of the entries is the order of the lines in the message; each joins a key of the
    // reply with its label.
    const struct
    {
        const char *key;
        int textId;
        const char *label;
    } lines[] = {{"company_name", 2102017, "Teljes név"},     {"post_code", 1005104, "Irányítószám"},
                 {"address", 1000160, "Cím"},                 {"county", 2102022, "Megye"},
                 {"registration_number", 2102230, "Cégjegyzékszám"}, {"phone", 1000683, "Telefon"},
                 {"fax", 1000684, "Telefax"}};
    QStringList shown;
    // The label texts can contain "&" as a shortcut mark, which has no use in a message, so it is
    // taken out.
    for (const auto &l : lines)
        shown << FormatB(QStringLiteral("%s: %s"),
                         {GetLangText(l.textId, QString::fromUtf8(l.label)).remove(u'&'),
                          JsonReadStr(reply, QString::fromLatin1(l.key))});
    AppMessageDlg(FormatB(GetLangText(4300167, QStringLiteral("\"%s\" adószámmal egyező vállalkozás online "
                                                              "adatai:%b%b%s")),
                          {vatCode, shown.join(u'\n')}),
                  mtInformation, mbOK);
    // Reached only when the call returned without an exception, after the user has closed the
    // message.
    return true;
}
