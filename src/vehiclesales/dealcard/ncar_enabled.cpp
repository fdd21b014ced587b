// Which parts of the deal card may be edited: by the deal's state, the card mode, the
// settings and the user's rights, decided afresh after every load and step.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QComboBox>
#include <QPlainTextEdit>

void TfrmNcar::setFieldsEnabledState()
{
    if (!qryData->Active() || qryData->RecordCount() == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    const auto right = [](const char *code) { return HasRight(QLatin1String(code), false); };
    const bool support = dm && dm->HasSupportLevel1Role(false);
    const int state = StoredDealState();
    const QChar mode = FCardMode;
    const bool ownSite = mode == u'0' || mode == u'1';

    // The own site's deals are edited; a deal in transfer keeps only its memo.
    const bool editable = ownSite && state != 6;
    p_basic_data->setEnabled(editable);
    gbPartner->setEnabled(editable);
    aMemo->setEnabled(editable || (state != 6 && mode == u'2'));
    if (!editable && state != 6) {
        ceSALESMAN_USR->setEnabled(false);
        cmbeADMINISTRATOR_USR->setEnabled(false);
    }
    // The deposit to pay needs a buyer.
    const TField *ownsite = qryData->FindField(QStringLiteral("OWNSITE"));
    if (ceCustomer->CustomValue().toInt() == 0)
        ceDEPOSIT_PRICE_BR->setEnabled(false);
    else if (ownsite && !ownsite->IsNull() && mode != u'2')
        ceDEPOSIT_PRICE_BR->setEnabled(true);

    if (mode != u'2' && mode != u'3' && mode != u'4') {
        // From the pre-contract on the buyer is fixed.
        if (state >= 2) {
            ceCustomer->setEnabled(false);
            ceCustomer_contact->setEnabled(false);
        } else {
            ceCustomer->setEnabled(true);
        }
        if (state < 3 && ownSite)
            ceCustomer_contact->setEnabled(ceCustomer->CustomValue().toInt() > 0);
        if (state > 3) {
            gbPartner->setEnabled(false);
            grpbEXPECTED_RELEASE_DATE->setEnabled(false);
        }
        if (state == 4) {
            p_basic_data->setEnabled(true);
            for (TZEdit *e : {ebFactoryOrderNumber, ebLicPlateNumber, ebVIN, ebMotorSerialNumber})
                e->setEnabled(true);
        }
        if (state == 5 || state == 6 || state == 100)
            p_basic_data->setEnabled(false);
    }
    // The deal state is changed by hand only with the right and the setting, or by support.
    bool stateEditable = false;
    if (state != 6 && ownSite)
        stateEditable = (right("ncar_func_customer_status_change") && flag("ncar_cus_stat_man_edit_enabled")) || support;
    dblcmbCustomerStatus->setEnabled(stateEditable);
    // The factory status needs the factory data right.
    dblcmbFactoryStatus->setEnabled(state != 6 && (ownSite || mode == u'2') && right("ncar_func_factory_data_edit"));
    if (flag("factory_orderno_edit") && !right("ncar_func_factory_data_edit") && !support)
        ebFactoryOrderNumber->setEnabled(false);
}
