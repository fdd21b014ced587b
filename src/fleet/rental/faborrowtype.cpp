/*
 * Runs two modal dialogs and hands their results to callers through plain functions.
 * ChooseBorrowType builds the chooser, whose constructor queries fa_borrow_type at once, so the
 * row count is known before anything is shown. EditAssetUnavailability fills the period dialog's
 * fields, runs it and reads back the id; the write itself happens in write_data while the dialog
 * is still open. The results live in the dialogs, in the query's current row for one and in m_id
 * with m_written for the other, so they are read before the dialog object goes out of scope.
 */
#include "fleet/rental/faborrowtype.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro::fleet {

// The two buttons are created here and returned through the reference parameters, with the form as
// their owner. The form must not have a layout yet, because the QVBoxLayout made here installs
// itself as the form's own.
void BuildChooserLayout(TZForm *form, TZcxGrid *grid, TZcxGridDBTableView *tv, QPushButton *&ok,
                        QPushButton *&cancel)
{
    ok = new QPushButton(GetLangText(1000035, QStringLiteral("Ok")), form);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    cancel = new QPushButton(GetLangText(1000036, QStringLiteral("Mégsem")), form);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(form);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, form, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
    // The double-click handler runs after this call has returned, so it keeps its own copy of the
    // button's pointer. It goes through click(), so a double click takes the same path as the
    // button, with whatever else is connected to it.
    QPushButton *okButton = ok;
    QObject::connect(tv, &QAbstractItemView::doubleClicked, form, [okButton] {
        if (okButton->isEnabled())
            okButton->click();
    });
}

Tfa_choose_borrow_typ::Tfa_choose_borrow_typ(const QString &kindFilter, QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("fa_choose_borrow_typ"));
    setWindowTitle(GetLangText(2001975, QStringLiteral("Kölcsönzés típus kiválasztás")));
    q_borrow_type = std::make_unique<TZRpcClientDBQuery>();
    q_borrow_type->SetSession(TFaDataMod::Session());
    // Column 1 is the translated description, so the list is sorted by what the user reads and not
    // by id.
    q_borrow_type->SetSql({QStringLiteral(
        "select paramsname('FA_BORROW_TYPE', :pLangId, borrow_type_id) description, borrow_type_id, type, "
        "wkf_not_empty from fa_borrow_type where deleted is null and (:pType is null or type = :pType) order by 1")});
    TFaDataMod::SetParam(*q_borrow_type, QStringLiteral("pLangId"), TFaDataMod::LangId());
    // An empty filter is bound as a typed null, which makes the ":pType is null" branch true for
    // every row. A filter such as A leaves just the rows whose type equals A.
    TFaDataMod::SetParam(*q_borrow_type, QStringLiteral("pType"),
                         kindFilter.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(kindFilter));
    q_borrow_type->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_borrow_type.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid, {{.field = QStringLiteral("DESCRIPTION"), .textId = 1003326, .caption = QStringLiteral("Megnevezés")}},
        m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    BuildChooserLayout(this, grid, tv, b_ok, b_cancel);
    // With no rows Ok stays disabled, which also stops the double click, so Cancel is the button
    // left.
    b_ok->setEnabled(Rows() > 0);
    FinishCreate();
    resize(360, 300);
}

// Defined here because the header only forward-declares the query and the data source, and
// unique_ptr needs the full types to delete them. Members go in reverse order of declaration, so
// m_source is destroyed before the query it points at.
Tfa_choose_borrow_typ::~Tfa_choose_borrow_typ() = default;

int Tfa_choose_borrow_typ::Rows() const
{
    return q_borrow_type->Active() ? q_borrow_type->RecordCount() : 0;
}

// Reads the row the query stands on, so the caller makes sure there is one. Y and y both count as
// a required work order; any other value, an empty one included, does not.
TBorrowTypeChoice Tfa_choose_borrow_typ::Current() const
{
    TBorrowTypeChoice c;
    c.id = FaInt(q_borrow_type.get(), "BORROW_TYPE_ID");
    c.kind = FaText(q_borrow_type.get(), "TYPE");
    c.workOrderRequired = FaText(q_borrow_type.get(), "WKF_NOT_EMPTY").toLower() == u"y";
    return c;
}

// On false, choice keeps what the caller had in it.
bool ChooseBorrowType(const QString &kindFilter, TBorrowTypeChoice &choice, QWidget *owner)
{
    Tfa_choose_borrow_typ dialog(kindFilter, owner);
    if (dialog.Rows() == 1) {
        // The dialog is never run here, so no user has picked a row; First() puts the query on the
        // single one before Current() reads it.
        dialog.q_borrow_type->First();
        choice = dialog.Current();
        return true;
    }
    // The row test guards Current() against an accepted dialog whose list is empty.
    if (dialog.exec() != QDialog::Accepted || dialog.Rows() == 0)
        return false;
    choice = dialog.Current();
    return true;
}

Tfa_no_disp_insupd::Tfa_no_disp_insupd(int id, int assetId, int mode, QWidget *owner)
    : TZForm(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint), m_id(id), m_assetId(assetId),
      m_mode(mode)
{
    setObjectName(QStringLiteral("fa_no_disp_insupd"));
    const int captions[] = {2002686, 2002687, 2002688};
    const char *defaults[] = {"Ideiglenes felfüggesztés felvitele", "Ideiglenes felfüggesztés módosítása",
                              "Ideiglenes felfüggestés megtekités"};
    // m only picks the caption and keeps the index inside the two arrays: mode 1 takes 2002687,
    // while a mode of 7 falls back to index 2. The rest of the class tests m_mode.
    const int m = mode >= 0 && mode <= 2 ? mode : 2;
    setWindowTitle(GetLangText(captions[m], QString::fromUtf8(defaults[m])));
    panelEditbox = new QWidget(this);
    panelEditbox->setObjectName(QStringLiteral("panelEditbox"));
    e_description = new QLineEdit(panelEditbox);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(50);
    m_memo = new QPlainTextEdit(panelEditbox);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    de_from = new TZDateEdit(panelEditbox);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(panelEditbox);
    de_to->setObjectName(QStringLiteral("de_to"));
    // Marked as required, the plain name edit too, so that OK names the first one empty.
    for (QWidget *w : std::initializer_list<QWidget *>{e_description, de_from, de_to})
        MarkRequiredControl(w);
    auto *form = new QFormLayout(panelEditbox);
    form->addRow(GetLangText(2001588, QStringLiteral("Név")), e_description);
    form->addRow(GetLangText(2001572, QStringLiteral("Megjegyzés")), m_memo);
    form->addRow(GetLangText(1010975, QStringLiteral("Kezdet")), de_from);
    form->addRow(GetLangText(2001389, QStringLiteral("Vége")), de_to);
    btn_Ok = new QPushButton(GetLangText(-102, QStringLiteral("&Rendben")), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new QPushButton(GetLangText(-103, QStringLiteral("&Mégsem")), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panelEditbox);
    layout->addLayout(buttons);
    // Disabling the panel disables every input on it at once. The two buttons belong to the dialog
    // and not to the panel, so a viewer can still close it.
    if (m_mode == 2) {
        panelEditbox->setEnabled(false);
        const QColor face = palette().color(QPalette::Button);
        for (QWidget *w : std::initializer_list<QWidget *>{e_description, m_memo}) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, face);
            w->setPalette(p);
        }
    }
    // In view mode OK closes without writing and leaves m_written false. Otherwise the dialog
    // stays open until write_data succeeds, so the user's input is kept after a failed check.
    connect(btn_Ok, &QPushButton::clicked, this, [this] {
        if (m_mode == 2) {
            m_written = false;
            accept();
        } else if (write_data()) {
            accept();
        }
    });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
    resize(420, 280);
}

// Checks the required fields, writes the period through the stored procedure and records the
// outcome in m_id and m_written. False means that nothing was sent.
bool Tfa_no_disp_insupd::write_data()
{
    // The name is tested trimmed, so one made of blanks counts as empty, just as it is sent
    // trimmed below.
    const bool empty = e_description->text().trimmed().isEmpty() || !ToOptionalQDate(de_from->Date()).isValid() ||
                       !ToOptionalQDate(de_to->Date()).isValid();
    if (!Tdata_mod::CheckRequiredFieldsFilled(panelEditbox))
        return false;
    if (empty) {
        // A field without the framework's mark: the same message, the first empty one focused.
        AppMessageDlg(GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!")), mtWarning, mbOK);
        if (e_description->text().trimmed().isEmpty())
            e_description->setFocus();
        else if (!ToOptionalQDate(de_from->Date()).isValid())
            de_from->setFocus();
        else
            de_to->setFocus();
        return false;
    }
    // A null pID is sent for a new period and the existing id when modifying. Both dates go at
    // midnight, since the period is kept in whole days.
    const QVariantMap out = FaDataMod()->RunProc(
        QStringLiteral("FA_ASSET_NO_DISP_WRITE"),
        {{QStringLiteral("pID"), m_mode == 1 ? QVariant(m_id) : QVariant(QMetaType(QMetaType::Int))},
         {QStringLiteral("pASSET_ID"), m_assetId},
         {QStringLiteral("pDATE_FROM"), QDateTime(ToOptionalQDate(de_from->Date()), QTime(0, 0))},
         {QStringLiteral("pDATE_TO"), QDateTime(ToOptionalQDate(de_to->Date()), QTime(0, 0))},
         {QStringLiteral("pNAME"), e_description->text().trimmed()},
         {QStringLiteral("pMEMO"), m_memo->toPlainText()}},
        {QStringLiteral("pid")});
    // The returned id is taken over for a new period only; a modified one keeps the id it was
    // opened with.
    if (m_mode == 0)
        m_id = out.value(QStringLiteral("pid")).toInt();
    m_written = true;
    return true;
}

// The id is both input and output: it names the period to modify and receives the dialog's id
// after a write. A cancelled or merely viewed period leaves it unchanged.
bool EditAssetUnavailability(int &id, int assetId, const QString &name, const QDate &from, const QDate &to,
                             const QString &memo, int mode, QWidget *owner)
{
    if (!EnsureFaDataMod())
        return false;
    Tfa_no_disp_insupd dialog(id, assetId, mode, owner);
    dialog.e_description->setText(name);
    dialog.m_memo->setPlainText(memo);
    // An invalid date becomes NoDate, so the field opens empty and the required check asks for it.
    dialog.de_from->SetDate(from.isValid() ? ToDateTime(from) : NoDate);
    dialog.de_to->SetDate(to.isValid() ? ToDateTime(to) : NoDate);
    // Accepted alone is not enough, because view mode accepts too without having written.
    const bool ok = dialog.exec() == QDialog::Accepted && dialog.Written();
    if (ok)
        id = dialog.Id();
    return ok;
}

} // namespace qiro::fleet
