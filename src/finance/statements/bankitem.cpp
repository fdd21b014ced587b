/*
 * Edits one item of the statement under entry, or shows a booked item read-only.
 * ShowBankItemEditor() creates the window, and Prepare() must run before it is shown: it loads the
 * row and sets the fields up for the mode, "u" for new, "m" for modify and "k" for view. The
 * choices build on one another: the type picks the title list, the title decides whether an
 * invoice is needed, and title and partner select the invoices. Write() checks the input and calls
 * the server, then updateStatementList() carries the item into the statement window's list and
 * totals. m_suppress keeps combo box handlers quiet while code fills the boxes.
 */
#include "finance/statements/bankitem.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "finance/common/financeservices.h"
#include "finance/core/bankstatementrules.h"
#include "finance/desks/deskgrid.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/statements/bankentry.h"
#include "invoicing/cash/invoicehistory.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString biText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}


// The part after the semicolon is the pattern for negative amounts and carries the minus sign
// itself.
const char *const kBiAmountFormat = ",##0.00;-,##0.00";

// The caption beside a field (the label whose buddy it is).
QWidget *biLabelOf(QWidget *field)
{
    // The search covers the labels under the field's own parent and goes by the buddy link, so a
    // field whose caption was made without one gives null. Callers that hide fields test for that.
    for (QLabel *label : field->parentWidget()->findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

} // namespace

// Builds the widgets and fills the session's lists. The handlers are connected last, so filling
// the boxes does not trigger them; the values of the item itself come later, in Prepare().
TbanktetForm::TbanktetForm(const TBankItemEditorArgs &args)
    : TZForm(args.owner ? args.owner : QApplication::activeWindow()), m_args(args)
{
    setObjectName(QStringLiteral("banktetForm"));
    setWindowTitle(biText(9850038, "Bank tétel adatok rögzítése"));
    m_row = std::make_unique<TZRpcClientDBDataset>();
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    tipusComboBox = named(new QComboBox(this), "tipusComboBox");
    // The order of these two entries is part of the logic: the box's index is compared with
    // BankDebit and BankCredit directly, here and when a row is loaded or written.
    tipusComboBox->addItem(biText(1005093, "Terhelés"));
    tipusComboBox->addItem(biText(1005094, "Jóváírás"));
    // No type is chosen at first. TypeIndex() is then -1, which TypeStep(), ChooseTitle() and
    // LoadInvoices() treat as "nothing to do yet" and Write() refuses.
    tipusComboBox->setCurrentIndex(-1);
    jogcim_choi = named(new TZComboEdit(this), "jogcim_choi");
    jogcim_szoveg = named(new QLabel(this), "jogcim_szoveg");
    eMegjegyzes = named(new QLineEdit(this), "eMegjegyzes");
    eMegjegyzes->setMaxLength(200);
    meOsszeg = StatementAmountEdit(this, "meOsszeg");
    Oszzeg_ISO = named(new QLabel(this), "Oszzeg_ISO");
    choi_deviza = named(new QComboBox(this), "choi_deviza");
    DevOsszeg_ISO = named(new QLabel(this), "DevOsszeg_ISO");
    dOsszeg = StatementAmountEdit(this, "dOsszeg");
    ne_inv_value = StatementAmountEdit(this, "ne_inv_value");
    e_inv_iso = named(new QLineEdit(this), "e_inv_iso");
    e_inv_iso->setReadOnly(true);
    ne_rate = StatementAmountEdit(this, "ne_rate", 4);
    // The rate follows the statement's until manualToggled() opens the field for typing.
    ne_rate->SetReadOnly(true);
    chb_manual = named(new QCheckBox(biText(9850039, "Árfolyam kézi megadása"), this), "chb_manual");
    dcb_koltsegh = named(new QComboBox(this), "dcb_koltsegh");
    ZE_orderno = named(new QLineEdit(this), "ZE_orderno");
    ZE_orderno->setMaxLength(30);
    ce_variable_s = named(new QLineEdit(this), "ce_variable_s");
    ce_konstant_s = named(new QLineEdit(this), "ce_konstant_s");
    ce_specific_s = named(new QLineEdit(this), "ce_specific_s");
    for (QLineEdit *e : {ce_variable_s, ce_konstant_s, ce_specific_s})
        e->setMaxLength(30);
    // The filters on this field, the partner, the invoice box and the project lead to
    // eventFilter(), which adds their keys and the look-ups made when a field is left.
    ce_variable_s->installEventFilter(this);
    de_valuta_date = named(new TZDateEdit(this), "de_valuta_date");
    chbkiegy = named(new QCheckBox(biText(9850040, "Kiegyenlítés"), this), "chbkiegy");
    chbkiegy->setVisible(false);
    CE_partner = named(new TZComboEdit(this), "CE_partner");
    CE_partner->installEventFilter(this);
    partnerAddress = named(new QPlainTextEdit(this), "partnerAddress");
    partnerAddress->setReadOnly(true);
    partnerAddress->setMaximumHeight(48);
    szamlasz = named(new QComboBox(this), "szamlasz");
    szamlasz->installEventFilter(this);
    folyBtn = named(new QPushButton(biText(9850061, "F&olyósz."), this), "folyBtn");
    szamlaBtn = named(new QPushButton(biText(9850062, "Számla"), this), "szamlaBtn");
    nyitoBtn = named(new QPushButton(biText(9850070, "N&yitó"), this), "nyitoBtn");
    e_project = named(new QLineEdit(this), "e_project");
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    projectBtn = named(new QPushButton(QStringLiteral("..."), this), "projectBtn");
    // A dialog's push buttons are auto-default in Qt, so Enter in an edit field would press one of
    // them. The same is switched off for the other buttons below.
    projectBtn->setAutoDefault(false);
    for (QPushButton *b : {folyBtn, szamlaBtn, nyitoBtn}) {
        b->setAutoDefault(false);
        b->setVisible(false);
    }

    // The lists of the session: currencies and cost centres.
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    // The entry's text is the ISO code and its data the currency id. Preselecting a currency by id
    // and currencyIso() both depend on that pairing.
    if (TDataSource *currencies = lists ? lists->GetCurrencyDS() : nullptr)
        if (TDataSet *set = currencies->DataSet(); set && set->Active())
            for (set->First(); !set->Eof(); set->Next())
                choi_deviza->addItem(set->FieldByName(QStringLiteral("iso_code"))->AsString(),
                                     set->FieldByName(QStringLiteral("currency_id"))->AsInteger());
    // A cached list into a box: an empty choice, then each row by the first of its id and
    // name fields the list has.
    const auto fillFrom = [](QComboBox *box, TDataSource *source, std::initializer_list<const char *> ids,
                             std::initializer_list<const char *> names) {
        // The empty entry carries 0, so "nothing chosen" can be told by currentData() being 0. It
        // is added before the list is checked and is there even when the list is missing.
        box->addItem(QString(), 0);
        TDataSet *set = source ? source->DataSet() : nullptr;
        if (!set || !set->Active())
            return;
        // The first field name the list knows wins: for the cost centres costcover_id is tried
        // before id. If no id or no name field is found, the loop below does not run and the box
        // keeps just its empty entry.
        const TField *id = nullptr, *name = nullptr;
        for (const char *f : ids)
            if (!id)
                id = set->FindField(QLatin1String(f));
        for (const char *f : names)
            if (!name)
                name = set->FindField(QLatin1String(f));
        for (set->First(); id && name && !set->Eof(); set->Next())
            box->addItem(name->AsString(), id->AsInteger());
    };
    fillFrom(dcb_koltsegh, lists ? lists->GetCostcoverDS() : nullptr, {"costcover_id", "id"}, {"description", "name"});
    dbc_brand = named(new QComboBox(this), "dbc_brand");
    dbc_site = named(new QComboBox(this), "dbc_site");
    fillFrom(dbc_brand, lists ? lists->GetBrandDS() : nullptr, {"brand_id"}, {"brand"});
    fillFrom(dbc_site, lists ? lists->GetSiteDS(QString(), QString(), 0) : nullptr, {"site_id"}, {"site_name"});
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // findData() gives -1 for an unknown id; qMax turns that into index 0, the empty choice,
        // so the box does not stand without a selection.
        dbc_brand->setCurrentIndex(qMax(0, dbc_brand->findData(dm->CurrentBrandId())));
        dbc_site->setCurrentIndex(qMax(0, dbc_site->findData(dm->OwnSiteId())));
    }

    auto *grid = new QGridLayout;
    int row = 0;
    // Adds a captioned field on the next grid row and returns the label, which some callers need
    // later to hide the caption with its field.
    const auto add = [&](int textId, const char *caption, QWidget *w, QWidget *beside = nullptr) {
        QLabel *label = DeskLabel(biText(textId, caption), w);
        grid->addWidget(label, row, 0);
        grid->addWidget(w, row, 1);
        if (beside)
            grid->addWidget(beside, row, 2, 1, 2);
        ++row;
        return label;
    };
    add(9850041, "F&izetés típusa", tipusComboBox);
    add(9850042, "&Jogcím:", jogcim_choi, jogcim_szoveg);
    add(9850043, "&Partner", CE_partner, partnerAddress);
    // add() has already moved on to the next row, so row - 1 is the partner's row. Both buttons
    // sit there, hidden until showLinkButtons() finds a title with a customer or supplier side.
    grid->addWidget(folyBtn, row - 1, 4);
    grid->addWidget(szamlaBtn, row - 1, 5);
    invoiceLabel = add(9850044, "&Számlaszám:", szamlasz, nyitoBtn);
    add(1001184, "Értéke", ne_inv_value);
    add(1001183, "Kiegyenlítendő devizaneme", e_inv_iso);
    add(9850045, "Megjegy&zés:", eMegjegyzes);
    add(9850046, "Össz&eg:", meOsszeg, Oszzeg_ISO);
    add(9850047, "Devizanem", choi_deviza, DevOsszeg_ISO);
    add(9850048, "Deviza összeg:", dOsszeg);
    rateLabel = add(1003073, "Árfolyam", ne_rate, chb_manual);
    add(9850049, "&Költséghely", dcb_koltsegh);
    QLabel *brandLabel = add(2102554, "Márka", dbc_brand);
    QLabel *siteLabel = add(1003040, "Site", dbc_site);
    const TMainForm *mainForm = TMainForm::Instance();
    // isVisibleTo() asks whether the field is hidden within the main window, which holds even
    // while that window itself is not on screen. Brand and site are offered here just when the
    // main window offers them.
    const bool brandShown = mainForm && mainForm->e_brand && mainForm->e_brand->isVisibleTo(mainForm);
    const bool siteShown = mainForm && mainForm->e_site && mainForm->e_site->isVisibleTo(mainForm);
    for (QWidget *w : {static_cast<QWidget *>(dbc_brand), static_cast<QWidget *>(brandLabel)})
        w->setVisible(brandShown);
    for (QWidget *w : {static_cast<QWidget *>(dbc_site), static_cast<QWidget *>(siteLabel)})
        w->setVisible(siteShown);
    add(1003003, "Saját rendelési szám", ZE_orderno);
    add(1000104, "Projek&t", e_project, projectBtn);
    add(9850050, "Variabilis sz.", ce_variable_s);
    add(9850051, "Konstans sz.", ce_konstant_s);
    add(9850052, "Specifikus sz.", ce_specific_s);
    add(9850053, "Tétel dátuma", de_valuta_date);
    // The invoice row starts hidden; titleStep() shows it for a title that can take an invoice.
    invoiceLabel->setVisible(false);
    szamlasz->setVisible(false);
    showInvoiceValue(false);

    ZPanel1 = named(new QFrame(this), "ZPanel1");
    ZPanel1->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QGridLayout(ZPanel1);
    // A caption goes into the given column and its value into the next one, so the pairs start at
    // columns 0 and 2.
    const auto panelLabel = [&](int r, int c, int textId, const char *caption, const char *name) {
        panel->addWidget(new QLabel(biText(textId, caption), ZPanel1), r, c);
        auto *value = named(new QLabel(ZPanel1), name);
        panel->addWidget(value, r, c + 1);
        return value;
    };
    panelBank = panelLabel(0, 0, 9850054, "Bank", "panelBank");
    panelSerial = panelLabel(0, 2, 9850002, "Bank kivonat szám", "panelSerial");
    panelDocument = panelLabel(1, 0, 9850055, "Bizonylatszám:", "panelDocument");
    panelDate = panelLabel(1, 2, 9850003, "Dátum", "panelDate");
    panelOpening = panelLabel(2, 0, 9850004, "Nyitó", "panelOpening");
    panelClosing = panelLabel(2, 2, 9850010, "Záró", "panelClosing");
    panelCredit = panelLabel(3, 0, 9850006, "Kivonat jóváírás", "panelCredit");
    panelDebit = panelLabel(3, 2, 9850008, "Kivonat terhelés", "panelDebit");

    felirBtn = named(new QPushButton(biText(9850056, "&Felír"), this), "felirBtn");
    torlesBtn = named(new QPushButton(biText(9850057, "&Törlés"), this), "torlesBtn");
    kilepBtn = named(new QPushButton(biText(1005022, "&Kilép"), this), "kilepBtn");
    for (QPushButton *b : {felirBtn, torlesBtn, kilepBtn})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(felirBtn);
    buttons->addWidget(torlesBtn);
    buttons->addWidget(kilepBtn);
    auto *main = new QVBoxLayout(this);
    main->addWidget(ZPanel1);
    main->addLayout(grid);
    main->addLayout(buttons);
    SetExtendedKeys(true);

    connect(felirBtn, &QPushButton::clicked, this, [this] {
        // Moving the focus first lets the field being edited finish its leaving handlers, the
        // order number's for one, before Write() reads the values.
        felirBtn->setFocus();
        if (Write())
            accept();
    });
    connect(torlesBtn, &QPushButton::clicked, this, [this] { DeleteItem(); });
    connect(folyBtn, &QPushButton::clicked, this, [this] { chooseAccountItems(); });
    connect(projectBtn, &QPushButton::clicked, this, [this] { chooseProject(); });
    connect(ZE_orderno, &QLineEdit::editingFinished, this, [this] { orderNumberChanged(); });
    connect(nyitoBtn, &QPushButton::clicked, this, [this] {
        // The partner's opening invoices are recorded there; the list then offers them.
        TModuleOpeners::Call(this, QStringLiteral("ShowOpeningInvoices"),
                             {QString(), m_partnerId, 0, 0, meOsszeg->Value()}, QStringLiteral("invoicing"));
        LoadInvoices();
    });
    connect(szamlaBtn, &QPushButton::clicked, this, [this] { searchInvoices(); });
    connect(kilepBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Credits and debits have separate title lists, so a title of the old type cannot stay, nor
    // can an invoice chosen under it. Changes made by code are skipped through m_suppress and call
    // TypeStep() themselves.
    connect(tipusComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (m_suppress)
            return;
        // Another type needs another title.
        jogcim_choi->setText(QString());
        jogcim_szoveg->clear();
        m_titleId = 0;
        m_invoiceId = 0;
        szamlasz->clear();
        TypeStep();
        // Typing a rate by hand is open for credits alone, and for users with the right.
        chb_manual->setEnabled(TypeIndex() == BankCredit &&
                               HasRight(QStringLiteral("W_RATE_MANUAL"), false));
    });
    connect(jogcim_choi, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseTitle(); });
    // textEdited comes from typing, not from setText(), so a title set by TakeTitle() keeps its
    // id. A code merely typed leaves m_titleId at 0, and Write() refuses it until a title is
    // really chosen.
    connect(jogcim_choi, &QLineEdit::textEdited, this, [this] {
        jogcim_szoveg->clear();
        m_invoiceId = 0;
        m_titleId = 0;
    });
    connect(CE_partner, &TZCustomComboEdit::OnButtonClick, this, [this] { ChoosePartner(); });
    connect(CE_partner, &QLineEdit::textEdited, this, [this] {
        // Another partner is being looked for: its invoices are not this one's.
        m_partnerId = 0;
        m_invoiceId = 0;
        m_invoices.clear();
        // Clearing the box would otherwise run invoiceChosen(), which empties the note and sets
        // the amounts to 0 while the user is still typing a name.
        m_suppress = true;
        szamlasz->clear();
        m_suppress = false;
    });
    // Whichever amount was typed, the other follows when the field is left. Leaving the invoice
    // value or the rate recomputes the home amount too.
    connect(meOsszeg, &TZCustomNumEdit::OnExit, this, [this] { homeAmountLeft(); });
    connect(dOsszeg, &TZCustomNumEdit::OnExit, this, [this] { currencyAmountLeft(); });
    connect(ne_inv_value, &TZCustomNumEdit::OnExit, this, [this] { currencyAmountLeft(); });
    connect(ne_rate, &TZCustomNumEdit::OnExit, this, [this] { currencyAmountLeft(); });
    connect(chb_manual, &QCheckBox::clicked, this, [this](bool on) { manualToggled(on); });
    connect(szamlasz, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_suppress)
            invoiceChosen();
    });
    connect(choi_deviza, &QComboBox::currentIndexChanged, this,
            [this] { DevOsszeg_ISO->setText(choi_deviza->currentText()); });
}

// Defined here, where the dataset type held by m_row is fully known.
TbanktetForm::~TbanktetForm() = default;

int TbanktetForm::homeCurrencyId() const
{
    return Tdata_mod::Instance()->DefaultCurrencyData().currency_id;
}

int TbanktetForm::homeDecimals() const
{
    return Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal;
}

// Reads the code from the currency box instead of asking the server. A currency the box does not
// hold gives an empty text.
QString TbanktetForm::currencyIso(int currencyId) const
{
    const int index = choi_deviza->findData(currencyId);
    return index < 0 ? QString() : choi_deviza->itemText(index);
}

// The index in terms of BankDebit and BankCredit, -1 while no type is chosen.
int TbanktetForm::TypeIndex() const
{
    return tipusComboBox->currentIndex();
}

// Sets the window up in a fixed order: load the row, set type, title and partner, decide which
// amount is typed, and copy the row into the fields last. The copying has to come after the
// defaults for currency and rate, because the stored values must win over them.
void TbanktetForm::Prepare()
{
    const bool view = m_args.mode == QLatin1String("k");
    const bool modify = m_args.mode == QLatin1String("m");
    Tdata_mod *dm = Tdata_mod::Instance();
    m_projectGuid = m_args.projectGuid;
    // An account currency of 0 means none was given and counts as the home currency. Without a
    // foreign currency there is no rate to show.
    const bool foreignAccount = m_args.accountCurrencyId != 0 && m_args.accountCurrencyId != homeCurrencyId();
    if (m_args.statement)
        for (QWidget *w : {static_cast<QWidget *>(chb_manual), static_cast<QWidget *>(rateLabel),
                           static_cast<QWidget *>(ne_rate)})
            w->setVisible(foreignAccount);
    try {
        // A booked item is read by its guid, an item under entry by its temporary id; a new item
        // without an id asks for nothing. A refusal is shown and the window goes on without a row,
        // so the code below has to work with hasRow false.
        if (view)
            m_row->LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("bank_document.get_bank_document_item"),
                                                            {m_args.bookedGuid}));
        else if (!m_args.itemId.isEmpty())
            m_row->LoadJsonResult(
                dm->GetAppSession()->Call(QStringLiteral("bank_document.get_bank_temp_item"), {m_args.itemId}));
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
    }
    const bool hasRow = m_row->Active() && !m_row->IsEmpty();
    // A column the answer does not have gives an empty value, which reads as 0 or an empty text
    // below.
    const auto rowValue = [this](const char *f) {
        const TField *field = m_row->FindField(QLatin1String(f));
        return field ? field->Value() : QVariant();
    };
    // The loaded row overrides what the caller passed for the electronic item and the currency,
    // and its own currency, not the account's, now decides whether the rate is shown.
    if (hasRow) {
        m_args.ebankItemId = rowValue("ebank_item_id").toInt();
        m_args.itemCurrencyId = rowValue("devizanem_id").toInt();
        const bool foreign = rowValue("currency_id").toInt() != 0 && rowValue("currency_id").toInt() != homeCurrencyId();
        for (QWidget *w : {static_cast<QWidget *>(chb_manual), static_cast<QWidget *>(rateLabel),
                           static_cast<QWidget *>(ne_rate)})
            w->setVisible(foreign);
    } else {
        // The partner is set before the type and the title, because TakeTitle() loads the invoices
        // through titleStep() and needs to know whose invoices to ask for.
        if (m_args.partnerId > 0 && m_args.mode == QLatin1String("u"))
            SetPartner(m_args.partnerId);
        // The type's handler would throw away title and invoice, so it is kept quiet and
        // TypeStep() is called directly to load the title list that TakeTitle() needs.
        m_suppress = true;
        tipusComboBox->setCurrentIndex(m_args.typeIndex);
        m_suppress = false;
        TypeStep();
        if (m_args.titleId > 0)
            TakeTitle(m_args.titleId);
    }
    // An item with a dep other than 0 can be looked at in modify mode, but gets neither the write
    // nor the delete button.
    const int dep = hasRow ? rowValue("dep").toInt() : 0;
    torlesBtn->setVisible(modify && dep == 0);
    felirBtn->setVisible(m_args.mode == QLatin1String("u") || (modify && dep == 0));
    ZPanel1->setVisible(view);
    if (view && hasRow) {
        // The figures come in two sets of columns. For a foreign currency the suffix is added, so
        // bankfej_terheles is read from bankfej_terheles_curr; a missing column counts as 0.
        const bool home = rowValue("currency_id").toInt() == 0 || rowValue("currency_id").toInt() == homeCurrencyId();
        const auto amount = [&](const char *f) {
            const QString name = QLatin1String(f) + (home ? QString() : QStringLiteral("_curr"));
            const TField *field = m_row->FindField(name);
            return field ? field->AsFloat() : 0.0;
        };
        const QString format = QLatin1String(kBiAmountFormat);
        panelDocument->setText(rowValue("document_number").toString());
        panelBank->setText(rowValue("bank_nev").toString() + u' ' + rowValue("bankfej_bszamlaszam").toString());
        panelSerial->setText(rowValue("bankfej_bizszama").toString() + QStringLiteral(" / ") +
                             rowValue("sorsz").toString());
        panelDate->setText(qiro::ShortDateText(rowValue("datum").toDateTime().date()));
        panelOpening->setText(FormatNumberText(format, amount("bankfej_nyitoegyenleg")));
        // The closing balance is worked out, not read: opening less debits plus credits. An
        // opening of 1000 with debits of 300 and credits of 50 closes at 750.
        panelClosing->setText(FormatNumberText(format, amount("bankfej_nyitoegyenleg") - amount("bankfej_terheles") +
                                                           amount("bankfej_jovairas")));
        panelDebit->setText(FormatNumberText(format, amount("bankfej_terheles")));
        panelCredit->setText(FormatNumberText(format, amount("bankfej_jovairas")));
        m_projectGuid = rowValue("projectguid").toString();
    }
    // Without the project setting the field, its button and its caption disappear together; a
    // project guid is still kept in m_projectGuid and passed on when the item is written.
    const bool projects = dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : {static_cast<QWidget *>(e_project), static_cast<QWidget *>(projectBtn), biLabelOf(e_project)})
        if (w)
            w->setVisible(projects);
    if (projects && !m_projectGuid.isEmpty())
        e_project->setText(TNeighbourServices::GetProjectName(m_projectGuid));
    Oszzeg_ISO->setText(dm->DefaultCurrencyData().currency_iso_code);
    // Just one of the two amounts can be typed. With a home currency account it is the home amount
    // and the currency amount follows it; otherwise the currency amount is typed and the home
    // amount comes from the rate.
    if (m_args.homeCurrency) {
        choi_deviza->setEnabled(false);
        meOsszeg->SetReadOnly(false);
        dOsszeg->SetReadOnly(true);
        dOsszeg->setEnabled(false);
        dOsszeg->setFocusPolicy(Qt::NoFocus);
        choi_deviza->setCurrentIndex(choi_deviza->findData(m_args.itemCurrencyId > 0 ? m_args.itemCurrencyId
                                                                                     : homeCurrencyId()));
        // A rate of 1 keeps both amounts equal in the home currency case.
        ne_rate->SetValue(1);
    } else {
        choi_deviza->setEnabled(true);
        meOsszeg->SetReadOnly(true);
        dOsszeg->setEnabled(true);
        dOsszeg->SetReadOnly(false);
        choi_deviza->setCurrentIndex(choi_deviza->findData(m_args.accountCurrencyId));
        if (m_args.statement)
            ne_rate->SetValue(m_args.statement->Rate());
    }
    // In view mode the fields are filled first and then disabled.
    if (view) {
        rowToControls();
        felirBtn->setVisible(false);
        kilepBtn->setText(biText(1005009, "Kilép"));
        // Only direct children of the window are disabled, which takes their inner parts along.
        // Labels and the figures' panel stay as they are so they remain readable, and the exit
        // button has to keep working.
        for (QWidget *w : findChildren<QWidget *>())
            if (w != kilepBtn && w->parentWidget() == this && !qobject_cast<QLabel *>(w) && w != ZPanel1)
                w->setEnabled(false);
    } else if (modify) {
        rowToControls();
    } else if (m_args.split && hasRow) {
        rowToControls();
    }
    // Hiding these fields also changes what is written: Write() takes the visibility of
    // ce_variable_s as the sign that the symbols are in use.
    if (!dm->GetSysParamFlag(QStringLiteral("using_bank_symbols")))
        for (QWidget *w : {static_cast<QWidget *>(ce_variable_s), static_cast<QWidget *>(ce_konstant_s),
                           static_cast<QWidget *>(ce_specific_s)}) {
            w->setVisible(false);
            if (QWidget *label = biLabelOf(w))
                label->setVisible(false);
        }
    // When items carry their own date, one without a date is offered the statement's day.
    // Otherwise the field is hidden.
    if (!dm->GetSysParamFlag(QStringLiteral("bank_date_on_item"))) {
        de_valuta_date->setVisible(false);
        if (QWidget *label = biLabelOf(de_valuta_date))
            label->setVisible(false);
    } else if (m_args.statement && !de_valuta_date->HasDateText() && m_args.statement->StatementDate().isValid()) {
        de_valuta_date->SetDate(qiro::ToDateTime(m_args.statement->StatementDate()));
    }
    if (!view)
        tipusComboBox->setFocus();
    adjustSize();
}

// Copies the loaded row into the fields. Type and currency come first because TypeStep() picks the
// title list in which m_titleId is then looked up; partner and invoice ids must be set before
// titleStep(), which loads the invoices by them.
void TbanktetForm::rowToControls()
{
    if (!m_row->Active() || m_row->IsEmpty())
        return;
    const auto value = [this](const char *f) {
        const TField *field = m_row->FindField(QLatin1String(f));
        return field ? field->Value() : QVariant();
    };
    m_itemId = value("BTORZS_ID").toString();
    m_suppress = true;
    // The side the item had when loaded is kept apart from the box, since the user may switch the
    // type and the old amount must still be taken off the old side's total.
    m_loadedType = value("BEKI_TIPUS").toString();
    // "T" is a debit; whatever else the row holds is shown as a credit.
    tipusComboBox->setCurrentIndex(m_loadedType == QLatin1String("T") ? BankDebit : BankCredit);
    choi_deviza->setCurrentIndex(choi_deviza->findData(value("devizanem_id").toInt()));
    TypeStep();
    m_titleId = value("jogcim_id").toInt();
    jogcim_choi->setText(value("JOGC_ID").toString());
    jogcim_szoveg->setText(titleField("k_jogc_megnevezes"));
    CE_partner->setText(value("CUS_NAME").toString());
    m_partnerId = value("KNYVCIM_ID").toInt();
    m_invoiceId = value("SZLAFEJ_ID").toInt();
    m_accountId = value("foly_id").toInt();
    // A title that takes no invoice clears m_invoiceId here, so the invoice part further down is
    // then skipped.
    titleStep();
    eMegjegyzes->setText(value("BTORZS_MEGNEVEZES").toString());
    meOsszeg->SetValue(value("BTORZS_OSSZEG").toDouble());
    ne_inv_value->SetValue(value("inv_value").toDouble());
    if (ne_inv_value->Value() != 0)
        showInvoiceValue(true);
    e_inv_iso->setText(value("inv_iso_code").toString());
    if (value("KTG_ID").toInt() > 0)
        dcb_koltsegh->setCurrentIndex(dcb_koltsegh->findData(value("KTG_ID").toInt()));
    // A row without a site leaves the preset own site standing, while the brand below is set from
    // the row even when that means the empty choice.
    if (value("telep_id").toInt() > 0)
        dbc_site->setCurrentIndex(qMax(0, dbc_site->findData(value("telep_id").toInt())));
    dbc_brand->setCurrentIndex(qMax(0, dbc_brand->findData(value("brand_id").toInt())));
    dOsszeg->SetValue(value("BTORZS_dev_OSSZEG").toDouble());
    chbkiegy->setChecked(value("technikai").toString() == QLatin1String("S"));
    const double rate = value("rate").toDouble();
    // A missing rate is read as 1, since the rate is used as a factor and as a divisor.
    ne_rate->SetValue(rate == 0 ? 1 : rate);
    // A single space stands for "no order number". A real one is also remembered as already
    // searched, so leaving the untouched field does not start a look-up.
    if (value("order_no").toString() != QLatin1String(" ")) {
        ZE_orderno->setText(value("order_no").toString());
        m_searchedOrderNo = ZE_orderno->text().trimmed();
    }
    // The stored flag is a text; one that is not empty means the rate was typed by hand.
    chb_manual->setChecked(!value("manual").toString().isEmpty());
    if (m_partnerId > 0 && !CE_partner->text().isEmpty())
        DisplayCustomer(m_partnerId, 0, CE_partner, partnerAddress);
    if (m_invoiceId > 0) {
        szamlasz->setVisible(true);
        invoiceLabel->setVisible(true);
        nyitoBtn->setVisible(m_args.mode != QLatin1String("k"));
        LoadInvoices();
        if (szamlasz->findData(m_invoiceId) < 0) {
            szamlasz->addItem(value("szamlasz").toString(), m_invoiceId);
            szamlasz->setCurrentIndex(szamlasz->findData(m_invoiceId));
        }
    }
    ce_variable_s->setText(value("VARIABLE_SYMBOL").toString());
    ce_specific_s->setText(value("SPECIFIC_SYMBOL").toString());
    ce_konstant_s->setText(value("CONSTANT_SYMBOL").toString());
    if (value("ITEM_DATE").toDateTime().isValid())
        de_valuta_date->SetDate(qiro::ToDateTime(value("ITEM_DATE").toDateTime().date()));
    // A part of a split keeps the row's other data but takes the preset amount. At a rate of 1 a
    // preset of 1000 goes into both fields; at another rate the home amount is worked out by
    // currencyAmountLeft().
    if (m_args.split) {
        dOsszeg->SetValue(m_args.presetAmount);
        if (ne_rate->Value() != 1)
            currencyAmountLeft();
        else
            meOsszeg->SetValue(m_args.presetAmount);
    }
    m_suppress = false;
}

// Picks the title list that belongs to the type. It has to run after each change of the type, also
// those made under m_suppress, because the title look-ups read m_titles.
void TbanktetForm::TypeStep()
{
    m_titles = nullptr;
    if (TypeIndex() < 0) {
        tipusComboBox->setFocus();
        return;
    }
    // Credits use list kind 1, debits kind 2; ChooseTitle() passes the same numbers to the
    // chooser.
    const int kind = TypeIndex() == BankCredit ? 1 : 2;
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *titles = lists->GetInvbookDS(kind, QStringLiteral("0"), 4, 0))
            m_titles = titles->DataSet();
    // Just a new item in a foreign currency takes the statement's rate; a modified one keeps the
    // rate it was written with.
    if (!m_args.homeCurrency && m_args.mode == QLatin1String("u") && m_args.statement)
        ne_rate->SetValue(m_args.statement->Rate());
}

QString TbanktetForm::titleField(const char *field) const
{
    return BookingTitleField(m_titles, m_titleId, field);
}

// The title counts as found when its row gives a book_id, which tests m_titleId against the list
// of the current type.
bool TbanktetForm::titleLocated() const
{
    return !titleField("book_id").isEmpty();
}

// Tries the id in the current list and puts the former one back when it is not there, so a failed
// call changes nothing. On success the code, the name and the fields that depend on the title
// follow.
bool TbanktetForm::TakeTitle(int bookId)
{
    const int kept = m_titleId;
    m_titleId = bookId;
    if (!titleLocated()) {
        m_titleId = kept;
        return false;
    }
    jogcim_choi->setText(titleField("k_jogc_id"));
    jogcim_szoveg->setText(titleField("k_jogc_megnevezes"));
    // The title's cost centre is just a suggestion: it is taken while none is chosen and does not
    // replace the user's choice.
    if (dcb_koltsegh->currentData().toInt() <= 0 && titleField("costcover_id").toInt() > 0)
        dcb_koltsegh->setCurrentIndex(dcb_koltsegh->findData(titleField("costcover_id").toInt()));
    titleStep();
    return true;
}

// The account items and the invoice search need to know whether customers or suppliers are meant,
// so the buttons appear for titles that name a side, and not in view mode.
void TbanktetForm::showLinkButtons()
{
    const bool side = !titleField("vevo_szall").isEmpty() && m_args.mode != QLatin1String("k");
    folyBtn->setVisible(side);
    szamlaBtn->setVisible(side);
}

void TbanktetForm::showInvoiceValue(bool shown)
{
    for (QWidget *w : {static_cast<QWidget *>(ne_inv_value), static_cast<QWidget *>(e_inv_iso)}) {
        w->setVisible(shown);
        if (QWidget *label = biLabelOf(w))
            label->setVisible(shown);
    }
}

// Adapts the window to the title. A title whose szlat_valaszthat is empty takes no invoice, so the
// box is emptied and the link dropped; otherwise the invoices are loaded. Call it after m_titleId
// has changed.
void TbanktetForm::titleStep()
{
    showLinkButtons();
    const bool invoice = !titleField("szlat_valaszthat").isEmpty();
    invoiceLabel->setVisible(invoice);
    szamlasz->setVisible(invoice);
    nyitoBtn->setVisible(invoice && m_args.mode != QLatin1String("k"));
    if (!invoice) {
        szamlasz->clear();
        m_invoices.clear();
        m_invoiceId = 0;
        return;
    }
    LoadInvoices();
}

// Fills the invoice box and m_invoices, which chosenInvoice() reads. With m_invoiceId set the
// server is asked for that one invoice, otherwise for the partner's invoices; to get the whole
// list again, m_invoiceId has to be 0 first. Without a partner or a type nothing is loaded.
void TbanktetForm::LoadInvoices()
{
    if (m_partnerId <= 0 || TypeIndex() < 0)
        return;
    // A booked item without an invoice has nothing to show, so the partner's list is not fetched
    // for viewing.
    if (m_args.mode == QLatin1String("k") && m_invoiceId == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBDataset rows;
    try {
        QVariant doc;
        JsonNewObject(doc);
        if (m_invoiceId != 0) {
            JsonPut(doc, QStringLiteral("pid"), m_invoiceId);
            rows.LoadJsonResult(
                dm->GetAppSession()->Call(QStringLiteral("bank_document.get_one_invoice_data_for_bank_temp"), {doc}));
        } else {
            // A customer title pays the invoices of the sales side, any other one the supplier's.
            const bool customer = titleField("vevo_szall") == QLatin1String("V");
            QString types = QStringLiteral(" ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )");
            if (customer)
                dm->GetDepositInvTypeList(types);
            JsonPut(doc, QStringLiteral("pcustomer_id"), m_partnerId);
            JsonPut(doc, QStringLiteral("cus_cessnum"), m_cessnum);
            // in_out carries the type of the item and acc_type the side of the title; they are
            // independent, as a customer can also be paid back by a debit.
            JsonPut(doc, QStringLiteral("in_out"), TypeIndex() == BankCredit ? 1 : 2);
            JsonPut(doc, QStringLiteral("inv_types"), types);
            JsonPut(doc, QStringLiteral("acc_type"), customer ? 1 : 2);
            rows.LoadJsonResult(
                dm->GetAppSession()->Call(QStringLiteral("bank_document.get_invoice_datas_for_bank_temp"), {doc}));
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
        return;
    }
    // Refilling changes the box's index several times; without this invoiceChosen() would run on
    // the way and overwrite the note and the amounts.
    m_suppress = true;
    const int kept = m_invoiceId;
    szamlasz->clear();
    m_invoices.clear();
    szamlasz->addItem(QString(), 0);
    for (rows.First(); rows.Active() && !rows.Eof(); rows.Next()) {
        // The keys are stored in lower case, so the readers can use one spelling whatever case the
        // column was asked for in. Columns missing from the answer are left out of the map.
        QVariantMap row;
        for (const char *f : {"INV_ID", "FILING_PREFIX", "szert", "variable_symbol", "ertek", "currency_id",
                              "dev_ertek", "devnem_iso", "brand_id", "perform_date", "ertek_iso"})
            if (const TField *field = rows.FindField(QLatin1String(f)))
                row.insert(QString::fromLatin1(f).toLower(), field->Value());
        m_invoices << row;
        // The amount as the window's other amounts read (",##0.00"), beside the currency the
        // list names.
        szamlasz->addItem(
            row.value(QStringLiteral("filing_prefix")).toString() + QStringLiteral("; ") +
                qiro::AmountText(row.value(QStringLiteral("ertek")).toDouble(), 2) + u' ' +
                row.value(QStringLiteral("devnem_iso")).toString() + QStringLiteral("; ") +
                qiro::ShortDateText(row.value(QStringLiteral("perform_date")).toDateTime().date()),
            row.value(QStringLiteral("inv_id")).toInt());
    }
    // The former invoice is selected again if the new list has it, otherwise the empty entry.
    // m_invoiceId itself is not changed here.
    szamlasz->setCurrentIndex(qMax(0, szamlasz->findData(kept)));
    m_suppress = false;
}

QString TbanktetForm::shownInvoiceNumber() const
{
    // The chooser shows the invoice by its number; the amount and day beside it are the list's.
    if (!szamlasz->isVisible() || szamlasz->currentData().toInt() == 0)
        return QString();
    // An entry that has no row in m_invoices gives its own text, as one added from the item's
    // stored invoice number has nothing else.
    const QVariantMap invoice = chosenInvoice();
    return invoice.isEmpty() ? szamlasz->currentText() : invoice.value(QStringLiteral("filing_prefix")).toString();
}

// Gives an empty map for the empty entry and for an invoice not in m_invoices; reading inv_id from
// it then yields 0.
QVariantMap TbanktetForm::chosenInvoice() const
{
    const int id = szamlasz->currentData().toInt();
    for (const QVariantMap &row : m_invoices)
        if (row.value(QStringLiteral("inv_id")).toInt() == id && id != 0)
            return row;
    return {};
}

// Takes over what the chosen invoice says: note, symbol, amounts and its own currency value. Going
// back to the empty entry clears the note and the amounts, so figures of a dropped invoice do not
// remain.
void TbanktetForm::invoiceChosen()
{
    const QVariantMap invoice = chosenInvoice();
    m_invoiceId = invoice.value(QStringLiteral("inv_id")).toInt();
    if (m_invoiceId == 0) {
        eMegjegyzes->clear();
        dOsszeg->SetValue(0);
        meOsszeg->SetValue(0);
        ne_inv_value->SetValue(0);
        return;
    }
    eMegjegyzes->setText(invoice.value(QStringLiteral("filing_prefix")).toString());
    ce_variable_s->setText(invoice.value(QStringLiteral("variable_symbol")).toString());
    // An electronic statement's item keeps the amounts the bank sent.
    if (m_args.ebankItemId == 0 || m_args.split) {
        // Amounts are entered without a sign because the type tells the direction; an invoice with
        // a negative value therefore gives a positive amount.
        const double value = qAbs(invoice.value(QStringLiteral("ertek")).toDouble());
        const double currencyValue = qAbs(invoice.value(QStringLiteral("dev_ertek")).toDouble());
        const bool homeAccount = !m_args.statement || m_args.statement->AccountIsHome();
        if (homeAccount) {
            dOsszeg->SetValue(value);
            meOsszeg->SetValue(value);
        } else {
            const double rate = ne_rate->Value() == 0 ? 1 : ne_rate->Value();
            // On a foreign account a home currency invoice is divided by the rate: 39000 at 390
            // gives 100, and the next line turns 100 back into 39000. An invoice in a foreign
            // currency keeps its own value and just the home amount is computed.
            const bool homeInvoice = invoice.value(QStringLiteral("currency_id")).toInt() == homeCurrencyId();
            dOsszeg->SetValue(homeInvoice ? Tdata_mod::RoundDecimals(2, currencyValue / rate) : currencyValue);
            meOsszeg->SetValue(Tdata_mod::RoundDecimals(homeDecimals(), dOsszeg->Value() * rate));
        }
    }
    // An invoice in the account's currency asks what the amounts say; another one tells its own.
    const int accountCurrency = m_args.accountCurrencyId != 0 ? m_args.accountCurrencyId : homeCurrencyId();
    // Decides whether the separate invoice value is needed. An invoice in another currency than
    // the account's shows its value and ISO code; for one in the same currency both are emptied
    // and hidden.
    const bool ownCurrency = invoice.value(QStringLiteral("currency_id")).toInt() == accountCurrency;
    showInvoiceValue(!ownCurrency);
    ne_inv_value->SetValue(ownCurrency ? 0 : invoice.value(QStringLiteral("dev_ertek")).toDouble());
    e_inv_iso->setText(ownCurrency ? QString() : invoice.value(QStringLiteral("devnem_iso")).toString());
}

// Takes one entry of the partner's account into the window. An entry with an invoice and a
// positive value goes the way of a chosen invoice; any other fills note, amounts, symbol and date
// by itself.
void TbanktetForm::ApplyChosenAccountItem(const QVariant &item)
{
    const auto value = [&](const char *key) { return JsonReadVar(item, QLatin1String(key)); };
    m_accountId = value("rec_id").toInt();
    const int customer = value("customer_id").toInt();
    // An entry of another customer changes the partner as well. The invoice id is replaced first,
    // so that loading does not ask for the old partner's invoice.
    if (customer > 0 && customer != m_partnerId) {
        m_invoiceId = value("inv_id").toInt();
        m_partnerId = customer;
        DisplayCustomer(customer, 0, CE_partner, partnerAddress);
        if (m_invoiceId == 0)
            LoadInvoices();
    }
    m_invoiceId = value("inv_id").toInt();
    if (m_invoiceId != 0 && value("doc_value").toDouble() > 0) {
        LoadInvoices();
        szamlasz->setCurrentIndex(qMax(0, szamlasz->findData(m_invoiceId)));
        // Called directly because LoadInvoices() has usually selected this entry already with the
        // handlers suppressed; setting the same index again sends no signal, and the amounts would
        // stay unfilled.
        invoiceChosen();
        return;
    }
    eMegjegyzes->setText((value("bizsz_str").toString() + u' ' + value("bizt_data").toString()).trimmed());
    ce_variable_s->setText(value("variable_symbol").toString());
    const bool homeAccount = !m_args.statement || m_args.statement->AccountIsHome();
    // Amounts taken from an account item are always positive.
    if (homeAccount) {
        dOsszeg->SetValue(qAbs(value("doc_value").toDouble()));
        meOsszeg->SetValue(dOsszeg->Value());
    } else {
        const double rate = ne_rate->Value() == 0 ? 1 : ne_rate->Value();
        const double curr = qAbs(value("doc_value_curr").toDouble());
        // An entry in the home currency is converted to the account's: 39000 at a rate of 390
        // becomes 100. An entry in a foreign currency is taken as it stands.
        const bool homeItem = value("currency_code").toString() ==
                              Tdata_mod::Instance()->DefaultCurrencyData().currency_iso_code;
        dOsszeg->SetValue(homeItem ? Tdata_mod::RoundDecimals(2, curr / rate) : curr);
        meOsszeg->SetValue(Tdata_mod::RoundDecimals(homeDecimals(), dOsszeg->Value() * rate));
    }
    if (ne_inv_value->isVisible()) {
        e_inv_iso->setText(value("currency_code").toString());
        ne_inv_value->SetValue(value("doc_value_curr").toDouble());
    }
    if (de_valuta_date->isVisible()) {
        QString day = value("item_date").toString();
        // A day without a time has ten characters; midnight is added so that the same patterns
        // read both forms.
        if (day.size() == 10)
            day += QStringLiteral(" 00:00:00");
        // Dots are tried first, then dashes. A text that fits neither leaves the date field as it
        // was.
        QDateTime at = QDateTime::fromString(day, QStringLiteral("yyyy.MM.dd HH:mm:ss"));
        if (!at.isValid())
            at = QDateTime::fromString(day, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (at.isValid())
            de_valuta_date->SetDate(qiro::ToDateTime(at.date()));
    }
}

// A single entry just fills the window, for the user to check and write. Several are written one
// after another and the window then closes. If one is refused the loop stops: the earlier ones are
// already in the statement and the refused one stays in the fields.
void TbanktetForm::TakeAccountItems(const QVariantList &items)
{
    for (const QVariant &item : items) {
        ApplyChosenAccountItem(item);
        if (items.size() > 1 && !Write())
            return;
    }
    if (items.size() > 1)
        accept();
}

// Does for found invoices what TakeAccountItems() does for account entries: one fills the window,
// several are written in turn until one is refused. Partner and account entry of each invoice are
// asked from the server.
void TbanktetForm::TakeInvoices(const QList<int> &invoiceIds)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    for (int id : invoiceIds) {
        QVariant found;
        try {
            QVariant doc;
            JsonNewObject(doc);
            JsonPut(doc, QStringLiteral("pid"), id);
            found = dm->GetAppSession()->Call(QStringLiteral("invoice_document.get_invoice_number_and_type"), {doc});
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRefusalOrError(this, e);
            return;
        }
        const int customer = JsonReadInt(found, QStringLiteral("cus_id"));
        if (customer > 0 && customer != m_partnerId) {
            m_partnerId = customer;
            DisplayCustomer(customer, 0, CE_partner, partnerAddress);
        }
        // Set before LoadInvoices(), which then asks for exactly this invoice, so it can be chosen
        // even if the partner's list would not offer it.
        m_invoiceId = id;
        szamlasz->setVisible(true);
        invoiceLabel->setVisible(true);
        LoadInvoices();
        szamlasz->setCurrentIndex(qMax(0, szamlasz->findData(id)));
        // The entry may already be selected, in which case the box sends no signal; the direct
        // call makes sure the amounts are filled.
        invoiceChosen();
        // Kept for Write(), which sends the account entry along with the invoice when it is above
        // 0.
        m_accountId = JsonReadInt(found, QStringLiteral("acc_id"));
        if (invoiceIds.size() > 1 && !Write())
            return;
    }
    if (invoiceIds.size() > 1)
        accept();
}

void TbanktetForm::chooseAccountItems()
{
    QVariantList chosen;
    // The day after the closing date is handed to the account window, or an empty date when there
    // is no valid closing date.
    const QDateTime closed = Tdata_mod::Instance()->CloseDateFull();
    const int inOut = titleField("in_out_flag").toInt();
    if (OpenCustomerAccountWindow(this, CE_partner->text(), closed.isValid() ? closed.date().addDays(1) : QDate(),
                                  &chosen, true, inOut, titleField("vevo_szall") == QLatin1String("V") ? 1 : 2, true,
                                  true, m_partnerId))
        TakeAccountItems(chosen);
}

// Opens the invoice search limited by the title's side: 2 for customers, 1 for suppliers and 3
// when the title names neither. The partner and the currency chosen so far go with it, and the
// variable symbol becomes the search text if the setting allows.
void TbanktetForm::searchInvoices()
{
    const QString side = titleField("vevo_szall");
    TInvoiceSearchRequest request;
    request.owner = this;
    request.multiSelect = true;
    request.partnerId = m_partnerId;
    request.baseType = side == QLatin1String("V") ? 2 : side == QLatin1String("S") ? 1 : 3;
    request.fieldList = {12, 8, 5, 1, 15, 18};
    request.currencyId = choi_deviza->currentData().toInt();
    if (Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_variable_symbol")))
        request.searchText = ce_variable_s->text();
    if (TNeighbourServices::ShowInvoiceHeaderSearch(request) && !request.chosen.isEmpty())
        TakeInvoices(request.chosen);
}

void TbanktetForm::chooseProject()
{
    // The chooser gets copies, so leaving it without a choice keeps the project as it was.
    QString guid = m_projectGuid, name;
    if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
        m_projectGuid = guid;
        e_project->setText(name);
    }
}

void TbanktetForm::orderNumberChanged()
{
    // A changed number is looked up once, when the field is left.
    const QString typed = ZE_orderno->text().trimmed();
    if (typed.isEmpty() || typed == m_searchedOrderNo || m_suppress)
        return;
    // Noted before the search, so a number that is not found is not looked up again each time the
    // field is left; it takes a change to start another search.
    m_searchedOrderNo = typed;
    QString order = typed, vin, plate, motor, carId, factoryOrder;
    QChar kind;
    if (VhcOrderNoSearchShort(order, vin, plate, motor, carId, kind, factoryOrder, false, false, false, false, 0, 0, 0,
                              false)) {
        ZE_orderno->setText(order);
        // The search may return the number in another form. Remembering that form keeps the
        // replaced text from being looked up as if it were new.
        m_searchedOrderNo = order;
    }
}

// Adds keys to four fields and starts look-ups when the partner or the symbol is left. A key that
// is handled returns true and goes no further; the focus events are passed on, since the fields
// need them for their own work.
bool TbanktetForm::eventFilter(QObject *watched, QEvent *event)
{
    // The project field is read-only, so Delete is the way to take the project off the item.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_projectGuid.clear();
        e_project->clear();
        return true;
    }
    if (watched == szamlasz && event->type() == QEvent::KeyPress) {
        // Insert records an opening invoice of the partner, Delete lets the chosen one go.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            nyitoBtn->click();
            return true;
        }
        if (key == Qt::Key_Delete) {
            // 0 is the data of the empty entry. Its selection runs invoiceChosen(), which also
            // clears the note and the amounts.
            szamlasz->setCurrentIndex(szamlasz->findData(0));
            return true;
        }
    }
    if (watched == CE_partner && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && m_args.mode != QLatin1String("k")) {
        // Insert chooses the partner and goes on to his account items.
        ChoosePartner();
        folyBtn->setFocus();
        return true;
    }
    if (watched == CE_partner && event->type() == QEvent::KeyPress) {
        // Enter leaves the name for the next field (Shift+Enter the previous one), which
        // chooses the partner a typed name stands for.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter with Ctrl or Alt is left alone. The keypad modifier is allowed because the Enter
        // key of the number pad carries it.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    if (watched == ce_variable_s && event->type() == QEvent::FocusOut && m_invoiceId == 0) {
        // A symbol left while no invoice is chosen looks the invoice up: always when the list
        // holds no choice at all, and on its empty choice while the account items are offered.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // An index below 0 means the box has no entries, so no invoices were listed; the empty
        // entry has an index but carries 0. The two cases are treated differently below.
        const bool unassigned = szamlasz->currentIndex() < 0;
        const bool empty = !unassigned && szamlasz->currentData().toInt() == 0;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            (unassigned || (empty && folyBtn->isVisible())))
            QTimer::singleShot(0, this, [this] {
                // The search opens after the focus change is complete, since a modal window
                // started from within it would interfere with the move. By then an invoice may
                // have been chosen or the window closed, so both are tested again.
                if (isVisible() && m_invoiceId == 0)
                    searchInvoices();
            });
    }
    if (watched == CE_partner && event->type() == QEvent::FocusOut && m_args.mode != QLatin1String("k") &&
        m_partnerId == 0 && !CE_partner->text().trimmed().isEmpty()) {
        // A name left with no partner chosen opens the chooser on it once the focus has
        // moved, unless the user leaves the window or goes to the account items; another
        // window coming to the front leaves the field as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Qt has already set the new focus widget when FocusOut arrives, so this tells where the
        // user is going.
        const QWidget *to = QApplication::focusWidget();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && to != kilepBtn &&
            to != folyBtn)
            QTimer::singleShot(0, this, [this] {
                // Tested again because the delayed call may come after the window was closed or a
                // partner was set.
                if (isVisible() && m_partnerId == 0 && !CE_partner->text().trimmed().isEmpty())
                    ChoosePartner();
            });
    }
    return TZForm::eventFilter(watched, event);
}

// The type has to be chosen first because it decides which titles are offered. Leaving the chooser
// without a title empties the title, and titleStep() then withdraws the invoice fields that
// depended on it.
void TbanktetForm::ChooseTitle()
{
    if (TypeIndex() < 0) {
        tipusComboBox->setFocus();
        return;
    }
    QString code = jogcim_choi->text(), name;
    int index = 0, bookId = m_titleId;
    const int kind = TypeIndex() == BankCredit ? 1 : 2;
    if (ChooseJogcim(this, code, name, kind, QStringLiteral("0"), 4, m_titles, index, bookId) && bookId > 0) {
        TakeTitle(bookId);
        return;
    }
    jogcim_choi->setText(QString());
    jogcim_szoveg->clear();
    m_titleId = 0;
    titleStep();
}

// Works on a copy of the id, so m_partnerId changes only when a partner was really chosen;
// SetPartner() then does the rest.
void TbanktetForm::ChoosePartner()
{
    int id = m_partnerId;
    QString guid, duplicate;
    if (ChoosePaymentPartner(id, guid, duplicate, CE_partner, partnerAddress, nullptr, false, false) && id > 0)
        SetPartner(id);
}

// Shows the partner and loads his invoices if the title can take one. Another partner drops the
// chosen invoice first; otherwise LoadInvoices() would ask for the old invoice instead of the new
// partner's list. The same partner keeps it.
void TbanktetForm::SetPartner(int partnerId)
{
    if (partnerId != m_partnerId) {
        m_invoiceId = 0;
        m_invoices.clear();
    }
    m_partnerId = partnerId;
    DisplayCustomer(partnerId, 0, CE_partner, partnerAddress);
    if (szamlasz->isVisible() || !titleField("szlat_valaszthat").isEmpty())
        LoadInvoices();
}

// Works out the home amount from the currency amount: 100 at a rate of 390.25 gives 39025, rounded
// to the home currency's decimals. Does nothing for a home currency account, where the home amount
// is the one typed.
void TbanktetForm::currencyAmountLeft()
{
    if (m_args.statement && !m_args.homeCurrency && !m_args.statement->AccountIsHome())
        meOsszeg->SetValue(Tdata_mod::RoundDecimals(homeDecimals(), dOsszeg->Value() * ne_rate->Value()));
}

// The opposite direction: the typed home amount gives the currency amount. It is copied when the
// item is in the account's currency or no account currency is known, and divided by the rate
// otherwise.
void TbanktetForm::homeAmountLeft()
{
    // A rate of 0 is replaced by 1 so that the division below cannot be by zero.
    if (ne_rate->Value() == 0)
        ne_rate->SetValue(1);
    if (choi_deviza->currentData().toInt() != m_args.accountCurrencyId && m_args.accountCurrencyId != 0)
        dOsszeg->SetValue(Tdata_mod::RoundDecimals(homeDecimals(), meOsszeg->Value() / ne_rate->Value()));
    else
        dOsszeg->SetValue(meOsszeg->Value());
}

// Opens or closes the rate for typing. Switching it off brings the statement's rate back and
// recomputes the home amount, so a typed rate does not linger behind an unticked box.
void TbanktetForm::manualToggled(bool on)
{
    if (on && !Tdata_mod::Instance()->CheckRight(QStringLiteral("W_RATE_MANUAL"))) {
        // The handler hangs on clicked, which setChecked() does not send, so taking the tick back
        // does not call this again.
        chb_manual->setChecked(false);
        return;
    }
    ne_rate->SetReadOnly(!on);
    if (!on) {
        if (m_args.statement)
            ne_rate->SetValue(m_args.statement->Rate());
        currencyAmountLeft();
    }
}

// Shows the message, moves to the field at fault and returns false, so a check can end Write() in
// one statement. A hidden or disabled field is not given the focus.
bool TbanktetForm::refuse(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(biText(textId, text), mtError, mbOK);
    if (focus && focus->isVisible() && focus->isEnabled())
        focus->setFocus();
    return false;
}

// Checks the item, writes it to the server's temporary table and updates the statement's list.
// Returns true only when the server took it; a failed check or a refusal leaves the list unchanged
// and the window's values in place. Without a statement, or in view mode, there is nothing to
// write.
bool TbanktetForm::Write()
{
    if (m_args.mode == QLatin1String("k") || !m_args.statement)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The button takes the focus from the amount: the amount not typed follows the typed one first.
    if (m_args.homeCurrency)
        homeAmountLeft();
    else
        currencyAmountLeft();
    const QString side = titleField("vevo_szall");
    const QString invoiceRule = titleField("szlat_valaszthat");
    // A hidden invoice box counts as no invoice, whatever entry it may still hold.
    const int invoiceId = szamlasz->isVisible() ? szamlasz->currentData().toInt() : 0;
    const bool modify = m_args.mode == QLatin1String("m");
    const QString inOut = titleField("in_out_flag");
    // An invoice with a negative szert cannot be settled by a title whose in_out_flag is 1 on the
    // customer side or 2 on the supplier side; the opposite pairings go on.
    if (invoiceId != 0 && chosenInvoice().value(QStringLiteral("szert")).toDouble() < 0 &&
        ((inOut == QLatin1String("1") && side == QLatin1String("V")) ||
         (inOut == QLatin1String("2") && side == QLatin1String("S"))))
        return refuse(1005619, "Jóváíró számlát ezzel a jogcímmel nem lehet kiegyenlíteni!", szamlasz);
    if (side == QLatin1String("S") && invoiceId != 0 && !CheckSupplierInvoicePayable(invoiceId, QString()))
        return false;
    // An invoice linked twice in one statement is usually a mistake; the user decides.
    if (!modify && invoiceId != 0 && m_args.statement->mem_tetelek()->Active()) {
        TDataSet *items = m_args.statement->mem_tetelek();
        const TField *inv = items->FindField(QStringLiteral("SZLAFEJ_ID"));
        // Yes means the user wants another invoice, so the writing stops at the box. No accepts
        // the repeated invoice for that line and the search goes on. A modified item is not
        // checked, as it would find itself in the list.
        for (int p = 0; inv && p < items->RecordCount(); ++p)
            if (items->ValueAt(p, inv).toInt() == invoiceId &&
                AppMessageDlg(biText(1005763, "Ez a számla már szerepel a bankkivonaton! Kiválaszt másikat?"),
                              mtConfirmation, mbYes | mbNo) == mrYes) {
                szamlasz->setFocus();
                return false;
            }
    }
    const double amount = meOsszeg->Value();
    // With bank symbols in use a negative amount is let through, so -500 passes here. Zero passes
    // this test as well in that case, which is why it is refused separately further down.
    if (amount <= 0 && !dm->GetSysParamFlag(QStringLiteral("using_bank_symbols")))
        return refuse(1005732, "Nem lehet 0 vagy negatív összeg!", meOsszeg);
    // The text alone is not enough: a code that was typed but not chosen has no id.
    if (jogcim_choi->text().trimmed().isEmpty() || m_titleId <= 0)
        return refuse(1005368, "A jogcím megadása kötelező!", jogcim_choi);
    // A title that takes invoices must say whether they are customers' or suppliers', since the
    // invoice list is selected by that side.
    if (side.isEmpty() && !invoiceRule.isEmpty())
        return refuse(1005369, "A jogcímhez nincs vevő/szállító oldal rendelve!", jogcim_choi);
    // "k" makes the invoice compulsory; another value that is not empty just allows one, but still
    // needs a partner, as the next check shows.
    if (invoiceRule == QLatin1String("k") && invoiceId == 0)
        // By its words: the language file keeps another text (an invoice header) under the
        // id the refusal was once given.
        return refuse(0, "A jogcímhez számlát kell választani!", szamlasz);
    if (!invoiceRule.isEmpty() && m_partnerId <= 0)
        return refuse(1005370, "A partner megadása kötelező!", CE_partner);
    if (TypeIndex() < 0)
        return refuse(1005371, "A fizetés típusának megadása kötelező!", tipusComboBox);
    if (amount == 0)
        return refuse(1005372, "Az összeg nem lehet nulla!", meOsszeg);

    TbankForm *statement = m_args.statement;
    const bool homeAccount = statement->AccountIsHome();
    const QString invoiceNumber = BankItemInvoiceNumber(shownInvoiceNumber());
    // A box without a selection falls back to the home currency, so the item does not go out
    // without one.
    const int currency = choi_deviza->currentData().toInt() > 0 ? choi_deviza->currentData().toInt() : homeCurrencyId();
    const bool credit = TypeIndex() == BankCredit;
    TDataSet *items = statement->mem_tetelek();
    int lastLine = 0;
    if (items->Active()) {
        // The next number comes from the highest one in use, not from the count, because deleted
        // items leave gaps: after 1, 2 and 5 the new item is 6.
        const TField *line = items->FindField(QStringLiteral("sorsz"));
        for (int p = 0; line && p < items->RecordCount(); ++p)
            lastLine = qMax(lastLine, items->ValueAt(p, line).toInt());
    }
    QList<QPair<QString, QVariant>> params;
    // A modified item is named by its id alone. A new one sends an empty id, which the server
    // fills, together with its line number and the collective it belongs to; pgy is "I" for a part
    // of a split and "N" otherwise.
    if (modify) {
        params.append({QStringLiteral("pbtorzs_id"), m_itemId});
    } else {
        params.append({QStringLiteral("pbtorzs_id"), QVariant()});
        params.append({QStringLiteral("psorsz"), lastLine + 1});
        params.append({QStringLiteral("pgyujto_sorsz"), m_args.collectiveNumber});
        params.append({QStringLiteral("pgy"), m_args.split ? QStringLiteral("I") : QStringLiteral("N")});
        params.append({QStringLiteral("pcomm"), QStringLiteral("y")});
    }
    // The symbols' fields are hidden by Prepare() when the setting is off, so visibility stands
    // for the setting here.
    const bool symbols = ce_variable_s->isVisible();
    // A foreign amount typed in the chosen currency that is not what the invoice asks in its
    // own currency leaves the invoice value out.
    const bool invoiceValueKept =
        !(choi_deviza->isVisible() && e_inv_iso->text() != choi_deviza->currentText() &&
          choi_deviza->currentData().toInt() != homeCurrencyId() && meOsszeg->Value() != ne_inv_value->Value());
    const int costCentre = dcb_koltsegh->currentData().toInt();
    // The chosen site, the own one while none is chosen.
    const int siteId = dbc_site->currentData().toInt() > 0 ? dbc_site->currentData().toInt() : dm->OwnSiteId();
    const QString siteName = dbc_site->currentData().toInt() > 0 ? dbc_site->currentText() : dm->OwnSiteData().site_name;
    // Links that are not set, such as account entry, brand, partner, invoice or cost centre, go
    // out as null and not as 0. Texts go along with the ids, so the names shown at the time of
    // writing are sent too.
    params << QPair<QString, QVariant>{QStringLiteral("pbtorzs_jogcim_szoveg"), jogcim_szoveg->text()}
           << QPair<QString, QVariant>{QStringLiteral("pbtorzs_megnevezes"), eMegjegyzes->text()}
           << QPair<QString, QVariant>{QStringLiteral("pbtorzs_osszeg"), amount}
           << QPair<QString, QVariant>{QStringLiteral("pfkv_osszeg"), amount}
           << QPair<QString, QVariant>{QStringLiteral("pbtorzs_dev_osszeg"), dOsszeg->Value()}
           << QPair<QString, QVariant>{QStringLiteral("pinv_value"), invoiceValueKept ? ne_inv_value->Value() : 0}
           << QPair<QString, QVariant>{QStringLiteral("pinv_iso_code"), invoiceValueKept ? e_inv_iso->text() : QString()}
           << QPair<QString, QVariant>{QStringLiteral("pbankfej_id"), statement->TempHeadId()}
           << QPair<QString, QVariant>{QStringLiteral("porder_no"), ZE_orderno->text()}
           << QPair<QString, QVariant>{QStringLiteral("pjogc_id"), jogcim_choi->text().trimmed()}
           << QPair<QString, QVariant>{QStringLiteral("pjogcim_id"), m_titleId}
           << QPair<QString, QVariant>{QStringLiteral("pfoly_id"), m_accountId > 0 ? QVariant(m_accountId) : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pbrand_id"), dbc_brand->currentData().toInt() > 0
                                                                       ? QVariant(dbc_brand->currentData().toInt())
                                                                       : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pbeki_tipus"), credit ? QStringLiteral("J") : QStringLiteral("T")}
           << QPair<QString, QVariant>{QStringLiteral("pdevizanem_id"), currency}
           << QPair<QString, QVariant>{QStringLiteral("pknyvcim_id"), m_partnerId > 0 ? QVariant(m_partnerId) : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pszlafej_id"),
                                       invoiceId != 0 ? QVariant(QString::number(invoiceId)) : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pinv_rec_id"), QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pfoly_rec_id"), QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("ptechnikai"), chbkiegy->isChecked() ? QStringLiteral("S") : QString()}
           << QPair<QString, QVariant>{QStringLiteral("ptelep_id"), siteId}
           << QPair<QString, QVariant>{QStringLiteral("pbankfej_szamlasz"), statement->AccountNumber()}
           << QPair<QString, QVariant>{QStringLiteral("pbankfej_sorszam"), statement->nsorsz->text().trimmed()}
           << QPair<QString, QVariant>{QStringLiteral("pdevizanem"), currencyIso(currency)}
           << QPair<QString, QVariant>{QStringLiteral("ppartnernev"), CE_partner->text()}
           << QPair<QString, QVariant>{QStringLiteral("pszamlasz"), invoiceNumber}
           << QPair<QString, QVariant>{QStringLiteral("ptelep"), siteName}
           << QPair<QString, QVariant>{QStringLiteral("psite_code"), dm->OwnSiteData().code}
           << QPair<QString, QVariant>{QStringLiteral("pinv_site_code"), QString()}
           << QPair<QString, QVariant>{QStringLiteral("pktg_id"), costCentre > 0 ? QVariant(costCentre) : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pktg_nev"), costCentre > 0 ? dcb_koltsegh->currentText() : QString()}
           << QPair<QString, QVariant>{QStringLiteral("pPROJECTGUID"), m_projectGuid}
           << QPair<QString, QVariant>{QStringLiteral("pitem_date"),
                                       de_valuta_date->HasDateText()
                                           ? QVariant(QDateTime(DeskDay(de_valuta_date), QTime(0, 0)))
                                           : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pebank_item_id"),
                                       m_args.ebankItemId != 0 ? QVariant(m_args.ebankItemId) : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("pmanual"), chb_manual->isChecked() ? QVariant(QStringLiteral("I")) : QVariant()}
           << QPair<QString, QVariant>{QStringLiteral("prate"), BankItemRate(homeAccount, ne_rate->Value())};
    if (symbols)
        params << QPair<QString, QVariant>{QStringLiteral("pVARIABLE_SYMBOL"), ce_variable_s->text()}
               << QPair<QString, QVariant>{QStringLiteral("pSPECIFIC_SYMBOL"), ce_specific_s->text()}
               << QPair<QString, QVariant>{QStringLiteral("pCONSTANT_SYMBOL"), ce_konstant_s->text()};
    // Read before the update, because the list's current row still holds the old amount that has
    // to come off the totals. This relies on the item being edited staying the list's current row.
    double oldAmount = 0;
    if (modify && items->Active() && !items->IsEmpty())
        oldAmount =
            items->FieldByName(homeAccount ? QStringLiteral("btorzs_osszeg") : QStringLiteral("btorzs_dev_osszeg"))->AsFloat();
    // Insert and update are separate procedures sharing the parameters above. If the call fails
    // the function returns here, before the list or the totals are touched.
    try {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            modify ? QStringLiteral("BANK_TET_UPD_TEMP") : QStringLiteral("BANK_TET_INS_TEMP"), params,
            {QStringLiteral("pbtorzs_id")});
        // The new item's id comes back from the server; the list below needs it to mark and find
        // the row.
        if (!modify)
            m_itemId = CleanBankItemId(out.value(QStringLiteral("pbtorzs_id")).toString());
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRefusalOrError(this, e);
        return false;
    }
    m_written = true;
    updateStatementList(oldAmount, m_loadedType);
    return true;
}

// Carries the written item into the statement window without reloading its list. The old amount is
// taken off the side it was on and the new one added to the present side: a debit of 100 turned
// into a credit of 250 lowers the debits by 100 and raises the credits by 250.
void TbanktetForm::updateStatementList(double oldAmount, const QString &oldType)
{
    TbankForm *statement = m_args.statement;
    TZRpcClientDBDataset *items = statement->mem_tetelek();
    const bool homeAccount = statement->AccountIsHome();
    const bool credit = TypeIndex() == BankCredit;
    const double amount = homeAccount ? meOsszeg->Value() : dOsszeg->Value();
    const bool modify = m_args.mode == QLatin1String("m");
    // The loaded type is used here and not the box, since the user may have switched sides.
    if (modify && items->Active() && !items->IsEmpty())
        statement->AddRecorded(oldType == QLatin1String("J"), -oldAmount);
    if (!items->Active()) {
        // The first item of a new statement: the list comes from the server with its columns.
        statement->ReloadItems();
        // The reloaded list already contains the new row, so only the totals are left to do.
        statement->AddRecorded(credit, amount);
        return;
    }
    // Keeps the grid from redrawing at each field; EnableControls() after the Post gives it the
    // finished row.
    items->DisableControls();
    // Counted before Append(), by the same rule as in Write(), so that the row shows the number
    // sent to the server.
    int lastLine = 0;
    const TField *line = items->FindField(QStringLiteral("sorsz"));
    for (int p = 0; line && p < items->RecordCount(); ++p)
        lastLine = qMax(lastLine, items->ValueAt(p, line).toInt());
    if (modify) {
        // Edit() works on the current row, which must still be the modified item.
        items->Edit();
    } else {
        items->Append();
        if (line)
            items->FieldByName(QStringLiteral("sorsz"))->SetValue(lastLine + 1);
    }
    // Columns the list does not have are skipped, so the calls below need not know which of them
    // the server delivered.
    const auto put = [items](const char *f, const QVariant &v) {
        if (TField *field = items->FindField(QLatin1String(f)))
            field->SetValue(v);
    };
    const int invoiceId = szamlasz->isVisible() ? szamlasz->currentData().toInt() : 0;
    const int currency = choi_deviza->currentData().toInt() > 0 ? choi_deviza->currentData().toInt() : homeCurrencyId();
    put("BTORZS_ID", m_itemId.toInt());
    put("foly_id", m_accountId > 0 ? QVariant(m_accountId) : QVariant());
    put("BTORZS_JOGCIM_SZOVEG", jogcim_choi->text().trimmed() + u' ' + jogcim_szoveg->text());
    put("btorzs_megnevezes", eMegjegyzes->text());
    put("btorzs_osszeg", meOsszeg->Value());
    put("FKV_OSSZEG", meOsszeg->Value());
    put("bankfej_id", statement->TempHeadId());
    put("jogc_id", jogcim_choi->text().trimmed());
    put("jogcim_id", m_titleId);
    put("devizanem_id", currency);
    put("devizanem", currencyIso(currency));
    put("knyvcim_id", m_partnerId > 0 ? QVariant(m_partnerId) : QVariant());
    // The list shows the translated letters, whereas the server is sent "J" and "T"; do not
    // compare this column with the raw letters.
    put("beki_tipus", credit ? TbankForm::CreditLetter() : TbankForm::DebitLetter());
    put("technikai", chbkiegy->isChecked() ? QStringLiteral("S") : QString());
    put("partnernev", CE_partner->text());
    put("btorzs_dev_osszeg", dOsszeg->Value());
    put("inv_value", ne_inv_value->Value());
    put("inv_iso_code", e_inv_iso->text());
    put("szamlasz", BankItemInvoiceNumber(shownInvoiceNumber()));
    put("projectguid", m_projectGuid);
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool siteChosen = dbc_site->currentData().toInt() > 0;
        put("telep_id", siteChosen ? dbc_site->currentData().toInt() : (dm ? dm->OwnSiteId() : 0));
        put("site_code", siteChosen ? dbc_site->currentText() : (dm ? dm->OwnSiteData().site_name : QString()));
        put("telep", dm ? dm->OwnSiteData().site_name : QString());
        put("BRAND_ID", dbc_brand->currentData().toInt() > 0 ? dbc_brand->currentData() : QVariant());
    }
    put("ktg_id", dcb_koltsegh->currentData().toInt() > 0 ? dcb_koltsegh->currentData() : QVariant());
    put("ktg_nev", dcb_koltsegh->currentData().toInt() > 0 ? dcb_koltsegh->currentText() : QString());
    put("item_date", de_valuta_date->HasDateText() ? QVariant(QDateTime(DeskDay(de_valuta_date), QTime(0, 0))) : QVariant());
    put("ebank_item_id", m_args.ebankItemId != 0 ? QVariant(m_args.ebankItemId) : QVariant());
    put("szlafej_id", invoiceId != 0 ? QVariant(invoiceId) : QVariant());
    // What the linked invoice still asks once this item pays it, in its currency.
    if (invoiceId != 0) {
        // For an invoice of 500 of which 200 is paid the query gives 300; an item of 120 then
        // leaves 180 to pay. If the invoice is not found the column is left alone.
        const QVariantMap unpaid = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select abs(curr_netto + curr_vat) - paidvalue_curr(inv_id) not_paid from invoice where "
                           "inv_id = :pinv_id"),
            {{QStringLiteral("pinv_id"), invoiceId}});
        if (!unpaid.isEmpty())
            put("to_pay_temp", unpaid.value(QStringLiteral("NOT_PAID")).toDouble() - dOsszeg->Value());
    }
    if (ce_variable_s->isVisible())
        put("variable_symbol", ce_variable_s->text());
    // A modified item keeps its collective number and its mark, as these were not sent to the
    // server either.
    if (!modify) {
        put("gyujto_sorsz", m_args.collectiveNumber);
        put("gy", m_args.split ? QStringLiteral("I") : QStringLiteral("N"));
    }
    items->Post();
    items->EnableControls();
    // Posting and redrawing may move the cursor, so the written item is made current again; the
    // next modification starts from the current row.
    items->Locate(QStringLiteral("btorzs_id"), m_itemId.toInt(), {});
    statement->AddRecorded(credit, amount);
}

// Deletes the item being modified, on the server first and then in the list, so a refusal leaves
// the list as it was. The window closes with a reject whatever the answer, as there is nothing
// here for the caller to take as written.
void TbanktetForm::DeleteItem()
{
    if (m_args.mode != QLatin1String("m") || !m_args.statement)
        return;
    if (AppMessageDlg(biText(1005355, "Valóban törli a kijelölt tételt?"), mtConfirmation, mbYes | mbNo) == mrYes) {
        try {
            qiro::masterdata::RunRegisterProc(QStringLiteral("BANK_TET_DEL_TEMP"),
                                              {{QStringLiteral("pbtorzs_id"), m_itemId.toInt()}});
            TZRpcClientDBDataset *items = m_args.statement->mem_tetelek();
            // The row must be found before its amount can be read, and the total has to be
            // corrected while the row still exists. A row not in the list leaves both alone.
            if (items->Active() && items->Locate(QStringLiteral("btorzs_id"), m_itemId.toInt(), {})) {
                m_args.statement->AddRecorded(m_loadedType == QLatin1String("J"),
                                              -items->FieldByName(QStringLiteral("btorzs_osszeg"))->AsFloat());
                items->Delete();
            }
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRefusalOrError(this, e);
        }
    }
    reject();
}

// Runs the window once and hands the type and title last used back in args, so the caller can
// offer them for the next item. If no type was chosen the former one stays.
void ShowBankItemEditor(TBankItemEditorArgs &args)
{
    TbanktetForm w(args);
    w.Prepare();
    w.exec();
    args.typeIndex = w.TypeIndex() < 0 ? args.typeIndex : w.TypeIndex();
    args.titleId = w.TitleId();
}

// Makes the viewer available in two ways, through the finance services' slot and by name through
// the module openers. Call it before another window asks for the viewer.
void RegisterBankItemEditor()
{
    // Any window that shows a booked bank item opens it read-only here.
    TFinanceServices::ShowBankItemEditorSlot() = [](TBankItemRequest &request) {
        TBankItemEditorArgs args;
        args.owner = request.owner;
        args.homeCurrency = request.homeCurrency;
        args.bookedGuid = request.itemGuid;
        // View mode needs no statement: the item is loaded by its guid and Write() refuses this
        // mode.
        args.mode = QStringLiteral("k");
        args.itemCurrencyId = 1;
        args.accountCurrencyId = request.currencyId > 0 ? request.currencyId : 1;
        ShowBankItemEditor(args);
        // Viewing changes nothing, so the caller is told that nothing was saved.
        request.saved = false;
        return false;
    };
    // The partner events' bank rows name the item by its guid.
    TModuleOpeners::Register(QStringLiteral("ShowBankItemEditor"),
                             [](QWidget *owner, const QVariantList &args) {
                                 TBankItemRequest request;
                                 request.owner = owner;
                                 request.itemGuid = args.value(0).toString();
                                 // Goes through the service, so both ways end in the slot set
                                 // above.
                                 TFinanceServices::ShowBankItemEditor(request);
                                 return true;
                             });
}
