/*
 * Shows the stored margin codes in a grid and sends rows pasted into it to the server. Both kinds
 * of row sit in the memory table q_mem, told apart by margin_id: a loaded row carries the server's
 * id, a pasted one has none. Pasting enables the save button, saving calls the server once for
 * each row without an id, and the list is then read back so that the new rows get their ids.
 */
#include "parts/orderfiles/nissanmargin.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The value is fetched as text because q_mem keeps margin_value in a string field; refresh() looks
// the columns up by their upper-case names.
const char kMarginSql[] = "SELECT t.margin_id,\n"
                          "       t.margin_code,\n"
                          "       to_char(t.margin_value) margin_value,\n"
                          "       paramsname('margin', def_language, t.margin_id) description\n"
                          "  FROM margin t\n"
                          "WHERE deleted is null";

} // namespace

Tnissan_margin_frm::Tnissan_margin_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nissan_margin_frm"));
    setWindowTitle(GetLangText(1012445, QStringLiteral("Árrés kódok import")));
    q_mem = std::make_unique<TZMemTable>();
    q_mem->Name = QStringLiteral("q_mem");
    q_mem->FieldDefs().Add(QStringLiteral("margin_code"), ftString, 20);
    q_mem->FieldDefs().Add(QStringLiteral("margin_value"), ftString, 40);
    q_mem->FieldDefs().Add(QStringLiteral("description"), ftString, 100);
    // Marks a row as stored or new. A pasted row leaves it empty, which reads as 0, so it must not
    // become a column the user fills.
    q_mem->FieldDefs().Add(QStringLiteral("margin_id"), ftInteger);
    q_mem->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_mem.get());
    tv_item = PartsListGrid(this, "tv_item", m_source.get(),
                            {{"margin_code", 1000093, "Árréskód"},
                             {"margin_value", 1000495, "Árrés"},
                             {"description", 1000053, "Megnevezés"},
                             {"margin_id", 0, "margin_id"}});
    // Hidden but still in q_mem, where b_saveClick() reads it.
    if (TZcxGridDBColumn *id = tv_item->ColumnByFieldName(QStringLiteral("margin_id")))
        id->SetVisible(false);
    tv_item->OptionsData.Pasting = true;
    p_item_edit = new QWidget(this);
    p_item_edit->setObjectName(QStringLiteral("p_item_edit"));
    p_item_edit->setVisible(false);
    b_save = NamedButton<TZButton>(this, "b_save", 1104508, "Mentés");
    btn_close = NamedButton<TZButton>(this, "btn_close", 1000037, "Close");
    // Nothing to save until a paste; the OnAfterPaste handler below enables the button and a
    // finished save disables it again.
    b_save->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_save);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv_item, 1);
    layout->addWidget(p_item_edit);
    layout->addLayout(buttons);
    resize(520, 520);

    tv_item->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { b_save->setEnabled(true); };
    MarkUnsavedRows(tv_item, q_mem.get(), "margin_id");
    connect(b_save, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { b_saveClick(); }); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
}

Tnissan_margin_frm::~Tnissan_margin_frm() = default;

void Tnissan_margin_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Loading here and not in the constructor lets an error from the query surface inside
    // RunPartsAction.
    RunPartsAction(this, [this] { refresh(); });
}

void Tnissan_margin_frm::refresh()
{
    // The query runs before the table is emptied, so if it throws, the rows already in the list
    // stay.
    const QList<QVariantMap> rows = RegisterQueryRows(QString::fromLatin1(kMarginSql));
    q_mem->EmptyTable();
    for (const QVariantMap &r : rows) {
        q_mem->Append();
        q_mem->FieldByName(QStringLiteral("margin_code"))->SetAsString(r.value(QStringLiteral("MARGIN_CODE")).toString());
        q_mem->FieldByName(QStringLiteral("margin_value"))->SetAsString(r.value(QStringLiteral("MARGIN_VALUE")).toString());
        q_mem->FieldByName(QStringLiteral("description"))->SetAsString(r.value(QStringLiteral("DESCRIPTION")).toString());
        q_mem->FieldByName(QStringLiteral("margin_id"))->SetValue(r.value(QStringLiteral("MARGIN_ID")).toInt());
        q_mem->Post();
    }
    q_mem->First();
    if (q_mem->RecordCount() > 0)
        tv_item->SetFocusedRowIndex(0);
}

// The result is always true; b_saveClick() ignores it and learns of a failure only through an
// exception. The value travels as text in pvalues, while pvalue and plang are passed as null.
bool Tnissan_margin_frm::write_item(const QString &code, const QString &description, const QString &value)
{
    RunRegisterProc(QStringLiteral("IMPORT_MARGIN"), {{QStringLiteral("pcode"), code},
                                                      {QStringLiteral("pdesc"), description},
                                                      {QStringLiteral("pvalues"), value},
                                                      {QStringLiteral("pvalue"), QVariant()},
                                                      {QStringLiteral("plang"), QVariant()},
                                                      {QStringLiteral("pcommit"), QStringLiteral("y")}});
    return true;
}

// Writes the rows whose id is 0 or less. With loaded rows of ids 7 and 8 and two pasted rows below
// them, the first two are skipped and the pasted ones, reading as 0, are sent.
void Tnissan_margin_frm::b_saveClick()
{
    const TField *code = q_mem->FindField(QStringLiteral("margin_code"));
    const TField *value = q_mem->FindField(QStringLiteral("margin_value"));
    const TField *description = q_mem->FindField(QStringLiteral("description"));
    const TField *id = q_mem->FindField(QStringLiteral("margin_id"));
    tv_item->setUpdatesEnabled(false);
    const auto finish = [this] {
        // Repainting comes back first, so a refresh() that throws can't leave the grid frozen.
        tv_item->setUpdatesEnabled(true);
        refresh();
        b_save->setEnabled(false);
    };
    try {
        for (int r = 0; r < q_mem->RecordCount(); ++r)
            if (q_mem->ValueAt(r, id).toInt() <= 0)
                write_item(q_mem->ValueAt(r, code).toString(), q_mem->ValueAt(r, description).toString(),
                           q_mem->ValueAt(r, value).toString());
    } catch (...) {
        // Rows written before the error stay written (each call commits): the list comes
        // back from the server and the error goes on to the error trap.
        try {
            finish();
        } catch (const std::exception &) {
            // The save's own error is the one to show.
        }
        // The inner handler has ended by now, so this rethrows the save's error and not one from
        // finish().
        throw;
    }
    // Outside the try block, so an error while reloading after a good save doesn't run finish() a
    // second time.
    finish();
}
