/*
 * Defines the register of attendance sheet entry types, a chooser over it, and a barcode list of
 * the attendance types. The register is one shared TRegisterDef; its hooks add the search edit,
 * the painted colour column, the protection of type 1 and the dialog's colour and flag controls.
 * What belongs to one window is kept in the form's extra map, and the dialog's own map carries the
 * colour as pcolor. The chooser's values must be in extra before the hooks that set up the window
 * and open its list read them.
 */
#include "serviceadmin/registers/wscheduletype.h"

#include "serviceadmin/common/sacolors.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/workerbarcodes.h"
#include "documents/report/bandreport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QColor>
#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// A type without a colour of its own shows yellow.
QColor wsColor(const QVariant &value)
{
    return SaStoredColor(value, QColor(Qt::yellow));
}

int wsColorValue(const QColor &c)
{
    return SaStoredColorValue(c);
}

bool wsAttendanceOnly(const TMasterRegisterForm &f)
{
    // A window without this entry reads as false and lists both kinds of type.
    return f.extra.value(QStringLiteral("attendanceOnly")).toBool();
}

// OK takes a row only while one is shown, and is then the default button; New otherwise.
void wsFollowRows(TMasterRegisterForm &f)
{
    // The grid's row count is used and not the query's, so a search that hides every row turns OK
    // off too.
    const bool left = f.tv->RowCount() > 0;
    if (f.chooseMode) {
        f.b_ok->setEnabled(left);
        f.b_ok->setDefault(left);
    }
    // Outside the chooser New is the default whatever the rows. In the chooser it becomes so when
    // nothing is left to take, and newValues then starts the new type with the text searched for.
    f.b_new_rec->setDefault(!left || !f.chooseMode);
}

// The search edit narrows a list of more than one row to the names holding its text, in
// any letter case.
void wsApplySearch(TMasterRegisterForm &f, const QString &text)
{
    TZRpcClientDBQuery *q = f.q_list.get();
    // Counted in the query and not in the filtered grid, so a filter that left one row of ten can
    // still change as typing goes on. With one record or none, a text leaves the filter as it is.
    const int rows = q && q->Active() ? q->RecordCount() : 0;
    if (text.isEmpty())
        f.tv->SetFilterConditions({});
    else if (rows > 1)
        f.tv->SetFilterConditions(
            {qiro::grid::FilterCondition{QStringLiteral("DESCRIPTION"), qiro::grid::FilterCondition::Contains, text}});
    wsFollowRows(f);
}

QLineEdit *wsSearch(const TMasterRegisterForm &f)
{
    // Found by the name given in setupWindow; the callers test for null.
    return f.findChild<QLineEdit *>(QStringLiteral("e_search"));
}

int wsCurrentType(const TMasterRegisterForm &f)
{
    // With no current row, -1 fails the tests for a type above 1, so it is handled like the fixed
    // type 1.
    return f.HasCurrentRow() ? f.CurrentValue(QStringLiteral("TYPE_ID")).toInt() : -1;
}

} // namespace

namespace qiro::serviceadmin {

const TRegisterDef &WscheduleTypeRegister()
{
    // The hooks capture nothing, as one definition serves every window; each gets its form or
    // dialog as an argument.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("wscheduletype_frm"), 1004907, QStringLiteral("Jelenléti ív bejegyzés típusok"),
                    QString());
        d.SetTable(QStringLiteral("WSCHEDULE_TYPE"), QStringLiteral("wschedule_type"), QStringLiteral("type_id"),
                   QStringLiteral("TYPE_ID"));
        // COLORNAME is a blank whose cell the drawing code paints, and the flag reads N for null
        // and Y for any other value. The where line is there in every case, so the conditions
        // after it can start with "and" and unused lines can stay blank.
        d.listSql = {
            QStringLiteral("select type_id, paramsname('WSCHEDULE_TYPE', null, type_id) description, color,"),
            QStringLiteral("' ' colorname, decode(work_type_flag, null, 'N', 'Y') work_type_flags, deleted"),
            QStringLiteral("from wschedule_type"),
            QStringLiteral("where type_id <> 0"),
            QString(),
            QString(),
            QString(),
            QString(),
            QString(), // the attendance types only
            QStringLiteral("and deleted is null"),
        };
        // Index, from 0, of the deleted condition, the last line of listSql. Index 8 before it is
        // filled by beforeOpen, so adding or removing an earlier line shifts both numbers.
        d.filterLine = 9;
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("COLORNAME"), 0, QStringLiteral("Szín")},
                     {QStringLiteral("WORK_TYPE_FLAGS"), 0, QStringLiteral("Jelenlét típsú")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true},
                     {QStringLiteral("COLOR"), 0, QString(), false, false, false}};
        // Index 2 is WORK_TYPE_FLAGS in the list above; reordering the columns moves it.
        d.columns[2].checkBox = true;
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.SetDialog(QStringLiteral("wscheduletype_insupd_frm"), {1004909, 1004910, 1004911},
                    {QStringLiteral("Új bejegyzés típus"), QStringLiteral("Bejegyzés típus módosítása"),
                     QStringLiteral("Bejegyzés típus megtekintése")},
                    QString());
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 255;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("A megnevezés kitöltése kötelező!");
        description.firstFocus = true;
        // Only the description is a described field. The colour and the flag are built in
        // setupDialog and sent by extraParams.
        d.fields = {description};
        d.insertProc = QStringLiteral("INSERT_WSCHEDULE_TYPE");
        d.updateProc = QStringLiteral("UPDATE_WSCHEDULE_TYPE");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        d.commitParam = false;

        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            f.AddButton("b_barcode", 0, QStringLiteral("Vonalkód lista"), [&f] { PrintWscheduleTypeBarcodes(&f); });
            auto *search = new QLineEdit(&f);
            search->setObjectName(QStringLiteral("e_search"));
            if (auto *box = qobject_cast<QVBoxLayout *>(f.layout()))
                box->insertWidget(0, search);
            // The text is set before the signal is connected, so it starts no search on a list
            // that is not open yet; searchPending leaves that to panelUpdated.
            search->setText(f.extra.value(QStringLiteral("searchText")).toString());
            f.extra.insert(QStringLiteral("searchPending"), !search->text().isEmpty());
            QObject::connect(search, &QLineEdit::textChanged, &f, [&f](const QString &text) { wsApplySearch(f, text); });
            // The colour column shows each type's colour.
            f.tv->OnCustomDrawCell = [&f](int row, int column, bool, QColor &, QColor &brush) {
                const TZcxGridDBColumn *c = f.tv->GetColumn(column);
                TZRpcClientDBQuery *q = f.q_list.get();
                const TField *color = q && q->Active() ? q->FindField(QStringLiteral("COLOR")) : nullptr;
                // A sorted or filtered grid numbers its rows differently from the query, so the
                // row is translated first. A negative position stands for no record, and the cell
                // keeps its brush.
                const int position = f.tv->RowPosition(row);
                if (c && color && position >= 0 && c->FieldName().compare(QLatin1String("COLORNAME"), Qt::CaseInsensitive) == 0)
                    brush = wsColor(q->ValueAt(position, color));
            };
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            QStringList sql = q.Sql();
            // An attendance-only window leaves out the types with a null flag and type 1 as well.
            // Otherwise the line is written blank again, so no older condition remains.
            if (sql.size() > 8)
                sql[8] = wsAttendanceOnly(f) ? QStringLiteral(" and work_type_flag is not null and type_id <> 1 ")
                                             : QString();
            q.SetSql(sql);
        };
        // Type 1 is the terminal's arrival and leave: it stays as it is.
        d.hooks.panelUpdated = [](TMasterRegisterForm &f) {
            const int type = wsCurrentType(f);
            // The hook narrows and does not grant: isEnabled() carries the state the form has
            // already set, so this must run after it. A type 5 can be changed and deleted; once
            // deleted it can only be restored, by the same button under another caption. Type 1
            // and an empty list allow neither.
            f.b_mod_rec->setEnabled(f.b_mod_rec->isEnabled() && type > 1 && !f.CurrentRowDeleted());
            f.b_del_rec->setEnabled(f.b_del_rec->isEnabled() && type >= 2);
            f.b_del_rec->setText(f.CurrentRowDeleted() ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                                                       : GetLangText(1000141, QStringLiteral("Töröl")));
            // The printout holds all undeleted attendance types and not just the current row; the
            // row merely decides whether the button is on.
            if (QPushButton *barcodes = f.findChild<QPushButton *>(QStringLiteral("b_barcode")))
                barcodes->setEnabled(f.HasCurrentRow());
            // The chooser's text searches once the list is there.
            if (f.extra.value(QStringLiteral("searchPending")).toBool() && f.q_list->Active()) {
                // Cleared before the search, so a panel update set off by the filter does not
                // start it a second time.
                f.extra.insert(QStringLiteral("searchPending"), false);
                if (QLineEdit *search = wsSearch(f))
                    wsApplySearch(f, search->text());
            }
            wsFollowRows(f);
        };
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &f, TRegisterAction action) {
            // The same limit as on the buttons, applied to the action itself; New needs no current
            // row.
            return action == TRegisterAction::New || wsCurrentType(f) > 1;
        };
        d.hooks.newValues = [](TMasterRegisterForm &f, QVariantMap &values) {
            // Y ticks the box in the dialog, so a type made from an attendance-only window is by
            // default one that window lists.
            values.insert(QStringLiteral("WORK_TYPE_FLAGS"), wsAttendanceOnly(f) ? QStringLiteral("Y") : QStringLiteral("N"));
            // A new type starts with the name searched for.
            if (QLineEdit *search = wsSearch(f))
                values.insert(QStringLiteral("DESCRIPTION"), search->text());
        };
        // The colour edit shows its colour and opens the colour dialog; the flag a check box.
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            auto *color = new QPushButton(&dlg);
            color->setObjectName(QStringLiteral("e_color"));
            auto *flag = new QCheckBox(QStringLiteral("Jelenlét típusú"), &dlg);
            flag->setObjectName(QStringLiteral("cb_work_type"));
            flag->setChecked(dlg.extra.value(QStringLiteral("WORK_TYPE_FLAGS")).toString() == QLatin1String("Y"));
            const QColor initial = dlg.mode == 0 ? QColor(Qt::yellow) : wsColor(dlg.extra.value(QStringLiteral("COLOR")));
            // Set at once and not on the first click, so a colour is sent even when the button was
            // not used. A type stored without a colour is thus sent as yellow when it is changed.
            dlg.extra.insert(QStringLiteral("pcolor"), wsColorValue(initial));
            const auto paint = [color](const QColor &c) {
                color->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
            };
            paint(initial);
            QObject::connect(color, &QPushButton::clicked, &dlg, [&dlg, paint] {
                // The dialog starts from pcolor, the latest choice made here, and not from the
                // stored colour.
                const QColor c = QColorDialog::getColor(wsColor(dlg.extra.value(QStringLiteral("pcolor"))), &dlg);
                // Cancel gives an invalid colour; pcolor and the button then keep the previous
                // one.
                if (!c.isValid())
                    return;
                dlg.extra.insert(QStringLiteral("pcolor"), wsColorValue(c));
                paint(c);
            });
            // The first free row below the described fields, taken before the widgets are added
            // because they raise the count.
            const int row = dlg.editLayout->rowCount();
            dlg.editLayout->addWidget(new QLabel(QStringLiteral("Szín"), &dlg), row, 0);
            dlg.editLayout->addWidget(color, row, 1);
            dlg.editLayout->addWidget(flag, row + 1, 1);
            if (dlg.mode == 2) {
                color->setEnabled(false);
                flag->setEnabled(false);
            }
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            params << qMakePair(QStringLiteral("pcolor"), dlg.extra.value(QStringLiteral("pcolor")));
            const auto *flag = dlg.findChild<QCheckBox *>(QStringLiteral("cb_work_type"));
            // The flag is sent as Y or null and not as N: the queries here test it with "is not
            // null", so an N would count as attendance.
            params << qMakePair(QStringLiteral("pwork_type_flag"),
                                flag && flag->isChecked() ? QVariant(QStringLiteral("Y")) : QVariant());
        };
        return d;
    }();
    return def;
}

int ChooseWscheduleType(QWidget *, int currentId, const QString &text, bool attendanceOnly)
{
    // A local copy: the caller's text stays as it is, and just the id goes back.
    QString description = text;
    return ChooseFromRegister([attendanceOnly](QWidget *owner) { return new Twscheduletype_frm(owner, attendanceOnly); },
                              currentId, description, true, true, nullptr, [text](TMasterRegisterForm &f) {
                                  // setupWindow fills the search edit from this entry, so it has
                                  // to be there before that hook runs.
                                  f.extra.insert(QStringLiteral("searchText"), text);
                              });
}

// Runs a query of its own, so a register's search or filter has no effect on the printout. Type 1
// is included if it carries the flag, although the attendance-only list leaves it out.
void PrintWscheduleTypeBarcodes(QObject *owner)
{
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({QStringLiteral("select type_id, paramsname('WSCHEDULE_TYPE', def_language, type_id) description from "
                             "wschedule_type where work_type_flag is not null and deleted is null order by type_id")});
    q.SetParams(qiro::Params());
    try {
        q.Open();
    } catch (const std::exception &e) {
        ShowRegisterError(owner, e);
        return;
    }
    // Declared after q, so the report is destroyed first and the query it was built on outlives
    // it.
    const std::unique_ptr<qiro::report::TZBandReport> report =
        BuildBarcodeCardReport(&q, QStringLiteral("DESCRIPTION"), QStringLiteral("TYPE_ID"), QStringLiteral("SCH"));
    PrintQuickReportNoExport(owner, report.get(), true);
}

} // namespace qiro::serviceadmin

Twscheduletype_frm::Twscheduletype_frm(QWidget *owner, bool attendanceOnly)
    : TMasterRegisterForm(qiro::serviceadmin::WscheduleTypeRegister(), owner)
{
    // Set after the base constructor has run, so it acts on lists opened from then on; beforeOpen
    // and newValues read it.
    extra.insert(QStringLiteral("attendanceOnly"), attendanceOnly);
}
