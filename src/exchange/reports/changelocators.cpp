/*
 * Takes a list of locator moves from a chosen voucher prefix to a finished stock voucher. One
 * dataset, m_rows, feeds the grid and holds each row's state: error_code tells how its check
 * ended, temp_id whether the server keeps it as an item. Typed and pasted rows pass through
 * normaliseRows, Check sends the list and loads the reply into m_rows, and Save goes on only when
 * every row was accepted. m_headId ties the steps together: writeHead sets it once the temporary
 * voucher is written and locked, Save clears it after the final write, and done deletes the
 * voucher if it is still set.
 */
#include "exchange/reports/changelocators.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "parts/common/tempvoucherhead.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// The Hungarian literals are UTF-8, so they must go through fromUtf8; read as Latin-1, their
// accented letters would be garbled.
QString clText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Column names of m_rows and, in Check, the keys of each row sent to the server, so a name changed
// here changes the request too. The constructor makes error_code and temp_id integers and the rest
// strings.
const char *const kFields[] = {"art_number", "stock_name", "from_locator", "to_locator",
                               "error_str", "error_code", "temp_id"};
// The one error_code Save lets through; LocatorCheckText shows it as OK.
constexpr int kAccepted = 10;

// A maxLength of 0 sets no limit, which is how an unset locator length reaches the two locator
// edits.
TZEdit *clEdit(QWidget *owner, const char *name, int maxLength, bool upper)
{
    auto *e = new TZEdit(owner);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (upper)
        e->SetCharCase2(TZEdit::ecUpperCase);
    return e;
}

} // namespace

// Code 0 is the state of a row not checked yet, which EditRow gives to new rows. An unknown code
// gives an empty text, and normaliseRows then empties the row's error column as well.
QString LocatorCheckText(int code)
{
    switch (code) {
    case 0: return clText(9616011, "Ellenőrizetlen");
    case 1: return clText(9616012, "Raktár nem található");
    case 2: return clText(9616013, "Cikkszám nem található");
    case 3: return clText(9616014, "A cikknek ebben a raktárban nincs készlete");
    case 4: return clText(9616015, "A cikk nem a megadott lokátoron van");
    case kAccepted: return QStringLiteral("OK");
    default: return QString();
    }
}

// With a maximum of 5, "A-01-02" becomes "A-01-"; with a maximum of 0 it stays whole.
QString CutLocator(const QString &locator, int maxLength)
{
    return maxLength > 0 && locator.size() > maxLength ? locator.left(maxLength) : locator;
}

// --- The row dialog ------------------------------------------------------------------------

Tchange_locator_edit_frm::Tchange_locator_edit_frm(int maxLocatorLength, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("change_locator_edit_frm"));
    setWindowTitle(clText(9616016, "Lokátor módosítás tétel"));
    e_art_number = clEdit(this, "e_art_number", 30, true);
    e_stock_name = clEdit(this, "e_stock_name", 128, false);
    // The limit stops a longer locator while it is typed. Pasted rows never pass this dialog, so
    // normaliseRows cuts theirs.
    e_from_locator = clEdit(this, "e_from_locator", maxLocatorLength, true);
    e_to_locator = clEdit(this, "e_to_locator", maxLocatorLength, true);
    b_ok = ExchangeButton(this, "b_ok", clText(1000035, "Ok"));
    b_ok->setDefault(true);
    b_cancel = ExchangeButton(this, "b_cancel", clText(1000036, "Mégsem"));
    auto *form = new QFormLayout;
    form->addRow(clText(9616017, "Cikkszám"), e_art_number);
    form->addRow(clText(9616018, "Raktár"), e_stock_name);
    form->addRow(clText(9616019, "Régi lokátor"), e_from_locator);
    form->addRow(clText(9616020, "Új lokátor"), e_to_locator);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(420, 190);
    // The dialog only closes here and touches no data; EditRow reads the edits after exec and
    // writes the row itself.
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// --- The list window -----------------------------------------------------------------------

Tchange_locators_frm::Tchange_locators_frm(const QString &prefix, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("change_locators_frm"));
    setWindowTitle(clText(9616021, "Csoprtos lokátor módosítás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // A negative parameter, or no data module, counts as 0, which means no limit for both the
    // dialog and CutLocator.
    m_maxLocatorLength = dm ? std::max(0, dm->GetSysParamInt(QStringLiteral("max_locator_length"))) : 0;
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    // A locator as long as the parameter allows fits its column; the cut is the parameter's.
    const int locatorSize = std::max(15, m_maxLocatorLength);
    // Sizes follow the row dialog's limits: 30 for the part number, 128 for the stock name. A
    // locator column is at least 15 wide, so a parameter of 10 gives 15 and a parameter of 20
    // gives 20.
    for (const char *f : kFields) {
        const bool number = qstrcmp(f, "error_code") == 0 || qstrcmp(f, "temp_id") == 0;
        const bool locator = qstrcmp(f, "from_locator") == 0 || qstrcmp(f, "to_locator") == 0;
        m_rows->FieldDefs().Add(QLatin1String(f), number ? ftInteger : ftString,
                                number ? 0 : locator ? locatorSize : qstrcmp(f, "art_number") == 0 ? 30 : 128);
    }
    // The fields have to be defined before this. Opened empty, the dataset can take appended and
    // pasted rows before any reply from the server has been loaded.
    m_rows->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());

    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(80);
    DateEdit1 = new TZDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    l_date = new QLabel(clText(9616022, "Dátum"), this);
    l_date->setObjectName(QStringLiteral("l_date"));
    e_vnum = new QLineEdit(prefix, this);
    e_vnum->setObjectName(QStringLiteral("e_vnum"));
    e_vnum->setReadOnly(true);
    // The memo spans to the voucher number's right edge, whatever the window's width.
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(clText(9616023, "Megjegyzés"), this), 0, 0);
    head->addWidget(e_memo, 0, 1, 1, 4);
    head->addWidget(l_date, 1, 0);
    head->addWidget(DateEdit1, 1, 1);
    head->addWidget(new QLabel(clText(9616024, "Bizonylatszám"), this), 1, 3);
    head->addWidget(e_vnum, 1, 4);
    head->setColumnStretch(2, 1);
    auto *gridBox = new TZcxGrid(this);
    tv_item = gridBox->CreateView();
    tv_item->setObjectName(QStringLiteral("tv_item"));
    tv_item->OptionsData.Pasting = true;
    // An id of 0 marks a technical column: its caption is not translated, it is hidden, and the
    // user cannot bring it back through the grid's customization.
    struct Col
    {
        const char *field;
        int id;
        const char *caption;
    } cols[] = {{"art_number", 9616017, "Cikkszám"},   {"stock_name", 9616025, "Rraktár"},
                {"from_locator", 9616019, "Régi lokátor"}, {"to_locator", 9616020, "Új lokátor"},
                {"error_str", 9616026, "Hiba"},        {"temp_id", 0, "temp_id"},
                {"error_code", 0, "error_code"}};
    for (const Col &c : cols) {
        TZcxGridDBColumn *col = tv_item->CreateColumn();
        col->setObjectName(QStringLiteral("tv_item_") + QLatin1String(c.field));
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(c.id ? clText(c.id, c.caption) : QLatin1String(c.caption));
        if (!c.id) {
            col->SetVisible(false);
            col->SetVisibleForCustomization(false);
        }
        if (qstrcmp(c.field, "art_number") == 0)
            col->SetSortOrder(qiro::grid::SortOrder::Ascending);
    }
    tv_item->SetDataSource(m_source.get());
    // Override cursors stack in Qt, so the wait cursor set here has to be taken off again, by
    // OnAfterPaste when the paste succeeds or by OnPasteError when it fails.
    tv_item->OptionsData.OnBeforePaste = [](TZcxGridDBTableView *) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    tv_item->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) {
        // Pasted rows arrive as raw text, so they get their check text and have their locators cut
        // before the user sees them as finished rows.
        normaliseRows();
        QApplication::restoreOverrideCursor();
        b_save->setEnabled(true);
        updateButtons();
    };
    tv_item->OptionsData.OnPasteError = [](TZcxGridDBTableView *, const std::exception &, bool &abort) {
        QApplication::restoreOverrideCursor();
        abort = true;
    };

    b_new = ExchangeButton(this, "b_new", clText(1000032, "Új"));
    b_mod = ExchangeButton(this, "b_mod", clText(1000033, "Módosít"));
    b_mod->setEnabled(false);
    b_del_rec = ExchangeButton(this, "b_del_rec", clText(1000034, "Töröl"));
    // The names do not match the captions: b_save is the check button and runs Check, while b_ok
    // is the one that saves and runs Save.
    b_save = ExchangeButton(this, "b_save", clText(9616027, "Ellenőrzés"));
    b_ok = ExchangeButton(this, "b_ok", clText(1104508, "Mentés"));
    // Saving is closed until Check finds at least one row stored on the server; Check is the only
    // place that sets this button again.
    b_ok->setEnabled(false);
    btn_close = ExchangeButton(this, "btn_close", clText(1000037, "&Bezárás"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_mod, b_del_rec, b_save, b_ok})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    // The server's day is preferred, so a wrong clock on the workstation does not date the
    // voucher; the local clock serves only without a data module.
    DateEdit1->SetDate(qiro::ToDateTime(dm ? dm->GetServerDateTime().date() : qiro::ClockToday()));
    // The layout is applied to existing columns, so it has to come after they are created. done
    // saves it under the same key.
    LoadGridLayout(QStringLiteral("CHANGE_LOCATORS"), tv_item);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    connect(tv_item, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateButtons(); });
    connect(b_new, &QPushButton::clicked, this, [this] { EditRow(true); });
    connect(b_mod, &QPushButton::clicked, this, [this] { EditRow(false); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] {
        if (m_rows->IsEmpty() || AppMessageDlg(clText(2001084, "Biztosan törli a kijelölt tételt?"), mtConfirmation,
                                               mbYes | mbNo) != mrYes)
            return;
        // The server's item goes first, while the row is still current and can give its temp_id.
        // After Delete the current row is a different one or none.
        if (Tdata_mod *d = Tdata_mod::Instance())
            d->DeleteMoveTempItem(m_rows->FieldByName(QStringLiteral("temp_id"))->AsInteger(), false);
        m_rows->Delete();
        updateButtons();
    });
    connect(b_save, &QPushButton::clicked, this, [this] { Check(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { Save(); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Defined here and not in the header, because the header only forward declares the dataset and
// data source types, and unique_ptr needs them complete to delete them.
Tchange_locators_frm::~Tchange_locators_frm() = default;

// Accepting, rejecting and closing a QDialog all lead through done, so the cleanup placed here
// covers every way out. After a successful Save m_headId is already 0 and the voucher part is
// skipped.
void Tchange_locators_frm::done(int result)
{
    SaveGridLayout(QStringLiteral("CHANGE_LOCATORS"), tv_item);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    // The temporary voucher never outlives the window, however it closes.
    if (m_headId > 0) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_headId);
            // A failed deletion is only told to the user. The exception must not leave this
            // method, or TZForm::done would not be reached and the window would stay open.
            try {
                TZRpcClientDBStoredProc sp;
                sp.SetSession(dm->GetAppSession());
                sp.SetStoredProcName(QStringLiteral("DELETEMOVETEMP"));
                const auto param = [&sp](const char *name, TFieldType type, const QVariant &value) {
                    sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type,
                                                                 qiro::ParamType::Input, value};
                };
                param("tempid", ftInteger, m_headId);
                param("border", ftString, QVariant());
                param("sorder", ftString, QVariant());
                param("ptender", ftString, QVariant());
                param("pcommit", ftString, QStringLiteral("y"));
                sp.ExecProc();
            } catch (const std::exception &e) {
                AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
            }
        }
        // Cleared even when the deletion failed, so a second call of done does not unlock and
        // delete again.
        m_headId = 0;
    }
    TZForm::done(result);
}

// Brings each row in line with two rules: error_str is the wording of error_code, and no locator
// is longer than the maximum. It runs after a paste, a row edit and a server reply, and running it
// twice changes nothing more.
void Tchange_locators_frm::normaliseRows()
{
    if (!m_rows->Active())
        return;
    const TField *code = m_rows->FindField(QStringLiteral("error_code"));
    const TField *text = m_rows->FindField(QStringLiteral("error_str"));
    const TField *from = m_rows->FindField(QStringLiteral("from_locator"));
    const TField *to = m_rows->FindField(QStringLiteral("to_locator"));
    if (!code || !text || !from || !to)
        return;
    // The loop moves the dataset's cursor, which is also the grid's focused row, so the position
    // is kept and set back at the end.
    const int current = m_rows->RecNo();
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        const QString wanted = LocatorCheckText(m_rows->FieldByName(QStringLiteral("error_code"))->AsInteger());
        const QString f = m_rows->FieldByName(QStringLiteral("from_locator"))->AsString();
        const QString t = m_rows->FieldByName(QStringLiteral("to_locator"))->AsString();
        const QString cf = CutLocator(f, m_maxLocatorLength), ct = CutLocator(t, m_maxLocatorLength);
        // Rows already in order are not edited. A row with error_code 4 and an empty error_str,
        // for example, gets the text for code 4 on the first pass and is skipped on the next.
        if (wanted == m_rows->FieldByName(QStringLiteral("error_str"))->AsString() && cf == f && ct == t)
            continue;
        m_rows->Edit();
        m_rows->FieldByName(QStringLiteral("error_str"))->SetAsString(wanted);
        m_rows->FieldByName(QStringLiteral("from_locator"))->SetAsString(cf);
        m_rows->FieldByName(QStringLiteral("to_locator"))->SetAsString(ct);
        m_rows->Post();
    }
    if (current > 0)
        m_rows->SetRecNo(current);
}

void Tchange_locators_frm::updateButtons()
{
    // Only a row without a temp_id may be modified, since one with an id also exists as an item on
    // the server. The emptiness test has to come first, because without a row there is no value to
    // read.
    b_mod->setEnabled(m_rows->Active() && !m_rows->IsEmpty() &&
                      m_rows->FieldByName(QStringLiteral("temp_id"))->AsInteger() == 0);
}

bool Tchange_locators_frm::EditRow(bool isNew)
{
    // Repeats the rule of updateButtons, because this method is public and can be called without
    // the button.
    if (!isNew && (m_rows->IsEmpty() || m_rows->FieldByName(QStringLiteral("temp_id"))->AsInteger() != 0))
        return false;
    Tchange_locator_edit_frm dialog(m_maxLocatorLength, this);
    if (!isNew) {
        dialog.e_art_number->setText(m_rows->FieldByName(QStringLiteral("art_number"))->AsString());
        dialog.e_stock_name->setText(m_rows->FieldByName(QStringLiteral("stock_name"))->AsString());
        dialog.e_from_locator->setText(m_rows->FieldByName(QStringLiteral("from_locator"))->AsString());
        dialog.e_to_locator->setText(m_rows->FieldByName(QStringLiteral("to_locator"))->AsString());
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The row is appended only after the dialog was confirmed, so cancelling leaves no blank row
    // in the list. Both zeros mark it as not checked and not stored, which makes Save refuse it
    // until Check has run again.
    if (isNew) {
        m_rows->Append();
        m_rows->FieldByName(QStringLiteral("error_code"))->SetValue(0);
        m_rows->FieldByName(QStringLiteral("temp_id"))->SetValue(0);
    } else {
        m_rows->Edit();
    }
    // Part number and locators are stored in upper case, as in the dialog's edits; the stock name
    // keeps the case it was typed in.
    m_rows->FieldByName(QStringLiteral("art_number"))->SetAsString(dialog.e_art_number->text().toUpper());
    m_rows->FieldByName(QStringLiteral("stock_name"))->SetAsString(dialog.e_stock_name->text());
    m_rows->FieldByName(QStringLiteral("from_locator"))->SetAsString(dialog.e_from_locator->text().toUpper());
    m_rows->FieldByName(QStringLiteral("to_locator"))->SetAsString(dialog.e_to_locator->text().toUpper());
    m_rows->Post();
    normaliseRows();
    updateButtons();
    return true;
}

// Writes memo, prefix and date to the temporary voucher's head. Check calls it only when there is
// no head yet; Save always calls it, so a memo or date changed after the check still reaches the
// voucher.
bool Tchange_locators_frm::writeHead()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QDate date = DeskDay(DateEdit1);
    const QDateTime closed = dm->CloseDateStore();
    // The closing day itself counts as closed: with a closing on 31 March, 31 March is refused and
    // 1 April passes. Without a valid date or a known closing the test is skipped.
    if (closed.isValid() && date.isValid() && date <= closed.date()) {
        AppMessageDlg(FormatB(clText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                              {l_date->text(), qiro::ShortDateText(closed.date())}),
                      mtWarning, mbOK);
        DateEdit1->setFocus();
        return false;
    }
    if (DateEdit1->isEnabled() && date.isValid() && dm->ConfirmDateInCurrentYear(date))
        DateEdit1->setFocus();
    TMoveTempHead head;
    head.memo = e_memo->text();
    head.prefix = e_vnum->text();
    // The prefix year follows the voucher's date, so a voucher dated into last year is numbered in
    // last year; the current year is used only when no date is given.
    head.prefixYear = date.isValid() ? date.year() : dm->CurrentYear();
    head.performDate = date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
    // A copy is passed because the call fills in the id of a new head. m_headId must stay 0 until
    // the record is locked as well.
    int id = m_headId;
    if (!dm->WriteMoveTempHeadBasic(id, dm->LoggedUserData().id, head) || id <= 0)
        return false;
    // The lock is taken once, with the first write, and held until Save or done releases it. A
    // positive m_headId therefore means a head that is both written and locked by this window.
    if (m_headId <= 0) {
        if (!dm->LockRecord(QStringLiteral("MOVE_TEMP_HEAD"), id, e_vnum->text(),
                            clText(1003455, "Számla rögzítése")))
            return false;
        m_headId = id;
    }
    return true;
}

void Tchange_locators_frm::Check()
{
    tv_item->BeginUpdateWithCursor();
    // Resumes the grid on every way out, including the early return when the head cannot be
    // written and an exception from the server call.
    const auto resume = qScopeGuard([this] { tv_item->EndUpdateWithCursor(); });
    qiro::NamedValueDocument rows(qiro::NamedValueDocument::Kind::Array);
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        qiro::NamedValueDocument row;
        for (const char *f : kFields) {
            const TField *field = m_rows->FieldByName(QLatin1String(f));
            // Integers go out as numbers, so temp_id and error_code are not sent as strings. Rows
            // stored by an earlier check carry their temp_id with them.
            if (field->DataType() == ftInteger)
                row.add(QLatin1String(f), field->AsInteger());
            else
                row.add(QLatin1String(f), field->AsString());
        }
        rows.append(QVariant(row));
    }
    // The server attaches accepted rows to a head, so one must exist before the call. An existing
    // head is reused as it is.
    if (m_headId <= 0 && !writeHead())
        return;
    // The reply is loaded into m_rows itself, so the grid then shows the server's codes and ids;
    // normaliseRows has to follow to put the codes into words.
    m_rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
        QStringLiteral("stock.import_relocation_datas"), {QVariant(rows), m_headId}));
    normaliseRows();
    // One stored row is enough to open saving. With temp_id values 0, 0 and 57 the button is
    // enabled, but Save still refuses while the first two rows lack the accepted code.
    bool stored = false;
    for (m_rows->First(); !m_rows->Eof() && !stored; m_rows->Next())
        stored = m_rows->FieldByName(QStringLiteral("temp_id"))->AsInteger() > 0;
    m_rows->First();
    b_ok->setEnabled(m_headId > 0 && stored);
    updateButtons();
}

void Tchange_locators_frm::Save()
{
    if (m_rows->IsEmpty()) {
        AppMessageDlg(clText(1003868, "Nincs kiválasztott tétel!"), mtWarning, mbOK);
        return;
    }
    // Leaving from inside the loop keeps the cursor on the first row that was not accepted, so the
    // user lands on the row to correct.
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next())
        if (m_rows->FieldByName(QStringLiteral("error_code"))->AsInteger() != kAccepted) {
            AppMessageDlg(clText(1003468, "Hibás tétel!"), mtWarning, mbOK);
            return;
        }
    if (!writeHead())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The stock voucher's refusals are told by the parts' writer; the window stays open.
    QVariantMap written;
    if (!qiro::parts::WriteStoreMove(m_headId, QString(), written))
        return;
    const int voucherId = written.value(QStringLiteral("VOUID")).toInt();
    // The server deleted the temporary voucher with the write.
    dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_headId);
    // Has to be cleared before accept, otherwise done would try to unlock and delete a temporary
    // voucher that no longer exists.
    m_headId = 0;
    // Without a voucher id no number can be looked up, so the message is left out, but the window
    // still closes as accepted.
    if (voucherId >= 1) {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        // The server puts the printed number together from prefix, year and serial, so the message
        // shows it in the server's own format.
        q.SetSql({QStringLiteral("select trim(prefix_str(voucher_prefix, voucher_year, voucher_serial)) v "
                                 "from voucher where voucher_id = :id")});
        BindQueryParam(q, QStringLiteral("id"), voucherId);
        q.Open();
        const QString number = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("v"))->AsString().trimmed();
        AppMessageDlg(clText(1003510, "A következő bizonylat keletkezett:") + QStringLiteral("\r") + number,
                      mtInformation, mbOK);
    }
    accept();
}

// The checks run from brand to right to prefix, and each one that fails ends the opening before a
// window exists. Nothing is written to the server at this stage.
void ShowChangeLocators(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (dm->CurrentBrandId() <= 0 && dm->GetSysParamFlag(QStringLiteral("main_brand_required"))) {
        AppMessageDlg(clText(1012012, "A főmenüben válasszon márkát!"), mtWarning, mbOK);
        return;
    }
    if (!HasRight(QStringLiteral("voucher_edit"), true))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(5, 0, 0, 0, 0, QStringLiteral("(9)"), QString(), prefixId, moveType, payType,
                                        invoiceType)
                               .trimmed();
    // An empty prefix means none was chosen, and without one the voucher could not be numbered.
    if (prefix.isEmpty())
        return;
    // The window lives on the stack and exec blocks until it closes, so done has finished its
    // cleanup before the object is destroyed.
    Tchange_locators_frm window(prefix, owner ? owner : QApplication::activeWindow());
    window.exec();
}

void RegisterChangeLocators()
{
    RegisterExchangeOpener(QStringLiteral("Open_change_locators"), &ShowChangeLocators);
}
