/*
 * Lets the user find a service menu for a vehicle by its VIN and shows the menu's parts, labour
 * and fluids in a grid. Requests go through fvCall to the server interface, which shows a failed
 * call and reports it as false. In the window a checked VIN fills F1, a choice in F1 to F3 fills
 * the next box, and a choice in F4 or a typed menu code loads the menu. Loading is the shared flag
 * that keeps the handlers quiet while code changes the controls. Changing a level clears the
 * levels below it and the grid first.
 */
#include "workshop/fordvlm.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/choosergrid.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "workshop/workshoplogic.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

// Serves as the prefix of the remote method names, as the name checked for availability and as the
// interface named in error texts.
const QString fvInterface = QStringLiteral("ford_vlm_interface");

// Index 0 is the blank entry that FillCodes and LoadLevel put first, and -1 means an empty box;
// both read as "nothing chosen". Callers rely on the empty string for that.
QString fvCode(const QComboBox *combo)
{
    return combo->currentIndex() <= 0 ? QString() : combo->currentData().toString();
}

// A data set of text columns (a result document as the server sends one).
QVariant fvDataSet(const QStringList &fields, const QList<QStringList> &rows)
{
    // Fields become column objects, rows become plain arrays matched to them by position. Fields
    // {"type", "code"} with the row {"P", "123"} give two column objects and the row array ["P",
    // "123"], so a row must list its values in the order of the fields.
    QVariantList cols;
    for (const QString &f : fields) {
        QVariant col;
        JsonNewObject(col);
        JsonPut(col, QStringLiteral("name"), f);
        JsonPut(col, QStringLiteral("kind"), QStringLiteral("CHAR"));
        JsonPut(col, QStringLiteral("size"), 255);
        cols << col;
    }
    QVariantList data;
    for (const QStringList &r : rows) {
        QVariantList values;
        for (const QString &v : r)
            values << v;
        QVariant row;
        JsonNewArrayOf(values, row);
        data << row;
    }
    QVariant doc, colArray, rowArray;
    JsonNewObject(doc);
    JsonNewArrayOf(cols, colArray);
    JsonNewArrayOf(data, rowArray);
    JsonPut(doc, QStringLiteral("cols"), colArray);
    JsonPut(doc, QStringLiteral("rows"), rowArray);
    return doc;
}

QString fvText(const QVariant &element, const char *key)
{
    return JsonReadStr(element, QLatin1String(key));
}

// False means there is nothing to work with: either the call failed, and the error has been shown,
// or the reply was blank or had a count of 0, which brings no message. Errors that are not an
// Exception pass on to the caller's handler.
bool fvCall(const QString &method, const QVariant &request, int waitId, const QString &waitText, QVariant &reply)
{
    TWsWait wait(GetLangText(waitId, waitText));
    try {
        reply = WsCall(fvInterface + u'.' + method, {request});
    } catch (const Exception &e) {
        ShowFordVlmError(e, fvInterface);
        return false;
    }
    return !JsonIsBlank(reply) && JsonCount(reply) != 0;
}

} // namespace

// Three conditions in turn: a data module exists, the server offers the interface and the system
// parameter switches it on. The first must stay first, as the others are asked through it.
bool FordVlmEnabled()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(fvInterface) && dm->GetSysParamFlag(QStringLiteral("ford_vlm_enabled"));
}

// With quiet set, a missing parameter gives false without a message. A disabled interface gives
// false without one in both cases.
bool FordVlmSettingsOk(bool quiet)
{
    if (!FordVlmEnabled())
        return false;
    // Not null here, because FordVlmEnabled has just answered true.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Completes the parameter names below: on a test system "ford_vlm_endpoint_url_" becomes
    // "ford_vlm_endpoint_url_test". The first empty one ends the check, so one message appears
    // even if several are missing.
    const QString set = dm->GetSysParamFlag(QStringLiteral("istestsys")) ? QStringLiteral("test") : QStringLiteral("prod");
    for (const char *name : {"ford_vlm_endpoint_auth_url_", "ford_vlm_client_secret_", "ford_vlm_endpoint_url_"}) {
        const QString code = QLatin1String(name) + set;
        // Only whether it is set; the values stay on the server.
        if (dm->GetSysParamStr(code).trimmed().isEmpty()) {
            if (!quiet)
                dm->ShowSysParamNotSet(code);
            return false;
        }
    }
    return true;
}

void ShowFordVlmError(const std::exception &error, const QString &interfaceName)
{
    // The argument is a plain std::exception, so the richer types are probed: the class name falls
    // back to "Exception" and the code stays empty when the error carries none.
    const auto *own = dynamic_cast<const Exception *>(&error);
    QString code;
    // The server's error replies carry their code.
    if (const auto *call = dynamic_cast<const EZClientDBError *>(&error))
        code = QString::number(call->ErrorCode());
    const QString className = own ? QString::fromLatin1(own->ClassName()) : QStringLiteral("Exception");
    AppMessageDlg(FordVlmErrorText(QString::fromUtf8(error.what()), code, className, interfaceName), mtError, mbOK);
}

QVariant FordVlmGetEnvData()
{
    return WsCall(fvInterface + QStringLiteral(".get_env_data"));
}

bool FordVlmGetHierarchy(const QVariant &request, QVariant &reply)
{
    return fvCall(QStringLiteral("get_hierarchy"), request, 4300718,
                  QStringLiteral("Ford VLM menü struktúra lekérdezése ..."), reply);
}

bool FordVlmGetServiceMenu(const QVariant &request, QVariant &reply)
{
    return fvCall(QStringLiteral("get_servicemenu"), request, 4300719,
                  QStringLiteral("Ford VLM menü tartalom lekérdezése ..."), reply);
}

Tfrm_ford_vlm_menu::Tfrm_ford_vlm_menu(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_ford_vlm_menu"));
    setWindowTitle(GetLangText(4300696, QStringLiteral("Ford VIN Level menu (VLM)")));
    eb_vin = new QLineEdit(this);
    eb_vin->setObjectName(QStringLiteral("eb_vin"));
    l_vin = new QLabel(GetLangText(1004068, QStringLiteral("Alvázszám")), this);
    btn_check_vin = WsButton(this, "btn_check_vin", 4300715, QStringLiteral("Check VIN"));
    im_vin_ok = new QLabel(QStringLiteral("✔"), this);
    im_vin_ok->setObjectName(QStringLiteral("im_vin_ok"));
    im_vin_error = new QLabel(QStringLiteral("✘"), this);
    im_vin_error->setObjectName(QStringLiteral("im_vin_error"));
    eb_menuCode = new QLineEdit(this);
    eb_menuCode->setObjectName(QStringLiteral("eb_menuCode"));
    l_menuCode = new QLabel(GetLangText(4300700, QStringLiteral("Menu Code")), this);
    btn_check_menu = WsButton(this, "btn_check_menu", 4300716, QStringLiteral("Check Menu"));
    auto *grid = new QGridLayout;
    grid->addWidget(l_vin, 0, 0);
    grid->addWidget(eb_vin, 0, 1);
    grid->addWidget(btn_check_vin, 0, 2);
    grid->addWidget(im_vin_ok, 0, 3);
    grid->addWidget(im_vin_error, 0, 4);
    for (int i = 0; i < 4; ++i) {
        dblcmb_f[i] = new QComboBox(this);
        dblcmb_f[i]->setObjectName(QStringLiteral("dblcmb_f%1").arg(i + 1));
        dblcmb_f[i]->setMaxVisibleItems(10);
        grid->addWidget(new QLabel(QStringLiteral("F%1").arg(i + 1), this), i + 1, 0);
        grid->addWidget(dblcmb_f[i], i + 1, 1, 1, 4);
        // activated is emitted for a choice by the user and not for changes made by code, so
        // filling a box does not start the next request by itself.
        connect(dblcmb_f[i], &QComboBox::activated, this, [this, i] {
            // An exception must not escape from a slot into the Qt event loop, so it is shown
            // here.
            try {
                LevelChosen(i);
            } catch (const std::exception &e) {
                WsShowError(this, e);
            }
        });
    }
    grid->addWidget(l_menuCode, 5, 0);
    grid->addWidget(eb_menuCode, 5, 1);
    grid->addWidget(btn_check_menu, 5, 2);
    dblcmb_market_code = new QComboBox(this);
    dblcmb_market_code->setObjectName(QStringLiteral("dblcmb_market_code"));
    dblcmb_language = new QComboBox(this);
    dblcmb_language->setObjectName(QStringLiteral("dblcmb_language"));
    dblcmb_currency = new QComboBox(this);
    dblcmb_currency->setObjectName(QStringLiteral("dblcmb_currency"));
    auto *codes = new QHBoxLayout;
    codes->addWidget(new QLabel(GetLangText(4300702, QStringLiteral("Market Code")), this));
    codes->addWidget(dblcmb_market_code);
    codes->addWidget(new QLabel(GetLangText(4300701, QStringLiteral("Language")), this));
    codes->addWidget(dblcmb_language);
    codes->addWidget(new QLabel(GetLangText(4300714, QStringLiteral("Currency Code")), this));
    codes->addWidget(dblcmb_currency);
    tv = new TChooserGrid(this);
    tv->setObjectName(QStringLiteral("tv"));
    // The field names are those LoadMenu gives its data set; a renamed field has to change in both
    // places.
    tv->SetColumns({{QStringLiteral("type"), QStringLiteral("Típus"), 4300703},
                    {QStringLiteral("code"), QStringLiteral("Kód"), 4300704},
                    {QStringLiteral("description"), QStringLiteral("Megnevezés"), 4300705},
                    {QStringLiteral("quantity"), QStringLiteral("Mennyiség"), 4300706},
                    {QStringLiteral("priceExclVat"), QStringLiteral("Nettó ár"), 4300707},
                    {QStringLiteral("priceInclVat"), QStringLiteral("Bruttó ár"), 4300708},
                    {QStringLiteral("taxRate"), QStringLiteral("ÁFA %"), 4300709},
                    {QStringLiteral("taxCode"), QStringLiteral("ÁFA kód"), 4300710}});
    btnClose = WsButton(this, "btnClose", -104, QStringLiteral("&Kilép"));
    btnPrint = WsButton(this, "btnPrint", 1010063, QStringLiteral("Nyomtatás"));
    btnExport = WsButton(this, "btnExport", 2204459, QStringLiteral("Export"));
    b_ok = WsButton(this, "b_ok", 1000519, QStringLiteral("&Kiválaszt"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnExport);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(codes);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(860, 600);
    im_vin_ok->hide();
    im_vin_error->hide();

    // The grid and the two marks belong to the VIN that was checked, so an edit removes them. The
    // check button opens at exactly 17 characters, the length of a VIN: 16 or 18 keep it disabled.
    connect(eb_vin, &QLineEdit::textChanged, this, [this] {
        if (Loading)
            return;
        CloseMenu();
        btn_check_vin->setEnabled(eb_vin->text().size() == 17);
        im_vin_ok->hide();
        im_vin_error->hide();
    });
    // A menu code is taken as complete at exactly 8 characters. ResetBelow writes into this field
    // with Loading set and so does not come through here.
    connect(eb_menuCode, &QLineEdit::textChanged, this, [this] {
        if (Loading)
            return;
        CloseMenu();
        btn_check_menu->setEnabled(eb_menuCode->text().size() == 8);
    });
    // Errors of the calls are shown; the window stays.
    const auto guarded = [this](const std::function<void()> &action) {
        try {
            action();
        } catch (const std::exception &e) {
            WsShowError(this, e);
        }
    };
    // guarded is captured by value, since the local variable is gone once the constructor ends.
    connect(btn_check_vin, &QPushButton::clicked, this, [this, guarded] { guarded([this] { CheckVin(); }); });
    connect(btn_check_menu, &QPushButton::clicked, this, [this, guarded] { guarded([this] { CheckMenu(); }); });
    // A double click does what the choose button does, so it follows that button's state: it has
    // no effect while browsing, where the button is hidden, or before a menu is loaded.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (!b_ok->isHidden() && b_ok->isEnabled())
            done(QDialog::Accepted);
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv, windowTitle(), Subtitle(), true, false);
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        ShowGridExportPrint(this, tv, windowTitle(), Subtitle(), false, true);
    });
    FinishCreate();
    // Nothing has been entered yet. The text handlers enable the two check buttons, LoadMenu the
    // choose button.
    btn_check_vin->setEnabled(false);
    btn_check_menu->setEnabled(false);
    b_ok->setEnabled(false);
}

Tfrm_ford_vlm_menu::~Tfrm_ford_vlm_menu() = default;

// Expects a result with a "code" column and, if present, a "name" column. Without "code" the box
// holds just the blank entry.
void Tfrm_ford_vlm_menu::FillCodes(QComboBox *combo, const QVariant &result, const QString &defaultCode)
{
    TZRpcClientDBDataset set;
    set.LoadJsonResult(result);
    combo->clear();
    // Must stay first: fvCode reads index 0 as no choice.
    combo->addItem(QString(), QString());
    TField *code = set.FieldByName(QStringLiteral("code"));
    TField *name = set.FieldByName(QStringLiteral("name"));
    for (int i = 0; code && i < set.RecordCount(); ++i)
        combo->addItem(set.ValueAt(i, code).toString() + QStringLiteral(" - ") + (name ? set.ValueAt(i, name).toString() : QString()),
                       set.ValueAt(i, code).toString());
    // findData gives -1 for a default that is not in the list; the maximum turns that into 0, the
    // blank entry, so no code is sent instead of a wrong one.
    if (!defaultCode.isEmpty())
        combo->setCurrentIndex(std::max(0, combo->findData(defaultCode)));
}

// Taken apart from the outside in: the grid lets go of the source, then the source is freed, then
// the table it points to. In another order something would hold a pointer to a freed object for a
// moment.
void Tfrm_ford_vlm_menu::CloseMenu()
{
    tv->SetDataSource(nullptr);
    dsMenu.reset();
    mdMenu.reset();
}

// Clears the boxes after the given level and leaves that level's own choice alone; -1 clears all
// four. The code field is then set to the deepest choice that remains.
void Tfrm_ford_vlm_menu::ResetBelow(int level)
{
    b_ok->setEnabled(false);
    b_ok->setDefault(false);
    for (int i = level + 1; i < 4; ++i) {
        const QSignalBlocker block(dblcmb_f[i]);
        dblcmb_f[i]->clear();
    }
    CloseMenu();
    // The former value is put back at the end instead of false, so a caller that has set Loading
    // itself keeps it set.
    const bool was = Loading;
    Loading = true;
    ChosenCode.clear();
    QString code;
    // Goes from F4 up to F1 and stops at the first code found. With "A" in F1 and "B" in F2 and
    // level 1, F3 and F4 are empty by now, so the result is "B". ChosenCode is filled when the
    // code comes from F4: it is the first 8 characters of the description LoadLevel stored,
    // "ABCD1234 Service" giving "ABCD1234".
    for (int i = 3; i >= 0 && code.isEmpty(); --i) {
        code = fvCode(dblcmb_f[i]);
        if (!code.isEmpty() && i == 3)
            ChosenCode = dblcmb_f[3]->currentData(Qt::UserRole + 1).toString().left(8);
    }
    eb_menuCode->setText(code);
    Loading = was;
}

// The common precondition of both requests. Settings come first, as without them a VIN would be of
// no use; a blank VIN is reported with its label and gets the focus.
bool Tfrm_ford_vlm_menu::settingsAndVin()
{
    if (!FordVlmSettingsOk(false))
        return false;
    if (eb_vin->text().trimmed().isEmpty()) {
        WsMessage(0, FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {l_vin->text()}));
        eb_vin->setFocus();
        return false;
    }
    return true;
}

// Market and language are left out of the request when nothing is chosen. The language goes in
// lower case, "EN" as "en". An empty hierarchyCode is what CheckVin passes to fill F1.
QVariant Tfrm_ford_vlm_menu::hierarchyRequest(const QString &hierarchyCode) const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("vin"), eb_vin->text());
    if (!fvCode(dblcmb_market_code).isEmpty())
        JsonPut(doc, QStringLiteral("marketCode"), fvCode(dblcmb_market_code));
    if (!fvCode(dblcmb_language).isEmpty())
        JsonPut(doc, QStringLiteral("language"), fvCode(dblcmb_language).toLower());
    JsonPut(doc, QStringLiteral("hierarchyCode"), hierarchyCode);
    return doc;
}

// Fills box F(level + 1) with the entries below hierarchyCode, for levels 0 to 3. When a
// precondition or the call fails, it returns before touching the box.
bool Tfrm_ford_vlm_menu::LoadLevel(int level, const QString &hierarchyCode)
{
    if (!settingsAndVin())
        return false;
    QVariant reply;
    if (!FordVlmGetHierarchy(hierarchyRequest(hierarchyCode), reply))
        return false;
    const bool was = Loading;
    Loading = true;
    QComboBox *combo = dblcmb_f[level];
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QString(), QString());
    for (int i = 0; i < JsonCount(reply); ++i) {
        QVariant element;
        JsonGetItem(reply, i, element);
        const QString code = fvText(element, "componentCode");
        combo->addItem(code + QStringLiteral(" - ") + fvText(element, "description") + QStringLiteral(" (") +
                           fvText(element, "applicabilityInformation") + u')',
                       code);
        // The normal data role already holds the component code, so the bare description goes into
        // the next role, where ResetBelow reads it for F4. count() - 1 is the entry just added.
        combo->setItemData(combo->count() - 1, fvText(element, "description"), Qt::UserRole + 1);
    }
    Loading = was;
    return true;
}

// Asks for the menu of the code, flattens its three lists into one table and puts that into the
// grid. The old menu stays until a reply has arrived; true means the new one is shown, even if it
// has no rows.
bool Tfrm_ford_vlm_menu::LoadMenu(const QString &code)
{
    if (!settingsAndVin())
        return false;
    if (code.trimmed().isEmpty()) {
        WsMessage(0, FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {l_menuCode->text()}));
        eb_menuCode->setFocus();
        return false;
    }
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("vin"), eb_vin->text());
    if (!fvCode(dblcmb_market_code).isEmpty())
        JsonPut(doc, QStringLiteral("marketCode"), fvCode(dblcmb_market_code));
    if (!fvCode(dblcmb_language).isEmpty())
        JsonPut(doc, QStringLiteral("language"), fvCode(dblcmb_language));
    if (!fvCode(dblcmb_currency).isEmpty())
        JsonPut(doc, QStringLiteral("currency"), fvCode(dblcmb_currency));
    JsonPut(doc, QStringLiteral("hierarchyCode"), code);
    QVariant reply;
    if (!FordVlmGetServiceMenu(doc, reply))
        return false;
    QList<QStringList> rows;
    // One line for each list in the reply: its key, the letter shown as type, and the keys for
    // code and quantity. Labour differs in both, as its code is in "lon14" and its quantity is
    // "time". The remaining keys are the same for the three.
    static const struct
    {
        const char *array;
        const char *type;
        const char *codeKey;
        const char *quantityKey;
    } parts[] = {{"part", "P", "servicePartNumber", "quantity"},
                 {"labourOperation", "L", "lon14", "time"},
                 {"fluids", "F", "fluidCode", "quantity"}};
    for (const auto &part : parts) {
        const QVariant list = JsonReadVar(reply, QLatin1String(part.array));
        // A list with a count of 0 or less adds no rows, so a menu without fluids still shows its
        // parts and labour.
        for (int i = 0; i < std::max(0, JsonCount(list)); ++i) {
            QVariant e;
            JsonGetItem(list, i, e);
            // The order has to match the field names passed to fvDataSet below; taxCode comes
            // before taxRate here, although the grid shows them the other way round.
            rows << QStringList{QLatin1String(part.type),     fvText(e, part.codeKey),
                                fvText(e, "description"),      fvText(e, part.quantityKey),
                                fvText(e, "priceExclVat"),     fvText(e, "priceInclVat"),
                                fvText(e, "taxCode"),          fvText(e, "taxRate")};
        }
    }
    const bool was = Loading;
    Loading = true;
    auto table = std::make_unique<TZRpcClientDBDataset>();
    table->LoadJsonResult(fvDataSet({QStringLiteral("type"), QStringLiteral("code"), QStringLiteral("description"),
                                     QStringLiteral("quantity"), QStringLiteral("priceExclVat"),
                                     QStringLiteral("priceInclVat"), QStringLiteral("taxCode"), QStringLiteral("taxRate")},
                                    rows));
    auto source = std::make_unique<TDataSource>();
    source->SetDataSet(table.get());
    tv->SetDataSource(source.get());
    // The grid already points to the new source, so the old one can go. Assigning dsMenu before
    // mdMenu frees the old source before the table it refers to. Moving the pointers does not move
    // the objects, so the grid's pointer stays good.
    dsMenu = std::move(source);
    mdMenu = std::move(table);
    Loading = was;
    // When the window is opened for browsing the button is hidden, and it then stays disabled and
    // is not made the default.
    b_ok->setEnabled(!b_ok->isHidden());
    if (b_ok->isEnabled())
        b_ok->setDefault(true);
    return true;
}

// Starts over from the top: the four boxes and the grid are emptied before F1 is requested. The
// cross stands for "no F1 list", which includes missing settings and an empty reply as well as a
// refused VIN.
void Tfrm_ford_vlm_menu::CheckVin()
{
    if (Loading)
        return;
    ResetBelow(-1);
    const bool ok = LoadLevel(0, QString());
    im_vin_ok->setVisible(ok);
    im_vin_error->setVisible(!ok);
    if (ok) {
        dblcmb_f[0]->setFocus();
        dblcmb_f[0]->showPopup();
    }
}

// Choosing in F2, level 1, clears F3 and F4, puts the F2 code into the code field, loads F3 with
// the entries below it and opens that list. F4, level 3, has no box after it and loads the menu
// itself. Picking the blank entry stops after the clearing.
void Tfrm_ford_vlm_menu::LevelChosen(int level)
{
    if (Loading)
        return;
    ResetBelow(level);
    const QString code = fvCode(dblcmb_f[level]);
    if (code.isEmpty())
        return;
    if (level < 3) {
        if (LoadLevel(level + 1, code)) {
            dblcmb_f[level + 1]->setFocus();
            dblcmb_f[level + 1]->showPopup();
        }
    } else if (LoadMenu(code)) {
        tv->setFocus();
    }
}

// The direct way to a menu: the typed code goes to LoadMenu without a choice in F1 to F4, though a
// VIN is still required there.
void Tfrm_ford_vlm_menu::CheckMenu()
{
    if (!FordVlmSettingsOk(false))
        return;
    ChosenCode.clear();
    LoadMenu(eb_menuCode->text());
}

// Heading for print and export that tells which request the rows came from, such as "Menu Code =
// ABCD1234, Language = EN" after the VIN. Codes left blank are omitted.
QString Tfrm_ford_vlm_menu::Subtitle() const
{
    QString text = l_vin->text() + QStringLiteral(" = ") + eb_vin->text() + QStringLiteral(", ") + l_menuCode->text() +
                   QStringLiteral(" = ") + eb_menuCode->text();
    // Not static, unlike the table in LoadMenu, because it holds the boxes of this particular
    // window.
    const struct
    {
        QComboBox *combo;
        int id;
        const char *label;
    } codes[] = {{dblcmb_market_code, 4300702, "Market Code"},
                 {dblcmb_language, 4300701, "Language"},
                 {dblcmb_currency, 4300714, "Currency Code"}};
    for (const auto &c : codes)
        if (!fvCode(c.combo).isEmpty())
            text += QStringLiteral(", ") + GetLangText(c.id, QLatin1String(c.label)) + QStringLiteral(" = ") +
                    fvCode(c.combo);
    return text;
}

// vin and code go in as the starting values and are overwritten on acceptance; after a cancel they
// are as the caller passed them. Errors while the code lists are read leave through the caller,
// and the unique_ptr frees the window.
bool ChooseFordVlmMenu(QString &vin, QString &code, bool browseOnly)
{
    auto form = std::make_unique<Tfrm_ford_vlm_menu>(QApplication::activeWindow());
    // Set before anything can load a menu, since LoadMenu and the double click take the hidden
    // button as the sign of browsing.
    form->b_ok->setVisible(!browseOnly);
    form->eb_vin->setText(vin);
    form->eb_menuCode->setText(code);
    const QVariant env = FordVlmGetEnvData();
    form->FillCodes(form->dblcmb_market_code, WsCall(QStringLiteral("ford_vlm_interface.get_market_codes")),
                    JsonReadStr(env, QStringLiteral("default_market_code")));
    form->FillCodes(form->dblcmb_language, WsCall(QStringLiteral("ford_vlm_interface.get_language_codes")),
                    JsonReadStr(env, QStringLiteral("default_language_code")));
    form->FillCodes(form->dblcmb_currency, WsCall(QStringLiteral("ford_vlm_interface.get_currency_codes")),
                    JsonReadStr(env, QStringLiteral("default_currency_code")));
    form->ChosenCode.clear();
    // Applies the length rules of the text handlers to the values filled in above, so a VIN of 17
    // characters can be checked without being retyped.
    form->btn_check_vin->setEnabled(form->eb_vin->text().size() == 17);
    form->btn_check_menu->setEnabled(form->eb_menuCode->text().size() == 8);
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    vin = form->eb_vin->text();
    code = form->ChosenCode;
    return true;
}

void ShowFordVlmMenu()
{
    // Empty start values; browsing has no choose button, so nothing is read back from them.
    QString vin, code;
    ChooseFordVlmMenu(vin, code, true);
}
