/*
 * Wraps the program's vehicle, worker and partner choosers so that a pick ends up as a visible
 * text plus a key behind it, and makes and wires the combo edits that hold such a pair. The
 * vehicle choosers share one search, differing in its flags and in where the result goes; the key
 * is then looked up from the order number found. A combo needs its first key before it is wired,
 * because that key's type decides what a cleared key looks like. No state is kept here: the user's
 * data comes from the shared data module.
 */
#include "vehiclesales/records/vhcrecordhelpers.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "partners/customerselect.h"
#include "shell/datamod.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehicles/sales/dmvhc.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

void AcceptVhcRecordDialog(QDialog *dialog, int mode, bool &saved, const std::function<bool()> &write)
{
    // Cleared first, so a true left over from an earlier call cannot survive show mode or a
    // refused write.
    saved = false;
    if (mode == 2) {
        dialog->accept();
        return;
    }
    if (write()) {
        saved = true;
        dialog->accept();
    }
}

QString VhcRecordText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QString VhcRecordCaption(const QLabel *label)
{
    return label ? label->text().remove(QLatin1Char('&')) : QString();
}

namespace {

// The search works on local copies and writes them back only after a hit, so a cancelled search
// leaves the caller's strings as they were. The plate, factory and car id it also returns are
// dropped.
bool searchVhcRecordVehicle(int vehicleKind, QString &orderNo, QString &motorSerial, QString &basicDataId,
                            QString *vinNumber, bool allSites, bool alwaysList, bool offerIntake)
{
    QString order = orderNo.toUpper(), vin = vinNumber ? *vinNumber : QString(), plate, motor = motorSerial, carId,
            factory;
    QChar kind = vehicleKind == 1 ? QChar(u'U') : QChar(u'H');
    if (!VhcOrderNoSearch(order, vin, plate, motor, carId, kind, factory, false, false, false, false, -1, 0, 0, false,
                          allSites, alwaysList, false, offerIntake, false, !allSites, false, !allSites, false, false,
                          0))
        return false;
    orderNo = order;
    motorSerial = motor;
    if (vinNumber)
        *vinNumber = vin;
    // The key is derived from the order number the search returned, through the same lookup that
    // typed order numbers use, so both ways give the same key.
    basicDataId = VhcRecordOrderKey(vehicleKind, order);
    return true;
}

} // namespace

bool ChooseVhcRecordVehicle(int vehicleKind, QString &orderNo, QString &motorSerial, QString &basicDataId,
                            QString *vinNumber, bool allSites)
{
    return searchVhcRecordVehicle(vehicleKind, orderNo, motorSerial, basicDataId, vinNumber, allSites, false, false);
}

bool ChooseVhcRecordDealVehicle(int vehicleKind, TZComboEdit *typed, TZComboEdit *orderEdit, TZComboEdit *motorEdit,
                                bool allSites)
{
    // Only the edit that was used supplies a search text. With "123" typed as motor number, the
    // search starts with an empty order number even if the order edit still shows an earlier
    // vehicle.
    QString order = typed == orderEdit ? orderEdit->text() : QString();
    QString motor = typed == motorEdit ? motorEdit->text() : QString();
    QString key;
    if (!ChooseVhcRecordVehicle(vehicleKind, order, motor, key, nullptr, allSites))
        return false;
    orderEdit->setText(order);
    orderEdit->SetCustomValue(key);
    motorEdit->setText(motor);
    motorEdit->SetCustomValue(key);
    return true;
}

bool ChooseVhcRecordIntakeVehicle(QString &orderNo, QString &basicDataId)
{
    QString motor;
    return searchVhcRecordVehicle(2, orderNo, motor, basicDataId, nullptr, false, true, true);
}

bool ChooseVhcRecordFilterVehicle(int vehicleKind, QString &orderNo, QString &basicDataId)
{
    QString motor;
    return searchVhcRecordVehicle(vehicleKind, orderNo, motor, basicDataId, nullptr, true, true, false);
}

QString VhcRecordOrderKey(int vehicleKind, const QString &orderNo)
{
    QString key;
    if (orderNo.isEmpty())
        return key;
    if (vehicleKind == 1)
        GetBasicDataIdByOrderNo(orderNo, key);
    else
        VhcOrderBasicDataId(orderNo, key);
    return key;
}

int VhcRecordUserId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LoggedUserData().id : 0;
}

void ChooseVhcRecordUser(TZComboEdit *edit)
{
    QString name;
    const int id = ChooseWorker(0, edit->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
    if (id > 0) {
        edit->setText(name);
        edit->SetCustomValue(id);
    }
}

void ChooseVhcRecordFinancier(TZComboEdit *edit, bool financiersOnly)
{
    int id = edit->CustomValue().toInt();
    // The financiers' partner group.
    if (ChooseCustomer(id, edit, nullptr, nullptr, false, false, financiersOnly ? 70 : 0) && id > 0)
        edit->SetCustomValue(id);
}

void UpperCaseVhcRecordEdit(QLineEdit *edit)
{
    // textEdited fires for user input but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the restore: typing "b" between "A" and "C"
    // leaves the cursor at 2, not at 3.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
        const int at = edit->cursorPosition();
        edit->setText(edit->text().toUpper());
        edit->setCursorPosition(at);
    });
}

QString VhcRecordUserName()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LoggedUserData().displayname : QString();
}

TZComboEdit *MakeVhcRecordCombo(QWidget *parent, const char *name, const QVariant &key)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetCustomValue(key);
    return e;
}

TZCurrencyEdit *MakeVhcRecordAmount(QWidget *parent, const char *name)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDisplayFormat(QStringLiteral("#,##0"));
    return e;
}

void WireVhcRecordCombo(TZComboEdit *edit, const std::function<void()> &lookup, const std::function<bool()> &skip)
{
    // Read once, when wiring: a string key is later cleared to an empty string, any other to 0.
    // Setting a key of another type afterwards does not change this.
    const bool textKey = edit->CustomValue().typeId() == QMetaType::QString;
    QObject::connect(edit, &TZComboEdit::OnButtonClick, edit, [lookup] { lookup(); });
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, textKey] { edit->SetCustomValue(textKey ? QVariant(QString()) : QVariant(0)); });
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, lookup, skip] {
        // Both cleared forms, "" and "0", count as no key. An emptied, disabled or read-only edit
        // never opens the chooser, and neither does one whose key is still set.
        const QString key = edit->CustomValue().toString();
        if ((skip && skip()) || !edit->isEnabled() || edit->ReadOnly() || edit->text().trimmed().isEmpty())
            return;
        if (key.isEmpty() || key == u"0")
            lookup();
    });
}

QDate VhcRecordDate(TZDateEdit *edit)
{
    return qiro::ToOptionalQDate(edit->Date());
}

void SetVhcRecordDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime d = value.toDateTime();
    // A null or unreadable value becomes NoDate, which leaves the edit empty.
    edit->SetDate(d.isValid() ? qiro::ToDateTime(d) : NoDate);
}
