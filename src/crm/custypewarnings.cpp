#include "crm/custypewarnings.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QHBoxLayout>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

TfrmWarningMessages::TfrmWarningMessages(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmWarningMessages"));
    setWindowTitle(GetLangText(2205525, QStringLiteral("Figyelmeztető üzenetek")));
    lbl_info = new QLabel(GetLangText(2205702, QStringLiteral("A partnerhez a következő figyelmeztetések tartoznak")),
                          this);
    lbl_info->setAlignment(Qt::AlignCenter);
    RClientDBDataset_warningmessages = std::make_unique<TZRpcClientDBDataset>();
    ds = std::make_unique<TDataSource>();
    ds->SetDataSet(RClientDBDataset_warningmessages.get());
    grid_warningmessages = new TZcxGrid(this);
    grid_warningmessages->setObjectName(QStringLiteral("grid_warningmessages"));
    tv = qiro::masterdata::CreateRegisterView(
        grid_warningmessages,
        {{.field = QStringLiteral("DESCRIPTION"), .textId = 1002106, .caption = QStringLiteral("Partnercsoport")},
         {.field = QStringLiteral("WARNING_MESSAGE"), .textId = 9200276, .caption = QStringLiteral("Üzenet")}},
        ds.get());
    tv->setWordWrap(true);
    // The message itself stands out.
    tv->OnCellFont = [](int, int column, QFont &font) {
        if (column == 1)
            font.setBold(true);
    };
    b_ok = NamedButton(this, "b_ok", GetLangText(-102, QStringLiteral("&Rendben")));
    b_ok->setDefault(true);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbl_info);
    layout->addWidget(grid_warningmessages, 1);
    layout->addLayout(buttons);
    resize(640, 320);
    FinishCreate();
}

TfrmWarningMessages::~TfrmWarningMessages()
{
    tv->SetDataSource(nullptr);
}

void TfrmWarningMessages::LoadWarnings(const QVariant &result)
{
    RClientDBDataset_warningmessages->LoadJsonResult(result);
    // The message is read whole: each row is as tall as its text.
    tv->resizeRowsToContents();
    tv->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void ShowCusTypeWarnings(QWidget *owner, int cusId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckInterface(QStringLiteral("customer_type")))
        return;
    try {
        const QVariant result =
            dm->GetAppSession()->Call(QStringLiteral("customer_type.get_warning_messages"), {cusId});
        TfrmWarningMessages window(owner);
        window.LoadWarnings(result);
        // No rows (the reply's rowcount 0, or a reply without rows): nothing to show.
        if (window.RClientDBDataset_warningmessages->RecordCount() == 0)
            return;
        window.exec();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(nullptr, e);
    }
}
