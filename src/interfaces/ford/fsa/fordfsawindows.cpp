/*
 * Opens three modal windows around the FSA recall check: a search over stored requests, a new
 * request with a time-out, and the details of one stored request. Control enters through the Open
 * functions, which test the user's right before they build a window, and RegisterFordFsa hooks the
 * search into the module openers and the repair order code. The search turns the chosen columns
 * and the filled filters into one SELECT, loads it into mdSearch, and hands the ID or VIN of the
 * current row to the other two windows. fsaColumns is the shared base of the field list, the view,
 * the SELECT and the saved sets, so a new column needs an entry there and an expression in
 * fsaColumnExpression.
 */
#include "interfaces/ford/fsa/fordfsawindows.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "framework/columndefs.h"
#include "interfaces/ford/core/fordfsarules.h"
#include "interfaces/ford/fsa/fordfsa.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "vehicles/basictypes/fordvin.h"
#include "vehicles/register/vhcform.h"
#include "vehiclesales/common/columndefviews.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

// The captions are UTF-8 literals with Hungarian letters, so they must go through fromUtf8; read
// as Latin-1, the two bytes of a letter such as "ő" would turn into two wrong characters.
QString fsaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Takes the shortcut mark out of a caption: "&VIN" becomes "VIN". The result goes into messages,
// criteria text and print subtitles, where the mark would be printed as a plain character.
QString labelText(const QLabel *label)
{
    return label->text().remove(u'&');
}

TZButton *fsaButton(QWidget *parent, const char *name, int id, const char *caption)
{
    return NamedButton(parent, name, id, caption);
}

// The VIN edit of the FSA windows: upper case, its button picks a vehicle of the register.
TZComboEdit *fsaVinEdit(QWidget *parent)
{
    auto *edit = new TZComboEdit(parent);
    edit->setObjectName(QStringLiteral("cmbeVIN"));
    edit->setMaxLength(17);
    // textEdited fires for the user's typing only, not for setText, so writing the upper case text
    // back does not call this handler again. setText moves the cursor to the end; without
    // restoring it, a letter typed in the middle of the VIN would throw the user to the end of the
    // edit.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        if (text != text.toUpper()) {
            const int at = edit->cursorPosition();
            edit->setText(text.toUpper());
            edit->setCursorPosition(at);
        }
    });
    // The VIN typed so far goes in with the call, and the same variable is read back for the
    // picked vehicle. The edit changes only on a positive return, so a cancelled choice keeps what
    // was typed. The other three strings are needed for the call alone.
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, edit, [edit] {
        QString vin = edit->text().trimmed(), plate, spare, guid;
        if (ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, false, true, true, false, false, false) > 0)
            edit->setText(vin.toUpper());
    });
    // Runs on Enter or when the edit loses the focus, thus after the whole VIN has been entered
    // and not at each key. Without the data module the text stays as typed.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ApplyVinReplacement(edit);
    });
    return edit;
}

// Gives the caller ownership of a waiting window that disappears when the pointer is reset or
// leaves its scope. The result is null while the window is not yet visible, as when the search
// constructor calls build_columns, and also without a QApplication; callers may still call reset
// on it.
std::unique_ptr<Tfrm_Connecting> fsaLoading(QWidget *window)
{
    if (!window->isVisible() || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(window);
    wait->setWindowTitle(fsaText(1000900, "Adatok betöltése..."));
    wait->show();
    // The work that follows blocks the event loop, so the window has to be painted at once; a
    // paint left to the loop would come only after the loading is over.
    wait->repaint();
    return wait;
}

// The day comes from the server, so a wrong clock on the workstation does not shift the default
// filter. With no data module or no valid server time the result is 0, a value that fsaDate treats
// as no date.
TDateTime fsaServerDay()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDateTime now = dm ? dm->GetServerDateTime() : QDateTime();
    return now.isValid() ? qiro::ToDateTime(now.date()) : TDateTime(0);
}

// Values below 1 hold no day and give an invalid QDate, which search takes as an open end of the
// interval. The time part is dropped, so 45000.75 and 45000.0 give the same day.
QDate fsaDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

// The query window's four columns (field, caption, id, width).
const std::vector<TZColumnDef> &fsaColumns()
{
    // Built at the first call and kept until the program ends, so callers may hold the returned
    // reference. The order here is the order offered to the user and the order of the defaults.
    static const std::vector<TZColumnDef> defs = [] {
        std::vector<TZColumnDef> out;
        const auto add = [&out](const char *field, const char *caption, int id, int width, const char *editor) {
            TZColumnDef d;
            // Taken before push_back, so the numbers run from 1: CREATE_DATE gets 1 and COUNT gets
            // 4. A column inserted in the middle would shift the numbers after it.
            d.ID = int(out.size()) + 1;
            d.FieldName = QLatin1String(field);
            d.Caption = QString::fromUtf8(caption);
            d.CaptionId = id;
            d.Width = width;
            d.DefaultChosen = true;
            d.EditorClassName = QLatin1String(editor);
            out.push_back(d);
        };
        add("CREATE_DATE", "Lekérés dátum", 2205312, 120, "");
        add("CREATE_USER_NAME", "Lekérő ügyintéző", 2205313, 120, "");
        add("VIN", "Alvázszám", 2205314, 120, "");
        add("COUNT", "FSA db.", 2205315, 80, "TcxCurrencyEditProperties");
        return out;
    }();
    return defs;
}

// The captions the saved sets map back to definitions.
QStringList fsaOfferedFields()
{
    // Uses the same BuildColumnDefCaption as reset_fields, so the entries agree with those in
    // lboxFields. Saving and loading must both pass this list, as a saved choice is matched
    // against it.
    QStringList out;
    for (const TZColumnDef &d : fsaColumns())
        out << BuildColumnDefCaption(d);
    return out;
}

// The select expression of a chosen column; the VIN is always selected.
QString fsaColumnExpression(const QString &field)
{
    // VIN and unknown names fall through to an empty string, which search skips. VIN is already in
    // the fixed part of the SELECT, and a second expression for it would put two columns of the
    // same name into the result. Each alias must equal the FieldName in fsaColumns, because the
    // view finds its data by that name.
    if (field == u"CREATE_DATE")
        return QStringLiteral("fsah.CREATE_DATE AS CREATE_DATE");
    if (field == u"CREATE_USER_NAME")
        return QStringLiteral("get_user_name(fsah.CREATE_USR_ID) AS CREATE_USER_NAME");
    if (field == u"COUNT")
        return QStringLiteral("fsah.FSA_COUNT AS COUNT");
    return QString();
}

// Without the data module the answer is no. The request and data windows ask for this right alone,
// while OpenFordFsaSearch also lets in the support role.
bool fsaRight()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(QStringLiteral("srv_func_ford_fsa"));
}

} // namespace

// --- Request window ----------------------------------------------------------------------

TfrmFordFSARequest::TfrmFordFSARequest(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmFordFSARequest"));
    setWindowTitle(fsaText(2205316, "FSA lekérés"));
    // Owned by the window and handed to checkFordFSA at each request, which empties and refills
    // it; it therefore holds the campaigns of the last check only.
    mdItems = std::make_unique<TZMemTable>();
    lbVIN = new QLabel(fsaText(2205309, "Alvázszám"), this);
    cmbeVIN = fsaVinEdit(this);
    cueTIMEOUT = new TZCurrencyEdit(this);
    cueTIMEOUT->setObjectName(QStringLiteral("cueTIMEOUT"));
    cueTIMEOUT->SetDisplayFormat(QStringLiteral("0"));
    cueTIMEOUT->SetDecimalPlaces(0);
    // Three digits limit the typed value to 999; the real range is tested in btnRequestClick.
    cueTIMEOUT->setMaxLength(3);
    cueTIMEOUT->SetValue(qiro::ford::FsaTimeoutDefault);
    btnRequest = fsaButton(this, "btnRequest", 2205319, "Lekérés");
    btnClose = fsaButton(this, "btnClose", -104, "&Kilép");
    mResult = new QPlainTextEdit(this);
    mResult->setObjectName(QStringLiteral("mResult"));
    mResult->setReadOnly(true);

    auto *top = new QGridLayout;
    top->addWidget(lbVIN, 0, 0);
    top->addWidget(cmbeVIN, 0, 1, 1, 2);
    top->addWidget(new QLabel(fsaText(2205330, "Időtúllépési küszöb"), this), 1, 0);
    top->addWidget(cueTIMEOUT, 1, 1);
    top->addWidget(new QLabel(fsaText(2205331, "másodperc"), this), 1, 2);
    top->addWidget(btnRequest, 0, 3);
    top->setColumnStretch(4, 1);
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget(pages);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(mResult);
    pages->addTab(page, fsaText(2205318, "Ford FSA szerver válasz"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages, 1);
    layout->addLayout(bottom);
    resize(620, 420);
    // An exception must not travel through Qt's signal delivery into the event loop, so it is
    // caught here and reported with this window as its sender.
    connect(btnRequest, &QPushButton::clicked, this, [this] {
        try {
            btnRequestClick();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFordFSARequest::~TfrmFordFSARequest() = default;

// Checks the input from the cheapest test to the one that asks the user, and only then calls the
// service. There are four ends: a failure already told, a refusal with the service's message, a
// list of campaigns, or the notice that the VIN has none.
void TfrmFordFSARequest::btnRequestClick()
{
    const QString vin = cmbeVIN->text().trimmed();
    if (vin.isEmpty()) {
        AppMessageDlg(FormatB(fsaText(2205198, "%s kötelező!"), {labelText(lbVIN)}), mtWarning, mbOK);
        cmbeVIN->setFocus();
        return;
    }
    // Rounds instead of cutting: a value held as 29.9999 gives 30, where a plain cast would give
    // 29.
    const int timeout = int(std::lround(cueTIMEOUT->Value()));
    // The package waits on the database side for as long as it is told: a time-out outside
    // the range would hold the session for nothing or never give the service its time.
    if (!qiro::ford::FsaTimeoutAllowed(timeout)) {
        AppMessageDlg(FormatB(fsaText(9930006, "Az időtúllépési küszöb %d és %d másodperc között lehet!"),
                              {qiro::ford::FsaTimeoutMin, qiro::ford::FsaTimeoutMax}),
                      mtWarning, mbOK);
        cueTIMEOUT->setFocus();
        return;
    }
    // A VIN that does not decode to FORD is only questioned, not refused, since the user may know
    // better than the decoder. Any answer other than Yes, closing the box included, goes back to
    // the VIN edit and sends nothing.
    if (DecodeFordVin(vin).make.trimmed().toUpper() != u"FORD" &&
        AppMessageDlg(FormatB(fsaText(2205332, "\"%s\" alvázszám nem valós FORD alvázszám!%bBiztosan elindítja az "
                                               "FSA lekérést?"),
                              {vin}),
                      mtConfirmation, mbYes | mbNo) != mrYes) {
        cmbeVIN->setFocus();
        return;
    }
    // Cleared before the call, so that after a failure the campaigns of an earlier VIN do not stay
    // on the screen under the new one.
    mResult->clear();
    qiro::ford::TFsaCheckResult result;
    if (!qiro::ford::checkFordFSA(vin, timeout, mdItems.get(), result))
        return;
    // The refusal has to be tested before the rows: a refused check may also come back without
    // items, and would then be announced as a vehicle with no active FSA.
    if (!result.message.trimmed().isEmpty()) {
        mResult->setPlainText(result.message);
        AppMessageDlg(FormatB(fsaText(2205323, "FSA lekérdezés a(z) \"%s\" alvázszámra sikertelen!"), {vin}),
                      mtInformation, mbOK);
    } else if (mdItems->Active() && mdItems->RecordCount() > 0) {
        QStringList lines;
        // The column names depend on the way the request took, so a missing column is allowed and
        // leaves its part of the line empty. Code "A1" with the description "Airbag" gives "A1 -
        // Airbag". Both texts go into one arg call, which fills the places in a single pass; with
        // two chained calls a "%2" inside a code would be replaced too.
        TField *code = mdItems->FindField(QStringLiteral("CODE"));
        TField *description = mdItems->FindField(QStringLiteral("DESCRIPTION"));
        for (mdItems->First(); !mdItems->Eof(); mdItems->Next())
            lines << QStringLiteral("%1 - %2").arg(code ? code->AsString() : QString(),
                                                   description ? description->AsString() : QString());
        mResult->setPlainText(lines.join(u'\n'));
        AppMessageDlg(FormatB(fsaText(2205324, "Összesen %d db FSA található a(z) \"%s\" alvázszámhoz!"),
                              {mdItems->RecordCount(), vin}),
                      mtInformation, mbOK);
    } else {
        AppMessageDlg(FormatB(fsaText(2205325, "Nem található aktív FSA a(z) \"%s\" alvázszámhoz!"), {vin}),
                      mtInformation, mbOK);
    }
}

// --- Data window -------------------------------------------------------------------------

TfrmFordFSAData::TfrmFordFSAData(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmFordFSAData"));
    setWindowTitle(fsaText(2205329, "FSA adatok"));
    mdItems = std::make_unique<TZMemTable>();
    dsItems = std::make_unique<TDataSource>();
    // The chain is table, data source, view. LoadRequest cuts it at the view while it fills the
    // table and joins it again afterwards.
    dsItems->SetDataSet(mdItems.get());
    const auto readOnly = [this](const char *name) {
        auto *edit = new TZEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    lbVIN = new QLabel(fsaText(2205314, "Alvázszám"), this);
    eVIN = readOnly("eVIN");
    eUser = readOnly("eUser");
    eDate = readOnly("eDate");
    grid = new TZcxGrid(this);
    tvItems = grid->CreateView();
    tvItems->setObjectName(QStringLiteral("tvItems"));
    btnPrint = fsaButton(this, "btnPrint", 1010063, "Nyomtatás");
    btnExport = fsaButton(this, "btnExport", 2204459, "Export");
    btnClose = fsaButton(this, "btnClose", -104, "&Kilép");
    auto *head = new QGridLayout;
    head->addWidget(lbVIN, 0, 0);
    head->addWidget(eVIN, 0, 1);
    head->addWidget(new QLabel(fsaText(2205313, "Lekérő ügyintéző"), this), 1, 0);
    head->addWidget(eUser, 1, 1);
    head->addWidget(new QLabel(fsaText(2205312, "Lekérés dátum"), this), 2, 0);
    head->addWidget(eDate, 2, 1);
    head->setColumnStretch(2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(640, 460);
    // Read at the click and not now, since eVIN is still empty while the window is being built.
    const auto subtitle = [this] { return QStringLiteral("%1 = %2").arg(labelText(lbVIN), eVIN->text()); };
    connect(btnPrint, &QPushButton::clicked, this,
            [this, subtitle] { ShowGridExportPrint(this, grid, windowTitle(), subtitle(), true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this, subtitle] { ShowGridExportPrint(this, grid, windowTitle(), subtitle(), false, true); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmFordFSAData::~TfrmFordFSAData()
{
    // The view is a child widget and is deleted by the QWidget base, after the members of this
    // class, the table and the data source among them, are gone. Detached here, it does not hold a
    // deleted source in between.
    tvItems->SetDataSource(nullptr);
}

// Fills the head edits and the item grid for one stored request. It may be called again, as the
// old fields and columns are dropped first. Without a session it returns and leaves the window
// empty; a failed query throws, and OpenFordFsaData reports that and does not show the window.
void TfrmFordFSAData::LoadRequest(int headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    if (!session)
        return;
    // The view is detached before the table loses its fields, so it does not follow the table
    // through the half-filled states.
    tvItems->SetDataSource(nullptr);
    ResetDataSetFields(mdItems.get());
    // Both package queries name their parameter pFSA_HEAD_ID, so one binding serves them; renaming
    // it in one statement needs the same change here.
    const auto bind = [headId](TZRpcClientDBQuery &q) {
        q.ParamByName(QStringLiteral("pFSA_HEAD_ID"))->value = headId;
        q.ParamByName(QStringLiteral("pFSA_HEAD_ID"))->dataType = ftInteger;
    };
    // These stay invalid when no head row is found, and the three edits then get empty texts.
    QVariant vin, user, date;
    if (qiro::ford::FordFsaInterfaceWay()) {
        // One document with head_id serves both calls: the first gives the head row, the second
        // its campaigns.
        qiro::NamedValueDocument doc;
        doc.put(QStringLiteral("head_id"), headId);
        TZRpcClientDBDataset headRows;
        headRows.LoadJsonResult(session->Call(QStringLiteral("ford_fsa.get_ford_fsa_head"), {QVariant::fromValue(doc)}));
        TZRpcClientDBDataset items;
        items.LoadJsonResult(session->Call(QStringLiteral("ford_fsa.get_ford_fsa_item"), {QVariant::fromValue(doc)}));
        mdItems->CopyFromDataSet(&items);
        if (headRows.Active() && !headRows.IsEmpty()) {
            vin = headRows.FieldByName(QStringLiteral("vin"))->Value();
            user = headRows.FieldByName(QStringLiteral("create_user_name"))->Value();
            date = headRows.FieldByName(QStringLiteral("create_date"))->Value();
        }
        headRows.Close();
    } else {
        TZRpcClientDBQuery head;
        head.SetSession(session);
        head.SetSql({QStringLiteral("SELECT VIN, CREATE_DATE, GET_USER_NAME(CREATE_USR_ID) AS CREATE_USER_NAME, "
                                    "FSA_COUNT FROM FSA_HEAD WHERE ID = :pFSA_HEAD_ID")});
        bind(head);
        head.Open();
        if (!head.IsEmpty()) {
            vin = head.FieldByName(QStringLiteral("VIN"))->Value();
            user = head.FieldByName(QStringLiteral("CREATE_USER_NAME"))->Value();
            date = head.FieldByName(QStringLiteral("CREATE_DATE"))->Value();
        }
        head.Close();
        TZRpcClientDBQuery items;
        items.SetSession(session);
        // The lower case aliases are the names the view columns bind to at the end of this method.
        // The rows of the interface way must have columns of the same names to be shown.
        items.SetSql({QStringLiteral("SELECT FSA_CODE AS code, FSA_DESCRIPTION AS description FROM FSA_ITEM "
                                     "WHERE FSA_HEAD_ID = :pFSA_HEAD_ID")});
        bind(items);
        items.Open();
        mdItems->CopyFromDataSet(&items);
        items.Close();
    }
    eVIN->setText(vin.toString());
    eUser->setText(user.toString());
    // A value Qt can read as a date and time is shown to the minute; anything else is shown as the
    // text that came, and an empty value as an empty edit.
    eDate->setText(date.toDateTime().isValid() ? date.toDateTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm"))
                                               : date.toString());
    tvItems->SetDataSource(dsItems.get());
    // Each deletion moves the remaining columns down, so column 0 is removed until none is left;
    // counting an index upwards would skip every second one. Without this, a second load would add
    // the two columns again.
    while (tvItems->ColumnCount() > 0)
        tvItems->DeleteColumn(tvItems->GetColumn(0));
    // Codes in ascending order, searched as typed.
    TZColumnDef code;
    code.FieldName = QStringLiteral("code");
    code.Caption = QStringLiteral("Kód");
    code.CaptionId = 2205327;
    code.Width = 90;
    code.HeaderAlignment = 1;
    TZColumnDef description;
    description.FieldName = QStringLiteral("description");
    description.Caption = QStringLiteral("Megnevezés");
    description.CaptionId = 2205328;
    description.Width = 380;
    AddColumnFromDef(tvItems, code, true, false, QString(), 0);
    AddColumnFromDef(tvItems, description, true, false, QString(), -1);
    // The code column must have been added before this lookup, since the next line uses the result
    // directly.
    tvItems->IncSearchItem = tvItems->ColumnByFieldName(QStringLiteral("code"));
    tvItems->IncSearchItem->ContentAlignment = Qt::AlignRight;
}

// --- Query window ------------------------------------------------------------------------

TfrmFordFSASearch::TfrmFordFSASearch(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmFordFSASearch"));
    setWindowTitle(fsaText(2205307, "FSA lekérdezés"));
    mdSearch = std::make_unique<TZMemTable>();
    mdSearch->Name = QStringLiteral("mdSearch");
    dsSearch = std::make_unique<TDataSource>();
    dsSearch->SetDataSet(mdSearch.get());

    lbVIN = new QLabel(fsaText(2205309, "Alvázszám"), this);
    cmbeVIN = fsaVinEdit(this);
    lbUser = new QLabel(fsaText(2205037, "Ügyintéző"), this);
    cmbeUser = new TZComboEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    cmbeUser->SetCustomValue(0);
    const auto chooseUser = [this] {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->_cmbeUserButtonClickEvent(cmbeUser);
    };
    // The id belongs to the name picked earlier, so typing makes it void. The text set by the
    // chooser does not raise textEdited, which is why a picked id survives.
    connect(cmbeUser, &QLineEdit::textEdited, this, [this] { cmbeUser->SetCustomValue(0); });
    connect(cmbeUser, &TZCustomComboEdit::OnButtonClick, this, chooseUser);
    // A name without an id cannot be searched for, so leaving the edit with such a text opens the
    // chooser. An empty edit means all users and asks nothing.
    connect(cmbeUser, &QLineEdit::editingFinished, this, [this, chooseUser] {
        if (!cmbeUser->text().trimmed().isEmpty() && cmbeUser->CustomValue().toInt() <= 0)
            chooseUser();
    });
    lbDate = new QLabel(fsaText(2205308, "Lekérés dátum"), this);
    deDateFrom = new TZDateEdit(this);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(this);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    btnDate = fsaButton(this, "btnDate", 0, "&---");
    chkCellMerging = new QCheckBox(fsaText(2205257, "Azonos cellák összevonása"), this);
    chkCellMerging->setObjectName(QStringLiteral("chkCellMerging"));
    lboxFields = new QListWidget(this);
    lboxFields->setObjectName(QStringLiteral("lboxFields"));
    lboxFields->setMaximumHeight(80);
    dlistdiagFields = new TZDualListDialog(this);
    btnSearch = fsaButton(this, "btnSearch", 1000038, "Keres");
    btnSearch->setDefault(true);
    btnDefineFields = fsaButton(this, "btnDefineFields", 1003197, "Define");
    b_sscsave = fsaButton(this, "b_sscsave", 1002285, "Feltetel &mentese");
    btn_feltetelek = fsaButton(this, "btn_feltetelek", 1002286, "Feltetelek");
    b_criteria_delete = fsaButton(this, "b_criteria_delete", 2102015, "Feltételek törlése");
    btnNewRequest = fsaButton(this, "btnNewRequest", 2205310, "Új lekérés");
    btnDetails = fsaButton(this, "btnDetails", 2205311, "Részletek");
    btnPrint = fsaButton(this, "btnPrint", 1010063, "Nyomtatás");
    btnExport = fsaButton(this, "btnExport", 2204459, "Export");
    btnClose = fsaButton(this, "btnClose", -104, "&Kilép");
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tvSearch = grid->CreateView();
    tvSearch->setObjectName(QStringLiteral("tvSearch"));
    tvSearch->SetDataSource(dsSearch.get());

    auto *filters = new QGridLayout;
    filters->addWidget(lbVIN, 0, 0);
    filters->addWidget(cmbeVIN, 0, 1, 1, 3);
    filters->addWidget(lbUser, 1, 0);
    filters->addWidget(cmbeUser, 1, 1, 1, 3);
    filters->addWidget(lbDate, 2, 0);
    filters->addWidget(deDateFrom, 2, 1);
    filters->addWidget(new QLabel(QStringLiteral("-"), this), 2, 2);
    filters->addWidget(deDateTo, 2, 3);
    filters->addWidget(btnDate, 2, 4);
    filters->addWidget(chkCellMerging, 3, 1, 1, 3);
    filters->addWidget(new QLabel(fsaText(1003178, "Fields"), this), 0, 5);
    filters->addWidget(lboxFields, 0, 6, 3, 1);
    filters->addWidget(btnDefineFields, 3, 6);
    auto *sets = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(btnSearch), static_cast<QWidget *>(b_sscsave),
                       static_cast<QWidget *>(btn_feltetelek), static_cast<QWidget *>(b_criteria_delete)})
        sets->addWidget(w);
    sets->addStretch(1);
    filters->addLayout(sets, 0, 7, 4, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(btnNewRequest);
    bottom->addWidget(btnDetails);
    bottom->addWidget(btnPrint);
    bottom->addWidget(btnExport);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    resize(1000, 600);

    connect(btnSearch, &QPushButton::clicked, this, [this] { search(); });
    connect(btnDefineFields, &QPushButton::clicked, this, [this] { btnDefineFieldsClick(); });
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(btn_feltetelek, &QPushButton::clicked, this, [this] { btn_feltetelekClick(); });
    connect(b_criteria_delete, &QPushButton::clicked, this, [this] { b_criteria_deleteClick(); });
    connect(chkCellMerging, &QCheckBox::toggled, this,
            [this] { MergeEqualGridCells(tvSearch, chkCellMerging->isChecked()); });
    // The dialog works on a copy, so a cancelled choice leaves DatePreset as it was. The member is
    // what a saved set stores in place of the two dates.
    connect(btnDate, &QPushButton::clicked, this, [this] {
        int preset = DatePreset;
        if (ShowDateIntervalDialog(labelText(lbDate), deDateFrom, deDateTo, preset, false, false))
            DatePreset = preset;
    });
    connect(btnNewRequest, &QPushButton::clicked, this, [this] { btnNewRequestClick(); });
    connect(btnDetails, &QPushButton::clicked, this, [this] { btnDetailsClick(); });
    connect(tvSearch, &QAbstractItemView::doubleClicked, this, [this] { btnDetailsClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // CriteriaText is written by search, so the printout carries the criteria the rows were loaded
    // with, even if the edits have been changed since.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), CriteriaText, true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), CriteriaText, false, true); });

    // The order matters: the fields give the columns, and the default saved set is applied over a
    // view that is already built, so the window is usable when there is no such set. A set that is
    // found runs load_criteria, which builds the columns once more.
    if (lboxFields->count() == 0)
        reset_fields();
    build_columns();
    ApplyDefaultSavedSet(this, FormId, [this](Tsscload_frm *load) { load_criteria(load); });
    // OpenFordFsaSearch writes its own dates after the constructor, so a preset taken over from
    // the saved set would no longer describe them.
    DatePreset = -1;
}

TfrmFordFSASearch::~TfrmFordFSASearch()
{
    // As in the data window, the view outlives the members of this class and must let go of
    // dsSearch first.
    tvSearch->SetDataSource(nullptr);
}

QStringList TfrmFordFSASearch::ChosenFields() const
{
    return ChosenColumnCaptions(lboxFields);
}

// Gives both the visible list and the dialog the columns marked DefaultChosen, at present all
// four, and drops the user's earlier choice.
void TfrmFordFSASearch::reset_fields()
{
    QStringList defaults;
    for (const TZColumnDef &d : fsaColumns())
        if (d.DefaultChosen)
            defaults << BuildColumnDefCaption(d);
    InitColumnDefFieldLists(lboxFields, dlistdiagFields, fsaColumns(), defaults);
}

void TfrmFordFSASearch::build_columns()
{
    const auto wait = fsaLoading(this);
    RebuildColumnDefViews(fsaColumns(), ChosenFields(), tvSearch, nullptr, nullptr, dsSearch.get());
    // The rebuilt view knows nothing of the check box, so the merging is applied again after the
    // columns exist.
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
}

void TfrmFordFSASearch::closeRows()
{
    mdSearch->Close();
    // Qt keeps spans by row and column number, not by content. Left in place, a merge over rows 0
    // to 2 would also cover the first three rows of the next result, whatever they hold.
    tvSearch->clearSpans();
}

// Returns true only when rows were found and shown; no chosen field, a failed query and an empty
// result all give false, each after the user has been told. The old rows are closed before the
// query, so none of them remain after a failure.
bool TfrmFordFSASearch::search()
{
    if (lboxFields->count() == 0) {
        AppMessageDlg(fsaText(1011267, "Nincs megjelenítendő mező kiválasztva"), mtInformation, mbOK);
        return false;
    }
    auto wait = fsaLoading(this);
    closeRows();
    // ID and VIN are selected whatever the user chose, because btnDetailsClick and
    // btnNewRequestClick read them from the row even when no column shows them. With VIN and COUNT
    // chosen, only the FSA_COUNT expression is added to this part.
    QStringList sql{QStringLiteral("SELECT fsah.id AS ID, fsah.vin AS VIN, fsah.create_usr_id AS CREATE_USR_ID")};
    const std::vector<TZColumnDef> &defs = fsaColumns();
    for (const QString &caption : ChosenFields()) {
        // The list holds captions, so each is traced back to its definition. A caption with no
        // definition gives a negative index and is left out of the statement.
        const int index = FindColumnDefByCaption(defs, caption);
        const QString expression = index >= 0 ? fsaColumnExpression(defs[size_t(index)].FieldName) : QString();
        if (!expression.isEmpty())
            sql << QStringLiteral(", ") + expression;
    }
    // The fixed condition leaves out heads without a VIN and lets each filter below start with
    // AND, whichever of them are filled.
    sql << QStringLiteral("FROM fsa_head fsah") << QStringLiteral("WHERE fsah.VIN IS NOT NULL");
    QList<QPair<QString, QVariant>> params;
    QStringList words;
    const QString vin = cmbeVIN->text().trimmed();
    if (!vin.isEmpty()) {
        // Matches the beginning of the VIN in upper case: "wf0" finds each VIN that starts with
        // WF0, and a full VIN finds its own requests. The text travels as a parameter and is not
        // joined into the statement.
        sql << QStringLiteral("AND UPPER(fsah.VIN) LIKE :pvin || '%'");
        params.append({QStringLiteral("pvin"), vin.toUpper()});
        words << QStringLiteral("%1 = %2").arg(labelText(lbVIN), vin);
    }
    const int userId = cmbeUser->CustomValue().toInt();
    // Filters by id, so both a text and a picked user are needed; a name without an id adds
    // neither a condition nor a word to the criteria text.
    if (!cmbeUser->text().trimmed().isEmpty() && userId != 0) {
        sql << QStringLiteral("AND fsah.CREATE_USR_ID = :pusr_id");
        params.append({QStringLiteral("pusr_id"), userId});
        words << QStringLiteral("%1 = %2").arg(labelText(lbUser), cmbeUser->text().trimmed());
    }
    const QDate from = fsaDate(deDateFrom), to = fsaDate(deDateTo);
    // Either end may be open. With only the upper one set, the criteria text keeps the dash with
    // nothing before it.
    if (from.isValid() || to.isValid()) {
        if (from.isValid()) {
            sql << QStringLiteral("AND fsah.CREATE_DATE >= :pdate_from");
            params.append({QStringLiteral("pdate_from"), QDateTime(from, QTime(0, 0))});
        }
        if (to.isValid()) {
            // The parameter is midnight at the start of the last day. The added number counts in
            // days: 0.99999 of 86400 seconds is about 86399, so the bound is 23:59:59 and requests
            // made during that day are included.
            sql << QStringLiteral("AND fsah.CREATE_DATE <= :pdate_to + 0.99999");
            params.append({QStringLiteral("pdate_to"), QDateTime(to, QTime(0, 0))});
        }
        words << QStringLiteral("%1 = %2-%3")
                     .arg(labelText(lbDate), from.isValid() ? deDateFrom->text() : QString(),
                          to.isValid() ? deDateTo->text() : QString());
    }
    sql << QStringLiteral("ORDER BY fsah.CREATE_DATE, fsah.id");
    CriteriaText = words.join(QStringLiteral(", "));
    // A default order is set only when the view has neither a sorted visible column nor a search
    // column, so the order chosen by the user or by a saved set is kept.
    if (FirstSortedVisibleColumnIndex(tvSearch) < 0 && !tvSearch->IncSearchItem)
        SortByFirstVisibleColumn(tvSearch);
    try {
        // The query ends with this block; the code after it reads mdSearch alone.
        TZRpcClientDBQuery q;
        q.Name = QStringLiteral("qrySearch");
        q.SetOwner(this);
        Tdata_mod *dm = Tdata_mod::Instance();
        q.SetSession(dm ? dm->GetAppSession() : nullptr);
        LoadSearchResult(q, sql.join(u'\n'), params, mdSearch.get(), tvSearch, dsSearch.get());
    } catch (const Exception &e) {
        // The waiting window is closed before each message, so that it does not stand beside a box
        // that waits for an answer.
        wait.reset();
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    if (mdSearch->IsEmpty()) {
        wait.reset();
        AppMessageDlg(fsaText(1008416, "Nem talált adatot"), mtInformation, mbOK);
        return false;
    }
    mdSearch->First();
    tvSearch->SetFocusedRowIndex(0);
    // The spans depend on the values of neighbouring cells and were cleared by closeRows, so they
    // are worked out again once the rows are loaded.
    MergeEqualGridCells(tvSearch, chkCellMerging->isChecked());
    wait.reset();
    tvSearch->setFocus();
    return true;
}

void TfrmFordFSASearch::btnDefineFieldsClick()
{
    if (!AskChosenColumns(dlistdiagFields, lboxFields))
        return;
    // The loaded rows contain only the columns chosen at the last search; a newly chosen one would
    // have no data behind it. The rows are therefore dropped, and the user has to search again. A
    // cancelled dialog returns earlier and keeps them.
    closeRows();
    build_columns();
}

// The numbers passed here are the keys load_criteria reads by, so a key must not change or be
// reused in one method only. The interval is stored as its preset and not as dates; dates typed by
// hand are not part of the set.
void TfrmFordFSASearch::b_sscsaveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(FormId, QString());
    form.add_str(1, cmbeVIN->text());
    form.add_str(2, cmbeUser->text());
    form.add_int(3, cmbeUser->CustomValue().toInt());
    form.add_int(4, DatePreset);
    form.add_checkbox(5, chkCellMerging->isChecked(), false);
    AddGridViewOptions(form, tvSearch);
    form.add_grid_layout(1000, tvSearch);
    const QStringList offered = fsaOfferedFields();
    form.add_strings(1100, ChosenFields(), &offered);
    form.exec();
}

// Restores what b_sscsaveClick stored, with a fallback for each missing number or flag. It
// rebuilds the columns but runs no query. Callers that may have rows on the screen close them
// first.
void TfrmFordFSASearch::load_criteria(Tsscload_frm *form)
{
    // A read-only VIN was fixed for this window, and a saved set must not replace it.
    if (!cmbeVIN->isReadOnly())
        cmbeVIN->setText(form->get_str(1));
    {
        const QSignalBlocker quiet(cmbeUser);
        cmbeUser->setText(form->get_str(2));
    }
    // Name and id are restored as a pair; the name alone would add no user filter in search.
    cmbeUser->SetCustomValue(form->get_int(3, 0));
    DatePreset = form->get_int(4, -1);
    ApplyDateIntervalPreset(deDateFrom, deDateTo, DatePreset);
    {
        // Blocked so that the toggled handler does not merge cells in a view whose columns are
        // about to be replaced; build_columns applies the restored state.
        const QSignalBlocker quiet(chkCellMerging);
        chkCellMerging->setChecked(form->get_bool(5, false));
    }
    LoadGridViewOptions(*form, tvSearch);
    TZMemTable layout;
    form->load_layout_table(1000, &layout);
    const QStringList offered = fsaOfferedFields();
    QStringList chosen;
    form->load_strings(1100, QChar(), &offered, nullptr, chosen);
    // A blank entry would become an empty line in the field list. If nothing remains, the defaults
    // are used, because search refuses an empty list.
    chosen.removeAll(QString());
    lboxFields->clear();
    lboxFields->addItems(chosen);
    if (chosen.isEmpty())
        reset_fields();
    build_columns();
    // Applied last, since build_columns makes the columns anew and would undo widths and order set
    // before it. A set without a stored layout keeps the widths of the definitions.
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(tvSearch, &layout);
}

void TfrmFordFSASearch::btn_feltetelekClick()
{
    // Closed before the chooser opens, so the rows are gone even if no set is picked; otherwise
    // rows of the old criteria could stand under the new ones.
    closeRows();
    ApplyChosenSavedSet(this, FormId, [this](Tsscload_frm *load) { load_criteria(load); });
}

// Brings the criteria, the merging and the field list back to their defaults. No query is run, so
// the grid stays empty until the next search.
void TfrmFordFSASearch::b_criteria_deleteClick()
{
    closeRows();
    // A VIN the caller fixed stays.
    if (!cmbeVIN->isReadOnly())
        cmbeVIN->clear();
    cmbeUser->clear();
    cmbeUser->SetCustomValue(0);
    DatePreset = -1;
    ApplyDateIntervalPreset(deDateFrom, deDateTo, -2);
    chkCellMerging->setChecked(false);
    reset_fields();
    build_columns();
}

void TfrmFordFSASearch::btnNewRequestClick()
{
    if (!btnNewRequest->isEnabled())
        return;
    // A VIN in the edit goes before the one of the current row. With neither, the request window
    // opens with an empty VIN edit.
    QString vin = cmbeVIN->text().trimmed();
    if (vin.isEmpty() && mdSearch->Active() && !mdSearch->IsEmpty())
        vin = mdSearch->FieldByName(QStringLiteral("VIN"))->AsString();
    qiro::ford::OpenFordFsaRequest(this, vin);
}

void TfrmFordFSASearch::btnDetailsClick()
{
    // A double click in the grid comes here as well, without passing through the button, so its
    // enabled state has to be tested here along with the presence of a row.
    if (!btnDetails->isEnabled() || !mdSearch->Active() || mdSearch->IsEmpty())
        return;
    qiro::ford::OpenFordFsaData(this, mdSearch->FieldByName(QStringLiteral("ID"))->AsInteger());
}

namespace qiro::ford {

void OpenFordFsaSearch(QWidget *owner, const QString &vin)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !(dm->CheckRight(QStringLiteral("srv_func_ford_fsa")) || dm->HasSupportLevel1Role(false)))
        return;
    // Without an owner the active window becomes the parent, so the modal window stays above it.
    TfrmFordFSASearch window(owner ? owner : QApplication::activeWindow());
    const TDateTime today = fsaServerDay();
    // Set after the constructor, so these values win over a default saved set: the interval
    // becomes today, and an empty vin also clears a saved VIN.
    window.deDateFrom->SetDate(today);
    window.deDateTo->SetDate(today);
    window.cmbeVIN->setText(vin.trimmed().toUpper());
    window.exec();
}

void OpenFordFsaRequest(QWidget *owner, const QString &vin)
{
    if (!fsaRight())
        return;
    TfrmFordFSARequest window(owner ? owner : QApplication::activeWindow());
    window.cmbeVIN->setText(vin.trimmed().toUpper());
    window.exec();
}

void OpenFordFsaData(QWidget *owner, int headId)
{
    if (!fsaRight())
        return;
    TfrmFordFSAData window(owner ? owner : QApplication::activeWindow());
    // Loaded before exec, so a failure gives only the error report and no empty window follows it.
    try {
        window.LoadRequest(headId);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(&window, e);
        return;
    }
    window.exec();
}

// Must run before the search can be reached through either hook. The named opener starts with no
// VIN and reports true even when the missing right kept the window closed.
void RegisterFordFsa()
{
    TModuleOpeners::Register(QStringLiteral("Open_ford_fsa_search"), [](QWidget *owner, const QVariantList &) {
        OpenFordFsaSearch(owner, QString());
        return true;
    });
    // The slot holds one function, so a later assignment would replace this one. Through it the
    // repair order code passes its VIN without a direct call to this window.
    TRepairOrderNeighbours::ShowFordFsaSearchSlot() = [](QWidget *owner, const QString &vin) {
        OpenFordFsaSearch(owner, vin);
    };
}

} // namespace qiro::ford
