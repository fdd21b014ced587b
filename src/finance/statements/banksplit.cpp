/*
 * Splits one bank statement amount into several items that share a collective number. Prepare
 * shows the amounts handed over and reserves the number, and items then come in through the item
 * window or as rows pasted into the grid. Both ways write to the temporary items on the server,
 * and LoadItems reads them back to recompute the counted total that new items and the exit check
 * depend on. A deletion also corrects the statement window's own list and recorded sum. The exit
 * result says whether the counted total matches the amount to split.
 */
#include "finance/statements/banksplit.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "finance/core/bankstatementrules.h"
#include "finance/desks/deskgrid.h"
#include "finance/statements/bankentry.h"
#include "finance/statements/bankitem.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/gridlayouts.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Captions are UTF-8 literals with accented letters, so they are converted explicitly before the
// language lookup by id.
QString bsText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}


} // namespace

// The statement becomes the window's parent, and later methods use it without a check, so it must
// not be null; ShowBankItemSplit tests that first. The arguments are kept as the window's own
// modifiable set, because the title changes from item to item.
Tbank_tobbForm::Tbank_tobbForm(const TBankSplitArgs &args) : TZForm(args.statement), m_args(args)
{
    setObjectName(QStringLiteral("bank_tobbForm"));
    setWindowTitle(bsText(9850001, "Bank adatok rögzítése"));
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_items.get());
    CE_partner = new TZComboEdit(this);
    CE_partner->setObjectName(QStringLiteral("CE_partner"));
    partnerAddress = new QPlainTextEdit(this);
    partnerAddress->setReadOnly(true);
    partnerAddress->setMaximumHeight(48);
    tipusComboBox = new QComboBox(this);
    tipusComboBox->setObjectName(QStringLiteral("tipusComboBox"));
    // The order of the two entries matters: the index is passed on as typeIndex, 0 for debit and 1
    // for credit, and is compared with BankCredit when pasted rows are written.
    tipusComboBox->addItem(bsText(1005093, "Terhelés"));
    tipusComboBox->addItem(bsText(1005094, "Jóváírás"));
    bevetel = StatementAmountEdit(this, "bevetel");
    bevetel_curr = StatementAmountEdit(this, "bevetel_curr");
    ce_szamolt = StatementAmountEdit(this, "ce_szamolt");
    // The first two amounts come from the caller and the third is computed by LoadItems, so none
    // of them may be typed over; NewItem and ExitClick calculate with the values shown here.
    for (TZCurrencyEdit *e : {bevetel, bevetel_curr, ce_szamolt})
        e->SetReadOnly(true);
    choi_deviza = new QComboBox(this);
    choi_deviza->setObjectName(QStringLiteral("choi_deviza"));
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *currencies = lists->GetCurrencyDS())
            if (TDataSet *set = currencies->DataSet(); set && set->Active())
                for (set->First(); !set->Eof(); set->Next())
                    choi_deviza->addItem(set->FieldByName(QStringLiteral("iso_code"))->AsString(),
                                         set->FieldByName(QStringLiteral("currency_id"))->AsInteger());
    choi_deviza->setEnabled(false);

    auto *head = new QGridLayout;
    // Puts the caption in column c and its control in the next one, so a row holds two pairs,
    // starting at columns 0 and 2. The partner row uses its second pair of columns for the
    // address.
    const auto add = [&](int r, int c, int id, const char *caption, QWidget *w) {
        head->addWidget(DeskLabel(bsText(id, caption), w), r, c);
        head->addWidget(w, r, c + 1);
    };
    add(0, 0, 9850043, "&Partner", CE_partner);
    head->addWidget(partnerAddress, 0, 2, 1, 2);
    add(1, 0, 9850041, "F&izetés típusa", tipusComboBox);
    add(1, 2, 9850047, "Devizanem", choi_deviza);
    add(2, 0, 9850058, "Összeg", bevetel);
    add(2, 2, 9850048, "Deviza összeg:", bevetel_curr);
    add(3, 0, 9850059, "Számolt összeg", ce_szamolt);

    m_grid = new TZcxGrid(this);
    tetelGrid = m_grid->CreateView();
    tetelGrid->setObjectName(QStringLiteral("tetelGrid"));
    AddDeskColumns(tetelGrid, {{"PARTNERNEV", 9850013, "Partner"},
                               {"SZAMLASZ", 9850014, "Számlaszám"},
                               {"BEKI_TIPUS", 9850017, "Típus"},
                               {"BTORZS_OSSZEG", 9850015, "Összeg Ft"},
                               {"BTORZS_DEV_OSSZEG", 9850016, "Összeg dev."},
                               {"BTORZS_MEGNEVEZES", 9850018, "Megjegyzés"},
                               {"BTORZS_JOGCIM_SZOVEG", 9850019, "Jogcím"},
                               {"VARIABLE_SYMBOL", 9850020, "Variabilis szimbólum"}});
    for (const char *f : {"BTORZS_OSSZEG", "BTORZS_DEV_OSSZEG"})
        tetelGrid->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    // The same system flag decides in WritePastedRows whether the symbol is sent, so column and
    // parameter appear together.
    tetelGrid->ColumnByFieldName(QStringLiteral("VARIABLE_SYMBOL"))
        ->SetVisible(Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("using_bank_symbols")));
    tetelGrid->SetMultiSelect(true);
    tetelGrid->OptionsData.Pasting = true;
    // Pasted rows exist only in the local dataset at first; this hook sends them to the server as
    // soon as the paste is done.
    tetelGrid->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { WritePastedRows(); };
    tetelGrid->SetDataSource(m_source.get());
    tetelGrid->installEventFilter(this);
    tipusComboBox->installEventFilter(this);
    connect(tetelGrid, &QAbstractItemView::doubleClicked, this, [this] { ModifyItem(); });

    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(bsText(id, text), this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog otherwise react to Enter, which in the grid means modifying the
        // current item.
        b->setAutoDefault(false);
        return b;
    };
    ujBtn = button("ujBtn", 9850023, "Új tétel");
    modositBtn = button("modositBtn", 9850024, "Módosítás");
    torlesBtn = button("torlesBtn", 9850025, "Törlés");
    kilepBtn = button("kilepBtn", 1005009, "Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {ujBtn, modositBtn, torlesBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepBtn);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(900, 520);

    connect(ujBtn, &QPushButton::clicked, this, [this] { NewItem(); });
    connect(modositBtn, &QPushButton::clicked, this, [this] { ModifyItem(); });
    connect(torlesBtn, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(kilepBtn, &QPushButton::clicked, this, [this] { ExitClick(); });
    connect(CE_partner, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int id = m_partnerId;
        // The id is replaced only after a successful choice with a positive id, so a cancelled
        // chooser keeps the earlier partner.
        if (ChooseCustomer(id, CE_partner, partnerAddress, nullptr, false, false) && id > 0)
            m_partnerId = id;
    });
    // Typing invalidates the chosen partner, because the text may no longer match the id.
    // textEdited fires for user input but not for setText, so text set by code does not clear the
    // id.
    connect(CE_partner, &QLineEdit::textEdited, this, [this] { m_partnerId = 0; });
    CE_partner->installEventFilter(this);
}

Tbank_tobbForm::~Tbank_tobbForm()
{
    // The view is a child widget and is destroyed by the base class, after the members holding the
    // source and the dataset are gone. Detaching it here keeps it from reaching a source that no
    // longer exists.
    tetelGrid->SetDataSource(nullptr);
}

// Must run before the window is shown. The collective number and the type have to be set before
// LoadItems, which filters the rows by the first and signs the total by the second.
void Tbank_tobbForm::Prepare()
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadFormDimensions(this);
    LoadGridLayout(QStringLiteral("bank_tobbFormGrid"), tetelGrid);
    bevetel->SetValue(m_args.homeAmount);
    bevetel_curr->SetValue(m_args.currencyAmount);
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select max(gyujto_sorsz) i from bank_torzs_rogz_temp where bankfej_id = :fej_id"),
        {{QStringLiteral("fej_id"), m_args.statement->TempHeadId()}});
    // Takes the next free collective number under this statement head. With numbers up to 4 the
    // split gets 5; with none yet, the empty maximum reads as 0 and the split gets 1.
    m_collective = row.value(QStringLiteral("I")).toInt() + 1;
    // The item's currency counts only when it is given and differs from the account's. With item 0
    // and account 3 the result is 3; with item 5 and account 3 it is 5.
    const int currency = m_args.itemCurrencyId > 0 && m_args.itemCurrencyId != m_args.accountCurrencyId
                             ? m_args.itemCurrencyId
                             : m_args.accountCurrencyId;
    choi_deviza->setCurrentIndex(choi_deviza->findData(currency));
    tipusComboBox->setCurrentIndex(m_args.typeIndex);
    LoadItems();
}

// Reloads this split's rows from the server and derives the counted total and the state of the
// controls from them. On a failed call it shows the error and returns early, leaving the total and
// the controls as they were.
void Tbank_tobbForm::LoadItems()
{
    double total = 0;
    try {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, QStringLiteral("pid"), m_args.statement->TempHeadId());
        JsonPut(doc, QStringLiteral("pcredit"), TbankForm::CreditLetter());
        JsonPut(doc, QStringLiteral("pdebit"), TbankForm::DebitLetter());
        JsonPut(doc, QStringLiteral("pgyujto"), m_collective);
        m_items->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
            QStringLiteral("bank_document.get_bank_temp_items"), {doc}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    // A row of the other type than the split's lowers the total.
    const QString letter = tipusComboBox->currentText().left(1);
    const TField *type = m_items->FieldByName(QStringLiteral("beki_tipus"));
    const TField *amount = m_items->FieldByName(QStringLiteral("btorzs_dev_osszeg"));
    for (int p = 0; p < m_items->RecordCount(); ++p) {
        const double value = m_items->ValueAt(p, amount).toDouble();
        // In a credit split, a credit row of 100 and a debit row of 30 give a total of 70.
        total += m_items->ValueAt(p, type).toString().left(1) != letter ? -value : value;
    }
    ce_szamolt->SetValue(total);
    modositBtn->setVisible(!m_items->IsEmpty());
    // The sign of each row in the total depends on the chosen type, so the type can be changed
    // only while the split has no items.
    tipusComboBox->setEnabled(m_items->IsEmpty());
}

// Opens the item window in new mode with the split's template, partner and collective number, then
// reloads, whether or not an item was written.
void Tbank_tobbForm::NewItem()
{
    TBankItemEditorArgs args;
    args.owner = this;
    args.homeCurrency = m_args.statement->AccountIsHome();
    args.itemId = m_args.templateItemId;
    // Offers what is still left to split: with 100000 to split and 60000 counted, the new item
    // starts at 40000. The value turns negative once more than the whole has been entered.
    args.presetAmount = bevetel_curr->Value() - ce_szamolt->Value();
    args.split = true;
    args.partnerId = m_partnerId;
    args.statement = m_args.statement;
    args.collectiveNumber = m_collective;
    args.titleId = m_args.titleId;
    args.typeIndex = tipusComboBox->currentIndex();
    args.mode = QStringLiteral("u");
    args.itemCurrencyId = choi_deviza->currentData().toInt();
    args.accountCurrencyId = m_args.accountCurrencyId;
    ShowBankItemEditor(args);
    // The item window hands back the title used last, which becomes the starting title for the
    // next item and for pasted rows.
    m_args.titleId = args.titleId;
    LoadItems();
}

void Tbank_tobbForm::ModifyItem()
{
    // Double click and Enter can reach this method with an empty grid, where there is no current
    // row to take an id from.
    if (!m_items->Active() || m_items->IsEmpty())
        return;
    TBankItemEditorArgs args;
    args.owner = this;
    args.homeCurrency = m_args.statement->AccountIsHome();
    // Here itemId names the row to change, whereas NewItem passes the template item in the same
    // field; the mode tells the two apart.
    args.itemId = m_items->FieldByName(QStringLiteral("BTORZS_ID"))->AsString();
    args.split = true;
    args.statement = m_args.statement;
    args.collectiveNumber = m_collective;
    args.titleId = m_args.titleId;
    args.typeIndex = tipusComboBox->currentIndex();
    args.mode = QStringLiteral("m");
    args.itemCurrencyId = m_args.accountCurrencyId;
    args.accountCurrencyId = m_args.accountCurrencyId;
    ShowBankItemEditor(args);
    m_args.titleId = args.titleId;
    LoadItems();
}

// Deletes on the server first and touches the statement's list only after that succeeded, so a
// refused deletion leaves both lists as they were.
void Tbank_tobbForm::DeleteItem()
{
    if (!m_items->Active() || m_items->IsEmpty() ||
        AppMessageDlg(bsText(1008132, "Valóban törölni akarja?"), mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    const int id = m_items->FieldByName(QStringLiteral("btorzs_id"))->AsInteger();
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_TET_DEL_TEMP"), {{QStringLiteral("pbtorzs_id"), id}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    TZRpcClientDBDataset *list = m_args.statement->mem_tetelek();
    if (list->Active() && list->Locate(QStringLiteral("btorzs_id"), id, {})) {
        // The recorded sum is corrected before the row is removed, because type and amount are
        // read from the located row. Deleting a credit of 500 adds -500 to the credit side.
        m_args.statement->AddRecorded(list->FieldByName(QStringLiteral("beki_tipus"))->AsString() ==
                                          TbankForm::CreditLetter(),
                                      -list->FieldByName(QStringLiteral("btorzs_osszeg"))->AsFloat());
        list->Delete();
    }
    LoadItems();
}

void Tbank_tobbForm::ExitClick()
{
    // Amounts are doubles, so equality is taken within half a hundredth: 100.00 against 100.004
    // counts as whole, 100.00 against 99.99 does not.
    const bool whole = qAbs(ce_szamolt->Value() - bevetel_curr->Value()) < 0.005;
    if (!whole && AppMessageDlg(bsText(1005792, "A felosztott összeg nem egyezik a felosztandó összeggel! Kilép?"),
                                mtConfirmation, mbOK | mbCancel) != mrOk)
        return;
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->SaveFormDimensions(this);
    SaveGridLayout(QStringLiteral("bank_tobbFormGrid"), tetelGrid);
    // Leaving with a difference is possible after confirmation, but the result is then Rejected.
    // Items already written stay in the temporary table in either case.
    done(whole ? QDialog::Accepted : QDialog::Rejected);
}

// Sends the pasted rows one by one as new items of this split, taking title, remark and date from
// the split's arguments. Each row is its own server call, so there is no common rollback.
void Tbank_tobbForm::WritePastedRows()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TbankForm *statement = m_args.statement;
    const bool credit = tipusComboBox->currentIndex() == BankCredit;
    const bool symbols = dm->GetSysParamFlag(QStringLiteral("using_bank_symbols"));
    const TField *id = m_items->FieldByName(QStringLiteral("btorzs_id"));
    const TField *home = m_items->FieldByName(QStringLiteral("BTORZS_OSSZEG"));
    const TField *currency = m_items->FieldByName(QStringLiteral("BTORZS_DEV_OSSZEG"));
    const TField *symbol = m_items->FindField(QStringLiteral("VARIABLE_SYMBOL"));
    int line = m_collective;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (int p = 0; p < m_items->RecordCount(); ++p) {
        // Counted before the skips below, so the number follows the row's place in the grid: with
        // collective number 3, the third row gets 6 even when the first two are skipped.
        ++line;
        // A row that already has an id came from the server; writing it again would duplicate it.
        if (!m_items->ValueAt(p, id).isNull() && m_items->ValueAt(p, id).toInt() != 0)
            continue;
        const double homeAmount = m_items->ValueAt(p, home).toDouble();
        const double currencyAmount = m_items->ValueAt(p, currency).toDouble();
        // Skips rows without a positive amount, such as blank pasted lines, whose empty cells read
        // as 0. One filled amount is enough to pass.
        if (homeAmount + currencyAmount <= 0)
            continue;
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("pbtorzs_id"), QVariant()},
            {QStringLiteral("pbankfej_id"), statement->TempHeadId()},
            {QStringLiteral("pbtorzs_osszeg"), homeAmount},
            {QStringLiteral("pfkv_osszeg"), homeAmount},
            {QStringLiteral("pbtorzs_dev_osszeg"), currencyAmount != 0 ? currencyAmount : homeAmount},
            {QStringLiteral("pinv_value"), 0},
            {QStringLiteral("ppartnernev"), QString()},
            {QStringLiteral("pbankszamlasz"), QString()},
            {QStringLiteral("pszamlasz"), QString()},
            {QStringLiteral("pjogc_megnevezes"), QString()},
            {QStringLiteral("pjogcim_id"), m_args.titleId > 0 ? QVariant(m_args.titleId) : QVariant()},
            {QStringLiteral("pjogc_id"), m_args.titleCode},
            {QStringLiteral("psite_code"), dm->OwnSiteData().code},
            {QStringLiteral("ptelep"), dm->OwnSiteData().site_name},
            {QStringLiteral("pbtorzs_megnevezes"), m_args.remark},
            {QStringLiteral("pBEKI_TIPUS"), credit ? QStringLiteral("J") : QStringLiteral("T")},
            {QStringLiteral("pbankfej_szamlasz"), statement->AccountNumber()},
            {QStringLiteral("pbankfej_sorszam"), statement->nsorsz->text().trimmed()},
            {QStringLiteral("pSorsz"), line},
            {QStringLiteral("pitem_date"), m_args.itemDate.isValid() ? QVariant(QDateTime(m_args.itemDate, QTime(0, 0)))
                                                                    : QVariant()},
            {QStringLiteral("pebank_item_id"), QVariant()},
            {QStringLiteral("pdevizanem"), dm->DefaultCurrencyData().currency_iso_code},
            {QStringLiteral("pdevizanem_id"), dm->DefaultCurrencyData().currency_id},
            {QStringLiteral("prate"), 1},
            {QStringLiteral("pgyujto_sorsz"), m_collective},
            {QStringLiteral("pcomm"), QStringLiteral("y")}};
        if (symbols && symbol)
            params.append({QStringLiteral("pVARIABLE_SYMBOL"), m_items->ValueAt(p, symbol).toString()});
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_TET_INS_TEMP"), params, {QStringLiteral("pbtorzs_id")});
        } catch (const std::exception &e) {
            // Override cursors stack in Qt, so each way out has to restore the one set above, and
            // here it must happen before a message box opens.
            QApplication::restoreOverrideCursor();
            const auto *db = dynamic_cast<const EZClientDBError *>(&e);
            // The Oracle code found in the message text takes precedence, then the client's own
            // error code. An exception that is not a database error gives 0 and so ends in the
            // general error display.
            const int code = db ? (Tdata_mod::ExtractOraErrorCode(db->Message()) != 0
                                       ? Tdata_mod::ExtractOraErrorCode(db->Message())
                                       : db->ErrorCode())
                                : 0;
            // Code -20001 is treated as the server's answer for an item already recorded and gets
            // its own short message.
            if (code != -20001) {
                qiro::masterdata::ShowRegisterError(this, e);
                return;
            }
            // The walk stops at the first row the server refuses; what was written stays.
            AppMessageDlg(bsText(1005914, "Már felírt tétel!"), mtError, mbOK);
            return;
        }
    }
    QApplication::restoreOverrideCursor();
    LoadItems();
}

// Opens the customer chooser for a typed partner that has no id yet. It stays quiet when a partner
// is already chosen, the field is blank, the window is hidden or the user is heading for the exit
// button.
void Tbank_tobbForm::partnerLeft()
{
    if (m_partnerId > 0 || CE_partner->text().trimmed().isEmpty() || !isVisible() ||
        QApplication::focusWidget() == kilepBtn)
        return;
    int id = 0;
    if (ChooseCustomer(id, CE_partner, partnerAddress, nullptr, false, false) && id > 0)
        m_partnerId = id;
}

// Serves Insert when the focus is outside the grid. In the grid the event filter consumes the key
// first, so one press opens one item window.
void Tbank_tobbForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert) {
        NewItem();
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

bool Tbank_tobbForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CE_partner && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { partnerLeft(); });
    if (watched == tipusComboBox && event->type() == QEvent::KeyPress) {
        // A typed letter chooses the type it begins; any other letter is refused.
        const QString typed = static_cast<QKeyEvent *>(event)->text().left(1).toUpper();
        // Arrow and function keys carry no letter and go on to the combo box. With the Hungarian
        // captions, "j" selects the credit entry and "x" is swallowed without effect.
        if (!typed.isEmpty() && typed.at(0).isLetter()) {
            for (int i = 0; i < tipusComboBox->count(); ++i)
                if (tipusComboBox->itemText(i).left(1).toUpper() == typed) {
                    tipusComboBox->setCurrentIndex(i);
                    return true;
                }
            return true;
        }
    }
    if (watched == tetelGrid && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        if (press->matches(QKeySequence::Paste)) {
            // The clipboard text goes to the grid's own paste, and returning true keeps the view
            // from handling the shortcut a second time.
            tetelGrid->PasteText(QGuiApplication::clipboard()->text());
            return true;
        }
        if (key == Qt::Key_Insert) {
            NewItem();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ModifyItem();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Returns true only when the window was left with the whole amount split. Missing right, missing
// statement and leaving with a difference all give false, so false does not mean that nothing was
// written.
bool ShowBankItemSplit(const TBankSplitArgs &args)
{
    if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("bank_karbant")) || !args.statement)
        return false;
    Tbank_tobbForm w(args);
    w.Prepare();
    return w.exec() == QDialog::Accepted;
}
