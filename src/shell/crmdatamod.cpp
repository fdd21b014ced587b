/*
 * Runs the database work behind the task, schedule, sales and saved-search windows, using the
 * query, stored procedure and sessions of the global data module. Many reads hand SQL and named
 * parameters to loadInto, which copies the result into a memory table; others load the JSON result
 * of a server call. Writes name a procedure, clear its parameters, fill them by name, execute it
 * and, where it returns something, read the outputs back. The lookup tables belong to the module
 * and are filled on first use. crm_Data_Mod() hands out the module that goes with the current
 * global data module.
 */
#include "shell/crmdatamod.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// The module constructed last. The constructor sets it and the destructor clears it only if it
// still points to the dying module, so it is a plain pointer without ownership.
Tcrm_Data_Mod *s_crmInstance = nullptr;

// Turns a missing global data module into an exception, so the methods below can use the reference
// without a null check. Each call asks for the instance anew, because a login can replace it.
Tdata_mod &crmDm()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        throw Exception(QStringLiteral("The global data module is missing."));
    return *dm;
}

// Replaces the whole entry for the name: type, direction and value together. Callers have just
// emptied Params(), so this relies on ParamByName providing an entry for a name that is not there
// yet. Output parameters are registered the same way, with a null value, before the procedure
// runs.
void crmSetParam(TZRpcClientDBStoredProc *sp, const QString &name, TFieldType type, const QVariant &value,
                 qiro::ParamType kind = qiro::ParamType::Input)
{
    sp->ParamByName(name) = {name, type, kind, value};
}

// A false flag travels as null and not as 'n'. The saved-set query depends on this: its test
// ":only_own is null or s.user_id = :puserid" lets every owner's sets through only when the flag
// is null.
QVariant crmFlag(bool value)
{
    return value ? QVariant(QStringLiteral("y")) : QVariant();
}

// Drops the cached "get_default_ssc" lookups after a change to the saved sets, since a set that
// was renamed, deleted or made default could otherwise still be served from them. Without a base
// data module nothing is done.
void crmInvalidateDefaults()
{
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        base->InvalidateLookupDSAll(QStringLiteral("get_default_ssc"));
}

// The key under which a window's size is stored: the given name, else the object name, else the
// class name. Saving and loading both come through here and must get the same answer. Two windows
// of one class with neither a name nor an object name therefore share one stored size.
QString crmWindowName(QWidget *window, const QString &name)
{
    if (!name.isEmpty())
        return name;
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

// Accepts a null set, unlike crmListLoaded below, because SaveSearchCriteria may be called without
// rows.
bool crmHasRows(const TDataSet *set)
{
    return set && set->Active() && !set->IsEmpty();
}

} // namespace

// Each name serves twice: as the column looked up in the caller's rows and, with "p" in front, as
// the parameter of SAVE_SEARCH_CRIT. The spelling must therefore match on both sides, "grid_widht"
// included. The values are all sent as integers, which is why the text column
// PivotGridTopValueShowOthers is not in the list but written separately. The list is built once
// and the returned reference stays valid.
const QStringList &SavedSearchLayoutColumns()
{
    static const QStringList columns{
        "grid_widht", "column_index", "group_index", "sort_index", "FooterKind", "GroupFooterKind", "GroupKind",
        "SortOrder", "PivotGridFieldArea", "PivotGridFieldAreaIndex", "PivotGridSummaryType",
        "PivotGridSummaryVariation", "PivotGridGroupInterval", "PivotGridFieldDataVisibility",
        "PivotGridTotalsVisibility", "PivotGridTopValueCount"};
    return columns;
}

// Owns the tables and data sources that the module's public pointers refer to, so none of those
// pointers may be deleted. Members are destroyed in reverse order, which takes the data sources
// away before the data sets they look at. The task types are a TZRpcClientDBDataset because
// LoadTaskTypes fills them from a JSON result, not through loadInto.
struct Tcrm_Data_Mod::Storage
{
    TZMemTable profs, listType, usertype, agazat, media, savedFormDatas, namedata, users, allUser, tasktypeType;
    TZRpcClientDBDataset tasktype;
    TDataSource dsProfs, dsListType, dsUsertype, dsAgazat, dsMedia, dsTasktype, dsUsers, dsTasktypeType;
};

// Points the public members into Storage and ties each data source to its table. From the end of
// the constructor on, Instance() returns this module, even if an older one still exists.
Tcrm_Data_Mod::Tcrm_Data_Mod(QObject *owner) : QObject(owner), m_storage(std::make_unique<Storage>())
{
    setObjectName(QStringLiteral("crm_Data_Mod"));
    Storage &s = *m_storage;
    m_profs = &s.profs;
    m_list_type = &s.listType;
    m_usertype = &s.usertype;
    m_agazat = &s.agazat;
    m_media = &s.media;
    m_saved_form_datas = &s.savedFormDatas;
    namedata = &s.namedata;
    m_tasktype = &s.tasktype;
    m_users = &s.users;
    m_all_user = &s.allUser;
    m_tasktype_type = &s.tasktypeType;
    // The two arrays are matched by index: entry 0 gives ds_profs the source s.dsProfs and the
    // table m_profs, and so on. A new lookup has to be inserted at the same position in both, or a
    // source would show another list's rows.
    const std::pair<TDataSource **, TDataSet *> sources[] = {
        {&ds_profs, m_profs},       {&ds_list_type, m_list_type}, {&ds_usertype, m_usertype},
        {&ds_agazat, m_agazat},     {&ds_media, m_media},         {&ds_tasktype, m_tasktype},
        {&ds_users, m_users},       {&ds_tasktype_type, m_tasktype_type}};
    TDataSource *owned[] = {&s.dsProfs, &s.dsListType, &s.dsUsertype, &s.dsAgazat,
                            &s.dsMedia, &s.dsTasktype, &s.dsUsers,    &s.dsTasktypeType};
    for (int i = 0; i < int(std::size(sources)); ++i) {
        *sources[i].first = owned[i];
        owned[i]->SetDataSet(sources[i].second);
    }
    s_crmInstance = this;
}

// The sources are detached while the tables still exist, since Storage is released only after this
// body has run. The list names every source the constructor connected and has to grow with it.
Tcrm_Data_Mod::~Tcrm_Data_Mod()
{
    for (TDataSource *ds : {ds_profs, ds_list_type, ds_usertype, ds_agazat, ds_media, ds_tasktype, ds_users,
                            ds_tasktype_type})
        ds->SetDataSet(nullptr);
    // A module created later may already have taken the place of this one; clearing the pointer
    // without the check would make that newer module unreachable through Instance().
    if (s_crmInstance == this)
        s_crmInstance = nullptr;
}

Tcrm_Data_Mod *Tcrm_Data_Mod::Instance()
{
    return s_crmInstance;
}

// Looks in three steps: the module made last if it belongs to the current global data module, then
// a module among that data module's children, and only then a new one.
Tcrm_Data_Mod *crm_Data_Mod()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance();
    // The module belongs to the global data module it was made beside (both owned by
    // the session, or made here under it); another global data module (tests log in
    // several times) gets a module of its own, so cached lists never cross sessions.
    const auto belongs = [dm](Tcrm_Data_Mod *m) {
        // The sibling case asks for a parent first. Without that test two modules that both have
        // no parent would compare equal, null to null, and count as belonging together.
        return m && dm && (m->parent() == dm || (m->parent() && m->parent() == dm->parent()));
    };
    if (belongs(crm))
        return crm;
    if (dm) {
        // The module made last may belong to another data module, or be gone, while this data
        // module already has a child of its own. Reusing that child keeps its loaded lists and
        // avoids a second module under the same parent.
        for (QObject *child : dm->children())
            if (auto *own = qobject_cast<Tcrm_Data_Mod *>(child))
                return own;
    }
    // With the data module as QObject parent the new module is deleted together with it. The
    // constructor registers it, so the next call finds it in the first step.
    return new Tcrm_Data_Mod(dm);
}

// --- Shared query and procedure ---------------------------------------------------

void Tcrm_Data_Mod::loadInto(TZMemTable *target, const QString &sql, const qiro::Params *params)
{
    TZRpcClientDBQuery *q = crmDm().Q();
    q->Close();
    q->SetSql({});
    q->SetSql({sql});
    if (params)
        q->SetParams(*params);
    // The query is opened before the target is closed. If the statement fails, the exception
    // leaves here and the target still holds its former rows.
    q->Open();
    if (target->Active())
        target->Close();
    target->CopyFromDataSet(q);
    q->Close();
}

// For statements that return no rows, so there is nothing to copy or close afterwards. Parameters
// are required here, though the object may be empty.
void Tcrm_Data_Mod::execSql(const QString &sql, const qiro::Params &params)
{
    TZRpcClientDBQuery *q = crmDm().Q();
    q->Close();
    q->SetSql({});
    q->SetSql({sql});
    q->SetParams(params);
    q->ExecSQL();
}

// --- Window sizes and grid layouts ---------------------------------------------------

void Tcrm_Data_Mod::readLayout(const QString &name)
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(crmDm().GetAppSession()->Call(QStringLiteral("ClientSupportInterface.get_form_dimensions"), {name}));
    if (m_saved_form_datas->Active())
        m_saved_form_datas->Close();
    m_saved_form_datas->CopyFromDataSet(&rows);
}

// Stores size and position as two parallel texts, one of keys and one of values, with a line break
// after each entry. A window of 800 by 600 at 100, 50 gives "width, height, left, top" and "800,
// 600, 100, 50", each on its own line. The order of the two lists must stay the same. With quiet
// set, a database error is swallowed; exceptions of other types still reach the caller.
void Tcrm_Data_Mod::SaveFormDimensions(QWidget *window, const QString &name, bool quiet)
{
    if (!window)
        return;
    // A maximized window is stored with width and height 0. LoadFormDimensions takes that pair as
    // the sign to maximize again, so no separate flag is needed.
    const bool maximized = window->isMaximized();
    const QStringList keys{QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("left"),
                           QStringLiteral("top")};
    const QStringList values{QString::number(maximized ? 0 : window->width()),
                             QString::number(maximized ? 0 : window->height()), QString::number(window->x()),
                             QString::number(window->y())};
    Tdata_mod &dm = crmDm();
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    try {
        sp->SetStoredProcName(QStringLiteral("write_saved_form_datas"));
        sp->Params().clear();
        crmSetParam(sp, QStringLiteral("pform_name"), ftString, crmWindowName(window, name));
        crmSetParam(sp, QStringLiteral("pusr_id"), ftInteger, dm.LoggedUserData().id);
        crmSetParam(sp, QStringLiteral("pkey_values"), ftString, keys.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        crmSetParam(sp, QStringLiteral("pdata_values"), ftString,
                    values.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        sp->ExecProc();
    } catch (const EZClientDBError &) {
        if (!quiet)
            throw;
    }
}

// Applies what SaveFormDimensions stored. There are three outcomes: no rows centre the window, a
// size of 0 by 0 maximizes it at the stored position, and anything else is fitted to the screen
// and applied as size and position.
void Tcrm_Data_Mod::LoadFormDimensions(QWidget *window, bool maximizeIfNone, const QString &name, bool onlyEnlarge)
{
    if (!window)
        return;
    readLayout(crmWindowName(window, name));
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    // The usable area leaves out task bars and the like. Should there be no screen at all, 1024 by
    // 768 stands in, so the arithmetic below always has a size to work with.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    int w = 0, h = 0;
    // Position starts from where the window is now, so an entry without "left" or "top" leaves
    // that coordinate alone. Size starts from 0, which means maximized if both stay so.
    int left = window->x(), top = window->y();
    const TField *key = m_saved_form_datas->FindField(QStringLiteral("key_value"));
    const TField *value = m_saved_form_datas->FindField(QStringLiteral("data_value"));
    // If either column is absent the count is 0, and the window is treated like one that was never
    // saved.
    const int count = key && value ? m_saved_form_datas->RecordCount() : 0;
    for (int i = 0; i < count; ++i) {
        const QString k = m_saved_form_datas->ValueAt(i, key).toString();
        bool ok = false;
        const int v = m_saved_form_datas->ValueAt(i, value).toString().toInt(&ok);
        if (!ok)
            continue; // a damaged entry never keeps a window from opening
        if (k == QLatin1String("width"))
            w = v;
        else if (k == QLatin1String("height"))
            h = v;
        else if (k == QLatin1String("left"))
            left = v;
        else if (k == QLatin1String("top"))
            top = v;
    }
    // Centres the window in the usable area. With an area of 1920 by 1080 at the origin and a
    // window of 800 by 600 it goes to 560, 240. The maximized bit is added afterwards, so the
    // other window state flags are kept.
    if (count == 0) {
        window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
        if (maximizeIfNone)
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    if (w == 0 && h == 0) {
        window->move(left, top);
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    // Moves, and if need be shrinks, one dimension into the screen. On a width of 1920, position
    // 1500 with size 800 would end at 2300, so the position becomes 1920 - 800 = 1120. A size of
    // 2500 does not fit at all and becomes 1920 at position 1. A negative position is first set to
    // 1.
    const auto fit = [](int &pos, int &size, int screenSize) {
        if (pos < 0)
            pos = 1;
        if (pos + size > screenSize) {
            if (size < screenSize) {
                pos = screenSize - size;
            } else {
                pos = 1;
                size = screenSize;
            }
        }
    };
    fit(left, w, area.width());
    fit(top, h, area.height());
    // Has to be read before the next line clears the state, because the size rules below need to
    // know how the window stood on entry.
    const bool maximized = window->isMaximized();
    window->setWindowState(window->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    // With onlyEnlarge a stored size never makes a normal window smaller: a window 900 wide with
    // 800 stored stays at 900, with 1000 stored it grows. If the window was maximized on entry,
    // its current size says nothing about its normal one, so the stored value is used. Width and
    // height are decided independently.
    const int width = (onlyEnlarge && w <= window->width() && !maximized) ? window->width() : w;
    const int height = (onlyEnlarge && h <= window->height() && !maximized) ? window->height() : h;
    window->resize(width, height);
    window->move(left, top);
}

// The leading :: is essential in this and the following methods. The member has the same name as
// the free function, and without the qualifier the call would look up the member instead.
void Tcrm_Data_Mod::SaveGridLayout(const QString &name, TZcxGridDBTableView *view)
{
    ::SaveGridLayout(name, view);
}

void Tcrm_Data_Mod::SaveBandedGridLayout(const QString &name, TZcxGridDBBandedTableView *view)
{
    ::SaveGridLayout(name, view);
}

// Passes m_saved_form_datas along, the table readLayout fills as well, so window sizes and grid
// layouts share it.
void Tcrm_Data_Mod::LoadGridLayout(const QString &name, TZcxGridDBTableView *view, TDataSet *target)
{
    ::LoadGridLayout(name, view, target, m_saved_form_datas);
}

void Tcrm_Data_Mod::LoadBandedGridLayout(const QString &name, TZcxGridDBBandedTableView *view, TDataSet *target)
{
    ::LoadGridLayout(name, view, target, m_saved_form_datas);
}

void Tcrm_Data_Mod::CaptureGridLayout(TZcxGridDBTableView *view, TZMemTable *table)
{
    ::CaptureGridLayout(view, table);
}

int Tcrm_Data_Mod::FindGridColumnIndex(TZcxGridDBTableView *view, const QString &fieldName)
{
    return ::FindGridColumnIndex(view, fieldName);
}

// --- Saved search criteria ------------------------------------------------------------

void Tcrm_Data_Mod::ListSavedSearchCriteria(int formId, bool onlyOwn, TDataSet *target)
{
    Tdata_mod &dm = crmDm();
    TZRpcClientDBQuery *q = dm.Q();
    q->Close();
    q->SetSql({});
    // The sets saved under window 106 are offered to the two criteria windows of the
    // vehicle deal card too; a set that is everybody's default appears once, as such.
    q->SetSql({QStringLiteral(
        "select s.ssc_id, s.ssc_form_id, case when upper(s.ssc_reserved) = 'Y' then 'y' else 'n' end ssc_reserved, "
        "s.ssc_field_value, case when d.ssc_guid is null then 'n' else 'y' end default_user, d.ssc_user, "
        "u.displayname cus_link_name, case when u.enabled = 'Y' then s.user_id else 0 end user_id "
        "from saved_search_crit s "
        "left join default_ssc_user d on d.ssc_guid = s.ssc_id and d.ssc_user = :puserid "
        "left join users u on u.user_id = s.user_id "
        "where s.ssc_field_id is null and s.ssc_field_value <> 'DEAFULT' "
        "and (s.ssc_form_id = :pformid or (:pformid in (157, 158) and s.ssc_form_id = 106)) "
        "and (:only_own is null or s.user_id = :puserid) "
        "union all "
        "select d.ssc_guid, d.ssc_form_id, case when upper(s.ssc_reserved) = 'Y' then 'y' else 'n' end, "
        "coalesce(paramsname('SAVED_SEARCH_CRIT', 1, :pformid), s.ssc_field_value), 'y', d.ssc_user, null, "
        "s.user_id "
        "from default_ssc_user d join saved_search_crit s on s.ssc_id = d.ssc_guid and s.ssc_field_id is null "
        "where d.ssc_user < 0 and d.ssc_form_id = :pformid "
        "order by 4")});
    // Each name is set once although the statement uses it several times. The types are given
    // explicitly because only_own is null unless the caller wants only own sets, and a null value
    // carries no type.
    q->ParamByName(QStringLiteral("puserid"))->value = dm.LoggedUserData().id;
    q->ParamByName(QStringLiteral("puserid"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("pformid"))->value = formId;
    q->ParamByName(QStringLiteral("pformid"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("only_own"))->value = crmFlag(onlyOwn);
    q->ParamByName(QStringLiteral("only_own"))->dataType = ftString;
    q->Open();
    // Controls are switched off while the rows are replaced, so bound views do not react to each
    // record. Only a memory table is emptied first; rows are simply appended to a target of
    // another kind.
    target->DisableControls();
    if (auto *mem = dynamic_cast<TZCustomMemTable *>(target))
        mem->EmptyTable();
    for (q->First(); !q->Eof(); q->Next()) {
        target->Append();
        // Copies by field name, driven by the target's columns. The target may therefore have
        // fewer columns than the query or others in a different order; a column unknown to the
        // query gets no value.
        for (int i = 0; i < target->FieldCount(); ++i) {
            TField *field = target->Fields(i);
            if (TField *source = q->FindField(field->FieldName()))
                field->SetValue(source->Value());
        }
        target->Post();
    }
    q->Close();
    target->EnableControls();
}

// Writes a set in two stages: first the header, which yields the guid, then a call per row under
// that guid. An empty guid creates a set, any other updates that set. The guid is returned through
// the reference and every write is followed by dropping the cached defaults. False means a refused
// header, already reported to the user.
bool Tcrm_Data_Mod::SaveSearchCriteria(QString &guid, int formId, const QString &name, bool isDefault, bool isOwn,
                                       TDataSet *rows)
{
    Tdata_mod &dm = crmDm();
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    const int user = dm.LoggedUserData().id;
    const bool hasRows = crmHasRows(rows);
    try {
        if (!guid.isEmpty()) {
            sp->SetStoredProcName(QStringLiteral("Update_SSC_DATAS"));
            sp->Params().clear();
            // Sent as 'y' only when the caller brought no rows, that is, when the header alone is
            // being changed and the loop below will write no items.
            crmSetParam(sp, QStringLiteral("pnot_del_items"), ftString, crmFlag(!hasRows));
        } else {
            sp->SetStoredProcName(QStringLiteral("SAVE_SEARCH_CRIT"));
            sp->Params().clear();
            crmSetParam(sp, QStringLiteral("pform_id"), ftInteger, formId);
            // The null field id and the number 0 make this row the header. ListSavedSearchCriteria
            // finds sets by exactly that missing field id, and the items below are numbered from
            // 1.
            crmSetParam(sp, QStringLiteral("pfield_id"), ftInteger, QVariant());
            crmSetParam(sp, QStringLiteral("psorszam"), ftInteger, 0);
        }
        crmSetParam(sp, QStringLiteral("pguid"), ftString, guid, qiro::ParamType::InputOutput);
        crmSetParam(sp, QStringLiteral("pfield_value"), ftString, name);
        crmSetParam(sp, QStringLiteral("puser_id"), ftInteger, user);
        crmSetParam(sp, QStringLiteral("pdefault"), ftString, crmFlag(isDefault));
        crmSetParam(sp, QStringLiteral("pown"), ftString, crmFlag(isOwn));
        sp->ExecProc();
    } catch (const EZClientDBError &error) {
        // Error -20001 is the one the user is told about; other database errors go on to the
        // caller. In both cases guid still has the value it came in with, because it is assigned
        // only after the call has succeeded.
        if (error.ErrorCode() != -20001)
            throw;
        AppMessageDlg(GetLangText(2001579, error.Message()), mtError, mbOK);
        return false;
    }
    // Must be read before the item loop clears the parameters. For a new set this is the first
    // moment its guid is known.
    guid = sp->ParamByName(QStringLiteral("pguid")).value.toString();
    if (hasRows) {
        int order = 0;
        for (int i = 0; i < rows->RecordCount(); ++i) {
            // Reads by row number, so the data set's current record does not have to be moved. A
            // column the caller's rows do not have gives null, which lets rows with only a field
            // id and a value be saved too.
            const auto value = [&](const QString &column) {
                const TField *f = rows->FindField(column);
                return f ? rows->ValueAt(i, f) : QVariant();
            };
            // Every item call carries the header's owner and marks explicitly.
            sp->SetStoredProcName(QStringLiteral("SAVE_SEARCH_CRIT"));
            sp->Params().clear();
            crmSetParam(sp, QStringLiteral("pguid"), ftString, guid);
            crmSetParam(sp, QStringLiteral("pform_id"), ftInteger, formId);
            crmSetParam(sp, QStringLiteral("pfield_id"), ftInteger, value(QStringLiteral("SSC_FIELD_ID")));
            crmSetParam(sp, QStringLiteral("pfield_value"), ftString, value(QStringLiteral("SSC_FIELD_VALUE")));
            crmSetParam(sp, QStringLiteral("psorszam"), ftInteger, ++order);
            crmSetParam(sp, QStringLiteral("pdefault"), ftString, QVariant());
            crmSetParam(sp, QStringLiteral("puser_id"), ftInteger, user);
            crmSetParam(sp, QStringLiteral("pown"), ftString, crmFlag(isOwn));
            const QVariant hidden = value(QStringLiteral("col_not_visible"));
            crmSetParam(sp, QStringLiteral("pcol_not_visible"), ftString, hidden);
            // Null and empty text both mean a visible column; any other mark means hidden. A row
            // marked "y" with SortOrder 1 is thus saved with a null SortOrder, while its width and
            // indexes are written as they are.
            const bool shown = hidden.isNull() || hidden.toString().isEmpty();
            for (const QString &column : SavedSearchLayoutColumns()) {
                QVariant v = value(column);
                // The sort order of hidden columns and of pivot filter fields is not kept.
                if (column == QLatin1String("SortOrder") &&
                    (!shown || value(QStringLiteral("PivotGridFieldArea")).toInt() == 2))
                    v = QVariant();
                crmSetParam(sp, QStringLiteral("p") + column, ftInteger, v);
            }
            crmSetParam(sp, QStringLiteral("pPivotGridTopValueShowOthers"), ftString,
                        value(QStringLiteral("PivotGridTopValueShowOthers")));
            sp->ExecProc();
        }
    }
    // Comes after the last item, so the lookups are not refreshed from a half-written set. A
    // refused header returns earlier and leaves the cache alone, as nothing has changed.
    crmInvalidateDefaults();
    return true;
}

// The deleted set may have been somebody's default, so the cached defaults are dropped as well. If
// the procedure throws, the cache stays as it was.
void Tcrm_Data_Mod::DeleteSearchCriteria(const QString &guid)
{
    TZRpcClientDBStoredProc *sp = crmDm().stpCommon();
    sp->SetStoredProcName(QStringLiteral("DELETE_SEARCH_CRIT"));
    sp->Params().clear();
    crmSetParam(sp, QStringLiteral("PGUID"), ftString, guid);
    sp->ExecProc();
    crmInvalidateDefaults();
}

void Tcrm_Data_Mod::SetDefaultSearchCriteria(int formId, const QString &guid)
{
    Tdata_mod &dm = crmDm();
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    sp->SetStoredProcName(QStringLiteral("SET_DEF_USER_CRIT"));
    sp->Params().clear();
    crmSetParam(sp, QStringLiteral("PGUID"), ftString, guid);
    crmSetParam(sp, QStringLiteral("PSET"), ftString, guid);
    crmSetParam(sp, QStringLiteral("PFORM_ID"), ftInteger, formId);
    crmSetParam(sp, QStringLiteral("PUSER_ID"), ftInteger, dm.LoggedUserData().id);
    sp->ExecProc();
    crmInvalidateDefaults();
}

void Tcrm_Data_Mod::SetOwnSearchCriteria(const QString &guid)
{
    Tdata_mod &dm = crmDm();
    TZRpcClientDBStoredProc *sp = dm.stpCommon();
    sp->SetStoredProcName(QStringLiteral("SET_OWN_USER_CRIT"));
    sp->Params().clear();
    crmSetParam(sp, QStringLiteral("PGUID"), ftString, guid);
    crmSetParam(sp, QStringLiteral("PUSER_ID"), ftInteger, dm.LoggedUserData().id);
    sp->ExecProc();
    crmInvalidateDefaults();
}

// Finds the logged-in user's default set for the form. Success needs exactly one row; with none or
// several the result is false and guid and name keep the values the caller gave them.
bool Tcrm_Data_Mod::GetDefaultSearchCriteria(int formId, QString &guid, QString &name)
{
    Tdata_mod &dm = crmDm();
    TZRpcClientDBQuery *q = dm.Q();
    q->Close();
    q->SetSql({});
    q->SetSql({QStringLiteral("select d.ssc_guid, s.ssc_field_value from saved_search_crit s, default_ssc_user d "
                              "where s.ssc_field_id is null and s.ssc_id = d.ssc_guid "
                              "and d.ssc_form_id = :pformid and d.ssc_user = :puserid")});
    q->ParamByName(QStringLiteral("pformid"))->value = formId;
    q->ParamByName(QStringLiteral("pformid"))->dataType = ftInteger;
    q->ParamByName(QStringLiteral("puserid"))->value = dm.LoggedUserData().id;
    q->ParamByName(QStringLiteral("puserid"))->dataType = ftInteger;
    q->Open();
    const bool one = q->RecordCount() == 1;
    if (one) {
        q->First();
        guid = q->FieldByName(QStringLiteral("ssc_guid"))->AsString();
        name = q->FieldByName(QStringLiteral("ssc_field_value"))->AsString();
    }
    q->Close();
    return one;
}

// --- Lookup lists ---------------------------------------------------------------------

namespace {

// The test with which the lookup loaders decide whether to skip the query. A list that was read
// but came back empty does not count as loaded, so it is asked for again on the next call. Passing
// reload bypasses the test.
bool crmListLoaded(const TDataSet *set)
{
    return set->Active() && !set->IsEmpty();
}

// Builds input parameters from a short list of name, type and value. The type is always stated, so
// a null value, such as a missing brand, still reaches the statement with a type.
qiro::Params crmParams(std::initializer_list<std::tuple<const char *, TFieldType, QVariant>> items)
{
    qiro::Params params;
    for (const auto &[name, type, value] : items)
        params.createParam(QString::fromLatin1(name), type, qiro::ParamType::Input).value = value;
    return params;
}

} // namespace

void Tcrm_Data_Mod::LoadProfsLookup(bool reload)
{
    if (!reload && crmListLoaded(m_profs))
        return;
    loadInto(m_profs, QStringLiteral("select user_data_id, data_str description from user_data "
                                     "where deleted is null and user_data_type_id = 2 order by description"));
}

// The key is renamed to user_data_id, so this list has the same key and description columns as the
// one from LoadProfsLookup.
void Tcrm_Data_Mod::LoadMediaLookup(bool reload)
{
    if (!reload && crmListLoaded(m_media))
        return;
    loadInto(m_media, QStringLiteral("select action_source_id user_data_id, "
                                     "paramsname('action_source', null, action_source_id) description, "
                                     "paramsmemo('action_source', null, action_source_id) memo "
                                     "from action_source where deleted is null order by description"));
}

void Tcrm_Data_Mod::LoadListTypeLookup(bool reload)
{
    if (!reload && crmListLoaded(m_list_type))
        return;
    loadInto(m_list_type, QStringLiteral("select user_data_type_id, "
                                         "paramsname('user_data_type', null, user_data_type_id) description, "
                                         "paramsmemo('user_data_type', null, user_data_type_id) memotype "
                                         "from user_data_type where deleted is null order by description"));
}

void Tcrm_Data_Mod::LoadAgazatLookup(bool reload)
{
    if (!reload && crmListLoaded(m_agazat))
        return;
    loadInto(m_agazat, QStringLiteral("select agazat_id, paramsname('agazat', null, agazat_id) description "
                                      "from agazat where deleted is null order by description"));
}

// An open validity counts as 2000.01.01 to 2100.01.01. Both ends and the current time are cut to
// the day, so somebody whose validity ends today is listed until midnight. The union removes equal
// rows, and therefore the logged-in user, who can match both halves, appears once. A worker
// without a customer type gets custype_id 0.
void Tcrm_Data_Mod::LoadUsersLookup(bool reload)
{
    if (!reload && crmListLoaded(m_users))
        return;
    // The workers of the own company valid today, and the logged-in user whatever the
    // state of the user's own row.
    loadInto(m_users,
             QStringLiteral(
                 "select c.cus_link_name, c.cus_link_id, c.agazat_id, "
                 "(select nvl(min(cl.custype_id), 0) from custype_link cl where cl.cus_link_id = c.cus_link_id) "
                 "custype_id from cus_link c, usr u "
                 "where u.usr_id = c.cus_link_id and c.deleted is null "
                 "and c.cus_id = (select min(cus_id) from cus_link where cus_link_id = get_aktusr_id) "
                 "and trunc(sysdate) between nvl(trunc(c.begin_state), to_date('2000.01.01', 'yyyy.mm.dd')) "
                 "and nvl(trunc(c.end_state), to_date('2100.01.01', 'yyyy.mm.dd')) "
                 "union "
                 "select c.cus_link_name, c.cus_link_id, c.agazat_id, "
                 "(select nvl(min(cl.custype_id), 0) from custype_link cl where cl.cus_link_id = c.cus_link_id) "
                 "custype_id from cus_link c where c.cus_link_id = get_aktusr_id "
                 "order by 1"));
}

// Covers the same company as LoadUsersLookup but checks neither validity nor deletion, so names on
// old records can still be resolved. Accounts whose login starts with TEMP_USERNAME are left out.
void Tcrm_Data_Mod::LoadAllUsersLookup(bool reload)
{
    if (!reload && crmListLoaded(m_all_user))
        return;
    loadInto(m_all_user,
             QStringLiteral("select cus_link_id, cus_link_name, c.agazat_id, "
                            "(select nvl(min(cl.custype_id), 0) from custype_link cl where cl.cus_link_id = "
                            "c.cus_link_id) custype_id from usr u, cus_link c "
                            "where u.usr_id = c.cus_link_id "
                            "and c.cus_id = (select min(cus_id) from cus_link where cus_link_id = get_aktusr_id) "
                            "and not (u.login_name like 'TEMP_USERNAME%') order by 1"));
}

void Tcrm_Data_Mod::LoadTaskTypeTypeLookup(bool reload)
{
    if (!reload && crmListLoaded(m_tasktype_type))
        return;
    loadInto(m_tasktype_type, QStringLiteral("select ts.tasktype_type_id, color, "
                                             "paramsname('tasktype_type', null, ts.tasktype_type_id) description "
                                             "from tasktype_type ts order by 2"));
}

// Has no reload switch: once the list has rows, it stays for the life of the module.
void Tcrm_Data_Mod::LoadNamedayLookup()
{
    if (crmListLoaded(namedata))
        return;
    loadInto(namedata, QStringLiteral("select days_of_year_id, paramsname('forename', def_language, f.forename_id) "
                                      "name from forename f, nameday n, country_code c "
                                      "where f.forename_id = n.forename_id and n.deleted is null "
                                      "and n.country_code_id = c.country_code_id "
                                      "and c.iso_code = system_str_value('locality_version')"));
}

// Fills the given data set, or the module's own when target is null. Without reload a target that
// already has rows is left as it is, even if a single type was asked for, so a caller wanting one
// id passes reload or an empty target. The poll session is used only if it was asked for and
// exists; otherwise the application session serves.
void Tcrm_Data_Mod::LoadTaskTypes(bool reload, bool withDeleted, int taskTypeId, TZRpcClientDBDataset *target,
                                  bool pollSession)
{
    if (!target)
        target = m_tasktype;
    if (!reload && crmListLoaded(target))
        return;
    // An id excludes the other filter: only pid is sent then, and withDeleted has no effect.
    // Without an id the "deleted" entry goes along just when withDeleted is false; otherwise the
    // document stays empty.
    qiro::NamedValueDocument document;
    if (taskTypeId != 0)
        document.put(QStringLiteral("pid"), taskTypeId);
    else if (!withDeleted)
        document.put(QStringLiteral("deleted"), QStringLiteral("y"));
    Tdata_mod &dm = crmDm();
    TZRpcClientDBSession *session = dm.GetAppSession();
    if (pollSession && dm.GetPollSession())
        session = dm.GetPollSession();
    target->LoadJsonResult(
        session->Call(QStringLiteral("ClientSupportInterface.get_tasktype"), {QVariant::fromValue(document)}));
}

// The type for calls is recognised by a filled null_type, the same column GetChainTask uses to
// tell a call. Returns 0 if there is none.
int Tcrm_Data_Mod::GetCallTaskTypeId()
{
    TZMemTable rows;
    loadInto(&rows, QStringLiteral("select task_type_id from task_type where null_type is not null"));
    return rows.IsEmpty() ? 0 : rows.ValueAt(0, rows.Fields(0)).toInt();
}

// The deleted column is translated to 'n' or 'y' for display, whatever the table holds in it. The
// condition is added only when deleted values are not wanted.
void Tcrm_Data_Mod::LoadUserDataValues(int listTypeId, TZMemTable *target, bool withDeleted)
{
    QString sql = QStringLiteral("select user_data_id id, data_str description, memo, "
                                 "decode(deleted, null, 'n', 'y') deleted from user_data "
                                 "where user_data_type_id = :ptype ");
    if (!withDeleted)
        sql += QStringLiteral(" and deleted is null");
    const qiro::Params params = crmParams({{"ptype", ftInteger, listTypeId}});
    loadInto(target, sql, &params);
}

// An id of 0 inserts and any other updates. The procedures take pid differently: it is purely an
// output for the insert and carries the existing id for the update.
void Tcrm_Data_Mod::WriteUserDataValue(int &id, int listTypeId, const QString &text, const QString &memo, bool deleted)
{
    TZRpcClientDBStoredProc *sp = crmDm().stpCommon();
    if (id == 0) {
        sp->SetStoredProcName(QStringLiteral("insert_user_data"));
        sp->Params().clear();
        crmSetParam(sp, QStringLiteral("puser_data_type_id"), ftInteger, listTypeId);
        crmSetParam(sp, QStringLiteral("pid"), ftInteger, QVariant(), qiro::ParamType::Output);
    } else {
        sp->SetStoredProcName(QStringLiteral("update_user_data"));
        sp->Params().clear();
        crmSetParam(sp, QStringLiteral("pid"), ftInteger, id, qiro::ParamType::InputOutput);
    }
    crmSetParam(sp, QStringLiteral("pdata_str"), ftString, text);
    crmSetParam(sp, QStringLiteral("pmemo"), ftString, memo);
    crmSetParam(sp, QStringLiteral("pdeleted"), ftString, crmFlag(deleted));
    sp->ExecProc();
    // Still sees the caller's original 0, since nothing has changed id since the choice above.
    // After an update the id is left alone.
    if (id == 0)
        id = sp->ParamByName(QStringLiteral("pid")).value.toInt();
}

// Splits the number into prefix, year and serial and looks the work form up by all three. The
// result is 0 in two cases: a number that cannot be split, which is reported in a message, and an
// unknown one, which is not.
int Tcrm_Data_Mod::GetWorkformIdByNumber(const QString &number)
{
    QString prefix;
    int year = 0, serial = 0;
    if (!crmDm().SplitVoucherNumber(number, prefix, year, serial, false)) {
        AppMessageDlg(QStringLiteral("Bad prefix!"), mtError, mbOK);
        return 0;
    }
    TZMemTable rows;
    const qiro::Params params = crmParams(
        {{"prefix", ftString, prefix}, {"year", ftInteger, year}, {"serial", ftInteger, serial}});
    loadInto(&rows,
             QStringLiteral("select wkf_id from workform where wkf_prefix = :prefix and wkf_year = :year and "
                            "wkf_serial = :serial"),
             &params);
    return rows.IsEmpty() ? 0 : rows.ValueAt(0, rows.Fields(0)).toInt();
}

void Tcrm_Data_Mod::GetVehicleByOrderNumber(const QString &orderNumber, QString &plate, QString &vin)
{
    TZMemTable rows;
    const qiro::Params params = crmParams({{"porderno", ftString, orderNumber}});
    loadInto(&rows,
             QStringLiteral("select lic_plate_num, vin_number from car, vehicle_order b "
                            "where car.car_guid = b.car_guid and car.deleted is null and b.own_order_number = :porderno"),
             &params);
    // Cleared only after the query has run: an order number without a vehicle gives empty texts,
    // while a failing query leaves the caller's values untouched. If several cars match, the first
    // row is taken.
    plate.clear();
    vin.clear();
    if (!rows.IsEmpty()) {
        plate = rows.ValueAt(0, rows.Fields(0)).toString();
        vin = rows.ValueAt(0, rows.Fields(1)).toString();
    }
}

// An empty rowId is sent as null and comes back filled. Brand 0 stands for no brand and is sent as
// null too. False means the entry already exists and the user has been told so.
bool Tcrm_Data_Mod::WriteQuickSearchMemo(QString &rowId, int code, const QString &description, int tableId,
                                         int recordId, int brandId)
{
    TZRpcClientDBStoredProc *sp = crmDm().stpCommon();
    sp->SetStoredProcName(QStringLiteral("write_quick_search_memo"));
    sp->Params().clear();
    crmSetParam(sp, QStringLiteral("prowid"), ftString, rowId.isEmpty() ? QVariant() : QVariant(rowId),
                qiro::ParamType::InputOutput);
    crmSetParam(sp, QStringLiteral("pcode"), ftInteger, code);
    crmSetParam(sp, QStringLiteral("pdescription"), ftString, description);
    crmSetParam(sp, QStringLiteral("ptable_id"), ftInteger, tableId);
    crmSetParam(sp, QStringLiteral("precord_id"), ftInteger, recordId);
    crmSetParam(sp, QStringLiteral("pbrand_id"), ftInteger, brandId == 0 ? QVariant() : QVariant(brandId));
    sp->ExecProc();
    const QString back = sp->ParamByName(QStringLiteral("prowid")).value.toString();
    // The procedure reports a duplicate through the row id itself. This must be tested before the
    // assignment below, or the text DUPL would end up as the caller's row id and be sent with the
    // next write.
    if (back == QLatin1String("DUPL")) {
        AppMessageDlg(GetLangText(1011897, QString()), mtWarning, mbOK);
        return false;
    }
    rowId = back;
    return true;
}

// --- Tasks ------------------------------------------------------------------------------

namespace {

// For ids where 0 means nothing chosen: 0 and -1 become null, 7 stays 7. Where 0 is a valid key,
// crmNullBelowZero is used instead.
QVariant crmIdOrNull(int id)
{
    return id < 1 ? QVariant() : QVariant(id);
}

// Sets the name and empties the parameters, so nothing from an earlier procedure goes along.
// Values must be set after this call, and outputs read before the next one.
TZRpcClientDBStoredProc *crmProc(const QString &name)
{
    TZRpcClientDBStoredProc *sp = crmDm().stpCommon();
    sp->SetStoredProcName(name);
    sp->Params().clear();
    return sp;
}

// The task links a list's write leaves empty.
void crmNullTaskLinks(TZRpcClientDBStoredProc *sp, bool keepNewcarAndWorkform)
{
    for (const char *name : {"pLINK_CUS_TYPE", "pLINK_USEDCAR", "pLINK_ACTION", "pLINK_CAR", "pLINK_ORDER",
                             "pLINK_BRAND", "pLINK_MODEL", "pLINK_NCARTYPE", "pLINK_DESIGN", "pLINK_CARTYPEDESC",
                             "pLINK_FILE", "pALARM"})
        crmSetParam(sp, QString::fromLatin1(name), ftString, QVariant());
    if (!keepNewcarAndWorkform) {
        crmSetParam(sp, QStringLiteral("pLINK_NEWCAR"), ftString, QVariant());
        crmSetParam(sp, QStringLiteral("pLINK_WORKFORM"), ftString, QVariant());
    }
    crmSetParam(sp, QStringLiteral("pALARM_TIME"), ftInteger, 0);
}

} // namespace

// Turns a criteria table into the rows the query builders take. Null or inactive input gives an
// empty list. Columns may be missing: their members then get 0, empty text, false or an invalid
// date. Rows are read by number, so the current record does not move.
QList<TCrmSearchRow> CrmSearchRowsOf(TDataSet *rows)
{
    QList<TCrmSearchRow> out;
    if (!rows || !rows->Active())
        return out;
    const auto field = [rows](const char *name) { return rows->FindField(QString::fromLatin1(name)); };
    TField *code = field("search_code"), *partial = field("partial"), *text = field("data_str"),
           *flag = field("data_boolean"), *from = field("data_fromdate"), *to = field("data_todate");
    for (int i = 0; i < rows->RecordCount(); ++i) {
        TCrmSearchRow row;
        row.searchCode = code ? rows->ValueAt(i, code).toInt() : 0;
        row.partial = partial ? rows->ValueAt(i, partial).toInt() : 0;
        row.dataStr = text ? rows->ValueAt(i, text).toString() : QString();
        row.dataBoolean = flag && rows->ValueAt(i, flag).toBool();
        row.fromDate = from ? rows->ValueAt(i, from).toDateTime() : QDateTime();
        row.toDate = to ? rows->ValueAt(i, to).toDateTime() : QDateTime();
        out << row;
    }
    return out;
}

// Copies all rows into maps keyed by the lower-case field name, so callers must look values up in
// lower case. The copy no longer depends on the data set.
QList<QVariantMap> CrmRowsOf(TDataSet *rows)
{
    QList<QVariantMap> out;
    if (!rows || !rows->Active())
        return out;
    for (int i = 0; i < rows->RecordCount(); ++i) {
        QVariantMap row;
        for (int f = 0; f < rows->FieldCount(); ++f)
            row.insert(rows->Fields(f)->FieldName().toLower(), rows->ValueAt(i, rows->Fields(f)));
        out << row;
    }
    return out;
}

// Collects the filters in a request, lets BuildTaskListQuery turn it into SQL with matching
// parameters, and loads the result. An inactive or missing search table means no search rows. The
// sort setting of the current language goes along, so text is ordered the way the user expects.
void Tcrm_Data_Mod::LoadTaskList(TZMemTable *target, const qiro::CheckedLookup *users, bool withState3,
                                 bool withSchedule, TDataSet *searchRows, int state, int taskId, int days,
                                 int prevTaskId, int chainId, bool callsOnly, bool allKinds)
{
    TTaskListRequest request;
    request.users = users;
    request.withState3 = withState3;
    request.withSchedule = withSchedule;
    if (searchRows && searchRows->Active())
        request.search = CrmSearchRowsOf(searchRows);
    request.state = state;
    request.taskId = taskId;
    request.days = days;
    request.prevTaskId = prevTaskId;
    request.chainId = chainId;
    request.callsOnly = callsOnly;
    request.allKinds = allKinds;
    request.nlsSort = crmDm().CurrentLanguageData().language_nls_sort;
    QString sql;
    qiro::Params params;
    BuildTaskListQuery(request, sql, params);
    loadInto(target, sql, &params);
}

// The variant for criteria already held as a list, such as those of a criteria panel. Filters that
// are not arguments here, among them the task id and the schedule switch, keep the defaults of the
// request.
void Tcrm_Data_Mod::LoadTaskListSearch(TZMemTable *target, const qiro::CheckedLookup *users,
                                       const QList<TCrmSearchRow> &search, int state, int days, int chainId,
                                       bool callsOnly)
{
    TTaskListRequest request;
    request.users = users;
    request.search = search;
    request.state = state;
    request.days = days;
    request.chainId = chainId;
    request.callsOnly = callsOnly;
    request.nlsSort = crmDm().CurrentLanguageData().language_nls_sort;
    QString sql;
    qiro::Params params;
    BuildTaskListQuery(request, sql, params);
    loadInto(target, sql, &params);
}

// Inserts when taskId is 0 and updates otherwise; taskId comes back with the id the procedure
// reports. An insert with priority true, done false, task type 0 and agazat 5 sends priority 2,
// status 1, a null type and agazat 5.
void Tcrm_Data_Mod::SaveTask(int &taskId, int mandator, int administrator, int customer, int taskType, int agazat,
                             const QString &subject, const QDateTime &start, const QDateTime &end, bool priority,
                             bool done, bool fixedTime, const QString &phone, const QString &mobile,
                             const QString &linkNewcar, const QString &linkWorkform, int color)
{
    TZRpcClientDBStoredProc *sp = crmProc(taskId == 0 ? QStringLiteral("INSERT_TASK") : QStringLiteral("UPDATE_TASK"));
    if (taskId == 0) {
        crmSetParam(sp, QStringLiteral("pCOMMON_TASK_ID"), ftInteger, QVariant());
        crmSetParam(sp, QStringLiteral("pTASK_ID"), ftInteger, QVariant(), qiro::ParamType::Output);
    } else {
        crmSetParam(sp, QStringLiteral("pTASK_ID"), ftInteger, taskId, qiro::ParamType::InputOutput);
        crmSetParam(sp, QStringLiteral("pwhy_modified"), ftString, QString());
    }
    crmSetParam(sp, QStringLiteral("pTASK_STATUS_ID"), ftInteger, done ? 2 : 1);
    crmSetParam(sp, QStringLiteral("pSUBJECT"), ftString, subject);
    crmSetParam(sp, QStringLiteral("pTASK_TYPE_ID"), ftInteger, crmIdOrNull(taskType));
    crmSetParam(sp, QStringLiteral("pTASK_PRIORITY"), ftInteger, priority ? 2 : 1);
    crmSetParam(sp, QStringLiteral("pMANDATOR"), ftInteger, crmIdOrNull(mandator));
    crmSetParam(sp, QStringLiteral("pADMINISTRATOR"), ftInteger, crmIdOrNull(administrator));
    crmSetParam(sp, QStringLiteral("pLINK_CUSTOMER"), ftInteger, crmIdOrNull(customer));
    // Only a new task gets explicit empty values here. Each name added to this block is one that
    // an update deliberately does not send.
    if (taskId == 0) {
        crmSetParam(sp, QStringLiteral("pNOTES"), ftString, QString());
        crmNullTaskLinks(sp, true);
        crmSetParam(sp, QStringLiteral("pTASK_FILE_GUID"), ftString, QString());
        crmSetParam(sp, QStringLiteral("pPREV_TASK"), ftInteger, QVariant());
    }
    // An existing task keeps what a list does not show: its notes, dossier, predecessor,
    // reminder and the links set in the task editor. Sent empty, they would be lost
    // whenever a list changed the subject or the time.
    crmSetParam(sp, QStringLiteral("pLINK_NEWCAR"), ftString, linkNewcar);
    // These two links are sent for an existing task as well. A caller that only moves the time
    // must therefore pass their current values along.
    crmSetParam(sp, QStringLiteral("pLINK_WORKFORM"), ftString, linkWorkform);
    crmSetParam(sp, QStringLiteral("pSTART_TIME"), ftDateTime, start);
    crmSetParam(sp, QStringLiteral("pEND_TIME"), ftDateTime, end);
    crmSetParam(sp, QStringLiteral("pFIXED_TIME"), ftString, fixedTime ? QStringLiteral("y") : QString());
    crmSetParam(sp, QStringLiteral("pCOMMIT"), ftString, QStringLiteral("y"));
    crmSetParam(sp, QStringLiteral("pAGAZAT_ID"), ftInteger, crmIdOrNull(agazat));
    crmSetParam(sp, QStringLiteral("ptelno"), ftString, phone);
    crmSetParam(sp, QStringLiteral("pmobile"), ftString, mobile);
    crmSetParam(sp, QStringLiteral("pCOLOR"), ftInteger, crmIdOrNull(color));
    sp->ExecProc();
    taskId = sp->ParamByName(QStringLiteral("pTASK_ID")).value.toInt();
}

// Writes one task for several users, whose ids come as a single text. A common id of 0 creates the
// tasks, another one changes them. The end precedes the start in the argument list, the reverse of
// SaveTask; both have the same type, so the compiler does not notice a swap.
void Tcrm_Data_Mod::SaveMultiUserTask(int commonTaskId, QString &taskIds, const QString &administrators,
                                      bool priority, const QDateTime &end, const QDateTime &start,
                                      const QString &subject, int agazat, int taskType, int customer, int mandator)
{
    TZRpcClientDBStoredProc *sp =
        crmProc(commonTaskId == 0 ? QStringLiteral("INSERT_TASKS") : QStringLiteral("UPDATE_TASKS"));
    if (commonTaskId == 0) {
        crmSetParam(sp, QStringLiteral("pCOMMON_TASK_ID"), ftInteger, QVariant());
        crmSetParam(sp, QStringLiteral("pcommit"), ftString, QStringLiteral("y"));
    } else {
        crmSetParam(sp, QStringLiteral("pCOMMON_TASK_ID"), ftInteger, commonTaskId);
    }
    crmSetParam(sp, QStringLiteral("pSUBJECT"), ftString, subject);
    crmSetParam(sp, QStringLiteral("pTASK_TYPE_ID"), ftInteger, crmIdOrNull(taskType));
    crmSetParam(sp, QStringLiteral("pTASK_PRIORITY"), ftInteger, priority ? 2 : 1);
    crmSetParam(sp, QStringLiteral("pMANDATOR"), ftInteger, crmIdOrNull(mandator));
    crmSetParam(sp, QStringLiteral("pADMINISTRATORS"), ftString, administrators);
    crmSetParam(sp, QStringLiteral("pLINK_CUSTOMER"), ftInteger, crmIdOrNull(customer));
    // The users' tasks of an existing common task keep their notes, reminders and links
    // (the planner does not show them); new ones start without.
    if (commonTaskId == 0) {
        crmSetParam(sp, QStringLiteral("pNOTES"), ftString, QString());
        crmNullTaskLinks(sp, false);
    }
    crmSetParam(sp, QStringLiteral("pSTART_TIME"), ftDateTime, start);
    crmSetParam(sp, QStringLiteral("pEND_TIME"), ftDateTime, end);
    crmSetParam(sp, QStringLiteral("pAGAZAT_ID"), ftInteger, crmIdOrNull(agazat));
    // Registered as an output in both cases, so taskIds is replaced after an update too.
    crmSetParam(sp, QStringLiteral("pTASK_IDS"), ftString, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    taskIds = sp->ParamByName(QStringLiteral("pTASK_IDS")).value.toString();
}

// Moves either one task or all tasks of a common one. With a common id above 0 that id goes into
// pTASK_ID, and taskId and administrator are not used at all. Otherwise taskId is sent and
// replaced by the id the procedure returns.
void Tcrm_Data_Mod::ProcessTaskTimes(int &taskId, int commonTaskId, const QString &reason, const QDateTime &start,
                                     const QDateTime &end, int administrator)
{
    TZRpcClientDBStoredProc *sp;
    if (commonTaskId > 0) {
        sp = crmProc(QStringLiteral("PROCESS_multiply_TASK_TIMES"));
        crmSetParam(sp, QStringLiteral("pTASK_ID"), ftInteger, commonTaskId);
    } else {
        sp = crmProc(QStringLiteral("PROCESS_TASK_TIMES"));
        crmSetParam(sp, QStringLiteral("pcommit"), ftString, QStringLiteral("y"));
        crmSetParam(sp, QStringLiteral("padministrator"), ftInteger, crmIdOrNull(administrator));
        crmSetParam(sp, QStringLiteral("pTASK_ID"), ftInteger, taskId, qiro::ParamType::InputOutput);
    }
    crmSetParam(sp, QStringLiteral("pSTART_TIME"), ftDateTime, start);
    crmSetParam(sp, QStringLiteral("pEND_TIME"), ftDateTime, end);
    crmSetParam(sp, QStringLiteral("pwhy_modified"), ftString, reason);
    sp->ExecProc();
    if (commonTaskId <= 0)
        taskId = sp->ParamByName(QStringLiteral("pTASK_ID")).value.toInt();
}

void Tcrm_Data_Mod::DeleteTask(int taskId, const QString &reason)
{
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("task_delete"));
    crmSetParam(sp, QStringLiteral("pTASK_ID"), ftInteger, taskId);
    crmSetParam(sp, QStringLiteral("pwhy_modified"), ftString, reason);
    sp->ExecProc();
}

// The reference goes in as the task to copy and comes out with the id the procedure returns. A
// caller that still needs the original id has to keep it separately.
void Tcrm_Data_Mod::CopyTask(int &taskId)
{
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("COPY_TASK"));
    crmSetParam(sp, QStringLiteral("pTASK_ID"), ftInteger, taskId, qiro::ParamType::InputOutput);
    sp->ExecProc();
    taskId = sp->ParamByName(QStringLiteral("pTASK_ID")).value.toInt();
}

// Finds the undeleted task whose orig_task_id is the given chain id, the value GetOrigTaskId
// supplies for a task. The outputs are reset first, so a task id of 0 with an invalid start means
// nothing was found.
void Tcrm_Data_Mod::GetChainTask(int chainId, QDateTime &start, int &taskId, int &administrator, int &state,
                                 bool &isCall)
{
    start = QDateTime();
    taskId = administrator = state = 0;
    isCall = false;
    TZMemTable rows;
    const qiro::Params params = crmParams({{"ptask_id", ftInteger, chainId}});
    loadInto(&rows,
             QStringLiteral("select t.task_id, t.administrator, t.start_time, t.task_status_id, tt.null_type tel_type "
                            "from task_type tt, task t where tt.task_type_id = t.task_type_id and t.orig_task_id = "
                            ":ptask_id and t.deleted is null"),
             &params);
    if (rows.IsEmpty())
        return;
    const auto value = [&rows](const char *name) { return rows.ValueAt(0, rows.FieldByName(QString::fromLatin1(name))); };
    taskId = value("task_id").toInt();
    administrator = value("administrator").toInt();
    start = value("start_time").toDateTime();
    state = value("task_status_id").toInt();
    // A null_type consisting only of blanks does not make the task a call.
    isCall = !value("tel_type").toString().trimmed().isEmpty();
}

int Tcrm_Data_Mod::GetOrigTaskId(int taskId)
{
    TZMemTable rows;
    const qiro::Params params = crmParams({{"ptask_id", ftInteger, taskId}});
    loadInto(&rows, QStringLiteral("select orig_task_id from task where task_id = :ptask_id"), &params);
    return rows.IsEmpty() ? 0 : rows.ValueAt(0, rows.Fields(0)).toInt();
}

// Saves the current record of the given data set, and writes back what the server assigned. Id 0
// inserts, any other updates. All columns read here must exist, because they are fetched with
// FieldByName.
void Tcrm_Data_Mod::SaveTaskType(TDataSet *row)
{
    const auto value = [row](const char *name) { return row->FieldByName(QString::fromLatin1(name))->Value(); };
    const int id = value("task_type_id").toInt();
    // Only the exact text "y" passes as set; "n", an empty text and null all become null.
    const auto flag = [&](const char *name) {
        return value(name).toString() == QLatin1String("y") ? QVariant(QStringLiteral("y")) : QVariant();
    };
    TZRpcClientDBStoredProc *sp =
        crmProc(id == 0 ? QStringLiteral("INSERT_TASK_TYPE") : QStringLiteral("UPDATE_TASK_TYPE"));
    crmSetParam(sp, QStringLiteral("pid"), ftInteger, id == 0 ? QVariant() : QVariant(id),
                id == 0 ? qiro::ParamType::Output : qiro::ParamType::Input);
    crmSetParam(sp, QStringLiteral("ptasktype_type_id"), ftInteger, value("tasktype_type_id"));
    const int color = value("color").toInt();
    crmSetParam(sp, QStringLiteral("pcolor"), ftInteger, color == 0 ? QVariant() : QVariant(color));
    crmSetParam(sp, QStringLiteral("pDESCRIPTION"), ftString, value("DESCRIPTION"));
    crmSetParam(sp, QStringLiteral("pMEMO"), ftString, QString());
    crmSetParam(sp, QStringLiteral("pnull_type"), ftString, value("null_type"));
    crmSetParam(sp, QStringLiteral("pdeleted"), ftString, flag("deleted"));
    crmSetParam(sp, QStringLiteral("pcat_color"), ftString, flag("cat_color"));
    crmSetParam(sp, QStringLiteral("pLANG"), ftInteger, QVariant());
    crmSetParam(sp, QStringLiteral("pout_color"), ftInteger, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    const bool isNew = id == 0;
    // The record is put into edit mode only if the server supplied something. An existing type
    // with its own colour needs nothing back. A new type with a colour gets just its id, an
    // existing one with colour 0 just the colour the server chose, and a new one without a colour
    // gets both.
    if (!isNew && color != 0)
        return;
    row->Edit();
    if (isNew)
        row->FieldByName(QStringLiteral("task_type_id"))->SetValue(sp->ParamByName(QStringLiteral("pid")).value);
    if (color == 0)
        row->FieldByName(QStringLiteral("color"))->SetValue(sp->ParamByName(QStringLiteral("pout_color")).value);
    row->Post();
}

// With quiet set, any standard exception is swallowed, not just a database error, which suits a
// call repeated in the background. If the server call itself fails, target is not touched.
void Tcrm_Data_Mod::LoadExpiredTasks(TZRpcClientDBDataset *target, bool quiet, bool pollSession)
{
    try {
        Tdata_mod &dm = crmDm();
        TZRpcClientDBSession *session = pollSession && dm.GetPollSession() ? dm.GetPollSession() : dm.GetAppSession();
        target->LoadJsonResult(session->Call(QStringLiteral("ClientSupportInterface.get_expiried_tasks"),
                                             {QVariant(dm.LoggedUserData().id)}));
    } catch (const std::exception &) {
        if (!quiet)
            throw;
    }
}

void Tcrm_Data_Mod::ShowTaskStatistics(int userId, QLabel *monthlyPlan, QLabel *monthlyFact, QLabel *weeklyCalls,
                                       QLabel *dailyCalls, QLabel *weeklyTasks, QLabel *dailyTasks)
{
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("task_statistics_1"));
    crmSetParam(sp, QStringLiteral("puser"), ftInteger, userId);
    // The procedure's output names, in the same order as the labels below: the third name,
    // weekly_tel, fills weeklyCalls. The spelling is that of the parameters, "dayly_tel" included.
    // All six must be registered before execution. A label may be null if the window does not show
    // that figure.
    const char *outputs[] = {"monthly_plan", "monthly_fact", "weekly_tel", "dayly_tel", "weekly_task", "dayly_task"};
    for (const char *name : outputs)
        crmSetParam(sp, QString::fromLatin1(name), ftString, QVariant(), qiro::ParamType::Output);
    sp->ExecProc();
    QLabel *labels[] = {monthlyPlan, monthlyFact, weeklyCalls, dailyCalls, weeklyTasks, dailyTasks};
    for (int i = 0; i < 6; ++i)
        if (labels[i])
            labels[i]->setText(sp->ParamByName(QString::fromLatin1(outputs[i])).value.toString());
}

// --- Working hours, schedules, attendance, bay capacity --------------------------------

namespace {

// A time of day kept as a fraction of a day, as a date-time of the given day.
QDateTime crmDayFraction(const QVariant &value, const QDate &day = QDate(1899, 12, 30))
{
    if (value.isNull())
        return QDateTime();
    const qint64 seconds = qRound64(value.toDouble() * 86400.0);
    return QDateTime(day, QTime(0, 0)).addSecs(seconds);
}

// Keeps 0 as a real value and turns only negative ids into null: -1 becomes null, 0 stays 0. The
// schedule types are sent this way.
QVariant crmNullBelowZero(int id)
{
    return id < 0 ? QVariant() : QVariant(id);
}

} // namespace

// A valid WorkDayStart is the sign that the hours are loaded. If the brand has no start time the
// field stays invalid and the next call asks again; if no brand row is found, all four times are
// left unchanged.
void Tcrm_Data_Mod::LoadWorkingHours()
{
    if (WorkDayStart.isValid())
        return;
    Tdata_mod &dm = crmDm();
    TZMemTable rows;
    // Without a current brand the parameter is null and the statement falls back to the default
    // brand. Its "and" binds tighter than its "or", so exactly one of the two branches can apply.
    const qiro::Params params =
        crmParams({{"brand", ftInteger, dm.CurrentBrandId() > 0 ? QVariant(dm.CurrentBrandId()) : QVariant()}});
    loadInto(&rows,
             QStringLiteral("select starttime, endtime, starttime_weekend, endtime_weekend  from ncar_brand where  "
                            ":brand is not null and brand_id = :brand or :brand is null and brand_id = "
                            "get_default_brand_id"),
             &params);
    if (rows.IsEmpty())
        return;
    const auto value = [&rows](const char *name) { return rows.ValueAt(0, rows.FieldByName(QString::fromLatin1(name))); };
    WorkDayStart = crmDayFraction(value("starttime"));
    WorkDayEnd = crmDayFraction(value("endtime"));
    WeekendStart = crmDayFraction(value("starttime_weekend"));
    WeekendEnd = crmDayFraction(value("endtime_weekend"));
}

void Tcrm_Data_Mod::LoadScheduleTypes(TZMemTable *target)
{
    loadInto(target, QStringLiteral(" select type_id, paramsname('WSCHEDULE_TYPE', null, type_id) description, color "
                                    "from wschedule_type where deleted is null and type_id <> 1 order by 1"));
}

void Tcrm_Data_Mod::SetScheduleTypeColor(int typeId, int color)
{
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("update_wschedule_type"));
    crmSetParam(sp, QStringLiteral("pid"), ftInteger, typeId);
    crmSetParam(sp, QStringLiteral("pcolor"), ftInteger, color);
    crmSetParam(sp, QStringLiteral("pdescription"), ftString, QVariant());
    sp->ExecProc();
}

void Tcrm_Data_Mod::LoadWorkerScheduleOfDay(TZMemTable *target, int workerId, const QDate &date)
{
    const qiro::Params params = crmParams(
        {{"pdate", ftDateTime, QDateTime(date, QTime(0, 0))}, {"pcus_link_id", ftInteger, workerId}});
    loadInto(target,
             QStringLiteral("select  w1.date_1, w1.type_id,  w1.wschd_id , w1.guid, w1.w_start, w1.w_end from  worker_schedule w1 "
                            "where w_start > to_date(:pdate) and w_start < to_date(:pdate)+1 and cus_link_id = "
                            ":pcus_link_id "),
             &params);
}

void Tcrm_Data_Mod::WriteWorkerSchedule(QChar kind, int workerId, int typeId, const QString &description,
                                        const QString &memo, const QDateTime &start, const QDateTime &end,
                                        const QDate &date, QString &guid)
{
    QString procedure;
    if (kind == u'I')
        procedure = QStringLiteral("INSERT_WORKER_SCHEDULE");
    else if (kind == u'U')
        procedure = QStringLiteral("UPDATE_attendance_regist_item");
    else if (kind == u'W')
        procedure = QStringLiteral("write_attendance_regist_item");
    else
        return;
    TZRpcClientDBStoredProc *sp = crmProc(procedure);
    crmSetParam(sp, QStringLiteral("pcus_link_id"), ftInteger, workerId);
    crmSetParam(sp, QStringLiteral("ptype_id"), ftInteger, crmNullBelowZero(typeId));
    crmSetParam(sp, QStringLiteral("pdesc"), ftString, description);
    crmSetParam(sp, QStringLiteral("pmemo"), ftString, memo);
    crmSetParam(sp, QStringLiteral("pw_start"), ftDateTime, start.isValid() ? QVariant(start) : QVariant());
    crmSetParam(sp, QStringLiteral("pw_end"), ftDateTime, end.isValid() ? QVariant(end) : QVariant());
    crmSetParam(sp, QStringLiteral("pdate_1"), ftDateTime,
                date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    if (kind == u'I') {
        crmSetParam(sp, QStringLiteral("pcommit"), ftString, QStringLiteral("y"));
        crmSetParam(sp, QStringLiteral("pguid"), ftString, QVariant(), qiro::ParamType::Output);
    } else if (kind == u'U') {
        crmSetParam(sp, QStringLiteral("pcommit"), ftString, QVariant());
        crmSetParam(sp, QStringLiteral("pguid"), ftString, guid);
    } else {
        crmSetParam(sp, QStringLiteral("pguid"), ftString, guid, qiro::ParamType::InputOutput);
    }
    sp->ExecProc();
    if (kind != u'U')
        guid = sp->ParamByName(QStringLiteral("pguid")).value.toString();
}

void Tcrm_Data_Mod::WriteAttendanceGroups(const QString &agazatIds, int typeId, const QDateTime &start,
                                          const QDateTime &end)
{
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("write_attendance_regist_groups"));
    crmSetParam(sp, QStringLiteral("pagazat_ids"), ftString, agazatIds);
    crmSetParam(sp, QStringLiteral("ptype_id"), ftInteger, crmNullBelowZero(typeId));
    crmSetParam(sp, QStringLiteral("pw_start"), ftDateTime, start.isValid() ? QVariant(start) : QVariant());
    crmSetParam(sp, QStringLiteral("pw_end"), ftDateTime, end);
    sp->ExecProc();
}

// An empty customer type is left out of the document, whereas a missing brand is sent as an
// explicit null. The moment always travels as text in one fixed form, such as 2024.03.05 07:08:09;
// dateFormat is passed on as given and does not influence it.
void Tcrm_Data_Mod::LoadAttendanceItems(TZRpcClientDBDataset *target, const QString &custypeId,
                                        const QString &dateFormat, int brandId, const QDateTime &moment)
{
    Tdata_mod &dm = crmDm();
    qiro::NamedValueDocument document;
    if (!custypeId.isEmpty())
        document.put(QStringLiteral("pcustype_id"), custypeId);
    document.put(QStringLiteral("pbrand_id"), brandId > 0 ? QVariant(brandId) : QVariant());
    document.put(QStringLiteral("psite_id"), dm.CurrentSiteId());
    document.put(QStringLiteral("pdate"), moment.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")));
    document.put(QStringLiteral("pdateformat"), dateFormat);
    target->LoadJsonResult(
        dm.GetAppSession()->Call(QStringLiteral("TaskInterface.get_attandance_items"), {QVariant::fromValue(document)}));
}

// A brand id above 0 writes the value for that brand, anything else the general one, through
// different procedures with different leading parameters. Number, flag and text are all sent
// regardless of the type, so the caller passes neutral values for those that do not apply.
void Tcrm_Data_Mod::WriteSystemParam(const QString &code, const QString &type, bool flag, double number,
                                     const QString &text, int brandId)
{
    TZRpcClientDBStoredProc *sp;
    if (brandId > 0) {
        sp = crmProc(QStringLiteral("WRITE_SYSPARAM_PARAMS_BRAND"));
        crmSetParam(sp, QStringLiteral("pBRAND_ID"), ftInteger, brandId);
    } else {
        sp = crmProc(QStringLiteral("UPDATE_SYSTEM_PARAMS"));
        crmSetParam(sp, QStringLiteral("pid"), ftInteger, QVariant());
        crmSetParam(sp, QStringLiteral("pdesc"), ftString, QVariant());
    }
    crmSetParam(sp, QStringLiteral("pcode"), ftString, code);
    crmSetParam(sp, QStringLiteral("ptype"), ftString, type);
    crmSetParam(sp, QStringLiteral("pnum_value"), ftFloat, number);
    crmSetParam(sp, QStringLiteral("pflag"), ftString, flag ? QStringLiteral("y") : QString());
    crmSetParam(sp, QStringLiteral("pstr_value"), ftString, text);
    sp->ExecProc();
}

// The nvl calls make 0 match rows in which the brand, instrument or work type is empty. Callers
// therefore pass 0 for "none"; a negative id would match nothing. SaveBayCapacity is the
// counterpart and stores such zeros as null.
void Tcrm_Data_Mod::LoadBayCapacity(TZMemTable *target, int brandId, int workTypeId, int instrumentId)
{
    const qiro::Params params = crmParams({{"pbrand_id", ftInteger, brandId},
                                           {"pinstrument_id", ftInteger, instrumentId},
                                           {"pworktype_id", ftInteger, workTypeId}});
    loadInto(target,
             QStringLiteral("select * from service_bays_capacity where site_id = self_site and nvl(brand_id,0) = "
                            ":pbrand_id and nvl(instrument_id,0) = :pinstrument_id and nvl(worktype_id,0) = "
                            ":pworktype_id order by FROM_TIME"),
             &params);
}

// Replaces the ranges of one combination: a first call with the delete mark, then one call per
// row. Null or inactive rows end the method after the first call, so that is the way to clear a
// combination.
void Tcrm_Data_Mod::SaveBayCapacity(TDataSet *rows, int brandId, int workTypeId, int instrumentId)
{
    Tdata_mod &dm = crmDm();
    // The four keys that identify the combination. The delete call and each row call need the same
    // ones, since crmProc empties the parameters every time.
    const auto combination = [&](TZRpcClientDBStoredProc *sp) {
        crmSetParam(sp, QStringLiteral("pbrand_id"), ftInteger, crmIdOrNull(brandId));
        crmSetParam(sp, QStringLiteral("pworktype_id"), ftInteger, crmIdOrNull(workTypeId));
        crmSetParam(sp, QStringLiteral("pinstrument_id"), ftInteger, crmIdOrNull(instrumentId));
        crmSetParam(sp, QStringLiteral("psite_id"), ftInteger, dm.CurrentSiteId());
    };
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("write_service_bays_capacity"));
    combination(sp);
    crmSetParam(sp, QStringLiteral("pTO_TIME"), ftFloat, QVariant());
    crmSetParam(sp, QStringLiteral("pdelete"), ftString, QStringLiteral("y"));
    sp->ExecProc();
    if (!rows || !rows->Active())
        return;
    // Each name is used both as a column of the rows and, with "p" in front, as a parameter, so
    // the spelling has to agree with both. A day without a column is sent as null.
    static const char *const days[] = {"MON", "TUE", "WED", "THU", "FRY", "SAT", "SUN"};
    const auto field = [rows](const QString &name) { return rows->FindField(name); };
    for (int i = 0; i < rows->RecordCount(); ++i) {
        const double to = field(QStringLiteral("TO_TIME")) ? rows->ValueAt(i, field(QStringLiteral("TO_TIME"))).toDouble() : 0;
        // A row without an end is not a range and is not written: of 8 to 12 and 13 to 0 only the
        // first is saved.
        if (to <= 0)
            continue;
        const double from =
            field(QStringLiteral("FROM_TIME")) ? rows->ValueAt(i, field(QStringLiteral("FROM_TIME"))).toDouble() : 0;
        sp = crmProc(QStringLiteral("write_service_bays_capacity"));
        combination(sp);
        crmSetParam(sp, QStringLiteral("pFROM_TIME"), ftFloat, from);
        // A range from midnight keeps its end too: a range without an end would be a
        // different range than the one shown.
        crmSetParam(sp, QStringLiteral("pTO_TIME"), ftFloat, to);
        for (const char *day : days) {
            TField *f = field(QString::fromLatin1(day));
            crmSetParam(sp, QStringLiteral("p") + QLatin1String(day), ftInteger, f ? rows->ValueAt(i, f) : QVariant());
        }
        crmSetParam(sp, QStringLiteral("pdelete"), ftString, QVariant());
        sp->ExecProc();
    }
}

// --- Sales plans, sales statistics, media costs ------------------------------------------

void Tcrm_Data_Mod::LoadSalesStatistics(TZMemTable *months, TZMemTable *users, int agazat, const QDate &previousYear,
                                        const QDate &year, const QDate &date, int category, const QString &userIds,
                                        double quota, const std::array<bool, 8> &lines)
{
    const QVariant agazatParam = agazat == 0 ? QVariant() : QVariant(agazat);
    const QVariant categoryParam = category == 0 ? QVariant() : QVariant(category);
    if (months) {
        qiro::Params params = crmParams(
            {{"pagazat_id", ftInteger, agazatParam},
             {"ptasktype_type_id", ftInteger, categoryParam},
             {"prev_year", ftDateTime, QDateTime(previousYear, QTime(0, 0))},
             {"pyear", ftDateTime, QDateTime(year, QTime(0, 0))},
             {"puserid_s", ftString, userIds},
             {"pquota", ftFloat, quota},
             {"prevyearstr", ftString, GetLangText(3000092, QStringLiteral("Előző év"))},
             {"planstr", ftString, GetLangText(2100022, QStringLiteral("Terv"))},
             {"factstr", ftString, GetLangText(2100025, QStringLiteral("Tény"))}});
        loadInto(months, BuildSalesMonthQuery(lines), &params);
    }
    if (users) {
        const qiro::Params params = crmParams({{"pagazat_id", ftInteger, agazatParam},
                                               {"ptasktype_type_id", ftInteger, categoryParam},
                                               {"pdate", ftDateTime, QDateTime(date, QTime(0, 0))}});
        loadInto(users, SalesUserQuery(), &params);
    }
}

// Two independent parts: the plan is written only if planPeriod is valid, and the users' figures
// only if there is an active data set. Either can thus be saved without the other. The user rows
// need the columns usr_id, prev_year and quota.
void Tcrm_Data_Mod::WriteSalesPlan(TDataSet *users, int agazat, int category, const QDate &planPeriod,
                                   const QDate &factPeriod, const QDate &previousFactPeriod,
                                   const std::array<int, 12> &quantities)
{
    const QVariant agazatParam = agazat == 0 ? QVariant() : QVariant(agazat);
    const auto period = [](const QDate &d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    if (planPeriod.isValid()) {
        TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("write_sales_plan"));
        crmSetParam(sp, QStringLiteral("pperiod"), ftDateTime, period(planPeriod));
        crmSetParam(sp, QStringLiteral("pagazat_id"), ftInteger, agazatParam);
        crmSetParam(sp, QStringLiteral("pbrand_id"), ftInteger, QVariant());
        // The array counts from 0 and the parameters from 1, so quantities[0] goes to pq_1 and
        // quantities[11] to pq_12.
        for (int k = 0; k < 12; ++k)
            crmSetParam(sp, QStringLiteral("pq_%1").arg(k + 1), ftInteger, quantities[k]);
        sp->ExecProc();
    }
    if (!users || !users->Active())
        return;
    for (int i = 0; i < users->RecordCount(); ++i) {
        const auto value = [&](const char *name) { return users->ValueAt(i, users->FieldByName(QString::fromLatin1(name))); };
        TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("write_previous_fact"));
        crmSetParam(sp, QStringLiteral("prev_fact_period"), ftDateTime, period(previousFactPeriod));
        crmSetParam(sp, QStringLiteral("pperiod"), ftDateTime, period(factPeriod));
        crmSetParam(sp, QStringLiteral("pagazat_id"), ftInteger, agazatParam);
        crmSetParam(sp, QStringLiteral("ptasktype_type_id"), ftInteger, category == 0 ? QVariant() : QVariant(category));
        crmSetParam(sp, QStringLiteral("pbrand_id"), ftInteger, QVariant());
        crmSetParam(sp, QStringLiteral("pusr_id"), ftInteger, value("usr_id"));
        crmSetParam(sp, QStringLiteral("pq"), ftFloat, value("prev_year"));
        crmSetParam(sp, QStringLiteral("pquota"), ftFloat, value("quota"));
        sp->ExecProc();
    }
}

// An id below 1 is sent as null for a new cost, and only then is the reference replaced by the
// returned id. Removal uses the same procedure with the delete mark set, and the other values are
// sent along.
void Tcrm_Data_Mod::WriteMediaCost(int &id, int mediaId, const QString &description, const QDate &date, double cost,
                                   bool remove)
{
    TZRpcClientDBStoredProc *sp = crmProc(QStringLiteral("write_media_cost"));
    crmSetParam(sp, QStringLiteral("pmedia_cost_id"), ftInteger, crmIdOrNull(id), qiro::ParamType::InputOutput);
    crmSetParam(sp, QStringLiteral("pmedia_id"), ftInteger, mediaId);
    crmSetParam(sp, QStringLiteral("pdescription"), ftString, description);
    crmSetParam(sp, QStringLiteral("pperform_date"), ftDateTime,
                date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    crmSetParam(sp, QStringLiteral("pcost"), ftFloat, cost);
    crmSetParam(sp, QStringLiteral("pdelete"), ftString, remove ? QVariant(QStringLiteral("y")) : QVariant());
    sp->ExecProc();
    if (id < 1)
        id = sp->ParamByName(QStringLiteral("pmedia_cost_id")).value.toInt();
}

// An active search table decides the conditions even if it has no rows. Without one, only costs
// dated later than now are listed, and the parameters stay empty.
void Tcrm_Data_Mod::LoadMediaCosts(TZMemTable *target, TDataSet *searchRows)
{
    QString where;
    qiro::Params params;
    if (searchRows && searchRows->Active())
        BuildMediaCostConditions(CrmSearchRowsOf(searchRows), where, params,
                                 crmDm().CurrentLanguageData().language_nls_sort);
    else
        where = QStringLiteral("where perform_date > sysdate");
    // The fixed part ends with the table alias, so the appended text has to bring the word "where"
    // itself, as the default above does.
    loadInto(target,
             QStringLiteral("select media_cost_id id, media_id, description, perform_date, cost from media_cost m ") + where,
             &params);
}
