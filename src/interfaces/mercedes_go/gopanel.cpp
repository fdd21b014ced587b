/*
 * Lets the user run GO functions from a modal panel with one tab page per kind of function, a
 * connection page and a debug area. Prepare loads the settings, spreads the caller's data over the
 * pages and selects the page of the opening code. Connecting yields a portal session id, starting
 * a function yields a dialog session id, and taking the data closes that dialog again. The two id
 * edits hold this state, and set_buttons_enabled_state derives the buttons from them, so it must
 * run after each change of session. Library calls pass through goCall.
 */
#include "interfaces/mercedes_go/gopanel.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/gomenu.h"
#include "interfaces/mercedes_go/gobridge.h"
#include "interfaces/mercedes_go/gofunctions.h"
#include "interfaces/mercedes_go/goxml.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

// A picker's edit: typing clears its key value, and leaving it with typed text and no key
// runs its picker, unless the focus goes to the edit's own button, whose click runs it.
void bindPickerEdit(QObject *owner, QLineEdit *edit, QPushButton *button, std::function<bool()> hasKey,
                    std::function<void()> clearKey, std::function<void()> pick)
{
    // textEdited comes only from typing, not from setText, so code can fill the edit without
    // losing the key. That is why the searches and Show methods can set text and key one after the
    // other.
    QObject::connect(edit, &QLineEdit::textEdited, owner, std::move(clearKey));
    QObject::connect(edit, &QLineEdit::editingFinished, owner,
                     [edit, button, hasKey = std::move(hasKey), pick = std::move(pick)] {
                         // Typing "123" and pressing Tab finds no key and some text, so the picker
                         // opens. An emptied edit opens nothing, as no choice is a valid state
                         // here.
                         if (hasKey() || edit->text().trimmed().isEmpty() || QApplication::focusWidget() == button)
                             return;
                         pick();
                     });
}

// A field the function cannot go without shows it while it is empty.
void goRequired(QWidget *field, bool on)
{
    // Pages do not have every field, so a null one is skipped and callers can loop over fields
    // without checking. Switching the mark off does not create a marker for a field that never had
    // one.
    if (!field)
        return;
    if (on)
        MarkRequiredControl(field);
    else if (TZCustomRequiredField *marker = GetRequiredField(field))
        marker->SetRequired(false);
}


// LoadGoSessionSettings and LoadSettings read the profile under this section and connectClick
// writes it. The key names must stay the same on both sides, or a stored value is not found again.
const QString kPanelSection = QStringLiteral("VNKINI_STORE");

QString goText(int id, const char *text)
{
    // The literals hold accented Hungarian text in UTF-8; reading them as Latin-1 would garble it.
    return GetLangText(id, QString::fromUtf8(text));
}

// The order matters twice: entry i takes text id 4300391 + i, and the combo index is converted to
// and from the class letter by the GoOrderClassification functions. Index 1, for example, is id
// 4300392 and the letter B. A new entry or a changed order has to be carried through to both.
const char *const kClassificationTexts[] = {"K: Customer", "B: Stock available immediately",
                                            "T: Stock available short notice [<6 months]",
                                            "U: Stock available long notice [>6 months]",
                                            "X: smart for dealer stock"};

} // namespace

// Several codes share a page, for example 12, 13 and 14 the order change, so the page alone does
// not tell which function runs; m_currentCode does. Code 2, the opening code 0 and any code not
// listed land on offer creation.
Tfrm_mercedes_go_dialog::TPage Tfrm_mercedes_go_dialog::PageOfCode(int code)
{
    switch (code) {
    case 3:
        return pOfferValidate;
    case 4:
        return pOfferModify;
    case 5:
    case 11:
        return pOfferFromOrder;
    case 6:
    case 10:
        return pNationalStock;
    case 7:
        return pCustomerOrder;
    case 8:
        return pStockOrder;
    case 9:
        return pMassOrder;
    case 12:
    case 13:
    case 14:
        return pOrderModify;
    case 15:
        return pRetrieveOrders;
    case 16:
        return pOrderStatuses;
    case 17:
        return pVcsCode;
    default:
        return pOfferCreate;
    }
}

// The opening code is only stored here. No settings or caller data are loaded until Prepare, which
// has to be called before the panel is shown.
Tfrm_mercedes_go_dialog::Tfrm_mercedes_go_dialog(QWidget *owner, int openingCode)
    : TZForm(owner), m_openingCode(openingCode)
{
    setObjectName(QStringLiteral("frm_mercedes_go_dialog"));
    setWindowTitle(goText(0, "Mercedes GO vezérlőpult"));
    buildWindow();
    FinishCreate();
}

Tfrm_mercedes_go_dialog::~Tfrm_mercedes_go_dialog() = default;

void Tfrm_mercedes_go_dialog::buildWindow()
{
    auto *layout = new QVBoxLayout(this);
    pctrl = new QTabWidget(this);
    pctrl->setObjectName(QStringLiteral("pctrl"));
    layout->addWidget(pctrl, 1);
    buildFunctionPages();
    buildConnectionPage();
    buildDebugArea();
    // This has to follow all the builders: goRequired ignores null fields without a word, so marks
    // set before the edits exist would simply be lost.
    markRequiredFields();
    layout->addWidget(pctrlDebug, 1);

    auto *bar = new QHBoxLayout;
    auto button = [this, bar](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // In a dialog an auto-default button takes the Enter key pressed in an edit. It is
        // switched off here, and set_buttons_enabled_state picks the default button by the state
        // of the sessions.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    btnStart = button("btnStart", goText(0, "GO munkamenet indítás"));
    btnGetData = button("btnGetData", goText(0, "Adat betöltés GO ablakból"));
    btnCloseGo = button("btnCloseGo", goText(0, "GO ablak bezárás"));
    btnGoFunctions = button("btnGoFunctions", goText(4300329, "GO munkamenetek"));
    btnGoFunctions->setToolTip(goText(0, "Daimler GO lehetséges munkamenetek"));
    btnGoFunctions->setMenu(new QMenu(btnGoFunctions));
    bar->addStretch(1);
    b_close = button("b_close", goText(0, "Bezárás"));
    layout->addLayout(bar);
    btnStart->setEnabled(false);
    btnGetData->setEnabled(false);
    btnCloseGo->setEnabled(false);

    connect(btnStart, &QPushButton::clicked, this, [this] { startClick(); });
    connect(btnGetData, &QPushButton::clicked, this, [this] { getDataClick(); });
    connect(btnCloseGo, &QPushButton::clicked, this, [this] { CloseDialogSession(); });
    connect(b_close, &QPushButton::clicked, this, [this] { accept(); });
    // A function item only switches the page inside this panel, while a file item runs at once and
    // its result becomes the panel's success. The file functions get no caller document here. The
    // function code is tried first, as in MercedesGoRunMenuFunction, and an unknown name does
    // nothing.
    connect(btnGoFunctions->menu(), &QMenu::triggered, this, [this](QAction *item) {
        const QString name = item->objectName();
        if (const int code = GoFunctionCodeOfItem(name)) {
            SelectGoFunction(code);
            return;
        }
        switch (GoXmlActionOfItem(name)) {
        case TGoXmlAction::ImportOffer:
            m_success = NewQuotationFromGoFile();
            break;
        case TGoXmlAction::ImportOrder:
            m_success = NewOrderFromGoFile();
            break;
        case TGoXmlAction::ExportOffer:
            m_success = ExportGoOfferXml(QVariant());
            break;
        case TGoXmlAction::ExportOrder:
            m_success = ExportGoOrderXml(QVariant());
            break;
        case TGoXmlAction::None:
            break;
        }
    });

    // This timer only blinks the button's caption and fetches nothing. It is not started here:
    // set_buttons_enabled_state starts it while data can be taken and stops it otherwise.
    timerGetDialogData = new QTimer(this);
    timerGetDialogData->setInterval(1000);
    connect(timerGetDialogData, &QTimer::timeout, this, [this] { timerGetDialogDataTimer(); });
    resize(600, 370);
}

void Tfrm_mercedes_go_dialog::buildConnectionPage()
{
    tsConnection = new QWidget;
    tsConnection->setObjectName(QStringLiteral("tsConnection"));
    auto *form = new QFormLayout(tsConnection);
    // The edit is created into the member passed by reference. Its label is also kept in m_labels,
    // from which requireText later names the field in its message.
    auto edit = [&](QLineEdit *&e, const char *name, const char *label) {
        e = new QLineEdit(tsConnection);
        e->setObjectName(QLatin1String(name));
        form->addRow(goText(0, label), e);
        m_labels[e] = goText(0, label);
    };
    edit(eb_dealer_no, "eb_dealer_no", "GO Dealer NO.");
    filee_go_dll_path = new QLineEdit(tsConnection);
    filee_go_dll_path->setObjectName(QStringLiteral("filee_go_dll_path"));
    btnDllFile = new QPushButton(QStringLiteral("..."), tsConnection);
    btnDllFile->setObjectName(QStringLiteral("btnDllFile"));
    btnDllFile->setAutoDefault(false);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(filee_go_dll_path, 1);
    fileRow->addWidget(btnDllFile);
    form->addRow(goText(0, "GO DLL fájl"), fileRow);
    cmb_portal_language = new QComboBox(tsConnection);
    cmb_portal_language->setObjectName(QStringLiteral("cmb_portal_language"));
    // Editable, so that a stored language missing from the list can still be shown: setCurrentText
    // on a fixed list would ignore a text it does not contain.
    cmb_portal_language->setEditable(true);
    cmb_portal_language->addItems({"en", "de", "es", "fr", "it", "pt"});
    form->addRow(goText(0, "Portál nyelve"), cmb_portal_language);
    m_labels[cmb_portal_language] = goText(0, "Portál nyelve");
    edit(eb_user_id, "eb_user_id", "UserId");
    cmb_data_language = new QComboBox(tsConnection);
    cmb_data_language->setObjectName(QStringLiteral("cmb_data_language"));
    cmb_data_language->setEditable(true);
    cmb_data_language->addItems({"hu", "en", "de"});
    form->addRow(goText(0, "Adatok nyelve"), cmb_data_language);
    m_labels[cmb_data_language] = goText(0, "Adatok nyelve");
    edit(eb_destination_key, "eb_destination_key", "Rendeltetési kulcs");
    chk_show_debug_window = new QCheckBox(goText(0, "Hibakereső ablak megjelenítése"), tsConnection);
    chk_show_debug_window->setObjectName(QStringLiteral("chk_show_debug_window"));
    form->addRow(chk_show_debug_window);
    btnConnect = new QPushButton(goText(0, "GO Portal kapcsolódás"), tsConnection);
    btnConnect->setObjectName(QStringLiteral("btnConnect"));
    btnDisconnect = new QPushButton(goText(0, "Kapcsolat megszakítása"), tsConnection);
    btnDisconnect->setObjectName(QStringLiteral("btnDisconnect"));
    btnDisconnect->setEnabled(false);
    lblStatus = new QLabel(goText(4300390, "Disconnected"), tsConnection);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *row = new QHBoxLayout;
    row->addWidget(btnConnect);
    row->addWidget(btnDisconnect);
    row->addWidget(lblStatus, 1);
    form->addRow(row);
    pctrl->addTab(tsConnection, goText(0, "Kapcsolódási adatok"));

    connect(btnConnect, &QPushButton::clicked, this, [this] { connectClick(); });
    connect(btnDisconnect, &QPushButton::clicked, this, [this] { ClosePortalSession(); });
    // Each change of the path goes to the bridge settings at once, even without a connection. This
    // includes changes made by code, such as the one in LoadSettings or the choice of a library
    // type.
    connect(filee_go_dll_path, &QLineEdit::textChanged, this,
            [](const QString &text) { GoBridgeSettings::Instance().DllFileName = text; });
    connect(btnDllFile, &QPushButton::clicked, this, [this] {
        // The dialog starts in the configured library folder if that exists on this machine,
        // otherwise in the program's own folder. Cancelling leaves the path as it was.
        const QString folder = QFileInfo(GoBridgeSettings::Instance().DllFolder).isDir()
                                   ? GoBridgeSettings::Instance().DllFolder
                                   : QCoreApplication::applicationDirPath();
        QFileDialog dialog(this, goText(0, "GO DLL fájl"), folder);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            filee_go_dll_path->setText(dialog.selectedFiles().constFirst());
    });
    connect(chk_show_debug_window, &QCheckBox::toggled, this, [this] { chk_show_debug_windowClick(); });
}

// Creates just the widgets its kind needs and stores them in the page's record. Other methods tell
// the pages apart by which pointers are set, as ShowCustomer does with the customer field, so a
// widget added to a page can also bring it under those methods.
QWidget *Tfrm_mercedes_go_dialog::buildPage(TPage kind)
{
    // The lambdas below keep a reference to this record for as long as the panel lives. The pages
    // therefore must not be moved or reallocated after they are built.
    TGoFunctionPage &p = pages[kind];
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    scroll->setWidget(inner);
    auto *outer = new QVBoxLayout(inner);
    auto *filters = new QGroupBox(goText(0, "Lehetséges előszűrő feltételek"), inner);
    auto *grid = new QGridLayout(filters);
    outer->addWidget(filters);
    int cell = 0;
    // The running counter fills the grid with two label and field pairs per row. Counter 3, for
    // example, gives row 1, with the label in column 2 and the field in column 3. The counter is
    // passed by reference, so the order of the calls is the order on the screen.
    auto place = [&](QGridLayout *g, int &c, const QString &label, QWidget *w) {
        auto *l = new QLabel(label, w->parentWidget());
        l->setBuddy(w);
        g->addWidget(l, c / 2, (c % 2) * 2);
        g->addWidget(w, c / 2, (c % 2) * 2 + 1);
        m_labels[w] = label;
        ++c;
    };
    // Many fields occur on several pages, so the number of the page kind is added to the object
    // names to keep them apart.
    const QString prefix = QString::number(kind);
    auto edit = [&](QLineEdit *&e, const char *name, const char *label, QGridLayout *g, int &c) {
        e = new QLineEdit(g->parentWidget());
        e->setObjectName(QLatin1String(name) + u'_' + prefix);
        place(g, c, goText(0, label), e);
    };
    auto check = [&](QCheckBox *&b, const char *name, const char *caption, QGridLayout *g, int &c) {
        b = new QCheckBox(goText(0, caption), g->parentWidget());
        b->setObjectName(QLatin1String(name) + u'_' + prefix);
        // A check box carries its own caption, so its label column stays empty, but it still uses
        // up one cell of the counter.
        g->addWidget(b, c / 2, (c % 2) * 2 + 1);
        ++c;
    };
    auto customer = [&](QGridLayout *g, int &c) {
        p.customer = new QLineEdit(g->parentWidget());
        p.customer->setObjectName(QStringLiteral("cmbe_customer_") + prefix);
        p.customerButton = new QPushButton(QStringLiteral("..."), g->parentWidget());
        p.customerButton->setObjectName(QStringLiteral("btn_customer_") + prefix);
        p.customerButton->setAutoDefault(false);
        auto *holder = new QWidget(g->parentWidget());
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(p.customer, 1);
        row->addWidget(p.customerButton);
        // What goes into the grid is the holder with edit and button, so place registers the label
        // for the holder. The edit gets its own entry below, since a message about a missing value
        // looks up the edit.
        place(g, c, goText(0, "Partner"), holder);
        m_labels[p.customer] = goText(0, "Partner");
        connect(p.customerButton, &QPushButton::clicked, this, [this, &p] { customerButtonClick(p); });
        // A customer id of 0 stands for "none chosen": typing resets it, and leaving the edit with
        // text then opens the customer picker.
        bindPickerEdit(
            this, p.customer, p.customerButton, [&p] { return p.customerId != 0; }, [&p] { p.customerId = 0; },
            [this, &p] { customerButtonClick(p); });
    };
    auto dateEdit = [&](QLineEdit *&e, const char *name, const char *label, QGridLayout *g, int &c) {
        edit(e, name, label, g, c);
        // The hint shows year, month and day with dots, the same form that requireDate parses and
        // LoadOrderDetails writes.
        e->setPlaceholderText(QStringLiteral("éééé.hh.nn"));
    };
    auto classification = [&](QGridLayout *g, int &c) {
        p.classification = new QComboBox(g->parentWidget());
        p.classification->setObjectName(QStringLiteral("cmb_orderstock_") + prefix);
        for (int i = 0; i < 5; ++i)
            p.classification->addItem(goText(4300391 + i, kClassificationTexts[i]));
        // Index -1 means that no class has been chosen yet, which SelectGoFunction tests before it
        // puts in a default. It is set before the signal is connected, so building the page does
        // not run classificationChanged.
        p.classification->setCurrentIndex(-1);
        place(g, c, goText(0, "Rendelés besorolása"), p.classification);
        connect(p.classification, &QComboBox::currentIndexChanged, this,
                [this, &p, kind] { classificationChanged(p, kind == pStockOrder); });
    };
    auto orderData = [&](bool withCustomer, bool withDates) {
        auto *group = new QGroupBox(goText(0, "Rendelés adatok"), inner);
        auto *g = new QGridLayout(group);
        outer->addWidget(group);
        // The order group is a grid of its own and counts its cells from 0, apart from the filter
        // group's counter.
        int c = 0;
        classification(g, c);
        edit(p.dealerOrderNo, "eb_dealerorderno", "Dealer Order NO.", g, c);
        edit(p.destinationKey, "eb_destinationkey", "Rendeltetési kulcs", g, c);
        if (withDates) {
            dateEdit(p.orderDate, "de_orderdate", "Order date", g, c);
            dateEdit(p.requestFrom, "de_request_from", "Cus.request from", g, c);
            dateEdit(p.requestUntil, "de_request_until", "Cus.reqquest until", g, c);
        }
        // These customer fields are created together or not at all. ShowCustomer and
        // chk_show_debug_windowClick test only firstName and then use the others and the street
        // unchecked, so leaving one out here would make them follow a null pointer.
        if (withCustomer) {
            edit(p.company, "eb_company", "Company", g, c);
            edit(p.firstName, "eb_firstname", "FirstName", g, c);
            edit(p.lastName, "eb_lastname", "LastName", g, c);
            edit(p.country, "eb_country", "Country", g, c);
            edit(p.postcode, "eb_postcode", "Postcode", g, c);
            edit(p.city, "eb_city", "City", g, c);
            p.street = new QPlainTextEdit(group);
            p.street->setObjectName(QStringLiteral("memo_street_") + prefix);
            p.street->setMaximumHeight(48);
            place(g, c, goText(0, "Utca"), p.street);
            edit(p.phone, "eb_phone", "Phone", g, c);
            edit(p.fleetCode, "eb_fleetcode", "Fleetcode", g, c);
        }
    };
    // An edit of the filter group with a "..." button behind it.
    auto editWithButton = [&](QLineEdit *&e, const char *name, const char *label, std::function<void()> onClick) {
        edit(e, name, label, grid, cell);
        auto *choose = new QPushButton(QStringLiteral("..."), filters);
        choose->setObjectName(QStringLiteral("btn_") + QLatin1String(name) + u'_' + prefix);
        choose->setAutoDefault(false);
        grid->addWidget(choose, (cell - 1) / 2, 4);
        connect(choose, &QPushButton::clicked, this, std::move(onClick));
        return choose;
    };
    auto goXmlFile = [&] {
        editWithButton(p.goXmlFile, "filee_go_xml", "GO XML fájl", [this, &p] { chooseGoXmlFile(p); });
        check(p.newConfig, "chk_create_new_configuration", "Új konfigurációval", grid, cell);
        connect(p.newConfig, &QCheckBox::toggled, this, [this, &p] { newConfigurationClick(p); });
    };
    auto offerNumber = [&] {
        // The same search serves the button and the edit. The page is captured by reference and
        // the kind by value, because the kind is a parameter that is gone when the click comes.
        const auto pick = [this, &p, kind] { offer_search(p, kind); };
        QPushButton *choose = editWithButton(p.offerNumber, "eb_offer_number", "Ajánlat száma", pick);
        // The offer counts as chosen while its key is set. Typing clears the key, and offer_search
        // sets it again from the chosen offer.
        bindPickerEdit(
            this, p.offerNumber, choose, [&p] { return !p.offerKey.isEmpty(); }, [&p] { p.offerKey.clear(); }, pick);
    };
    auto factoryOrder = [&] {
        const auto pick = [this, &p, kind] { factoryorderno_search(p, kind); };
        QPushButton *choose = editWithButton(p.factoryOrderNo, "eb_factoryorderno", "Gyári rendelési szám", pick);
        bindPickerEdit(
            this, p.factoryOrderNo, choose, [&p] { return !p.factoryKey.isEmpty(); }, [&p] { p.factoryKey.clear(); },
            pick);
    };

    switch (kind) {
    case pOfferCreate:
    case pNationalStock:
        edit(p.baumuster, "eb_baumuster", "Baumuster", grid, cell);
        customer(grid, cell);
        break;
    case pOfferValidate:
    case pOfferModify:
        offerNumber();
        customer(grid, cell);
        if (kind == pOfferModify)
            edit(p.baumuster, "eb_baumuster", "Baumuster", grid, cell);
        break;
    case pOfferFromOrder: {
        factoryOrder();
        check(p.srsds, "chk_factoryorderno_by_srsds", "SRSDS konfig lekéréssel", grid, cell);
        edit(p.baumuster, "eb_baumuster", "Baumuster", grid, cell);
        customer(grid, cell);
        edit(p.factoryOrderVersion, "eb_factoryorderversion", "Verzió", grid, cell);
        auto *group = new QGroupBox(goText(0, "Rendelés adatok"), inner);
        auto *g = new QGridLayout(group);
        outer->addWidget(group);
        int c = 0;
        edit(p.destinationKey, "eb_destinationkey", "Rendeltetési kulcs", g, c);
        dateEdit(p.orderDate, "de_orderdate", "Order date", g, c);
        break;
    }
    case pStockOrder:
        offerNumber();
        goXmlFile();
        orderData(false, false);
        break;
    case pCustomerOrder:
    case pMassOrder:
        offerNumber();
        customer(grid, cell);
        goXmlFile();
        orderData(true, true);
        break;
    case pOrderModify:
        offerNumber();
        p.offerHelp = new QPushButton(QStringLiteral("?"), filters);
        p.offerHelp->setObjectName(QStringLiteral("btn_offer_number_order_modify"));
        p.offerHelp->setAutoDefault(false);
        grid->addWidget(p.offerHelp, 0, 5);
        connect(p.offerHelp, &QPushButton::clicked, this, [] {
            AppMessageDlg(QStringLiteral("If offer number is set, existing order configuration data will be "
                                         "replaced by the selected offer configuration data!"),
                          mtInformation, mbOK);
        });
        check(p.srsds, "chk_factoryorderno_by_srsds", "SRSDS konfig lekéréssel", grid, cell);
        customer(grid, cell);
        factoryOrder();
        edit(p.factoryOrderVersion, "eb_factoryorderversion", "Verzió", grid, cell);
        edit(p.baumuster, "eb_baumuster", "Baumuster", grid, cell);
        p.baumuster->setVisible(false);
        orderData(true, true);
        // The SRSDS box and the offer number exclude each other as the source of the
        // configuration. Ticking the box clears the number, and the number's own signal below
        // ticks the box when the number is empty and unticks it otherwise. There is no loop,
        // because clicked comes only from the user and not from setChecked.
        connect(p.srsds, &QCheckBox::clicked, this, [&p](bool on) {
            if (on) {
                p.offerNumber->clear();
                p.offerKey.clear();
            }
        });
        connect(p.offerNumber, &QLineEdit::textChanged, this,
                [&p](const QString &text) { p.srsds->setChecked(text.trimmed().isEmpty()); });
        break;
    case pRetrieveOrders:
        factoryOrder();
        // Hidden at first; ApplyCallerData shows this list in place of the single order number
        // edit when the caller sends several factory order numbers.
        p.factoryList = new QListWidget(filters);
        p.factoryList->setObjectName(QStringLiteral("chkl_factoryorderno"));
        p.factoryList->setVisible(false);
        p.factoryList->setMaximumHeight(90);
        grid->addWidget(p.factoryList, 1, 1, 1, 3);
        m_labels[p.factoryList] = goText(0, "Gyári rendelési szám");
        ++cell;
        ++cell;
        check(p.listAll, "chk_list_all", "Összes telephely ellenőrzése", grid, cell);
        break;
    case pOrderStatuses:
        dateEdit(p.dateFrom, "de_date_from", "Dátum (tól)", grid, cell);
        dateEdit(p.dateTo, "de_date_to", "Dátum (ig)", grid, cell);
        check(p.unfetched, "chk_only_unfetched", "Még nem feldolgozott (only Unfetched)", grid, cell);
        check(p.listAll, "chk_list_all", "Összes telephely ellenőrzése", grid, cell);
        break;
    case pVcsCode:
        edit(p.onlineCode, "eb_online_code", "Online kód", grid, cell);
        check(p.vcsToGo, "chk_vcs_to_go", "VCS adatok alapján GO árajánlat készítése", grid, cell);
        break;
    case PageCount:
        break;
    }
    outer->addStretch(1);
    return scroll;
}

void Tfrm_mercedes_go_dialog::buildFunctionPages()
{
    struct TCaption
    {
        int id;
        const char *text;
    };
    // Entry i belongs to TPage(i), so the order has to follow the enum. The text ids are not in
    // sequence (4300385 stands before 4300384), so they must not be sorted or computed from the
    // index.
    const TCaption captions[PageCount] = {
        {4300378, "Árajánlat készítés"},
        {4300379, "Árajánlat ellenőrzés"},
        {4300380, "Áranánlat készítés meglévő áranánlatból"},
        {4300381, "Árajánlat készítés meglévő rendelésből"},
        {4300382, "Árajánlat készítés országos készletből"},
        {4300385, "Rendelés készítés (készlet)"},
        {4300384, "Rendelés készítés (vevői)"},
        {4300386, "Rendelés készítés (tömeges)"},
        {4300387, "Rendelés módosítás"},
        {4300388, "Rendelés adatok frissítése (Retrieve Orders)"},
        {4300417, "Rendelés státuszok tömeges frissítése (Retrieve Orders)"},
        {4300383, "Árajánlat készítés Online kód alapján (VCS)"},
    };
    for (int i = 0; i < PageCount; ++i) {
        TGoFunctionPage &p = pages[i];
        // Id and text are kept in the page because SetTabCaptions renames some tabs for certain
        // codes and has to find the way back to the general caption.
        p.textId = captions[i].id;
        p.caption = captions[i].text;
        p.page = buildPage(TPage(i));
        p.page->setObjectName(QStringLiteral("tsFunction%1").arg(i));
        pctrl->addTab(p.page, goText(p.textId, p.caption));
    }
}

// Sets the marks the panel starts with. They are not final: classificationChanged moves the marks
// of the dates, and newConfigurationClick that of the offer number.
void Tfrm_mercedes_go_dialog::markRequiredFields()
{
    for (QWidget *field : std::initializer_list<QWidget *>{eb_dealer_no, filee_go_dll_path, cmb_portal_language,
                                                           eb_user_id, cmb_data_language})
        goRequired(field, true);
    for (TPage kind : {pOfferValidate, pOfferModify, pStockOrder, pCustomerOrder})
        goRequired(pages[kind].offerNumber, true);
    for (TPage kind : {pOfferFromOrder, pOrderModify, pRetrieveOrders})
        goRequired(pages[kind].factoryOrderNo, true);
    for (TPage kind : {pOfferFromOrder, pOrderModify})
        goRequired(pages[kind].factoryOrderVersion, true);
    for (TPage kind : {pStockOrder, pCustomerOrder, pMassOrder, pOrderModify})
        goRequired(pages[kind].classification, true);
    // The customer order page starts with its dates marked, which agrees with class K, its
    // default. On the mass order and order change pages the dates are marked only when K becomes
    // the chosen class.
    const TGoFunctionPage &customer = pages[pCustomerOrder];
    for (QWidget *field : std::initializer_list<QWidget *>{customer.requestFrom, customer.requestUntil,
                                                           customer.orderDate})
        goRequired(field, true);
    goRequired(pages[pVcsCode].onlineCode, true);
}

void Tfrm_mercedes_go_dialog::buildDebugArea()
{
    pctrlDebug = new QTabWidget(this);
    pctrlDebug->setObjectName(QStringLiteral("pctrlDebug"));
    auto *conn = new QWidget;
    auto *form = new QFormLayout(conn);
    // The two session id edits are the working state of the panel, not just a display. They are
    // created and used even while the debug area is hidden, so they cannot be left out for
    // ordinary users.
    eb_PortalSessionId = new QLineEdit(conn);
    eb_PortalSessionId->setObjectName(QStringLiteral("eb_PortalSessionId"));
    form->addRow(QStringLiteral("PortalSessionId"), eb_PortalSessionId);
    eb_DialogSessionId = new QLineEdit(conn);
    eb_DialogSessionId->setObjectName(QStringLiteral("eb_DialogSessionId"));
    form->addRow(QStringLiteral("DialogSessionId"), eb_DialogSessionId);
    m_labels[eb_DialogSessionId] = QStringLiteral("DialogSessionId");
    cmb_test_case = new QComboBox(this);
    cmb_test_case->setObjectName(QStringLiteral("cmb_test_case"));
    cmb_test_case->setEditable(true);
    cmb_test_case->addItems({QString(), "1-CORD-01", "1-CORD-02", "1-CORD-03", "1-CORD-04", "1-OFR-01", "1-OFR-02",
                             "1-ORD-01", "1-ORD-02", "3-ORD-01", "3-ORD-02", "3-ORD-03", "5-ORD-01", "5-ORD-02",
                             "5-ORD-03", "6-ORD-02", "6-ORD-03", "6-ORD-04", "7-ORD-01", "7-ORD-02"});
    lblTestCase = new QLabel(QStringLiteral("Test Case"), this);
    form->addRow(lblTestCase, cmb_test_case);
    auto *dllType = new QGroupBox(QStringLiteral("GO DLL &Type"), conn);
    auto *dllRow = new QHBoxLayout(dllType);
    rb_dll_production = new QRadioButton(QStringLiteral("GO Production DLL"), dllType);
    rb_dll_production->setObjectName(QStringLiteral("rb_dll_production"));
    rb_dll_simulation = new QRadioButton(QStringLiteral("GO Simulation DLL"), dllType);
    rb_dll_simulation->setObjectName(QStringLiteral("rb_dll_simulation"));
    dllRow->addWidget(rb_dll_production);
    dllRow->addWidget(rb_dll_simulation);
    form->addRow(dllType);
    btnMoveToFront = new QPushButton(QStringLiteral("Call MoveToFront"), conn);
    btnMoveToFront->setObjectName(QStringLiteral("btnMoveToFront"));
    btnMoveToFront->setAutoDefault(false);
    chk_log_xml = new QCheckBox(QStringLiteral("Log xml transactions"), conn);
    chk_log_xml->setObjectName(QStringLiteral("chk_log_xml"));
    auto *row = new QHBoxLayout;
    row->addWidget(btnMoveToFront);
    row->addWidget(chk_log_xml);
    form->addRow(row);
    pctrlDebug->addTab(conn, QStringLiteral("Connection"));

    // Builds one XML tab. A null save caption stands for the prepared XML page: it gets no format
    // box and leaves the format pointer untouched, so its caller passes a dummy. ShowXmlExchange
    // must therefore use only the request and response boxes.
    auto memoPage = [this](const char *caption, QCheckBox *&format, QPushButton *&save, const char *saveCaption,
                           QPlainTextEdit *&memo, const char *memoName) {
        auto *page = new QWidget;
        auto *v = new QVBoxLayout(page);
        auto *top = new QHBoxLayout;
        if (saveCaption) {
            format = new QCheckBox(QStringLiteral("Format XML"), page);
            format->setObjectName(QLatin1String(memoName) + QStringLiteral("_format"));
            top->addWidget(format);
        }
        save = new QPushButton(QLatin1String(saveCaption ? saveCaption : "Load from XML OUT (response)"), page);
        save->setObjectName(QLatin1String(memoName) + QStringLiteral("_button"));
        save->setAutoDefault(false);
        top->addWidget(save);
        top->addStretch(1);
        v->addLayout(top);
        memo = new QPlainTextEdit(page);
        memo->setObjectName(QLatin1String(memoName));
        v->addWidget(memo, 1);
        pctrlDebug->addTab(page, QLatin1String(caption));
    };
    QCheckBox *none = nullptr;
    memoPage("XML IN (REQUEST)", chk_format_request, btnSaveRequest, "Save input xml to file", memo_request,
             "memo_request");
    memoPage("XML OUT (RESPONSE)", chk_format_response, btnSaveResponse, "Save output xml to file", memo_response,
             "memo_response");
    memoPage("Prepared XML", none, btnLoadPrepared, nullptr, memo_prepared, "memo_prepared");

    connect(btnMoveToFront, &QPushButton::clicked, this, [this] { MoveDialogToFront(); });
    connect(btnSaveRequest, &QPushButton::clicked, this, [this] { saveMemo(memo_request, ".request.xml"); });
    connect(btnSaveResponse, &QPushButton::clicked, this, [this] { saveMemo(memo_response, ".response.xml"); });
    connect(btnLoadPrepared, &QPushButton::clicked, this, [this] {
        const QString file = ChooseGoXmlFile(this, false, m_importDir, QString());
        QString text;
        // A cancelled choice or a failed load keeps the text that is already in the memo.
        if (!file.isEmpty() && LoadXmlFile(file, text))
            memo_prepared->setPlainText(text);
    });
    connect(rb_dll_production, &QRadioButton::clicked, this, [this] { rgrp_mb_go_dll_typeClick(false); });
    connect(rb_dll_simulation, &QRadioButton::clicked, this, [this] { rgrp_mb_go_dll_typeClick(false); });
    // Only the emptying of an id refreshes the buttons from here. Code that puts in a new id calls
    // set_buttons_enabled_state itself afterwards, as connectClick and CreateDialogSession do.
    connect(eb_PortalSessionId, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            set_buttons_enabled_state();
    });
    connect(eb_DialogSessionId, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            set_buttons_enabled_state();
    });
    connect(cmb_test_case, &QComboBox::currentTextChanged, this, [this](const QString &text) { ApplyTestCase(text); });
    // A case chosen from the list again starts over from its preset values; a choice of
    // another case was applied by its change of text already.
    auto chosenAnother = std::make_shared<bool>(false);
    // The flag is shared by two slots that outlive this function, hence the shared pointer. Qt
    // reports the changed index before activated, so a new choice has already set the flag when
    // the second slot reads it.
    connect(cmb_test_case, &QComboBox::currentIndexChanged, this, [chosenAnother] { *chosenAnother = true; });
    connect(cmb_test_case, &QComboBox::activated, this, [this, chosenAnother] {
        if (!*chosenAnother)
            ApplyTestCase(cmb_test_case->currentText());
        *chosenAnother = false;
    });
}

// Order matters here. The caller's data comes before SelectGoFunction, whose defaults mostly fill
// only what is still empty, so values from an existing order win over them. The window settings
// and buttons need the customer ids and the portal id, which the earlier steps have put in.
void Tfrm_mercedes_go_dialog::Prepare(const QVariant &document)
{
    LoadSettings();
    m_success = false;
    // The menu for changing function is offered only when the panel was opened without a
    // particular one. getDataClick later takes a hidden menu button as the sign that the panel
    // serves a single function.
    btnGoFunctions->setVisible(m_openingCode == 0);
    SetTabCaptions(m_openingCode);
    MercedesGoBuildMenu(btnGoFunctions->menu(), QVariant(), true, false);
    ApplyCallerData(document);
    chk_show_debug_windowClick();
    set_buttons_enabled_state();
    SelectGoFunction(m_openingCode);
    // At opening this fills only an empty library path; a path from the settings stays as it is.
    rgrp_mb_go_dll_typeClick(true);
}

// Needs no panel, only a data module with an application session; without them it leaves the
// shared settings unchanged. The site's dealer code is read first and the profile afterwards, so a
// dealer number stored in the profile has the last word.
void LoadGoSessionSettings()
{
    GoBridgeSettings &s = GoBridgeSettings::Instance();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return;
    try {
        TZRpcClientDBQuery q;
        q.SetSession(dm->GetAppSession());
        q.SetSql({QStringLiteral("select d.dealer_code mb_go_dealer_code from site_interface_dealer_code d, "
                                 "qiro_self_site ss, code_list t, ncar_brand b where d.site_id = ss.site_id "
                                 "and d.interface_type_id = t.item_id and t.list_name = 'interface_type' and "
                                 "upper(t.code) = 'MB_GO_DEALER_CODE' and d.brand_id = b.brand_id and "
                                 "upper(b.brand) = 'MERCEDES-BENZ'")});
        q.Open();
        if (!q.IsEmpty())
            s.DealerNo = q.FieldByName(QStringLiteral("MB_GO_DEALER_CODE"))->AsString();
    } catch (const Exception &) {
        // Without the site's code the terminal's own setting or an empty one serves.
    }
    // The present value is passed as the default, so a key missing from the profile leaves the
    // setting as it was. For the dealer number that present value may be the one the query has
    // just found.
    auto read = [&](const char *key, QString &value) {
        value = dm->ProfileReadString(kPanelSection, QLatin1String(key), value);
    };
    read("mb_go_dll_filename", s.DllFileName);
    read("mb_go_portal_user_id", s.PortalUserId);
    read("mb_go_portal_language", s.PortalLanguage);
    read("mb_go_data_language", s.DataLanguage);
    read("mb_go_dealer_no", s.DealerNo);
    read("mb_go_destination_key", s.DestinationKey);
}

void Tfrm_mercedes_go_dialog::LoadSettings()
{
    GoBridgeSettings &s = GoBridgeSettings::Instance();
    LoadGoSessionSettings();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetAppSession()) {
        chk_log_xml->setChecked(dm->ProfileReadBool(kPanelSection, QStringLiteral("mb_go_log_xml"), false));
        m_importDir = dm->ProfileReadString(kPanelSection, QStringLiteral("mb_go_import_dir"), QString());
        m_exportDir = dm->ProfileReadString(kPanelSection, QStringLiteral("mb_go_export_dir"), QString());
    }
    // The portal id comes from the shared settings, not from the profile, so a session opened in
    // an earlier panel of the same run appears here as connected.
    eb_PortalSessionId->setText(s.PortalSessionId);
    eb_user_id->setText(s.PortalUserId);
    cmb_portal_language->setCurrentText(s.PortalLanguage);
    cmb_data_language->setCurrentText(s.DataLanguage);
    eb_dealer_no->setText(s.DealerNo);
    eb_destination_key->setText(s.DestinationKey);
    // A stored path may stand in quotation marks, and these are removed. Setting the edit also
    // writes the cleaned path back to the bridge settings through the edit's change signal.
    filee_go_dll_path->setText(QString(s.DllFileName).remove(u'"'));
}

void Tfrm_mercedes_go_dialog::ApplyCallerData(const QVariant &document)
{
    m_dealerOrderNo = JsonReadStr(document, QStringLiteral("dealerorderno"));
    m_orderId = JsonReadStr(document, QStringLiteral("order_id"));
    m_factoryOrderNo = JsonReadStr(document, QStringLiteral("order_number"));
    m_offerId = JsonReadStr(document, QStringLiteral("offer_id"));
    m_offerNumber = JsonReadStr(document, QStringLiteral("offer_number"));
    m_customerId = JsonReadInt(document, QStringLiteral("customer_id"));
    m_contactId = JsonReadInt(document, QStringLiteral("contact_id"));
    m_negotiationId = JsonReadInt(document, QStringLiteral("negotiation_id"));
    m_negotiationGuid = JsonReadStr(document, QStringLiteral("negotiation_guid"));
    m_factoryOrderNumbers = JsonReadStr(document, QStringLiteral("factory_order_numbers"));
    TGoFunctionPage &retrieve = pages[pRetrieveOrders];
    retrieve.factoryList->clear();
    // One order number per line; blank lines are dropped and the rest trimmed. The lines "A1", an
    // empty one and "B2 " give two entries, A1 and B2, both ticked, so all are refreshed unless
    // the user unticks some.
    for (const QString &line : m_factoryOrderNumbers.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        auto *item = new QListWidgetItem(line.trimmed(), retrieve.factoryList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    const bool list = retrieve.factoryList->count() > 0;
    // List and edit replace each other. This has to be settled before ShowOrderNumber below, which
    // takes the list's being shown as the sign to load the order details quietly.
    retrieve.factoryList->setVisible(list);
    retrieve.factoryOrderNo->setVisible(!list);
    ShowOfferNumber();
    ShowOrderNumber();
    ShowCustomer();
}

QVariant Tfrm_mercedes_go_dialog::GetSelectedFactoryOrderNumbers() const
{
    const TGoFunctionPage &p = pages[pRetrieveOrders];
    QVariantList numbers;
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // while another tab is in front. With the list shown, the ticked entries are taken, otherwise
    // the trimmed text of the edit. With nothing chosen, an empty list goes into the array.
    if (!p.factoryList->isHidden())
        for (int i = 0; i < p.factoryList->count(); ++i)
            if (p.factoryList->item(i)->checkState() == Qt::Checked)
                numbers << p.factoryList->item(i)->text();
    if (!p.factoryOrderNo->isHidden() && !p.factoryOrderNo->text().trimmed().isEmpty())
        numbers << p.factoryOrderNo->text().trimmed();
    QVariant array;
    JsonNewArrayOf(numbers, array);
    return array;
}

void Tfrm_mercedes_go_dialog::ShowOfferNumber()
{
    // The number also serves as the key, so the picker does not open when the user leaves the
    // filled edit. The order change page is left out: there an offer number means that the order's
    // configuration is replaced, as its help button says, so it has to be entered on purpose.
    for (TPage kind : {pOfferValidate, pOfferModify, pCustomerOrder, pStockOrder, pMassOrder}) {
        pages[kind].offerNumber->setText(m_offerNumber);
        pages[kind].offerKey = m_offerNumber;
    }
}

void Tfrm_mercedes_go_dialog::ShowOrderNumber()
{
    for (TPage kind : {pOfferFromOrder, pRetrieveOrders, pOrderModify}) {
        pages[kind].factoryOrderNo->setText(m_factoryOrderNo);
        // The dealer's own order number is preferred as the key, with the factory number as the
        // substitute. The details are loaded only when the dealer's number is known.
        pages[kind].factoryKey = m_dealerOrderNo.isEmpty() ? m_factoryOrderNo : m_dealerOrderNo;
    }
    if (!m_dealerOrderNo.isEmpty())
        LoadOrderDetails(m_factoryOrderNo, m_dealerOrderNo, !pages[pRetrieveOrders].factoryList->isHidden(),
                         QString());
}

void Tfrm_mercedes_go_dialog::LoadOrderDetails(const QString &factoryOrderNo, const QString &dealerOrderNo,
                                               bool quiet, const QString &offerNumber)
{
    // At least one number is needed. Each one that is given becomes a condition of the query, so
    // giving two narrows the search.
    if (factoryOrderNo.isEmpty() && dealerOrderNo.isEmpty() && offerNumber.isEmpty())
        return;
    QVariant query, list;
    JsonNewObject(query);
    if (!dealerOrderNo.isEmpty())
        JsonPut(query, QStringLiteral("dealerorderno"), dealerOrderNo);
    if (!factoryOrderNo.isEmpty())
        JsonPut(query, QStringLiteral("factoryorderno"), factoryOrderNo);
    if (!offerNumber.isEmpty())
        JsonPut(query, QStringLiteral("offer_number"), offerNumber);
    if (!GetGoNewVehicleDataList(query, list, quiet))
        return;
    QString factory, version, stock, destination;
    QDate orderDate, from, until;
    // The values are overwritten in each round, so with several entries the last one fills the
    // pages. An entry without a dealer order number keeps the previous number, and a missing
    // version counts as 1. An empty list leaves all values blank, and then nothing below is
    // written.
    for (int i = 0; i < JsonCount(list); ++i) {
        QVariant entry;
        JsonGetItem(list, i, entry);
        const QVariant d = JsonReadVar(entry, QStringLiteral("orderdetails"));
        m_dealerOrderNo = JsonReadStr(d, QStringLiteral("dealerorderno"), m_dealerOrderNo);
        factory = JsonReadStr(d, QStringLiteral("factoryorderno"));
        version = JsonReadStr(d, QStringLiteral("factoryorderversion"), QStringLiteral("1"));
        stock = JsonReadStr(d, QStringLiteral("orderstock"));
        destination = JsonReadStr(d, QStringLiteral("destinationkey"));
        orderDate = JsonReadDateTime(d, QStringLiteral("orderdate")).date();
        from = JsonReadDateTime(d, QStringLiteral("customerrequestdate_from")).date();
        until = JsonReadDateTime(d, QStringLiteral("customerrequestdate_until")).date();
    }
    TGoFunctionPage &modify = pages[pOrderModify];
    TGoFunctionPage &fromOrder = pages[pOfferFromOrder];
    const QString format = QStringLiteral("yyyy.MM.dd");
    // From here on only values that were found are written, so a gap in the answer does not wipe
    // what is already on the page. The order change page takes all of them, the offer from order
    // page only version, order date and destination key.
    if (!factory.isEmpty()) {
        modify.factoryOrderNo->setText(factory);
        modify.factoryKey = m_dealerOrderNo.isEmpty() ? factory : m_dealerOrderNo;
    }
    if (!version.isEmpty()) {
        modify.factoryOrderVersion->setText(version);
        fromOrder.factoryOrderVersion->setText(version);
    }
    // Setting the index runs classificationChanged if the class differs, which also moves the
    // required marks of the date fields.
    if (!stock.isEmpty())
        modify.classification->setCurrentIndex(GoOrderClassificationIndex(stock));
    if (orderDate.isValid()) {
        modify.orderDate->setText(orderDate.toString(format));
        fromOrder.orderDate->setText(orderDate.toString(format));
    }
    if (from.isValid())
        modify.requestFrom->setText(from.toString(format));
    if (until.isValid())
        modify.requestUntil->setText(until.toString(format));
    if (!destination.isEmpty()) {
        modify.destinationKey->setText(destination);
        fromOrder.destinationKey->setText(destination);
    }
}

void Tfrm_mercedes_go_dialog::ShowCustomer()
{
    QString name;
    // An id of 0 or less skips the query and leaves the name empty, so the customer shown on the
    // pages is cleared.
    if (m_customerId > 0) {
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetAppSession()) {
            TZRpcClientDBQuery q;
            q.SetSession(dm->GetAppSession());
            q.SetSql({QStringLiteral("select cus_name from customer where cus_id = :pcus_id")});
            q.ParamByName(QStringLiteral("pcus_id"))->value = m_customerId;
            q.ParamByName(QStringLiteral("pcus_id"))->dataType = ftInteger;
            q.Open();
            if (!q.IsEmpty())
                name = q.FieldByName(QStringLiteral("CUS_NAME"))->AsString();
        }
    }
    // All pages with a customer picker get the same customer, while the address fields exist only
    // on those with firstName set.
    for (TGoFunctionPage &p : pages) {
        if (!p.customer)
            continue;
        p.customer->setText(name);
        p.customerId = m_customerId;
        if (p.firstName)
            FillCustomerFields(p, m_customerId);
    }
}

// Needs a page with the complete customer group, since none of the pointers is checked. The fields
// are emptied first, so that nothing of the previous customer remains when the id is 0 or the
// query finds no row.
void Tfrm_mercedes_go_dialog::FillCustomerFields(TGoFunctionPage &p, int customerId)
{
    QLineEdit *edits[] = {p.firstName, p.lastName, p.company, p.country, p.postcode, p.city, p.phone, p.fleetCode};
    for (QLineEdit *e : edits)
        e->clear();
    p.street->clear();
    if (customerId > 0) {
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetAppSession()) {
            TZRpcClientDBQuery q;
            q.SetSession(dm->GetAppSession());
            // The outer join keeps a customer who has no country, with the country left empty. The
            // company name is returned empty when the firm flag is M, so such a customer is shown
            // by first and last name only.
            q.SetSql({QStringLiteral(
                "select c.cus_name name, c.forename first_name, c.surname last_name, "
                "decode(c.cus_firm_flg, 'M', null, c.cus_name) company_name, "
                "cc.iso_code country, c.cus_postcode postcode, c.cus_city city, c.cus_address address, "
                "c.cus_tel phone, c.fleet_code fleet_code from customer c, country_code cc where cc.country_code_id(+) = "
                "c.country_code_id and c.cus_id = :pcus_id")});
            q.ParamByName(QStringLiteral("pcus_id"))->value = customerId;
            q.ParamByName(QStringLiteral("pcus_id"))->dataType = ftInteger;
            q.Open();
            if (!q.IsEmpty()) {
                auto field = [&q](const char *name) { return q.FieldByName(QLatin1String(name))->AsString(); };
                p.firstName->setText(field("FIRST_NAME"));
                p.lastName->setText(field("LAST_NAME"));
                p.company->setText(field("COMPANY_NAME"));
                p.country->setText(field("COUNTRY"));
                p.postcode->setText(field("POSTCODE"));
                p.city->setText(field("CITY"));
                p.street->setPlainText(field("ADDRESS"));
                p.phone->setText(field("PHONE"));
                p.fleetCode->setText(field("FLEET_CODE"));
                // A customer without first, last and company name still shows who it is.
                if (p.firstName->text().isEmpty() && p.lastName->text().isEmpty() && p.company->text().isEmpty())
                    p.firstName->setText(field("NAME"));
            }
        }
    }
    // The data of a chosen customer can be edited only while the debug window is on; without a
    // customer the fields are free for typing. chk_show_debug_windowClick applies the same rule
    // when the box changes, so the two places must agree.
    const bool editable = chk_show_debug_window->isChecked() || customerId <= 0;
    for (QLineEdit *e : edits)
        e->setReadOnly(!editable);
    p.street->setReadOnly(!editable);
}

void Tfrm_mercedes_go_dialog::customerButtonClick(TGoFunctionPage &p)
{
    QString text = p.customer->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, p.customerId, text, 0);
    // Without a choice the page is left untouched, including typed text that has no key. A choice
    // changes this page and the panel's common customer id but not the other pages, unlike
    // offer_search, which shows its customer on all of them.
    if (chosen <= 0)
        return;
    p.customerId = chosen;
    m_customerId = chosen;
    p.customer->setText(text);
    if (p.firstName)
        FillCustomerFields(p, chosen);
}

void Tfrm_mercedes_go_dialog::factoryorderno_search(TGoFunctionPage &p, TPage kind)
{
    // The factory number goes into the search as typed and is read back from the same variable as
    // the chosen one. The other variables are empty here and are used only after the search has
    // succeeded.
    QString own, vin, plate, motor, basicData, factory = p.factoryOrderNo->text().trimmed();
    QChar vehicleKind = u'U';
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool mainBrand = dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required"));
    if (!VhcOrderNoSearch(own, vin, plate, motor, basicData, vehicleKind, factory, false, false, false, false, -1, 0, 0,
                          false, false, true, mainBrand, false, false, true, false, true, false, false, 0))
        return;
    p.factoryOrderNo->setText(factory);
    p.factoryKey = own.isEmpty() ? factory : own;
    m_orderId = basicData;
    m_factoryOrderNo = factory;
    m_dealerOrderNo = own;
    // Only these two pages have fields for the order's details; on the retrieve page the number
    // alone is enough.
    if (kind == pOfferFromOrder || kind == pOrderModify)
        LoadOrderDetails(m_factoryOrderNo, m_dealerOrderNo, false, QString());
}

void Tfrm_mercedes_go_dialog::offer_search(TGoFunctionPage &p, TPage kind)
{
    // The opener receives the addresses of these locals as untyped pointers. It has to write
    // through them before the call returns and must agree on the types, QString for the texts and
    // int for the customer, because nothing checks them.
    QString offerId = p.offerKey, number = p.offerNumber->text().trimmed(), own, factory;
    int customer = 0;
    if (!TModuleOpeners::Call(this, QStringLiteral("ChooseVehicleOffer"),
                              {number, QString(), QString(), 0, QVariant::fromValue<void *>(&offerId),
                               QVariant::fromValue<void *>(&number), QVariant::fromValue<void *>(&own),
                               QVariant::fromValue<void *>(&factory), QVariant::fromValue<void *>(&customer)},
                              QStringLiteral("vehiclesales")))
        return;
    // The number goes in first: on the order-modify page its change sets the SRSDS box.
    p.offerNumber->setText(number);
    // The key falls back to the number when no id came back, so a chosen offer still counts as
    // chosen in the picker edit.
    p.offerKey = offerId.isEmpty() ? number : offerId;
    m_offerId = offerId;
    m_offerNumber = number;
    if (customer > 0) {
        m_customerId = customer;
        ShowCustomer();
    }
    // The order is looked up by the offer number alone; the empty order numbers keep the previous
    // order out of the query.
    if (kind == pOrderModify)
        LoadOrderDetails(QString(), QString(), false, number);
}

void Tfrm_mercedes_go_dialog::classificationChanged(TGoFunctionPage &p, bool stockPage)
{
    p.classification->setToolTip(p.classification->currentText());
    // The stock order page has neither the dates nor the customer fields, so there is nothing to
    // mark.
    if (stockPage)
        return;
    // Only a customer's order needs its dates.
    const bool customer = GoOrderClassificationCode(p.classification->currentIndex()) == u"K";
    // Changing from K to B takes the required mark off the three dates, and changing back to K
    // sets it again. The other fields below are never required by the class.
    for (QLineEdit *e : {p.requestFrom, p.requestUntil, p.orderDate})
        goRequired(e, customer);
    for (QLineEdit *e : {p.destinationKey, p.dealerOrderNo, p.firstName, p.lastName, p.company, p.country,
                         p.postcode, p.city, p.phone, p.fleetCode})
        goRequired(e, false);
    goRequired(p.street, false);
}

// The configuration comes either from an offer or from a chosen XML file. With the box ticked, the
// offer number loses its required mark and is disabled while the file edit is enabled; unticking
// reverses this.
void Tfrm_mercedes_go_dialog::newConfigurationClick(TGoFunctionPage &p)
{
    const bool on = p.newConfig->isChecked();
    goRequired(p.offerNumber, !on);
    p.offerNumber->setEnabled(!on);
    p.goXmlFile->setEnabled(on);
}

void Tfrm_mercedes_go_dialog::chooseGoXmlFile(TGoFunctionPage &p)
{
    const QString file = ChooseGoXmlFile(this, false, m_importDir, QString());
    if (file.isEmpty())
        return;
    // The file's content is also loaded into the prepared XML memo of the debug area. Cancelling
    // the choice changes neither the path nor the memo.
    p.goXmlFile->setText(file);
    QString text;
    if (LoadXmlFile(file, text))
        memo_prepared->setPlainText(text);
}

// Makes one function current, both at opening and from the menu. Code 0 becomes 2, so
// m_currentCode never holds 0 after this. The connection tab is not among the hidden pages and
// stays reachable.
void Tfrm_mercedes_go_dialog::SelectGoFunction(int code)
{
    if (code == 0)
        code = 2;
    m_currentCode = code;
    const TPage kind = PageOfCode(code);
    for (int i = 0; i < PageCount; ++i)
        pctrl->setTabVisible(pctrl->indexOf(pages[i].page), false);
    TGoFunctionPage &p = pages[kind];
    pctrl->setTabVisible(pctrl->indexOf(p.page), true);
    const QString destination = eb_destination_key->text();
    // Fills only an empty destination key, so one that came with an order is kept.
    auto defaultDestination = [&] {
        if (p.destinationKey && p.destinationKey->text().isEmpty())
            p.destinationKey->setText(destination);
    };
    // Without "always" the default goes in only while no class is chosen. Codes 13 and 14 turn a
    // stock order into a customer order and back, so they force the class: an order loaded with B
    // opens under code 13 with K.
    auto defaultClass = [&](const char *letter, bool always) {
        if (always || p.classification->currentIndex() < 0)
            p.classification->setCurrentIndex(GoOrderClassificationIndex(QLatin1String(letter)));
    };
    switch (code) {
    case 5:
    case 11:
        defaultDestination();
        break;
    case 7:
        defaultClass("K", false);
        defaultDestination();
        if (p.orderDate->text().isEmpty())
            p.orderDate->setText(qiro::ClockNow().date().toString(QStringLiteral("yyyy.MM.dd")));
        break;
    case 8:
        defaultClass("B", false);
        defaultDestination();
        break;
    case 9:
        defaultClass("K", false);
        defaultDestination();
        break;
    case 12:
        defaultClass("K", false);
        defaultDestination();
        break;
    case 13:
        defaultClass("K", true);
        defaultDestination();
        break;
    case 14:
        defaultClass("B", true);
        defaultDestination();
        break;
    default:
        if (GoCodeNeedsNoPortal(code))
            set_buttons_enabled_state();
        break;
    }
    // The function's tab is moved to the front because startClick returns to it by index 0 from
    // the connection page.
    pctrl->tabBar()->moveTab(pctrl->indexOf(p.page), 0);
    pctrl->setCurrentWidget(p.page);
    // A function that needs the portal opens on the connection page while there is no session.
    // Before the panel is shown the focus is not set here; showEvent takes care of it.
    if (eb_PortalSessionId->text().isEmpty() && !GoCodeNeedsNoPortal(code)) {
        pctrl->setCurrentWidget(tsConnection);
        if (isVisible())
            (eb_user_id->text().isEmpty() ? static_cast<QWidget *>(eb_user_id) : btnConnect)->setFocus();
    } else if (isVisible()) {
        // The later conditions override the earlier ones. Code 12 first gets the offer number and
        // then the factory order number, and code 17 ends at the online code. A page that has none
        // of these fields leaves the pointer null, and the focus stays where it is.
        QWidget *first = p.offerNumber ? p.offerNumber : p.baumuster;
        if (code == 5 || code == 11 || code >= 12)
            first = p.factoryOrderNo && !p.factoryOrderNo->isHidden() ? p.factoryOrderNo : first;
        if (code == 6 || code == 10 || code == 2)
            first = p.baumuster;
        if (code == 16)
            first = p.dateFrom;
        if (code == 17)
            first = p.onlineCode;
        if (first)
            first->setFocus();
    }
    SetTabCaptions(code);
    set_buttons_enabled_state();
}

void Tfrm_mercedes_go_dialog::SetTabCaptions(int code)
{
    // All captions go back to their general text first. Otherwise a special one would remain on
    // its tab after a change of function, for example from 10 to 6, which share a page.
    for (TGoFunctionPage &p : pages)
        pctrl->setTabText(pctrl->indexOf(p.page), goText(p.textId, p.caption));
    auto rename = [this](TPage kind, int id, const char *text) {
        pctrl->setTabText(pctrl->indexOf(pages[kind].page), goText(id, text));
    };
    if (code == 10)
        rename(pNationalStock, 4300434, "Rendelés készítés országos készletből");
    if (code == 11)
        rename(pOfferFromOrder, 4300433, "Rendelés módosítás (konfiguráció)");
    if (code == 12)
        rename(pOrderModify, 4300387, "Rendelés módosítás (Order info/Dealer trades)");
    if (code == 13)
        rename(pOrderModify, 4300409, "Rendelés módosítás (készletes --> vevői)");
    if (code == 14)
        rename(pOrderModify, 4300410, "Rendelés módosítás (vevői --> készletes)");
}

// Reads the two id edits and the current code and sets everything that depends on them: buttons,
// status text, blinking and default button. It has no state of its own, so an extra call does no
// harm, while a forgotten one leaves buttons that do not fit the sessions.
void Tfrm_mercedes_go_dialog::set_buttons_enabled_state()
{
    const bool portal = !eb_PortalSessionId->text().trimmed().isEmpty();
    const bool dialog = !eb_DialogSessionId->text().trimmed().isEmpty();
    const TGoButtonStates s = GoButtonStatesFor(portal, dialog, m_currentCode);
    lblStatus->setText(portal ? goText(4300389, "Connected") : goText(4300390, "Disconnected"));
    lblStatus->setStyleSheet(portal ? QStringLiteral("color: green") : QStringLiteral("color: red"));
    btnConnect->setEnabled(s.connect);
    btnDisconnect->setEnabled(s.disconnect);
    btnStart->setEnabled(s.start);
    btnGetData->setEnabled(s.takeData);
    btnCloseGo->setEnabled(s.closeWindow);
    if (s.takeData)
        timerGetDialogData->start();
    else
        timerGetDialogData->stop();
    // The timer may have stopped in its red phase, so the colour is cleared here in every case.
    btnGetData->setStyleSheet(QString());
    // The list follows the order of work. A dialog has one default button, so when several are
    // enabled the last of them takes it, taking the data before starting and starting before
    // connecting.
    for (QPushButton *b : {btnConnect, btnStart, btnGetData})
        b->setDefault(b->isEnabled());
    if (isVisible())
        focusSessionButton();
}

void Tfrm_mercedes_go_dialog::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // While the panel was still hidden no focus could be placed on a session button. It is done
    // now, unless a field already holds the focus; the close button does not count, since Enter
    // would then close the panel.
    QWidget *focused = focusWidget();
    if (!focused || focused == b_close)
        focusSessionButton();
}

void Tfrm_mercedes_go_dialog::focusSessionButton()
{
    QPushButton *target = nullptr;
    // The last match wins, as with the default button. isVisibleTo is false for a button on a tab
    // that is not in front, so the connect button is taken only while the connection page is
    // shown.
    for (QPushButton *b : {btnConnect, btnStart, btnGetData})
        if (b->isEnabled() && b->isVisibleTo(this))
            target = b;
    if (target)
        target->setFocus();
}

// The style sheet itself is the blink state: each tick of one second turns empty into red or red
// into empty, so a full cycle takes two seconds.
void Tfrm_mercedes_go_dialog::timerGetDialogDataTimer()
{
    // The caption blinks red while a GO window waits for its data to be taken.
    btnGetData->setStyleSheet(btnGetData->styleSheet().isEmpty() ? QStringLiteral("color: red") : QString());
}

void Tfrm_mercedes_go_dialog::chk_show_debug_windowClick()
{
    const bool on = chk_show_debug_window->isChecked();
    pctrlDebug->setVisible(on);
    cmb_test_case->setVisible(on);
    lblTestCase->setVisible(on);
    // With the debug area the panel keeps its width and grows to a height of 630. Without it the
    // panel returns to 600 by 370, the size set when it was built.
    if (on)
        resize(width(), 630);
    else
        resize(600, 370);
    // Turning the debug window off locks the address fields again on pages with a chosen customer;
    // pages without one stay editable.
    for (TGoFunctionPage &p : pages)
        if (p.firstName) {
            const bool editable = on || p.customerId <= 0;
            for (QLineEdit *e : {p.firstName, p.lastName, p.company, p.country, p.postcode, p.city, p.phone,
                                 p.fleetCode})
                e->setReadOnly(!editable);
            p.street->setReadOnly(!editable);
        }
}

void Tfrm_mercedes_go_dialog::rgrp_mb_go_dll_typeClick(bool atOpening)
{
    // At opening a path already present wins over the library type. A click on a type does replace
    // the path, and through the edit's change signal also the one in the bridge settings.
    if (atOpening && !filee_go_dll_path->text().isEmpty())
        return;
    if (rb_dll_production->isChecked())
        filee_go_dll_path->setText(QStringLiteral("DMSGODialogIntegration.dll"));
    else if (rb_dll_simulation->isChecked())
        filee_go_dll_path->setText(QStringLiteral("GO_Simulation.dll"));
    else
        filee_go_dll_path->clear();
}

QString Tfrm_mercedes_go_dialog::labelOf(QWidget *field) const
{
    const auto it = m_labels.find(field);
    // Removes the ampersand that marks a shortcut key in a label, which would otherwise show up in
    // messages. A field without an entry gives an empty text.
    return it == m_labels.end() ? QString() : QString(it->second).remove(u'&');
}

// The text is passed apart from the field, because edits, combo boxes and dates yield it in
// different ways. An empty label is looked up through labelOf. The focus moves only to a visible
// field, since one on a tab behind could not be seen.
bool Tfrm_mercedes_go_dialog::requireText(QWidget *field, const QString &text, const QString &label)
{
    if (!text.trimmed().isEmpty())
        return true;
    AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s kötelezo!")), {label.isEmpty() ? labelOf(field) : label}),
                  mtWarning, mbOK);
    if (field->isVisible())
        field->setFocus();
    return false;
}

bool Tfrm_mercedes_go_dialog::requireDate(QLineEdit *field)
{
    // An unreadable date is treated like a missing one: "2024.13.01" has no month 13, so an empty
    // text goes to requireText and the user gets the same message as for a blank field.
    const QDate date = QDate::fromString(field->text().trimmed(), QStringLiteral("yyyy.MM.dd"));
    return requireText(field, date.isValid() ? field->text() : QString(), QString());
}

bool Tfrm_mercedes_go_dialog::goCall(const QString &function, const QVariant &request, QVariant &result,
                                     const QString &tag)
{
    // Path and logging are taken from the screen at the moment of the call, so a change there
    // counts at once, before any connect has stored it. The tag is the transaction for opening a
    // dialog and reading its data, and empty for the other session calls.
    return RunGoDllFunction(function, request, result, filee_go_dll_path->text(), chk_log_xml->isChecked(), tag,
                            false);
}

void Tfrm_mercedes_go_dialog::ShowXmlExchange(const QVariant &result)
{
    auto show = [&](const char *member, QCheckBox *format, QPlainTextEdit *memo) {
        // A member missing from the answer keeps the memo's present text. With the format box
        // ticked, the text is laid out again on each call, whether it is new or kept.
        QString value = JsonReadStr(result, QLatin1String(member), memo->toPlainText());
        if (!value.isEmpty() && format->isChecked()) {
            QString pretty;
            MakeXmlPretty(value, pretty);
            value = pretty;
        }
        memo->setPlainText(value);
    };
    show("xml_in", chk_format_request, memo_request);
    show("xml_out", chk_format_response, memo_response);
}

void Tfrm_mercedes_go_dialog::saveMemo(QPlainTextEdit *memo, const char *suffix)
{
    const QString testCase = cmb_test_case->currentText().trimmed();
    const QString name = (testCase.isEmpty() ? QString() : testCase + u'.') + QLatin1String(suffix);
    // When an export folder is known, the proposed name is placed in it. An empty answer from the
    // dialog means that nothing is written.
    const QString file = ChooseGoXmlFile(this, true, m_exportDir,
                                         m_exportDir.isEmpty() ? name : QDir(m_exportDir).filePath(name));
    if (!file.isEmpty())
        SaveXmlFile(file, memo->toPlainText());
}

// Checks the access parameters and the three required fields before the library is called. The
// values on the screen become shared settings and profile entries only after the session was
// created, so a failed attempt does not overwrite those that worked.
void Tfrm_mercedes_go_dialog::connectClick()
{
    if (!MercedesGoSrsdsConfigured(false))
        return;
    for (QWidget *field : {static_cast<QWidget *>(eb_user_id), static_cast<QWidget *>(cmb_portal_language),
                           static_cast<QWidget *>(cmb_data_language)}) {
        const QString text = field == eb_user_id ? eb_user_id->text() : qobject_cast<QComboBox *>(field)->currentText();
        if (!requireText(field, text, QString()))
            return;
    }
    QVariant request, result;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("Language"), cmb_portal_language->currentText().trimmed());
    JsonPut(request, QStringLiteral("UserId"), eb_user_id->text().trimmed());
    const bool ok = goCall(QStringLiteral("createPortalSessionFunction"), request, result, QString());
    if (ok) {
        GoBridgeSettings &s = GoBridgeSettings::Instance();
        // If the answer brings no id, the one already in the edit is kept. Edit and shared
        // settings get the same value, because later calls read the edit and the next panel reads
        // the settings.
        s.PortalSessionId = JsonReadStr(result, QStringLiteral("PortalSessionId"), eb_PortalSessionId->text());
        eb_PortalSessionId->setText(s.PortalSessionId);
        s.DllFileName = filee_go_dll_path->text();
        s.PortalUserId = eb_user_id->text().trimmed();
        s.PortalLanguage = cmb_portal_language->currentText().trimmed();
        s.DataLanguage = cmb_data_language->currentText().trimmed();
        s.DealerNo = eb_dealer_no->text().trimmed();
        s.DestinationKey = eb_destination_key->text().trimmed();
        s.LogXml = chk_log_xml->isChecked();
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->ProfileWriteString(kPanelSection, QStringLiteral("mb_go_dll_filename"), s.DllFileName);
            dm->ProfileWriteString(kPanelSection, QStringLiteral("mb_go_portal_user_id"), s.PortalUserId);
            dm->ProfileWriteString(kPanelSection, QStringLiteral("mb_go_portal_language"), s.PortalLanguage);
            dm->ProfileWriteString(kPanelSection, QStringLiteral("mb_go_data_language"), s.DataLanguage);
            dm->ProfileWriteString(kPanelSection, QStringLiteral("mb_go_dealer_no"), s.DealerNo);
            dm->ProfileWriteString(kPanelSection, QStringLiteral("mb_go_destination_key"), s.DestinationKey);
            dm->ProfileWriteBool(kPanelSection, QStringLiteral("mb_go_log_xml"), s.LogXml);
        }
        ShowXmlExchange(result);
        // Only a connect made from the connection page leads on to the function the panel was
        // opened for; elsewhere the user stays on the current page.
        if (pctrl->currentWidget() == tsConnection && !s.PortalSessionId.isEmpty())
            SelectGoFunction(m_openingCode);
    }
    set_buttons_enabled_state();
}

bool Tfrm_mercedes_go_dialog::ClosePortalSession()
{
    // The dialog goes first, because closing it needs the portal session id, which is given up
    // below.
    if (!eb_DialogSessionId->text().trimmed().isEmpty())
        CloseDialogSession();
    bool ok = true;
    GoBridgeSettings &s = GoBridgeSettings::Instance();
    const QString portal = eb_PortalSessionId->text().trimmed();
    if (!portal.isEmpty()) {
        QVariant request, result;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("PortalSessionId"), portal);
        ok = goCall(QStringLiteral("closePortalSessionFunction"), request, result, QString());
        if (ok)
            ShowXmlExchange(result);
    }
    // Forgotten also after a failed close: the library has let the session go with it.
    s.PortalSessionId.clear();
    eb_DialogSessionId->clear();
    eb_PortalSessionId->clear();
    set_buttons_enabled_state();
    return ok;
}

bool Tfrm_mercedes_go_dialog::CreateDialogSession(const QString &transaction, QVariant request)
{
    // The request is the function's own copy, and the caller's members stay in it beside the
    // session id and the transaction. A caller with nothing to add can pass an empty value and
    // gets a new document.
    if (!qiro::holdsDocument(request))
        JsonNewObject(request);
    JsonPut(request, QStringLiteral("PortalSessionId"), eb_PortalSessionId->text().trimmed());
    JsonPut(request, QStringLiteral("BusinessTransactionId"), transaction);
    QVariant result;
    const bool ok = goCall(QStringLiteral("createDialogSessionFunction"), request, result, transaction);
    if (ok) {
        // The id in this edit is what marks a GO window as open: reading the data, moving it to
        // the front and closing it all depend on it.
        eb_DialogSessionId->setText(JsonReadStr(result, QStringLiteral("DialogSessionId"), eb_DialogSessionId->text()));
        ShowXmlExchange(result);
    }
    set_buttons_enabled_state();
    return ok;
}

bool Tfrm_mercedes_go_dialog::GetDialogData(const QString &transaction, QVariant &result)
{
    QVariant request;
    JsonNewObject(request);
    JsonPut(request, QStringLiteral("PortalSessionId"), eb_PortalSessionId->text().trimmed());
    JsonPut(request, QStringLiteral("DialogSessionId"), eb_DialogSessionId->text().trimmed());
    JsonPut(request, QStringLiteral("BusinessTransactionId"), transaction);
    bool ok = goCall(QStringLiteral("getDialogDataFunction"), request, result, transaction);
    if (ok) {
        // The data counts only once the GO window is closed too.
        QVariant data = result;
        ok = CloseDialogSession();
        if (ok) {
            eb_DialogSessionId->clear();
            ShowXmlExchange(data);
        }
        result = data;
    }
    set_buttons_enabled_state();
    return ok;
}

// Shared by closing and moving to the front. Without a dialog id there is nothing to do and it
// counts as success, so callers need not check first. A failed close keeps the id, so it can be
// tried again, unlike the portal session, which is forgotten either way.
bool Tfrm_mercedes_go_dialog::dialogWindowCall(const char *function, bool closes)
{
    bool ok = true;
    if (!eb_DialogSessionId->text().trimmed().isEmpty()) {
        QVariant request, result;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("PortalSessionId"), eb_PortalSessionId->text().trimmed());
        JsonPut(request, QStringLiteral("DialogSessionId"), eb_DialogSessionId->text().trimmed());
        ok = goCall(QLatin1String(function), request, result, QString());
        if (ok) {
            if (closes)
                eb_DialogSessionId->clear();
            ShowXmlExchange(result);
        }
    }
    set_buttons_enabled_state();
    return ok;
}

bool Tfrm_mercedes_go_dialog::CloseDialogSession()
{
    return dialogWindowCall("closeDialogSessionFunction", true);
}

bool Tfrm_mercedes_go_dialog::MoveDialogToFront()
{
    return dialogWindowCall("moveToFrontFunction", false);
}

void Tfrm_mercedes_go_dialog::startClick()
{
    // Functions that work without the portal pass this check, the same exception by which
    // SelectGoFunction does not send them to the connection page.
    if (eb_PortalSessionId->text().trimmed().isEmpty() && !GoCodeNeedsNoPortal(m_currentCode)) {
        AppMessageDlg(GetLangText(4300396, QStringLiteral("Daimler Go Dialog Box not connected, please login first!")),
                      mtWarning, mbOK);
        eb_user_id->setFocus();
        return;
    }
    // From the connection page the first click only brings the function's tab to the front, so the
    // user sees its fields; a second click runs it.
    if (pctrl->currentWidget() == tsConnection) {
        pctrl->setCurrentIndex(0);
        return;
    }
    // Codes that share a starter are told apart inside it by the code passed along. Codes 5 and 11
    // go to startFromOrder without an argument, so that one has to rely on the panel's own state.
    // A new code needs a branch here as well as in PageOfCode.
    switch (m_currentCode) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 10:
        startOfferFunction(m_currentCode);
        break;
    case 5:
    case 11:
        startFromOrder();
        break;
    case 7:
    case 8:
    case 9:
        startOrderCreate(m_currentCode);
        break;
    case 12:
    case 13:
    case 14:
        startOrderChange(m_currentCode);
        break;
    case 15:
        runRetrieveOrders();
        break;
    case 16:
        runOrderStatuses();
        break;
    case 17:
        runVcsCode();
        break;
    default:
        break;
    }
}

// Unlike the start, this makes no exception for functions without a portal: both session ids must
// be present, because the data is read from an open GO window.
void Tfrm_mercedes_go_dialog::getDataClick()
{
    if (eb_PortalSessionId->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(4300396, QStringLiteral("Daimler Go Dialog Box not connected, please login first!")),
                      mtWarning, mbOK);
        eb_user_id->setFocus();
        return;
    }
    if (eb_DialogSessionId->text().trimmed().isEmpty()) {
        AppMessageDlg(GetLangText(4300397, QStringLiteral("DialogSessionId must not be empty!")), mtWarning, mbOK);
        eb_DialogSessionId->setFocus();
        return;
    }
    if (pctrl->currentWidget() != tsConnection)
        takeData(m_currentCode);
    // A panel opened for a single function closes itself when its work is done: the import
    // succeeded and the button is disabled because no data is left to take. With the function menu
    // shown, the panel stays open for the next one.
    if (btnGoFunctions->isHidden() && !btnGetData->isEnabled() && m_success)
        b_close->click();
}
