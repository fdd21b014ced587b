#include "partners/partnersmodule.h"

#include "controls/zcomboedit.h"
#include "partners/creditcheck.h"
#include "partners/cusduplication.h"
#include "partners/cusemaillist.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"
#include "partners/documentagent.h"
#include "partners/gdprcontrollers.h"
#include "partners/partnercodelists.h"
#include "partners/sentmessages.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QVariantList>

void RegisterPartnersModule()
{
    TModuleOpeners::Register(QStringLiteral("ShowCustomerRegister"), [](QWidget *, const QVariantList &) {
        ShowCustomerRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowExpiredDebtWarning"), [](QWidget *, const QVariantList &args) {
        ShowExpiredDebtWarning(args.value(0).toString(), args.value(1).toDouble());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_cus_duplication"), [](QWidget *owner, const QVariantList &) {
        ShowDuplicateSearch(owner, QString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_customer_gdpr_data_controller"), [](QWidget *, const QVariantList &) {
        ShowGdprDataControllers();
        return true;
    });
    // sender, recipient, type, status, event id, text, phone, date, default set, event kind,
    // event text; the main menu's five values open today's messages.
    TModuleOpeners::Register(QStringLiteral("ShowSentMessages"), [](QWidget *, const QVariantList &args) {
        ShowSentMessages(SentMessagesOptionsOf(args));
        return true;
    });
    // The project of a document or of its item: current project guid, document text, item
    // text and a QString * the chosen guid is written through.
    TModuleOpeners::Register(
        QStringLiteral("AskDocumentProject"), [](QWidget *owner, const QVariantList &args) {
            auto *chosen = static_cast<QString *>(args.value(3).value<void *>());
            QString guid = args.value(0).toString();
            if (!AskDocumentProject(owner, guid, args.value(1).toString(), args.value(2).toString()))
                return false;
            if (chosen)
                *chosen = guid;
            return true;
        });
    // The addresses of a contact person or worker (cus_link): owner id, owner name, a
    // QString * with the field's text, editable. An editable field's text is stored as
    // the owner's addresses first; when the list was left on an address the text becomes
    // the owner's addresses joined, and true comes back.
    TModuleOpeners::Register(QStringLiteral("EditCusLinkEmails"), [](QWidget *owner,
                                                                     const QVariantList &args) {
        const int id = args.value(0).toInt();
        auto *text = static_cast<QString *>(args.value(2).value<void *>());
        const bool editable = args.value(3).toBool();
        if (id <= 0 || !text)
            return false;
        if (editable)
            InsertCusEmailText(*text, id, false);
        if (ShowCusEmailAddresses(args.value(1).toString(), 0, id, editable, editable, false, false, owner)
                .emailId == 0)
            return false;
        *text = GetCusEmailText(id, false);
        return true;
    });
    RegisterPartnerCodeListOpeners();
    RegisterCusEmailAddressChooser();
    // The combo edits of the global data module choose through the register; the text
    // becomes the chosen partner's code and name. A linked customer lists its partners.
    const auto choose = [](QWidget *owner, int currentId, QString &text, int linkedId) {
        TZComboEdit edit;
        edit.setText(text);
        edit.SetCustomValue(currentId);
        TCustomerChooseOptions options;
        options.CallerEdit = &edit;
        options.Owner = owner;
        options.LinkedCusId = linkedId;
        int id = currentId;
        if (!ChooseCustomer(id, options))
            return 0;
        text = edit.text();
        return id;
    };
    TNeighbourServices::CustomerChooserHook() = [choose](QWidget *owner, int currentId, QString &text, int) {
        return choose(owner, currentId, text, 0);
    };
    TNeighbourServices::LinkedCustomerChooserHook() = choose;
}
