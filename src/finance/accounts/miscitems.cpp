/*
 * Runs a modal search window over account items and leads from its rows to the documents behind
 * them. The criteria go to the server as one JSON document, the answer fills a client dataset
 * shown in the grid, and the focused row decides what may be done with it. Editing the kind,
 * titles, partner, dates or number closes the dataset, so rows do not outlive the criteria that
 * found them. A saved or deleted item runs the search again instead of patching the row. The row
 * buttons are shown when rows were found; Modify, Delete and View are then enabled from the
 * focused row's own fields.
 */
#include "finance/accounts/miscitems.h"

#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/accounts/miscdocuments.h"
#include "finance/common/financeservices.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The literals hold accented letters, so they are read as UTF-8; a Latin-1 conversion would garble
// them.
QString miText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *miButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *button = new QPushButton(miText(textId, text), owner);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A right to change the accounts: the customer one, failing that the supplier one (each
// missing one reported).
bool miMayChange()
{
    // The || stops at the first right held, so a user with the customer right is not asked about
    // the supplier one. Without a data module the answer is no.
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && (dm->CheckRight(QStringLiteral("account_mod_customer")) ||
                  dm->CheckRight(QStringLiteral("account_mod_supplier")));
}

} // namespace

bool MayWriteMiscAccountItems()
{
    // The same two rights as in miMayChange, asked without a message. This one sets the state of
    // buttons and that one guards the click handlers, so a change of rights has to be made in
    // both.
    return HasRight(QStringLiteral("account_mod_customer"), false) ||
           HasRight(QStringLiteral("account_mod_supplier"), false);
}

// The order matters: datasets, widgets, layout, then the signal connections, and last loadTitles
// and closeList for the starting state. QComboBox reports an index change when the first entry is
// added, so connecting before the filling would run the handlers on a half-built window.
Tfrmvegyes::Tfrmvegyes(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmvegyes"));
    setWindowTitle(miText(1005196, "Vegyes folyószámla tételek rögzítése"));
    // Neither object has a Qt parent; the unique_ptr members own them, and the destructor has to
    // detach the view from them.
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());

    tipusComboBox = new QComboBox(this);
    tipusComboBox->setObjectName(QStringLiteral("tipusComboBox"));
    // The blank entry carries 0, meaning no kind chosen. If the type list cannot be had, it
    // remains the sole entry and the window still works.
    tipusComboBox->addItem(QString(), 0);
    if (TDataSource *types = Tbase_datas_modul::Instance()->GetCustomerAccountTypeDS(); types && types->DataSet()) {
        TDataSet *rows = types->DataSet();
        for (int i = 0; i < rows->RecordCount(); ++i)
            tipusComboBox->addItem(rows->ValueAt(i, rows->FieldByName(QStringLiteral("description"))).toString(),
                                   rows->ValueAt(i, rows->FieldByName(QStringLiteral("id"))).toInt());
    }
    cbjogcimek = new TZDBCheckComboBox(this);
    cbjogcimek->setObjectName(QStringLiteral("cbjogcimek"));
    cbjogcimek->SetKeyField(QStringLiteral("book_id"));
    cbjogcimek->SetListField(QStringLiteral("DESCRIPTION"));
    cbjogcimek->SetExclusiveSelect(false);
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    dattol = new TZDateEdit(this);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(this);
    datig->setObjectName(QStringLiteral("datig"));
    e_number = new QLineEdit(this);
    e_number->setObjectName(QStringLiteral("e_number"));
    cbx_deleted_too = new QCheckBox(miText(1000146, "&Törölttek is"), this);
    cbx_deleted_too->setObjectName(QStringLiteral("cbx_deleted_too"));
    cbx_deleted_only = new QCheckBox(miText(2200103, "Csak töröltek"), this);
    cbx_deleted_only->setObjectName(QStringLiteral("cbx_deleted_only"));
    cbx_comp_too = new QCheckBox(miText(9000400, "Kompenzálások is"), this);
    cbx_comp_too->setObjectName(QStringLiteral("cbx_comp_too"));

    b_search = miButton(this, "b_search", 1005045, "Keresés");
    b_search->setDefault(true);
    b_new = miButton(this, "b_new", 1005035, "Új tétel");
    b_modify = miButton(this, "b_modify", 1005037, "Módosítás");
    b_view = miButton(this, "b_view", 1003057, "Megtekint");
    b_delete = miButton(this, "b_delete", 1005041, "Töröl");
    b_list = miButton(this, "b_list", 1005044, "Lista");
    b_resend = miButton(this, "b_resend", 1005787, "Ujraküldés");
    b_exit = miButton(this, "b_exit", 1005009, "Kilép");

    auto *criteria = new QGridLayout;
    criteria->addWidget(DeskLabel(miText(9790065, "Folyószámla típus"), tipusComboBox), 0, 0);
    criteria->addWidget(tipusComboBox, 0, 1);
    criteria->addWidget(DeskLabel(miText(1005191, "Jogcimek"), cbjogcimek), 0, 2);
    criteria->addWidget(cbjogcimek, 0, 3, 1, 3);
    criteria->addWidget(DeskLabel(miText(1005204, "Partner"), ce_customer), 1, 0);
    criteria->addWidget(ce_customer, 1, 1, 1, 3);
    criteria->addWidget(DeskLabel(miText(1005047, "Dátumtól"), dattol), 2, 0);
    criteria->addWidget(dattol, 2, 1);
    criteria->addWidget(DeskLabel(miText(1005048, "Dátumig"), datig), 2, 2);
    criteria->addWidget(datig, 2, 3);
    // QLineEdit raises textEdited for typing but not for text set by code, so the interval button
    // gets a callback of its own to close the list.
    b_interval = DeskDateIntervalButton(this, dattol, datig, 4, miText(1000293, "Dátumtól"), [this] { closeList(); });
    criteria->addWidget(b_interval, 2, 4);
    criteria->addWidget(DeskLabel(miText(2204435, "Biz. szám"), e_number), 3, 0);
    criteria->addWidget(e_number, 3, 1);
    auto *flags = new QHBoxLayout;
    flags->addWidget(cbx_deleted_too);
    flags->addWidget(cbx_deleted_only);
    flags->addWidget(cbx_comp_too);
    flags->addStretch();
    flags->addWidget(b_search);
    criteria->addLayout(flags, 4, 0, 1, 6);

    m_grid = new TZcxGrid(this);
    tv = m_grid->CreateView();
    tv->setObjectName(QStringLiteral("tv"));
    tv->SetMultiSelect(true);
    // Two columns carry the same currency caption: def_curr_code belongs to the amount on its
    // left, currency_iso_code to the foreign amount on its left. The order of this list is what
    // tells them apart on screen.
    AddDeskColumns(tv, {{"document_number", 2204435, "Biz. szám"},
                        {"document_date", 1005029, "Dátum"},
                        {"booking_code", 9200179, "Jogcím kód"},
                        {"pretence_description", 1005205, "Jogcim"},
                        {"CUS_NAME", 1005204, "Partner"},
                        {"document_amount", 1005203, "Összeg"},
                        {"def_curr_code", 1000106, "Devizanem"},
                        {"document_amount_curr", 1005637, "Dev. összeg"},
                        {"currency_iso_code", 1000106, "Devizanem"},
                        {"invoice_number", 1002367, "Számlaszám"},
                        {"memo", 1005157, "Megj"},
                        {"user_name", 1005851, "Dolgozó"},
                        {"deleted", 1000267, "Törölt"}});
    // Whole numbers grouped by thousands, with a second section for negatives: -12500 shows as
    // -12,500 where the comma is the grouping sign.
    tv->ColumnByFieldName(QStringLiteral("document_amount"))->DisplayFormat = QStringLiteral(",##0;-,##0");
    // Hidden until Search finds one of the two deleted-item boxes ticked.
    tv->ColumnByFieldName(QStringLiteral("deleted"))->SetVisible(false);
    // The first entry is spelled out as std::pair so that the element type can be deduced; the
    // braced entries after it rely on that.
    for (const auto &[field, width] : {std::pair{"document_number", 120}, {"pretence_description", 150},
                                       {"CUS_NAME", 170}, {"memo", 160}, {"user_name", 110}})
        tv->ColumnByFieldName(QLatin1String(field))->SetWidth(width);
    tv->SetDataSource(m_source.get());

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_view, b_delete, b_list, b_resend})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1000, 560);

    // The titles offered depend on the kind, so they are reloaded before the list is closed.
    connect(tipusComboBox, &QComboBox::currentIndexChanged, this, [this] {
        loadTitles();
        closeList();
    });
    connect(cbjogcimek, &TZCustomDBLookupComboBox::OnCloseUp, this, [this] { closeList(); });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(); });
    // Typed text no longer stands for the partner chosen before, so the id falls back to 0. The
    // setText in chooseCustomer does not raise textEdited, so a freshly chosen id survives.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        customerId = 0;
        closeList();
    });
    // Leaving the field with text but no id opens the chooser. When the focus has gone to the exit
    // button it is skipped, so the user can leave without first having to choose a partner.
    connect(ce_customer, &QLineEdit::editingFinished, this, [this] {
        if (customerId <= 0 && !ce_customer->text().trimmed().isEmpty() && !b_exit->hasFocus())
            chooseCustomer();
    });
    for (TZDateEdit *date : {dattol, datig})
        connect(date, &QLineEdit::textEdited, this, [this] { closeList(); });
    connect(e_number, &QLineEdit::textEdited, this, [this] {
        // setText puts the cursor at the end, so its place is kept and restored; otherwise typing
        // in the middle of a number would jump away. setText does not raise textEdited, so the
        // handler does not call itself.
        const int at = e_number->cursorPosition();
        e_number->setText(e_number->text().toUpper());
        e_number->setCursorPosition(at);
        closeList();
    });
    // The two boxes exclude each other. Ticking this one clears and disables the other until it is
    // unticked, so SearchDocument finds at most one of them set.
    connect(cbx_deleted_too, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbx_deleted_only->setChecked(false);
        cbx_deleted_only->setEnabled(!on);
    });
    connect(cbx_deleted_only, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            cbx_deleted_too->setChecked(false);
    });
    connect(b_search, &QPushButton::clicked, this, &Tfrmvegyes::Search);
    connect(b_new, &QPushButton::clicked, this, &Tfrmvegyes::b_newClick);
    // A user who may only look the items up is not offered the new one.
    b_new->setVisible(MayWriteMiscAccountItems());
    connect(b_modify, &QPushButton::clicked, this, &Tfrmvegyes::b_modifyClick);
    connect(b_view, &QPushButton::clicked, this, &Tfrmvegyes::b_viewClick);
    connect(b_delete, &QPushButton::clicked, this, &Tfrmvegyes::b_deleteClick);
    connect(b_list, &QPushButton::clicked, this, &Tfrmvegyes::b_listClick);
    connect(b_resend, &QPushButton::clicked, this, &Tfrmvegyes::b_resendClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_modify->isEnabled())
            b_viewClick();
    });
    // The grid would handle Insert and Enter itself; the filter sees the keys first.
    tv->installEventFilter(this);
    loadTitles();
    closeList();
}

Tfrmvegyes::~Tfrmvegyes()
{
    // The dataset and its source are members and die before the base class deletes the child
    // widgets. Without this the view would still point at them while it is being destroyed.
    tv->SetDataSource(nullptr);
}

bool Tfrmvegyes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Insert starts a new item even when b_new is hidden, so the refusal for a user without
        // the right comes from miMayChange in b_newClick.
        if (key->key() == Qt::Key_Insert) {
            b_newClick();
            return true;
        }
        // Enter is taken here while the focused row may be changed; otherwise it goes on to the
        // base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && b_modify->isEnabled()) {
            b_modifyClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tfrmvegyes::keyPressEvent(QKeyEvent *event)
{
    if (DeskEnterStepsFocus(this, event, tv)) {
        // True moves forward and false back, hence the negated Shift test.
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    }
    // Insert counts only without modifiers, which leaves combinations such as Shift+Insert to the
    // usual handling.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        event->accept();
        b_newClick();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Turns the kind into the side letter of the title list: 1 gives "V", 2 gives "S", anything else,
// such as the blank entry's 0, gives "0". Fetching the list and opening it share one try block, so
// a failure of either is reported to the user and does not leave the window.
void Tfrmvegyes::loadTitles()
{
    const int kind = tipusComboBox->currentData().toInt();
    const QString side = kind == 1 ? QStringLiteral("V") : kind == 2 ? QStringLiteral("S") : QStringLiteral("0");
    try {
        cbjogcimek->SetListSource(Tbase_datas_modul::Instance()->GetInvbookDS(0, side, 6, 0));
        OpenLookupListQuiet(cbjogcimek);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

void Tfrmvegyes::chooseCustomer()
{
    // The typed text goes in as the starting point and comes back as the chosen partner's name. A
    // result of 0 or below, or the id already held, changes nothing and keeps the list open.
    QString text = ce_customer->text();
    const int chosen = TNeighbourServices::ChooseCustomer(this, customerId, text, 0);
    if (chosen <= 0 || chosen == customerId)
        return;
    customerId = chosen;
    ce_customer->setText(text);
    closeList();
}

// Closing the dataset also makes currentValue return empty texts, so the handlers find no item to
// work on. The buttons are hidden here, not disabled, because rowChanged owns the enabled state.
void Tfrmvegyes::closeList()
{
    m_rows->Close();
    for (QPushButton *b : {b_modify, b_view, b_delete, b_list, b_resend})
        b->hide();
}

QVariant Tfrmvegyes::SearchDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("customer_account_type"), tipusComboBox->currentData().toInt());
    // The ticked keys are joined with commas: titles 12 and 15 go out as "12,15", none as an empty
    // text.
    JsonPut(doc, QStringLiteral("pretence_ids"), CheckComboSelectedKeys(cbjogcimek).join(u','));
    JsonPut(doc, QStringLiteral("customer_id"), customerId);
    // The dates travel as the user sees them, so the short date format is sent along for the other
    // end to read them by.
    JsonPut(doc, QStringLiteral("date_from"), dattol->HasDateText() ? dattol->MaskedText().trimmed() : QString());
    JsonPut(doc, QStringLiteral("date_to"), datig->HasDateText() ? datig->MaskedText().trimmed() : QString());
    JsonPut(doc, QStringLiteral("ShortDateFormat"), TFormatSettings::Current().ShortDateFormat);
    JsonPut(doc, QStringLiteral("document_number"), e_number->text().trimmed());
    // Three states: empty when deleted items are wanted as well, "y" for deleted ones alone, "n"
    // for neither box ticked.
    JsonPut(doc, QStringLiteral("deleted"), cbx_deleted_too->isChecked()    ? QString()
                                            : cbx_deleted_only->isChecked() ? QStringLiteral("y")
                                                                            : QStringLiteral("n"));
    if (cbx_comp_too->isChecked())
        JsonPut(doc, QStringLiteral("comp_too"), QStringLiteral("y"));
    return doc;
}

void Tfrmvegyes::Search()
{
    // Closed before the call, so a failed search leaves an empty list with hidden buttons and not
    // the rows of earlier criteria.
    closeList();
    QVariant rows;
    try {
        rows = Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("misc_document.get_misc_documnet_list"),
                                                            {SearchDocument()});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    tv->ColumnByFieldName(QStringLiteral("deleted"))
        ->SetVisible(cbx_deleted_too->isChecked() || cbx_deleted_only->isChecked());
    m_rows->LoadJsonResult(rows);
    const bool any = m_rows->RecordCount() > 0;
    // The focus starts on the last row found.
    if (any)
        tv->SetFocusedRowIndex(tv->RowCount() - 1);
    for (QPushButton *b : {b_modify, b_view, b_delete, b_list, b_resend})
        b->setVisible(any);
    // Called directly, so the buttons come out right even if setting the row index raised no focus
    // signal, as with an empty result.
    rowChanged();
    if (tv->isVisible())
        tv->setFocus();
}

QString Tfrmvegyes::currentValue(const char *field) const
{
    // The grid's row index is not the dataset's position, so RowPosition translates it. No focused
    // row, a closed dataset and an unknown field all give an empty text, which the callers treat
    // as no value.
    const int row = tv->FocusedRowIndex();
    const int position = row >= 0 && m_rows->Active() ? tv->RowPosition(row) : -1;
    const TField *f = position >= 0 ? m_rows->FindField(QLatin1String(field)) : nullptr;
    return f ? m_rows->ValueAt(position, f).toString() : QString();
}

void Tfrmvegyes::rowChanged()
{
    // A row with a guid, tabletype "M" and blank storno_flag and deleted fields can be changed by
    // a user with the right. The same row with "y" in either field can still be viewed, and a row
    // without a guid allows none of the three.
    const bool hasGuid = !currentValue("guid").isEmpty();
    // A cancelled item and a compensation document are only viewed.
    const bool own = hasGuid && currentValue("tabletype") == QLatin1String("M") &&
                     currentValue("storno_flag").trimmed().isEmpty() && currentValue("deleted").trimmed().isEmpty();
    b_modify->setEnabled(own && MayWriteMiscAccountItems());
    b_delete->setEnabled(own && MayWriteMiscAccountItems());
    b_view->setEnabled(hasGuid);
}

void Tfrmvegyes::b_newClick()
{
    if (!miMayChange())
        return;
    if (ShowMiscDocument(this, QStringLiteral("i"), QString()))
        Search();
}

void Tfrmvegyes::b_modifyClick()
{
    // The button's state is tested before the right, so a row that may not be changed is left
    // without any message about rights.
    if (!b_modify->isEnabled() || !miMayChange())
        return;
    if (ShowMiscDocument(this, QStringLiteral("m"), currentValue("guid")))
        Search();
}

void Tfrmvegyes::b_viewClick()
{
    const QString guid = currentValue("guid");
    if (guid.isEmpty())
        return;
    // Rows of type "M" open in the item window under mode "t"; the other rows are compensation
    // documents and have their own window.
    if (currentValue("tabletype") == QLatin1String("M"))
        ShowMiscDocument(this, QStringLiteral("t"), guid);
    else
        TFinanceServices::ShowCompensationDocument(this, guid);
}

void Tfrmvegyes::b_deleteClick()
{
    if (!b_delete->isEnabled() || !miMayChange())
        return;
    if (AppMessageDlg(miText(1008132, "Biztosan törli a tételt?"), mtConfirmation, mbOK | mbCancel, mbOK) != mrOk)
        return;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("pkg_comp_misc_document.delete_misc_document"),
                                          {{QStringLiteral("pguid"), currentValue("guid")},
                                           {QStringLiteral("pcommit"), QStringLiteral("y")}});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        // A failed deletion returns before the search, so the list and the focused row stay as
        // they were.
        return;
    }
    Search();
}

void Tfrmvegyes::b_listClick()
{
    const int kind = tipusComboBox->currentData().toInt();
    QString subtitle = kind == 1   ? miText(1005642, "Vevő folyószámla")
                       : kind == 2 ? miText(1005643, "Szállító folyószámla")
                                   : QString();
    // The ticked keys decide whether titles are named, not the combo's text. Kind 1 with titles A
    // and B gives "Vevő folyószámla Jogcimek: A, B"; without a kind the leading space is trimmed
    // off before printing.
    if (const QString titles = cbjogcimek->DisplayText().trimmed(); !CheckComboSelectedKeys(cbjogcimek).isEmpty())
        subtitle += u' ' + miText(1005191, "Jogcimek") + QStringLiteral(": ") + titles;
    qiro::masterdata::ShowRegisterList(this, tv, subtitle.trimmed());
}

void Tfrmvegyes::b_resendClick()
{
    // The field is looked up once and the lambda then picks the procedure row by row, so a mixed
    // selection sends each document by its own kind. Without that field the compensation procedure
    // is used.
    const TField *kind = m_rows->FindField(QStringLiteral("tabletype"));
    ResendChosenDocuments(this, tv, m_rows.get(), [this, kind](int position) {
        return kind && m_rows->ValueAt(position, kind).toString() == QLatin1String("M")
                   ? QStringLiteral("pkg_comp_misc_document.SYNC_misc_document")
                   : QStringLiteral("pkg_comp_misc_document.SYNC_compensation_document");
    });
}

void ShowMiscAccountItems(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Any of the rights opens the window: a user who holds one is not told of the others
    // missing; a user who holds none is told of the first.
    static const char *const rights[] = {"account_query_customer", "account_query_supplier",
                                         "account_mod_supplier", "account_mod_customer"};
    const bool granted = std::any_of(std::begin(rights), std::end(rights),
                                     [](const char *r) { return HasRight(QLatin1String(r), false); });
    if (!granted) {
        if (dm)
            dm->CheckRight(QLatin1String(rights[0]));
        return;
    }
    // The window lives on the stack and exec blocks until it is closed, so its dataset is gone
    // when this returns.
    Tfrmvegyes window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

void RegisterMiscAccountItems()
{
    TModuleOpeners::Register(QStringLiteral("Open_vegyrogz"), [](QWidget *owner, const QVariantList &) {
        ShowMiscAccountItems(owner);
        return true;
    });
}
