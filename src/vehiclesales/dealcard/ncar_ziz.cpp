// The deal's "ZIZ / E-mail" tab: whether the partner (the contact person, else the buyer)
// asked to be told when the vehicle arrives, and the notice sent by ZIZ (type 4) or
// e-mail (type 11) once the vehicle is at the dealer.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"
#include "framework/zizengine.h"
#include "masterdata/messaging/messageviews.h"
#include "partners/sentmessages.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/zizdm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int ZizArrivalType = 4, MailArrivalType = 11;

// Reads a system parameter as an on/off flag. With no data module the answer is false, so both
// channels then count as switched off.
bool nzFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

} // namespace

// Every box and button starts disabled. LoadDealMessageRequests decides the boxes and
// UpdateDealMessageButtons the buttons, so a page that has only been built offers nothing to
// click.
void TfrmNcar::buildZizPage()
{
    ts_ziz = new QWidget(pctrlCarDataSheets);
    ts_ziz->setObjectName(QStringLiteral("ts_ziz"));
    pctrlCarDataSheets->addTab(ts_ziz, GetLangText(2204965, QStringLiteral("ZIZ / E-mail")));
    auto *grid = new QGridLayout(ts_ziz);
    const auto box = [this](const char *name, int id, const char *caption) {
        auto *b = new QCheckBox(GetLangText(id, QString::fromUtf8(caption)), ts_ziz);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        return b;
    };
    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new TZButton(GetLangText(id, QString::fromUtf8(caption)), ts_ziz);
        b->setObjectName(QLatin1String(name));
        b->setEnabled(false);
        return b;
    };
    chk_ziz = box("chk_ziz", 1104559, "ZIZ request");
    chk_mail = box("chk_mail", 1104560, "E-Mail");
    btn_ziz = button("btn_ziz", 1104569, "ZIZ car to be in");
    btn_mail = button("btn_mail", 1104570, "E-Mail car to be in");
    btn_show_ziz = button("btn_show_ziz", 1104579, "Show ZIZ");
    btn_show_mail = button("btn_show_mail", 1104580, "Show E-Mail");
    grid->addWidget(chk_ziz, 0, 0);
    grid->addWidget(btn_ziz, 0, 1);
    grid->addWidget(btn_show_ziz, 0, 2);
    grid->addWidget(chk_mail, 1, 0);
    grid->addWidget(btn_mail, 1, 1);
    grid->addWidget(btn_show_mail, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
    // The boxes are wired to clicked, which a setChecked call does not emit. Showing a stored
    // request therefore does not write it back as if the user had asked for it.
    connect(chk_ziz, &QCheckBox::clicked, this, [this] { ToggleDealMessageRequest(chk_ziz, ZizArrivalType); });
    connect(chk_mail, &QCheckBox::clicked, this, [this] { ToggleDealMessageRequest(chk_mail, MailArrivalType); });
    connect(btn_ziz, &QPushButton::clicked, this, [this] { SendDealArrivalNotice(ZizArrivalType); });
    connect(btn_mail, &QPushButton::clicked, this, [this] { SendDealArrivalNotice(MailArrivalType); });
    connect(btn_show_ziz, &QPushButton::clicked, this, [this] { ShowDealNotices(ZizArrivalType); });
    connect(btn_show_mail, &QPushButton::clicked, this, [this] { ShowDealNotices(MailArrivalType); });
    // The notice may go once the vehicle is at the dealer; the vehicle's arrival reads the
    // partner's requests again, as they stand now.
    if (auto *delivery = findChild<TZDateEdit *>(QStringLiteral("deDEALER_DELIVERY_DATE")))
        connect(delivery, &QLineEdit::textChanged, this, [this] {
            // While the card is being filled only the buttons follow the date.
            // LoadDealMessageRequests may withdraw a stored request, so it waits for a date
            // changed outside loading.
            if (FLoading)
                UpdateDealMessageButtons();
            else
                LoadDealMessageRequests();
        });
}

// The contact person's id wins when it is positive, otherwise the buyer's is returned. With
// neither chosen the result is not positive, and loading and sending both stop on that.
int TfrmNcar::MessagePartner() const
{
    const int contact = ceCustomer_contact->CustomValue().toInt();
    return contact > 0 ? contact : ceCustomer->CustomValue().toInt();
}

void TfrmNcar::LoadDealMessageRequests()
{
    // While this flag is true ToggleDealMessageRequest returns at once. The rollback object
    // restores the former value on each way out, the early return included.
    const QScopedValueRollback<bool> changing(m_zizChanging, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    const int partner = MessagePartner();
    const int state = dblcmbCustomerStatus->currentData().toInt();
    // From status 5 upward, or without a partner or a channel, the requests are locked. The boxes
    // keep their ticks but are disabled, and that alone turns the send buttons off, since
    // UpdateDealMessageButtons asks for an enabled box. Notices already sent can still be shown.
    if (!dm || !dm->IsZizOrEmailEnabled() || partner <= 0 || state >= 5) {
        chk_ziz->setEnabled(false);
        chk_mail->setEnabled(false);
        UpdateDealMessageButtons();
        return;
    }
    // A request the partner can no longer be reached for is dropped.
    for (int type : {ZizArrivalType, MailArrivalType})
        if (!CheckZizRecipient(partner, type, false, false, QStringLiteral(" "), QStringLiteral(" ")) &&
            IsCusZizTypeRequested(partner, type))
            SetCusZizTypeAllowed(partner, type, true);
    // The boxes are filled after the loop above, so a request dropped there already shows as
    // unticked. Each box is also tied to its own system flag: one channel can be open while the
    // other is closed.
    chk_ziz->setEnabled(nzFlag("ZIZ_system_enabled"));
    chk_mail->setEnabled(nzFlag("EMail_system_enabled"));
    chk_ziz->setChecked(IsCusZizTypeRequested(partner, ZizArrivalType));
    chk_mail->setChecked(IsCusZizTypeRequested(partner, MailArrivalType));
    UpdateDealMessageButtons();
}

// Stores a request the user has just ticked or unticked, and keeps the box in step with what was
// stored.
void TfrmNcar::ToggleDealMessageRequest(QCheckBox *box, int type)
{
    if (m_zizChanging)
        return;
    const QScopedValueRollback<bool> changing(m_zizChanging, true);
    // The box shows the stored request until the server has it.
    const bool wanted = box->isChecked();
    // The click has already flipped the box, so it is put back first. Ticking an empty box gives
    // wanted = true and shows it empty again; a refused recipient, or an exception while storing,
    // then leaves it empty.
    box->setChecked(!wanted);
    const int partner = MessagePartner();
    if (!CheckZizRecipient(partner, type, true, true, QStringLiteral(" "), QStringLiteral(" ")))
        return;
    // The last argument is true to withdraw a request and false to record one, hence the negation:
    // a newly ticked box passes false.
    SetCusZizTypeAllowed(partner, type, !wanted);
    box->setChecked(wanted);
    UpdateDealMessageButtons();
}

// A send button needs four things at once: its system flag, an enabled box, a ticked box and a
// delivery date. Call this after a change to any of them, as nothing else here enables the
// buttons.
void TfrmNcar::UpdateDealMessageButtons()
{
    auto *delivery = findChild<TZDateEdit *>(QStringLiteral("deDEALER_DELIVERY_DATE"));
    // A date field that is missing or holds NoDate counts as not arrived.
    const bool arrived = delivery && delivery->Date() != NoDate;
    btn_ziz->setEnabled(nzFlag("ZIZ_system_enabled") && chk_ziz->isEnabled() && chk_ziz->isChecked() && arrived);
    btn_mail->setEnabled(nzFlag("EMail_system_enabled") && chk_mail->isEnabled() && chk_mail->isChecked() &&
                         arrived);
    const QString deal = SelectedBasicDataId();
    // The show buttons depend on a notice already existing for the deal, not on the request, so
    // they stay usable after the request is withdrawn. A deal without an id is not looked up.
    btn_show_ziz->setEnabled(!deal.isEmpty() && FindZizEvent(deal, ZizArrivalType) > 0);
    btn_show_mail->setEnabled(!deal.isEmpty() && FindZizEvent(deal, MailArrivalType) > 0);
}

// Builds the notice from the card's present contents and leaves the sending to SendZizDialog.
// Nothing is sent if there is no partner or the choice of recipients is given up.
void TfrmNcar::SendDealArrivalNotice(int type)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int partner = MessagePartner();
    if (!dm || partner <= 0)
        return;
    // Type 4 goes to a mobile number and type 11 to an e-mail address. The request further down
    // takes this variable as it stands after SelectMessageRecipients.
    QString recipient = type == ZizArrivalType ? GetCusMobile(partner) : GetCusEmail(partner);
    if (!SelectMessageRecipients(recipient, type == ZizArrivalType ? 1 : 2))
        return;
    TZizSendRequest request;
    request.senderId = dm->LoggedUserData().id;
    request.senderEmail = dm->LoggedUserData().email;
    request.recipientCustomerId = partner;
    request.zizTypeId = type;
    request.recipient = recipient;
    // The notice is tied to the deal by this id. FindZizEvent searches by the same id, which is
    // how the show button finds the notice later.
    request.events = SelectedBasicDataId();
    request.text = FillVehicleArrivalFields(GetZizTypeText(type), GetCusNameById(partner), ceSALESMAN_USR->text(),
                                            GetUserPhone(ceSALESMAN_USR->CustomValue().toInt()), GetSiteName(),
                                            ebOwnOrderNumber->text(), GetLangText(1104568, QString()));
    // Only a sent notice can change the buttons: the matching show button may now have something
    // to show.
    if (SendZizDialog(this, request))
        UpdateDealMessageButtons();
}

void TfrmNcar::ShowDealNotices(int type)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TSentMessagesOptions options;
    options.senderId = dm ? dm->LoggedUserData().id : 0;
    options.recipientId = MessagePartner();
    options.messageType = type;
    // The same lookup that enabled the show button picks the event, so the list opens on the
    // notice the button stood for.
    options.eventId = FindZizEvent(SelectedBasicDataId(), type);
    ShowSentMessages(options);
}
