#include "interfaces/mercedes_go/godlltest.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/screenroom.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "interfaces/mercedes_go/gobridge.h"
#include "interfaces/mercedes_go/gopanel.h"
#include "interfaces/mercedes_go/goxml.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kFunctions[] = {"createPortalSessionFunction", "createDialogSessionFunction",
                                  "getDialogDataFunction",       "closeDialogSessionFunction",
                                  "closePortalSessionFunction",  "moveToFrontFunction"};
const char *const kTransactions[] = {"CONFGOFR", "CONFGOFR", "CONFORDE", "ROMCREAT", "ROMCHANG", "ROMCREAM", "SEASTKMA"};
// The window's own date format of the sample dates and the typed ones.
const QString kDateFormat = QStringLiteral("yyyy.MM.dd");

QButtonGroup *radioGroup(QGroupBox *box, const QStringList &captions)
{
    auto *group = new QButtonGroup(box);
    auto *layout = new QVBoxLayout(box);
    layout->setSpacing(1);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), box);
        group->addButton(button, i);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}

QPushButton *button(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// The manufacturer's certification cases and the sample values each fills.
struct TGoTestCase
{
    const char *code;
    int transaction;
    const char *baumuster, *nationalType, *dealerNo, *dealerOrderNo, *factoryOrderNo, *factoryOrderVersion,
        *orderStock, *orderDate, *requestFrom, *requestUntil;
    const char *company, *first, *last, *country, *city, *postalCode, *street, *phone, *fleet;
    const char *destinationKey = "";
};

const TGoTestCase kCases[] = {
    {"1-COFF-03", 0, "2050421", "", "HU41001", "", "0123456789", "1", "", "2026.03.16", "", "", "", "", "", "", "", "",
     "", "", "", "HU"},
    {"1-COFF-06", 0, "2173821", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    {"1-COFF-10", 2, "2050421", "", "", "", "#0123456790", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    {"1-CORD-01", 0, "2050421", "205042113", "HU41001", "", "", "", "1", "2026.03.16", "2026.05.04", "2026.05.29", "",
     "Péter", "Kovács", "HU", "Budapest", "1117", "Október huszonharmadika u. 8.", "+36 1 234 5678", ""},
    {"1-CORD-02", 0, "2130041", "", "HU41001", "", "", "", "2", "2026.03.16", "2026.06.01", "2026.06.30",
     "Duna Autó Kft.", "", "", "HU", "Győr", "9027", "Ipar utca 12.\nB épület", "+36 96 555 010", "FL-004711"},
    {"1-CORD-03", 0, "2470871", "", "HU41001", "", "", "", "1", "", "", "", "", "", "", "", "", "", "", "", ""},
    {"1-CORD-04", 4, "2050421", "", "HU41001", "VO-2026-0042", "0123456791", "2", "1", "2026.03.16", "2026.05.04",
     "2026.05.29", "", "Anna", "Szabó", "HU", "Debrecen", "4025", "Piac utca 20.", "+36 52 555 020", ""},
    {"1-CORD-05", 2, "2050421", "205042113", "HU41001", "", "0123456792", "3", "1", "", "", "", "", "", "", "", "", "",
     "", "", ""},
    {"1-CORD-06", 0, "2130041", "213004113", "HU41001", "", "", "", "2", "2026.03.16", "2026.06.01", "2026.06.30",
     "Tisza Flotta Zrt.", "", "", "HU", "Szeged", "6720", "Kárász utca 5.", "+36 62 555 030", "FL-004712"},
    {"1-CORD-11", 4, "2050421", "", "HU41001", "", "0123456793", "1", "1", "2026.03.16", "2026.05.04", "2026.05.29", "",
     "", "", "", "", "", "", "", ""},
    {"1-CORD-13", 4, "2050421", "", "HU41001", "VO-2026-0043", "0123456794", "2", "1", "", "", "", "", "", "", "", "",
     "", "", "", ""},
};

// The configurator faults the certification asks the window to show without calling it.
struct TGoSimulatedFault
{
    const char *code, *service, *faultCode, *message;
};
const TGoSimulatedFault kFaults[] = {
    {"1-RO-17", "SRSDS.GetDataByDescriptor", "axis2ns1:Server", "Internal Error"},
    {"1-RO-18", "SRSDS.GetDataByDescriptor", "axis2ns1:Server.securityException",
     "CWWSS6500E: There is no caller identity candidate that can be used to login."},
    {"1-RO-19", "SRSDS.GetDataByDescriptor", "STARCDS000900",
     "The referenced object cannot be found (e. g. for read or delete operations)"},
};

} // namespace

Tfrm_mercedes_go_dll_test::Tfrm_mercedes_go_dll_test(QWidget *owner) : TZForm(owner)
{
    // Designed for a larger screen: on a small one what does not fit scrolls.
    SetScrollWhenTooLarge(true);
    setObjectName(QStringLiteral("frm_mercedes_go_dll_test"));
    setWindowTitle(QStringLiteral("Mercedes GO DLL teszt"));
    buildWindow();
}

QString Tfrm_mercedes_go_dll_test::FunctionName(int item)
{
    return item >= 0 && item < 6 ? QLatin1String(kFunctions[item]) : QString();
}

QString Tfrm_mercedes_go_dll_test::TransactionId(int item)
{
    return item >= 0 && item < 7 ? QLatin1String(kTransactions[item]) : QString();
}

int Tfrm_mercedes_go_dll_test::FunctionItem() const { return m_func->checkedId(); }
int Tfrm_mercedes_go_dll_test::TransactionItem() const { return m_sub->checkedId(); }

void Tfrm_mercedes_go_dll_test::SetFunctionItem(int item)
{
    if (QAbstractButton *b = m_func->button(item))
        b->setChecked(true);
    rgrp_mb_go_func_typeClick();
}

void Tfrm_mercedes_go_dll_test::SetTransactionItem(int item)
{
    if (QAbstractButton *b = m_sub->button(item))
        b->setChecked(true);
}

void Tfrm_mercedes_go_dll_test::buildWindow()
{
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto memo = [this](const char *name) {
        auto *m = new QPlainTextEdit(this);
        m->setObjectName(QLatin1String(name));
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        return m;
    };
    auto *top = new QHBoxLayout;
    rgrp_mb_go_func_type = new QGroupBox(QStringLiteral("GO DLL &funkciók"), this);
    rgrp_mb_go_func_type->setObjectName(QStringLiteral("rgrp_mb_go_func_type"));
    m_func = radioGroup(rgrp_mb_go_func_type,
                        {QStringLiteral("createPortalSession"), QStringLiteral("createDialogSession"),
                         QStringLiteral("getDialogData"), QStringLiteral("closeDialogSession"),
                         QStringLiteral("closePortalSession"), QStringLiteral("moveToFront")});
    rgrp_mb_go_sub_func_type = new QGroupBox(QStringLiteral("GO üzleti tranzakciók"), this);
    rgrp_mb_go_sub_func_type->setObjectName(QStringLiteral("rgrp_mb_go_sub_func_type"));
    m_sub = radioGroup(rgrp_mb_go_sub_func_type,
                       {QStringLiteral("SF-&1 Ajánlat készítése (CONFGOFR)"), QStringLiteral("SF-&2 Ajánlat módosítása (CONFGOFR)"),
                        QStringLiteral("SF-&3 Rendelés módosítása (CONFORDE-ROMCHANG)"),
                        QStringLiteral("SF-&4 Új rendelés (ROMCREAT)"), QStringLiteral("SF-&5 Rendelés változtatása (ROMCHANG)"),
                        QStringLiteral("SF-&6 Több rendelés készítése (ROMCREAM)"),
                        QStringLiteral("SF-&7 Piaci készlet keresése (SEASTKMA)")});
    auto *left = new QVBoxLayout;
    rgrp_mb_go_dll_type = new QGroupBox(QStringLiteral("GO DLL &típusa"), this);
    rgrp_mb_go_dll_type->setObjectName(QStringLiteral("rgrp_mb_go_dll_type"));
    m_dll = radioGroup(rgrp_mb_go_dll_type, {QStringLiteral("GO éles DLL"), QStringLiteral("GO szimulációs DLL")});
    left->addWidget(rgrp_mb_go_dll_type);
    left->addWidget(rgrp_mb_go_func_type);
    top->addLayout(left);
    top->addWidget(rgrp_mb_go_sub_func_type);

    auto *session = new QFormLayout;
    filee_go_dll_path = new TZFilenameEdit(this);
    filee_go_dll_path->setObjectName(QStringLiteral("filee_go_dll_path"));
    session->addRow(QStringLiteral("GO DLL fájl"), filee_go_dll_path);
    eb_godealerno = edit("eb_godealerno");
    session->addRow(QStringLiteral("GO dealerszám"), eb_godealerno);
    eb_Language = edit("eb_Language");
    eb_Language->setText(QStringLiteral("en"));
    session->addRow(GetLangText(1001030, QStringLiteral("Nyelv")), eb_Language);
    eb_UserId = edit("eb_UserId");
    session->addRow(QStringLiteral("Felhasználó azonosító"), eb_UserId);
    eb_PortalSessionId = edit("eb_PortalSessionId");
    session->addRow(QStringLiteral("Portál munkamenet azonosító"), eb_PortalSessionId);
    eb_DialogSessionId = edit("eb_DialogSessionId");
    session->addRow(QStringLiteral("Dialógus munkamenet azonosító"), eb_DialogSessionId);
    eb_test_case_code = new QComboBox(this);
    eb_test_case_code->setObjectName(QStringLiteral("eb_test_case_code"));
    eb_test_case_code->setEditable(true);
    eb_test_case_code->setInsertPolicy(QComboBox::NoInsert);
    for (const char *code : {"1-COFF-03", "1-COFF-06", "1-COFF-10", "1-CORD-01", "1-CORD-02", "1-CORD-03", "1-CORD-04",
                             "1-CORD-05", "1-CORD-06", "1-CORD-13", "1-RO-17", "1-RO-18", "1-RO-19", ""})
        eb_test_case_code->addItem(QLatin1String(code));
    eb_test_case_code->setCurrentIndex(eb_test_case_code->count() - 1);
    session->addRow(QStringLiteral("Teszteset"), eb_test_case_code);
    stt_status = new QLabel(GetLangText(4300390, QStringLiteral("Nincs kapcsolat")), this);
    stt_status->setObjectName(QStringLiteral("stt_status"));
    bbtn_connect = button(this, "bbtn_connect", GetLangText(-30182, QStringLiteral("&Kapcsolódás")));
    bbtn_disconnect = button(this, "bbtn_disconnect", GetLangText(-30180, QStringLiteral("Kapcsolat &bontása")));
    bbtn_disconnect->setEnabled(false);
    auto *connectRow = new QHBoxLayout;
    connectRow->addWidget(bbtn_connect);
    connectRow->addWidget(bbtn_disconnect);
    connectRow->addWidget(stt_status, 1);
    session->addRow(connectRow);
    auto *sessionColumn = new QVBoxLayout;
    sessionColumn->addLayout(session);
    top->addLayout(sessionColumn, 1);

    auto *transactions = new QGridLayout;
    bbtn_create_offer = button(this, "bbtn_create_offer", QStringLiteral("SF-1 Ajánlat készítése"));
    bbtn_create_order = button(this, "bbtn_create_order", QStringLiteral("SF-4 Új rendelés"));
    bbtn_create_multiple_orders = button(this, "bbtn_create_multiple_orders", QStringLiteral("SF-6 Több rendelés készítése"));
    bbtn_search_market_stock = button(this, "bbtn_search_market_stock", QStringLiteral("SF-7 Piaci készlet keresése"));
    transactionButtons = {bbtn_create_offer, bbtn_create_order, bbtn_create_multiple_orders, bbtn_search_market_stock};
    for (int i = 0; i < transactionButtons.size(); ++i) {
        QPushButton *get = button(this, "bbtn_create_offer_get_data", QStringLiteral("Adat betöltés"));
        get->setObjectName(QStringLiteral("bbtn_get_data_%1").arg(i));
        getDataButtons << get;
        transactions->addWidget(transactionButtons.at(i), i, 0);
        transactions->addWidget(get, i, 1);
        transactionButtons.at(i)->setEnabled(false);
        get->setEnabled(false);
        connect(transactionButtons.at(i), &QPushButton::clicked, this, [this, i] { transactionClick(i); });
        connect(get, &QPushButton::clicked, this, [this, i] { getDataClick(i); });
    }
    sessionColumn->addLayout(transactions);
    sessionColumn->addStretch();

    // The order and the customer fields, each in two columns.
    auto *fields = new QHBoxLayout;
    auto *orderLeft = new QFormLayout, *orderRight = new QFormLayout;
    auto *customerLeft = new QFormLayout, *customerRight = new QFormLayout;
    int orderRows = 0, customerRows = 0;
    const auto row = [&](QFormLayout *form, QLineEdit *&e, const char *name, int id, const char *caption) {
        e = edit(name);
        form->addRow(GetLangText(id, QString::fromUtf8(caption)), e);
    };
    const auto orderRow = [&](QLineEdit *&e, const char *name, int id, const char *caption) {
        row(orderRows++ < 5 ? orderLeft : orderRight, e, name, id, caption);
    };
    const auto customerRow = [&](QLineEdit *&e, const char *name, int id, const char *caption) {
        row(customerRows++ < 5 ? customerLeft : customerRight, e, name, id, caption);
    };
    orderRow(eb_baumuster, "eb_baumuster", 0, "Baumuster");
    orderRow(eb_nationaltype, "eb_nationaltype", 0, "Nemzeti típus");
    orderRow(eb_factoryorderno, "eb_factoryorderno", 2204536, "Gyári rendeléssz.");
    orderRow(eb_factoryorderversion, "eb_factoryorderversion", 0, "Gyári rendelés változat");
    orderRow(eb_dealerorderno, "eb_dealerorderno", 0, "Dealer rendelésszám");
    orderRow(eb_destinationkey, "eb_destinationkey", 0, "Rendeltetési kulcs");
    orderRow(eb_orderstock, "eb_orderstock", 0, "Rendelési készlet");
    orderRow(datee_orderdate, "datee_orderdate", 1003041, "Rendelés dátum");
    orderRow(datee_customerrequestdate_from, "datee_customerrequestdate_from", 0, "Vevő kért dátuma ettől");
    orderRow(datee_customerrequestdate_until, "datee_customerrequestdate_until", 0, "Vevő kért dátuma eddig");
    for (QLineEdit *date : {datee_orderdate, datee_customerrequestdate_from, datee_customerrequestdate_until})
        date->setPlaceholderText(QStringLiteral("éééé.hh.nn"));
    customerRow(eb_company, "eb_company", 0, "Cég");
    customerRow(eb_first, "eb_first", 0, "Keresztnév");
    customerRow(eb_last, "eb_last", 0, "Vezetéknév");
    customerRow(eb_country, "eb_country", 2102275, "Ország");
    customerRow(eb_city, "eb_city", 2102273, "Város");
    customerRow(eb_postalcode, "eb_postalcode", 0, "Irányítószám");
    mem_street = memo("mem_street");
    mem_street->setMaximumHeight(44);
    customerRight->addRow(QStringLiteral("Utca"), mem_street);
    customerRow(eb_phone, "eb_phone", 4000726, "Telefon");
    customerRow(eb_fleetaccountno, "eb_fleetaccountno", 0, "Flotta ügyfélszám");
    for (QFormLayout *form : {orderLeft, orderRight, customerLeft, customerRight})
        fields->addLayout(form);

    mem_xml_in = memo("mem_xml_in");
    mem_xml_out = memo("mem_xml_out");
    mem_server_response = memo("mem_server_response");
    mem_server_response->setReadOnly(true);
    mem_prepared_xml = memo("mem_prepared_xml");
    chk_call_xml_request = new QCheckBox(QStringLiteral("Automatikusan a DLL hívása előtt"), this);
    chk_call_xml_request->setObjectName(QStringLiteral("chk_call_xml_request"));
    chk_call_xml_response = new QCheckBox(QStringLiteral("Automatikusan a DLL hívása után"), this);
    chk_call_xml_response->setObjectName(QStringLiteral("chk_call_xml_response"));
    chk_format_xml_response = new QCheckBox(QStringLiteral("Kimenő XML tagolása"), this);
    chk_format_xml_response->setObjectName(QStringLiteral("chk_format_xml_response"));
    bbtn_call_dll_func = button(this, "bbtn_call_dll_func", QStringLiteral("&GO DLL funkció hívása"));
    bbtn_call_xml_request = button(this, "bbtn_call_xml_request", QStringLiteral("(&IN) Szerver XML kérés"));
    bbtn_call_xml_response = button(this, "bbtn_call_xml_response", QStringLiteral("(&OUT) Szerver XML válasz"));
    bbtn_load_in_xml_from_file = button(this, "bbtn_load_in_xml_from_file", QStringLiteral("XML betöltése"));
    bbtn_save_in_xml_to_file = button(this, "bbtn_save_in_xml_to_file", QStringLiteral("XML mentése"));
    bbtn_load_out_xml_from_file = button(this, "bbtn_load_out_xml_from_file", QStringLiteral("XML betöltése"));
    bbtn_save_out_xml_to_file = button(this, "bbtn_save_out_xml_to_file", QStringLiteral("XML mentése"));
    bbtn_load_prepared_xml = button(this, "bbtn_load_prepared_xml", QStringLiteral("Betöltés a kimenő XML (válasz) mezőből"));
    auto *memos = new QGridLayout;
    // Each memo under its caption and buttons, its switches on a line of their own.
    const auto memoBox = [&](int row, int column, const char *caption, QPlainTextEdit *m,
                             const QList<QWidget *> &controls, const QList<QWidget *> &switches) {
        auto *box = new QVBoxLayout;
        auto *head = new QHBoxLayout;
        head->addWidget(new QLabel(QString::fromUtf8(caption), this), 1);
        for (QWidget *w : controls)
            head->addWidget(w);
        box->addLayout(head);
        if (!switches.isEmpty()) {
            auto *line = new QHBoxLayout;
            for (QWidget *w : switches)
                line->addWidget(w);
            line->addStretch();
            box->addLayout(line);
        }
        box->addWidget(m, 1);
        memos->addLayout(box, row, column);
    };
    memoBox(0, 0, "Bejövő XML (kérés)", mem_xml_in,
            {bbtn_call_xml_request, bbtn_load_in_xml_from_file, bbtn_save_in_xml_to_file}, {chk_call_xml_request});
    memoBox(0, 1, "Kimenő XML (válasz)", mem_xml_out,
            {bbtn_call_xml_response, bbtn_load_out_xml_from_file, bbtn_save_out_xml_to_file},
            {chk_call_xml_response, chk_format_xml_response});
    memoBox(1, 0, "Szervernaplók", mem_server_response, {bbtn_call_dll_func}, {});
    memoBox(1, 1, "Előkészített XML", mem_prepared_xml, {bbtn_load_prepared_xml}, {});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(fields);
    layout->addLayout(memos, 1);
    resize(1320, 700);
    // Lower than its controls on a laptop's screen: the content scrolls inside the window,
    // which keeps its size.
    ScrollWhatDoesNotFit(this, WindowRoomOnScreen(this));

    connect(m_dll, &QButtonGroup::idClicked, this, [this] { rgrp_mb_go_dll_typeClick(false); });
    connect(m_func, &QButtonGroup::idClicked, this, [this] { rgrp_mb_go_func_typeClick(); });
    connect(bbtn_call_dll_func, &QPushButton::clicked, this, [this] { bbtn_call_dll_funcClick(); });
    connect(bbtn_call_xml_request, &QPushButton::clicked, this, [this] { bbtn_call_xml_requestClick(); });
    connect(bbtn_call_xml_response, &QPushButton::clicked, this, [this] { bbtn_call_xml_responseClick(); });
    connect(chk_format_xml_response, &QCheckBox::clicked, this, [this] { chk_format_xml_responseClick(); });
    connect(bbtn_load_in_xml_from_file, &QPushButton::clicked, this, [this] { loadXml(mem_xml_in); });
    connect(bbtn_load_out_xml_from_file, &QPushButton::clicked, this, [this] { loadXml(mem_xml_out); });
    connect(bbtn_save_in_xml_to_file, &QPushButton::clicked, this, [this] { saveXml(mem_xml_in, "request"); });
    connect(bbtn_save_out_xml_to_file, &QPushButton::clicked, this, [this] { saveXml(mem_xml_out, "response"); });
    connect(bbtn_load_prepared_xml, &QPushButton::clicked, this,
            [this] { mem_prepared_xml->setPlainText(mem_xml_out->toPlainText()); });
    connect(bbtn_connect, &QPushButton::clicked, this, [this] {
        if (eb_PortalSessionId->text().isEmpty()) {
            SetFunctionItem(0);
            bbtn_call_dll_funcClick();
        }
        set_buttons_enabled_state();
    });
    connect(bbtn_disconnect, &QPushButton::clicked, this, [this] {
        if (!eb_PortalSessionId->text().isEmpty()) {
            SetFunctionItem(4);
            bbtn_call_dll_funcClick();
        }
    });
    connect(eb_test_case_code, &QComboBox::activated, this, [this] { eb_test_case_codeCloseUp(); });
    // A case that is not listed (1-CORD-11) is typed and taken with Enter.
    connect(eb_test_case_code->lineEdit(), &QLineEdit::returnPressed, this, [this] { eb_test_case_codeCloseUp(); });
}

bool Tfrm_mercedes_go_dll_test::LoadSettings()
{
    LoadGoSessionSettings();
    const GoBridgeSettings &s = GoBridgeSettings::Instance();
    eb_PortalSessionId->setText(s.PortalSessionId);
    eb_UserId->setText(s.PortalUserId);
    eb_Language->setText(s.PortalLanguage);
    eb_godealerno->setText(s.DealerNo);
    filee_go_dll_path->setText(QString(s.DllFileName).remove(u'"'));
    if (!s.PortalSessionId.isEmpty()) {
        stt_status->setText(QStringLiteral("Kapcsolódva"));
        bbtn_connect->setEnabled(false);
        bbtn_disconnect->setEnabled(true);
    }
    return true;
}

void Tfrm_mercedes_go_dll_test::rgrp_mb_go_dll_typeClick(bool atOpening)
{
    if (atOpening && !filee_go_dll_path->text().trimmed().isEmpty()) {
        filee_go_dll_path->InitialDir = QFileInfo(QString(filee_go_dll_path->text()).remove(u'"')).absolutePath();
        return;
    }
    const QString name = m_dll->checkedId() == 1 ? QStringLiteral("GO_Simulation.dll")
                                                 : QStringLiteral("DMSGODialogIntegration.dll");
    const QString folder = QCoreApplication::applicationDirPath();
    const QString file = QDir(folder).filePath(name);
    // Where the program's folder holds no such file the bare name stays: the bridge takes
    // the simulation library from the module folder and leaves another name to the
    // system loader.
    filee_go_dll_path->setText(QFileInfo::exists(file) ? file : name);
    filee_go_dll_path->InitialDir = folder;
}

void Tfrm_mercedes_go_dll_test::rgrp_mb_go_func_typeClick()
{
    rgrp_mb_go_sub_func_type->setEnabled(FunctionItem() == 1);
}

void Tfrm_mercedes_go_dll_test::set_buttons_enabled_state()
{
    const bool portal = !eb_PortalSessionId->text().isEmpty(), dialog = !eb_DialogSessionId->text().isEmpty();
    for (int i = 0; i < transactionButtons.size(); ++i) {
        transactionButtons.at(i)->setEnabled(portal && !dialog);
        getDataButtons.at(i)->setEnabled(!transactionButtons.at(i)->isEnabled() && dialog);
    }
}

void Tfrm_mercedes_go_dll_test::bbtn_call_dll_funcClick()
{
    const QString testCase = eb_test_case_code->currentText().trimmed();
    for (const TGoSimulatedFault &fault : kFaults) {
        if (testCase != QLatin1String(fault.code))
            continue;
        ShowProgramError(
            GetLangText(4300408, QStringLiteral("Try relaunching the Configurator. If the error persists please "
                                                "contact the dealer system support team."))
                .prepend(QStringLiteral("A communications error has occurred. ")) +
            QStringLiteral("\n\n") +
            FormatB(QStringLiteral("Error while calling \"%s\"!%bCode: %s%bMessage: %s."),
                    {QLatin1String(fault.service), QLatin1String(fault.faultCode), QLatin1String(fault.message)}) +
            QStringLiteral("\n\n") +
            GetLangText(9615010, QStringLiteral("Rendszertámogatás: support@qiro.hu, +36 1 555 0100")));
        return;
    }
    mem_server_response->clear();
    if (chk_call_xml_request->isChecked())
        bbtn_call_xml_requestClick();
    QString out;
    if (!CallGoDllFunction(FunctionName(FunctionItem()), mem_xml_in->toPlainText(), out, filee_go_dll_path->text(),
                           false, QString()))
        return;
    mem_xml_out->setPlainText(out);
    if (out.isEmpty())
        return;
    if (chk_call_xml_response->isChecked())
        bbtn_call_xml_responseClick();
    if (chk_format_xml_response->isChecked())
        chk_format_xml_responseClick();
}

bool Tfrm_mercedes_go_dll_test::readDates(QVariant &details)
{
    const QList<QPair<QLineEdit *, const char *>> dates{{datee_orderdate, "orderdate"},
                                                        {datee_customerrequestdate_from, "customerrequestdate_from"},
                                                        {datee_customerrequestdate_until, "customerrequestdate_until"}};
    for (const auto &[edit, name] : dates) {
        const QString typed = edit->text().trimmed();
        const QDate date = QDate::fromString(typed, kDateFormat);
        if (!typed.isEmpty() && !date.isValid()) {
            AppMessageDlg(FormatB(GetLangText(9615011, QStringLiteral("Hibás dátum: \"%s\" (éééé.hh.nn)")), {typed}),
                          mtWarning, mbOK);
            edit->setFocus();
            return false;
        }
        JsonPut(details, QLatin1String(name), date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    }
    return true;
}

void Tfrm_mercedes_go_dll_test::bbtn_call_xml_requestClick()
{
    const QString function = FunctionName(FunctionItem());
    QVariant request, customer, details;
    JsonNewObject(request);
    JsonNewObject(customer);
    JsonNewObject(details);
    JsonPut(details, QStringLiteral("destinationkey"), eb_destinationkey->text());
    JsonPut(details, QStringLiteral("orderstock"), eb_orderstock->text());
    if (!readDates(details))
        return;
    JsonPut(request, QStringLiteral("function_name"), function);
    JsonPut(request, QStringLiteral("BusinessTransactionId"), TransactionId(TransactionItem()));
    JsonPut(request, QStringLiteral("xml"), mem_xml_in->toPlainText());
    if (!mem_prepared_xml->toPlainText().isEmpty())
        JsonPut(request, QStringLiteral("prepared_xml"), mem_prepared_xml->toPlainText());
    const QList<QPair<const char *, QLineEdit *>> texts{
        {"Language", eb_Language},           {"UserId", eb_UserId},
        {"PortalSessionId", eb_PortalSessionId}, {"DialogSessionId", eb_DialogSessionId},
        {"baumuster", eb_baumuster},         {"nationalType", eb_nationaltype},
        {"factoryorderno", eb_factoryorderno}, {"factoryorderversion", eb_factoryorderversion},
        {"godealerno", eb_godealerno},       {"dealerorderno", eb_dealerorderno}};
    for (const auto &[name, edit] : texts)
        JsonPut(request, QLatin1String(name), edit->text());
    const QList<QPair<const char *, QLineEdit *>> person{
        {"company", eb_company}, {"first", eb_first},           {"last", eb_last}, {"country", eb_country},
        {"city", eb_city},       {"postalcode", eb_postalcode}, {"phone", eb_phone}};
    for (const auto &[name, edit] : person)
        JsonPut(customer, QLatin1String(name), edit->text());
    JsonPut(customer, QStringLiteral("street"), mem_street->toPlainText());
    JsonPut(customer, QStringLiteral("fleetaccountno"), eb_fleetaccountno->text());
    JsonPut(request, QStringLiteral("customer"), customer);
    JsonPut(request, QStringLiteral("orderdetails"), details);
    QString xml;
    if (ExecGoRequestCallDll(function, request, xml))
        mem_xml_in->setPlainText(xml);
}

void Tfrm_mercedes_go_dll_test::bbtn_call_xml_responseClick()
{
    const QString function = FunctionName(FunctionItem());
    QVariant response, result;
    JsonNewObject(response);
    JsonPut(response, QStringLiteral("function_name"), function);
    JsonPut(response, QStringLiteral("BusinessTransactionId"), TransactionId(TransactionItem()));
    JsonPut(response, QStringLiteral("xml"), mem_xml_out->toPlainText());
    if (!ExecGoResponseCallDll(function, response, result))
        return;
    mem_server_response->setPlainText(qiro::toJsonText(result));
    GoBridgeSettings &s = GoBridgeSettings::Instance();
    if (function == QLatin1String(kFunctions[0])) {
        s.PortalSessionId = JsonReadStr(result, QStringLiteral("PortalSessionId"), eb_PortalSessionId->text());
        s.PortalUserId = eb_UserId->text();
        s.PortalLanguage = s.DataLanguage = eb_Language->text();
        if (eb_PortalSessionId->text().isEmpty()) {
            stt_status->setText(QStringLiteral("Kapcsolódva"));
            bbtn_connect->setEnabled(false);
            bbtn_disconnect->setEnabled(true);
        }
        eb_PortalSessionId->setText(s.PortalSessionId);
    } else if (function == QLatin1String(kFunctions[1])) {
        eb_DialogSessionId->setText(
            JsonReadStr(result, QStringLiteral("DialogSessionId"), eb_DialogSessionId->text()));
    } else if (function == QLatin1String(kFunctions[4])) {
        if (!eb_PortalSessionId->text().isEmpty()) {
            stt_status->setText(GetLangText(4300390, QStringLiteral("Nincs kapcsolat")));
            bbtn_connect->setEnabled(true);
            bbtn_disconnect->setEnabled(false);
        }
        eb_PortalSessionId->clear();
        s.PortalSessionId.clear();
    } else if (function == QLatin1String(kFunctions[3])) {
        eb_DialogSessionId->clear();
    }
    set_buttons_enabled_state();
}

void Tfrm_mercedes_go_dll_test::chk_format_xml_responseClick()
{
    if (!chk_format_xml_response->isChecked() || mem_xml_out->toPlainText().isEmpty())
        return;
    // A failure is the window's own log line, not a message box: the raw answer goes.
    try {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm || !dm->GetAppSession())
            throw Exception(QStringLiteral("No server session"));
        const QVariant pretty = dm->GetAppSession()->Call(QStringLiteral("MercedesGoInterface.make_xml_pretty_ex"),
                                                           {mem_xml_out->toPlainText()});
        mem_xml_out->setPlainText(JsonToStrDef(pretty));
    } catch (const Exception &e) {
        const QString line =
            FormatB(QStringLiteral("Error while running \"MercedesGoInterface.make_xml_pretty_ex\"!%bClassName: "
                                   "%s%bMessage: %s."),
                    {QString::fromLatin1(e.ClassName()), e.Message()});
        mem_server_response->setPlainText((mem_server_response->toPlainText() + u'\n' + line).trimmed());
        mem_xml_out->clear();
    }
}

QList<QLineEdit *> Tfrm_mercedes_go_dll_test::caseFields() const
{
    return {eb_baumuster, eb_nationaltype,  eb_factoryorderno, eb_factoryorderversion, eb_dealerorderno,
            eb_destinationkey, eb_orderstock, datee_orderdate, datee_customerrequestdate_from,
            datee_customerrequestdate_until, eb_company, eb_first, eb_last, eb_country, eb_city, eb_postalcode,
            eb_phone, eb_fleetaccountno};
}

void Tfrm_mercedes_go_dll_test::eb_test_case_code_clear()
{
    for (QLineEdit *e : caseFields())
        e->clear();
    mem_street->clear();
    SetFunctionItem(1);
    SetTransactionItem(0);
}

void Tfrm_mercedes_go_dll_test::eb_test_case_codeCloseUp()
{
    const QString code = eb_test_case_code->currentText().trimmed();
    if (code.isEmpty()) {
        eb_test_case_code_clear();
        return;
    }
    for (const TGoTestCase &c : kCases) {
        if (code != QLatin1String(c.code))
            continue;
        eb_test_case_code_clear();
        const QList<QPair<QLineEdit *, const char *>> values{
            {eb_baumuster, c.baumuster},           {eb_nationaltype, c.nationalType},
            {eb_godealerno, c.dealerNo},           {eb_dealerorderno, c.dealerOrderNo},
            {eb_factoryorderno, c.factoryOrderNo}, {eb_factoryorderversion, c.factoryOrderVersion},
            {eb_orderstock, c.orderStock},         {datee_orderdate, c.orderDate},
            {datee_customerrequestdate_from, c.requestFrom}, {datee_customerrequestdate_until, c.requestUntil},
            {eb_company, c.company},               {eb_first, c.first},
            {eb_last, c.last},                     {eb_country, c.country},
            {eb_city, c.city},                     {eb_postalcode, c.postalCode},
            {eb_phone, c.phone},                   {eb_fleetaccountno, c.fleet},
            {eb_destinationkey, c.destinationKey}};
        for (const auto &[edit, value] : values)
            if (*value)
                edit->setText(QString::fromUtf8(value));
        mem_street->setPlainText(QString::fromUtf8(c.street));
        SetTransactionItem(c.transaction);
        return;
    }
}

void Tfrm_mercedes_go_dll_test::transactionClick(int index)
{
    static const int transactions[] = {0, 3, 5, 6};
    bbtn_connect->click();
    if (!eb_DialogSessionId->text().isEmpty())
        return;
    SetTransactionItem(transactions[index]);
    SetFunctionItem(1);
    bbtn_call_dll_funcClick();
    set_buttons_enabled_state();
}

void Tfrm_mercedes_go_dll_test::getDataClick(int index)
{
    if (!eb_DialogSessionId->text().isEmpty()) {
        SetFunctionItem(2);
        bbtn_call_dll_funcClick();
        eb_DialogSessionId->clear();
    }
    set_buttons_enabled_state();
    if (!chk_call_xml_response->isChecked())
        return;
    QString number;
    // Offers and market stock are quotations, the two order transactions orders.
    if (index == 0 || index == 3)
        ImportGoQuotation(mem_xml_out->toPlainText(), QVariant(), number);
    else
        ImportGoOrder(mem_xml_out->toPlainText(), QVariant(), number, false, false);
}

void Tfrm_mercedes_go_dll_test::loadXml(QPlainTextEdit *memo)
{
    const QString file = ChooseGoXmlFile(this, false, filee_go_dll_path->InitialDir, QString());
    QString text;
    if (!file.isEmpty() && LoadXmlFile(file, text))
        memo->setPlainText(text);
}

void Tfrm_mercedes_go_dll_test::saveXml(QPlainTextEdit *memo, const char *kind)
{
    const QString testCase = eb_test_case_code->currentText().trimmed();
    const QString proposed = (testCase.isEmpty() ? QString() : testCase + u'.') + FunctionName(FunctionItem()) + u'.' +
                             TransactionId(TransactionItem()) + u'.' + QLatin1String(kind) + QStringLiteral(".xml");
    const QString file =
        ChooseGoXmlFile(this, true, filee_go_dll_path->InitialDir, QDir(filee_go_dll_path->InitialDir).filePath(proposed));
    if (!file.isEmpty())
        SaveXmlFile(file, memo->toPlainText());
}

namespace qiro::mercedes {

void RegisterMercedesGoDllTest()
{
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_go_dll_test"), [](QWidget *, const QVariantList &) {
        Tfrm_mercedes_go_dll_test window(nullptr);
        window.LoadSettings();
        window.rgrp_mb_go_dll_typeClick(true);
        window.rgrp_mb_go_func_typeClick();
        window.ShowModal();
        return true;
    });
}

} // namespace qiro::mercedes
