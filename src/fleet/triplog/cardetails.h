#pragma once
// The car data sheet of the trip log ("Autó Adatlapja"): type, licence plate, average
// consumption, amortisation, fuel, the deleted mark and the owner (an employee, a partner
// of the register). Mode 0 new, 2 edit, 1 only reads the car (the trip window's header).

#include "fleet/projects/petrolcommon.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TZCustomNumEdit;

namespace qiro::fleet {

class TFCarDetails : public TPetrolForm
{
    Q_OBJECT
public:
    TFCarDetails(QWidget *owner, int &carId, int mode);

    bool ValidateCar();
    void SaveClick();
    void OwnerButtonClick();
    void PetrolButtonClick();
    void SetOwner(int cusId);
    void ReloadPetrols();
    int PetrolId() const;
    void SetPetrolId(int id);

    int &CarId;
    int Mode;
    int OwnerId = 0;

    QLineEdit *e_type = nullptr, *e_plate = nullptr, *e_owner = nullptr;
    TZCustomNumEdit *e_mileage = nullptr, *e_amort = nullptr;
    QComboBox *cb_petrol = nullptr;
    QToolButton *b_petrol = nullptr, *b_owner = nullptr;
    QPushButton *b_owner_clear = nullptr, *b_save = nullptr, *b_cancel = nullptr;
    QCheckBox *chk_deleted = nullptr;
    QPlainTextEdit *m_address = nullptr;
    QWidget *pnl_car = nullptr, *pnl_owner = nullptr;

    // The partner chooser of the owner button (the customer register); tests answer it.
    static std::function<bool(QWidget *owner, int &cusId)> &OwnerChooser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace qiro::fleet
