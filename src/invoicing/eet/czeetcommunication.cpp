/*
 * Asks the server's cz_eet_interface to send a cash document and lists the log of earlier messages
 * in a table. The program's own request and the resend button both go through sendDocument, which
 * has EetSendMessages turn the reply into texts and shows those that are not empty. readLog stores
 * the reply's rows in m_rows and fills the table in the same order, so a table row number is also
 * an index into m_rows, and resending relies on that. RegisterCzEetCommunication has to run before
 * the service slot or the opener names lead here.
 */
#include "invoicing/eet/czeetcommunication.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;

namespace {

// One column of the log table. The position of an entry in the list is the column's position on
// screen, for the heading and the cells alike.
struct TEetColumn
{
    // 0 stands for no language text; the heading is then the caption, or the field name when the
    // caption is empty.
    int textId;
    // Empty rather than nullptr when there is none, because the constructor reads its first
    // character.
    const char *caption;
    const char *field; // nullptr: bound to no field
};

// Both the heading loop in the constructor and the cell loop in readLog walk this list, and the
// column count is taken from its size, so a column is added or moved here alone. The field names
// are the keys looked up in the reply's rows.
const TEetColumn kEetColumns[] = {
    {2060304, "Message''s UUID", "uuid"},
    {2060305, "Date and time of sending", "send_date"},
    {2060306, "First sending of sales information ", "first_sending"},
    {2060307, "Flag of verification sending mode", "verification_mode"},
    {2060308, "Tax identification number", "tax_id_number"},
    {2060309, "Appointing taxpayer Tax Identification Number", "appointing_tax_id_number"},
    {2060310, "Business premises ID ", "eet_site_id"},
    {2060311, "Cash register ID", "eet_cashdesk_id"},
    {2060312, "Serial number of receipt", "serial_number"},
    {2060313, "Date and time of sale", "sale_date"},
    {2060314, "Total amount of sale", "total_amount"},
    {2060315, "Total amount for performance exempted from VAT, other performance", "total_amount_no_vat"},
    {2060316, "Total tax base -basic VAT rate", "total_tax_base_a"},
    {2060317, "Total VAT -basic VAT rate", "total_vat_a"},
    {2060318, "Total tax base -first reduced VAT rate", "total_tax_base_b"},
    {2060319, "Total VAT -first reduced VAT rate", "total_vat_b"},
    {2060320, "Total tax base -second reduced VAT rate", "total_tax_base_c"},
    {2060321, "Total VAT -second reduced VAT rate", "total_vat_c"},
    {2060322, "Total amount under the VAT scheme for travel service", "total_amount_travel"},
    {2060323, "Total amount under the VAT scheme for the sale of used goods -basic VAT rate", "total_amount_used_a"},
    {2060324, "Total amount under the VAT scheme for the sale of used goods -first reduced VAT rate",
     "total_amount_used_b"},
    {2060325, "Total amount under the VAT scheme for the sale of used goods -second reduced VAT rate",
     "total_amount_used_c"},
    {2060326, "Total amount of payments intended for subsequent drawing or settlement", "total_future_pay"},
    {2060327, "Total amount of payments which are payments subsequently drawn or settled", "total_future_paid"},
    {2060328, "Sale regime", "sale_regime"},
    {0, "", "pkp"},
    {0, "", "bkp"},
    {0, "Fogadás dátuma", "recive_date"},
    {0, "", "fik"},
    {2060336, "Figyelmesztetés kód", "warning_code"},
    {2060337, "Figyelmesztetés szövege", nullptr},
    {2060334, "Hiba kód", "error_code"},
    {2060335, "Text chyby", "error_text"},
};

// Date-times get one fixed 24-hour form, so five past two in the afternoon reads 14:05:00. Other
// types use their own text, and a value the row does not hold becomes an empty cell.
QString CellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
    return value.toString();
}

} // namespace

// The first text is shown as a warning and the second as an error. A result that has no case here,
// 0 among them, gives two empty texts and so no message at all.
TEetSendMessages EetSendMessages(const QVariant &reply)
{
    const QString sendError = GetLangText(2060332, QStringLiteral("Hiba a EET küldéskor!"));
    switch (JsonReadInt(reply, QStringLiteral("result"), 0, false)) {
    case -101:
        return {sendError, JsonReadStr(reply, QStringLiteral("exception_str"), QString(), false)};
    // The blanks and the line break are put in whatever the fields hold, so the second message
    // appears for this result even when the codes are empty. With error_code 4, error_string Bad
    // and no warning it reads "4 Bad" followed by a line with a single blank.
    case -100:
        return {sendError, JsonReadStr(reply, QStringLiteral("error_code"), QString(), false) + QLatin1Char(' ') +
                               JsonReadStr(reply, QStringLiteral("error_string"), QString(), false) +
                               QStringLiteral("\r\n") +
                               JsonReadStr(reply, QStringLiteral("warning_code"), QString(), false) + QLatin1Char(' ') +
                               JsonReadStr(reply, QStringLiteral("warning_string"), QString(), false)};
    // The remaining cases are complete in one sentence; their second text stays empty, so a single
    // message box appears.
    case -4:
        return {GetLangText(2060331, QStringLiteral("Nincsen megadva a EET pénztár hely kód!")), QString()};
    case -3:
        return {GetLangText(2060330, QStringLiteral("Nincsen megadva a EET telephely kód!")), QString()};
    case -1:
        return {GetLangText(2060328, QStringLiteral("A bizonylat márt el volt küldve a EET-be!")), QString()};
    default:
        return {};
    }
}

// Builds the window without reading anything. The caller sets the two dates and calls readLog, and
// a window made just for sending needs neither.
Tcz_eet_communication_frm::Tcz_eet_communication_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cz_eet_communication_frm"));
    setWindowTitle(GetLangText(2060303, QStringLiteral("CZ EET Communication")));
    de_from = new QDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_from->setCalendarPopup(true);
    de_to = new QDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    de_to->setCalendarPopup(true);
    cb_only_not_sended = new QCheckBox(GetLangText(2060341, QStringLiteral("Csak a nem elküldöttek")), this);
    cb_only_not_sended->setObjectName(QStringLiteral("cb_only_not_sended"));
    cb_only_not_sended->setChecked(true);
    only_last_send = new QCheckBox(GetLangText(2060342, QStringLiteral("Csak a utolsó küldése a bizonylatnak")), this);
    only_last_send->setObjectName(QStringLiteral("only_last_send"));
    only_last_send->setChecked(true);
    b_search = inv::NewButton(this, "b_search", 1000038, "Search");
    bt_ujrakuld = inv::NewButton(this, "bt_ujrakuld", 1005787, "Ujraküldés");
    btn_exit = inv::NewButton(this, "btn_exit", 1005009, "Odísť");
    qry_eet = new QTableWidget(0, int(std::size(kEetColumns)), this);
    qry_eet->setObjectName(QStringLiteral("qry_eet"));
    QStringList titles;
    // The heading is chosen in three steps: the language text, then the bare caption, then the
    // field name. The entry for recive_date has no text number and shows its caption, while the
    // one for pkp has no caption either and is headed pkp.
    for (const TEetColumn &c : kEetColumns)
        titles << (c.textId != 0 ? GetLangText(c.textId, QString::fromUtf8(c.caption))
                   : *c.caption  ? QString::fromUtf8(c.caption)
                                 : QString::fromLatin1(c.field));
    qry_eet->setHorizontalHeaderLabels(titles);
    // Each column as wide as its caption: the captions are long sentences of the tax
    // authority's terms, read whole.
    qry_eet->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    qry_eet->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A typed-over cell would not reach m_rows, so the table takes no input.
    qry_eet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    qry_eet->verticalHeader()->hide();
    auto *filter = new QHBoxLayout;
    filter->addWidget(de_from);
    filter->addWidget(new QLabel(QStringLiteral("-"), this));
    filter->addWidget(de_to);
    filter->addWidget(cb_only_not_sended);
    filter->addWidget(only_last_send);
    filter->addWidget(b_search);
    filter->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_ujrakuld);
    buttons->addStretch();
    buttons->addWidget(btn_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(qry_eet, 1);
    layout->addLayout(buttons);
    resize(900, 500);
    // The check boxes are bound by clicked, which setChecked does not emit, so setting them in
    // code starts no server call. A changed date waits for the search button.
    connect(b_search, &QPushButton::clicked, this, &Tcz_eet_communication_frm::readLog);
    connect(cb_only_not_sended, &QCheckBox::clicked, this, &Tcz_eet_communication_frm::readLog);
    connect(only_last_send, &QCheckBox::clicked, this, &Tcz_eet_communication_frm::readLog);
    connect(bt_ujrakuld, &QPushButton::clicked, this, &Tcz_eet_communication_frm::bt_ujrakuldClick);
    // Closed as by the window's own close, so its size and place are kept for the user.
    connect(btn_exit, &QPushButton::clicked, this, &QWidget::close);
    FinishCreate();
    // Loaded after the resize above, so that a size kept for the user replaces 900 by 500.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

// Waits for the reply and shows its messages. The log table is left as it is, so the new message
// appears there after the next readLog.
void Tcz_eet_communication_frm::sendDocument(const QString &documentGuid)
{
    const QVariant reply =
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("cz_eet_interface.send_to_eet"), {documentGuid});
    const TEetSendMessages messages = EetSendMessages(reply);
    if (!messages.first.isEmpty())
        AppMessageDlg(messages.first, mtWarning, mbOK);
    if (!messages.second.isEmpty())
        AppMessageDlg(messages.second, mtError, mbOK);
}

void Tcz_eet_communication_frm::readLog()
{
    // The dates go in the program's own short format, and that format with them, so
    // that the server reads them as they were meant.
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pfrom_date"), qiro::ShortDateText(de_from->date()));
    JsonPut(doc, QStringLiteral("pto_date"), qiro::ShortDateText(de_to->date()));
    JsonPut(doc, QStringLiteral("pcashdocument_number"), QString());
    JsonPut(doc, QStringLiteral("pshortdateformat"), TFormatSettings::Current().ShortDateFormat);
    // The two filters travel as the letters y and n, not as JSON booleans.
    JsonPut(doc, QStringLiteral("ponly_not_sended"), cb_only_not_sended->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
    JsonPut(doc, QStringLiteral("ponly_last_send"), only_last_send->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
    m_rows = inv::CashReplyRows(
        Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("cz_eet_interface.get_communication_log"), {doc}));
    // The old rows are not cleared first: a shorter list cuts the surplus, and setItem deletes the
    // item it replaces because the table owns its items.
    qry_eet->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        int c = 0;
        // The counter c moves on for the column without a field too. That column gets an empty
        // cell; skipping it would shift the error code and text one column to the left.
        for (const TEetColumn &column : kEetColumns)
            qry_eet->setItem(r, c++, new QTableWidgetItem(column.field ? CellText(m_rows.at(r).value(
                                                                             QString::fromLatin1(column.field)))
                                                                       : QString()));
    }
    // Gives the resend button a row to work on straight after reading.
    if (!m_rows.isEmpty())
        qry_eet->setCurrentCell(0, 0);
}

// currentRow is -1 while no row is current, and the index is checked against m_rows because the
// guid is taken from there.
void Tcz_eet_communication_frm::bt_ujrakuldClick()
{
    const int row = qry_eet->currentRow();
    if (m_rows.isEmpty() || row < 0 || row >= m_rows.size())
        return;
    // The document's guid is no column of the table, so it can be had from the stored row alone.
    sendDocument(m_rows.at(row).value(QStringLiteral("cash_document_guid")).toString());
}

// The size and place are saved while the window still stands as the user left it, then the base
// class handles the close.
void Tcz_eet_communication_frm::closeEvent(QCloseEvent *event)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::closeEvent(event);
}

// The server module is checked first, as without it there is nothing to call. The form made here
// is not shown; it lends its sendDocument, and the user sees just the messages.
void RunCzEetCommunication(const QString &documentGuid)
{
    if (!Tdata_mod::Instance()->CheckInterface(QStringLiteral("cz_eet_interface"))) {
        AppMessageDlg(GetLangText(2060333, QStringLiteral("EET interface nincsen telepítve!")), mtWarning, mbOK);
        return;
    }
    Tcz_eet_communication_frm form(QApplication::activeWindow());
    form.sendDocument(documentGuid);
}

void ShowEetCommunicationLog()
{
    Tcz_eet_communication_frm form(QApplication::activeWindow());
    // Today is taken from the server, so a wrong clock on this computer does not shift the period.
    // Both dates must be set before readLog, which reads them from the fields.
    const QDate today = Tdata_mod::Instance()->GetServerDateTime().date();
    form.de_from->setDate(today);
    form.de_to->setDate(today);
    form.readLog();
    form.exec();
}

void RegisterCzEetCommunication()
{
    TInvoicingServices::RunCzEetCommunicationSlot() = [](QWidget *, const QString &documentGuid) {
        RunCzEetCommunication(documentGuid);
    };
    // The guid is the first argument; an empty list gives an empty guid. The opener returns true
    // whatever the outcome of the send was.
    TModuleOpeners::Register(QStringLiteral("RunCzEetCommunication"), [](QWidget *, const QVariantList &args) {
        RunCzEetCommunication(args.value(0).toString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_cz_eet_communication"), [](QWidget *, const QVariantList &) {
        ShowEetCommunicationLog();
        return true;
    });
}
