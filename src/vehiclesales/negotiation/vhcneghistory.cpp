#include "vehiclesales/negotiation/vhcneghistory.h"

#include "admin/worker.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/formhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/dateinterval.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <memory>

namespace {

const char *const kHistColumns[] = {
    "RECORD_CREATE_DATE", "RECORD_CREATE_USR_ID", "RECORD_CREATE_USR_NAME", "RECORD_MODIFY_DATE",
    "RECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_NAME", "SERIAL_NUMBER", "SERIAL_NUMBER_PREFIX", "SERIAL_NUMBER_SERIAL",
    "SERIAL_NUMBER_YEAR", "SERIAL_NUMBER_REVISION", "STATUS_ID", "STATE_ID", "SALESMAN_USR_ID", "ADMINISTRATOR_USR_ID",
    "CUS_ID", "CUS_CONTACT_ID", "CUS_CONTACT_TYPE_ID", "FIN_FINANCED_VEHICLE", "FIN_MAX_PURCHASE_PRICE",
    "FIN_MAX_SELF_SOURCE_AMOUNT", "FIN_MAX_AMOUNT_PER_MONTH", "MEDIA_ADVERTISING", "MEDIA_CUSTOMER_RECOMMENDATION",
    "MEDIA_OTHERS", "MEDIA_TEST_VEHICLE_PROGRAM", "MEDIA_EXTERNAL_RECOMMENDATION", "MEDIA_INCOMING_CUSTOMER",
    "MEDIA_RETURNING_CUSTOMER", "MEDIA_WEB_INTEREST_CUSTOMER", "MEDIA_SERVICE_REPAIR_CUSTOMER", "MEDIA_IMPORTER_LEAD",
    "MEMO", "REALIZE_USER_ID", "REALIZE_DATE", "DELAY_REASON_ID", "DELAY_USER_ID", "DELAY_DATE", "DELAY_END_DATE",
    "CANCEL_REASON_ID", "CANCEL_USER_ID", "CANCEL_DATE", "DELETE_REASON_ID", "DELETE_USER_ID", "DELETE_DATE",
    "PLAN_PURCHASE_DATE", "NEXT_CALLBACK_DATE", "NEXT_NEGOTIATION_DATE"};

const char *const kHistFlags[] = {"FIN_FINANCED_VEHICLE",          "MEDIA_ADVERTISING",
                                  "MEDIA_CUSTOMER_RECOMMENDATION", "MEDIA_TEST_VEHICLE_PROGRAM",
                                  "MEDIA_EXTERNAL_RECOMMENDATION", "MEDIA_INCOMING_CUSTOMER",
                                  "MEDIA_RETURNING_CUSTOMER",      "MEDIA_WEB_INTEREST_CUSTOMER",
                                  "MEDIA_SERVICE_REPAIR_CUSTOMER", "MEDIA_IMPORTER_LEAD"};

struct THistColumn
{
    const char *field;
    int id;
    const char *caption;
};

const THistColumn kHistGrid[] = {
    {"chronological_order", -30000, "Időrendi sorrend"},
    {"RECORD_MODIFY_DATE", 4000189, "Módosítás dátum"},
    {"RECORD_MODIFY_USR_NAME", 4000190, "Módosító ügyintéző"},
    {"RECORD_CREATE_DATE", 4000193, "Rögzítés dátum"},
    {"RECORD_CREATE_USR_NAME", 4000194, "Rögzítő ügyintéző"},
    {"SERIAL_NUMBER", 4000401, "Sorszám"},
    {"SERIAL_NUMBER_REVISION", 4000402, "Sorszám revízió"},
    {"STATUS_NAME", 4000403, "Státusz"},
    {"STATE_NAME", 4000404, "Állapot"},
    {"CUS_NAME", 4000406, "Partner név"},
    {"CUS_CONTACT_NAME", 4000417, "Kapcsolat név"},
    {"CUS_CONTACT_TYPE_NAME", 4000630, "Kapcsolat típus"},
    {"SALESMAN_USR_NAME", 4000431, "Értékesítő ügyintéző"},
    {"ADMINISTRATOR_USR_NAME", 4000432, "Adminisztrátor ügyintéző"},
    {"MEMO", 4000433, "Megjegyzés"},
    {"REALIZE_USER_NAME", 4200034, "Realizálás ügyintéző"},
    {"REALIZE_DATE", 4200035, "Realizálás dátum"},
    {"DELAY_REASON_NAME", 4000436, "Elhalasztás oka"},
    {"DELAY_USER_NAME", 4200036, "Elhalasztás ügyintéző"},
    {"DELAY_DATE", 4000437, "Elhalasztás dátum"},
    {"DELAY_END_DATE", 4200037, "Elhalasztás eddig dátum"},
    {"CANCEL_REASON_NAME", 4000434, "Elállás oka"},
    {"CANCEL_USER_NAME", 4200038, "Elállás ügyintéző"},
    {"CANCEL_DATE", 4000435, "Elállás dátum"},
    {"DELETE_REASON_NAME", 4000438, "Törlés oka"},
    {"DELETE_USER_NAME", 4200039, "Törlés ügyintéző"},
    {"DELETE_DATE", 4000439, "Törlés dátum"},
    {"FIN_FINANCED_VEHICLEI", 4200040, "Finanszírozás - Finanszírozási igény"},
    {"FIN_MAX_PURCHASE_PRICE", 4200041, "Finanszírozás - Vásárlásra szánt összeg"},
    {"FIN_MAX_SELF_SOURCE_AMOUNT", 4200042, "Finanszírozás - Max. önerő összeg"},
    {"FIN_MAX_AMOUNT_PER_MONTH", 4200043, "Finanszírozás - Max. havi díj"},
    {"MEDIA_ADVERTISINGI", 2205612, "Média - Hirdetés"},
    {"MEDIA_CUSTOMER_RECOMMENDATIONI", 2205613, "Média - Ügyfél ajánlás"},
    {"MEDIA_OTHERS", 2205614, "Média - Egyéb"},
    {"MEDIA_TEST_VEHICLE_PROGRAMI", 4200044, "Média - Tesztautó program"},
    {"MEDIA_EXTERNAL_RECOMMENDATIONI", 2205616, "Média - Külső ajánlás"},
    {"MEDIA_INCOMING_CUSTOMERI", 2205620, "Média - Betérő ügyfél"},
    {"MEDIA_RETURNING_CUSTOMERI", 2205617, "Média - Visszatérő ügyfél"},
    {"MEDIA_WEB_INTEREST_CUSTOMERI", 2205621, "Média - WEB-es érdeklődő"},
    {"MEDIA_SERVICE_REPAIR_CUSTOMERI", 2205618, "Média - Szervizen volt"},
    {"MEDIA_IMPORTER_LEADI", 4300440, "Média - Importor lead"},
    {"PLAN_PURCHASE_DATE", 4200045, "Tervezett vásárlás időpontja"},
    {"NEXT_CALLBACK_DATE", 4200046, "Következő visszahívás időpontja"},
    {"NEXT_NEGOTIATION_DATE", 4200047, "Következő tárgyalás időpontja"},
};

QDate nhDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

} // namespace

TfrmVhcNegotiationDetailsHistory::TfrmVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid,
                                                                   bool byId)
    : TZForm(owner), m_id(id), m_guid(guid), m_byId(byId)
{
    setObjectName(QStringLiteral("frmVhcNegotiationDetailsHistory"));
    setWindowTitle(GetLangText(4200033, QStringLiteral("Jármű tárgyalási napló - Eseménynapló")));
    resize(1100, 600);
    auto *layout = new QVBoxLayout(this);
    auto *filter = new QGridLayout;
    lbUser = new QLabel(GetLangText(4000183, QStringLiteral("Módosító ügyintéző")), this);
    cmbeUser = new TZComboEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    cmbeUser->SetCustomValue(0);
    lbModifyDate = new QLabel(GetLangText(4000184, QStringLiteral("Módosítás dátum")), this);
    deModifyDateFrom = new TZDateEdit(this);
    deModifyDateFrom->setObjectName(QStringLiteral("deModifyDateFrom"));
    deModifyDateTo = new TZDateEdit(this);
    deModifyDateTo->setObjectName(QStringLiteral("deModifyDateTo"));
    btnModifyDate = new QPushButton(QStringLiteral("&---"), this);
    btnModifyDate->setObjectName(QStringLiteral("btnModifyDate"));
    btnModifyDate->setAutoDefault(false);
    btnSearch = new QPushButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setDefault(true);
    chkCellMerging = new QCheckBox(GetLangText(2205257, QStringLiteral("Azonos cellák összevonása")), this);
    filter->addWidget(lbUser, 0, 0);
    filter->addWidget(cmbeUser, 0, 1, 1, 3);
    filter->addWidget(lbModifyDate, 1, 0);
    filter->addWidget(deModifyDateFrom, 1, 1);
    filter->addWidget(new QLabel(QStringLiteral("-"), this), 1, 2);
    filter->addWidget(deModifyDateTo, 1, 3);
    filter->addWidget(btnModifyDate, 1, 4);
    filter->addWidget(btnSearch, 0, 5);
    filter->addWidget(chkCellMerging, 1, 5);
    layout->addLayout(filter);
    mdSearch = new TZMemTable;
    mdSearch->Name = QStringLiteral("mdSearch");
    m_source = new TDataSource;
    m_source->SetDataSet(mdSearch);
    tvSearch = new TZcxGridDBTableView(this);
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSearch->SetColumnFiltering(false);
    for (const THistColumn &c : kHistGrid) {
        TZcxGridDBColumn *col = tvSearch->CreateColumn();
        col->SetFieldName(QLatin1String(c.field));
        col->SetCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
        // The flags show as check boxes of "Y" and "N".
        if (QByteArray(c.field).endsWith('I'))
            col->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    }
    tvSearch->GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
    tvSearch->SetDataSource(m_source);
    layout->addWidget(tvSearch, 1);
    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(GetLangText(1010063, QStringLiteral("Nyomtatás")), this);
    btnExport = new QPushButton(GetLangText(2204459, QStringLiteral("Export")), this);
    btnClose = new QPushButton(GetLangText(-104, QStringLiteral("&Kilép")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnPrint, btnExport}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(btnSearch, &QPushButton::clicked, this, [this] { RunHistorySearch(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnModifyDate, &QPushButton::clicked, this, [this] { btnModifyDateClick(); });
    connect(chkCellMerging, &QCheckBox::toggled, this, [this](bool on) { MergeEqualGridCells(tvSearch, on); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvSearch, QString(), m_summary, true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tvSearch, QString(), m_summary, false, true); });
    connect(cmbeUser, &TZCustomMaskEdit::OnChange, this, [this] {
        mdSearch->Close();
        Tdata_mod::_cmbeChangeEvent(cmbeUser);
    });
    connect(cmbeUser, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString name;
        const int id =
            ChooseWorker(0, cmbeUser->text(), false, false, &name, nullptr, nullptr, true, false, 0, QString());
        if (id > 0) {
            cmbeUser->setText(name);
            cmbeUser->SetCustomValue(id);
        }
    });
    for (TZDateEdit *e : {deModifyDateFrom, deModifyDateTo})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this] { mdSearch->Close(); });
}

TfrmVhcNegotiationDetailsHistory::~TfrmVhcNegotiationDetailsHistory()
{
    tvSearch->SetDataSource(nullptr);
    delete m_source;
    delete mdSearch;
}

void TfrmVhcNegotiationDetailsHistory::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The first showing searches at once.
    if (!m_searched) {
        m_searched = true;
        RunHistorySearch();
    }
}

void TfrmVhcNegotiationDetailsHistory::btnModifyDateClick()
{
    // The preset chosen there is not kept.
    int preset = -1;
    ShowDateIntervalDialog(lbModifyDate->text(), deModifyDateFrom, deModifyDateTo, preset);
    mdSearch->Close();
}

void TfrmVhcNegotiationDetailsHistory::RunHistorySearch()
{
    if (!isVisible())
        return;
    // "Adatok betöltése..." while the server reads, closed on every way out.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        wait->show();
        // Painted at once; no other event is handled while the query runs.
        wait->repaint();
    }
    mdSearch->Close();
    tvSearch->clearSpans();
    m_summary.clear();
    QString list;
    for (const char *c : kHistColumns)
        AddSelectColumn(list, QStringLiteral("tbl.") + QLatin1String(c), QLatin1String(c), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_ID)"), QStringLiteral("CUS_NAME"), false);
    AddSelectColumn(list, QStringLiteral("GET_CUS_NAME_BY_ID(tbl.CUS_CONTACT_ID)"), QStringLiteral("CUS_CONTACT_NAME"),
                    false);
    for (const char *who : {"SALESMAN_USR", "ADMINISTRATOR_USR", "REALIZE_USER", "DELAY_USER", "CANCEL_USER",
                            "DELETE_USER"})
        AddSelectColumn(list, QStringLiteral("GET_USER_NAME(tbl.%1_ID)").arg(QLatin1String(who)),
                        QStringLiteral("%1_NAME").arg(QLatin1String(who)), false);
    for (const char *flag : kHistFlags)
        AddSelectColumn(list,
                        SqlDecode4(QStringLiteral("tbl.") + QLatin1String(flag), QStringLiteral("NULL"),
                                   QStringLiteral("N"), QStringLiteral("Y")),
                        QLatin1String(flag) + QLatin1Char('I'), false);
    const struct
    {
        const char *table, *id, *alias;
    } names[] = {{"CUS_CONTACT_TYPE", "tbl.CUS_CONTACT_TYPE_ID", "CUS_CONTACT_TYPE_NAME"},
                 {"VHC_NEG_STATUS", "tbl.STATUS_ID", "STATUS_NAME"},
                 {"VHC_NEG_STATE", "tbl.STATE_ID", "STATE_NAME"},
                 {"VHC_DELAY_REASON", "tbl.DELAY_REASON_ID", "DELAY_REASON_NAME"},
                 {"VHC_CANCELLATION_REASON", "tbl.CANCEL_REASON_ID", "CANCEL_REASON_NAME"},
                 {"VHC_DELETE_REASON", "tbl.DELETE_REASON_ID", "DELETE_REASON_NAME"}};
    for (const auto &n : names)
        AddSelectExpr(list, SqlParamsNameAs(QLatin1String(n.table), QLatin1String(n.id), QLatin1String(n.alias)), false);

    QString conditions;
    QStringList summary;
    const int user = cmbeUser->CustomValue().toInt();
    if (user > 0) {
        QString c;
        AddNumCondition(c, QStringLiteral("tbl.RECORD_MODIFY_USR_ID"), false, user, false, true);
        AppendAndLine(conditions, c);
        summary << QStringLiteral("%1 = %2").arg(lbUser->text(), cmbeUser->text());
    }
    const QDate from = nhDate(deModifyDateFrom), to = nhDate(deModifyDateTo);
    if (from.isValid() || to.isValid()) {
        QString c;
        if (AddDateFromCondition(c, QStringLiteral("tbl.RECORD_MODIFY_DATE"), false, from))
            AppendAndLine(conditions, c);
        c.clear();
        if (AddDateToCondition(c, QStringLiteral("tbl.RECORD_MODIFY_DATE"), false, to))
            AppendAndLine(conditions, c);
        summary << QStringLiteral("%1 = %2-%3").arg(lbModifyDate->text(), deModifyDateFrom->text(), deModifyDateTo->text());
    }
    if (m_byId)
        AppendAndLine(conditions, QStringLiteral("tbl.VHC_NEGOTIATION_ID = %1").arg(m_id));
    else
        AppendAndLine(conditions, QStringLiteral("tbl.VHC_NEGOTIATION_GUID = :pguid"));
    m_summary = summary.join(QStringLiteral(", "));

    TZRpcClientDBQuery q;
    q.Name = QStringLiteral("qrySearch");
    q.SetOwner(this);
    q.SetSession(qiro::masterdata::RegisterSession());
    q.SetSql({QStringLiteral("SELECT tbl.ID AS chronological_order, tbl.ID "), list,
              QStringLiteral("FROM    VHC_NEGOTIATION_HIST tbl "), QStringLiteral("WHERE   tbl.ID IS NOT NULL "),
              conditions, QStringLiteral("ORDER BY tbl.ID")});
    if (!m_byId)
        qiro::masterdata::SetRegisterParam(q, QStringLiteral("pguid"), m_guid);
    LogPreparingQuery(&q, this, QStringLiteral("mdSearch"));
    q.Open();
    ResetDataSetFields(mdSearch);
    mdSearch->CopyFromDataSet(&q);
    q.Close();
    FormatGridColumns(tvSearch, 2);
    if (mdSearch->IsEmpty()) {
        wait.reset();
        AppMessageDlg(GetLangText(1008416, QStringLiteral("Nem talált adatot")), mtInformation, mbOK);
        return;
    }
    mdSearch->First();
    tvSearch->SetFocusedRowIndex(0);
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
    wait.reset();
    tvSearch->setFocus();
}

void ShowVhcNegotiationDetailsHistory(QWidget *owner, int id, const QString &guid, const QString &userName,
                                      int userId, bool byId)
{
    TfrmVhcNegotiationDetailsHistory window(owner, id, guid, byId);
    window.cmbeUser->setText(userName);
    window.cmbeUser->SetCustomValue(userId);
    if (userId != 0)
        SoftEnableControl(false, window.cmbeUser);
    window.exec();
}
