/*
 * Runs the modal dialog that creates, changes or shows one discount group. The caller's values are
 * copied into m_v, the constructor fills the widgets from that copy, and the OK handler checks the
 * input and writes it with a stored procedure. The mode in m_v steers the dialog: 0 inserts, 1
 * updates and 2 only shows. The promo fields come alive only when the checklist feature is
 * available, and the same flag decides whether their values are written. EditDiscountHead is the
 * entry point, which runs the dialog and passes the group's id back after a write.
 */
#include "parts/master/discounts/discountheadedit.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcfmadvertisement.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsguard.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString dhText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The group codes the system itself looks groups up by.
bool dhReservedCode(const QString &code)
{
    // The stored code is compared trimmed and in upper case, so " hand " counts as HAND.
    const QString c = code.trimmed().toUpper();
    return c == QLatin1String("CONTRACT") || c == QLatin1String("HAND") || c == QLatin1String("GENERAL");
}

// An id of 0 stands for "nothing chosen" and becomes a null parameter, so a 0 is not written as if
// it were a real id.
QVariant dhIdOrNull(int id)
{
    return id != 0 ? QVariant(id) : QVariant();
}

// The rows (ID, NAME) of an interface's list into a drop-down.
void fillCombo(QComboBox *combo, const QVariant &list)
{
    // Rows are appended to what the combo already holds, so callers clear it first. If the reply
    // has no ID or NAME column, the loop condition fails at once and nothing is added.
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(list);
    const TField *id = rows.FindField(QStringLiteral("ID"));
    const TField *name = rows.FindField(QStringLiteral("NAME"));
    for (int r = 0; id && name && r < rows.RecordCount(); ++r)
        combo->addItem(rows.ValueAt(r, name).toString(), rows.ValueAt(r, id).toInt());
}

} // namespace

// The order matters here: widgets are created, then filled from m_v, and only then connected.
// Loading the stored values therefore does not trigger the handlers, which would reset or reload
// fields.
TEditDiscountHeadDlg::TEditDiscountHeadDlg(const TDiscountHeadValues &values, QWidget *owner)
    : TZForm(owner), m_v(values)
{
    SetName(QStringLiteral("discount_head_edit_frm"));
    setWindowTitle(m_v.mode == 0   ? dhText(1000326, "Új engedmény csoport")
                   : m_v.mode == 1 ? dhText(1000327, "Engedmény csoport módosítása")
                                   : dhText(1000328, "Engedmény csoport megtekintése"));
    // The input fields get a container of their own, apart from the OK and Cancel buttons, so that
    // view mode can disable them all in one call.
    p_fields = new QWidget(this);
    auto *form = new QFormLayout(p_fields);
    e_code = new QLineEdit(p_fields);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(40);
    e_description = new QLineEdit(p_fields);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(40);
    m_memo = new QPlainTextEdit(p_fields);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setMaximumHeight(80);
    de_valid_from = new TZDateEdit(p_fields);
    de_valid_from->setObjectName(QStringLiteral("de_valid_from"));
    de_valid_to = new TZDateEdit(p_fields);
    de_valid_to->setObjectName(QStringLiteral("de_valid_to"));
    form->addRow(dhText(1000150, "Kód"), e_code);
    form->addRow(dhText(1002049, "Megnevezés"), e_description);
    form->addRow(dhText(2204585, "Megjegyzés"), m_memo);
    form->addRow(dhText(1000321, "VALID FROM"), de_valid_from);
    form->addRow(dhText(1000322, "VALID TO"), de_valid_to);

    cb_promo = new QCheckBox(QStringLiteral("E-check promo"), p_fields);
    cb_promo->setObjectName(QStringLiteral("cb_promo"));
    gb_promo = new QGroupBox(QStringLiteral("Promo datas"), p_fields);
    gb_promo->setObjectName(QStringLiteral("gb_promo"));
    auto *promo = new QFormLayout(gb_promo);
    cmb_checklist = new QComboBox(gb_promo);
    cmb_checklist->setObjectName(QStringLiteral("cmb_checklist"));
    cmb_item = new QComboBox(gb_promo);
    cmb_item->setObjectName(QStringLiteral("cmb_item"));
    cb_picture = new QCheckBox(QStringLiteral("Promo picture"), gb_promo);
    cb_picture->setObjectName(QStringLiteral("cb_picture"));
    b_upload = NamedButton<TZButton>(gb_promo, "b_upload", 2204013, "&Mentés (szerverre)");
    b_test = NamedButton<TZButton>(gb_promo, "b_test", 0, "Teszt");
    auto *pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(b_upload);
    pictureButtons->addWidget(b_test);
    promo->addRow(QStringLiteral("Checklist"), cmb_checklist);
    promo->addRow(QStringLiteral("Checklist item"), cmb_item);
    promo->addRow(cb_picture);
    promo->addRow(pictureButtons);
    form->addRow(cb_promo);
    form->addRow(gb_promo);

    b_ok = NamedButton<TZButton>(this, "b_ok", 1000148, "&Rendben");
    b_cancel = NamedButton<TZButton>(this, "b_cancel", 1000149, "&Mégsem");
    b_ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_fields);
    layout->addLayout(buttons);

    e_code->setText(m_v.code);
    e_description->setText(m_v.description);
    m_memo->setPlainText(m_v.memo);
    // An invalid date is shown as NoDate, an empty editor; b_okClick turns that back into an
    // invalid QDate and leaves the parameter out.
    de_valid_from->SetDate(m_v.validFrom.isValid() ? qiro::ToDateTime(m_v.validFrom) : NoDate);
    de_valid_to->SetDate(m_v.validTo.isValid() ? qiro::ToDateTime(m_v.validTo) : NoDate);
    // A group that already carries a reserved code keeps it, because changing it would break the
    // system's lookup by that code.
    e_code->setEnabled(!dhReservedCode(m_v.code));

    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the chain stops at the null check and the flag stays false. b_okClick
    // reads the flag again to decide whether promo parameters are sent.
    m_checklists = dm && dm->GetSysParamFlag(QStringLiteral("checklists_enabled")) &&
                   dm->CheckInterface(QStringLiteral("EvhcInterfaceGUI"), QString(), QStringLiteral("rpc"));
    if (m_checklists) {
        // The lists must be loaded before the stored ids can be selected: first the checklists,
        // then the items of the stored checklist. An id missing from its list gives index -1 from
        // findData, so the combo shows no selection.
        RunPartsAction(this, [this] { loadChecklists(); });
        cb_promo->setChecked(m_v.promo);
        const int list = cmb_checklist->findData(m_v.checklistId);
        cmb_checklist->setCurrentIndex(list);
        RunPartsAction(this, [this] { loadItems(m_v.checklistId); });
        cmb_item->setCurrentIndex(cmb_item->findData(m_v.checklistItemId));
        cb_picture->setChecked(m_v.picture);
    } else {
        cb_promo->setChecked(false);
        cb_promo->setEnabled(false);
    }
    // The dependent states are set by hand this once, since the toggled signals are not connected
    // yet.
    gb_promo->setEnabled(cb_promo->isChecked());
    b_upload->setVisible(cb_picture->isChecked());
    b_test->setVisible(cb_picture->isChecked());

    connect(cb_promo, &QCheckBox::toggled, this, [this](bool on) { promoToggled(on); });
    // The activated signal fires only on a user's choice, so setting the index from code, as
    // promoToggled does, starts no server call for the items.
    connect(cmb_checklist, qOverload<int>(&QComboBox::activated), this, [this](int) {
        RunPartsAction(this, [this] { loadItems(cmb_checklist->currentData().toInt()); });
    });
    connect(cb_picture, &QCheckBox::toggled, this, [this](bool on) {
        b_upload->setVisible(on);
        b_test->setVisible(on);
    });
    connect(b_upload, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { b_uploadClick(); }); });
    connect(b_test, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { b_testClick(); }); });
    connect(b_ok, &QPushButton::clicked, this, [this] { RunPartsAction(this, [this] { b_okClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Disabling the container disables its children too, while OK and Cancel stay usable because
    // they belong to the dialog itself.
    if (m_v.mode == 2) {
        p_fields->setEnabled(false);
        const QColor face = palette().color(QPalette::Button);
        // The input background takes the button colour, so that the fields look read-only as well.
        for (QWidget *w : p_fields->findChildren<QWidget *>()) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, face);
            w->setPalette(p);
        }
    }
}

void TEditDiscountHeadDlg::loadChecklists()
{
    cmb_checklist->clear();
    const QVariant reply = RegisterSession()->Call(QStringLiteral("EvhcInterfaceGUI.maintanceLoadChecklist"),
                                                   {m_v.langId});
    fillCombo(cmb_checklist, JsonReadVar(reply, QStringLiteral("checklists")));
    // Qt makes the first item current when an empty combo is filled; without this reset the first
    // checklist would look chosen and would be saved.
    cmb_checklist->setCurrentIndex(-1);
}

void TEditDiscountHeadDlg::loadItems(int checklistId)
{
    // The old items go first, even for id 0, so items of a previously chosen checklist cannot
    // remain. Id 0 then returns without asking the server.
    cmb_item->clear();
    if (checklistId == 0)
        return;
    const QVariant reply = RegisterSession()->Call(QStringLiteral("EvhcInterfaceGUI.maintanceLoadChecklistItems"),
                                                   {checklistId, m_v.langId});
    fillCombo(cmb_item, JsonReadVar(reply, QStringLiteral("checklistItems")));
    cmb_item->setCurrentIndex(-1);
}

void TEditDiscountHeadDlg::promoToggled(bool on)
{
    gb_promo->setEnabled(on);
    if (on)
        return;
    // Switching the promo off drops its details, so the save writes nulls for both ids. Unticking
    // the picture box also fires its toggled handler, which hides the upload and test buttons.
    cmb_checklist->setCurrentIndex(-1);
    cmb_item->clear();
    cb_picture->setChecked(false);
}

QString TEditDiscountHeadDlg::pictureName(int id)
{
    // The name depends on the group's id alone, for example PROMOPIC_12.jpg for group 12. Upload,
    // download and the local copy all use it, so they must keep agreeing on it.
    return QStringLiteral("PROMOPIC_%1.jpg").arg(id);
}

QString TEditDiscountHeadDlg::PictureLocalPath() const
{
    QString dir;
    Tdata_mod::GetWindowsTempDir(dir);
    return QDir(dir).filePath(pictureName(m_v.id));
}

void TEditDiscountHeadDlg::b_uploadClick()
{
    TZOpenDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString file = dialog.selectedFiles().constFirst();
    if (!QFileInfo::exists(file))
        return;
    // The picked file is stored under the group's picture name, whatever it was called locally.
    // The copy is made at once, not when the dialog is accepted.
    TZCopy(RegisterSession()).WriteToServer(file, QStringLiteral("evhc/"), pictureName(m_v.id));
}

void TEditDiscountHeadDlg::b_testClick()
{
    const QString local = PictureLocalPath();
    // An earlier local copy is removed first; otherwise the existence check below would pass on an
    // old picture after a failed download.
    QFile::remove(local);
    try {
        TZCopy(RegisterSession()).ReadFromServer(QStringLiteral("evhc/") + pictureName(m_v.id), local);
    } catch (const std::exception &) {
        // A picture never uploaded is told below like a missing download.
    }
    if (!QFileInfo::exists(local)) {
        AppMessageDlg(FormatB(dhText(2204288, "\"%s\" import fájl nem létezik!"), {local}), mtWarning, mbOK);
        return;
    }
    auto *window = new TZCFM_advertisement_frm(this);
    // The window is shown without waiting for it and deletes itself when closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (window->LoadPicture(local, 600000))
        window->ShowWithTimer();
}

bool TEditDiscountHeadDlg::duplicated(const QString &sql, const QString &value) const
{
    // The value is normalised the same way as upper(trim(...)) in the queries, so " Tavasz " is
    // looked up as "TAVASZ". The pid parameter excludes the group's own row, so saving it with an
    // unchanged name or code is not reported as a duplicate.
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pvalue"), value.trimmed().toUpper()},
                                           {QStringLiteral("pid"), m_v.id}};
    // The language is bound only when the query names it; the description query does and the code
    // query does not.
    if (sql.contains(QLatin1String(":plang")))
        params.append({QStringLiteral("plang"), m_v.langId});
    return !RegisterQueryRows(sql, params).isEmpty();
}

void TEditDiscountHeadDlg::b_okClick()
{
    // OK in view mode ends as a rejection, so nothing is checked or written.
    if (m_v.mode == 2) {
        reject();
        return;
    }
    const QString description = e_description->text().trimmed();
    if (description.isEmpty()) {
        AppMessageDlg(dhText(1000275, "Description required!"), mtWarning, mbOK);
        e_description->setFocus();
        return;
    }
    // Descriptions are compared within the dialog's language only; the same text in another
    // language is no duplicate.
    if (duplicated(QStringLiteral("select record_id from params_name where table_id = 'DISCOUNT_HEAD' and lang_id = "
                                  ":plang and record_id <> :pid and upper(trim(description)) = :pvalue"),
                   description)) {
        AppMessageDlg(dhText(1000335, "Duplicated description!"), mtWarning, mbOK);
        e_description->setFocus();
        return;
    }
    const QString code = e_code->text();
    // An empty code is allowed and is not compared, so several groups may go without one.
    if (!code.trimmed().isEmpty() &&
        duplicated(QStringLiteral("select discount_head_id from discount_head where discount_head_id <> :pid and "
                                  "upper(trim(code)) = :pvalue"),
                   code)) {
        AppMessageDlg(dhText(0, "Ismétlődő kód!"), mtWarning, mbOK);
        e_code->setFocus();
        return;
    }
    QList<QPair<QString, QVariant>> params;
    // On an update pid is an input that names the row. On an insert it is left out here and
    // requested as an output below.
    if (m_v.mode == 1)
        params.append({QStringLiteral("pid"), m_v.id});
    params.append({QStringLiteral("plang"), m_v.langId});
    params.append({QStringLiteral("pcode"), code});
    params.append({QStringLiteral("pdescription"), e_description->text()});
    params.append({QStringLiteral("pmemo"), m_memo->toPlainText()});
    // A cleared date is not sent at all.
    const QDate from = qiro::ToOptionalQDate(de_valid_from->Date());
    const QDate to = qiro::ToOptionalQDate(de_valid_to->Date());
    if (from.isValid())
        params.append({QStringLiteral("pvalid_from"), from});
    if (to.isValid())
        params.append({QStringLiteral("pvalid_to"), to});
    // When the checklist feature is off, the promo parameters are omitted altogether instead of
    // being sent as nulls. When it is on, a ticked box is sent as "y" and an unticked one as null.
    if (m_checklists) {
        params.append({QStringLiteral("pCHECKLIST_PROMO_FLG"),
                       cb_promo->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()});
        // With nothing selected, currentData() is an invalid variant that converts to 0, which
        // dhIdOrNull turns into null.
        params.append({QStringLiteral("pCHECKLIST_ID"), dhIdOrNull(cmb_checklist->currentData().toInt())});
        params.append({QStringLiteral("pCHECKLIST_ITEM_ID"), dhIdOrNull(cmb_item->currentData().toInt())});
        params.append({QStringLiteral("pCHECKLIST_PROMO_PIC"),
                       cb_picture->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()});
    }
    const QVariantMap out = RunRegisterProc(m_v.mode == 1 ? QStringLiteral("UPDATE_DISCOUNT_HEAD")
                                                          : QStringLiteral("INSERT_DISCOUNT_HEAD"),
                                            params, m_v.mode == 1 ? QStringList() : QStringList{QStringLiteral("pid")});
    // Only an insert returns a new id; an update keeps the one it was opened with.
    if (m_v.mode == 0)
        m_v.id = out.value(QStringLiteral("pid")).toInt();
    // Reached only after the procedure call has returned; an exception from it skips the accept.
    accept();
}

// groupId is assigned only after a successful write. On cancel or in view mode the caller's
// variable keeps its value and the result is false.
bool EditDiscountHead(const TDiscountHeadValues &values, int &groupId, QWidget *owner)
{
    TEditDiscountHeadDlg dialog(values, owner);
    const bool wrote = dialog.exec() == QDialog::Accepted && values.mode != 2;
    if (wrote)
        groupId = dialog.GroupId();
    return wrote;
}
