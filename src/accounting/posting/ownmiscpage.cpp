/*
 * Runs the page on which an accountant enters one miscellaneous document: its head, its items and
 * their debit and credit postings. init_form loads the document in DocId or prepares an empty one,
 * and BitBtn11Click writes the head and, for a new document, obtains the DocId without which the
 * item and posting actions refuse to run. Those actions work on the current rows of the module's
 * item and posting queries, change data through stored procedures or editor dialogs, and then
 * refresh through reloadItems and reloadPostings. m_loading keeps values set by code from being
 * handled as user input, while DocDateClosed and ReadOnly decide which controls are usable.
 * btnkonyvsvegyClick has the server check and book the document and emits booked on success.
 */
#include "accounting/posting/ownmiscpage.h"
#include "framework/ui/smallhelpers.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/ownmiscdocument.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/posting/dmkontirozas.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/kontirtetel.h"
#include "accounting/posting/ownimport.h"
#include "accounting/posting/ownitemeditor.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The right that btnujsajatvClick, btnmodsajatvClick and btnkonyvsvegyClick ask for before they do
// anything with a posting.
const QString kOwnPostingRight = QStringLiteral("konyvfunc_szla_kontirozhat");

QPushButton *ownPageButton(QWidget *parent, const char *name, int textId, const char *caption)
{
    auto *b = new QPushButton(GetLangText(textId, QString::fromUtf8(caption)), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Inside a dialog Qt would otherwise let Enter in an input field press one of these buttons,
    // which could write or delete something unasked.
    b->setAutoDefault(false);
    return b;
}

QLabel *ownCaption(QWidget *parent, int textId, const char *text, QWidget *buddy)
{
    auto *l = new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
    l->setBuddy(buddy);
    return l;
}

// Columns are added in call order, which is the order shown. An amount column gets two decimals
// and digit grouping, with a leading minus for negative values; the other columns keep the grid's
// own formatting.
void ownColumn(TZDBGrid *grid, const char *field, int textId, const char *title, bool amount = false)
{
    TZColumn *c = grid->AddColumn();
    c->SetFieldName(QString::fromLatin1(field));
    c->SetTitleCaption(GetLangText(textId, QString::fromUtf8(title)));
    if (amount)
        c->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
}

// True only for an explicit Yes; closing the question in some other way counts as a refusal.
bool ownConfirm(int textId, const char *text)
{
    const QString t = GetLangText(textId, QString::fromUtf8(text));
    return AppMessageDlg(t, mtConfirmation, mbYes | mbNo, mbNo, GetLangText(9001340, QStringLiteral("Biztosan törli a tételt?"))) == mrYes;
}

// A server error ends the action with its message; the page stays as it was.
template <typename F>
void ownGuarded(F &&action)
{
    // A throw skips the rest of the action, including reloads placed after the failing call.
    // Exceptions of other types than Exception are not caught here and pass on to the caller.
    try {
        action();
    } catch (const Exception &e) {
        ShowActionError(e);
    }
}

} // namespace

// Builds the whole page in code and connects it, but loads no document; init_form does that once
// DocId and the mode flags are set. Without a module the grids get data sources with no dataset
// behind them, and the prefix query is not created.
TOwnDocumentPage::TOwnDocumentPage(TdmKontirozas *module, QWidget *parent) : QWidget(parent), m_module(module)
{
    setObjectName(QStringLiteral("TSHBELSOVEGYES"));
    m_itemSource = std::make_unique<TDataSource>();
    m_postingSource = std::make_unique<TDataSource>();
    if (m_module) {
        m_itemSource->SetDataSet(m_module->qk_egyeb_torzs());
        m_postingSource->SetDataSet(m_module->qFkv_svegyes());
        // Prefixes open to everyone (no clerk on the row) or reserved for this clerk. The query is
        // prepared once here and run again by each ClerkPrefixes call with the current clerk.
        m_prefixes = KMMakeQuery(m_module->Session(),
                                 {QStringLiteral("select prefix_value from prefix where acc_status = 'E' and "
                                                 "(k_ugyi_id is null or k_ugyi_id = :pugyi) order by prefix_value")});
    }
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setStyleSheet(QStringLiteral("color: #c00000"));
    bizsz = new QLineEdit(this);
    bizsz->setObjectName(QStringLiteral("bizsz"));
    bizsz->setMaxLength(30);
    megj1 = new QLineEdit(this);
    megj1->setObjectName(QStringLiteral("megj1"));
    megj2 = new QLineEdit(this);
    megj2->setObjectName(QStringLiteral("megj2"));
    emainBizonylat_datum = new QDateEdit(this);
    emainBizonylat_datum->setObjectName(QStringLiteral("emainBizonylat_datum"));
    emainBizonylat_datum->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    emainBizonylat_datum->setCalendarPopup(true);
    cmbxprefix = new QComboBox(this);
    cmbxprefix->setObjectName(QStringLiteral("cmbxprefix"));
    iktatoszam = new QLineEdit(this);
    iktatoszam->setObjectName(QStringLiteral("iktatoszam"));
    iktatoszam->setMaxLength(30);
    p_sorszam = new QSpinBox(this);
    p_sorszam->setObjectName(QStringLiteral("p_sorszam"));
    p_sorszam->setRange(0, 99999999);
    // The running number has a meaning only together with a prefix, so it starts hidden and
    // numberLayout shows it when a prefix is chosen.
    p_sorszam->hide();
    cbKezi = new QCheckBox(GetLangText(9001086, QStringLiteral("Kézi bizonylatszám")), this);
    cbKezi->setObjectName(QStringLiteral("cbKezi"));
    // The box is an indicator, not an input: typing a filing number checks it and init_form clears
    // it. While it is checked, bizsz_ir leaves the number alone.
    cbKezi->setEnabled(false);
    cb_tetmasol = new QCheckBox(GetLangText(9600002, QStringLiteral("Tétel adatok másolása")), this);
    cb_tetmasol->setObjectName(QStringLiteral("cb_tetmasol"));
    BitBtn11 = ownPageButton(this, "BitBtn11", 1005021, "Felír");
    bbtnMegsem = ownPageButton(this, "bbtnMegsem_V", 9001059, "Mé&gse");

    DBCtrlGrid1 = new TZDBGrid(this);
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    ownColumn(DBCtrlGrid1, "nev", 9600003, "Telep:");
    ownColumn(DBCtrlGrid1, "OSSZEG", 9600004, "Összeg:", true);
    ownColumn(DBCtrlGrid1, "MEGJEGYZES", 9600005, "Megjegyzés:");
    DBCtrlGrid1->SetDataSource(m_itemSource.get());
    BitBtn8 = ownPageButton(this, "BitBtn8", 9001055, "Ú&j tétel");
    BitBtn9 = ownPageButton(this, "BitBtn9", 9000444, "&Törlés");
    bt_svegy_mod = ownPageButton(this, "bt_svegy_mod", 9001056, "&Módosít");
    BitBtn13 = ownPageButton(this, "BitBtn13", 9600006, "Könyvelési &sablon");
    Btn_vegyes_nyomtat = ownPageButton(this, "Btn_vegyes_nyomtat", 9600007, "&Bizonylatot nyomtat");
    ZBitBtn1 = ownPageButton(this, "ZBitBtn1", 9600008, "Fájt beolvas");

    dbgFkv_forgalom_svegyes = new TZDBGrid(this);
    dbgFkv_forgalom_svegyes->setObjectName(QStringLiteral("dbgFkv_forgalom_svegyes"));
    ownColumn(dbgFkv_forgalom_svegyes, "KONT_T_K", 9820002, "T/K");
    ownColumn(dbgFkv_forgalom_svegyes, "DIM1_KONT_FKV_SZAM", 9820003, "Főkönyvi szám");
    ownColumn(dbgFkv_forgalom_svegyes, "KONT_OSSZEG", 9820004, "Összeg", true);
    ownColumn(dbgFkv_forgalom_svegyes, "KONT_STATUS", 9820005, "Státusz");
    ownColumn(dbgFkv_forgalom_svegyes, "DIM2_KONT_DATUM", 9820001, "Dátum");
    ownColumn(dbgFkv_forgalom_svegyes, "KONT_ID", 9600009, "Kontír azonosító");
    ownColumn(dbgFkv_forgalom_svegyes, "KONT_MEGJEGYZES", 9820007, "Megjegyzés");
    ownColumn(dbgFkv_forgalom_svegyes, "VARIABLE_SYMBOL", 2002068, "Variable sybol");
    // The dimension columns are appended after the fixed ones, so they stand at the right end of
    // the grid. The data source is attached last, when the column set is complete.
    AddPostingDimensionColumns(dbgFkv_forgalom_svegyes, QStringLiteral("V"));
    dbgFkv_forgalom_svegyes->SetDataSource(m_postingSource.get());
    btnujsajatv = ownPageButton(this, "btnujsajatv", 9001055, "Ú&j tétel");
    btntorlsajatv = ownPageButton(this, "btntorlsajatv", 9000444, "&Törlés");
    btnmodsajatv = ownPageButton(this, "btnmodsajatv", 9001056, "&Módosít");
    btnstornsvegyes = ownPageButton(this, "btnstornsvegyes", 9001057, "&Stornóz");
    btnkonyvsvegy = ownPageButton(this, "btnkonyvsvegy", 9001058, "&Könyvel");
    bbtnMegsem2 = ownPageButton(this, "bbtnMegsem2_V", 9001059, "Mé&gse");
    ChkVegyesStornois = new QCheckBox(GetLangText(9001060, QStringLiteral("Stornók látszanak")), this);
    ChkVegyesStornois->setObjectName(QStringLiteral("ChkVegyesStornois"));

    auto *head = new QGridLayout;
    auto *number = new QHBoxLayout;
    number->addWidget(p_sorszam);
    number->addWidget(bizsz, 1);
    head->addWidget(ownCaption(this, 9001085, "Vegyes bizonylatszám:", bizsz), 0, 0);
    head->addLayout(number, 0, 1);
    head->addWidget(ownCaption(this, 9600010, "Prefix", cmbxprefix), 0, 2);
    head->addWidget(cmbxprefix, 0, 3);
    head->addWidget(ownCaption(this, 9001024, "Iktatószám", iktatoszam), 0, 4);
    head->addWidget(iktatoszam, 0, 5);
    head->addWidget(ownCaption(this, 9000741, "Bizonylat dátum:", emainBizonylat_datum), 1, 0);
    head->addWidget(emainBizonylat_datum, 1, 1);
    head->addWidget(cbKezi, 1, 2, 1, 2);
    head->addWidget(cb_tetmasol, 1, 4, 1, 2);
    head->addWidget(ownCaption(this, 9600011, "Megjegyzés:", megj1), 2, 0);
    head->addWidget(megj1, 2, 1, 1, 3);
    head->addWidget(BitBtn11, 2, 4);
    head->addWidget(bbtnMegsem, 2, 5);
    head->addWidget(megj2, 3, 1, 1, 3);
    auto *itemButtons = new QHBoxLayout;
    for (QWidget *w : {BitBtn8, BitBtn9, bt_svegy_mod, BitBtn13, Btn_vegyes_nyomtat, ZBitBtn1})
        itemButtons->addWidget(w);
    itemButtons->addStretch(1);
    auto *postingButtons = new QHBoxLayout;
    // The list type has to be spelled out because buttons and a check box are mixed; the loop
    // above holds only buttons, so its type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{btnujsajatv, btntorlsajatv, btnmodsajatv, btnstornsvegyes,
                                                       btnkonyvsvegy, bbtnMegsem2, ChkVegyesStornois})
        postingButtons->addWidget(w);
    postingButtons->addStretch(1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblWarning);
    l->addLayout(head);
    l->addWidget(DBCtrlGrid1, 2);
    l->addLayout(itemButtons);
    l->addWidget(dbgFkv_forgalom_svegyes, 3);
    l->addLayout(postingButtons);

    // A change by the user makes the head savable and the page closable again, after BitBtn11Click
    // has disabled both buttons. The m_loading test is needed for the date, whose dateChanged
    // signal also fires when init_form sets it; textEdited fires for typing only.
    auto changed = [this] {
        if (m_loading)
            return;
        BitBtn11->setEnabled(true);
        bbtnMegsem->setEnabled(true);
    };
    for (QLineEdit *e : {bizsz, megj1, megj2})
        connect(e, &QLineEdit::textEdited, this, changed);
    connect(emainBizonylat_datum, &QDateEdit::dateChanged, this, changed);
    // A number typed by hand may differ from the filing number, so the filing number field, which
    // p_sorszamChange disables for prefixed numbers, opens for editing.
    connect(bizsz, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            iktatoszam->setEnabled(true);
    });
    connect(bizsz, &QLineEdit::editingFinished, this, [this] { bizszExit(); });
    connect(iktatoszam, &QLineEdit::textEdited, this, [this] {
        // A filing number typed by hand makes the number a manual one.
        cbKezi->setChecked(true);
        // setCurrentIndex does not emit activated, so the handler of the prefix list would not run
        // by itself; cmbxprefixExit is called directly to hide the running number. With the blank
        // prefix it returns before any query, so no guard is needed.
        cmbxprefix->setCurrentIndex(0);
        cmbxprefixExit();
    });
    connect(iktatoszam, &QLineEdit::editingFinished, this, [this] { ownGuarded([this] { iktatoszamExit(); }); });
    connect(emainBizonylat_datum, &QDateEdit::editingFinished, this,
            [this] { ownGuarded([this] { emainBizonylat_datumExit(); }); });
    // activated fires for a choice by the user, even if the same entry is chosen again.
    // cmbxprefixEnter then records the choice, so that picking the same prefix twice does not
    // fetch a new running number.
    connect(cmbxprefix, qOverload<int>(&QComboBox::activated), this, [this] {
        ownGuarded([this] { cmbxprefixExit(); });
        cmbxprefixEnter();
    });
    // valueChanged also fires when code sets the value, hence the m_loading test: without it,
    // loading a document or choosing a prefix would run p_sorszamChange from inside the
    // assignment.
    connect(p_sorszam, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
        if (!m_loading)
            p_sorszamChange();
    });
    connect(BitBtn11, &QPushButton::clicked, this, [this] { ownGuarded([this] { BitBtn11Click(); }); });
    connect(bbtnMegsem, &QPushButton::clicked, this, &TOwnDocumentPage::closeRequested);
    connect(bbtnMegsem2, &QPushButton::clicked, this, &TOwnDocumentPage::closeRequested);
    connect(BitBtn8, &QPushButton::clicked, this, [this] { ownGuarded([this] { BitBtn8Click(); }); });
    connect(bt_svegy_mod, &QPushButton::clicked, this, [this] { ownGuarded([this] { bt_svegy_modClick(); }); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { ownGuarded([this] { BitBtn9Click(); }); });
    connect(BitBtn13, &QPushButton::clicked, this, [this] { ownGuarded([this] { BitBtn13Click(); }); });
    connect(Btn_vegyes_nyomtat, &QPushButton::clicked, this,
            [this] { ownGuarded([this] { Btn_vegyes_nyomtatClick(); }); });
    connect(ZBitBtn1, &QPushButton::clicked, this, [this] { ownGuarded([this] { ZBitBtn1Click(); }); });
    connect(btnujsajatv, &QPushButton::clicked, this, [this] { ownGuarded([this] { btnujsajatvClick(); }); });
    connect(btnmodsajatv, &QPushButton::clicked, this, [this] { ownGuarded([this] { btnmodsajatvClick(); }); });
    connect(dbgFkv_forgalom_svegyes, &QAbstractItemView::doubleClicked, this,
            [this] { ownGuarded([this] { btnmodsajatvClick(); }); });
    connect(btntorlsajatv, &QPushButton::clicked, this, [this] { ownGuarded([this] { btntorlsajatvClick(); }); });
    connect(btnstornsvegyes, &QPushButton::clicked, this,
            [this] { ownGuarded([this] { btnstornsvegyesClick(); }); });
    connect(btnkonyvsvegy, &QPushButton::clicked, this, [this] { ownGuarded([this] { btnkonyvsvegyClick(); }); });
    // The toggle is the one place that sets ShowReversed, so code that wants reversed postings
    // shown checks the box instead of setting the flag, as btnstornsvegyesClick does.
    connect(ChkVegyesStornois, &QCheckBox::toggled, this, [this](bool on) {
        ShowReversed = on;
        ownGuarded([this] { reloadPostings(); });
    });
    connect(DBCtrlGrid1, &QAbstractItemView::clicked, this, [this] { DBCtrlGrid1Click(); });
}

TOwnDocumentPage::~TOwnDocumentPage()
{
    // The data sources are members and are destroyed before the QWidget base deletes the grids.
    // Detaching them first keeps the grids from pointing at freed data sources in between.
    DBCtrlGrid1->SetDataSource(nullptr);
    dbgFkv_forgalom_svegyes->SetDataSource(nullptr);
}

// Gives -1 when the accounting data module does not exist, so callers can pass the result on as a
// query parameter without a test of their own.
int TOwnDocumentPage::clerkId() const
{
    const TKMDataModule *km = TKMDataModule::Instance();
    return km ? km->AccountingUserId() : -1;
}

QString TOwnDocumentPage::prefixText() const
{
    // Entry 0 is the blank entry that init_form puts first, and an empty list has index -1; both
    // count as no prefix. Code that fills the list must keep the blank entry in front, or the
    // first real prefix would be taken for none.
    return cmbxprefix->currentIndex() > 0 ? cmbxprefix->currentText() : QString();
}

QStringList TOwnDocumentPage::ClerkPrefixes() const
{
    QStringList out;
    if (!m_prefixes)
        return out;
    // Closed before the parameter changes and closed again after reading, so each call runs the
    // statement afresh and holds no open cursor between calls.
    m_prefixes->Close();
    SetPostingQueryParam(*m_prefixes, QStringLiteral("pugyi"), clerkId());
    m_prefixes->Open();
    for (m_prefixes->First(); !m_prefixes->Eof(); m_prefixes->Next())
        out << PostingFieldText(m_prefixes.get(), QStringLiteral("prefix_value"));
    m_prefixes->Close();
    return out;
}

// Loads the document named by DocId, or prepares a new one when DocId is empty, and sets the state
// of every control from that. DocId, OpenedAsCopy and ReadOnly have to be set before the call.
// iktatoszamExit calls it again to switch the page to another document, so it must reset what an
// earlier document left behind.
void TOwnDocumentPage::init_form()
{
    // Held up while fields are filled, so that setting the date or the running number is not
    // treated as an edit, which would enable saving or build a new number.
    m_loading = true;
    lblWarning->hide();
    cbKezi->setChecked(false);
    const QStringList prefixes = ClerkPrefixes();
    cmbxprefix->clear();
    cmbxprefix->addItem(QString());
    cmbxprefix->addItems(prefixes);
    for (QLineEdit *e : {bizsz, megj1, megj2, iktatoszam})
        e->clear();
    // Runs for an empty DocId too; the head query is then judged by whether it holds a row, not by
    // DocId alone.
    m_module->OpenDocument(QStringLiteral("V"), DocId, false);
    TZRpcClientDBQuery *head = m_module->qk_egyeb_fej();
    const bool exists = head->Active() && !head->IsEmpty();
    DocDateClosed = false;
    if (exists) {
        const QDateTime book = PostingFieldValue(head, QStringLiteral("konyvdat")).toDateTime();
        DocDateClosed = KMCheckCloseDate(true, book) != 0;
        const QString prefix = PostingFieldText(head, QStringLiteral("prefix_value")).trimmed();
        // A document with a prefix the clerk does not have is locked by the same flag as one in a
        // closed period. DocDateClosed therefore means "may not be changed" and not just a closed
        // date. An opened copy is exempt from this check.
        if (!prefix.isEmpty() && !prefixes.contains(prefix) && !OpenedAsCopy) {
            AppMessageDlg(FormatB(GetLangText(9100992, QStringLiteral("Nincs jogosultsága a(z) \"%s\" prefixhez!")),
                                  {prefix}),
                          mtWarning, mbOK);
            DocDateClosed = true;
        }
    }
    if (!DocId.isEmpty() && exists) {
        bizsz->setText(PostingFieldText(head, QStringLiteral("sorszam")));
        const QString prefix = PostingFieldText(head, QStringLiteral("prefix_value")).trimmed();
        // A stored prefix outside the clerk's list is still added, so that the head shows it.
        // Without this findText would give -1 and prefixText would report no prefix.
        if (!prefix.isEmpty() && cmbxprefix->findText(prefix) < 0)
            cmbxprefix->addItem(prefix);
        cmbxprefix->setCurrentIndex(prefix.isEmpty() ? 0 : cmbxprefix->findText(prefix));
        megj1->setText(PostingFieldText(head, QStringLiteral("MEGJEGYZES1")));
        megj2->setText(PostingFieldText(head, QStringLiteral("MEGJEGYZES2")));
        emainBizonylat_datum->setDate(PostingFieldValue(head, QStringLiteral("konyvdat")).toDateTime().date());
        iktatoszam->setText(PostingFieldText(head, QStringLiteral("iktatszam")));
        p_sorszam->setValue(PostingFieldValue(head, QStringLiteral("p_sorszam")).toInt());
        numberLayout();
    }
    // Today's date comes from the server when there is a session; the workstation's clock is the
    // fallback if none comes back or it is invalid.
    DocDate = m_module->Session() ? KMGetServerDate() : QDateTime();
    if (!DocDate.isValid())
        DocDate = QDateTime(QDate::currentDate(), QTime());
    DocYear = DocDate.date().year();
    TZRpcClientDBQuery *items = m_module->qk_egyeb_torzs();
    const bool hasItems = items->Active() && !items->IsEmpty();
    if (!DocId.isEmpty()) {
        // For a stored document, being open unlocks the head and new items, while deleting or
        // changing an item, adding a posting, deleting and reversing one also need at least one
        // item.
        const bool open = !DocDateClosed;
        for (QWidget *w : std::initializer_list<QWidget *>{emainBizonylat_datum, cmbxprefix, DBCtrlGrid1, megj1, megj2,
                                                           bizsz, p_sorszam, iktatoszam, BitBtn11})
            w->setEnabled(open);
        setItemActionsEnabled(open, hasItems);
        btnujsajatv->setEnabled(open && hasItems);
        btntorlsajatv->setEnabled(open && hasItems);
        btnstornsvegyes->setEnabled(open && hasItems);
        btnkonyvsvegy->setEnabled(open);
        // Stays enabled on a locked document as well: btnmodsajatvClick decides from the posting's
        // own date and status whether it opens read-only.
        btnmodsajatv->setEnabled(true);
        bbtnMegsem->setEnabled(true);
        bbtnMegsem2->setEnabled(true);
    } else {
        // A new document takes the date the accountant is querying, when a queries window is open.
        const QDate queried = TAccountingServices::QueriesWindowDate();
        emainBizonylat_datum->setDate(queried.isValid() ? queried : DocDate.date());
        BitBtn11->setEnabled(true);
        bbtnMegsem->setEnabled(true);
        // Items and postings hang on the head's identifier, which does not exist yet, so
        // everything below the head is off until BitBtn11Click has inserted it.
        for (QWidget *w : std::initializer_list<QWidget *>{DBCtrlGrid1, dbgFkv_forgalom_svegyes, BitBtn8, BitBtn9,
                                                           bt_svegy_mod, BitBtn13, ZBitBtn1, btnujsajatv,
                                                           btntorlsajatv, btnmodsajatv, btnstornsvegyes,
                                                           btnkonyvsvegy, bbtnMegsem2})
            w->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{emainBizonylat_datum, bizsz, megj1, megj2, cmbxprefix,
                                                           iktatoszam})
            w->setEnabled(true);
        if (!DocDateClosed) {
            // The blank prefix is current here, so cmbxprefixExit just hides the running number
            // and bizsz_ir proposes a number from the date. The date has to be set before this,
            // since the proposal is built from it.
            m_loading = false;
            cmbxprefixExit();
            bizsz_ir();
        }
    }
    // Records the loaded prefix as the starting point; a later cmbxprefixExit fetches a new
    // running number only if the prefix differs from this one.
    cmbxprefixEnter();
    m_loading = false;
    // Comes last so that it overrides whatever the branches above have enabled. Code that enables
    // one of these buttons later has to test ReadOnly itself.
    if (ReadOnly) {
        for (QPushButton *b : {BitBtn11, BitBtn8, BitBtn9, bt_svegy_mod, BitBtn13, ZBitBtn1, btnujsajatv,
                               btntorlsajatv, btnstornsvegyes, btnkonyvsvegy})
            b->setEnabled(false);
    }
}

// Adding an item, applying a template and importing a file need just an open document; deleting
// and changing also need an item to act on. ReadOnly outranks both arguments.
void TOwnDocumentPage::setItemActionsEnabled(bool on, bool hasItems)
{
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn8, BitBtn13, ZBitBtn1})
        w->setEnabled(on && !ReadOnly);
    BitBtn9->setEnabled(on && hasItems && !ReadOnly);
    bt_svegy_mod->setEnabled(on && hasItems && !ReadOnly);
}

void TOwnDocumentPage::numberLayout()
{
    p_sorszam->setVisible(!prefixText().isEmpty());
}

// The remembered prefix is what cmbxprefixExit compares with, so this has to run after each
// accepted choice and after each load.
void TOwnDocumentPage::cmbxprefixEnter()
{
    m_prefixOnEnter = prefixText();
}

// Reacts to the chosen prefix: a new one gets the next running number, an unchanged one keeps the
// number in the field, and the document number is rebuilt in both cases. Without a prefix it ends
// after hiding the running number, and the text in the number field stays.
void TOwnDocumentPage::cmbxprefixExit()
{
    numberLayout();
    const QString prefix = prefixText();
    if (prefix.isEmpty())
        return;
    if (prefix != m_prefixOnEnter) {
        // The highest running number of the prefix over all its documents, whatever their year;
        // nvl gives 0 for a prefix not used yet. With 41 as the highest the field gets 42, and for
        // a fresh prefix it gets 1.
        auto q = KMMakeQuery(m_module->Session(), {QStringLiteral("select nvl(max(p_sorszam), 0) m from k_vegyes_fej "
                                                                  "where prefix_value = :p_prefix_value")});
        SetPostingQueryParam(*q, QStringLiteral("p_prefix_value"), prefix);
        q->Open();
        // The flag is saved and restored instead of just cleared, because init_form may be loading
        // at this point. It keeps setValue from calling p_sorszamChange, which is called once
        // below.
        const bool loading = m_loading;
        m_loading = true;
        p_sorszam->setValue(PostingFieldValue(q.get(), QStringLiteral("m")).toInt() + 1);
        m_loading = loading;
    }
    p_sorszamChange();
}

void TOwnDocumentPage::p_sorszamChange()
{
    bizsz->setEnabled(true);
    // A stored document keeps its number even if its prefix or running number is changed on the
    // page; only a document without DocId gets a composed number.
    if (!DocId.isEmpty())
        return;
    const QString prefix = prefixText();
    if (prefix.isEmpty())
        return;
    const QString number = OwnNumberWithPrefix(prefix, emainBizonylat_datum->date().year(), p_sorszam->value());
    bizsz->setText(number);
    // With a prefix the filing number equals the document number and is locked. setText does not
    // emit textEdited, so this does not count as typing and leaves cbKezi unchecked.
    iktatoszam->setText(number);
    iktatoszam->setEnabled(false);
}

// Proposes the number of a document without prefix: it collects the year's numbers that start with
// the month part of the date and takes the next running one. Nothing is reserved by this; the
// number is taken when the head is written.
void TOwnDocumentPage::bizsz_ir()
{
    const QDate date = emainBizonylat_datum->date();
    // In a closed period no number is proposed, and the focus goes to the date, which has to
    // change first.
    if (KMCheckCloseDate(true, QDateTime(date, QTime(0, 0))) != 0) {
        emainBizonylat_datum->setFocus();
        return;
    }
    // A number typed by hand, a locked number field or a prefixed number must not be overwritten
    // by the proposal.
    if (cbKezi->isChecked() || !bizsz->isEnabled() || !prefixText().isEmpty())
        return;
    try {
        const QString part = OwnNumberMonthPart(date);
        // The range is half open: for a date in 2024 it runs from 1 January 2024 up to but not
        // including 1 January 2025, so a time of day on 31 December is still inside. The substr
        // comparison matches the prefix literally, where like would treat % and _ as wildcards.
        auto q = KMMakeQuery(m_module->Session(),
                             {QStringLiteral("select sorszam from k_vegyes_fej where konyvdat >= :pfrom and konyvdat "
                                             "< :pto and substr(sorszam, 1, length(:ppref)) = :ppref")});
        SetPostingQueryParam(*q, QStringLiteral("ppref"), part);
        SetPostingQueryParam(*q, QStringLiteral("pfrom"), QDateTime(QDate(date.year(), 1, 1), QTime(0, 0)));
        SetPostingQueryParam(*q, QStringLiteral("pto"), QDateTime(QDate(date.year() + 1, 1, 1), QTime(0, 0)));
        q->Open();
        QStringList numbers;
        for (q->First(); !q->Eof(); q->Next())
            numbers << PostingFieldText(q.get(), QStringLiteral("sorszam"));
        const QString number = OwnNumberWithoutPrefix(date, OwnNextRunningNumber(numbers, part));
        bizsz->setText(number);
        iktatoszam->setText(number);
    } catch (const Exception &) {
        // Handled here because init_form and the date handler both call this. The emptied number
        // also keeps BitBtn11Click from saving, since it refuses a blank one.
        AppMessageDlg(GetLangText(9002393, QStringLiteral("Hiba a bizonylatszám meghatározásakor!")), mtError, mbOK);
        bizsz->clear();
        iktatoszam->clear();
    }
}

void TOwnDocumentPage::emainBizonylat_datumExit()
{
    if (m_loading)
        return;
    // The number depends on the date, so a new date gives a new proposal, but just for a new
    // document or an opened copy; another stored document keeps the number it has.
    if (OpenedAsCopy || DocId.isEmpty()) {
        if (!prefixText().isEmpty())
            p_sorszamChange();
        else
            bizsz_ir();
    }
}

void TOwnDocumentPage::bizszExit()
{
    if (!OpenedAsCopy)
        iktatoszam->setEnabled(prefixText().isEmpty());
}

// Looks for another document of the same calendar year with the typed filing number. One that has
// items is opened on this page in place of the current entry; one without items is handed to the
// server procedure for removal, so that the number can be used again.
void TOwnDocumentPage::iktatoszamExit()
{
    if (OpenedAsCopy || m_loading)
        return;
    const QString filing = iktatoszam->text().trimmed();
    if (filing.isEmpty())
        return;
    auto q = KMMakeQuery(m_module->Session(),
                         {QStringLiteral("select h.k_vegyes_fejid, (select count(*) from k_vegyes_torzs t where "
                                         "t.k_vegyes_fejid = h.k_vegyes_fejid) db from k_vegyes_fej h where "
                                         "h.iktatszam = :piktat and h.konyvdat >= :pfrom and h.konyvdat < :pto "
                                         "and h.k_vegyes_fejid <> :pid order by h.k_vegyes_fejid")});
    const int year = emainBizonylat_datum->date().year();
    SetPostingQueryParam(*q, QStringLiteral("piktat"), filing);
    SetPostingQueryParam(*q, QStringLiteral("pfrom"), QDateTime(QDate(year, 1, 1), QTime(0, 0)));
    SetPostingQueryParam(*q, QStringLiteral("pto"), QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
    // An empty DocId converts to 0, so for a new document the condition shuts out no real head;
    // for a stored one it keeps the document from finding itself.
    SetPostingQueryParam(*q, QStringLiteral("pid"), DocId.toLongLong());
    q->Open();
    if (q->IsEmpty())
        return;
    const QString other = PostingFieldText(q.get(), QStringLiteral("k_vegyes_fejid"));
    // The statement counts the items of each matching head, and the first row, the one with the
    // lowest identifier, decides. A count of 2, for instance, leads to opening that document,
    // while 0 falls through to the procedure below.
    if (PostingFieldValue(q.get(), QStringLiteral("db")).toInt() > 0) {
        AppMessageDlg(GetLangText(9001674, QStringLiteral("Előbb a bizonylat fejét kell felírni!")),
                      mtInformation, mbOK);
        DocId = other;
        // init_form reads the new DocId and overwrites the fields, so whatever was typed for the
        // current head is gone after this.
        init_form();
        return;
    }
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("k_egyeb_fej_delete_if_null"));
    sp->ParamByName(QStringLiteral("p_egyebfej_id")) = {QStringLiteral("p_egyebfej_id"), ftInteger,
                                                        qiro::ParamType::Input, other.toLongLong()};
    sp->ExecProc();
    DocId.clear();
}

// Precondition of the item and posting actions. When the head is not written yet it warns and puts
// the focus where the user has to go on: on the save button if a number is there, else on the
// number field.
bool TOwnDocumentPage::chk_writed_svegyes_head()
{
    if (!DocId.isEmpty())
        return true;
    AppMessageDlg(GetLangText(9001674, QStringLiteral("Előbb a bizonylat fejét kell felírni!")), mtWarning, mbOK);
    if (!bizsz->text().trimmed().isEmpty())
        BitBtn11->setFocus();
    else
        bizsz->setFocus();
    return false;
}

// Writes the head: inserts it when DocId is empty, else updates it. After an insert the page turns
// into that of a stored document without a call of init_form, so the queries and buttons are set
// up here.
void TOwnDocumentPage::BitBtn11Click()
{
    if (bizsz->text().trimmed().isEmpty()) {
        if (emainBizonylat_datum->isEnabled())
            emainBizonylat_datum->setFocus();
        return;
    }
    // Disabled before the call, so that a second click cannot write the head twice. The edit
    // handler enables the two buttons again at the next change.
    for (QWidget *w : std::initializer_list<QWidget *>{BitBtn11, bbtnMegsem, emainBizonylat_datum, bizsz})
        w->setEnabled(false);
    const bool insert = DocId.isEmpty();
    TZRpcClientDBStoredProc *sp =
        m_module->Procedure(insert ? QStringLiteral("K_EGYEB_FEJ_INSERT") : QStringLiteral("K_EGYEB_FEJ_UPDATE"));
    // Each parameter is assigned as a whole (name, type, direction, value), so a value left from
    // an earlier call of the same procedure does not survive.
    auto in = [sp](const QString &name, TFieldType type, const QVariant &value) {
        sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
    };
    const QString prefix = prefixText();
    in(QStringLiteral("p_egyebfej_bizszama"), ftString, bizsz->text().trimmed());
    in(QStringLiteral("pprefix_value"), ftString, prefix);
    // Null without a prefix: the hidden field may still hold a running number from before, and
    // that must not be stored.
    in(QStringLiteral("pp_sorszam"), ftInteger, prefix.isEmpty() ? QVariant() : QVariant(p_sorszam->value()));
    in(QStringLiteral("pmegjegyzes1"), ftString, megj1->text());
    in(QStringLiteral("pmegjegyzes2"), ftString, megj2->text());
    in(QStringLiteral("pkonyvdat"), ftDateTime, QDateTime(emainBizonylat_datum->date(), QTime(0, 0)));
    in(QStringLiteral("piktatszam"), ftString, iktatoszam->text().trimmed());
    if (!insert)
        in(QStringLiteral("p_egyebfej_id"), ftInteger, DocId.toLongLong());
    try {
        sp->ExecProc();
    } catch (const Exception &e) {
        Logger->LogObj(qiro::LevelWarning, this, QStringLiteral("own document head not written: ") + e.Message());
        if (insert) {
            // The number and date stay as typed; a changed remark enables the save again.
            AppMessageDlg(GetLangText(9002487, QStringLiteral("A bizonylat fej felírása nem sikerült!")), mtError,
                          mbOK);
            return;
        }
        BitBtn11->setEnabled(true);
        bbtnMegsem->setEnabled(true);
        emainBizonylat_datum->setEnabled(true);
        bizsz->setEnabled(true);
        // Passed on so that ownGuarded shows the server's message; the four controls are usable
        // again by then, and the user can correct and retry.
        throw;
    }
    if (insert) {
        // The server assigns the identifier and returns it in the same parameter that the update
        // takes as input. It has to be read before the queries below can be pointed at the new
        // document.
        DocId = sp->ParamByName(QStringLiteral("p_egyebfej_id")).value.toString();
        DBCtrlGrid1->setEnabled(true);
        dbgFkv_forgalom_svegyes->setEnabled(true);
        SetPostingQueryParam(*m_module->qk_egyeb_fej(), QStringLiteral("paramErtek"), DocId.toLongLong());
        SetPostingQueryParam(*m_module->qk_egyeb_torzs(), QStringLiteral("paramErtek"), DocId.toLongLong());
        SetPostingQueryParam(*m_module->qFkv_svegyes(), QStringLiteral("paramErtek"), DocId.toLongLong());
        // The head query is reopened because later actions read the document number from it and
        // not from the input field.
        m_module->qk_egyeb_fej()->Close();
        m_module->qk_egyeb_fej()->Open();
        reloadItems();
        const bool hasItems = !m_module->qk_egyeb_torzs()->IsEmpty();
        BitBtn11->setEnabled(!ReadOnly);
        setItemActionsEnabled(true, hasItems);
        btnujsajatv->setEnabled(!ReadOnly && hasItems);
        bbtnMegsem2->setEnabled(true);
    } else if (OpenedAsCopy) {
        reloadPostings();
        reloadItems();
    }
    Changed = true;
    if (emainBizonylat_datum->isEnabled())
        emainBizonylat_datum->setFocus();
}

// Runs the posting query again with the current DocId and the choice about reversed postings. The
// KONT_ID is saved before the refresh, because the row position is lost with it.
void TOwnDocumentPage::reloadPostings()
{
    TZRpcClientDBQuery *q = m_module->qFkv_svegyes();
    // The posting the accountant stood on stays current while it is listed (a reversed one
    // hidden by the box is not), else the first one.
    const QVariant current =
        q->Active() && !q->IsEmpty() ? PostingFieldValue(q, QStringLiteral("KONT_ID")) : QVariant();
    SetPostingQueryParam(*q, QStringLiteral("paramErtek"), DocId.toLongLong());
    SetPostingQueryParam(*q, QStringLiteral("pminden"), ShowReversed ? QStringLiteral("Y") : QStringLiteral("N"));
    m_module->refresh_svegyes(false, true, -1, QStringLiteral("V"), QString());
    if (q->Active() && !q->IsEmpty()) {
        // Locate moves to the saved posting if it is still listed. Otherwise, for instance after a
        // deletion, the first row becomes current.
        if (current.isNull() || !q->Locate(QStringLiteral("KONT_ID"), current, 0))
            q->First();
        m_module->UpdatePostingButtons(QStringLiteral("V"));
    }
}

// Refreshes the items of the document. keepItem is passed to the module as text; an omitted
// argument becomes an empty string there.
void TOwnDocumentPage::reloadItems(const QVariant &keepItem)
{
    SetPostingQueryParam(*m_module->qk_egyeb_torzs(), QStringLiteral("paramErtek"), DocId.toLongLong());
    m_module->refresh_svegyes(true, false, 0, QStringLiteral("V"), keepItem.toString());
}

QString TOwnDocumentPage::currentItemId() const
{
    TZRpcClientDBQuery *items = m_module->qk_egyeb_torzs();
    return items->Active() && !items->IsEmpty() ? PostingFieldText(items, QStringLiteral("K_VEGYES_TORZSID"))
                                                : QString();
}

// The default site for the first item of a document. It finds the clerk's most recently recorded
// document that has at least one booked posting (status K) and takes the highest site value among
// its items. max returns one row even when nothing matches, so the result is then an empty text.
QString TOwnDocumentPage::LastBookedSite() const
{
    auto q = KMMakeQuery(m_module->Session(),
                         {QStringLiteral("select max(t.telephely) telephely from k_vegyes_torzs t where "
                                         "t.k_vegyes_fejid = (select h.k_vegyes_fejid from k_vegyes_fej h where "
                                         "h.k_ugyi_id = :pugyi and exists (select 1 from fkv_forgalom f where "
                                         "f.k_vegyes_fejid = h.k_vegyes_fejid and f.kont_status = 'K') order by "
                                         "h.rogzitesiido desc limit 1)")});
    SetPostingQueryParam(*q, QStringLiteral("pugyi"), clerkId());
    q->Open();
    return PostingFieldText(q.get(), QStringLiteral("telephely")).trimmed();
}

// Fills the item editor for one of three cases (a template row, a new item, a change of the
// current item) and runs it modally. A template row is also a new item, so its branch has to be
// tested first. The result tells whether the editor was accepted; the callers reload in either
// case.
bool TOwnDocumentPage::openItemEditor(bool newItem, const TOwnTemplateRow *templateRow)
{
    TZRpcClientDBQuery *items = m_module->qk_egyeb_torzs();
    const bool hasItems = items->Active() && !items->IsEmpty();
    TfrmUvegytet editor(this);
    editor.set_NewData(newItem);
    editor.HeadId = DocId;
    editor.eBizonylatszam->setText(bizsz->text());
    editor.eIktatoszam->setText(iktatoszam->text());
    editor.CopyItemData = cb_tetmasol->isChecked();
    editor.TemplateRowId = templateRow ? templateRow->id : 0;
    if (templateRow) {
        // A template row: its site and names, the amount typed; copying is on.
        editor.CopyItemData = true;
        editor.SetSite(templateRow->site);
        editor.eMegjegyzes->setText(templateRow->remark);
        editor.SetAmount(0);
        if (!hasItems) {
            editor.SetDocumentDate(emainBizonylat_datum->date());
        } else {
            // Once the document has items, the next one follows the current item: its date is
            // taken over, and its site as well if the template row names none.
            editor.SetDocumentDate(PostingFieldValue(items, QStringLiteral("ROGZITESIIDO")).toDateTime().date());
            if (templateRow->site.isEmpty())
                editor.SetSite(PostingFieldText(items, QStringLiteral("TELEPHELY")));
        }
    } else if (newItem) {
        if (!hasItems) {
            // The first item has no predecessor, so the date comes from the head and the site from
            // the clerk's last booked document.
            editor.SetDocumentDate(emainBizonylat_datum->date());
            editor.SetSite(LastBookedSite());
        } else {
            editor.SetDocumentDate(PostingFieldValue(items, QStringLiteral("ROGZITESIIDO")).toDateTime().date());
            editor.SetSite(PostingFieldText(items, QStringLiteral("TELEPHELY")));
        }
        editor.eMegjegyzes->setText(megj1->text());
    } else {
        editor.ItemId = PostingFieldText(items, QStringLiteral("K_VEGYES_TORZSID"));
        editor.SetSite(PostingFieldText(items, QStringLiteral("TELEPHELY")));
        editor.SetAmount(PostingFieldValue(items, QStringLiteral("OSSZEG")).toDouble());
        editor.eMegjegyzes->setText(PostingFieldText(items, QStringLiteral("MEGJEGYZES")));
        editor.SetDocumentDate(PostingFieldValue(items, QStringLiteral("ROGZITESIIDO")).toDateTime().date());
        editor.eKontirozo->setText(PostingFieldText(items, QStringLiteral("k_ugyi_teljesnev")));
        editor.eKont_datum->setText(PostingFieldText(items, QStringLiteral("LASTMODEDAT")));
    }
    editor.DocumentYear = emainBizonylat_datum->date().year();
    const bool saved = editor.exec() == QDialog::Accepted;
    // Stopping inside the editor clears the flag that the loop in BitBtn13Click tests. Merely
    // cancelling one item does not stop the walk, and the next template row follows.
    if (editor.TemplateWalkStopped)
        TemplateWalkOn = false;
    return saved;
}

void TOwnDocumentPage::BitBtn8Click()
{
    if (!chk_writed_svegyes_head())
        return;
    // The result is not needed: reloading after a cancelled editor does no harm and keeps one path
    // for both outcomes.
    openItemEditor(true, nullptr);
    Changed = true;
    reloadItems(QStringLiteral("-1"));
    reloadPostings();
    btnkonyvsvegy->setEnabled(true);
    DBCtrlGrid1Click();
}

void TOwnDocumentPage::bt_svegy_modClick()
{
    if (!chk_writed_svegyes_head())
        return;
    // Noted before the editor runs, so that reloadItems can ask for the same item after the
    // refresh.
    const QString item = currentItemId();
    if (item.isEmpty())
        return;
    TZRpcClientDBQuery *rows = m_module->qFkv_svegyes();
    // The status comes from the posting that is current in the lower grid. When it is booked, the
    // closing date of the item is checked first, and a closed one is not opened; a posting that is
    // not booked skips this check.
    const bool booked = PostingFieldText(rows, QStringLiteral("KONT_STATUS")).trimmed() == QLatin1String("K");
    if (booked && TKMDataModule::Instance() &&
        TKMDataModule::Instance()->KMCheckDocumentCloseDate(true, QStringLiteral("S"), item) != 0) {
        AppMessageDlg(GetLangText(9001673, QStringLiteral("A tétel lezárt időszakba esik, nem módosítható!")),
                      mtWarning, mbOK);
    } else {
        openItemEditor(false, nullptr);
    }
    Changed = true;
    reloadItems(item);
    reloadPostings();
    DBCtrlGrid1Click();
}

// Deletes the current item after a check and a question. The postings are reloaded on every path
// past the first tests, the items just after an actual deletion.
void TOwnDocumentPage::BitBtn9Click()
{
    if (!chk_writed_svegyes_head())
        return;
    const QString item = currentItemId();
    if (item.isEmpty())
        return;
    TZRpcClientDBQuery *rows = m_module->qFkv_svegyes();
    const bool ownRow = PostingFieldText(rows, QStringLiteral("k_vegyes_torzsid")) == item;
    const bool booked = PostingFieldText(rows, QStringLiteral("KONT_STATUS")).trimmed() == QLatin1String("K");
    bool allowed = true;
    // The current posting can stand for the item only if it belongs to it. If it belongs to
    // another item or is booked, the closing check on the item decides; with no postings listed,
    // or with an unbooked one of this item, the question follows at once.
    if ((!ownRow || booked) && !rows->IsEmpty() && TKMDataModule::Instance())
        allowed = TKMDataModule::Instance()->KMCheckDocumentCloseDate(false, QStringLiteral("S"), item) == 0;
    if (!allowed) {
        AppMessageDlg(GetLangText(9001668, QStringLiteral("Könyvelt tétel nem törölhető!")), mtWarning, mbOK);
    } else if (ownConfirm(9001340, "Biztosan törli a tételt?")) {
        TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("K_EGYEB_TET_DEL"));
        sp->ParamByName(QStringLiteral("p_etorzs_id")) = {QStringLiteral("p_etorzs_id"), ftInteger,
                                                          qiro::ParamType::Input, item.toLongLong()};
        sp->ExecProc();
        Changed = true;
        reloadItems();
    }
    reloadPostings();
    DBCtrlGrid1Click();
}

// Applies a posting template: each of its live rows opens the item editor in turn, prefilled with
// the row's site and names, and the user types the amount.
void TOwnDocumentPage::BitBtn13Click()
{
    if (!chk_writed_svegyes_head())
        return;
    TemplateWalkOn = true;
    const int chosen = TAccountingServices::ChoosePostingTemplate(window(), 0);
    if (chosen > 0) {
        auto rows = KMMakeQuery(
            m_module->Session(),
            {QStringLiteral("select s.id, s.telep, (select p.description from params_name p where p.table_id = "
                            "'KONTIR_SOR' and p.lang_id = :plang and p.record_id = s.id) megnevezes, (select "
                            "p.description from params_name p where p.table_id = 'KONTIR_FEJ' and p.lang_id = :plang "
                            "and p.record_id = s.fej_id) fnev from kontir_sor s where s.fej_id = :pfid and "
                            "nvl(s.torolt, 'N') <> 'Y' order by s.id")});
        SetPostingQueryParam(*rows, QStringLiteral("pfid"), chosen);
        SetPostingQueryParam(*rows, QStringLiteral("plang"), TKMDataModule::CurrentLangId());
        rows->Open();
        if (rows->IsEmpty()) {
            AppMessageDlg(GetLangText(9002238, QStringLiteral("A sablonnak nincsenek sorai!")), mtWarning, mbOK);
        } else {
            // TemplateWalkOn is tested again after each editor, which may have cleared it through
            // openItemEditor.
            for (rows->First(); !rows->Eof() && TemplateWalkOn; rows->Next()) {
                TOwnTemplateRow row;
                row.id = PostingFieldValue(rows.get(), QStringLiteral("id")).toInt();
                row.site = PostingFieldText(rows.get(), QStringLiteral("telep"));
                row.remark = PostingFieldText(rows.get(), QStringLiteral("fnev")) + QLatin1Char(' ') +
                             PostingFieldText(rows.get(), QStringLiteral("megnevezes"));
                openItemEditor(true, &row);
                // Reloaded inside the loop because openItemEditor looks at the items for the next
                // row: the first row of an empty document takes the head's date, and once an item
                // has been saved, the following rows take date and, if needed, site from the
                // current item.
                reloadItems(QStringLiteral("-1"));
            }
        }
        Changed = true;
    }
    TemplateWalkOn = false;
    reloadPostings();
    DBCtrlGrid1Click();
    DBCtrlGrid1->setFocus();
}

void TOwnDocumentPage::Btn_vegyes_nyomtatClick()
{
    TZRpcClientDBQuery *head = m_module->qk_egyeb_fej();
    TAccountingServices::PrintMiscDocument(window(), PostingFieldText(head, QStringLiteral("SORSZAM")),
                                           PostingFieldText(head, QStringLiteral("K_VEGYES_FEJID")));
}

void TOwnDocumentPage::ZBitBtn1Click()
{
    if (!chk_writed_svegyes_head())
        return;
    // The import gets the identifier, number and date of the written head. It may have added items
    // and postings, so both lists are read again, whatever came of it.
    ShowAccountingImport(window(), DocId, bizsz->text(), emainBizonylat_datum->date());
    reloadPostings();
    reloadItems();
    DBCtrlGrid1Click();
    if (DBCtrlGrid1->isEnabled())
        DBCtrlGrid1->setFocus();
}

// Opens the posting editor for a new posting on the current item, prefilled with a side and an
// amount worked out from what the item already has posted.
void TOwnDocumentPage::btnujsajatvClick()
{
    if (!HasRight(kOwnPostingRight, true) || !chk_writed_svegyes_head() || DocDateClosed)
        return;
    TZRpcClientDBQuery *items = m_module->qk_egyeb_torzs();
    if (!items->Active() || items->IsEmpty())
        return;
    const QString item = PostingFieldText(items, QStringLiteral("K_VEGYES_TORZSID"));
    // Sums the debit and the credit amounts posted on this item, whatever their status; nvl turns
    // the missing sum of an item without postings into 0. An item of 1000 with 1000 on debit and
    // nothing on credit is thus proposed from the figures 1000, 1000 and 0.
    auto totals = KMMakeQuery(m_module->Session(),
                              {QStringLiteral("select nvl(sum(t_osszeg), 0) tossz, nvl(sum(k_osszeg), 0) kossz from "
                                              "fkv_forgalom where k_vegyes_torzsid = :paramErtek")});
    SetPostingQueryParam(*totals, QStringLiteral("paramErtek"), item.toLongLong());
    totals->Open();
    const TOwnPostingProposal p =
        OwnPostingProposal(PostingFieldValue(items, QStringLiteral("OSSZEG")).toDouble(),
                           PostingFieldValue(totals.get(), QStringLiteral("tossz")).toDouble(),
                           PostingFieldValue(totals.get(), QStringLiteral("kossz")).toDouble());
    TfrmKontirTetel::Ensure()->PrepareForPosting(false);
    TPostingItemArgs a;
    a.kind = QStringLiteral("V");
    a.side = p.side;
    a.amount = p.amount;
    a.documentNumber = PostingFieldText(m_module->qk_egyeb_fej(), QStringLiteral("SORSZAM"));
    a.documentDate = PostingFieldValue(items, QStringLiteral("ROGZITESIIDO")).toDateTime();
    a.poster = PostingFieldText(items, QStringLiteral("NEV"));
    a.remark = PostingFieldText(items, QStringLiteral("MEGJEGYZES"));
    // An item without a remark borrows the one of the posting that is current in the lower grid.
    if (a.remark.isEmpty())
        a.remark = PostingFieldText(m_module->qFkv_svegyes(), QStringLiteral("KONT_MEGJEGYZES"));
    EditPostingItem(a);
    Changed = true;
    reloadPostings();
}

// Opens the current posting in the editor, also by double click. DocDateClosed does not stop it
// here; it goes into the closing check, whose outcome decides whether the posting can be edited.
void TOwnDocumentPage::btnmodsajatvClick()
{
    if (!HasRight(kOwnPostingRight, true) || !chk_writed_svegyes_head())
        return;
    TZRpcClientDBQuery *rows = m_module->qFkv_svegyes();
    if (!rows->Active() || rows->IsEmpty())
        return;
    const QDateTime date = PostingFieldValue(rows, QStringLiteral("DIM2_KONT_DATUM")).toDateTime();
    const bool closed = KMCheckCloseDate(!DocDateClosed, date) != 0;
    TfrmKontirTetel::Ensure()->PrepareForPosting(false);
    TPostingItemArgs a;
    a.kind = QStringLiteral("V");
    a.side = PostingFieldText(rows, QStringLiteral("KONT_T_K"));
    a.kontId = PostingFieldValue(rows, QStringLiteral("KONT_ID")).toInt();
    a.amount = PostingFieldValue(rows, QStringLiteral("KONT_OSSZEG")).toDouble();
    a.transactionNumber = PostingFieldText(rows, QStringLiteral("KONT_ID"));
    a.documentDate = date;
    a.poster = PostingFieldText(rows, QStringLiteral("K_UGYI_NEV"));
    a.remark = PostingFieldText(rows, QStringLiteral("KONT_MEGJEGYZES"));
    a.status = PostingFieldText(rows, QStringLiteral("KONT_STATUS"));
    a.corrected = PostingFieldText(rows, QStringLiteral("KIT_JAVIT"));
    a.correcting = PostingFieldText(rows, QStringLiteral("KI_JAVIT"));
    a.variableSymbol = PostingFieldText(rows, QStringLiteral("VARIABLE_SYMBOL"));
    // A booked posting (status K) is shown read-only whatever its date, and one with a closed date
    // whatever its status.
    a.readOnly = closed || a.status.trimmed() == QLatin1String("K");
    a.currency = PostingFieldText(rows, QStringLiteral("iso_code"));
    a.rate = PostingFieldValue(rows, QStringLiteral("rate")).toDouble();
    a.currencyAmount = PostingFieldValue(rows, QStringLiteral("curr_value")).toDouble();
    if (EditPostingItem(a))
        reloadPostings();
}

// Deletes one posting of the current document. Just the status N passes; for any other the message
// appears and nothing is asked or deleted.
void TOwnDocumentPage::btntorlsajatvClick()
{
    if (!chk_writed_svegyes_head() || DocDateClosed)
        return;
    TZRpcClientDBQuery *rows = m_module->qFkv_svegyes();
    if (!rows->Active() || rows->IsEmpty())
        return;
    if (PostingFieldText(rows, QStringLiteral("KONT_STATUS")).trimmed() != QLatin1String("N")) {
        AppMessageDlg(GetLangText(9001668, QStringLiteral("Könyvelt tétel nem törölhető!")), mtWarning, mbOK);
        return;
    }
    if (!ownConfirm(9001340, "Biztosan törli a tételt?"))
        return;
    // The own documents' postings live in the turnover table proper, whatever the tray.
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("FKV_FORGALOM_DEL"));
    sp->ParamByName(QStringLiteral("pKONT_ID")) = {QStringLiteral("pKONT_ID"), ftInteger, qiro::ParamType::Input,
                                                   PostingFieldValue(rows, QStringLiteral("KONT_ID"))};
    sp->ExecProc();
    Changed = true;
    reloadPostings();
    // The items are read again as well, after the postings, so that both grids show the state
    // after the deletion.
    reloadItems();
}

void TOwnDocumentPage::btnstornsvegyesClick()
{
    if (!chk_writed_svegyes_head())
        return;
    TZRpcClientDBQuery *rows = m_module->qFkv_svegyes();
    if (!rows->Active() || rows->IsEmpty())
        return;
    // Two conditions for a reversal: the posting is booked (K), and its KI_JAVIT field is blank.
    // Anything else ends with the message.
    if (PostingFieldText(rows, QStringLiteral("KONT_STATUS")).trimmed() != QLatin1String("K") ||
        !PostingFieldText(rows, QStringLiteral("KI_JAVIT")).trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(9001669, QStringLiteral("Csak könyvelt, még nem stornózott tétel stornózható!")),
                      mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(GetLangText(9001341, QStringLiteral("Biztosan stornózza?")), mtConfirmation,
                      mbYes | mbNo, mbNo, GetLangText(9001340, QStringLiteral("Biztosan törli a tételt?"))) != mrYes)
        return;
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("FKV_FORG_STORNO"));
    sp->ParamByName(QStringLiteral("pKONT_ID")) = {QStringLiteral("pKONT_ID"), ftInteger, qiro::ParamType::Input,
                                                   PostingFieldValue(rows, QStringLiteral("KONT_ID"))};
    sp->ExecProc();
    Changed = true;
    // Shows the reversed postings, so that the result of the action can be seen. If the box was
    // off, its toggle handler sets ShowReversed and reloads; if it was already on, no signal
    // comes, and the reload below is the one that refreshes the list.
    ChkVegyesStornois->setChecked(true);
    reloadPostings();
}

// Brings the display and the item buttons in line with the current item. The actions above call it
// themselves after a reload, because the grid emits clicked for the mouse only.
void TOwnDocumentPage::DBCtrlGrid1Click()
{
    dbgFkv_forgalom_svegyes->viewport()->update();
    TZRpcClientDBQuery *items = m_module->qk_egyeb_torzs();
    const bool hasItems = items->Active() && !items->IsEmpty();
    BitBtn9->setEnabled(!ReadOnly && hasItems && !DocDateClosed);
    bt_svegy_mod->setEnabled(!ReadOnly && hasItems && !DocDateClosed);
    btnujsajatv->setEnabled(!ReadOnly && hasItems && !DocDateClosed);
}

// Has the server check and book the whole document, not just the current posting: the procedure
// gets DocId and the document kind V.
void TOwnDocumentPage::btnkonyvsvegyClick()
{
    if (!HasRight(kOwnPostingRight, true) || !chk_writed_svegyes_head() || DocDateClosed)
        return;
    TZRpcClientDBQuery *rows = m_module->qFkv_svegyes();
    if (!rows->Active() || rows->IsEmpty())
        return;
    // Tested again although DocDateClosed was tested above, since that flag comes from loading,
    // and the date in the field may have been changed since.
    if (KMCheckCloseDate(true, QDateTime(emainBizonylat_datum->date(), QTime(0, 0))) != 0)
        return;
    TZRpcClientDBStoredProc *sp = m_module->Procedure(QStringLiteral("CHK_AND_KONTIR"));
    auto in = [sp](const QString &name, const QVariant &value) {
        sp->ParamByName(name) = {name, ftString, qiro::ParamType::Input, value};
    };
    in(QStringLiteral("pafatip_szamol"), QStringLiteral("Y"));
    in(QStringLiteral("pBizID"), DocId);
    in(QStringLiteral("pBizTipus"), QStringLiteral("V"));
    // The system parameter is read at each booking, so a changed setting takes effect without
    // reopening the page.
    in(QStringLiteral("pfoly_chk_enabled"),
       KMGetSysParamFlag(QStringLiteral("enabled_chk_folykontir")) ? QStringLiteral("Y") : QStringLiteral("N"));
    sp->ExecProc();
    const int out = sp->ParamByName(QStringLiteral("pOUT")).value.toInt();
    const int errorRow = sp->ParamByName(QStringLiteral("perrkont_id")).value.toInt();
    // The posting that failed is made current before the message appears, so the user sees which
    // row it is about. 0 means that no single posting was named.
    if (errorRow != 0)
        rows->Locate(QStringLiteral("KONT_ID"), errorRow, 0);
    // 0 is success. Any other code is turned into text together with the returned perrfkv value,
    // and the method ends without setting Changed or emitting booked.
    if (out != 0) {
        AppMessageDlg(BookingResultText(out, sp->ParamByName(QStringLiteral("perrfkv")).value.toString()), mtWarning,
                      mbOK);
        return;
    }
    Changed = true;
    emit booked();
}
