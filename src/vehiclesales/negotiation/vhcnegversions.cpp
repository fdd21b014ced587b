/*
 * Lets the user pick one version of a negotiation from a modal list, and opens the window of its
 * report prints. The list window holds no records itself: its grid, the red marking and the
 * selection check work on the history data set of the shared TdmVhcNegotiation module.
 * ChooseVhcNegotiationRevision builds the window, loads that data set, runs the window and then
 * reads the chosen record from the data set's current row. The report window passes its base class
 * a query builder and two print callbacks bound to the negotiation.
 */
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
    // The predicate gets a row number of the view and is asked again at each paint, so it must be
    // cheap and cope with data that is not loaded yet.
    TNegRowColourDelegate(std::function<bool(int)> marked, QObject *parent)
        : QStyledItemDelegate(parent), m_marked(std::move(marked))
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call goes first because it may set the text colour from the model's foreground
        // role, which would otherwise replace the red.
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
        // A row with id 0 becomes a hidden column; the others take their title from the language
        // text, with the UTF-8 caption here as the fallback argument.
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
    // Without the data module the window still opens, but the grid gets no data source and no row
    // is marked.
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    if (m)
        gridSearch->SetDataSource(m->dsVHC_NEG_HISTORY);
    // Marks the version the caller came from. The data set is filled after this constructor has
    // run, hence the Active test inside the predicate. The view does not take ownership of a
    // delegate, so the grid is passed as its parent to have it deleted.
    gridSearch->setItemDelegate(new TNegRowColourDelegate(
        [this, m](int row) {
            if (!m || !m->mdVHC_NEG_HISTORY->Active())
                return false;
            // The view's row number is used directly as the data set's row, so the marking relies
            // on both having the same order.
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
    // Push buttons in a dialog are auto-default in Qt; with that off, Enter pressed in the grid
    // does not click one of them.
    for (QPushButton *b : {btnPrint, btnExport, btnSelect, btnClose}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelectClick(); });
    connect(gridSearch, &QAbstractItemView::doubleClicked, this, [this] { btnSelectClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    // Print and export share one function; they differ in the last two flags, true/false here and
    // false/true for export.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, gridSearch, QString(), QString(), true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, gridSearch, QString(), QString(), false, true); });
}

// Accepts the window only while the current row has a non-null ID, because the caller reads that
// row after the window closes. Otherwise it shows a message and the window stays open.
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
    // Loading comes before Locate, so that the cursor can be put on the version now in use; that
    // row is then the one returned if the user selects without moving.
    m->LoadNegHistory(guid);
    m->mdVHC_NEG_HISTORY->Locate(QStringLiteral("ID"), revisionId, {});
    if (window.exec() != QDialog::Accepted)
        return 0;
    // Reached only after acceptance, so a cancelled window leaves readOnly as the caller set it.
    // STATE_ID 1 gives false, and 2, for example, gives true.
    readOnly = m->mdVHC_NEG_HISTORY->FieldByName(QStringLiteral("STATE_ID"))->AsInteger() != 1;
    return m->mdVHC_NEG_HISTORY->FieldByName(QStringLiteral("ID"))->AsInteger();
}

// --- Report prints ----------------------------------------------------------------------

TfrmVhcNegotiationReport::TfrmVhcNegotiationReport(QWidget *owner, int id, const QString &guid, bool byId)
    : TfrmVhcRecordReports(
          owner,
          {QStringLiteral("frmVhcNegotiationReport"), 4200063, QStringLiteral("Tárgyalási napló riportok"), 4,
           "zentho_default", 2204107, "Alapértelmezett",
           QStringLiteral("DECODE(pd.STAND_R, NULL, 'N', 'Y') AS zentho_default, "),
           [id, guid, byId]() -> QPair<QStringList, QList<QPair<QString, QVariant>>> {
               // With id 0 there is no negotiation to look up, so an empty statement and no
               // parameters are returned.
               if (id == 0)
                   return {};
               // By id, 57 gives "ph.VHC_NEGOTIATION_ID = 57" and lists the prints of that
               // version. Otherwise the subquery collects the ids of the versions sharing the
               // guid.
               const QStringList sql = VhcRecordPrintedSql(
                   QStringLiteral("vhc_neg_print_hist"),
                   byId ? QStringLiteral("ph.VHC_NEGOTIATION_ID = %1").arg(id)
                        : QStringLiteral("ph.VHC_NEGOTIATION_ID IN (SELECT id FROM VHC_NEGOTIATION WHERE guid = :pguid)"));
               // The parameter is added just for the guid form, as the id form has no :pguid
               // placeholder to bind.
               QList<QPair<QString, QVariant>> params;
               if (!byId)
                   params.append({QStringLiteral("pguid"), guid});
               return {sql, params};
           },
           [id](const QString &code, const QString &description, int kind) {
               return PrintVhcNegotiationTemplate(id, code, description, kind);
           },
           [](int histId, const QString &templateGuid, int kind, const QString &fileName) {
               // A reprint is found by its history id, so unlike a new print it does not need the
               // negotiation's id.
               ReprintVhcNegotiationTemplate(histId, templateGuid, kind, fileName);
           },
           "Y", true})
{
}

void ShowVhcNegotiationReports(QWidget *owner, int id, const QString &guid, bool readOnly)
{
    // The read-only flag is handed over as byId. The lists are loaded before exec, which blocks
    // until the window closes.
    TfrmVhcNegotiationReport window(owner, id, guid, readOnly);
    window.LoadReportLists();
    window.exec();
}
