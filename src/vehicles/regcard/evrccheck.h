#pragma once
// The registration-card check: the card's data beside the data of the vehicle the
// server matched to it, the card values the user ticks written into the vehicle, and
// the vehicle chosen.

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;

class TevrcCheck_frm : public QDialog
{
    Q_OBJECT
public:
    explicit TevrcCheck_frm(QWidget *owner = nullptr);

    enum Row { rowLicPlate, rowVin, rowBrand, rowModel, rowRegistration, rowCount };
    // The system's values, the card's values and the switches, by row.
    std::array<QLineEdit *, rowCount> e_system{}, e_card{};
    std::array<QCheckBox *, rowCount> chk{};
    QLineEdit *e_name1 = nullptr, *e_name2 = nullptr, *e_address = nullptr;
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr, *ce_order = nullptr;
    QPlainTextEdit *memPayer = nullptr, *memOwner = nullptr, *memOrder = nullptr;
    TZButton *btn_ok_no_save = nullptr, *btn_save = nullptr, *btn_Cancel = nullptr;

    int CarId = 0, PayerId = 0, OwnerId = 0, ContactId = 0;
    bool Differences = false, Chosen = false;

    // Fills the window from the server's reading of the card.
    void Fill(const QString &cardText);
    // Compares one row: a differing card value red, its switch shown and (for make and
    // model only when the system value is empty) ticked.
    void CompareRow(Row row);

private:
    void customerButton(TZComboEdit *edit);
    void customerEdited(TZComboEdit *edit);
    void showCustomer(TZComboEdit *edit);
    void saveClick();
};

// Reads a registration card and lets the user choose its vehicle: the vehicle's id, or
// 0 when nothing was read or the window was cancelled.
int CheckRegistrationCard();
