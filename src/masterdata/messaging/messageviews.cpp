/*
 * Lets the user settle on one valid recipient out of several, and shows one recorded message
 * read-only. SelectMessageRecipients checks each address, fills the chooser window through AddRow
 * and takes the cleaned address back from its chosen field; a single valid address never reaches
 * the window. ShowSentMessage hands a message id to the viewer, whose FormFill queries the record
 * and fills the fields, again on each activation. The check's code travels with its grid row, so
 * OK can refuse a bad address without checking it a second time.
 */
#include "masterdata/messaging/messageviews.h"
#include "controls/sessionsorteditem.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"
#include "shell/zizdm.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

Tsms_select_recipient::Tsms_select_recipient(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("sms_select_recipient"));
    setWindowTitle(GetLangText(2204917, QStringLiteral("Cím kiválasztás")));
    setMinimumSize(300, 250);
    gridData = new QTableWidget(0, 3, this);
    gridData->setObjectName(QStringLiteral("gridData"));
    gridData->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridData->setSelectionMode(QAbstractItemView::SingleSelection);
    gridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridData->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridData->verticalHeader()->hide();
    auto *panel = new QWidget(this);
    auto *inner = new QVBoxLayout(panel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(gridData);
    // bOK and bCancel are null until this call creates them, so the connections to bOK must stay
    // below it.
    LayOutEditDialog(this, panel, bOK, bCancel);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    // A double click counts as OK, but only while the button itself could be pressed.
    connect(gridData, &QTableWidget::cellDoubleClicked, this, [this] {
        if (bOK->isEnabled())
            bOKClick();
    });
    FinishCreate();
}

// Stores one checked address; code 0 means valid and shows "Y". The code itself is kept in the
// third cell's UserRole, where bOKClick reads it, and it stays with its row when the grid is
// sorted.
void Tsms_select_recipient::AddRow(const QString &given, const QString &cleaned, int code)
{
    const int row = gridData->rowCount();
    gridData->insertRow(row);
    gridData->setItem(row, 0, new TSessionSortedTableItem(given));
    gridData->setItem(row, 1, new TSessionSortedTableItem(cleaned));
    auto *valid = new TSessionSortedTableItem(code == 0 ? QStringLiteral("Y") : QStringLiteral("N"));
    valid->setData(Qt::UserRole, code);
    gridData->setItem(row, 2, valid);
}

void Tsms_select_recipient::bOKClick()
{
    const int row = gridData->currentRow();
    if (row < 0)
        return;
    const int code = gridData->item(row, 2)->data(Qt::UserRole).toInt();
    // A refused address is explained and the window stays open, so the caller never receives an
    // address whose check failed.
    if (code != 0) {
        ShowAddressCheckError(code);
        return;
    }
    // The cleaned form from column 1 is handed over, not the text as it was given.
    chosen = gridData->item(row, 1)->text();
    accept();
}

bool SelectMessageRecipients(QString &recipients, int kind)
{
    EnsureZizDM();
    // Gives the check's code, 0 for valid, and leaves the address to use in cleaned. An e-mail
    // address is trimmed first; a phone number goes to NormalizePhoneNumber just as it was given.
    const auto check = [kind](const QString &given, QString &cleaned) {
        cleaned = kind == 1 ? given : given.trimmed();
        return kind == 1 ? NormalizePhoneNumber(cleaned) : CheckEmailAddress(cleaned);
    };
    Tsms_select_recipient window(QApplication::activeWindow());
    const bool phones = kind == 1;
    window.setWindowTitle(phones ? GetLangText(1104592, QStringLiteral("Phone numbers"))
                                 : GetLangText(1104593, QStringLiteral("E-mail addresses")));
    window.gridData->setHorizontalHeaderLabels(
        {phones ? GetLangText(1104597, QStringLiteral("Original phone"))
                : GetLangText(1104595, QStringLiteral("Original e-mail")),
         GetLangText(1104594, QStringLiteral("Uniform")), GetLangText(1104596, QStringLiteral("Correct"))});
    const qsizetype semicolon = recipients.indexOf(u';');
    // A text whose only semicolon is its last character counts as one address. "a;b" gives two
    // rows; "a;b;" is split as well, since its first semicolon is not the last character, and
    // gives a third, empty row.
    if (semicolon >= 0 && semicolon != recipients.size() - 1) {
        for (const QString &piece : recipients.split(u';')) {
            QString cleaned;
            const int code = check(piece, cleaned);
            window.AddRow(piece, cleaned, code);
        }
    } else {
        QString cleaned;
        const int code = check(recipients, cleaned);
        // The single address is valid, so the window built above is never shown. If it fails the
        // check, it becomes the only row, and OK then explains what is wrong with it.
        if (code == 0) {
            recipients = cleaned;
            return true;
        }
        window.AddRow(recipients, cleaned, code);
    }
    // Sorting by the given address comes before choosing row 0, so the preselected row is the
    // first in sort order and not necessarily the first in the list.
    window.gridData->sortItems(0);
    window.gridData->setCurrentCell(0, 0);
    window.gridData->setFocus();
    if (window.exec() != QDialog::Accepted)
        return false;
    recipients = window.chosen;
    return true;
}

// ---------------------------------------------------------------------------------

Tsms_show_frm::Tsms_show_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("sms_show_frm"));
    setWindowTitle(GetLangText(1104533, QStringLiteral("Sended ZIZ")));
    auto *grid = new QGridLayout;
    int at = 0;
    // Places label and field pairs two to a grid row: the third call has at = 2 and lands in row
    // 1, columns 0 and 1, the fourth in row 1, columns 2 and 3. The order of the calls below is
    // therefore the layout.
    const auto field = [&](const char *name, int textId, const QString &text) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setEnabled(false);
        grid->addWidget(new QLabel(GetLangText(textId, text), this), at / 2, (at % 2) * 2);
        grid->addWidget(edit, at / 2, (at % 2) * 2 + 1);
        ++at;
        return edit;
    };
    e_recipientperson = field("e_recipientperson", 1104520, QStringLiteral("Recipient person"));
    e_recipient = field("e_recipient", 1104523, QStringLiteral("Send to"));
    e_sender = field("e_sender", 1104519, QStringLiteral("Sender"));
    e_sendermail = field("e_sendermail", 1104522, QStringLiteral("Sender E-mail"));
    e_smstype = field("e_smstype", 1104521, QStringLiteral("Message type"));
    e_status = field("e_status", 1104535, QStringLiteral("Message status"));
    e_createdate = field("e_createdate", 1104540, QStringLiteral("Create date"));
    e_processdate = field("e_processdate", 1104541, QStringLiteral("Process date"));
    e_sentdate = field("e_sentdate", 1104542, QStringLiteral("Sent date"));
    e_faileddate = field("e_faileddate", 1104543, QStringLiteral("Falied date"));
    e_notes1 = field("e_notes1", 1104526, QStringLiteral("Note text 1"));
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setReadOnly(true);
    m_text->setEnabled(false);
    btn_ok = new TZButton(GetLangText(1104512, QStringLiteral("OK")), this);
    btn_ok->setObjectName(QStringLiteral("btn_ok"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text, 1);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The view has no outcome to report, so its only button closes it with reject().
    connect(btn_ok, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

void Tsms_show_frm::changeEvent(QEvent *event)
{
    TZForm::changeEvent(event);
    // ActivationChange arrives on losing the focus as well; isActiveWindow() limits the query to
    // the moment the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormFill();
}

void Tsms_show_frm::FormFill()
{
    QVariantMap row;
    try {
        row = RegisterQueryRow(
            QStringLiteral("select z.ziz_text text, get_user_name(z.sender_id) sender, "
                           "get_cus_name_by_id(z.recipient_id) recipient, get_ziz_type_name(z.ziz_type_id, :langid) "
                           "ziz_type, get_ziz_status(z.ziz_status, :langid) status, z.ziz_recipient phonenumber, "
                           "z.note_int1 noteint1, z.note_int2 noteint2, trim(z.note_str1) notestr1, "
                           "trim(z.note_str2) notestr2, z.date_new createdate, z.date_processed processeddate, "
                           "z.date_sent sentdate, z.date_failed faileddate, z.sender_email senderemail "
                           "from ziz z where z.id = :pid"),
            {{QStringLiteral("pid"), messageId}, {QStringLiteral("langid"), RegisterLanguageId()}});
    } catch (const std::exception &e) {
        // After the report the row is still empty, so the code below goes on and clears the fields
        // instead of leaving older values in them.
        ShowRegisterError(this, e);
    }
    // QVariantMap keys are case sensitive: the names asked for below are in capitals although the
    // query writes its aliases in lower case. A new column has to follow the same pattern, or its
    // field stays empty.
    const auto value = [&row](const char *name) { return row.value(QLatin1String(name)).toString(); };
    const TFormatSettings settings = TFormatSettings::Current();
    // A null or empty date gives an empty field. A value that QVariant cannot turn into a date
    // itself is read as text such as "2024-03-05 14:07:09", then written in the user's short date
    // and long time format.
    const auto date = [&row, &settings](const char *name) {
        const QVariant v = row.value(QLatin1String(name));
        if (v.isNull() || v.toString().isEmpty())
            return QString();
        QDateTime when = v.toDateTime();
        if (!when.isValid())
            when = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return qiro::FormatDateText(when, settings.ShortDateFormat + u' ' + settings.LongTimeFormat, settings);
    };
    m_text->setPlainText(value("TEXT"));
    e_sender->setText(value("SENDER"));
    e_recipientperson->setText(value("RECIPIENT"));
    e_smstype->setText(value("ZIZ_TYPE"));
    e_status->setText(value("STATUS"));
    e_recipient->setText(value("PHONENUMBER"));
    e_sendermail->setText(value("SENDEREMAIL"));
    e_notes1->setText(value("NOTESTR1"));
    e_createdate->setText(date("CREATEDATE"));
    e_processdate->setText(date("PROCESSEDDATE"));
    e_sentdate->setText(date("SENTDATE"));
    e_faileddate->setText(date("FAILEDDATE"));
}

void ShowSentMessage(int messageId)
{
    Tsms_show_frm window(nullptr);
    // The id must be set before FormFill, which queries by it; 0 is only the initial value.
    window.messageId = messageId;
    window.FormFill();
    window.exec();
}
