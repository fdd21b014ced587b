/*
 * Describes the register of service categories as data: the list query, its columns, the dialog's
 * fields and the procedures that write them are set in one TRegisterDef, which TMasterRegisterForm
 * works from. Hooks add what the description does not express: the F2 key on the default category
 * and a list condition that depends on the caller. The caller's wish travels in the form's extra
 * map, put there by ShowWorkTypes and read before the list query opens. Both entry points check
 * the service parameters right before they ask for a window.
 */
#include "serviceadmin/registers/worktypes.h"

#include "serviceadmin/registers/serviceparamsright.h"

#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QString>
#include <QStringList>

using namespace qiro::masterdata;

namespace {

// Position, counted from 0, of the blank line kept in listSql for the BMI condition. Before it
// come the select, the from with its joins, and the deleted condition; a line added among them
// moves this number.
const int kWtBmiLine = 3;

// F2 on the combo: the labour category register's choice.
class TWtCategoryKey : public QObject
{
public:
    // The combo is also the parent, so the filter is destroyed with it and m_combo stays valid for
    // the filter's life.
    explicit TWtCategoryKey(QComboBox *combo) : QObject(combo), m_combo(combo) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested before the cast, since only a key event may be read as a QKeyEvent.
        // Anything but F2 on this combo goes on to the normal handling.
        if (watched != m_combo || event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent *>(event)->key() != Qt::Key_F2)
            return QObject::eventFilter(watched, event);
        const int chosen = TWorkshopServices::ChooseLabourCategory(m_combo->currentData().toInt(), false, false);
        // An id the combo does not hold gives index -1, and the selection stays as it was.
        if (const int index = m_combo->findData(chosen); index >= 0)
            m_combo->setCurrentIndex(index);
        // The key is used up here whether or not the selection changed.
        return true;
    }

private:
    QComboBox *m_combo;
};

} // namespace

const TRegisterDef &WorkTypeRegister()
{
    // Built on the first call and then shared by every window, so what belongs to one window goes
    // into the form's extra and not in here.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("work_type_frm"), 1011478, QStringLiteral("Szerviz kategória"), QString());
        d.SetTable(QStringLiteral("work_type"), QStringLiteral("work_type"), QStringLiteral("worktype_id"),
                   QStringLiteral("WORKTYPE_ID"));
        // The join to params_name is an inner one, so a work type without a name in the language
        // of :langid is not listed. def_category, book_id and costcover_id are selected because
        // the dialog's fields name them as their columns; cat is the readable name of the first.
        d.listSql = {
            QStringLiteral("select w.def_category, w.worktype_id, paramsname('LABOUR_CATEGORY', :langid, w.def_category) "
                           "cat, p.description, p.memo, w.deleted, w.book_id, w.costcover_id"),
            QStringLiteral("from params_name p, work_type w where p.table_id = get_table_id('WORK_TYPE') and p.lang_id "
                           "= :langid and p.record_id = w.worktype_id"),
            QStringLiteral("and w.deleted is null"),
            QString(), // the categories without a BMI work type only
        };
        // Index, from 0, of the deleted condition in listSql; it has to move with that line.
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("and w.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("CAT"), 1000511, QStringLiteral("DEF_CATEGORY")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Deleted"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.logTextId = 1000505;
        d.invalidatedLookups = {QStringLiteral("get_work_type")};
        d.SetDialog(QStringLiteral("work_type_insupd_frm"), {1000507, 1000508, 1000509},
                    {QStringLiteral("Új szerviz kategória"), QStringLiteral("Szerviz kategória módosítása"),
                     QStringLiteral("Szerviz kategória")},
                    QString());
        // A field ties together a control name, a column of the list query and a procedure
        // parameter, so a change of name in the query or the procedures has to be made here too.
        TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés:")};
        description.maxLength = 50;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required!");
        description.firstFocus = true;
        TRegisterField category{QStringLiteral("lc_def_category"), QStringLiteral("DEF_CATEGORY"),
                                QStringLiteral("pdef_cat"), 1000510, QStringLiteral("&Alap kategória")};
        category.kind = TFieldKind::Lookup;
        // The first column is the id to store, the second the text shown. A labour category
        // without a name in the current language falls back to its own description, and the
        // sorting is by the resulting text.
        category.lookupSql = QStringLiteral("select cat_id, coalesce(paramsname('LABOUR_CATEGORY', :langid, cat_id), "
                                            "description) from labour_category where deleted is null order by 2");
        TRegisterField booking{QStringLiteral("cdb_jogcim"), QStringLiteral("BOOK_ID"), QStringLiteral("pbook_id"),
                               1011484, QStringLiteral("Munkatétel számla jogcíme")};
        // This list is sorted by code and not by the name shown: k_jogc_id, or booking_code where
        // that is null.
        booking.kind = TFieldKind::Lookup;
        // The outgoing titles the users keep; the system's own (the advance, the
        // compensations) are booked by the system alone.
        booking.lookupSql = QStringLiteral("select book_id, nvl(paramsname('INV_BOOKING_CODES', :langid, book_id), "
                                           "description) from inv_booking_codes where in_out_flag = 2 and system_code "
                                           "is null and deleted is null order by nvl(k_jogc_id, booking_code)");
        // The booking title is required, like the description; the default category, the cost
        // cover and the memo set no required text.
        booking.requiredTextId = 1004388;
        booking.requiredText = QStringLiteral("Jogcím kötelező!");
        TRegisterField costcover{QStringLiteral("cdb_costcover"), QStringLiteral("COSTCOVER_ID"),
                                 QStringLiteral("pcostcover_id"), 1001432, QStringLiteral("Költséghely")};
        costcover.kind = TFieldKind::Lookup;
        costcover.lookupSql =
            QStringLiteral("select costcover_id, name from costcover where deleted is null order by name");
        TRegisterField memo{QStringLiteral("memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 1024;
        d.fields = {description, category, booking, costcover, memo};
        d.insertProc = QStringLiteral("INSERT_WORK_TYPE");
        d.updateProc = QStringLiteral("UPDATE_WORK_TYPE");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        d.commitParam = false;
        // The same name in the same language, in any letter case, is another category's.
        d.duplicateSql = QStringLiteral("select w.worktype_id from work_type w, params_name p where w.worktype_id = "
                                        "p.record_id and p.table_id = get_table_id('WORK_TYPE') and upper(p.description) "
                                        "= upper(:pcode) and p.lang_id = :plang");
        // Both sides are compared in upper case, so "Olaj" and "OLAJ" collide. The query has no
        // condition on deleted, so a deleted category still holds its name.
        d.duplicateField = QStringLiteral("ebx_Description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        // F2 on the default category offers the labour category register and takes its choice.
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            auto *category = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("lc_def_category")));
            // Mode 2 is the dialog for viewing, where the category must not change, so F2 is not
            // installed there.
            if (!category || dlg.mode == 2)
                return;
            category->installEventFilter(new TWtCategoryKey(category));
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            // The line is written at each opening, blank as well as filled, so an earlier
            // condition does not stay behind. A form without the flag in extra, as from
            // OpenWorkTypes, reads it as false and gets the blank line.
            QStringList sql = q.Sql();
            if (sql.size() > kWtBmiLine)
                sql[kWtBmiLine] = f.extra.value(QStringLiteral("hideBmiLinked")).toBool()
                                      ? QStringLiteral("and w.bmi_work_type_id is null")
                                      : QString();
            q.SetSql(sql);
        };
        return d;
    }();
    return def;
}

int ShowWorkTypes(int id, bool allowNew, bool allowModify, bool hideBmiLinked)
{
    // Returning the given id lets a caller assign the result without asking whether the register
    // was shown.
    if (!HasServiceParamsRight())
        return id;
    // Needed for the call below; the text is dropped and just the id goes back.
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new TMasterRegisterForm(WorkTypeRegister(), owner); }, id,
                              description, allowNew, allowModify, nullptr,
                              [hideBmiLinked](TMasterRegisterForm &f) {
                                  // beforeOpen reads this flag, so it has to be in extra before
                                  // the list query opens.
                                  f.extra.insert(QStringLiteral("hideBmiLinked"), hideBmiLinked);
                              });
}

void OpenWorkTypes()
{
    if (HasServiceParamsRight())
        OpenRegister([](QWidget *owner) { return new TMasterRegisterForm(WorkTypeRegister(), owner); });
}
