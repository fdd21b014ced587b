/*
 * Runs the bank statement search window, with statement heads in the upper grid and their items in
 * the lower one. A search turns the widgets into criteria, loads the heads from the server, and
 * the scroll handler of the heads then loads the items of the current one. In items-only mode the
 * heads stay closed, and that closed state makes the item loader ask for items across statements.
 * Resetting closes both data sets and enables the search button again, which a successful search
 * disables. The index of RG_tetel (0 heads, 1 both, 2 items) steers nearly all of these steps.
 */
#include "finance/desks/bankquery.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/desks/cashlogs.h"
#include "finance/desks/currencystock.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/invbookingcode.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

QString bqText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Reads an amount as typed with spaces and a decimal comma: "1 234,50" loses its space, the comma
// becomes a point, and "1234.50" is parsed. An empty edit passes an empty string on to the parser.
qiro::Decimal bqAmount(const QLineEdit *edit)
{
    QString t = edit->text().simplified();
    t.remove(u' ').remove(QChar(0xa0)).replace(u',', u'.');
    return qiro::Decimal::FromString(t);
}

} // namespace

TbnezForm::TbnezForm(QWidget *owner, const QString &projectCode, const QString &statementGuid)
    : TZForm(owner), m_projectCode(projectCode), m_statementGuid(statementGuid)
{
    setObjectName(QStringLiteral("bnezForm"));
    setWindowTitle(bqText(1005051, "Bank adatok lekérdezése"));
    m_heads = std::make_unique<TZRpcClientDBDataset>();
    m_items = std::make_unique<TZRpcClientDBDataset>();
    m_headSource = std::make_unique<TDataSource>();
    m_itemSource = std::make_unique<TDataSource>();
    m_headSource->SetDataSet(m_heads.get());
    m_itemSource->SetDataSet(m_items.get());
    const auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    penztComboBox = named(new QComboBox(this), "penztComboBox");
    FillBankAccountChoice(penztComboBox);
    nsorsz = named(new QLineEdit(this), "nsorsz");
    // The upper limit of nine digits fits an int. An empty edit is still possible, and Criteria
    // then passes on an empty serial.
    nsorsz->setValidator(new QIntValidator(0, 999999999, nsorsz));
    dattol = named(new TZDateEdit(this), "dattol");
    datig = named(new TZDateEdit(this), "datig");
    szszEdit = named(new QLineEdit(this), "szszEdit");
    hianyos = named(new QCheckBox(bqText(1005208, "Hiányos bankok"), this), "hianyos");
    mennytol = named(new QLineEdit(this), "mennytol");
    mennyig = named(new QLineEdit(this), "mennyig");
    e_project = named(new QLineEdit(this), "e_project");
    e_project->setReadOnly(true);
    b_prjsel = NewDeskChooserButton(this, "b_prjsel");
    ComboEdit3 = named(new QLineEdit(this), "ComboEdit3");
    b_customer = NewDeskChooserButton(this, "b_customer");
    cbjogcimek = NewDeskCheckCombo(this, "cbjogcimek", "book_id", "DESCRIPTION");
    spbjogcim = NewDeskChooserButton(this, "spbjogcim");
    Ki_be_RadioGroup = named(new QComboBox(this), "Ki_be_RadioGroup");
    // The order of the items matters, because the code works with the index: 0 and 1 are sent as 1
    // and 2, and the last item, index 2, is sent as 0 for no restriction on direction.
    Ki_be_RadioGroup->addItems(
        DeskItems(1005926, {QStringLiteral("Bevétel bizonylat"), QStringLiteral("Kiadás bizonylat"),
                            QStringLiteral("Mind")}));
    Ki_be_RadioGroup->setCurrentIndex(2);
    cb_curr_manual =
        named(new QCheckBox(bqText(1005956, "Devizás banknál kézzel megadott árfolyamú tételek"), this),
              "cb_curr_manual");
    RG_tetel = named(new QComboBox(this), "RG_tetel");
    // These three positions are the modes tested by number in the rest of the form, so the items
    // can't be reordered without changing those tests.
    RG_tetel->addItems(
        DeskItems(1005862, {QStringLiteral("Csak fej adatok"), QStringLiteral("Fej és tétel adatok"),
                            QStringLiteral("Csak tétel adatok")}));

    auto *criteria = new QGridLayout;
    // Puts the caption in the given column and the widget in the next one. The label is returned
    // so that a caption can be hidden together with its field.
    const auto add = [&](int row, int column, const QString &caption, QWidget *w) {
        auto *label = DeskLabel(caption, w);
        criteria->addWidget(label, row, column);
        criteria->addWidget(w, row, column + 1);
        return label;
    };
    add(0, 0, bqText(1005024, "Bank:"), penztComboBox);
    add(0, 2, bqText(1005049, "Sorszám:"), nsorsz);
    add(1, 0, bqText(1005047, "Dátumtól"), dattol);
    add(1, 2, bqText(1005048, "Dátumig"), datig);
    // The period dialog proposes the current month.
    b_interval = DeskDateIntervalButton(this, dattol, datig, 4, bqText(1005047, "Dátumtól"), [this] { torol(); });
    criteria->addWidget(b_interval, 1, 4);
    add(2, 0, bqText(1005012, "Partner"), ComboEdit3);
    criteria->addWidget(b_customer, 2, 2);
    add(3, 0, bqText(1005018, "Számlaszám"), szszEdit);
    criteria->addWidget(hianyos, 3, 2, 1, 2);
    // Collects the criteria that apply to items, captions included, so that chbtetelekClick can
    // hide them as a group when only heads are asked for.
    m_itemCriteria << add(4, 0, bqText(1005010, "Érték"), mennytol) << mennytol << mennyig
                   << add(4, 2, bqText(1000104, "Projekt"), e_project) << e_project << b_prjsel << Ki_be_RadioGroup
                   << cb_curr_manual << add(7, 0, bqText(1005191, "Jogcimek"), cbjogcimek) << cbjogcimek << spbjogcim;
    criteria->addWidget(b_prjsel, 4, 4);
    criteria->addWidget(mennyig, 5, 1);
    criteria->addWidget(Ki_be_RadioGroup, 5, 3);
    criteria->addWidget(cb_curr_manual, 6, 0, 1, 4);
    criteria->addWidget(spbjogcim, 7, 2);
    criteria->addWidget(RG_tetel, 8, 1);

    m_headGrid = new TZcxGrid(this);
    pDBGrid = m_headGrid->CreateView();
    pDBGrid->setObjectName(QStringLiteral("pDBGrid"));
    AddDeskColumns(pDBGrid, {{"bank_account_number", 1010598, "Bank száma"},
                             {"bank_name", 1000154, "Megnevezés"},
                             {"document_number_external", 1010473, "Sorszám"},
                             {"document_date", 1000293, "Dátum"},
                             {"opening_balance_amount", 1005026, "Nyitó"},
                             {"debit_amount_total", 1005093, "Terhelés"},
                             {"credit_amount_total", 1005094, "Jóváírás"},
                             {"zaro", 1005030, "Záró"},
                             {"curr_code", 1005017, "Devizanem"},
                             {"opening_balance_amount_curr", 1005931, "Dev. nyitó"},
                             {"debit_amount_total_curr", 1005932, "Dev. terhelés"},
                             {"credit_amount_total_curr", 1005933, "Dev. jóváírás"},
                             {"zaro_curr", 1005934, "Dev. záró"}});
    // ColumnByFieldName is dereferenced without a test, so each name used here has to be among the
    // columns added above. These amounts show no decimals, the `_curr` ones below show two.
    for (const char *f : {"opening_balance_amount", "debit_amount_total", "credit_amount_total", "zaro"})
        pDBGrid->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0;-,##0");
    for (const char *f :
         {"opening_balance_amount_curr", "debit_amount_total_curr", "credit_amount_total_curr", "zaro_curr"})
        pDBGrid->ColumnByFieldName(QLatin1String(f))->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    pDBGrid->SetMultiSelect(true);
    pDBGrid->SetDataSource(m_headSource.get());
    m_itemGrid = new TZcxGrid(this);
    tetgrid = m_itemGrid->CreateView();
    tetgrid->setObjectName(QStringLiteral("tetgrid"));
    AddDeskColumns(tetgrid, {{"document_number_external", 1010473, "Sorszám"},
                             {"item_no", 1003223, "Tétel"},
                             {"CUS_NAME", 1005012, "Partner"},
                             {"FILING_PREFIX", 1005156, "Számlaszám"},
                             {"jogc_id", 9200179, "Jkod"},
                             {"SZOV", 1005157, "Megjegyzés"},
                             {"NEV", 1005158, "Jogcím"},
                             {"item_amount", 1005034, "Összeg"},
                             {"item_amount_curr", 1005036, "Dev. összeg"},
                             {"currency_iso_code", 2200021, "Deviza"},
                             {"BEKI_TIPUS", 1005011, "Tipus"},
                             {"bank_account_number", 1010598, "Bank száma"},
                             {"variable_symbol", 1005156, "Számlaszám"},
                             {"item_date", 1000293, "Dátum"},
                             {"COSTCOVER", 1001432, "Költséghely"}});
    tetgrid->ColumnByFieldName(QStringLiteral("item_amount"))->DisplayFormat = QStringLiteral(",##0;-,##0");
    tetgrid->ColumnByFieldName(QStringLiteral("item_amount_curr"))->DisplayFormat =
        QStringLiteral(",##0.00;-,##0.00");
    // Without the data module or with the parameter off, the column exists but stays hidden, so
    // the other code can still find it by name.
    tetgrid->ColumnByFieldName(QStringLiteral("variable_symbol"))
        ->SetVisible(Tdata_mod::Instance() &&
                     Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_vaiable_symbol")));
    for (const char *f : {"item_amount", "item_amount_curr"}) {
        tetgrid->ColumnByFieldName(QLatin1String(f))->FooterKind = qiro::grid::skSum;
        tetgrid->ColumnByFieldName(QLatin1String(f))->GroupFooterKind = qiro::grid::skSum;
    }
    tetgrid->SetDataSource(m_itemSource.get());
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_headGrid);
    splitter->addWidget(m_itemGrid);

    const auto button = [this](const char *name, int id, const char *caption) {
        auto *b = new QPushButton(bqText(id, caption), this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one
        // would then take Enter. Switching that off leaves keresBitBtn as the single default
        // button.
        b->setAutoDefault(false);
        return b;
    };
    keresBitBtn = button("keresBitBtn", 1005593, "Keresés");
    keresBitBtn->setDefault(true);
    listaBitBtn = button("listaBitBtn", 1005044, "Lista");
    ftorlBitBtn = button("ftorlBitBtn", 1005046, "Feltétel törlés");
    bt_ujrakuld = button("bt_ujrakuld", 1005787, "Ujraküldés");
    bt_history = button("bt_history", 1005688, "Naplo");
    rbtetel = button("rbtetel", 1005777, "&Biz.megtekint");
    btn_modify = button("btn_modify", 1000033, "&Modify");
    BT_anal = button("BT_anal", 1005935, "Anal");
    BT_anal->setVisible(false);
    kilepbtn = button("kilepbtn", 1005022, "Kilép");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {keresBitBtn, listaBitBtn, ftorlBitBtn, bt_ujrakuld, bt_history, rbtetel, btn_modify})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    auto *hint = new QLabel(bqText(1005150, "Bizonylat megtekintése <ENTER>   Kilépés <ESC> Lista <ALT P> Storno "
                                             "<ALT F8> Nyomtatás <ALT N> Új keresés <ALT J> "),
                            this);
    // The hint contains text such as <ENTER>, which a label left to detect the format itself could
    // take for markup and swallow.
    hint->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(splitter, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    resize(1100, 660);

    connect(keresBitBtn, &QPushButton::clicked, this, &TbnezForm::keresBitBtnClick);
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ftorlBitBtn, &QPushButton::clicked, this, [this] {
        // Changing a combo index runs torol through its signal, but clear() on a line edit does
        // not emit textEdited. That is why the partner id is zeroed by hand below and torol is
        // called explicitly at the end.
        Ki_be_RadioGroup->setCurrentIndex(2);
        nsorsz->clear();
        dattol->SetDate(NoDate);
        datig->SetDate(NoDate);
        penztComboBox->setCurrentIndex(0);
        for (QLineEdit *e : {szszEdit, mennytol, mennyig, e_project, ComboEdit3})
            e->clear();
        m_projectCode.clear();
        m_customerId = 0;
        cbjogcimek->GetCheckedList()->Clear();
        cbjogcimek->update();
        torol();
    });
    connect(listaBitBtn, &QPushButton::clicked, this, [this] {
        const int kind = RG_tetel->currentIndex();
        // With both grids on screen, the one that had the focus last is listed; in the other two
        // modes the mode alone decides.
        const bool items = kind == 2 || (kind == 1 && m_itemsFocusedLast);
        ShowGridExportPrint(this, items ? static_cast<QWidget *>(tetgrid) : pDBGrid,
                            bqText(1005051, "Bank adatok lekérdezése"), m_description, true, true);
    });
    connect(rbtetel, &QPushButton::clicked, this, [this] { openItem(); });
    connect(BT_anal, &QPushButton::clicked, this, [this] {
        if (m_items->Active() && !m_items->IsEmpty())
            ShowCurrencyStockAnalysis(this, m_items->FieldByName(QStringLiteral("guid"))->AsString(),
                                      QStringLiteral("B"),
                                      m_items->FieldByName(QStringLiteral("in_out"))->AsInteger());
    });
    // The analysis button depends on the currency of the current item, so it is judged again on
    // each move between rows.
    m_items->AfterScroll = [this](TDataSet *) { updateAnal(); };
    connect(tetgrid, &QAbstractItemView::doubleClicked, this, [this] { openItem(); });
    connect(bt_history, &QPushButton::clicked, this, [this] {
        // The head's number comes first. In items-only mode the heads are closed and the number is
        // empty, so the current item's own document number is taken instead; with neither, no log
        // opens.
        const QString number = m_heads->Active() ? currentText("document_number") : QString();
        const QString shown = !number.isEmpty() || !m_items->Active() || m_items->IsEmpty()
                                  ? number
                                  : m_items->FieldByName(QStringLiteral("document_number"))->AsString();
        if (!shown.isEmpty())
            ShowBankDocumentLog(shown);
    });
    connect(btn_modify, &QPushButton::clicked, this, [this] {
        if (!Tdata_mod::Instance()->CheckRight(QStringLiteral("bank_karbant")))
            return;
        // Items-only mode has no open heads, so the statement number is read from the item row.
        // Both results therefore need a document_number_external field.
        TZRpcClientDBDataset *row = RG_tetel->currentIndex() == 2 ? m_items.get() : m_heads.get();
        if (!row->Active() || row->IsEmpty())
            return;
        // The search is repeated only when the call reports true, so that the grids show the
        // changed statement. It is called directly, because the search button is disabled at this
        // point.
        if (TFinanceServices::OpenBookedStatementForChange(
                this, row->FieldByName(QStringLiteral("document_number_external"))->AsInteger()))
            keresBitBtnClick();
    });
    connect(bt_ujrakuld, &QPushButton::clicked, this, [this] {
        ResendChosenDocuments(this, pDBGrid, m_heads.get(),
                              QStringLiteral("pkg_bank_document.SYNC_BANK_document"));
    });
    // The filter on the grids records which one had the focus and catches Enter in the item grid;
    // on the three criteria fields below it handles leaving the partner field and the Delete key.
    pDBGrid->installEventFilter(this);
    tetgrid->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *>{ComboEdit3, e_project, penztComboBox})
        w->installEventFilter(this);
    // chbtetelekClick also drops the results, since they were loaded for the previous mode.
    connect(RG_tetel, &QComboBox::currentIndexChanged, this, [this] {
        chbtetelekClick();
        loadBookingCodes();
    });
    // A typed name is no chosen partner.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] { m_customerId = 0; });
    connect(b_customer, &QPushButton::clicked, this, [this] {
        torol();
        b_customerClick();
    });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        if (ChooseDeskProject(this, e_project, m_projectCode))
            torol();
    });
    connect(spbjogcim, &QPushButton::clicked, this, [this] {
        // Same mapping as in Criteria: index 0 becomes 1, index 1 becomes 2, and index 2, both
        // directions, becomes 0.
        const int kind = Ki_be_RadioGroup->currentIndex() == 2 ? 0 : Ki_be_RadioGroup->currentIndex() + 1;
        AddBookingCodeToCheckCombo(cbjogcimek, kind, 4);
        torol();
    });
    connect(cbjogcimek, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { torol(); });
    connect(Ki_be_RadioGroup, &QComboBox::currentIndexChanged, this, [this] { loadBookingCodes(); });
    // textEdited fires for typing only, not for text set by the program, so filling a field from
    // code does not close the results.
    for (QLineEdit *e : {nsorsz, szszEdit, mennytol, mennyig})
        connect(e, &QLineEdit::textEdited, this, [this] { torol(); });
    for (TZDateEdit *e : {dattol, datig})
        connect(e, &TZDateEdit::OnChange, this, [this] { torol(); });
    for (QComboBox *c : {penztComboBox, Ki_be_RadioGroup})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { torol(); });
    for (QCheckBox *c : {hianyos, cb_curr_manual})
        connect(c, &QCheckBox::clicked, this, [this] { torol(); });
    m_heads->AfterScroll = [this](TDataSet *) {
        // While a head list is being loaded, row moves must not start an item query each;
        // keresBitBtnClick calls this handler itself once the load is over.
        if (m_loadingHeads)
            return;
        listaBitBtn->setEnabled(!m_heads->IsEmpty());
        if (RG_tetel->currentIndex() != 0) {
            // The handler runs out of grid and data set events, and Qt does not support exceptions
            // passing through its event handling, so a failed item query is shown here instead of
            // being thrown on.
            try {
                tet_nyit();
            } catch (const std::exception &e) {
                qiro::masterdata::ShowRegisterError(this, e);
            }
        }
    };

    const QDate today = qiro::ClockNow().date();
    // The first period runs from 1 January of the current year to today: opened on 15 March, it
    // covers 1 January to 15 March.
    dattol->SetDate(qiro::ToDateTime(QDate(today.year(), 1, 1)));
    datig->SetDate(qiro::ToDateTime(today));
    if (!m_projectCode.isEmpty()) {
        // Shown by its name, as the cash query shows it; sent by its code.
        const QString name = TNeighbourServices::GetProjectName(m_projectCode);
        e_project->setText(name.isEmpty() ? m_projectCode : name);
        // A window opened for a project starts with heads and items, because the project is an
        // item criterion and would be hidden in heads-only mode. The signal is already connected,
        // so this also loads the booking codes.
        RG_tetel->setCurrentIndex(1);
    }
    // Index 0 is the starting value and emits no signal, so the visibility of the fields and grids
    // has to be set here for a window opened without a project.
    chbtetelekClick();
}

// Defined here, where the data set and source types are complete, as the unique_ptr members need
// for deleting them.
TbnezForm::~TbnezForm() = default;

void TbnezForm::keyPressEvent(QKeyEvent *event)
{
    // When the helper accepts the key, the focus moves to the next field, or to the previous one
    // with Shift held. The return keeps the base class from handling the same key press again.
    if (DeskEnterStepsFocus(this, event, tetgrid)) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_J && event->modifiers() == Qt::AltModifier) {
        torol();
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

void TbnezForm::loadBookingCodes()
{
    LoadDeskBookingCodes(this, cbjogcimek, Ki_be_RadioGroup->currentIndex() == 2 ? 0 : Ki_be_RadioGroup->currentIndex() + 1, 4);
}

void TbnezForm::b_customerClick()
{
    if (ChooseDeskPartner(this, ComboEdit3, m_customerId))
        torol();
}

bool TbnezForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a focus change to one of the two grids is recorded. Clicking the list button moves the
    // focus away from the grid, yet the last grid used is still known.
    if (event->type() == QEvent::FocusIn && (watched == tetgrid || watched == pDBGrid))
        m_itemsFocusedLast = watched == tetgrid;
    if (watched == ComboEdit3)
        DeskChooseOnLeave(this, event, ComboEdit3, m_customerId != 0, kilepbtn, [this] {
            // The condition is tested inside the callback, so neither an empty field nor an
            // already chosen partner opens the chooser.
            if (m_customerId == 0 && !ComboEdit3->text().trimmed().isEmpty())
                b_customerClick();
        });
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete &&
        (watched == e_project || watched == penztComboBox)) {
        // Delete takes the project, or the bank, off the criteria.
        if (watched == e_project) {
            m_projectCode.clear();
            e_project->clear();
            torol();
        } else {
            // No torol is needed in this branch: if the index really changes, the combo's signal
            // calls it.
            penztComboBox->setCurrentIndex(0);
        }
        return true;
    }
    if (watched == tetgrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter is consumed here, otherwise it could travel on to the dialog and press its default
        // button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openItem();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Gives an empty string when the heads are closed, have no rows or lack the field, so callers need
// not test the data set first.
QString TbnezForm::currentText(const char *field) const
{
    const TField *f = m_heads->Active() ? m_heads->FindField(QLatin1String(field)) : nullptr;
    return f && !m_heads->IsEmpty() ? f->AsString() : QString();
}

// Reads the widgets afresh on each call. Both the head search and every later item load use it, so
// the items shown under a head follow the criteria as they stand at that moment.
TBankQueryCriteria TbnezForm::Criteria() const
{
    TBankQueryCriteria c;
    // Empty unless the window was opened on one statement; it then goes into each query made from
    // this window.
    c.headGuid = m_statementGuid;
    c.withItems = RG_tetel->currentIndex() != 0;
    c.incomplete = hianyos->isChecked();
    c.manualRate = cb_curr_manual->isChecked();
    c.valueFrom = bqAmount(mennytol);
    c.valueTo = bqAmount(mennyig);
    // The edit shows the project's name while the code is kept apart, so an empty edit means no
    // project whatever the code holds.
    c.projectId = e_project->text().isEmpty() ? QString() : m_projectCode;
    c.inOut = Ki_be_RadioGroup->currentIndex() == 2 ? 0 : Ki_be_RadioGroup->currentIndex() + 1;
    c.customerId = m_customerId;
    // isHidden and not isVisible: ShowBankQuery can search before the dialog is on screen, when
    // isVisible is false for every field, but isHidden is true only for fields switched off by the
    // mode.
    if (!cbjogcimek->isHidden())
        for (const QString &key : CheckComboSelectedKeys(cbjogcimek))
            c.pretenceIds << key.toInt();
    c.invoiceNumber = szszEdit->text().trimmed();
    // Data that is missing or not a number gives 0, which keresBitBtnClick treats as no bank
    // chosen.
    c.bankId = penztComboBox->currentData().toInt();
    c.serial = nsorsz->text();
    c.serialThreeDigits = Tdata_mod::Instance() &&
                          Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("bank_number3_enabled"));
    // Dates travel as the text shown in the edit, which is why the short date format goes along
    // with them below. An edit without a date gives an empty string.
    c.dateFrom = dattol->HasDateText() ? dattol->MaskedText().trimmed() : QString();
    c.dateTo = datig->HasDateText() ? datig->MaskedText().trimmed() : QString();
    c.shortDateFormat = TFormatSettings::Current().ShortDateFormat;
    c.inStr = bqText(1006110, "Jóváírás");
    c.outStr = bqText(1006111, "Terhelés");
    return c;
}

// Puts the form back to its state before a search: no rows, the search button enabled, and the
// buttons that work on results hidden. It leaves the criteria alone, so it can be called from any
// of their change handlers.
void TbnezForm::torol()
{
    m_heads->Close();
    m_items->Close();
    keresBitBtn->setEnabled(true);
    for (QPushButton *b : {listaBitBtn, bt_ujrakuld}) {
        b->setEnabled(false);
        b->setVisible(false);
    }
    ftorlBitBtn->setVisible(true);
    rbtetel->setVisible(false);
    BT_anal->setVisible(false);
}

// Fits the form to the chosen mode. Heads-only hides the item criteria and the item grid,
// items-only hides the head grid and hianyos.
void TbnezForm::chbtetelekClick()
{
    const int kind = RG_tetel->currentIndex();
    for (QWidget *w : m_itemCriteria)
        w->setVisible(kind != 0);
    hianyos->setVisible(kind != 2);
    torol();
    m_headGrid->setVisible(kind != 2);
    m_itemGrid->setVisible(kind != 0);
    tetgrid->setEnabled(kind != 0);
}

void TbnezForm::keresBitBtnClick()
{
    const TBankQueryCriteria c = Criteria();
    // The description goes to the list print as the summary of the criteria, and it is rebuilt on
    // each search.
    m_description = QStringLiteral(" ");
    if (c.bankId > 0)
        m_description += bqText(1005024, "Bank:") + penztComboBox->currentText() + u';';
    if (c.inOut > 0)
        m_description += Ki_be_RadioGroup->currentText() + u';';
    try {
        if (RG_tetel->currentIndex() == 2) {
            // Must come before tet_nyit, which takes closed heads as the sign to query items
            // without a head.
            m_heads->Close();
            tet_nyit();
            if (tetgrid->isEnabled())
                tetgrid->setFocus();
        } else {
            if (c.customerId > 0)
                m_description +=
                    bqText(1005012, "Partner") + QStringLiteral(": ") + ComboEdit3->text().trimmed() + u';';
            if (!c.dateFrom.isEmpty())
                m_description += c.dateFrom + u'-';
            if (!c.dateTo.isEmpty())
                m_description += c.dateTo + u'-';
            // Set before the load so that the scroll handler stays quiet. The old items are closed
            // next, so they can't stand under the new heads.
            m_loadingHeads = true;
            m_items->Close();
            try {
                m_heads->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(
                    QStringLiteral("bank_document.get_bank_document_list"), {BuildBankHeadQuery(c)}));
            } catch (...) {
                // Reset before rethrowing; if it stayed set, the scroll handler would ignore later
                // row moves and load no items.
                m_loadingHeads = false;
                throw;
            }
            m_loadingHeads = false;
            pDBGrid->ApplyArrangement();
            m_heads->First();
            // Row moves during the load were ignored, so the handler is run here for the first
            // row. It also runs for an empty list, where tet_nyit closes the items if the mode
            // includes them.
            if (m_heads->AfterScroll)
                m_heads->AfterScroll(m_heads.get());
            for (QPushButton *b : {listaBitBtn, bt_ujrakuld}) {
                b->setEnabled(!m_heads->IsEmpty());
                b->setVisible(true);
            }
            pDBGrid->setFocus();
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        // Leaving here keeps the search button enabled, so a failed search can be repeated without
        // changing a criterion.
        return;
    }
    // The same criteria need no second search; torol enables the button again.
    keresBitBtn->setEnabled(false);
    btn_modify->setEnabled((m_heads->Active() && !m_heads->IsEmpty()) ||
                           (m_items->Active() && !m_items->IsEmpty()));
}

// Loads the items for the current head, or across statements when the heads are closed. Exceptions
// pass to the caller, and both callers, the scroll handler and keresBitBtnClick, catch and show
// them.
void TbnezForm::tet_nyit()
{
    const TBankQueryCriteria c = Criteria();
    TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
    if (m_heads->Active()) {
        // An empty head list has no guid to ask for, so the items are closed without a server
        // call.
        if (m_heads->IsEmpty()) {
            m_items->Close();
        } else {
            m_items->LoadJsonResult(session->Call(QStringLiteral("bank_document.get_bank_document_item_list"),
                                                  {BuildBankItemQuery(c, currentText("guid"))}));
        }
    } else {
        QVariant doc = BuildBankItemQuery(c, QString());
        m_items->LoadJsonResult(
            session->Call(QStringLiteral("bank_document.get_bank_document_head_item_list"), {doc}));
    }
    tetgrid->ApplyArrangement();
    const bool items = m_items->Active() && !m_items->IsEmpty() && RG_tetel->currentIndex() != 0;
    tetgrid->setEnabled(items);
    rbtetel->setVisible(items);
    updateAnal();
    // torol hid the list button, so it is shown again as soon as either grid has rows to list.
    if ((m_heads->Active() && !m_heads->IsEmpty()) || items) {
        listaBitBtn->setEnabled(true);
        listaBitBtn->setVisible(true);
    }
}

// Offers the analysis only for an item whose currency code is filled and differs from the default
// currency; an empty code counts as the default one, as it does in openItem.
void TbnezForm::updateAnal()
{
    const bool items = m_items->Active() && !m_items->IsEmpty() && RG_tetel->currentIndex() != 0;
    const QString currency =
        items ? m_items->FieldByName(QStringLiteral("currency_iso_code"))->AsString() : QString();
    BT_anal->setVisible(items && !currency.isEmpty() &&
                        currency != Tdata_mod::Instance()->DefaultCurrencyData().currency_iso_code);
}

void TbnezForm::openItem()
{
    // Reached by the button, a double click and Enter, and the latter two can come with no rows
    // loaded.
    if (!m_items->Active() || m_items->IsEmpty())
        return;
    TBankItemRequest request;
    request.owner = this;
    request.itemGuid = m_items->FieldByName(QStringLiteral("guid"))->AsString();
    request.mode = QStringLiteral("k");
    request.currencyId = m_items->FieldByName(QStringLiteral("devizanem_id"))->AsInteger();
    Tdata_mod *dm = Tdata_mod::Instance();
    request.homeCurrency = m_items->FieldByName(QStringLiteral("currency_iso_code"))->AsString().isEmpty() ||
                           m_items->FieldByName(QStringLiteral("currency_iso_code"))->AsString() ==
                               dm->DefaultCurrencyData().currency_iso_code;
    TFinanceServices::ShowBankItemEditor(request);
}

// Checks the right first, then runs the window modally; the form lives on the stack and is gone on
// return. A statement guid starts a search at once, while a project code only fills in the
// criteria.
void ShowBankQuery(QWidget *owner, const QString &projectCode, const QString &statementGuid,
                   const QDate &date)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("bank_lekerd")))
        return;
    TbnezForm w(owner ? owner : QApplication::activeWindow(), projectCode, statementGuid);
    if (!statementGuid.isEmpty()) {
        // The event log's statement: heads and items of it, at once.
        w.RG_tetel->setCurrentIndex(1);
        // Narrows the period to the statement's day at both ends. Without a valid date the period
        // set by the constructor stays.
        if (date.isValid()) {
            w.dattol->SetDate(qiro::ToDateTime(date));
            w.datig->SetDate(qiro::ToDateTime(date));
        }
        // Comes after the mode and the dates, because changing those runs torol, which would close
        // the results just loaded.
        w.keresBitBtnClick();
    }
    w.exec();
}

void RegisterBankQuery()
{
    // Other modules reach the window through these slots and the opener name, so this has to run
    // before they use them.
    TFinanceServices::ShowBankQuerySlot() = [](QWidget *owner, const QString &guid, const QDate &date) {
        ShowBankQuery(owner, QString(), guid, date);
    };
    TFinanceServices::ShowBankStatementListSlot() = [](QWidget *owner, const QString &project) {
        ShowBankQuery(owner, project, QString(), QDate());
    };
    // From the menu without arguments; with a statement's guid and day, on that statement.
    TModuleOpeners::Register(QStringLiteral("ShowBankQuery"), [](QWidget *owner, const QVariantList &args) {
        // QVariantList::value gives an invalid variant beyond the end of the list, so without
        // arguments the guid is empty and the date invalid, and the window opens without
        // searching.
        ShowBankQuery(owner, QString(), args.value(0).toString(), args.value(1).toDate());
        return true;
    });
}
