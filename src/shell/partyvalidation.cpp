// Partner data validation: the server's party interface checks a partner's name,
// address and tax numbers against outside registers before an invoice is issued.

#include "shell/datamod.h"

#include "base/conversions.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zcaptionctrls.h"
#include "rpc/rpcsession.h"
#include "shell/logindialog.h"
#include "shell/neighbourservices.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

// True lets the caller go on, false means an error was shown here. When the interface check fails
// the validation is skipped: the answer is true and `result` keeps the caller's value.
bool Tdata_mod::CheckPartyValidation(const QVariant &partnerDocument, QVariant &result)
{
    if (!CheckInterface(QStringLiteral("PartyInterface"), QStringLiteral("check_party_validation")))
        return true;
    std::unique_ptr<Tfrm_Connecting> window = qiro::detail::ShowWaitWindow(QStringLiteral("Partner adat validáció ..."));
    try {
        result = m_session->Call(QStringLiteral("PartyInterface.check_party_validation"), {partnerDocument});
        return true;
    } catch (const EZClientDBError &e) {
        // The wait window goes before a message is shown, so the two do not stand on screen
        // together. On success the smart pointer removes it at the return.
        window.reset();
        // A true answer means the text was empty and nothing was told yet, so the plain error is
        // shown here instead.
        if (ShowPartyValidationErrors(e.Message()))
            qiro::detail::ShowShellError(HideSecrets(e.Message()));
    } catch (const Exception &e) {
        window.reset();
        qiro::detail::ShowShellError(FormatB(
            QStringLiteral("Error while running \"PartyInterface.check_party_validation\", interface "
                           "unsuccessful!%b%b!Error %s with message %s."),
            {QString::fromLatin1(e.ClassName()), HideSecrets(e.Message())}));
    }
    return false;
}

namespace {

// The errors of a marked text: the document's "validation_error" after the marker and
// its separator, or the whole text when the document has none.
QString partyvalidationErrors(const QString &text, const QString &marker)
{
    // Both callers have found the marker already, so `at` is not -1. With
    // "PartyValidationGeneralError" (27 characters) at position 0, the document is read from
    // position 28: exactly one separator character is skipped. Text that does not parse gives an
    // empty object, and the whole text is used.
    const qsizetype at = text.indexOf(marker);
    const QJsonObject doc = QJsonDocument::fromJson(text.mid(at + marker.size() + 1).toUtf8()).object();
    const QString errors = doc.value(QStringLiteral("validation_error")).toVariant().toString();
    return DecodeServerText(errors.isEmpty() ? text : errors);
}

} // namespace

bool Tdata_mod::ShowPartyValidationErrors(const QString &errorText)
{
    // Secrets are hidden before the text is searched, so each message below is built from the
    // masked text.
    const QString text = HideSecrets(errorText);
    const QString general = QStringLiteral("PartyValidationGeneralError");
    const QString taxNumber = QStringLiteral("PartyValidationTaxNumberError");
    const QString fix = QStringLiteral("%bKérem ellenőrizze és javítsa alábbi hibás adatokat:%b%b%s");
    // The tax number marker is tested first: a text holding both markers goes to the online
    // invoice message.
    if (text.contains(taxNumber)) {
        TNeighbourServices::ShowOnlineInvoiceMessage(
            QStringLiteral("FIGYELEM!!!"),
            FormatB(QStringLiteral("Figyelem! A partner adószám adatai validációs hibákat tartalmaznak!") + fix,
                    {partyvalidationErrors(text, taxNumber)}),
            true, true, 400, 900);
        return false;
    }
    QString errors;
    if (text.contains(general))
        errors = partyvalidationErrors(text, general);
    else if (text.isEmpty())
        return true;
    else
        errors = DecodeServerText(text);
    ShowProgramError(
        FormatB(QStringLiteral("Figyelem! A partner adatok validációs hibákat tartalmaznak!") + fix, {errors}));
    return false;
}
