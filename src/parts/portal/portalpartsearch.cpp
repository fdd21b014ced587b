/*
 * Looks up parts on the portal, either to pick one for the caller or just to browse, and shows one
 * part's details, replacements and turnover. ChoosePortalPart builds the search window, may search
 * before showing it, and copies the chosen row into a TPortalPartChoice while the window still
 * exists. In the search window, a change of criteria empties the result and a search fills it,
 * with m_loading silencing the change handler during updates made by code. The detail window loads
 * its data in its constructor, and a replacement chosen there goes back to the search window,
 * which searches again for that number.
 */
#include "parts/portal/portalpartsearch.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::workshop;
namespace md = qiro::masterdata;

namespace {

// The literals in this source hold accented letters in UTF-8, so they must be decoded as UTF-8;
// Latin-1 decoding would garble captions such as "Hľadanie ND".
QString psText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The part after the semicolon formats negative values. Quantity columns use this format too, so
// they also show two decimals.
const QString kPsMoney = QStringLiteral(",##0.00;-,##0.00");

// Without a data module the answer is false, so the price counts as not hidden.
bool psSupplyPriceHidden()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("qiroconnect_not_show_supply_price"));
}

} // namespace

// Field names are upper-cased here, so the lookups elsewhere use upper-case names such as
// "ART_ID". The money flag only sets the number format. A column created with visible as false
// still exists in the view, which lets pricesToggled show it later.
qiro::masterdata::TRegisterColumn PortalColumn(const char *field, const char *caption, bool money, bool visible,
                                               bool check)
{
    md::TRegisterColumn c;
    c.field = QString::fromLatin1(field).toUpper();
    c.caption = GetLangText(0, QString::fromUtf8(caption));
    c.visible = visible;
    c.checkBox = check;
    if (money)
        c.displayFormat = kPsMoney;
    return c;
}

// Builds the window without contacting the portal; searching is left to SearchPortalParts. The
// signals are connected after the controls are filled, and the closing criteriaChanged puts the
// buttons into their starting state.
Tyrc_article_search_frm::Tyrc_article_search_frm(const QString &number, bool browse, QWidget *owner)
    : TZForm(owner), m_browse(browse)
{
    SetName(QStringLiteral("yrc_article_search_frm"));
    setWindowTitle(psText(2050010, "Hľadanie ND"));
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    // While this is set, criteriaChanged returns at once. It must be cleared before the final
    // criteriaChanged call, or that call would do nothing.
    m_loading = true;
    // setText is not the only way in: the constructor text is cut to 30 characters here, the same
    // limit that setMaxLength puts on typing below.
    e_artnumber = new QLineEdit(number.toUpper().left(30), this);
    e_artnumber->setObjectName(QStringLiteral("e_artnumber"));
    e_artnumber->setMaxLength(30);
    cb_artgroup = new QComboBox(this);
    cb_artgroup->setObjectName(QStringLiteral("cb_artgroup"));
    // The blank first entry carries 0, which is what a search sends when no group is chosen.
    // b_detailsClick relies on it being at index 0.
    cb_artgroup->addItem(QString(), 0);
    if (TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance()) {
        TDataSet *groups = portal->ds_artgroups.get();
        const TField *id = groups->FindField(QStringLiteral("ARTGROUP_ID"));
        const TField *name = groups->FindField(QStringLiteral("DESCRIPTION"));
        // The loop condition also covers a missing field or a closed dataset; the list then keeps
        // just the blank entry.
        for (int r = 0; id && name && groups->Active() && r < groups->RecordCount(); ++r)
            cb_artgroup->addItem(groups->ValueAt(r, name).toString(), groups->ValueAt(r, id));
    }
    chk_prices = new QCheckBox(psText(2050011, "Nákupné ceny"), this);
    chk_prices->setObjectName(QStringLiteral("chk_prices"));
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<md::TRegisterColumn> columns{PortalColumn("priority", "Por."),
                                       PortalColumn("artgroup_code", "Sk."),
                                       PortalColumn("art_number", "Číslo ND"),
                                       PortalColumn("artname", "Názov"),
                                       PortalColumn("sellprice_n", "MOC bez DPH", true),
                                       PortalColumn("sellprice_b", "MOC s DPH", true),
                                       PortalColumn("free_store", "Voľné mn.", true),
                                       PortalColumn("all_store", "Celkové mn.", true),
                                       PortalColumn("repl", "Náhrady"),
                                       PortalColumn("dealer_voc", "VOC bez DPH", true, false),
                                       PortalColumn("dealer_price", "VOC+bonus bez DPH", true, false),
                                       PortalColumn("discount_percent_cus", "Zľava %"),
                                       PortalColumn("hospice", "Mŕtva zásoba"),
                                       PortalColumn("kozos_keszlet", "Burza ND", true),
                                       PortalColumn("pricelist", "Z cenníka"),
                                       PortalColumn("min_order_quantity", "Min.order", true),
                                       PortalColumn("ford_eurocode", "Euro kód"),
                                       PortalColumn("ford_return_price", "Csere felár", true),
                                       PortalColumn("art_id", "art_id", false, false)};
    // These are positions in the list above: 11 is discount_percent_cus and 2 is art_number.
    // Inserting or moving a column before them means changing these indexes as well.
    columns[11].displayFormat = QStringLiteral(",0.00 %;-,0.00 %");
    columns[2].sorted = true;
    tv = md::CreateRegisterView(grid, columns, m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Rows with free stock above zero are bold. The callback gets a view row, which rowValue turns
    // into a dataset position.
    tv->OnRowBold = [this](int row) { return rowValue(row, "FREE_STORE").toDouble() > 0; };
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &textColor, QColor &brushColor) {
        if (rowValue(row, "PRICELIST").toString() == QStringLiteral("*"))
            ApplyGridRowStyle(textColor, brushColor, 31, selected, false);
    };
    b_search = new QPushButton(psText(2050012, "Hľadať"), this);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_details = new QPushButton(psText(2050013, "Detail ND/Náhrady"), this);
    b_details->setObjectName(QStringLiteral("b_details"));
    b_ok = new QPushButton(psText(1000035, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_close = new QPushButton(psText(2050014, "Odísť"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    // When browsing there is nothing to hand back, so Ok is hidden. Otherwise it stays disabled
    // until a search has returned rows.
    b_ok->setVisible(!browse);
    b_ok->setEnabled(false);

    auto *filters = new QFormLayout;
    filters->addRow(psText(0, "Číslo ND"), e_artnumber);
    filters->addRow(psText(0, "Skupina ND"), cb_artgroup);
    auto *top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(b_search);
    top->addWidget(chk_prices);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_details);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(grid, 1);
    main->addLayout(buttons);
    resize(1100, 600);

    // The handler listens to textEdited, which setText does not emit, so upper-casing the text
    // cannot call it again. setText moves the cursor to the end, so the position is saved and
    // restored to let the user type in the middle of a number.
    connect(e_artnumber, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = e_artnumber->cursorPosition();
        e_artnumber->setText(text.toUpper());
        e_artnumber->setCursorPosition(cursor);
        criteriaChanged();
    });
    // Unlike textEdited, this signal also fires when code changes the index, so b_detailsClick
    // sets m_loading before resetting the group.
    connect(cb_artgroup, &QComboBox::currentIndexChanged, this, [this] { criteriaChanged(); });
    connect(chk_prices, &QCheckBox::toggled, this, [this] { pricesToggled(); });
    connect(b_search, &QPushButton::clicked, this, [this] {
        SearchPortalParts(true);
        if (RowCount() > 0)
            tv->setFocus();
    });
    connect(b_details, &QPushButton::clicked, this, [this] { b_detailsClick(); });
    // Accepting just closes the dialog. The focused row is read afterwards by TakeRow, called from
    // ChoosePortalPart.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_ok->isEnabled() && RowCount() > 0)
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_browse)
            b_detailsClick();
        else if (RowCount() > 0)
            accept();
    });
    m_loading = false;
    criteriaChanged();
}

Tyrc_article_search_frm::~Tyrc_article_search_frm() = default;

// Takes a view row, not a dataset record: the view is sorted, so RowPosition must translate it. A
// closed dataset, an unknown field or a row of -1 gives an empty QVariant, which callers read as 0
// or an empty string.
QVariant Tyrc_article_search_frm::rowValue(int row, const char *field) const
{
    const TField *f = m_rows->Active() ? m_rows->FindField(QString::fromLatin1(field)) : nullptr;
    const int position = row >= 0 ? tv->RowPosition(row) : -1;
    return f && position >= 0 ? m_rows->ValueAt(position, f) : QVariant();
}

// Counts dataset records, and gives 0 while the dataset is closed, as it is after any change of
// criteria.
int Tyrc_article_search_frm::RowCount() const
{
    return m_rows->Active() ? m_rows->RecordCount() : 0;
}

// Closes the result as soon as the number or group changes, so a row found with the old criteria
// can't be accepted under the new ones. Search becomes the default button, so Enter starts the
// next search.
void Tyrc_article_search_frm::criteriaChanged()
{
    if (m_loading)
        return;
    m_rows->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    b_ok->setEnabled(false);
    b_details->setEnabled(false);
}

// Changes visibility only, since the prices are already in the loaded rows. DEALER_VOC also needs
// the system parameter to allow it: with the box checked and the parameter set, DEALER_PRICE
// appears but DEALER_VOC stays hidden.
void Tyrc_article_search_frm::pricesToggled()
{
    const bool shown = chk_prices->isChecked();
    if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("DEALER_PRICE")))
        c->SetVisible(shown);
    if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("DEALER_VOC")))
        c->SetVisible(shown && !psSupplyPriceHidden());
}

// Runs the search for the current criteria. A trimmed number shorter than 4 characters, or no
// portal module, returns silently and leaves rows and buttons as they were: "AB1" sends nothing,
// "AB12" is sent. Errors are shown here and do not reach the caller.
void Tyrc_article_search_frm::SearchPortalParts(bool withWait)
{
    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    const QString number = e_artnumber->text().trimmed();
    if (!portal || number.size() < 4)
        return;
    try {
        const QVariant reply = PortalCall(QStringLiteral("connectclient.ArtSearch"),
                                          {portal->cus_id, number, cb_artgroup->currentData().toInt()}, withWait);
        m_loading = true;
        m_rows->LoadJsonResult(JsonReadVar(reply, QStringLiteral("art_search_result")));
        // The flag is cleared here and again in the handler; if it stayed set after a failed load,
        // later edits would no longer empty the result or enable Search.
        m_loading = false;
    } catch (const std::exception &e) {
        m_loading = false;
        // Returning here skips the button changes below, so after a failed call Search keeps its
        // state and can be pressed again.
        WsShowError(this, e);
        return;
    }
    // Puts the focus on the part whose number equals the searched one, ignoring case, and stops at
    // the first match. This walks view rows, because SetFocusedRowIndex expects a view index.
    // Without an exact match the focus is left alone.
    for (int row = 0; row < tv->RowCount(); ++row)
        if (rowValue(row, "ART_NUMBER").toString().compare(number, Qt::CaseInsensitive) == 0) {
            tv->SetFocusedRowIndex(row);
            break;
        }
    // Repeating a search with the same criteria is blocked; criteriaChanged enables the button
    // again.
    b_search->setEnabled(false);
    b_ok->setEnabled(RowCount() > 0);
    b_details->setEnabled(RowCount() > 0);
}

// Copies the focused row into c and returns its part id. With no focused row the result is 0 and
// the fields are filled with zeros and empty strings, so callers should test the id.
int Tyrc_article_search_frm::TakeRow(TPortalPartChoice &c) const
{
    const int row = tv->FocusedRowIndex();
    const int id = rowValue(row, "ART_ID").toInt();
    c.number = rowValue(row, "ART_NUMBER").toString();
    c.name = rowValue(row, "ARTNAME").toString();
    c.freeStock = rowValue(row, "FREE_STORE").toDouble();
    c.exchangeQuantity = rowValue(row, "KOZOS_KESZLET").toDouble();
    c.hospice = rowValue(row, "HOSPICE").toString();
    c.replacement = rowValue(row, "REPL").toString();
    c.retailNet = rowValue(row, "SELLPRICE_N").toDouble();
    c.retailGross = rowValue(row, "SELLPRICE_B").toDouble();
    c.dealerVoc = rowValue(row, "DEALER_VOC").toDouble();
    c.dealerPrice = rowValue(row, "DEALER_PRICE").toDouble();
    c.packageSize = rowValue(row, "MIN_ORDER_QUANTITY").toDouble();
    c.euroCode = rowValue(row, "FORD_EUROCODE").toString();
    c.exchangeSurcharge = rowValue(row, "FORD_RETURN_PRICE").toDouble();
    return id;
}

// Opens the details of the focused part and, if a replacement was chosen there, searches for it in
// this window. The id check also covers an empty list, where rowValue gives 0.
void Tyrc_article_search_frm::b_detailsClick()
{
    const int row = tv->FocusedRowIndex();
    const int id = rowValue(row, "ART_ID").toInt();
    if (id <= 0)
        return;
    QString number, name;
    if (ShowPortalPartData(id, rowValue(row, "ART_NUMBER").toString(), number, name) > 0) {
        // Suppresses the reaction to the index change. The group is reset because the replacement
        // may belong to a different one and would then not be found.
        m_loading = true;
        e_artnumber->setText(number.toUpper().left(30));
        cb_artgroup->setCurrentIndex(0);
        m_loading = false;
        // Called explicitly because setText does not trigger the edit handler. It closes the old
        // rows first, so if the search below fails, the old list does not remain under the new
        // number.
        criteriaChanged();
        SearchPortalParts(true);
    }
}

// A search may already have run before the window is shown, so the focus goes to the rows if there
// are some, and otherwise to the number field.
void Tyrc_article_search_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (RowCount() > 0)
        tv->setFocus();
    else
        e_artnumber->setFocus();
}

// Builds the window and then reads the part from the portal, so construction itself can throw.
// Whoever creates it must be ready for that, as ShowPortalPartData is with its try block around
// the constructor.
Tyrc_articledatas_frm::Tyrc_articledatas_frm(int partId, const QString &number, QWidget *owner)
    : TZForm(owner), m_partId(partId)
{
    SetName(QStringLiteral("yrc_articledatas_frm"));
    setWindowTitle(psText(2050015, "Detail náhradného dielu"));
    m_repl = std::make_unique<TZRpcClientDBDataset>();
    m_history = std::make_unique<TZRpcClientDBDataset>();
    m_replSource = std::make_unique<TDataSource>();
    m_replSource->SetDataSet(m_repl.get());
    m_historySource = std::make_unique<TDataSource>();
    m_historySource->SetDataSet(m_history.get());
    auto *form = new QFormLayout;
    // Adds one caption and value pair to the form and stores the value label through the
    // reference. The caption label is returned so that the two purchase price captions can be kept
    // and hidden together with their values.
    const auto label = [this, form](QLabel *&target, const char *name, const char *caption) {
        target = new QLabel(this);
        target->setObjectName(QString::fromLatin1(name));
        auto *captionLabel = new QLabel(psText(0, caption), this);
        form->addRow(captionLabel, target);
        return captionLabel;
    };
    label(l_number, "l_number", "Číslo ND :");
    label(l_name, "l_name", "Názov :");
    label(l_group, "l_group", "Skupina ND :");
    label(l_free, "l_free", "Voľné zásoby :");
    label(l_retail_net, "l_retail_net", "MOC bez DPH :");
    label(l_retail_gross, "l_retail_gross", "MOC s DPH :");
    label(l_hospice, "l_hospice", "Mŕtva zásoba");
    label(l_all, "l_all", "Všetky zásoby :");
    l_voc_caption = label(l_voc, "l_voc", "VOC bez DPH :");
    l_dealer_caption = label(l_dealer, "l_dealer", "VOC+bohus bez DPH :");
    chk_prices = new QCheckBox(psText(2050011, "Nákupné ceny"), this);
    chk_prices->setObjectName(QStringLiteral("chk_prices"));
    auto *replGrid = new TZcxGrid(this);
    replGrid->setObjectName(QStringLiteral("g_repl"));
    tv_repl = md::CreateRegisterView(replGrid,
                                     {PortalColumn("priority", "Por."), PortalColumn("artgroup_code", "Sk."),
                                      PortalColumn("art_number", "Číslo ND"), PortalColumn("artname", "Názov"),
                                      PortalColumn("sellprice_n", "MOC bez DPH", true),
                                      PortalColumn("sellprice_b", "MOC s DPH", true),
                                      PortalColumn("free_store", "Voľné mn.", true), PortalColumn("voc", "VOC", true, false),
                                      PortalColumn("dealer_price", "VOC+bonus", true, false),
                                      PortalColumn("art_id", "art_id", false, false)},
                                     m_replSource.get());
    tv_repl->setObjectName(QStringLiteral("tv_repl"));
    // The field is looked up on each call and tested, because the view exists before the
    // replacements are loaded.
    tv_repl->OnRowBold = [this](int row) {
        const TField *f = m_repl->FindField(QStringLiteral("FREE_STORE"));
        const int position = tv_repl->RowPosition(row);
        return f && position >= 0 && m_repl->ValueAt(position, f).toDouble() > 0;
    };
    p_history = new QGroupBox(psText(2050016, "História obratov"), this);
    p_history->setObjectName(QStringLiteral("p_history"));
    auto *historyGrid = new TZcxGrid(p_history);
    QList<md::TRegisterColumn> historyColumns;
    // Creates the fields S0 to S11 with empty captions; b_historyClick sets the captions from the
    // reply. The temporary byte array lives until the end of the full expression, and PortalColumn
    // copies the name, so the pointer stays valid long enough.
    for (int m = 0; m < 12; ++m)
        historyColumns << PortalColumn(QStringLiteral("S%1").arg(m).toLatin1().constData(), "");
    tv_history = md::CreateRegisterView(historyGrid, historyColumns, m_historySource.get());
    tv_history->setObjectName(QStringLiteral("tv_history"));
    auto *historyLayout = new QVBoxLayout(p_history);
    historyLayout->addWidget(historyGrid);
    p_history->hide();
    b_history = new QPushButton(psText(2050017, "Načítať obrat"), this);
    b_history->setObjectName(QStringLiteral("b_history"));
    b_close = new QPushButton(psText(2050014, "Odísť"), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_prices);
    buttons->addWidget(b_history);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(new QLabel(psText(0, "Zámeny"), this));
    main->addWidget(replGrid, 1);
    main->addWidget(p_history);
    main->addLayout(buttons);
    resize(800, 560);

    connect(chk_prices, &QCheckBox::toggled, this, [this] { pricesToggled(); });
    connect(b_history, &QPushButton::clicked, this, [this] { b_historyClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    // Double-clicking a replacement chooses it: its id, number and name are stored in the window
    // and the dialog is accepted. Closing with the button rejects instead, so the caller can tell
    // the two apart.
    connect(tv_repl, &QAbstractItemView::doubleClicked, this, [this] {
        const int position = tv_repl->RowPosition(tv_repl->FocusedRowIndex());
        if (position < 0)
            return;
        chosenId = m_repl->ValueAt(position, m_repl->FindField(QStringLiteral("ART_ID"))).toInt();
        chosenNumber = m_repl->ValueAt(position, m_repl->FindField(QStringLiteral("ART_NUMBER"))).toString();
        chosenName = m_repl->ValueAt(position, m_repl->FindField(QStringLiteral("ARTNAME"))).toString();
        accept();
    });

    TYRC_Data_Mod *portal = TYRC_Data_Mod::Instance();
    // There is no try block here: an exception leaves the constructor, and the window never opens
    // half filled. Without a portal module the customer id is sent as 0.
    const QVariant reply =
        PortalCall(QStringLiteral("connectclient.ArtDatas"), {portal ? portal->cus_id : 0, partId, number});
    const auto value = [&reply](const char *name) { return JsonReadVar(reply, QString::fromLatin1(name)); };
    // The 'g' format with 15 digits drops trailing zeros, so 12.50 shows as "12.5" and 3.00 as
    // "3". These labels therefore look different from the grid's two-decimal columns.
    const auto number_ = [&value](const char *name) { return QString::number(value(name).toDouble(), 'g', 15); };
    l_number->setText(value("art_number").toString());
    l_name->setText(value("artname").toString());
    l_group->setText(value("agroup").toString());
    l_free->setText(number_("free_store"));
    l_all->setText(number_("all_store"));
    l_retail_net->setText(number_("sellprice_n"));
    l_retail_gross->setText(number_("sellprice_b"));
    l_voc->setText(number_("voc"));
    l_dealer->setText(number_("dealer_price"));
    l_hospice->setText(value("storetype").toString());
    m_repl->LoadJsonResult(value("art_datas_result"));
    // Labels are visible by default, so this call is what hides the purchase prices at the start,
    // while the box is unchecked.
    pricesToggled();
}

Tyrc_articledatas_frm::~Tyrc_articledatas_frm() = default;

// Captions are hidden along with their values, so no label is left without a number. The same
// switch drives the two price columns of the replacement grid.
void Tyrc_articledatas_frm::pricesToggled()
{
    const bool shown = chk_prices->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(l_voc), static_cast<QWidget *>(l_voc_caption),
                       static_cast<QWidget *>(l_dealer), static_cast<QWidget *>(l_dealer_caption)})
        w->setVisible(shown);
    for (const char *field : {"VOC", "DEALER_PRICE"})
        if (TZcxGridDBColumn *c = tv_repl->ColumnByFieldName(QString::fromLatin1(field)))
            c->SetVisible(shown);
}

// Loads the turnover on request, so opening the window does not wait for it. The button is
// disabled before the call and is not enabled again, so the request is made at most once per
// window.
void Tyrc_articledatas_frm::b_historyClick()
{
    p_history->show();
    b_history->setEnabled(false);
    try {
        const QVariant reply = PortalCall(QStringLiteral("connectclient.ReadSellHistory"), {m_partId});
        m_history->LoadJsonResult(JsonReadVar(reply, QStringLiteral("ReadSellHistory_result")));
        // The reply carries the headings separately from the rows: d0 is the caption of column S0,
        // and so on up to d11 for S11.
        for (int m = 0; m < 12; ++m)
            if (TZcxGridDBColumn *c = tv_history->ColumnByFieldName(QStringLiteral("S%1").arg(m)))
                c->SetCaption(JsonReadVar(reply, QStringLiteral("d%1").arg(m)).toString());
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// Returns the id of the chosen part and writes its number back into the argument. When the window
// is closed without a choice, or when browsing, it returns 0 and leaves number and choice
// untouched. The choice pointer may be null.
int ChoosePortalPart(QString &number, bool browse, TPortalPartChoice *choice)
{
    Tyrc_article_search_frm w(number, browse, QApplication::activeWindow());
    // An empty number opens the window without searching. The length sets the wait flag passed to
    // the portal call: "12345" has 5 characters and searches with it, "123456" searches without
    // it, and "123" is stopped by the 4-character minimum in SearchPortalParts.
    if (!number.trimmed().isEmpty())
        w.SearchPortalParts(number.trimmed().size() < 6);
    // One part found is taken without the window.
    if (!browse && w.RowCount() == 1) {
        TPortalPartChoice c;
        const int id = w.TakeRow(c);
        number = c.number;
        if (choice)
            *choice = c;
        return id;
    }
    // The browse test comes after exec, so the window is still shown; only its result is ignored.
    if (w.exec() != QDialog::Accepted || browse)
        return 0;
    TPortalPartChoice c;
    // The window object is still alive after exec returns, so its focused row can be read here.
    const int id = w.TakeRow(c);
    number = c.number;
    if (choice)
        *choice = c;
    return id;
}

// Returns the id of the replacement chosen in the detail window, or 0 if it was closed or the
// portal call failed. The output strings are cleared first, so they are empty in both of those
// cases.
int ShowPortalPartData(int partId, const QString &number, QString &chosenNumber, QString &chosenName)
{
    chosenNumber.clear();
    chosenName.clear();
    try {
        Tyrc_articledatas_frm w(partId, number, QApplication::activeWindow());
        if (w.exec() != QDialog::Accepted)
            return 0;
        chosenNumber = w.chosenNumber;
        chosenName = w.chosenName;
        return w.chosenId;
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return 0;
    }
}

// Checks the connection before opening the search window. A false answer ends quietly, while an
// exception is shown to the user.
void BrowsePortalParts()
{
    try {
        if (!EnsurePortalConnection())
            return;
    } catch (const std::exception &e) {
        WsShowError(nullptr, e);
        return;
    }
    // Browsing starts without a number, so no search runs until the user enters one; the variable
    // is needed only because the parameter is a reference.
    QString number;
    ChoosePortalPart(number, true);
}
