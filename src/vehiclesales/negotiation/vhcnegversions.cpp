#include "vehiclesales/negotiation/vhcnegversions.h"

#include "base/langtext.h"
#include "controls/zdbgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "controls/formhelpers.h"
#include "documents/dot/dotproviders.h"
#include "documents/dot/dottemplates.h"
#include "masterdata/register/masterregister.h"
#include "office/ovproviders.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

namespace {

// Draws the rows the predicate names in red.
class TNegRowColourDelegate : public QStyledItemDelegate
{
public:
    TNegRowColourDelegate(std::function<bool(int)> marked, QObject *parent)
        : QStyledItemDelegate(parent), m_marked(std::move(marked))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_marked(index.row()))
            option->palette.setColor(QPalette::Text, Qt::red);
    }

private:
    std::function<bool(int)> m_marked;
};

} // namespace

TfrmVhcNegotiationRevisionHistory::TfrmVhcNegotiationRevisionHistory(QWidget *owner, int revisionId,
                                                                     const QString &guid)
    : TZForm(owner), m_revisionId(revisionId), m_guid(guid)
{
    setObjectName(QStringLiteral("frmVhcNegotiationRevisionHistory"));
    setWindowTitle(GetLangText(4200064, QStringLiteral("Tárgyalási napló - Verzió történet")));
    resize(800, 400);
    auto *layout = new QVBoxLayout(this);
    gridSearch = new TZDBGrid(this);
    gridSearch->setObjectName(QStringLiteral("gridSearch"));
    const struct
    {
        const char *field;
        int id;
        const char *caption;
    } columns[] = {{"ID", 0, ""},
                   {"SERIAL_NUMBER", 4000401, "Sorszám"},
                   {"SERIAL_NUMBER_REVISION", 4000402, "Sorszám revízió"},
                   {"STATUS_NAME", 4000403, "Státusz"},
                   {"STATE_NAME", 4000404, "Állapot"},
                   {"RECORD_CREATE_USR_NAME", 4000427, "Létrehozó ügyintéző"},
                   {"RECORD_CREATE_DATE", 4000428, "Létrehozás dátum"}};
    for (const auto &c : columns) {
        TZColumn *col = gridSearch->AddColumn();
        col->SetFieldName(QLatin1String(c.field));
        if (c.id == 0)
            col->SetVisible(false);
        else
            col->SetTitleCaption(GetLangText(c.id, QString::fromUtf8(c.caption)));
    }
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (m)
        gridSearch->SetDataSource(m->dsVHC_NEG_HISTORY);
    gridSearch->setItemDelegate(new TNegRowColourDelegate(
        [this, m](int row) {
            if (!m || !m->mdVHC_NEG_HISTORY->Active())
                return false;
            const TField *id = m->mdVHC_NEG_HISTORY->FindField(QStringLiteral("ID"));
            return id && m->mdVHC_NEG_HISTORY->ValueAt(row, id).toInt() == m_revisionId;
        },
        gridSearch));
    layout->addWidget(gridSearch, 1);
    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(GetLangText(1010063, QStringLiteral("Nyomtatás")), this);
    btnExport = new QPushButton(GetLangText(2204459, QStringLiteral("Export")), this);
    btnSelect = new QPushButton(GetLangText(4200065, QStringLiteral("Ki&választás")), this);
    btnSelect->setObjectName(QStringLiteral("btnSelect"));
    btnClose = new QPushButton(GetLangText(-30088, QStringLiteral("&Kilépés")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    for (QPushButton *b : {btnPrint, btnExport, btnSelect, btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(gridSearch, &QAbstractItemView::doubleClicked, this, [this] { btnSelectClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, gridSearch, QString(), QString(), true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, gridSearch, QString(), QString(), false, true); });
}

void TfrmVhcNegotiationRevisionHistory::btnSelectClick()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (m && m->mdVHC_NEG_HISTORY->Active() && !m->mdVHC_NEG_HISTORY->IsEmpty() &&
        !m->mdVHC_NEG_HISTORY->FieldByName(QStringLiteral("ID"))->IsNull()) {
        accept();
        return;
    }
    AppMessageDlg(GetLangText(99999, QStringLiteral("Nincs kiválasztott rekord!")), mtInformation, mbOK);
}

int ChooseVhcNegotiationRevision(QWidget *owner, int revisionId, const QString &guid, bool &readOnly)
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (!m)
        return 0;
    TfrmVhcNegotiationRevisionHistory window(owner, revisionId, guid);
    m->LoadNegHistory(guid);
    m->mdVHC_NEG_HISTORY->Locate(QStringLiteral("ID"), revisionId, {});
    if (window.exec() != QDialog::Accepted)
        return 0;
    readOnly = m->mdVHC_NEG_HISTORY->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() != 1;
    return m->mdVHC_NEG_HISTORY->FieldByName(QStringLiteral("ID"))->AsInteger();
}

// --- Report prints ----------------------------------------------------------------------

namespace {

void nvAddColumns(TZDBGrid *grid, const QList<std::tuple<const char *, int, const char *>> &columns)
{
    for (const auto &[field, id, caption] : columns) {
        TZColumn *col = grid->AddColumn();
        col->SetFieldName(QLatin1String(field));
        col->SetTitleCaption(GetLangText(id, QString::fromUtf8(caption)));
        col->SetWidth(150);
    }
}

void nvLoad(TZRpcClientDBQuery &q, TZMemTable *target, QObject *owner, const QString &name)
{
    LogPreparingQuery(&q, owner, name);
    q.Open();
    target->CopyFromDataSet(&q);
    q.Close();
}

} // namespace

TfrmVhcNegotiationReport::TfrmVhcNegotiationReport(QWidget *owner, int id, const QString &guid, bool byId)
    : TZForm(owner), m_id(id), m_guid(guid), m_byId(byId)
{
    setObjectName(QStringLiteral("frmVhcNegotiationReport"));
    setWindowTitle(GetLangText(4200063, QStringLiteral("Tárgyalási napló riportok")));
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
    nvAddColumns(tvPrintableReport, {{"DESCRIPTION", 2204101, "Sablon megnevezés"},
                                     {"SABLON_CODE", 2204109, "Sablon kód"},
                                     {"SABLON_ID", 2204145, "Sablon azonosító"},
                                     {"DATUM", 2100013, "Módosítás"},
                                     {"USER_NAME", 2204105, "Felhasználó"},
                                     {"zentho_default", 2204107, "Alapértelmezett"}});
    nvAddColumns(tvPrintedReport, {{"PRINT_DATE", 2204111, "Nyomtatva"},
                                   {"PRINT_USR_NAME", 2204105, "Felhasználó"},
                                   {"DOT_NAME", 2204101, "Sablon megnevezés"},
                                   {"DOT_CODE", 2204109, "Sablon kód"},
                                   {"DOT_GUID", 2204145, "Sablon azonosító"}});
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
    btnClose = new QPushButton(GetLangText(1000142, QStringLiteral("Kilép")), this);
    for (QPushButton *b : {btnPrint, btnDotAdmin}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnDotAdmin, &QPushButton::clicked, this, [this] {
        TModuleOpeners::Call(this, QStringLiteral("ShowDotTemplateAdmin"), {4}, QStringLiteral("documents"));
        LoadReportLists();
    });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    if (TZOVOfficeProvider *provider = GetActiveOfficeProvider())
        provider->AddKindListener(this, [this](TZOVOfficeProvider *sender, TOVOfficeKind, TOVPackage *) {
            if (!sender->Loading())
                LoadReportLists();
        });
}

TfrmVhcNegotiationReport::~TfrmVhcNegotiationReport()
{
    if (TZOVOfficeProvider *provider = GetActiveOfficeProvider())
        provider->RemoveKindListener(this);
    tvPrintableReport->SetDataSource(nullptr);
    tvPrintedReport->SetDataSource(nullptr);
    delete m_printable;
    delete m_printed;
    delete mdPrintableReport;
    delete mdPrintedReport;
}

void TfrmVhcNegotiationReport::showEvent(QShowEvent *event)
{
    pctrlReports->setCurrentIndex(0);
    TZForm::showEvent(event);
}

void TfrmVhcNegotiationReport::LoadReportLists()
{
    TZRpcClientDBQuery q;
    q.SetOwner(this);
    q.SetSession(qiro::masterdata::RegisterSession());
    ResetDataSetFields(mdPrintableReport);
    q.SetSql({QStringLiteral("SELECT  pd.*, DECODE(pd.STAND_R, NULL, 'N', 'Y') AS zentho_default, "
                             "get_user_name(pd.USER_ID) AS user_name, paramsname('DOT', NULL, pd.PRINT_DOT_ID) AS "
                             "description"),
              QStringLiteral("FROM    dot pd"),
              QStringLiteral("WHERE   pd.aktiv IS NOT NULL AND pd.torolt IS NULL AND pd.sablon_app = :pSABLON_APP "
                             "AND pd.sablon_type = :pSABLON_TYPE"),
              QStringLiteral("ORDER BY description")});
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pSABLON_APP"), ActiveDotApplication());
    qiro::masterdata::SetRegisterParam(q, QStringLiteral("pSABLON_TYPE"), 4);
    nvLoad(q, mdPrintableReport, this, QStringLiteral("mdPrintableReport"));
    ResetDataSetFields(mdPrintedReport);
    if (m_id == 0)
        return;
    TZRpcClientDBQuery p;
    p.SetOwner(this);
    p.SetSession(qiro::masterdata::RegisterSession());
    // The printed documents stay listed when their template is gone.
    p.SetSql({QStringLiteral("SELECT  pd.file_name, pd.sablon_type, pd.sablon_kind, pd.sablon_app, ph.PRINT_DATE, "
                             "ph.PRINT_USR_NAME, ph.*"),
              QStringLiteral("FROM    vhc_neg_print_hist ph, dot pd"),
              QStringLiteral("WHERE   pd.sablon_id(+) = ph.dot_guid"),
              m_byId ? QStringLiteral("  AND   ph.VHC_NEGOTIATION_ID = %1").arg(m_id)
                     : QStringLiteral("  AND   ph.VHC_NEGOTIATION_ID IN (SELECT id FROM VHC_NEGOTIATION WHERE guid = "
                                      ":pguid)"),
              QStringLiteral("ORDER BY ph.PRINT_DATE")});
    if (!m_byId)
        qiro::masterdata::SetRegisterParam(p, QStringLiteral("pguid"), m_guid);
    nvLoad(p, mdPrintedReport, this, QStringLiteral("mdPrintedReport"));
}

void TfrmVhcNegotiationReport::btnPrintClick()
{
    if (pctrlReports->currentIndex() == 0) {
        if (!mdPrintableReport->Active() || mdPrintableReport->IsEmpty())
            return;
        const int kind = mdPrintableReport->FieldByName(QStringLiteral("SABLON_KIND"))->AsInteger() == 2 ? 1 : 0;
        if (PrintVhcNegotiationTemplate(m_id,
                                        mdPrintableReport->FieldByName(QStringLiteral("SABLON_CODE"))->AsString().toLower(),
                                        mdPrintableReport->FieldByName(QStringLiteral("DESCRIPTION"))->AsString(), kind))
            LoadReportLists();
        return;
    }
    if (!mdPrintedReport->Active() || mdPrintedReport->IsEmpty())
        return;
    const int kind = mdPrintedReport->FieldByName(QStringLiteral("SABLON_KIND"))->AsInteger() == 2 ? 1 : 0;
    ReprintVhcNegotiationTemplate(mdPrintedReport->FieldByName(QStringLiteral("PRINT_HIST_ID"))->AsInteger(),
                                  mdPrintedReport->FieldByName(QStringLiteral("DOT_GUID"))->AsString(), kind,
                                  mdPrintedReport->FieldByName(QStringLiteral("FILE_NAME"))->AsString());
}

void ShowVhcNegotiationReports(QWidget *owner, int id, const QString &guid, bool readOnly)
{
    TfrmVhcNegotiationReport window(owner, id, guid, readOnly);
    window.LoadReportLists();
    window.exec();
}
