/*
 * Lists e-mails that come from the server's mail interface or from one .eml file, previews them
 * and turns the marked ones into filings of the register. Fetch and LoadFile both empty the list
 * through startList and hand the server's JSON to loadReply, which fills m_mails and the table;
 * m_marked holds row numbers of that list. StartFiling borrows the register window's data panel,
 * prepareFromMail and FilingOk then take the marked mails one by one, and EndFiling gives the
 * panel back. While code changes the table, m_loading mutes its handlers. The shown mail's
 * attachments lie as files in a temporary folder.
 */
#include "crm/docketingmail.h"

#include "base/advutils.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "crm/crmwidgets.h"
#include "crm/docketingform.h"
#include "documents/output/browserform.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/docketing.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/credentialsdialog.h"
#include "shell/datamod.h"
#include "shell/shellmessages_p.h"
#include "shell/logindialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The profile section in which the mail user's name, the last .eml folder, the proposed filing
// folder and the state of the user check box are kept.
const QString kSection = QStringLiteral("DOCKETING_FRM");
// An e-mail file larger than this is not sent to the server.
constexpr qint64 kMaxEmlSize = 30 * 1024 * 1024;

// One column of the mail list. A column's position matters as well as its field, because loadReply
// treats the first, the fifth and the last column in their own way.
struct MailColumn
{
    const char *caption;
    // Key of the value in a mail's map, spelled exactly as the server names the column. It is null
    // for the marking column, which shows a check box and no value of the mail.
    const char *field;
};
// When a column is added or moved, loadReply must follow: it reformats column 4 as a date and
// draws the last column as a check box, and itemChanged takes column 0 for the mark.
const MailColumn kMailColumns[] = {{"Ozn.", nullptr},
                                   {"Odesílatel", "FROM_NAME"},
                                   {"E-mail odesilatele", "FROM_ADDRESS"},
                                   {"Předmět", "SUBJECT"},
                                   {"Datum", "DATE"},
                                   {"Přílohy", "attachments_exist"}};

// The HTML of a mail is shown as it came, without fetching anything it refers to.
class TMailPreview : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // QTextBrowser asks here for the images and style sheets that a document names. The invalid
    // value leaves them unresolved, whether they point to the network or to a local file.
    QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

QString Text(int id, const char *text)
{
    // The default texts are UTF-8 literals with accented letters, so they are converted as UTF-8
    // before they are handed on.
    return GetLangText(id, QString::fromUtf8(text));
}

// Documents the desktop may open; anything else (scripts, programs, desktop files)
// is only saved.
bool IsDocumentKind(const QString &fileName)
{
    static const QSet<QString> kinds{QStringLiteral("pdf"),  QStringLiteral("txt"),  QStringLiteral("jpg"),
                                     QStringLiteral("jpeg"), QStringLiteral("png"),  QStringLiteral("gif"),
                                     QStringLiteral("bmp"),  QStringLiteral("tif"),  QStringLiteral("tiff"),
                                     QStringLiteral("doc"),  QStringLiteral("docx"), QStringLiteral("xls"),
                                     QStringLiteral("xlsx"), QStringLiteral("odt"),  QStringLiteral("ods"),
                                     QStringLiteral("csv"),  QStringLiteral("rtf"),  QStringLiteral("xml"),
                                     QStringLiteral("isdoc"), QStringLiteral("eml")};
    // Just the part after the last dot counts, in lower case: "Report.PDF" gives "pdf" and is
    // found, "report.pdf.exe" gives "exe" and is not. A name without a dot has an empty suffix and
    // is not found either.
    return kinds.contains(QFileInfo(fileName).suffix().toLower());
}

bool IsInvoiceAttachment(const QString &fileName)
{
    // The name alone decides and the content is not looked at, so an .xml attachment of whatever
    // kind counts as an invoice and enables the import button.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("isdoc") || suffix == QLatin1String("isdocx") || suffix == QLatin1String("xml");
}

// One call of the server's mail interface: a map goes as a document, the answer comes
// back as JSON.
QJsonValue Call(const QString &method, const QVariant &argument)
{
    // An argument that is not a map goes to the server as it is: the text of an .eml file or a
    // sender's address. Exceptions of the session pass through, so the callers catch them and show
    // the error.
    QVariant sent = argument;
    if (argument.typeId() == QMetaType::QVariantMap) {
        qiro::NamedValueDocument doc;
        const QVariantMap map = argument.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            doc.add(it.key(), it.value());
        sent = doc;
    }
    const QVariant reply = Tdata_mod::Instance()->GetAppSession()->Call(method, {sent});
    // A document answer is turned into JSON by way of its text; a plain value, such as the yes or
    // no of a status change, is converted directly. Callers that expect an object use toObject,
    // which gives an empty object for anything else, so they test for the keys they need.
    if (qiro::holdsDocument(reply)) {
        const QJsonDocument json = QJsonDocument::fromJson(qiro::documentOf(reply).toJson().toUtf8());
        return json.isArray() ? QJsonValue(json.array()) : QJsonValue(json.object());
    }
    return QJsonValue::fromVariant(reply);
}

bool IsTrue(const QJsonValue &v)
{
    // The answer may be a JSON boolean or the text "True" in any case. Everything else, a number
    // or null included, has an empty string value here and counts as false.
    return v.isBool() ? v.toBool() : v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Makes a file name out of a name that came with a mail. Since separators and leading dots go, the
// result names a file directly in the folder it is joined to: "../../offer#1.pdf" becomes
// "....offer1.pdf" and then "offer1.pdf". Control characters go too, the length is held to 150,
// and a name of which nothing is left becomes "melleklet".
QString CleanMailAttachmentName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        if (!QStringView(u"!#$%&*/;@\\^|").contains(c) && c.unicode() >= 0x20 && c != QChar(0x7f))
            out += c;
    out = out.trimmed();
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    if (out.size() > 150)
        out = out.left(150);
    return out.isEmpty() ? QStringLiteral("melleklet") : out;
}

// The owner must have built its data page before it creates this page, because the folder field's
// signal is connected here. The closing updateButtons gives the buttons their first state, with
// nothing marked and no operation chosen.
TDocketingMailPage::TDocketingMailPage(Tdocketing_frm *owner) : QWidget(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("ts_mails"));
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    se_mail_limit = new QSpinBox(this);
    se_mail_limit->setObjectName(QStringLiteral("se_mail_limit"));
    se_mail_limit->setRange(1, 500);
    se_mail_limit->setValue(50);
    b_fetch = CrmButton("b_fetch", 1000038, "Search", this);
    cbx_read_too = new QCheckBox(Text(1014100, "I přečtené"), this);
    cbx_read_too->setObjectName(QStringLiteral("cbx_read_too"));
    cbx_user = new QCheckBox(Text(1014101, "Zadat uživatele"), this);
    cbx_user->setObjectName(QStringLiteral("cbx_user"));
    b_load_file = CrmButton("b_load_file", 1014102, "Nahrát soubor", this);
    top->addWidget(new QLabel(Text(99999, "E-mailek száma"), this));
    top->addWidget(se_mail_limit);
    for (QWidget *w : std::initializer_list<QWidget *>{b_fetch, cbx_read_too, cbx_user, b_load_file})
        top->addWidget(w);
    top->addStretch(1);
    rg_operation = new QGroupBox(this);
    rg_operation->setObjectName(QStringLiteral("rg_operation"));
    auto *ops = new QHBoxLayout(rg_operation);
    // One translated text holds all four captions, parted by commas, so a translation must keep
    // their number and order. The index of a button is also the code sent to the server: 0 read, 1
    // unread, 2 trash, 3 delete. A missing part gives an empty caption.
    const QStringList opTexts = Text(1014103, "Označit jako přečtěné,Označit jako nepřečtěné,Přesunout do koše,Smazat")
                                    .split(u',');
    for (int i = 0; i < 4; ++i) {
        rb_operation[i] = new QRadioButton(opTexts.value(i), rg_operation);
        rb_operation[i]->setObjectName(QStringLiteral("rb_operation%1").arg(i));
        // Qt's own exclusive groups do not let the user or the code leave every button off, but
        // "no operation" is a valid state here. chooseOperation therefore keeps the choice single
        // itself.
        rb_operation[i]->setAutoExclusive(false);
        ops->addWidget(rb_operation[i]);
        // Switching one button on makes chooseOperation switch the others off, which comes back
        // here with on = false. That pass just refreshes the buttons, so the calls do not go round
        // in circles.
        connect(rb_operation[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chooseOperation(i);
            updateButtons();
        });
    }
    b_set = CrmButton("b_set", 1014104, "Nastavit", rg_operation);
    ops->addWidget(b_set);
    // What is done with the marked mails stands in a second row, so that the page fits
    // a 1366 pixels wide screen.
    auto *actions = new QHBoxLayout;
    actions->addWidget(rg_operation);
    actions->addStretch(1);
    b_file = CrmButton("b_file", 1014105, "Zapsat poštu", this);
    b_import_invoice = CrmButton("b_import_invoice", 1014106, "Import faktury", this);
    actions->addWidget(b_file);
    actions->addWidget(b_import_invoice);
    layout->addLayout(top);
    layout->addLayout(actions);

    auto *split = new QSplitter(Qt::Horizontal, this);
    m_listBox = new QWidget(split);
    auto *listLayout = new QVBoxLayout(m_listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    tv_mails = new QTableWidget(0, int(std::size(kMailColumns)), m_listBox);
    tv_mails->setObjectName(QStringLiteral("tv_mails"));
    QStringList captions;
    for (const MailColumn &c : kMailColumns)
        captions << GetLangText(99999, QString::fromUtf8(c.caption));
    tv_mails->setHorizontalHeaderLabels(captions);
    tv_mails->setSelectionBehavior(QAbstractItemView::SelectRows);
    tv_mails->setSelectionMode(QAbstractItemView::SingleSelection);
    tv_mails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_mails->horizontalHeader()->setStretchLastSection(true);
    listLayout->addWidget(tv_mails);
    // While mails are filed, the register's data fields stand here instead of the list.
    auto *dataBox = new QWidget(split);
    // The layout is kept as the place for the borrowed data panel. The box around it is reached
    // later through parentWidget(), which is how StartFiling shows it and EndFiling hides it.
    m_dataHolder = new QVBoxLayout(dataBox);
    m_dataHolder->setContentsMargins(0, 0, 0, 0);
    dataBox->setObjectName(QStringLiteral("pnl_filing_data"));
    auto *mailBox = new QWidget(split);
    auto *mailLayout = new QVBoxLayout(mailBox);
    m_mailLayout = mailLayout;
    mailLayout->setContentsMargins(0, 0, 0, 0);
    tb_preview = new TMailPreview(mailBox);
    tb_preview->setObjectName(QStringLiteral("tb_preview"));
    // With both settings off, a click on a link in the mail neither replaces the shown text nor
    // starts the desktop's browser.
    tb_preview->setOpenLinks(false);
    tb_preview->setOpenExternalLinks(false);
    tb_preview->hide();
    m_text = new QPlainTextEdit(mailBox);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setReadOnly(true);
    lb_attachments = new QListWidget(mailBox);
    lb_attachments->setObjectName(QStringLiteral("lb_attachments"));
    lb_attachments->setMaximumHeight(lb_attachments->fontMetrics().lineSpacing() * 6);
    gb_filing = new QGroupBox(mailBox);
    gb_filing->setObjectName(QStringLiteral("gb_filing"));
    auto *filing = new QVBoxLayout(gb_filing);
    auto *typeRow = new QHBoxLayout;
    auto *typeLabel = new QLabel(Text(2204334, "Melléklet típusok"), gb_filing);
    cb_attachment_type = new QComboBox(gb_filing);
    cb_attachment_type->setObjectName(QStringLiteral("cb_attachment_type"));
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(cb_attachment_type, 1);
    cbx_attach_original = new QCheckBox(Text(1014112, "Připojit k poště originální e-mail"), gb_filing);
    cbx_attach_original->setObjectName(QStringLiteral("cbx_attach_original"));
    cbx_set_status = new QCheckBox(Text(1014113, "Nastavit e-mailu zvolený status"), gb_filing);
    cbx_set_status->setObjectName(QStringLiteral("cbx_set_status"));
    cbx_set_status->setChecked(true);
    b_filing_ok = CrmButton("b_filing_ok", 1000035, "Ok", gb_filing);
    b_filing_cancel = CrmButton("b_filing_cancel", 1000036, "Cancel", gb_filing);
    auto *filingButtons = new QHBoxLayout;
    filingButtons->addStretch(1);
    filingButtons->addWidget(b_filing_ok);
    filingButtons->addWidget(b_filing_cancel);
    filing->addLayout(typeRow);
    filing->addWidget(cbx_attach_original);
    filing->addWidget(cbx_set_status);
    filing->addLayout(filingButtons);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool attachments = dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled"));
    typeLabel->setVisible(attachments);
    // The visibility of this box is also the switch for attaching: FilingOk reads it, and where it
    // is hidden no file is attached to the filing.
    cb_attachment_type->setVisible(attachments);
    gb_filing->hide();
    mailLayout->addWidget(tb_preview, 1);
    mailLayout->addWidget(m_text, 1);
    mailLayout->addWidget(lb_attachments);
    mailLayout->addWidget(gb_filing);
    split->addWidget(m_listBox);
    split->addWidget(dataBox);
    split->addWidget(mailBox);
    dataBox->hide();
    layout->addWidget(split, 1);

    connect(b_fetch, &QPushButton::clicked, this, &TDocketingMailPage::Fetch);
    connect(b_load_file, &QPushButton::clicked, this, &TDocketingMailPage::LoadFile);
    connect(b_set, &QPushButton::clicked, this, &TDocketingMailPage::ApplyOperation);
    connect(b_file, &QPushButton::clicked, this, &TDocketingMailPage::StartFiling);
    connect(b_import_invoice, &QPushButton::clicked, this, &TDocketingMailPage::ImportInvoice);
    connect(b_filing_ok, &QPushButton::clicked, this, &TDocketingMailPage::FilingOk);
    connect(b_filing_cancel, &QPushButton::clicked, this, [this] { EndFiling(false); });
    // The list on the page belongs to the login it was fetched with, so a change in either
    // direction empties it. Switching the box off also drops the password, and the next Fetch with
    // the box on asks for it again.
    connect(cbx_user, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        CloseList();
        if (!on) {
            m_password.fill(u'\0');
            m_password.clear();
            m_havePassword = false;
        }
    });
    // A move within the same row must not redraw the preview, because that would delete and
    // rewrite the attachment files. During filing the current mail is chosen by prepareFromMail,
    // not by a click in the table.
    connect(tv_mails, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (!m_loading && row != previous && !m_filing)
            showPreview();
    });
    // Takes in the user's own ticks in the first column. Changes made by code run under m_loading
    // and keep m_marked up to date themselves. The set holds row numbers, so it is valid just for
    // the list it was made with and is cleared whenever the list is refilled.
    connect(tv_mails, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_loading || m_filing || item->column() != 0)
            return;
        if (item->checkState() == Qt::Checked)
            m_marked.insert(item->row());
        else
            m_marked.remove(item->row());
        updateButtons();
    });
    connect(lb_attachments, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        openAttachment(item->data(Qt::UserRole).toString());
    });
    connect(cbx_attach_original, &QCheckBox::toggled, this, [this] { updateButtons(); });
    // A folder named like an attachment type proposes that type.
    connect(m_owner->ce_folder, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Outside filing the folder field belongs to the register window and must not touch the
        // type box. The handler also runs when prepareFromMail sets the proposed folder, so that
        // folder picks its type as well. The match is on the whole text and case-sensitive.
        if (!m_filing || text.trimmed().isEmpty())
            return;
        const int index = cb_attachment_type->findText(text.trimmed());
        if (index >= 0)
            cb_attachment_type->setCurrentIndex(index);
    });
    updateButtons();
}

TDocketingMailPage::~TDocketingMailPage()
{
    m_password.fill(u'\0');
}

void TDocketingMailPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The attachment types are read when the page is first shown and not again. The flag is set
    // before the reading, so a missing source is not tried anew at each show; the box then has
    // just its empty entry.
    if (m_typesLoaded)
        return;
    m_typesLoaded = true;
    cb_attachment_type->clear();
    // The first entry has no id, so its value reads as 0. FilingOk takes that as "no type chosen"
    // and refuses when something is to be attached.
    cb_attachment_type->addItem(QString(), QVariant());
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    TDataSource *source = base ? base->GetAttachmentTypeDS() : nullptr;
    if (TDataSet *set = source ? source->DataSet() : nullptr)
        for (set->First(); !set->Eof(); set->Next())
            cb_attachment_type->addItem(set->FieldByName(QStringLiteral("description"))->AsString(),
                                        set->FieldByName(QStringLiteral("id"))->Value());
}

QString TDocketingMailPage::userName() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return QString();
    // A name stored by an earlier login comes first; the logged user's e-mail address, with
    // semicolons taken out, is the default beside it.
    return dm->ProfileReadString(kSection, QStringLiteral("aUserName"),
                                 QString(dm->LoggedUserData().email).remove(u';'));
}

QString TDocketingMailPage::LocalFolder() const
{
    // Empty until startList has made the folder. Previews are drawn after a list was started, so
    // their files have a place to go.
    return m_dir ? m_dir->path() : QString();
}

int TDocketingMailPage::CurrentRow() const
{
    return tv_mails->currentRow();
}

bool TDocketingMailPage::Marked(int row) const
{
    return m_marked.contains(row);
}

// m_marked is what counts and the check box mirrors it, which is why the box is changed under
// m_loading. Rows outside the list are ignored. The buttons are not refreshed here, so a caller
// has to run updateButtons after its last change.
void TDocketingMailPage::SetMarked(int row, bool marked)
{
    if (row < 0 || row >= m_mails.size())
        return;
    if (marked)
        m_marked.insert(row);
    else
        m_marked.remove(row);
    QScopedValueRollback<bool> loading(m_loading, true);
    if (QTableWidgetItem *item = tv_mails->item(row, 0))
        item->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
}

int TDocketingMailPage::ChosenOperation() const
{
    for (int i = 0; i < 4; ++i)
        if (rb_operation[i]->isChecked())
            return i;
    return -1;
}

// Switches on the button with this index and the others off. An index that no button has, such as
// -1, leaves all four off, which is the state ChosenOperation reports as -1.
void TDocketingMailPage::chooseOperation(int op)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    for (int i = 0; i < 4; ++i)
        rb_operation[i]->setChecked(i == op);
}

void TDocketingMailPage::updateButtons()
{
    const bool marked = !m_marked.isEmpty();
    // The operation group is disabled for a mail read from a file, so its state tells here that
    // there is no mailbox to change. The import button is missing from this method because it
    // depends on the shown mail's attachments and is set with the preview.
    b_set->setEnabled(!m_filing && marked && ChosenOperation() >= 0 && rg_operation->isEnabled());
    b_file->setEnabled(!m_filing && marked);
    b_fetch->setEnabled(!m_filing);
    b_load_file->setEnabled(!m_filing);
}

// --- List ------------------------------------------------------------------------------

void TDocketingMailPage::CloseList()
{
    // Emptying the table moves its current cell, and without the guard that would start a preview
    // in the middle of the clearing. The mails, the marks and the attachment contents go together,
    // since marks are row numbers and contents are found by the mails' uid.
    QScopedValueRollback<bool> loading(m_loading, true);
    m_mails.clear();
    m_marked.clear();
    m_attachments = m_rawData = QJsonObject();
    tv_mails->setRowCount(0);
    clearPreview();
    updateButtons();
}

void TDocketingMailPage::startList()
{
    // Both ways of getting mails begin here, before any question to the user. A cancelled dialog
    // or a failed call therefore leaves an empty list and not the earlier one. The temporary
    // folder is made once and used again for later lists; its files are removed with each preview.
    CloseList();
    // The shown mail's attachments go into a folder of this window only.
    if (!m_dir || !m_dir->isValid())
        m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qiro-emails-XXXXXX"));
}

IZWebView *TDocketingMailPage::webPreview()
{
    // The flag is set with the first try, so a view that could not be created is not tried again
    // for each mail. The result is then null and showPreview falls back to the text browser.
    if (!std::exchange(m_webTried, true)) {
        m_web = CreateSealedWebView(tb_preview->parentWidget());
        if (m_web) {
            wb_preview = m_web->Widget();
            wb_preview->setObjectName(QStringLiteral("wb_preview"));
            wb_preview->hide();
            // Placed right before the text browser with the same stretch, so either view takes up
            // the same space when it is shown.
            m_mailLayout->insertWidget(m_mailLayout->indexOf(tb_preview), wb_preview, 1);
        }
    }
    return m_web.get();
}

void TDocketingMailPage::clearPreview()
{
    tb_preview->clear();
    tb_preview->hide();
    if (m_web) {
        m_web->SetHtml(QString());
        wb_preview->hide();
    }
    m_text->clear();
    // Plain text is the starting state; showPreview hides this field again once it has an HTML
    // body to show.
    m_text->show();
    // The folder holds files of the shown mail only, so the files of the last one go before new
    // ones are written, hidden ones included. The list entries hold the paths of these files and
    // are cleared in the same step.
    if (m_dir)
        for (const QFileInfo &file : QDir(m_dir->path()).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(file.absoluteFilePath());
    lb_attachments->clear();
    b_import_invoice->setEnabled(false);
}

void TDocketingMailPage::loadReply(const QJsonObject &object)
{
    // The server sends a table: with the columns "uid" and "SUBJECT" and the row ["7", "Offer"],
    // the mail becomes {uid: 7, SUBJECT: Offer}. A row shorter than the columns gets invalid
    // values for the rest, as QJsonArray::at returns an undefined value past the end.
    const QJsonObject messages = object.value(QStringLiteral("messages")).toObject();
    QStringList names;
    for (const QJsonValue &c : messages.value(QStringLiteral("cols")).toArray())
        names << c.toObject().value(QStringLiteral("name")).toString();
    {
        // Placing an item in the table and setting its check state both raise itemChanged, which
        // would be taken for ticks of the user.
        QScopedValueRollback<bool> loading(m_loading, true);
        m_mails.clear();
        m_marked.clear();
        for (const QJsonValue &r : messages.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray row = r.toArray();
            QVariantMap mail;
            for (qsizetype i = 0; i < names.size(); ++i)
                mail.insert(names.at(i), row.at(i).toVariant());
            m_mails << mail;
        }
        m_attachments = object.value(QStringLiteral("attachments")).toObject();
        m_rawData = object.value(QStringLiteral("raw_data")).toObject();
        tv_mails->setRowCount(int(m_mails.size()));
        for (int r = 0; r < m_mails.size(); ++r) {
            const QVariantMap &mail = m_mails.at(r);
            // IMAP marks a read mail with the flag \Seen. A mail without it, or without any flags
            // at all, is shown in bold.
            const bool unread = !mail.value(QStringLiteral("flags")).toString().toLower().contains(QLatin1String("seen"));
            for (int c = 0; c < int(std::size(kMailColumns)); ++c) {
                auto *item = new QTableWidgetItem;
                if (c == 0) {
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                    item->setCheckState(Qt::Unchecked);
                } else if (c == int(std::size(kMailColumns)) - 1) {
                    // The box in the last column just shows whether the mail has attachments.
                    // Without the user-checkable flag it cannot be switched by a click.
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                    item->setCheckState(mail.value(QStringLiteral("attachments_exist")).toString() == QLatin1String("True")
                                            ? Qt::Checked
                                            : Qt::Unchecked);
                } else {
                    QString text = mail.value(QString::fromLatin1(kMailColumns[c].field)).toString();
                    if (c == 4)
                        text = CrmDateTimeText(QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                    item->setText(text);
                }
                if (unread) {
                    QFont font = item->font();
                    font.setBold(true);
                    item->setFont(font);
                }
                tv_mails->setItem(r, c, item);
            }
        }
    }
    if (!m_mails.isEmpty()) {
        {
            // The first mail is made current under the guard and its preview drawn by the call
            // below. It is thus drawn exactly once, whether or not the table reports a change of
            // the current cell.
            QScopedValueRollback<bool> loading(m_loading, true);
            tv_mails->setCurrentCell(0, 1);
        }
        showPreview();
    }
    updateButtons();
}

void TDocketingMailPage::Fetch()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The list is emptied first, so every early return below leaves the page without mails. The
    // operation group may still be off from a file loaded earlier and is switched on again.
    startList();
    rg_operation->setEnabled(true);
    QVariantMap doc{{QStringLiteral("mail_limit"), se_mail_limit->value()}};
    QString user = userName();
    // The login is asked for once and kept until the user box is switched off. Cancelling switches
    // the box off under m_loading, so its handler does not close the list a second time. The
    // profile gets the user's name; the password stays in m_password.
    if (cbx_user->isChecked() && !m_havePassword) {
        QString password;
        if (!AskLoginCredentials(this, Text(99999, "Levelezőszerver hozzáférési adatai"), user, password)) {
            QScopedValueRollback<bool> loading(m_loading, true);
            cbx_user->setChecked(false);
            return;
        }
        dm->ProfileWriteString(kSection, QStringLiteral("aUserName"), user);
        m_password = password;
        password.fill(u'\0');
        m_havePassword = true;
    }
    if (cbx_user->isChecked() && m_havePassword) {
        doc.insert(QStringLiteral("username"), user);
        doc.insert(QStringLiteral("password"), m_password);
    }
    // ALL and UNSEEN are search keys of the IMAP protocol: every mail, or just those not yet read.
    doc.insert(QStringLiteral("wcrit"), cbx_read_too->isChecked() ? QStringLiteral("ALL") : QStringLiteral("UNSEEN"));
    QJsonObject reply;
    {
        // The inner block ends the life of the wait object before the messages about the reply are
        // shown further down.
        const auto wait = qiro::detail::ShowWaitWindow(Text(99999, "Levelek olvasása..."));
        try {
            reply = Call(QStringLiteral("imap.get_messages"), doc).toObject();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            return;
        }
    }
    m_fromFile = false;
    cbx_set_status->setEnabled(true);
    // Three answers are told apart: an object under "messages" fills the list, an "error" is shown
    // as a failed login, and a reply with neither means that there was no mail.
    if (reply.value(QStringLiteral("messages")).isObject())
        loadReply(reply);
    else if (reply.contains(QStringLiteral("error")))
        AppMessageDlg(FormatB(Text(99999, "A hitelesítés nem sikerült, hiba: %s%b%b"),
                              {reply.value(QStringLiteral("error")).toString()}),
                      mtError, mbOK);
    else
        AppMessageDlg(FormatB(Text(99999, "Nincs levél: %s!"), {user}), mtInformation, mbOK);
}

void TDocketingMailPage::LoadFile()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    startList();
    chooseOperation(-1);
    // The disabled group stands for "no mailbox" in StartFiling, ImportInvoice and updateButtons,
    // which then neither propose nor apply an operation. Fetch enables the group and the status
    // box again.
    rg_operation->setEnabled(false);
    cbx_set_status->setChecked(false);
    cbx_set_status->setEnabled(false); // a file has no mailbox
    const QString folder = dm->ProfileReadString(kSection, QStringLiteral("eml_path"), GetUserDocumentsDir());
    QFileDialog dialog(this, QString(), folder, QStringLiteral("Eml files (*.eml)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();
    dm->ProfileWriteString(kSection, QStringLiteral("eml_path"), QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    // The size is checked before the file is opened, so an oversized one is never read into
    // memory. The limit is 31,457,280 bytes; a file of exactly that size is still accepted.
    if (QFileInfo(fileName).size() > kMaxEmlSize || !file.open(QIODevice::ReadOnly)) {
        AppMessageDlg(FormatB(Text(99999, "Az e-mail fájl nem olvasható: %s"), {fileName}), mtError, mbOK);
        return;
    }
    QJsonObject reply;
    try {
        reply = Call(QStringLiteral("imap.decode_mime_file"), QString::fromUtf8(file.readAll())).toObject();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (!reply.value(QStringLiteral("messages")).isObject()) {
        AppMessageDlg(FormatB(Text(99999, "Az e-mail fájl nem olvasható: %s"),
                              {QStringLiteral("%1 (%2)").arg(fileName, reply.value(QStringLiteral("error")).toString())}),
                      mtError, mbOK);
        return;
    }
    m_fromFile = true;
    loadReply(reply);
}

// --- Preview ----------------------------------------------------------------------------

void TDocketingMailPage::showPreview()
{
    // The clearing comes before the check of the row, so with no current mail the page ends up
    // empty and does not keep the last preview.
    clearPreview();
    const int row = CurrentRow();
    if (row < 0 || row >= m_mails.size())
        return;
    const QVariantMap &mail = m_mails.at(row);
    // The HTML body comes in base64 while the text body comes as plain text. The text field is
    // filled in both cases, but is hidden when there is HTML.
    const QString html =
        QString::fromUtf8(QByteArray::fromBase64(mail.value(QStringLiteral("body_html")).toString().toLatin1()));
    m_text->setPlainText(mail.value(QStringLiteral("body_text")).toString());
    if (!html.isEmpty()) {
        m_text->hide();
        // A body too large for the engine is shown by the text view.
        if (IZWebView *web = webPreview(); web && web->SetHtml(html)) {
            wb_preview->show();
        } else {
            tb_preview->show();
            tb_preview->setHtml(html);
        }
    }
    bool invoice = false;
    const QString uid = mail.value(QStringLiteral("uid")).toString();
    QSet<QString> used;
    // Under the mail's uid stands an array of objects, each mapping file names to base64 contents.
    // An unknown uid gives an empty array and so no attachments.
    for (const QJsonValue &element : m_attachments.value(uid).toArray()) {
        const QJsonObject files = element.toObject();
        for (auto it = files.begin(); it != files.end(); ++it) {
            // Names can meet after the cleaning: "a#1.txt" and "a1.txt" both become "a1.txt". They
            // are compared in lower case, because some file systems do not tell case apart. After
            // "scan.pdf", a "Scan.PDF" is written as "Scan (2).PDF", and a third one gets (3).
            QString name = CleanMailAttachmentName(it.key());
            // Two attachments of one name are both kept.
            for (int n = 2; used.contains(name.toLower()); ++n)
                name = QStringLiteral("%1 (%2)%3")
                           .arg(QFileInfo(CleanMailAttachmentName(it.key())).completeBaseName())
                           .arg(n)
                           .arg(QFileInfo(it.key()).suffix().isEmpty()
                                    ? QString()
                                    : u'.' + CleanMailAttachmentName(QFileInfo(it.key()).suffix()));
            used.insert(name.toLower());
            const QString path = QDir(LocalFolder()).filePath(name);
            QFile file(path);
            // An attachment that cannot be written is left out of the list, so the entries stand
            // for files that were really created.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                continue;
            file.write(QByteArray::fromBase64(it.value().toString().toLatin1()));
            file.close();
            auto *item = new QListWidgetItem(name, lb_attachments);
            // The full path goes with the entry. Opening, attaching and importing read it from
            // here, while the visible text is just the name.
            item->setData(Qt::UserRole, path);
            invoice = invoice || IsInvoiceAttachment(name);
        }
    }
    b_import_invoice->setEnabled(invoice && !m_filing);
}

void TDocketingMailPage::openAttachment(const QString &path)
{
    // The file may be gone by now, for example after it was attached to a filing; the double click
    // then does nothing.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    if (IsDocumentKind(path)) {
        qiro::OpenUrl(QUrl::fromLocalFile(path));
        return;
    }
    // Not a document: it is saved where the user says, never run.
    const QString target = QFileDialog::getSaveFileName(this, QString(),
                                                        QDir(GetUserDocumentsDir()).filePath(QFileInfo(path).fileName()));
    if (target.isEmpty())
        return;
    // QFile::copy does not overwrite an existing file, so the old one has to go first. The user
    // has agreed to that in the save dialog.
    QFile::remove(target);
    if (!QFile::copy(path, target))
        AppMessageDlg(FormatB(Text(99999, "A fájl nem menthető: %s"), {target}), mtError, mbOK);
}

// --- Mail state ---------------------------------------------------------------------------

bool TDocketingMailPage::setMessages(const QStringList &uids, int op)
{
    // Two mails with the uids 7 and 9 go as "7;9" with the operation's index as the status. The
    // result is true when the server confirms the change; an exception is shown to the user and
    // gives false.
    QVariantMap doc{{QStringLiteral("folder"), QStringLiteral("INBOX")},
                    {QStringLiteral("uid_list"), uids.join(u';')},
                    {QStringLiteral("status"), op}};
    if (m_havePassword) {
        doc.insert(QStringLiteral("username"), userName());
        doc.insert(QStringLiteral("password"), m_password);
    }
    try {
        return IsTrue(Call(QStringLiteral("imap.set_messages"), doc));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
}

void TDocketingMailPage::ApplyOperation()
{
    const int op = ChosenOperation();
    if (op < 0) {
        AppMessageDlg(Text(1014116, "Vyberte operaci !"), mtWarning, mbOK);
        rg_operation->setFocus();
        return;
    }
    // Mails leave the mailbox only after the user agreed.
    if (op >= 2 && AppMessageDlg(op == 2 ? Text(99999, "Áthelyezi a megjelölt leveleket a kukába?")
                                         : Text(99999, "Véglegesen törli a megjelölt leveleket a postafiókból?"),
                                 mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // Collected by walking the list, so the uids go out in the order the user sees.
    QStringList uids;
    for (int r = 0; r < m_mails.size(); ++r)
        if (m_marked.contains(r))
            uids << m_mails.at(r).value(QStringLiteral("uid")).toString();
    // When the server does not confirm, the marks and the chosen operation stay as they are and
    // the user can try again.
    if (uids.isEmpty() || !setMessages(uids, op))
        return;
    // Moved or deleted mails would leave stale rows behind, so the list is read anew. That clears
    // the marks as well, and with no operation chosen the next change needs a new decision.
    chooseOperation(-1);
    Fetch();
}

// --- Filing -------------------------------------------------------------------------------

int TDocketingMailPage::nextMarked(int after) const
{
    // The search starts behind the given row, so -1 begins at the top. With rows 1 and 4 marked,
    // the calls with -1, 1 and 4 give 1, 4 and -1.
    for (int r = after + 1; r < m_mails.size(); ++r)
        if (m_marked.contains(r))
            return r;
    return -1;
}

void TDocketingMailPage::setAttachmentChecks(bool on)
{
    for (int i = 0; i < lb_attachments->count(); ++i) {
        QListWidgetItem *item = lb_attachments->item(i);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        } else {
            // An invalid value takes the check box away altogether, whereas "unchecked" would
            // still draw an empty one.
            item->setData(Qt::CheckStateRole, QVariant());
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
    }
}

void TDocketingMailPage::StartFiling()
{
    if (m_filing || m_marked.isEmpty())
        return;
    m_filing = true;
    b_import_invoice->setEnabled(false);
    m_owner->b_search->setEnabled(false);
    // Reading is the proposed status, so a filed mail is marked as read unless the user picks
    // something else. Without a mailbox nothing is proposed.
    if (rg_operation->isEnabled() && ChosenOperation() < 0)
        chooseOperation(0);
    gb_filing->show();
    cbx_attach_original->setChecked(false);
    // The data fields stand beside the mail instead of the list.
    m_listBox->hide();
    // Adding the panel to this layout takes it out of the data page, and Qt hides a widget that
    // changes its parent, so it has to be shown again. The data tab is hidden below for as long as
    // its fields are here.
    m_dataHolder->addWidget(m_owner->pnl_data);
    m_owner->pnl_data->show();
    m_dataHolder->parentWidget()->show();
    m_owner->pc_docketing->setTabVisible(Tdocketing_frm::DataPage, false);
    m_owner->m_newMode = true;
    // Each written filing becomes the register's current one, so the filing that was current
    // before is remembered here and put back by EndFiling.
    m_owner->m_keptId = m_owner->m_currentId;
    m_owner->setDataEnabled(true);
    updateButtons();
    const int first = nextMarked(-1);
    if (first < 0) {
        EndFiling(true);
        return;
    }
    prepareFromMail(first);
}

// Makes the given row the mail being filed and fills the register's data fields with proposals
// from it: the sender's partner and document type as the server knows them, the date, the subject
// and text, and the usual folder. The user can change all of it before FilingOk writes it.
void TDocketingMailPage::prepareFromMail(int row)
{
    m_filingRow = row;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        tv_mails->setCurrentCell(row, 1);
    }
    m_filing = false; // the preview of the mail to file
    showPreview();
    m_filing = true;
    setAttachmentChecks(true);
    const QVariantMap &mail = m_mails.at(row);
    Tdocketing_frm *o = m_owner;
    o->clearData();
    // This is the register window's flag, not the page's own of the same name. The page's folder
    // handler looks at m_filing alone and still runs when the folder is filled in below.
    QScopedValueRollback<bool> loading(o->m_loading, true);
    o->rb_incoming->setChecked(true);
    QVariantMap datas;
    // A failed lookup is shown but does not stop the filing. The map stays empty, the type is left
    // open and the partner field gets just the sender's name.
    try {
        datas = Call(QStringLiteral("Isdoc.get_docketing_datas"), mail.value(QStringLiteral("FROM_ADDRESS")))
                    .toObject()
                    .toVariantMap();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    const int partner = datas.value(QStringLiteral("cus_id")).toInt();
    if (!datas.isEmpty()) {
        o->m_typeId = datas.value(QStringLiteral("docketing_type_id")).toInt();
        o->ce_type->setText(datas.value(QStringLiteral("docketing_desc")).toString());
    }
    if (partner >= 1) {
        o->m_partnerId = partner;
        o->ce_partner->setText(datas.value(QStringLiteral("cus_name")).toString());
        o->showPartnerMemo(partner);
    } else {
        // Without a known partner the name is only a hint: no partner id is set with it, and
        // FilingOk refuses until a partner has been chosen.
        o->ce_partner->setText(mail.value(QStringLiteral("FROM_NAME")).toString());
    }
    const QDateTime date =
        QDateTime::fromString(mail.value(QStringLiteral("DATE")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A date that does not parse as year-month-day with a time leaves the field as clearData left
    // it.
    if (date.isValid())
        o->de_date->setDateTime(date);
    o->e_external->setText(mail.value(QStringLiteral("SUBJECT")).toString().left(o->e_external->maxLength()));
    // The blanks around the text are removed before the cut, so they do not use up the 2000
    // characters.
    o->m_subject->setPlainText(mail.value(QStringLiteral("body_text")).toString().trimmed().left(2000));
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // The folder that SaveSettings stored is looked up again to get its name. If no id or name
        // comes back, the field stays open and the user has to choose.
        const int folder = dm->ProfileReadInteger(kSection, QStringLiteral("folder_id"), 0);
        if (folder > 0) {
            QString name;
            const int id = ChooseDocketingFolder(folder, name, false, false);
            if (id > 0 && !name.isEmpty()) {
                o->m_folderId = id;
                o->ce_folder->setText(name);
            }
        }
    }
}

bool TDocketingMailPage::attachFile(const QString &file, int filingId, const QString &filingNumber)
{
    if (!QFileInfo::exists(file))
        return true; // gone meanwhile: skipped
    // Through the attachment window without showing it; it removes the file once the
    // attachment is written.
    TAttachmentFilterRec filter;
    filter.DocketingId = filingId;
    filter.DocketingNumber = filingNumber;
    filter.CusId = m_owner->m_partnerId;
    filter.CusName = m_owner->ce_partner->text();
    ShowAttachmentFormForFilter(0, filter, true, true, 0, false, nullptr, true, cb_attachment_type->currentData().toInt(),
                                file);
    // The attachment window gives no result that is used here; the vanished file is the sign of
    // success. What is still there afterwards is removed in either case, so no copy of the mail's
    // content stays behind.
    const bool done = !QFileInfo::exists(file);
    QFile::remove(file);
    return done;
}

// Writes the filing for the current mail and goes on to the next marked one. All checks stand
// before writeFiling, so a refusal leaves nothing half done and Ok can be pressed again.
// Attachments follow the write because they need the filing's id and number, and the mail's status
// in the mailbox is changed last.
void TDocketingMailPage::FilingOk()
{
    Tdocketing_frm *o = m_owner;
    if (!m_filing || m_filingRow < 0)
        return;
    const auto refuse = [](int id, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(id, QString::fromUtf8(text)), mtWarning, mbOK);
        focus->setFocus();
    };
    if (o->m_folderId <= 0 || o->ce_folder->text().trimmed().isEmpty())
        return refuse(1011121, "Docketing folder required !", o->ce_folder);
    if (o->m_partnerId <= 0 || o->ce_partner->text().trimmed().isEmpty())
        return refuse(1011122, "Customer required !", o->ce_partner);
    // The paths are collected from the ticked entries; the files themselves still lie in the
    // temporary folder and are used up one by one when they are attached.
    QStringList files;
    for (int i = 0; i < lb_attachments->count(); ++i)
        if (lb_attachments->item(i)->checkState() == Qt::Checked)
            files << lb_attachments->item(i)->data(Qt::UserRole).toString();
    const bool attachments = cb_attachment_type->isVisibleTo(this);
    // What is to be attached needs its type before anything is written.
    if (attachments && (cbx_attach_original->isChecked() || !files.isEmpty()) &&
        cb_attachment_type->currentData().toInt() <= 0)
        return refuse(2204378, "Melléklet típusa kötelező !", cb_attachment_type);
    if (o->m_accepting && o->m_approverId <= 0 &&
        AppMessageDlg(Text(1014115, "Do you want add user to accept?"), mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
        // Yes means that the user wants to name an approver first, so the method ends with nothing
        // written. No, the default answer, files without one.
        o->ce_approver->setFocus();
        return;
    }
    if (!o->writeFiling())
        return;
    const int filingId = o->m_currentId;
    const QString number = o->m_currentNumber;
    const QVariantMap mail = m_mails.at(m_filingRow);
    const QString uid = mail.value(QStringLiteral("uid")).toString();
    if (attachments) {
        if (cbx_attach_original->isChecked() && m_rawData.contains(uid)) {
            // The original mail is written under its uid, so uid 7 gives "7.eml". The uid comes
            // from the server and passes through the same cleaning as the attachment names.
            const QString eml = QDir(LocalFolder()).filePath(CleanMailAttachmentName(uid + QStringLiteral(".eml")));
            QFile file(eml);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                file.write(QByteArray::fromBase64(m_rawData.value(uid).toString().toLatin1()));
                file.close();
                attachFile(eml, filingId, number);
            }
            cbx_attach_original->setChecked(false);
        }
        for (const QString &file : std::as_const(files))
            attachFile(file, filingId, number);
    }
    // The filing is already written at this point. A status change that fails is reported but does
    // not undo it, and the run goes on to the next mail.
    if (cbx_set_status->isChecked() && cbx_set_status->isEnabled()) {
        if (ChosenOperation() < 0)
            AppMessageDlg(Text(1014116, "Vyberte operaci !"), mtWarning, mbOK);
        else
            setMessages({uid}, ChosenOperation());
    }
    o->e_number->clear();
    const int done = m_filingRow;
    // The finished mail loses its mark at once, so the marks always show what is left of this run.
    m_marked.remove(done);
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        if (QTableWidgetItem *item = tv_mails->item(done, 0))
            item->setCheckState(Qt::Unchecked);
    }
    const int next = nextMarked(done);
    if (next < 0) {
        EndFiling(true);
        return;
    }
    prepareFromMail(next);
}

// Ends the run and gives the register window its panel, its mode and its current filing back.
// After the last mail the search page comes up with fresh data and the mail list is closed. After
// a cancel the list stays, but all marks are gone; filings written before the cancel remain.
void TDocketingMailPage::EndFiling(bool afterLast)
{
    Tdocketing_frm *o = m_owner;
    gb_filing->hide();
    m_filing = false;
    m_filingRow = -1;
    for (int r = 0; r < m_mails.size(); ++r)
        SetMarked(r, false);
    setAttachmentChecks(false);
    o->m_newMode = false;
    o->m_currentId = o->m_keptId;
    o->setDataEnabled(false);
    // The data fields go back to the data page.
    o->RestoreDataPanel();
    // The box is hidden after the panel has left it, and the data tab comes back once its fields
    // are in place again.
    m_dataHolder->parentWidget()->hide();
    m_listBox->show();
    o->pc_docketing->setTabVisible(Tdocketing_frm::DataPage, true);
    o->b_search->setEnabled(true);
    updateButtons();
    if (afterLast) {
        o->showPage(Tdocketing_frm::SearchPage);
        CloseList();
        o->RefreshData();
    }
}

// --- Invoice import ---------------------------------------------------------------------------

void TDocketingMailPage::ImportInvoice()
{
    const int row = CurrentRow();
    if (row < 0 || row >= m_mails.size())
        return;
    if (rg_operation->isEnabled() && ChosenOperation() < 0)
        chooseOperation(0);
    // The first attachment in the list that counts as an invoice is taken; later ones are not
    // looked at.
    QString invoiceFile;
    for (int i = 0; i < lb_attachments->count() && invoiceFile.isEmpty(); ++i)
        if (IsInvoiceAttachment(lb_attachments->item(i)->text()))
            invoiceFile = lb_attachments->item(i)->data(Qt::UserRole).toString();
    if (invoiceFile.isEmpty())
        return;
    // The import is reached through a function registered elsewhere. Where none is registered, the
    // user is told and the mail keeps its mark and status.
    if (!IsdocImportHook()) {
        AppMessageDlg(Text(99999, "Az e-számla import nem érhető el."), mtInformation, mbOK);
        return;
    }
    IsdocImportHook()(this, m_owner->m_partnerId, invoiceFile, false);
    if (!m_fromFile && ChosenOperation() >= 0)
        setMessages({m_mails.at(row).value(QStringLiteral("uid")).toString()}, ChosenOperation());
    // The mark goes so that a later filing run does not take up this mail by it.
    SetMarked(row, false);
    updateButtons();
}

void TDocketingMailPage::SaveSettings(int folderId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a chosen folder the stored one is kept, so closing the window with an empty field
    // does not lose the folder that prepareFromMail proposes.
    if (dm && folderId > 0)
        dm->ProfileWriteInteger(kSection, QStringLiteral("folder_id"), folderId);
    if (dm)
        dm->ProfileWriteBool(kSection, QStringLiteral("set_user"), cbx_user->isChecked());
    // Closing the list also deletes the attachment files of the mail shown last.
    CloseList();
}
