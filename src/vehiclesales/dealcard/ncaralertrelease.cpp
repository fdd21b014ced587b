/*
 * Shows the deals whose planned hand-over is overdue in a modal window, or only counts them.
 * LoadList sends the filter's salesman to the server and puts the answer in qGrid, which the grid
 * displays through dsGrid. Both free functions build the same window, call SetUser and then
 * LoadList; the order matters because LoadList takes the salesman from the filter field. The field
 * holds a name as text and an id as custom value, and a typed name has id 0 until a worker is
 * chosen. Opening a deal card reads the list again afterwards.
 */
#include "vehiclesales/dealcard/ncaralertrelease.h"

#include "admin/worker.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

TZButton *nerButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new TZButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

// A session handed in by the caller is used as it is; otherwise the application's own session is
// taken from the data module. The list is not read here, so a new window stays empty until
// LoadList is called.
Tncar_alert_expected_release_frm::Tncar_alert_expected_release_frm(QWidget *owner, TZRpcClientDBSession *session)
    : TZForm(owner), m_session(session)
{
    setObjectName(QStringLiteral("ncar_alert_expected_release_frm"));
    setWindowTitle(GetLangText(2204530, QStringLiteral("Lejárt határidejű tervezett átadások")));
    if (!m_session && Tdata_mod::Instance())
        m_session = Tdata_mod::Instance()->GetAppSession();
    qGrid = std::make_unique<TZRpcClientDBDataset>();
    qGrid->SetOwner(this);
    dsGrid = std::make_unique<TDataSource>();
    dsGrid->SetDataSet(qGrid.get());

    auto *layout = new QVBoxLayout(this);
    auto *filter = new QHBoxLayout;
    cmbeUser = new TZComboEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    // Id 0 stands for no salesman in the filter, which LoadList turns into a null parameter.
    cmbeUser->SetCustomValue(0);
    filter->addWidget(new QLabel(GetLangText(0, QStringLiteral("Értékesítő ügyintéző")), this));
    filter->addWidget(cmbeUser, 1);
    btnSearch = nerButton(this, "btnSearch", GetLangText(0, QStringLiteral("&Keres")));
    filter->addWidget(btnSearch);
    layout->addLayout(filter);

    const QList<qiro::masterdata::TRegisterColumn> columns = {
        {QStringLiteral("SALESMAN_USR_DESC"), 0, QStringLiteral("Értékesítő")},
        {QStringLiteral("EXPECTED_RELEASE_DATE"), 0, QStringLiteral("Tervezett átadás")},
        {QStringLiteral("CUSTOMER_STATUS_DESC"), 0, QStringLiteral("Státusz")},
        {QStringLiteral("OWN_ORDER_NO"), 0, QStringLiteral("Saját rendeléssz.")},
        {QStringLiteral("FACTORY_ORDER_NO"), 0, QStringLiteral("Gyári rendeléssz.")},
        {QStringLiteral("VIN_NUMBER"), 0, QStringLiteral("Alvázszám")},
        {QStringLiteral("MOTOR_SERIAL_NUMBER"), 0, QStringLiteral("Motorszám")},
        {QStringLiteral("LIC_PLATE_NUMBER"), 0, QStringLiteral("Rendszám")},
        {QStringLiteral("BRAND_DESC"), 0, QStringLiteral("Márka")},
        {QStringLiteral("MODEL_DESC"), 0, QStringLiteral("Modell")},
    };
    cxGrid = new TZcxGrid(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGridDBTView = qiro::masterdata::CreateRegisterView(cxGrid, columns, dsGrid.get());
    cxGridDBTView->setObjectName(QStringLiteral("cxGridDBTView"));
    layout->addWidget(cxGrid, 1);

    auto *buttons = new QHBoxLayout;
    btnShow = nerButton(this, "btnShow", GetLangText(0, QStringLiteral("Megtekint")));
    btnPrint = nerButton(this, "btnPrint", GetLangText(0, QStringLiteral("Nyomtatás")));
    btnExport = nerButton(this, "btnExport", GetLangText(0, QStringLiteral("Export")));
    btnClose = nerButton(this, "btnClose", GetLangText(0, QStringLiteral("&Kilép")));
    buttons->addWidget(btnShow);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnExport);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(btnSearch, &QPushButton::clicked, this, [this] { LoadList(); });
    connect(btnShow, &QPushButton::clicked, this, [this] { btnShowClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, cxGrid, windowTitle(), windowTitle(), true, false);
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, cxGrid, windowTitle(), windowTitle(), false, true);
    });
    // A double click does what the button does, but only while the button is visible and enabled.
    // Hiding btnShow therefore closes this way to the deal card too.
    connect(cxGridDBTView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && btnShow->isVisible() && btnShow->isEnabled())
            btnShowClick();
    });
    connect(cmbeUser, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeUserButtonClick(); });
    // textEdited comes from typing and not from setText, so SetUser and the chooser can write a
    // name without losing the id. Typing drops the id, because the text may no longer name the
    // salesman chosen before.
    connect(cmbeUser, &QLineEdit::textEdited, this, [this] { cmbeUser->SetCustomValue(0); });
    // Leaving the field with a name that has no id opens the chooser. An empty field is left alone
    // and means no filter. The m_choosing test stops a second chooser when opening the first one
    // takes the focus away.
    connect(cmbeUser, &QLineEdit::editingFinished, this, [this] {
        if (!m_choosing && cmbeUser->CustomValue().toInt() == 0 && !cmbeUser->text().trimmed().isEmpty())
            cmbeUserButtonClick();
    });
    resize(1000, 500);
}

Tncar_alert_expected_release_frm::~Tncar_alert_expected_release_frm() = default;

// Sets the id and the name together. For 0, or without a data module, the name is empty, which
// also clears a name left from before.
void Tncar_alert_expected_release_frm::SetUser(int userId)
{
    cmbeUser->SetCustomValue(userId);
    QString name;
    if (userId > 0 && Tdata_mod::Instance())
        Tdata_mod::Instance()->GetUserNameById(userId, QString(), name);
    cmbeUser->setText(name);
}

void Tncar_alert_expected_release_frm::LoadList()
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("plang_id"), qiro::masterdata::RegisterLanguageId());
    doc.put(QStringLiteral("pcustomer_status"), 5);
    const int user = cmbeUser->CustomValue().toInt();
    // An id such as 12 is sent as 12, while 0 is sent as null, which asks for the deals of every
    // salesman.
    doc.put(QStringLiteral("pusr_id"), user > 0 ? QVariant(user) : QVariant());
    qGrid->LoadJsonResult(
        m_session->Call(QStringLiteral("NewVehicleInterface.get_vehicle_expected_release_alert_list"), {doc}));
    if (qGrid->Active())
        qGrid->First();
    // With no rows there is no deal to open, so the button goes off, and the double click with it.
    btnShow->setEnabled(qGrid->RecordCount() > 0);
}

// Searches with the typed text and takes over the chosen worker. The flag is held until the
// chooser has closed, so the field's own editingFinished cannot start another one.
void Tncar_alert_expected_release_frm::cmbeUserButtonClick()
{
    if (m_choosing)
        return;
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    QString name;
    const int chosen = ChooseWorker(8, cmbeUser->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
    // Giving up, or choosing the salesman already set, changes nothing. After typing the id is 0,
    // so any worker chosen counts as new and the full name replaces the typed part.
    if (chosen > 0 && chosen != cmbeUser->CustomValue().toInt()) {
        cmbeUser->setText(name);
        cmbeUser->SetCustomValue(chosen);
    }
}

// Opens the card of the dataset's current row, found by its own order number and customer status.
void Tncar_alert_expected_release_frm::btnShowClick()
{
    if (!qGrid->Active() || qGrid->RecordCount() == 0)
        return;
    ShowNcarDealCard(this, qGrid->FieldByName(QStringLiteral("OWN_ORDER_NO"))->AsString(), 1,
                     qGrid->FieldByName(QStringLiteral("CUSTOMER_STATUS"))->AsInteger(), true, false,
                     QStringLiteral("new"));
    // The deal may have been changed on its card, so the rows are read again. LoadList goes to the
    // first row, so the former position is not kept.
    LoadList();
}

namespace {

// The filter's user: the given one, the logged-in user for 0, none (every salesman) for a
// negative id. The count and the list read alike, so a count asked about is what the list shows.
int nerFilterUser(int userId)
{
    if (userId > 0)
        return userId;
    if (userId < 0)
        return 0;
    // Without a data module there is no logged-in user and the result is 0, the same as for every
    // salesman.
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0;
}

} // namespace

// The window lives on the stack and exec blocks until it is closed, so its rows are gone when this
// returns. LoadList only enables or disables btnShow, so a button hidden here stays hidden.
void ShowOverdueHandOvers(int userId, bool hideShowButton, TZRpcClientDBSession *session)
{
    Tncar_alert_expected_release_frm window(QApplication::activeWindow(), session);
    window.btnShow->setVisible(!hideShowButton);
    window.SetUser(nerFilterUser(userId));
    window.LoadList();
    window.exec();
}

// Builds the whole window without showing it and counts the rows loaded. It costs as much as
// reading the list, and it needs a running QApplication because widgets are created.
int CountOverdueHandOvers(int userId, TZRpcClientDBSession *session)
{
    Tncar_alert_expected_release_frm window(QApplication::activeWindow(), session);
    window.SetUser(nerFilterUser(userId));
    window.LoadList();
    return window.qGrid->RecordCount();
}
