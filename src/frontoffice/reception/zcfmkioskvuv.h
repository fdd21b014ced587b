#pragma once
// The reception kiosk of installations that design its screens as pictures: seven
// full-size pages loaded from a folder, with transparent touch areas over them. The
// customer chooses mechanical work or bodywork, then bringing the vehicle in (by
// appointment, with the plate) or taking it out (a ticket at once); warranty sends him
// to the assistant. Arrivals, tasks and tickets are those of the reception kiosk.

#include "frontoffice/reception/kioskarrivals.h"

#include <QList>

#include <array>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class TZCFM_advertisement_frm;

class TZCFM_kiosk_vuv_frm : public TZKioskFormBase
{
    Q_OBJECT
public:
    // Loads the pages from the folder (the value ends with its separator); a missing or
    // unreadable picture stops the creation there (see LoadError).
    explicit TZCFM_kiosk_vuv_frm(const QString &folder, QWidget *owner = nullptr);
    ~TZCFM_kiosk_vuv_frm() override;

    bool Loaded() const { return m_loadError.isEmpty(); }
    QString LoadError() const { return m_loadError; }

    void ShowServicesPage();
    void ShowIdentifyPage();
    void RegisterUnscheduledArrival();
    void RegisterScheduledArrival();
    void btn_serviceMechanicalClick();
    void btn_serviceKaroserialClick();
    void btn_serviceGarantialClick();
    void btn_serviceINClick();
    void btn_serviceOUTClick();
    void KioskKeyboardClick(QPushButton *key);
    void btn_identBackClick();
    void btn_identClearClick();
    void btn_identNextClick();
    void timer_timeTimer();
    void timer_idleTimer();

    QWidget *CurrentPage() const;
    const TKioskServiceType *CurrentServiceType() const { return m_current; }
    int SelectedGroup() const { return m_group; }

    QLabel *l_timeMain = nullptr, *l_dateMain = nullptr;
    QStackedWidget *page_control = nullptr;
    QWidget *ts_services = nullptr, *ts_services2 = nullptr, *ts_identify = nullptr, *ts_no_car = nullptr,
            *ts_was_car = nullptr, *ts_get_ticket = nullptr, *ts_assitance = nullptr;
    QPushButton *btn_serviceMechanical = nullptr, *btn_serviceKaroserial = nullptr, *btn_serviceGarantial = nullptr,
                *btn_serviceIN = nullptr, *btn_serviceOUT = nullptr, *btn_identBack = nullptr,
                *btn_identClear = nullptr, *btn_identNext = nullptr;
    // The back touch areas of the pages four to seven.
    std::array<QPushButton *, 4> btn_backs{};
    QList<QPushButton *> keys;
    QLabel *l_LicPlateNum = nullptr, *l_nocarlicplatenum = nullptr, *l_cusname = nullptr, *lservicename = nullptr,
           *lscheduledtime = nullptr;

protected:
    void backToStart() override { ShowServicesPage(); }

private:
    void chooseGroup(int group);
    void chooseDirection(bool in);
    void showPage(QWidget *page, bool idle);

    const TKioskServiceType *m_current = nullptr;
    int m_group = 0;
    QString m_loadError;
};

// Opens the picture kiosk from the folder of system parameter zcfm_vuv_kiosk_path; a page
// that cannot be loaded is reported and nothing opens.
void ShowPictureKiosk();
