/*
 * Lists the fuel types from one query in a grid and adds or changes one at a time in a panel below
 * it. SetMode is the hub: entering browse reloads the list, while new and edit switch the list off
 * and show the panel. PetrolId ties the parts together: in browse it follows the grid's current
 * row, during an edit it names the row being saved, and after a reload it brings the cursor back.
 * Saving goes through an insert or an update procedure and then returns to browse, so the grid
 * shows what was stored.
 */
#include "fleet/triplog/petrollist.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "fleet/triplog/dmtrafic.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro::fleet {

// The tag selects the message by offset: tag 1 shows text 1001383, tag 13 shows 1001395. The field
// may be null or disabled; the message still appears and only the focus step is dropped.
void RefuseTripLogField(QWidget *field, int tag)
{
    QApplication::beep();
    ShowTextMessage(1001382 + tag);
    if (field && field->isEnabled())
        field->setFocus();
}

TFPetrolList::TFPetrolList(QWidget *owner)
    : TPetrolForm(owner, QStringLiteral("FPetrolList"), QSize(560, 420))
{
    setWindowTitle(GetTextById(1001242).remove(u'&'));
    qPetrol = std::make_unique<TZRpcClientDBQuery>();
    qPetrol->SetSession(TripLogSession());
    // Rows flagged as deleted are left out; "order by 2" sorts by the name, which paramsname looks
    // up in the language of LANGID.
    qPetrol->SetSql({QStringLiteral("select p.pet_id, paramsname('PPETROL', :LANGID, p.pet_id) pet_name, "
                                    "p.pet_validfrom, p.pet_price from ppetrol p where p.pet_flgdel = 'N' "
                                    "order by 2")});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(qPetrol.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{.field = QStringLiteral("PET_NAME"), .caption = QStringLiteral("Megnevezés"), .sorted = true},
         {.field = QStringLiteral("PET_VALIDFROM"), .caption = QStringLiteral("Érvényesség")},
         {.field = QStringLiteral("PET_PRICE"), .caption = QStringLiteral("Ár"),
          .displayFormat = QStringLiteral(",##0.00;-,##0.00")}},
        m_source.get());
    tv->installEventFilter(this);
    installEventFilter(this);

    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    e_name = new QLineEdit(pnl_edit);
    e_name->setObjectName(QStringLiteral("e_name"));
    e_name->setMaxLength(50);
    e_price = new TZCurrencyEdit(pnl_edit);
    e_price->setObjectName(QStringLiteral("e_price"));
    e_price->SetDecimalPlaces(2);
    e_price->SetMaxValue(99999999);
    de_validfrom = new QDateEdit(pnl_edit);
    de_validfrom->setObjectName(QStringLiteral("de_validfrom"));
    de_validfrom->setCalendarPopup(true);
    b_save = PetrolButton(pnl_edit, "b_save", "Mentés");
    b_save->setDefault(true);
    b_cancel = PetrolButton(pnl_edit, "b_cancel", "Mégsem");
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Megnevezés")), e_name);
    form->addRow(GetLangText(0, QStringLiteral("Ár (Ft / liter)")), e_price);
    form->addRow(GetLangText(0, QStringLiteral("Érvényes ettől")), de_validfrom);
    auto *editButtons = new QHBoxLayout;
    editButtons->addStretch(1);
    editButtons->addWidget(b_save);
    editButtons->addWidget(b_cancel);
    auto *editLayout = new QVBoxLayout(pnl_edit);
    editLayout->addLayout(form);
    editLayout->addLayout(editButtons);

    b_new = PetrolButton(this, "b_new", "&Új");
    b_edit = PetrolButton(this, "b_edit", "&Módosítás");
    b_ok = PetrolButton(this, "b_ok", "OK");
    b_close = PetrolButton(this, "b_close", "Be&zárás");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_new);
    buttons->addWidget(b_edit);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addWidget(pnl_edit);
    layout->addLayout(buttons);

    connect(b_new, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(b_edit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { SetMode(1); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // The id follows the cursor only in browse mode. During new or edit PetrolId belongs to the
    // panel, and a late data change must not replace the id that SaveClick will use.
    m_source->OnDataChange = [this](TDataSource *, TField *) {
        if (m_mode == 1 && qPetrol->Active() && !qPetrol->IsEmpty())
            PetrolId = qPetrol->FieldByName(QStringLiteral("PET_ID"))->AsInteger();
    };
    FinishCreate();
    // SetMode(1) opens the query for the first time, which can move the cursor and so touch
    // PetrolId; the value from before is put back.
    const int kept = PetrolId;
    SetMode(1);
    PetrolId = kept;
}

// Defined here because the header only forward-declares the types held by unique_ptr, and their
// destructors need the full definitions. m_source is declared after qPetrol and is therefore
// destroyed first, while its dataset still exists.
TFPetrolList::~TFPetrolList() = default;

void TFPetrolList::Reopen()
{
    // Opening the query and going to the first row can fire OnDataChange, which in browse mode
    // writes that row's id into PetrolId. Without this copy the remembered row would be lost
    // before GoToRemembered looks for it.
    const int kept = PetrolId;
    qPetrol->Close();
    SetTripParam(*qPetrol, QStringLiteral("LANGID"), TripLogLangId());
    qPetrol->Open();
    FormatGridColumns(tv, 2);
    if (!qPetrol->IsEmpty())
        qPetrol->First();
    PetrolId = kept;
    GoToRemembered();
}

void TFPetrolList::GoToRemembered()
{
    // -1 means that no row is remembered, and the cursor then stays where it is.
    if (PetrolId != -1 && qPetrol->Active())
        qPetrol->Locate(QStringLiteral("PET_ID"), PetrolId, 0);
}

void TFPetrolList::showEvent(QShowEvent *event)
{
    // The constructor has already loaded the list, so an id that the caller presets after
    // construction is looked up only here, when the window appears.
    TPetrolForm::showEvent(event);
    GoToRemembered();
}

void TFPetrolList::SetMode(int mode)
{
    // The mode is set before Reopen because OnDataChange tests it. Leaving the panel by b_cancel
    // also comes through here: after an edit the list returns to the edited row, after a new entry
    // PetrolId is -1 and the first row stays current.
    m_mode = mode;
    const bool browse = mode == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{grid, b_new, b_edit, b_ok, b_close})
        w->setEnabled(browse);
    pnl_edit->setVisible(!browse);
    if (browse) {
        Reopen();
        tv->setFocus();
    } else {
        e_name->setFocus();
    }
}

void TFPetrolList::NewClick()
{
    // The mode changes first, so OnDataChange no longer writes to PetrolId and the -1 set below
    // holds until the insert returns the new id.
    SetMode(0);
    e_name->clear();
    e_price->SetValue(0);
    de_validfrom->setDate(qiro::ClockToday());
    PetrolId = -1;
}

void TFPetrolList::EditClick()
{
    if (!qPetrol->Active() || qPetrol->IsEmpty())
        return;
    // Taken from the row itself, since PetrolId may still hold a preset id or the -1 that Reopen
    // put back.
    PetrolId = qPetrol->FieldByName(QStringLiteral("PET_ID"))->AsInteger();
    const QString name = qPetrol->FieldByName(QStringLiteral("PET_NAME"))->AsString().trimmed();
    const double price = qPetrol->FieldByName(QStringLiteral("PET_PRICE"))->AsFloat();
    const QDate from = qPetrol->FieldByName(QStringLiteral("PET_VALIDFROM"))->AsDateTime().date();
    SetMode(2);
    e_name->setText(name);
    e_price->SetValue(price);
    // QDateEdit ignores an invalid date and would go on showing the previous one, so a row without
    // a date gets today.
    de_validfrom->setDate(from.isValid() ? from : qiro::ClockToday());
}

void TFPetrolList::SaveClick()
{
    if (m_mode == 1)
        return;
    if (e_name->text().trimmed().isEmpty()) {
        QApplication::beep();
        ShowTextMessage(1001392);
        e_name->setFocus();
        return;
    }
    if (e_price->Value() <= 0) {
        QApplication::beep();
        ShowTextMessage(1001393);
        e_price->setFocus();
        return;
    }
    // These four parameters serve both procedures; an update adds the row's id and the flag that
    // keeps it among the undeleted rows. If a call throws, SetMode is not reached and the panel
    // keeps the input.
    QList<QPair<QString, QVariant>> params = {{QStringLiteral("PNAME"), e_name->text().trimmed()},
                                              {QStringLiteral("PPRICE"), e_price->Value()},
                                              {QStringLiteral("PVALIDFROM"), de_validfrom->date()},
                                              {QStringLiteral("PLANGID"), TripLogLangId()}};
    if (m_mode == 0) {
        // The insert returns the new id, by which the reload in SetMode(1) finds the new row.
        PetrolId = RunTripProc(QStringLiteral("PINSERT_PETROL"), params, true).toInt();
    } else {
        params.append({QStringLiteral("PID"), PetrolId});
        params.append({QStringLiteral("PFLGDEL"), QStringLiteral("N")});
        RunTripProc(QStringLiteral("PUPDATE_PETROL"), params);
    }
    SetMode(1);
}

bool TFPetrolList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Escape is the closing button's key: while a fuel type is edited that button is off.
        if (watched == this && key == Qt::Key_Escape) {
            // Escape is consumed even when the button is off; passed on, it could still close the
            // dialog and drop the edit.
            if (b_close->isEnabled())
                b_close->click();
            return true;
        }
        // Enter on the list opens the current row for editing, so it must be consumed here before
        // the dialog can treat it as a press of a default button.
        if (m_mode == 1 && watched == tv && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            EditClick();
            return true;
        }
        if (m_mode == 1 && key == Qt::Key_Insert) {
            NewClick();
            return true;
        }
    }
    return TPetrolForm::eventFilter(watched, event);
}

} // namespace qiro::fleet
