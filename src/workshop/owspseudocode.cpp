/*
 * Keeps the codes of one make in an in-memory table behind a grid and lets the user maintain them
 * or pick one. Reload fills the table from the lists module, narrowed by the part number prefix.
 * The edit dialog writes its single code to the server itself and the list then mirrors it, while
 * pasted rows wait in the table until b_saveClick sends them in one call. An ID of 0 marks such a
 * waiting row, and colouring, buttons, saving and choosing test for it. ChooseOwsPseudoCode runs
 * the form and reads Chosen, which done() fills as the form closes.
 */
#include "workshop/owspseudocode.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zstylesheets.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

// The literals contain accented letters, so they are decoded as UTF-8 explicitly.
QString psText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Make 0 is also the answer without a data module. The whole brand name is compared in upper case,
// so "Ford" gives 0, while a longer name that merely contains it gives its own brand id.
int psMake()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->CurrentBrandName().toUpper() == QLatin1String("FORD"))
        return 0;
    return dm->CurrentBrandId();
}

QList<QVariantMap> psUnits()
{
    // A unit for which paramsname gives null in the user's language shows its code instead,
    // through nvl.
    return WsRows(QStringLiteral("select unit_id id, nvl(paramsname('ART_UNIT', :l, unit_id), code) name from art_unit "
                                 "order by unit_id"),
                  {{QStringLiteral("l"), WsLangId()}});
}

} // namespace

// The make is read once here, so a later change of the session's brand does not affect an open
// list.
Tford_ows_pseudocode_frm::Tford_ows_pseudocode_frm(const QString &partNumberFilter, bool browse, QWidget *owner)
    : TZForm(owner), m_filter(partNumberFilter.trimmed()), m_make(psMake())
{
    SetName(QStringLiteral("ford_ows_pseudocode_frm"));
    setWindowTitle(psText(1012476, "OWS pseudo cikk kódok"));
    m_rows = std::make_unique<TZMemTable>();
    m_source = std::make_unique<TDataSource>();
    // The source only points at the table. m_rows is declared before m_source in the class, so the
    // table is destroyed after the source that refers to it.
    m_source->SetDataSet(m_rows.get());
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    // Cells are not edited in place: a change typed there would bypass the dialog's checks and its
    // write to the server.
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Codes and names are read whole, not guessed from a cut-off text.
    const struct
    {
        const char *field, *caption;
        int width;
    } columns[] = {{"PART_NUMBER", "Cikkszám", 130}, {"ART_NAME", "Megnevezés", 280}, {"UNIT_NAME", "Mennyiségi egység", 140}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(psText(0, c.caption));
        column->SetWidth(c.width);
    }
    tv->SetDataSource(m_source.get());
    // Pasted rows not saved yet stand out in the shared style of unsaved rows.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // ValueAt counts records of the table, so the painted row is translated to a table
        // position first; a negative position gets no special style.
        const int position = tv->RowPosition(row);
        const TField *id = m_rows->Active() ? m_rows->FindField(QStringLiteral("ID")) : nullptr;
        if (position >= 0 && id && m_rows->ValueAt(position, id).toInt() == 0)
            ApplyGridRowStyle(text, brush, 91, selected, tv->hasFocus());
    };
    // Lets eventFilter see the grid's key presses before the grid does, which is how paste is
    // caught.
    tv->installEventFilter(this);
    b_new = WsButton(this, "b_new", 0, QStringLiteral("Új"));
    b_modify = WsButton(this, "b_modify", 0, QStringLiteral("Módosít"));
    b_delete = WsButton(this, "b_delete", 0, QStringLiteral("Töröl"));
    b_save = WsButton(this, "b_save", 0, QStringLiteral("Mentés"));
    b_ok = WsButton(this, "b_ok", 1000582, QStringLiteral("&Rendben"));
    b_close = WsButton(this, "b_close", 0, QStringLiteral("Bezár"));
    // Hiding the button in browse mode also turns off choosing by double click, because that
    // handler tests its visibility.
    b_ok->setVisible(!browse);
    // The enabled state of b_save doubles as the flag for pasted rows not yet saved: PasteRows
    // sets it, Reload clears it and done() reads it.
    b_save->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_modify, b_delete, b_save})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addWidget(tv, 1);
    main->addLayout(buttons);
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (CurrentId() != 0)
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled())
            b_ok->click();
    });
    // Hooked up only after the buttons exist, since UpdateButtons uses their pointers. It keeps
    // the buttons in step with the row under the cursor.
    m_rows->AfterScroll = [this](TDataSet *) { UpdateButtons(); };
    resize(640, 420); // room for the three columns at their widths
    Reload();
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
Tford_ows_pseudocode_frm::~Tford_ows_pseudocode_frm() = default;

// Replaces the table's content, so pasted rows not yet saved are lost. Without the lists module it
// returns before touching anything.
void Tford_ows_pseudocode_frm::Reload()
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    TDataSet *source = lists->GetOwsPseudoCodesDS(m_make, true)->DataSet();
    if (m_rows->Active())
        m_rows->Close();
    // The form works on a table of its own, because the filter deletes rows from it and the user
    // adds rows to it.
    m_rows->CopyFromDataSet(source);
    if (!m_filter.isEmpty())
        for (int r = m_rows->RecordCount() - 1; r >= 0; --r) {
            // Record numbers start at 1, r at 0. Walking backwards keeps the numbers valid: with
            // three rows the order is 3, 2, 1, and deleting record 2 only shifts record 3, which
            // has already been checked.
            m_rows->SetRecNo(r + 1);
            if (!m_rows->FieldByName(QStringLiteral("PART_NUMBER"))->AsString().startsWith(m_filter, Qt::CaseInsensitive))
                m_rows->Delete();
        }
    if (m_rows->RecordCount() > 0)
        m_rows->First();
    b_save->setEnabled(false);
    UpdateButtons();
}

// Answers 0 for a closed table, an empty one and a pasted row alike, so callers need a single test
// for "no saved code here".
int Tford_ows_pseudocode_frm::CurrentId() const
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return 0;
    return m_rows->FieldByName(QStringLiteral("ID"))->AsInteger();
}

// Deleting is allowed on any row, as a pasted one is just dropped locally. Modifying and choosing
// need a code the server already knows.
void Tford_ows_pseudocode_frm::UpdateButtons()
{
    const bool any = m_rows->Active() && !m_rows->IsEmpty();
    b_delete->setEnabled(any);
    b_modify->setEnabled(CurrentId() != 0);
    b_ok->setEnabled(CurrentId() != 0);
}

// The dialog has stored the code by the time it is accepted. The row is added locally instead of
// reloading the list, so pasted rows still waiting to be saved survive.
void Tford_ows_pseudocode_frm::b_newClick()
{
    Tford_ows_pseudocode_insupd_frm dialog(0, m_make, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_rows->Append();
    // The server's id, never 0 here, keeps this row from being coloured or sent again as unsaved.
    m_rows->FieldByName(QStringLiteral("ID"))->SetValue(dialog.Id);
    m_rows->FieldByName(QStringLiteral("PART_NUMBER"))->SetValue(dialog.e_part_number->text());
    m_rows->FieldByName(QStringLiteral("ART_NAME"))->SetValue(dialog.e_art_name->text());
    m_rows->FieldByName(QStringLiteral("UNIT_NAME"))->SetValue(dialog.dbc_unit->currentText());
    m_rows->FieldByName(QStringLiteral("UNIT_ID"))->SetValue(dialog.dbc_unit->currentData());
    // A link count of 0 leaves the unit open to change in b_modifyClick.
    m_rows->FieldByName(QStringLiteral("LINK_NO"))->SetValue(0);
    m_rows->Post();
    m_rows->Locate(QStringLiteral("PART_NUMBER"), dialog.e_part_number->text(), 0);
    UpdateButtons();
}

void Tford_ows_pseudocode_frm::b_modifyClick()
{
    if (CurrentId() == 0)
        return;
    Tford_ows_pseudocode_insupd_frm dialog(1, m_make, this);
    // Id has to be set before the dialog runs: b_okClick sends it, and 0 would ask for a new code.
    dialog.Id = CurrentId();
    dialog.e_part_number->setText(m_rows->FieldByName(QStringLiteral("PART_NUMBER"))->AsString());
    dialog.e_art_name->setText(m_rows->FieldByName(QStringLiteral("ART_NAME"))->AsString());
    WsSelect(dialog.dbc_unit, m_rows->FieldByName(QStringLiteral("UNIT_ID"))->Value());
    // A code in use keeps its unit.
    dialog.dbc_unit->setEnabled(m_rows->FieldByName(QStringLiteral("LINK_NO"))->AsInteger() <= 0);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Reached only after the dialog has written the change, so this just brings the grid in line
    // without a reload.
    m_rows->Edit();
    m_rows->FieldByName(QStringLiteral("PART_NUMBER"))->SetValue(dialog.e_part_number->text());
    m_rows->FieldByName(QStringLiteral("ART_NAME"))->SetValue(dialog.e_art_name->text());
    m_rows->FieldByName(QStringLiteral("UNIT_NAME"))->SetValue(dialog.dbc_unit->currentText());
    m_rows->FieldByName(QStringLiteral("UNIT_ID"))->SetValue(dialog.dbc_unit->currentData());
    m_rows->Post();
}

void Tford_ows_pseudocode_frm::b_deleteClick()
{
    if (!m_rows->Active() || m_rows->IsEmpty())
        return;
    if (!WsAsk(2001084, QStringLiteral("Biztosan törli a kijelölt tételt?")))
        return;
    // Read after the question is answered. A pasted row has id 0 and skips the server call,
    // because nothing is stored for it yet.
    const int id = CurrentId();
    if (id != 0) {
        try {
            // Any reply other than 0 means the code is in use; the row then stays, as it does when
            // the call throws.
            if (WsCall(QStringLiteral("stock.delete_ows_pseudo_code"), {id}).toInt() != 0) {
                WsMessage(1012080, QStringLiteral("A pseudo kód használatban van, nem törölhető!"));
                return;
            }
        } catch (const std::exception &e) {
            WsShowError(this, e);
            return;
        }
    }
    m_rows->Delete();
    UpdateButtons();
}

// Turns each non-blank line into an unsaved row. The tab-separated cells "ab12", "Filter" and "db"
// become part number AB12, name Filter and unit text db. Missing cells come out empty, since
// value() returns a default string beyond the end of the list.
void Tford_ows_pseudocode_frm::PasteRows(const QString &text)
{
    tv->BeginUpdateWithCursor();
    for (QString line : text.split(u'\n')) {
        // Lines ending in CR LF keep their CR after the split at LF.
        line.remove(u'\r');
        // Text that ends with a line break yields one empty last piece, which must not become a
        // row.
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = line.split(u'\t');
        m_rows->Append();
        m_rows->FieldByName(QStringLiteral("ID"))->SetValue(0);
        // The limits of 30 and 60 characters and the upper case match what the edit dialog
        // enforces on typed input.
        m_rows->FieldByName(QStringLiteral("PART_NUMBER"))->SetValue(cells.value(0).trimmed().toUpper().left(30));
        m_rows->FieldByName(QStringLiteral("ART_NAME"))->SetValue(cells.value(1).trimmed().left(60));
        // The unit is kept as text only; b_saveClick sends UNIT_NAME, just as the dialog sends its
        // unit by text.
        m_rows->FieldByName(QStringLiteral("UNIT_NAME"))->SetValue(cells.value(2).trimmed());
        m_rows->FieldByName(QStringLiteral("LINK_NO"))->SetValue(0);
        m_rows->Post();
    }
    tv->EndUpdateWithCursor();
    b_save->setEnabled(true);
    UpdateButtons();
}

// Gathers the unsaved rows into four parallel lists, where the same index in each describes one
// code. With row ids 7, 0, 0 the lists get two entries each, and the saved row 7 is left out.
void Tford_ows_pseudocode_frm::b_saveClick()
{
    QVariantList ids, numbers, names, units;
    for (int r = 0; r < m_rows->RecordCount(); ++r) {
        if (m_rows->ValueAt(r, m_rows->FindField(QStringLiteral("ID"))).toInt() != 0)
            continue;
        ids << 0;
        numbers << m_rows->ValueAt(r, m_rows->FindField(QStringLiteral("PART_NUMBER")));
        names << m_rows->ValueAt(r, m_rows->FindField(QStringLiteral("ART_NAME")));
        units << m_rows->ValueAt(r, m_rows->FindField(QStringLiteral("UNIT_NAME")));
    }
    try {
        // A paste of blank text enables the button without adding a row, so there may be nothing
        // to send.
        if (!ids.isEmpty())
            WsCall(QStringLiteral("stock.write_ows_pseudo_codes"), {ids, numbers, names, units, m_make});
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // The list shows what the server holds, also after a refusal.
    Reload();
}

// Takes over the platform's paste shortcut on the grid. Returning true ends the event there;
// everything else goes on to the base class.
bool Tford_ows_pseudocode_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        PasteRows(QApplication::clipboard()->text());
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Both accept() and reject() end here. The chosen values must be copied before the reload below,
// which refills the table and moves the cursor.
void Tford_ows_pseudocode_frm::done(int result)
{
    if (result == QDialog::Accepted)
        for (const char *field : {"ID", "PART_NUMBER", "ART_NAME", "UNIT_NAME", "UNIT_ID"})
            Chosen.insert(QLatin1String(field), m_rows->FieldByName(QLatin1String(field))->Value());
    // Pasted rows not saved are dropped.
    if (b_save->isEnabled())
        Reload();
    TZForm::done(result);
}

// The mode only shapes the title and the widgets and is not stored; b_okClick tells a new code
// from an existing one by Id alone.
Tford_ows_pseudocode_insupd_frm::Tford_ows_pseudocode_insupd_frm(int mode, int make, QWidget *owner)
    : TZForm(owner), m_make(make)
{
    SetName(QStringLiteral("ford_ows_pseudocode_insupd_frm"));
    setWindowTitle(mode == 0   ? psText(1005210, "Új pseudo kód")
                   : mode == 1 ? psText(1005211, "Pseudo kód módosítása")
                               : psText(1005212, "Pseudo kód megtekintése"));
    e_part_number = new QLineEdit(this);
    e_part_number->setObjectName(QStringLiteral("e_part_number"));
    e_part_number->setMaxLength(30);
    // textEdited fires for typing but not for setText, so rewriting the text here does not call
    // the handler again.
    connect(e_part_number, &QLineEdit::textEdited, this, [this](const QString &t) {
        // setText puts the cursor at the end, so its place is restored. Typing b between A and C
        // gives "AbC" with the cursor at 2, then "ABC" with the cursor still at 2.
        const int pos = e_part_number->cursorPosition();
        e_part_number->setText(t.toUpper());
        e_part_number->setCursorPosition(pos);
    });
    e_art_name = new QLineEdit(this);
    e_art_name->setObjectName(QStringLiteral("e_art_name"));
    e_art_name->setMaxLength(60);
    dbc_unit = new QComboBox(this);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    // Filled during construction so that b_modifyClick can select the row's unit before the dialog
    // is shown.
    WsFillCombo(dbc_unit, psUnits());
    b_ok = WsButton(this, "b_ok", 1000582, QStringLiteral("&Rendben"));
    b_cancel = WsButton(this, "b_cancel", 1000583, QStringLiteral("&Mégsem"));
    auto *form = new QFormLayout;
    form->addRow(psText(0, "&Cikkszám"), e_part_number);
    form->addRow(psText(0, "M&egnevezés:"), e_art_name);
    form->addRow(psText(0, "Mértékegység"), dbc_unit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The part number can be entered only for a new code; later edits reach just the name and the
    // unit.
    e_part_number->setReadOnly(mode != 0);
    if (mode == 2) {
        e_art_name->setReadOnly(true);
        dbc_unit->setEnabled(false);
        b_ok->hide();
    }
    (mode == 0 ? e_part_number : e_art_name)->setFocus();
}

// Stores the code through the same batch procedure as the pasted rows, hence the lists of one
// element. A combo entry without an id is sent as an empty unit text.
void Tford_ows_pseudocode_insupd_frm::b_okClick()
{
    const QString number = e_part_number->text().trimmed();
    const QString name = e_art_name->text().trimmed();
    if (number.isEmpty() || name.isEmpty()) {
        WsMessage(0, QStringLiteral("A cikkszám és a megnevezés kötelező!"));
        (number.isEmpty() ? e_part_number : e_art_name)->setFocus();
        return;
    }
    try {
        const int id = WsCall(QStringLiteral("stock.write_ows_pseudo_codes"),
                              {QVariantList{Id}, QVariantList{number}, QVariantList{name},
                               QVariantList{dbc_unit->currentData().isNull() ? QString() : dbc_unit->currentText()},
                               m_make})
                           .toInt();
        // The dialog stays open with its input when the reply reads as 0, so an accepted dialog
        // always carries a real Id.
        if (id == 0)
            return;
        Id = id;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    accept();
}

// partNumber is both input and output: it comes in as the filter and leaves as the chosen code's
// number. When the result is false, none of the references has been changed.
bool ChooseOwsPseudoCode(QString &partNumber, QString &name, QString &unitName, int &id, int &unitId, bool browse,
                         QWidget *owner)
{
    Tford_ows_pseudocode_frm w(partNumber, browse, owner ? owner : QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted || w.Chosen.value(QStringLiteral("ID")).toInt() == 0)
        return false;
    id = w.Chosen.value(QStringLiteral("ID")).toInt();
    partNumber = w.Chosen.value(QStringLiteral("PART_NUMBER")).toString();
    name = w.Chosen.value(QStringLiteral("ART_NAME")).toString();
    unitName = w.Chosen.value(QStringLiteral("UNIT_NAME")).toString();
    unitId = w.Chosen.value(QStringLiteral("UNIT_ID")).toInt();
    return true;
}
