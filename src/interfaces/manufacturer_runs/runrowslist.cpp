/*
 * Fills a grid from a server reply: the constructor ties dataset, data source and view together,
 * and Search loads them through the m_load callback. The first show queues a click on the hidden
 * bOk, so loading runs inside that button's handler, which passes an Exception to the
 * application's handler. A good reply ends in RowsLoaded.
 */
#include "interfaces/manufacturer_runs/runrowslist.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

TRunRowsList::TRunRowsList(QWidget *owner, const QString &name, const QString &caption,
                           const QList<qiro::masterdata::TRegisterColumn> &columns, std::function<QVariant()> load,
                           std::function<void(QWidget *)> exportRun)
    : TZForm(owner), m_load(std::move(load))
{
    setObjectName(name);
    setWindowTitle(caption);
    rows = std::make_unique<TZRpcClientDBDataset>();
    dsRows = std::make_unique<TDataSource>();
    dsRows->SetDataSet(rows.get());
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    tv = qiro::masterdata::CreateRegisterView(grid, columns, dsRows.get());
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    bOk = NamedButton(this, "bOk", QStringLiteral("Ok"));
    bOk->hide();
    bExport = NamedButton(this, "bExport", 9890029, "Export");
    bClose = NamedButton(this, "bClose", 1000037, "Bezár");
    bExport->setVisible(bool(exportRun));
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(bExport);
    buttons->addWidget(bClose);
    layout->addLayout(buttons);
    connect(bOk, &QPushButton::clicked, this, [this] {
        try {
            Search();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
    if (exportRun)
        connect(bExport, &QPushButton::clicked, this, [this, exportRun] { exportRun(this); });
    resize(1100, 560);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the full types.
TRunRowsList::~TRunRowsList() = default;

void TRunRowsList::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A later show, such as after hiding the window, must not load the rows again.
    if (m_shown)
        return;
    m_shown = true;
    // The rows are asked for once the window stands, then the grid takes the focus.
    QTimer::singleShot(0, this, [this] {
        bOk->click();
        tv->setFocus();
    });
}

void TRunRowsList::Search()
{
    const QVariant reply = m_load();
    const QVariant data = JsonReadVar(reply, QStringLiteral("data"));
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    // An error text leaves the rows already in the grid untouched, and RowsLoaded is not called.
    if (!error.isEmpty()) {
        AppMessageDlg(error, mtWarning, mbOK);
        return;
    }
    // A reply {"data": [...]} loads the inner table; a reply without "data" is taken as the table
    // itself.
    rows->LoadJsonResult(JsonIsNone(data) ? reply : data);
    tv->ApplyArrangement();
    rows->First();
    RowsLoaded();
}
