// The message choices of the repair order: whether the payer and the ordering customer
// are to get the work-finished notice by ZIZ (short message) or by e-mail. A choice is a
// link of the customer to the message type; it needs the customer's consent to
// non-marketing messages of that kind and a valid address.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "base/jsondoc.h"
#include "repairorder/workform/customernotify.h"
#include "framework/amounts.h"
#include "framework/zizengine.h"
#include "masterdata/messaging/messageviews.h"
#include "partners/sentmessages.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"

#include <QGridLayout>
#include <QHBoxLayout>

using namespace qiro::repairorder;

namespace {

// The message types of the two channels.
constexpr int wzZiz = 1;
constexpr int wzEmail = 8;

// An address not known here is the customer's stored one.
QString wzAddress(const QString &address)
{
    // Empty and whitespace-only text both come out as one space, so CheckZizRecipient gets a
    // single form of "not known here". A real address passes through as it is, untrimmed.
    return address.trimmed().isEmpty() ? QStringLiteral(" ") : address;
}

} // namespace

// Builds the two choice groups and the row of message buttons into the grid of gb_customers. That
// group box with its grid layout and e_status must exist beforehand: the layout is used without a
// check, and e_status is connected here.
void Tworkform_frm::BuildZizOptions()
{
    QWidget *customers = findChild<QWidget *>(QStringLiteral("gb_customers"));
    auto *grid = qobject_cast<QGridLayout *>(customers->layout());
    // Takes the check box pointers by reference, so one call creates a group and also fills the
    // two members that the other methods read.
    const auto group = [customers](const char *name, TZCheckBox *&ziz, const char *zizName, TZCheckBox *&mail,
                                   const char *mailName) {
        auto *box = WfMake<TZGroupBox>(customers, name);
        box->setTitle(WfText(2212173, "Értesítés munka végéről"));
        auto *row = new QHBoxLayout(box);
        ziz = WfCheck(box, zizName, WfText(2212174, "ZIZ kérés"));
        mail = WfCheck(box, mailName, WfText(2212175, "E-mail kérés"));
        row->addWidget(ziz);
        row->addWidget(mail);
        return box;
    };
    ZGroupBoxZIZPayer = group("ZGroupBoxZIZPayer", chk_ziz_payer, "chk_ziz_payer", chk_mail_payer, "chk_mail_payer");
    ZGroupBoxZIZOrder = group("ZGroupBoxZIZOrder", chk_ziz_order, "chk_ziz_order", chk_mail_order, "chk_mail_order");
    grid->addWidget(ZGroupBoxZIZPayer, 2, 1);
    grid->addWidget(ZGroupBoxZIZOrder, 2, 7);
    auto *sending = new QHBoxLayout;
    btn_send_ziz = WfButton(customers, "btn_send_ziz", WfText(1104517, "ZIZ work finished"));
    connect(e_status, &QLineEdit::textChanged, this, [this] { e_statusChange(); });
    btn_send_mail = WfButton(customers, "btn_send_mail", WfText(1000857, "E-mail"));
    btn_show_ziz = WfButton(customers, "btn_show_ziz", WfText(2221913, "Show ZIZ"));
    btn_show_mail = WfButton(customers, "btn_show_mail", WfText(2221914, "Show E-Mail"));
    // These four start disabled and wait for show_ziz_sending, which enables them once the order
    // has an id, the channel is on and a matching box is ticked. b_advise is created after this
    // loop and stays enabled.
    for (TZButton *b : {btn_send_ziz, btn_show_ziz, btn_send_mail, btn_show_mail}) {
        b->setEnabled(false);
        sending->addWidget(b);
    }
    b_advise = WfButton(customers, "b_advise", WfText(1003076, "Kiértesít"));
    sending->addWidget(b_advise);
    connect(b_advise, &QPushButton::clicked, this, [this] { b_adviseClick(); });
    sending->addStretch();
    grid->addLayout(sending, 3, 1, 1, 7);
    connect(btn_send_ziz, &QPushButton::clicked, this, [this] { SendWorkFinished(false); });
    connect(btn_send_mail, &QPushButton::clicked, this, [this] { SendWorkFinished(true); });
    connect(btn_show_ziz, &QPushButton::clicked, this, [this] { ShowWorkFinished(false); });
    connect(btn_show_mail, &QPushButton::clicked, this, [this] { ShowWorkFinished(true); });
    // The signal is clicked, which Qt emits for the user's action but not for setChecked. Filling
    // the boxes from code, or putting one back after a refusal, therefore does not run
    // ZizChoiceClick and change the customer's link.
    connect(chk_ziz_payer, &QCheckBox::clicked, this, [this] { ZizChoiceClick(chk_ziz_payer); });
    connect(chk_mail_payer, &QCheckBox::clicked, this, [this] { ZizChoiceClick(chk_mail_payer); });
    connect(chk_ziz_order, &QCheckBox::clicked, this, [this] { ZizChoiceClick(chk_ziz_order); });
    connect(chk_mail_order, &QCheckBox::clicked, this, [this] { ZizChoiceClick(chk_mail_order); });
}

// The state for a site with both channels off: nothing can be ticked and nothing looks ticked. The
// customers' stored links are not touched, only the boxes.
void Tworkform_frm::ClearZizOptions()
{
    for (QWidget *w : {static_cast<QWidget *>(ZGroupBoxZIZPayer), static_cast<QWidget *>(ZGroupBoxZIZOrder),
                       static_cast<QWidget *>(chk_ziz_payer), static_cast<QWidget *>(chk_mail_payer),
                       static_cast<QWidget *>(chk_ziz_order), static_cast<QWidget *>(chk_mail_order)})
        w->setEnabled(false);
    for (TZCheckBox *box : {chk_ziz_payer, chk_mail_payer, chk_ziz_order, chk_mail_order})
        box->setChecked(false);
}

void Tworkform_frm::show_ziz_options()
{
    // Blank addresses stand for the customers' stored ones, -1 links are looked up.
    show_ziz_options(QStringLiteral(" "), QStringLiteral(" "), -1, -1, -1, -1, QStringLiteral(" "),
                     QStringLiteral(" "));
}

// Fills the four boxes from the links given or looked up. A negative link count means "ask the
// server", 0 means no link and 1 a ticked box. Mind the argument order: the payer's addresses come
// first, but among the links the ordering customer's precede the payer's, and e-mail precedes ZIZ.
void Tworkform_frm::show_ziz_options(const QString &payerMobile, const QString &payerEmail, int orderEmailLinks,
                                     int orderZizLinks, int payerEmailLinks, int payerZizLinks,
                                     const QString &orderEmail, const QString &orderMobile)
{
    Tdata_mod *dm = WfDm();
    // The earlier value is put back on both ways out instead of false. When this runs inside a
    // longer load, the flag thus stays set until that load ends.
    const bool was = m_state.loading;
    m_state.loading = true;
    const bool zizOn = dm && dm->IsZizSystemEnabled();
    const bool mailOn = dm && dm->IsEmailSystemEnabled();
    if (!zizOn && !mailOn) {
        ClearZizOptions();
        m_state.loading = was;
        return;
    }
    // Comes before the link and address calls below, as in the other methods that use them, and
    // after the early return, so a site with neither channel does not get this far.
    EnsureZizDM();
    // The groups must be set before the loop, which reads their enabled state for each box. A
    // customer id of 0 disables the whole group.
    ZGroupBoxZIZOrder->setEnabled(m_state.orderCustomerId > 0);
    ZGroupBoxZIZPayer->setEnabled(m_state.payerId > 0);
    const struct
    {
        TZCheckBox *box;
        QWidget *group;
        int customer, type, links;
        QString phone, email;
        bool on;
    } choices[] = {
        {chk_ziz_payer, ZGroupBoxZIZPayer, m_state.payerId, wzZiz, payerZizLinks, wzAddress(payerMobile), QString(),
         zizOn},
        {chk_mail_payer, ZGroupBoxZIZPayer, m_state.payerId, wzEmail, payerEmailLinks, QString(),
         wzAddress(payerEmail), mailOn},
        {chk_ziz_order, ZGroupBoxZIZOrder, m_state.orderCustomerId, wzZiz, orderZizLinks, wzAddress(orderMobile),
         QString(), zizOn},
        {chk_mail_order, ZGroupBoxZIZOrder, m_state.orderCustomerId, wzEmail, orderEmailLinks, QString(),
         wzAddress(orderEmail), mailOn},
    };
    // For example, links -1 with a stored request becomes 1; if the address then fails the check,
    // the link is dropped, links becomes 0 and the box is shown unticked. Without a customer both
    // steps are skipped and the box ends unticked, whatever count was passed.
    for (const auto &c : choices) {
        int links = c.links;
        if (c.customer > 0 && links < 0)
            links = IsCusZizTypeRequested(c.customer, c.type) ? 1 : 0;
        // A choice whose address is no longer valid is dropped.
        if (c.customer > 0 && links > 0 && !CheckZizRecipient(c.customer, c.type, false, false, c.phone, c.email)) {
            // True as the last argument takes the link away, the reverse of what the function's
            // name suggests. The link belongs to the customer and not to this order, so showing
            // the options can change what other orders of the same customer show.
            SetCusZizTypeAllowed(c.customer, c.type, true);
            links = 0;
        }
        // Enabled does not depend on the link: a choice just dropped for its address can be ticked
        // again once the address is corrected.
        c.box->setEnabled(c.on && c.group->isEnabled());
        c.box->setChecked(c.customer > 0 && links == 1);
    }
    m_state.loading = was;
}

// Stores or removes one choice after the user's click. The box already shows the new state here,
// so each refusal has to set it back. The checks run in order, consent and then address, and the
// link is written last, so a refused click leaves it as it was.
void Tworkform_frm::ZizChoiceClick(TZCheckBox *box)
{
    if (m_state.loading)
        return;
    // The box alone tells customer and channel: chk_mail_order gives payer false and ziz false,
    // hence the ordering customer and message type 8. A new box would have to be added to both
    // tests.
    const bool payer = box == chk_ziz_payer || box == chk_mail_payer;
    const bool ziz = box == chk_ziz_payer || box == chk_ziz_order;
    const int customer = payer ? m_state.payerId : m_state.orderCustomerId;
    const TWorkformState::TMarketingContact &contact = payer ? m_state.payerMarketing : m_state.orderMarketing;
    const bool checked = box->isChecked();
    // The pdp flags say the customer allowed non-marketing messages of the kind.
    const bool consent = ziz ? contact.noMarketingZiz : contact.noMarketingEmail;
    // Consent is asked for ticking only. Unticking goes on to the next check even where the
    // customer has given no consent.
    if (checked && !consent) {
        WfWarn(ziz ? WfText(4300561, "A partner még nem nyilatkozott,vagy nem engedélyezte hogy nem marketing "
                                     "kommunikáció során ZIZ kommunikáció engedélyezett.")
                   : WfText(4300562, "A partner még nem nyilatkozott,vagy nem engedélyezte hogy nem marketing "
                                     "kommunikáció során e-mail kommunikáció engedélyezett."));
        box->setChecked(false);
        return;
    }
    EnsureZizDM();
    const int type = ziz ? wzZiz : wzEmail;
    if (customer <= 0 ||
        !CheckZizRecipient(customer, type, true, true, ziz ? wzAddress(contact.mobile) : QString(),
                           ziz ? QString() : wzAddress(contact.email))) {
        box->setChecked(!checked);
        return;
    }
    // The argument is inverted: ticking passes false to keep a link, unticking passes true to
    // remove it.
    SetCusZizTypeAllowed(customer, type, !checked);
    show_ziz_sending();
}

// The form used after a choice was clicked: both events are looked up afresh, and on a finished
// order sending is offered even if a message went out before.
void Tworkform_frm::show_ziz_sending()
{
    show_ziz_sending(-1, -1, true);
}

void Tworkform_frm::ApplyZizCaptions()
{
    // The same limit as in SendWorkFinished, so the caption matches what the button sends: up to
    // status 8 a freely written message, from 9 the work-finished notice.
    const bool open = m_state.status < 9;
    btn_send_ziz->setText(open ? WfText(1104517, "ZIZ work finished") : WfText(1104564, "ZIZ work finished"));
    btn_send_mail->setText(open ? WfText(1000857, "E-mail") : WfText(1104565, "E-Mail work finished"));
}

// Follows the status text, but compares the numbers in the state, so m_state.status must be set
// before the text changes. During loading it returns before previousStatus is updated; the loading
// code has to keep that itself.
void Tworkform_frm::e_statusChange()
{
    if (m_state.loading || e_status->text().isEmpty())
        return;
    // Set here as well because a step back, say from 9 to 8, does not reach show_ziz_sending but
    // still changes the captions.
    ApplyZizCaptions();
    // A step on from an invoiced order (12) finishes no work.
    if (m_state.previousStatus != 12 && m_state.previousStatus < m_state.status)
        show_ziz_sending(-1, -1, false);
    // Updated on steps back too. After 9 to 8, a new step to 9 counts as an advance again, and an
    // event already found is then what prevents a second offer.
    m_state.previousStatus = m_state.status;
}

// Refreshes captions, events and buttons, then may offer to send. An event of 0 or more is taken
// as given and a negative one is looked up; above 0 means a message exists. With ask true the
// offer is made regardless of that.
void Tworkform_frm::show_ziz_sending(int zizEvent, int emailEvent, bool ask)
{
    Tdata_mod *dm = WfDm();
    ApplyZizCaptions();
    const QString key = QString::number(m_state.workOrderId);
    if (m_state.workOrderId > 0) {
        EnsureZizDM();
        // An order without an id keeps the old event numbers, but its buttons are disabled just
        // below, so they are not used for it.
        m_zizEvent = zizEvent >= 0 ? zizEvent : FindZizEvent(key, wzZiz);
        m_emailEvent = emailEvent >= 0 ? emailEvent : FindZizEvent(key, wzEmail);
    }
    const bool zizOn = dm && dm->IsZizSystemEnabled();
    const bool mailOn = dm && dm->IsEmailSystemEnabled();
    btn_send_ziz->setEnabled(m_state.workOrderId > 0 && zizOn &&
                             (chk_ziz_payer->isChecked() || chk_ziz_order->isChecked()));
    btn_show_ziz->setEnabled(btn_send_ziz->isEnabled());
    btn_send_mail->setEnabled(m_state.workOrderId > 0 && mailOn &&
                              (chk_mail_payer->isChecked() || chk_mail_order->isChecked()));
    btn_show_mail->setEnabled(btn_send_mail->isEnabled());
    // Once the work is finished the message is offered when it was not sent yet (or on
    // the order's reading).
    if (m_state.status <= 8 || m_state.status == 10)
        return;
    const struct
    {
        TZButton *button;
        int event;
        const char *name;
        bool email;
    } offers[] = {{btn_send_ziz, m_zizEvent, "ZIZ", false}, {btn_send_mail, m_emailEvent, "E-mail", true}};
    // With ask false, a channel whose event is above 0 is passed over. Statuses 9 and 11 get here,
    // for instance, while 8 and 10 have already returned with just the buttons set.
    for (const auto &o : offers) {
        if (!o.button->isEnabled() || (!ask && o.event > 0))
            continue;
        const QString name = QLatin1String(o.name);
        if (WfAskYesNo(WfFormat(1004611, "Elküldi a munka befejezéséről szóló %s üzenetet?", {name}) +
                       QLatin1Char('\n') + WfFormat(1004612, "(%s üzenet még nem ment ki.)", {name})))
            SendWorkFinished(o.email);
    }
}

// Composes one message and hands it to the sending dialog. It goes to the ordering customer, or to
// the payer if there is none; b_adviseClick and ShowWorkFinished choose the same way and should
// stay in step.
void Tworkform_frm::SendWorkFinished(bool email)
{
    Tdata_mod *dm = WfDm();
    const bool contact = m_state.orderCustomerId > 0;
    const int customer = contact ? m_state.orderCustomerId : m_state.payerId;
    if (!dm || customer <= 0 || m_state.workOrderId <= 0)
        return;
    EnsureZizDM();
    // Starts from the customer's stored address, which the user may confirm or change; cancelling
    // there ends the sending. The selector's kinds 1 and 2 are its own numbering, not the message
    // types 1 and 8.
    QString recipient = email ? GetCusEmail(customer) : GetCusMobile(customer);
    if (!SelectMessageRecipients(recipient, email ? 2 : 1))
        return;
    // An open order's notice is written freely; a finished one starts from its template.
    const bool open = m_state.status < 9;
    // An open order sends under 21 or 22. show_ziz_sending looks up events under 1 and 8, so a
    // message written during the work does not pass for the finished notice.
    const int type = open ? (email ? 21 : 22) : (email ? wzEmail : wzZiz);
    const QString templ = open ? QString() : GetZizTypeText(type);
    const int adviser = dbc_advice->KeyValue().toInt();
    // ZIZ tells the order's gross; the e-mail what the customer pays: the customer's sheet,
    // else the guarantee customer's, else the insurer's share left to the customer.
    double due = ne_sum_brutto->Value();
    if (email) {
        // Gives the gross field of a payer's sheet, or null when the sheet has no rows. The
        // pointer is tested below and not the amount, so a sheet with rows and a gross of 0 still
        // decides the sum.
        const auto sheetGross = [this](int kind) -> TZCustomNumEdit * {
            TPayerSheetView &v = PayerSheet(kind);
            return WfHasRows(v.items) ? v.totals[3][1] : nullptr;
        };
        // Sheet 1 wins over 10, and 4 counts only when neither has rows. In that last case a
        // franchise of 50000, a discount of 5000 and an e_obsolate of 2000 give 47000. With no
        // rows in any of them the order's gross stays.
        if (TZCustomNumEdit *gross = sheetGross(1) ? sheetGross(1) : sheetGross(10))
            due = gross->Value();
        else if (WfHasRows(PayerSheet(4).items))
            due = e_franchise->Value() - e_franchise_discount->Value() + e_obsolate->Value();
    }
    const QString amount = FormatMoneyValue(dm->DefaultCurrencyData().currency_decimal, due);
    TZizSendRequest request;
    request.senderId = dm->LoggedUserData().id;
    request.recipientCustomerId = customer;
    request.zizTypeId = type;
    // The order's id as text is also the key by which show_ziz_sending searches for events; the
    // two must stay alike for a sent message to be found again.
    request.events = QString::number(m_state.workOrderId);
    request.senderEmail = dm->LoggedUserData().email;
    request.recipient = recipient;
    request.text = FillWorkFinishedFields(templ, GetCusNameById(customer), eb_lic_plate_num->text().trimmed(), amount,
                                          adviser > 0 ? dbc_advice->Text().trimmed() : QString(),
                                          adviser > 0 ? GetUserPhone(adviser) : QString(), GetSiteName(),
                                          WfText(1104568, "-"));
    // Looks the events up again after a successful send. Passing true here would bring the same
    // question back after every message sent on a finished order.
    if (SendZizDialog(this, request))
        show_ziz_sending(-1, -1, false);
}

// Passes the last notification's date and user to the dialog, and reads the order again only when
// NotifyCustomer reports success. It does not depend on the ZIZ and e-mail choices.
void Tworkform_frm::b_adviseClick()
{
    if (m_state.workOrderId <= 0)
        return;
    const QVariant last = WfCall(QStringLiteral("service.get_wkf_advise"), {m_state.workOrderId});
    const QDateTime when = JsonReadVar(last, QStringLiteral("advise_date")).toDateTime();
    if (NotifyCustomer(this, m_state.workOrderId, m_state.orderCustomerId > 0 ? m_state.orderCustomerId : m_state.payerId,
                       JsonReadVar(last, QStringLiteral("advise_user")).toString(), when))
        read_workform(QVariant());
}

void Tworkform_frm::ShowWorkFinished(bool email)
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return;
    TSentMessagesOptions options;
    options.senderId = dm->LoggedUserData().id;
    options.recipientId = m_state.orderCustomerId > 0 ? m_state.orderCustomerId : m_state.payerId;
    options.messageType = email ? wzEmail : wzZiz;
    // The event as show_ziz_sending last left it, so that method must have run for the current
    // order first; it is also what enables the buttons leading here.
    options.eventId = email ? m_emailEvent : m_zizEvent;
    ShowSentMessages(options);
}
