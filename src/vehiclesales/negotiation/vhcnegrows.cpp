#include "vehiclesales/negotiation/vhcnegrows.h"
#include "base/clock.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/sites/brands.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/texteditordialog.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString vrText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *vrButton(int id, const char *text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(vrText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QString vrUserName()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return QString();
    const QString display = dm->LoggedUserData().displayname;
    return display.isEmpty() ? dm->LoggedUserData().username : display;
}

void vrSet(TZMemTable *rows, const char *column, const QVariant &value)
{
    if (TField *f = rows->FindField(QLatin1String(column)))
        f->SetValue(value);
}

// The row of that index again, or the nearest one left (the grid follows the rows).
void vrSelectRow(TZMemTable *rows, int index)
{
    const int count = rows && rows->Active() ? rows->RecordCount() : 0;
    if (count > 0)
        rows->SetRecNo(qBound(0, index, count - 1) + 1);
}

// Whether w lies inside container (or is it).
bool vrInside(const QWidget *w, const QWidget *container)
{
    for (; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

} // namespace

void NegOpenWebAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return;
    const QUrl url(trimmed);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        qWarning("Negotiation web address refused (scheme \"%s\")", qPrintable(url.scheme()));
        return;
    }
    QDesktopServices::openUrl(url);
}

int NegLookupVehicleText(int what, int current, QString &name, const QString &brand, const QString &model,
                         const QString &modelYear, bool newVehicles)
{
    switch (what) {
    case 0:
        return SearchBrand(current, name, false, false, false, true, false, QString(), false);
    case 1:
        return LookupNcarModel(current, name, false, false, false, true, newVehicles, false, brand);
    case 2:
        return LookupNcarType(current, name, false, false, true, newVehicles, false, brand, model, modelYear);
    case 3:
        return LookupNcarDesign(current, name, false, false, true, newVehicles, false, model, modelYear);
    case 4:
        return LookupNcarMotorType(current, name, false, false, true, newVehicles, false, brand, model, modelYear);
    case 5:
        return LookupNcarModelYear(current, name, false, false, true, newVehicles, model);
    default:
        return current;
    }
}

bool NegReportMissingFields(const QStringList &required, const QStringList &recommended)
{
    if (!required.isEmpty()) {
        AppMessageDlg(FormatB(vrText(4000687, "FIGYELEM! Az alább felsorolt kötelelző mező(k) nincsnek "
                                              "megadva:%b%b%s%b%bFelírás nem lehetséges!"),
                              {required.join(QLatin1Char('\n'))}),
                      mtWarning, mbOK);
        return false;
    }
    if (!recommended.isEmpty())
        return AppMessageDlg(FormatB(vrText(4000688, "FIGYELEM! Az alább felsorolt ajánlott mező(k) nincsnek "
                                                     "megadva:%b%b%s%b%bEnnek ellenére folytatja a műveletet?"),
                                     {recommended.join(QLatin1Char('\n'))}),
                             mtConfirmation, mbYes | mbNo) == mrYes;
    return true;
}

TframeVhcNegRowSection::TframeVhcNegRowSection(const TVhcNegSectionArgs &args, int captionId, const QString &caption,
                                               TZMemTable *rows, TDataSource *source,
                                               const QList<TGridColumn> &columns, QWidget *parent)
    : TVhcNegSectionFrame(args, captionId, caption, parent), m_rows(rows)
{
    auto *frameLayout = qobject_cast<QVBoxLayout *>(layout());
    // The header: the section's button, the function running and the view switch.
    frameLayout->removeWidget(btnHeader);
    auto *header = new QHBoxLayout;
    header->addWidget(btnHeader);
    stxtFunctionButtonsAccessibility = new QLabel(this);
    stxtFunctionButtonsAccessibility->setObjectName(QStringLiteral("stxtFunctionButtonsAccessibility"));
    stxtFunctionButtonsAccessibility->setVisible(false);
    header->addWidget(stxtFunctionButtonsAccessibility);
    header->addStretch();
    btnExtendedView = vrButton(0, "+", "btnExtendedView", this);
    btnExtendedView->setMaximumWidth(30);
    header->addWidget(btnExtendedView);
    frameLayout->insertLayout(0, header);

    pnlGrid = new QWidget(this);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto *gridLayout = new QVBoxLayout(pnlGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    tvItems = new TZDBGrid(pnlGrid);
    tvItems->setObjectName(QStringLiteral("tvItems"));
    for (const TGridColumn &c : columns) {
        TZColumn *col = tvItems->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetTitleCaption(vrText(c.id, c.caption));
        // The "Y"/"N" indicators of the rows (deleted, the flags) are ticks.
        const QLatin1String field(c.field);
        if (field.endsWith(QLatin1String("_IND")) || field == QLatin1String("DELETED_INDICATOR"))
            col->CheckedValue = QStringLiteral("Y");
    }
    gridLayout->addWidget(tvItems);
    pnlGrid->setFixedHeight(m_gridHeight);
    frameLayout->insertWidget(1, pnlGrid);

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto *buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnInsert = vrButton(1000208, "Felvitel", "btnInsert", pnlButtons);
    btnUpdate = vrButton(1000209, "Módosítás", "btnUpdate", pnlButtons);
    btnDelete = vrButton(4000502, "Törlés", "btnDelete", pnlButtons);
    btnOk = vrButton(1008648, "Mentés", "btnOk", pnlButtons);
    btnCancel = vrButton(1000036, "Mégsem", "btnCancel", pnlButtons);
    btnHistory = vrButton(1000352, "Eseménynapló", "btnHistory", pnlButtons);
    cbShowDeletedRecord = new QCheckBox(vrText(4200017, "Törölt rekordok is"), pnlButtons);
    cbShowDeletedRecord->setObjectName(QStringLiteral("cbShowDeletedRecord"));
    for (QWidget *w : {static_cast<QWidget *>(btnInsert), static_cast<QWidget *>(btnUpdate),
                       static_cast<QWidget *>(btnDelete), static_cast<QWidget *>(btnOk),
                       static_cast<QWidget *>(btnCancel), static_cast<QWidget *>(btnHistory),
                       static_cast<QWidget *>(cbShowDeletedRecord)})
        buttons->addWidget(w);
    buttons->addStretch();
    frameLayout->insertWidget(2, pnlButtons);

    // The data panel: the section's editors, then the memo.
    auto *data = new QVBoxLayout(pnlClientData);
    data->setContentsMargins(0, 0, 0, 0);
    pnlEditors = new QWidget(pnlClientData);
    pnlEditors->setObjectName(QStringLiteral("pnlEditors"));
    data->addWidget(pnlEditors);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(new QLabel(vrText(-30031, "Megjegyzés"), pnlClientData));
    mMemo = new TZMemo(pnlClientData);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    mMemo->setMaximumHeight(60);
    memoRow->addWidget(mMemo, 1);
    btnMemo = vrButton(0, "...", "btnMemo", pnlClientData);
    btnMemo->setMaximumWidth(30);
    memoRow->addWidget(btnMemo);
    data->addLayout(memoRow);

    connect(btnInsert, &QPushButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnUpdate, &QPushButton::clicked, this, [this] { btnUpdateClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    connect(btnHistory, &QPushButton::clicked, this, [this] { btnHistoryClick(); });
    connect(btnExtendedView, &QPushButton::clicked, this, [this] { btnExtendedViewClick(); });
    connect(btnMemo, &QPushButton::clicked, this, [this] { btnMemoClick(); });
    connect(cbShowDeletedRecord, &QCheckBox::toggled, this, [this] { cbShowDeletedRecordClick(); });
    connect(mMemo, &QPlainTextEdit::textChanged, this, [this] {
        // The column keeps 2000 characters.
        if (mMemo->toPlainText().size() > 2000) {
            const QString text = mMemo->toPlainText().left(2000);
            mMemo->setPlainText(text);
            mMemo->moveCursor(QTextCursor::End);
        }
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Leaving the data panel for another control of the same window.
        if (m_loading || m_asking || !old || !now || !vrInside(old, pnlClientData) || vrInside(now, pnlClientData) ||
            now->window() != window())
            return;
        pnlClientDataExit(now);
    });

    if (m_rows) {
        m_rows->OnFilterRecord = [this](TDataSet *set, bool &accept) {
            const TField *deleted = set->FindField(QStringLiteral("DELETED"));
            accept = cbShowDeletedRecord->isChecked() || !deleted || deleted->AsString().isEmpty();
        };
        m_rows->SetFiltered(true);
    }
    tvItems->SetDataSource(source);
    connect(tvItems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { focusedRecordChanged(); });
}

void TframeVhcNegRowSection::SetGridTitle(const char *name, int id, const char *caption)
{
    if (!lbGridTitle) {
        lbGridTitle = new QLabel(pnlGrid);
        qobject_cast<QVBoxLayout *>(pnlGrid->layout())->insertWidget(0, lbGridTitle);
    }
    lbGridTitle->setObjectName(QLatin1String(name));
    lbGridTitle->setText(vrText(id, caption));
}

TframeVhcNegRowSection::~TframeVhcNegRowSection()
{
    tvItems->SetDataSource(nullptr);
    if (m_rows) {
        m_rows->SetFiltered(false);
        m_rows->OnFilterRecord = nullptr;
    }
}

void TframeVhcNegRowSection::finishSection()
{
    m_loading = true;
    InitComboEditValues(this);
    ApplyRequiredSettings();
    cbShowDeletedRecordClick();
    ClearEditors();
    SetExtendedView(false);
    SetMode(rowBrowse);
    if (hasRows())
        ShowFocusedRecord();
    // The program's amount format first, then the section's own counts and percents.
    ApplyCurrencyEditFormat(this);
    FormatSection();
    m_loading = false;
}

bool TframeVhcNegRowSection::sectionEditable() const
{
    return m_args.mode != 2 && m_args.statusCode == 1;
}

bool TframeVhcNegRowSection::hasRows() const
{
    return m_rows && m_rows->Active() && m_rows->RecordCount() > 0;
}

QVariant TframeVhcNegRowSection::rowValue(const char *column) const
{
    const TField *f = hasRows() ? m_rows->FindField(QLatin1String(column)) : nullptr;
    return f ? f->Value() : QVariant();
}

void TframeVhcNegRowSection::FocusSection()
{
    TVhcNegSectionFrame::FocusSection();
}

void TframeVhcNegRowSection::SetMode(int mode)
{
    m_rowMode = mode;
    const bool editing = mode != rowBrowse;
    if (m_args.owner)
        m_args.owner->SetSectionRowEditing(!editing);
    softEnable(pnlClientData, editing);
    btnMemo->setEnabled(true);
    if (editing) {
        stxtFunctionButtonsAccessibility->setText(mode == rowInsert ? vrText(4000503, "Felvitel")
                                                                    : vrText(4000504, "Módosítás"));
        stxtFunctionButtonsAccessibility->setVisible(true);
        for (QWidget *w : {static_cast<QWidget *>(tvItems), static_cast<QWidget *>(btnInsert),
                           static_cast<QWidget *>(btnUpdate), static_cast<QWidget *>(btnDelete),
                           static_cast<QWidget *>(btnHistory)})
            w->setEnabled(false);
    } else {
        stxtFunctionButtonsAccessibility->clear();
        stxtFunctionButtonsAccessibility->setVisible(false);
        tvItems->setEnabled(true);
        UpdateButtons();
        // More than one row: the grid is worth showing.
        if (hasRows() && m_rows->RecordCount() > 1)
            SetExtendedView(true);
    }
    btnOk->setVisible(editing);
    btnOk->setEnabled(editing);
    btnCancel->setVisible(editing);
    btnCancel->setEnabled(editing);
    ModeChanged();
    if (editing)
        ApplyRequiredSettings();
}

void TframeVhcNegRowSection::UpdateButtons()
{
    const bool editable = sectionEditable();
    const bool rows = hasRows();
    const bool deleted = rows && !rowValue("DELETED").toString().isEmpty();
    btnInsert->setEnabled(editable);
    btnUpdate->setEnabled(editable && rows && !deleted);
    btnDelete->setEnabled(editable && rows);
    btnHistory->setEnabled(rows);
    btnDelete->setText(deleted ? vrText(4000501, "Visszaállítás") : vrText(4000502, "Törlés"));
    ButtonsUpdated();
}

void TframeVhcNegRowSection::ApplyRequiredSettings()
{
    for (const TNegRowRequiredField &f : RequiredFields())
        ApplyRequiredSetting(f.control, f.parameter, false, false);
}

bool TframeVhcNegRowSection::CheckRequiredFields()
{
    QStringList recommended, required;
    QList<QWidget *> controls;
    for (const TNegRowRequiredField &f : RequiredFields()) {
        const QString caption = f.label ? f.label->text() : QString();
        if (f.lookup)
            CheckRequiredLookup(recommended, required, caption, f.parameter, &controls, f.lookup);
        else
            CheckRequiredValue(recommended, required, caption, f.parameter, &controls, f.control,
                               f.value ? f.value() : QVariant());
    }
    if (isVisible() && !controls.isEmpty() && controls.first()->isEnabled())
        controls.first()->setFocus();
    return NegReportMissingFields(required, recommended);
}

void TframeVhcNegRowSection::StoreRecord()
{
    if (!m_rows)
        return;
    m_loading = true;
    if (m_rowMode == rowInsert) {
        m_rows->Append();
        for (const char *c : {"ID", "GUID", "RECORD_CREATE_DATE", "RECORD_CREATE_USR_ID", "RECORD_CREATE_USR_NAME",
                              "RECORD_MODIFY_DATE", "RECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_NAME", "DELETED"})
            vrSet(m_rows, c, QVariant());
        vrSet(m_rows, "DELETED_INDICATOR", QStringLiteral("N"));
    } else {
        m_rows->Edit();
        Tdata_mod *dm = Tdata_mod::Instance();
        vrSet(m_rows, "RECORD_MODIFY_DATE", dm ? dm->GetServerDateTime() : qiro::ClockNow());
        vrSet(m_rows, "RECORD_MODIFY_USR_ID", GetCurrentUserId());
        vrSet(m_rows, "RECORD_MODIFY_USR_NAME", vrUserName());
    }
    vrSet(m_rows, "VHC_NEGOTIATION_ID", GetNegotiationId());
    StoreFields(m_rows);
    vrSet(m_rows, "MEMO", mMemo->toPlainText().left(2000));
    m_rows->Post();
    m_loading = false;
    markModified(false, false);
}

void TframeVhcNegRowSection::focusAfterAction()
{
    if (!isVisible())
        return;
    if (m_extended && tvItems->isEnabled() && tvItems->focusPolicy() != Qt::NoFocus)
        tvItems->setFocus();
    else if (QWidget *first = FirstEditor(); first && first->isEnabled())
        first->setFocus();
}

void TframeVhcNegRowSection::btnInsertClick()
{
    if (!btnInsert->isEnabled())
        return;
    m_loading = true;
    SetMode(rowInsert);
    ClearEditors();
    m_loading = false;
    if (QWidget *first = FirstEditor(); first && isVisible())
        first->setFocus();
}

void TframeVhcNegRowSection::btnUpdateClick()
{
    if (!btnUpdate->isEnabled())
        return;
    m_loading = true;
    SetMode(rowModify);
    ShowFocusedRecord();
    m_loading = false;
    if (QWidget *first = FirstEditor(); first && isVisible())
        first->setFocus();
}

void TframeVhcNegRowSection::btnOkClick()
{
    if (!btnOk->isEnabled() || !CheckRequiredFields())
        return;
    StoreRecord();
    m_loading = true;
    SetMode(rowBrowse);
    ShowFocusedRecord();
    m_loading = false;
    focusAfterAction();
}

void TframeVhcNegRowSection::btnCancelClick()
{
    m_loading = true;
    SetMode(rowBrowse);
    ClearEditors();
    if (hasRows())
        ShowFocusedRecord();
    m_loading = false;
    focusAfterAction();
}

void TframeVhcNegRowSection::btnDeleteClick()
{
    if (!btnDelete->isEnabled() || !hasRows())
        return;
    const bool deleted = !rowValue("DELETED").toString().isEmpty();
    const QString question = deleted ? vrText(4000510, "Visszaállítja a kijelölt rekordot?")
                                     : vrText(4000509, "Törli a kijelölt rekordot?");
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    toggleDeleted();
    m_loading = true;
    SetMode(rowBrowse);
    if (hasRows())
        ShowFocusedRecord();
    else
        ClearEditors();
    m_loading = false;
    focusAfterAction();
}

void TframeVhcNegRowSection::toggleDeleted()
{
    const int index = m_rows->RecNo() - 1;
    const bool deleted = !rowValue("DELETED").toString().isEmpty();
    m_loading = true;
    m_rows->Edit();
    vrSet(m_rows, "DELETED", deleted ? QVariant() : QVariant(QStringLiteral("y")));
    vrSet(m_rows, "DELETED_INDICATOR", deleted ? QStringLiteral("N") : QStringLiteral("Y"));
    m_rows->Post();
    refilter();
    vrSelectRow(m_rows, index);
    m_loading = false;
    markModified(false, false);
}

void TframeVhcNegRowSection::refilter()
{
    if (!m_rows)
        return;
    m_rows->SetFiltered(false);
    m_rows->SetFiltered(true);
}

void TframeVhcNegRowSection::btnHistoryClick()
{
    if (!hasRows())
        return;
    const int id = rowValue("ID").toInt();
    if (id == 0)
        return;
    OpenHistory(id, rowValue("GUID").toString(), m_args.stateCode != 1);
    focusAfterAction();
}

void TframeVhcNegRowSection::cbShowDeletedRecordClick()
{
    const int index = m_rows && m_rows->Active() ? m_rows->RecNo() - 1 : -1;
    const bool wasLoading = m_loading;
    m_loading = true;
    refilter();
    if (index >= 0)
        vrSelectRow(m_rows, index);
    m_loading = wasLoading;
    SetExtendedView(true);
    if (!m_loading) {
        if (hasRows())
            ShowFocusedRecord();
        else
            ClearEditors();
        UpdateButtons();
    }
}

void TframeVhcNegRowSection::focusedRecordChanged()
{
    if (m_loading)
        return;
    m_loading = true;
    if (hasRows())
        ShowFocusedRecord();
    else
        ClearEditors();
    m_loading = false;
    UpdateButtons();
}

void TframeVhcNegRowSection::SetExtendedView(bool extended)
{
    if (extended == m_extended)
        return;
    m_extended = extended;
    btnExtendedView->setText(extended ? QStringLiteral("-") : QStringLiteral("+"));
    btnExtendedView->setToolTip(extended ? vrText(4000505, "Egyszerűsített nézet") : vrText(4000506, "Bővített nézet"));
    // In the vertical layout the section's panel grows and shrinks with the grid.
    QWidget *host = m_args.vertical ? parentWidget() : nullptr;
    if (host && host->minimumHeight() > 0)
        host->setMinimumHeight(qMax(1, host->minimumHeight() + (extended ? m_gridHeight : -m_gridHeight)));
    pnlGrid->setFixedHeight(extended ? m_gridHeight : 1);
}

void TframeVhcNegRowSection::btnExtendedViewClick()
{
    SetExtendedView(!m_extended);
}

void TframeVhcNegRowSection::btnMemoClick()
{
    EditMemoInTextEditor(mMemo);
}

void TframeVhcNegRowSection::pnlClientDataExit(QWidget *next)
{
    if (m_loading || m_asking || !btnOk->isEnabled() || next == btnOk)
        return;
    m_asking = true;
    const int answer = AppMessageDlg(SaveQuestion(m_rowMode == rowInsert), mtConfirmation, mbYes | mbNo | mbCancel);
    m_asking = false;
    if (answer == mrYes) {
        btnOkClick();
    } else if (answer == mrNo) {
        btnCancelClick();
    } else if (QWidget *first = FirstEditor(); first && isVisible()) {
        m_asking = true;
        first->setFocus();
        m_asking = false;
    }
}

bool TframeVhcNegRowSection::SectionKey(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_rowMode == rowBrowse)
            return false;
        pnlClientDataExit(nullptr);
        return true;
    case Qt::Key_Insert:
        if (!btnInsert->isEnabled())
            return false;
        btnInsertClick();
        return true;
    case Qt::Key_Delete:
        if (!btnDelete->isEnabled())
            return false;
        btnDeleteClick();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ctrl || !btnUpdate->isEnabled())
            return false;
        btnUpdateClick();
        return true;
    default:
        return false;
    }
}
