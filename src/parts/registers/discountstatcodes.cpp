/*
 * Keeps a grid of codes in step with the discount_statcodes table; a row counts as saved once it
 * carries a row id. A code typed into the editor panel is written to the server at once and then
 * added to the grid, while pasted rows stay local until b_saveClick writes them and reloads. The
 * view is sorted, so its row numbers are turned into dataset positions through RowPosition before
 * m_items is read or changed. Buttons follow that state: a paste enables b_save, and b_delete
 * needs at least one row.
 */
#include "parts/registers/discountstatcodes.h"

#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

// Reads by dataset position, not by grid row. A missing field gives an empty string, the same as a
// blank value, so callers need no separate check.
QString dsField(TZRpcClientDBQuery &items, int position, const char *field)
{
    const TField *f = items.FindField(QLatin1String(field));
    return f ? items.ValueAt(position, f).toString().trimmed() : QString();
}

// A row the server holds has its row id; a pasted one reads empty (or 0).
bool dsSaved(TZRpcClientDBQuery &items, int position)
{
    const QString id = dsField(items, position, "ROW_ID");
    return !id.isEmpty() && id != QLatin1String("0");
}

// Hands back the procedure's result value, which b_editor_okClick stores as the row id; that id is
// what makes the new row count as saved.
QString writeStatcode(const QString &code)
{
    return md::RunRegisterProc(QStringLiteral("write_discount_statcodes"), {{QStringLiteral("pcode"), code}},
                               {QStringLiteral("result")})
        .value(QStringLiteral("result"))
        .toString();
}

} // namespace

Tdiscount_statcode_frm::Tdiscount_statcode_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("discount_statcode_frm"));
    setWindowTitle(StText(1012305, "Eng.statkódok"));
    e_statcode_type = StReadOnlyEdit(this, "e_statcode_type");
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the type falls back to 0, and the name is looked up for that id.
    const int type = dm ? dm->GetSysParamInt(QStringLiteral("vhc_ageing_discount_for_statcode")) : 0;
    StGuarded(this, [&] {
        e_statcode_type->setText(
            md::RegisterQueryRow(QStringLiteral("select coalesce(paramsname('STATCODE_TYPE', 1, t.statcodetype_id), "
                                                "t.name) name from statcode_type t where t.statcodetype_id = :t"),
                                 {{QStringLiteral("t"), type}})
                .value(QStringLiteral("NAME"))
                .toString());
    })();
    m_items = NewPartsQuery(this, m_source);
    m_grid = new TZcxGrid(this);
    tv = md::CreateRegisterView(m_grid, {{.field = QStringLiteral("CODE"), .caption = QStringLiteral("Kód"), .sorted = true}},
                                m_source.get());
    tv->OptionsData.Pasting = true;
    // The handler reaches b_save and b_delete through this; both are created further down, before
    // the window can be pasted into.
    tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) {
        b_save->setEnabled(true);
        b_delete->setEnabled(m_items->RecordCount() > 0);
    };
    // Codes not saved yet stand out.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        if (m_items->Active() && row >= 0 && row < tv->RowCount() && !dsSaved(*m_items, tv->RowPosition(row)))
            ApplyGridRowStyle(text, brush, 91, selected, tv->hasFocus());
    };
    pnl_editor = new QWidget(this);
    auto *editor = new QHBoxLayout(pnl_editor);
    editor->setContentsMargins(0, 0, 0, 0);
    e_code = new QLineEdit(pnl_editor);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(20);
    // textEdited is emitted for user input but not by setText, so writing the capitals back does
    // not call this handler again. setText moves the cursor to the end, hence the kept position:
    // typing x between A and B leaves the cursor after X, not after B.
    connect(e_code, &QLineEdit::textEdited, e_code, [this](const QString &text) {
        const int at = e_code->cursorPosition();
        e_code->setText(text.toUpper());
        e_code->setCursorPosition(at);
    });
    b_editor_ok = StButton(pnl_editor, "b_editor_ok", 1000035, "Ok");
    b_editor_cancel = StButton(pnl_editor, "b_editor_cancel", 1000036, "Mégsem");
    editor->addWidget(e_code, 1);
    editor->addWidget(b_editor_ok);
    editor->addWidget(b_editor_cancel);
    m_functions = new QWidget(this);
    auto *buttons = new QHBoxLayout(m_functions);
    buttons->setContentsMargins(0, 0, 0, 0);
    b_new = StButton(m_functions, "b_new", 1008795, "New itm");
    b_save = StButton(m_functions, "b_save", 1104508, "Mentés");
    b_delete = StButton(m_functions, "b_delete", 1000141, "Delete");
    b_close = StButton(m_functions, "b_close", 1000037, "Close");
    b_save->setEnabled(false);
    for (QPushButton *b : {b_new, b_save, b_delete})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(StText(1002111, "Statcode type"), this));
    top->addWidget(e_statcode_type, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(pnl_editor);
    layout->addWidget(m_functions);
    resize(420, 460);
    showEditor(false);
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_editor_ok, &QPushButton::clicked, this, StGuarded(this, [this] { b_editor_okClick(); }));
    connect(b_editor_cancel, &QPushButton::clicked, this, [this] { b_editor_cancelClick(); });
    connect(b_save, &QPushButton::clicked, this, StGuarded(this, [this] { b_saveClick(); }));
    connect(b_delete, &QPushButton::clicked, this, StGuarded(this, [this] { b_deleteClick(); }));
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because loadList fills the view and sets b_delete, which must both exist by now.
    StGuarded(this, [this] { loadList(); })();
}

Tdiscount_statcode_frm::~Tdiscount_statcode_frm()
{
    // m_source and m_items are destroyed before the child widgets, which the base class deletes,
    // so the view has to let go of the source here.
    if (tv)
        tv->SetDataSource(nullptr);
}

// Replaces the rows with those of the server, which drops pasted ones not yet written; b_saveClick
// therefore calls it only after its writes.
void Tdiscount_statcode_frm::loadList()
{
    m_items->Close();
    m_items->SetSql({QStringLiteral("select discount_statcodes_id row_id, code from discount_statcodes order by code")});
    m_items->Open();
    tv->ApplyArrangement();
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    b_delete->setEnabled(m_items->RecordCount() > 0);
}

void Tdiscount_statcode_frm::showEditor(bool shown)
{
    pnl_editor->setVisible(shown);
    // Disabling the panel disables its buttons too, so nothing can be saved, deleted or closed
    // from it while a code is being typed.
    m_functions->setEnabled(!shown);
    if (shown) {
        e_code->clear();
        e_code->setFocus();
    }
}

void Tdiscount_statcode_frm::b_newClick()
{
    showEditor(true);
}

void Tdiscount_statcode_frm::b_editor_cancelClick()
{
    showEditor(false);
}

// Codes are upper-cased so that comparisons ignore case. Rows without an id are left out,
// otherwise a pasted code would block its own saving.
QList<QString> Tdiscount_statcode_frm::savedCodes() const
{
    QList<QString> codes;
    for (int position = 0; position < m_items->RecordCount(); ++position)
        if (dsSaved(*m_items, position))
            codes << dsField(*m_items, position, "CODE").toUpper();
    return codes;
}

void Tdiscount_statcode_frm::b_editor_okClick()
{
    const QString code = e_code->text().trimmed().toUpper();
    if (code.isEmpty()) {
        AppMessageDlg(StText(1004536, "Nincs minden adat megadva! !"), mtWarning, mbOK);
        e_code->setFocus();
        return;
    }
    // The write precedes the change to the grid, so an exception leaves the list as it was and the
    // editor open. A code that is already saved is written too, but gets no second row.
    const QString id = writeStatcode(code);
    if (!savedCodes().contains(code)) {
        m_items->Append();
        m_items->FieldByName(QStringLiteral("ROW_ID"))->SetValue(id);
        m_items->FieldByName(QStringLiteral("CODE"))->SetValue(code);
        m_items->Post();
        tv->ApplyArrangement();
    }
    showEditor(false);
    b_delete->setEnabled(m_items->RecordCount() > 0);
}

// Writes each new code once: with A saved and a, b, B and a blank pasted, only B is written, since
// b is upper-cased and then joins the list that B is checked against. If a write throws, the
// reload is skipped and b_save stays enabled.
void Tdiscount_statcode_frm::b_saveClick()
{
    QList<QString> saved = savedCodes();
    for (int position = 0; position < m_items->RecordCount(); ++position) {
        const QString code = dsField(*m_items, position, "CODE").toUpper();
        if (dsSaved(*m_items, position) || code.isEmpty() || saved.contains(code))
            continue;
        writeStatcode(code);
        saved << code;
    }
    loadList();
    b_save->setEnabled(false);
}

void Tdiscount_statcode_frm::b_deleteClick()
{
    const int row = tv->FocusedRowIndex();
    if (row < 0 || row >= tv->RowCount())
        return;
    if (AppMessageDlg(StText(2001084, "Biztosan törli a kijelölt tételt?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    const int position = tv->RowPosition(row);
    // A pasted row exists only in the dataset, so the server is involved only for a saved one. The
    // block commits by itself.
    if (dsSaved(*m_items, position))
        md::RegisterExec(QStringLiteral("BEGIN DELETE FROM discount_statcodes WHERE code = :pcode; COMMIT; END;"),
                         {{QStringLiteral("pcode"), dsField(*m_items, position, "CODE").toUpper()}});
    // Positions count from 0 and record numbers from 1, so position 4 is record 5.
    m_items->SetRecNo(position + 1);
    m_items->Delete();
    b_delete->setEnabled(m_items->RecordCount() > 0);
}

// The active window becomes the parent, whatever owner is passed. exec returns only when the
// window closes, so a local object is enough.
void ShowDiscountStatcodes(QWidget *)
{
    Tdiscount_statcode_frm window(QApplication::activeWindow());
    window.exec();
}
