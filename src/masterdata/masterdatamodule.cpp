/*
 * Fills the TModuleOpeners registry with the names under which the program opens the code-table
 * windows, the lists of this area and the phone number editor. Plain registers go through
 * mdRegisterWindow, which builds the window class on demand; functions that open a window
 * themselves go through the local opener lambda. It also sets the hooks for ISDOC import, message
 * sending and message details, so their users can call them without including this area.
 * Registration itself opens nothing: a callback runs when its name is called.
 */
#include "masterdata/masterdatamodule.h"

#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/attachments/isdocimport.h"
#include "masterdata/attachments/attachmenttypes.h"
#include "masterdata/contacts/addresskinds.h"
#include "masterdata/contacts/memostrings.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/messaging/messageviews.h"
#include "masterdata/messaging/zizsend.h"
#include "masterdata/sites/brands.h"
#include "masterdata/sites/sites.h"
#include "masterdata/registers/authtoken.h"
#include "masterdata/registers/countrycode.h"
#include "masterdata/registers/currency.h"
#include "masterdata/registers/custype.h"
#include "masterdata/registers/custypelink.h"
#include "masterdata/registers/docketing.h"
#include "masterdata/registers/invbookingcode.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/rate.h"
#include "masterdata/registers/taxcode.h"
#include "masterdata/registers/terminal.h"
#include "shell/moduleopeners.h"
#include "shell/zizdm.h"

namespace {

// TForm must be constructible from one QWidget * owner. That owner comes from OpenRegister; the
// widget and the arguments handed to the registered callback are ignored.
template <class TForm> void mdRegisterWindow(const char *className)
{
    TModuleOpeners::Register(QString::fromLatin1(className), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new TForm(owner); });
        return true;
    });
}

} // namespace

void RegisterMasterdataModule()
{
    // The numbers of a contact person or worker (cus_link) of kind 3 phone, 4 fax or 5
    // mobile: owner id, kind, a QString * with the field's text, editable. An editable
    // field's text is stored as the owner's numbers first; after the editor's OK the
    // text becomes the owner's numbers joined, and true comes back.
    TModuleOpeners::Register(QStringLiteral("EditCusLinkPhones"), [](QWidget *, const QVariantList &args) {
        const int owner = args.value(0).toInt();
        const int kind = args.value(1).toInt();
        // The caller passes the address of its own QString as a void * variant, and the string
        // must live until the call returns because it is rewritten at the end. value() past the
        // end of the list gives an invalid QVariant, so a call with two arguments yields a null
        // pointer here and is answered with false.
        auto *text = static_cast<QString *>(args.value(2).value<void *>());
        const bool editable = args.value(3).toBool();
        if (owner <= 0 || !text)
            return false;
        if (editable && !text->trimmed().isEmpty())
            InsertCusPhoneText(*text, owner, kind, false);
        // Without OK the editor gives back the id it was started with, so starting it with 0 makes
        // 0 the sign to leave *text alone.
        if (EditPartnerPhones(0, owner, kind, false, editable, editable) == 0)
            return false;
        GetCusPhoneText(owner, false, kind, *text);
        return true;
    });
    // The string is the lookup key and the template argument the window built. The compiler does
    // not tie them together, so rename both at once.
    mdRegisterWindow<Tcountry_code_frm>("Tcountry_code_frm");
    mdRegisterWindow<Tcurrency_frm>("Tcurrency_frm");
    mdRegisterWindow<Trate_frm>("Trate_frm");
    mdRegisterWindow<Ttaxcode_frm>("Ttaxcode_frm");
    mdRegisterWindow<Tcustype_frm>("Tcustype_frm");
    mdRegisterWindow<Tksh_type_frm>("Tksh_type_frm");
    mdRegisterWindow<Tksh_number_frm>("Tksh_number_frm");
    mdRegisterWindow<Tinv_booking_code_frm>("Tinv_booking_code_frm");
    mdRegisterWindow<Tcus_phone_type_frm>("Tcus_phone_type_frm");
    mdRegisterWindow<Tsite_frm>("Tsite_frm");
    // The pointer is captured by value because the callback outlives this lambda. A plain function
    // pointer accepts only lambdas without captures, which is how functions with parameters get
    // their fixed arguments below.
    const auto opener = [](const char *name, void (*open)()) {
        TModuleOpeners::Register(QLatin1String(name), [open](QWidget *, const QVariantList &) {
            open();
            return true;
        });
    };
    opener("Open_terminal_inst", &ShowTerminalRegister);
    opener("Open_security_auth_token", [] { ShowAuthTokenRegister(0, true, true); });
    opener("Open_inv_booking_code_1", &OpenMixedAccountBookingCodes);
    opener("Open_inv_booking_code_2", &OpenBankBookingCodes);
    opener("Open_inv_booking_code_3", &OpenCashBookingCodes);
    opener("Open_ksh_type", &OpenKshTypeRegister);
    opener("Open_link_custype_customer", [] { ShowCusTypeLinks(0, QString(), true, false, true); });
    opener("Open_docketing_type", &OpenDocketingTypes);
    opener("Open_docketing_folder", &OpenDocketingFolders);
    opener("Open_attachment", &ShowAttachmentRegister);
    IsdocImportHook() = &ImportIsdocFile;
    opener("Open_attachment_type", &ShowAttachmentTypes);
    opener("Open_cus_address_kind", &Open_cus_address_kind);
    opener("Open_memo_strings", &Open_memo_strings);
    opener("Open_ncar_brand", &ShowBrandRegister);
    // Every area sends its messages and shows a sent one through the ZIZ data module.
    TsmsDM::SendZizDialogHook() = [](QWidget *owner, const TZizSendRequest &request) {
        // The dialog's number becomes yes or no: 0 stands for Exit and also for an accepted dialog
        // whose result is 0.
        return ShowZizSendDialog(owner, request) > 0;
    };
    TsmsDM::ZizDetailsHook() = &ShowSentMessage;
}
