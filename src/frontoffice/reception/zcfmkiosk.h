#pragma once
// The reception kiosk: a full-screen touch window where an arriving customer touches the
// service he came for, types the plate when the service works by appointment and takes a
// printed ticket; each arrival becomes a queue row and a task for the advisers. Three
// screens lie on top of each other: services, plate keyboard and result.

#include "frontoffice/reception/kioskarrivals.h"

#include <QList>
#include <QSize>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QStackedLayout;
class QTimer;
class TZCFM_advertisement_frm;
class TZKioskBtn;

class TZCFM_kiosk_frm : public TZKioskFormBase
{
    Q_OBJECT
public:
    explicit TZCFM_kiosk_frm(QWidget *owner = nullptr);
    ~TZCFM_kiosk_frm() override;

    void ShowServicesScreen();
    void ShowIdentifyScreen();
    void RegisterUnscheduledArrival();
    void RegisterScheduledArrival();
    void PrintTicket(const TKioskTicket &ticket);

    void kbtn_MainButtonClick(TZKioskBtn *button);
    void KioskKeyboardClick(TZKioskBtn *key);
    void kbtn_keyDelClick();
    void kbtn_keyDELETEClick();
    void kbtn_keyOKClick();
    void kbtn_keyExitClick();
    void kbtn_infOKClick();
    void kbtn_infExitClick();
    void timer_timeTimer();
    void timer_idleTimer();

    // The screen in front: panel_services, panel_identify or panel_info.
    QWidget *CurrentScreen() const;
    const QList<TKioskServiceType> &ServiceTypes() const { return m_serviceTypes; }
    // The service type of the last service button touched (none before).
    const TKioskServiceType *CurrentServiceType() const;

    QWidget *panel_services = nullptr, *panel_identify = nullptr, *panel_info = nullptr;
    QLabel *ZLabel1 = nullptr, *ZLabel4 = nullptr, *ZLabel5 = nullptr;
    QLabel *l_timeMain = nullptr, *l_dateMain = nullptr, *l_timeIdent = nullptr, *l_dateIdent = nullptr,
           *l_timeInfo = nullptr, *l_dateInfo = nullptr;
    QFrame *ZPanel1 = nullptr;
    std::array<TZKioskBtn *, 8> kbtn_services{};
    QLineEdit *e_LicPlateNum = nullptr;
    QList<TZKioskBtn *> kbtn_keys;
    TZKioskBtn *kbtn_keyDel = nullptr, *kbtn_keyDELETE = nullptr, *kbtn_keyOK = nullptr, *kbtn_keyExit = nullptr;
    QLabel *l_inf_customerName = nullptr, *l_inf_customerNameValue = nullptr, *l_inf_serviceTypeName = nullptr,
           *l_inf_serviceTypeNameValue = nullptr, *l_inf_serviceTypeNameValue2 = nullptr, *l_inf_termin = nullptr,
           *l_inf_terminValue = nullptr, *l_tolerance = nullptr, *l_licplatenum = nullptr;
    QFrame *panel_inf_lateIncome = nullptr, *panel_inf_toleratedIncome = nullptr, *panel_inf_LicPlateNotExist = nullptr,
           *panel_inf_noScheduled = nullptr;
    TZKioskBtn *kbtn_infOK = nullptr, *kbtn_infExit = nullptr;

protected:
    void backToStart() override { ShowServicesScreen(); }

private:
    void placeServiceButtons();
    void setInfoCaptions(bool customer, bool service, bool appointment);
    void showBox(QFrame *box);

    QStackedLayout *m_screens = nullptr;
    // The screen the kiosk fills: the buttons are laid out on it.
    QSize m_screenSize;
};

// Opens the kiosk modally when the customer flow is on and the user has its right.
void ShowReceptionKiosk();
