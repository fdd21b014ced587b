/*
 * Shows a stored electronic statement in a modal window with its head fields and an item grid, and
 * opens single items in a second window. Both are built empty by their constructors and filled by
 * Load, which has to run before the window is shown. Reads go through the session's "financial"
 * calls into datasets, writes through register procedures. The item window saves by itself, and
 * the statement window then fetches its items again. Small helpers shared by both windows turn
 * missing or null fields into empty values and empty dates into null.
 */
#include "finance/ebank/ebankstatement.h"

#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "finance/desks/deskgrid.h"
#include "finance/ebank/ebanktexts.h"
#include "finance/statements/bankentry.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The limit cuts text set by the program as well as typed text. It must not fall below the length
// the server may hold, or a loaded value would be shortened and then saved that way.
QLineEdit *esLine(QWidget *owner, const char *name, int maxLength)
{
    auto *e = new QLineEdit(owner);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    return e;
}

TZDateEdit *esDate(QWidget *owner, const char *name)
{
    auto *e = new TZDateEdit(owner);
    e->setObjectName(QLatin1String(name));
    return e;
}

// A field of a row into a date edit; empty for none.
void esShowDate(TZDateEdit *edit, const TDataSet &row, const char *field)
{
    // A field the dataset does not have, a null and an invalid date all give NoDate. The edit is
    // set in each case, so no earlier date is left standing.
    const TField *f = row.FindField(QLatin1String(field));
    edit->SetDate(f && !f->IsNull() && f->AsDateTime().isValid() ? qiro::ToDateTime(f->AsDateTime()) : NoDate);
}

// A field the reply lacks reads as empty text. Where the code uses FieldByName instead, the result
// is used unchecked, so those fields have to be in the reply.
QString esString(const TDataSet &row, const char *field)
{
    const TField *f = row.FindField(QLatin1String(field));
    return f ? f->AsString() : QString();
}

// A missing field gives 0 and so looks the same as a stored zero.
double esNumber(const TDataSet &row, const char *field)
{
    const TField *f = row.FindField(QLatin1String(field));
    return f ? f->AsFloat() : 0;
}

// A date edit's day for the server; null when empty or on the edit's empty years.
QVariant esDay(TZDateEdit *edit)
{
    // 31 December 1900 still counts as empty and goes as null; 1 January 1901 is sent as
    // "1901-01-01".
    const QDate day = DeskDay(edit);
    return day.isValid() && day.year() > 1900 ? QVariant(day.toString(Qt::ISODate)) : QVariant();
}

// The label takes the given column and the field the next one, so pairs side by side start at
// columns 0 and 2. A span of 3 from column 0 stretches the field over columns 1 to 3, the full
// width of both pairs.
void esAdd(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span = 1)
{
    grid->addWidget(DeskLabel(caption, field), row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

// Errors are not caught here; they pass to whoever called the loading method.
QVariant esCall(const char *method, const QVariantList &args)
{
    return Tdata_mod::Instance()->GetAppSession()->Call(QLatin1String(method), args);
}

} // namespace

// Builds the widgets and keeps the head id; the statement itself is fetched by Load. The form is
// bound to this one head id for its whole life.
Tebank_statement_frm::Tebank_statement_frm(QWidget *owner, int headId) : TZForm(owner), m_headId(headId)
{
    setObjectName(QStringLiteral("ebank_statement_frm"));
    setWindowTitle(EbankText(2002058, "Elektronikus bank kivonatok"));
    m_head = std::make_unique<TZRpcClientDBDataset>();
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_itemSource = std::make_unique<TDataSource>();
    // The grid is tied to this source and not to a fixed set of rows, so reloading m_items is
    // enough to change what it shows.
    m_itemSource->SetDataSet(m_items.get());

    bankComboBox = new QComboBox(this);
    bankComboBox->setObjectName(QStringLiteral("bankComboBox"));
    // Filled before Load, which picks the statement's bank from these entries.
    FillOwnAccountChoice(bankComboBox, QString());
    formatComboBox = new QComboBox(this);
    formatComboBox->setObjectName(QStringLiteral("formatComboBox"));
    e_account = esLine(this, "e_account", 40);
    e_short_name = esLine(this, "e_short_name", 60);
    e_open_date = esDate(this, "e_open_date");
    e_close_date = esDate(this, "e_close_date");
    e_statement_date = esDate(this, "e_statement_date");
    e_open_value = StatementAmountEdit(this, "e_open_value");
    e_close_value = StatementAmountEdit(this, "e_close_value");
    e_credit = StatementAmountEdit(this, "e_credit");
    e_debit = StatementAmountEdit(this, "e_debit");
    e_statement_number = StatementAmountEdit(this, "e_statement_number", 0);
    // With no decimals and a minimum of zero the statement number is edited as a whole,
    // non-negative number; SaveHead turns it back into text.
    e_statement_number->SetMinValue(0);
    e_statement_number->SetDisplayFormat(QStringLiteral(",##0;-,##0"));
    l_user = new QLabel(this);
    l_user->setObjectName(QStringLiteral("l_user"));
    l_import_date = new QLabel(this);
    l_import_date->setObjectName(QStringLiteral("l_import_date"));
    l_file = new QLabel(this);
    l_file->setObjectName(QStringLiteral("l_file"));

    auto *head = new QGridLayout;
    esAdd(head, 0, 0, EbankText(2002044, "Bank"), bankComboBox, 3);
    esAdd(head, 1, 0, EbankText(9980001, "Kivonat formátum"), formatComboBox, 3);
    esAdd(head, 2, 0, EbankText(9980002, "Bankszámla szám"), e_account);
    esAdd(head, 2, 2, EbankText(9980003, "Rovid név"), e_short_name);
    esAdd(head, 3, 0, EbankText(9980004, "Nyitó dátum"), e_open_date);
    esAdd(head, 3, 2, EbankText(9980005, "Nyitó érték"), e_open_value);
    esAdd(head, 4, 0, EbankText(9980006, "Záró dátum"), e_close_date);
    esAdd(head, 4, 2, EbankText(9980007, "Záró érték"), e_close_value);
    esAdd(head, 5, 0, EbankText(9980008, "Kredit"), e_credit);
    esAdd(head, 5, 2, EbankText(9980009, "Debit"), e_debit);
    esAdd(head, 6, 0, EbankText(9980010, "Kivonat szám"), e_statement_number);
    esAdd(head, 6, 2, EbankText(9980011, "Kivonat dátum"), e_statement_date);
    esAdd(head, 7, 0, EbankText(9980012, "Ügyintéző"), l_user);
    esAdd(head, 7, 2, EbankText(9980013, "Import dátum"), l_import_date);
    esAdd(head, 8, 0, EbankText(9980014, "File"), l_file, 3);

    m_grid = new TZcxGrid(this);
    itemsView = m_grid->CreateView();
    itemsView->setObjectName(QStringLiteral("itemsView"));
    // The names are the dataset's field names. The two loops below look columns up by them and use
    // the result unchecked, so a column renamed or removed here has to be changed there too.
    AddDeskColumns(itemsView, {{"POSITION", 9980015, "Sorszám"},
                               {"ACCOUNT_NUMBER", 9980002, "Bankszámla szám"},
                               {"VOUCHER_NUMBER", 9980016, "Bizonylat szám"},
                               {"PARTNER_NAME", 9980017, "Partner neve"},
                               {"ACCOUNTING_CODE", 9980018, "Konyvelési kód"},
                               {"ACCOUNTING_VALUE", 9980019, "Konyvelési érték"},
                               {"ACCOUNTING_CURR_CODE", 9980020, "Konyvelési deviza"},
                               {"ORIGINAL_VALUE", 9980021, "Eredeti érték"},
                               {"ORIGINAL_CURR_CODE", 9980022, "Eredeti deviza"},
                               {"RATE", 9980023, "Árfolyam"},
                               {"VARIABLE_SYMBOL", 9980024, "Variabilis sz."},
                               {"CONSTANT_SYMBOL", 9980025, "Konstans sz."},
                               {"SPECIFIC_SYMBOL", 9980026, "Specifikus sz."},
                               {"VALUTA_DATE", 9980027, "Tétel dátum"},
                               {"PROCESS_DATE", 9980028, "Bank feldolgozás"},
                               {"OTHER_BANK_PROCESS_DATE", 9980029, "Másik bank feldolgozás"},
                               {"CREATE_DATE", 9980030, "Keletkezett"},
                               {"MEMO1", 9980031, "Megjegyzés 1"},
                               {"MEMO2", 9980032, "Megjegyzés 2"},
                               {"AV_TEXT", 9980033, "AV text"}});
    // Hidden in the grid only; both fields can still be seen and changed in the item window.
    for (const char *hidden : {"VOUCHER_NUMBER", "PARTNER_NAME"})
        itemsView->ColumnByFieldName(QLatin1String(hidden))->SetVisible(false);
    for (const char *amount : {"ACCOUNTING_VALUE", "ORIGINAL_VALUE"})
        itemsView->ColumnByFieldName(QLatin1String(amount))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    itemsView->SetDataSource(m_itemSource.get());

    btn_save = DeskButton(this, "btn_save", 9980034, "Adatok elmentése");
    btn_new = DeskButton(this, "btn_new", 1001311, "Új");
    btn_modify = DeskButton(this, "btn_modify", 1001313, "Módosít");
    btn_view = DeskButton(this, "btn_view", 1001312, "Megtekint");
    btn_exit = DeskButton(this, "btn_exit", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_save, btn_new, btn_modify, btn_view})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(m_grid, 1);
    main->addLayout(buttons);
    resize(1000, 640);

    // The buttons differ only in the two flags of editItem: new and editable, existing and
    // editable, existing and read-only.
    connect(btn_save, &QPushButton::clicked, this, [this] { SaveHead(); });
    connect(btn_new, &QPushButton::clicked, this, [this] { editItem(true, true); });
    connect(btn_modify, &QPushButton::clicked, this, [this] { editItem(false, true); });
    connect(btn_view, &QPushButton::clicked, this, [this] { editItem(false, false); });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
}

Tebank_statement_frm::~Tebank_statement_frm()
{
    // Members are destroyed before the base class deletes the child widgets. Without this the
    // grid's view would outlive the source it points to.
    itemsView->SetDataSource(nullptr);
}

// Returns false when the server has no such head; a failed call is thrown to the caller. The
// format list is fetched first because the head's format is selected from it.
bool Tebank_statement_frm::Load()
{
    TZRpcClientDBDataset formats;
    // The choice of formats depends on the language and on the locality parameter, which is
    // trimmed and put in upper case first: " hu " is sent as "HU".
    formats.LoadJsonResult(
        esCall("financial.get_ebank_import_formats",
               {qiro::masterdata::RegisterLanguageId(),
                Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper()}));
    // Emptied first, so a second Load does not double the entries.
    formatComboBox->clear();
    for (formats.First(); !formats.Eof(); formats.Next())
        formatComboBox->addItem(esString(formats, "description"), formats.FieldByName(QStringLiteral("format_id"))->AsInteger());
    m_head->LoadJsonResult(esCall("financial.get_ebank_statement_head", {m_headId}));
    if (m_head->IsEmpty())
        return false;
    const TDataSet &h = *m_head;
    // An id missing from the list gives index -1: nothing is selected, and the box's current data
    // then reads as 0. The same goes for the format below.
    bankComboBox->setCurrentIndex(bankComboBox->findData(h.FieldByName(QStringLiteral("BANK_ID"))->AsInteger()));
    formatComboBox->setCurrentIndex(formatComboBox->findData(h.FieldByName(QStringLiteral("FORMAT_ID"))->AsInteger()));
    e_account->setText(esString(h, "CLIENT_ACCOUNT_NUMBER"));
    e_short_name->setText(esString(h, "CLIENT_SHORT_NAME"));
    esShowDate(e_open_date, h, "OPEN_DATE");
    esShowDate(e_close_date, h, "CLOSE_DATE");
    esShowDate(e_statement_date, h, "STATEMENT_DATE");
    e_open_value->SetValue(esNumber(h, "OPEN_VALUE"));
    e_close_value->SetValue(esNumber(h, "CLOSE_VALUE"));
    e_credit->SetValue(esNumber(h, "CREDIT"));
    e_debit->SetValue(esNumber(h, "DEBIT"));
    e_statement_number->SetValue(h.FieldByName(QStringLiteral("STATEMENT_NUMBER"))->AsInteger());
    l_user->setText(esString(h, "USR_NAME"));
    l_import_date->setText(esString(h, "RECORD_CREATE_DATE"));
    l_file->setText(esString(h, "FILENAME"));
    // A statement the entry has taken over is the entry's to change.
    m_editable = h.FieldByName(QStringLiteral("in_temp"))->AsInteger() == 0 &&
                 h.FieldByName(QStringLiteral("in_bank"))->AsInteger() == 0;
    // Either flag being non-zero is enough to lock the statement: in_temp 1 with in_bank 0 already
    // does. The view button is left out of the list, so items can still be opened for reading.
    for (QPushButton *b : {btn_save, btn_new, btn_modify})
        b->setVisible(m_editable);
    // A field added to the head has to be listed here too, or it would stay open on a locked
    // statement.
    for (QWidget *w : std::initializer_list<QWidget *>{bankComboBox, formatComboBox, e_account, e_short_name,
                                                       e_open_date, e_close_date, e_statement_date, e_open_value,
                                                       e_close_value, e_credit, e_debit, e_statement_number})
        w->setEnabled(m_editable);
    // Last of all, as it also sets which item buttons can be used for the rows found.
    ReloadItems();
    return true;
}

// Fetches all items anew and replaces the old rows. Modify and view need a row to work on, so they
// are disabled for an empty statement; adding a new item stays possible.
void Tebank_statement_frm::ReloadItems()
{
    m_items->LoadJsonResult(esCall("financial.get_ebank_statement_items", {m_headId}));
    const bool rows = !m_items->IsEmpty();
    btn_modify->setEnabled(rows);
    btn_view->setEnabled(rows);
}

// Sends the whole head each time, changed or not. The window stays open either way: a success
// gives no message, a refusal is shown and the entered values remain for another try.
void Tebank_statement_frm::SaveHead()
{
    try {
        // The combo boxes give the ids stored with their entries, not the texts shown. The
        // statement number is rounded and sent as plain digits, so 1234 goes as "1234" without the
        // grouping of the display.
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("EBANK_STATEMENT_HEAD_UPD"),
            {{QStringLiteral("pHEAD_ID"), m_headId},
             {QStringLiteral("pBANK_ID"), bankComboBox->currentData().toInt()},
             {QStringLiteral("pFORMAT_ID"), formatComboBox->currentData().toInt()},
             {QStringLiteral("pCLIENT_ACCOUNT_NUMBER"), e_account->text()},
             {QStringLiteral("pCLIENT_SHORT_NAME"), e_short_name->text()},
             {QStringLiteral("pOPEN_DATE"), esDay(e_open_date)},
             {QStringLiteral("pOPEN_VALUE"), e_open_value->Value()},
             {QStringLiteral("pCLOSE_DATE"), esDay(e_close_date)},
             {QStringLiteral("pCLOSE_VALUE"), e_close_value->Value()},
             {QStringLiteral("pCREDIT"), e_credit->Value()},
             {QStringLiteral("pDEBIT"), e_debit->Value()},
             {QStringLiteral("pSTATEMENT_NUMBER"), QString::number(qRound64(e_statement_number->Value()))},
             {QStringLiteral("pSTATEMENT_DATE"), esDay(e_statement_date)}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Item id 0 stands for a new item. An existing one is taken from the dataset's current row.
void Tebank_statement_frm::editItem(bool isNew, bool edit)
{
    // Without rows there is no current item to read an id from. A new item does not need one and
    // passes.
    if (!isNew && m_items->IsEmpty())
        return;
    int item = isNew ? 0 : m_items->FieldByName(QStringLiteral("ITEM_ID"))->AsInteger();
    // The rows are fetched again only after a saved change; closing the item window or merely
    // viewing leaves them as they are.
    if (EditEbankStatementItem(m_headId, item, edit) && edit)
        ReloadItems();
}

// The window lives on the stack, and exec blocks until it is closed. A head that is not found ends
// the call without window or message; an error while loading is shown and the window is not
// opened.
void ShowEbankStatement(int headId)
{
    Tebank_statement_frm w(QApplication::activeWindow(), headId);
    try {
        if (!w.Load())
            return;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&w, e);
        return;
    }
    w.exec();
}

// An item id of 0 means a new item and decides later which procedure Save runs. The head id given
// here is what Save sends, also for an existing item.
Tebank_statement_item_frm::Tebank_statement_item_frm(QWidget *owner, int headId, int itemId)
    : TZForm(owner), m_headId(headId), m_itemId(itemId)
{
    setObjectName(QStringLiteral("ebank_statement_item_frm"));
    setWindowTitle(EbankText(2002058, "Elektronikus bank kivonatok"));
    e_position = StatementAmountEdit(this, "e_position", 0);
    e_account = esLine(this, "e_account", 40);
    e_voucher = esLine(this, "e_voucher", 40);
    e_partner = esLine(this, "e_partner", 100);
    e_accounting_code = esLine(this, "e_accounting_code", 20);
    e_accounting_value = StatementAmountEdit(this, "e_accounting_value");
    // Currency codes are held to three characters, here and in the original currency below.
    e_accounting_curr = esLine(this, "e_accounting_curr", 3);
    e_original_value = StatementAmountEdit(this, "e_original_value");
    e_original_curr = esLine(this, "e_original_curr", 3);
    // Four decimals for the rate; the position above has none and is rounded again in Save.
    e_rate = StatementAmountEdit(this, "e_rate", 4);
    e_variable = esLine(this, "e_variable", 30);
    e_constant = esLine(this, "e_constant", 30);
    e_specific = esLine(this, "e_specific", 30);
    e_valuta_date = esDate(this, "e_valuta_date");
    e_process_date = esDate(this, "e_process_date");
    e_other_date = esDate(this, "e_other_date");
    e_create_date = esDate(this, "e_create_date");
    e_memo1 = esLine(this, "e_memo1", 200);
    e_memo2 = esLine(this, "e_memo2", 200);
    e_av_text = esLine(this, "e_av_text", 200);
    auto *grid = new QGridLayout;
    esAdd(grid, 0, 0, EbankText(9980015, "Sorszám"), e_position);
    esAdd(grid, 0, 2, EbankText(9980002, "Bankszámla szám"), e_account);
    esAdd(grid, 1, 0, EbankText(9980016, "Bizonylat szám"), e_voucher);
    esAdd(grid, 1, 2, EbankText(9980017, "Partner neve"), e_partner);
    esAdd(grid, 2, 0, EbankText(9980018, "Konyvelési kód"), e_accounting_code);
    esAdd(grid, 2, 2, EbankText(9980019, "Konyvelési érték"), e_accounting_value);
    esAdd(grid, 3, 0, EbankText(9980020, "Konyvelési deviza"), e_accounting_curr);
    esAdd(grid, 3, 2, EbankText(9980021, "Eredeti érték"), e_original_value);
    esAdd(grid, 4, 0, EbankText(9980022, "Eredeti deviza"), e_original_curr);
    esAdd(grid, 4, 2, EbankText(9980023, "Árfolyam"), e_rate);
    esAdd(grid, 5, 0, EbankText(9980024, "Variabilis sz."), e_variable);
    esAdd(grid, 5, 2, EbankText(9980025, "Konstans sz."), e_constant);
    esAdd(grid, 6, 0, EbankText(9980026, "Specifikus sz."), e_specific);
    esAdd(grid, 6, 2, EbankText(9980027, "Tétel dátum"), e_valuta_date);
    esAdd(grid, 7, 0, EbankText(9980028, "Bank feldolgozás"), e_process_date);
    esAdd(grid, 7, 2, EbankText(9980029, "Másik bank feldolgozás"), e_other_date);
    esAdd(grid, 8, 0, EbankText(9980030, "Keletkezett"), e_create_date);
    esAdd(grid, 9, 0, EbankText(9980031, "Megjegyzés 1"), e_memo1, 3);
    esAdd(grid, 10, 0, EbankText(9980032, "Megjegyzés 2"), e_memo2, 3);
    esAdd(grid, 11, 0, EbankText(9980033, "AV text"), e_av_text, 3);
    btn_save = DeskButton(this, "btn_save", 9980035, "Mentés");
    btn_exit = DeskButton(this, "btn_exit", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_exit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addStretch();
    main->addLayout(buttons);
    resize(760, 460);
    // The creation date is for display only: Save does not send it, and SetEditable passes over it
    // so that it stays disabled in every mode.
    e_create_date->setEnabled(false);
    // Starting values for a new item. For an existing one Load replaces both.
    e_accounting_code->setText(QStringLiteral("0"));
    e_rate->SetValue(0);
    // The window closes as accepted only after a successful save. A refused one leaves it open
    // with the entered values, and the caller is not told of any change.
    connect(btn_save, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(btn_exit, &QPushButton::clicked, this, &QDialog::reject);
}

// Fetches the item by its id alone and returns false when there is none. A failed call is thrown
// and handled in EditEbankStatementItem.
bool Tebank_statement_item_frm::Load()
{
    TZRpcClientDBDataset row;
    row.LoadJsonResult(esCall("financial.get_ebank_statement_item", {m_itemId}));
    if (row.IsEmpty())
        return false;
    e_position->SetValue(esNumber(row, "POSITION"));
    e_account->setText(esString(row, "ACCOUNT_NUMBER"));
    e_voucher->setText(esString(row, "VOUCHER_NUMBER"));
    e_partner->setText(esString(row, "PARTNER_NAME"));
    // Replaces the "0" set by the constructor, even when the stored code is empty.
    e_accounting_code->setText(esString(row, "ACCOUNTING_CODE"));
    e_accounting_value->SetValue(esNumber(row, "ACCOUNTING_VALUE"));
    e_accounting_curr->setText(esString(row, "ACCOUNTING_CURR_CODE"));
    e_original_value->SetValue(esNumber(row, "ORIGINAL_VALUE"));
    e_original_curr->setText(esString(row, "ORIGINAL_CURR_CODE"));
    e_rate->SetValue(esNumber(row, "RATE"));
    e_variable->setText(esString(row, "VARIABLE_SYMBOL"));
    e_constant->setText(esString(row, "CONSTANT_SYMBOL"));
    e_specific->setText(esString(row, "SPECIFIC_SYMBOL"));
    esShowDate(e_valuta_date, row, "VALUTA_DATE");
    esShowDate(e_process_date, row, "PROCESS_DATE");
    esShowDate(e_other_date, row, "OTHER_BANK_PROCESS_DATE");
    esShowDate(e_create_date, row, "CREATE_DATE");
    e_memo1->setText(esString(row, "MEMO1"));
    e_memo2->setText(esString(row, "MEMO2"));
    e_av_text->setText(esString(row, "AV_TEXT"));
    return true;
}

// Read-only mode hides the save button and disables the input fields, while the exit button stays
// usable.
void Tebank_statement_item_frm::SetEditable(bool edit)
{
    btn_save->setVisible(edit);
    // The search also finds widgets nested inside others. Only direct children of the form are
    // switched, since the inner parts of a compound edit follow their parent. Labels are left
    // alone so that the captions do not turn grey.
    for (QWidget *w : findChildren<QWidget *>())
        if (w != btn_save && w != btn_exit && w != e_create_date && !qobject_cast<QLabel *>(w) &&
            w->parentWidget() == this)
            w->setEnabled(edit);
}

// True only when the server took the item; a refusal has been shown already when this returns
// false.
bool Tebank_statement_item_frm::Save()
{
    QList<QPair<QString, QVariant>> params;
    // The id goes only with an update, and as the first parameter. The insert is run without it.
    if (m_itemId != 0)
        params.append({QStringLiteral("pITEM_ID"), m_itemId});
    // Shared by insert and update, so a parameter added here reaches both procedures. The position
    // is rounded to a whole number, 2.6 becoming 3, and empty dates go as null.
    params += {{QStringLiteral("pHEAD_ID"), m_headId},
               {QStringLiteral("pPOSITION"), static_cast<int>(qRound(e_position->Value()))},
               {QStringLiteral("pACCOUNT_NUMBER"), e_account->text()},
               {QStringLiteral("pVOUCHER_NUMBER"), e_voucher->text()},
               {QStringLiteral("pPARTNER_NAME"), e_partner->text()},
               {QStringLiteral("pACCOUNTING_CODE"), e_accounting_code->text()},
               {QStringLiteral("pACCOUNTING_VALUE"), e_accounting_value->Value()},
               {QStringLiteral("pACCOUNTING_CURR_CODE"), e_accounting_curr->text()},
               {QStringLiteral("pORIGINAL_VALUE"), e_original_value->Value()},
               {QStringLiteral("pORIGINAL_CURR_CODE"), e_original_curr->text()},
               {QStringLiteral("pRATE"), e_rate->Value()},
               {QStringLiteral("pVARIABLE_SYMBOL"), e_variable->text()},
               {QStringLiteral("pCONSTANT_SYMBOL"), e_constant->text()},
               {QStringLiteral("pSPECIFIC_SYMBOL"), e_specific->text()},
               {QStringLiteral("pVALUTA_DATE"), esDay(e_valuta_date)},
               {QStringLiteral("pPROCESS_DATE"), esDay(e_process_date)},
               {QStringLiteral("pOTHER_BANK_PROCESS_DATE"), esDay(e_other_date)},
               {QStringLiteral("pMEMO1"), e_memo1->text()},
               {QStringLiteral("pMEMO2"), e_memo2->text()},
               {QStringLiteral("pAV_TEXT"), e_av_text->text()}};
    try {
        // Item id 57 runs the update, 0 the insert.
        qiro::masterdata::RunRegisterProc(
            m_itemId != 0 ? QStringLiteral("EBANK_STATEMENT_ITEM_UPD") : QStringLiteral("EBANK_STATEMENT_ITEM_INS"),
            params);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// Opens the item window modally and returns true only when the item was saved. Cancelling, an item
// not found and a failed load all give false; of these only the failed load shows a message.
bool EditEbankStatementItem(int headId, int &itemId, bool edit)
{
    Tebank_statement_item_frm w(QApplication::activeWindow(), headId, itemId);
    // Only a new item opened for editing skips the load and keeps the constructor's starting
    // values. Viewing goes through Load whatever the id.
    if (itemId != 0 || !edit) {
        try {
            if (!w.Load())
                return false;
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(&w, e);
            return false;
        }
    }
    // Set for new items as well, so the mode comes from `edit` alone.
    w.SetEditable(edit);
    return w.exec() == QDialog::Accepted;
}
