#pragma once
// One reservation of the queue ("Foglalási sor"): new (mode 0), changed (1) or viewed (2).
// A new row's place is the deal's next, its begin where the deal's active reservations
// end; the end stays within the handling user's day limit. The place is edited only with
// the reorganise right, another handling user or partner chosen only with the "_oth"
// rights.

#include "controls/zform.h"

#include <QDateTime>
#include <QString>

class QLabel;
class QPlainTextEdit;
class TZButton;
class TZComboEdit;
class TZCurrencyEdit;
class TZDateEdit;
class TZEdit;

class TfrmNcarReservingInsUpd : public TZForm
{
    Q_OBJECT
public:
    TfrmNcarReservingInsUpd(QWidget *owner, int id, int mode, bool searchMode);

    int FId = 0, FMode = 0;
    bool FSearchMode = false, FWritten = false, FLoading = false;

    TZComboEdit *ceOrderNo = nullptr, *ceMotorSerialNumber = nullptr, *cmbeUser = nullptr,
                *cmbeReservingCustomer = nullptr, *cmbeDealerUser = nullptr, *aTarolasiLokator = nullptr;
    TZDateEdit *deReservingDate = nullptr, *deReservingDateBegin = nullptr, *deReservingDateEnd = nullptr;
    TZCurrencyEdit *cuePriority = nullptr;
    QPlainTextEdit *mMemo = nullptr;
    QLabel *lbUser = nullptr, *lbReservingCustomer = nullptr, *lbReservingDate = nullptr,
           *lbReservingDateBegin = nullptr, *lbReservingDateEnd = nullptr, *lDealerUser = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;

    // The deal's vehicle: both number fields keyed by the deal, its place and begin (the
    // end too when empty: begin + days, or + days - 1 when the deal came with the window).
    void SetVehicle(const QString &dealKey, const QString &orderNumber, const QString &engineNumber,
                    bool pickedInDialog);
    void LoadRecord();
    // Checks and writes through the procedure; true when written.
    bool write_data(const QString &procedure);
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void pickVehicle(TZComboEdit *from);
    QString labelCaption(QLabel *label) const;
    bool m_shown = false;
};

// Opens the dialog (its right first); true when it wrote a row and closed with OK; newId
// receives the dialog's row id.
bool EditReservation(QWidget *owner, int id, int mode, int &newId, const QString &engineNumber,
                     const QString &orderNumber, QString dealKey, const QString &partnerName, int partnerId,
                     bool searchMode);
// The deal's active reservations plus one.
int GetNextReservingPriority(const QString &dealKey);
// Where the deal's next reservation begins.
QDateTime GetReservingMaxDateTo(const QString &dealKey);
