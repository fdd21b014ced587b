/*
 * Builds a batch of outgoing bank transfers on the server, one head with its items, and hands it
 * over to be written as a transfer file. Items come from the embedded account list, from a list of
 * invoices or from a small item editor, and fej_ir has to give the batch its head id before one
 * can be inserted. After a change megnyit reads the items back, and the flag of the loaded row
 * then decides whether the batch may still be changed. The partner, account number and amount of
 * the transfer being put together are members shared by AddSelectedAccountItems, chooseAccount and
 * AddTransferItem. Server refusals go through tbRefused, which tells a closed batch from other
 * errors.
 */
#include "finance/ebank/transferbatch.h"

#include "base/rpcmessage.h"
#include "base/format.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/desks/deskgrid.h"
#include "finance/ebank/ebanktexts.h"
#include "finance/ebank/transferfile.h"
#include "finance/statements/bankentry.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// An invalid day becomes an empty QVariant instead of an empty string, so a procedure parameter
// gets no value rather than a malformed date. A valid day goes out as ISO year-month-day text.
QVariant tbDay(const QDate &day)
{
    return day.isValid() ? QVariant(day.toString(Qt::ISODate)) : QVariant();
}

// The server's refusal of a written batch is said by its own text.
bool tbRefused(QObject *sender, const std::exception &e)
{
    // The code is looked for in two places: as the exception's own error code, and as an Oracle
    // code inside its message text. Either one equal to -20100 counts as the closed batch.
    const auto *db = dynamic_cast<const EZClientDBError *>(&e);
    if (db && (db->ErrorCode() == -20100 || Tdata_mod::ExtractOraErrorCode(db->Message()) == -20100)) {
        AppMessageDlg(EbankText(2000009, "Az átutalási csomag már nem módosítható!"), mtWarning, mbOK);
        return true;
    }
    // Only the closed batch returns true. Other errors are shown here as well but return false,
    // which lets TebanktetForm::felir keep its window open for another try.
    qiro::masterdata::ShowRegisterError(sender, e);
    return false;
}

} // namespace

// A headId of 0 starts a batch that has no head on the server yet; fej_ir creates it later. Any
// other id opens an existing batch, whose date and bank are then fixed. The signals are connected
// before the first values are set, so the setup below already runs the handlers.
Tfrm_ebank_export::Tfrm_ebank_export(QWidget *owner, int bankId, const QString &mode, int headId, const QDate &date)
    : TZForm(owner), m_mode(mode), m_headId(headId)
{
    setObjectName(QStringLiteral("frm_ebank_export"));
    setWindowTitle(EbankText(1005915, "Bank export"));
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());
    bankComboBox = new QComboBox(this);
    bankComboBox->setObjectName(QStringLiteral("bankComboBox"));
    FillOwnAccountChoice(bankComboBox, QStringLiteral("y"));
    datum = new TZDateEdit(this);
    datum->setObjectName(QStringLiteral("datum"));
    e_ebank_import_dir = new QLineEdit(this);
    e_ebank_import_dir->setObjectName(QStringLiteral("e_ebank_import_dir"));
    e_ebank_import_dir->setReadOnly(true);
    e_ebank_import_format = new QLineEdit(this);
    e_ebank_import_format->setObjectName(QStringLiteral("e_ebank_import_format"));
    e_ebank_import_format->setReadOnly(true);
    auto *head = new QGridLayout;
    head->addWidget(DeskLabel(EbankText(2002044, "Bank"), bankComboBox), 0, 0);
    head->addWidget(bankComboBox, 0, 1, 1, 3);
    head->addWidget(DeskLabel(EbankText(1005029, "Dátum"), datum), 1, 0);
    head->addWidget(datum, 1, 1);
    head->addWidget(DeskLabel(EbankText(2002043, "Kivonat elhelyezése"), e_ebank_import_dir), 2, 0);
    head->addWidget(e_ebank_import_dir, 2, 1);
    head->addWidget(DeskLabel(EbankText(2002045, "Kivonat formátum"), e_ebank_import_format), 2, 2);
    head->addWidget(e_ebank_import_format, 2, 3);

    m_grid = new TZcxGrid(this);
    pDBGrid = m_grid->CreateView();
    pDBGrid->setObjectName(QStringLiteral("pDBGrid"));
    // The same parameter decides in AddTransferItem and AddInvoices what is stored in memo1, so
    // the heading of that column has to follow it.
    const bool symbol = Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_variable_symbol"));
    AddDeskColumns(pDBGrid, {{"customer_name", 1006091, "Partner név"},
                             {"account_number", 2002093, "Bankszámla szám"},
                             {"accounting_value", 1005912, "Utalandó összeg"},
                             {"memo1", symbol ? 1001414 : 1010156, symbol ? "Változó szimbólum" : "Megjegyzés"},
                             {"memo2", 1011506, "Megjegyzés"},
                             {"foly_id", 0, ""},
                             {"INV_MEMO", 1011915, "Számla megjegyzés"}});
    // The account item id stays in the view as a hidden column; it has no caption of its own.
    pDBGrid->ColumnByFieldName(QStringLiteral("foly_id"))->SetVisible(false);
    pDBGrid->ColumnByFieldName(QStringLiteral("accounting_value"))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    pDBGrid->SetDataSource(m_source.get());
    bt_felir = DeskButton(this, "bt_felir", 1005911, "Felír");
    bt_del = DeskButton(this, "bt_del", 1000034, "Töröl");
    btn_uj = DeskButton(this, "btn_uj", 1005035, "Új tétel");
    btn_mod = DeskButton(this, "btn_mod", 1005037, "Módosítás");
    b_print_list = DeskButton(this, "b_print_list", 1000934, "&Listáz");
    kilepBtn = DeskButton(this, "kilepBtn", 1000142, "&Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_uj, btn_mod, bt_del, bt_felir, b_print_list})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepBtn);
    // The upper page hosts the customer-account window; its tab is never shown.
    pctrl_main = new QTabWidget(this);
    pctrl_main->setObjectName(QStringLiteral("pctrl_main"));
    ts_statements = new QWidget(pctrl_main);
    ts_statements->setObjectName(QStringLiteral("ts_statements"));
    auto *page = new QVBoxLayout(ts_statements);
    page->setContentsMargins(0, 0, 0, 0);
    pctrl_main->addTab(ts_statements, EbankText(2002051, "Importált bizonylatok"));
    // With the tab bar hidden the tab widget is just a container that can be shown or hidden as a
    // whole. It stays invisible until folysznyit puts the account window into it.
    pctrl_main->tabBar()->hide();
    pctrl_main->setVisible(false);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(pctrl_main);
    m_splitter->addWidget(m_grid);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_splitter, 1);
    main->addLayout(buttons);
    resize(1000, 560);

    connect(bankComboBox, &QComboBox::currentIndexChanged, this, [this] { bankChanged(); });
    connect(datum, &TZCustomDateEdit::OnExit, this, [this] { datumExit(); });
    connect(btn_uj, &QPushButton::clicked, this, [this] { NewItem(); });
    connect(btn_mod, &QPushButton::clicked, this, [this] { ModifyItem(); });
    // A double click reaches the grid even while btn_mod is disabled, so the button's state is
    // asked here to keep both ways of editing under the same rule.
    connect(pDBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (btn_mod->isEnabled())
            ModifyItem();
    });
    connect(bt_del, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(bt_felir, &QPushButton::clicked, this, [this] { WriteFile(); });
    connect(b_print_list, &QPushButton::clicked, this, [this] { PrintList(); });
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);

    if (bankComboBox->count() > 0)
        bankComboBox->setCurrentIndex(0);
    // Today is only the starting value; for an existing batch the date passed in replaces it
    // below.
    datum->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    // An account id that is not in the list gives -1, and the first account chosen above then
    // stays selected.
    const int index = bankComboBox->findData(bankId);
    if (index >= 0)
        bankComboBox->setCurrentIndex(index);
    // currentIndexChanged fires only when the index really changes. If the wanted account was
    // already selected, or the list is empty, no signal comes, so the format and folder fields are
    // filled by this direct call.
    bankChanged();
    if (m_headId != 0) {
        datum->SetDate(qiro::ToDateTime(date));
        datum->setEnabled(false);
        bankComboBox->setEnabled(false);
        megnyit();
    }
    // The button states are set after megnyit on purpose: it switches btn_mod and bt_del by
    // itself, and the mode rules below must have the last word during construction.
    btn_uj->setEnabled(true);
    btn_mod->setEnabled(m_items->Active() && !m_items->IsEmpty());
    // Modes "n" and "f" open the batch without editing. In "f" the file can still be written when
    // there are items; in "n" that is off too.
    if (m_mode == QLatin1String("n") || m_mode == QLatin1String("f")) {
        bt_felir->setEnabled(m_mode != QLatin1String("n") && m_items->Active() && !m_items->IsEmpty());
        for (QWidget *w : std::initializer_list<QWidget *>{bt_del, datum, btn_uj, btn_mod})
            w->setEnabled(false);
    }
}

Tfrm_ebank_export::~Tfrm_ebank_export()
{
    // The grid view is a child widget and is destroyed by the base class, after the members
    // m_source and m_items are gone. Detaching it here keeps it from holding a pointer to a
    // destroyed data source.
    pDBGrid->SetDataSource(nullptr);
}

QVariant Tfrm_ebank_export::bankValue(const char *field) const
{
    // Reads one column of the own account selected in the combo box at this moment, so the result
    // changes with the selection. The callers fetch the value when they need it and do not keep
    // it.
    return OwnAccountValue(bankComboBox->currentData().toInt(), field);
}

void Tfrm_ebank_export::bankChanged()
{
    // An empty list has no current data, which converts to 0 and counts as no bank: both fields
    // are cleared and the folder field is disabled.
    const bool bank = bankComboBox->currentData().toInt() > 0;
    e_ebank_import_format->setText(bank ? bankValue("export_format_name").toString() : QString());
    e_ebank_import_dir->setText(bank ? bankValue("eb_exp_dir").toString() : QString());
    e_ebank_import_dir->setEnabled(bank);
}

QString Tfrm_ebank_export::currentFlag() const
{
    // The flag is read from the current item row and taken as the state of the whole batch. An
    // empty result therefore has two meanings: the items carry no flag, or there is no loaded item
    // at all.
    const TField *f = m_items->Active() && !m_items->IsEmpty() ? m_items->FindField(QStringLiteral("flag")) : nullptr;
    return f ? f->AsString() : QString();
}

// Creates the head on the first call and updates it on later ones, so it can be called before
// every insert. It returns true only when the batch has an id afterwards, and callers must not
// insert items when it returns false.
bool Tfrm_ebank_export::fej_ir()
{
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pbank_id"), bankComboBox->currentData().toInt()},
                                           {QStringLiteral("pbank_number"), bankValue("bank_teljes_szam")},
                                           {QStringLiteral("pFORMAT_ID"), bankValue("eb_exp_format_id").toInt()},
                                           {QStringLiteral("pSTATEMENT_DATE"), tbDay(DeskDay(datum))}};
    try {
        if (m_headId == 0) {
            // m_headId is assigned only if the call succeeds. After a refusal it is still 0, so
            // the next attempt inserts again instead of updating a head that does not exist.
            m_headId = qiro::masterdata::RunRegisterProc(QStringLiteral("EBANK_HEAD_INS"), params,
                                                         {QStringLiteral("phead_ID")})
                           .value(QStringLiteral("phead_ID"))
                           .toInt();
        } else {
            // The update takes the same parameters as the insert with the head id put in front.
            params.prepend({QStringLiteral("phead_ID"), m_headId});
            qiro::masterdata::RunRegisterProc(QStringLiteral("EBANK_HEAD_UPD"), params);
        }
    } catch (const std::exception &e) {
        tbRefused(this, e);
        return false;
    }
    // Once the head exists the bank can no longer be switched, because the account number and
    // format were stored with it.
    bankComboBox->setEnabled(m_headId == 0);
    return m_headId != 0;
}

void Tfrm_ebank_export::megnyit()
{
    // Without a head there is nothing to ask the server for, and the button states are left as
    // they are.
    if (m_headId == 0)
        return;
    try {
        m_items->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("financial.get_ebank_item_out"), {m_headId}));
    } catch (const std::exception &e) {
        // When reading fails, the method leaves before the buttons are touched, so they keep the
        // state they had before the call.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    const bool rows = !m_items->IsEmpty();
    // Writing, deleting and modifying share one condition: the mode is not "n" and at least one
    // item was loaded. Three items in mode "m" enable all of them; an empty batch disables them.
    bt_felir->setEnabled(m_mode != QLatin1String("n") && rows);
    bt_del->setEnabled(bt_felir->isEnabled());
    btn_mod->setEnabled(bt_felir->isEnabled());
}

void Tfrm_ebank_export::datumExit()
{
    // The date field is disabled for a batch opened by its id, so leaving it must not do anything
    // there. An invalid date is ignored as well, which keeps a head from being created without a
    // day.
    if (!datum->isEnabled() || !DeskDay(datum).isValid())
        return;
    // Leaving the field with a valid date is what creates the head of a new batch. If the server
    // refuses it, the items are not read.
    if (m_headId == 0 && !fej_ir())
        return;
    megnyit();
    const QString flag = currentFlag();
    // No flag means the batch is open or still empty. The loop enables all three buttons, then
    // bt_felir is set again by the item count, since an empty batch has nothing to write.
    if (flag.isEmpty()) {
        for (QPushButton *b : {bt_felir, bt_del, btn_uj})
            b->setEnabled(true);
        bt_felir->setEnabled(!m_items->IsEmpty());
        set_pctrl_main_height();
    } else if (flag == QLatin1String("f")) {
        // Flag "f" marks a batch whose file exists: nothing can be added, deleted or written, and
        // the account list is hidden so that no more items can be picked from it.
        AppMessageDlg(EbankText(1005920, "Az átutalási csomag fájlja már elkészült!"), mtWarning, mbOK);
        for (QPushButton *b : {bt_felir, btn_uj, bt_del})
            b->setEnabled(false);
        hideAccountPage();
    } else {
        // With any other flag the batch can be written again and items can be added by hand, but
        // deletion is off and the account list is hidden.
        bt_felir->setEnabled(true);
        btn_uj->setEnabled(true);
        bt_del->setEnabled(false);
        hideAccountPage();
    }
}

void Tfrm_ebank_export::folysznyit()
{
    // The account window is embedded once; a second call finds m_accounts set and returns.
    if (m_accounts || pctrl_main->currentWidget() != ts_statements)
        return;
    m_accounts = EmbedCustomerAccountWindow(ts_statements);
    if (!m_accounts)
        return;
    m_accounts->setObjectName(QStringLiteral("embeddedAccounts"));
    // The embedded window reports its confirmed selection through this callback, and
    // AddSelectedAccountItems then reads the chosen rows back from it.
    m_accounts->OnBankExportOk = [this] { AddSelectedAccountItems(); };
    m_accounts->installEventFilter(this);
    pctrl_main->setVisible(true);
    m_accounts->show();
    // The two windows share the screen: the editor takes what a 1366 x 768 screen offers.
    resize(1340, 720);
    set_pctrl_main_height();
}

void Tfrm_ebank_export::hideAccountPage()
{
    pctrl_main->setVisible(false);
}

void Tfrm_ebank_export::set_pctrl_main_height()
{
    // isVisible is also false while the window around the page is not shown yet, so nothing is
    // sized before that.
    if (!m_accounts || !pctrl_main->isVisible())
        return;
    // Half of the room below the head, the account window's criteria counted in, so that its
    // list and the transfers get about the same height; on a low screen the transfers keep
    // a few rows and the account list takes the rest.
    const int room = m_splitter->height();
    // The top of the list, measured inside the account window, is the height its criteria take up
    // above it. qMax keeps a negative position from counting.
    const int criteria = qMax(0, m_accounts->grid->mapTo(m_accounts, QPoint(0, 0)).y());
    // The last bound leaves 80 pixels for the transfers when there is that much room. With a room
    // of 400 and criteria of 200 the inner qMax picks 300 over 250, which is below the limit of
    // 320, so the split is 300 to 100. With a room of 60 the limit is 0 and the upper part gets
    // nothing.
    const int upper = qBound(0, qMax((room + criteria) / 2, room - 150), qMax(0, room - 80));
    m_splitter->setSizes({upper, qMax(0, room - upper)});
}

bool Tfrm_ebank_export::eventFilter(QObject *watched, QEvent *event)
{
    // Escape in the account list closes the editor, not the list inside it.
    if (watched == m_accounts && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel)) {
        event->accept();
        close();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tfrm_ebank_export::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    // Before the account page is visible this call returns at once, so early resizes have no
    // effect on the splitter.
    set_pctrl_main_height();
}

// Finds the account number to pay to and stores it in m_accountNo, which changes only when the
// result is true. m_partnerId and m_partnerName must be set before the call, as the partner
// window, the second lookup and the account chooser use them.
bool Tfrm_ebank_export::chooseAccount(int accountType, const QString &rowAccounts, const QString &rowAccountNos)
{
    // The account fields hold one number per line. Blank lines are dropped and the rest trimmed,
    // so a field of only line breaks counts as no account.
    const auto lines = [](const QString &text) {
        QStringList out;
        for (const QString &line : text.split(u'\n'))
            if (!line.trimmed().isEmpty())
                out << line.trimmed();
        return out;
    };
    // For type 1 the first list is ignored and only rowAccountNos counts. Other types prefer
    // rowAccounts and fall back to rowAccountNos when it has no usable line.
    QStringList accounts = accountType == 1 ? QStringList() : lines(rowAccounts);
    if (accounts.isEmpty())
        accounts = lines(rowAccountNos);
    if (accounts.isEmpty()) {
        AppMessageDlg(EbankText(4000729, "A partnernek nincs bankszámlaszáma, így nem lehet utalni neki!"), mtWarning,
                      mbOK);
        // The partner card lets the user record the account; the register is read again.
        TCustomerChooseOptions options;
        options.InitialCusId = m_partnerId;
        options.Owner = this;
        int id = m_partnerId;
        ChooseCustomer(id, options);
        // The accounts are read for m_partnerId and not for the id coming back from the window, so
        // picking someone else there does not redirect the transfer.
        accounts = bank_accountno(m_partnerId);
        if (accounts.isEmpty())
            return false;
    }
    // A single account is taken without asking; the chooser opens only when there are several.
    if (accounts.size() == 1) {
        m_accountNo = accounts.first();
        return true;
    }
    QString chosen;
    if (!ChooseBankAccount(this, accounts, chosen, m_partnerName) || chosen.isEmpty())
        return false;
    m_accountNo = chosen;
    return true;
}

// Turns the rows chosen in the account list into transfers, in one of two ways set by the system
// parameter. Grouped, the rows are added up and written as one transfer after the loop. Otherwise
// each row is written as its own transfer inside the loop.
void Tfrm_ebank_export::AddSelectedAccountItems()
{
    if (!m_accounts)
        return;
    TZRpcClientDBDataset *rows = m_accounts->q_tetelsor();
    const QList<int> positions = m_accounts->ChosenPositions();
    if (positions.isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool grouped = dm->GetSysParamFlag(QStringLiteral("groupped_ebank_item_out"));
    // The word the installation prints before its invoice numbers stays out of the comment.
    QString word;
    dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), 1005026, 0, QString(), false, word);
    // The text is taken by value, so removing the word changes a copy and not the field read from
    // the row.
    const auto number = [&word](QString text) {
        if (!word.isEmpty())
            text.remove(word);
        return text;
    };
    // If the items were not loaded yet, the step for leaving the date field is run first; it can
    // create the head, load the items and set the buttons.
    if (!m_items->Active())
        datumExit();
    // These members may still hold the previous transfer. A partner id of 0 is also the sign in
    // the loop that the next row has to supply partner and account.
    m_partnerId = 0;
    m_partnerName.clear();
    m_accountNo.clear();
    m_amount = qiro::Decimal();
    QString comment;
    QStringList ids;
    // Rows are read by position. A column the data set does not have gives an empty value, which
    // converts to 0 or an empty string below.
    const auto value = [rows](int position, const char *field) {
        const TField *f = rows->FindField(QLatin1String(field));
        return f ? rows->ValueAt(position, f) : QVariant();
    };
    for (int p : positions) {
        const int type = value(p, "customer_account_type_id").toInt();
        // Grouped, this runs for the first row only, and its partner and account stand for the
        // whole transfer. Ungrouped, the id is reset after each written row, so every row brings
        // its own. Cancelling the account choice ends the whole run.
        if (m_partnerId == 0) {
            m_partnerId = value(p, "customer_id").toInt();
            m_partnerName = value(p, "CNAME").toString();
            if (!chooseAccount(type, value(p, "bank_account").toString(), value(p, "bank_accountno").toString()))
                return;
        }
        const qint64 accountId = value(p, "account_id").toLongLong();
        // Counts both ways an account item can already be in a transfer: directly by foly_id, or
        // as one of several items listed in ebank_item_out_accounts. Looking at only one table
        // would miss the other kind.
        const int ordered =
            qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select (select count(*) from ebank_item_out where foly_id = :foly_id) + (select "
                               "count(*) from ebank_item_out_accounts where account_id = :foly_id) count from dual"),
                {{QStringLiteral("foly_id"), accountId}})
                .value(QStringLiteral("COUNT"))
                .toInt();
        // A grouped run leaves out items that were already ordered without asking. If none remain,
        // the user is told after the loop.
        if (grouped && ordered > 0)
            continue;
        if (!grouped && ordered > 0 &&
            AppMessageDlg(EbankText(1005981, "Már felírt tétel! Folytatja?"), mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        // What the company owes (a supplier's credit, a customer's overpayment) is paid;
        // anything else lessens the transfer.
        const qiro::Decimal open = qiro::Decimal::FromVariant(value(p, "ossz"));
        // For type 2 an open value of 500 adds 500 and one of -100 takes 100 off. For type 1 the
        // signs work the other way: -200 adds 200. A group with 500 and -100 of type 2 pays 400.
        const bool owed = (type == 2 && open.ToDouble() > 0) || (type == 1 && open.ToDouble() < 0);
        m_amount += owed ? open.Abs() : -open.Abs();
        const QString document = number(value(p, "BIZ_SZAM1").toString());
        // A grouped row is only collected here: its id for the link and its document number for
        // the comment, joined with commas. The partner and the running amount must survive until
        // the next row, so the reset below is skipped.
        if (grouped) {
            ids << QString::number(accountId);
            comment += (comment.isEmpty() ? QString() : QStringLiteral(",")) + document;
            continue;
        }
        if (!AddTransferItem(accountId, {}, document, value(p, "variable_symbol").toString(),
                             value(p, "BIZSZ_STR1").toString()))
            return;
        // Clearing the shared members makes the next row look up its own partner and account and
        // start its amount from zero.
        m_partnerId = 0;
        m_partnerName.clear();
        m_accountNo.clear();
        m_amount = qiro::Decimal();
    }
    if (grouped) {
        if (ids.isEmpty()) {
            AppMessageDlg(EbankText(1005914, "Már felírt tétel!"), mtWarning, mbOK);
            return;
        }
        // A group that ends up with one item is linked directly, like an ungrouped one. Ids 12 and
        // 15 are passed as a list with an item id of 0; id 12 alone is passed as the item id with
        // an empty list.
        const bool one = ids.size() == 1;
        if (!AddTransferItem(one ? ids.first().toLongLong() : 0, one ? QStringList() : ids, comment, QString(),
                             QString()))
            return;
    }
    // The selection is dropped after success so the same rows are not offered again by the next
    // confirmation.
    m_accounts->grid->ClearSelection();
    megnyit();
}

// Writes one transfer from the shared partner, account and amount. A filled accountIds makes it a
// transfer for several account items, and then accountItemId and memo2 are not used.
bool Tfrm_ebank_export::AddTransferItem(qint64 accountItemId, const QStringList &accountIds, const QString &comment,
                                        const QString &variableSymbol, const QString &memo2)
{
    // The negative amount is only announced; the transfer is still written with its sign.
    if (m_amount.ToDouble() < 0)
        AppMessageDlg(EbankText(9644001, "Az utalandó összeg negatív! A tétel így kerül felírásra."), mtWarning, mbOK);
    // The head must exist before the insert, since its id is the first parameter. For an existing
    // batch this also stores the current date and bank values again.
    if (!fej_ir())
        return false;
    const bool symbol = Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_variable_symbol"));
    const bool several = !accountIds.isEmpty();
    // Several items get the first 32 characters of the joined document numbers. A single item gets
    // its variable symbol if the parameter is on and the symbol is not empty, otherwise the
    // document number.
    const QString memo1 = several                                  ? comment.left(32)
                          : symbol && !variableSymbol.isEmpty() ? variableSymbol
                                                                : comment;
    try {
        // pfoly_id and acc_ids exclude each other: one item fills the first, several fill the
        // second as comma-separated text, and the unused one is sent empty.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("EBANK_ITEM_OUT_INS"),
            {{QStringLiteral("phead_ID"), m_headId},
             {QStringLiteral("paccount_number"), m_accountNo},
             {QStringLiteral("pcustomer_name"), m_partnerName},
             {QStringLiteral("paccounting_value"), m_amount.ToDouble()},
             {QStringLiteral("paccounting_curr_code"), QVariant()},
             {QStringLiteral("pbank_date"), tbDay(DeskDay(datum))},
             {QStringLiteral("pcus_id"), m_partnerId},
             {QStringLiteral("pmemo1"), memo1},
             {QStringLiteral("pmemo2"), several ? QVariant() : QVariant(memo2)},
             {QStringLiteral("pfoly_id"), several ? QVariant() : QVariant(accountItemId)},
             {QStringLiteral("acc_ids"), several ? QVariant(accountIds.join(u',')) : QVariant()}});
    } catch (const std::exception &e) {
        tbRefused(this, e);
        return false;
    }
    return true;
}

void Tfrm_ebank_export::NewItem()
{
    if (currentFlag() == QLatin1String("f"))
        return;
    // The editor inserts under a head id, so the head is created before it opens. Cancelling the
    // editor afterwards leaves the head in place without items.
    if (m_headId == 0 && !fej_ir())
        return;
    TTransferItemValues values;
    // A new item starts with the currency of the own account that pays it.
    values.currency = bankValue("curr_code").toString();
    ShowTransferItemEditor(this, m_headId, QStringLiteral("i"), values, DeskDay(datum));
    // The list is read again however the editor was closed, which also refreshes the buttons.
    megnyit();
}

void Tfrm_ebank_export::ModifyItem()
{
    // The flag is checked here too and not just through the button, because a batch with a
    // finished file must not reach the editor.
    if (!m_items->Active() || m_items->IsEmpty() || currentFlag() == QLatin1String("f"))
        return;
    const auto value = [this](const char *field) { return m_items->FieldByName(QLatin1String(field)); };
    TTransferItemValues values;
    values.itemId = value("item_id")->AsInteger();
    values.partnerId = value("cus_id")->AsInteger();
    values.partnerName = value("customer_name")->AsString();
    values.amount = value("accounting_value")->AsFloat();
    values.memo1 = value("memo1")->AsString();
    values.memo2 = value("memo2")->AsString();
    values.currency = value("accounting_curr_code")->AsString();
    // A transfer that pays several account items keeps its partner and amount.
    values.locked = value("acc_item_no")->AsInteger() > 1;
    ShowTransferItemEditor(this, m_headId, QStringLiteral("m"), values, DeskDay(datum));
    megnyit();
}

void Tfrm_ebank_export::DeleteItem()
{
    if (!m_items->Active() || m_items->IsEmpty() || currentFlag() == QLatin1String("f"))
        return;
    try {
        // The id comes from the current row of the data set, which is why an empty or unloaded set
        // has to return above.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("EBANK_ITEM_OUT_DEL"),
            {{QStringLiteral("pITEM_ID"), m_items->FieldByName(QStringLiteral("item_id"))->AsInteger()}});
    } catch (const std::exception &e) {
        tbRefused(this, e);
    }
    // Reading again after a refusal as well brings the list back in line with what the server
    // holds.
    megnyit();
}

void Tfrm_ebank_export::WriteFile()
{
    // The request gathers what the file needs from three places: the batch id and flag, the date
    // as shown, and the export settings of the selected own account.
    TTransferFileRequest r;
    r.headId = m_headId;
    r.flag = currentFlag();
    r.dateText = datum->text();
    r.folder = bankValue("eb_exp_dir").toString();
    r.extension = bankValue("exp_ext").toString();
    r.technicalSign = bankValue("cib_technical_sign").toString();
    r.formatId = bankValue("eb_exp_format_id").toInt();
    WriteTransferOrderFile(this, r);
    // The batch is loaded again after writing, so currentFlag works with the state now stored on
    // the server.
    megnyit();
}

void Tfrm_ebank_export::PrintList()
{
    QString subtitle;
    AppendFilterDesc(subtitle, EbankText(1005346, "Csomag azonosító"), QString::number(m_headId));
    AppendFilterDesc(subtitle, EbankText(1005029, "Dátum"), datum->text());
    AppendFilterDesc(subtitle, EbankText(2002044, "Bank"), bankComboBox->currentText());
    ShowGridExportPrint(this, pDBGrid, windowTitle(), subtitle, true, true);
}

// Returns the partner's account numbers from one field with a number per line, trimmed and without
// blank lines. A partner without a row gives an empty list. It uses no window state, so the item
// editor calls it as well.
QStringList Tfrm_ebank_export::bank_accountno(int partnerId)
{
    TZRpcClientDBDataset row;
    row.LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("financial.get_partner_bank_accounts"), {partnerId}));
    QStringList out;
    if (!row.IsEmpty())
        for (const QString &line : row.FieldByName(QStringLiteral("bank_accountno"))->AsString().split(u'\n'))
            if (!line.trimmed().isEmpty())
                out << line.trimmed();
    return out;
}

// Edits one transfer item: mode "m" updates the item with itemId, any other mode inserts a new one
// under headId. The partner id is kept apart from the visible name, and 0 means that the text in
// the field belongs to no chosen partner.
TebanktetForm::TebanktetForm(QWidget *owner, const QString &mode, int headId, int itemId, const QDate &bankDate)
    : TZForm(owner), m_mode(mode), m_headId(headId), m_itemId(itemId), m_bankDate(bankDate)
{
    setObjectName(QStringLiteral("ebanktetForm"));
    setWindowTitle(EbankText(1005039, "Bank tétel adatok rögzítése"));
    CE_partner = new TZComboEdit(this);
    CE_partner->setObjectName(QStringLiteral("CE_partner"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    meOsszeg = StatementAmountEdit(this, "meOsszeg");
    // HUF is only the starting text; ShowTransferItemEditor replaces it when the item has a
    // currency.
    Oszzeg_ISO = new QLabel(QStringLiteral("HUF"), this);
    Oszzeg_ISO->setObjectName(QStringLiteral("Oszzeg_ISO"));
    eMegjegyzes = new QLineEdit(this);
    eMegjegyzes->setObjectName(QStringLiteral("eMegjegyzes"));
    eMegjegyzes->setMaxLength(60);
    eMegjegyzes2 = new QLineEdit(this);
    eMegjegyzes2->setObjectName(QStringLiteral("eMegjegyzes2"));
    eMegjegyzes2->setMaxLength(60);
    auto *grid = new QGridLayout;
    grid->addWidget(DeskLabel(EbankText(1003067, "&Név"), CE_partner), 0, 0);
    grid->addWidget(CE_partner, 0, 1, 1, 2);
    grid->addWidget(DeskLabel(EbankText(1003066, "Cím"), Memo1), 1, 0);
    grid->addWidget(Memo1, 1, 1, 1, 2);
    grid->addWidget(DeskLabel(EbankText(1005010, "Össz&eg:"), meOsszeg), 2, 0);
    grid->addWidget(meOsszeg, 2, 1);
    grid->addWidget(Oszzeg_ISO, 2, 2);
    grid->addWidget(DeskLabel(EbankText(2060268, "Megjegy&zés:"), eMegjegyzes), 3, 0);
    grid->addWidget(eMegjegyzes, 3, 1, 1, 2);
    grid->addWidget(DeskLabel(EbankText(9980062, "Megjegy&zés:"), eMegjegyzes2), 4, 0);
    grid->addWidget(eMegjegyzes2, 4, 1, 1, 2);
    felirBtn = DeskButton(this, "felirBtn", 1005021, "&Felír");
    kilepBtn = DeskButton(this, "kilepBtn", 1000142, "&Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(felirBtn);
    buttons->addWidget(kilepBtn);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);
    resize(560, 300);
    connect(CE_partner, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // The search works on a copy of the id, so cancelling it leaves the current partner as it
        // was.
        int id = m_partnerId;
        QString guid, duplicate;
        if (ChoosePaymentPartner(id, guid, duplicate, CE_partner, Memo1, nullptr, false, false) && id > 0)
            SetPartner(id);
    });
    // Typing forgets the chosen partner; leaving a typed name (not towards "&Kilép") and the
    // Insert key search as the button does.
    connect(CE_partner, &QLineEdit::textEdited, this, [this] {
        // textEdited comes only from the user's typing and not from setText. Filling the name by
        // code therefore keeps the partner id, while a single typed character clears it together
        // with the address.
        m_partnerId = 0;
        Memo1->clear();
    });
    SearchPartnerOnLeave(CE_partner, m_partnerId, kilepBtn);
    CE_partner->installEventFilter(this);
    connect(felirBtn, &QPushButton::clicked, this, [this] { felir(); });
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TebanktetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CE_partner && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // Raising the button's own signal sends the key through the same search code as a click.
        emit CE_partner->OnButtonClick();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void TebanktetForm::SetPartner(int partnerId)
{
    // The id and the displayed name and address are set together, so that felir saves the partner
    // the user sees.
    m_partnerId = partnerId;
    DisplayCustomer(partnerId, 0, CE_partner, Memo1);
}

// Checks the partner's accounts, writes the item and closes the window as accepted only after the
// server took it. The accounts are read again at each save, so the choice is made from the current
// list.
void TebanktetForm::felir()
{
    // A name that was typed but not chosen has id 0 and ends in the same message as a partner
    // without accounts. It cannot be saved on the text alone.
    QStringList accounts = m_partnerId > 0 ? Tfrm_ebank_export::bank_accountno(m_partnerId) : QStringList();
    if (accounts.isEmpty()) {
        AppMessageDlg(EbankText(4000729, "A partnernek nincs bankszámlaszáma, így nem lehet utalni neki!"), mtWarning,
                      mbOK);
        return;
    }
    // One account is used directly. With several, account stays empty and the chooser opens;
    // cancelling it returns to the editor with nothing written.
    QString account = accounts.size() == 1 ? accounts.first() : QString();
    if (account.isEmpty() && !ChooseBankAccount(this, accounts, account, CE_partner->text()))
        return;
    QList<QPair<QString, QVariant>> params;
    // Only the update gets an item id. This test has to agree with the one that picks the
    // procedure below.
    if (m_mode == QLatin1String("m"))
        params.append({QStringLiteral("pitem_id"), m_itemId});
    // The amount is sent without its sign, so -500 typed in the field goes out as 500.
    params += {{QStringLiteral("phead_ID"), m_headId},
               {QStringLiteral("pcus_ID"), m_partnerId},
               {QStringLiteral("paccount_number"), account},
               {QStringLiteral("pcustomer_name"), CE_partner->text()},
               {QStringLiteral("pmemo1"), eMegjegyzes->text()},
               {QStringLiteral("pmemo2"), eMegjegyzes2->text()},
               {QStringLiteral("paccounting_value"), qAbs(meOsszeg->Value())},
               {QStringLiteral("pbank_date"), tbDay(m_bankDate)}};
    try {
        qiro::masterdata::RunRegisterProc(m_mode == QLatin1String("m") ? QStringLiteral("EBANK_ITEM_OUT_UPD")
                                                                        : QStringLiteral("EBANK_ITEM_OUT_INS"),
                                          params);
    } catch (const std::exception &e) {
        // When the batch is closed, no further try from this window can succeed, so it closes as
        // cancelled. After other errors it stays open with the entered values.
        if (tbRefused(this, e))
            reject();
        return;
    }
    accept();
}

// Opens the item editor filled with the given values and returns true only when the item was
// saved. The batch list is not touched here; the caller reloads it.
bool ShowTransferItemEditor(QWidget *owner, int headId, const QString &mode, const TTransferItemValues &v,
                            const QDate &bankDate)
{
    TebanktetForm w(owner ? owner : QApplication::activeWindow(), mode, headId, v.itemId, bankDate);
    // The partner is set first and the name stored with the item after it, so that the stored name
    // is what stands in the field and gets saved again.
    if (v.partnerId > 0)
        w.SetPartner(v.partnerId);
    if (!v.partnerName.isEmpty())
        w.CE_partner->setText(v.partnerName);
    w.meOsszeg->SetValue(v.amount);
    w.eMegjegyzes->setText(v.memo1);
    w.eMegjegyzes2->setText(v.memo2);
    if (!v.currency.isEmpty())
        w.Oszzeg_ISO->setText(v.currency);
    // Locked fields are disabled but still hold their values, and felir reads them as usual, so
    // partner and amount are sent back unchanged.
    w.CE_partner->setEnabled(!v.locked);
    w.meOsszeg->setEnabled(!v.locked);
    return w.exec() == QDialog::Accepted;
}

Tfrm_banacc::Tfrm_banacc(QWidget *owner, const QStringList &accounts, const QString &partnerName) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_banacc"));
    setWindowTitle(EbankText(2102045, "Bankszámlaszámok"));
    auto *name = new QLabel(partnerName, this);
    name->setObjectName(QStringLiteral("partnerName"));
    bankacc = new QListWidget(this);
    bankacc->setObjectName(QStringLiteral("bankacc"));
    bankacc->addItems(accounts);
    // The first account is preselected, so OK without a further click takes that one.
    bankacc->setCurrentRow(0);
    okBtn = DeskButton(this, "okBtn", 1000519, "OK");
    kilepBtn = DeskButton(this, "kilepBtn", 1000142, "&Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(kilepBtn);
    auto *main = new QVBoxLayout(this);
    main->addWidget(name);
    main->addWidget(bankacc, 1);
    main->addLayout(buttons);
    resize(420, 260);
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(bankacc, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Lets the user pick one of several account numbers. account is written only on acceptance with a
// selected row, so after false the caller's value is still the old one.
bool ChooseBankAccount(QWidget *owner, const QStringList &accounts, QString &account, const QString &partnerName)
{
    Tfrm_banacc w(owner ? owner : QApplication::activeWindow(), accounts, partnerName);
    if (w.exec() != QDialog::Accepted || !w.bankacc->currentItem())
        return false;
    account = w.bankacc->currentItem()->text();
    return true;
}

void ShowBankExport(QWidget *owner, int bankId, const QString &mode, int headId, const QDate &date)
{
    Tfrm_ebank_export w(owner ? owner : QApplication::activeWindow(), bankId, mode, headId, date);
    // Only modes "u" and "m" get the account list to pick items from; the other modes show the
    // batch alone.
    if (mode == QLatin1String("u") || mode == QLatin1String("m"))
        w.folysznyit();
    w.exec();
}

// Opens the batch with the given invoices already written as transfers. They are stored before the
// window appears, so closing it does not take them back.
void ShowBankExportInvoices(QWidget *owner, int bankId, const QString &mode, const QList<TTransferInvoice> &invoices,
                            int headId, const QDate &date)
{
    Tfrm_ebank_export w(owner ? owner : QApplication::activeWindow(), bankId, mode, headId, date);
    // If the head or one of the invoices was refused, the message has already been shown and the
    // window is not opened.
    if (!w.AddInvoices(invoices))
        return;
    w.megnyit();
    // These states must follow megnyit, which would otherwise set bt_del and btn_mod from the item
    // count. The date is enabled again because the constructor locks it for an existing batch.
    w.bt_del->setEnabled(false);
    w.btn_uj->setEnabled(false);
    w.datum->setEnabled(true);
    w.btn_mod->setEnabled(true);
    w.exec();
}

// Writes one transfer per invoice and returns false at the first refusal by the server. Invoices
// written before that one are not undone here.
bool Tfrm_ebank_export::AddInvoices(const QList<TTransferInvoice> &invoices)
{
    if (!fej_ir())
        return false;
    const bool symbol = Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_variable_symbol"));
    for (const TTransferInvoice &invoice : invoices) {
        // This text is both the stored memo and half of the key for finding an earlier order, so
        // it has to be cut to its final form before the query.
        const QString comment = symbol ? invoice.variableSymbol : invoice.memo1.left(32);
        // An earlier order is recognised by the same account number and memo. The maximum over no
        // rows is null, which gives an empty text and means there was none.
        const QString ordered =
            qiro::masterdata::RegisterQueryRow(
                QStringLiteral("select max(e.bank_date) bank_date from ebank_item_out e where e.bank_account = "
                               ":paccount_number and e.memo = :pmemo1"),
                {{QStringLiteral("paccount_number"), invoice.accountNo}, {QStringLiteral("pmemo1"), comment}})
                .value(QStringLiteral("BANK_DATE"))
                .toString();
        // Answering no skips only this invoice and goes on with the next. The first ten characters
        // of the found value are its date part, without the time.
        if (!ordered.isEmpty() &&
            AppMessageDlg(FormatB(EbankText(1005382, "Payment order for invoice \"%s\" already exist \"%s\". Do you "
                                                     "want continue ? "),
                                  {comment, ordered.left(10)}),
                          mtConfirmation, mbYes | mbNo) != mrYes)
            continue;
        try {
            // The open remainder is paid if it is not zero, otherwise the invoice amount: 300 left
            // of 1000 is sent as 300, and a remainder of 0 sends 1000. pfoly_id stays empty
            // because no account item id comes with an invoice.
            qiro::masterdata::RunRegisterProc(
                QStringLiteral("EBANK_ITEM_OUT_INS"),
                {{QStringLiteral("phead_ID"), m_headId},
                 {QStringLiteral("paccount_number"), invoice.accountNo},
                 {QStringLiteral("pcustomer_name"), invoice.supplierName},
                 {QStringLiteral("paccounting_value"), invoice.payRemain != 0 ? invoice.payRemain : invoice.invoiceAmount},
                 {QStringLiteral("pbank_date"), tbDay(DeskDay(datum))},
                 {QStringLiteral("pmemo1"), comment},
                 {QStringLiteral("pcus_ID"), invoice.supplierId},
                 {QStringLiteral("pmemo2"), invoice.memo2},
                 {QStringLiteral("pfoly_id"), QVariant()}});
        } catch (const std::exception &e) {
            // A batch that can no longer change ends the opening with its own text; any
            // other refusal is shown as the server's and ends it too.
            tbRefused(this, e);
            return false;
        }
    }
    return true;
}
