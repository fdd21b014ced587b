/*
 * Maintains the links between maker codes and makes in a list window that works directly on a data
 * set borrowed from Tbase_datas_modul. The row id tells the state of a link: rows pasted into the
 * grid have none until they are saved, are drawn differently and cannot be modified. A single link
 * goes through the small dialog, which writes to the server itself and hands back the row id, and
 * the window then updates the borrowed set to match. Pasted links are collected and sent in one
 * call by Save, after which the list is reloaded. Closing the window while Save is still enabled
 * also reloads it, which drops the unsaved rows.
 */
#include "parts/registers/vinmakes.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace md = qiro::masterdata;

namespace {

// Gives null for a missing source; the callers test for that before they touch the set.
TDataSet *dataSetOf(TDataSource *source)
{
    return source ? source->DataSet() : nullptr;
}

// A row the server holds has its row id; a pasted one reads empty (or 0).
bool savedRow(const QVariant &rowId)
{
    // A missing value turns into empty text and therefore counts as not saved, just like "0" or "
    // 0 ".
    const QString text = rowId.toString().trimmed();
    return !text.isEmpty() && text != QLatin1String("0");
}

} // namespace

Tvin_wmi_brand_frm::Tvin_wmi_brand_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("vin_wmi_brand_frm"));
    setWindowTitle(StText(1012499, "Alvázszám - Gyártmány kapcsolatok"));
    grid = new TZcxGrid(this);
    b_new = StButton(this, "b_new", 1000045, "New");
    b_modify = StButton(this, "b_modify", 1000046, "Modify");
    b_delete = StButton(this, "b_delete", 1000141, "Delete");
    b_save = StButton(this, "b_save", 1104508, "Mentés");
    b_close = StButton(this, "b_close", 1000037, "Close");
    // Besides guarding the button, this enabled state is the window's mark for unsaved pasted
    // rows: pasting sets it, a finished save clears it, and done reads it.
    b_save->setEnabled(false);
    // Must be known before bindList, which copies it into the grid's paste option and uses it for
    // the button states.
    m_mayEdit = HasRight(QStringLiteral("service_params"), false);
    b_new->setEnabled(m_mayEdit);
    // Needs the buttons to exist already, because it ends in RowChanged, which enables or disables
    // b_delete and b_modify.
    bindList(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete, b_save})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(520, 480);
    connect(b_new, &QPushButton::clicked, this, StGuarded(this, [this] { b_newClick(); }));
    connect(b_modify, &QPushButton::clicked, this, StGuarded(this, [this] { b_modifyClick(); }));
    connect(b_delete, &QPushButton::clicked, this, StGuarded(this, [this] { b_deleteClick(); }));
    connect(b_save, &QPushButton::clicked, this, StGuarded(this, [this] { b_saveClick(); }));
    // reject ends in done, so closing with this button also clears out unsaved pasted rows.
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
}

Tvin_wmi_brand_frm::~Tvin_wmi_brand_frm()
{
    // The source is borrowed and not deleted here, so the view lets go of it before the window's
    // widgets are destroyed.
    if (tv)
        tv->SetDataSource(nullptr);
}

// The first call creates the view and hooks up its handlers; later calls only swap the data
// source, so the handlers are not connected twice. With reload set, a fresh list is requested.
void Tvin_wmi_brand_frm::bindList(bool reload)
{
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    m_source = bd ? bd->GetVinWmiBrandDS(reload) : nullptr;
    if (!tv) {
        tv = md::CreateRegisterView(grid,
                                    {{.field = QStringLiteral("WMI"), .caption = QStringLiteral("Kód"), .sorted = true},
                                     {.field = QStringLiteral("BRAND"), .caption = QStringLiteral("Gyártmány")}},
                                    m_source);
        tv->OptionsData.Pasting = m_mayEdit;
        tv->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) {
            b_save->setEnabled(true);
            RowChanged();
        };
        // Pasted links not saved yet stand out.
        tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
            // A row number in the view is not a position in the set, since the view is sorted by
            // code: the first visible row may be position 7 of the set. RowPosition translates
            // between the two.
            TDataSet *set = dataSetOf(m_source);
            const TField *id = set ? set->FindField(QStringLiteral("ROWID")) : nullptr;
            if (id && row >= 0 && row < tv->RowCount() && !savedRow(set->ValueAt(tv->RowPosition(row), id)))
                ApplyGridRowStyle(text, brush, 91, selected, tv->hasFocus());
        };
        connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { RowChanged(); });
    } else {
        tv->SetDataSource(m_source);
    }
    RowChanged();
}

// Without a set, the field or a focused row the result is an invalid value, which callers read as
// empty text or 0.
QVariant Tvin_wmi_brand_frm::currentValue(const char *field) const
{
    TDataSet *set = dataSetOf(m_source);
    const int row = tv ? tv->FocusedRowIndex() : -1;
    const TField *f = set ? set->FindField(QLatin1String(field)) : nullptr;
    if (!f || row < 0 || row >= tv->RowCount())
        return {};
    return set->ValueAt(tv->RowPosition(row), f);
}

void Tvin_wmi_brand_frm::RowChanged()
{
    const bool rows = tv && tv->RowCount() > 0;
    b_delete->setEnabled(m_mayEdit && rows);
    // Modify needs a row the server holds, while Delete also works on pasted rows.
    b_modify->setEnabled(m_mayEdit && rows && savedRow(currentValue("ROWID")));
}

void Tvin_wmi_brand_frm::b_newClick()
{
    QString code, name;
    int brand = 0;
    // The link is already written on the server when this returns a row id; an empty one means
    // cancelled or not written.
    const QString rowId = EditVinMakeLink(code, name, brand, 0);
    if (rowId.isEmpty())
        return;
    TDataSet *set = dataSetOf(m_source);
    if (!set)
        return;
    // The link is appended to the set in hand. A reload would bring it in too, but would drop
    // pasted rows that are not saved yet.
    set->Append();
    set->FieldByName(QStringLiteral("WMI"))->SetValue(code);
    set->FieldByName(QStringLiteral("BRAND"))->SetValue(name);
    set->FieldByName(QStringLiteral("BRAND_ID"))->SetValue(brand);
    set->FieldByName(QStringLiteral("ROWID"))->SetValue(rowId);
    set->Post();
    // Sorting comes first, because the new link may land anywhere in the list; it is then found
    // again by its row id and focused.
    tv->ApplyArrangement();
    for (int row = 0; row < tv->RowCount(); ++row)
        if (set->ValueAt(tv->RowPosition(row), set->FieldByName(QStringLiteral("ROWID"))).toString() == rowId)
            tv->SetFocusedRowIndex(row);
    RowChanged();
}

void Tvin_wmi_brand_frm::b_modifyClick()
{
    QString code = currentValue("WMI").toString(), name = currentValue("BRAND").toString();
    int brand = currentValue("BRAND_ID").toInt();
    const int row = tv->FocusedRowIndex();
    const QString rowId = EditVinMakeLink(code, name, brand, 1);
    TDataSet *set = dataSetOf(m_source);
    if (rowId.isEmpty() || !set || row < 0)
        return;
    // Record numbers start at 1 and positions at 0, so position 4 is record 5.
    set->SetRecNo(tv->RowPosition(row) + 1);
    set->Edit();
    // The code is not written back, as the dialog keeps it read-only when modifying. The row id is
    // replaced by the one the server returned.
    set->FieldByName(QStringLiteral("BRAND"))->SetValue(name);
    set->FieldByName(QStringLiteral("BRAND_ID"))->SetValue(brand);
    set->FieldByName(QStringLiteral("ROWID"))->SetValue(rowId);
    set->Post();
    RowChanged();
}

void Tvin_wmi_brand_frm::b_deleteClick()
{
    const int row = tv->FocusedRowIndex();
    TDataSet *set = dataSetOf(m_source);
    if (row < 0 || !set)
        return;
    if (AppMessageDlg(StText(2001084, "Biztosan törli?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // A pasted link that was never saved is only in the list.
    const QString code = currentValue("WMI").toString();
    if (savedRow(currentValue("ROWID")))
        md::RegisterCall(QStringLiteral("stock.delete_vin_wmi_brand"), {code});
    // The row leaves the list only after the server call has returned; if that throws, the link
    // stays visible.
    set->SetRecNo(tv->RowPosition(row) + 1);
    set->Delete();
    RowChanged();
}

void Tvin_wmi_brand_frm::b_saveClick()
{
    TDataSet *set = dataSetOf(m_source);
    if (!set)
        return;
    const TField *id = set->FindField(QStringLiteral("ROWID"));
    const TField *code = set->FindField(QStringLiteral("WMI"));
    const TField *brand = set->FindField(QStringLiteral("BRAND"));
    QVariantList codes, names;
    // Gathers the rows without a row id into two parallel lists, where codes[i] belongs to
    // names[i]. A pasted " abc " is sent as "ABC", and the make goes by name, not by id.
    for (int position = 0; position < set->RecordCount(); ++position)
        if (!id || !savedRow(set->ValueAt(position, id))) {
            codes << set->ValueAt(position, code).toString().trimmed().toUpper();
            names << set->ValueAt(position, brand).toString().trimmed();
        }
    if (!codes.isEmpty()) {
        // The wait cursor is taken off on both ways out, since each override must be matched by
        // one restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            md::RegisterCall(QStringLiteral("Stock.write_vin_wmi_brands"), {QVariant(codes), QVariant(names)});
        } catch (...) {
            // The pasted links stay in the list and can be corrected and saved again.
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
    // The reload brings the row ids of the links just written. Save is switched off only
    // afterwards, so if the reload throws, done still sees unsaved rows.
    bindList(true);
    b_save->setEnabled(false);
}

// Accepting, rejecting, Escape and closing the window all pass through done, so this covers each
// way out.
void Tvin_wmi_brand_frm::done(int result)
{
    // Pasted links that were not saved leave the session's list.
    if (b_save->isEnabled())
        StGuarded(this, [this] { bindList(true); })();
    TZForm::done(result);
}

Tvin_wmi_brand_insupd_frm::Tvin_wmi_brand_insupd_frm(int mode, QWidget *owner) : TZForm(owner), m_mode(mode)
{
    SetName(QStringLiteral("vin_wmi_brand_insupd_frm"));
    static const int captions[3] = {0, 0, 0};
    static const char *const texts[3] = {"Új kapcsolat", "Kapcsolat módosítása", "Kapcsolat megtekintése"};
    // The clamp keeps the index inside the arrays: a mode of 5 reads entry 2, and -1 reads entry
    // 0.
    setWindowTitle(StText(captions[std::clamp(mode, 0, 2)], texts[std::clamp(mode, 0, 2)]));
    ebx_Code = new QLineEdit(this);
    ebx_Code->setObjectName(QStringLiteral("ebx_Code"));
    ebx_Code->setMaxLength(30);
    // setText does not emit textEdited, so the handler does not call itself. It does move the
    // cursor to the end, hence the saved position, which lets the user type in the middle of the
    // code.
    connect(ebx_Code, &QLineEdit::textEdited, ebx_Code, [this](const QString &text) {
        const int at = ebx_Code->cursorPosition();
        ebx_Code->setText(text.toUpper());
        ebx_Code->setCursorPosition(at);
    });
    TBrand = new QLineEdit(this);
    TBrand->setObjectName(QStringLiteral("TBrand"));
    b_brand = new QToolButton(this);
    b_brand->setObjectName(QStringLiteral("b_brand"));
    b_brand->setText(QStringLiteral("..."));
    qiro::invoicing::MarkRequired(ebx_Code);
    qiro::invoicing::MarkRequired(TBrand);
    // A typed make is no chosen make until it is searched.
    connect(TBrand, &QLineEdit::textEdited, this, [this] { brandId = 0; });
    // Leaving the field with a typed name that has no id yet starts the search. Nothing is
    // searched while Cancel has the focus or the dialog is not visible, so the user can leave
    // without choosing a make.
    connect(TBrand, &QLineEdit::editingFinished, this, [this] {
        if (brandId == 0 && !TBrand->text().trimmed().isEmpty() && !btn_Cancel->hasFocus() && isVisible())
            b_brandClick();
    });
    auto *brandRow = new QHBoxLayout;
    brandRow->addWidget(TBrand, 1);
    brandRow->addWidget(b_brand);
    auto *form = new QFormLayout;
    form->addRow(StText(1000151, "&Kód"), ebx_Code);
    form->addRow(StText(2102162, "Gyártmány"), brandRow);
    QHBoxLayout *buttons = StOkCancelRow(this, btn_Ok, btn_Cancel, [this] { btn_OkClick(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The code can be entered only for a new link; modifying changes just the make, and viewing
    // changes nothing.
    ebx_Code->setReadOnly(mode != 0);
    TBrand->setReadOnly(mode == 2);
    b_brand->setEnabled(mode != 2);
    btn_Ok->setEnabled(mode != 2);
    connect(b_brand, &QToolButton::clicked, this, StGuarded(this, [this] { b_brandClick(); }));
}

void Tvin_wmi_brand_insupd_frm::b_brandClick()
{
    QString name = TBrand->text().trimmed();
    const int chosen = SearchBrand(brandId, name, false, false, false, false, false, QString(), false);
    if (chosen > 0) {
        brandId = chosen;
        // Setting the text from code does not emit textEdited, so the id stored just above is not
        // reset to 0. Without a choice both text and id stay as they were.
        TBrand->setText(name);
    }
}

void Tvin_wmi_brand_insupd_frm::btn_OkClick()
{
    if (!RequiredFieldsFilled(this))
        return;
    // Uses the same server procedure as the saving of pasted links, here with lists of one element
    // each.
    const QVariant result = md::RegisterCall(QStringLiteral("stock.write_vin_wmi_brands"),
                                             {QVariant(QVariantList{ebx_Code->text().trimmed().toUpper()}),
                                              QVariant(QVariantList{TBrand->text().trimmed()})});
    // An empty row id means no link was written, so the dialog stays open.
    rowId = result.toString().trimmed();
    if (!rowId.isEmpty())
        accept();
}

QString EditVinMakeLink(QString &code, QString &brandName, int &brandId, int mode)
{
    Tvin_wmi_brand_insupd_frm dialog(mode, QApplication::activeWindow());
    dialog.ebx_Code->setText(code);
    dialog.TBrand->setText(brandName);
    dialog.brandId = brandId;
    (mode == 0 ? dialog.ebx_Code : static_cast<QWidget *>(dialog.TBrand))->setFocus();
    // In view mode the result is empty even after OK, and on every empty return the caller's
    // variables are left untouched.
    if (dialog.exec() != QDialog::Accepted || mode == 2)
        return {};
    code = dialog.ebx_Code->text().trimmed().toUpper();
    brandName = dialog.TBrand->text().trimmed();
    brandId = dialog.brandId;
    return dialog.rowId;
}

void OpenVinMakeLinks(QWidget *)
{
    Tvin_wmi_brand_frm window(QApplication::activeWindow());
    window.exec();
}
