// The quotation window's command buttons: printing from the quotation templates, the sale
// (a new vehicle order realised from it, or the quotation attached to its order), the
// VISTA query, sending the customer to the sales tablet, the memo reminder and the
// confirmation before the equipment of an existing order is changed.

#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include "base/fieldtype.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/params.h"
#include "base/programerror.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"
#include "vehiclesales/common/blinkingbutton.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <memory>

void TfrmNcarBidDetail::SaveUnsavedWork()
{
    if (btnOK->isEnabled())
        btnOKClick();
    else if (btn_edit_as_new->text() == nbdText(1008763, "Mentés újként"))
        btn_edit_as_newClick();
}

void TfrmNcarBidDetail::btnPrintClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_bid_create")) || !ValidateBid())
        return;
    int kind = 0, output = 0;
    if (!FNewVehicle) {
        kind = 4;
        output = dm->GetSysParamFlag(QStringLiteral("ucar_dot_sheet_bid")) ? 1 : 0;
    } else {
        int templateKind = 1;
        if (!ChooseBidPrint(this, kind, templateKind))
            return;
        output = templateKind - 1;
    }
    static const char *const kCodes[] = {"", "ncar_bid_br", "ncar_bid_ne", "ncar_bid_negotiation_note", "ucar_bid"};
    if (kind < 1 || kind > 4)
        return;
    SaveUnsavedWork();
    TNcarTemplateDocument document;
    document.basicDataId = FBasicDataId;
    document.templateCode = QLatin1String(kCodes[kind]);
    document.title = nbdText(1008363, "Árajánlat");
    document.documentNumber = ceBidNum->text();
    document.output = output;
    if (TVehicleSalesServices::GenerateNcarTemplateDocument(document) == 0)
        AppMessageDlg(nbdText(1008364, "Sikertelen árajánlat generálás."), mtError, mbOK);
}

void TfrmNcarBidDetail::btnContractClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Only a vehicle of the make the main window works on is sold.
    if (qryData->Active() && !qryData->IsEmpty()) {
        const QString make = nbdValue(qryData.get(), "BRAND").toString();
        const QString mainMake = dm ? dm->CurrentBrandName() : QString();
        if (make.compare(mainMake, Qt::CaseInsensitive) != 0) {
            AppMessageDlg(FormatB(nbdText(4000019, "A művelet nem hajtható végre, mivel a kiválasztott jármű (%s) és a "
                                                   "főablakban kiválasztott \"Márka\" (%s) nem egyezik!"),
                                  {make, mainMake}),
                          mtWarning, mbOK);
            return;
        }
    }
    if (!ValidateBid())
        return;
    FPrefixValue.clear();
    if (FBidType == 1 && !AskNcarOrderNumberPrefix(FPrefixValue))
        return;
    SaveUnsavedWork();
    TNcarDealCardRequest card;
    card.owner = this;
    // The deal the quotation became, on its own page.
    card.page = 1;
    switch (FBidType) {
    case 1:
        if (!RealiseBid())
            return;
        if (!FFromDealCard) {
            card.ownOrderNumber = FOwnOrderNumber;
            TVehicleSalesServices::ShowNcarDealCard(card);
        }
        break;
    case 2:
        if (!AttachBidToOrder())
            return;
        card.ownOrderNumber = FOwnOrderNumber;
        card.kind = FNewVehicle ? QStringLiteral("new") : QStringLiteral("used");
        TVehicleSalesServices::ShowNcarDealCard(card);
        break;
    case 3:
        return;
    default:
        ShowProgramError(FormatB(QStringLiteral("Programmer error: unknown vhc bid type: \"%d\"!"), {FBidType}));
        break;
    }
    // The controls keep what they show (the new own order number too); only the status is
    // the server's.
    ReloadAllData();
    dblcmbBID_STATUS->SetKeyValue(nbdValue(qryData.get(), "BID_STATUS"));
    ApplyEditState();
}

bool TfrmNcarBidDetail::RealiseBid()
{
    TZRpcClientDBStoredProc &p = proc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_REALISE"));
    QList<QPair<QString, QVariant>> params{{QStringLiteral("PBASIC_DATAS_ID"), FBasicDataId}};
    if (!FPrefixValue.isEmpty())
        params.append({QStringLiteral("pUSER_SPECIFIED_PREFIX_VALUE"), FPrefixValue});
    SetVhcProcInputs(p, params);
    p.ParamByName(QStringLiteral("PORDERNO")) = {QStringLiteral("PORDERNO"), ftString, qiro::ParamType::Output,
                                                 QVariant()};
    p.ExecProc();
    const qiro::Param *out = p.Params().findParam(QStringLiteral("PORDERNO"));
    const QString number = out ? out->value.toString().trimmed() : QString();
    if (number.isEmpty())
        return false;
    FOwnOrderNumber = number;
    ebOwnOrderNumber->setText(number);
    return true;
}

bool TfrmNcarBidDetail::AttachBidToOrder()
{
    TZRpcClientDBStoredProc &p = proc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_SET"));
    SetVhcProcInputs(p, {{QStringLiteral("PBASIC_DATAS_ID"), FBasicDataId}, {QStringLiteral("PORDERNO"), FOwnOrderNumber}});
    p.ExecProc();
    return true;
}

void TfrmNcarBidDetail::btnVistaClick()
{
    if (ebOwnOrderNumber->text().trimmed().isEmpty())
        return;
    TVistaQuery query;
    query.owner = this;
    const QString vin = ebVIN->text().trimmed();
    if (!vin.isEmpty())
        query.vin = vin;
    else
        query.dealerOrderNumber = ebOwnOrderNumber->text().trimmed();
    TVehicleSalesServices::ShowVistaQuery(query);
}

void TfrmNcarBidDetail::bt_tabletClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_tablet_enabled")))
        return;
    QVariant reply;
    {
        // The wait window closes on every way out, also when the call raises.
        const std::unique_ptr<Tfrm_Connecting> wait =
            qiro::detail::ShowWaitWindow(QStringLiteral("Prebieha komunikácia so Salesforce."));
        const int contact = ceCustomer_contact->CustomValue().toInt();
        const int partner = contact > 0 ? contact : ceCustomer->CustomValue().toInt();
        if (partner <= 0)
            return;
        reply = dm->GetAppSession()->Call(QStringLiteral("connectclient.sfSendCustomer"),
                                          {QString(), dm->LoggedUserData().id, partner});
    }
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    if (error != QLatin1String("OK"))
        AppMessageDlg(QStringLiteral("Error: ") + error, mtError, mbOK);
    else
        AppMessageDlg(QStringLiteral("Kontakt bol označený, o chvíľu sa zobrazí na tablete ak ste prihlásený cez Váš "
                                     "PIN ") +
                          JsonReadStr(reply, QStringLiteral("pin")),
                      mtInformation, mbOK);
}

void TfrmNcarBidDetail::ShowMemoReminder()
{
    const bool memo = !mMemo->toPlainText().isEmpty();
    btnMemoNotEmpty->setVisible(memo);
    if (memo)
        timerMemoNotEmpty->start();
    else
        timerMemoNotEmpty->stop();
}

void TfrmNcarBidDetail::btnMemoNotEmptyClick()
{
    pcMain->setCurrentWidget(ts_memo);
    if (mMemo->isVisible() && mMemo->isEnabled())
        mMemo->setFocus();
}

void TfrmNcarBidDetail::timerMemoNotEmptyTimer()
{
    if (!btnMemoNotEmpty->isVisible())
        return;
    ToggleBlinkingButton(btnMemoNotEmpty);
}

bool TfrmNcarBidDetail::ConfirmExistingOrderChange()
{
    if (AppMessageDlg(nbdText(1008775, "Ezzel a művelettel egy meglévő rendelést módosít!"), mtConfirmation,
                      mbYes | mbNo) == mrYes) {
        FExistingOrderAnswer = 1;
        return true;
    }
    if (AppMessageDlg(nbdText(1008776, "Kívánja az árajánlatot nem meglévő kartonra elkésziteni?"), mtConfirmation,
                      mbYes | mbNo) != mrYes) {
        FExistingOrderAnswer = 0;
        return false;
    }
    FExistingOrderAnswer = 2;
    // The quotation no longer belongs to the order.
    ebOwnOrderNumber->clear();
    FOwnOrderNumber.clear();
    return true;
}
