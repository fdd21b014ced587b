// The planner's header vehicle with its payer and owner, the slot filled from the vehicle
// register, the slot's repair order, the workshop planning board for the slot and the
// planner opened at a slot from that board.
#include "frontoffice/reception/zcfmschedule.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "crm/customerevents.h"
#include "documents/prefixes/prefixchooser.h"
#include "frontoffice/common/frontofficeservices.h"
#include "frontoffice/scheduling/scheduleworkers.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/neighbourservices.h"
#include "shell/texteditordialog.h"
#include "vehicles/register/vhcform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

using namespace qiro::frontoffice;
using qiro::masterdata::RegisterQueryRow;

namespace {

QString zvText(int id, const char *text)
{
    // The literals passed in hold Hungarian accents as UTF-8 bytes. Decoding them as Latin-1 would
    // garble a caption such as "Jármű".
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads a column as trimmed text. A column that is NULL and one absent from the row both give an
// empty string, so callers test isEmpty() alone. The lookup is case-sensitive, and the callers in
// this unit pass uppercase column names.
QString valueOf(const QVariantMap &row, const char *name)
{
    const QVariant v = row.value(QLatin1String(name));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The vehicle of a plate or VIN with what a slot takes from it; the customer is the
// payer, or the vehicle's contact where the installation books the contact.
const char *const kSlotVehicleSql =
    "select c.car_id, c.lic_plate_num, c.modell, c.motor_type, c.product_date, c.avarage_usage, c.car_memo, k.cus_id, "
    "k.cus_name, trim(coalesce(k.cus_mobil, '') || case when coalesce(k.cus_tel, '') <> '' then ' ' || k.cus_tel else "
    "'' end) telefon, coalesce(nullif(t.main_email, ''), p.main_email) email, k.pdp_non_marketing_ziz, "
    "k.pdp_non_marketing_email, case when :pLcvType > 0 and exists (select 1 from custype_link l where l.cus_id = "
    "p.cus_id and l.custype_id = :pLcvType and l.deleted is null) then '#' end lcv, case when p.problematic_flag is "
    "not null and p.problematic_flag <> 'n' then '!' end problematic_flag, t.memo kontakt_memo, t.cus_name "
    "kontakt_name, p.memo payer_memo, p.cus_name payer_name, o.memo owner_memo, o.cus_name owner_name from car c left "
    "join customer p on p.cus_id = c.payer left join customer o on o.cus_id = c.owner left join customer t on "
    "t.cus_id = c.contact_cus_id left join customer k on k.cus_id = case when c.contact_cus_id > 0 and exists "
    "(select 1 from system_params s where s.code = 'ZCFM_schedule_car_contact' and s.flag = 'y') then "
    "c.contact_cus_id else c.payer end where c.deleted is null and (upper(c.lic_plate_num) = upper(:pLIC_PLATE_NUM) "
    "or upper(c.vin_number) = upper(:pLIC_PLATE_NUM)) order by c.car_id";

// The header's vehicle by id: both partners with their problem and VIP marks, memos and
// light-commercial memberships.
const char *const kHeaderVehicleSql =
    "select c.car_id, c.lic_plate_num, c.cartype_desc, c.payer, c.owner, p.problematic_flag payer_problematic, "
    "o.problematic_flag owner_problematic, p.memo payer_memo, o.memo owner_memo, p.vip payer_vip, o.vip owner_vip, "
    "(select count(*) from custype_link l where l.cus_id = c.payer and l.custype_id = :pLcvType and l.deleted is "
    "null) payer_lcv, (select count(*) from custype_link l where l.cus_id = c.owner and l.custype_id = :pLcvType and "
    "l.deleted is null) owner_lcv from car c left join customer p on p.cus_id = c.payer left join customer o on "
    "o.cus_id = c.owner where c.car_id = :pCAR_ID";

// A mark counts as set for any text other than "n": "y" gives true, while NULL, blanks and " n "
// give false.
bool flagSet(const QVariant &v)
{
    const QString text = v.isNull() ? QString() : v.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("n");
}

} // namespace

// Builds the vehicle edit and two partner boxes with the same makeup, then wires them. The partner
// edits are read-only displays whose CustomValue carries the customer id. That id, not the name
// shown, is what the VIP buttons act on.
void TZCFM_schedule_frm::buildVehiclePanel(QWidget *parent)
{
    gb_car = new QGroupBox(zvText(1001065, "Jármű"), parent);
    gb_car->setObjectName(QStringLiteral("gb_car"));
    auto *layout = new QHBoxLayout(gb_car);
    auto *vehicle = new QVBoxLayout;
    e_licplateNum = new TZComboEdit(gb_car);
    e_licplateNum->setObjectName(QStringLiteral("e_licplateNum"));
    e_licplateNum->SetCharCase2(TZEdit::ecUpperCase);
    e_licplateNum->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    e_licplateNum->SetButtonVisible(true);
    e_licplateNum->setMaxLength(20);
    // Without this filter eventFilter would not see the edit lose focus, and a typed plate would
    // be searched only through the button.
    e_licplateNum->installEventFilter(this);
    ecardesc = new QLineEdit(gb_car);
    ecardesc->setObjectName(QStringLiteral("ecardesc"));
    ecardesc->setReadOnly(true);
    vehicle->addWidget(e_licplateNum);
    vehicle->addWidget(ecardesc);
    vehicle->addStretch(1);
    layout->addLayout(vehicle, 1);
    // Makes one partner box and hands each widget back through a reference to the member pointer,
    // so payer and owner share one layout. The prefix goes into the object names: "payer" gives
    // gb_payer, ce_payer, ce_payer_vip, btn_payer_memo, m_payer, chk_payer_problematic and
    // chk_payer_lcv.
    const auto partner = [this, layout](int textId, const char *caption, const char *prefix, QGroupBox *&box,
                                TZComboEdit *&edit, QPlainTextEdit *&memo, TZButton *&vip, TZButton *&memoButton,
                                QCheckBox *&problematic, QCheckBox *&lcv) {
        box = new QGroupBox(zvText(textId, caption), gb_car);
        box->setObjectName(QStringLiteral("gb_%1").arg(QLatin1String(prefix)));
        auto *grid = new QGridLayout(box);
        edit = new TZComboEdit(box);
        edit->setObjectName(QStringLiteral("ce_%1").arg(QLatin1String(prefix)));
        edit->SetReadOnly(true);
        edit->SetButtonVisible(false);
        // The byte array behind constData() is a temporary that lives to the end of this
        // statement, so the pointer must not be stored for later use.
        vip = NamedButton(box, QStringLiteral("ce_%1_vip").arg(QLatin1String(prefix)).toLatin1().constData(),
                          QStringLiteral("!"));
        vip->setFixedWidth(28);
        memoButton = NamedButton(box, QStringLiteral("btn_%1_memo").arg(QLatin1String(prefix)).toLatin1().constData(),
                                 2002706, "Memo...");
        memo = new QPlainTextEdit(box);
        memo->setObjectName(QStringLiteral("m_%1").arg(QLatin1String(prefix)));
        memo->setReadOnly(true);
        memo->setMaximumHeight(56);
        problematic = new QCheckBox(zvText(4000652, "Problémás partner"), box);
        problematic->setObjectName(QStringLiteral("chk_%1_problematic").arg(QLatin1String(prefix)));
        lcv = new QCheckBox(QStringLiteral("LCV"), box);
        lcv->setObjectName(QStringLiteral("chk_%1_lcv").arg(QLatin1String(prefix)));
        // Marks the panel shows, never edits.
        for (QCheckBox *mark : {problematic, lcv}) {
            mark->setAttribute(Qt::WA_TransparentForMouseEvents);
            mark->setFocusPolicy(Qt::NoFocus);
        }
        // Row 0 holds the name, VIP button and memo button in columns 0 to 2. The address text
        // spans rows 1 and 2 of column 0, with the two marks beside it.
        grid->addWidget(edit, 0, 0);
        grid->addWidget(vip, 0, 1);
        grid->addWidget(memoButton, 0, 2);
        grid->addWidget(memo, 1, 0, 2, 1);
        grid->addWidget(problematic, 1, 1, 1, 2);
        grid->addWidget(lcv, 2, 1, 1, 2);
        layout->addWidget(box, 2);
    };
    partner(1004057, "Üzembentartó", "payer", gb_payer, ce_payer, m_payer, ce_payer_vip, btn_payer_memo,
            chk_payer_problematic, chk_payer_lcv);
    partner(1004058, "Tulajdonos", "owner", gb_owner, ce_owner, m_owner, ce_owner_vip, btn_owner_memo,
            chk_owner_problematic, chk_owner_lcv);
    sb_cus_email = NamedButton(gb_payer, "sb_cus_email", QStringLiteral("@"));
    sb_cus_email->setFixedWidth(28);
    // The cast holds because the lambda above gives each partner box a QGridLayout. Column 3 is
    // the first one free in row 0; a change of that row's columns has to be followed here.
    static_cast<QGridLayout *>(gb_payer->layout())->addWidget(sb_cus_email, 0, 3);

    connect(e_licplateNum, &TZCustomComboEdit::OnButtonClick, this, &TZCFM_schedule_frm::e_licplateNumButtonClick);
    // QLineEdit emits textEdited for typing only, not for setText, so a plate written by
    // showVehiclePanel or PresetAt does not come back through e_licplateNumChange.
    connect(e_licplateNum, &QLineEdit::textEdited, this, &TZCFM_schedule_frm::e_licplateNumChange);
    // The id is read at the click, not when connecting, so the button follows whichever partner is
    // shown. An empty panel has id 0 and the click does nothing.
    connect(ce_payer_vip, &QPushButton::clicked, this, [this] {
        if (ce_payer->CustomValue().toInt() > 0)
            ShowCustomerEvents(ce_payer->CustomValue().toInt());
    });
    connect(ce_owner_vip, &QPushButton::clicked, this, [this] {
        if (ce_owner->CustomValue().toInt() > 0)
            ShowCustomerEvents(ce_owner->CustomValue().toInt());
    });
    connect(btn_payer_memo, &QPushButton::clicked, this, [this] { showPartnerMemo(true); });
    connect(btn_owner_memo, &QPushButton::clicked, this, [this] { showPartnerMemo(false); });
    connect(sb_cus_email, &QPushButton::clicked, this, &TZCFM_schedule_frm::sb_cus_emailClick);
}

// Reached from the edit's button, from leaving the edit and from PresetAt. The typed plate is
// handed to the chooser, and its result decides between filling the panel and emptying it.
void TZCFM_schedule_frm::e_licplateNumButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString vin, plate = e_licplateNum->text().trimmed(), spare, guid;
    const bool brandRequired = dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required"));
    const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false, brandRequired,
                                    false);
    // A result of zero or less is stored as 0, the one value the form uses for "no vehicle
    // chosen".
    m_carId = carId > 0 ? carId : 0;
    if (m_carId <= 0) {
        ClearVehiclePanel();
        return;
    }
    showVehiclePanel(m_carId);
}

// Reads the vehicle again by id and fills the whole panel from that single row. The partners are
// outer-joined, so a vehicle without an owner still gives a row, with an owner id of 0 and a
// light-commercial count of 0.
void TZCFM_schedule_frm::showVehiclePanel(int carId)
{
    const QVariantMap car = RegisterQueryRow(QString::fromLatin1(kHeaderVehicleSql),
                                             {{QStringLiteral("pCAR_ID"), carId}, {QStringLiteral("pLcvType"), lcvType()}});
    // No row means there is no vehicle with this id. The id is reset along with the panel, so
    // ChosenCarId does not report a vehicle that is not shown.
    if (car.isEmpty()) {
        m_carId = 0;
        ClearVehiclePanel();
        return;
    }
    // The earlier value is kept and put back at the end instead of plain false, so a call made
    // while an outer one is filling does not end the outer one's guard.
    const bool filling = m_fillingPanel;
    m_fillingPanel = true;
    DisplayCustomer(car.value(QStringLiteral("PAYER")).toInt(), 0, ce_payer, m_payer, ce_payer_vip);
    DisplayCustomer(car.value(QStringLiteral("OWNER")).toInt(), 0, ce_owner, m_owner, ce_owner_vip);
    // The memos are kept in members because the memo buttons show them later without another
    // query.
    m_payerMemo = valueOf(car, "PAYER_MEMO");
    m_ownerMemo = valueOf(car, "OWNER_MEMO");
    setMemoButton(btn_payer_memo, m_payerMemo);
    setMemoButton(btn_owner_memo, m_ownerMemo);
    chk_payer_problematic->setChecked(flagSet(car.value(QStringLiteral("PAYER_PROBLEMATIC"))));
    chk_owner_problematic->setChecked(flagSet(car.value(QStringLiteral("OWNER_PROBLEMATIC"))));
    chk_payer_lcv->setChecked(car.value(QStringLiteral("PAYER_LCV")).toInt() > 0);
    chk_owner_lcv->setChecked(car.value(QStringLiteral("OWNER_LCV")).toInt() > 0);
    ecardesc->setText(valueOf(car, "CARTYPE_DESC"));
    SetVipButtonColor(ce_payer_vip, valueOf(car, "PAYER_VIP"));
    SetVipButtonColor(ce_owner_vip, valueOf(car, "OWNER_VIP"));
    // The register's plate replaces what was typed, so a search that ended on another plate still
    // leaves the edit naming the vehicle shown. A vehicle without a plate leaves the edit empty.
    e_licplateNum->setText(valueOf(car, "LIC_PLATE_NUM"));
    m_fillingPanel = filling;
}

void TZCFM_schedule_frm::setMemoButton(TZButton *button, const QString &memo)
{
    // A partner with a memo is hard to miss.
    QPalette palette = button->palette();
    // The normal colour comes from the form's palette, not the button's, since the button may
    // still be red from the previous partner. The explicit this-> is needed because the local
    // variable hides the method of the same name.
    palette.setColor(QPalette::ButtonText, memo.isEmpty() ? this->palette().color(QPalette::WindowText) : QColor(Qt::red));
    button->setPalette(palette);
    QFont font = button->font();
    font.setBold(!memo.isEmpty());
    button->setFont(font);
}

void TZCFM_schedule_frm::e_licplateNumChange()
{
    if (m_fillingPanel || m_carId > 0)
        return;
    ClearVehiclePanel();
}

// Empties everything the panel shows about a vehicle but leaves the plate text and m_carId alone.
// The text must stay because this also runs while the user is typing; callers that drop a vehicle
// reset m_carId themselves.
void TZCFM_schedule_frm::ClearVehiclePanel()
{
    const bool filling = m_fillingPanel;
    m_fillingPanel = true;
    for (TZComboEdit *edit : {ce_payer, ce_owner}) {
        edit->clear();
        // Clearing the text alone would leave the old customer id behind, and the VIP button would
        // still open the events of a partner no longer shown.
        edit->SetCustomValue(0);
    }
    m_payer->clear();
    m_owner->clear();
    setMemoButton(btn_payer_memo, QString());
    setMemoButton(btn_owner_memo, QString());
    for (QCheckBox *box : {chk_payer_problematic, chk_owner_problematic, chk_payer_lcv, chk_owner_lcv})
        box->setChecked(false);
    m_payerMemo.clear();
    m_ownerMemo.clear();
    ecardesc->clear();
    SetVipButtonColor(ce_payer_vip, QString());
    SetVipButtonColor(ce_owner_vip, QString());
    m_fillingPanel = filling;
}

void TZCFM_schedule_frm::showPartnerMemo(bool payer)
{
    const QString memo = payer ? m_payerMemo : m_ownerMemo;
    const QString name = (payer ? ce_payer : ce_owner)->text();
    // The caption uses a "%s" placeholder, which QString::arg does not know, so it is replaced as
    // text: for a partner named ABC the title reads "ABC" partner megjegyzése, with the quotes.
    ShowTextReadOnly(memo, zvText(4000617, "\"%s\" partner megjegyzése").replace(QLatin1String("%s"), name));
}

QString TZCFM_schedule_frm::PayerMailUrl() const
{
    // The two-character break comes first in the alternation; otherwise "\r\n" would match as two
    // breaks and add an empty line between the lines of an address.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const auto lines = [](const QPlainTextEdit *memo) {
        // Splitting an empty string gives a list with one empty entry, so an empty memo is turned
        // into an empty list explicitly.
        return memo->toPlainText().isEmpty() ? QStringList() : memo->toPlainText().split(lineBreak);
    };
    return PartnerMailUrl(ce_payer->text(), ecardesc->text(), gb_payer->title(), lines(m_payer), gb_owner->title(),
                          lines(m_owner));
}

void TZCFM_schedule_frm::sb_cus_emailClick()
{
    // fromEncoded takes the text as already percent-encoded and does not encode the escapes a
    // second time. toLatin1 cannot carry characters such as "ő", so PayerMailUrl must deliver them
    // escaped.
    QDesktopServices::openUrl(QUrl::fromEncoded(PayerMailUrl().toLatin1()));
}

// Serves the plate edit, the slot grid and the grid's viewport. Only the Insert key is swallowed;
// the other events go on to their widget or to the base class after the work has been queued.
bool TZCFM_schedule_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the plate edit searches the typed plate, unless the user is on the way out.
    if (watched == e_licplateNum && event->type() == QEvent::FocusOut) {
        // By the time FocusOut arrives Qt already reports the widget that receives the focus,
        // which is how a move to the close button is recognised. The search is queued so that the
        // chooser does not open in the middle of the focus change, and visibility is tested again
        // because the window may have closed meanwhile.
        QWidget *next = QApplication::focusWidget();
        if (!e_licplateNum->text().trimmed().isEmpty() && next != btn_close && isVisible())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (isVisible())
                        e_licplateNumButtonClick();
                },
                Qt::QueuedConnection);
        // The edit still has to process its own loss of focus, so the event is passed on.
        return false;
    }
    // Insert in the slot grid starts an edit as "Modify" does, and books the header's
    // vehicle into the focused slot.
    if (watched == cxg_planTV1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && !m_editMode) {
        // Edit mode is tested again after this call, since starting the edit can fail and the slot
        // must then stay untouched.
        btn_editClick();
        const QString plate = e_licplateNum->text().trimmed();
        if (m_editMode && cxg_planTV1->OptionsData.Editing) {
            if (!m_pendingMemo.isEmpty()) {
                // A waiting memo goes first because applyPendingMemo also books the header's
                // plate; running the other branch as well would fill the slot twice.
                applyPendingMemo();
            } else if (!plate.isEmpty()) {
                // The cell takes 10 characters, but the search below gets the full text, since a
                // 17-character VIN cut to 10 would match nothing. Writing the cell first keeps the
                // typed value when the register has no such vehicle.
                setSlotValue(positionOf(m_currentQueue), QStringLiteral("TEMP_LIC_PLATE_NUM"), plate.left(10));
                FillSlotFromVehicle(plate);
            }
        }
        return true;
    }
    // A double click on a slot opens its repair order, outside an edit.
    if (cxg_planTV1 && watched == cxg_planTV1->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        !m_editMode && cxg_planTV1->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid())
        QMetaObject::invokeMethod(this, &TZCFM_schedule_frm::btn_workformClick, Qt::QueuedConnection);
    // The memo the planning board handed over goes into the first slot the user edits.
    if (cxg_planTV1 && watched == cxg_planTV1->viewport() && event->type() == QEvent::ChildAdded && m_editMode &&
        !m_moveMode && cxg_planTV1->OptionsData.Editing && !m_pendingMemo.isEmpty() && !m_loading)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Qt creates a cell editor as a child of the viewport, which is what triggers
                // this. The state is checked again because the edit may have ended before the
                // queued call runs. Several queued calls do no harm: the first takes the memo and
                // the rest find it empty.
                if (m_editMode && cxg_planTV1->OptionsData.Editing)
                    applyPendingMemo();
            },
            Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

// Follows a plate typed into the grid. Nothing happens while the form loads or checks capacity,
// and an emptied plate does not clear the other vehicle data here.
void TZCFM_schedule_frm::plateCellChanged()
{
    if (m_checkingCapacity || m_loading)
        return;
    // Slot and plate are captured now because the focus may move before the queued call runs. If
    // it did, the fill is skipped so that the vehicle does not land in another slot.
    const int queue = m_currentQueue;
    const QString plate = mem_datas->FieldByName(QStringLiteral("TEMP_LIC_PLATE_NUM"))->Value().toString().trimmed();
    if (plate.isEmpty())
        return;
    // After the cell's own write is through: the fill writes the slot again.
    QMetaObject::invokeMethod(
        this,
        [this, queue, plate] {
            if (queue == m_currentQueue && m_editMode)
                FillSlotFromVehicle(plate);
        },
        Qt::QueuedConnection);
}

// Copies the vehicle and its customer into the focused slot, sets the notification marks, then
// shows the memos. Without a focused slot or with a blank plate it returns at once. An unknown
// vehicle leaves the slot's values as they are, and the summary and controls are still refreshed.
void TZCFM_schedule_frm::FillSlotFromVehicle(const QString &plateOrVin)
{
    const int position = positionOf(m_currentQueue);
    if (position < 0 || plateOrVin.trimmed().isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap car = RegisterQueryRow(QString::fromLatin1(kSlotVehicleSql),
                                             {{QStringLiteral("pLIC_PLATE_NUM"), plateOrVin.trimmed()},
                                              {QStringLiteral("pLcvType"), lcvType()}});
    if (!car.isEmpty()) {
        // Pairs of query column and slot field. A new pair needs its column in kSlotVehicleSql
        // too; otherwise valueOf gives empty text and the slot field is cleared on each fill.
        const QList<QPair<const char *, const char *>> copied{
            {"LIC_PLATE_NUM", "TEMP_LIC_PLATE_NUM"}, {"MODELL", "TEMP_MODEL"},
            {"MOTOR_TYPE", "TEMP_MOTORTYPE"},       {"PRODUCT_DATE", "TEMP_PRODUCT_DATE"},
            {"CUS_NAME", "TEMP_CUS_NAME"},          {"TELEFON", "TEMP_CUS_TEL"},
            {"EMAIL", "TEMP_CUS_EMAIL"},            {"AVARAGE_USAGE", "TEMP_AVARAGE_USAGE"},
            {"LCV", "LCV"},                         {"PROBLEMATIC_FLAG", "PROBLEMATIC_FLAG"},
            {"CUS_ID", "CUS_ID"}};
        for (const auto &[from, to] : copied) {
            // Plate and product date are cut to 10 characters. For a date with time this keeps the
            // date part: "2019-03-05T00:00:00.000" becomes "2019-03-05".
            QString value = valueOf(car, from);
            if (QLatin1String(to) == QLatin1String("TEMP_LIC_PLATE_NUM") ||
                QLatin1String(to) == QLatin1String("TEMP_PRODUCT_DATE"))
                value = value.left(10);
            // Empty values are written as null and not skipped, so data of a vehicle entered
            // earlier does not survive beside the new one.
            setSlotValue(position, QLatin1String(to), value.isEmpty() ? QVariant() : QVariant(value));
        }
        // With the parameter off no consent is looked at. With it on, an empty consent column
        // blocks the mark, while the phone number and e-mail copied above stay in the slot.
        const bool pdp = dm && dm->GetSysParamFlag(QStringLiteral("customer_visible_frames_pdp"));
        const QString phone = valueOf(car, "TELEFON");
        // Service messages go only to a customer who consented, where consent is kept.
        if (markShown("ZIZ") && !phone.isEmpty() && !(pdp && valueOf(car, "PDP_NON_MARKETING_ZIZ").isEmpty())) {
            QString checked;
            const QString typed = WithoutFirstSeparator(phone);
            // The mark is set only together with a number that passed the check. The checked form
            // replaces the copied number, or the typed one is kept when the check returned no
            // text. On failure neither field is written here.
            if (CheckPhoneNumbers(typed, checked)) {
                setSlotValue(position, QStringLiteral("TEMP_CUS_TEL"), checked.isEmpty() ? typed : checked);
                setSlotValue(position, QStringLiteral("ZIZ"), QStringLiteral("y"));
            }
        }
        const QString email = valueOf(car, "EMAIL");
        if (markShown("EMAIL") && !email.isEmpty() && !(pdp && valueOf(car, "PDP_NON_MARKETING_EMAIL").isEmpty())) {
            // An address that does not look like one gets a warning instead of the mark.
            if (IsEmailLike(email))
                setSlotValue(position, QStringLiteral("EMAIL"), QStringLiteral("y"));
            else
                AppMessageDlg(GetLangText(1010862, QString()), mtWarning, mbOK);
        }
    }
    if (dm && dm->GetSysParamFlag(QStringLiteral("customer_memo_display_enabled")) && !car.isEmpty()) {
        const QString title = zvText(4000617, "\"%s\" partner megjegyzése");
        // Works on a copy of the title because replace changes the string in place; the "%s" has
        // to survive for the next partner. Partners without a memo open no window.
        const auto show = [&title](const QString &memo, const QString &name) {
            if (!memo.isEmpty())
                ShowTextReadOnly(memo, QString(title).replace(QLatin1String("%s"), name));
        };
        show(valueOf(car, "KONTAKT_MEMO"), valueOf(car, "KONTAKT_NAME"));
        show(valueOf(car, "PAYER_MEMO"), valueOf(car, "PAYER_NAME"));
        // Payer and owner are often the same partner, and comparing the names keeps the same memo
        // from being shown twice.
        if (valueOf(car, "OWNER_NAME") != valueOf(car, "PAYER_NAME"))
            show(valueOf(car, "OWNER_MEMO"), valueOf(car, "OWNER_NAME"));
        if (!valueOf(car, "CAR_MEMO").isEmpty())
            ShowTextReadOnly(valueOf(car, "CAR_MEMO"), zvText(4000052, "Jármű megjegyzés"));
    }
    refreshSummary();
    UpdateControls();
}

// Hands the memo kept by PresetAt to the focused slot, once, together with the plate in the
// header.
void TZCFM_schedule_frm::applyPendingMemo()
{
    if (m_pendingMemo.isEmpty())
        return;
    // The slot is looked up before the memo is taken, so a call without a focused slot leaves the
    // memo waiting for the next one.
    const int position = positionOf(m_currentQueue);
    if (position < 0)
        return;
    // The memo is emptied before the slot is written. FillSlotFromVehicle can open memo windows,
    // during which another queued call may run and must find nothing left to apply.
    const QString memo = std::exchange(m_pendingMemo, QString());
    setSlotValue(position, QStringLiteral("CUSTOMER_MEMO"), memo.left(255));
    const QString plate = e_licplateNum->text().trimmed();
    if (plate.isEmpty())
        return;
    setSlotValue(position, QStringLiteral("TEMP_LIC_PLATE_NUM"), plate.left(10));
    FillSlotFromVehicle(plate);
}

// Takes one of three ways: the slot's linked order is opened, a new one is made in the order
// window, or one is made from the slot's booking. It works only outside an edit and with the
// workform_edit right.
void TZCFM_schedule_frm::btn_workformClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap slot = slotRow(positionOf(m_currentQueue));
    if (m_editMode || slot.isEmpty() || !dm || !dm->CheckRight(QStringLiteral("workform_edit")))
        return;
    if (dm->CurrentBrandId() <= 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        AppMessageDlg(GetLangText(1012012, QString()), mtWarning, mbOK);
        return;
    }
    // The slot's id is remembered because the windows opened below may leave the focus elsewhere;
    // FocusSlot returns to it before the order is linked.
    const int queue = m_currentQueue;
    TWorkformOpenRequest request;
    request.owner = this;
    request.modify = true;
    const int existing = slot.value(QStringLiteral("WKF_ID")).toInt();
    if (existing > 0) {
        request.workOrderId = existing;
        TNeighbourServices::OpenWorkform(request);
        // The order may have been changed in its window, so the slots are read again.
        LoadSlots();
        return;
    }
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
    const QString prefix =
        ChoosePrefix(6, 0, 0, 0, 0, QString(), QString(), prefixId, movementType, payType, invoiceType);
    // Without a prefix nothing is created, and the slot stays as it was.
    if (prefix.isEmpty())
        return;
    int workOrderId = 0;
    const int booking = slot.value(QStringLiteral("ADV_BOOK_ID")).toInt();
    try {
        // With no booking the order window starts from the slot's plate and memo, and the new id
        // is read back from the request. An id still at 0 afterwards means there is nothing to
        // link.
        if (booking < 1) {
            request.prefix = prefix;
            request.plateNumber = valueOf(slot, "TEMP_LIC_PLATE_NUM");
            request.customerComplaint = valueOf(slot, "CUSTOMER_MEMO");
            request.workOrderId = 0;
            TNeighbourServices::OpenWorkform(request);
            workOrderId = request.workOrderId;
        } else {
            workOrderId = dm->GetPrefixWorkDefaults(0, booking, QString(), true, prefix, false, false);
        }
        // linkWorkform writes to the focused slot, so it may run only after the focus is back on
        // the right one. If the day no longer holds the slot, linking is skipped.
        if (workOrderId > 0 && FocusSlot(queue))
            linkWorkform(workOrderId);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Requires the target slot to be focused, as it passes m_currentQueue to the procedure. The order
// number the procedure returns is then put into the row held by the window, which saves a reload.
void TZCFM_schedule_frm::linkWorkform(int workOrderId)
{
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        QStringLiteral("ZCFM_QUEUE_WKF"),
        {{QStringLiteral("pQUEUE_ID"), m_currentQueue}, {QStringLiteral("pWKF_ID"), workOrderId}},
        {QStringLiteral("pWORKFORM_NUMBER")});
    const int position = positionOf(m_currentQueue);
    setSlotValue(position, QStringLiteral("WKF_ID"), QString::number(workOrderId));
    setSlotValue(position, QStringLiteral("WORKFORM_NUMBER"), out.value(QStringLiteral("pWORKFORM_NUMBER")));
    UpdateControls();
}

// Unlike btn_workformClick this does not test for edit mode, so it is not limited to saved slots.
// A slot without a colour passes 0.
void TZCFM_schedule_frm::btn_workersClick()
{
    const QVariantMap slot = slotRow(positionOf(m_currentQueue));
    if (slot.isEmpty())
        return;
    ShowWorkersScheduleForBooking(valueOf(slot, "TEMP_LIC_PLATE_NUM"), valueOf(slot, "CUSTOMER_MEMO"),
                                  slot.value(QStringLiteral("QUEUE_COLOR")).toInt(), Day(), ServiceTypeId(), this);
}

// The order matters: service type and day decide which slots are present, and only then can the
// queue id be looked for among them.
void TZCFM_schedule_frm::PresetAt(int queueId, const QString &plate, const QString &customerMemo, const QDate &day,
                                  int serviceType)
{
    // findData gives -1 for a type not in the list; then, as with a type of 0, the current
    // selection stays.
    const int index = cb_service_type->findData(serviceType);
    if (serviceType > 0 && index >= 0 && index != cb_service_type->currentIndex())
        cb_service_type->setCurrentIndex(index);
    SetDay(day.isValid() ? day : Day());
    // When the slot is found the plate and memo are ignored, because they are meant for booking a
    // new slot.
    if (queueId > 0 && mem_datas->RecordCount() > 0 && FocusSlot(queueId))
        return;
    m_pendingMemo = customerMemo;
    if (!plate.trimmed().isEmpty()) {
        // setText triggers no search by itself, so the button's handler is called directly, as if
        // the user had typed the plate and pressed it.
        e_licplateNum->setText(plate.trimmed().toUpper());
        e_licplateNumButtonClick();
    }
}

// Runs the planner modally: the form lives on the stack and is destroyed when exec returns, so no
// pointer to it may be kept.
void ShowZCFMScheduleAt(const TZCFMScheduleAt &request)
{
    TZCFM_schedule_frm form(request.owner ? request.owner : QApplication::activeWindow(), true);
    // The saved layout is applied before the preset, so the slot is focused in a window that
    // already has its final arrangement.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(&form);
    // Only the first service type is used. An empty list passes 0, which PresetAt takes as "keep
    // the current one".
    form.PresetAt(request.queueItemId, request.plate, request.complaint, request.day,
                  request.serviceTypes.isEmpty() ? 0 : request.serviceTypes.first());
    form.exec();
}
