/*
 * Runs two modal editors for a single draft line of an internal voucher: a mixed line priced by
 * quantity, and a vehicle line tied to a car found by its order number. Each entry function checks
 * the right and opens its dialog on a copy of the caller's arguments. The constructor fills the
 * fields while m_loading holds the handlers back; afterwards, leaving a field recalculates or
 * opens a chooser. OK verifies the fields, packs them into a TMoveTempItem and closes the dialog
 * only when Tdata_mod has written it. The car's guid is kept beside the order number and is
 * dropped when the number is retyped.
 */
#include "invoicing/intvoucher/intvoucheritems.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace inv = qiro::invoicing;

namespace {

// The type a mixed line is written under; a vehicle line is written under the type its arguments
// carry.
constexpr int kMixedItem = 7;

QSpinBox *ivItemNo(QWidget *parent, const char *name, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    // The range has to be set before the value: a new spin box stops at 99, so item number 150
    // would be cut to 99. Values outside the range are clamped, -1 to 0 and 120000 to 99999.
    s->setRange(0, 99999);
    s->setValue(value);
    return s;
}

// The text is shown exactly as given; the mixed line upper-cases its number before the call, the
// vehicle line does not.
TZCustomComboEdit *ivOrderNumber(QWidget *parent, const QString &orderNo)
{
    auto *e = new TZCustomComboEdit(parent);
    e->setObjectName(QStringLiteral("ZEdit1"));
    e->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    e->setText(orderNo);
    return e;
}

// The focus moves only after the message is closed, so the user lands in the field to correct. The
// widget may be null, as for the vehicle line's booking title, which has no field; a hidden or
// disabled widget is passed over.
void ivWarn(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
}

// A project's name by its guid (empty for none).
QString ivProjectName(const QString &guid)
{
    if (guid.isEmpty())
        return QString();
    // A result without PROJ_NAME gives an empty name, so an unknown guid looks the same as no
    // project.
    return qiro::masterdata::RegisterQueryRow(QStringLiteral("select proj_name from projects where proj_id = :id"),
                                              {{QStringLiteral("id"), guid}})
        .value(QStringLiteral("PROJ_NAME"))
        .toString();
}

// The project row of a line editor, shown where projects are used: the project's name and
// the project register's chooser. The chosen guid goes into `guid`; Delete in the name
// clears it (see ivProjectKey).
void ivProjectRow(QWidget *owner, QFormLayout *form, QLabel *&label, QLineEdit *&edit, QPushButton *&button,
                  QString &guid, bool editable)
{
    // The label, edit and button parameters are references to the form's own pointers and are set
    // here, so the form can install its event filter on the edit only after this call.
    label = new QLabel(GetLangText(0, QStringLiteral("Projekt")), owner);
    label->setObjectName(QStringLiteral("l_project"));
    edit = new QLineEdit(ivProjectName(guid), owner);
    edit->setObjectName(QStringLiteral("e_project"));
    // Read-only rather than disabled: the field must still take the focus to receive the Delete
    // key that ivProjectKey handles.
    edit->setReadOnly(true);
    button = inv::NewButton(owner, "b_prjsel", 0, "...");
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    form->addRow(label, row);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module projects count as unused. The widgets are created all the same and
    // only hidden, so the form's pointers are valid in either case.
    const bool used = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(edit), static_cast<QWidget *>(button)})
        w->setVisible(used);
    button->setEnabled(editable);
    QLineEdit *name = edit;
    // The guid is captured by reference and must outlive the dialog. Both forms pass the field of
    // their arguments, which belong to the working copy declared before the form in the entry
    // function. The edit is captured through a local pointer copy, not through the reference
    // parameter.
    QObject::connect(button, &QPushButton::clicked, owner, [owner, name, &guid] {
        // The project register's chooser (mode 0) gives back the guid and the name.
        QString chosen = guid, chosenName;
        if (!TNeighbourServices::SelectProject(owner, 0, chosen, chosenName))
            return;
        guid = chosen;
        // A chooser that returns no name has it looked up by the guid, so the field does not stay
        // blank for a known project.
        name->setText(chosenName.isEmpty() ? ivProjectName(chosen) : chosenName);
    });
}

// Delete in the project's name forgets the project.
bool ivProjectKey(QObject *watched, QEvent *event, QLineEdit *edit, QString &guid, bool editable)
{
    // The event type is tested before the cast, since only a key press may be treated as a
    // QKeyEvent. A true result tells the calling filter to swallow the key; in a line that is not
    // editable Delete passes through and the project stays.
    if (watched != edit || event->type() != QEvent::KeyPress || !editable ||
        static_cast<QKeyEvent *>(event)->key() != Qt::Key_Delete)
        return false;
    guid.clear();
    edit->clear();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Mixed line

Tintvitem_1_frm::Tintvitem_1_frm(TIntVoucherMixedItemArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("intvitem_1_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Belső bizonylat - vegyes tétel")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Price and net value use the home currency's decimals, or none when there is no data module;
    // the quantity has two regardless.
    const int home = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    item_no = ivItemNo(this, "item_no", args.itemNo);
    jogcim_choi = new QComboBox(this);
    jogcim_choi->setObjectName(QStringLiteral("jogcim_choi"));
    jogcim_szoveg = new QLineEdit(this);
    jogcim_szoveg->setObjectName(QStringLiteral("jogcim_szoveg"));
    jogcim_szoveg->setEnabled(false);
    Edit2 = new QLineEdit(args.description, this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(80);
    Edit1 = new QLineEdit(args.memo, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ne_q = inv::NewAmountEdit(this, "ne_q", 2);
    ne_price = inv::NewAmountEdit(this, "ne_price", home);
    inv::MarkRequired(ne_q);
    inv::MarkRequired(ne_price);
    ne_netto = inv::NewAmountEdit(this, "ne_netto", home);
    dbc_unit = new QComboBox(this);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    ZEdit1 = ivOrderNumber(this, args.orderNo.toUpper());
    bOk = inv::NewButton(this, "bOk", 0, "OK");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Mégsem");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Tételszám")), item_no);
    auto *book = new QHBoxLayout;
    book->addWidget(jogcim_choi);
    book->addWidget(jogcim_szoveg, 1);
    form->addRow(GetLangText(1001415, QStringLiteral("Jogcím")), book);
    form->addRow(GetLangText(1002007, QStringLiteral("Description")), Edit2);
    form->addRow(GetLangText(0, QStringLiteral("Mennyiség")), ne_q);
    form->addRow(GetLangText(1002080, QStringLiteral("Unit")), dbc_unit);
    form->addRow(GetLangText(0, QStringLiteral("Nettó ár")), ne_price);
    form->addRow(GetLangText(0, QStringLiteral("Összesen")), ne_netto);
    form->addRow(GetLangText(0, QStringLiteral("Saját rendelési szám")), ZEdit1);
    form->addRow(GetLangText(2102166, QStringLiteral("Megjegyzés")), Edit1);
    ivProjectRow(this, form, l_project, e_project, b_prjsel, m_args.projectGuid, args.editable);
    inv::LayOutFormAndButtons(this, form, bOk, b_cancel);

    // The net value is taken as stored, not computed, so a net that differs from quantity times
    // price survives opening. It is recalculated once the focus leaves the quantity or the price.
    ne_netto->SetValue(args.net);
    ne_q->SetValue(args.quantity);
    ne_price->SetValue(args.price);
    m_carGuid = args.carGuid;
    // The booking titles of internal vouchers; one not in the list is not kept.
    jogcim_choi->addItem(QString(), 0);
    if (auto *lists = Tbase_datas_modul::Instance()) {
        for (const QVariantMap &row : inv::LookupRows(lists->GetInvbookDS(0, QStringLiteral("0"), 3, 0))) {
            jogcim_choi->addItem(row.value(QStringLiteral("K_JOGC_ID")).toString(), row.value(QStringLiteral("BOOK_ID")));
            // The whole lookup row is kept with the entry, beside the id, so that
            // jogcim_choiChange can show the title's name without another lookup.
            jogcim_choi->setItemData(jogcim_choi->count() - 1, row, Qt::UserRole + 1);
        }
        dbc_unit->addItem(QString(), 0);
        for (const QVariantMap &row : inv::LookupRows(lists->GetArtUnitDS())) {
            // UNIT_ID serves only where the row has no ART_UNIT_ID column at all.
            dbc_unit->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                              row.value(QStringLiteral("ART_UNIT_ID"), row.value(QStringLiteral("UNIT_ID"))));
        }
    }
    // A title that is not found gives a negative index, which becomes 0, the blank entry with id
    // 0; verify then demands a new choice before the line can be written.
    jogcim_choi->setCurrentIndex(std::max(0, inv::IndexOfKey(jogcim_choi, args.bookId)));
    // The change signal is not connected yet, so the name is filled in here by hand. An empty
    // description takes the title's name, just as it does on a later change.
    if (jogcim_choi->currentIndex() > 0) {
        jogcim_szoveg->setText(jogcim_choi->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString());
        // The title's beginning is what is read.
        jogcim_szoveg->setCursorPosition(0);
        if (Edit2->text().isEmpty())
            Edit2->setText(jogcim_szoveg->text());
    }
    // The unit is matched by its name, not by an id. An empty or unknown name selects the blank
    // entry, and the line is then written with unit id 0.
    const int unit = dbc_unit->findText(args.unitName);
    dbc_unit->setCurrentIndex(args.unitName.isEmpty() || unit < 0 ? 0 : unit);
    // From here on the exit and change handlers act; the filling above must be finished by now.
    m_loading = false;
    bOk->setEnabled(args.editable);
    for (QWidget *w : {static_cast<QWidget *>(item_no), static_cast<QWidget *>(jogcim_choi), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(ne_q), static_cast<QWidget *>(ne_price),
                       static_cast<QWidget *>(ne_netto), static_cast<QWidget *>(dbc_unit), static_cast<QWidget *>(ZEdit1)})
        w->setEnabled(args.editable);
    ne_q->installEventFilter(this);
    ne_price->installEventFilter(this);
    jogcim_choi->installEventFilter(this);
    e_project->installEventFilter(this);
    connect(jogcim_choi, &QComboBox::currentIndexChanged, this, &Tintvitem_1_frm::jogcim_choiChange);
    connect(ZEdit1, &TZCustomComboEdit::OnButtonClick, this, &Tintvitem_1_frm::ZEdit1ButtonClick);
    // The signal has to be textEdited, which is raised by typing but not by setText. With
    // textChanged, the number set by ZEdit1ButtonClick would run ZEdit1Change as well.
    connect(ZEdit1, &QLineEdit::textEdited, this, &Tintvitem_1_frm::ZEdit1Change);
    connect(bOk, &QPushButton::clicked, this, &Tintvitem_1_frm::bOkClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    (args.editable ? static_cast<QWidget *>(jogcim_choi) : b_cancel)->setFocus();
    FinishCreate();
}

bool Tintvitem_1_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (ivProjectKey(watched, event, e_project, m_args.projectGuid, m_args.editable))
        return true;
    // Alt+Down in the booking title opens the chooser.
    if (watched == jogcim_choi && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier)) {
            jogcim_choiButtonClick();
            return true;
        }
    }
    // The exit handlers run before the widget itself sees the event, which then goes on to the
    // base class. Leaving the quantity or price recalculates the net at once, whereas
    // jogcim_choiExit only queues its check.
    if (event->type() == QEvent::FocusOut && !m_loading) {
        if (watched == ne_q)
            ne_qExit();
        else if (watched == ne_price)
            ne_priceExit();
        if (watched == jogcim_choi)
            jogcim_choiExit();
    }
    return TZForm::eventFilter(watched, event);
}

void Tintvitem_1_frm::jogcim_choiExit()
{
    if (!m_args.editable)
        return;
    // The focus has its new owner only once the leaving is done.
    QTimer::singleShot(0, this, [this] {
        // By the time this runs the dialog may have closed or a title may have been chosen. Going
        // to Cancel must not open a chooser, or a line without a title could not be abandoned in
        // peace.
        if (isVisible() && jogcim_choi->currentData().toInt() <= 0 && QApplication::focusWidget() != b_cancel)
            jogcim_choiButtonClick();
    });
}

void Tintvitem_1_frm::ZEdit1Change(const QString &text)
{
    // The guid belongs to the number chosen before, so typing even one character drops it; the
    // line can still be written, with the number alone.
    if (!m_loading)
        m_carGuid.clear();
    // Typed "ab12" becomes "AB12". Setting the text does not raise textEdited, so the handler is
    // not entered again.
    if (text != text.toUpper())
        ZEdit1->setText(text.toUpper());
}

void Tintvitem_1_frm::jogcim_choiButtonClick()
{
    if (!m_args.editable)
        return;
    QString code = jogcim_choi->currentText().trimmed(), name;
    int index = 0, bookId = jogcim_choi->currentData().toInt();
    // The code and the id go in as the starting choice and come back changed. A cancelled chooser,
    // or an id of 0 or less, leaves the selection as it was.
    if (!ChooseJogcim(this, code, name, 0, QStringLiteral("0"), 3, nullptr, index, bookId) || bookId <= 0)
        return;
    int at = inv::IndexOfKey(jogcim_choi, bookId);
    if (at < 0) {
        // A title the editor's list does not hold is taken as the chooser gave it.
        jogcim_choi->addItem(code, bookId);
        at = jogcim_choi->count() - 1;
        // The added entry carries the same keys as the list's rows and must have them before it is
        // selected, because jogcim_choiChange reads the name from this data.
        jogcim_choi->setItemData(at, QVariantMap{{QStringLiteral("BOOK_ID"), bookId},
                                                 {QStringLiteral("K_JOGC_ID"), code},
                                                 {QStringLiteral("K_JOGC_MEGNEVEZES"), name}},
                                 Qt::UserRole + 1);
    }
    // Selecting another entry runs jogcim_choiChange, which fills in the name; selecting the
    // current one again raises no signal and changes nothing.
    jogcim_choi->setCurrentIndex(at);
}

void Tintvitem_1_frm::jogcim_choiChange()
{
    if (m_loading)
        return;
    const QVariantMap row = jogcim_choi->currentData(Qt::UserRole + 1).toMap();
    jogcim_szoveg->setText(row.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString());
    jogcim_szoveg->setCursorPosition(0);
    // A filled description is never overwritten: after a first title has supplied it, choosing a
    // second title changes the name shown but leaves the description.
    if (Edit2->text().isEmpty())
        Edit2->setText(jogcim_szoveg->text());
}

void Tintvitem_1_frm::ne_qExit()
{
    if (m_loading)
        return;
    // A quantity left at 0 becomes 1 before the net is computed, so a price of 1500 gives a net of
    // 1500.
    if (ne_q->Value() == 0)
        ne_q->SetValue(1);
    ne_priceExit();
}

void Tintvitem_1_frm::ne_priceExit()
{
    if (m_loading)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const double q = ne_q->Value();
    // With no decimals, 2.25 times 1999 is 4497.75 and the net becomes 4498. While the quantity is
    // still 0 the price alone is taken. A net typed by hand is replaced here, even when neither
    // quantity nor price has changed.
    const double value = q == 0 ? ne_price->Value() : q * ne_price->Value();
    ne_netto->SetValue(Tdata_mod::RoundDecimals(dm ? dm->DefaultCurrencyData().currency_decimal : 0, value));
}

void Tintvitem_1_frm::ZEdit1ButtonClick()
{
    inv::TVehicleOrderChoice choice;
    choice.orderNo = ZEdit1->text().trimmed().toUpper();
    // The number and the guid are taken together. Cancelling keeps the typed number but drops the
    // car.
    if (inv::ChooseVehicleOrder(choice)) {
        ZEdit1->setText(choice.orderNo);
        m_carGuid = choice.carGuid;
    } else {
        m_carGuid.clear();
    }
}

// The checks stop at the first failure, so one warning is shown at a time. Only a net of exactly 0
// is refused, a negative one passes, and a description of blanks counts as empty.
bool Tintvitem_1_frm::verify()
{
    if (ne_netto->Value() == 0) {
        ivWarn(1003916, "A nettó érték nem lehet 0!", ne_netto);
        return false;
    }
    if (jogcim_choi->currentData().toInt() <= 0) {
        ivWarn(1004388, "Jogcím kötelező!", jogcim_choi);
        return false;
    }
    if (Edit2->text().trimmed().isEmpty()) {
        ivWarn(1004389, "Megnevezés kötelező!", Edit2);
        return false;
    }
    return true;
}

void Tintvitem_1_frm::bOkClick()
{
    if (!bOk->isEnabled())
        return;
    // Enter can trigger OK while a field still has the focus. Moving the focus first makes that
    // field's exit handler run, so with quantity 2 and the price just changed from 100 to 120,
    // verify and the write see a net of 240, not 200.
    bOk->setFocus();
    // A negative draft line id ends here without a message and nothing is written.
    if (!verify() || m_args.tempItemId < 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TMoveTempItem item;
    item.itemNo = item_no->value();
    item.arvId = jogcim_choi->currentData().toInt();
    item.description = Edit2->text();
    item.quantity = ne_q->Value();
    item.qMultiplayer = 1;
    item.price = ne_price->Value();
    item.value = ne_netto->Value();
    item.memo = Edit1->text();
    item.originalId = m_args.originalItemId;
    item.unitId = dbc_unit->currentData().toInt();
    // The car's guid travels in serialNumber; it is empty when the order number was typed and no
    // car chosen.
    item.serialNumber = m_carGuid;
    item.lstHide = QStringLiteral("U");
    item.orderNo = ZEdit1->text().trimmed().toUpper();
    item.projectGuid = m_args.projectGuid;
    // The write may change the id, so it works on a local copy, and the arguments take it over
    // only on success. After a failure the dialog stays open with the input intact.
    int id = m_args.tempItemId;
    if (!dm->WriteMoveTempItem1Short(id, m_args.tempHeadId, kMixedItem, item))
        return;
    m_args.tempItemId = id;
    accept();
}

bool EditInternalVoucherMixedItem(QWidget *owner, TIntVoucherMixedItemArgs &args)
{
    // The edit right is needed even to open a line that is not editable. This check also
    // guarantees the data module that bOkClick uses without testing it.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    TIntVoucherMixedItemArgs working = args;
    Tintvitem_1_frm form(working, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    // Only the id is handed back; the edited values are in the draft line it names, and the
    // caller's other fields keep their old contents.
    args.tempItemId = working.tempItemId;
    return true;
}

// ---------------------------------------------------------------------------------------
// Vehicle line

Tintvitem_frm::Tintvitem_frm(TIntVoucherVehicleItemArgs &args, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("intvitem_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Belső bizonylat - autó tétel")));
    CurrencyEdit6 = ivItemNo(this, "CurrencyEdit6", args.itemNo);
    Edit2 = new QLineEdit(args.description, this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(80);
    // The description cannot be typed here: it comes from the arguments or, when that is empty,
    // from the booking title's name.
    Edit2->setEnabled(false);
    Edit1 = new QLineEdit(args.memo, this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ne_netto = inv::NewAmountEdit(this, "ne_netto", 2);
    ne_netto->SetValue(args.net);
    ZEdit1 = ivOrderNumber(this, args.orderNo);
    bOk = inv::NewButton(this, "bOk", 0, "OK");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Mégsem");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Tételszám")), CurrencyEdit6);
    form->addRow(GetLangText(1002007, QStringLiteral("Description")), Edit2);
    form->addRow(GetLangText(0, QStringLiteral("Saját rendelési szám")), ZEdit1);
    form->addRow(GetLangText(0, QStringLiteral("Nettó érték")), ne_netto);
    form->addRow(GetLangText(2102166, QStringLiteral("Memo")), Edit1);
    ivProjectRow(this, form, l_project, e_project, b_prjsel, m_args.projectGuid, args.editable);
    inv::LayOutFormAndButtons(this, form, bOk, b_cancel);

    m_carGuid = args.carGuid;
    // Types 9 and 10 fix the kind of vehicle at the start; for another type it stays empty, and
    // the chooser is then opened with '*'.
    m_kind = args.itemType == 9 ? QStringLiteral("U") : args.itemType == 10 ? QStringLiteral("H") : QString();
    // The booking title's field is not shown here: a title the list of the direction does
    // not hold is kept as given.
    m_bookId = args.bookId;
    if (auto *lists = Tbase_datas_modul::Instance()) {
        // The list serves only to name the title. The first match fills the description, and after
        // that the test for an empty text stops further rows from replacing it.
        for (const QVariantMap &row :
             inv::LookupRows(lists->GetInvbookDS(args.direction, QStringLiteral("0"), 3, -1)))
            if (row.value(QStringLiteral("BOOK_ID")).toInt() == args.bookId && args.bookId > 0 && Edit2->text().isEmpty())
                Edit2->setText(row.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString());
    }
    m_loading = false;
    bOk->setEnabled(args.editable);
    for (QWidget *w : {static_cast<QWidget *>(CurrencyEdit6), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(ne_netto), static_cast<QWidget *>(ZEdit1)})
        w->setEnabled(args.editable);
    ZEdit1->installEventFilter(this);
    e_project->installEventFilter(this);
    connect(ZEdit1, &TZCustomComboEdit::OnButtonClick, this, &Tintvitem_frm::ZEdit1ButtonClick);
    connect(ZEdit1, &QLineEdit::textEdited, this, &Tintvitem_frm::ZEdit1Change);
    connect(bOk, &QPushButton::clicked, this, &Tintvitem_frm::bOkClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    (args.editable ? static_cast<QWidget *>(ZEdit1) : b_cancel)->setFocus();
    FinishCreate();
}

bool Tintvitem_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (ivProjectKey(watched, event, e_project, m_args.projectGuid, m_args.editable))
        return true;
    if (watched == ZEdit1 && event->type() == QEvent::FocusOut && !m_loading)
        ZEdit1Exit();
    return TZForm::eventFilter(watched, event);
}

void Tintvitem_frm::ZEdit1Change()
{
    if (m_loading)
        return;
    // Both values describe the car chosen earlier. With the guid empty, leaving the field opens
    // the chooser and verify refuses the line until a car is chosen.
    m_carGuid.clear();
    m_kind.clear();
}

void Tintvitem_frm::ZEdit1Exit()
{
    // The focus has its new owner only once the leaving is done.
    QTimer::singleShot(0, this, [this] {
        // Only a number typed without a chosen car opens the chooser; an empty field can be left
        // freely, and so can any number when going to Cancel. After a cancelled choice the guid is
        // still empty, so leaving the field again asks again.
        if (isVisible() && m_carGuid.isEmpty() && !ZEdit1->text().trimmed().isEmpty() &&
            QApplication::focusWidget() != b_cancel)
            ZEdit1ButtonClick();
    });
}

void Tintvitem_frm::ZEdit1ButtonClick()
{
    inv::TVehicleOrderChoice choice;
    choice.orderNo = ZEdit1->text().trimmed();
    choice.kind = m_kind.isEmpty() ? QChar(u'*') : m_kind.at(0);
    choice.excludeClosed = true;
    // Both ends are included: voucher types 9 and 12 are restricted, 8 and 13 are not. Restricted
    // types have handedOverEnabled switched off.
    const bool restricted = m_args.voucherType >= 9 && m_args.voucherType <= 12;
    choice.handedOverEnabled = !restricted;
    choice.receivedEnabled = true;
    // Vehicles of other sites: not for the restricted kinds, except in the Czech and
    // Slovak installations.
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString locality = dm ? dm->LocalityVersion() : QString();
    // Type 8 may choose from other sites anywhere, type 10 only where the locality is CZ or SK.
    // Without the data module the locality is empty, so restricted types get no other sites.
    choice.otherSites = !restricted || locality == QLatin1String("CZ") || locality == QLatin1String("SK");
    choice.transferMode = m_args.direction;
    // Item type 10 is the one type chosen without the brand restriction.
    choice.brandRestriction = m_args.itemType != 10;
    // Cancelling keeps the number, car and kind as they were, unlike in the mixed line, where it
    // drops the car.
    if (!inv::ChooseVehicleOrder(choice))
        return;
    m_loading = true;
    ZEdit1->setText(choice.orderNo);
    m_loading = false;
    m_carGuid = choice.carGuid;
    // '*' and a null character are both stored as empty, which the next opening turns back into
    // '*'.
    m_kind = choice.kind.isNull() || choice.kind == u'*' ? QString() : QString(choice.kind);
}

bool Tintvitem_frm::verify()
{
    if (m_carGuid.isEmpty()) {
        ivWarn(1003621, "Nincs jármű kiválasztva!", ZEdit1);
        return false;
    }
    // The title came with the arguments and cannot be changed in this dialog, so the warning has
    // no field to send the focus to.
    if (m_bookId <= 0) {
        ivWarn(1004388, "Jogcím kötelező!", nullptr);
        return false;
    }
    return true;
}

void Tintvitem_frm::bOkClick()
{
    if (!bOk->isEnabled())
        return;
    bOk->setFocus();
    if (!verify() || m_args.tempItemId < 0)
        return;
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    item.arvId = m_bookId;
    item.description = Edit2->text();
    item.quantity = 1;
    item.qMultiplayer = 1;
    // A vehicle line is one piece, so the net value serves as both unit price and line value;
    // 4500000 is written as 1 times 4500000.
    item.price = ne_netto->Value();
    item.value = ne_netto->Value();
    item.memo = Edit1->text();
    item.serialNumber = m_carGuid;
    // The kind comes from the chosen car or, if none was chosen anew, from the item type; the
    // mixed line writes a fixed value here.
    item.lstHide = m_kind;
    item.orderNo = ZEdit1->text().trimmed();
    item.originalId = m_args.originalItemId;
    item.projectGuid = m_args.projectGuid;
    int id = m_args.tempItemId;
    // As in the mixed line, a failed write keeps the dialog open and the arguments' id unchanged.
    if (!Tdata_mod::Instance()->WriteMoveTempItem1Short(id, m_args.tempHeadId, m_args.itemType, item))
        return;
    m_args.tempItemId = id;
    accept();
}

bool EditInternalVoucherVehicleItem(QWidget *owner, TIntVoucherVehicleItemArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    // The dialog changes the project guid in its arguments as soon as a project is chosen or
    // deleted, so the copy is what makes Cancel leave the caller's values untouched.
    TIntVoucherVehicleItemArgs working = args;
    Tintvitem_frm form(working, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    args.tempItemId = working.tempItemId;
    return true;
}
