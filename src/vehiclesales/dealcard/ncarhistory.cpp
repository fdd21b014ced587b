/*
 * Shows the change log of one vehicle deal in a modal grid window and supplies the print, export
 * and close row for such windows. The base form owns the query and its data source, while each
 * derived constructor hands its own SQL and column list to setUp, which builds the grid on them.
 * Rows are fetched only in OpenFor, which binds the deal id to the :pid parameter, so setUp has to
 * run before it. The two Show functions go through construction, OpenFor and exec in that order
 * and return once the window is closed.
 */
#include "vehiclesales/dealcard/ncarhistory.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

TNcarLogForm::TNcarLogForm(QWidget *owner, TZRpcClientDBSession *session) : TZForm(owner)
{
    qHistory = std::make_unique<TZRpcClientDBQuery>();
    qHistory->SetOwner(this);
    // A session given by the caller wins; the application session is only the fallback. Without a
    // data module the session stays null and is passed on as such.
    if (!session && Tdata_mod::Instance())
        session = Tdata_mod::Instance()->GetAppSession();
    qHistory->SetSession(session);
    dsHistory = std::make_unique<TDataSource>();
    dsHistory->SetDataSet(qHistory.get());
}

// Defined here because the header only forward-declares the query and data source types, and
// unique_ptr needs the complete types to delete them. dsHistory is declared after qHistory, so it
// is destroyed first, before the query it refers to.
TNcarLogForm::~TNcarLogForm() = default;

// Each pair is a field name and its caption. The list must not be empty, since its first entry is
// accessed below.
void TNcarLogForm::setUp(const QString &sql, const QList<QPair<QString, QString>> &columns)
{
    qHistory->SetSql({sql});
    QList<qiro::masterdata::TRegisterColumn> gridColumns;
    for (const auto &c : columns)
        gridColumns.append({c.first, 0, c.second});
    // The SQL of both logs has no order by, so the row order comes from this mark. Both callers
    // therefore list CHRONOLOGICAL_ORDER first; another column put in front of it would take over
    // the sorting.
    gridColumns.first().sorted = true;
    auto *layout = new QVBoxLayout(this);
    gridHistory = new TZcxGrid(this);
    gridHistory->setObjectName(QStringLiteral("gridHistory"));
    tvHistory = qiro::masterdata::CreateRegisterView(gridHistory, gridColumns, dsHistory.get());
    tvHistory->setObjectName(QStringLiteral("tvHistory"));
    layout->addWidget(gridHistory, 1);
    AddNcarLogButtons(this, layout, [this] { return gridHistory; }, GetLangText(0, QStringLiteral("Nyomtatás")),
                      GetLangText(0, QStringLiteral("Export")), GetLangText(0, QStringLiteral("&Kilép")), btnPrint,
                      btnExport, btnClose);
    resize(900, 420);
}

void TNcarLogForm::OpenFor(const QString &basicDataId)
{
    // Closing before the parameter changes lets the same window be opened again for another deal.
    qHistory->Close();
    qiro::masterdata::SetRegisterParam(*qHistory, QStringLiteral("pid"), basicDataId);
    qHistory->Open();
}

Tncar_reserving_history_frm::Tncar_reserving_history_frm(QWidget *owner, TZRpcClientDBSession *session)
    : TNcarLogForm(owner, session)
{
    setObjectName(QStringLiteral("ncar_reserving_history_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Foglalás napló")));
    // The row id is selected a second time as chronological_order, so the sorted column follows
    // the ids and not the reserving dates. The status text comes from paramsname, the other
    // columns from h.*.
    setUp(QStringLiteral("select h.*, h.ncar_reserving_history_id chronological_order, "
                         "paramsname('NCAR_CUSTOMER_STATUS', NULL, h.customer_status) customer_status_desc "
                         "from ncar_reserving_history h where h.basic_data_id = :pid"),
          {{QStringLiteral("CHRONOLOGICAL_ORDER"), QStringLiteral("Időrendi sorrend")},
           {QStringLiteral("RESERVING_DATE"), QStringLiteral("Módosítás dátum")},
           {QStringLiteral("RESERVING_USR_NAME"), QStringLiteral("Ügyintéző")},
           {QStringLiteral("CUSTOMER_STATUS_DESC"), QStringLiteral("Státusz")},
           {QStringLiteral("RESERVING_DATE_FROM"), QStringLiteral("Foglalás (tól)")},
           {QStringLiteral("RESERVING_DATE_TO"), QStringLiteral("Foglalás (ig)")},
           {QStringLiteral("CUSTOMER_NAME"), QStringLiteral("Partner")},
           {QStringLiteral("RESERVING_MEMO"), QStringLiteral("Megjegyzés")}});
}

Tncar_closing_history_frm::Tncar_closing_history_frm(QWidget *owner, TZRpcClientDBSession *session)
    : TNcarLogForm(owner, session)
{
    setObjectName(QStringLiteral("ncar_closing_history_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Lezárás napló")));
    setUp(QStringLiteral("select h.*, h.ncar_closing_history_id chronological_order, "
                         "paramsname('NCAR_CUSTOMER_STATUS', NULL, h.customer_status) customer_status_desc "
                         "from ncar_closing_history h where h.basic_data_id = :pid"),
          {{QStringLiteral("CHRONOLOGICAL_ORDER"), QStringLiteral("Időrendi sorrend")},
           {QStringLiteral("CLOSING_DATE"), QStringLiteral("Módosítás dátum")},
           {QStringLiteral("CLOSING_USR_NAME"), QStringLiteral("Ügyintéző")},
           {QStringLiteral("CUSTOMER_STATUS_DESC"), QStringLiteral("Státusz")}});
}

void ShowNcarReservingHistory(const QString &basicDataId, TZRpcClientDBSession *session)
{
    Tncar_reserving_history_frm window(QApplication::activeWindow(), session);
    window.OpenFor(basicDataId);
    window.exec();
}

void ShowNcarClosingHistory(const QString &basicDataId, TZRpcClientDBSession *session)
{
    Tncar_closing_history_frm window(QApplication::activeWindow(), session);
    window.OpenFor(basicDataId);
    window.exec();
}

void AddNcarLogButtons(TZForm *window, QBoxLayout *layout, const std::function<TZcxGrid *()> &grid,
                       const QString &printText, const QString &exportText, const QString &closeText,
                       TZButton *&print, TZButton *&exportButton, TZButton *&close)
{
    auto *buttons = new QHBoxLayout;
    print = new TZButton(printText, window);
    print->setObjectName(QStringLiteral("btnPrint"));
    exportButton = new TZButton(exportText, window);
    exportButton->setObjectName(QStringLiteral("btnExport"));
    close = new TZButton(closeText, window);
    close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(print);
    buttons->addWidget(exportButton);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The handlers capture the window and a copy of the grid callback, not the button references,
    // so the caller's pointer variables are not touched after this call. The title is read at the
    // click. The last two arguments select the action: true, false here for print and false, true
    // below for export.
    QObject::connect(print, &QPushButton::clicked, window, [window, grid] {
        ShowGridExportPrint(window, grid(), window->windowTitle(), window->windowTitle(), true, false);
    });
    QObject::connect(exportButton, &QPushButton::clicked, window, [window, grid] {
        ShowGridExportPrint(window, grid(), window->windowTitle(), window->windowTitle(), false, true);
    });
    QObject::connect(close, &QPushButton::clicked, window, [window] { window->reject(); });
}
