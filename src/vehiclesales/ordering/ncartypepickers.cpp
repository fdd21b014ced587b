/*
 * Lets the user pick a colour, an upholstery or an extra from a list, optionally confirm its gross
 * price, and stores the choice. One form serves the three kinds, told apart by the letter 'C', 'K'
 * or 'E' in m_kind. An opener sets the caller's values on the form, calls LoadOptions to fill the
 * in-memory table and runs the window. PickCurrentRow then goes to ConfirmPrice directly or
 * through the price step, and WriteChoice fills the caller's record, inserts a price row or just
 * keeps the option's id and name. The openers report the outcome from Chosen.
 */
#include "vehiclesales/ordering/ncartypepickers.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/ncaroptionsql.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/ncarorderparts.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString pkText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Without a data module the flag counts as off.
bool pkFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

struct TPickerTexts
{
    int captionId;
    const char *caption;
    int listId;
    const char *list;
    int labelId;
    const char *label;
    const char *name;
    const char *helpPage;
};

// Any letter other than 'C' and 'K' gets the texts of the extra picker.
TPickerTexts PickerTexts(char kind)
{
    switch (kind) {
    case 'C':
        return {1010247,
                "Választható színek:",
                1010249,
                "Rendelhető színek",
                1004324,
                "Szín",
                "frmNcarTypeColor",
                "html/NcarTypeColor.html"};
    case 'K':
        return {1010251,
                "Kárpit kiválasztás",
                1010252,
                "Rendelhető kárpitok",
                1010219,
                "Kárpit",
                "frmNcarTypeCarpet",
                "html/NcarTypeKarpit.html"};
    default:
        // The label's own text id names another text in the language file.
        return {1010250,
                "Extra kiválasztás",
                1008414,
                "Rendelhető extrák",
                0,
                "Extra",
                "frmNcarTypeExtra",
                "html/NcarTypeExtra.html"};
    }
}

} // namespace

// The rows are copied out of the query, so they stay usable after it is destroyed at the end of
// this function. The table is closed first to take a new result, and opened here only if the copy
// left it closed.
void OpenNcarOptionsSelectInto(TZMemTable &table, const qiro::vhc::TNcarOptionsSelect &select)
{
    TZRpcClientDBQuery query;
    query.SetSession(qiro::masterdata::RegisterSession());
    query.SetSql({select.sql});
    for (const auto &[name, value] : select.params)
        qiro::masterdata::SetRegisterParam(query, name, value);
    query.Open();
    table.Close();
    table.CopyFromDataSet(&query);
    if (!table.Active())
        table.Open();
}

TNcarOptionPicker::TNcarOptionPicker(QWidget *owner, char kind) : TZForm(owner), m_kind(kind)
{
    const TPickerTexts texts = PickerTexts(kind);
    SetName(QLatin1String(texts.name));
    SetTopic(QLatin1String(texts.helpPage));
    setWindowTitle(pkText(texts.captionId, texts.caption));
    resize(560, 420);
    mdOptions = std::make_unique<TZMemTable>();
    mdOptions->Name = QStringLiteral("mdOptions");
    dsOptions = std::make_unique<TDataSource>();
    dsOptions->SetDataSet(mdOptions.get());

    auto *layout = new QVBoxLayout(this);
    gridOptions = new TZcxGrid(this);
    gridOptions->setObjectName(QStringLiteral("gridOptions"));
    QList<qiro::masterdata::TRegisterColumn> columns;
    // Field names are plain ASCII, but captions hold accented letters and so must be read as
    // UTF-8.
    const auto column = [&columns](const char *field, int id, const char *caption, bool sorted = false) {
        qiro::masterdata::TRegisterColumn c;
        c.field = QLatin1String(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        c.sorted = sorted;
        columns << c;
    };
    column("OPTIONS_CODE", 1000150, "Kód");
    column("OPTIONS_NAME", texts.listId, texts.list, true);
    column("SELL_PRICE_BR", 1008412, "Ára");
    // Only the colour list has this column. The setting changes its caption and text id, while the
    // field stays OPTIONS_CODE2 in both cases.
    if (kind == 'C') {
        if (pkFlag("use_colorcode"))
            column("OPTIONS_CODE2", 1008754, "Rendelési színkód");
        else
            column("OPTIONS_CODE2", 1010270, "Másodlagos kód");
    }
    column("EOC_CODE", 2204995, "EOC");
    column("DOE_CODE", 2204996, "DOE");
    column("VISTA_NAME", 2204997, "VISTA");
    tvOptions = qiro::masterdata::CreateRegisterView(gridOptions, columns, dsOptions.get());
    tvOptions->setObjectName(QStringLiteral("tvOptions"));
    ncarorder::ShowManufacturerCodeColumns(tvOptions);
    // The filter sees the grid's key presses before the grid does, which is how Enter can pick a
    // row.
    tvOptions->installEventFilter(this);
    layout->addWidget(gridOptions, 1);

    PanelRendelesMuvelet = new QWidget(this);
    PanelRendelesMuvelet->setObjectName(QStringLiteral("PanelRendelesMuvelet"));
    auto *action = new QHBoxLayout(PanelRendelesMuvelet);
    action->setContentsMargins(0, 0, 0, 0);
    action->addWidget(new QLabel(pkText(texts.labelId, texts.label), PanelRendelesMuvelet));
    ButtonRendelesIns = new TZButton(pkText(1010221, "<<"), PanelRendelesMuvelet);
    ButtonRendelesIns->setObjectName(kind == 'C'   ? QStringLiteral("ButtonRendelesColorIns")
                                     : kind == 'K' ? QStringLiteral("ButtonRendelesKarpitIns")
                                                   : QStringLiteral("ButtonRendelesExtraIns"));
    action->addWidget(ButtonRendelesIns);
    action->addStretch(1);
    layout->addWidget(PanelRendelesMuvelet);

    PanelRendelesAr = new QWidget(this);
    PanelRendelesAr->setObjectName(QStringLiteral("PanelRendelesAr"));
    auto *price = new QHBoxLayout(PanelRendelesAr);
    price->setContentsMargins(0, 0, 0, 0);
    price->addWidget(new QLabel(pkText(1010198, "Bruttó eladási ár"), PanelRendelesAr));
    cueSellPriceBR = new TZCurrencyEdit(PanelRendelesAr);
    cueSellPriceBR->setObjectName(QStringLiteral("cueSellPriceBR"));
    cueSellPriceBR->SetDecimalPlaces(0);
    cueSellPriceBR->SetDisplayFormat(QStringLiteral("0"));
    price->addWidget(cueSellPriceBR);
    ButtonRendelesArOK = new TZButton(pkText(0, "&Rendben"), PanelRendelesAr);
    ButtonRendelesArOK->setObjectName(QStringLiteral("ButtonRendelesArOK"));
    ButtonRendelesArMegsem = new TZButton(pkText(0, "&Mégsem"), PanelRendelesAr);
    ButtonRendelesArMegsem->setObjectName(QStringLiteral("ButtonRendelesArMegsem"));
    ButtonNoChoi = new TZButton(pkText(1010248, "Nem választ"), PanelRendelesAr);
    ButtonNoChoi->setObjectName(QStringLiteral("ButtonNoChoi"));
    price->addWidget(ButtonRendelesArOK);
    price->addWidget(ButtonRendelesArMegsem);
    price->addWidget(ButtonNoChoi);
    layout->addWidget(PanelRendelesAr);
    // The price panel stays hidden until ShowPriceStep, and a direct pick never shows it.
    PanelRendelesAr->hide();

    connect(ButtonRendelesIns, &QPushButton::clicked, this, [this] { PickCurrentRow(); });
    connect(tvOptions, &QAbstractItemView::doubleClicked, this, [this] { PickCurrentRow(); });
    connect(ButtonRendelesArOK, &QPushButton::clicked, this, [this] { ConfirmPrice(true); });
    connect(ButtonRendelesArMegsem, &QPushButton::clicked, this, [this] { CancelPrice(); });
    connect(ButtonNoChoi, &QPushButton::clicked, this, &QDialog::reject);
    // The tooltip follows the focused row: its note, or the option's name when the note is empty.
    connect(tvOptions, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!mdOptions->Active() || mdOptions->IsEmpty())
            return;
        const QString note = mdOptions->FieldByName(QStringLiteral("OPTIONS_NOTE"))->AsString();
        tvOptions->setToolTip(
            note.isEmpty() ? mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString() : note);
        // A colour or upholstery is chosen for the row it was confirmed on only.
        if (m_kind != 'E')
            Chosen = false;
    });
}

TNcarOptionPicker::~TNcarOptionPicker()
{
    // The view is a child widget and outlives dsOptions and mdOptions, so it must let go of them
    // here.
    tvOptions->SetDataSource(nullptr);
}

void TNcarOptionPicker::LoadOptions(int basicTypeId, bool excludeDealOptions, const QString &preselectName)
{
    // BasicDataId is read here, so a caller that passes excludeDealOptions as true must set it
    // before loading. Otherwise an empty string goes to the select builder.
    const qiro::vhc::TNcarOptionsSelect select = qiro::vhc::BuildNcarOptionsSelect(
        QString(QLatin1Char(m_kind)), basicTypeId, excludeDealOptions ? BasicDataId : QString());
    OpenNcarOptionsSelectInto(*mdOptions, select);
    if (m_kind != 'E')
        Chosen = false;
    FormatGridColumns(tvOptions, 0);
    if (mdOptions->IsEmpty())
        return;
    // An exact name; the first row when the list has no such option.
    if (preselectName.isEmpty() || !mdOptions->Locate(QStringLiteral("OPTIONS_NAME"), preselectName, 0))
        mdOptions->First();
    tvOptions->setFocus();
}

// While the price is being edited the grid and the pick button are locked. WriteChoice reads the
// current row again, so a row change at this point would store the price with another option.
void TNcarOptionPicker::ShowPriceStep(bool shown)
{
    PanelRendelesAr->setVisible(shown);
    PanelRendelesMuvelet->setEnabled(!shown);
    gridOptions->setEnabled(!shown);
    ButtonRendelesArOK->setDefault(shown);
    if (shown)
        cueSellPriceBR->setFocus();
    else
        tvOptions->setFocus();
}

void TNcarOptionPicker::PickCurrentRow()
{
    if (!mdOptions->Active())
        return;
    // This check comes before DirectPick, so an empty upholstery list closes the window with a
    // message in both modes. LoadOptions has cleared Chosen, so the opener returns false although
    // the dialog was accepted.
    if (m_kind == 'K' && mdOptions->IsEmpty()) {
        AppMessageDlgByID(1008060, mtInformation, mbOK,
                          QStringLiteral("Ehhez a típushoz nincs választható kárpit."));
        accept();
        return;
    }
    const auto value = [this](const char *field) {
        return mdOptions->FieldByName(QLatin1String(field))->AsFloat();
    };
    // The list price is taken without asking. An extra uses the net price when the caller's VAT
    // rate is 0: with net 1000 and gross 1270, rate 0 gives 1000 and any other rate 1270. An empty
    // list gives 0 and still goes on to ConfirmPrice.
    if (DirectPick) {
        const bool net = m_kind == 'E' && SellTaxRate == 0;
        cueSellPriceBR->SetValue(mdOptions->IsEmpty() ? 0 : value(net ? "SELL_PRICE_NE" : "SELL_PRICE_BR"));
        ConfirmPrice(false);
        return;
    }
    if (mdOptions->IsEmpty())
        return;
    const QString rowKind = mdOptions->FieldByName(QStringLiteral("OPTIONS_TYPE"))->AsString();
    // An extra may be a row of type E or S; a colour or upholstery row must carry the picker's own
    // letter. Any other row just gets the focus back and opens no price step.
    const bool priced =
        m_kind == 'E' ? (rowKind == u"E" || rowKind == u"S") : rowKind == QString(QLatin1Char(m_kind));
    if (!priced) {
        tvOptions->setFocus();
        return;
    }
    cueSellPriceBR->SetValue(value("SELL_PRICE_BR"));
    ShowPriceStep(true);
}

void TNcarOptionPicker::CancelPrice()
{
    // Cancelling the price closes the whole extra picker, but in the other two it leads back to
    // the list.
    if (m_kind == 'E') {
        reject();
        return;
    }
    ShowPriceStep(false);
}

// Returns true when the choice is stored or needs no storing. The readers below give 0 and an
// empty name on an empty list, so a direct pick without rows gets through without touching a
// field.
bool TNcarOptionPicker::WriteChoice()
{
    const bool empty = mdOptions->IsEmpty();
    const auto integer = [&](const char *field) {
        return empty ? 0 : mdOptions->FieldByName(QLatin1String(field))->AsInteger();
    };
    const auto number = [&](const char *field) {
        return empty ? 0.0 : mdOptions->FieldByName(QLatin1String(field))->AsFloat();
    };
    const QString name =
        empty ? QString() : mdOptions->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
    // The row's own VAT and currency, else the caller's VAT and the default sell currency.
    const int rowTax = integer("SELL_TAX_ID");
    // The id and the rate must come from the same source. A row with SELL_TAX_ID 5 uses 5 and its
    // looked-up rate even if the caller passed 3; a row with 0 uses 3 and SellTaxRate, which the
    // openers derive from that same id.
    const int taxId = rowTax != 0 ? rowTax : SellTaxId;
    const double taxRate = rowTax != 0 ? GetTaxRateById(rowTax) : SellTaxRate;
    int currencyId = integer("SELL_CURRENCY_ID");
    if (currencyId == 0)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            currencyId = dm->GetSysParamInt(QStringLiteral("ncar_default_sell_currency_id"));
    const double gross = cueSellPriceBR->Value();
    // Net is worked out from the price in the edit box and not read from SELL_PRICE_NE, so a price
    // changed by the user carries through to both amounts.
    const double net = VhcNetFromGross(gross, taxRate);

    // The id and name are set before any insert, so they are there for ChooseNcarTypeExtra even if
    // the insert fails. Unless InsertExtra is set and BasicDataId is filled, an extra ends here
    // with nothing written.
    if (m_kind == 'E') {
        ChosenOptionId = integer("OPTIONS_ID");
        ChosenOptionName = name;
        if (!InsertExtra || BasicDataId.isEmpty())
            return true;
    }
    // The caller's record is filled in place of an insert, but only when HeadId, RecordMode and
    // Record are all set. The sell side holds the confirmed price, the purchase side the row's own
    // values.
    if (m_kind != 'E' && HeadId != 0 && RecordMode && Record) {
        TNCAR_OptionsRecord &r = *Record;
        r.HeadId = HeadId;
        r.ItemId = 0;
        r.OptionsId = integer("OPTIONS_ID");
        r.OptionsType = QString(QLatin1Char(m_kind));
        r.OptionsName = name;
        r.SellTaxId = taxId;
        r.SellCurrencyId = currencyId;
        r.SellCurrencyRate = 0;
        r.SellPriceNe = net;
        r.SellPriceBr = gross;
        r.PurcTaxId = integer("PURC_TAX_ID");
        r.PurcCurrencyId = integer("PURC_CURRENCY_ID");
        r.PurcCurrencyRate = number("PURC_CURRENCY_RATE");
        r.PurcPriceNe = number("PURC_PRICE_NE");
        r.PurcPriceBr = number("PURC_PRICE_BR");
        r.ArresFent = number("ARRES_FENT");
        r.ArresLent = number("ARRES_LENT");
        r.KotelezoExtraId = integer("KOTELEZO_EXTRA_ID");
        return true;
    }
    TNcarOptionsPriceInsert row;
    row.optionsId = integer("OPTIONS_ID");
    row.optionsType = QString(QLatin1Char(m_kind));
    row.upperMargin = number("ARRES_FENT");
    row.lowerMargin = number("ARRES_LENT");
    // The fourth value goes with the rate before it: true where the rate is 0. The sell side has
    // the fixed rate 0 and so true, while a purchase rate of 1.5 gives false.
    row.sell = {taxId, currencyId, 0, true, net, gross};
    const double purchaseRate = number("PURC_CURRENCY_RATE");
    row.purchase = {integer("PURC_TAX_ID"), integer("PURC_CURRENCY_ID"), purchaseRate,
                    purchaseRate == 0,      number("PURC_PRICE_NE"),     number("PURC_PRICE_BR")};
    row.mandatoryExtraId = integer("KOTELEZO_EXTRA_ID");
    try {
        int id = 0;
        // A colour or upholstery with a head id is inserted through the Tmp call under that head.
        // Extras, and choices without a head id, are inserted under BasicDataId.
        if (m_kind != 'E' && HeadId != 0) {
            row.headId = HeadId;
            row.orderQuantity = 0;
            row.position = 1;
            return InsertNcarOptionsPriceTmp(row, id);
        }
        row.basicDataId = BasicDataId;
        return InsertNcarOptionsPrice(row, id);
    } catch (const Exception &e) {
        // The error is reported here and becomes a plain false, so ConfirmPrice can decide whether
        // the window stays open.
        TZAppEventsList::HandleException(this, e);
        return false;
    }
}

// Chosen is set first and taken back if the write fails. A failed colour or upholstery leaves the
// window open with Chosen false. So does a failed extra from a direct pick, while one confirmed
// with the OK button closes with Chosen true.
void TNcarOptionPicker::ConfirmPrice(bool fromOkButton)
{
    Chosen = true;
    // The list is made usable again before the write, so after a failure the user can pick another
    // row at once.
    PanelRendelesMuvelet->setEnabled(true);
    PanelRendelesAr->hide();
    gridOptions->setEnabled(true);
    const bool written = WriteChoice();
    if (!written && !(m_kind == 'E' && fromOkButton))
        Chosen = false;
    // The extra picker's "&Rendben" closes it with its choice whatever the write gave.
    if (written || (m_kind == 'E' && fromOkButton))
        accept();
}

bool TNcarOptionPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvOptions && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Both Enter keys pick the row unless Ctrl is held. Returning true swallows the key, so it
        // can't also press the dialog's default button. On an empty or closed list the key goes on
        // to the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier) && mdOptions->Active() && !mdOptions->IsEmpty()) {
            PickCurrentRow();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// --- Openers ----------------------------------------------------------------------------------

namespace {

// Shared run of the colour and upholstery pickers. The form's fields are set before exec, because
// picking a row reads them while the window is open.
template <class Picker>
bool RunTypeOptionPicker(TNCAR_OptionsRecord *record, QWidget *owner, const QString &basicDataId,
                         int basicTypeId, int headId, int sellTaxId, const QString &preselectName,
                         bool directPick, bool recordMode, bool withType)
{
    Picker f(owner ? owner : QApplication::activeWindow());
    f.RecordMode = recordMode;
    f.Record = record;
    f.BasicDataId = basicDataId;
    f.SellTaxId = sellTaxId;
    f.SellTaxRate = GetTaxRateById(sellTaxId);
    int typeId = 0;
    // A type id of 0 is looked up from the basic data id. Without a type the list is loaded with
    // type 0 and HeadId is left as the form has it.
    if (withType) {
        typeId = basicTypeId != 0 ? basicTypeId : GetNcarBasicTypeId(basicDataId);
        f.HeadId = headId;
    }
    f.DirectPick = directPick;
    f.LoadOptions(typeId, false, preselectName);
    f.exec();
    // The result of exec is not enough, since the window can also be accepted with nothing chosen.
    return f.Chosen;
}

} // namespace

// 'K' opens the upholstery picker and any other letter the colour picker.
bool ChooseNcarTypeOptionRec(char kind, TNCAR_OptionsRecord &record, QWidget *owner,
                             const QString &basicDataId, int basicTypeId, int headId, int sellTaxId,
                             const QString &preselectName, bool directPick, bool recordMode)
{
    if (kind == 'K')
        return RunTypeOptionPicker<TfrmNcarTypeCarpet>(&record, owner, basicDataId, basicTypeId, headId,
                                                       sellTaxId, preselectName, directPick, recordMode,
                                                       true);
    return RunTypeOptionPicker<TfrmNcarTypeColor>(&record, owner, basicDataId, basicTypeId, headId, sellTaxId,
                                                  preselectName, directPick, recordMode, true);
}

bool ChooseNcarTypeColor(QWidget *owner, const QString &basicDataId, int basicTypeId, int headId,
                         int sellTaxId, const QString &preselectName, bool directPick)
{
    // The record only satisfies the shared call. With recordMode false WriteChoice leaves it alone
    // and inserts the choice itself.
    TNCAR_OptionsRecord record;
    return ChooseNcarTypeOptionRec('C', record, owner, basicDataId, basicTypeId, headId, sellTaxId,
                                   preselectName, directPick, false);
}

bool ChooseNcarTypeCarpet(QWidget *owner, const QString &basicDataId, int basicTypeId, int headId,
                          int sellTaxId, const QString &preselectName, bool directPick)
{
    TNCAR_OptionsRecord record;
    return ChooseNcarTypeOptionRec('K', record, owner, basicDataId, basicTypeId, headId, sellTaxId,
                                   preselectName, directPick, false);
}

bool ChooseNcarColorWithoutType(QWidget *owner, const QString &basicDataId, int sellTaxId, bool directPick,
                                const QString &preselectName)
{
    // There is no record to fill, and the last false skips both the type lookup and the head id.
    return RunTypeOptionPicker<TfrmNcarTypeColor>(nullptr, owner, basicDataId, 0, 0, sellTaxId, preselectName,
                                                  directPick, false, false);
}

bool ChooseNcarCarpetWithoutType(QWidget *owner, const QString &basicDataId, int sellTaxId, bool directPick,
                                 const QString &preselectName)
{
    return RunTypeOptionPicker<TfrmNcarTypeCarpet>(nullptr, owner, basicDataId, 0, 0, sellTaxId,
                                                   preselectName, directPick, false, false);
}

bool ChooseNcarTypeExtra(TNcarTypeExtraChoice &request)
{
    TfrmNcarTypeExtra f(request.owner ? request.owner : QApplication::activeWindow());
    f.InsertExtra = request.insertAllowed;
    f.BasicDataId = request.basicDataId;
    f.SellTaxId = request.sellTaxId;
    f.SellTaxRate = GetTaxRateById(request.sellTaxId);
    f.DirectPick = request.directPick;
    // optionName serves both ways: here it names the row to start on, and after the run it is
    // overwritten with the chosen name. BasicDataId has to be set by now, as the true makes
    // LoadOptions use it.
    f.LoadOptions(request.basicTypeId, true, request.optionName);
    f.exec();
    // Without a choice the request comes back with 0 and an empty name, so the name passed in is
    // not kept.
    request.optionId = f.Chosen ? f.ChosenOptionId : 0;
    request.optionName = f.Chosen ? f.ChosenOptionName : QString();
    return f.Chosen;
}
