/*
 * Takes a finished tablet check out to the server, the printed sheet and the central reporting,
 * working from a TTabletOutput that the caller fills. The transfer of jobs is the shared step: the
 * print (not the preview) and a report started from the tablet both run it before their own work.
 * They pass it a copy without the mileage check, since they have already run that check
 * themselves. The transfer uses a stored procedure, while the print and the report talk to the
 * server through ChecklistGuiCall. The transfer and the report show their own messages; the print
 * hands its errors to the application's event handler.
 */
#include "frontoffice/checklists/tabletoutput.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/checklists/checklistprintxls.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QPushButton>

#include <memory>

using namespace qiro::frontoffice;

namespace {

QString toClassName(const std::exception &e)
{
    // An exception from outside the Exception hierarchy has no ClassName to ask for, so it is
    // reported under the plain name "Exception".
    const auto *own = dynamic_cast<const Exception *>(&e);
    return QString::fromLatin1(own ? own->ClassName() : "Exception");
}

} // namespace

// The cases are tried from the most specific down. A database error with a known server class gets
// that class's text, and one with an unknown class passes its message through unchanged. A message
// naming UnknownInterface gets the settings text, whatever the exception type. The rest, including
// database errors without a server class, gets the generic text with class and message.
QString CentralReportingFailureText(const std::exception &e)
{
    const QString message = QString::fromUtf8(e.what());
    if (const auto *db = dynamic_cast<const EZClientDBError *>(&e); db && !db->ServerClass().isEmpty()) {
        static const struct
        {
            const char *cls;
            int id;
            const char *text;
        } classes[] = {{"EVHCFordConfigurationError", 1012515, "EVHCFordConfigurationError (%s:%s)"},
                       {"EVHCFordNetworkError", 1012516, "EVHCFordNetworkError (%s: %s)"},
                       {"EVHCFordDataError", 1012517, "EVHCFordDataError (%s:%s)"},
                       {"EVHCFordSOAPMessageFault", 1012520, "EVHCFordSOAPMessageFault (%s:%s)"},
                       {"EVHCFordSOAPFault", 1012521, "EVHCFordSOAPFault (%s:%s)"}};
        // With the fallback text, class EVHCFordDataError and message "no VIN" give
        // "EVHCFordDataError (EVHCFordDataError:no VIN)".
        for (const auto &c : classes)
            if (db->ServerClass() == QLatin1String(c.cls))
                return FormatB(GetLangText(c.id, QString::fromLatin1(c.text)), {db->ServerClass(), message});
        // An unlisted server class still falls through to the interface text below when its
        // message names UnknownInterface.
        if (!message.contains(QLatin1String("UnknownInterface")))
            return message;
    }
    if (message.contains(QLatin1String("UnknownInterface")))
        return FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! Kérem "
                                                          "értesítse az üzelemtető céget!%b%b(%s:%s)")),
                       {QStringLiteral("qiro-evhc-ford"), toClassName(e), message});
    return FormatB(QStringLiteral("Error while running \"EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_"
                                  "system\", interface unsuccessful!%b%b!Error %s with message %s."),
                   {toClassName(e), message});
}

// The mileage check comes before the save, so a refusal there leaves nothing written. Both
// callbacks are optional and skipped when unset. The server errors with a case of their own are
// shown and give false; another database error leaves as an exception to the caller.
bool TransferJobsToRepairOrder(const TTabletOutput &tablet)
{
    if (tablet.checkMileage && !tablet.checkMileage())
        return false;
    if (tablet.saveTabletData)
        tablet.saveTabletData();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QVariant id = tablet.header ? tablet.header->value(QStringLiteral("ID")) : QVariant(tablet.wkfChecklistId);
    // stpCommon is handed out by the data module, not created here, so the name is set anew and
    // the old parameters are cleared before this call's own are added.
    TZRpcClientDBStoredProc *sp = dm->stpCommon();
    sp->SetStoredProcName(QStringLiteral("insert_checklist_to_dms"));
    sp->Params().clear();
    const auto param = [sp](const char *name, TFieldType type, const QVariant &value) {
        const QString n = QString::fromLatin1(name);
        sp->ParamByName(n) = {n, type, qiro::ParamType::Input, value};
    };
    // A header without a usable ID, for example an empty map whose value converts to 0, falls back
    // to the tablet's own checklist id.
    param("pWKF_CHECKLIST_ID", ftInteger, id.toInt() > 0 ? id.toInt() : tablet.wkfChecklistId);
    // The server words the jobs' periods with these texts and the session's date format.
    param("FROMSTR", ftString, GetLangText(1005613, QStringLiteral("%s -tól")));
    param("TOSTR", ftString, GetLangText(1005614, QStringLiteral("%s -ig")));
    param("SHORTDATEFORMAT", ftString, TFormatSettings::Current().ShortDateFormat);
    try {
        sp->ExecProc();
    } catch (const EZClientDBError &e) {
        // The code decides how the refusal is shown: -20900 through the data module's formatted
        // message, -20333 with two values taken from the server's text, -20010 as a plain warning.
        switch (e.ErrorCode()) {
        case -20900:
            Tdata_mod::ShowOraErrorFormatted(e.Message(), -20900, 1000996, QString());
            return false;
        case -20333: {
            const QStringList args = Tdata_mod::GetOraErrorArgs(e.Message(), -20333);
            // value() yields an empty string for an argument the server did not send, so a short
            // list does not break the formatting.
            AppMessageDlg(FormatB(GetLangText(1012065, QString()), {args.value(0), args.value(1)}), mtError, mbOK);
            return false;
        }
        case -20010:
            AppMessageDlg(GetLangText(1012114, QString()), mtWarning, mbOK);
            return false;
        default:
            throw;
        }
    }
    AppMessageDlg(GetLangText(2002785, QStringLiteral("A javítás tételek a munkalapra átvezetve.")), mtInformation,
                  mbOK);
    return true;
}

// The header and items are read from the server after the save or transfer, so the sheet shows
// what is stored there and not the tablet's copy. Finalising comes last: an exception in loading
// or printing skips it and leaves the check open.
void PrintTabletCheck(const TTabletOutput &tablet, QPushButton *printButton, bool preview)
{
    if ((printButton && !printButton->isEnabled()) || (tablet.checkMileage && !tablet.checkMileage()))
        return;
    if (printButton)
        printButton->setEnabled(false);
    // Its destructor enables the button on every way out of the function, including exceptions the
    // handler below does not catch. It is null-aware because the print can be started without a
    // button.
    struct Reenable
    {
        QPushButton *button;
        ~Reenable()
        {
            if (button)
                button->setEnabled(true);
        }
    } reenable{printButton};
    try {
        // A printed check carries the jobs the customer agreed to; a refused transfer
        // still prints.
        if (preview) {
            if (tablet.saveTabletData)
                tablet.saveTabletData();
        } else {
            TTabletOutput transfer = tablet;
            // The mileage check already ran at the top; left in the copy, it would run a second
            // time and could repeat its message.
            transfer.checkMileage = nullptr;
            TransferJobsToRepairOrder(transfer);
        }
        const QVariant reply = ChecklistGuiCall("tabletLoadChecklistDatas", {tablet.wkfChecklistId, ChecklistLanguageId()});
        TChecklistPrintInput input;
        // value(0) gives an empty map when the reply has no header row.
        input.header = ChecklistResultRows(
                           ChecklistReplyMember(reply, "checklistHeader"))
                           .value(0);
        // Writes the reloaded header back through the pointer, so the caller's own header changes
        // with the print.
        if (tablet.header)
            *tablet.header = input.header;
        input.items = ChecklistResultRows(
            ChecklistGuiCall("tabletLoadChecklistListItems", {tablet.wkfChecklistId, TFormatSettings::Current().ShortDateFormat}));
        input.basic = tablet.basic;
        input.checklists = tablet.checklists;
        input.steps = tablet.steps;
        input.currentHeaderItem = tablet.currentHeaderItem;
        input.returnToHeaderItem = tablet.returnToHeaderItem;
        input.preview = preview;
        PrintChecklistToSpreadsheet(input);
        // The preview finalises too: the customer has seen the check.
        ChecklistGuiCall("set_wkf_checklist_finalize", {tablet.wkfChecklistId});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(printButton, e);
    }
}

bool SendEcheckToCentralReporting(const QStringList &repairOrderIds, const TTabletOutput *fromTablet)
{
    if (fromTablet) {
        if (fromTablet->checkMileage && !fromTablet->checkMileage())
            return false;
        TTabletOutput transfer = *fromTablet;
        transfer.checkMileage = nullptr;
        TransferJobsToRepairOrder(transfer);
    }
    // Checked after the transfer, so a call from the tablet with an empty list has already moved
    // the jobs when it returns false.
    if (repairOrderIds.isEmpty())
        return false;
    auto wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    wait->setWindowTitle(GetLangText(4300182, QStringLiteral("Ellenőrző lista küldése \"Ford Central Reporting\" "
                                                             "rendszerbe")));
    wait->Label2->setText(wait->windowTitle());
    wait->ZProgressBar1->hide();
    wait->RProgressBar2->hide();
    wait->show();
    // Lets the waiting window paint itself before the server call holds up this thread.
    QApplication::processEvents();
    QVariantList ids;
    // Entries are trimmed before the test and the conversion: " 12 ", "0" and "" become the single
    // id 12.
    for (const QString &id : repairOrderIds)
        if (!id.trimmed().isEmpty() && id.trimmed() != QLatin1String("0"))
            ids << id.trimmed().toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant orders;
    JsonNewArrayOf(ids, orders);
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("repair_order_id"), orders);
    JsonPut(doc, QStringLiteral("brand_id"), dm ? dm->CurrentBrandId() : 0);
    JsonPut(doc, QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    JsonPut(doc, QStringLiteral("terminal_id"), dm ? dm->TerminalRecord().terminal_id : 0);
    JsonPut(doc, QStringLiteral("user_id"), dm ? dm->LoggedUserData().id : 0);
    QString jobId;
    bool sent = false;
    try {
        const QVariant reply = ChecklistGuiCall("send_echeck_to_ford_central_reporting_system", {doc});
        // The first element of the reply is taken as the job id; with an empty reply jobId stays
        // empty and the log is opened without one.
        if (JsonCount(reply) > 0) {
            QVariant first;
            JsonGetItem(reply, 0, first);
            jobId = JsonToStrDef(first);
        }
        sent = true;
    } catch (const std::exception &e) {
        // Hidden first, so that the waiting window does not stand over the error message.
        wait->hide();
        AppMessageDlg(CentralReportingFailureText(e), mtError, mbOK);
    }
    // The waiting window has to be gone before the log opens, since the log asks for the active
    // window as its parent.
    wait.reset();
    // The log tells what went and what did not, also after a refusal.
    TPartsServices::ShowServerJobsOfFormat(QApplication::activeWindow(), jobId,
                                           QStringLiteral("ford_echeck_central_report_exp"));
    return sent;
}
