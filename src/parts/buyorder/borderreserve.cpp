/*
 * Changes, moves or cancels the stock reservation of one buyer order line. OpenBuyerReserve runs
 * the dialog modally; the three radio buttons select the action, and applyAction resets the
 * quantity fields to suit it. For a move, ce_targetButtonClick loads the target line and remembers
 * its id in m_target. b_okClick then sends the input to reserve_order or mas_rendelesre_foglal,
 * which check it and write to the server. The dialog closes as accepted only when that step
 * returns true.
 */
#include "parts/buyorder/borderreserve.h"

#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;

namespace {

// The server's refusals of a reservation write and the texts that explain them.
struct TReserveRefusal
{
    int code, textId;
    const char *text;
};
// RunOrderWrite compares the error code found in an exception with these entries and shows the
// matching text. A code that is not listed is not handled here and goes on to the caller.
constexpr TReserveRefusal kReserveRefusals[] = {
    {-20900, 1000996, "%s"},
    {-20104, 1011224, "A tétel már számlázva van, nem törölhető."},
    {-20103, 1011223, "A foglalt mennyiség több a rendeltnél:%s!"},
    {-20102, 1011222, "A vevői rendelés más cikkre szól:%s"},
    {-20101, 1011221, "A vevői rendelés nem található:%s"},
};

// A small tolerance for quantities typed with three decimals.
constexpr double kQuantityEpsilon = 1e-9;

} // namespace

Tboredr_reserve_frm::Tboredr_reserve_frm(const TBuyerReserveRequest &request, QWidget *owner)
    : TZForm(owner), m_request(request)
{
    SetName(QStringLiteral("boredr_reserve_frm"));
    setWindowTitle(PartsText(1003526, "Buyer reserve"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Builds the read-only text fields; the object name equals the member name.
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    const auto number = [this](const char *name, bool readOnly) {
        TZCustomNumEdit *e = qiro::parts::MixNumEdit(this, name, 3);
        e->SetReadOnly(readOnly);
        return e;
    };
    e_order_num = edit("e_order_num");
    e_buyer = edit("e_buyer");
    e_article = edit("e_article");
    e_target_buyer = edit("e_target_buyer");
    m_buyer_memo = new TZMemo(this);
    m_buyer_memo->setObjectName(QStringLiteral("m_buyer_memo"));
    m_buyer_memo->setReadOnly(true);
    m_buyer_memo->setMaximumHeight(44);
    m_target_address = new TZMemo(this);
    m_target_address->setObjectName(QStringLiteral("m_target_address"));
    m_target_address->setReadOnly(true);
    m_target_address->setMaximumHeight(44);
    ne_reserved = number("ne_reserved", true);
    ne_ordered = number("ne_ordered", true);
    ne_new = number("ne_new", false);
    ne_max = number("ne_max", true);
    ne_target_ordered = number("ne_target_ordered", true);
    ne_target_reserved = number("ne_target_reserved", true);
    ne_free = number("ne_free", true);
    ce_target = new TZComboEdit(this);
    ce_target->setObjectName(QStringLiteral("ce_target"));
    l_supplier_order = new QLabel(PartsText(1003811, "Van már szállítói rendelés is!"), this);
    l_supplier_order->setVisible(false);
    b_ok = new QPushButton(PartsText(1000035, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_cancel = new QPushButton(PartsText(1000036, "Cancel"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));

    auto *original = new QGroupBox(PartsText(1003527, "Original data"), this);
    auto *originalForm = new QFormLayout(original);
    originalForm->addRow(PartsText(0, "Rendelésszám"), e_order_num);
    originalForm->addRow(PartsText(0, "Vevő"), e_buyer);
    originalForm->addRow(QString(), m_buyer_memo);
    originalForm->addRow(PartsText(0, "Cikk"), e_article);
    // The form layout takes over the returned row when it is added, and the widgets in it belong
    // to the dialog.
    const auto withUnit = [this](TZCustomNumEdit *e) {
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(new QLabel(m_request.unitName, this));
        return row;
    };
    originalForm->addRow(PartsText(0, "Foglalt m."), withUnit(ne_reserved));
    originalForm->addRow(PartsText(0, "Rendelt menny."), withUnit(ne_ordered));
    auto *changed = new QGroupBox(PartsText(1003528, "New data"), this);
    auto *newForm = new QFormLayout(changed);
    newForm->addRow(PartsText(0, "Rendelésszám"), ce_target);
    newForm->addRow(PartsText(0, "Vevő"), e_target_buyer);
    newForm->addRow(QString(), m_target_address);
    newForm->addRow(PartsText(0, "Új foglalt m."), ne_new);
    newForm->addRow(PartsText(0, "Max. menny."), ne_max);
    newForm->addRow(PartsText(0, "Rendelt menny."), ne_target_ordered);
    newForm->addRow(PartsText(0, "Foglalt m."), ne_target_reserved);
    newForm->addRow(PartsText(0, "Szabad készlet összesen"), ne_free);
    newForm->addRow(QString(), l_supplier_order);
    rg_action = new QButtonGroup(this);
    auto *actionRow = new QHBoxLayout;
    // One translated text holds the three captions, separated by commas, so a translation must not
    // use a comma inside a caption. value(i) gives an empty caption instead of failing if there
    // are fewer parts.
    const QStringList names =
        PartsText(1010671, "Foglalt mennyiség módosítás,Foglalás áttétele másik rendelésre,Storno")
            .split(u',');
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(names.value(i).trimmed(), this);
        radio->setObjectName(QStringLiteral("rb_action%1").arg(i));
        // The ids 0, 1 and 2 are what checkedId returns and what the handlers compare with
        // MoveToOrder, ChangeQuantity and Storno, so the order of the captions has to agree with
        // those constants.
        rg_action->addButton(radio, i);
        actionRow->addWidget(radio);
        actions << radio;
    }
    actions.first()->setChecked(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(original);
    main->addLayout(actionRow);
    main->addWidget(changed);
    main->addLayout(buttons);

    m_filling = true;
    e_order_num->setText(request.orderNumber);
    e_buyer->setText(request.buyerName);
    m_buyer_memo->setPlainText(request.buyerAddress);
    e_article->setText(request.partText);
    ne_reserved->SetValue(request.reservedQuantity);
    ne_ordered->SetValue(request.orderedQuantity);
    double free = request.freeStock;
    // A negative freeStock means that the caller did not supply it, while 0 is taken as a real
    // zero. The looked-up stock is scaled by the unit multiplier: 3 with multiplier 2 shows 6.
    // Without a data module or part id the field shows 0.
    if (free < 0)
        free = dm && request.partId > 0 ? dm->GetPartFreeStock(request.partId) * request.unitMultiplier : 0;
    ne_free->SetValue(free);
    m_filling = false;
    // Puts the fields into the state of the preselected first action; the focus stays where it is
    // because the user has not clicked anything.
    applyAction(false);

    ne_new->installEventFilter(this);
    // idClicked comes from the user's click and not from setChecked, so the preselection in the
    // constructor does not pass through here.
    connect(rg_action, &QButtonGroup::idClicked, this, [this] { applyAction(true); });
    connect(ce_target, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_targetButtonClick(); });
    // Typing cannot name a target: clearTarget empties this field together with the loaded data,
    // so a target comes only from the button's chooser. Clearing does not emit textEdited, so the
    // handler does not call itself.
    connect(ce_target, &QLineEdit::textEdited, this, [this] {
        if (!m_filling)
            clearTarget();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

Tboredr_reserve_frm::~Tboredr_reserve_frm() = default;

// Resets the input for the selected action. A quantity change starts from the present reservation,
// a cancellation shows a fixed 0, and a move starts at 0 until a target is chosen.
void Tboredr_reserve_frm::applyAction(bool moveFocus)
{
    const int action = rg_action->checkedId();
    const bool move = action == MoveToOrder;
    ce_target->setEnabled(move);
    if (!move)
        clearTarget();
    // Set after clearTarget, because that method ends by switching the flag off.
    m_filling = true;
    // For a move the limit depends on the target line, so it stays 0 until ce_targetButtonClick
    // computes it.
    ne_max->SetValue(move ? 0 : m_request.proposedQuantity);
    ne_new->SetValue(action == ChangeQuantity ? m_request.reservedQuantity : 0);
    ne_new->SetReadOnly(action == Storno);
    m_filling = false;
    if (moveFocus && move)
        ce_target->setFocus();
}

void Tboredr_reserve_frm::clearTarget()
{
    m_filling = true;
    ce_target->clear();
    e_target_buyer->clear();
    m_target_address->clear();
    ne_target_ordered->SetValue(0);
    ne_target_reserved->SetValue(0);
    l_supplier_order->setVisible(false);
    // With m_target at 0 mas_rendelesre_foglal refuses to write and sends the user back to the
    // target field.
    m_target = 0;
    m_filling = false;
}

// Lets the user pick the order line that receives the reservation and loads its quantities.
// Leaving early, by a cancelled choice or by picking the edited line itself, keeps the earlier
// target and its data.
void Tboredr_reserve_frm::ce_targetButtonClick()
{
    TBuyerOrderItemsChoice choice;
    choice.owner = this;
    choice.orderTypes = QStringLiteral("1,2,3,4");
    choice.partId = m_request.partId;
    // Only the first word of the part text, up to the first space, is passed to the chooser.
    choice.partText = m_request.partText.section(u' ', 0, 0);
    if (!TPartsServices::ChooseBuyerOrderItems(choice) || choice.chosen.isEmpty())
        return;
    // If several lines come back, the first one is used.
    const int target = choice.chosen.first();
    if (target == m_request.buyerOrderItemId) {
        WsMessage(1010668, QStringLiteral("A szerkesztett tétel nem lehet a cél!"));
        return;
    }
    // The quantities are multiplied by the line's unit multiplier, with null counted as 0 and a
    // null multiplier as 1. What is still open is ordered minus completed minus reserved: 10
    // ordered, 3 completed and 2 reserved leave 5.
    const QVariantMap row = WsRow(
        QStringLiteral(
            "select prefix_str(h.order_prefix, h.order_year, h.order_serial) order_num, c.cus_name, c.cus_postcode, "
            "c.cus_city, c.cus_address, round((nvl(b.ordered_quantity, 0) - nvl(b.complete_quantity, 0) - "
            "nvl(b.reserved_quantity, 0)) * nvl(b.unit_multiplayer, 1), 13) open_q, round(nvl(b.ordered_quantity, "
            "0) * nvl(b.unit_multiplayer, 1), 13) ordered_q, round(nvl(b.reserved_quantity, 0) * "
            "nvl(b.unit_multiplayer, 1), 13) reserved_q, b.supplier_order_id from buyer_order b join "
            "buyer_order_head h on h.buyer_order_head_id = b.buyer_order_head_id left join customer c on c.cus_id "
            "= h.cus_id where b.buyer_order_id = :b"),
        {{QStringLiteral("b"), target}});
    // The row is read by upper-case column names, hence the conversion. A name that is not in the
    // row gives an empty value, which reads as empty text or 0.
    const auto v = [&row](const char *name) { return row.value(QString::fromLatin1(name).toUpper()); };
    m_filling = true;
    ce_target->setText(v("order_num").toString().trimmed());
    e_target_buyer->setText(v("cus_name").toString());
    m_target_address->setPlainText(
        CusPostCodeCityLine(v("cus_postcode").toString(), v("cus_city").toString()) + QLatin1Char('\n') +
        v("cus_address").toString());
    ne_target_ordered->SetValue(v("ordered_q").toDouble());
    ne_target_reserved->SetValue(v("reserved_q").toDouble());
    l_supplier_order->setVisible(v("supplier_order_id").toInt() > 0);
    // The target takes at most what it still waits for, and no more than this line holds.
    const double max =
        std::min(v("open_q").toDouble(), m_request.reservedQuantity) + v("reserved_q").toDouble();
    ne_max->SetValue(max);
    ne_new->SetValue(max);
    m_filling = false;
    m_target = target;
}

// Turns -3 into 3 when the quantity field loses the focus. The event is still passed on, so the
// field's own focus handling runs as usual.
bool Tboredr_reserve_frm::eventFilter(QObject *watched, QEvent *event)
{
    // A quantity left negative is meant as its size.
    if (watched == ne_new && event->type() == QEvent::FocusOut && !m_filling && ne_new->Value() < 0)
        ne_new->SetValue(std::abs(ne_new->Value()));
    return TZForm::eventFilter(watched, event);
}

// Runs a server write and returns true if it did not throw. A listed refusal is shown to the user
// and becomes false, so the dialog can stay open for a correction.
bool RunOrderWrite(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        for (const TReserveRefusal &k : kReserveRefusals)
            if (k.code == code) {
                Tdata_mod::ShowOraErrorFormatted(message, code, k.textId, QString::fromUtf8(k.text));
                return false;
            }
        // Rethrows the same exception object, so callers still see its original type and message.
        throw;
    }
    return true;
}

// Writes a changed or cancelled reservation of the edited line. True means that the dialog may
// close, also when there was nothing to write.
bool Tboredr_reserve_frm::reserve_order()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool storno = rg_action->checkedId() == Storno;
    const double wanted = ne_new->Value();
    if (wanted > ne_max->Value() + kQuantityEpsilon || wanted < 0) {
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_new);
        return false;
    }
    // The server gets the change, not the new total: from 4 reserved, entering 6 sends +2 and
    // entering 1 sends -3.
    const double difference = wanted - m_request.reservedQuantity;
    // An unchanged quantity needs no write, but a cancellation must go through even if nothing is
    // reserved.
    if (std::abs(difference) < kQuantityEpsilon && !storno)
        return true;
    bool confirmed = false;
    // Asked only when a quantity change releases stock. Answering No does not stop the write; it
    // is passed on as confirmed = false.
    if (!storno && difference < 0)
        confirmed = AppMessageDlg(PartsText(1003619, "A felszabaduló mennyiség maradjon szabad készleten?"),
                                  mtConfirmation, mbYes | mbNo) == mrYes;
    // The data module shows the server's known refusals itself.
    return dm && dm->WriteBuyerReserve(m_request.buyerOrderItemId, m_request.partId, confirmed,
                                       storno ? 0 : difference, storno, m_request.unitMultiplier);
}

// Moves part or all of this line's reservation to the order line in m_target. The checks run
// before the write, and each failed one returns false so that the dialog stays open.
bool Tboredr_reserve_frm::mas_rendelesre_foglal()
{
    if (m_target <= 0) {
        ce_target->setFocus();
        return false;
    }
    const double wanted = ne_new->Value();
    const double targetReserved = ne_target_reserved->Value();
    if (wanted > ne_max->Value() + kQuantityEpsilon) {
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_new);
        return false;
    }
    // A move can only add to the target, so a total below its present reservation is refused.
    if (wanted < targetReserved - kQuantityEpsilon) {
        qiro::parts::MixWarn(1010672, "Az új mennyiség nem lehet kevesebb a cél rendelés foglalásánál!", ne_new);
        return false;
    }
    if (wanted < 0) {
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_new);
        return false;
    }
    // Takes the target's own reservation out of the entered total: 6 entered with 2 already
    // reserved moves 4.
    const double moved = wanted - targetReserved;
    if (std::abs(moved) < kQuantityEpsilon)
        return true;
    // The limit set by ce_targetButtonClick already keeps the moved amount within this line's
    // reservation, so reaching this branch means the fields no longer agree, and it is reported as
    // a program error.
    if (moved > m_request.reservedQuantity + kQuantityEpsilon) {
        ShowProgramError(QStringLiteral("Programmer error on border_reserve : prev_reserved > wfoglal"));
        return false;
    }
    // The lambda may capture locals by reference because RunOrderWrite calls it before returning.
    // The edited line gives up the quantity and m_target receives it.
    return RunOrderWrite([&] {
        WsProc(QStringLiteral("RESERVE_UNRESERVE_BORDER"), {{QStringLiteral("pid_unreserve"), m_request.buyerOrderItemId},
                                                            {QStringLiteral("part_id"), m_request.partId},
                                                            {QStringLiteral("pstoretype"), 1},
                                                            {QStringLiteral("pQUANTITY"), moved},
                                                            {QStringLiteral("ORDERID_RESERVE"), m_target},
                                                            {QStringLiteral("wrd"), QVariant()},
                                                            {QStringLiteral("tempq"), 0}});
    });
}

void Tboredr_reserve_frm::b_okClick()
{
    // Enter can press Ok while the quantity field keeps the focus. The event filter has not run
    // then, so the sign is corrected here before the checks.
    if (ne_new->hasFocus() && ne_new->Value() < 0)
        ne_new->SetValue(std::abs(ne_new->Value()));
    const bool done = rg_action->checkedId() == MoveToOrder ? mas_rendelesre_foglal() : reserve_order();
    if (done)
        accept();
}

// True means that the dialog was accepted, which includes an Ok that left the quantities as they
// were; false means that it was cancelled.
bool OpenBuyerReserve(const TBuyerReserveRequest &request)
{
    Tboredr_reserve_frm w(request, request.owner ? request.owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}
