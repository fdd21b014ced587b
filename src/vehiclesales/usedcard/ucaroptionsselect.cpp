/*
 * Copies catalogue equipment items into the equipment of one used vehicle through a modal picker.
 * One query holds the items the vehicle lacks and feeds the grid; adding calls a stored procedure
 * per selected item, and Refresh then reads both this query and the caller's equipment query
 * again. The caller's dataset and view are borrowed pointers, so they must outlive the dialog. The
 * two lists are linked by item name only: the insert receives a name and a code but no catalogue
 * id.
 */
#include "vehiclesales/usedcard/ucaroptionsselect.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/usedcard/ucaroptions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString uosText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Catalogue items with a name that the vehicle's equipment does not hold (blanks around
// the names do not count).
const char *const uosAvailableSql =
    "select d.* from ucar_options_def d where d.options_name is not null and trim(d.options_name) not in "
    "(select trim(o.options_name) from ucar_options o where o.basic_data_id = :pBASIC_DATA_ID "
    "and o.options_name is not null) order by d.options_name";

} // namespace

TfrmUcarOptionsSelect::TfrmUcarOptionsSelect(QWidget *owner, const QString &basicDataId, TDataSet *equipment,
                                             TZcxGridDBTableView *equipmentView)
    : TZForm(owner), m_basicDataId(basicDataId), m_equipment(equipment), m_equipmentView(equipmentView)
{
    setObjectName(QStringLiteral("frmUcarOptionsSelect"));
    setWindowTitle(uosText(1010469, "Használt gépkocsi lehetséges felszereltsége"));
    // The query stays closed until Refresh supplies the vehicle's parameter; the source is
    // attached to it before the view is built on that source.
    m_available = std::make_unique<TZRpcClientDBQuery>();
    m_available->Name = QStringLiteral("qryAvailable");
    m_available->SetSession(RegisterSession());
    m_available->SetSql({QString::fromUtf8(uosAvailableSql)});
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_available.get());
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvOptions = CreateRegisterView(grid,
                                   {{QStringLiteral("OPTIONS_NAME"), 1000704, QStringLiteral("Felszereltség"), true},
                                    {QStringLiteral("OPTIONS_CODE"), 1000150, QStringLiteral("Kód")}},
                                   m_source.get());
    tvOptions->setObjectName(QStringLiteral("tvOptions"));
    tvOptions->SetMultiSelect(true);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    btnAdd = new TZButton(uosText(1010221, "<<"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnNew = new TZButton(uosText(1000045, "Új"), this);
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnClose = new TZButton(uosText(1010152, "Kilépés"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnNew);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(tvOptions, &QAbstractItemView::doubleClicked, this, [this] { btnAddClick(); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 480);
    // The first read comes last because Refresh uses the view and btnAdd, which must exist by
    // then.
    Refresh();
}

// Defined here because the unique_ptr members need the complete query and source types to delete
// them, and the header only declares those forward.
TfrmUcarOptionsSelect::~TfrmUcarOptionsSelect() = default;

// The focused row number and item name are taken before the close, since the reopened query no
// longer has them. On the constructor's call the query is not open yet, so the name is empty and
// the caller's focus is left alone.
void TfrmUcarOptionsSelect::Refresh()
{
    const int row = tvOptions->FocusedRowIndex();
    // The item just added leaves the available list: the caller's list shows it.
    const QString current =
        m_available->Active() ? GridFocusedFieldValue(tvOptions, m_available.get(), QStringLiteral("OPTIONS_NAME")).toString()
                              : QString();
    m_available->Close();
    m_available->SetParams(qiro::Params());
    SetRegisterParam(*m_available, QStringLiteral("pBASIC_DATA_ID"), m_basicDataId);
    m_available->Open();
    if (m_equipment) {
        // Reopening makes the caller's query fetch the rows just inserted, with the SQL and
        // parameters it already has.
        m_equipment->Close();
        m_equipment->Open();
        const TField *name = m_equipment->FindField(QStringLiteral("OPTIONS_NAME"));
        if (m_equipmentView && name && !current.isEmpty()) {
            for (int r = 0; r < m_equipmentView->RowCount(); ++r) {
                // View rows and records are numbered separately; a row without a record gives a
                // negative position and is skipped.
                const int position = m_equipmentView->RowPosition(r);
                if (position >= 0 &&
                    m_equipment->ValueAt(position, name).toString().trimmed().startsWith(current.trimmed(),
                                                                                       Qt::CaseInsensitive)) {
                    m_equipmentView->SetFocusedRowIndex(r);
                    break;
                }
            }
        }
    }
    // The old row number is kept within the shorter list. With five items and row 4 added, four
    // remain, so 4 is cut to 3, the new last row; a negative number becomes 0.
    const int count = m_available->RecordCount();
    if (count > 0)
        tvOptions->SetFocusedRowIndex(qBound(0, row, count - 1));
    btnAdd->setEnabled(count > 0);
}

// A double click arrives here without passing btnAdd's enabled state, so the empty list is checked
// again.
void TfrmUcarOptionsSelect::btnAddClick()
{
    if (!m_available->Active() || m_available->RecordCount() == 0)
        return;
    // The ids come back as text, which is why the records' ids are compared as strings below.
    QStringList ids;
    GridSelectedFieldValues(tvOptions, QStringLiteral("ID"), ids);
    const TField *id = m_available->FindField(QStringLiteral("ID"));
    const TField *name = m_available->FindField(QStringLiteral("OPTIONS_NAME"));
    const TField *code = m_available->FindField(QStringLiteral("OPTIONS_CODE"));
    // One write per item, in the order of the selection.
    for (const QString &chosen : ids)
        for (int r = 0; r < m_available->RecordCount(); ++r)
            if (m_available->ValueAt(r, id).toString() == chosen) {
                RunRegisterProc(QStringLiteral("UCAR_OPTIONS_INS"),
                                {{QStringLiteral("poptions_name"), m_available->ValueAt(r, name)},
                                 {QStringLiteral("poptions_code"), m_available->ValueAt(r, code)},
                                 {QStringLiteral("pbasic_data_id"), m_basicDataId}});
                break;
            }
    // Read once after the last write: the loop above relies on record positions that a reread
    // would change.
    Refresh();
    tvOptions->setFocus();
}

// Starts the choice with id 0, which comes back when the user cancels. Choosing adds nothing to
// the vehicle; the item is only focused, ready for btnAdd.
void TfrmUcarOptionsSelect::btnNewClick()
{
    QString name;
    if (ChooseUcarOption(0, name, true, true, false) == 0)
        return;
    // The chosen item may have been created or renamed a moment ago, so the list has to be read
    // before searching it.
    Refresh();
    // The available list on the first item that starts with the chosen name.
    const TField *field = m_available->FindField(QStringLiteral("OPTIONS_NAME"));
    // Column 0 is OPTIONS_NAME, the first column given to CreateRegisterView. Without a match the
    // focus stays where Refresh left it.
    for (int r = 0; field && r < tvOptions->RowCount(); ++r)
        if (tvOptions->CellText(r, 0).startsWith(name, Qt::CaseInsensitive)) {
            tvOptions->SetFocusedRowIndex(r);
            break;
        }
}

// A null or differently typed equipmentView becomes null in the cast, and Refresh then skips
// moving its focus. The dialog result is ignored because additions are already written when the
// picker closes.
void PickUcarOptions(QWidget *owner, const QString &basicDataId, TDataSet *equipment, QWidget *equipmentView)
{
    TfrmUcarOptionsSelect picker(owner, basicDataId, equipment, qobject_cast<TZcxGridDBTableView *>(equipmentView));
    picker.exec();
}
