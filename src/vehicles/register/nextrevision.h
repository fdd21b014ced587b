#pragma once
// The next-revision editor "Következő revízió adatok": a vehicle's next periodic
// service date, name and memo, read from and written to the vehicle record or only
// handed back to the caller.

#include "controls/zform.h"

#include <QDate>

class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZDateEdit;

class TNext_revision_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TNext_revision_edit_frm(QWidget *owner = nullptr);

    TZDateEdit *deDATE = nullptr;
    QLineEdit *eNAME = nullptr;
    QPlainTextEdit *mMemo = nullptr;
    TZButton *btn_car_history = nullptr, *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int CarId = 0;
    bool Write = false;
    QString Plate;

    // The stored values of the vehicle's current version (the id becomes its id).
    void LoadData();
    void btn_OkClick();
};

// With load the fields come from the server, else from the arguments; with write
// "&Rendben" stores them as a new version of the vehicle. True on "&Rendben" with
// the values (and the id of the stored version) handed back.
bool EditNextRevision(int &carId, QDate &date, QString &name, bool write, bool load, const QString &plate,
                      QString &memo);
bool EditNextRevisionOfCar(int carId);
