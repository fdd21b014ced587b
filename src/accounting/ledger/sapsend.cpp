/*
 * Shows the state of records exchanged with SAP on four tabs, sends ledger documents and
 * customers, and opens the messages behind a row. Search turns a tab's filters into a JSON object,
 * sends it to the server and loads the reply into m_list; sending and viewing then work on the
 * rows of that list. The tabs share this one list and the partner code in m_partnerCode, so
 * changing the tab closes the list and clears the code. Server calls go through callSap on the
 * accounting module's session.
 */
#include "accounting/ledger/sapsend.h"

#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "finance/desks/deskgrid.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// What differs between the tabs in wording and type. The constructor takes a tab's entry by the
// same index it compares with pgLedger and the other page constants, so the order of the table
// must follow those constants.
struct PageSetup
{
    int captionId;
    const char *caption;
    // Sent by Search as interface_type, which decides the kind of records listed on the tab.
    const char *type;
    int dateId;
    const char *dateCaption;
};
constexpr PageSetup kPages[] = {
    {9634030, "Qiro -> SAP könyvelés feladás", "response_qiro_sap_ledger", 9634034, "A könyvelés dátuma:"},
    {9634031, "Qiro -> SAP vevő küldés", "request_qiro_sap_customer", 9634035, "A küldés dátuma"},
    {9634032, "SAP -> Qiro szállító fogadás", "request_sap_qiro_vendor", 9634035, "A küldés dátuma"},
    {9634033, "SAP -> Qiro vevő fogadás", "request_sap_qiro_customer", 9634035, "A küldés dátuma"}};

// Takes the bare method name and adds the interface: "send_ledger" is called as
// "MotorligaInterface.send_ledger".
QVariant callSap(const char *method, const QVariantList &args)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    return km->Session()->Call(QStringLiteral("MotorligaInterface.") + QLatin1String(method), args);
}

QString sapText(int id, const char *text)
{
    // The captions are narrow literals with Hungarian accents, so they must be read as UTF-8;
    // reading them as Latin-1 would garble them.
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Works in two passes: the first builds the tabs and collects their widgets in page, the second
// connects them. The handlers keep the tab's index and look the entry up when they run, so they do
// not depend on the local copy made while building.
Tfrm_motorliga_SAP::Tfrm_motorliga_SAP(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_motorliga_SAP"));
    setWindowTitle(sapText(1005561, "SAP küldés"));
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    // One source feeds the grids of all four tabs, so a loaded list belongs to the tab that
    // searched for it.
    m_source->SetDataSet(m_list.get());
    pages = new QTabWidget(this);
    for (int at = 0; at < 4; ++at) {
        const PageSetup &s = kPages[at];
        Page p;
        p.type = QString::fromLatin1(s.type);
        auto *w = new QWidget(pages);
        auto *filters = new QGridLayout;
        int column = 0;
        // The ledger is filtered by registration and invoice number, the other tabs by a partner.
        // The second pass tells them apart by whether btnPartner exists.
        if (at == pgLedger) {
            p.registration = new QLineEdit(w);
            p.invoice = new QLineEdit(w);
            for (QLineEdit *e : {p.registration, p.invoice})
                connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                    // Setting the text moves the cursor to the end, so its place is kept;
                    // otherwise typing in the middle of a number would jump. The signal is
                    // textEdited, which setText does not raise, so the handler does not call
                    // itself.
                    const int cursor = e->cursorPosition();
                    e->setText(t.toUpper());
                    e->setCursorPosition(cursor);
                });
            filters->addWidget(LedgerCaption(w, sapText(9634036, "Iktatásiszám"), p.registration), 0, column++);
            filters->addWidget(p.registration, 0, column++);
            filters->addWidget(LedgerCaption(w, sapText(9634037, "Számlaszám"), p.invoice), 0, column++);
            filters->addWidget(p.invoice, 0, column++);
        } else {
            p.partner = new QLineEdit(w);
            p.btnPartner = NamedButton<TZButton>(w, "btnPartner", 9870040, "&---");
            filters->addWidget(new QLabel(at == pgVendorReception ? sapText(9634038, "Partner neve")
                                                                  : sapText(9634039, "Vevő neve"),
                                          w),
                               0, column++);
            filters->addWidget(p.partner, 0, column++);
            filters->addWidget(p.btnPartner, 0, column++);
        }
        p.status = new TZRadioGroup(w);
        p.status->setTitle(sapText(9634040, "Státusz"));
        // The order of these items must match the statuses array in Search, which is read by the
        // item's index.
        p.status->SetItems({sapText(9634041, "Rendben"), sapText(9634042, "Hibás"), sapText(9634043, "Küldhető")});
        // No status is chosen at first, and Search then leaves the status out of the filter.
        p.status->SetItemIndex(-1);
        filters->addWidget(p.status, 0, column++, 2, 1);
        p.from = new TZDateEdit(w);
        p.to = new TZDateEdit(w);
        p.btnPeriod = NamedButton<TZButton>(w, "btnPeriod", 9870040, "&---");
        auto *dates = new QHBoxLayout;
        dates->addWidget(new QLabel(sapText(s.dateId, s.dateCaption), w));
        dates->addWidget(p.from);
        dates->addWidget(new QLabel(QStringLiteral("-"), w));
        dates->addWidget(p.to);
        dates->addWidget(p.btnPeriod);
        filters->addLayout(dates, 1, 0, 1, 4);
        p.btnSearch = NamedButton<TZButton>(w, "btnSearch", 9634044, "Keresés");
        filters->addWidget(p.btnSearch, 0, column);
        p.grid = new TZcxGrid(w);
        const bool ledger = at == pgLedger;
        p.tv = CreateRegisterView(
            p.grid,
            {{QStringLiteral("INTERFACE_NAME"), ledger ? 9634045 : 9634046,
              ledger ? QStringLiteral("Iktatási szám") : QStringLiteral("Partner kód"), true, false, true, 130},
             {QStringLiteral("DOCUMENT_NAME"), ledger ? 9634047 : 9634048,
              ledger ? QStringLiteral("Számalaszám") : QStringLiteral("Partner név"), false, false, true, 220},
             {QStringLiteral("INTERFACE_STATUS"), 9634040, QStringLiteral("Státusz"), false, false, true, 100},
             {QStringLiteral("SAP_NUMBER"), 9634049, QStringLiteral("SAP azonosító"), false, false, true, 130},
             {QStringLiteral("CREATE_DATE"), 9634050, QStringLiteral("Küldés dátuma"), false, false, true, 140},
             {ledger ? QStringLiteral("TIPUS") : QStringLiteral("DOC_TYPE"), 9634051, QStringLiteral("Bizonylat típusa"),
              false, false, true, 140}},
            m_source.get());
        // Customers can be sent several at a time, so SendCustomers walks through the selection;
        // the other actions use the current row.
        p.tv->SetMultiSelect(at == pgCustomerSend);
        auto *buttons = new QHBoxLayout;
        if (at == pgLedger || at == pgCustomerSend) {
            p.btnSend = NamedButton<TZButton>(w, "btnSend", 9634052, "SAP-ba küldés");
            buttons->addWidget(p.btnSend);
        }
        p.btnSent = NamedButton<TZButton>(w, "btnSent", 9634053, "Küldött adat megtekintése");
        p.btnResponse = NamedButton<TZButton>(w, "btnResponse", 9634054, "Válasz megtekintése");
        // The sent data of the ledger and the customer send show on entering their grid; the
        // vendor reception alone offers it as a button.
        p.btnSent->setVisible(at == pgVendorReception);
        if (at == pgLedger || at == pgCustomerSend)
            p.tv->installEventFilter(this);
        buttons->addWidget(p.btnSent);
        buttons->addWidget(p.btnResponse);
        buttons->addStretch(1);
        auto *layout = new QVBoxLayout(w);
        layout->addLayout(filters);
        layout->addWidget(p.grid, 1);
        layout->addLayout(buttons);
        pages->addTab(w, sapText(s.captionId, s.caption));
        // Added in the same order as the tabs, so that a tab's index is also its index in page.
        page << p;
    }
    auto *close = NamedButton<TZButton>(this, "btnClose", 9750022, "K&ilépés");
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);

    for (int at = 0; at < page.size(); ++at) {
        const Page &p = page.at(at);
        connect(p.btnSearch, &QAbstractButton::clicked, this, [this, at] { RepGuarded(this, [this, at] { Search(at); }); });
        // The ledger tab has neither a partner box nor its button.
        if (p.btnPartner) {
            connect(p.btnPartner, &QAbstractButton::clicked, this,
                    [this, at] { RepGuarded(this, [this, at] { ChoosePartner(at); }); });
            // A name typed into the box is looked up on leaving it.
            connect(p.partner, &QLineEdit::editingFinished, this, [this, at] {
                // The signal comes on Enter and again when the box loses the focus. The modified
                // flag lets a typed name be looked up once, and leaving an untouched box opens
                // nothing.
                QLineEdit *box = page.at(at).partner;
                if (!box->isModified())
                    return;
                // Cleared before the lookup, because a dialog opening takes the focus from the box
                // and would raise the signal a second time.
                box->setModified(false);
                RepGuarded(this, [this, at] { ChoosePartner(at); });
            });
        }
        // A changed period makes the listed rows out of date, so the list is closed; cancelling
        // the dialog keeps it.
        connect(p.btnPeriod, &QAbstractButton::clicked, this, [this, at] {
            int preset = -1;
            if (ShowDateIntervalDialog(sapText(9634034, "A könyvelés dátuma:"), page.at(at).from, page.at(at).to, preset))
                CloseList();
        });
        // Leaving a date closes the list as well and makes the search the default button, so Enter
        // starts it.
        for (TZDateEdit *d : {p.from, p.to})
            connect(d, &TZDateEdit::OnExit, this, [this, at] {
                CloseList();
                page.at(at).btnSearch->setDefault(true);
            });
        connect(p.btnSent, &QAbstractButton::clicked, this,
                [this, at] { RepGuarded(this, [this, at] { ViewMessage(at, false); }); });
        connect(p.btnResponse, &QAbstractButton::clicked, this,
                [this, at] { RepGuarded(this, [this, at] { ViewMessage(at, true); }); });
    }
    // The send buttons exist on two tabs and do different work, so they are connected here and not
    // in the loop.
    connect(page.at(pgLedger).btnSend, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { SendLedger(); }); });
    connect(page.at(pgCustomerSend).btnSend, &QAbstractButton::clicked, this,
            [this] { RepGuarded(this, [this] { SendCustomers(); }); });
    // Connected after the tabs are filled: adding the first tab already raises this signal, at a
    // moment when page has no entry for it. The partner code is cleared because it was chosen on
    // the tab being left.
    connect(pages, &QTabWidget::currentChanged, this, [this](int at) {
        CloseList();
        m_partnerCode.clear();
        page.at(at).btnSearch->setDefault(true);
    });
    // The first tab became current before the connection above, so its default button is set by
    // hand.
    page.at(pgLedger).btnSearch->setDefault(true);
    setMinimumWidth(1000);
    resize(1100, 600);
}

// The grids are child widgets and outlive m_source and m_list, which are destroyed with the
// members. Each view is detached first, while the source still exists.
Tfrm_motorliga_SAP::~Tfrm_motorliga_SAP()
{
    for (const Page &p : page)
        p.tv->SetDataSource(nullptr);
}

// Empties the shared list without touching the filters. Sending and viewing test that the list is
// open, so they do nothing until the next search.
void Tfrm_motorliga_SAP::CloseList()
{
    m_list->Close();
}

// Puts just the filled filters into the request, so an empty field does not narrow the list.
void Tfrm_motorliga_SAP::Search(int at)
{
    const Page &p = page.at(at);
    QVariant doc;
    JsonNewObject(doc);
    const auto put = [&doc](const char *name, const QString &value) {
        JsonPut(doc, QString::fromLatin1(name), value);
    };
    if (at == pgLedger) {
        if (!p.registration->text().trimmed().isEmpty())
            put("qiro_registration_number", p.registration->text().trimmed());
        if (!p.invoice->text().trimmed().isEmpty())
            put("qiro_account_number", p.invoice->text().trimmed());
    } else if (!m_partnerCode.isEmpty()) {
        // The partner travels under the same key as the ledger's registration number. It is the
        // code found by ChoosePartner, not the name shown in the box.
        put("qiro_registration_number", m_partnerCode);
    }
    static const char *const statuses[] = {"OK", "ERROR", "CAN_BE_SENT"};
    // The middle item has index 1 and gives "ERROR"; with no item chosen the index is -1 and the
    // key is left out.
    if (p.status->ItemIndex() >= 0 && p.status->ItemIndex() < 3)
        put("interface_status", QString::fromLatin1(statuses[p.status->ItemIndex()]));
    // The dates go as ISO text, such as 2024-03-05. Either end may be missing, which leaves the
    // period open on that side.
    if (const QDate d = DeskDay(p.from); d.isValid())
        put("date_from", d.toString(Qt::ISODate));
    if (const QDate d = DeskDay(p.to); d.isValid())
        put("date_to", d.toString(Qt::ISODate));
    put("interface_type", p.type);
    // Closed before the call, so that if the call fails the old rows do not stay under the new
    // filters.
    m_list->Close();
    m_list->LoadJsonResult(callSap("get_lga_status_list", {doc}));
}

// Opens the customer chooser with the typed name and keeps the code of the customer picked. With
// no choice made, the name and the code stay as they were.
void Tfrm_motorliga_SAP::ChoosePartner(int at)
{
    const Page &p = page.at(at);
    QString name = p.partner->text();
    const int id = TNeighbourServices::ChooseCustomer(this, 0, name, 0);
    if (id <= 0)
        return;
    p.partner->setText(name);
    // The chooser returns an id, while Search filters by code, so the code is read from the
    // customer table. If no row is found the code is empty and the search runs without a partner.
    const QList<QVariantMap> rows =
        RegisterQueryRows(QStringLiteral("select cus_code from customer where cus_id = :c"), {{QStringLiteral("c"), id}});
    m_partnerCode = rows.isEmpty() ? QString() : rows.first().value(QStringLiteral("CUS_CODE")).toString().trimmed();
}

// Keeps the message in m_message besides showing it, so the text is held even when there is no
// global data object to display it.
void Tfrm_motorliga_SAP::Tell(const QString &message)
{
    m_message = message;
    if (TZGlobalData *g = TZGlobalData::Instance())
        g->ShowMessage(message);
}

// Sends the document on the list's current row. It needs an open list with a row in focus.
void Tfrm_motorliga_SAP::SendLedger()
{
    const Page &p = page.at(pgLedger);
    if (!m_list->Active() || m_list->IsEmpty() || p.tv->FocusedRowIndex() < 0)
        return;
    const QString registration = RepFieldText(m_list.get(), "INTERFACE_NAME").trimmed();
    QString message;
    // The reply's "result" is a list whose first item is the SAP document number. For registration
    // A/12 and a first item of 4711 the message reads "A/12 SAP bizonylatszám: 4711"; an empty
    // list leaves the message empty, and the failure text is shown.
    const QVariant result = JsonReadVar(callSap("send_ledger", {registration}), QStringLiteral("result"));
    if (JsonCount(result) > 0) {
        QVariant first;
        JsonGetItem(result, 0, first);
        message = u' ' + registration + QStringLiteral(" SAP bizonylatszám: ") + first.toString();
    }
    Tell(message.isEmpty() ? sapText(9634055, "Nem sikerült a küldés!") : message);
}

// Sends the selected customers one after another and reports once, after the loop.
void Tfrm_motorliga_SAP::SendCustomers()
{
    const Page &p = page.at(pgCustomerSend);
    const QList<int> rows = p.tv->SelectedRows();
    if (!m_list->Active() || rows.isEmpty())
        return;
    const QString failed = sapText(9634056, "SAP küldés hiba! Nem sikerült a küldés! ");
    QString message, lastError;
    for (int row : rows) {
        // The selection holds rows of the view, which are translated into positions in the
        // dataset. A negative position has no record behind it and is passed over.
        const int position = p.tv->RowPosition(row);
        if (position < 0)
            continue;
        // Positions count from 0 and record numbers from 1, so position 0 is record 1. The field
        // read below comes from the record set here.
        m_list->SetRecNo(position + 1);
        const QString code = RepFieldText(m_list.get(), "SAP_NUMBER").trimmed();
        m_partnerCode = code;
        lastError.clear();
        // The try block is inside the loop, so a customer whose call throws does not stop those
        // after it.
        try {
            // The list gives the customer's code, but the server method takes the id.
            const QList<QVariantMap> customer = RegisterQueryRows(
                QStringLiteral("select cus_id from customer where cus_code = :k"), {{QStringLiteral("k"), code}});
            const int id = customer.isEmpty() ? 0 : customer.first().value(QStringLiteral("CUS_ID")).toInt();
            const QVariant reply = callSap("send_customer", {id});
            const QString sapCode = JsonReadStr(reply, QStringLiteral("cus_code"));
            lastError = JsonReadStr(reply, QStringLiteral("error"));
            if (!sapCode.isEmpty())
                message = QStringLiteral(" SAP vevőazonosító: ") + sapCode;
        } catch (const Exception &e) {
            message = failed + e.Message();
        }
    }
    if (!lastError.isEmpty())
        message = failed + lastError;
    Tell(message.isEmpty() ? sapText(9634055, "Nem sikerült a küldés!") : message);
}

// Works out a file name, a key and a kind for the tab, has the server write the message to that
// file, copies it here and opens the viewer. With no row there is nothing to show.
void Tfrm_motorliga_SAP::ViewMessage(int at, bool response)
{
    if (!m_list->Active() || m_list->IsEmpty())
        return;
    const QString name = RepFieldText(m_list.get(), "INTERFACE_NAME").trimmed();
    // Registration numbers may hold slashes, which would split the file name into folders: A/12
    // becomes A12request.txt. The key keeps the slashes, because the server finds the record by
    // it.
    const QString plain = QString(name).remove(u'/');
    QString file, key, kind;
    if (at == pgLedger) {
        file = plain + (response ? QStringLiteral("response.txt") : QStringLiteral("request.txt"));
        // The ledger's key is the number followed directly by the document type.
        key = name + RepFieldText(m_list.get(), "DOC_TYPE").trimmed();
        kind = response ? QStringLiteral("response_qiro_sap_ledger") : QStringLiteral("response_qiro_sap_customer");
    } else if (at == pgCustomerSend) {
        file = QStringLiteral("request.txt");
        key = RepFieldText(m_list.get(), "SAP_NUMBER").trimmed();
        kind = response ? QStringLiteral("request_qiro_sap_customer") : QStringLiteral("response_qiro_sap_customer");
    } else {
        file = plain + QStringLiteral("response.txt");
        key = name;
        // The customer reception offers the response button alone, so a single kind is enough
        // there, while the vendor reception has both buttons.
        if (at == pgVendorReception)
            kind = response ? QStringLiteral("request_sap_qiro_vendor") : QStringLiteral("response_sap_qiro_vendor");
        else
            kind = QStringLiteral("response_sap_qiro_customer");
    }
    // Must come before the copy below, which reads the file written here. Both calls use the same
    // name, but the reading path has no leading slash.
    callSap("file_write", {QStringLiteral("/tmp/") + file, key, kind});
    // The server keeps the file in its store; the viewer reads a local copy.
    QTemporaryDir local;
    // The folder is deleted with its object when the method ends, so the copy exists for the
    // viewer just during the call below.
    const QString copy = QDir(local.path()).filePath(file);
    TZCopy(TKMDataModule::Ensure()->Session()).ReadFromServer(QStringLiteral("tmp/") + file, copy);
    // The viewer is reached through a slot; while none is set, nothing opens.
    if (TAccountingServices::ShowVatLogViewSlot())
        TAccountingServices::ShowVatLogViewSlot()(copy, QString());
}

// Shows the sent message as soon as the ledger or the customer send grid takes the focus. The
// event is then passed on to the base class, so the grid still handles its focus as usual.
bool Tfrm_motorliga_SAP::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (int at : {int(pgLedger), int(pgCustomerSend)})
            if (watched == page.at(at).tv)
                RepGuarded(this, [this, at] { ViewMessage(at, false); });
    return TZForm::eventFilter(watched, event);
}

void ShowSapSend(QWidget *owner)
{
    // The window lives until exec returns; its destructor then detaches the grids.
    Tfrm_motorliga_SAP window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
