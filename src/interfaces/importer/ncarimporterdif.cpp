/*
 * Compares a dealer's vehicle card with the importer's card of the same factory order and lists
 * the dealer cards that differ from it. CompareNcarWithImporterCard asks a database procedure
 * first and, depending on its answer, opens the comparison window, which loads both cards side by
 * side and can take over the importer's data or switch the watching off for that card. The alert
 * window runs one filtered query over the orders; ShowImporterDifAlertList shows it, and
 * CountImporterDifCards uses the same window unseen to get the number. The ignore flag written by
 * the comparison window is what the alert query filters on.
 */
#include "interfaces/importer/ncarimporterdif.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "interfaces/importer/yrcgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// A session handed in by the caller wins; otherwise the application's own session is used. The
// result is null when there is no data module either.
TZRpcClientDBSession *idSession(TZRpcClientDBSession *given)
{
    if (given)
        return given;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The type is set beside the value because the value may be null, as when the ignore flag is
// cleared, and a null says nothing about its own type.
void idTextParam(TZRpcClientDBQuery &q, const char *name, const QVariant &value)
{
    qiro::Param *p = q.ParamByName(QString::fromLatin1(name));
    p->value = value;
    p->dataType = ftString;
}

// The integer twin of idTextParam; the salesman filter of the alert list is passed through it as
// null when no salesman is chosen.
void idIntParam(TZRpcClientDBQuery &q, const char *name, const QVariant &value)
{
    qiro::Param *p = q.ParamByName(QString::fromLatin1(name));
    p->value = value;
    p->dataType = ftInteger;
}

// The field name is a byte array so that callers can put it together from a prefix and a side,
// such as BRAND and _D. A column the query lacks reads as empty text.
QString idText(const TZRpcClientDBQuery &q, const QByteArray &field)
{
    const TField *f = q.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// A missing column and a null both count as 0, so a price without a value on one card equals a
// price of 0 on the other and is not marked.
double idNumber(const TZRpcClientDBQuery &q, const QByteArray &field)
{
    const TField *f = q.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// A difference is marked red on both sides; equal values keep the look of the panel.
void idMark(QLineEdit *dealer, QLineEdit *importer, bool differ)
{
    for (QLineEdit *e : {dealer, importer}) {
        QPalette p = e->palette();
        // Both cases set the colour, so a field that was red before loses it when the values are
        // equal on a later load.
        p.setColor(QPalette::Base, differ ? QColor(Qt::red) : e->palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

QLineEdit *idEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    // Tab passes over these read-only fields, while a click still gives them focus so that their
    // text can be selected and copied.
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// One line of a panel. The field is the stem for names: BRAND gives the columns BRAND_D and
// BRAND_I and the edits eBRAND_D and eBRAND_I. A new text line therefore needs both columns in
// kComparisonSql and a higher kTextPairs. The price rows reuse the type, but there the field only
// names the edits.
struct TTextPair
{
    const char *field;
    int textId;
    const char *caption;
};

// In the order of the panel; the query's columns are FIELD_D and FIELD_I.
const TTextPair kTexts[Tncar_importer_dif_frm::kTextPairs] = {
    {"BRAND", 1000692, "Gyártmány"},   {"MODEL", 1000696, "Modell"},       {"MODEL_YEAR", 1000726, "Modellév"},
    {"TYPE", 1000704, "Felszereltség"}, {"DESIGN", 1004517, "Kivitel"},     {"MOTORTYPE", 1000712, "Motortípus"},
    {"VIN", 1004250, "Alvázszám"},     {"MOTOR_SERIAL", 1004066, "Motorszám"}, {"COLOR", 2205491, "Szín"}};

// Alias d is the dealer's card and i the importer's, found by the same factory order number and a
// filled IMPORTER_INDICATOR. The left join keeps the dealer's row when no importer card matches,
// which also happens when the dealer's factory number is null; BASIC_DATA_ID_I is then null, and
// LoadComparison tests for that.
const char kComparisonSql[] =
    "select d.OWN_ORDER_NUMBER, d.FACTORY_ORDER_NUMBER, d.IMPORTER_CHANGES_IGNORED, i.BASIC_DATA_ID BASIC_DATA_ID_I, "
    "GET_CAR_BRAND_DESC(d.BRAND_ID) BRAND_D, GET_CAR_BRAND_DESC(i.BRAND_ID) BRAND_I, "
    "GET_CAR_MODEL_DESC(d.MODEL_ID) MODEL_D, GET_CAR_MODEL_DESC(i.MODEL_ID) MODEL_I, "
    "GET_CAR_MODEL_YEAR_DESC(d.MODEL_YEAR_ID) MODEL_YEAR_D, GET_CAR_MODEL_YEAR_DESC(i.MODEL_YEAR_ID) MODEL_YEAR_I, "
    "GET_CAR_TYPE_DESC(d.CAR_TYPE_ID) TYPE_D, GET_CAR_TYPE_DESC(i.CAR_TYPE_ID) TYPE_I, "
    "GET_CAR_DESIGN_DESC(d.DESIGN_ID) DESIGN_D, GET_CAR_DESIGN_DESC(i.DESIGN_ID) DESIGN_I, "
    "GET_CAR_MOTORTYPE_DESC(d.NCAR_MOTORTYPE_ID) MOTORTYPE_D, GET_CAR_MOTORTYPE_DESC(i.NCAR_MOTORTYPE_ID) MOTORTYPE_I, "
    "GET_NCAR_VIN(d.BASIC_DATA_ID) VIN_D, GET_NCAR_VIN(i.BASIC_DATA_ID) VIN_I, "
    "GET_NCAR_MOTOR_SERIAL(d.BASIC_DATA_ID) MOTOR_SERIAL_D, GET_NCAR_MOTOR_SERIAL(i.BASIC_DATA_ID) MOTOR_SERIAL_I, "
    "GET_CAR_COLOR_DESC(d.BASIC_DATA_ID) COLOR_D, GET_CAR_COLOR_DESC(i.BASIC_DATA_ID) COLOR_I, "
    "d.LIST_PRICE_BASE_NE LIST_PRICE_BASE_NE_D, i.LIST_PRICE_BASE_NE LIST_PRICE_BASE_NE_I, "
    "d.LIST_PRICE_BASE_BR LIST_PRICE_BASE_BR_D, i.LIST_PRICE_BASE_BR LIST_PRICE_BASE_BR_I, "
    "d.LIST_PRICE_FULL_NE LIST_PRICE_FULL_NE_D, i.LIST_PRICE_FULL_NE LIST_PRICE_FULL_NE_I, "
    "d.LIST_PRICE_FULL_BR LIST_PRICE_FULL_BR_D, i.LIST_PRICE_FULL_BR LIST_PRICE_FULL_BR_I "
    "from VEHICLE_ORDER d left join VEHICLE_ORDER i on i.FACTORY_ORDER_NUMBER = d.FACTORY_ORDER_NUMBER and "
    "i.IMPORTER_INDICATOR is not null where d.BASIC_DATA_ID = :pBASIC_DATA_ID";

// One card's options of a type that the other card lacks.
QString idOptionsSql(bool extras, bool dealerSide)
{
    // For extras the prices take part in the subtraction. An extra with the same name and code
    // that costs 100 on the dealer's card and 120 on the importer's is therefore listed on both
    // sides, once with each price. Series options are compared by name and code alone.
    const QString columns = extras ? QStringLiteral("OPTIONS_NAME, OPTIONS_CODE, SELL_PRICE_NE, SELL_PRICE_BR")
                                   : QStringLiteral("OPTIONS_NAME, OPTIONS_CODE");
    const QString type = extras ? QStringLiteral("E") : QStringLiteral("S");
    // The side only decides which card is subtracted from which. Both parameter names occur in
    // either form, so LoadComparison can bind all four queries in the same way.
    const QString first = dealerSide ? QStringLiteral(":pDEALER_ID") : QStringLiteral(":pIMPORTER_ID");
    const QString second = dealerSide ? QStringLiteral(":pIMPORTER_ID") : QStringLiteral(":pDEALER_ID");
    return QStringLiteral("select %1 from NCAR_OPTIONS_PRICE where BASIC_DATA_ID = %2 and OPTIONS_TYPE = '%3' minus "
                          "select %1 from NCAR_OPTIONS_PRICE where BASIC_DATA_ID = %4 and OPTIONS_TYPE = '%3'")
        .arg(columns, first, type, second);
}

} // namespace

// Builds the window and prepares the queries without opening them. The card ids of the options
// queries are bound in LoadComparison, which has to succeed before the window is shown, because
// btnAcceptClick relies on the importer id found there.
Tncar_importer_dif_frm::Tncar_importer_dif_frm(const QString &basicDataId, QWidget *owner)
    : TZForm(owner), m_dealerId(basicDataId), qry_basic_datas(std::make_unique<TZRpcClientDBQuery>())
{
    SetName(QStringLiteral("ncar_importer_dif_frm"));
    setWindowTitle(GetLangText(2002592, QStringLiteral("Dealer és impoertőr karton összehasonlítása")));
    TZRpcClientDBSession *session = idSession(nullptr);
    qry_basic_datas->SetSession(session);
    qry_basic_datas->SetSql({QString::fromLatin1(kComparisonSql)});

    auto *panel = new QGroupBox(this);
    auto *grid = new QGridLayout(panel);
    int row = 0;
    eOwnOrderNumber = idEdit(panel, QStringLiteral("eOwnOrderNumber"));
    eFactoryOrderNumber = idEdit(panel, QStringLiteral("eFactoryOrderNumber"));
    grid->addWidget(new QLabel(GetLangText(1010290, QStringLiteral("Saját rendelészám")), panel), row, 0);
    grid->addWidget(eOwnOrderNumber, row, 1);
    grid->addWidget(new QLabel(GetLangText(1006075, QStringLiteral("Gyári rendelésszám")), panel), row, 2);
    grid->addWidget(eFactoryOrderNumber, row, 3);
    ++row;
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Márkakereskedő")), panel), row, 1);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Importőr")), panel), row, 2);
    ++row;
    for (int i = 0; i < kTextPairs; ++i, ++row) {
        grid->addWidget(new QLabel(GetLangText(kTexts[i].textId, QString::fromUtf8(kTexts[i].caption)), panel), row,
                        0);
        for (int side = 0; side < 2; ++side) {
            eText[i][side] = idEdit(panel, QStringLiteral("e%1_%2").arg(QLatin1String(kTexts[i].field),
                                                                         side == 0 ? u'D' : u'I'));
            // The top line of the panel uses four columns, label and edit twice. The importer's
            // edit spans columns 2 and 3 so that it fills the width below the factory order
            // number.
            grid->addWidget(eText[i][side], row, 1 + side, 1, side == 1 ? 2 : 1);
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    auto *prices = new QGroupBox(this);
    auto *pg = new QGridLayout(prices);
    const QString net = GetLangText(2204173, QStringLiteral("Nettó")), gross = GetLangText(2204174, QStringLiteral("Bruttó"));
    pg->addWidget(new QLabel(net, prices), 0, 1, 1, 2, Qt::AlignHCenter);
    pg->addWidget(new QLabel(gross, prices), 0, 3, 1, 2, Qt::AlignHCenter);
    // The order of these rows is fixed: LoadComparison fills them by index, with 0 for the base
    // price, 1 for the options and 2 for the full price.
    const TTextPair priceRows[kPrices] = {{"BASE", 2204188, "Alap lista ár"},
                                          {"OPTIONS", 2204189, "Extra lista ár"},
                                          {"FULL", 2204190, "Jármű lista ár"}};
    for (int r = 0; r < kPrices; ++r) {
        pg->addWidget(new QLabel(GetLangText(priceRows[r].textId, QString::fromUtf8(priceRows[r].caption)), prices),
                      r + 1, 0);
        for (int kind = 0; kind < 2; ++kind)
            for (int side = 0; side < 2; ++side) {
                QLineEdit *e = idEdit(prices, QStringLiteral("e%1_%2_%3")
                                                  .arg(QLatin1String(priceRows[r].field),
                                                       kind == 0 ? QStringLiteral("NE") : QStringLiteral("BR"),
                                                       side == 0 ? QStringLiteral("D") : QStringLiteral("I")));
                e->setAlignment(Qt::AlignRight);
                ePrice[r][kind][side] = e;
                // Net and gross take two columns each, dealer before importer: the dealer's net
                // price lands in column 1, and the importer's gross price in 1 + 2 + 1 = 4, below
                // the headings that span columns 1 to 2 and 3 to 4.
                pg->addWidget(e, r + 1, 1 + kind * 2 + side);
            }
    }

    pcOptions = new QTabWidget(this);
    pcOptions->setObjectName(QStringLiteral("pcOptions"));
    // Deleted means that the dealer's card has the option and the importer's does not; added means
    // the reverse. The position in this table is also the index of the query, data source and view
    // that belong to the tab.
    const struct
    {
        int textId;
        const char *caption;
        bool extras, dealerSide;
    } tabs[4] = {{2002593, "Törölt széria", false, true},
                 {2002594, "Hozzáadott széria", false, false},
                 {2002595, "Törölt extra", true, true},
                 {2002596, "Hozzáadott extra", true, false}};
    for (int t = 0; t < 4; ++t) {
        m_options[t] = std::make_unique<TZRpcClientDBQuery>();
        m_options[t]->SetSession(session);
        m_options[t]->SetSql({idOptionsSql(tabs[t].extras, tabs[t].dealerSide)});
        m_sources[t] = std::make_unique<TDataSource>();
        m_sources[t]->SetDataSet(m_options[t].get());
        auto *g = new TZcxGrid(pcOptions);
        g->setObjectName(QStringLiteral("gridOptions%1").arg(t));
        QList<md::TRegisterColumn> columns = {YrcColumn("OPTIONS_CODE", 1000150, "Kód")};
        md::TRegisterColumn name = tabs[t].extras ? YrcColumn("OPTIONS_NAME", 1008411, "Extra megnevezése")
                                                  : YrcColumn("OPTIONS_NAME", 1008409, "Széria megnevezése");
        // The sort mark has to be set before the column is appended, since the list takes a copy.
        name.sorted = true;
        columns << name;
        if (tabs[t].extras) {
            md::TRegisterColumn ne = YrcColumn("SELL_PRICE_NE", 2204175, "Nettó ár");
            md::TRegisterColumn br = YrcColumn("SELL_PRICE_BR", 2204176, "Bruttó ár");
            ne.displayFormat = br.displayFormat = YrcMoneyFormat();
            columns << ne << br;
        }
        tvOptions[t] = md::CreateRegisterView(g, columns, m_sources[t].get());
        tvOptions[t]->setObjectName(QStringLiteral("tvOptions%1").arg(t));
        pcOptions->addTab(g, GetLangText(tabs[t].textId, QString::fromUtf8(tabs[t].caption)));
    }

    btnClose = WsButton(this, "btnClose", 1005009, QStringLiteral("Odísť"));
    btnAccept = WsButton(this, "btnAccept", 2002605, QStringLiteral("Módosítások elfogadása"));
    btnIgnore = WsButton(this, "btnIgnore", 0, QStringLiteral("Különbségek figyelésének kikapcsolása"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAccept);
    buttons->addWidget(btnIgnore);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto *main = new QVBoxLayout(this);
    main->addWidget(panel);
    main->addWidget(prices);
    main->addWidget(pcOptions, 1);
    main->addLayout(buttons);
    resize(820, 700);

    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnAccept, &QPushButton::clicked, this, [this] { btnAcceptClick(); });
    connect(btnIgnore, &QPushButton::clicked, this, [this] { btnIgnoreClick(); });
}

Tncar_importer_dif_frm::~Tncar_importer_dif_frm() = default;

// Fills the whole window from the database and returns false, after a message, when there is no
// importer card to compare with. Each query is closed before its parameters are set, so the method
// can run again on the same window.
bool Tncar_importer_dif_frm::LoadComparison()
{
    TZRpcClientDBQuery &q = *qry_basic_datas;
    q.Close();
    idTextParam(q, "pBASIC_DATA_ID", m_dealerId);
    q.Open();
    // Two cases end here: the dealer's card itself is not found, or its row came back through the
    // left join without an importer card.
    if (q.IsEmpty() || idText(q, "BASIC_DATA_ID_I").isEmpty()) {
        AppMessageDlg(GetLangText(2002608, QStringLiteral("Ehez a kartonhoz nem lett importőri karton megtalálva.")),
                      mtInformation, mbOK);
        return false;
    }
    // The importer id must be known before the options queries below are bound, and btnAcceptClick
    // passes it on later.
    m_importerId = idText(q, "BASIC_DATA_ID_I");
    // Any text in the column counts as ignored; btnIgnoreClick writes y to set it and null to
    // clear it.
    m_ignored = !idText(q, "IMPORTER_CHANGES_IGNORED").isEmpty();
    SetIgnoreCaption();
    eOwnOrderNumber->setText(idText(q, "OWN_ORDER_NUMBER"));
    eFactoryOrderNumber->setText(idText(q, "FACTORY_ORDER_NUMBER"));
    for (int i = 0; i < kTextPairs; ++i) {
        const QByteArray field = kTexts[i].field;
        const QString dealer = idText(q, field + "_D"), importer = idText(q, field + "_I");
        eText[i][0]->setText(dealer);
        eText[i][1]->setText(importer);
        idMark(eText[i][0], eText[i][1], dealer != importer);
    }
    // Whole numbers; the options' list price is what the full price holds above the base.
    double values[kPrices][2][2];
    for (int side = 0; side < 2; ++side) {
        const char *suffix = side == 0 ? "_D" : "_I";
        for (int kind = 0; kind < 2; ++kind) {
            const QByteArray k = kind == 0 ? "NE" : "BR";
            // Rounding comes before the subtraction so that the three displayed rows add up. A
            // base of 10000.4 and a full price of 12500.6 show as 10000 and 12501, with 2501 for
            // the options, whereas the unrounded difference of 2500.2 would show 2500. It also
            // means that cards differing only in the fraction, such as 10000.4 and 10000.1, are
            // not marked.
            values[0][kind][side] = qRound64(idNumber(q, "LIST_PRICE_BASE_" + k + suffix));
            values[2][kind][side] = qRound64(idNumber(q, "LIST_PRICE_FULL_" + k + suffix));
            values[1][kind][side] = values[2][kind][side] - values[0][kind][side];
        }
    }
    for (int r = 0; r < kPrices; ++r)
        for (int kind = 0; kind < 2; ++kind) {
            for (int side = 0; side < 2; ++side)
                ePrice[r][kind][side]->setText(qiro::AmountText(values[r][kind][side], 0));
            idMark(ePrice[r][kind][0], ePrice[r][kind][1], values[r][kind][0] != values[r][kind][1]);
        }
    for (auto &options : m_options) {
        options->Close();
        idTextParam(*options, "pDEALER_ID", m_dealerId);
        idTextParam(*options, "pIMPORTER_ID", m_importerId);
        options->Open();
    }
    return true;
}

// The caption names what the next click will do, not the present state: while differences are
// ignored it offers to turn the warning on again. It replaces the text the constructor gave the
// button.
void Tncar_importer_dif_frm::SetIgnoreCaption()
{
    btnIgnore->setText(m_ignored ? GetLangText(2002607, QStringLiteral("Figyelmesztetés bekapcsolás"))
                                 : GetLangText(2002606, QStringLiteral("Mostantól ignorálni a külöbségeket")));
}

// Leaves the copying to the database procedure, which gets both card ids. If it throws, the error
// is shown and the window stays open with nothing reported as accepted.
void Tncar_importer_dif_frm::btnAcceptClick()
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qry_basic_datas->Session());
    sp.SetStoredProcName(QStringLiteral("NCAR_COPY_IMPORTER_DATAS"));
    sp.ParamByName(QStringLiteral("pDEALER_ID")) = {QStringLiteral("pDEALER_ID"), ftString, qiro::ParamType::Input,
                                                    m_dealerId};
    sp.ParamByName(QStringLiteral("pIMPORTER_ID")) = {QStringLiteral("pIMPORTER_ID"), ftString,
                                                      qiro::ParamType::Input, m_importerId};
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // Reached only when the procedure ran without an exception, so a caller learns of an
    // acceptance only after the copy was carried out.
    m_accepted = true;
    accept();
}

void Tncar_importer_dif_frm::btnIgnoreClick()
{
    TZRpcClientDBQuery q;
    q.SetSession(qry_basic_datas->Session());
    q.SetSql({QStringLiteral("update VEHICLE_ORDER set IMPORTER_CHANGES_IGNORED = :pIGNORED where BASIC_DATA_ID = "
                             ":pBASIC_DATA_ID")});
    // Null switches the watching on again, because the alert query takes a null flag as not
    // ignored.
    idTextParam(q, "pIGNORED", m_ignored ? QVariant() : QVariant(QStringLiteral("y")));
    idTextParam(q, "pBASIC_DATA_ID", m_dealerId);
    try {
        q.ExecSQL();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    // The state is turned only after the update succeeded; after an error the caption and the next
    // click still match what was loaded.
    m_ignored = !m_ignored;
    SetIgnoreCaption();
}

// Returns true only when the user accepted the importer's data in the window. Finding no importer
// card, finding several, or closing the window without accepting all give false, so the result
// does not tell whether the cards differ.
bool CompareNcarWithImporterCard(QWidget *owner, const QString &basicDataId, bool silent)
{
    Tncar_importer_dif_frm w(basicDataId, owner);
    TZRpcClientDBStoredProc sp;
    sp.SetSession(idSession(nullptr));
    sp.SetStoredProcName(QStringLiteral("NCAR_IMPORTER_DIF"));
    sp.ParamByName(QStringLiteral("pBASIC_DATA_ID")) = {QStringLiteral("pBASIC_DATA_ID"), ftString,
                                                        qiro::ParamType::Input, basicDataId};
    sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftInteger, qiro::ParamType::Output, {}};
    sp.ExecProc();
    const int result = sp.ParamByName(QStringLiteral("result")).value.toInt();
    // With -2 (several importer cards) and -1 (none) there is no single card to compare, so the
    // window is not opened and a silent caller gets no message. The result 1 opens the window for
    // every caller, and any unlisted value ends quietly.
    switch (result) {
    case -2:
        if (!silent)
            AppMessageDlg(GetLangText(2002609, QStringLiteral("Ehez a kartonhoz több importőri karton létezik!")),
                          mtInformation, mbOK);
        return false;
    case -1:
        if (!silent)
            AppMessageDlg(
                GetLangText(2002608, QStringLiteral("Ehez a kartonhoz nem lett importőri karton megtalálva.")),
                mtInformation, mbOK);
        return false;
    case 0:
        // On 0 a silent caller is not disturbed, while one that asked openly still gets to see the
        // two cards side by side.
        if (silent)
            return false;
        break;
    case 1:
        break;
    default:
        return false;
    }
    if (w.LoadComparison())
        w.exec();
    return w.Accepted();
}

// Builds the filter, the grid and the buttons; the list stays empty until RefreshList runs. A null
// session falls back to the application's session.
Tncar_alert_importer_dif_frm::Tncar_alert_importer_dif_frm(TZRpcClientDBSession *session, QWidget *owner)
    : TZForm(owner), qGrid(std::make_unique<TZRpcClientDBQuery>()), m_source(std::make_unique<TDataSource>())
{
    SetName(QStringLiteral("ncar_alert_importer_dif_frm"));
    setWindowTitle(GetLangText(2002602, QStringLiteral("Importőri és dealeri karton eltérések")));
    qGrid->SetSession(idSession(session));
    // Lists the dealer's own orders, those with no IMPORTER_INDICATOR, for which the database
    // function reports more than 0. A null pusr_id lets every salesman through, and a null
    // pSHOW_IGNORED leaves out the ignored cards. The DELETED test stands in the join, not in the
    // where clause, so an order without a live vehicle record still appears, with empty vehicle
    // columns. An order with no CUSTOMER_STATUS drops out, because a null fails the comparison.
    qGrid->SetSql(
        {QStringLiteral("select vo.BASIC_DATA_ID, vo.OWN_ORDER_NUMBER OWN_ORDER_NO, vo.FACTORY_ORDER_NUMBER "
                        "FACTORY_ORDER_NO, c.VIN_NUMBER, c.MOTOR_SERIAL MOTOR_SERIAL_NUMBER, c.LIC_PLATE_NUM "
                        "LIC_PLATE_NUMBER, GET_CAR_BRAND_DESC(vo.BRAND_ID) BRAND_DESC, "
                        "GET_CAR_MODEL_DESC(vo.MODEL_ID) MODEL_DESC, vo.SALESMAN_USR_ID, "
                        "GET_USER_NAME(vo.SALESMAN_USR_ID) SALESMAN_USR_DESC, vo.CUSTOMER_STATUS, "
                        "PARAMSNAME('NCAR_CUSTOMER_STATUS', :plang_id, vo.CUSTOMER_STATUS) CUSTOMER_STATUS_DESC "
                        "from VEHICLE_ORDER vo left join CAR c on c.CAR_GUID = vo.CAR_GUID and c.DELETED is null "
                        "where vo.IMPORTER_INDICATOR is null and vo.BID is null and "
                        "vo.OWN_ORDER_NUMBER is not null and vo.CUSTOMER_STATUS < 6 and "
                        "(vo.IMPORTER_CHANGES_IGNORED is null or :pSHOW_IGNORED = 'y') and "
                        "(:pusr_id is null or vo.SALESMAN_USR_ID = :pusr_id) and "
                        "NCAR_IMPORTER_DIF(vo.BASIC_DATA_ID) > 0")});
    m_source->SetDataSet(qGrid.get());

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(GetLangText(2204531, QStringLiteral("Értékesítő ügyintéző")), this));
    cmbeUser = new QLineEdit(this);
    cmbeUser->setObjectName(QStringLiteral("cmbeUser"));
    btnUser = new QPushButton(QStringLiteral("..."), this);
    btnUser->setObjectName(QStringLiteral("btnUser"));
    // Keeps this button from becoming the default one when it gets the focus, so Enter stays with
    // btnSearch.
    btnUser->setAutoDefault(false);
    filter->addWidget(cmbeUser, 1);
    filter->addWidget(btnUser);
    chkShowIgnored = new QCheckBox(
        GetLangText(2002601, QStringLiteral("Különbség figyelést kikapcsoltak megjelenítése is")), this);
    chkShowIgnored->setObjectName(QStringLiteral("chkShowIgnored"));
    filter->addWidget(chkShowIgnored);
    btnSearch = WsButton(this, "btnSearch", 1000144, QStringLiteral("&Keres"));
    btnSearch->setDefault(true);
    filter->addWidget(btnSearch);

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    md::TRegisterColumn salesman = YrcColumn("SALESMAN_USR_DESC", 2204532, "Értékesítő");
    salesman.sorted = true;
    tvGrid = md::CreateRegisterView(
        grid,
        {salesman, YrcColumn("CUSTOMER_STATUS_DESC", 2204534, "Státusz"),
         YrcColumn("OWN_ORDER_NO", 2204535, "Saját rendeléssz."), YrcColumn("FACTORY_ORDER_NO", 2204536, "Gyári rendeléssz."),
         YrcColumn("VIN_NUMBER", 2204537, "Alvázszám"), YrcColumn("MOTOR_SERIAL_NUMBER", 2204538, "Motorszám"),
         YrcColumn("LIC_PLATE_NUMBER", 2204539, "Rendszám"), YrcColumn("BRAND_DESC", 2204540, "Márka"),
         YrcColumn("MODEL_DESC", 2204541, "Modell")},
        m_source.get());
    tvGrid->setObjectName(QStringLiteral("tvGrid"));

    btnExit = WsButton(this, "btnExit", 0, QStringLiteral("&Kilép"));
    btnPrint = WsButton(this, "btnPrint", 1010063, QStringLiteral("Nyomtatás"));
    btnExport = WsButton(this, "btnExport", 2204459, QStringLiteral("Export"));
    btnView = WsButton(this, "btnView", 1003057, QStringLiteral("Megtekint"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnView);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnExport);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filter);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(1100, 600);

    connect(btnSearch, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { reject(); });
    // Printing and exporting open the same dialog with the same titles; only the last two flags
    // are swapped.
    connect(btnPrint, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, false); });
    connect(btnExport, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), false, true); });
    connect(btnView, &QPushButton::clicked, this, [this] { btnViewClick(); });
    // The double click follows the button's state, so a caller that hides btnView also closes this
    // way to the deal card.
    connect(tvGrid, &QAbstractItemView::doubleClicked, this, [this] {
        if (btnView->isVisible() && btnView->isEnabled())
            btnViewClick();
    });
    // Typing takes the chosen salesman away; leaving typed text without one looks it up.
    connect(cmbeUser, &QLineEdit::textEdited, this, [this] { m_userId = 0; });
    // The signal comes on Enter and when the field loses focus. A chosen salesman has an id above
    // 0 and is not looked up again, and an empty field stands for all salesmen and needs no
    // lookup.
    connect(cmbeUser, &QLineEdit::editingFinished, this, [this] {
        if (m_userId == 0 && !cmbeUser->text().trimmed().isEmpty())
            chooseUser();
    });
    connect(btnUser, &QPushButton::clicked, this, [this] { chooseUser(); });
}

Tncar_alert_importer_dif_frm::~Tncar_alert_importer_dif_frm() = default;

// Presets the filter from an id. Writing the name with setText does not raise textEdited, so the
// id set just before is not reset to 0 by the handler for typing.
void Tncar_alert_importer_dif_frm::SetSalesman(int userId)
{
    m_userId = userId;
    QString name;
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && userId > 0)
        dm->GetUserNameById(userId, QString(), name);
    cmbeUser->setText(userId > 0 ? name : QString());
}

// Offers the typed text to the worker selection. Without a choice both the text and the id stay as
// they were. Typing has already set the id to 0, so choosing the same person again still replaces
// the typed fragment with the full name.
void Tncar_alert_importer_dif_frm::chooseUser()
{
    QString name;
    const int chosen = TNeighbourServices::ChooseWorker(this, cmbeUser->text().trimmed(), name);
    if (chosen > 0 && chosen != m_userId) {
        m_userId = chosen;
        cmbeUser->setText(name);
    }
}

// Reads the list anew with the present filter. With m_userId at 0 the parameter is null and the
// orders of all salesmen are listed, whatever text stands in the field.
void Tncar_alert_importer_dif_frm::RefreshList()
{
    TZRpcClientDBQuery &q = *qGrid;
    q.Close();
    idIntParam(q, "plang_id", md::RegisterLanguageId());
    idIntParam(q, "pusr_id", m_userId > 0 ? QVariant(m_userId) : QVariant());
    idTextParam(q, "pSHOW_IGNORED", chkShowIgnored->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    q.Open();
}

int Tncar_alert_importer_dif_frm::RowCount() const
{
    return YrcRowCount(*qGrid);
}

// Opens the deal card of the current row by its own order number, and does nothing when that is
// empty. The list is not read again afterwards, so changes made in the card show only after the
// next search.
void Tncar_alert_importer_dif_frm::btnViewClick()
{
    const QString order = YrcCurrentValue(*qGrid, tvGrid, "OWN_ORDER_NO").toString();
    if (order.isEmpty())
        return;
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = order;
    request.kind = QStringLiteral("new");
    // CUSTOMER_STATUS is not among the grid's columns, which show only its description; the query
    // has to keep selecting it for this line.
    request.dealState = YrcCurrentValue(*qGrid, tvGrid, "CUSTOMER_STATUS").toInt();
    // The deal's page; the alerts that led here are not shown again.
    request.page = 1;
    request.suppressAlerts = true;
    TVehicleSalesServices::ShowNcarDealCard(request);
}

// Opens the list already filled. A user id of 0 or less leaves the salesman filter empty, so the
// orders of all salesmen are shown.
void ShowImporterDifAlertList(QWidget *owner, int userId, bool hideViewButton, TZRpcClientDBSession *session)
{
    Tncar_alert_importer_dif_frm w(session, owner);
    if (userId > 0)
        w.SetSalesman(userId);
    w.RefreshList();
    w.btnView->setVisible(!hideViewButton);
    w.exec();
}

// Builds the alert window without showing it and counts its rows. Query and filter are thus the
// same as in ShowImporterDifAlertList, and the number agrees with what that list first shows for
// the same user: the check box starts unticked in both, so ignored cards are not counted.
int CountImporterDifCards(int userId, TZRpcClientDBSession *session)
{
    Tncar_alert_importer_dif_frm w(session);
    if (userId > 0)
        w.SetSalesman(userId);
    w.RefreshList();
    return w.RowCount();
}
