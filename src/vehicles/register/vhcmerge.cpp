/*
 * Runs the dialog that merges two vehicle records and tells the caller whether the merge went
 * through. ShowVehicleMerge checks the user's right, loads the remaining vehicle into Target and
 * runs the dialog. The search button then loads the other vehicle into Source through the same
 * LoadMergeVehicle. Both sides keep the ids and flags read at that moment, and bOkClick judges
 * them before it calls the stored procedure. The dialog is accepted only after that call succeeds;
 * a refusal or an error leaves it open for another choice.
 */
#include "vehicles/register/vhcmerge.h"

#include "vehicles/sales/dmvhc.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/sqlparams.h"
#include "shell/datamod.h"
#include "vehicles/register/vhcform.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

// Both sides are built before the signals are connected, because buildSide creates btn_search. bOk
// starts disabled and is first enabled by a search that leaves both sides with a vehicle.
Tvhc_abridgement_frm::Tvhc_abridgement_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vhc_abridgement_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Összevezetés")));
    auto *layout = new QVBoxLayout(this);
    const char *targetNames[5] = {"eRegistrationNumber", "eVinNumber", "eOwnOrderNo", "cePayer", "mPayer"};
    const char *sourceNames[5] = {"ZEdit1", "ZEdit2", "ZEdit3", "ZComboEdit1", "ZMemo1"};
    gbTargetCustomer = buildSide(Target, "Megmaradó gépkocsi", targetNames, false);
    gbTargetCustomer->setObjectName(QStringLiteral("gbTargetCustomer"));
    gbSourceCustomer = buildSide(Source, "Törlendő gépkocsi", sourceNames, true);
    gbSourceCustomer->setObjectName(QStringLiteral("gbSourceCustomer"));
    auto *sides = new QHBoxLayout;
    sides->addWidget(gbTargetCustomer);
    sides->addWidget(gbSourceCustomer);
    layout->addLayout(sides);
    auto *buttons = new QHBoxLayout;
    bOk = new TZButton(GetLangText(0, QStringLiteral("Összevezet")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setEnabled(false);
    bCancel = new TZButton(GetLangText(0, QStringLiteral("Mégsem")), this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    layout->addLayout(buttons);
    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Fills the control pointers of the given side, so it must run before LoadMergeVehicle touches
// that side. The five names are taken by position: plate, VIN, own order number, payer, payer
// memo.
QGroupBox *Tvhc_abridgement_frm::buildSide(Side &side, const char *title, const char *names[5], bool withSearch)
{
    auto *box = new QGroupBox(GetLangText(0, QString::fromUtf8(title)), this);
    auto *form = new QFormLayout(box);
    // Takes the pointer by reference, so the new edit lands in the member of side that was passed
    // in.
    const auto edit = [&](QLineEdit *&e, const char *name, const char *caption) {
        e = new QLineEdit(box);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        form->addRow(GetLangText(0, QString::fromUtf8(caption)), e);
    };
    edit(side.plate, names[0], "Rendszám");
    edit(side.vin, names[1], "Alvázszám");
    edit(side.ownOrderNo, names[2], "Rendelés szám");
    side.payer = new TZComboEdit(box);
    side.payer->setObjectName(QLatin1String(names[3]));
    side.payer->setReadOnly(true);
    form->addRow(GetLangText(0, QStringLiteral("Üzembentartó")), side.payer);
    side.payerMemo = new QPlainTextEdit(box);
    side.payerMemo->setObjectName(QLatin1String(names[4]));
    side.payerMemo->setReadOnly(true);
    side.payerMemo->setMaximumHeight(60);
    form->addRow(QString(), side.payerMemo);
    // Only the vehicle to delete can be searched for; the remaining one is fixed by the caller of
    // ShowVehicleMerge.
    if (withSearch) {
        btn_search = new TZButton(GetLangText(1005305, QStringLiteral("&Search")), box);
        btn_search->setObjectName(QStringLiteral("btn_search"));
        form->addRow(QString(), btn_search);
    }
    return box;
}

void Tvhc_abridgement_frm::LoadMergeVehicle(Side &side, int carId)
{
    // Resets the id, global id and both flags while carrying the controls over. The values follow
    // the declaration order of Side, so a member added there must be added here at the same place.
    side = Side{carId, QString(), false, false, side.plate, side.vin, side.ownOrderNo, side.payer, side.payerMemo};
    for (QLineEdit *e : {side.plate, side.vin, side.ownOrderNo})
        e->clear();
    ShowVehicleCustomer(side.payer, side.payerMemo, 0);
    // With id 0 the side stays emptied, which is how a search without a result clears the earlier
    // choice.
    if (carId <= 0)
        return;
    // The query names its columns in lower case, but the row is read by upper-case keys.
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select c.lic_plate_num, c.vin_number, ownordernumber(c.car_id) own_order_no, c.payer, "
                       "c.car_guid, c.deleted, c.not_visible from car c where c.car_id = :carid"),
        {{QStringLiteral("carid"), carId}});
    side.carGuid = row.value(QStringLiteral("CAR_GUID")).toString();
    side.plate->setText(row.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    side.vin->setText(row.value(QStringLiteral("VIN_NUMBER")).toString());
    side.ownOrderNo->setText(row.value(QStringLiteral("OWN_ORDER_NO")).toString());
    // Any non-empty text sets the flag, even "0"; only null or an empty value means not set. The
    // same holds for DELETED.
    side.hidden = !row.value(QStringLiteral("NOT_VISIBLE")).toString().isEmpty();
    side.deleted = !row.value(QStringLiteral("DELETED")).toString().isEmpty();
    ShowVehicleCustomer(side.payer, side.payerMemo, row.value(QStringLiteral("PAYER")).toInt());
}

void Tvhc_abridgement_frm::btn_searchClick()
{
    QString vin, plate, spare, guid;
    const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, false, true, false, false, true, false);
    LoadMergeVehicle(Source, carId);
    // Evaluated again after each search, so a result of 0 disables the button that an earlier
    // search enabled.
    bOk->setEnabled(Target.carId != 0 && Source.carId != 0);
}

void Tvhc_abridgement_frm::bOkClick()
{
    const auto refuse = [this](int textId, const char *text) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        btn_search->setFocus();
    };
    // The global id is compared too: rows 10 and 12 with the same CAR_GUID count as one vehicle
    // although their ids differ.
    if (Target.carId == Source.carId || Target.carGuid == Source.carGuid)
        return refuse(1004955, "A két jármű azonos, nem vezethető össze!");
    // Only the source is tested; an own order number on the remaining vehicle does not block the
    // merge.
    if (!Source.ownOrderNo->text().isEmpty())
        return refuse(1004957, "A törlendő járműnek rendelésszáma van, nem vezethető össze!");
    if (Target.deleted || Target.hidden || Source.deleted || Source.hidden)
        return refuse(1004956, "Törölt vagy régi verziójú jármű nem vezethető össze!");
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(QStringLiteral("CAR_OSSZEVEZET"));
    // The order matters: carid_1 is the vehicle that remains, carid_2 the one to delete. Swapping
    // them would merge in the wrong direction.
    sp.ParamByName(QStringLiteral("carid_1")) = {QStringLiteral("carid_1"), ftInteger, qiro::ParamType::Input,
                                                 Target.carId};
    sp.ParamByName(QStringLiteral("carid_2")) = {QStringLiteral("carid_2"), ftInteger, qiro::ParamType::Input,
                                                 Source.carId};
    try {
        if (!ExecVhcProc(sp)) {
            btn_search->setFocus();
            return;
        }
    } catch (const EZClientDBError &e) {
        // A database error returns the focus to the search button, while the general handler
        // leaves it where it is. Neither closes the dialog.
        TZAppEventsList::HandleException(this, e);
        btn_search->setFocus();
        return;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

// Returns false without showing a dialog when the right is absent, and false as well when the user
// cancels.
bool ShowVehicleMerge(int remainingCarId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("car_concatenate")))
        return false;
    Tvhc_abridgement_frm dialog(QApplication::activeWindow());
    dialog.LoadMergeVehicle(dialog.Target, remainingCarId);
    return dialog.exec() == QDialog::Accepted;
}
