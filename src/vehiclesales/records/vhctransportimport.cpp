/*
 * Sends rows of VIN and date one by one to a server procedure that either checks them or also
 * writes them. One form class serves two windows: the transportEnd flag picks the texts, the
 * columns, the profile key and the procedure. A paste, the check button and the write button end
 * in ProcessRows, which walks the memory table and puts each answer back into its row with the
 * help of ResultText. The show functions at the end test the user's right first and then run the
 * chosen window modally.
 */
#include "vehiclesales/records/vhctransportimport.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"
#include "vehiclesales/records/recordsapi.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Both windows keep their date format in this section, each under its own m_formatKey.
const char kProfileSection[] = "VNKINI_STORE";

TZButton *tiButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new TZButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(VhcRecordText(id, text));
    // In a dialog, Enter could otherwise press one of these buttons, and one of them writes to the
    // server.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Turns the server's code into the text of the memo column. Code 1 reads differently after a check
// and after a write, and codes 2 and 3 mean different things in the two windows. In the compound
// window, code 3 gives its message, two spaces and the recorded date in brackets; the transport
// end window does not use recorded.
QString TTransportDateImportForm::ResultText(bool transportEnd, int code, bool written, const QString &recorded)
{
    switch (code) {
    case 1:
        return written ? VhcRecordText(2002633, "Felírás végrehajtva") : VhcRecordText(2002634, "Felírható");
    case 2:
        return transportEnd ? VhcRecordText(2002638, "Nincsen nyitott szálítása !")
                            : VhcRecordText(2002635, "Karton nem lett megtalálva !");
    case 3:
        return transportEnd ? VhcRecordText(2002639, "Több nyitott szálítsa van !")
                            : VhcRecordText(2002636, "A dátum márt megvolt adva !") + QStringLiteral("  (") +
                                  recorded + QStringLiteral(")");
    case 4:
        return VhcRecordText(2002637, "A dátumot nem lehet értelmezni !");
    // A missing answer ends here too, because an empty value converts to 0.
    default:
        // An answer of its own: its code is shown, so the row is not taken for written.
        return VhcRecordText(9830003, "Ismeretlen válasz: %s").replace(QStringLiteral("%s"), QString::number(code));
    }
}

TTransportDateImportForm::TTransportDateImportForm(QWidget *owner, bool transportEnd)
    : TZForm(owner), mem_data(std::make_unique<TZMemTable>()), m_transportEnd(transportEnd),
      m_formatKey(transportEnd ? QStringLiteral("transportation_end_date_format")
                               : QStringLiteral("compound_in_date_format")),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(transportEnd ? QStringLiteral("transportation_trasportend_import_frm")
                               : QStringLiteral("transportation_compound_import_frm"));
    setWindowTitle(transportEnd ? VhcRecordText(2002632, "Szálítás befejezési dátumok import")
                                : VhcRecordText(2002631, "Vámraktárba bejövetel dátumok importálása"));
    mem_data->FieldDefs().Add(QStringLiteral("VIN"), ftString, 20);
    mem_data->FieldDefs().Add(QStringLiteral("datum"), ftString, 20);
    // The dealer is neither sent to the server nor filled from its answer; it stays as text beside
    // the row it came with.
    if (transportEnd)
        mem_data->FieldDefs().Add(QStringLiteral("dealer"), ftString, 255);
    mem_data->FieldDefs().Add(QStringLiteral("memo"), ftString, 255);
    if (transportEnd) {
        mem_data->FieldDefs().Add(QStringLiteral("transport_id"), ftInteger);
        mem_data->FieldDefs().Add(QStringLiteral("transport_from"), ftString, 255);
        mem_data->FieldDefs().Add(QStringLiteral("transport_to"), ftString, 255);
        mem_data->FieldDefs().Add(QStringLiteral("location"), ftString, 255);
    }
    mem_data->Open();
    m_source->SetDataSet(mem_data.get());
    cx_grid = new TZcxGrid(this);
    cx_grid->setObjectName(QStringLiteral("cx_grid"));
    using qiro::masterdata::TRegisterColumn;
    QList<TRegisterColumn> columns{{.field = QStringLiteral("VIN"), .textId = 1001425, .caption = QStringLiteral("VIN")},
                                   {.field = QStringLiteral("datum"), .textId = 1000293, .caption = QStringLiteral("Dátum")}};
    if (transportEnd)
        columns.append({.field = QStringLiteral("dealer"), .textId = 2205143, .caption = QStringLiteral("Dealer")});
    columns.append({.field = QStringLiteral("memo"), .textId = 1000044, .caption = QStringLiteral("Megjegyzés")});
    // The transport id is kept in the row but hidden in the grid.
    if (transportEnd) {
        columns.append({.field = QStringLiteral("transport_id"), .caption = QStringLiteral("transport_id"),
                        .visible = false});
        columns.append({.field = QStringLiteral("transport_from"), .textId = 2205030,
                        .caption = QStringLiteral("Szállítás honnan")});
        columns.append({.field = QStringLiteral("transport_to"), .textId = 2205031,
                        .caption = QStringLiteral("Szállítás hova")});
        columns.append({.field = QStringLiteral("location"), .textId = 2205097, .caption = QStringLiteral("Aktuális hely")});
    }
    cx_gridTV1 = qiro::masterdata::CreateRegisterView(cx_grid, columns, m_source.get());
    cx_gridTV1->setObjectName(QStringLiteral("cx_gridTV1"));
    cx_gridTV1->OptionsData.Editing = true;
    cx_gridTV1->OptionsData.Inserting = true;
    cx_gridTV1->OptionsData.Pasting = true;
    // Every pasted row shows at once whether it can be written.
    cx_gridTV1->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { ProcessRows(false); };
    // The clipboard's rows also come with the keyboard (a cell being edited takes its own).
    for (const QKeySequence &keys : {QKeySequence(QKeySequence::Paste), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}) {
        auto *paste = new QShortcut(keys, cx_grid);
        // The shortcut works only while the grid or a child of it has the focus, so a paste into
        // the date format field still goes to that field.
        paste->setContext(Qt::WidgetWithChildrenShortcut);
        connect(paste, &QShortcut::activated, this,
                [this] { cx_gridTV1->PasteText(QGuiApplication::clipboard()->text()); });
    }
    auto *formatLabel = new QLabel(
        VhcRecordText(2002640, "Importált dátum formátuma (dd-nap, mm-hónap, yyyy-év, pl. yyyy.mm.dd.)"), this);
    e_dateformat = new QLineEdit(this);
    e_dateformat->setObjectName(QStringLiteral("e_dateformat"));
    formatLabel->setBuddy(e_dateformat);
    btn_update = tiButton(this, "btn_update", 1005911, "Felír");
    btn_check = tiButton(this, "btn_check", 2002630, "Újra ellenőriz");
    btn_clear = tiButton(this, "btn_clear", 2002629, "Mindet töröl");
    btnClose = tiButton(this, "btnClose", 1000142, "Kilép");
    auto *top = new QHBoxLayout;
    top->addWidget(formatLabel);
    top->addWidget(e_dateformat);
    top->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {btn_update, btn_check, btn_clear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(cx_grid, 1);
    main->addLayout(buttons);
    resize(transportEnd ? 1100 : 760, 520);
    connect(btn_update, &QPushButton::clicked, this, [this] { ProcessRows(true); });
    connect(btn_check, &QPushButton::clicked, this, [this] { ProcessRows(false); });
    connect(btn_clear, &QPushButton::clicked, this, [this] { btn_clearClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });
    // The format the user keeps on this terminal.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        e_dateformat->setText(dm->ProfileReadString(QLatin1String(kProfileSection), m_formatKey, QString()));
}

// Defined here because the header only forward declares TZMemTable and TDataSource, and unique_ptr
// needs the complete types to delete them.
TTransportDateImportForm::~TTransportDateImportForm() = default;

// Stores the format under the key it was read from, whether or not any row was sent. Without a
// data module nothing is stored and the window still closes.
void TTransportDateImportForm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QLatin1String(kProfileSection), m_formatKey, e_dateformat->text());
    TZForm::closeEvent(event);
}

// Check and write send the same values and differ only in pDO_UPDATE, which is "y" or null. Each
// run starts again at the first row, so rows answered earlier are sent once more. An empty table
// makes no server call.
void TTransportDateImportForm::ProcessRows(bool write)
{
    // A row still being typed is posted first, so that the loop reads its latest VIN and date.
    if (mem_data->State() == TDataSet::dsInsert || mem_data->State() == TDataSet::dsEdit)
        mem_data->Post();
    mem_data->DisableControls();
    std::unique_ptr<Tfrm_Connecting> wait =
        qiro::detail::ShowWaitWindow(VhcRecordText(1000906, "Please wait!"));
    // Lets the wait window paint itself before the server calls keep this thread busy.
    QApplication::processEvents();
    // Also when the server stops at a row: the rows done keep their answers.
    const auto done = qScopeGuard([this, &wait] {
        wait.reset();
        mem_data->First();
        mem_data->EnableControls();
    });
    const QString procedure =
        m_transportEnd ? QStringLiteral("TRANSPORT_IMPORT_TRANSPORTEND") : QStringLiteral("TRANSPORT_IMPORT_COMPOUND");
    // Both procedures answer in pRET; the other names differ and must match those read from the
    // result further down.
    const QStringList outputs =
        m_transportEnd ? QStringList{QStringLiteral("pRET"), QStringLiteral("pTRANSPORT_FROM"),
                                     QStringLiteral("pTRANSPORT_TO"), QStringLiteral("pTRANSPORT_ID"),
                                     QStringLiteral("pLOCATION")}
                       : QStringList{QStringLiteral("pRET"), QStringLiteral("pCOMPOUND_IN_DATE")};
    for (mem_data->First(); !mem_data->Eof(); mem_data->Next()) {
        // If this call throws, the loop ends there. The rows before it hold new answers, while
        // this row and those after it keep what they held before the run.
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            procedure,
            {{QStringLiteral("pVIN"), mem_data->FieldByName(QStringLiteral("VIN"))->AsString()},
             {QStringLiteral("pDATUM"), mem_data->FieldByName(QStringLiteral("datum"))->AsString()},
             {QStringLiteral("pDATE_FORMAT"), e_dateformat->text()},
             {QStringLiteral("pDO_UPDATE"), write ? QVariant(QStringLiteral("y")) : QVariant()}},
            outputs);
        const int code = out.value(QStringLiteral("pRET")).toInt();
        // Editing starts only after the answer has come, so a server error does not leave the row
        // half edited.
        mem_data->Edit();
        mem_data->FieldByName(QStringLiteral("memo"))
            ->SetAsString(ResultText(m_transportEnd, code, write,
                                     out.value(QStringLiteral("pCOMPOUND_IN_DATE")).toString()));
        if (m_transportEnd) {
            // The route is shown only after a check that answered 1. A check with code 1 fills the
            // four fields; a write with code 1, or any other code, empties them, so nothing from
            // an earlier check stays behind.
            const bool found = code == 1 && !write;
            // The output name is made from the field name: transport_from is read from
            // pTRANSPORT_FROM and location from pLOCATION. A field added here needs an output of
            // that form.
            for (const char *field : {"transport_from", "transport_to", "location"})
                mem_data->FieldByName(QLatin1String(field))
                    ->SetValue(found ? out.value(QStringLiteral("p") + QLatin1String(field).toString().toUpper())
                                     : QVariant());
            mem_data->FieldByName(QStringLiteral("transport_id"))
                ->SetValue(found ? out.value(QStringLiteral("pTRANSPORT_ID")) : QVariant());
        }
        mem_data->Post();
    }
}

// Empties the local table without asking; nothing on the server changes. Rows go from the last one
// upwards until the table is empty, so an empty table passes straight through.
void TTransportDateImportForm::btn_clearClick()
{
    mem_data->DisableControls();
    for (mem_data->Last(); !mem_data->IsEmpty(); mem_data->Last())
        mem_data->Delete();
    mem_data->EnableControls();
}

// --- What other windows call ---

namespace {

// Form may be any dialog class that can be built from an owner widget. The form lives on the stack
// and exec blocks, so its rows are gone when the function returns.
template <class Form>
void tiShow(QWidget *owner)
{
    // Without the right no window opens, and the caller gets no sign of it.
    if (!HasRight(QStringLiteral("ncar_func_edit"), true))
        return;
    Form form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

} // namespace

void ShowTransportCompoundImport(QWidget *owner)
{
    tiShow<Ttransportation_compound_import_frm>(owner);
}

void ShowTransportEndImport(QWidget *owner)
{
    tiShow<Ttransportation_trasportend_import_frm>(owner);
}
