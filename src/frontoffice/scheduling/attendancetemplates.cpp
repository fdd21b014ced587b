/*
 * Keeps the templates of an attendance day: one dialog edits a template, one register lists them
 * and lets the user choose. Reload() reads the table into m_rows and the grid in the same order,
 * so a grid row number is also the index into m_rows. New and modify hand a template to the edit
 * dialog, which checks and stores it itself in b_okClick(); the register then reads the list again
 * and focuses the stored id. Modifying and deleting take a record lock first. Choosing closes the
 * register as accepted, and ShowAttendanceTemplates() returns the focused id.
 */
#include "frontoffice/scheduling/attendancetemplates.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/scheduling/entrytimeedits.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

using qiro::masterdata::RegisterLanguageId;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::ShowRegisterError;

namespace {

QString atText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Goes through double so that a number delivered as text with decimals, such as "3.0", still gives
// 3; QVariant's toInt() would give 0 for that text. Null gives 0, which the templates use for no
// type and no id.
int atInt(const QVariant &value)
{
    return value.isNull() ? 0 : int(value.toDouble());
}

// Reads only the first five characters, so "08:30:00" gives 08:30. A null or unreadable value
// gives an invalid QTime, which stands for a time not given.
QTime atTime(const QVariant &value)
{
    return QTime::fromString(value.toString().left(5), QStringLiteral("HH:mm"));
}

QVariant atTimeParam(const QTime &time)
{
    return time.isValid() ? QVariant(time.toString(QStringLiteral("HH:mm"))) : QVariant();
}

} // namespace

bool AttendanceTemplateSlotsValid(const TAttendanceTemplate &value)
{
    // A missing time takes part in no comparison. Times lie within one day, so a slot from 22:00
    // to 06:00 fails: 22:00 is after 06:00.
    for (int i = 0; i < 3; ++i)
        if (value.start[i].isValid() && value.end[i].isValid() && value.start[i] > value.end[i])
            return false;
    // Each slot is compared with the one directly before it, and touching is allowed: after
    // 08:00-12:00 a typed slot may start at 12:00 but not at 11:30. A slot without a type is
    // passed over, because the edit dialog gives its unset start as 00:00, which would lie before
    // the earlier slot's end.
    for (int i = 1; i < 3; ++i)
        if (value.type[i] > 0 && value.start[i].isValid() && value.end[i - 1].isValid() &&
            value.start[i] < value.end[i - 1])
            return false;
    return true;
}

// --- The edit dialog ------------------------------------------------------------------

Tattandance_types_insupd_frm::Tattandance_types_insupd_frm(int mode, const TAttendanceTemplate &value, QWidget *owner)
    : TZForm(owner), m_mode(mode), m_id(value.id)
{
    SetName(QStringLiteral("attandance_types_insupd_frm"));
    setWindowTitle(atText(1004899, "Jelenléti ív rögzítő sablon szerkesztés"));
    auto *panel = new QWidget(this);
    auto *grid = new QGridLayout(panel);
    auto *label = new QLabel(QStringLiteral("M&egnevezés"), panel);
    label->setObjectName(QStringLiteral("lbl_description"));
    e_description = new QLineEdit(value.description, panel);
    e_description->setObjectName(QStringLiteral("e_description"));
    label->setBuddy(e_description);
    grid->addWidget(label, 0, 0);
    grid->addWidget(e_description, 0, 1, 1, 5);
    QList<QVariantMap> types;
    try {
        types = RegisterQueryRows(QStringLiteral("select type_id, paramsname('WSCHEDULE_TYPE', :lang, type_id) "
                                                 "description from wschedule_type where deleted is null order by type_id"),
                                  {{QStringLiteral("lang"), RegisterLanguageId()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        // A time edit can't be empty, so a missing time is shown as 00:00 and Value() gives it
        // back as a valid 00:00.
        te_start[i] = NewEntryTimeEdit(panel, QByteArray("te_start" + n).constData(), value.start[i].isValid() ? value.start[i] : QTime(0, 0));
        te_end[i] = NewEntryTimeEdit(panel, QByteArray("te_end" + n).constData(), value.end[i].isValid() ? value.end[i] : QTime(0, 0));
        cb_type[i] = new QComboBox(panel);
        cb_type[i]->setObjectName(QLatin1String("cb_type" + n));
        // The blank entry comes first and carries 0, the value for no type; the Delete key and the
        // fallback below rely on it being index 0.
        cb_type[i]->addItem(QString(), 0);
        for (const QVariantMap &t : types)
            cb_type[i]->addItem(t.value(QStringLiteral("DESCRIPTION")).toString(), atInt(t.value(QStringLiteral("TYPE_ID"))));
        // findData() gives -1 for an id that isn't in the list, for example a type marked deleted;
        // max() turns that into index 0, the blank entry.
        cb_type[i]->setCurrentIndex(std::max(0, cb_type[i]->findData(value.type[i])));
        cb_type[i]->installEventFilter(this);
        grid->addWidget(new QLabel(QStringLiteral("Kezdő dátum.:"), panel), i + 1, 0);
        grid->addWidget(te_start[i], i + 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Záró dátum.:"), panel), i + 1, 2);
        grid->addWidget(te_end[i], i + 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Bejegyzés típus"), panel), i + 1, 4);
        grid->addWidget(cb_type[i], i + 1, 5);
    }
    // Sets b_ok and b_cancel, which are null until here, so the lines that use b_ok must follow.
    qiro::masterdata::LayOutEditDialog(this, panel, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setEnabled(mode != 2);
    // The dialog closes as accepted only after b_okClick() has stored the template; a failed check
    // or a server error leaves it open with the input kept.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_okClick())
            accept();
    });
    e_description->setFocus();
    FinishCreate();
}

TAttendanceTemplate Tattandance_types_insupd_frm::Value() const
{
    TAttendanceTemplate v;
    v.id = m_id;
    v.description = e_description->text().trimmed();
    for (int i = 0; i < 3; ++i) {
        v.start[i] = te_start[i]->time();
        v.end[i] = te_end[i]->time();
        v.type[i] = cb_type[i]->currentData().toInt();
    }
    return v;
}

bool Tattandance_types_insupd_frm::b_okClick()
{
    if (m_mode == 2)
        return false;
    const TAttendanceTemplate v = Value();
    if (!AttendanceTemplateSlotsValid(v)) {
        AppMessageDlg(atText(1004900, "A sablon idősávjai nem fedhetik egymást!"), mtWarning, mbOK);
        te_start[0]->setFocus();
        return false;
    }
    if (v.description.isEmpty()) {
        AppMessageDlg(atText(-30089, "%s required!").replace(QStringLiteral("%s"), QStringLiteral("Megnevezés")),
                      mtWarning, mbOK);
        e_description->setFocus();
        return false;
    }
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pdescription"), v.description},
                                           {QStringLiteral("plang"), RegisterLanguageId()}};
    // Fills pstart1, pend1, ptype1 up to pstart3, pend3, ptype3. Type 0 goes as null, while the
    // times of an unused slot go as they stand in the edits, 00:00 if untouched.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        params.append({QStringLiteral("pstart") + n, atTimeParam(v.start[i])});
        params.append({QStringLiteral("pend") + n, atTimeParam(v.end[i])});
        params.append({QStringLiteral("ptype") + n, v.type[i] > 0 ? QVariant(v.type[i]) : QVariant()});
    }
    try {
        if (m_mode == 0) {
            // The new id comes back in pid and reaches the register through Value(), which lets it
            // focus the new row. If the call throws, m_id keeps its old value.
            m_id = RunRegisterProc(QStringLiteral("INSERT_ATTANDANCE_REG_TYPE"), params, {QStringLiteral("pid")})
                       .value(QStringLiteral("pid"))
                       .toInt();
        } else {
            params.append({QStringLiteral("pid"), m_id});
            RunRegisterProc(QStringLiteral("UPDATE_ATTANDANCE_REG_TYPE"), params);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// Delete on a type box goes back to the blank entry, which makes the slot unused; the box itself
// doesn't get the key. The cast is valid because the event type is tested first.
bool Tattandance_types_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        for (QComboBox *box : cb_type)
            if (watched == box) {
                box->setCurrentIndex(0);
                return true;
            }
    return TZForm::eventFilter(watched, event);
}

bool EditAttendanceTemplate(int mode, TAttendanceTemplate &value, QWidget *owner)
{
    Tattandance_types_insupd_frm form(mode, value, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted || mode == 2)
        return false;
    value = form.Value();
    return true;
}

// --- The register ---------------------------------------------------------------------

Tattandance_types_frm::Tattandance_types_frm(bool editable, QWidget *owner) : TZForm(owner), m_editable(editable)
{
    SetName(QStringLiteral("attandance_types_frm"));
    setWindowTitle(atText(1004898, "Jelenléti ív rögzítő sablonok"));
    auto *page = new QVBoxLayout(this);
    g_list = new QTableWidget(0, 1, this);
    g_list->setObjectName(QStringLiteral("g_list"));
    g_list->setHorizontalHeaderLabels({atText(1004901, "A sablon neve")});
    g_list->horizontalHeader()->setStretchLastSection(true);
    g_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    g_list->setSelectionMode(QAbstractItemView::SingleSelection);
    g_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page->addWidget(g_list);
    auto *buttons = new QHBoxLayout;
    b_new = NamedButton(this, "b_new", QStringLiteral("Új"));
    b_mod = NamedButton(this, "b_mod", QStringLiteral("Módosít"));
    b_del = NamedButton(this, "b_del", QStringLiteral("Töröl"));
    b_choose = NamedButton(this, "b_choose", QStringLiteral("&Kiválaszt"));
    b_close = NamedButton(this, "b_close", atText(1000036, "Mégsem"));
    for (TZButton *b : {b_new, b_mod, b_del})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_choose);
    buttons->addWidget(b_close);
    page->addLayout(buttons);
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    connect(b_choose, &QPushButton::clicked, this, [this] { ChooseCurrent(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(g_list, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });
    connect(g_list, &QTableWidget::cellDoubleClicked, this, [this] { ChooseCurrent(); });
    g_list->installEventFilter(this);
    resize(420, 360);
    Reload(0);
    FinishCreate();
}

void Tattandance_types_frm::Reload(int id, int row)
{
    QList<QVariantMap> rows;
    try {
        rows = RegisterQueryRows(QStringLiteral("select id, paramsname('ATTANDANCE_REGISTER_TYPE', :langid, id) description, "
                                                "start1, end1, type1, start2, end2, type2, start3, end3, type3 from "
                                                "attandance_register_type order by 2"),
                                 {{QStringLiteral("langid"), RegisterLanguageId()}});
    } catch (const std::exception &e) {
        // Returning before anything is cleared leaves the old list on screen and in m_rows when
        // the query fails.
        ShowRegisterError(this, e);
        return;
    }
    // Cleared before the grid, whose removal of rows can signal a cell change into
    // updateButtons(); CurrentId() then finds no row and gives 0.
    m_rows.clear();
    g_list->setRowCount(0);
    for (const QVariantMap &r : rows) {
        TAttendanceTemplate v;
        v.id = atInt(r.value(QStringLiteral("ID")));
        v.description = r.value(QStringLiteral("DESCRIPTION")).toString();
        for (int i = 0; i < 3; ++i) {
            const QString n = QString::number(i + 1);
            v.start[i] = atTime(r.value(QStringLiteral("START") + n));
            v.end[i] = atTime(r.value(QStringLiteral("END") + n));
            v.type[i] = atInt(r.value(QStringLiteral("TYPE") + n));
        }
        m_rows << v;
        const int at = g_list->rowCount();
        g_list->insertRow(at);
        g_list->setItem(at, 0, new QTableWidgetItem(v.description));
    }
    // Starts from the wanted row, held to the last one, and lets a matching id override it. After
    // deleting row 4 of rows 0 to 4, four rows remain and min(4, 3) focuses row 3. An empty list
    // gives -1, so no cell is set.
    int target = std::min(row, int(m_rows.size()) - 1);
    for (int i = 0; i < m_rows.size(); ++i)
        if (id > 0 && m_rows.at(i).id == id)
            target = i;
    if (target >= 0)
        g_list->setCurrentCell(target, 0);
    updateButtons();
}

int Tattandance_types_frm::CurrentId() const
{
    const int row = g_list->currentRow();
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).id : 0;
}

TAttendanceTemplate Tattandance_types_frm::rowValue(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : TAttendanceTemplate();
}

void Tattandance_types_frm::updateButtons()
{
    const bool focused = CurrentId() > 0;
    b_new->setEnabled(m_editable);
    b_mod->setEnabled(m_editable && focused);
    b_del->setEnabled(m_editable && focused);
    // Choosing needs just a focused template, so it also works in a register opened without
    // editing.
    b_choose->setEnabled(focused);
}

void Tattandance_types_frm::b_newClick()
{
    if (!b_new->isEnabled() || !HasRight(QStringLiteral("service_params"), true))
        return;
    TAttendanceTemplate value;
    if (EditAttendanceTemplate(0, value, this))
        Reload(value.id);
}

void Tattandance_types_frm::b_modClick()
{
    if (!b_mod->isEnabled() || !HasRight(QStringLiteral("service_params"), true))
        return;
    TAttendanceTemplate value = rowValue(g_list->currentRow());
    // The lock is taken before the dialog opens and held while it is open, so that two users don't
    // edit the same template; if it isn't granted, no dialog appears.
    TRecordLock lock(QStringLiteral("ATTANDANCE_REGISTER_TYPE"), value.id, value.description,
                     atText(1004905, "A sablont más felhasználó szerkeszti!"));
    if (!lock.Locked())
        return;
    const bool stored = EditAttendanceTemplate(1, value, this);
    lock.Release();
    if (stored)
        Reload(value.id);
}

void Tattandance_types_frm::b_delClick()
{
    if (!b_del->isEnabled() || !HasRight(QStringLiteral("service_params"), true))
        return;
    // The question comes before the lock, so the template isn't locked while the user decides.
    if (AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo, QStringLiteral("Marking record to delete - are you sure?")) !=
        mrYes)
        return;
    const int row = g_list->currentRow();
    const TAttendanceTemplate value = rowValue(row);
    TRecordLock lock(QStringLiteral("ATTANDANCE_REGISTER_TYPE"), value.id, value.description,
                     atText(1004905, "A sablont más felhasználó szerkeszti!"));
    if (!lock.Locked())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBQuery *q = dm->Q();
    q->Close();
    q->SetSql({QStringLiteral("begin delete from attandance_register_type where id = :id; commit; end;")});
    q->SetParams(qiro::Params());
    qiro::masterdata::SetRegisterParam(*q, QStringLiteral("id"), value.id);
    try {
        q->ExecSQL();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    lock.Release();
    // No id is given, so the focus stays at the same position, where the next template has moved
    // up.
    Reload(0, row);
}

// With no template focused the register stays open, so closing it this way leaves an id above 0
// for ShowAttendanceTemplates() to return.
void Tattandance_types_frm::ChooseCurrent()
{
    if (CurrentId() > 0)
        accept();
}

bool Tattandance_types_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter chooses, Ctrl+Enter modifies, Insert and Delete as their buttons.
    if (watched == g_list && qiro::masterdata::RouteListKeyToButton(event, b_choose, b_mod, b_new, b_del))
        return true;
    return TZForm::eventFilter(watched, event);
}

int ShowAttendanceTemplates(QWidget *owner, int templateId, bool editable)
{
    // Either right is enough. Both are asked with false first, and the view right is asked again
    // with true only when both are missing; the caller then gets its own id back.
    if (!HasRight(QStringLiteral("service_params_view"), false) && !HasRight(QStringLiteral("service_params"), false)) {
        HasRight(QStringLiteral("service_params_view"), true);
        return templateId;
    }
    Tattandance_types_frm form(editable, owner ? owner : QApplication::activeWindow());
    // The constructor has already focused the first row; this second read moves to the given
    // template, or stays at the first row if the id is 0 or no longer there.
    form.Reload(templateId);
    if (form.exec() != QDialog::Accepted)
        return templateId;
    return form.CurrentId();
}
