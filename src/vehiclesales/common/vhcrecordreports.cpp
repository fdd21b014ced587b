/*
 * Runs a dialog with two lists for one sales record: the templates that can be printed and the
 * documents already printed. Free functions build the grid columns and copy a statement's rows
 * into memory tables, and the form uses them for both lists. What differs between kinds of record
 * comes in through m_kind, whose callbacks supply the statement of printed documents and do the
 * printing. A finished print, a return from template administration or a change of office package
 * leads to LoadReportLists, which refreshes both tables. The grids see these tables through data
 * sources that the form owns.
 */
#include "vehiclesales/common/vhcrecordreports.h"

#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zdbgrid.h"
#include "documents/dot/dottemplates.h"
#include "masterdata/register/masterregister.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/cardoffice.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

// Field names are read as Latin-1, enough for plain column names, while captions are read as UTF-8
// because they hold accented letters.
void AddDotReportColumns(TZDBGrid *grid, const QList<std::tuple<const char *, int, const char *>> &columns)
{
    for (const auto &[field, id, caption] : columns) {
        TZColumn *col = grid->AddColumn();
        col->SetFieldName(QLatin1String(field));
        col->SetTitleCaption(GetLangText(id, QString::fromUtf8(caption)));
        col->SetWidth(150);
    }
}

void LoadDotReportRows(const QStringList &sql, const QList<QPair<QString, QVariant>> &params, TZMemTable *target,
                       QObject *owner)
{
    // The fields of an earlier load go first, since the next statement may bring other columns.
    ResetDataSetFields(target);
    TZRpcClientDBQuery q;
    q.SetOwner(owner);
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql(sql);
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(q, name, value);
    // The log entry carries the target's Name, so a table should be named before its first load.
    LogPreparingQuery(&q, owner, target->Name);
    q.Open();
    // The rows are copied, so the target stays usable after the query is closed and destroyed.
    target->CopyFromDataSet(&q);
    q.Close();
}

void LoadDotPrintableReports(TZMemTable *target, int templateGroup, int application, const QString &flagItem,
                             QObject *owner, bool oneRecordOnly)
{
    // flagItem is spliced in as SQL text between two select items: "pd.x AS y, " gives "pd.*, pd.x
    // AS y, get_user_name(...)". Without its trailing comma the statement would not parse. Only
    // the application and the template group are bound as parameters.
    LoadDotReportRows({QStringLiteral("SELECT  pd.*, ") + flagItem +
                           QStringLiteral("get_user_name(pd.USER_ID) AS user_name, paramsname('DOT', NULL, "
                                          "pd.PRINT_DOT_ID) AS description"),
                       QStringLiteral("FROM    dot pd"),
                       QStringLiteral("WHERE   pd.aktiv IS NOT NULL AND pd.torolt IS NULL AND pd.sablon_app = "
                                      ":pSABLON_APP AND pd.sablon_type = :pSABLON_TYPE") +
                           (oneRecordOnly ? QStringLiteral(" AND pd.one_rec IS NOT NULL") : QString()),
                       QStringLiteral("ORDER BY description")},
                      {{QStringLiteral("pSABLON_APP"), application}, {QStringLiteral("pSABLON_TYPE"), templateGroup}},
                      target, owner);
}

// Translates the stored SABLON_KIND to the kind the print callbacks expect: 2 becomes 1, other
// values become 0, and so does a table without that column.
int DotReportOfficeKind(TZMemTable *table)
{
    TField *f = table->FindField(QStringLiteral("SABLON_KIND"));
    return f && f->AsInteger() == 2 ? 1 : 0;
}

// The left join keeps a print whose template is gone, with empty pd columns. If a guid stands in
// rows 12 and 15, MIN picks 12 and the print appears once; joining on the guid directly would list
// it twice. The table name and the condition go in as text, so values in the condition need
// parameters supplied beside the statement.
QStringList VhcRecordPrintedSql(const QString &historyTable, const QString &condition)
{
    // A template guid may stand in several rows (one per office package): one of them
    // names the template, so that each print is listed once.
    return {QStringLiteral("SELECT  pd.file_name, pd.sablon_type, pd.sablon_kind, pd.sablon_app, ph.PRINT_DATE, "
                           "ph.PRINT_USR_NAME, ph.*"),
            QStringLiteral("FROM    %1 ph").arg(historyTable),
            QStringLiteral("LEFT JOIN dot pd ON pd.print_dot_id = (SELECT MIN(d.print_dot_id) FROM dot d WHERE "
                           "d.sablon_id = ph.dot_guid)"),
            QStringLiteral("WHERE   ") + condition, QStringLiteral("ORDER BY ph.PRINT_DATE")};
}

TfrmVhcRecordReports::TfrmVhcRecordReports(QWidget *owner, TVhcRecordReportsKind kind)
    : TZForm(owner), m_kind(std::move(kind))
{
    setObjectName(m_kind.objectName);
    setWindowTitle(GetLangText(m_kind.captionId, m_kind.caption));
    resize(900, 500);
    auto *layout = new QVBoxLayout(this);
    pctrlReports = new QTabWidget(this);
    pctrlReports->setObjectName(QStringLiteral("pctrlReports"));
    tvPrintableReport = new TZDBGrid(pctrlReports);
    tvPrintableReport->setObjectName(QStringLiteral("tvPrintableReport"));
    tvPrintedReport = new TZDBGrid(pctrlReports);
    tvPrintedReport->setObjectName(QStringLiteral("tvPrintedReport"));
    pctrlReports->addTab(tvPrintableReport, GetLangText(2204132, QStringLiteral("Nyomtatható riportok")));
    pctrlReports->addTab(tvPrintedReport, GetLangText(2204133, QStringLiteral("Nyomtatott riportok")));
    // The flag column must stay last in this list, because the check box setting below finds it by
    // the highest column index.
    AddDotReportColumns(tvPrintableReport, {{"DESCRIPTION", 2204101, "Sablon megnevezés"},
                                     {"SABLON_CODE", 2204109, "Sablon kód"},
                                     {"SABLON_ID", 2204145, "Sablon azonosító"},
                                     {"DATUM", 2100013, "Módosítás"},
                                     {"USER_NAME", 2204105, "Felhasználó"},
                                     {m_kind.flagField, m_kind.flagCaptionId, m_kind.flagCaption}});
    AddDotReportColumns(tvPrintedReport, {{"PRINT_DATE", 2204111, "Nyomtatva"},
                                   {"PRINT_USR_NAME", 2204105, "Felhasználó"},
                                   {"DOT_NAME", 2204101, "Sablon megnevezés"},
                                   {"DOT_CODE", 2204109, "Sablon kód"},
                                   {"DOT_GUID", 2204145, "Sablon azonosító"}});
    if (m_kind.flagCheckedValue)
        if (TZColumn *flag = tvPrintableReport->Columns(tvPrintableReport->ColumnCount() - 1))
            flag->CheckedValue = QLatin1String(m_kind.flagCheckedValue);
    if (m_kind.searchByName)
        tvPrintableReport->IncSearchField = QStringLiteral("DESCRIPTION");
    // The memory tables and data sources get no parent here, so the destructor has to delete them.
    mdPrintableReport = new TZMemTable;
    mdPrintableReport->Name = QStringLiteral("mdPrintableReport");
    mdPrintedReport = new TZMemTable;
    mdPrintedReport->Name = QStringLiteral("mdPrintedReport");
    m_printable = new TDataSource;
    m_printable->SetDataSet(mdPrintableReport);
    m_printed = new TDataSource;
    m_printed->SetDataSet(mdPrintedReport);
    tvPrintableReport->SetDataSource(m_printable);
    tvPrintedReport->SetDataSource(m_printed);
    layout->addWidget(pctrlReports, 1);
    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(GetLangText(2204002, QStringLiteral("&Riport nyomtatás")), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnDotAdmin = new QPushButton(GetLangText(2204144, QStringLiteral("Sablonok karbantartása")), this);
    btnDotAdmin->setObjectName(QStringLiteral("btnDotAdmin"));
    btnClose = new QPushButton(GetLangText(1000142, QStringLiteral("Kilép")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // An auto-default button in a Qt dialog is pressed by Enter, which could start a print from
    // the keyboard unintentionally.
    for (QPushButton *b : {btnPrint, btnDotAdmin, btnClose})
        b->setAutoDefault(false);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnDotAdmin);
    // A switch of the window's package lists the templates of the other application.
    ovLocProv = CreateCardOfficeProvider(this, this, ZOVChooser1, [this] {
        if (ovLocProv && !ovLocProv->Loading())
            LoadReportLists();
    });
    // The chooser pointer is filled by CreateCardOfficeProvider, so it can join the layout only
    // after that call.
    buttons->addWidget(ZOVChooser1);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnDotAdmin, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("ShowDotTemplateAdmin"), {m_kind.templateGroup},
                             QStringLiteral("documents"));
        // Templates may have been changed in the administration, so the lists are read again
        // whatever was done there.
        LoadReportLists();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

// The grids are child widgets and outlive this body, so they are detached before their data goes.
// The data sources are deleted before the tables they point to.
TfrmVhcRecordReports::~TfrmVhcRecordReports()
{
    tvPrintableReport->SetDataSource(nullptr);
    tvPrintedReport->SetDataSource(nullptr);
    delete m_printable;
    delete m_printed;
    delete mdPrintableReport;
    delete mdPrintedReport;
}

void TfrmVhcRecordReports::showEvent(QShowEvent *event)
{
    pctrlReports->setCurrentIndex(0);
    TZForm::showEvent(event);
}

void TfrmVhcRecordReports::LoadReportLists()
{
    // The window's own office package decides the application; without a provider the
    // application-wide one is used.
    LoadDotPrintableReports(mdPrintableReport, m_kind.templateGroup,
                            ovLocProv ? DotApplicationOfOffice(ovLocProv->GetOfficeKind()) : ActiveDotApplication(),
                            m_kind.flagItem, this);
    // Calling an empty std::function would throw, so a kind without this callback is treated like
    // one that returns no statement: the printed list is cleared.
    const auto printed = m_kind.printed ? m_kind.printed() : QPair<QStringList, QList<QPair<QString, QVariant>>>();
    if (printed.first.isEmpty())
        ResetDataSetFields(mdPrintedReport);
    else
        LoadDotReportRows(printed.first, printed.second, mdPrintedReport, this);
}

// Acts on the current row of the visible tab. Both print and reprint are called without a test, so
// a kind must supply them.
void TfrmVhcRecordReports::btnPrintClick()
{
    if (pctrlReports->currentIndex() == 0) {
        if (!mdPrintableReport->Active() || mdPrintableReport->IsEmpty())
            return;
        // The code is passed in lower case, "UCAR_A" as "ucar_a". Only a print that reports
        // success reloads the lists, which brings the new document into the second tab.
        if (m_kind.print(mdPrintableReport->FieldByName(QStringLiteral("SABLON_CODE"))->AsString().toLower(),
                         mdPrintableReport->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(),
                         DotReportOfficeKind(mdPrintableReport)))
            LoadReportLists();
        return;
    }
    if (!mdPrintedReport->Active() || mdPrintedReport->IsEmpty())
        return;
    // Reopening a document adds nothing to either list, so no reload follows.
    m_kind.reprint(mdPrintedReport->FieldByName(QStringLiteral("PRINT_HIST_ID"))->AsInteger(),
                   mdPrintedReport->FieldByName(QStringLiteral("DOT_GUID"))->AsString(), DotReportOfficeKind(mdPrintedReport),
                   mdPrintedReport->FieldByName(QStringLiteral("FILE_NAME"))->AsString());
}
