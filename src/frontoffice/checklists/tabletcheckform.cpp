/*
 * Runs the tablet check of one work order: a modal dialog with a stack of pages, through which
 * m_walk leads step by step. ShowTabletCheck drives it in a fixed order: create the data module,
 * build the form, fill the opening, load, run, release the locks, save the header.
 * LoadChecklistDatas takes one server reply into m_header, m_steps, m_allItems, m_jobs and
 * m_promos, and the widgets are drawn from these. A change of page goes through m_walk and then
 * arrangePage. Edits to tyres, body marks and remarks stay in m_header or the widgets until
 * HeaderSave collects them, while a decision on a job is sent to the server at once.
 */
#include "frontoffice/checklists/tabletcheckform.h"
#include "base/datetext.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcfmadvertisement.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/amounts.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/checklists/servicemenu.h"
#include "frontoffice/checklists/tabletitemstatus.h"
#include "frontoffice/checklists/tabletsettings.h"
#include "frontoffice/touch/signaturepad.h"
#include "frontoffice/checklists/tabletoutput.h"
#include "frontoffice/touch/tabletpicks.h"
#include "frontoffice/touch/virtualkeyboardform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include <typeinfo>

using namespace qiro::frontoffice;

namespace {

// A field that is absent or null reads as an empty string, so callers compare with a letter such
// as "y" without first testing that the field exists.
QString tcText(const QVariantMap &row, const char *field)
{
    return row.value(QLatin1String(field)).toString();
}

// The stack's index of each page number (3 is only passed through).
int tcStackIndex(int page)
{
    // The indexes follow the order in which the constructor adds the pages: vehicle 0, request 1,
    // items 2, tyres 3, body 4, signatures 5. A page added in between shifts the later ones and
    // has to be followed here. Page 4 falls to the default.
    switch (page) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 5:
        return 3;
    case 6:
        return 4;
    case 7:
        return 5;
    default:
        return 2;
    }
}

// The constructor reads the tablet's own display settings from this profile section and done()
// writes them back, so both have to use the same section and keys.
const QString kTcSection = QStringLiteral("VNKINI_STORE");

// A place of a picture the checklist may name: opaque, empty and hidden until it has one.
QLabel *tcPictureLabel(QWidget *parent, const char *name)
{
    // The label belongs to its parent, so nobody deletes it by hand. It starts hidden because the
    // pictures arrive later, with the checklist's data.
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    // Several of these labels share one grid cell. The filled background makes the one in front
    // cover the others even where its picture is smaller than the cell.
    label->setAutoFillBackground(true);
    label->hide();
    return label;
}

// The picture in its place, shown; without one the place is emptied and hidden.
void tcShowPicture(QLabel *label, const QPixmap &picture)
{
    // Setting a null pixmap also drops the picture of an earlier load, so a reload cannot leave an
    // old one behind.
    label->setPixmap(picture);
    label->setVisible(!picture.isNull());
}

// The decimals of the default currency, or 0 without the data module. The job rows and the
// projected total both take them from here, so they are written with the same number of decimals.
int tcDefaultDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 0;
}

} // namespace

// ShowTabletCheck fills the opening only after this constructor has run, so nothing here may read
// m_opening; whatever depends on it belongs in LoadChecklistDatas.
TChecklist_tablet_ford_frm::TChecklist_tablet_ford_frm(TTabletOpening &opening, QWidget *owner)
    : QDialog(owner), m_opening(opening)
{
    setObjectName(QStringLiteral("Checklist_tablet_ford_frm"));
    setWindowTitle(QStringLiteral("FORD eCHECK"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    l_text_logo = new QLabel(QStringLiteral("eCHECK"), this);
    l_text_logo->setObjectName(QStringLiteral("l_text_logo"));
    // A label has no click signal, so a double click on the logo or the step title reaches
    // ShowSettings through eventFilter.
    l_text_logo->installEventFilter(this);
    l_step = new QLabel(this);
    l_step->setObjectName(QStringLiteral("l_step"));
    l_step->installEventFilter(this);
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(22);
    big.setBold(true);
    l_step->setFont(big);
    l_value = new QLabel(this);
    l_value->setObjectName(QStringLiteral("l_value"));
    b_keyboard = new QPushButton(QStringLiteral("⌨"), this);
    b_keyboard->setObjectName(QStringLiteral("b_keyboard"));
    b_keyboard->hide();
    connect(b_keyboard, &QPushButton::clicked, this, [this] { toggleKeyboard(); });
    b_menu = new QPushButton(QStringLiteral("☰"), this);
    b_menu->setObjectName(QStringLiteral("b_menu"));
    b_menu->setFixedSize(48, 48);
    connect(b_menu, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::ShowSettings);
    top->addWidget(l_text_logo);
    top->addWidget(l_step, 1);
    top->addWidget(new QLabel(QStringLiteral("Projected Invoice Value"), this));
    top->addWidget(l_value);
    top->addWidget(b_keyboard);
    top->addWidget(b_menu);
    layout->addLayout(top);

    auto *main = new QHBoxLayout;
    // The left side: the steps of the walk round the car (each number jumping to its
    // step), the parts of the job tapped in the list, the legends.
    p_left = new QWidget(this);
    p_left->setObjectName(QStringLiteral("p_left"));
    p_left->setFixedWidth(330);
    auto *left = new QVBoxLayout(p_left);
    left->setContentsMargins(0, 0, 0, 0);
    // The steps picture panel: the built-in drawing of the steps with their numbers, and
    // in the same place the checklist's own pictures, the one in front covering the rest.
    p_steps = new QWidget(p_left);
    p_steps->setObjectName(QStringLiteral("p_steps"));
    auto *stepsPanel = new QGridLayout(p_steps);
    stepsPanel->setContentsMargins(0, 0, 0, 0);
    p_step_layer = new QWidget(p_steps);
    p_step_layer->setObjectName(QStringLiteral("p_step_layer"));
    // The drawing and the three pictures lie in the same cell. showStepIndicator decides which are
    // visible and which is raised to the front.
    stepsPanel->addWidget(p_step_layer, 0, 0);
    img_steps = tcPictureLabel(p_steps, "img_steps");
    img_additional_service = tcPictureLabel(p_steps, "img_additional_service");
    img_tyres = tcPictureLabel(p_steps, "img_tyres");
    for (QLabel *picture : {img_steps, img_additional_service, img_tyres})
        stepsPanel->addWidget(picture, 0, 0);
    auto *steps = new QGridLayout(p_step_layer);
    steps->setContentsMargins(0, 0, 0, 0);
    const QStringList stepTexts = TabletStepTexts();
    // The eight numbers stand two to a row, each with its text on the right. Number 5 gets row
    // (5-1)/2 = 2 and columns 0 and 1; number 6 gets the same row and columns 2 and 3.
    for (int n = 1; n <= 8; ++n) {
        auto *number = new QPushButton(QString::number(n), p_step_layer);
        number->setObjectName(QStringLiteral("l_step%1").arg(n));
        number->setFlat(true);
        number->setFixedSize(30, 30);
        // n is captured by value, so each button keeps its own number after the loop has ended.
        connect(number, &QPushButton::clicked, this, [this, n] { JumpToStepNumber(n); });
        auto *text = new QLabel(stepTexts.value(n - 1), p_step_layer);
        text->setObjectName(QStringLiteral("l_step_text%1").arg(n));
        text->setWordWrap(true);
        QFont small(QStringLiteral("Arial"));
        small.setPixelSize(10);
        text->setFont(small);
        steps->addWidget(number, (n - 1) / 2, ((n - 1) % 2) * 2);
        steps->addWidget(text, (n - 1) / 2, ((n - 1) % 2) * 2 + 1);
        // The list counts from 0, so number n is found at n - 1, as showStepIndicator reads it.
        stepNumbers << number;
    }
    left->addWidget(p_steps);
    l_detail_header = new QLabel(p_left);
    l_detail_header->setObjectName(QStringLiteral("l_detail_header"));
    left->addWidget(l_detail_header);
    l_hours = new QLabel(p_left);
    l_hours->setObjectName(QStringLiteral("l_hours"));
    tv_parts = new QTableWidget(0, 4, p_left);
    tv_parts->setObjectName(QStringLiteral("tv_parts"));
    tv_parts->setHorizontalHeaderLabels(
        {QStringLiteral("Part"), QStringLiteral("Name"), QString(), QStringLiteral("Qty")});
    tv_parts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(l_hours);
    left->addWidget(tv_parts, 1);
    l_mark_legend = new QLabel(QStringList{QStringLiteral("o = dents"), QStringLiteral("# = paint damages"),
                                           QStringLiteral("x = grille/mouldings"),
                                           QStringLiteral("/ = mirrors"), QStringLiteral("z = glass"),
                                           QStringLiteral("o = lamps"), QStringLiteral("c = corrosion")}
                                   .join(QLatin1Char('\n')),
                               p_left);
    l_mark_legend->setObjectName(QStringLiteral("l_mark_legend"));
    left->addWidget(l_mark_legend);
    l_legend = new QLabel(p_left);
    l_legend->setObjectName(QStringLiteral("l_legend"));
    l_legend->setWordWrap(true);
    left->addWidget(l_legend);
    l_value_left = new QLabel(p_left);
    l_value_left->setObjectName(QStringLiteral("l_value_left"));
    left->addWidget(l_value_left);
    main->addWidget(p_left);

    auto *right = new QVBoxLayout;
    pc_pages = new QStackedWidget(this);
    // The build methods also create widgets used further down in this constructor, such as
    // p_radio_key and the two signature date labels, so they run before the settings are applied.
    buildVehiclePage();
    // Page 2: the customer's initial request.
    pc_pages->addWidget(new QLabel(QStringLiteral("Initial Customer Request"), pc_pages));
    buildItemPage();
    buildTyresPage();
    buildBodyPage();
    buildSignaturePage();
    right->addWidget(pc_pages, 1);
    // The promotions of the step.
    auto *promos = new QHBoxLayout;
    // The index k is also the index into m_promoHeads: picture k belongs to the promotion stored
    // at that place by loadStepPromotions.
    for (int k = 0; k < 3; ++k) {
        auto *picture = new QPushButton(this);
        picture->setObjectName(QStringLiteral("img_promo%1").arg(k + 1));
        picture->setFixedSize(160, 90);
        picture->setIconSize(QSize(150, 80));
        picture->hide();
        connect(picture, &QPushButton::clicked, this, [this, k] { promoPictureClick(k); });
        promos->addWidget(picture);
        promoPictures << picture;
    }
    promos->addStretch();
    right->addLayout(promos);
    l_list_header = new QLabel(this);
    l_list_header->setObjectName(QStringLiteral("l_list_header"));
    right->addWidget(l_list_header);
    tv_jobs = new QTableWidget(0, 4, this);
    tv_jobs->setObjectName(QStringLiteral("tv_jobs"));
    tv_jobs->setHorizontalHeaderLabels({QString(), QStringLiteral("Status"), QStringLiteral("Date"),
                                        QStringLiteral("Value")});
    // The job's name takes the width that the status, date and value columns leave.
    tv_jobs->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tv_jobs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    right->addWidget(tv_jobs);
    // The column does not matter: a click anywhere in a row shows the parts of that row's job on
    // the left.
    connect(tv_jobs, &QTableWidget::cellClicked, this, [this](int row, int) { LoadFCJDatas(row); });
    main->addLayout(right, 1);
    layout->addLayout(main, 1);

    auto *buttons = new QHBoxLayout;
    b_last = new QPushButton(QStringLiteral("Last Step"), this);
    b_next = new QPushButton(QStringLiteral("Next Step"), this);
    b_close = new QPushButton(GetLangText(2212097, QStringLiteral("Bezár")), this);
    connect(b_last, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::LastStep);
    connect(b_next, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::NextStep);
    // accept() ends in the overridden done(), so this button too is held back while the mileage is
    // missing.
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(b_last);
    // The check leaves the tablet from the authorisation page.
    btn_print = new QPushButton(QStringLiteral("Nyomtatás"), this);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    btn_print->setToolTip(QStringLiteral("Nyomtatás, véglegesítés"));
    btn_pdf = new QPushButton(QStringLiteral("Előnézet"), this);
    btn_pdf->setObjectName(QStringLiteral("btn_pdf"));
    btn_pdf->setToolTip(QStringLiteral("Előnézett, Proforma"));
    btn_cr = new QPushButton(QStringLiteral("C.R."), this);
    btn_cr->setObjectName(QStringLiteral("btn_cr"));
    btn_cr->setToolTip(QStringLiteral("Send Report to Ford Central Reporting System"));
    connect(btn_print, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::btn_printClick);
    // The preview shares the handler of the print button; btn_printClick tells them apart by the
    // sender.
    connect(btn_pdf, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::btn_printClick);
    connect(btn_cr, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::btn_crClick);
    for (QPushButton *b : {btn_print, btn_pdf, btn_cr})
        buttons->addWidget(b);
    buttons->addStretch();
    img_brand_logo = tcPictureLabel(this, "img_brand_logo");
    buttons->addWidget(img_brand_logo);
    buttons->addStretch();
    buttons->addWidget(b_close);
    buttons->addWidget(b_next);
    layout->addLayout(buttons);
    resize(1280, 800);

    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module each setting reads as false. Three of the keys are phrased as "not
    // visible", so false there means that the panel or the frame is shown.
    const auto setting = [dm](const char *key) {
        return dm && dm->ProfileReadBool(kTcSection, QLatin1String(key), false);
    };
    m_leftHidden = setting("echeck_tablet_leftside_notvisible");
    m_bottomHidden = setting("echeck_tablet_bottomside_notvisible");
    m_frameHidden = setting("echeck_tablet_winframe_notvisible");
    m_radioVisible = setting("echeck_tablet_radio_key_code_visible");
    const bool afterTender = setting("echeck_tablet_after_tender");
    if (Tchecklist_data_mod *cdm = Tchecklist_data_mod::Instance()) {
        // The data module holds these choices positively and for other code to read, hence the
        // negation of the stored "not visible" value.
        cdm->ShowWindowFrame = !m_frameHidden;
        cdm->AfterTenderAllowed = afterTender;
        cdm->OtherFcjEverywhere = setting("echeck_tablet_other_fcj");
    }
    // The flag is set while the dialog is still hidden, because changing window flags hides a
    // visible window.
    if (m_frameHidden)
        setWindowFlag(Qt::FramelessWindowHint, true);
    p_radio_key->setVisible(m_radioVisible);
    // The legend's fourth entry depends on AfterTenderAllowed, so it is written after the flag has
    // been set above.
    showLegend();
    // One settings dialog is created as a child and used again each time, so ShowSettings has to
    // set all of its boxes before showing it.
    m_settings = new Tchecklist_tablet_other_menu_frm(this);
    // Generating the checklist again replaces its items, so the button is offered only to users
    // with the administrator right.
    m_settings->b_reload->setVisible(HasRight(QStringLiteral("checklist_administrator"), false));
    const QString today = qiro::ShortDateText(qiro::ClockToday());
    l_sign_date_customer->setText(today);
    l_sign_date_adviser->setText(today);
}

// Called again after loading and after the settings dialog, since both can change whether a
// decision after a tender is offered. Without the data module the legend keeps its three basic
// states.
void TChecklist_tablet_ford_frm::showLegend()
{
    const Tchecklist_data_mod *cdm = Tchecklist_data_mod::Instance();
    QStringList legend{QStringLiteral("Jóváhagyott"), QStringLiteral("Elutasítva"), QStringLiteral("Halasztott")};
    if (cdm && cdm->AfterTenderAllowed)
        legend << QStringLiteral("Árajánlat után");
    l_legend->setText(legend.join(QStringLiteral("   ")));
}

// The button keeps its slot number and not an item id. EditCheckItem looks the item up in m_slots
// at the moment of the click, so the same six row buttons can serve any step and page of items.
QPushButton *TChecklist_tablet_ford_frm::slotButton(QWidget *parent, int slot)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("p_slot%1").arg(slot));
    b->setMinimumHeight(48);
    connect(b, &QPushButton::clicked, this, [this, slot] { EditCheckItem(slot); });
    return b;
}

void TChecklist_tablet_ford_frm::buildVehiclePage()
{
    // Page 1: the vehicle, the customer, the mileage, the fuel level, the codes.
    auto *page = new QWidget(pc_pages);
    auto *grid = new QGridLayout(page);
    l_customer = new QLabel(page);
    l_vehicle = new QLabel(page);
    l_vehicle_dates = new QLabel(page);
    l_vehicle_dates->setObjectName(QStringLiteral("l_vehicle_dates"));
    grid->addWidget(l_customer, 0, 0, 1, 6);
    grid->addWidget(l_vehicle, 1, 0, 1, 6);
    grid->addWidget(l_vehicle_dates, 2, 0, 1, 6);
    l_km = new QLabel(GetLangText(2212025, QStringLiteral("Km óra állás")), page);
    e_km = new QLineEdit(page);
    e_km->setObjectName(QStringLiteral("e_km"));
    // The validator limits what is typed. Text set by the program, as after loading or from the
    // number pad, does not pass through it.
    e_km->setValidator(new QIntValidator(0, 99999999, e_km));
    e_km->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid rgb(99,100,102); color: rgb(99,100,102); "
                       "background: rgb(255,176,176); font-family: Arial; }"));
    e_km->setFixedHeight(19 + 8);
    // With the on-screen keyboard switched on, a tap on the box opens the number pad through
    // eventFilter.
    e_km->installEventFilter(this);
    grid->addWidget(l_km, 3, 0);
    grid->addWidget(e_km, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Fuel"), page), 4, 0);
    const QStringList lines = FuelLines();
    // Button k stands for line k of the system parameter. With fewer than five lines the remaining
    // buttons have no caption; lines after the fifth have no button.
    for (int k = 0; k < 5; ++k) {
        auto *fuel = new QPushButton(lines.value(k), page);
        fuel->setObjectName(QStringLiteral("b_fuel%1").arg(k + 1));
        fuel->setCheckable(true);
        fuel->setMinimumHeight(44);
        connect(fuel, &QPushButton::clicked, this, [this, k] { FuelClick(k); });
        grid->addWidget(fuel, 4, k + 1);
        fuelButtons << fuel;
    }
    // The two codes sit in a widget of their own so that one setVisible call shows or hides labels
    // and boxes together.
    p_radio_key = new QWidget(page);
    p_radio_key->setObjectName(QStringLiteral("p_radio_key"));
    auto *codes = new QHBoxLayout(p_radio_key);
    codes->setContentsMargins(0, 0, 0, 0);
    e_radio = new QLineEdit(p_radio_key);
    e_radio->setObjectName(QStringLiteral("e_radio"));
    // The radio code is for reading on the tablet; the key code beside it accepts digits.
    e_radio->setReadOnly(true);
    e_key = new QLineEdit(p_radio_key);
    e_key->setObjectName(QStringLiteral("e_key"));
    e_key->setValidator(new QIntValidator(0, 999999999, e_key));
    codes->addWidget(new QLabel(QStringLiteral("Radio code"), p_radio_key));
    codes->addWidget(e_radio);
    codes->addWidget(new QLabel(QStringLiteral("Key code"), p_radio_key));
    codes->addWidget(e_key);
    grid->addWidget(p_radio_key, 5, 0, 1, 6);
    grid->setRowStretch(6, 1);
    pc_pages->addWidget(page);
}

void TChecklist_tablet_ford_frm::buildItemPage()
{
    // Page 4: six item rows, each with its date box where the type has one.
    auto *page = new QWidget(pc_pages);
    auto *rows = new QGridLayout(page);
    // The slots 1 to 6 belong to these rows, while rowButtons and rowDates count from 0, so slot k
    // is at k - 1. The widgets are created once and fillItemRows gives them new contents.
    for (int k = 1; k <= kTabletRowsPerPage; ++k) {
        QPushButton *row = slotButton(page, k);
        row->setObjectName(QStringLiteral("p_item%1").arg(k));
        auto *date = new QPushButton(page);
        date->setObjectName(QStringLiteral("de_date_i%1").arg(k));
        date->setFixedWidth(140);
        date->setMinimumHeight(48);
        // Stays hidden until fillItemRows finds an item of type 2 or 7 in the row.
        date->hide();
        connect(date, &QPushButton::clicked, this, [this, k] { EditItemDate(k); });
        rows->addWidget(row, k - 1, 0);
        rows->addWidget(date, k - 1, 1);
        rowButtons << row;
        rowDates << date;
    }
    // The empty row below takes the spare height and keeps the item rows together at the top.
    rows->setRowStretch(kTabletRowsPerPage, 1);
    pc_pages->addWidget(page);
}

void TChecklist_tablet_ford_frm::buildTyresPage()
{
    // Page 5: the depths, the tyre, the stock, the remark, the store flag and the three
    // tyre items.
    auto *page = new QWidget(pc_pages);
    auto *grid = new QGridLayout(page);
    const QStringList wheels{QStringLiteral("FL"), QStringLiteral("FR"), QStringLiteral("RL"),
                             QStringLiteral("RR"), QStringLiteral("Spare")};
    const QStringList names{QStringLiteral("e_tyre_fl"), QStringLiteral("e_tyre_fr"),
                            QStringLiteral("e_tyre_rl"), QStringLiteral("e_tyre_rr"),
                            QStringLiteral("e_tyre_spare")};
    // The order front left, front right, rear left, rear right, spare is a contract:
    // LoadChecklistDatas fills and HeaderSave reads these boxes by index alone.
    for (int k = 0; k < 5; ++k) {
        auto *box = new QLineEdit(page);
        box->setObjectName(names.at(k));
        box->setFixedWidth(90);
        box->installEventFilter(this);
        // textChanged also fires when the program sets the text. The number pad's value is
        // coloured that way, and loading turns it off for the time being with m_filling.
        connect(box, &QLineEdit::textChanged, this, [this, box] { colourDepth(box); });
        grid->addWidget(new QLabel(wheels.at(k) + QStringLiteral(" (mm)"), page), 0, k);
        grid->addWidget(box, 1, k);
        depthBoxes << box;
    }
    // box is a reference to the member pointer, so the new button lands in the member. The click
    // handler copies the pointer, which is why the button has to be created before the connection
    // is made.
    const auto chooser = [&](QPushButton *&box, const char *name, const QString &caption, int row) {
        auto *label = new QLabel(caption, page);
        box = new QPushButton(page);
        box->setObjectName(QLatin1String(name));
        box->setMinimumHeight(40);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1, 1, 3);
        connect(box, &QPushButton::clicked, this, [this, box, caption] { chooseTyreValue(box, caption); });
    };
    chooser(e_tyre_brand, "e_tyre_brand", QStringLiteral("Gumi márka"), 2);
    chooser(e_tyre_size, "e_tyre_size", QStringLiteral("Gumi méret"), 3);
    chooser(e_tyre_type, "e_tyre_type", QStringLiteral("Gumi típus"), 4);
    b_tyre_stock = new QPushButton(QStringLiteral("Gumi készlet"), page);
    b_tyre_stock->setObjectName(QStringLiteral("b_tyre_stock"));
    connect(b_tyre_stock, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::b_tyre_stockClick);
    grid->addWidget(b_tyre_stock, 3, 4);
    e_tyre_memo = new QLineEdit(page);
    e_tyre_memo->setObjectName(QStringLiteral("e_tyre_memo"));
    e_tyre_memo->installEventFilter(this);
    grid->addWidget(new QLabel(QStringLiteral("Megjegyzés"), page), 5, 0);
    grid->addWidget(e_tyre_memo, 5, 1, 1, 4);
    b_store_tyres = new QPushButton(page);
    b_store_tyres->setObjectName(QStringLiteral("b_store_tyres"));
    connect(b_store_tyres, &QPushButton::clicked, this, &TChecklist_tablet_ford_frm::b_store_tyresClick);
    grid->addWidget(b_store_tyres, 6, 0, 1, 2);
    // Slots 7 to 11 are fixed places for particular item types, filled once per load. They must
    // not overlap the slots 1 to 6, which change with each page of items.
    b_spare_item = slotButton(page, 7);
    b_spare_date = new QPushButton(page);
    b_spare_date->setObjectName(QStringLiteral("de_tyres_date"));
    connect(b_spare_date, &QPushButton::clicked, this, [this] { EditItemDate(7); });
    b_tyres_item = slotButton(page, 8);
    b_tyres_damage_item = slotButton(page, 11);
    grid->addWidget(b_spare_item, 7, 0, 1, 3);
    grid->addWidget(b_spare_date, 7, 3, 1, 2);
    grid->addWidget(b_tyres_item, 8, 0, 1, 5);
    grid->addWidget(b_tyres_damage_item, 9, 0, 1, 5);
    grid->setRowStretch(10, 1);
    pc_pages->addWidget(page);
}

void TChecklist_tablet_ford_frm::buildBodyPage()
{
    // Page 6: the thirteen zones of the body with their marks, the body and corrosion items.
    auto *page = new QWidget(pc_pages);
    // Row 0 holds the picture, rows 1 to 5 the zones, rows 6 and 7 the two items.
    auto *grid = new QGridLayout(page);
    img_body = tcPictureLabel(page, "img_body");
    grid->addWidget(img_body, 0, 0, 1, 3);
    const QStringList zones = TabletBodyZoneNames();
    // Three zones to a row below the picture: zone 5 lands in row (5-1)/3 + 1 = 2, column 1, and
    // zone 13 alone in row 5. More than fifteen zones would run into the item buttons in row 6.
    for (int zone = 1; zone <= 13; ++zone) {
        auto *b = new QPushButton(page);
        b->setObjectName(QStringLiteral("img_body%1").arg(zone));
        b->setMinimumHeight(44);
        b->setToolTip(zones.value(zone - 1));
        connect(b, &QPushButton::clicked, this, [this, zone] { EditBodyZone(zone); });
        grid->addWidget(b, (zone - 1) / 3 + 1, (zone - 1) % 3);
        bodyZones << b;
    }
    b_body_item = slotButton(page, 9);
    b_corrosion_item = slotButton(page, 10);
    grid->addWidget(b_body_item, 6, 0, 1, 3);
    grid->addWidget(b_corrosion_item, 7, 0, 1, 3);
    grid->setRowStretch(8, 1);
    pc_pages->addWidget(page);
}

void TChecklist_tablet_ford_frm::buildSignaturePage()
{
    // Page 7: the authorisation, signed by the customer and the service adviser.
    auto *page = new QWidget(pc_pages);
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(GetLangText(2002783, QStringLiteral("Work Authorisation")), page), 0, 0, 1, 2);
    // The pads are named members because the dates below them are filled by the constructor,
    // outside this method.
    sign_customer = new TSignaturePad(page);
    sign_customer->setObjectName(QStringLiteral("sign_customer"));
    sign_adviser = new TSignaturePad(page);
    sign_adviser->setObjectName(QStringLiteral("sign_adviser"));
    l_sign_date_customer = new QLabel(page);
    l_sign_date_adviser = new QLabel(page);
    grid->addWidget(new QLabel(QStringLiteral("Customer"), page), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Service adviser"), page), 1, 1);
    grid->addWidget(sign_customer, 2, 0);
    grid->addWidget(sign_adviser, 2, 1);
    grid->addWidget(l_sign_date_customer, 3, 0);
    grid->addWidget(l_sign_date_adviser, 3, 1);
    grid->setRowStretch(4, 1);
    pc_pages->addWidget(page);
}

// Draws the whole check from a fresh server reply. It runs after OpenTabletCheck has filled the
// opening, and again from ReloadChecklist, so it resets all that an earlier load could have left:
// slots, walk, promotions and lists.
void TChecklist_tablet_ford_frm::LoadChecklistDatas()
{
    const QVariant reply = ChecklistGuiCall("tabletLoadChecklistDatas", {m_opening.wkfChecklistId, ChecklistLanguageId()});
    // An empty header result gives an empty map, from which the fields below read as blank, zero
    // or null.
    m_header = ChecklistResultRows(ChecklistReplyMember(reply, "checklistHeader")).value(0);
    m_steps = ChecklistResultRows(ChecklistReplyMember(reply, "Headers"));
    m_allItems = ChecklistResultRows(ChecklistReplyMember(reply, "all_items"));
    m_jobs = ChecklistResultRows(ChecklistReplyMember(reply, "jobs"));
    m_promos = ChecklistResultRows(ChecklistReplyMember(reply, "promos"));
    // The pixmaps have to be in their labels before arrangePage at the end, because
    // showStepIndicator decides by them whether the built-in drawing is shown.
    showPictures(ChecklistReplyMember(reply, "pictures"));
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    if (dm) {
        TZMemTable *reasons = dm->mem_denial_reasons.get();
        // The table lives in the data module and outlasts this window. Its fields are defined
        // before the first opening; later checks find it active and just refill it.
        if (!reasons->Active()) {
            reasons->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
            reasons->FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 200);
            reasons->Open();
        }
        // Without emptying, a second load would list each denial reason twice.
        reasons->EmptyTable();
        for (const QVariantMap &row : ChecklistResultRows(ChecklistReplyMember(reply, "denial_reasons")))
            reasons->AppendRecord({row.value(QStringLiteral("ID")), row.value(QStringLiteral("DESCRIPTION"))});
        FillChecklistValueList(*dm->mem_tyres_brand, m_opening.tyreBrands);
        FillChecklistValueList(*dm->mem_tyres_size, m_opening.tyreSizes);
        FillChecklistValueList(*dm->mem_tyres_type, m_opening.tyreTypes);
        // A proposal already after a tender keeps that decision available.
        for (const QVariantMap &job : std::as_const(m_jobs))
            if (tcText(job, "REALIZE") == QLatin1String("t"))
                dm->AfterTenderAllowed = true;
    }
    // The loop above may have switched the decision after a tender on, so the legend written in
    // the constructor can be out of date.
    showLegend();
    const QVariantMap &b = m_opening.basic;
    l_customer->setText(tcText(b, "PAYER_NAME") + QStringLiteral("  ") + tcText(b, "PAYER_MOBIL"));
    l_vehicle->setText(QStringList{tcText(b, "LIC_PLATE_NUM"), tcText(b, "MODELL"), tcText(b, "MOTORTYPE_DESC"),
                                   tcText(b, "VIN_NUMBER")}
                           .join(QStringLiteral("  ")));
    const auto day = [&b](const char *field) {
        return ChecklistDateText(b.value(QLatin1String(field)).toDate());
    };
    l_vehicle_dates->setText(
        QStringList{QStringLiteral("Első forgalomba helyezés: ") + day("FIRST_INSTALL_DATE"),
                    QStringLiteral("Műszaki érvényesség: ") + day("CAR_VALID"),
                    QStringLiteral("Gyártás: ") + day("PRODUCT_DATE")}
            .join(QStringLiteral("   ")));
    // A missing mileage becomes "0", which CheckMileage treats as not entered.
    e_km->setText(QString::number(b.value(QStringLiteral("KM_NO")).toLongLong()));
    e_radio->setText(tcText(b, "RADIO_NUMBER"));
    e_key->setText(tcText(b, "KEY_NUMBER"));
    // A reloaded checklist may lack an item type it had before, and a slot left over would then
    // point to an item that is gone.
    for (int &slot : m_slots)
        slot = 0;
    // The first item of a type takes its slot and later ones of the same type are passed over. An
    // item of type 6 goes to slot 8, for instance, and one of type 3 gives 0 and is left to the
    // step pages.
    for (const QVariantMap &item : std::as_const(m_allItems)) {
        const int type = item.value(QStringLiteral("ITEM_TYPE_ID")).toInt();
        const int id = item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt();
        const int slot = type == 7 ? 7 : type == 6 ? 8 : type == 5 ? 9 : type == 9 ? 10 : type == 10 ? 11 : 0;
        if (slot && !m_slots[slot])
            m_slots[slot] = id;
    }
    // The selection's button counts from 1, so a value matching none of the buttons leaves all of
    // them unchecked while the text is still kept for saving.
    const TFuelSelection fuel = TabletFuelSelection(FuelLines(), tcText(b, "FUEL_LEVEL_STR"));
    m_fuelText = fuel.text;
    for (int k = 0; k < fuelButtons.size(); ++k)
        fuelButtons.at(k)->setChecked(k + 1 == fuel.button);
    // The tyres and the body from the copy's header.
    m_filling = true;
    const char *depths[] = {"TYRE_STATE_FL", "TYRE_STATE_FR", "TYRE_STATE_RL", "TYRE_STATE_RR",
                            "TYRE_STATE_SPARE"};
    // A null or blank depth leaves the box empty instead of showing 0.0, which would look
    // measured. The C locale writes a decimal point whatever the user's language, so 4 appears as
    // "4.0".
    for (int k = 0; k < 5; ++k) {
        const QVariant depth = m_header.value(QLatin1String(depths[k]));
        depthBoxes.at(k)->setText(depth.isNull() || tcText(m_header, depths[k]).isEmpty()
                                      ? QString()
                                      : QLocale::c().toString(depth.toDouble(), 'f', 1));
    }
    // The flag must be off again before colourDepths below, as colourDepth does nothing while it
    // is set.
    m_filling = false;
    e_tyre_brand->setText(tcText(m_header, "TYRE_BRAND_NAME"));
    e_tyre_size->setText(tcText(m_header, "TYRE_SIZE_TEXT"));
    e_tyre_type->setText(tcText(m_header, "TYRE_TYPE_NAME"));
    e_tyre_memo->setText(tcText(m_header, "TYRE_STATE_MEMO"));
    colourDepths();
    drawStoreTyres();
    showBodyMarks();
    // The walk starts anew, since the old step and item positions may not exist in the newly
    // loaded lists.
    m_walk = TTabletWalk();
    m_promoHeads.clear();
    // The job list is built from m_jobs first, and arrangePage comes last because it reads the
    // slots, the items, the pictures and the walk prepared above.
    fillJobs();
    updateInvoiceValue();
    arrangePage();
}

// One count per step in the order of m_steps, with 0 for a step without items, because the walk
// pages by position. Steps with the ids 10 and 20 and items whose REF_ID is 10, 10 and 20 give the
// list 2, 1.
QList<int> TChecklist_tablet_ford_frm::stepItemCounts() const
{
    QList<int> counts;
    for (const QVariantMap &step : m_steps) {
        int n = 0;
        for (const QVariantMap &item : m_allItems)
            n += item.value(QStringLiteral("REF_ID")) == step.value(QStringLiteral("CHECKLIST_ITEM_ID")) ? 1 : 0;
        counts << n;
    }
    return counts;
}

// Returns copies in the order of m_allItems. An edit has to go through allItem to reach the stored
// row.
QList<QVariantMap> TChecklist_tablet_ford_frm::stepItems() const
{
    QList<QVariantMap> items;
    const QVariant step = m_steps.value(m_walk.step).value(QStringLiteral("CHECKLIST_ITEM_ID"));
    for (const QVariantMap &item : m_allItems)
        if (item.value(QStringLiteral("REF_ID")) == step)
            items << item;
    return items;
}

// Called after the walk has moved, with its state from before. Turning to the next six items of
// the same step, or returning from the tyres page to the same step, loads nothing, so the
// promotions are not shown again.
void TChecklist_tablet_ford_frm::stepLoaded(const TTabletWalk &before)
{
    // A step's items are loaded when the walk reaches another step or comes to the items
    // from the first pages; its promotions come with them.
    if (m_walk.page == 4 && (before.page <= 2 || before.step != m_walk.step))
        loadStepPromotions();
}

// The counts are worked out at each move from the current lists, so the walk needs no copy of its
// own to keep up to date.
void TChecklist_tablet_ford_frm::NextStep()
{
    const TTabletWalk before = m_walk;
    m_walk.Next(stepItemCounts());
    stepLoaded(before);
    arrangePage();
    // The page is arranged first, so that it stands behind the item's dialog. Going back to page 2
    // with LastStep does not open the dialog.
    if (m_walk.page == 2)
        EditInitialRequestItem();
}

void TChecklist_tablet_ford_frm::LastStep()
{
    const TTabletWalk before = m_walk;
    m_walk.Back(stepItemCounts());
    stepLoaded(before);
    arrangePage();
}

// Redraws what depends on the page, the step, the items and the display settings. It does not move
// the walk and can be called repeatedly, so code that changes any of these just calls it
// afterwards.
void TChecklist_tablet_ford_frm::arrangePage()
{
    const int page = m_walk.page;
    pc_pages->setCurrentIndex(tcStackIndex(page));
    showStepIndicator();
    b_last->setVisible(page != 1);
    b_next->setVisible(page != 7);
    btn_print->setVisible(page == 7);
    btn_pdf->setVisible(page == 7);
    // The maker's central reporting takes FORD checks made in a FORD session.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Both the session's brand and the car's brand have to be FORD. Spaces around the name and the
    // case of its letters are ignored.
    btn_cr->setVisible(page == 7 && dm && dm->CurrentBrandName().trimmed().toUpper() == QLatin1String("FORD") &&
                       tcText(m_opening.basic, "BRAND").trimmed().toUpper() == QLatin1String("FORD"));
    // The body page never shows the job list, and the item pages drop it when the user has hidden
    // the bottom side. The remaining pages show it whatever the setting.
    const bool jobsShown = page != 6 && !(page == 4 && m_bottomHidden);
    tv_jobs->setVisible(jobsShown);
    l_list_header->setVisible(jobsShown);
    // The tyres page keeps the left side even when the user has hidden it.
    p_left->setVisible(page == 5 || !m_leftHidden);
    // The body page's left side shows the marks instead of the parts.
    tv_parts->setVisible(page != 6);
    l_hours->setVisible(page != 6);
    l_mark_legend->setVisible(page == 6);
    l_detail_header->setText(page == 6 ? GetLangText(2002781, QStringLiteral("Body condition/damages"))
                                       : GetLangText(2002777, QStringLiteral("Repair Details")));
    l_list_header->setText(page == 6 ? GetLangText(2002782, QStringLiteral("Corrosion control check"))
                                     : GetLangText(2002775, QStringLiteral("Needing Attention")));
    // The rows are refilled each time an item page is arranged, which also brings a changed state
    // or date onto its button.
    if (page == 4) {
        l_step->setText(tcText(m_steps.value(m_walk.step), "NAME"));
        fillItemRows();
    } else if (page == 5) {
        l_step->setText(GetLangText(2002779, QStringLiteral("Tyres")));
    } else if (page == 6) {
        l_step->setText(GetLangText(2002780, QStringLiteral("Body condition/damages")));
    } else if (page == 7) {
        l_step->setText(GetLangText(2002783, QStringLiteral("Work Authorisation")));
    } else {
        // The first two pages share this title.
        l_step->setText(GetLangText(2002776, QStringLiteral("1 Preparing the car")));
    }
    // The step's promotion pictures stand on its item pages.
    for (int k = 0; k < promoPictures.size(); ++k)
        promoPictures.at(k)->setVisible(page == 4 && k < m_promoHeads.size());
    // The tyres and body items stand on their pages; a type the checklist lacks hides its row.
    const QList<QPair<int, QPushButton *>> special{{7, b_spare_item},
                                                   {8, b_tyres_item},
                                                   {9, b_body_item},
                                                   {10, b_corrosion_item},
                                                   {11, b_tyres_damage_item}};
    // The captions are renewed on each call whatever the page, so a state changed in openItem is
    // current when its page comes up.
    for (const auto &[slot, button] : special) {
        QVariantMap *item = allItem(m_slots[slot]);
        button->setVisible(item != nullptr);
        if (item)
            button->setText(tcText(*item, "NAME") + QStringLiteral("  ") + stateText(*item));
    }
    // The date box follows the item of type 7: without such an item it disappears together with
    // the item's button.
    QVariantMap *spare = allItem(m_slots[7]);
    b_spare_date->setVisible(spare != nullptr);
    if (spare)
        b_spare_date->setText(ChecklistDateText(spare->value(QStringLiteral("DATE_VALUE")).toDate()));
}

// The step row (1 to 4) each number of the steps picture belongs to; 0 for the first.
static int tcStepRowOfNumber(int number)
{
    // The index 0 is a filler so that the numbers can be used directly. Numbers 2 and 3 belong to
    // row 1, 4 to 6 to row 2, 7 to row 3 and 8 to row 4.
    static const int rows[9] = {0, 0, 1, 1, 2, 2, 2, 3, 4};
    return number >= 1 && number <= 8 ? rows[number] : 0;
}

// Tells whether a number lights up for the present place in the walk. m_walk.step counts from 0
// and the rows from 1, so step 1 marks the numbers 4, 5 and 6. Step 4 matches no row and marks
// none.
bool TChecklist_tablet_ford_frm::StepNumberMarked(int number) const
{
    // At the signatures the walk is complete, so all eight numbers count as marked.
    if (m_walk.page == 7)
        return true;
    if (m_walk.page <= 2)
        return number == 1;
    const int row = tcStepRowOfNumber(number);
    return row > 0 && row == m_walk.step + 1;
}

// The reply names the pictures and the shared buffer supplies them. An empty name, a missing
// buffer or an unknown picture all end in a null pixmap, which the callers below take as "no
// picture".
void TChecklist_tablet_ford_frm::showPictures(const QVariant &pictures)
{
    Tbase_datas_modul *buffer = Tbase_datas_modul::Instance();
    const auto picture = [&](const char *member) {
        const QString name = JsonReadStr(pictures, QLatin1String(member));
        const QImage *image = buffer && !name.isEmpty() ? buffer->GetPictureBuffer(name) : nullptr;
        // The pixmap is a copy, so the labels do not depend on how long the buffer keeps its
        // image.
        return image ? QPixmap::fromImage(*image) : QPixmap();
    };
    tcShowPicture(img_brand_logo, picture("BRAND_LOGO"));
    const QPixmap textLogo = picture("TEXT_LOGO");
    // A label holds either text or a picture, and setting one removes the other. A reload without
    // a logo therefore has to put the text back.
    if (textLogo.isNull())
        l_text_logo->setText(QStringLiteral("eCHECK"));
    else
        l_text_logo->setPixmap(textLogo);
    // The steps, additional services and tyres pictures are shown by the step indicator.
    img_steps->setPixmap(picture("STEPS"));
    img_additional_service->setPixmap(picture("ADDITIONAL_SERVICE"));
    img_tyres->setPixmap(picture("TYRES"));
    tcShowPicture(img_body, picture("BODY"));
}

void TChecklist_tablet_ford_frm::showStepIndicator()
{
    // The steps picture panel comes first; the checklist's own steps picture stands in
    // front of the built-in drawing, whose numbers then stay hidden on every page.
    const bool ownSteps = !img_steps->pixmap().isNull();
    img_steps->setVisible(ownSteps);
    // The order of the raise calls matters: the last one wins. On the tyres page the tyres picture
    // therefore ends up in front of the additional services, and these in front of the steps.
    img_steps->raise();
    p_step_layer->setVisible(!ownSteps);
    // The additional services are the fifth step, index 4, and count for the pages 3 to 6.
    const bool additional = m_walk.page >= 3 && m_walk.page <= 6 && m_walk.step == 4;
    img_additional_service->setVisible(additional && !img_additional_service->pixmap().isNull());
    if (additional)
        img_additional_service->raise();
    // The tyres page shows the tyres picture where the steps stand.
    img_tyres->setVisible(m_walk.page == 5 && !img_tyres->pixmap().isNull());
    if (m_walk.page == 5)
        img_tyres->raise();
    for (int n = 1; n <= 8; ++n) {
        QPushButton *number = stepNumbers.at(n - 1);
        const bool marked = StepNumberMarked(n);
        // Without this the numbers of the built-in drawing would stand there while none of them
        // belongs to the step.
        number->setVisible(!additional);
        // The frame points out the current place. On the signature page all numbers are marked, so
        // there they get the dark colour without a frame.
        number->setStyleSheet(marked && m_walk.page != 7
                                  ? QStringLiteral("color: rgb(66,89,104); border: 2px solid rgb(66,89,104); "
                                                   "border-radius: 12px;")
                              : marked ? QStringLiteral("color: rgb(66,89,104);")
                                       : QStringLiteral("color: rgb(153,153,153);"));
    }
}

// Number 1 leads to the vehicle page, the others to the step of their row. With three steps
// loaded, number 7 opens step index 2, while number 8 (row 4) is ignored.
void TChecklist_tablet_ford_frm::JumpToStepNumber(int number)
{
    const int row = tcStepRowOfNumber(number);
    if (number == 1) {
        m_walk.page = 1;
    } else if (row > 0 && row <= m_steps.size()) {
        m_walk.page = 4;
        m_walk.step = row - 1;
        // Starts at the first item of the step, because the position left over from another step
        // could lie beyond its items.
        m_walk.first = 0;
        // Called directly and not through stepLoaded, so a jump loads the promotions even when it
        // leads to the step already shown.
        loadStepPromotions();
    } else {
        return;
    }
    arrangePage();
}

// Shows one page of the step's items from m_walk.first on and ties each row to its item through
// m_slots. With eight items and first = 6, rows 1 and 2 show the seventh and eighth item and rows
// 3 to 6 are hidden.
void TChecklist_tablet_ford_frm::fillItemRows()
{
    const QList<QVariantMap> items = stepItems();
    for (int k = 0; k < kTabletRowsPerPage; ++k) {
        QPushButton *row = rowButtons.at(k);
        QPushButton *date = rowDates.at(k);
        const int index = m_walk.first + k;
        if (index >= items.size()) {
            // A slot of 0 stands for "no item", so a row left empty cannot lead to the item it
            // showed on the page before.
            m_slots[k + 1] = 0;
            row->hide();
            date->hide();
            continue;
        }
        const QVariantMap &item = items.at(index);
        m_slots[k + 1] = item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt();
        QString caption = tcText(item, "NAME");
        const int type = item.value(QStringLiteral("ITEM_TYPE_ID")).toInt();
        if (type == 3)
            caption += QStringLiteral("  %1 (mm)").arg(item.value(QStringLiteral("NUMBER_VALUE")).toDouble());
        row->setText(caption + QStringLiteral("  ") + stateText(item));
        row->show();
        // Types 2 and 7 carry a date. For the others the box is hidden, and the text set next
        // stays unseen.
        date->setVisible(type == 2 || type == 7);
        date->setText(ChecklistDateText(item.value(QStringLiteral("DATE_VALUE")).toDate()));
    }
}

// The state as its picture stands for it: not checked, OK, warning, error, confirmed.
QString TChecklist_tablet_ford_frm::stateText(const QVariantMap &item) const
{
    // Type 11 gets a doubled tick for "y". An empty or unknown letter falls through to the
    // unchecked box.
    const QString checked = tcText(item, "CHECKED");
    if (checked == QLatin1String("y"))
        return item.value(QStringLiteral("ITEM_TYPE_ID")).toInt() == 11 ? QStringLiteral("[✔✔]")
                                                                        : QStringLiteral("[✔]");
    if (checked == QLatin1String("w"))
        return QStringLiteral("[!]");
    if (checked == QLatin1String("e"))
        return QStringLiteral("[✖]");
    return QStringLiteral("[ ]");
}

// The pointer leads into m_allItems itself, so changes made through it last. It holds only until
// the list is replaced, as LoadChecklistDatas does, and must not be stored. An id of 0, as from an
// empty slot, gives null.
QVariantMap *TChecklist_tablet_ford_frm::allItem(int checklistItemId)
{
    if (checklistItemId <= 0)
        return nullptr;
    for (QVariantMap &item : m_allItems)
        if (item.value(QStringLiteral("CHECKLIST_ITEM_ID")).toInt() == checklistItemId)
            return &item;
    return nullptr;
}

// Items of type 5, 6 and 7 need their own page for the details. Tapped elsewhere, they first lead
// to that page, and a second tap there opens the status dialog.
void TChecklist_tablet_ford_frm::EditCheckItem(int slot)
{
    // A slot outside 1 to 11 is turned into the id 0, for which allItem finds nothing.
    QVariantMap *item = allItem(slot >= 1 && slot <= 11 ? m_slots[slot] : 0);
    if (!item)
        return;
    const int type = item->value(QStringLiteral("ITEM_TYPE_ID")).toInt();
    if (type == 5 && m_walk.page != 6) {
        m_walk.page = 6;
        arrangePage();
        return;
    }
    if ((type == 6 || type == 7) && m_walk.page != 5) {
        m_walk.page = 5;
        arrangePage();
        return;
    }
    openItem(*item);
}

void TChecklist_tablet_ford_frm::openItem(QVariantMap &item)
{
    // An item with a job number is already on the work order, and changing it here would let the
    // two drift apart.
    if (item.value(QStringLiteral("JOB")).toInt() != 0) {
        AppMessageDlg(GetLangText(1012725, QStringLiteral("Figyelem! Ez a tétel már szerepel a munkalapon ezért nem "
                                                          "módosítható. Amennyiben a munkalapról törli, úgy ismét "
                                                          "módosítható lesz.")),
                      mtWarning, mbOK);
        return;
    }
    // The dialog gets the stored row by reference and changes it in place. When it reports false,
    // the jobs and the page are left as they are.
    if (!ShowItemStatus(this, tcText(m_header, "BRAND_NAME"), tcText(m_opening.basic, "VIN_NUMBER"),
                        m_opening.basic.value(QStringLiteral("CARTYPE_ID")).toInt(), item, m_jobs,
                        m_opening.basic))
        return;
    // The dialog works with the item's proposals, so the list is read again from the server before
    // the first of them is looked for.
    reloadJobs();
    // The item's first proposal becomes the current job, with its parts.
    for (int row = 0; row < m_jobRows.size(); ++row)
        if (m_jobs.at(m_jobRows.at(row)).value(QStringLiteral("WKF_CHECKLIST_ITEM_ID")) ==
            item.value(QStringLiteral("ID"))) {
            // Selecting a row by program does not send cellClicked, so the parts have to be loaded
            // by a call of their own.
            tv_jobs->selectRow(row);
            LoadFCJDatas(row);
            break;
        }
    arrangePage();
    updateInvoiceValue();
}

// The request is the first item of type 8. A checklist without one simply shows page 2.
void TChecklist_tablet_ford_frm::EditInitialRequestItem()
{
    QVariantMap *item = nullptr;
    for (QVariantMap &row : m_allItems)
        if (row.value(QStringLiteral("ITEM_TYPE_ID")).toInt() == 8) {
            item = &row;
            break;
        }
    if (item)
        openItem(*item);
}

// Rebuilds the visible list from m_jobs. Its rows and the indexes of m_jobs differ as soon as a
// proposal without a name is skipped, so m_jobRows is rebuilt along with it.
void TChecklist_tablet_ford_frm::fillJobs()
{
    m_filling = true;
    tv_jobs->setRowCount(0);
    // The position in this list is the number that ChangeJobDecision receives: 0 approved, 1
    // refused, 2 postponed, 3 after a tender. The order must stay the same in both places.
    const QStringList states{QStringLiteral("Jóváhagyott"), QStringLiteral("Elutasítva"),
                             QStringLiteral("Halasztott"), QStringLiteral("Árajánlat után")};
    const int decimals = tcDefaultDecimals();
    m_jobRows.clear();
    for (int index = 0; index < m_jobs.size(); ++index) {
        const QVariantMap &job = m_jobs.at(index);
        // A proposal without a job's name is kept but not offered for a decision.
        if (tcText(job, "JOB_NAME").isEmpty())
            continue;
        // With the jobs A, one without a name, and C, m_jobRows becomes 0, 2, so a click on table
        // row 1 finds m_jobs.at(2).
        m_jobRows << index;
        const int row = tv_jobs->rowCount();
        tv_jobs->insertRow(row);
        tv_jobs->setItem(row, 0, new QTableWidgetItem(tcText(job, "JOB_NAME")));
        auto *status = new QComboBox(tv_jobs);
        status->addItems(states);
        const QString realize = tcText(job, "REALIZE");
        // The index -1 leaves the box blank, which marks a proposal on which nothing has been
        // decided yet.
        status->setCurrentIndex(realize == QLatin1String("n")   ? 1
                                : realize == QLatin1String("d") ? 2
                                : realize == QLatin1String("t") ? 3
                                : realize == QLatin1String("y") ? 0
                                                                : -1);
        // activated is sent when the user picks an entry and not by setCurrentIndex above, so
        // filling the list sends no decision. The captured row stays right because rows are never
        // removed singly; the whole table is rebuilt.
        connect(status, &QComboBox::activated, this, [this, row](int picture) { ChangeJobDecision(row, picture); });
        tv_jobs->setCellWidget(row, 1, status);
        const QDate contact = job.value(QStringLiteral("CONTACT_DATE")).toDate();
        tv_jobs->setItem(row, 2, new QTableWidgetItem(contact.isValid() ? contact.toString(QStringLiteral("yyyy.MM.dd."))
                                                                        : QString()));
        tv_jobs->setItem(row, 3, new QTableWidgetItem(FormatMoneyValue(
                                     decimals, job.value(QStringLiteral("BRUTTO")).toDouble())));
    }
    m_filling = false;
}

// A row without a job gives the index -1, then an empty map and an empty code, for which the parts
// and hours on the left are emptied.
void TChecklist_tablet_ford_frm::LoadFCJDatas(int row)
{
    FillServiceMenuParts(tcText(m_jobs.value(m_jobRows.value(row, -1)), "FCJ_CODE"), l_hours, tv_parts);
}

// Replaces m_jobs and the table, so a reference to a job or a row number taken before this call is
// no longer valid.
void TChecklist_tablet_ford_frm::reloadJobs()
{
    m_jobs = ChecklistResultRows(ChecklistGuiCall("tabletLoadChecklistJobs", {m_opening.wkfChecklistId}));
    fillJobs();
}

// Turns the chosen entry into the stored letter, sends it and reads the list back. The letters are
// "y" approved, "n" refused, "d" postponed and "t" after a tender.
void TChecklist_tablet_ford_frm::ChangeJobDecision(int row, int picture)
{
    const int index = m_jobRows.value(row, -1);
    if (m_filling || index < 0 || index >= m_jobs.size())
        return;
    QVariantMap &job = m_jobs[index];
    // Approval is the starting value. A refusal without a reason or a postponement without a date
    // does not take effect, and the job is then sent as "y".
    QString realize = QStringLiteral("y");
    QVariant reason;
    QString reasonName;
    QDate contact;
    if (picture == 3) {
        realize = QStringLiteral("t");
    } else if (picture == 1) {
        const int id = ChooseDenialReason(reasonName);
        if (id >= 1) {
            realize = QStringLiteral("n");
            reason = id;
        } else {
            // Clears any name the picker has left, so that no reason text stands beside an
            // approved job.
            reasonName.clear();
        }
    } else if (picture == 2) {
        Tvirtual_keyboard_date_frm picker(this);
        // The picker opens with a date 92 days from today.
        QDate date = qiro::ClockToday().addDays(92);
        if (picker.EditDate(QString(), date) && date.isValid()) {
            realize = QStringLiteral("d");
            contact = date;
        }
    }
    // job refers into m_jobs, so it has to be used up, including in the call below, before
    // reloadJobs replaces the list.
    job.insert(QStringLiteral("REALIZE"), realize);
    job.insert(QStringLiteral("DENIAL_REASON_ID"), reason);
    job.insert(QStringLiteral("DENIAL_REASON_NAME"), reasonName);
    job.insert(QStringLiteral("CONTACT_DATE"), contact);
    // The server gets the date as text, empty without one, and the reason as a number: an unset
    // reason converts to 0.
    ChecklistGuiCall("tabletWkfChecklistJobUpdate",
           {job.value(QStringLiteral("WKF_CHECKLIST_JOB_ID")), realize,
            contact.isValid() ? contact.toString(QStringLiteral("yyyy.MM.dd.")) : QString(), reason.toInt()});
    reloadJobs();
    updateInvoiceValue();
}

// Works on m_jobs and not on the table, so proposals without a name are handed over as well. It
// has to follow each change of the jobs.
void TChecklist_tablet_ford_frm::updateInvoiceValue()
{
    const int decimals = tcDefaultDecimals();
    const qiro::Decimal value = TabletProjectedValue(m_jobs, decimals);
    l_value->setText(FormatMoneyValue(decimals, value.ToDouble()) + QLatin1Char(' ') +
                     tcText(m_opening.basic, "def_curr_code"));
    l_value_left->setText(l_value->text());
}

// Gathers the savable state from three places: m_header for choices and marks, the opening's basic
// data for the customer's memo, and the widgets for depths, remark and mileage. It changes
// nothing, so it can be called in the middle of a check as well as after the window has closed.
TTabletHeaderSave TChecklist_tablet_ford_frm::HeaderSave() const
{
    TTabletHeaderSave save;
    save.wkfChecklistId = m_opening.wkfChecklistId;
    save.otherMemo = tcText(m_header, "OTHER_MEMO");
    save.cusMemo = tcText(m_opening.basic, "CUS_MEMO");
    save.tyreTypeId = m_header.value(QStringLiteral("TYRE_TYPE_ID"));
    save.tyreSizeId = m_header.value(QStringLiteral("TYRE_SIZE_ID"));
    save.tyreBrandId = m_header.value(QStringLiteral("TYRE_BRAND_ID"));
    save.tyreSizeText = tcText(m_header, "TYRE_SIZE_TEXT");
    // The indexes follow the order in which buildTyresPage added the boxes.
    save.depthFl = TyreDepthValue(depthBoxes.at(0)->text());
    save.depthFr = TyreDepthValue(depthBoxes.at(1)->text());
    save.depthRl = TyreDepthValue(depthBoxes.at(2)->text());
    save.depthRr = TyreDepthValue(depthBoxes.at(3)->text());
    save.depthSpare = TyreDepthValue(depthBoxes.at(4)->text());
    save.tyreMemo = e_tyre_memo->text();
    // The marks are appended in zone order and empty zones are kept, so the position in the list
    // tells the zone. The field name has two digits: zone 7 reads BODY_CONDITION07.
    for (int zone = 1; zone <= 13; ++zone)
        save.bodyMarks << m_header.value(QStringLiteral("BODY_CONDITION%1").arg(zone, 2, 10, QLatin1Char('0'))).toString();
    save.mileage = e_km->text().toDouble();
    save.fuel = m_fuelText;
    save.storeTyres = tcText(m_header, "STORE_TYRES_FLG");
    return save;
}

// The fuel levels as the system parameter lists them, one per line. "Empty", "1/2" and "Full" with
// Windows line ends and a final line break give exactly three lines: the carriage returns are cut
// and the blank last line is dropped.
QStringList TChecklist_tablet_ford_frm::FuelLines()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QStringList lines =
        dm ? dm->GetSysParamStr(QStringLiteral("fuel_levels")).split(QLatin1Char('\n')) : QStringList();
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // Blank lines are removed at the end only. One in the middle stays, as the position of a line
    // ties it to its button. An empty parameter splits into one empty line, which goes here too.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The buttons are checkable one by one, so the choice of a single one is made here. A tap on the
// checked button would release it, and this loop sets it again.
void TChecklist_tablet_ford_frm::FuelClick(int line)
{
    for (int k = 0; k < fuelButtons.size(); ++k)
        fuelButtons.at(k)->setChecked(k == line);
    m_fuelText = FuelLines().value(line);
}

void TChecklist_tablet_ford_frm::EditItemDate(int slot)
{
    QVariantMap *item = allItem(slot >= 1 && slot <= 11 ? m_slots[slot] : 0);
    if (!item)
        return;
    Tvirtual_keyboard_date_frm picker(this);
    QDate date = item->value(QStringLiteral("DATE_VALUE")).toDate();
    // Cancelling keeps the stored date. An accepted but empty date is stored as a null value and
    // so clears it.
    if (!picker.EditDate(QString(), date))
        return;
    // The date goes to the server with the item's next save.
    item->insert(QStringLiteral("DATE_VALUE"), date.isValid() ? QVariant(date) : QVariant());
    arrangePage();
}

void TChecklist_tablet_ford_frm::colourDepth(QLineEdit *box)
{
    // While the boxes are being filled the text changes one box at a time; LoadChecklistDatas
    // colours them all afterwards.
    if (m_filling)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the limits keep the defaults of their type.
    TTyreDepthLimits limits;
    if (dm) {
        limits.winterMin = dm->GetSysParamFloat(QStringLiteral("winter_tyre_depht_min"));
        limits.winterRecommend = dm->GetSysParamFloat(QStringLiteral("winter_tyre_depht_recommend"));
        limits.springMin = dm->GetSysParamFloat(QStringLiteral("spring_tyre_depht_min"));
        limits.springRecommend = dm->GetSysParamFloat(QStringLiteral("spring_tyre_depht_recommend"));
    }
    // The judgement depends on the tyre type as well as the depth, so the same text can change
    // colour when another type is chosen.
    const TTyreDepthColour colour =
        TyreDepthColour(box->text(), m_header.value(QStringLiteral("TYRE_TYPE_ID")).toInt(), limits);
    const char *name = colour == TTyreDepthColour::Lime     ? "lime"
                       : colour == TTyreDepthColour::Yellow ? "yellow"
                       : colour == TTyreDepthColour::Red    ? "red"
                                                            : "white";
    box->setStyleSheet(QStringLiteral("QLineEdit { background: %1; }").arg(QLatin1String(name)));
    // The colour's name is also kept as a property, where it can be read without taking the style
    // sheet apart.
    box->setProperty("depthColour", QLatin1String(name));
}

void TChecklist_tablet_ford_frm::colourDepths()
{
    for (QLineEdit *box : std::as_const(depthBoxes))
        colourDepth(box);
}

// One handler for three buttons: the button decides which header field is read and written and
// which value list is offered. A button other than brand and size is taken as the type.
void TChecklist_tablet_ford_frm::chooseTyreValue(QPushButton *box, const QString &caption)
{
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    if (!dm)
        return;
    const char *idField = box == e_tyre_brand  ? "TYRE_BRAND_ID"
                          : box == e_tyre_size ? "TYRE_SIZE_ID"
                                               : "TYRE_TYPE_ID";
    TZMemTable *values = box == e_tyre_brand  ? dm->mem_tyres_brand.get()
                         : box == e_tyre_size ? dm->mem_tyres_size.get()
                                              : dm->mem_tyres_type.get();
    int id = 0;
    QString code, description;
    if (!ChooseTabletValue(caption, m_header.value(QLatin1String(idField)).toInt(), values, false, id, code,
                           description, this))
        return;
    box->setText(description);
    // An id of 0 or less is stored as null, which means that no value is chosen.
    m_header.insert(QLatin1String(idField), id > 0 ? QVariant(id) : QVariant());
    // The size is saved with its text as well as its id, so the text in the header has to change
    // with it. For brand and type HeaderSave takes the id alone.
    if (box == e_tyre_size)
        m_header.insert(QStringLiteral("TYRE_SIZE_TEXT"), description);
    // The type takes part in judging the depths, so all five boxes are coloured again.
    if (box == e_tyre_type)
        colourDepths();
}

void TChecklist_tablet_ford_frm::b_tyre_stockClick()
{
    // A brand, size or type not yet chosen is passed as 0 together with the button's text.
    ShowTyreStock(m_opening.basic.value(QStringLiteral("PAYER_CUS_ID")).toInt(),
                  m_header.value(QStringLiteral("TYRE_BRAND_ID")).toInt(),
                  m_header.value(QStringLiteral("TYRE_SIZE_ID")).toInt(),
                  m_header.value(QStringLiteral("TYRE_TYPE_ID")).toInt(), e_tyre_brand->text(),
                  e_tyre_size->text(), e_tyre_type->text());
}

void TChecklist_tablet_ford_frm::b_store_tyresClick()
{
    // The new flag stays in m_header, from where HeaderSave takes it.
    m_header.insert(QStringLiteral("STORE_TYRES_FLG"),
                    NextStoreTyresFlag(tcText(m_header, "STORE_TYRES_FLG")));
    drawStoreTyres();
}

void TChecklist_tablet_ford_frm::drawStoreTyres()
{
    // Any value other than "y" and "n" is drawn as an empty box, meaning not answered.
    const QString flag = tcText(m_header, "STORE_TYRES_FLG");
    b_store_tyres->setText(QStringLiteral("Store tyres?  ") +
                           (flag == QLatin1String("y")   ? QStringLiteral("[✔]")
                            : flag == QLatin1String("n") ? QStringLiteral("[✖]")
                                                         : QStringLiteral("[ ]")));
}

static QString tcZoneField(int zone)
{
    // Pads the zone to two digits: 3 gives BODY_CONDITION03 and 12 gives BODY_CONDITION12.
    // HeaderSave builds the same name on its own, so a change has to be made in both.
    return QStringLiteral("BODY_CONDITION%1").arg(zone, 2, 10, QLatin1Char('0'));
}

void TChecklist_tablet_ford_frm::EditBodyZone(int zone)
{
    if (zone < 1 || zone > 13)
        return;
    // The editor works on a copy, so cancelling leaves the stored marks untouched.
    QString marks = m_header.value(tcZoneField(zone)).toString();
    if (!EditBodyDamage(marks))
        return;
    m_header.insert(tcZoneField(zone), marks);
    showBodyMarks();
}

void TChecklist_tablet_ford_frm::showBodyMarks()
{
    for (int zone = 1; zone <= 13; ++zone)
        bodyZones.at(zone - 1)->setText(
            QStringLiteral("%1: %2").arg(zone).arg(m_header.value(tcZoneField(zone)).toString()));
}

QString PromoPictureFileName(int discountHeadId)
{
    // The same name is used in the local cache and on the server, for example PROMOPIC_42.jpg for
    // head 42.
    return QStringLiteral("PROMOPIC_%1.jpg").arg(discountHeadId);
}

// Prepares the promotions of the current step and shows each of them at once. Pictures and heads
// of the former step are cleared first, since ShowPromotion may return without setting a new icon.
void TChecklist_tablet_ford_frm::loadStepPromotions()
{
    for (QPushButton *picture : std::as_const(promoPictures)) {
        picture->hide();
        picture->setIcon(QIcon());
    }
    m_promoHeads.clear();
    const QVariant step = m_steps.value(m_walk.step).value(QStringLiteral("CHECKLIST_ITEM_ID"));
    for (const QVariantMap &promo : std::as_const(m_promos)) {
        if (promo.value(QStringLiteral("CHECKLIST_ITEM_ID")) != step)
            continue;
        const int head = promo.value(QStringLiteral("DISCOUNT_HEAD_ID")).toInt();
        QPushButton *target = nullptr;
        // A fourth promotion of the step has no picture; it is still shown.
        if (m_promoHeads.size() < promoPictures.size()) {
            // The size of m_promoHeads is the next free picture, so the head appended below gets
            // the same index as its button.
            target = promoPictures.at(m_promoHeads.size());
            target->show();
            m_promoHeads << head;
        }
        ShowPromotion(head, tcText(promo, "CHECKLIST_PROMO_PIC"), target);
    }
}

void TChecklist_tablet_ford_frm::promoPictureClick(int index)
{
    // The heads are looked up by the picture's index. The promotion is then shown with no target,
    // because its icon is already in place.
    const int head = m_promoHeads.value(index);
    for (const QVariantMap &promo : std::as_const(m_promos))
        if (promo.value(QStringLiteral("DISCOUNT_HEAD_ID")).toInt() == head) {
            ShowPromotion(head, tcText(promo, "CHECKLIST_PROMO_PIC"), nullptr);
            return;
        }
}

void TChecklist_tablet_ford_frm::ShowPromotion(int discountHeadId, const QString &promoPicture,
                                               QPushButton *target)
{
    // The pictures are kept in the user's own cache folder, not a shared temporary one.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // The folder may not exist on the first run, and the download below writes straight into it.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString file = QDir(folder).filePath(PromoPictureFileName(discountHeadId));
    // A picture already in the cache is used again without asking the server. A head id of 0 or
    // less is never fetched.
    if (discountHeadId > 0 && !QFileInfo::exists(file)) {
        const QString server = QStringLiteral("evhc/") + PromoPictureFileName(discountHeadId);
        try {
            TZCopy(qiro::masterdata::RegisterSession()).ReadFromServer(server, file);
        } catch (const std::exception &e) {
            // A download broken off may leave part of a file. Left there, it would pass the exists
            // test next time and be taken for the picture.
            QFile::remove(file);
            AppMessageDlg(
                GetLangText(2204307, QStringLiteral("A(z) %s fájl beolvasása a szerverről sikertelen!"))
                        .replace(QStringLiteral("%s"), server) +
                    QStringLiteral("\n\rError %1 With message %2\n\r")
                        .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what())),
                mtError, mbOK);
            return;
        }
    }
    // A promotion that names no picture shows nothing, even if a file for its head is in the
    // cache.
    if (!QFileInfo::exists(file) || promoPicture.isEmpty())
        return;
    TZCFM_advertisement_frm advert(this);
    if (advert.LoadPicture(file, 600000))
        advert.ShowWithTimer();
    // Only the loading of a step passes a target; a click on a picture leaves the icon alone.
    if (target) {
        const QPixmap pixmap(file);
        target->setIcon(QIcon(pixmap));
    }
}

void TChecklist_tablet_ford_frm::toggleKeyboard()
{
    // The switch is in the shared data module, where eventFilter reads it at each tap, so it takes
    // effect without redrawing.
    if (Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance())
        dm->UseVirtualKeyboard = !dm->UseVirtualKeyboard;
}

// Fills the dialog from the present state, runs it and takes everything back. The result of exec
// is not looked at, so the boxes count however the dialog was closed.
void TChecklist_tablet_ford_frm::ShowSettings()
{
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    Tchecklist_tablet_other_menu_frm *w = m_settings;
    const bool keyboard = dm && dm->UseVirtualKeyboard;
    w->b_keyboard->setChecked(keyboard);
    w->cb_keyboard->setChecked(keyboard);
    w->cb_left->setChecked(!m_leftHidden);
    w->cb_bottom->setChecked(!m_bottomHidden);
    w->cb_frame->setChecked(!m_frameHidden);
    w->cb_radio->setChecked(m_radioVisible);
    w->cb_after->setChecked(dm && dm->AfterTenderAllowed);
    w->cb_other_fcj->setChecked(dm && dm->OtherFcjEverywhere);
    w->remark = tcText(m_header, "OTHER_MEMO");
    w->afterTenderJobs.clear();
    for (const QVariantMap &job : std::as_const(m_jobs))
        if (tcText(job, "REALIZE") == QLatin1String("t"))
            w->afterTenderJobs << tcText(job, "JOB_NAME");
    // The dialog object is used again, so a mark from its last use would otherwise start another
    // reload.
    w->reloadMarked = false;
    w->ApplyFrame();
    w->exec();
    if (dm && w->cb_keyboard->isChecked() != keyboard)
        toggleKeyboard();
    // The remark is put into m_header before the reload below, which saves the header first and so
    // includes it.
    m_header.insert(QStringLiteral("OTHER_MEMO"), w->remark);
    m_leftHidden = !w->cb_left->isChecked();
    m_bottomHidden = !w->cb_bottom->isChecked();
    m_frameHidden = !w->cb_frame->isChecked();
    m_radioVisible = w->cb_radio->isChecked();
    p_radio_key->setVisible(m_radioVisible);
    if (dm) {
        dm->ShowWindowFrame = !m_frameHidden;
        dm->AfterTenderAllowed = w->cb_after->isChecked();
        dm->OtherFcjEverywhere = w->cb_other_fcj->isChecked();
    }
    showLegend();
    // New window flags hide a window, which would end the check's modal run: a shown
    // check keeps its border, the next one opens with the new setting.
    if (!isVisible())
        setWindowFlag(Qt::FramelessWindowHint, m_frameHidden);
    // The hidden sides take effect here, because arrangePage works out the visibility of the
    // panels anew.
    arrangePage();
    // Comes last, after all settings have been taken over, since a reload draws the whole check
    // again.
    if (w->reloadMarked)
        ReloadChecklist();
}

void TChecklist_tablet_ford_frm::ReloadChecklist()
{
    // Every proposal counts, also those the list does not show.
    if (!m_jobs.isEmpty()) {
        AppMessageDlg(GetLangText(1012819, QStringLiteral("Előbb törölje a már felvett munkákat!")),
                      mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(GetLangText(2002942, QStringLiteral("Újratölti a checklistát?")), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    // The order matters: the entries on the screen are saved, then the server generates the items
    // anew, then everything is loaded again. Loading without saving first would replace the
    // unsaved header entries with the server's older ones.
    SaveTabletData(HeaderSave());
    ChecklistGuiCall("tabletReGenerateChecklistItems",
           {m_opening.wkfChecklistId, m_opening.checklistId, ChecklistLanguageId()});
    LoadChecklistDatas();
}

bool TChecklist_tablet_ford_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The settings open by a double click on the title or the logo, whether the on-screen keyboard
    // is on or not.
    if (event->type() == QEvent::MouseButtonDblClick && (watched == l_step || watched == l_text_logo)) {
        ShowSettings();
        return true;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    // The pads open only with the on-screen keyboard; without it the boxes are typed into.
    if (!dm || !dm->UseVirtualKeyboard)
        return QDialog::eventFilter(watched, event);
    // The tap is used up even when the pad is cancelled, so the box does not handle it as well.
    if (watched == e_km && dm->virtual_keyboard_numpad) {
        double value = e_km->text().toDouble();
        if (dm->virtual_keyboard_numpad->EditNumber(l_km->text(), value, false)) {
            e_km->setText(QString::number(qRound64(value)));
            // The mileage is written to the basic data too, because these are handed to the item
            // dialog and to the output.
            m_opening.basic.insert(QStringLiteral("KM_NO"), qRound64(value));
        }
        return true;
    }
    // The cast gives null for a watched object that is no line edit, and the list keeps out the
    // mileage and remark boxes, which are line edits as well.
    if (auto *box = qobject_cast<QLineEdit *>(watched);
        box && depthBoxes.contains(box) && dm->virtual_keyboard_numpad) {
        // Setting the text after the pad fires textChanged, which colours the box for its new
        // depth.
        double value = TyreDepthValue(box->text());
        if (dm->virtual_keyboard_numpad->EditNumber(QString(), value, true))
            box->setText(QLocale::c().toString(value, 'f', 1));
        return true;
    }
    if (watched == e_tyre_memo && dm->virtual_keyboard_form) {
        QString text = e_tyre_memo->text();
        if (dm->virtual_keyboard_form->EditText(QStringLiteral("Megjegyzés"), text, true))
            e_tyre_memo->setText(text);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Tells whether a mileage other than 0 is entered. An empty or unreadable text converts to 0 and
// counts as missing; the user is then warned and brought back to the first page. done() and the
// output both ask here, so the rule is kept in one place.
bool TChecklist_tablet_ford_frm::CheckMileage()
{
    if (e_km->text().toDouble() != 0)
        return true;
    AppMessageDlg(GetLangText(1012784, QString()), mtWarning, mbOK);
    m_walk.page = 1;
    arrangePage();
    if (e_km->isEnabled())
        e_km->setFocus();
    return false;
}

// Packs what printing and reporting need. Lists are copied, but the header is a pointer and the
// functions refer back to this dialog, so the result must not outlive it.
TTabletOutput TChecklist_tablet_ford_frm::output()
{
    TTabletOutput out;
    out.wkfChecklistId = m_opening.wkfChecklistId;
    out.basic = m_opening.basic;
    out.header = &m_header;
    out.checklists = m_opening.checklists;
    out.steps = m_steps;
    out.checkMileage = [this] { return CheckMileage(); };
    out.saveTabletData = [this] { SaveTabletData(HeaderSave()); };
    out.currentHeaderItem = [this] { return m_steps.value(m_walk.step).value(QStringLiteral("CHECKLIST_ITEM_ID")); };
    // Finds the step by its item id and not by its position. When no step has the id, the walk
    // stays where it is.
    out.returnToHeaderItem = [this](const QVariant &item) {
        for (int step = 0; step < m_steps.size(); ++step)
            if (m_steps.at(step).value(QStringLiteral("CHECKLIST_ITEM_ID")) == item)
                m_walk.step = step;
    };
    return out;
}

void TChecklist_tablet_ford_frm::btn_printClick()
{
    // sender() is the preview button only when its click led here. Called in any other way, the
    // method prints.
    PrintTabletCheck(output(), btn_print, sender() == btn_pdf);
}

void TChecklist_tablet_ford_frm::btn_crClick()
{
    // The pointer leads to this local object, so it is good for the duration of the call and must
    // not be kept.
    const TTabletOutput tablet = output();
    SendEcheckToCentralReporting({QString::number(m_opening.workOrderId)}, &tablet);
}

// Accepting and rejecting both end here. Returning without calling the base class leaves the
// dialog open and its settings unwritten.
void TChecklist_tablet_ford_frm::done(int result)
{
    // A check is not left without the mileage.
    if (!CheckMileage())
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        Tchecklist_data_mod *cdm = Tchecklist_data_mod::Instance();
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_leftside_notvisible"), m_leftHidden);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_bottomside_notvisible"), m_bottomHidden);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_winframe_notvisible"), m_frameHidden);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_radio_key_code_visible"), m_radioVisible);
        // Written from the data module and not from a member, so the value includes what loading
        // or the settings dialog has changed since the start. Without that module false is stored.
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_after_tender"),
                             cdm && cdm->AfterTenderAllowed);
        dm->ProfileWriteBool(kTcSection, QStringLiteral("echeck_tablet_other_fcj"), cdm && cdm->OtherFcjEverywhere);
    }
    QDialog::done(result);
}

// Runs one check from opening to saving. If the data module cannot be created or the check cannot
// be opened, it returns without loading or saving anything.
void ShowTabletCheck(int workOrderId, const QString &caption, bool lockHeldByCaller)
{
    // Has to come before the form, whose constructor already reads and sets values in this module.
    if (!CreateChecklistDataModule())
        return;
    // Declared before the form, so it is destroyed after it and stays available for as long as the
    // form works with it.
    TTabletOpening opening;
    opening.workOrderId = workOrderId;
    opening.lockHeldByCaller = lockHeldByCaller;
    TChecklist_tablet_ford_frm form(opening, QApplication::activeWindow());
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    if (!OpenTabletCheck(&form, opening))
        return;
    // Needs the opening that OpenTabletCheck has just filled with the checklist's id, the basic
    // data and the tyre lists.
    form.LoadChecklistDatas();
    // The result is not used: the header is saved below whichever way the dialog was closed.
    form.exec();
    // The locks go with the window; the header is saved after it.
    opening.checklistLock.reset();
    opening.workOrderLock.reset();
    // The dialog is closed but its object still exists, so HeaderSave can read the widgets.
    SaveTabletData(form.HeaderSave());
}
