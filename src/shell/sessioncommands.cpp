// Commands of the main menu that talk to the server through the global data module
// (system brands, the support text) and the vehicle price-list maintenance with the
// default taxes of new vehicles.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcsession.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QInputDialog>

using qiro::detail::ProcWriter;
using qiro::detail::ShowShellMessage;

// Asks for a make name and sends it to the server. Cancelling the dialog or leaving the name blank
// ends the command before any server call. The confirmation comes after Call has returned, so an
// exception from the call skips it.
void Tdata_mod::CreateSystemBrand()
{
    QInputDialog input(QApplication::activeWindow());
    input.setObjectName(QStringLiteral("CreateSystemBrand"));
    input.setWindowTitle(GetLangText(2102554, QStringLiteral("Rendszermárka létrehozása")));
    input.setLabelText(GetLangText(1000230, QStringLiteral("Márka")));
    if (input.exec() != QDialog::Accepted)
        return;
    // Trimming comes before the empty check, so an input of spaces alone counts as empty, and "
    // Opel " is sent as "Opel".
    const QString name = input.textValue().trimmed();
    if (name.isEmpty())
        return;
    m_session->Call(QStringLiteral("ClientSupportInterface.create_system_brand"), {name});
    ShowShellMessage(FormatB(GetLangText(1013025, QStringLiteral("A %s rendszermárka beállítva.")), {name}));
}

void Tdata_mod::ShowSupportInfo()
{
    AppMessageDlg(GetSysParamStr(QStringLiteral("support")), mtInformation, mbOK);
}

// Runs one stored procedure and copies its outputs into details. The order is fixed: bind the
// inputs, declare the outputs, execute, then read the outputs by name.
void Tdata_mod::GetVhcDefaultTaxDetails(int sectorId, int vehicleClassId, TVhcDefaultTaxDetails &details)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("VHC_DEFAULT_TAX_DETAILS"));
    w.in(QStringLiteral("pAGAZAT_ID"), ftInteger, sectorId)
        .in(QStringLiteral("pVEHICLE_CLASS_ID"), ftInteger, vehicleClassId);
    // Ids and rates are declared as strings too; integer() and number() turn them into numbers
    // when they are read below. A name read after exec() must also stand in this list.
    for (const char *name :
         {"wKSH_ID", "wTAX_ID", "wREGTAX_ID", "wTAX_RATE", "wREGTAX_RATE", "wAGAZAT_NAME",
          "wVEHICLE_CLASS_NAME", "wTAX_NAME", "wREGTAX_NAME", "wKSH_NAME", "wKSH_TEXT", "wKSH_NUMBER"})
        w.out(QString::fromLatin1(name), ftString);
    w.exec();
    details.kshId = w.integer(QStringLiteral("wKSH_ID"));
    details.taxId = w.integer(QStringLiteral("wTAX_ID"));
    details.regTaxId = w.integer(QStringLiteral("wREGTAX_ID"));
    details.taxRate = w.number(QStringLiteral("wTAX_RATE"));
    details.regTaxRate = w.number(QStringLiteral("wREGTAX_RATE"));
    details.sectorName = w.text(QStringLiteral("wAGAZAT_NAME"));
    details.vehicleClassName = w.text(QStringLiteral("wVEHICLE_CLASS_NAME"));
    details.taxName = w.text(QStringLiteral("wTAX_NAME"));
    details.regTaxName = w.text(QStringLiteral("wREGTAX_NAME"));
    details.kshName = w.text(QStringLiteral("wKSH_NAME"));
    details.kshText = w.text(QStringLiteral("wKSH_TEXT"));
    details.kshNumber = w.text(QStringLiteral("wKSH_NUMBER"));
}

void Tdata_mod::GetVehicleDefaultTaxes(int vehicleClassId, TVhcDefaultTaxDetails &details)
{
    // Sector 4: the sale of new vehicles.
    GetVhcDefaultTaxDetails(4, vehicleClassId, details);
}

// Runs the procedure once for class 0 and once for class 1, and keeps only the two tax ids of each
// result.
void Tdata_mod::LoadVehicleDefaultTaxIds()
{
    for (const int vehicleClass : {0, 1}) {
        // A fresh record for each pass, so nothing read for class 0 can remain in the result for
        // class 1.
        TVhcDefaultTaxDetails details;
        GetVehicleDefaultTaxes(vehicleClass, details);
        m_vehicleDefaultVatIds.insert(vehicleClass, details.taxId);
        m_vehicleDefaultRegTaxIds.insert(vehicleClass, details.regTaxId);
    }
}

// Checks that a make is chosen, takes the record lock, opens one of two modules and releases the
// lock again.
void Tdata_mod::OpenVehiclePriceListMaintenance()
{
    // An id of 0 means that no make is chosen. This is tested before locking, so the early return
    // has no lock to release.
    if (m_currentBrandId == 0) {
        ShowShellMessage(GetLangText(2204429, QStringLiteral("Kérem előbb válasszon márkát a főablakban!")));
        // The user is put into the main window's make chooser to pick one there.
        if (TMainForm *main = TMainForm::Instance(); main && main->e_brand && main->e_brand->isVisible())
            main->e_brand->setFocus();
        return;
    }
    // The record name, the id 1 and "default" together identify the lock, and both UnlockRecord
    // calls below must repeat them exactly. When the lock is not obtained the method leaves
    // without unlocking.
    if (!LockRecord(
            QStringLiteral("NCAR_BASIC_TYPE"), 1,
            GetLangText(2204258, QStringLiteral("Típusválaszték / Rendelés karbantartás zárolás")),
            GetLangText(2204259, QStringLiteral("Típusválaszték / Rendelés karbantartás folyamatban van!")),
            QStringLiteral("default")))
        return;
    QWidget *owner = QApplication::activeWindow();
    try {
        // This system parameter picks the module. The simple import is opened without loading the
        // default tax ids; the full maintenance loads them first.
        if (GetSysParamFlag(QStringLiteral("ncar_use_simplier_pricelist_import"))) {
            TModuleOpeners::Call(owner, QStringLiteral("ShowSimplePriceListImport"), {},
                                 QStringLiteral("vehicles"));
        } else {
            // Loaded inside the try block, so a failing procedure call also releases the lock.
            LoadVehicleDefaultTaxIds();
            TModuleOpeners::Call(owner, QStringLiteral("ShowVehiclePriceListPlugin"),
                                 {m_localityVersion, true}, QStringLiteral("vehicles"));
        }
    } catch (...) {
        // Releases the lock on any exception and passes the error on; without this the record
        // would stay locked after a failure.
        UnlockRecord(QStringLiteral("NCAR_BASIC_TYPE"), 1, QStringLiteral("default"));
        throw;
    }
    UnlockRecord(QStringLiteral("NCAR_BASIC_TYPE"), 1, QStringLiteral("default"));
}
