/*
 * Runs a touch kiosk as a stack of seven picture pages with invisible buttons laid over them. A
 * work group and then a direction give a button number, which is looked up among the loaded
 * service types and kept in m_current; both registration methods work from that pointer. Bringing
 * a vehicle in passes through the plate page first, while taking it out registers at once. Taking
 * the arrival and printing the ticket are left to shared reception code, and this form chooses the
 * page that shows the outcome. ShowServicesPage is the common way back to the start, and it stops
 * the idle countdown.
 */
#include "frontoffice/reception/zcfmkioskvuv.h"

#include "base/langtext.h"
#include "controls/zcfmadvertisement.h"
#include "controls/zmessagedlg.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The touch areas lie over the designed pictures in fractions of the page.
QPushButton *kvHotSpot(QWidget *page, const QString &name, const QRectF &area, const QSize &pageSize)
{
    auto *spot = new QPushButton(page);
    spot->setObjectName(name);
    spot->setFlat(true);
    // A touch must not take the keyboard focus, since these buttons are only areas on a picture.
    spot->setFocusPolicy(Qt::NoFocus);
    spot->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    // Fractions become whole pixels by cutting off the rest: on a page 984 pixels high, a top of
    // 0.3 gives 295.2 and so 295, and a height of 0.25 gives 246.
    spot->setGeometry(QRect(int(area.x() * pageSize.width()), int(area.y() * pageSize.height()),
                            int(area.width() * pageSize.width()), int(area.height() * pageSize.height())));
    return spot;
}

// Places a centred label by the same fractions as the touch areas. It starts empty; the page that
// needs it fills in the text at run time.
QLabel *kvText(QWidget *page, const char *name, const QRectF &area, const QSize &pageSize, int points)
{
    auto *label = new QLabel(page);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    label->setGeometry(QRect(int(area.x() * pageSize.width()), int(area.y() * pageSize.height()),
                             int(area.width() * pageSize.width()), int(area.height() * pageSize.height())));
    return label;
}

// Checked before a character is appended, so the typed plate never grows beyond this many
// characters.
constexpr int kPlateLength = 15;
// Ends at 0.98 of the width and of the height, the lower right corner, and is shared by the last
// four pages, so their pictures must show the back button in the same place.
const QRectF kBackArea(0.78, 0.86, 0.2, 0.12);

} // namespace

// Builds all widgets before reading any picture, so every page and button pointer is set even when
// loading fails. A failure shows only in m_loadError, so the caller has to ask Loaded() before
// running the form.
TZCFM_kiosk_vuv_frm::TZCFM_kiosk_vuv_frm(const QString &folder, QWidget *owner) : TZKioskFormBase(owner)
{
    SetName(QStringLiteral("ZCFM_kiosk_vuv_frm"));
    // Without a primary screen the form falls back to a fixed size, because all touch areas are
    // computed from it.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().size()
                                                          : QSize(1280, 1024);
    resize(screen);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QHBoxLayout;
    l_timeMain = new QLabel(this);
    l_timeMain->setObjectName(QStringLiteral("l_timeMain"));
    l_dateMain = new QLabel(this);
    l_dateMain->setObjectName(QStringLiteral("l_dateMain"));
    bar->addStretch(1);
    bar->addWidget(l_dateMain);
    bar->addWidget(l_timeMain);
    layout->addLayout(bar);
    page_control = new QStackedWidget(this);
    page_control->setObjectName(QStringLiteral("page_control"));
    layout->addWidget(page_control, 1);
    // Leaves 40 pixels for the clock bar above the pages. The touch areas are placed once from
    // this size and belong to no layout, so they do not follow a later change of the window size.
    // The lower bound keeps the height positive.
    const QSize pageSize(screen.width(), std::max(1, screen.height() - 40));

    const auto page = [&](const char *name) {
        auto *p = new QLabel(page_control);
        p->setObjectName(QLatin1String(name));
        // The picture is stretched to the whole page, so the fractional touch areas fit it
        // whatever its resolution.
        p->setScaledContents(true);
        page_control->addWidget(p);
        return p;
    };
    // The order of this array carries meaning: picture i is loaded into page i, and the back
    // buttons go to the entries from index 3 on. Moving a name means moving the file and the
    // member assignment with it.
    QLabel *pages[7];
    const char *const names[] = {"ts_services", "ts_services2", "ts_identify", "ts_no_car",
                                 "ts_was_car",  "ts_get_ticket", "ts_assitance"};
    for (int i = 0; i < 7; ++i)
        pages[i] = page(names[i]);
    ts_services = pages[0];
    ts_services2 = pages[1];
    ts_identify = pages[2];
    ts_no_car = pages[3];
    ts_was_car = pages[4];
    ts_get_ticket = pages[5];
    ts_assitance = pages[6];

    btn_serviceMechanical = kvHotSpot(ts_services, QStringLiteral("btn_serviceMechanical"), {0.1, 0.3, 0.35, 0.25}, pageSize);
    btn_serviceKaroserial = kvHotSpot(ts_services, QStringLiteral("btn_serviceKaroserial"), {0.55, 0.3, 0.35, 0.25}, pageSize);
    btn_serviceGarantial = kvHotSpot(ts_services, QStringLiteral("btn_serviceGarantial"), {0.3, 0.65, 0.4, 0.2}, pageSize);
    btn_serviceIN = kvHotSpot(ts_services2, QStringLiteral("btn_serviceIN"), {0.1, 0.35, 0.35, 0.3}, pageSize);
    btn_serviceOUT = kvHotSpot(ts_services2, QStringLiteral("btn_serviceOUT"), {0.55, 0.35, 0.35, 0.3}, pageSize);
    connect(btn_serviceMechanical, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_serviceMechanicalClick);
    connect(btn_serviceKaroserial, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_serviceKaroserialClick);
    connect(btn_serviceGarantial, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_serviceGarantialClick);
    connect(btn_serviceIN, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_serviceINClick);
    connect(btn_serviceOUT, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_serviceOUTClick);

    // The plate page: the digits and the letters in rows of ten, the plate above them.
    l_LicPlateNum = kvText(ts_identify, "l_LicPlateNum", {0.2, 0.12, 0.6, 0.12}, pageSize, 36);
    const QString characters = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int i = 0; i < characters.size(); ++i) {
        // Column is i % 10 and row is i / 10. The A has i = 10, so it opens the second row at x
        // 0.1 and y 0.42; the Z has i = 35 and lies in the fourth row at x 0.5 and y 0.66, above
        // the three buttons at 0.82. Object names run from RImage3 to RImage38.
        QPushButton *key = kvHotSpot(ts_identify, QStringLiteral("RImage%1").arg(i + 3),
                                     {0.1 + (i % 10) * 0.08, 0.3 + (i / 10) * 0.12, 0.07, 0.1}, pageSize);
        // The tool tip is the key's value: KioskKeyboardClick appends this text to the plate, so
        // it cannot be changed to a mere hint.
        key->setToolTip(characters.at(i));
        keys << key;
        connect(key, &QPushButton::clicked, this, [this, key] { KioskKeyboardClick(key); });
    }
    btn_identBack = kvHotSpot(ts_identify, QStringLiteral("btn_identBack"), {0.1, 0.82, 0.2, 0.12}, pageSize);
    btn_identClear = kvHotSpot(ts_identify, QStringLiteral("btn_identClear"), {0.4, 0.82, 0.2, 0.12}, pageSize);
    btn_identNext = kvHotSpot(ts_identify, QStringLiteral("btn_identNext"), {0.7, 0.82, 0.2, 0.12}, pageSize);
    connect(btn_identBack, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_identBackClick);
    connect(btn_identClear, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_identClearClick);
    connect(btn_identNext, &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::btn_identNextClick);

    l_nocarlicplatenum = kvText(ts_no_car, "l_nocarlicplatenum", {0.2, 0.35, 0.6, 0.12}, pageSize, 36);
    l_cusname = kvText(ts_was_car, "l_cusname", {0.2, 0.3, 0.6, 0.1}, pageSize, 28);
    lservicename = kvText(ts_was_car, "lservicename", {0.2, 0.42, 0.6, 0.1}, pageSize, 28);
    lscheduledtime = kvText(ts_was_car, "lscheduledtime", {0.2, 0.54, 0.6, 0.1}, pageSize, 28);
    for (int i = 0; i < 4; ++i) {
        // Index 0 belongs to page four, hence pages[3 + i] and the names btn_back4 to btn_back7.
        btn_backs[size_t(i)] = kvHotSpot(pages[3 + i], QStringLiteral("btn_back%1").arg(i + 4), kBackArea, pageSize);
        connect(btn_backs[size_t(i)], &QPushButton::clicked, this, &TZCFM_kiosk_vuv_frm::ShowServicesPage);
    }

    connect(timer_time, &QTimer::timeout, this, &TZCFM_kiosk_vuv_frm::timer_timeTimer);
    timer_time->start();

    // The types are read once here and not per customer; chooseDirection searches this list, so
    // the kiosk has to be reopened to pick up changed service types.
    m_serviceTypes = LoadKioskServiceTypes();
    preparePromotions(5);
    // The pictures in page order; the first that cannot be read ends the creation.
    const char *const files[] = {"page1.jpg", "page2.jpg", "page3.jpg", "page4.jpg",
                                 "page5.jpg", "page6.jpg", "page7.jpg"};
    for (int i = 0; i < 7; ++i) {
        // The names are simply joined, so the folder must end with its separator: "pics" would
        // give "picspage1.jpg".
        const QString file = folder + QLatin1String(files[i]);
        QImageReader reader(file);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            // The reader is kept in a variable so that its error text can be reported with the
            // file name. Pages after the failed one stay without a picture.
            m_loadError = file + QStringLiteral(": ") + reader.errorString();
            break;
        }
        pages[i]->setPixmap(QPixmap::fromImage(picture));
    }
    if (Loaded())
        ShowServicesPage();
    FinishCreate();
}

TZCFM_kiosk_vuv_frm::~TZCFM_kiosk_vuv_frm() = default;

QWidget *TZCFM_kiosk_vuv_frm::CurrentPage() const
{
    return page_control->currentWidget();
}

// With idle set, the countdown back to the start begins at once. The registration methods pass
// false and start it themselves after printing, so the printing does not use up the customer's
// reading time.
void TZCFM_kiosk_vuv_frm::showPage(QWidget *page, bool idle)
{
    page_control->setCurrentWidget(page);
    if (idle)
        timer_idle->start();
}

// The start page needs no timeout, so the countdown is stopped. The earlier group and service type
// stay in their members until the next choice overwrites them. The clock is refreshed at once
// instead of waiting for the next tick.
void TZCFM_kiosk_vuv_frm::ShowServicesPage()
{
    timer_idle->stop();
    page_control->setCurrentWidget(ts_services);
    timer_timeTimer();
}

// The plate is emptied so that the next customer does not see or extend the previous one. The idle
// countdown begun in chooseGroup is not touched here.
void TZCFM_kiosk_vuv_frm::ShowIdentifyPage()
{
    page_control->setCurrentWidget(ts_identify);
    l_LicPlateNum->clear();
}

void TZCFM_kiosk_vuv_frm::chooseGroup(int group)
{
    m_group = group;
    showPage(ts_services2, true);
}

void TZCFM_kiosk_vuv_frm::btn_serviceMechanicalClick()
{
    chooseGroup(10);
}

void TZCFM_kiosk_vuv_frm::btn_serviceKaroserialClick()
{
    chooseGroup(20);
}

// Skips the direction page and registers nothing; the customer only sees the assistant page.
void TZCFM_kiosk_vuv_frm::btn_serviceGarantialClick()
{
    showPage(ts_assitance, true);
}

// The group gives 1 or 2 and taking out adds 2: bodywork out is 2 + 2 = 4, mechanical in is 1 + 0
// = 1. Any group other than 20 counts as mechanical, so a new group needs its own case here.
void TZCFM_kiosk_vuv_frm::chooseDirection(bool in)
{
    // Mechanical in 1, bodywork in 2, mechanical out 3, bodywork out 4.
    m_selectedButton = (m_group == 20 ? 2 : 1) + (in ? 0 : 2);
    m_current = KioskServiceTypeOfButton(m_serviceTypes, m_selectedButton);
    // Without a service type of the choice nothing is registered under another one: the
    // customer is sent to the assistant.
    if (!m_current) {
        showPage(ts_assitance, true);
        return;
    }
    // An appointment is found by the plate, so registration waits for the Next button, and
    // m_current carries the chosen service over the plate page.
    if (in)
        ShowIdentifyPage();
    else
        RegisterUnscheduledArrival();
}

void TZCFM_kiosk_vuv_frm::btn_serviceINClick()
{
    chooseDirection(true);
}

void TZCFM_kiosk_vuv_frm::btn_serviceOUTClick()
{
    chooseDirection(false);
}

void TZCFM_kiosk_vuv_frm::KioskKeyboardClick(QPushButton *key)
{
    if (l_LicPlateNum->text().size() < kPlateLength)
        l_LicPlateNum->setText(l_LicPlateNum->text() + key->toolTip());
}

void TZCFM_kiosk_vuv_frm::btn_identBackClick()
{
    ShowServicesPage();
}

void TZCFM_kiosk_vuv_frm::btn_identClearClick()
{
    l_LicPlateNum->clear();
}

void TZCFM_kiosk_vuv_frm::btn_identNextClick()
{
    RegisterScheduledArrival();
}

void TZCFM_kiosk_vuv_frm::timer_timeTimer()
{
    l_timeMain->setText(KioskClockText());
    l_dateMain->setText(KioskDateLine());
}

void TZCFM_kiosk_vuv_frm::timer_idleTimer()
{
    ShowServicesPage();
}

// A refused arrival leaves the present page standing and prints nothing. On success the ticket
// page is shown before printing starts.
void TZCFM_kiosk_vuv_frm::RegisterUnscheduledArrival()
{
    if (!m_current)
        return;
    TKioskArrival arrival;
    if (!takeUnscheduledArrival(*m_current, arrival))
        return;
    showPage(ts_get_ticket, false);
    PrintKioskTicket(KioskTicketOf(*m_current, arrival, QString()), this);
    timer_idle->start();
}

void TZCFM_kiosk_vuv_frm::RegisterScheduledArrival()
{
    if (!m_current)
        return;
    const QString plate = l_LicPlateNum->text();
    TKioskArrival arrival;
    if (!takeScheduledArrival(*m_current, plate, arrival)) {
        // Among the failures, -2 alone switches to the page that repeats the typed plate. After
        // any other failure the plate page stays, with the plate still in it for another try.
        if (arrival.ticketNumber == -2) {
            l_nocarlicplatenum->setText(plate);
            showPage(ts_no_car, true);
        }
        return;
    }
    // The labels are filled before the page comes to the front, so the previous customer's data
    // does not appear.
    l_cusname->setText(arrival.customerName);
    lservicename->setText(m_current->buttonText1);
    lscheduledtime->setText(KioskAppointmentText(arrival.appointment));
    showPage(ts_was_car, false);
    PrintKioskTicket(KioskTicketOf(*m_current, arrival, plate), this);
    timer_idle->start();
}

void ShowPictureKiosk()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString folder = dm ? dm->GetSysParamStr(QStringLiteral("zcfm_vuv_kiosk_path")) : QString();
    TZCFM_kiosk_vuv_frm form(folder, QApplication::activeWindow());
    // A picture that failed to load ends the opening here, before the window is ever shown.
    if (!form.Loaded()) {
        AppMessageDlg(form.LoadError(), mtError, mbOK);
        return;
    }
    // The maximized flag is added to the present state, so other window flags survive. The form
    // lives on the stack and is destroyed once exec returns.
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}
