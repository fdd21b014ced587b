#pragma once
// What the deal records' dialogs and lists share: the deal's vehicle chosen by its order
// or engine number, the logged-in user, and the combo edits that forget their key when
// typed into and ask their chooser when left with a text but no key.

#include <QString>
#include <QVariant>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class QDate;

// OK of a record dialog: in show mode (2) it closes; otherwise it closes only when write
// succeeded (a refused check or a server error keeps it open), saved telling which.
void AcceptVhcRecordDialog(QDialog *dialog, int mode, bool &saved, const std::function<bool()> &write);
// A text of the language file (the Hungarian text when the id is missing).
QString VhcRecordText(int id, const char *text);
// A label's caption without its accelerator mark, as messages name the field.
QString VhcRecordCaption(const QLabel *label);
// The vehicle search for new vehicles (kind 1) or used ones, with the typed order and
// engine numbers (and VIN when given); true with the chosen vehicle's order number, engine
// number, VIN and key. allSites: vehicles of other sites too, without the received and
// handed-over filters (a transport moves vehicles wherever they are).
bool ChooseVhcRecordVehicle(int vehicleKind, QString &orderNo, QString &motorSerial, QString &basicDataId,
                            QString *vin = nullptr, bool allSites = false);
// A deal's vehicle chosen from its order-number or engine-number edit: the search starts
// from the number typed into the edit whose button was pressed (on every site with
// allSites), a single hit taken at once; a choice sets both edits' texts and their key.
// True on a choice.
bool ChooseVhcRecordDealVehicle(int vehicleKind, TZComboEdit *typed, TZComboEdit *orderEdit, TZComboEdit *motorEdit,
                                bool allSites);
// A used vehicle taken in: the list is always shown, also for a single hit, and offers
// the intake of a vehicle not yet in the register.
bool ChooseVhcRecordIntakeVehicle(QString &orderNo, QString &basicDataId);
// A list filter's vehicle: sought on every site without the transfer filters, the list
// shown even for a single hit.
bool ChooseVhcRecordFilterVehicle(int vehicleKind, QString &orderNo, QString &basicDataId);
// The key of an order number of the kind (empty when none).
QString VhcRecordOrderKey(int vehicleKind, const QString &orderNo);
int VhcRecordUserId();
// The worker chooser with the typed name; a chosen worker becomes the text and the key.
void ChooseVhcRecordUser(TZComboEdit *edit);
QString VhcRecordUserName();
// The partner chooser over the financiers' group (over every partner when not
// financiersOnly); a chosen partner becomes the key.
void ChooseVhcRecordFinancier(TZComboEdit *edit, bool financiersOnly = true);
// The edit turns what is typed into upper case.
void UpperCaseVhcRecordEdit(QLineEdit *edit);
// A combo edit with its key (an empty text key or 0).
TZComboEdit *MakeVhcRecordCombo(QWidget *parent, const char *name, const QVariant &key);
// An amount edit in whole units with thousands separators.
TZCurrencyEdit *MakeVhcRecordAmount(QWidget *parent, const char *name);
// A date edit's day (null when empty), and a stored date-time into one.
QDate VhcRecordDate(TZDateEdit *edit);
void SetVhcRecordDate(TZDateEdit *edit, const QVariant &value);
// Typing clears the key; leaving a text without a key runs lookup (unless skip says not now).
void WireVhcRecordCombo(TZComboEdit *edit, const std::function<void()> &lookup,
                        const std::function<bool()> &skip = {});
