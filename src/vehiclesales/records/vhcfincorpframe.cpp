/*
 * Shows one deal's exchange with a financing company and lets the user move it on: send the order,
 * send the invoice or set the status. LoadForOrder is the centre: it remembers the deal's key,
 * fetches the deal's row, fills the display fields, selects the status and has setButtons enable
 * the matching send button. After a send or a status change it runs again, so the controls show
 * what the server holds and not merely what was clicked. The status list has to be filled by
 * CreateFrame before the first load, because a deal's status is looked up there by its id.
 */
#include "vehiclesales/records/vhcfincorpframe.h"
#include "base/numbertext.h"
#include "base/datetext.h"

#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace {

// Read-only alone would still let the field take the focus; with NoFocus the Tab key passes only
// through the controls that do something.
QLineEdit *fcDisplay(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setBackgroundRole(QPalette::Button);
    return e;
}

// The height limit keeps a long answer from pushing the rest of the frame down. The scroll bar is
// always there because a memo without focus can't be scrolled with the keys.
QPlainTextEdit *fcMemo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    m->setMaximumHeight(70);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// A null or unreadable value gives an invalid QDateTime and so an empty text; a step that has not
// happened yet shows as a blank field.
QString fcDay(const QVariant &value)
{
    const QDateTime t = value.toDateTime();
    return t.isValid() ? qiro::ShortDateTimeText(t) : QString();
}

// The status box: closing its list sends the status it then shows, whether one was chosen
// or not; a status changed with the keys on the closed box is sent at once.
class TStatusComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // May be left empty. It runs from the event loop, after hidePopup has returned, so it may
    // reload and reselect the box.
    std::function<void()> onCloseUp;

    void showPopup() override
    {
        // While this is set, the activated handler in the frame's constructor stays quiet and
        // leaves the sending to onCloseUp; otherwise one choice from the list would be sent twice.
        m_listOpen = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // Only a list the user opened closes up (the box also hides it when it is hidden
        // itself), and once.
        if (!m_listOpen || m_closing)
            return;
        // Stays set until the queued call runs, so a second hidePopup in between queues nothing
        // more. The box is the context of that call, which is dropped if the box is destroyed
        // first.
        m_closing = true;
        // After the list's choice has become the box's (the box takes it after closing).
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the callback, so the box is ready for its next opening even if
                // the callback ends with an exception.
                m_listOpen = m_closing = false;
                if (onCloseUp)
                    onCloseUp();
            },
            Qt::QueuedConnection);
    }
    // Remains true after the list has disappeared, until the queued call has run; the activated
    // signal of a choice from the list therefore still finds it true.
    bool ListOpen() const { return m_listOpen; }

private:
    bool m_listOpen = false, m_closing = false;
};

} // namespace

// Only builds and connects the controls. The status box is still empty afterwards and no server
// call has been made; CreateFrame does both.
TfrmFinCorpCommunicationFrame::TfrmFinCorpCommunicationFrame(QWidget *owner)
    : TZForm(owner), mem_status(std::make_unique<TZRpcClientDBDataset>()),
      qrydata(std::make_unique<TZRpcClientDBDataset>())
{
    setObjectName(QStringLiteral("frmFinCorpCommunicationFrame"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel_financing_corp_communication"));
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(panel);
    auto *v = new QVBoxLayout(panel);
    auto *top = new QHBoxLayout;
    // Like the exchange's other captions it has no text id and stands as written.
    btn_fincorp_refresh = new QPushButton(QStringLiteral("Refresh"), panel);
    btn_fincorp_refresh->setObjectName(QStringLiteral("btn_fincorp_refresh"));
    // Kept under its own type beside dbcState, which is a plain QComboBox pointer and gives no
    // access to onCloseUp or ListOpen.
    auto *state = new TStatusComboBox(panel);
    state->onCloseUp = [this] { dbcStateCloseUp(); };
    dbcState = state;
    dbcState->setObjectName(QStringLiteral("dbcState"));
    dbcState->setMinimumWidth(220);
    top->addWidget(btn_fincorp_refresh);
    top->addStretch(1);
    top->addWidget(new QLabel(VhcRecordText(2060475, "Fináncírózó társasággal kommunikáció státusa"), panel));
    top->addWidget(dbcState);
    v->addLayout(top);
    const auto group = [panel](const char *name, const QString &title) {
        auto *g = new QGroupBox(title, panel);
        g->setObjectName(QLatin1String(name));
        return g;
    };
    // The exchange's own captions are the financing company's language, as written.
    QGroupBox *gbOrder = group("gbOrder", QStringLiteral("Odoslanie objednávky"));
    btn_fincorp_send_order = new QPushButton(QStringLiteral("Odoslať objednávku"), gbOrder);
    btn_fincorp_send_order->setObjectName(QStringLiteral("btn_fincorp_send_order"));
    de_fincorp_send_order_date = fcDisplay(gbOrder, "de_fincorp_send_order_date");
    e_fincorp_send_order_usr = fcDisplay(gbOrder, "e_fincorp_send_order_usr");
    de_fincorp_recive_order_date = fcDisplay(gbOrder, "de_fincorp_recive_order_date");
    m_fincorp_recived_order_msg = fcMemo(gbOrder, "m_fincorp_recived_order_msg");
    QGroupBox *gbInvoice = group("gbInvoice", QStringLiteral("Odoslanie faktúry"));
    btn_fincorp_send_inv = new QPushButton(QStringLiteral("Odoslať faktúru"), gbInvoice);
    btn_fincorp_send_inv->setObjectName(QStringLiteral("btn_fincorp_send_inv"));
    de_fincorp_send_inv_date = fcDisplay(gbInvoice, "de_fincorp_send_inv_date");
    e_fincorp_send_inv_usr = fcDisplay(gbInvoice, "e_fincorp_send_inv_usr");
    de_fincorp_inv_recived_date = fcDisplay(gbInvoice, "de_fincorp_inv_recived_date");
    m_fincorp_inv_recived_msg = fcMemo(gbInvoice, "m_fincorp_inv_recived_msg");
    de_fincorp_inv_recived_val = fcDisplay(gbInvoice, "de_fincorp_inv_recived_val");
    de_fincorp_inv_recived_val->setAlignment(Qt::AlignRight);
    de_fincorp_inv_recived_paydate = fcDisplay(gbInvoice, "de_fincorp_inv_recived_paydate");
    // Lays out what both blocks share: the button in row 0, three label and field pairs in row 1,
    // the answer in row 2. Pair i takes columns 2i and 2i+1, so "Odoslal" (i = 1) stands in column
    // 2 and its field in column 3. The grid is returned so that the invoice block can add its row
    // 3.
    const auto lay = [](QGroupBox *g, QPushButton *send, QLineEdit *sent, QLineEdit *by, QLineEdit *answered,
                        QPlainTextEdit *answer) {
        auto *grid = new QGridLayout(g);
        grid->addWidget(send, 0, 0, 1, 2);
        const QString labels[] = {QStringLiteral("Dátum odoslania"), QStringLiteral("Odoslal"),
                                  QStringLiteral("Prijatá odpoveď")};
        QLineEdit *edits[] = {sent, by, answered};
        for (int i = 0; i < 3; ++i) {
            grid->addWidget(new QLabel(labels[i], g), 1, i * 2);
            grid->addWidget(edits[i], 1, i * 2 + 1);
        }
        grid->addWidget(new QLabel(QStringLiteral("Odpoveď"), g), 2, 0);
        grid->addWidget(answer, 2, 1, 1, 5);
        return grid;
    };
    lay(gbOrder, btn_fincorp_send_order, de_fincorp_send_order_date, e_fincorp_send_order_usr,
        de_fincorp_recive_order_date, m_fincorp_recived_order_msg);
    QGridLayout *invoiceGrid = lay(gbInvoice, btn_fincorp_send_inv, de_fincorp_send_inv_date, e_fincorp_send_inv_usr,
                                   de_fincorp_inv_recived_date, m_fincorp_inv_recived_msg);
    invoiceGrid->addWidget(new QLabel(QStringLiteral("Suma splatených úrokov"), gbInvoice), 3, 0);
    invoiceGrid->addWidget(de_fincorp_inv_recived_val, 3, 1);
    invoiceGrid->addWidget(new QLabel(QStringLiteral("Dátum splatenia"), gbInvoice), 3, 2);
    invoiceGrid->addWidget(de_fincorp_inv_recived_paydate, 3, 3);
    v->addWidget(gbOrder);
    v->addWidget(gbInvoice);
    v->addStretch(1);
    connect(btn_fincorp_refresh, &QPushButton::clicked, this, [this] { btn_fincorp_refreshClick(); });
    connect(btn_fincorp_send_order, &QPushButton::clicked, this, [this] { btn_fincorp_send_orderClick(); });
    connect(btn_fincorp_send_inv, &QPushButton::clicked, this, [this] { btn_fincorp_send_invClick(); });
    // A status the user picks is sent at once.
    connect(dbcState, &QComboBox::activated, this, [this, state] {
        // Qt emits activated only for the user's own choices, so the setCurrentIndex in
        // LoadForOrder does not send the loaded status back to the server.
        if (!state->ListOpen())
            dbcStateCloseUp();
    });
}

// Defined here and not in the header, where the dataset class is only forward declared: the
// unique_ptr members need the complete type to delete it.
TfrmFinCorpCommunicationFrame::~TfrmFinCorpCommunicationFrame() = default;

TfrmFinCorpCommunicationFrame *TfrmFinCorpCommunicationFrame::CreateFrame(QWidget *owner, QWidget *panel,
                                                                          TZRpcClientDBSession *)
{
    auto *f = new TfrmFinCorpCommunicationFrame(owner);
    // Without the interface the list stays empty and nothing can be sent; the tab's loads
    // then report the server's refusal.
    try {
        f->mem_status->LoadJsonResult(f->call(QStringLiteral("connectclient.IDPGetFinancingCorpCommStatus"), {}));
    } catch (const std::exception &) {
        f->mem_status->Close();
    }
    // Testing Active ends the loop at once when the fetch failed and the dataset was closed. The
    // ID stored as item data is what LoadForOrder searches for and setButtons reads.
    for (f->mem_status->First(); f->mem_status->Active() && !f->mem_status->Eof(); f->mem_status->Next())
        f->dbcState->addItem(f->mem_status->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                             f->mem_status->FieldByName(QStringLiteral("ID"))->AsInteger());
    if (panel) {
        // Reparenting and changing the window flags both hide a widget, so show has to come last.
        f->setParent(panel);
        f->setWindowFlags(Qt::Widget);
        if (panel->layout())
            panel->layout()->addWidget(f);
        f->show();
    }
    // A QComboBox selects its first entry when it is filled, so until the first load the buttons
    // follow that entry. With no entries both are disabled.
    f->setButtons();
    return f;
}

QVariant TfrmFinCorpCommunicationFrame::call(const QString &method, const QVariantList &args)
{
    // The server calls go through the application's session.
    return qiro::masterdata::RegisterSession()->Call(method, args);
}

void TfrmFinCorpCommunicationFrame::LoadForOrder(const QString &basicDataId)
{
    // Stored before the visibility test, so a frame that is still hidden knows its deal and a
    // later Refresh fetches the right one.
    OrderKey = basicDataId;
    if (!isVisible())
        return;
    qrydata->LoadJsonResult(call(QStringLiteral("connectclient.IDPGetDatas"), {OrderKey}));
    const bool found = qrydata->Active() && !qrydata->IsEmpty();
    if (found)
        qrydata->First();
    // Gives a null value when there is no row or no such field, so the texts and dates of the
    // previous deal are cleared instead of staying on screen.
    const auto value = [this, found](const char *field) {
        const TField *f = found ? qrydata->FindField(QLatin1String(field)) : nullptr;
        return f ? f->Value() : QVariant();
    };
    de_fincorp_send_order_date->setText(fcDay(value("ORDER_SEND_DATE")));
    e_fincorp_send_order_usr->setText(value("ORDER_SEND_USR_NAME").toString());
    de_fincorp_recive_order_date->setText(fcDay(value("ORDER_RESPONSE_DATE")));
    m_fincorp_recived_order_msg->setPlainText(value("ORDER_MSG_APPROVED").toString());
    de_fincorp_send_inv_date->setText(fcDay(value("INVOICE_SEND_DATE")));
    e_fincorp_send_inv_usr->setText(value("INVOICE_SEND_USR_NAME").toString());
    de_fincorp_inv_recived_date->setText(fcDay(value("INVOICE_RESPONSE_DATE")));
    m_fincorp_inv_recived_msg->setPlainText(value("INVOICE_MSG_CAR_PAID").toString());
    // A missing amount becomes 0 here and is shown as a zero amount, while a missing date leaves
    // its field blank.
    de_fincorp_inv_recived_val->setText(qiro::AmountText(value("INVOICE_TOTAL_PAID_UPS").toDouble(), 2));
    de_fincorp_inv_recived_paydate->setText(fcDay(value("INVOICE_DUE_DATE")));
    InvoiceNumber = value("INV_NUMBER").toString();
    // A deal the company has no row of may send its order.
    const int status = found ? value("STATUS_ID").toInt() : 0;
    // An id that is not in the list gives index -1: the box shows nothing and setButtons disables
    // both send buttons.
    dbcState->setCurrentIndex(dbcState->findData(status));
    setButtons();
}

void TfrmFinCorpCommunicationFrame::setButtons()
{
    // An empty box must not pass for status 0. Its missing data would convert to 0 and enable
    // sending the order, hence the separate -1.
    const int status = dbcState->currentIndex() < 0 ? -1 : dbcState->currentData().toInt();
    btn_fincorp_send_order->setEnabled(status == 0);
    btn_fincorp_send_inv->setEnabled(status == 3);
}

void TfrmFinCorpCommunicationFrame::btn_fincorp_refreshClick()
{
    LoadForOrder(OrderKey);
}

void TfrmFinCorpCommunicationFrame::ask(int textId, const char *text, const QString &method, const QVariantList &args)
{
    // Any answer but Yes ends here, before the server is called.
    if (AppMessageDlg(VhcRecordText(textId, text), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // If the call throws, neither the reply nor the reload below is reached and the fields keep
    // their last loaded values.
    const QVariant reply = call(method, args);
    AppMessageDlg(reply.toString(), mtInformation, mbOK);
    LoadForOrder(OrderKey);
}

void TfrmFinCorpCommunicationFrame::btn_fincorp_send_orderClick()
{
    ask(2060476, "Elküldi a rendelést a finanszírozó cégnek ?", QStringLiteral("connectclient.IDPCreateOrder"),
        {OrderKey});
}

void TfrmFinCorpCommunicationFrame::btn_fincorp_send_invClick()
{
    // The file name comes from the invoice number of the last loaded row: number 123 is sent as
    // "123.pdf".
    ask(2060477, "Elküldi a számlát a finanszírozó cégnek ?", QStringLiteral("connectclient.IDPCreateInvoice"),
        {OrderKey, InvoiceNumber + QStringLiteral(".pdf")});
}

void TfrmFinCorpCommunicationFrame::SendOrderIfEnabled()
{
    // The button's state stands in for the status test in setButtons. isEnabled is also false
    // while a parent widget is disabled, so that blocks the sending too.
    if (btn_fincorp_send_order->isEnabled())
        btn_fincorp_send_orderClick();
}

void TfrmFinCorpCommunicationFrame::SendInvoiceIfEnabled()
{
    if (btn_fincorp_send_inv->isEnabled())
        btn_fincorp_send_invClick();
}

void TfrmFinCorpCommunicationFrame::dbcStateCloseUp()
{
    // No question is asked here, unlike for the two sends. The reload then brings the box and the
    // buttons in line with the status the server returns.
    call(QStringLiteral("connectclient.IDPSetStatus"), {OrderKey, dbcState->currentData().toInt()});
    LoadForOrder(OrderKey);
}
