/*
 * Lists the payment reminders already made, shows the items of the current one and lets the user
 * print it again, print an envelope, or send it by e-mail or ZIZ. List builds the head query from
 * the criteria, focuses the first row and loads its items; a later change of row loads them anew.
 * The commands read the focused head row and the item query instead of being told the reminder, so
 * List has to run first. The functions at the end build the same window, either to show it or to
 * use it unshown for one reminder id.
 */
#include "finance/accounts/accountwidgets.h"
#include "finance/letters/sentreminders.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "documents/print/invoicedocument.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/printvalues.h"
#include "framework/zizengine.h"
#include "partners/sentmessages.h"
#include "shell/zizdm.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/accounts/accountsettlements.h"
#include "finance/desks/deskgrid.h"
#include "finance/letters/accountletterprint.h"
#include "finance/letters/accountletters.h"
#include "finance/letters/envelopes.h"
#include "finance/letters/reminderwidgets.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>
#include <stdexcept>
#include <QComboBox>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

QString srText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The item column a document kind letter filters on.
QString srKindColumn(const QString &kind)
{
    // The keys are upper case, so the letter is trimmed and raised first: " b" finds the bank
    // column. An unknown or empty letter gives an empty string, which List takes as no document
    // condition.
    static const QHash<QString, QString> columns = {{QStringLiteral("B"), QStringLiteral("bank_document_item_guid")},
                                                    {QStringLiteral("D"), QStringLiteral("invoice_document_item_guid")},
                                                    {QStringLiteral("E"), QStringLiteral("misc_document_guid")},
                                                    {QStringLiteral("P"), QStringLiteral("cash_document_item_guid")},
                                                    {QStringLiteral("S"), QStringLiteral("invoice_document_guid")},
                                                    {QStringLiteral("V"), QStringLiteral("comp_document_item_guid")}};
    return columns.value(kind.trimmed().toUpper());
}

// Some values come under two names, such as bizszam and document_number or kintlevoseg and
// ossz_curr: the grid, the message text and the invoice attachments read them by different ones.
// document_amount_curr is the full amount less the settled part, with null counted as 0: 10000
// with 4000 settled gives 6000. The left joins keep an item that has no account row or invoice,
// and a missing currency reads as HUF. Items whose nyomtatando is set are left out, as in the head
// query's sum.
const char *const kSrItemsSql =
    "select t.bizszam, t.bizszam document_number, t.kes_nap, t.kes_kamat, t.teljesosszeg, t.kiegy_osszeg, "
    "t.kintlevoseg, t.kintlevoseg ossz_curr, t.teljesosszeg - nvl(t.kiegy_osszeg, 0) document_amount_curr, "
    "a.document_date biz_date, t.fiz_date, t.fiz_date payment_deadline_date, a.invoice_document_guid, "
    "a.bank_document_item_guid, a.cash_document_guid, a.comp_document_item_guid, a.misc_document_guid, "
    "a.record_create_site_code site_code, a.inv_id, a.inv_type_id, a.document_type_id, a.customer_account_type_id, "
    "paramsmemo('CURRENCY', :plang, (select cu.currency_id from currency cu where cu.iso_code = "
    "nvl(a.currency_iso_code, 'HUF'))) curr_name, nvl(i.variable_symbol, a.variable_symbol) variable_symbol, "
    "nvl(a.currency_iso_code, 'HUF') currency_iso_code, i.order_no order_number, t.ert_fej_id "
    "from ert_tet t left join customer_account a on a.account_id = t.foly_id "
    "left join invoice i on i.inv_id = a.inv_id "
    "where t.ert_fej_id = :pid and t.nyomtatando is null order by t.bizszam";

} // namespace

void FillReminderTypeChoice(QComboBox *box)
{
    box->clear();
    // The first entry carries 0, which List reads as no type condition. The candidate dialog
    // relies on its place at index 0 too, where it blanks the caption. The rest follow by name,
    // since "order by 2" means the description column.
    box->addItem(srText(9607014, "Mind"), 0);
    for (const QVariantMap &row :
         md::RegisterQueryRows(QStringLiteral("select t.felsz_tipus_id, paramsname('FELSZOLITAS_TIPUS', :plang, "
                                              "t.felsz_tipus_id) description from felszolitas_tipus t where "
                                              "t.deleted is null order by 2"),
                               {{QStringLiteral("plang"), ReminderLanguage()}}))
        box->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(), row.value(QStringLiteral("FELSZ_TIPUS_ID")));
}

Tertesit_frm::Tertesit_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ertesit_frm"));
    setWindowTitle(srText(1005827, "Elküldött felszólítások"));
    m_heads = NewDeskQuery(this, m_headSource);
    m_items = NewDeskQuery(this, m_itemSource);
    // Typing in the box forgets the chosen partner, so the lists of the earlier one are closed and
    // the commands that read their rows are switched off.
    MakeReminderPartnerBox(this, CE_partner, Memo1, customerId, [this] {
        m_heads->Close();
        m_items->Close();
        enableCommands();
    });
    dbc_tipus = new QComboBox(this);
    dbc_tipus->setObjectName(QStringLiteral("dbc_tipus"));
    FillReminderTypeChoice(dbc_tipus);
    e_date = new TZDateEdit(this);
    e_date->setObjectName(QStringLiteral("e_date"));
    Bizszam = new QLineEdit(this);
    Bizszam->setObjectName(QStringLiteral("Bizszam"));
    btn_search = DeskButton(this, "btn_search", 1005045, "&Keresés");
    btn_print = DeskButton(this, "btn_print", 9607004, "&Nyomtatás");
    btn_view = DeskButton(this, "btn_view", 9607005, "Megnéz");
    btn_envelope = DeskButton(this, "btn_envelope", 9607006, "&Boríték");
    btn_email = DeskButton(this, "btn_email", 9607034, "e-mail ");
    btn_ziz = DeskButton(this, "btn_ziz", 9607035, "ZIZ");
    btn_messages = DeskButton(this, "btn_messages", 9607036, "Elküldött üzenetek");
    sendPanel = new QWidget(this);
    sendPanel->setObjectName(QStringLiteral("sendPanel"));
    auto *sendRow = new QHBoxLayout(sendPanel);
    sendRow->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {btn_email, btn_ziz, btn_messages})
        sendRow->addWidget(b);
    // With a data module, the sending row shows only when its setting allows e-mail or ZIZ, and
    // the ZIZ module is prepared before a button can use it.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        sendPanel->setVisible(dm->IsZizOrEmailEnabled());
        EnsureZizDM();
    }
    btn_exit = DeskButton(this, "btn_exit", 1000142, "Kilép");
    SearchPartnerOnLeave(CE_partner, customerId, btn_exit);
    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(srText(9607015, "Partner"), CE_partner), 0, 0);
    criteria->addWidget(CE_partner, 0, 1);
    criteria->addWidget(Memo1, 0, 2, 2, 1);
    criteria->addWidget(DeskLabel(srText(9607001, "Felszólítás típus"), dbc_tipus), 1, 0);
    criteria->addWidget(dbc_tipus, 1, 1);
    criteria->addWidget(DeskLabel(srText(9607002, "Elküldés dátuma"), e_date), 2, 0);
    criteria->addWidget(e_date, 2, 1);
    criteria->addWidget(DeskLabel(srText(9607003, "Bizszám"), Bizszam), 3, 0);
    criteria->addWidget(Bizszam, 3, 1);
    criteria->addWidget(btn_search, 3, 3);
    criteria->addWidget(sendPanel, 2, 2, 1, 2, Qt::AlignRight);
    criteria->setColumnStretch(2, 1);
    auto *headGrid = new TZcxGrid(this);
    tvHeads = headGrid->CreateView();
    tvHeads->setObjectName(QStringLiteral("tvHeads"));
    AddDeskColumns(tvHeads, {{"cus_name", 9607015, "Partner"},
                             {"description", 9607001, "Felszólítás típus"},
                             {"bizszam", 9607003, "Bizszám"},
                             {"bank_date", 1005813, "Bank feldolgozás dátuma"},
                             {"print", 9607007, "Készült"},
                             {"kintlevoseg", 9607008, "Kintlévőség"},
                             {"username", 9607009, "Ügyintéző"}});
    tvHeads->ColumnByFieldName(QStringLiteral("cus_name"))->SetWidth(220);
    tvHeads->SetDataSource(m_headSource.get());
    auto *itemGrid = new TZcxGrid(this);
    tvItems = itemGrid->CreateView();
    tvItems->setObjectName(QStringLiteral("tvItems"));
    AddDeskColumns(tvItems, {{"bizszam", 9607003, "Bizszám"},
                             {"biz_date", 1005493, "Biz. kelte"},
                             {"fiz_date", 1005494, "Fiz.hat.idő"},
                             {"kes_nap", 9607010, "Késés (nap)"},
                             {"teljesosszeg", 9607011, "Teljes összeg"},
                             {"kiegy_osszeg", 9607012, "Kiegyenlítve"},
                             {"kintlevoseg", 9607008, "Kintlévőség"},
                             {"currency_iso_code", 9607013, "Deviza"}});
    tvItems->SetDataSource(m_itemSource.get());
    // The head grid has just one of the three amount columns, so the lookup may find nothing and
    // is tested. The format groups thousands, keeps two decimals and puts a minus before negative
    // amounts.
    for (auto *view : {tvHeads, tvItems})
        for (const char *f : {"kintlevoseg", "teljesosszeg", "kiegy_osszeg"})
            if (auto *c = view->ColumnByFieldName(QLatin1String(f)))
                c->DisplayFormat = QStringLiteral(",0.00;-,0.00");
    LayOutReminderWindow(this, criteria, headGrid, itemGrid, {btn_print, btn_view, btn_envelope}, btn_exit);
    resize(1000, 620);
    connect(btn_search, &QPushButton::clicked, this, [this] {
        // Every partner's reminders are asked for only after a question.
        if (customerId <= 0 && AppMessageDlg(srText(1005350, "Nincs partner kiválasztva. Biztosan listázza az összes partner tételeit?"),
                                             mtConfirmation, mbOK | mbCancel) != mrOk)
            return;
        List();
    });
    connect(btn_print, &QPushButton::clicked, this, [this] { PrintCurrent(); });
    connect(btn_view, &QPushButton::clicked, this, &Tertesit_frm::ViewCurrentItem);
    connect(btn_envelope, &QPushButton::clicked, this, &Tertesit_frm::EnvelopeForCurrent);
    connect(btn_email, &QPushButton::clicked, this, [this] { SendEmail(true, false); });
    connect(btn_ziz, &QPushButton::clicked, this, [this] { SendZiz(); });
    connect(btn_messages, &QPushButton::clicked, this, [this] {
        TSentMessagesOptions options;
        options.recipientId = customerId;
        options.eventKind = 10;
        // The reminder's id as text is the same string that SendEmail and SendZiz put into
        // request.events. The recipient is the partner of the criteria, which is 0 when the list
        // covers all partners.
        options.eventText = QString::number(ReminderCurrentValue(tvHeads, m_heads.get(), "id").toInt());
        ShowSentMessages(options);
    });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Moving in the upper grid reloads the lower one, so the item query follows the reminder that
    // the commands act on.
    connect(tvHeads, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { loadItems(); });
    enableCommands();
}

Tertesit_frm::~Tertesit_frm()
{
    // The views are child widgets and are destroyed by the base class, after this class's own
    // members. Detaching them here keeps them from reaching data sources that are gone by then.
    tvHeads->SetDataSource(nullptr);
    tvItems->SetDataSource(nullptr);
}

void Tertesit_frm::SetCustomer(int id)
{
    // This sets the partner and shows its name and address without listing anything; the caller
    // runs List afterwards.
    customerId = id;
    DisplayCustomer(id, 0, CE_partner, Memo1);
}

bool Tertesit_frm::List()
{
    // The document condition lasts as long as a number stands in the box. Once the user empties
    // it, the kind is cleared, srKindColumn returns an empty name and the search is no longer tied
    // to documentGuid.
    if (Bizszam->text().trimmed().isEmpty())
        documentKind.clear();
    // A filled print column marks a reminder as made, and the other ones stay out of this window.
    // The layout comes from the type's prefix when that has one, else from the type itself. The
    // open amount adds up the items that loadItems would show, so the upper and lower grids agree.
    QString sql = QStringLiteral(
        "select c.cus_name, h.cus_id, paramsname('FELSZOLITAS_TIPUS', :plang, h.felsz_tipus_id) description, "
        "h.bizszam, (select trunc(max(r.riaszt_date)) from riasztasok r where r.ert_fej_id = h.id) riaszt_date, "
        "h.bank_date, h.print, h.id, (select sum(t.kintlevoseg) from ert_tet t where t.ert_fej_id = h.id and "
        "t.nyomtatando is null) kintlevoseg, h.form_id, nvl(p.default_format_id, f.default_format_id) "
        "default_format_id, nvl(f.e_mail, 'n') e_mail, nvl(f.ziz, 'n') ziz, nvl(cus_email_text(c.cus_id, 'y'), c.main_email) "
        "cus_email, c.cus_mobil, "
        "get_user_name(h.ugyint_id) username from ert_fej h join customer c on c.cus_id = h.cus_id "
        "left join felszolitas_tipus f on f.felsz_tipus_id = h.felsz_tipus_id "
        "left join prefix p on p.prefix_id = f.prefix_id where h.print is not null");
    // Each condition below adds its text and its parameter together, so the statement does not
    // name a parameter without a value or the reverse.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), ReminderLanguage()}};
    if (customerId > 0) {
        sql += QStringLiteral(" and h.cus_id = :pcus");
        params.append({QStringLiteral("pcus"), customerId});
    }
    if (const int type = dbc_tipus->currentData().toInt(); type > 0) {
        sql += QStringLiteral(" and h.felsz_tipus_id = :ptipus");
        params.append({QStringLiteral("ptipus"), type});
    }
    if (const QString column = srKindColumn(documentKind); !column.isEmpty() && !documentGuid.isEmpty()) {
        // A column name cannot be bound as a parameter, so it is put into the text from the fixed
        // list of srKindColumn; the guid is bound. The exists form keeps a reminder on one row
        // even when several of its items match.
        sql += QStringLiteral(" and exists (select 1 from ert_tet t join customer_account a on a.account_id = "
                              "t.foly_id where t.ert_fej_id = h.id and a.%1 = :pguid)")
                   .arg(column);
        params.append({QStringLiteral("pguid"), documentGuid});
    }
    if (const QDate from = DeskDay(e_date); from.isValid()) {
        // The day is a lower limit: reminders made on it or later are listed, with no upper end.
        sql += QStringLiteral(" and h.print >= :pdate");
        params.append({QStringLiteral("pdate"), from});
    }
    if (reminderId > 0) {
        sql += QStringLiteral(" and h.id = :pid");
        params.append({QStringLiteral("pid"), reminderId});
    }
    // Column 3 is the reminder type's name, so the rows run by partner, then type, then number.
    sql += QStringLiteral(" order by c.cus_name, 3, h.bizszam");
    // A failed query is shown to the user and gives false, which stops PrintDemandNote and
    // srSendOne. An empty result still gives true, so a caller that needs a row has to check for
    // one.
    try {
        ReopenDeskQuery(m_heads.get(), sql, params);
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
        return false;
    }
    // The commands read the focused row, so one is set here; the functions that use the window
    // unshown depend on it, as no user picks a row there.
    if (!m_heads->IsEmpty())
        tvHeads->SetFocusedRowIndex(0);
    // The items are loaded directly, whether or not setting the focus has reported a change of
    // row.
    loadItems();
    enableCommands();
    return true;
}

void Tertesit_frm::loadItems()
{
    const int head = ReminderCurrentValue(tvHeads, m_heads.get(), "id").toInt();
    // Without a current row the id reads as 0, and the items are closed so that those of an
    // earlier reminder do not stay on show.
    if (head <= 0) {
        m_items->Close();
        return;
    }
    ReopenDeskQuery(m_items.get(), QString::fromLatin1(kSrItemsSql),
                    {{QStringLiteral("pid"), head}, {QStringLiteral("plang"), ReminderLanguage()}});
    // The item of the document number typed, else the first.
    const QString typed = Bizszam->text().trimmed();
    int current = 0;
    if (!typed.isEmpty()) {
        const TField *f = m_items->FindField(QStringLiteral("bizszam"));
        // The match is on the beginning of the number, whatever the case. With items A-1, SZ-120
        // and SZ-125, typing "sz-12" stops at index 1. Without a match, or without the column, the
        // index stays 0.
        for (int i = 0; f && i < m_items->RecordCount(); ++i)
            if (m_items->ValueAt(i, f).toString().startsWith(typed, Qt::CaseInsensitive)) {
                current = i;
                break;
            }
    }
    if (!m_items->IsEmpty())
        tvItems->SetFocusedRowIndex(current);
}

void Tertesit_frm::enableCommands()
{
    // The head rows alone decide: a closed or empty list disables the six commands, sending
    // included. It has to run after each opening or closing of the head query.
    const bool rows = m_heads->Active() && !m_heads->IsEmpty();
    for (QPushButton *b : {btn_print, btn_view, btn_envelope, btn_email, btn_ziz, btn_messages})
        b->setEnabled(rows);
}

THeadRec Tertesit_frm::CurrentHead() const
{
    THeadRec h;
    FillLetterHeadSession(h);
    const auto v = [this](const char *f) { return ReminderCurrentValue(tvHeads, m_heads.get(), f); };
    h.languageId = ReminderLanguage();
    // The letter is dated by the latest alert day among the candidates tied to this reminder, and
    // by the current time when there is none.
    h.documentDate = v("riaszt_date").toDateTime().isValid() ? v("riaszt_date").toDateTime() : qiro::ClockNow();
    h.documentNumber = v("bizszam").toString();
    h.layoutId = v("form_id").toInt();
    h.defaultFormatId = v("default_format_id").toInt();
    h.customerId = v("cus_id").toInt();
    h.customerEmail = v("cus_email").toString();
    h.customerMobile = v("cus_mobil").toString();
    h.subject = v("description").toString();
    // The partner's data is filled in last, since it is looked up by the customer id set above.
    FillLetterHeadPartner(h, h.customerId);
    return h;
}

bool Tertesit_frm::PrintCurrent()
{
    const int head = ReminderCurrentValue(tvHeads, m_heads.get(), "id").toInt();
    if (head <= 0 || !m_items->Active())
        return false;
    // A type with no layout, neither its own nor its prefix's, prints as the fixed reminder, which
    // needs just the id. With a layout, the letter is built from the current head and the item
    // rows, so the items must be loaded.
    if (ReminderCurrentValue(tvHeads, m_heads.get(), "default_format_id").toInt() <= 0)
        return PrintFixedReminder(this, head, false);
    return PrintReminderLetter(CurrentHead(), m_items.get(), 10, QString(), true, false, 0, 0, head);
}

void Tertesit_frm::ViewCurrentItem()
{
    // The first that applies: a bank item, a cash document, an invoice, a compensation
    // item, a miscellaneous document.
    const auto v = [this](const char *f) { return ReminderCurrentValue(tvItems, m_items.get(), f); };
    // Columns that are null arrive as 0 or as empty strings, so the reference can carry each id
    // that an item may have.
    TAccountDocumentRef ref;
    ref.documentType = v("document_type_id").toInt();
    ref.accountType = v("customer_account_type_id").toInt();
    ref.invoiceId = v("inv_id").toInt();
    ref.bankItemGuid = v("bank_document_item_guid").toString();
    ref.cashGuid = v("cash_document_guid").toString();
    ref.miscGuid = v("misc_document_guid").toString();
    ref.compItemGuid = v("comp_document_item_guid").toString();
    ShowAccountDocument(this, ref);
}

void Tertesit_frm::EnvelopeForCurrent()
{
    // The partner comes from the current row and not from the criteria, so the envelope is right
    // when the list covers several partners.
    const int customer = ReminderCurrentValue(tvHeads, m_heads.get(), "cus_id").toInt();
    if (m_heads->Active() && customer > 0)
        PrintEnvelope(this, customer, {}, {}, QString(), true, false, -1);
}

void Tertesit_frm::PrepareMessage(int zizType, QString &subject, QString &body) const
{
    // Both texts start as the templates of the message type, the true asking for the subject.
    // Without a data module they go back to the caller unfilled.
    body = GetZizTypeText(zizType);
    subject = GetZizTypeText(zizType, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const TOwnSiteData &own = dm->OwnSiteData();
    const TLoggedUserData &user = dm->LoggedUserData();
    QStringList numbers;
    double total = 0;
    QString currency;
    const TField *number = m_items->FindField(QStringLiteral("bizszam"));
    const TField *open = m_items->FindField(QStringLiteral("ossz_curr"));
    const TField *curr = m_items->FindField(QStringLiteral("curr_name"));
    // The query's state is tested in the loop because SendZiz does not ask for loaded items; with
    // a closed query the number list stays empty and the debt is 0.
    for (int i = 0; m_items->Active() && i < m_items->RecordCount(); ++i) {
        numbers << m_items->ValueAt(i, number).toString();
        // Amounts are added without their sign: items of -5000 and -2000 make a debt of 7000.00 in
        // the text.
        total += std::fabs(m_items->ValueAt(i, open).toDouble());
        currency = m_items->ValueAt(i, curr).toString();
    }
    // Texts are Unicode throughout: the values go in as they are, an HTML body or not.
    const QStringList values{
        QStringLiteral("bank_account=") + own.default_bank_account_number,
        QStringLiteral("bank_name=") + own.default_bank_name,
        QStringLiteral("iban_number=") + own.default_bank_iban_number,
        QStringLiteral("curr_name=") + currency,
        QStringLiteral("cus_link_name=") + user.displayname,
        QStringLiteral("cus_link_mobil=") + user.mobile,
        QStringLiteral("cus_link_email=") + user.email,
        QStringLiteral("invoice_list=") + numbers.join(QStringLiteral(", ")),
        QStringLiteral("total_debt=") + PrintMoney(total, 2, TFormatSettings::Current()),
        QStringLiteral("filing_prefix=") + ReminderCurrentValue(tvHeads, m_heads.get(), "bizszam").toString()};
    // Body and subject are filled from the same list, so a field such as invoice_list works in
    // either template.
    body = FillDebtNoticeFields(body, values);
    subject = FillDebtNoticeFields(subject, values);
}

bool Tertesit_frm::SendEmail(bool fromButton, bool attachInvoices)
{
    const int head = ReminderCurrentValue(tvHeads, m_heads.get(), "id").toInt();
    const int customer = ReminderCurrentValue(tvHeads, m_heads.get(), "cus_id").toInt();
    const QString number = ReminderCurrentValue(tvHeads, m_heads.get(), "bizszam").toString();
    QStringList files;
    // Whatever happens, nothing is left in the temporary folder.
    const auto cleanup = qScopeGuard([&files] {
        // The list is held by reference, so the files added later, the letter and the invoices
        // alike, are removed on each way out of this method.
        for (const QString &f : files)
            QFile::remove(f);
    });
    const QString folder = QDir::tempPath() + u'/';
    bool sent = false;
    try {
        // The throw leads to the catch below, so a missing reminder ends in the same "not sent"
        // message as a failed sending.
        if (head <= 0 || !m_items->Active())
            throw std::runtime_error("no reminder");
        // A slash in the number would be read as a folder, so 12/345 becomes 12_345.pdf.
        const QString pdf = folder + QString(number).replace(u'/', u'_') + QStringLiteral(".pdf");
        if (PrintReminderLetter(CurrentHead(), m_items.get(), 10, pdf, true, false, 0, 0, head) && QFile::exists(pdf))
            files << pdf;
        // The question is put to the user who pressed the button; a call from
        // SendDemandNoteByEmail brings the answer in attachInvoices and skips it.
        const bool attach = fromButton ? AppMessageDlg(srText(1005844, "Csatolja a számlákat pdf formátumban?"),
                                                       mtConfirmation, mbYes | mbNo) == mrYes
                                       : attachInvoices;
        if (attach)
            attachInvoicePdfs(folder, files);
        QString subject, body;
        PrepareMessage(19, subject, body);
        Tdata_mod *dm = Tdata_mod::Instance();
        TZizSendRequest request;
        request.senderId = dm->LoggedUserData().id;
        request.recipientCustomerId = customer;
        request.attachments = files;
        request.subject = subject;
        request.text = body;
        // The address is read anew instead of taken from the list's cus_email, because srSendOne
        // may have had the partner's card completed after the list was read.
        request.recipient = GetCusEmail(customer);
        request.senderEmail = dm->LoggedUserData().email;
        request.events = QString::number(head);
        request.zizTypeId = 19;
        // The dialog must not take the files away before this window removes them.
        request.deleteAttachments = false;
        sent = SendZizDialog(this, request);
    } catch (const std::exception &) {
        sent = false;
    }
    // The number is put in place of %s after the translation is fetched, so a translated text must
    // keep that mark.
    AppMessageDlg(sent ? srText(1005872, "A(z) %s fizetési felszólítás e-mailben elküldve.").replace(QStringLiteral("%s"), number)
                       : srText(1005845, "Az e-mail nem lett elküldve."),
                  sent ? mtInformation : mtWarning, mbOK);
    return sent;
}

void Tertesit_frm::attachInvoicePdfs(const QString &folder, QStringList &files)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm->GetAppSession();
    const TField *invoice = m_items->FindField(QStringLiteral("inv_id"));
    const TField *type = m_items->FindField(QStringLiteral("inv_type_id"));
    const TField *symbol = m_items->FindField(QStringLiteral("variable_symbol"));
    const TField *number = m_items->FindField(QStringLiteral("document_number"));
    for (int i = 0; i < m_items->RecordCount(); ++i) {
        // Items that come from a bank, cash or other document have no invoice id; null reads as 0
        // and the item is passed over.
        const int id = m_items->ValueAt(i, invoice).toInt();
        if (id <= 0)
            continue;
        const int invoiceType = m_items->ValueAt(i, type).toInt();
        // Types 21, 22 and 23 get a warning with their variable symbol and no attachment, while 20
        // and 24 would go on. The loop continues, so the other invoices are still attached.
        if (invoiceType >= 21 && invoiceType <= 23) {
            AppMessageDlg(srText(1005996, "A(z) \"%s\" számla más rendszerben készült!")
                              .replace(QStringLiteral("%s"), m_items->ValueAt(i, symbol).toString()),
                          mtWarning, mbOK);
            continue;
        }
        QVariantMap empty;
        const QVariant request = BuildInvoicePrintRequest(id, false, QVariant(empty));
        // The server's answer names the stored PDF of the invoice; an empty name leads to the
        // writing further down.
        const QString stored = JsonReadStr(
            session->Call(QStringLiteral("CustomDataInterface.get_inv_datas_for_print"), {request}),
            QStringLiteral("pdf_file_name"));
        // The stored copy's own name stays in the temporary folder, whatever the server says.
        const QString name = QFileInfo(stored).fileName();
        if (!name.isEmpty()) {
            // The file is listed once it has really arrived in the folder. The continue applies
            // either way, so an invoice with a stored name is not written locally.
            session->GetCopy()->ReadFromServer(QStringLiteral("invoice/") + name, folder + name);
            if (QFile::exists(folder + name))
                files << folder + name;
            continue;
        }
        // An invoice without a stored copy is written here.
        const QString written = folder + m_items->ValueAt(i, number).toString().replace(u'/', u'_') +
                                QStringLiteral(".pdf");
        // Just a written PDF is added, so the message does not refer to a file that is missing.
        if (InvoicePdf(session, id, written))
            files << written;
    }
}

bool Tertesit_frm::SendZiz()
{
    const int head = ReminderCurrentValue(tvHeads, m_heads.get(), "id").toInt();
    const int customer = ReminderCurrentValue(tvHeads, m_heads.get(), "cus_id").toInt();
    const QString number = ReminderCurrentValue(tvHeads, m_heads.get(), "bizszam").toString();
    bool sent = false;
    try {
        // Loaded items are not required here, unlike for e-mail, because no letter is printed and
        // nothing is attached.
        if (head <= 0)
            throw std::runtime_error("no reminder");
        QString subject, body;
        // PrepareMessage fills both texts, but the request below carries just the body.
        PrepareMessage(20, subject, body);
        Tdata_mod *dm = Tdata_mod::Instance();
        TZizSendRequest request;
        request.senderId = dm->LoggedUserData().id;
        request.recipientCustomerId = customer;
        request.text = body;
        // The partner's mobile number is the address of a ZIZ, read at the moment of sending as
        // the e-mail address is.
        request.recipient = GetCusMobile(customer);
        request.events = QString::number(head);
        request.zizTypeId = 20;
        sent = SendZizDialog(this, request);
    } catch (const std::exception &) {
        sent = false;
    }
    AppMessageDlg(sent ? srText(1005883, "A(z) %s fizetési felszólítás ZIZ-ben elküldve.").replace(QStringLiteral("%s"), number)
                       : srText(1005869, "A ZIZ nem lett elküldve."),
                  sent ? mtInformation : mtWarning, mbOK);
    return sent;
}

void ShowSentDemandNotes(QWidget *owner, int customerId, const QString &documentGuid, const QString &documentKind,
                         const QString &siteCode, const QString &documentNumber, int reminderId)
{
    Q_UNUSED(siteCode);
    // One of the two rights is enough; without both, the window does not open and no message
    // appears.
    if (!DeskRightGranted(QStringLiteral("account_mod_customer")) &&
        !DeskRightGranted(QStringLiteral("account_mod_supplier")))
        return;
    Tertesit_frm w(owner ? owner : QApplication::activeWindow());
    w.documentGuid = documentGuid;
    w.documentKind = documentKind;
    w.reminderId = reminderId;
    // The number has to be in the box before List runs, because List drops the document kind when
    // the box is empty.
    w.Bizszam->setText(documentNumber);
    if (customerId > 0)
        w.SetCustomer(customerId);
    // A partner or a reminder id starts the list at once. With neither, the window opens empty and
    // the search button asks before it lists all partners.
    if (customerId > 0 || reminderId > 0)
        w.List();
    w.exec();
}

bool PrintDemandNote(QWidget *owner, int reminderId)
{
    Tertesit_frm w(owner ? owner : QApplication::activeWindow());
    // The window is built but not shown. The id narrows List to one reminder, which becomes the
    // focused row that PrintCurrent reads. It must be above 0, since List adds no condition for 0
    // and row 0 would then be the first reminder of the whole list.
    w.reminderId = reminderId;
    return w.List() && w.PrintCurrent();
}

void RegisterSentReminders()
{
    TModuleOpeners::Register(QStringLiteral("Open_ertesit"), [](QWidget *owner, const QVariantList &args) {
        // This opener takes the arguments in the function's own order. QVariantList::value gives a
        // null value past the end, so a left-off argument reads as 0 or as an empty string.
        ShowSentDemandNotes(owner, args.value(0).toInt(), args.value(1).toString(), args.value(2).toString(),
                            args.value(3).toString(), args.value(4).toString(), args.value(5).toInt());
        return true;
    });
    // The other areas' windows: customer id, document kind, document number, site code,
    // document guid, reminder id (trailing values may be left off).
    TModuleOpeners::Register(QStringLiteral("ShowSentDemandNotes"), [](QWidget *owner,
                                                                       const QVariantList &args) {
        // The arguments are put in the function's order here: the guid is the fifth of the list
        // but the second of the call, and the document number, third here, goes in after the site
        // code.
        ShowSentDemandNotes(owner, args.value(0).toInt(), args.value(4).toString(), args.value(1).toString(),
                            args.value(3).toString(), args.value(2).toString(), args.value(5).toInt());
        return true;
    });
}

namespace {

// The hidden window of one reminder for sending, when its partner has an address for the
// message type (the check may offer to complete the partner's data).
bool srSendOne(QWidget *owner, int reminderId, int zizType, const std::function<bool(Tertesit_frm &)> &send)
{
    Tertesit_frm w(owner ? owner : QApplication::activeWindow());
    w.reminderId = reminderId;
    // List also succeeds with no rows, as for an id that does not exist or a reminder not yet
    // made, so the emptiness is tested apart.
    if (!w.List() || w.Heads()->IsEmpty())
        return false;
    const int customer = ReminderCurrentValue(w.tvHeads, w.Heads(), "cus_id").toInt();
    const bool email = zizType == 19;
    // The check may offer to complete the partner's card; the address is read again after it.
    const bool known = CheckZizRecipient(customer, zizType, true, true, email ? QString() : QStringLiteral(" "),
                                         email ? QStringLiteral(" ") : QString());
    const QString address = email ? GetCusEmail(customer) : GetCusMobile(customer);
    // Either answer is enough to go on: a successful check, or an address found after it. The
    // sending is given up when the check fails and the address is still blank.
    if (!known && address.trimmed().isEmpty()) {
        AppMessageDlg(email ? srText(1005845, "Az e-mail nem lett elküldve.") : srText(1005869, "A ZIZ nem lett elküldve."),
                      mtWarning, mbOK);
        return false;
    }
    return send(w);
}

} // namespace

bool SendDemandNoteByEmail(QWidget *owner, int reminderId, bool attachInvoices)
{
    // The false says that no button was pressed, so SendEmail uses attachInvoices as given and
    // does not ask about the invoices.
    return srSendOne(owner, reminderId, 19, [attachInvoices](Tertesit_frm &w) { return w.SendEmail(false, attachInvoices); });
}

bool SendDemandNoteByZiz(QWidget *owner, int reminderId)
{
    // A ZIZ takes no attachments here, so the reminder id is the one thing the caller has to
    // supply.
    return srSendOne(owner, reminderId, 20, [](Tertesit_frm &w) { return w.SendZiz(); });
}
