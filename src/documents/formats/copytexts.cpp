#include "documents/formats/copytexts.h"

#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/formats/formatwidgets.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The user's language: the language source's current language, counted from 1.
int ctLanguageId()
{
    const TZLanguageSource *source = GetLanguageSource();
    return source ? source->ActiveLanguage() + 1 : 1;
}

// Only one group prints without prices.
constexpr int kNoPriceGroup = 7;

// The prefix groups of the global lookup cache.
void ctFillGroups(QComboBox *combo)
{
    combo->clear();
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    TDataSource *source = lookups ? lookups->GetPrefixGroupDS() : nullptr;
    TDataSet *rows = source ? source->DataSet() : nullptr;
    if (!rows || !rows->Active())
        return;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const TField *id = rows->FindField(QStringLiteral("PREFIX_GROUP_ID"));
        const TField *text = rows->FindField(QStringLiteral("DESCRIPTION"));
        if (id && text)
            combo->addItem(text->Value().toString(), id->Value().toInt());
    }
}

const char *const kNotDeletedLine = "and t.deleted is null";

bool ctLocked(QString &info, const QVariantMap &row, const QString &caption)
{
    info = caption + QStringLiteral(" - ") + row.value(QStringLiteral("description")).toString();
    return Tdata_mod::Instance() &&
           Tdata_mod::Instance()->LockRecord(QStringLiteral("copy_text"), row.value(QStringLiteral("copy_text_id")).toInt(),
                                             info,
                                             GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
}

} // namespace

// --- List -------------------------------------------------------------------------------

Tcopy_text_frm::Tcopy_text_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("copy_text_frm"));
    setWindowTitle(GetLangText(1000625, QStringLiteral("Példányszövegek")));
    dbc_group = new QComboBox(this);
    dbc_group->setObjectName(QStringLiteral("dbc_group"));
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->FollowsDataSetCursor = false;
    const struct
    {
        const char *field;
        QString caption;
        int width;
    } columns[] = {{"DESCRIPTION", GetLangText(1000053, QStringLiteral("Megnevezés")), 300},
                   {"CODE", QStringLiteral("Kód"), 140},
                   {"CPRICE_NOT_VISIBLE", QStringLiteral("Árakat nem nyomtat"), 120},
                   {"DELETED", QStringLiteral("Törölt"), 60}};
    for (const auto &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Language()->SetDefCaption(c.caption);
        column->SetWidth(c.width);
    }
    TZcxGridDBColumn *noPrice = tv->ColumnByFieldName(QStringLiteral("CPRICE_NOT_VISIBLE"));
    noPrice->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    noPrice->CheckedValue = QStringLiteral("y");
    noPrice->UncheckedValue = QStringLiteral("n");
    tv->installEventFilter(this);
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(FormatSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    tv->SetDataSource(m_source.get());
    cb_deleted = new QCheckBox(QStringLiteral("&Törölttek is"), this);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    b_new = FormatButton(this, "b_new", GetLangText(1000032, QStringLiteral("Új")));
    b_modify = FormatButton(this, "b_modify", QStringLiteral("Módosít"));
    b_delete = FormatButton(this, "b_delete", GetLangText(1000141, QStringLiteral("Töröl")));
    b_log = FormatButton(this, "b_log", QStringLiteral("&Napló"));
    b_list = FormatButton(this, "b_list", QStringLiteral("&Listáz"));
    b_choose = FormatButton(this, "b_choose", QStringLiteral("&Kiválaszt"));
    b_close = FormatButton(this, "b_close", QStringLiteral("Kilép"));
    b_choose->hide();
    auto *head = new QFormLayout;
    head->addRow(QStringLiteral("Prefix &csoport"), dbc_group);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{b_new, b_modify, b_delete, cb_deleted, b_log, b_list})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(b_choose);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(700, 420);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (!CurrentRow().isEmpty())
            accept();
    });
    connect(dbc_group, &QComboBox::activated, this, [this] { groupChanged(); });
    connect(cb_deleted, &QCheckBox::clicked, this, [this] { Refresh(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { b_listClick(); });
    connect(b_choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Tcopy_text_frm::~Tcopy_text_frm()
{
    tv->SetDataSource(nullptr);
}

void Tcopy_text_frm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (e->spontaneous())
        return;
    m_preparedLanguage = ctLanguageId();
    if (dbc_group->count() == 0) {
        ctFillGroups(dbc_group);
        const int index = dbc_group->findData(groupId);
        dbc_group->setCurrentIndex(groupId > 0 ? index : -1);
    }
    tv->ColumnByFieldName(QStringLiteral("CPRICE_NOT_VISIBLE"))->SetVisible(groupId == kNoPriceGroup);
    Refresh();
    if (dbc_group->currentIndex() < 0)
        dbc_group->setFocus();
    b_new->setEnabled(newAllowed);
}

void Tcopy_text_frm::Refresh()
{
    m_refreshing = true;
    tv->ColumnByFieldName(QStringLiteral("DELETED"))->SetVisible(cb_deleted->isChecked());
    QStringList sql = {
        QStringLiteral("select t.price_not_visible, case when t.price_not_visible is not null then 'y' else 'n' end "
                       "cprice_not_visible, t.copy_text_id, t.code, t.deleted, t.prefix_group_id, n.description, n.memo, "
                       "g.description prefix_group"),
        QStringLiteral("from copy_text t left join params_name n on n.table_id = 'COPY_TEXT' and "
                       "n.record_id = t.copy_text_id and n.lang_id = :langid"),
        QStringLiteral("left join prefix_group g on g.prefix_group_id = t.prefix_group_id"),
        QStringLiteral("where t.prefix_group_id = :pgroup_id")};
    // The last line hides the deleted copy texts unless they are asked for.
    if (!cb_deleted->isChecked())
        sql << QLatin1String(kNotDeletedLine);
    m_list->SetSql(sql);
    m_list->ParamByName(QStringLiteral("langid"))->value = m_preparedLanguage > 0 ? m_preparedLanguage : ctLanguageId();
    m_list->ParamByName(QStringLiteral("langid"))->dataType = ftInteger;
    m_list->ParamByName(QStringLiteral("pgroup_id"))->value = groupId;
    m_list->ParamByName(QStringLiteral("pgroup_id"))->dataType = ftInteger;
    m_list->Open();
    if (!LocateId(currentId))
        tv->SetFocusedRowIndex(tv->RowCount() > 0 ? 0 : -1);
    m_refreshing = false;
    rowChanged();
}

QVariantMap Tcopy_text_frm::RowAt(int viewRow) const
{
    QVariantMap row;
    const int position = viewRow >= 0 && viewRow < tv->RowCount() ? tv->RowPosition(viewRow) : -1;
    if (position < 0 || !m_list->Active())
        return row;
    for (int i = 0; i < m_list->FieldCount(); ++i)
        row.insert(m_list->Fields(i)->FieldName().toLower(), m_list->ValueAt(position, m_list->Fields(i)));
    return row;
}

QVariantMap Tcopy_text_frm::CurrentRow() const
{
    return RowAt(tv->FocusedRowIndex());
}

bool Tcopy_text_frm::LocateId(int copyTextId)
{
    for (int r = 0; copyTextId > 0 && r < tv->RowCount(); ++r) {
        if (RowAt(r).value(QStringLiteral("copy_text_id")).toInt() == copyTextId) {
            tv->SetFocusedRowIndex(r);
            return true;
        }
    }
    return false;
}

void Tcopy_text_frm::groupChanged()
{
    groupId = dbc_group->currentData().toInt();
    tv->ColumnByFieldName(QStringLiteral("CPRICE_NOT_VISIBLE"))->SetVisible(groupId == kNoPriceGroup);
    Refresh();
}

void Tcopy_text_frm::rowChanged()
{
    if (m_refreshing)
        return;
    const QVariantMap row = CurrentRow();
    currentId = row.value(QStringLiteral("copy_text_id")).toInt();
    chosenDescription = row.value(QStringLiteral("description")).toString();
    chosenCode = row.value(QStringLiteral("code")).toString();
    chosenGroupName = dbc_group->currentText();
    updateButtons();
}

void Tcopy_text_frm::updateButtons()
{
    const QVariantMap row = CurrentRow();
    const bool deleted = !row.value(QStringLiteral("deleted")).toString().isEmpty();
    b_modify->setEnabled(changeAllowed && !row.isEmpty() && !deleted);
    b_delete->setEnabled(changeAllowed && !row.isEmpty());
    b_delete->setText(deleted ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                              : GetLangText(1000141, QStringLiteral("Töröl")));
    b_new->setEnabled(newAllowed);
}

bool Tcopy_text_frm::lockCurrent()
{
    QString info;
    return ctLocked(info, CurrentRow(), windowTitle());
}

void Tcopy_text_frm::unlockCurrent()
{
    if (Tdata_mod::Instance())
        Tdata_mod::Instance()->UnlockRecord(QStringLiteral("copy_text"), currentId);
    updateButtons();
    tv->setFocus();
}

void Tcopy_text_frm::b_newClick()
{
    if (!Tdata_mod::Instance() || !Tdata_mod::Instance()->CheckRight(QStringLiteral("copy_text_edit")))
        return;
    int newId = 0;
    if (!EditCopyText(0, ctLanguageId(), 0, newId, false, dbc_group->currentData().toInt(), QString(), QString(),
                      QString()))
        return;
    currentId = newId;
    Refresh();
}

void Tcopy_text_frm::b_modifyClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty() || !Tdata_mod::Instance() || !Tdata_mod::Instance()->CheckRight(QStringLiteral("copy_text_edit")))
        return;
    if (!lockCurrent())
        return;
    int newId = 0;
    bool saved = false;
    try {
        saved = EditCopyText(currentId, ctLanguageId(), 1, newId,
                             !row.value(QStringLiteral("price_not_visible")).toString().isEmpty(),
                             row.value(QStringLiteral("prefix_group_id")).toInt(), row.value(QStringLiteral("memo")).toString(),
                             row.value(QStringLiteral("description")).toString(), row.value(QStringLiteral("code")).toString());
    } catch (...) {
        unlockCurrent();
        throw;
    }
    unlockCurrent();
    if (saved) {
        currentId = newId;
        Refresh();
    }
}

void Tcopy_text_frm::b_deleteClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty() || !Tdata_mod::Instance() || !Tdata_mod::Instance()->CheckRight(QStringLiteral("copy_text_edit")))
        return;
    const bool deleted = !row.value(QStringLiteral("deleted")).toString().isEmpty();
    const QString question = deleted ? GetLangText(1001095, QStringLiteral("Visszaállítja a tételt?"))
                                     : GetLangText(1001094, QStringLiteral("Törli a tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    if (!lockCurrent())
        return;
    try {
        FormatExecSql(FormatSession(),
                      deleted ? QStringLiteral("update copy_text set deleted = null where copy_text_id = :pid")
                              : QStringLiteral("update copy_text set deleted = 'y' where copy_text_id = :pid"),
                      {{QStringLiteral("pid"), currentId}});
    } catch (...) {
        unlockCurrent();
        throw;
    }
    unlockCurrent();
    Refresh();
}

void Tcopy_text_frm::b_logClick()
{
    if (currentId <= 0)
        return;
    TModuleOpeners::Call(this, QStringLiteral("ShowMixedLog"),
                         {QStringLiteral("COPY_TEXT"), currentId, chosenGroupName + QLatin1Char(' ') + chosenDescription},
                         QStringLiteral("admin"));
}

void Tcopy_text_frm::b_listClick()
{
    ShowGridExportPrint(this, tv, windowTitle(), windowTitle() + QLatin1Char(' ') + dbc_group->currentText(), true, true);
}

bool Tcopy_text_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ctrl) {
                if (b_modify->isEnabled())
                    b_modifyClick();
            } else if (!CurrentRow().isEmpty()) {
                accept();
            }
            return true;
        case Qt::Key_Insert:
            if (b_new->isEnabled())
                b_newClick();
            return true;
        case Qt::Key_Delete:
            if (changeAllowed && !CurrentRow().isEmpty())
                b_deleteClick();
            return true;
        default:
            break;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void ShowCopyTexts()
{
    QString code, description, groupName;
    int group = 0;
    ChooseCopyText(0, true, true, code, description, groupName, group);
}

int ChooseCopyText(int copyTextId, bool newAllowed, bool changeAllowed, QString &code, QString &description,
                   QString &groupName, int &prefixGroupId)
{
    Tcopy_text_frm window(QApplication::activeWindow());
    window.b_choose->show();
    window.newAllowed = newAllowed;
    window.changeAllowed = changeAllowed;
    window.currentId = copyTextId;
    window.openingId = copyTextId;
    window.groupId = prefixGroupId > 0 ? prefixGroupId : 0;
    if (copyTextId > 0) {
        const QList<QVariantMap> rows =
            FormatQueryRows(FormatSession(), QStringLiteral("select prefix_group_id from copy_text where copy_text_id = :pid"),
                            {{QStringLiteral("pid"), copyTextId}});
        if (!rows.isEmpty())
            window.groupId = rows.first().value(QStringLiteral("prefix_group_id")).toInt();
    }
    if (window.exec() != QDialog::Accepted || window.CurrentRow().isEmpty()) {
        code.clear();
        description.clear();
        groupName.clear();
        return copyTextId;
    }
    code = window.chosenCode;
    description = window.chosenDescription;
    groupName = window.chosenGroupName;
    prefixGroupId = window.groupId;
    return window.currentId;
}

// --- Edit dialog --------------------------------------------------------------------------

Tcopy_text_insupd_frm::Tcopy_text_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("copy_text_insupd_frm"));
    e_description = new QLineEdit(this);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(40);
    e_code = new QLineEdit(this);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(20);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    dbc_group = new QComboBox(this);
    dbc_group->setObjectName(QStringLiteral("dbc_group"));
    dbc_group->setEnabled(false);
    cb_price_not_visible = new QCheckBox(QStringLiteral("Árakat nem nyomtat"), this);
    cb_price_not_visible->setObjectName(QStringLiteral("cb_price_not_visible"));
    // The memo holds at most 1024 characters.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_memo->toPlainText();
        if (text.size() > 1024) {
            m_memo->setPlainText(text.left(1024));
            m_memo->moveCursor(QTextCursor::End);
        }
    });
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("M&egnevezés:"), e_description);
    form->addRow(QStringLiteral("&Kód:"), e_code);
    form->addRow(QStringLiteral("Megjegy&zés"), m_memo);
    form->addRow(QStringLiteral("Prefix &csoport"), dbc_group);
    form->addRow(cb_price_not_visible);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(FormatOkCancelRow(this, b_ok, b_cancel, QStringLiteral("&Rendben")));
    resize(440, 300);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

void Tcopy_text_insupd_frm::Prepare(int groupId, bool priceNotVisible, const QString &memo, const QString &description,
                                    const QString &code)
{
    ctFillGroups(dbc_group);
    dbc_group->setCurrentIndex(groupId > 0 ? dbc_group->findData(groupId) : -1);
    cb_price_not_visible->setVisible(groupId == kNoPriceGroup);
    cb_price_not_visible->setChecked(priceNotVisible);
    m_memo->setPlainText(memo);
    e_description->setText(description);
    e_code->setText(code);
    setWindowTitle(mode == 0 ? GetLangText(1000626, QStringLiteral("Új példányszöveg"))
                             : GetLangText(1000627, QStringLiteral("Példányszöveg módosítása")));
}

void Tcopy_text_insupd_frm::b_okClick()
{
    const QString code = e_code->text().trimmed();
    if (code.isEmpty()) {
        AppMessageDlg(GetLangText(1000273, QStringLiteral("A kód megadása kötelező!")), mtError, mbOK);
        e_code->setFocus();
        return;
    }
    const int group = dbc_group->currentData().toInt();
    if (dbc_group->currentIndex() < 0 || group <= 0) {
        AppMessageDlg(GetLangText(1000630, QStringLiteral("A prefix csoport megadása kötelező!")), mtError, mbOK);
        dbc_group->setEnabled(true);
        dbc_group->setFocus();
        return;
    }
    TZRpcClientDBSession *session = FormatSession();
    try {
        const QList<QVariantMap> same = FormatQueryRows(
            session, QStringLiteral("select copy_text_id from copy_text where upper(code) = upper(:pcode)"),
            {{QStringLiteral("pcode"), code}});
        for (const QVariantMap &row : same) {
            if (row.value(QStringLiteral("copy_text_id")).toInt() != copyTextId || mode == 0) {
                AppMessageDlg(GetLangText(1002037, QStringLiteral("Ez a kód már létezik!")), mtError, mbOK);
                e_code->setFocus();
                return;
            }
        }
        TProcParams params = {{QStringLiteral("plang"), languageId},
                              {QStringLiteral("pcode"), code},
                              {QStringLiteral("pdescription"), e_description->text()},
                              {QStringLiteral("pprefix_group_id"), group},
                              {QStringLiteral("pmemo"), m_memo->toPlainText()},
                              {QStringLiteral("pprice_not_visible"),
                               cb_price_not_visible->isChecked() ? QStringLiteral("Y") : QString()}};
        if (mode == 0) {
            newId = RunFormatProc(session, QStringLiteral("INSERT_COPY_TEXT"), params, QStringLiteral("pid")).toInt();
        } else {
            params.prepend({QStringLiteral("pid"), copyTextId});
            RunFormatProc(session, QStringLiteral("UPDATE_COPY_TEXT"), params);
            newId = copyTextId;
        }
    } catch (const std::exception &e) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    accept();
}

bool EditCopyText(int copyTextId, int languageId, int mode, int &newId, bool priceNotVisible, int groupId,
                  const QString &memo, const QString &description, const QString &code)
{
    Tcopy_text_insupd_frm dialog(QApplication::activeWindow());
    dialog.copyTextId = copyTextId;
    dialog.languageId = languageId;
    dialog.mode = mode;
    dialog.Prepare(groupId, priceNotVisible, memo, description, code);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    newId = dialog.newId;
    return true;
}
