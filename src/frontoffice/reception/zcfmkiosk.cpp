/*
 * Runs a full-screen reception kiosk with three screens in one stacked layout: choice of service,
 * entry of the licence plate, and result. A tap on a service button stores its number in
 * m_selectedButton, from which the later steps look up the service type again. A scheduled type
 * goes on to the plate screen and an unscheduled one straight to registration; both end on the
 * result screen with a printed ticket. The idle timer runs from the result and is stopped when the
 * services screen returns. ShowReceptionKiosk is the entry and checks settings and rights before
 * it opens the form.
 */
#include "frontoffice/reception/zcfmkiosk.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcfmadvertisement.h"
#include "controls/zkioskbtn.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/core/kiosklayout.h"
#include "frontoffice/reception/zcfmkioskvuv.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>


namespace {

QString kiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

const QColor kScreenColor(51, 0, 153);
const QColor kBarColor(255, 102, 0);

// The instruction line of the services screen: the buttons start below it.
constexpr int kInstructionTop = 110, kInstructionHeight = 40;
constexpr int kServiceButtonWidth = 560, kServiceButtonHeight = 100;
// The pitch is the distance from the left edge of one key to the next: 90 pixels of key and 14 of
// gap. The same step is used between the rows.
constexpr int kKeySize = 90, kKeyPitch = 104;

// A surface of one colour with white text: the screens and their boxes.
template <class T> T *kiSurface(QWidget *parent, const char *name, const QColor &colour)
{
    auto *surface = new T(parent);
    surface->setObjectName(QLatin1String(name));
    // A plain child widget doesn't paint its own background, so without this the Window colour set
    // below would not show.
    surface->setAutoFillBackground(true);
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    surface->setPalette(palette);
    return surface;
}

QWidget *kiScreen(QWidget *parent, const char *name)
{
    return kiSurface<QWidget>(parent, name, kScreenColor);
}

QLabel *kiLabel(QWidget *parent, const char *name, const QString &text, int points, Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(points);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// The layout installs itself on the box and belongs to it, which is why its pointer isn't kept;
// the callers reach it through layout().
QFrame *kiBox(QWidget *parent, const char *name)
{
    QFrame *box = kiSurface<QFrame>(parent, name, kBarColor);
    new QVBoxLayout(box);
    return box;
}

// The width can be chosen but the height is kKeySize; the service buttons set their own height
// after the call.
TZKioskBtn *kiKey(QWidget *parent, const QString &name, const QString &caption, int width = kKeySize)
{
    auto *key = new TZKioskBtn(parent);
    key->setObjectName(name);
    key->setText(caption);
    key->SetColor(kBarColor);
    key->setFixedSize(width, kKeySize);
    // Tapping a key leaves the keyboard focus where it is.
    key->setFocusPolicy(Qt::NoFocus);
    // Large enough to read standing at the terminal.
    QFont font = key->font();
    font.setPointSize(20);
    key->setFont(font);
    return key;
}

} // namespace

// Builds all three screens once and places the controls by pixel positions worked out from the
// primary screen's size. The positions are not recalculated when the form is resized later. The
// worked numbers below are for a screen 1280 wide.
TZCFM_kiosk_frm::TZCFM_kiosk_frm(QWidget *owner) : TZKioskFormBase(owner)
{
    SetName(QStringLiteral("ZCFM_kiosk_frm"));
    // Without a primary screen a size of 1280 by 1024 is assumed, so the calculations below have
    // something to work with.
    const QRect screen = (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                           : QRect(0, 0, 1280, 1024));
    m_screenSize = screen.size();
    resize(m_screenSize);
    m_screens = new QStackedLayout(this);
    m_screens->setContentsMargins(0, 0, 0, 0);

    // The services screen.
    panel_services = kiScreen(this, "panel_services");
    // The data module may be missing; the welcome line is then left empty.
    Tdata_mod *dm = Tdata_mod::Instance();
    ZLabel1 = kiLabel(panel_services, "ZLabel1",
                      dm ? dm->GetSysParamStr(QStringLiteral("kiosk_welcome_label")) : QString(), 28);
    // Centred between the clock columns, which it must not cover.
    ZLabel1->setGeometry(320, 20, std::max(0, screen.width() - 640), 60);
    ZLabel4 = kiLabel(panel_services, "ZLabel4", kiText(2002502, "Hozzáéréssel jelölje meg a munkahelyet"), 18);
    ZLabel4->setGeometry(0, kInstructionTop, screen.width(), kInstructionHeight);
    l_timeMain = kiLabel(panel_services, "l_timeMain", QString(), 20, Qt::AlignRight | Qt::AlignVCenter);
    l_timeMain->setGeometry(screen.width() - 220, 20, 200, 40);
    l_dateMain = kiLabel(panel_services, "l_dateMain", QString(), 12, Qt::AlignRight | Qt::AlignVCenter);
    l_dateMain->setGeometry(screen.width() - 320, 60, 300, 30);
    // The buttons are numbered from 1 to 8 and stored at index n - 1. They get neither caption nor
    // position here: placeServiceButtons fills or hides them once the service types are loaded.
    // The lambda copies the pointer, as the variable is gone after each pass.
    for (int n = 1; n <= 8; ++n) {
        TZKioskBtn *button = kiKey(panel_services, QStringLiteral("kbtn_%1").arg(n), QString(), kServiceButtonWidth);
        button->setFixedHeight(kServiceButtonHeight);
        button->SetButtonID(n);
        kbtn_services[size_t(n - 1)] = button;
        connect(button, &QPushButton::clicked, this, [this, button] { kbtn_MainButtonClick(button); });
    }
    ZPanel1 = kiBox(panel_services, "ZPanel1");
    ZPanel1->layout()->addWidget(kiLabel(ZPanel1, "RLabel6", QString(), 12));
    ZPanel1->hide();
    m_screens->addWidget(panel_services);

    // The plate screen: digits, then three rows of letters as on a typewriter.
    panel_identify = kiScreen(this, "panel_identify");
    ZLabel5 = kiLabel(panel_identify, "ZLabel5", kiText(2002493, "Adja meg a gépkocsi rendszámát"), 20);
    ZLabel5->setGeometry(0, 40, screen.width(), 50);
    l_timeIdent = kiLabel(panel_identify, "l_timeIdent", QString(), 20, Qt::AlignRight | Qt::AlignVCenter);
    l_timeIdent->setGeometry(screen.width() - 220, 20, 200, 40);
    l_dateIdent = kiLabel(panel_identify, "l_dateIdent", QString(), 12, Qt::AlignRight | Qt::AlignVCenter);
    l_dateIdent->setGeometry(screen.width() - 320, 60, 300, 30);
    e_LicPlateNum = new QLineEdit(panel_identify);
    e_LicPlateNum->setObjectName(QStringLiteral("e_LicPlateNum"));
    // Read-only stops direct typing into the field, while setText from the key handlers still
    // works. On this screen the plate is put together from the digits and capital letters of the
    // keys.
    e_LicPlateNum->setReadOnly(true);
    e_LicPlateNum->setAlignment(Qt::AlignCenter);
    QFont plateFont = e_LicPlateNum->font();
    plateFont.setPointSize(36);
    e_LicPlateNum->setFont(plateFont);
    // The widest row has eleven keys, ten digits and the delete key: 11 * 104 = 1144. On 1280
    // pixels that leaves 68 on the left. The plate field leaves out the gap after the last key,
    // 1144 - 14 = 1130, so its right edge meets that of the delete key at 1198.
    const int keyboardWidth = 11 * kKeyPitch;
    const int left = std::max(0, (screen.width() - keyboardWidth) / 2);
    e_LicPlateNum->setGeometry(left, 110, keyboardWidth - (kKeyPitch - kKeySize), 80);
    const char *const rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    int y = 220;
    // Each row starts at the same left edge. The caption of a key is also what it types, since
    // KioskKeyboardClick appends the key's text.
    for (const char *row : rows) {
        int x = left;
        for (const char *c = row; *c; ++c, x += kKeyPitch) {
            TZKioskBtn *key = kiKey(panel_identify, QStringLiteral("kbtn_key_%1").arg(QLatin1Char(*c)), QString(QLatin1Char(*c)));
            key->move(x, y);
            kbtn_keys << key;
            connect(key, &QPushButton::clicked, this, [this, key] { KioskKeyboardClick(key); });
        }
        // Comparing the pointers picks out the digit row. After its ten keys x stands one pitch
        // behind the last, so the delete key becomes the eleventh key of that row.
        if (row == rows[0]) {
            kbtn_keyDel = kiKey(panel_identify, QStringLiteral("kbtn_keyDel"), QStringLiteral("<-"));
            kbtn_keyDel->move(x, y);
        }
        y += kKeyPitch;
    }
    // After four rows y is 220 + 4 * 104 = 636, so these keys start right below the letters; the
    // exit key sits one further row down, at 740. They are two key sizes wide, 180 pixels, so OK
    // at three pitches (312) clears the first one.
    kbtn_keyDELETE = kiKey(panel_identify, QStringLiteral("kbtn_keyDELETE"), kiText(2002494, "javítás"), 2 * kKeySize);
    kbtn_keyDELETE->move(left, y);
    kbtn_keyOK = kiKey(panel_identify, QStringLiteral("kbtn_keyOK"), QStringLiteral("OK"), 2 * kKeySize);
    kbtn_keyOK->move(left + 3 * kKeyPitch, y);
    kbtn_keyExit = kiKey(panel_identify, QStringLiteral("kbtn_keyExit"), kiText(2002486, "vissza"), 2 * kKeySize);
    kbtn_keyExit->move(left + keyboardWidth - 2 * kKeyPitch, y + kKeyPitch);
    connect(kbtn_keyDel, &QPushButton::clicked, this, &TZCFM_kiosk_frm::kbtn_keyDelClick);
    connect(kbtn_keyDELETE, &QPushButton::clicked, this, &TZCFM_kiosk_frm::kbtn_keyDELETEClick);
    connect(kbtn_keyOK, &QPushButton::clicked, this, &TZCFM_kiosk_frm::kbtn_keyOKClick);
    connect(kbtn_keyExit, &QPushButton::clicked, this, &TZCFM_kiosk_frm::kbtn_keyExitClick);
    m_screens->addWidget(panel_identify);

    // The result screen.
    panel_info = kiScreen(this, "panel_info");
    l_timeInfo = kiLabel(panel_info, "l_timeInfo", QString(), 20, Qt::AlignRight | Qt::AlignVCenter);
    l_timeInfo->setGeometry(screen.width() - 220, 20, 200, 40);
    l_dateInfo = kiLabel(panel_info, "l_dateInfo", QString(), 12, Qt::AlignRight | Qt::AlignVCenter);
    l_dateInfo->setGeometry(screen.width() - 320, 60, 300, 30);
    const int captionLeft = screen.width() / 6, valueLeft = screen.width() / 6 + 260;
    // Makes a caption aligned right and its value aligned left on the same line. At 1280 pixels
    // the caption runs from 213 to 453 and the value starts at 473, leaving a gap of 20. The
    // returned pair is unpacked into the two members by std::tie.
    const auto pair = [&](const char *caption, int id, const char *text, const char *value, int top) {
        QLabel *c = kiLabel(panel_info, caption, kiText(id, text), 20, Qt::AlignRight | Qt::AlignVCenter);
        c->setGeometry(captionLeft, top, 240, 44);
        QLabel *v = kiLabel(panel_info, value, QString(), 20, Qt::AlignLeft | Qt::AlignVCenter);
        v->setGeometry(valueLeft, top, screen.width() - valueLeft - 40, 44);
        return std::pair{c, v};
    };
    std::tie(l_inf_customerName, l_inf_customerNameValue) =
        pair("l_inf_customerName", 2002487, "ügyfél:", "l_inf_customerNameValue", 120);
    std::tie(l_inf_serviceTypeName, l_inf_serviceTypeNameValue) =
        pair("l_inf_serviceTypeName", 2002488, "munkahely:", "l_inf_serviceTypeNameValue", 180);
    // The second line of the service name sits directly under the first: 180 + 44 = 224. It has no
    // caption, so it is made outside the helper.
    l_inf_serviceTypeNameValue2 = kiLabel(panel_info, "l_inf_serviceTypeNameValue2", QString(), 20, Qt::AlignLeft | Qt::AlignVCenter);
    l_inf_serviceTypeNameValue2->setGeometry(valueLeft, 224, screen.width() - valueLeft - 40, 44);
    std::tie(l_inf_termin, l_inf_terminValue) = pair("l_inf_termin", 2002489, "időpont:", "l_inf_terminValue", 290);
    // The four message boxes share this one area and would cover each other, so no more than one
    // may be visible; showBox keeps to that.
    const QRect boxArea(screen.width() / 8, 370, screen.width() * 3 / 4, 220);
    // Moves the labels from the result screen into the box, in the order of the list, and hides
    // the box until an arrival needs it.
    const auto box = [&](const char *name, const QList<QLabel *> &lines) {
        QFrame *frame = kiBox(panel_info, name);
        frame->setGeometry(boxArea);
        for (QLabel *line : lines) {
            line->setParent(frame);
            frame->layout()->addWidget(line);
        }
        frame->hide();
        return frame;
    };
    // Made before its box because the text is only known at the arrival and the member has to stay
    // reachable. Its place in the list below puts it between the two fixed lines; l_licplatenum is
    // handled the same way.
    l_tolerance = kiLabel(panel_info, "l_tolerance", QString(), 18);
    panel_inf_lateIncome = box("panel_inf_lateIncome",
                               {kiLabel(panel_info, "l_late1", kiText(2002482, "Az Ön késése túllépte a"), 18), l_tolerance,
                                kiLabel(panel_info, "l_late2",
                                        kiText(2002485, "Vede el a sorszámát és keresse a szervis asistenst."), 18)});
    panel_inf_toleratedIncome =
        box("panel_inf_toleratedIncome",
            {kiLabel(panel_info, "l_ontime1", kiText(2002501, "Köszönyuk, hogy időben érkezett."), 18),
             kiLabel(panel_info, "l_ontime2", kiText(2002496, "Vedel el a sorszámát."), 18)});
    l_licplatenum = kiLabel(panel_info, "l_licplatenum", QString(), 24);
    panel_inf_LicPlateNotExist =
        box("panel_inf_LicPlateNotExist",
            {kiLabel(panel_info, "l_noplate1", kiText(2002497, "Ez a rendszám"), 18), l_licplatenum,
             kiLabel(panel_info, "l_noplate2", kiText(2002498, "nincsen a rendelések között."), 18),
             kiLabel(panel_info, "l_noplate3", kiText(2002499, "Keresse a szerviz asistenst."), 18)});
    panel_inf_noScheduled =
        box("panel_inf_noScheduled", {kiLabel(panel_info, "l_nosched1", kiText(2002496, "Vegye el a sorszámát."), 18),
                                      kiLabel(panel_info, "l_nosched2", kiText(2002495, "Köszönjük, hogy meglátogatott."), 18)});
    kbtn_infOK = kiKey(panel_info, QStringLiteral("kbtn_infOK"), QStringLiteral("OK"), 2 * kKeySize);
    kbtn_infOK->move(screen.width() / 2 - 2 * kKeySize - 20, boxArea.bottom() + 40);
    kbtn_infExit = kiKey(panel_info, QStringLiteral("kbtn_infExit"), kiText(2002486, "vissza"), 2 * kKeySize);
    kbtn_infExit->move(screen.width() / 2 + 20, boxArea.bottom() + 40);
    connect(kbtn_infOK, &QPushButton::clicked, this, &TZCFM_kiosk_frm::kbtn_infOKClick);
    connect(kbtn_infExit, &QPushButton::clicked, this, &TZCFM_kiosk_frm::kbtn_infExitClick);
    m_screens->addWidget(panel_info);

    // The clock labels are still empty at this point. They don't wait for the first tick, because
    // ShowServicesScreen below fills them at once.
    connect(timer_time, &QTimer::timeout, this, &TZCFM_kiosk_frm::timer_timeTimer);
    timer_time->start();

    // The service types have to be loaded before the buttons are placed, as their number sets the
    // row height and their texts the captions.
    m_serviceTypes = LoadKioskServiceTypes();
    preparePromotions(8);
    placeServiceButtons();
    ShowServicesScreen();
    FinishCreate();
}

TZCFM_kiosk_frm::~TZCFM_kiosk_frm() = default;

// Meant to run once, from the constructor: each call creates new hint labels for the scheduled
// types and doesn't remove earlier ones. It needs ZLabel4 in its final place, since the rows start
// below it.
void TZCFM_kiosk_frm::placeServiceButtons()
{
    // QRect::bottom() is the last row inside the rectangle: 110 + 40 - 1 = 149. Adding 1 gives
    // 150, the first free row.
    const int instructionBottom = ZLabel4->geometry().bottom() + 1;
    // Without service types nothing is shared out and no button shows.
    const int rowHeight =
        qiro::frontoffice::KioskRowHeight(m_screenSize.height(), instructionBottom, int(m_serviceTypes.size()));
    for (int n = 1; n <= 8; ++n) {
        TZKioskBtn *button = kbtn_services[size_t(n - 1)];
        // The first service type of the button's number in name order shows on it.
        const TKioskServiceType *type = KioskServiceTypeOfButton(m_serviceTypes, n);
        // A number without a service type leaves its button hidden, and the other buttons keep the
        // places that belong to their own numbers.
        if (!type) {
            button->hide();
            continue;
        }
        button->setText(type->buttonText1);
        button->SetCaption2ndLine(type->buttonText2);
        button->move(qiro::frontoffice::KioskButtonLeft(n, m_screenSize.width(), button->width()),
                     qiro::frontoffice::KioskButtonTop(n, rowHeight, instructionBottom, button->height(),
                                                       m_screenSize.height()));
        button->show();
        // Only scheduled types get the hint to see the assistant when nothing is booked; it starts
        // 4 pixels under the button. The temporary name lives until the end of the statement, long
        // enough for kiLabel to take it over as the object name.
        if (type->scheduled) {
            QLabel *assist = kiLabel(panel_services, QStringLiteral("LAssist_%1").arg(n).toLatin1().constData(),
                                     kiText(2002500, "Ha nincsen megrendelve, keresse a szerviz asistenst."), 13);
            assist->setGeometry(button->x(), button->y() + button->height() + 4, button->width(), 27);
        }
    }
}

// Looked up anew from the selected button on each call. The result is null when no service type
// belongs to that number, and the callers test for it.
const TKioskServiceType *TZCFM_kiosk_frm::CurrentServiceType() const
{
    return KioskServiceTypeOfButton(m_serviceTypes, m_selectedButton);
}

QWidget *TZCFM_kiosk_frm::CurrentScreen() const
{
    return m_screens->currentWidget();
}

void TZCFM_kiosk_frm::ShowServicesScreen()
{
    // Stopping the timer matters when the customer leaves the result before it runs out. Otherwise
    // it could fire while the next customer is typing a plate and throw them back to this screen.
    timer_idle->stop();
    m_screens->setCurrentWidget(panel_services);
    timer_timeTimer();
}

// The field is cleared on entry so that the plate of the previous customer is not left in it.
void TZCFM_kiosk_frm::ShowIdentifyScreen()
{
    m_screens->setCurrentWidget(panel_identify);
    e_LicPlateNum->clear();
}

// The number has to be stored before the lookup, because CurrentServiceType reads
// m_selectedButton. If no service type belongs to it, the earlier selection is put back and the
// screen stays as it is. A null button or a number of 0 or less is ignored.
void TZCFM_kiosk_frm::kbtn_MainButtonClick(TZKioskBtn *button)
{
    const int id = button ? button->ButtonID() : 0;
    if (id <= 0)
        return;
    const int previous = m_selectedButton;
    m_selectedButton = id;
    const TKioskServiceType *type = CurrentServiceType();
    if (!type) {
        m_selectedButton = previous;
        return;
    }
    if (type->scheduled)
        ShowIdentifyScreen();
    else
        RegisterUnscheduledArrival();
}

void TZCFM_kiosk_frm::KioskKeyboardClick(TZKioskBtn *key)
{
    e_LicPlateNum->setText(e_LicPlateNum->text() + key->text());
}

// chop on an empty text leaves it empty, so the key can be tapped at any time. It takes off one
// character, whereas kbtn_keyDELETE clears the whole plate.
void TZCFM_kiosk_frm::kbtn_keyDelClick()
{
    QString plate = e_LicPlateNum->text();
    plate.chop(1);
    e_LicPlateNum->setText(plate);
}

void TZCFM_kiosk_frm::kbtn_keyDELETEClick()
{
    e_LicPlateNum->clear();
}

void TZCFM_kiosk_frm::kbtn_keyOKClick()
{
    RegisterScheduledArrival();
}

void TZCFM_kiosk_frm::kbtn_keyExitClick()
{
    ShowServicesScreen();
}

void TZCFM_kiosk_frm::kbtn_infOKClick()
{
    ShowServicesScreen();
}

void TZCFM_kiosk_frm::kbtn_infExitClick()
{
    ShowServicesScreen();
}

void TZCFM_kiosk_frm::timer_idleTimer()
{
    ShowServicesScreen();
}

// Sets the labels of all three screens, including the two that are hidden, so a change of screen
// never brings up an old time.
void TZCFM_kiosk_frm::timer_timeTimer()
{
    const QString time = KioskClockText();
    for (QLabel *clock : {l_timeMain, l_timeIdent, l_timeInfo})
        clock->setText(time);
    const QString date = KioskDateLine();
    for (QLabel *line : {l_dateMain, l_dateIdent, l_dateInfo})
        line->setText(date);
}

// Shows or hides each caption together with its value, so no caption is left standing without one.
void TZCFM_kiosk_frm::setInfoCaptions(bool customer, bool service, bool appointment)
{
    for (QLabel *l : {l_inf_customerName, l_inf_customerNameValue})
        l->setVisible(customer);
    for (QLabel *l : {l_inf_serviceTypeName, l_inf_serviceTypeNameValue, l_inf_serviceTypeNameValue2})
        l->setVisible(service);
    for (QLabel *l : {l_inf_termin, l_inf_terminValue})
        l->setVisible(appointment);
}

// Shows the given box and hides the other three. With nullptr no box matches, so all four are
// hidden.
void TZCFM_kiosk_frm::showBox(QFrame *box)
{
    for (QFrame *b : {panel_inf_lateIncome, panel_inf_toleratedIncome, panel_inf_LicPlateNotExist, panel_inf_noScheduled})
        b->setVisible(b == box);
}

// The path without a plate. The result screen is prepared first, while it is still hidden, but is
// brought up only once an arrival was taken. If that fails, the customer stays on the services
// screen and no ticket is printed.
void TZCFM_kiosk_frm::RegisterUnscheduledArrival()
{
    const TKioskServiceType *type = CurrentServiceType();
    if (!type)
        return;
    showBox(panel_inf_noScheduled);
    // Only the service lines are shown, as neither a customer name nor an appointment is displayed
    // on this path.
    setInfoCaptions(false, true, false);
    l_inf_serviceTypeNameValue->setText(type->buttonText1);
    l_inf_serviceTypeNameValue2->setText(type->buttonText2);
    TKioskArrival arrival;
    if (!takeUnscheduledArrival(*type, arrival))
        return;
    m_screens->setCurrentWidget(panel_info);
    PrintTicket(KioskTicketOf(*type, arrival, QString()));
    // Started after the printing, so the time spent on the ticket doesn't shorten the time the
    // result is shown.
    timer_idle->start();
}

// The path with a plate has three outcomes. An arrival that was taken shows its data and prints a
// ticket; a ticket number of -2 shows the box for an unknown plate; any other failure returns and
// leaves the plate screen with the text still in the field.
void TZCFM_kiosk_frm::RegisterScheduledArrival()
{
    const TKioskServiceType *type = CurrentServiceType();
    if (!type)
        return;
    const QString plate = e_LicPlateNum->text();
    TKioskArrival arrival;
    const bool given = takeScheduledArrival(*type, plate, arrival);
    if (!given && arrival.ticketNumber != -2)
        return;
    // Removes the box of the previous arrival before the new outcome picks its own.
    showBox(nullptr);
    l_inf_serviceTypeNameValue->setText(type->buttonText1);
    l_inf_serviceTypeNameValue2->setText(type->buttonText2);
    if (!given) {
        m_screens->setCurrentWidget(panel_info);
        // With no booking found there is nothing to put beside the captions, so they are all
        // hidden, including the service lines filled above. The box repeats the plate as typed,
        // and no ticket is printed.
        setInfoCaptions(false, false, false);
        l_licplatenum->setText(plate);
        showBox(panel_inf_LicPlateNotExist);
        timer_idle->start();
        return;
    }
    m_screens->setCurrentWidget(panel_info);
    setInfoCaptions(true, true, true);
    l_inf_customerNameValue->setText(arrival.customerName);
    l_inf_terminValue->setText(KioskAppointmentText(arrival.appointment));
    // The ticket is put together before the box is chosen, because whether the customer counts as
    // late is read from it. The same ticket is then printed, so screen and paper agree.
    const TKioskTicket ticket = KioskTicketOf(*type, arrival, plate);
    if (ticket.late) {
        // The tolerated minutes of the service type take the place of %s: with a tolerance of 10
        // the line reads "tolérált 10 percet."
        l_tolerance->setText(FormatB(kiText(2002483, "tolérált %s percet."), {QString::number(type->toleratedIncome)}));
        showBox(panel_inf_lateIncome);
    } else {
        showBox(panel_inf_toleratedIncome);
    }
    PrintTicket(ticket);
    timer_idle->start();
}

void TZCFM_kiosk_frm::PrintTicket(const TKioskTicket &ticket)
{
    PrintKioskTicket(ticket, this);
}

// Opens one of two kiosks after its checks, in this order: the data module exists, the
// ZCFM_enabled parameter is set, the user has the right. A failed parameter or right is reported
// by a message, a missing data module is not.
void ShowReceptionKiosk()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!dm->GetSysParamFlag(QStringLiteral("ZCFM_enabled"))) {
        dm->ShowSysParamNotSet(QStringLiteral("ZCFM_enabled"));
        return;
    }
    if (!HasRight(QStringLiteral("zcfm_func_kiosk"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("zcfm_func_kiosk"));
        return;
    }
    // The picture kiosk needs both conditions: system type 5 and a configured path. With the path
    // empty, an installation of that type gets the ordinary kiosk below.
    if (dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5 &&
        !dm->GetSysParamStr(QStringLiteral("zcfm_vuv_kiosk_path")).isEmpty()) {
        ShowPictureKiosk();
        return;
    }
    // The form lives on the stack and exec blocks, so this function returns only after the kiosk
    // was closed and its screens are gone.
    TZCFM_kiosk_frm form(QApplication::activeWindow());
    // Maximised as exec shows it, so that it is modal.
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}
