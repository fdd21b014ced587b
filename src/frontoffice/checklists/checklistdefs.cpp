#include "frontoffice/checklists/checklistdefs.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dottemplates.h"
#include "frontoffice/checklists/checklistimport.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "rpc/rpcdataset.h"
#include "rpc/servercopy.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "shell/texteditordialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <QStandardPaths>

#include <functional>
#include <QGridLayout>

using qiro::masterdata::TFieldKind;
using qiro::masterdata::TRegisterColumn;
using qiro::masterdata::TRegisterDef;
using qiro::masterdata::TRegisterField;

namespace {

TRegisterField cdField(const char *name, const char *listField, int labelId, const char *label,
                       TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QLatin1String(name), QLatin1String(listField), QString(), labelId, QString::fromUtf8(label), kind};
    return f;
}

TRegisterField cdNameField()
{
    TRegisterField f = cdField("e_name", "DESCRIPTION", 1000053, "Name");
    f.maxLength = 50;
    f.requiredTextId = 1000275;
    f.requiredText = QStringLiteral("Description required!");
    f.firstFocus = true;
    return f;
}

// The day an empty date box stands on.
const QDate kNoDate(1900, 1, 1);

// Delete and restore of a member kept through its write call: after the question, the
// row's values written back under its lock with the deleted mark reversed.
bool cdToggleDeleted(TMasterRegisterForm &f, const std::function<void(bool deleted)> &write)
{
    const bool deleted = f.CurrentRowDeleted();
    const int answer = deleted ? AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo,
                                                   QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"), mbNo)
                               : AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo,
                                                   QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"), mbNo);
    if (answer != mrYes || !f.Lock_rec())
        return false;
    bool done = false;
    try {
        write(!deleted);
        done = true;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&f, e);
    }
    f.Unlock_rec();
    return done;
}

// A list field of a grid row (the view's row index); null when there is none.
QVariant cdRowValue(TMasterRegisterForm &f, int row, const char *field)
{
    const TField *column = f.q_list && f.q_list->Active() ? f.q_list->FindField(QLatin1String(field)) : nullptr;
    const int position = row >= 0 ? f.tv->RowPosition(row) : -1;
    return column && position >= 0 ? f.q_list->ValueAt(position, column) : QVariant();
}

// The child lists of an item (jobs, memo templates) show neither deleted rows, nor a
// log, nor a printed list; outside choose mode a double click only focuses the grid.
void cdSetupItemChildList(TMasterRegisterForm &f)
{
    for (QWidget *w : std::initializer_list<QWidget *>{f.cbx_deleted_too, f.b_log, f.b_list})
        w->hide();
}

bool cdFocusGrid(TMasterRegisterForm &f)
{
    f.tv->setFocus();
    return true;
}

// Removal of a child row of an item after the question, under its lock.
bool cdRemoveRow(TMasterRegisterForm &f, const std::function<void(int id)> &remove)
{
    if (AppMessageDlgByID(1000391, mtConfirmation, mbYes | mbNo, QStringLiteral("Biztos, hogy törli a rekordot?"),
                          mbNo) != mrYes ||
        !f.Lock_rec())
        return false;
    bool done = false;
    try {
        remove(f.currentId);
        done = true;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&f, e);
    }
    f.Unlock_rec();
    return done;
}

QString cdIdLockInfo(TMasterRegisterForm &f)
{
    return f.windowTitle() + QStringLiteral(" - ") + QString::number(f.currentId);
}

// A memo template is typed in the text editor: New from an empty text, Modify from
// the row's under its lock; only a changed text is written.
void cdEditMemoTemplate(TMasterRegisterForm &f, bool modify)
{
    if (modify && (!f.HasCurrentRow() || !f.Lock_rec()))
        return;
    const QString before = modify ? f.CurrentValue(QStringLiteral("MEMO")).toString() : QString();
    int id = modify ? f.currentId : 0;
    try {
        TZMemo memo;
        memo.setPlainText(before);
        EditMemoInTextEditor(&memo);
        if (memo.toPlainText() != before)
            id = qiro::frontoffice::WriteChecklistItemMemo(id, f.extra.value(QStringLiteral("item_id")).toInt(),
                                                           memo.toPlainText());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(&f, e);
    }
    if (modify)
        f.Unlock_rec();
    if (id > 0) {
        f.currentId = id;
        f.changed = true;
    }
    f.RefreshList();
    f.tv->setFocus();
}

// The row chosen in a child list of an item (empty after Cancel).
QVariantMap cdChooseRow(const std::function<TMasterRegisterForm *(QWidget *)> &create, bool modifyAndDelete)
{
    QString description;
    qiro::masterdata::TChooseResult result;
    qiro::masterdata::ChooseFromRegister(create, 0, description, true, modifyAndDelete, nullptr, {}, &result);
    return result.row;
}

// The owning checklist of a child list goes into a new row.
void cdNewInChecklist(TMasterRegisterForm &f, QVariantMap &values)
{
    values.insert(QStringLiteral("CHECKLIST_ID"), f.extra.value(QStringLiteral("checklist_id")).toInt());
}

} // namespace

namespace qiro::frontoffice {

const TRegisterDef &ChecklistsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("Checklist_frm"), 2001941, QStringLiteral("Checklisták"), QString());
        d.SetTable(QLatin1String(kChecklistLock), QStringLiteral("Checklist"), QStringLiteral("checklist_id"),
                   QStringLiteral("CHECKLIST_ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DEFINITION_FILE_NAME"), 0, QStringLiteral("Definíciót tartalmazó file")},
                     {QStringLiteral("DEF"), 2001083, QStringLiteral("Def")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.SetDialog(QStringLiteral("Checklist_insupd_frm"), {2001942, 2001943, 2001944},
                    {QStringLiteral("Chcecklist adatai"), QStringLiteral("Chcecklist adatai"),
                     QStringLiteral("Chcecklist adatai")},
                    QString());
        TRegisterField brand = cdField("dbc_brand", "BRAND_ID", 2102554, "Márka", TFieldKind::Lookup);
        brand.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand order by 2");
        TRegisterField kind = cdField("rg_sablon_kind", "SABLON_KIND", 0, "Sablon", TFieldKind::Integer);
        // Kind k is the k-th choice; anything below the first is the first.
        kind.minimum = 1;
        kind.maximum = 2;
        d.fields = {cdNameField(), cdField("e_memo", "MEMO", 0, "Megjegyzés", TFieldKind::Memo), brand,
                    cdField("e_sablon_code", "SABLON_CODE", 0, "Sablon kód"), kind};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            OpenChecklistList(q, f.cbx_deleted_too->isChecked());
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            f.AddButton("b_items", 0, QStringLiteral("Tételek"), [&f] {
                if (f.currentId > 0)
                    ShowChecklistItems(f.currentId);
            });
            f.AddButton("b_import", 0, QStringLiteral("Ellenőrző lista definíció betöltés (import)"), [&f] {
                if (!f.HasCurrentRow())
                    return;
                ImportChecklistDefinition(f.currentId);
                f.RefreshList();
            });
            f.AddButton("b_export", 0, QStringLiteral("Ellenőrző lista definíció lementés (export)"), [&f] {
                ExportChecklistDefinition(&f, f.CurrentValue(QStringLiteral("DEFINITION_FILE_NAME")).toString());
            });
            // Kept for support: the definition as the server renders it in XML.
            f.AddButton("b_xml_export", 0, QStringLiteral("XML export"), [&f] {
                if (f.HasCurrentRow())
                    ExportChecklistXml(&f, f.currentId);
            })->hide();
            f.AddButton("b_default", 0, QStringLiteral("Alapértelmezett"), [&f] {
                if (!f.HasCurrentRow())
                    return;
                try {
                    SetDefaultChecklist(f.currentId);
                } catch (const std::exception &e) {
                    qiro::masterdata::ShowRegisterError(&f, e);
                }
                f.RefreshList();
            });
        };
        // Only a checklist loaded from a workbook has one to save.
        d.hooks.panelUpdated = [](TMasterRegisterForm &f) {
            f.findChild<TZButton *>(QStringLiteral("b_export"))
                ->setEnabled(!f.CurrentValue(QStringLiteral("DEFINITION_FILE_NAME")).toString().isEmpty());
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            dlg.SetFieldVisible(QStringLiteral("e_sablon_code"), false);
            dlg.SetFieldVisible(QStringLiteral("rg_sablon_kind"), false);
            auto *reasons = new TZButton(GetLangText(0, QStringLiteral("Elutasítási okok")), dlg.pnl_edit);
            reasons->setObjectName(QStringLiteral("b_denial_reasons"));
            reasons->setEnabled(dlg.recordId > 0);
            dlg.editLayout->addWidget(reasons, dlg.editLayout->rowCount(), 1);
            QObject::connect(reasons, &QPushButton::clicked, &dlg,
                             [&dlg] { ShowChecklistDenialReasons(dlg.recordId); });
            auto *preselections =
                new TZButton(GetLangText(0, QStringLiteral("Normál szervis előválasztás")), dlg.pnl_edit);
            preselections->setObjectName(QStringLiteral("b_preselections"));
            // A checklist not yet saved has nothing to hang its preselections on.
            preselections->setEnabled(dlg.recordId > 0);
            dlg.editLayout->addWidget(preselections, dlg.editLayout->rowCount(), 1);
            QObject::connect(preselections, &QPushButton::clicked, &dlg,
                             [&dlg] { ShowChecklistPreselections(dlg.recordId); });
        };
        // The name is one checklist's only: the same name in the dialog's language is refused.
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            const int found = FindChecklistByName(dlg.Text(QStringLiteral("e_name")));
            if (found > 0 && found != dlg.recordId)
                return dlg.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("e_name"));
            return true;
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            TChecklistHead head;
            head.id = dlg.mode == 0 ? 0 : dlg.recordId;
            head.name = dlg.Text(QStringLiteral("e_name"));
            head.memo = dlg.Text(QStringLiteral("e_memo"));
            head.brandId = dlg.Value(QStringLiteral("dbc_brand")).toInt();
            head.sablonCode = dlg.Text(QStringLiteral("e_sablon_code"));
            head.sablonKind = qBound(1, dlg.Value(QStringLiteral("rg_sablon_kind")).toInt(), 2);
            dlg.recordId = WriteChecklist(head);
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ChecklistItemsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("checklist_item_frm"), 2001945, QStringLiteral("Checklista tételek"), QString());
        d.SetTable(QLatin1String(kChecklistItemLock), QStringLiteral("checklist_item"),
                   QStringLiteral("checklist_item_id"), QStringLiteral("CHECKLIST_ITEM_ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("POSITION"), 0, QStringLiteral("Pozíció"), true},
                     {QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés")},
                     {QStringLiteral("HEADER"), 0, QStringLiteral("Fejléc")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.SetDialog(QStringLiteral("checklist_item_insupd_frm"), {2001948, 2001949, 2001950},
                    {QStringLiteral("Checklista tétel adatai"), QStringLiteral("Checklista tétel adatai"),
                     QStringLiteral("Checklista tétel adatai")},
                    QString());
        const auto number = [](const char *name, const char *listField, const char *label) {
            TRegisterField f = cdField(name, listField, 0, label, TFieldKind::Integer);
            f.maximum = 2147483647;
            f.emptyAsNull = false;
            return f;
        };
        TRegisterField ident = cdField("e_definition_file_ident", "DEFINITION_FILE_IDENT", 0, "Nyomtatási azonosító");
        ident.maxLength = 50;
        d.fields = {cdNameField(),
                    cdField("e_memo", "MEMO", 0, "Megjegyzés", TFieldKind::Memo),
                    number("e_position", "POSITION", "Pozíció"),
                    cdField("chk_header", "HEADER", 0, "Fejléc", TFieldKind::Check),
                    cdField("dbc_header", "", 0, "Fejléc", TFieldKind::Lookup),
                    cdField("dbc_item_type", "", 0, "Tétel típus", TFieldKind::Lookup),
                    cdField("chk_other_fcj", "OTHER_FCJ_ALLOWED", 0, "Egéb FCj keresés engedéjezve", TFieldKind::Check),
                    ident,
                    cdField("chk_deleted", "DELETED", 1000267, "Törölt", TFieldKind::Check),
                    // What the dialog keeps of the row without showing it.
                    number("e_checklist_id", "CHECKLIST_ID", "Checklist"),
                    number("e_ref_id", "REF_ID", "Ref"),
                    number("e_item_type_id", "ITEM_TYPE_ID", "Type"),
                    number("e_value_size", "VALUE_SIZE", "Size"),
                    number("e_value_decimal", "VALUE_DECIMAL", "Decimal"),
                    cdField("e_value_format_hint", "VALUE_FORMAT_HINT", 0, "Tipp")};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            OpenChecklistItems(q, f.extra.value(QStringLiteral("checklist_id")).toInt(), f.cbx_deleted_too->isChecked());
        };
        d.hooks.newValues = &cdNewInChecklist;
        // Header rows stand out in bold.
        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            f.tv->OnRowBold = [&f](int row) { return !cdRowValue(f, row, "HEADER").toString().isEmpty(); };
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            for (const char *hidden : {"e_checklist_id", "e_ref_id", "e_item_type_id", "e_value_size", "e_value_decimal",
                                       "e_value_format_hint"})
                dlg.SetFieldVisible(QLatin1String(hidden), false);
            const TChecklistHeaders lists = LoadChecklistHeaders(dlg.Value(QStringLiteral("e_checklist_id")).toInt());
            const auto fill = [&dlg](const char *name, const QList<QVariantMap> &rows, const char *current) {
                auto *box = static_cast<QComboBox *>(dlg.Field(QLatin1String(name)));
                box->clear();
                box->addItem(QString(), QVariant());
                for (const QVariantMap &row : rows)
                    box->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")).toInt());
                box->setCurrentIndex(qMax(0, box->findData(dlg.Value(QLatin1String(current)).toInt())));
            };
            fill("dbc_header", lists.headers, "e_ref_id");
            fill("dbc_item_type", lists.itemTypes, "e_item_type_id");
            // A header item refers to no header and has no type.
            auto *header = static_cast<QCheckBox *>(dlg.Field(QStringLiteral("chk_header")));
            const auto follow = [&dlg, header] {
                dlg.SetFieldVisible(QStringLiteral("dbc_header"), !header->isChecked());
                dlg.SetFieldVisible(QStringLiteral("dbc_item_type"), !header->isChecked());
            };
            auto *jobs = new TZButton(GetLangText(0, QStringLiteral("Lehetséges JOB-ok")), dlg.pnl_edit);
            jobs->setObjectName(QStringLiteral("b_jobs"));
            jobs->setEnabled(dlg.recordId > 0);
            dlg.editLayout->addWidget(jobs, dlg.editLayout->rowCount(), 1);
            // The jobs change only while the item itself is being modified.
            QObject::connect(jobs, &QPushButton::clicked, &dlg,
                             [&dlg] { ShowChecklistItemJobs(dlg.recordId, dlg.mode == 1); });
            auto *memos = new TZButton(GetLangText(0, QStringLiteral("Lehetséges megjegyzések")), dlg.pnl_edit);
            memos->setObjectName(QStringLiteral("b_memos"));
            memos->setEnabled(dlg.recordId > 0);
            dlg.editLayout->addWidget(memos, dlg.editLayout->rowCount(), 1);
            QObject::connect(memos, &QPushButton::clicked, &dlg,
                             [&dlg] { ChooseChecklistItemMemo(dlg.recordId, dlg.mode == 1, true); });
            QObject::connect(header, &QCheckBox::toggled, &dlg, [follow, jobs, memos, header] {
                follow();
                jobs->setVisible(!header->isChecked());
                memos->setVisible(!header->isChecked());
            });
            follow();
            jobs->setVisible(!header->isChecked());
            memos->setVisible(!header->isChecked());
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            const int type = dlg.Value(QStringLiteral("dbc_item_type")).toInt();
            if (dlg.Value(QStringLiteral("chk_header")).isNull() && dlg.Value(QStringLiteral("dbc_header")).toInt() == 0 &&
                (type < 7 || type > 10)) {
                QString text = GetLangText(-30089, QStringLiteral("%s required!"));
                text.replace(QStringLiteral("%s"), GetLangText(0, QStringLiteral("Fejléc")));
                return dlg.Refuse(0, text, QStringLiteral("dbc_header"));
            }
            return true;
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            TChecklistItem item;
            item.id = dlg.mode == 0 ? 0 : dlg.recordId;
            item.checklistId = dlg.Value(QStringLiteral("e_checklist_id")).toInt();
            item.name = dlg.Text(QStringLiteral("e_name"));
            item.memo = dlg.Text(QStringLiteral("e_memo"));
            item.position = dlg.Value(QStringLiteral("e_position")).toInt();
            item.header = !dlg.Value(QStringLiteral("chk_header")).isNull();
            item.refId = dlg.Value(QStringLiteral("dbc_header")).toInt();
            item.itemTypeId = dlg.Value(QStringLiteral("dbc_item_type")).toInt();
            item.valueSize = dlg.Value(QStringLiteral("e_value_size")).toInt();
            item.valueDecimal = dlg.Value(QStringLiteral("e_value_decimal")).toInt();
            item.valueFormatHint = dlg.Text(QStringLiteral("e_value_format_hint"));
            item.otherFcjAllowed = !dlg.Value(QStringLiteral("chk_other_fcj")).isNull();
            item.definitionFileIdent = dlg.Text(QStringLiteral("e_definition_file_ident"));
            item.deleted = !dlg.Value(QStringLiteral("chk_deleted")).isNull();
            dlg.recordId = WriteChecklistItem(item);
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ChecklistItemJobsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("checklist_item_job_frm"), 2002957, QStringLiteral("Lehetséges JOB-ok"), QString());
        d.SetTable(QLatin1String(kChecklistItemJobLock), QStringLiteral("checklist_item_job"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.deletedField.clear();
        d.listSql = {QStringLiteral("select 1 from dual")};
        TRegisterColumn gross{QStringLiteral("BRUTTO"), 0, QStringLiteral("S DPH")};
        gross.displayFormat = QStringLiteral("0.00");
        d.columns = {{QStringLiteral("FCJ_NODE"), 0, QStringLiteral("FCJ")},
                     {QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés"), true},
                     gross};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.SetDialog(QStringLiteral("checklist_item_job_insupd_frm"), {2002943, 2002943, 2002943},
                    {QStringLiteral("Job adatai"), QStringLiteral("Job adatai"), QStringLiteral("Job adatai")}, QString());
        const auto price = [](const char *name, const char *listField, const char *label) {
            TRegisterField f = cdField(name, listField, 0, label, TFieldKind::Float);
            f.maximum = 999999999;
            f.decimals = 2;
            f.emptyAsNull = false;
            return f;
        };
        TRegisterField fcj = cdField("e_fcj", "FCJ_NODE", 0, "FCJ");
        fcj.maxLength = 50;
        TRegisterField item = cdField("e_item_id", "CHECKLIST_ITEM_ID", 0, "Tétel", TFieldKind::Integer);
        item.maximum = 2147483647;
        d.fields = {cdNameField(), fcj, price("e_netto", "NETTO", "Nettó ár"), price("e_brutto", "BRUTTO", "Bruttó ár"),
                    item};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            OpenChecklistItemJobs(q, f.extra.value(QStringLiteral("item_id")).toInt());
        };
        d.hooks.setupWindow = &cdSetupItemChildList;
        d.hooks.doubleClick = &cdFocusGrid;
        d.hooks.newValues = [](TMasterRegisterForm &f, QVariantMap &values) {
            values.insert(QStringLiteral("CHECKLIST_ITEM_ID"), f.extra.value(QStringLiteral("item_id")).toInt());
        };
        d.hooks.lockInfo = &cdIdLockInfo;
        // Jobs are removed, not marked.
        d.hooks.deleteRow = [](TMasterRegisterForm &f) { return cdRemoveRow(f, &DeleteChecklistItemJob); };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            dlg.SetFieldVisible(QStringLiteral("e_item_id"), false);
            // A known service-menu code brings its name and prices.
            auto *code = static_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_fcj")));
            QObject::connect(code, &QLineEdit::editingFinished, &dlg, [&dlg, code] {
                if (code->text().trimmed().isEmpty())
                    return;
                try {
                    const TFcjJobData data = GetFcjDataForItemJob(code->text().trimmed());
                    if (data.description.isEmpty())
                        return;
                    dlg.SetValue(QStringLiteral("e_name"), data.description);
                    dlg.SetValue(QStringLiteral("e_netto"), data.netto);
                    dlg.SetValue(QStringLiteral("e_brutto"), data.brutto);
                } catch (const std::exception &e) {
                    qiro::masterdata::ShowRegisterError(&dlg, e);
                }
            });
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            TChecklistItemJob job;
            job.id = dlg.mode == 0 ? 0 : dlg.recordId;
            job.itemId = dlg.Value(QStringLiteral("e_item_id")).toInt();
            job.name = dlg.Text(QStringLiteral("e_name"));
            job.fcjNode = dlg.Text(QStringLiteral("e_fcj"));
            job.netto = dlg.Value(QStringLiteral("e_netto")).toDouble();
            job.brutto = dlg.Value(QStringLiteral("e_brutto")).toDouble();
            dlg.recordId = WriteChecklistItemJob(job);
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ChecklistItemMemosRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("checklist_item_memo_frm"), 1011725, QStringLiteral("Megjegyzés sablonok"),
                    QString());
        d.SetTable(QLatin1String(kChecklistItemMemoLock), QStringLiteral("CHECKLIST_ITEM_MEMO"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("MEMO");
        d.deletedField.clear();
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("MEMO"), 0, QStringLiteral("Megnevezés"), true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            OpenChecklistItemMemos(q, f.extra.value(QStringLiteral("item_id")).toInt());
        };
        d.hooks.setupWindow = &cdSetupItemChildList;
        d.hooks.doubleClick = &cdFocusGrid;
        d.hooks.lockInfo = &cdIdLockInfo;
        // A template has no edit dialog: the text editor takes its place.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &f, qiro::masterdata::TRegisterAction action) {
            if (action == qiro::masterdata::TRegisterAction::Delete)
                return true;
            cdEditMemoTemplate(f, action == qiro::masterdata::TRegisterAction::Modify);
            return false;
        };
        d.hooks.deleteRow = [](TMasterRegisterForm &f) { return cdRemoveRow(f, &DeleteChecklistItemMemo); };
        return d;
    }();
    return def;
}

const TRegisterDef &ChecklistPreselectionsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("checklist_fcj_preselect_frm"), 2003020,
                    QStringLiteral("Normál szevis előválasztás"), QString());
        d.SetTable(QLatin1String(kChecklistPreselectLock), QStringLiteral("checklist_fcj_preselect"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("NAME");
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("FCJ_CODE"), 0, QStringLiteral("FCJ kód")},
                     {QStringLiteral("NAME"), 0, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("YEAR"), 0, QStringLiteral("Szerviz év")},
                     {QStringLiteral("KM"), 0, QStringLiteral("KM")},
                     {QStringLiteral("CSP"), 0, QStringLiteral("CSP")},
                     {QStringLiteral("SARA"), 0, QStringLiteral("SARA")},
                     {QStringLiteral("MAJOR"), 0, QStringLiteral("Major")},
                     {QStringLiteral("STD"), 0, QStringLiteral("Std")},
                     {QStringLiteral("INT"), 0, QStringLiteral("Int")},
                     {QStringLiteral("REG_FROM"), 0, QStringLiteral("Regisztrálva -tól")},
                     {QStringLiteral("REG_TO"), 0, QStringLiteral("Regisztrálva -ig")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("checklist_administrator");
        d.SetDialog(QStringLiteral("checklist_fcj_preselect_insupd_frm"), {2003021, 2003022, 2003023},
                    {QStringLiteral("Új normál szerviz előválasztás"), QStringLiteral("Új normál szerviz előválasztás"),
                     QStringLiteral("Új normál szerviz előválasztás")},
                    QString());
        const auto text = [](const char *name, const char *listField, const char *label) {
            TRegisterField f = cdField(name, listField, 0, label);
            f.maxLength = 50;
            return f;
        };
        const auto number = [](const char *name, const char *listField, const char *label) {
            TRegisterField f = cdField(name, listField, 0, label, TFieldKind::Integer);
            f.maximum = 2147483647;
            f.emptyAsNull = false;
            return f;
        };
        const auto check = [](const char *name, const char *listField, const char *label) {
            return cdField(name, listField, 0, label, TFieldKind::Check);
        };
        d.fields = {text("e_name", "NAME", "Megnevezés"), text("e_fcj_code", "FCJ_CODE", "FCJ kód"),
                    number("e_year", "YEAR", "Szerviz év"), number("e_km", "KM", "KM"),
                    check("chk_csp", "CSP", "CSP"), check("chk_sara", "SARA", "SARA"),
                    check("chk_major", "MAJOR", "Major"), check("chk_std", "STD", "Std"),
                    check("chk_int", "INT", "Int"),
                    cdField("de_reg_from", "REG_FROM", 0, "Regisztrálva -tól", TFieldKind::Date),
                    cdField("de_reg_to", "REG_TO", 0, "Regisztrálva -ig", TFieldKind::Date),
                    cdField("chk_deleted", "DELETED", 1000267, "Törölt", TFieldKind::Check),
                    number("e_checklist_id", "CHECKLIST_ID", "Checklist"),
                    // Whether the row has its dates at all.
                    cdField("e_reg_from_text", "REG_FROM", 0, "Regisztrálva -tól"),
                    cdField("e_reg_to_text", "REG_TO", 0, "Regisztrálva -ig")};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            q.LoadJsonResult(LoadChecklistPreselects(f.extra.value(QStringLiteral("checklist_id")).toInt(),
                                                     f.cbx_deleted_too->isChecked()));
        };
        d.hooks.newValues = &cdNewInChecklist;
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            for (const char *hidden : {"e_checklist_id", "e_reg_from_text", "e_reg_to_text"})
                dlg.SetFieldVisible(QLatin1String(hidden), false);
            // A date box may stay empty: its first day shows as nothing.
            for (const auto &[box, text] : {std::pair{"de_reg_from", "e_reg_from_text"}, {"de_reg_to", "e_reg_to_text"}}) {
                auto *date = static_cast<QDateEdit *>(dlg.Field(QLatin1String(box)));
                date->setMinimumDate(kNoDate);
                date->setSpecialValueText(QStringLiteral(" "));
                if (dlg.Text(QLatin1String(text)).isEmpty())
                    date->setDate(kNoDate);
            }
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            const auto dateOf = [&dlg](const char *box) {
                const QDate date = dlg.Value(QLatin1String(box)).toDate();
                return date == kNoDate ? QDate() : date;
            };
            TChecklistPreselect p;
            p.id = dlg.mode == 0 ? 0 : dlg.recordId;
            p.checklistId = dlg.Value(QStringLiteral("e_checklist_id")).toInt();
            p.name = dlg.Text(QStringLiteral("e_name"));
            p.fcjCode = dlg.Text(QStringLiteral("e_fcj_code"));
            p.year = dlg.Value(QStringLiteral("e_year")).toInt();
            p.km = dlg.Value(QStringLiteral("e_km")).toInt();
            const auto on = [&dlg](const char *name) { return !dlg.Value(QLatin1String(name)).isNull(); };
            p.csp = on("chk_csp");
            p.sara = on("chk_sara");
            p.major = on("chk_major");
            p.std = on("chk_std");
            p.intService = on("chk_int");
            p.regFrom = dateOf("de_reg_from");
            p.regTo = dateOf("de_reg_to");
            p.deleted = on("chk_deleted");
            dlg.recordId = WriteChecklistPreselect(p);
        };
        d.hooks.deleteRow = [](TMasterRegisterForm &f) {
            return cdToggleDeleted(f, [&f](bool deleted) {
                TChecklistPreselect p = TChecklistPreselect::FromRow(f.CurrentRow());
                p.deleted = deleted;
                WriteChecklistPreselect(p);
            });
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ChecklistDenialReasonsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("checklist_denial_reason_frm"), 2003006, QStringLiteral("Elutasítási okok"),
                    QString());
        d.SetTable(QLatin1String(kChecklistDenialReasonLock), QStringLiteral("checklist_denial_reason"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("checklist_administrator");
        d.SetDialog(QStringLiteral("checklist_denial_reason_insupd_frm"), {2003007, 2003009, 2003008},
                    {QStringLiteral("Elutasítás ok adatai"), QStringLiteral("Elutasítás ok adatai"),
                     QStringLiteral("Elutasítás ok adatai")},
                    QString());
        TRegisterField owner = cdField("e_checklist_id", "CHECKLIST_ID", 0, "Ellenőrző lista", TFieldKind::Integer);
        owner.maximum = 2147483647;
        TRegisterField deleted = cdField("chk_deleted", "DELETED", 1000267, "Törölt", TFieldKind::Check);
        d.fields = {cdNameField(), cdField("e_memo", "MEMO", 0, "Megjegyzés", TFieldKind::Memo), deleted, owner};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            q.LoadJsonResult(LoadChecklistDenialReasons(f.extra.value(QStringLiteral("checklist_id")).toInt(),
                                                        f.cbx_deleted_too->isChecked()));
        };
        d.hooks.newValues = &cdNewInChecklist;
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            dlg.SetFieldVisible(QStringLiteral("e_checklist_id"), false);
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            TChecklistDenialReason reason;
            reason.id = dlg.mode == 0 ? 0 : dlg.recordId;
            reason.checklistId = dlg.Value(QStringLiteral("e_checklist_id")).toInt();
            reason.description = dlg.Text(QStringLiteral("e_name"));
            reason.memo = dlg.Text(QStringLiteral("e_memo"));
            reason.deleted = !dlg.Text(QStringLiteral("chk_deleted")).isEmpty();
            dlg.recordId = WriteChecklistDenialReason(reason);
        };
        d.hooks.deleteRow = [](TMasterRegisterForm &f) {
            return cdToggleDeleted(f, [&f](bool deleted) {
                TChecklistDenialReason reason;
                reason.id = f.currentId;
                reason.checklistId = f.extra.value(QStringLiteral("checklist_id")).toInt();
                reason.description = f.CurrentValue(QStringLiteral("DESCRIPTION")).toString();
                reason.memo = f.CurrentValue(QStringLiteral("MEMO")).toString();
                reason.deleted = deleted;
                WriteChecklistDenialReason(reason);
            });
        };
        return d;
    }();
    return def;
}

} // namespace qiro::frontoffice

TChecklist_frm::TChecklist_frm(QWidget *owner) : TMasterRegisterForm(qiro::frontoffice::ChecklistsRegister(), owner) {}

Tchecklist_item_frm::Tchecklist_item_frm(int checklistId, QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistItemsRegister(), owner)
{
    extra.insert(QStringLiteral("checklist_id"), checklistId);
}

Tchecklist_item_job_frm::Tchecklist_item_job_frm(int itemId, bool modifyAndDelete, QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistItemJobsRegister(), owner)
{
    extra.insert(QStringLiteral("item_id"), itemId);
    allowModify = modifyAndDelete;
}

Tchecklist_item_memo_frm::Tchecklist_item_memo_frm(int itemId, bool modifyAndDelete, QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistItemMemosRegister(), owner)
{
    extra.insert(QStringLiteral("item_id"), itemId);
    allowModify = modifyAndDelete;
}

Tchecklist_fcj_preselect_frm::Tchecklist_fcj_preselect_frm(int checklistId, QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistPreselectionsRegister(), owner)
{
    extra.insert(QStringLiteral("checklist_id"), checklistId);
}

Tchecklist_denial_reason_frm::Tchecklist_denial_reason_frm(int checklistId, QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistDenialReasonsRegister(), owner)
{
    extra.insert(QStringLiteral("checklist_id"), checklistId);
}

void ShowChecklists()
{
    if (!qiro::masterdata::CheckRegisterViewRight(qiro::frontoffice::ChecklistsRegister()))
        return;
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new TChecklist_frm(owner); });
}

void ShowChecklistItems(int checklistId)
{
    qiro::masterdata::OpenRegister(
        [checklistId](QWidget *owner) { return new Tchecklist_item_frm(checklistId, owner); });
}

bool ShowChecklistItemJobs(int itemId, bool modifyAndDelete, bool browseOnly, TChosenItemJob *chosen)
{
    const auto create = [itemId, modifyAndDelete](QWidget *owner) {
        return new Tchecklist_item_job_frm(itemId, modifyAndDelete, owner);
    };
    if (browseOnly) {
        qiro::masterdata::OpenRegister(create);
        return true;
    }
    TChosenItemJob taken;
    const auto take = [&taken](const QVariantMap &row) {
        taken.id = row.value(QStringLiteral("ID")).toInt();
        taken.description = row.value(QStringLiteral("DESCRIPTION")).toString();
        taken.fcjNode = row.value(QStringLiteral("FCJ_NODE")).toString();
        taken.netto = row.value(QStringLiteral("NETTO")).toDouble();
        taken.brutto = row.value(QStringLiteral("BRUTTO")).toDouble();
    };
    // No job or a single one needs no choice.
    TZRpcClientDBQuery jobs;
    qiro::frontoffice::OpenChecklistItemJobs(jobs, itemId);
    const int count = jobs.RecordCount();
    if (count <= 1) {
        if (count == 1) {
            QVariantMap row;
            for (int i = 0; i < jobs.FieldCount(); ++i)
                row.insert(jobs.Fields(i)->FieldName().toUpper(), jobs.Fields(i)->Value());
            take(row);
        }
        if (chosen)
            *chosen = taken;
        return true;
    }
    const QVariantMap row = cdChooseRow(create, modifyAndDelete);
    if (row.isEmpty())
        return false;
    take(row);
    if (chosen)
        *chosen = taken;
    return true;
}

bool ChooseChecklistItemMemo(int itemId, bool modifyAndDelete, bool browseOnly, QString *text)
{
    const auto create = [itemId, modifyAndDelete](QWidget *owner) {
        return new Tchecklist_item_memo_frm(itemId, modifyAndDelete, owner);
    };
    if (browseOnly) {
        qiro::masterdata::OpenRegister(create);
        return false;
    }
    const QVariantMap row = cdChooseRow(create, modifyAndDelete);
    if (row.isEmpty())
        return false;
    if (text)
        *text = row.value(QStringLiteral("MEMO")).toString();
    return true;
}

void ShowChecklistPreselections(int checklistId)
{
    qiro::masterdata::OpenRegister(
        [checklistId](QWidget *owner) { return new Tchecklist_fcj_preselect_frm(checklistId, owner); });
}

void ShowChecklistDenialReasons(int checklistId)
{
    qiro::masterdata::OpenRegister(
        [checklistId](QWidget *owner) { return new Tchecklist_denial_reason_frm(checklistId, owner); });
}

void ExportChecklistDefinition(QWidget *owner, const QString &storedName)
{
    // The stored name is a plain name; the copy goes where the user says, the user's
    // documents folder offered first.
    const QString name = QFileInfo(storedName).fileName();
    if (name.isEmpty())
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString local = QFileDialog::getSaveFileName(
        owner, GetLangText(0, QStringLiteral("Ellenőrző lista definíció lementés (export)")), QDir(folder).filePath(name));
    if (local.isEmpty())
        return;
    TZCopy copy(qiro::masterdata::RegisterSession());
    const QString server = QLatin1String(qiro::frontoffice::kChecklistStoreFolder) + name;
    try {
        if (!copy.ExistsOnServer(server)) {
            AppMessageDlg(FormatB(GetLangText(2204139, QStringLiteral("A(z) \"%s\" sablon nincs a szerveren!")), {server}) +
                              QLatin1Char('\n') + GetLangText(2204135, QStringLiteral("Értesítse a rendszergazdát!")),
                          mtWarning, mbOK);
            return;
        }
        copy.ReadFromServer(server, local);
    } catch (const std::exception &e) {
        AppMessageDlg(DotDownloadFailure(GetLangText(2204307, QStringLiteral("A(z) %s fájl beolvasása a szerverről "
                                                                             "sikertelen!")),
                                         local, e, 2),
                      mtError, mbOK);
    }
}

void ExportChecklistXml(QWidget *owner, int checklistId)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString local = QFileDialog::getSaveFileName(owner, QStringLiteral("XML export"), folder,
                                                       QStringLiteral("XML (*.xml)"));
    if (local.isEmpty())
        return;
    try {
        const QByteArray xml = qiro::frontoffice::ExportChecklistToXml(checklistId).toUtf8();
        // A failed write leaves no half file behind.
        QSaveFile file(local);
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit())
            throw std::runtime_error((local + QStringLiteral(": ") + file.errorString()).toStdString());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
    }
}
